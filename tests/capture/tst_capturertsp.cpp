// The pieces of libMCX's devices that never touch a socket: RTP header conversion and checks,
// the frame-rate measurers, the interleaved stream's framing, the RTSP reply and SDP readers,
// the keep-alive counter and the UDP port table.
#include "capture/BaseRTP.h"
#include "capture/DorozeUDP.h"
#include "capture/RTPCodec.h"
#include "capture/RTPStream.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes a twelve-byte RTP header, then the CSRC entries, then the payload: version 2, payload
// type 96, big-endian sequence and timestamp, SSRC 1. The count is ORed into the first byte
// unmasked, so csrc must stay at 15 or below; 16 would set the extension bit instead.
Bytes RtpPacket(uint16_t sequence, bool marker, const Bytes &payload, uint8_t csrc = 0, uint32_t timestamp = 0)
{
    Bytes p {uint8_t(0x80 | csrc),
             uint8_t((marker ? 0x80 : 0) | 96),
             uint8_t(sequence >> 8),
             uint8_t(sequence),
             uint8_t(timestamp >> 24),
             uint8_t(timestamp >> 16),
             uint8_t(timestamp >> 8),
             uint8_t(timestamp),
             0,
             0,
             0,
             1};
    for (int i = 0; i < csrc; ++i)
        p.insert(p.end(), {0, 0, 0, 2});
    p.insert(p.end(), payload.begin(), payload.end());
    return p;
}

// Puts the RTSP interleaving prefix before a packet: a dollar sign, the channel and a 16-bit
// big-endian length, which limits the packet to 65535 bytes. A packet of 14 bytes gets the length
// bytes 0 and 14.
Bytes Interleaved(uint8_t channel, const Bytes &packet)
{
    Bytes out {'$', channel, uint8_t(packet.size() >> 8), uint8_t(packet.size())};
    out.insert(out.end(), packet.begin(), packet.end());
    return out;
}

// A device base with nothing to execute, for its queue and keep-alive counter.
class IdleDevice : public CBaseRTP
{
public:
    // Param0 has to be static: it is evaluated as the base's argument, before this object's own
    // part exists.
    IdleDevice()
        : CBaseRTP(Param0())
    { }
    // Shutdown is called here, while Execute still resolves to this class. Once the base
    // destructor runs, a virtual call no longer reaches the override.
    ~IdleDevice() override { Shutdown(); }
    static DEV_CREATE_PARAM Param0()
    {
        // The whole record is zeroed first, so the fields not set below hold zero instead of stack
        // contents. The account set here decides the string that valuesFromReplies expects from
        // MakeAuth.
        DEV_CREATE_PARAM p;
        std::memset(&p, 0, sizeof(p));
        std::strcpy(p.info.szDevID, "idle");
        std::strcpy(p.info.szUser, "admin");
        std::strcpy(p.info.szPassword, "secret");
        return p;
    }
    int64_t counter() const { return m_nKA; }
    int videoCodec() const { return m_nVideoCodec; }
    // Lets a test drain the queue itself; null means that nothing is queued.
    _MCX_CMD_DATA *take() { return TakeCommand(); }
    const QByteArray &videoUri() const { return m_videoUri; }

protected:
    bool Execute(_MCX_CMD_DATA *) override { return true; }
};

// Receivers without a device, reading headers in network order as every device here sets it.
template<typename Stream>
class WireStream : public Stream
{
public:
    // The member is reached through this-> because the base depends on the template parameter, and
    // an unqualified name would not be looked up there.
    WireStream() { this->m_nByteOrder = 1; }
};

} // namespace

// Qt Test runs the private slots in the order declared here, in one process. A slot ending in
// _data is not a test of its own: it supplies the rows for the slot it is named after, which then
// runs once for each row.
class TestCaptureRtsp : public QObject
{
    Q_OBJECT

private slots:
    void headerFromTheWire();
    void sequenceRules();
    void aGapDropsOnlyTheFrameUnderWay();
    void timestampFrameRate();
    void frameRateStepWhileTheReceiverMeasures();
    void interleavedFraming();
    void replyChecks_data();
    void replyChecks();
    void mediaFormats_data();
    void mediaFormats();
    void valuesFromReplies();
    void replyReadTakesOnlyTheReply();
    void queuedCommandsAndKeepAlive();
    void portTableRunsOut();
};

void TestCaptureRtsp::headerFromTheWire()
{
    // 0x80 is version 2 without padding, extension or CSRC; 0xe0 is the marker bit plus 96; 0x0bb8
    // is 3000. The header ends after twelve bytes, so the last byte, 0xaa, is the payload: offset
    // 12, length 1.
    const Bytes packet {0x80, 0xe0, 0x00, 0x05, 0, 0, 0x0b, 0xb8, 0x12, 0x34, 0x56, 0x78, 0xaa};
    RTP_HDR hdr;
    int offset = 0;
    int length = 0;
    QVERIFY(CBaseRTPStream::DecodeRTP(packet.data(), int(packet.size()), 1, &hdr, &offset, &length));
    QCOMPARE(hdr.version, 2u);
    QCOMPARE(hdr.marker, 1u);
    QCOMPARE(hdr.payloadType, 96u);
    QCOMPARE(hdr.sequence, 5u);
    QCOMPARE(hdr.timestamp, 3000u);
    QCOMPARE(hdr.ssrc, 0x12345678u);
    QCOMPARE(offset, 12);
    QCOMPARE(length, 1);
    // What the header announces (a CSRC, an extension, padding) must be there.
    for (const Bytes &cut :
         {Bytes {0x81, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, Bytes {0x90, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xab},
          Bytes {0xa0, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9}})
        QVERIFY(!CBaseRTPStream::DecodeRTP(cut.data(), int(cut.size()), 1, &hdr, &offset, &length));
    // The time extension: NTP seconds from 1900.
    const Bytes timed {0x90, 0x60, 0,    1,    0,    0,    0, 0, 0, 0, 0, 0, 0xab, 0xac, 0,
                       3,    0x83, 0xaa, 0x7e, 0x80, 0x80, 0, 0, 0, 0, 0, 0, 0,    0x65};
    QVERIFY(CBaseRTPStream::DecodeRTP(timed.data(), int(timed.size()), 1, &hdr, &offset, &length));
    // The extension adds a four-byte header, whose length field says 3 words, and twelve bytes of
    // data: 12 + 4 + 12 puts the payload at offset 28.
    QCOMPARE(hdr.extProfile, 0xabacu);
    QCOMPARE(hdr.ntpSeconds, 2208988800u);
    QCOMPARE(offset, 28);
    CBaseRTPStream stream(2);
    MCX_CAP_DATA cap;
    stream.GetStream(&hdr, &cap, nullptr, 0, true, 0, 0, 0, true);
    // 2208988800 is the number of seconds from 1900 to 1970, so the capture time comes out as zero
    // in Unix time. The fraction 0x80000000 is half of 2^32, hence 500 milliseconds.
    QCOMPARE(cap.seconds, uint64_t(0));
    QCOMPARE(cap.milliseconds, uint64_t(500));
    QCOMPARE(int(cap.millisecondCopy), 500);
}

void TestCaptureRtsp::sequenceRules()
{
    // One stream serves the whole test, so each check depends on the number the one before it left
    // behind. Reordering the steps changes their results.
    CBaseRTPStream stream;
    RTP_HDR hdr;
    hdr.sequence = 10;
    QVERIFY(stream.CheckRTP(&hdr));
    hdr.sequence = 12;
    QVERIFY(!stream.CheckRTP(&hdr));
    hdr.sequence = 13;
    // 13 passes because the refused 12 was still remembered. A gap therefore costs one refusal,
    // not one for every packet that follows.
    QVERIFY(stream.CheckRTP(&hdr));
    hdr.marker = 1;
    hdr.sequence = 14;
    QVERIFY(stream.CheckRTP(&hdr));
    // After a marked packet any number is taken.
    hdr.marker = 0;
    hdr.sequence = 900;
    QVERIFY(stream.CheckRTP(&hdr));
    // A CSRC is refused, its number remembered.
    hdr.sequence = 901;
    hdr.csrcCount = 1;
    QVERIFY(!stream.CheckRTP(&hdr));
    hdr.csrcCount = 0;
    hdr.sequence = 902;
    QVERIFY(stream.CheckRTP(&hdr));
    hdr.version = 1;
    // 903 is the number expected after 902, so the refusal can only come from the version.
    hdr.sequence = 903;
    QVERIFY(!stream.CheckRTP(&hdr));
}

void TestCaptureRtsp::aGapDropsOnlyTheFrameUnderWay()
{
    WireStream<CBaseRTPStream> stream;
    stream.Bind(nullptr, 1, 0, new CCodecH264);
    QVector<QByteArray> frames;
    // The payload is copied into an array of its own, so the comparisons at the end don't depend
    // on how long the stream keeps its buffer.
    stream.m_sink = [&](MCX_CAP_DATA *cap) {
        frames << QByteArray(reinterpret_cast<const char *>(cap->payload), cap->payloadSize);
    };
    // These are H.264 FU-A fragments. The low five bits of 0x7c are type 28; the second byte
    // carries the start bit (0x80) or the end bit (0x40) and the real type, 5. The NAL header is
    // rebuilt from both: 0x60 from the first byte and 5 from the second give 0x65.
    const Bytes start {0x7c, 0x85, 0xaa};
    const Bytes middle {0x7c, 0x05, 0xbb};
    const Bytes end {0x7c, 0x45, 0xcc};
    auto send = [&](uint16_t seq, bool marker, const Bytes &payload) {
        const Bytes p = RtpPacket(seq, marker, payload);
        stream.OnVideoPacket(p.data(), int(p.size()));
    };
    send(1, false, start);
    send(2, false, middle);
    send(3, true, end);
    // 5 is lost: the frame of 4 and 6 is dropped, the next one comes whole.
    send(4, false, start);
    send(6, false, middle);
    send(7, true, end);
    send(8, false, start);
    send(9, true, end);
    // The two frames are packets 1 to 3 and packets 8 and 9. Packet 7 has the end bit and the
    // marker, yet it delivers nothing, because its frame was already broken.
    QCOMPARE(frames.size(), 2);
    // A four-byte start code, the rebuilt header 0x65, then aa from the start fragment and cc from
    // the end. Nothing from the dropped frame has leaked in.
    QCOMPARE(frames[1], QByteArray::fromHex("0000000165aacc"));
}

// Command 50002 steps the adjustment on the device's worker while the receiver measures: a step
// of any size (the caller's 64-bit parameter cut to an int) keeps it within 0..2 and the rate
// within 1..30, and no step overflows.
void TestCaptureRtsp::frameRateStepWhileTheReceiverMeasures()
{
    CTSFps fps;
    fps.Reset(true);
    std::atomic<bool> stop {false};
    std::thread worker([&] {
        // The extremes follow positive and negative steps on purpose: an adjustment of 1 or 2 plus
        // INT_MAX would overflow an int if it were added before being limited.
        const int steps[] = {1, 1, -1, INT_MAX, 2, INT_MIN, -1, 3, INT_MAX - 1};
        for (unsigned i = 0; !stop; ++i)
            fps.IncDecFps(steps[i % (sizeof(steps) / sizeof(steps[0]))]);
    });
    // Bad values are counted, not asserted in the loop. A failing QVERIFY returns from the
    // function, and destroying a thread that is still joinable terminates the process.
    int outside = 0;
    uint32_t timestamp = 0;
    for (int i = 0; i < 200000; ++i) {
        // RTP video runs on a 90000 Hz clock, so 3600 ticks are 25 frames a second. After 200000
        // steps the timestamp is 720000000, which doesn't wrap 32 bits.
        timestamp += 3600;
        const int rate = fps.GetFps(timestamp);
        const int adjust = fps.Adjust();
        if (rate < 1 || rate > 30 || adjust < 0 || adjust > 2)
            ++outside;
    }
    // The flag must be set before the join, since the worker's loop has no other way to end.
    stop = true;
    worker.join();
    QCOMPARE(outside, 0);
    // 25 frames a second plus at most 2.
    QVERIFY(fps.Fps() >= 25 && fps.Fps() <= 27);
}

void TestCaptureRtsp::timestampFrameRate()
{
    CTSFps fps;
    fps.Reset(true);
    fps.GetFps(1000);
    // The same timestamp again gives a step of zero, from which no rate can be derived; the result
    // is 30.
    QCOMPARE(fps.GetFps(1000), 30);
    // 9000 ticks at 90000 Hz are a tenth of a second, so the measured rate settles at 10.
    for (uint32_t i = 1; i <= 60; ++i)
        fps.GetFps(1000 + 9000 * i);
    QCOMPARE(fps.Fps(), 10);
    fps.IncDecFps(5);
    fps.GetFps(1000 + 9000 * 61);
    fps.IncDecFps(-5);
    // Without a Reset(true) nothing is measured and the rate reads 30.
    CTSFps off;
    QCOMPARE(off.GetFps(5), 30);

    // The record's field is the rate + 3, at most 30.
    CBaseRTPStream stream;
    RTP_HDR hdr;
    MCX_CAP_DATA cap;
    for (uint32_t i = 0; i <= 61; ++i) {
        hdr.timestamp = 9000 * i;
        // Passing false for every record after the first switches the measuring off again, so this
        // loop sees the default rate although the timestamps say 10.
        stream.ResetFPS(i == 0);
        if (i == 0)
            continue;
        stream.GetStream(&hdr, &cap, nullptr, 0, false, 0, 0, 0, false);
    }
    // 30 + 3 is 33, which is limited to 30.
    QCOMPARE(int(cap.video.frameRate), 30);
    stream.ResetFPS(true);
    for (uint32_t i = 0; i <= 61; ++i) {
        hdr.timestamp = 9000 * i;
        stream.GetStream(&hdr, &cap, nullptr, 0, false, 0, 0, 0, false);
    }
    // Measuring was switched on once and left on, so the timestamps count this time: 10 + 3.
    QCOMPARE(int(cap.video.frameRate), 13);
}

void TestCaptureRtsp::interleavedFraming()
{
    WireStream<CBaseTCPStream> stream;
    stream.Bind(nullptr, 1, 0, new CCodecH264);
    int frames = 0;
    stream.m_sink = [&](MCX_CAP_DATA *) { ++frames; };
    Bytes wire = Interleaved(0, RtpPacket(1, true, {0x65, 0x88}));
    const QByteArray reply = "RTSP/1.0 200 OK\r\nCSeq: 6\r\nContent-Length: 3\r\n\r\nabc";
    wire.insert(wire.end(), reply.begin(), reply.end());
    const Bytes second = Interleaved(0, RtpPacket(2, true, {0x41, 0x9a}));
    wire.insert(wire.end(), second.begin(), second.end());
    // Whole messages are taken; a part of one waits for the rest.
    QCOMPARE(stream.Consume(wire.data(), int(wire.size()) - 3), int(wire.size() - second.size()));
    // The first packet and the RTSP reply with its three-byte body were used up; the second
    // packet, three bytes short, has delivered nothing.
    QCOMPARE(frames, 1);
    // The buffer is passed again from its start, so packet 1 comes a second time. It is accepted
    // because the packet before it was marked, and with packet 2 the count goes from 1 to 3.
    QCOMPARE(stream.Consume(wire.data(), int(wire.size())), int(wire.size()));
    QCOMPARE(frames, 3);
    const Bytes garbage {'x', 0, 0, 0};
    // A byte that starts neither an interleaved packet nor a reply gives -1, which is distinct
    // from 0 bytes taken.
    QCOMPARE(stream.Consume(garbage.data(), 4), -1);
    const QByteArray bad = "RTSP/1.0 200 OK\r\nContent-Length: 99999999\r\n\r\n";
    // The announced length is refused outright; it is not treated as a message whose rest is still
    // to come.
    QCOMPARE(stream.Consume(reinterpret_cast<const uint8_t *>(bad.constData()), bad.size()), -1);
}

void TestCaptureRtsp::replyChecks_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("cseq");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    // In the cseq column -1 stands for a reply that need not carry a CSeq. The status column is 0
    // in every row but the 401 one, also where a 200 reply is refused.
    QTest::newRow("200, its CSeq") << QByteArray("RTSP/1.0 200 OK\r\nCSeq: 3\r\n\r\n") << 3 << true << 0;
    QTest::newRow("200, another CSeq") << QByteArray("RTSP/1.0 200 OK\r\nCSeq: 4\r\n\r\n") << 3 << false << 0;
    QTest::newRow("tunnel GET, no CSeq") << QByteArray("HTTP/1.0 200 OK\r\nServer: x\r\n\r\n") << -1 << true << 0;
    QTest::newRow("401") << QByteArray("HTTP/1.1 401 Unauthorized\r\n\r\n") << -1 << false << 401;
    // Status and CSeq both match here; what is lacking is the empty line that ends the header.
    QTest::newRow("header cut") << QByteArray("RTSP/1.0 200 OK\r\nCSeq: 3\r\n") << 3 << false << 0;
}

void TestCaptureRtsp::replyChecks()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, cseq);
    QFETCH(bool, ok);
    QFETCH(int, status);
    IdleDevice dev;
    // Starts at 0, so the rows expecting 0 also pass if CheckReply leaves it untouched.
    int code = 0;
    QCOMPARE(dev.CheckReply(reply.constData(), cseq, &code), ok);
    QCOMPARE(code, status);
}

void TestCaptureRtsp::mediaFormats_data()
{
    QTest::addColumn<QByteArray>("sdp");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("video");
    QTest::addColumn<int>("audio");
    QTest::addColumn<int>("rate");
    // The video and audio columns hold the device's codec numbers, not RTP payload types: payload
    // 26 gives 80. It is a static type and needs no rtpmap, whereas 96 is dynamic and is refused
    // without one.
    QTest::newRow("JPEG without rtpmap") << QByteArray("m=video 0 RTP/AVP 26\r\n") << true << 80 << 0 << 0;
    QTest::newRow("h264 in lower case") << QByteArray("m=video 0 RTP/AVP 96\r\na=rtpmap:96 h264/90000\r\n") << true
                                        << 112 << 0 << 0;
    QTest::newRow("96 of another name") << QByteArray("m=video 0 RTP/AVP 96\r\na=rtpmap:96 MP4V-ES/90000\r\n") << true
                                        << 96 << 0 << 0;
    QTest::newRow("96 without rtpmap") << QByteArray("m=video 0 RTP/AVP 96\r\n") << false << 0 << 0 << 0;
    QTest::newRow("payload 33") << QByteArray("m=video 0 RTP/AVP 33\r\n") << false << 0 << 0 << 0;
    QTest::newRow("G.726 at 8000") << QByteArray("m=video 0 RTP/AVP 26\r\nm=audio 0 RTP/AVP 97\r\n"
                                                 "a=rtpmap:97 G726-32/8000/1\r\n")
                                   << true << 80 << 82 << 8000;
    QTest::newRow("AAC at 16000") << QByteArray("m=video 0 RTP/AVP 26\r\nm=audio 0 RTP/AVP 97\r\n"
                                                "a=rtpmap:97 mpeg4-generic/16000/1\r\n")
                                  << true << 80 << 83 << 16000;
    // A description without video is accepted, and the video codec stays 0. The audio 80 here is
    // unrelated to the video 80 above.
    QTest::newRow("A-law") << QByteArray("m=audio 0 RTP/AVP 8\r\n") << true << 0 << 80 << 8000;
}

void TestCaptureRtsp::mediaFormats()
{
    QFETCH(QByteArray, sdp);
    QFETCH(bool, ok);
    QFETCH(int, video);
    QFETCH(int, audio);
    QFETCH(int, rate);
    IdleDevice dev;
    QCOMPARE(dev.ParseFormats(sdp.constData()), ok);
    // The zeros in the refused rows are placeholders, so they are not compared.
    if (!ok)
        return;
    QCOMPARE(dev.videoCodec(), video);
    QCOMPARE(dev.AudioCodec(), audio);
    QCOMPARE(dev.SampleRate(), rate);
}

void TestCaptureRtsp::valuesFromReplies()
{
    QByteArray session;
    QVERIFY(CBaseRTP::GetSession("RTSP/1.0 200 OK\r\nSession: ab12;timeout=65\r\n\r\n", session));
    QCOMPARE(session, QByteArray("ab12"));
    // A Session line without a semicolon after the identifier is not accepted.
    QVERIFY(!CBaseRTP::GetSession("RTSP/1.0 200 OK\r\nSession: ab12\r\n\r\n", session));
    // A device value that does not fit is refused, never cut.
    IdleDevice dev;
    QByteArray value;
    const QByteArray longBase = "Content-Base: rtsp://" + QByteArray(1024, 'h') + "\r\n";
    QVERIFY(!dev.GetProperty(longBase.constData(), "Content-Base: rtsp://", value, "\r\n"));
    QVERIFY(dev.GetProperty("Content-Base: rtsp://h/1/stream1/\r\n", "Content-Base: rtsp://", value, "\r\n"));
    // A relative control is appended to the base, whose trailing slash separates the two; an
    // absolute one is returned unchanged.
    QCOMPARE(CBaseRTP::ResolveControl("stream=0", value), QByteArray("rtsp://h/1/stream1/stream=0"));
    QCOMPARE(CBaseRTP::ResolveControl("rtsp://x/y", value), QByteArray("rtsp://x/y"));
    QVERIFY(dev.ParseDescribe("m=video 0 RTP/AVP 96\r\na=control:stream=0\r\nm=audio 0 RTP/AVP 0\r\n"));
    QCOMPARE(dev.videoUri(), QByteArray("stream=0"));
    QByteArray request;
    // 6 characters before the address, 1010 in it and 11 after it make 1027, too long for a
    // request.
    QVERIFY(!CBaseRTP::Format(request, "SETUP %s RTSP/1.0\r\n", QByteArray(1010, 'u').constData()));
    QByteArray sps;
    QByteArray pps;
    QVERIFY(CBaseRTP::GetSPSPPS(
        "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=Z0LAH9o=,aM48gA==;profile-level-id=42\r\n", sps, pps));
    QCOMPARE(sps.toHex(), QByteArray("6742c01fda"));
    QCOMPARE(pps.toHex(), QByteArray("68ce3c80"));
    // Both parameter sets are required; with no comma there is no second one, and the call fails.
    QVERIFY(!CBaseRTP::GetSPSPPS("sprop-parameter-sets=Z0LAH9o=\r\n", sps, pps));
    QString auth;
    dev.MakeAuth(auth);
    QCOMPARE(auth, QStringLiteral("YWRtaW46c2VjcmV0"));
    QString cookie;
    dev.MakeCookie(cookie);
    QVERIFY(cookie.size() >= 6);
}

void TestCaptureRtsp::replyReadTakesOnlyTheReply()
{
    int fds[2];
    // The pair stands in for a camera connection: fds[0] is the reading side, fds[1] the camera's.
    // A QCOMPARE inside the lambda below returns from the lambda alone, so after a failed write
    // the test carries on.
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    auto put = [&](const QByteArray &bytes) {
        QCOMPARE(::write(fds[1], bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    };
    const auto sock = static_cast<unsigned int>(fds[0]);
    QByteArray reply;
    // A PLAY reply whose header never ends is a failure, not a success.
    put("RTSP/1.0 200 OK\r\nCSeq: 5\r\n");
    QVERIFY(!CBaseRTP::RecvReply(sock, 300, reply, 0));
    // Once whole, the header alone is taken: the interleaved RTP after it stays for the receiver.
    put(QByteArray("\r\n$\x00\x00\x01\x80", 7));
    QVERIFY(CBaseRTP::RecvReply(sock, 1000, reply, 0));
    // The first two lines were sent before the read that timed out. They are still here, so a
    // failed read leaves the bytes in the socket.
    QCOMPARE(reply, QByteArray("RTSP/1.0 200 OK\r\nCSeq: 5\r\n\r\n"));
    char rest[8] = {};
    // Seven bytes were put: two finished the header, and the five left begin with the dollar sign.
    QCOMPARE(::read(fds[0], rest, sizeof(rest)), ssize_t(5));
    QCOMPARE(rest[0], '$');
    // A body within the bound comes with its header; a longer one fails.
    put("RTSP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nv=0");
    QVERIFY(CBaseRTP::RecvReply(sock, 1000, reply, CBaseRTP::kMaxDescribeBody));
    QVERIFY(reply.endsWith("\r\n\r\nv=0"));
    put("RTSP/1.0 200 OK\r\nContent-Length: 65537\r\n\r\n");
    QVERIFY(!CBaseRTP::RecvReply(sock, 1000, reply, CBaseRTP::kMaxDescribeBody));
    // A camera that closes in the middle of a header fails the read at once, not after the
    // request's whole time-out of peeking at the same bytes.
    put("RTSP/1.0 200 OK\r\nCSeq: 6\r\n");
    ::shutdown(fds[1], SHUT_WR);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!CBaseRTP::RecvReply(sock, 30000, reply, 0));
    // Half of the 30 seconds allowed is enough to tell a noticed closure from a time-out, and
    // leaves room for a slow machine.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    ::close(fds[0]);
    ::close(fds[1]);
}

void TestCaptureRtsp::queuedCommandsAndKeepAlive()
{
    IdleDevice dev;
    _MCX_CMD_DATA cmd;
    CBaseDev::MakeCommand(&cmd, QStringLiteral("idle"), MCX_CMD_OPEN_VIDEO, 1, 2, 3);
    cmd.nParam4 = 4;
    cmd.nParam5 = 5;
    cmd.nResult = 9;
    QCOMPARE(dev.Command(&cmd), int(MCX_ERR_OK));
    _MCX_CMD_DATA *queued = dev.take();
    QVERIFY(queued);
    QCOMPARE(QByteArray(queued->szDevID), QByteArray("idle"));
    // The 9 set above is cleared on the way into the queue, while the five parameters arrive
    // intact: 1 + 2 + 3 + 4 + 5 = 15.
    QCOMPARE(queued->nResult, 0);
    QCOMPARE(queued->nParam1 + queued->nParam2 + queued->nParam3 + queued->nParam4 + queued->nParam5, int64_t(15));
    CBaseDev::FreeCommand(queued);
    // The first call only sets the counter; a keep-alive follows once it runs out.
    QVERIFY(dev.SendKA());
    QVERIFY(dev.counter() >= -30 && dev.counter() <= 20);
    QVERIFY(!dev.take());
    int calls = 1;
    // calls already includes the SendKA above. The limit of 100 ends the loop if no keep-alive is
    // ever queued, and the check below then fails.
    while (!dev.take() && calls < 100) {
        dev.SendKA();
        ++calls;
    }
    QVERIFY2(calls >= 2 && calls <= 53, qPrintable(QString::number(calls)));
}

// The port table is static and shared by the whole process. The first call must return 0, so no
// earlier slot may take a port, and a slot added after this one would find the table exhausted.
void TestCaptureRtsp::portTableRunsOut()
{
    QCOMPARE(CBaseUDP::GetRTPPort(), 0);
    QCOMPARE(CBaseUDP::GetRTPPort(), 2);
    int last = 2;
    // Calls 3 to 500. Ports go up in twos, as RTP customarily leaves the odd number for RTCP, so
    // call 500 returns 499 * 2 = 998.
    for (int i = 2; i < 500; ++i)
        last = CBaseUDP::GetRTPPort();
    QCOMPARE(last, 998);
    QCOMPARE(CBaseUDP::GetRTPPort(), -1);
}

// A guiless main creates a QCoreApplication, so no display is needed. The .moc include has to
// follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCaptureRtsp)
#include "tst_capturertsp.moc"

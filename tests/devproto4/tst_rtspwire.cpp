// The wire side of the RTSP client: responses, interleaved frames, URLs and authorization
// lines, parsed without a socket from captured replies.
#include "RTSPWire.h"

#include <QCryptographicHash>
#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QTest>

using namespace RtspWire;

namespace {

// Reads a captured reply from the data directory under TEST_SOURCE_DIR, a string literal the build
// must define. A file that cannot be opened gives an empty array, not a failure, so the calling
// test has to notice it.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds one RTSP interleaved frame: a dollar sign, the channel byte, the payload length as two
// bytes with the high byte first, then the payload. A payload of 1000 bytes gets the length bytes
// 0x03 0xE8 and makes a frame of 1004 bytes. The length field has 16 bits, so a payload must stay
// within 65535 bytes.
QByteArray frame(int channel, const QByteArray &payload)
{
    QByteArray out("$", 1);
    out += char(channel);
    out += char(payload.size() >> 8);
    out += char(payload.size() & 0xFF);
    return out + payload;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is not a test
// itself: it fills the table for the slot of the same name without the suffix, which then runs
// once per row. The two names must therefore change together.
class tst_RtspWire : public QObject
{
    Q_OBJECT

private slots:
    void describeOfGStreamer();
    void responseSplitOverReads();
    void digestChallengeOfGStreamer();
    void digestIsPreferredOverBasic();
    void unauthorizedWithoutChallengeIsARefusal();
    void errorStatusConsumesItsBody();
    void sessionLineDropsTheTimeout();
    void oversizedContentLengthIsAnError();
    void unterminatedHeaderBlockIsBounded();
    void setupFillsTheMedium();
    void rtpInfoSetsTheSequence();
    void rtpInfoSequenceOfOneStream_data();
    void rtpInfoSequenceOfOneStream();
    void streamingSeparatesFramesAndResponses();
    void streamingHandsOnTheRtpInfoOfAnAnswer();
    void streamingWaitsForWholeFrames();
    void lostFramingResynchronises();
    void garbageWithoutFrameIsDropped();
    void urls_data();
    void urls();
    void unsafeUrlIsRefused();
    void tunnelPath_data();
    void tunnelPath();
    void authorizationLines();
};

void tst_RtspWire::describeOfGStreamer()
{
    // GStreamer 1.22 rtsp-server, DESCRIBE after Digest authentication.
    const QByteArray reply = fixture(QStringLiteral("gstreamer_h264_describe.txt"));
    // A missing fixture stops the test here with a clear reason, because a failed QVERIFY returns
    // from the function.
    QVERIFY(!reply.isEmpty());
    ResponseState state;
    CSDP sdp;
    int consumed = 0;
    // QCOMPARE wants the same type on both sides, so the enum value is cast to the int that the
    // parser returns.
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, &sdp, nullptr, &consumed), int(Done));
    // The capture holds exactly one response, so header block and body together must account for
    // its whole length.
    QCOMPARE(consumed, reply.size());
    QCOMPARE(state.lastStatus, 200);
    QCOMPARE(state.lastCSeq, 3);
    QVERIFY(state.body.startsWith("v=0\r\n"));
    QCOMPARE(state.body.size(), 832);
    QCOMPARE(sdp.GetControlAddr(), std::string("rtsp://127.0.0.1:18556/h264/"));
}

void tst_RtspWire::responseSplitOverReads()
{
    // The start of a second response is appended, to show that the parser stops at the end of the
    // first one.
    const QByteArray reply = fixture(QStringLiteral("gstreamer_jpeg_describe.txt")) + "RTSP/1.0 200 OK\r\n";
    const int end = reply.indexOf("\r\n\r\n");
    ResponseState state;
    int consumed = 0;
    // Header block cut, then header block whole but body cut: incomplete, nothing consumed.
    QCOMPARE(ParseResponse(reply.constData(), end + 2, state, nullptr, nullptr, &consumed), int(Incomplete));
    // The header block ends at end + 4, so this length offers 96 bytes of the body, fewer than
    // Content-Length announces. The same state is passed again after each incomplete try, always
    // with the data from its beginning, so a partial parse must not disturb the next.
    QCOMPARE(ParseResponse(reply.constData(), end + 100, state, nullptr, nullptr, &consumed), int(Incomplete));
    QCOMPARE(consumed, 0);
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, nullptr, &consumed), int(Done));
    // The appended status line is 17 bytes long with its line break. It stays unconsumed for the
    // next call.
    QCOMPARE(consumed, reply.size() - 17);
}

void tst_RtspWire::digestChallengeOfGStreamer()
{
    // Its Digest has no qop: the RFC 2069 form.
    const QByteArray reply = fixture(QStringLiteral("gstreamer_h264_describe_401.txt"));
    ResponseState state;
    int consumed = 0;
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, nullptr, &consumed), int(AuthRequired));
    QCOMPARE(state.lastStatus, 401);
    QCOMPARE(state.challenge.scheme, QByteArray("Digest"));
    QCOMPARE(state.challenge.realm, QByteArray("GStreamer RTSP Server"));
    QCOMPARE(state.challenge.nonce, QByteArray("cbd666cc08b99176"));
    QVERIFY(state.challenge.qop.isEmpty());
    QVERIFY(state.digestSeen);
}

// A server may offer several schemes, one header line each. Basic stands first here, so a parser
// that kept the first challenge it met would fail.
void tst_RtspWire::digestIsPreferredOverBasic()
{
    const QByteArray reply = "RTSP/1.0 401 Unauthorized\r\nCSeq: 2\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n"
                             "WWW-Authenticate: Digest realm=\"cam\", nonce=\"abc\", qop=\"auth,auth-int\", "
                             "opaque=\"xyz\"\r\n\r\n";
    ResponseState state;
    int consumed = 0;
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, nullptr, &consumed), int(AuthRequired));
    QCOMPARE(state.challenge.scheme, QByteArray("Digest"));
    // The server offers a list, auth,auth-int, and the challenge keeps the single value auth,
    // since that is what the authorization line has to name later.
    QCOMPARE(state.challenge.qop, QByteArray("auth"));
    QCOMPARE(state.challenge.opaque, QByteArray("xyz"));
    const QByteArray basic = "RTSP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n\r\n";
    ResponseState second;
    QCOMPARE(ParseResponse(basic.constData(), basic.size(), second, nullptr, nullptr, &consumed), int(AuthRequired));
    QCOMPARE(second.challenge.scheme, QByteArray("Basic"));
}

// Negotiate is neither Basic nor Digest. The result is still AuthRequired, and the empty scheme is
// what tells a caller that there is no challenge to answer.
void tst_RtspWire::unauthorizedWithoutChallengeIsARefusal()
{
    const QByteArray reply = "RTSP/1.0 401 Unauthorized\r\nWWW-Authenticate: Negotiate\r\n\r\n";
    ResponseState state;
    int consumed = 0;
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, nullptr, &consumed), int(AuthRequired));
    QVERIFY(state.challenge.scheme.isEmpty());
}

void tst_RtspWire::errorStatusConsumesItsBody()
{
    const QByteArray reply
        = "RTSP/1.0 404 Not Found\r\nCSeq: 3\r\nContent-Length: 5\r\n\r\nerrorRTSP/1.0 200 OK\r\n\r\n";
    ResponseState state;
    // A marker value: it shows that the body of an error response does not replace a body stored
    // earlier.
    state.body = "kept";
    int consumed = 0;
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, nullptr, &consumed), int(Error));
    QCOMPARE(state.lastStatus, 404);
    // Header block and error text are consumed together: 54 bytes plus the 5 of the body make 59,
    // where the next response begins. If the body were left behind, the next parse would start at
    // the word error instead of a status line.
    QCOMPARE(consumed, reply.indexOf("RTSP/1.0 200"));
    QCOMPARE(state.body, QByteArray("kept"));
}

void tst_RtspWire::sessionLineDropsTheTimeout()
{
    const QByteArray reply = "RTSP/1.0 200 OK\r\nSession: 12345678;timeout=60\r\n\r\n";
    ResponseState state;
    int consumed = 0;
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, nullptr, &consumed), int(Done));
    // The session is kept as a complete header line with its line break, ready to be put into
    // later requests. The timeout parameter is the server's hint and not part of the identifier,
    // so it must not be sent back.
    QCOMPARE(state.sessionLine, QByteArray("Session: 12345678\r\n"));
}

void tst_RtspWire::oversizedContentLengthIsAnError()
{
    const QByteArray reply = "RTSP/1.0 200 OK\r\nContent-Length: 999999999\r\n\r\nv=0";
    ResponseState state;
    int consumed = 0;
    // The result must be Error and not Incomplete, or the client would go on collecting data for a
    // body of 999999999 bytes. The whole buffer counts as consumed, because with such a length the
    // start of the next response is unknown.
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, nullptr, &consumed), int(Error));
    QCOMPARE(consumed, reply.size());
}

void tst_RtspWire::unterminatedHeaderBlockIsBounded()
{
    // 25 bytes come before the filler, so the full reply is MaxHeaderBlock + 25 bytes long and has
    // no blank line. One byte below the bound the parser still waits for the end of the header
    // block; at the full length it gives up.
    QByteArray reply = "RTSP/1.0 200 OK\r\nX-Long: " + QByteArray(MaxHeaderBlock, 'a');
    ResponseState state;
    int consumed = 0;
    QCOMPARE(ParseResponse(reply.constData(), MaxHeaderBlock - 1, state, nullptr, nullptr, &consumed), int(Incomplete));
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, nullptr, &consumed), int(Error));
}

void tst_RtspWire::setupFillsTheMedium()
{
    const QByteArray reply = fixture(QStringLiteral("gstreamer_h264_setup.txt"));
    ResponseState state;
    CSDP::_media_t medium;
    int consumed = 0;
    QCOMPARE(ParseResponse(reply.constData(), reply.size(), state, nullptr, &medium, &consumed), int(Done));
    QCOMPARE(medium.setupAccepted, uint8_t(1));
    QCOMPARE(medium.interleaved[0], 0);
    QCOMPARE(medium.interleaved[1], 1);
    QCOMPARE(medium.ssrc, 0x9B277682u);
    QCOMPARE(state.sessionLine, QByteArray("Session: K_X.A1ZsibHJ.fyU\r\n"));

    CSDP::_media_t other;
    // The same parser is called directly for forms that the capture does not contain. The ssrc is
    // read as hexadecimal digits without a prefix.
    ParseTransport("RTP/AVP/TCP;unicast;interleaved=2-3;ssrc=1A2B3C4D", &other);
    QCOMPARE(other.interleaved[0], 2);
    QCOMPARE(other.interleaved[1], 3);
    QCOMPARE(other.ssrc, 0x1A2B3C4Du);
    // This transport goes over UDP, so it names ports instead of channels, and the first port of
    // each pair is stored. The medium is reused on purpose: the line has no ssrc, and the value
    // from the previous call must be cleared to 0 rather than survive.
    ParseTransport("RTP/AVP;unicast;client_port=5000-5001;server_port=6970-6971", &other);
    QCOMPARE(other.port, 5000u);
    QCOMPARE(other.serverPort, uint16_t(6970));
    QCOMPARE(other.ssrc, 0u);

    const QByteArray refused = "RTSP/1.0 461 Unsupported Transport\r\n\r\n";
    // The medium still carries setupAccepted 1 from the first response. A refused SETUP has to
    // take it back, or the stream would pass as set up.
    QCOMPARE(ParseResponse(refused.constData(), refused.size(), state, nullptr, &medium, &consumed), int(Error));
    QCOMPARE(medium.setupAccepted, uint8_t(0));
}

void tst_RtspWire::rtpInfoSetsTheSequence()
{
    CSDP sdp;
    sdp.SetControlAddr("rtsp://cam/live/");
    sdp.SetSDP("m=video 0 RTP/AVP 96\r\na=control:stream=0\r\nm=audio 0 RTP/AVP 0\r\na=control:stream=1\r\n");
    ParseRtpInfo("url=rtsp://cam/live/stream=0;seq=100;rtptime=5, url=rtsp://cam/live/stream=1;seq=7", &sdp);
    QCOMPARE(sdp.GetMedia(0)->rtpInfoSeq, uint16_t(100));
    QCOMPARE(sdp.GetMedia(1)->rtpInfoSeq, uint16_t(7));
}

void tst_RtspWire::rtpInfoSequenceOfOneStream_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("sequence");
    // The wanted stream comes second, so the search must go past the first entry and not return
    // its 7. 65535 is the highest sequence number that fits into 16 bits.
    const QByteArray two = "url=rtsp://cam/rec/stream=1;seq=7, url=rtsp://cam/rec/stream=0;seq=65535;rtptime=9";
    QTest::newRow("second entry") << two << true << 65535;
    QTest::newRow("seq after rtptime") << QByteArray("url=rtsp://cam/rec/stream=0;rtptime=5;seq=12") << true << 12;
    QTest::newRow("other stream only") << QByteArray("url=rtsp://cam/rec/stream=1;seq=7") << false << 0;
    // The wanted URL is a prefix of this one, so the comparison has to cover the whole URL and not
    // just its beginning.
    QTest::newRow("longer url") << QByteArray("url=rtsp://cam/rec/stream=01;seq=7") << false << 0;
    QTest::newRow("no seq") << QByteArray("url=rtsp://cam/rec/stream=0;rtptime=5") << false << 0;
    QTest::newRow("seq not a number") << QByteArray("url=rtsp://cam/rec/stream=0;seq=x7") << false << 0;
    // Cut to 16 bits, 65536 would become 0, which is a valid sequence number. It has to be
    // reported as not found instead.
    QTest::newRow("seq beyond 16 bits") << QByteArray("url=rtsp://cam/rec/stream=0;seq=65536") << false << 0;
    QTest::newRow("url without parameters") << QByteArray("url=rtsp://cam/rec/stream=0") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
}

// Which packets a seek's answer makes the first of the new place.
void tst_RtspWire::rtpInfoSequenceOfOneStream()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, found);
    QFETCH(int, sequence);
    // Rows without a match expect 0, so a failed search must not leave a stray number in the
    // output.
    uint16_t got = 0;
    QCOMPARE(RtpInfoSequence(value, "rtsp://cam/rec/stream=0", &got), found);
    QCOMPARE(int(got), sequence);
}

// Checks the order of the callbacks as well as their content. For one response the RTP-Info
// arrives before the response itself, so a handler of the answer already knows the sequence
// number, and packets keep their place before and after it. The first response has no such header
// and reports just its CSeq.
void tst_RtspWire::streamingHandsOnTheRtpInfoOfAnAnswer()
{
    QByteArray buffer = frame(0, "old") + "RTSP/1.0 200 OK\r\nCSeq: 7\r\n\r\n"
        + "RTSP/1.0 200 OK\r\nCSeq: 8\r\nRTP-Info: url=rtsp://cam/rec/stream=0;seq=40\r\n\r\n" + frame(0, "new");
    QStringList heard;
    StreamCallbacks callbacks;
    // The payload comes as pointer and length without a terminating zero to rely on, so the length
    // must be used. The copy outlives the callback.
    callbacks.onPacket = [&](int, const char *data, int length) { heard << QString::fromLatin1(data, length); };
    callbacks.onRtpInfo = [&](int cseq, const QByteArray &value) {
        heard << QStringLiteral("info %1 %2").arg(cseq).arg(QString::fromLatin1(value));
    };
    callbacks.onResponse = [&](int cseq) { heard << QStringLiteral("answer %1").arg(cseq); };
    int resync = 0;
    QCOMPARE(ParseStreaming(buffer, &resync, callbacks), int(Incomplete));
    QCOMPARE(heard,
             QStringList({QStringLiteral("old"), QStringLiteral("answer 7"),
                          QStringLiteral("info 8 url=rtsp://cam/rec/stream=0;seq=40"), QStringLiteral("answer 8"),
                          QStringLiteral("new")}));
}

// Frames and responses share one connection and may follow each other without a gap. The parser
// must tell them apart at each boundary and take everything that is complete in one call.
void tst_RtspWire::streamingSeparatesFramesAndResponses()
{
    QByteArray buffer = frame(0, "video") + frame(1, "rtcp")
        + "RTSP/1.0 200 OK\r\nCSeq: 9\r\nContent-Length: 3\r\n\r\nabc" + frame(2, "audio")
        + "RTSP/1.0 200 OK\r\nCSeq: 10\r\n\r\n";
    QList<QPair<int, QByteArray>> packets;
    QList<int> responses;
    StreamCallbacks callbacks;
    callbacks.onPacket = [&](int channel, const char *data, int length) {
        packets.append({channel, QByteArray(data, length)});
    };
    callbacks.onResponse = [&](int cseq) { responses.append(cseq); };
    int resync = 0;
    // Incomplete is the normal result here, even though everything was used up: it means that more
    // data is needed to go on.
    QCOMPARE(ParseStreaming(buffer, &resync, callbacks), int(Incomplete));
    QVERIFY(buffer.isEmpty());
    // Three frames went in and two came out: the one on channel 1, which carries RTCP, is taken
    // from the buffer without reaching onPacket.
    QCOMPARE(packets.size(), 2);
    QCOMPARE(packets[0], qMakePair(0, QByteArray("video")));
    QCOMPARE(packets[1], qMakePair(2, QByteArray("audio")));
    QCOMPARE(responses, QList<int>({9, 10}));
    // The three body bytes abc must go with their response. Left in the buffer, they would look
    // like lost framing and raise this counter.
    QCOMPARE(resync, 0);
}

void tst_RtspWire::streamingWaitsForWholeFrames()
{
    const QByteArray all = frame(0, QByteArray(1000, 'x')) + "RTSP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nab";
    // The frame takes 1004 bytes, so 500 bytes hold its header and part of its payload.
    QByteArray buffer = all.left(500);
    int packets = 0;
    StreamCallbacks callbacks;
    callbacks.onPacket = [&](int, const char *, int) { ++packets; };
    int resync = 0;
    QCOMPARE(ParseStreaming(buffer, &resync, callbacks), int(Incomplete));
    // An unfinished frame stays in the buffer untouched, so that the caller can append the next
    // read to it.
    QCOMPARE(buffer.size(), 500);
    // Stands for the arrival of the remaining bytes. Now the frame is whole, but the response
    // after it has 2 of its 4 body bytes.
    buffer = all;
    QCOMPARE(ParseStreaming(buffer, &resync, callbacks), int(Incomplete));
    QCOMPARE(packets, 1);
    QVERIFY(buffer.startsWith("RTSP/1.0")); // its body is not all there yet
}

void tst_RtspWire::lostFramingResynchronises()
{
    // 600 bytes of noise and a frame of 9 bytes make 609. The parser does not search yet, although
    // a whole frame is already there.
    QByteArray buffer = QByteArray(600, 'g') + frame(0, "after");
    int packets = 0;
    StreamCallbacks callbacks;
    callbacks.onPacket = [&](int, const char *, int) { ++packets; };
    int resync = 0;
    QCOMPARE(ParseStreaming(buffer, &resync, callbacks), int(Done)); // fewer than 1025 bytes: wait
    QCOMPARE(packets, 0);
    // The buffer grows by 608 to 1217 bytes, which is past the limit, so the search for a frame
    // starts. The counter is the same variable as before, since it belongs to the connection and
    // not to a single call.
    buffer += QByteArray(600, 'h') + frame(0, "last");
    ParseStreaming(buffer, &resync, callbacks);
    // One packet and not two: this call does not run through the second stretch of noise to
    // deliver both frames.
    QCOMPARE(packets, 1);
    QCOMPARE(resync, 0); // reset by the frame found
}

// 5000 bytes without a dollar sign offer no place to resume, so the whole buffer goes and the
// counter records one loss. Keeping the noise would let the buffer grow with each read.
void tst_RtspWire::garbageWithoutFrameIsDropped()
{
    QByteArray buffer(5000, 'g');
    int resync = 0;
    QCOMPARE(ParseStreaming(buffer, &resync, StreamCallbacks()), int(Done));
    QVERIFY(buffer.isEmpty());
    QCOMPARE(resync, 1);
    // A response that never ends is lost framing too, once it exceeds the header bound.
    buffer = "RTSP/1.0 200 OK\r\n" + QByteArray(MaxHeaderBlock + 10, 'a');
    ParseStreaming(buffer, &resync, StreamCallbacks());
    QVERIFY(buffer.isEmpty());
}

// The URLs are given without their scheme. The rows fix what is normalised: port 554 when none is
// named, no slash at the end of the path, no question mark in the query, and no brackets around an
// IPv6 host, with a flag that remembers them.
void tst_RtspWire::urls_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<bool>("bracketed");
    QTest::newRow("IPv6 with port") << QByteArray("[fe80::1]:8554/live") << QByteArray("fe80::1") << 8554
                                    << QByteArray("/live") << QByteArray() << true;
    QTest::newRow("default port") << QByteArray("cam.local/stream1") << QByteArray("cam.local") << 554
                                  << QByteArray("/stream1") << QByteArray() << false;
    QTest::newRow("trailing slash") << QByteArray("cam.local/live/") << QByteArray("cam.local") << 554
                                    << QByteArray("/live") << QByteArray() << false;
    QTest::newRow("query") << QByteArray("cam.local/path?x=1") << QByteArray("cam.local") << 554 << QByteArray("/path")
                           << QByteArray("x=1") << false;
    // The port must be looked for in the host part alone. A search through the whole URL would
    // take the 00 after the colon of the time for a port.
    QTest::newRow("colon only in the query") << QByteArray("cam/p?t=12:00") << QByteArray("cam") << 554
                                             << QByteArray("/p") << QByteArray("t=12:00") << false;
    QTest::newRow("host only") << QByteArray("10.0.0.5:8554") << QByteArray("10.0.0.5") << 8554 << QByteArray()
                               << QByteArray() << false;
    QTest::newRow("IPv6 without port") << QByteArray("[::1]/h264") << QByteArray("::1") << 554 << QByteArray("/h264")
                                       << QByteArray() << true;
}

void tst_RtspWire::urls()
{
    QFETCH(QByteArray, url);
    _http_url parsed;
    QVERIFY(ParseUrl(url, &parsed));
    QTEST(parsed.host, "host");
    QTEST(parsed.port, "port");
    QTEST(parsed.path, "path");
    QTEST(parsed.query, "query");
    QTEST(parsed.bracketed, "bracketed");
    // The way back: a host that contains colons gets its brackets again, because in a URL they
    // separate the address from the port. Other names stay as they are.
    QCOMPARE(UrlHost("::1"), QByteArray("[::1]"));
    QCOMPARE(UrlHost("cam"), QByteArray("cam"));
}

// Host and query end up in request lines and headers, so a line break or a space there would split
// them. Such input is refused as a whole, as are an IPv6 address without its closing bracket and
// an empty URL.
void tst_RtspWire::unsafeUrlIsRefused()
{
    _http_url parsed;
    QVERIFY(!ParseUrl("cam/live?x=1\r\nX-Injected: 1", &parsed));
    QVERIFY(!ParseUrl("cam host/live", &parsed));
    QVERIFY(!ParseUrl("[::1/live", &parsed));
    QVERIFY(!ParseUrl("", &parsed));
    // A path is percent-encoded, so it cannot break a request line either.
    QVERIFY(ParseUrl("cam/a b", &parsed));
    QCOMPARE(parsed.path, QByteArray("/a%20b"));
}

// Unlike the rows for ParseUrl, these URLs carry their scheme. The result is path and query joined
// again by the question mark. Without a path the URL comes back unchanged, and a slash at the end
// is dropped.
void tst_RtspWire::tunnelPath_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("path and query") << QByteArray("rtsp://cam:80/live/ch1?res=hi") << QByteArray("/live/ch1?res=hi");
    QTest::newRow("no path") << QByteArray("rtsp://cam:80") << QByteArray("rtsp://cam:80");
    QTest::newRow("IPv6") << QByteArray("rtsp://[::1]:8554/h264/") << QByteArray("/h264");
}

void tst_RtspWire::tunnelPath()
{
    QFETCH(QByteArray, url);
    QTEST(TunnelPath(url), "path");
}

void tst_RtspWire::authorizationLines()
{
    // Basic is the Base64 form of user and password joined by a colon. Without credentials there
    // is no line at all, so nothing is added to a request.
    QCOMPARE(BasicLine("admin", "secret"), QByteArray("Authorization: Basic YWRtaW46c2VjcmV0\r\n"));
    QVERIFY(BasicLine("", "").isEmpty());

    Challenge challenge;
    challenge.scheme = "Digest";
    challenge.realm = "GStreamer RTSP Server";
    challenge.nonce = "cbd666cc08b99176";
    const QByteArray uri = "rtsp://127.0.0.1:8554/h264";
    // The client nonce and the count are arguments, which makes the result repeatable. This
    // challenge has no qop, so neither of them may appear in the line.
    const QByteArray line = DigestLine("DESCRIBE", uri, "admin", "secret", challenge, 1, "c0ffee");
    // The expected value is computed step by step, independently of DigestLine: one hash over
    // user, realm and password, one over method and URI, then one over both with the nonce between
    // them. The hashes enter the last step as lowercase hex text, not as raw bytes.
    const QByteArray ha1
        = QCryptographicHash::hash("admin:GStreamer RTSP Server:secret", QCryptographicHash::Md5).toHex();
    const QByteArray ha2 = QCryptographicHash::hash("DESCRIBE:" + uri, QCryptographicHash::Md5).toHex();
    const QByteArray response
        = QCryptographicHash::hash(ha1 + ":cbd666cc08b99176:" + ha2, QCryptographicHash::Md5).toHex();
    QCOMPARE(line,
             "Authorization: Digest username=\"admin\", realm=\"GStreamer RTSP Server\", algorithm=\"MD5\", "
             "nonce=\"cbd666cc08b99176\", uri=\""
                 + uri + "\", response=\"" + response + "\"\r\n");

    // With qop the client nonce and count take part (RFC 2617 3.2.2.1).
    challenge.qop = "auth";
    // The count of 1 is written as eight hex digits, 00000001. It must have the same form in the
    // hash and in the header, because the server computes the response from the header fields.
    const QByteArray qopLine = DigestLine("DESCRIBE", uri, "admin", "secret", challenge, 1, "c0ffee");
    const QByteArray qopResponse
        = QCryptographicHash::hash(ha1 + ":cbd666cc08b99176:00000001:c0ffee:auth:" + ha2, QCryptographicHash::Md5)
              .toHex();
    QVERIFY(qopLine.contains("response=\"" + qopResponse + "\""));
    QVERIFY(qopLine.contains("qop=auth, nc=00000001, cnonce=\"c0ffee\""));

    // A quote or line break in the user name cannot end the header.
    QVERIFY(!DigestLine("PLAY", uri, "ad\"min\r\nX: 1", "p", challenge, 2, "c").contains("\r\nX"));
}

// The parsing needs no event loop, so the tests run without an application object. The moc file
// has to be included at the end because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_APPLESS_MAIN(tst_RtspWire)
#include "tst_rtspwire.moc"

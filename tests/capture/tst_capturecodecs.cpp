/*
 * Checks the H.264, JPEG and MPEG-4 RTP parsers, first with payloads built by hand and then with
 * packets that a real ffmpeg sends over loopback. The hand-made cases call RecvStream with a small
 * buffer and compare the length, flags and bytes it leaves; BitWriter and MakeSps supply parameter
 * sets of known size. The ffmpeg cases run CaptureRtp, Assemble and WriteFile in turn, then let
 * ffprobe or ffmpeg judge the file. The caller owns the frame buffer and its length: a parser
 * appends at len, and the caller sets len back to 0 once a frame is taken.
 */
#include "capture/RTPCodec.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes an SPS bit by bit; Escaped() adds the emulation-prevention bytes a sender inserts.
class BitWriter
{
public:
    // Writes the low n bits of v, highest first. n == 0 writes nothing, which Ue(0) relies on for
    // its empty prefix.
    void Bits(uint32_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            Bit((v >> i) & 1);
    }
    // Fills a byte from its top bit down and appends a new zero byte when the last one is full, so
    // unused bits at the end are already 0.
    void Bit(uint32_t b)
    {
        if (m_bit == 0)
            m_bytes.push_back(0);
        if (b)
            m_bytes.back() |= static_cast<unsigned char>(0x80 >> m_bit);
        m_bit = (m_bit + 1) & 7;
    }
    // Unsigned Exp-Golomb code: as many zeros as v + 1 has bits after its leading 1, then v + 1
    // itself. For v = 79 the code is 80 and len is 6, giving 000000 1010000, 13 bits in all.
    void Ue(uint32_t v)
    {
        const uint64_t code = uint64_t(v) + 1;
        int len = 0;
        while ((code >> len) > 1)
            ++len;
        Bits(0, len);
        Bits(uint32_t(code), len + 1);
    }
    // Signed values alternate around zero: 0, 1, -1, 2, -2 become 0, 1, 2, 3, 4.
    void Se(int v) { Ue(v > 0 ? uint32_t(2 * v - 1) : uint32_t(-2 * v)); }
    // Puts the SPS header 0x67 in front and a 3 before any byte of 0 to 3 that follows two zeros,
    // so 00 00 02 becomes 00 00 03 02. The count restarts after the inserted byte, and the byte
    // itself is then counted as usual.
    Bytes Escaped() const
    {
        Bytes out {0x67};
        int zeros = 0;
        for (unsigned char b : m_bytes) {
            if (zeros >= 2 && b <= 3) {
                out.push_back(3);
                zeros = 0;
            }
            zeros = b == 0 ? zeros + 1 : 0;
            out.push_back(b);
        }
        return out;
    }

private:
    Bytes m_bytes;
    int m_bit = 0;
};

// The fields of an SPS that decide the picture size or the parser's path to it. Sizes are stored
// less one, in macroblocks of 16 samples: the defaults give (79 + 1) * 16 = 1280 by (44 + 1) * 16
// = 720.
struct SpsShape
{
    uint32_t profile = 66;
    uint32_t spsId = 0;
    // Written for profile 100 alone; 1 is 4:2:0 and 0 is monochrome, which changes the unit that
    // cropping counts in.
    uint32_t chromaFormat = 1;
    uint32_t widthMbs = 79;
    // Counts rows of macroblocks, or pairs of rows when frameMbsOnly is false, so the same number
    // then means twice the height.
    uint32_t heightUnits = 44;
    bool frameMbsOnly = true;
    uint32_t pocType = 2;
    uint32_t pocCycle = 0;
    // The four crop values below are written only when this is set.
    bool crop = false;
    uint32_t cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
};

// Writes the fields in the order of the H.264 syntax. Nothing in the bits marks where a field
// starts, so one that is missing or extra shifts all that follow, and the size would be read from
// the wrong place.
Bytes MakeSps(const SpsShape &s)
{
    BitWriter w;
    w.Bits(s.profile, 8);
    w.Bits(0, 8);
    w.Bits(0, 8);
    w.Ue(s.spsId);
    if (s.profile == 100) {
        w.Ue(s.chromaFormat);
        // The bit depths less 8 for luma and chroma, then no transform bypass and no scaling
        // matrices. Other profiles written here have none of these fields.
        w.Ue(0);
        w.Ue(0);
        w.Bit(0);
        w.Bit(0);
    }
    w.Ue(0);
    w.Ue(s.pocType);
    // Type 0 adds one field, type 1 a list of offsets, and type 2 nothing.
    if (s.pocType == 0) {
        w.Ue(0);
    } else if (s.pocType == 1) {
        w.Bit(0);
        w.Se(0);
        w.Se(0);
        w.Ue(s.pocCycle);
        // A conforming stream never lists more than 255; the parse skips at most 256.
        for (uint32_t i = 0; i < std::min<uint32_t>(s.pocCycle, 256); ++i)
            w.Se(int(i % 5) - 2);
    }
    w.Ue(1);
    w.Bit(0);
    w.Ue(s.widthMbs);
    w.Ue(s.heightUnits);
    w.Bit(s.frameMbsOnly);
    // The flag for mixing frame and field macroblocks exists only in streams that allow fields.
    if (!s.frameMbsOnly)
        w.Bit(0);
    // Direct 8x8 inference, which H.264 requires to be 1 when fields are allowed.
    w.Bit(1);
    w.Bit(s.crop);
    if (s.crop) {
        w.Ue(s.cropLeft);
        w.Ue(s.cropRight);
        w.Ue(s.cropTop);
        w.Ue(s.cropBottom);
    }
    // No VUI data, then the stop bit; the zero bits that pad the last byte are there already.
    w.Bit(0);
    w.Bit(1);
    return w.Escaped();
}

struct Packet
{
    bool marker = false;
    int payloadType = 0;
    Bytes payload;
};

// Sends a test picture through `ffmpeg -f rtp` to a loopback port and returns the RTP packets.
QVector<Packet> CaptureRtp(const QStringList &encoder, const QString &size, int frames)
{
    QVector<Packet> packets;
    QUdpSocket socket;
    // Port 0 lets the system choose a free one. The socket is bound before ffmpeg starts, so the
    // first packets have somewhere to go.
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return packets;
    // Large frames arrive as bursts of packets; a small buffer could overflow between two drains
    // and lose some.
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8 * 1024 * 1024);
    QProcess ffmpeg;
    // "-re" makes ffmpeg send at the picture rate, 25 a second, and not as fast as it can encode,
    // which would strain the socket buffer.
    QStringList args {"-hide_banner", "-loglevel",
                      "error",        "-re",
                      "-f",           "lavfi",
                      "-i",           QStringLiteral("testsrc=size=%1:rate=25").arg(size),
                      "-frames:v",    QString::number(frames)};
    // The encoder options come after the input, so ffmpeg applies them to the output.
    args << encoder << "-f"
         << "rtp" << QStringLiteral("rtp://127.0.0.1:%1?pkt_size=1400").arg(socket.localPort());
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForStarted())
        return packets;
    auto drain = [&]() {
        while (socket.hasPendingDatagrams()) {
            QByteArray d(int(socket.pendingDatagramSize()), 0);
            const qint64 n = socket.readDatagram(d.data(), d.size());
            // The fixed RTP header alone takes 12 bytes.
            if (n < 12)
                continue;
            const auto *p = reinterpret_cast<const unsigned char *>(d.constData());
            // The low four bits count the contributing sources, 4 bytes apiece: 0x80 puts the
            // payload at 12, 0x82 at 20.
            int pos = 12 + 4 * (p[0] & 0x0f);
            int end = int(n);
            // The extension has a 4-byte header whose last two bytes give its length in 32-bit
            // words, so a length of 2 moves pos on by 12.
            if (p[0] & 0x10) {
                if (pos + 4 > end)
                    continue;
                pos += 4 + 4 * ((p[pos + 2] << 8) | p[pos + 3]);
            }
            // The last byte of a padded packet tells how many bytes to cut, itself included.
            if (p[0] & 0x20)
                end -= p[end - 1];
            // Lengths that contradict each other would make a reversed range; pos == end is fine
            // and gives an empty payload.
            if (pos > end)
                continue;
            packets.push_back({bool(p[1] & 0x80), p[1] & 0x7f, Bytes(p + pos, p + end)});
        }
    };
    // No event loop runs here. waitForReadyRead gives the packets up to 20 ms to arrive, and
    // waitForFinished(0) lets QProcess notice the exit; without it state() would not change.
    while (ffmpeg.state() != QProcess::NotRunning) {
        socket.waitForReadyRead(20);
        drain();
        ffmpeg.waitForFinished(0);
    }
    // Picks up packets that came in between the last drain and the end of ffmpeg.
    drain();
    if (ffmpeg.exitCode() != 0)
        qWarning() << ffmpeg.readAllStandardError();
    return packets;
}

struct Frame
{
    Bytes data;
    bool key = false;
    int width = 0;
    int height = 0;
};

// Feeds the packets to a parser the way a stream receiver does: a frame ends with the marker.
QVector<Frame> Assemble(CRTPCodec &codec, const QVector<Packet> &packets)
{
    QVector<Frame> frames;
    Bytes buffer(2 * 1024 * 1024);
    // Carried from packet to packet: the parser appends at len and moves it on.
    int len = 0;
    // Size is kept from frame to frame, because a frame without an SPS brings no new one; key is
    // cleared after each frame taken.
    int width = 0;
    int height = 0;
    bool key = false;
    bool param = false;
    for (const Packet &p : packets) {
        RTP_HDR hdr;
        hdr.marker = p.marker;
        // A copy, since RecvStream takes a pointer it may write through and the packets are const
        // here.
        Bytes payload = p.payload;
        codec.RecvStream(&hdr, payload.data(), int(payload.size()), buffer.data(), int(buffer.size()), len, width,
                         height, key, param);
        // A dropped frame leaves len at 0, so its marker adds nothing to the list and the callers
        // see it as a missing frame.
        if (p.marker && len > 0) {
            frames.push_back({Bytes(buffer.begin(), buffer.begin() + len), key, width, height});
            len = 0;
            key = false;
        }
    }
    return frames;
}

// A negative count writes all the frames; otherwise at most that many from the start.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QVector<Frame> &frames, int count = -1)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < frames.size() && (count < 0 || i < count); ++i)
        f.write(reinterpret_cast<const char *>(frames[i].data.data()), qint64(frames[i].data.size()));
    return path;
}

// Returns the trimmed standard output. A program that does not finish within a minute, or cannot
// start, yields "<timed out>", which matches none of the expected texts.
QString Run(const QString &program, const QStringList &args, QString *errors = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return QStringLiteral("<timed out>");
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Gives codec and size on one line, for example "h264,1920,1080".
QString Probe(const QString &path)
{
    return Run("ffprobe",
               {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name,width,height", "-of",
                "csv=p=0", path});
}

} // namespace

class TestCaptureCodecs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void h264Conversion_data();
    void h264Conversion();
    void h264Aggregation();
    void h264ShortFuAIsRejected();
    void h264OverflowDropsFrame();
    void h264KeyFrame_data();
    void h264KeyFrame();
    void spsDimensions_data();
    void spsDimensions();
    void h264ParameterSetsDelivered();
    void jpegHeaders_data();
    void jpegHeaders();
    void jpegFragments();
    void mpeg4KeyFrame_data();
    void mpeg4KeyFrame();
    void h264FromFfmpeg_data();
    void h264FromFfmpeg();
    void jpegFromFfmpeg_data();
    void jpegFromFfmpeg();
    void mpeg4FromFfmpeg();

private:
    // Shared by the ffmpeg tests, which write under different names; the directory is removed
    // along with the object.
    QTemporaryDir m_dir;
};

// Qt Test runs none of the other functions when this one fails, so a missing ffmpeg is reported
// once.
void TestCaptureCodecs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("ffmpeg").isEmpty(), "ffmpeg is missing");
}

void TestCaptureCodecs::h264Conversion_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("appended");
    QTest::addColumn<int>("nalHeader");
    // All rows use a 10-byte payload. A single NAL gains a 4-byte start code: 10 + 4 = 14.
    QTest::newRow("single NAL") << 0x65 << 0x88 << 14 << 0x65;
    // The two FU bytes are replaced by a start code and one rebuilt header: 8 + 4 + 1 = 13. The
    // header takes its top three bits from 0x7c and its type from 0x85: 0x60 | 0x05 = 0x65.
    QTest::newRow("FU-A start") << 0x7c << 0x85 << 13 << 0x65;
    // A later fragment adds its 8 data bytes alone, with no start code, hence -1 for the header.
    QTest::newRow("FU-A continuation") << 0x7c << 0x05 << 8 << -1;
    // The first size, 00 01, fits, but the next two bytes, 03 04, ask for 772 with four left. The
    // whole packet is refused, the good first unit included.
    QTest::newRow("STAP-A, broken size") << 0x78 << 0x00 << 0 << -1;
    // Type 29 is not converted: the call still succeeds but appends nothing.
    QTest::newRow("FU-B") << 0x7d << 0x85 << 0 << -1;
}

void TestCaptureCodecs::h264Conversion()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, appended);
    QFETCH(int, nalHeader);
    Bytes payload {static_cast<unsigned char>(first), static_cast<unsigned char>(second), 1, 2, 3, 4, 5, 6, 7, 8};
    Bytes frame(64, 0xee);
    CCodecH264 codec;
    RTP_HDR hdr;
    // Three bytes count as already assembled, so the output has to start behind them; param starts
    // as true to show that the parser clears it.
    int len = 3;
    int w = 0, h = 0;
    bool key = false, param = true;
    QVERIFY(codec.RecvStream(&hdr, payload.data(), 10, frame.data(), int(frame.size()), len, w, h, key, param));
    QCOMPARE(len, 3 + appended);
    QVERIFY(!param);
    if (nalHeader >= 0) {
        QCOMPARE(Bytes(frame.begin() + 3, frame.begin() + 7), (Bytes {0, 0, 0, 1}));
        QCOMPARE(int(frame[7]), nalHeader);
    }
    // The first byte after the output still has its fill value, so nothing was written beyond len.
    QCOMPARE(int(frame[size_t(3 + appended)]), 0xee);
}

void TestCaptureCodecs::h264Aggregation()
{
    // One STAP-A packet holding an SPS and a 2-byte PPS, each after a 16-bit size. The SPS is
    // short enough for the high byte of its size to be 0.
    const Bytes sps = MakeSps(SpsShape {});
    Bytes stap {0x78, 0, static_cast<unsigned char>(sps.size())};
    stap.insert(stap.end(), sps.begin(), sps.end());
    stap.insert(stap.end(), {0, 2, 0x68, 0xce});
    Bytes frame(64, 0xee);
    CCodecH264 codec;
    RTP_HDR hdr;
    int len = 0, w = 0, h = 0;
    bool key = false, param = false;
    QVERIFY(codec.RecvStream(&hdr, stap.data(), int(stap.size()), frame.data(), 64, len, w, h, key, param));
    // Each unit's size field gives way to a 4-byte start code, so the PPS accounts for 4 + 2 = 6
    // bytes.
    QCOMPARE(len, int(sps.size()) + 4 + 6);
    QVERIFY(param);
    QCOMPARE(w, 1280);
    QCOMPARE(h, 720);
    QCOMPARE(Bytes(frame.begin() + len - 6, frame.begin() + len), (Bytes {0, 0, 0, 1, 0x68, 0xce}));
    // A unit running past the packet: nothing is written.
    Bytes cut {0x78, 0, 9, 0x68, 0xce};
    len = 0;
    QVERIFY(codec.RecvStream(&hdr, cut.data(), int(cut.size()), frame.data(), 64, len, w, h, key, param));
    QCOMPARE(len, 0);
}

void TestCaptureCodecs::h264ShortFuAIsRejected()
{
    // An FU-A indicator without the FU header that must follow. The array is one byte long, so
    // reading payload[1] would already leave it.
    unsigned char payload[1] = {0x7c};
    Bytes frame(16, 0xee);
    CCodecH264 codec;
    RTP_HDR hdr;
    int len = 0, w = 0, h = 0;
    bool key = false, param = false;
    QVERIFY(!codec.RecvStream(&hdr, payload, 1, frame.data(), 16, len, w, h, key, param));
    QCOMPARE(len, 0);
    QCOMPARE(frame, Bytes(16, 0xee));
}

void TestCaptureCodecs::h264OverflowDropsFrame()
{
    // The second packet does not fit: the frame goes, and so does its third packet; the next frame lands.
    Bytes slice(20, 0x11);
    // A slice that is not a key frame. With its start code it takes 24 of the 30 bytes, so a
    // second one would need 48.
    slice[0] = 0x41;
    Bytes frame(30);
    CCodecH264 codec;
    int len = 0, w = 0, h = 0;
    bool key = false, param = false;
    RTP_HDR mid;
    RTP_HDR last;
    last.marker = 1;
    QVERIFY(codec.RecvStream(&mid, slice.data(), 20, frame.data(), 30, len, w, h, key, param));
    QVERIFY(!codec.RecvStream(&mid, slice.data(), 20, frame.data(), 30, len, w, h, key, param));
    QCOMPARE(len, 0);
    // The marker packet is refused as part of the dropped frame, yet it ends the drop: the same
    // packet is accepted on the next call, and one frame is counted, not two.
    QVERIFY(!codec.RecvStream(&last, slice.data(), 20, frame.data(), 30, len, w, h, key, param));
    QCOMPARE(len, 0);
    QCOMPARE(codec.DroppedFrames(), 1);
    QVERIFY(codec.RecvStream(&last, slice.data(), 20, frame.data(), 30, len, w, h, key, param));
    QCOMPARE(len, 24);
}

void TestCaptureCodecs::h264KeyFrame_data()
{
    QTest::addColumn<Bytes>("frame");
    QTest::addColumn<bool>("key");
    QTest::newRow("delimiter, I only") << Bytes {0, 0, 0, 1, 0x09, 0x10} << true;
    QTest::newRow("delimiter, P") << Bytes {0, 0, 0, 1, 0x09, 0x30} << false;
    QTest::newRow("IDR") << Bytes {0, 0, 0, 1, 0x65, 0x88} << true;
    QTest::newRow("SPS") << Bytes {0, 0, 0, 1, 0x67, 0x42} << true;
    QTest::newRow("PPS") << Bytes {0, 0, 0, 1, 0x68, 0xce} << true;
    QTest::newRow("slice") << Bytes {0, 0, 0, 1, 0x41, 0x9a} << false;
    // The byte with the picture type is missing, so the answer has to be false without reading on.
    QTest::newRow("delimiter cut short") << Bytes {0, 0, 0, 1, 0x09} << false;
}

void TestCaptureCodecs::h264KeyFrame()
{
    QFETCH(Bytes, frame);
    QFETCH(bool, key);
    QCOMPARE(CCodecH264::IsKeyFrame(frame.data(), int(frame.size())), key);
}

void TestCaptureCodecs::spsDimensions_data()
{
    QTest::addColumn<Bytes>("sps");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    SpsShape s;
    QTest::newRow("baseline 720p") << MakeSps(s) << 1280 << 720;
    SpsShape escaped;
    escaped.spsId = 63; // 42 00 00 then 02: the sender inserts 03
    // Makes sure this row really contains an inserted 3; otherwise it would test the same path as
    // the first.
    QVERIFY(MakeSps(escaped).size() > 4 && MakeSps(escaped)[3] == 0 && MakeSps(escaped)[4] == 3);
    QTest::newRow("emulation prevention") << MakeSps(escaped) << 1280 << 720;
    SpsShape high;
    high.profile = 100;
    high.widthMbs = 119;
    high.heightUnits = 67;
    high.crop = true;
    // (67 + 1) * 16 = 1088 rows; in 4:2:0 a crop unit is 2 rows, so 4 units take off 8 and leave
    // 1080.
    high.cropBottom = 4;
    QTest::newRow("high 1080p") << MakeSps(high) << 1920 << 1080;
    SpsShape field = high;
    // Pairs of rows: (33 + 1) * 32 = 1088. The crop unit doubles to 4 rows, so 2 units take off
    // the same 8.
    field.heightUnits = 33;
    field.frameMbsOnly = false;
    field.cropBottom = 2;
    QTest::newRow("field-coded 1080") << MakeSps(field) << 1920 << 1080;
    SpsShape mono = high;
    // Without chroma a crop unit is one sample: 1920 - 2 = 1918 and 1088 - 8 = 1080.
    mono.chromaFormat = 0;
    mono.cropBottom = 8;
    mono.cropRight = 2;
    QTest::newRow("monochrome crop in samples") << MakeSps(mono) << 1918 << 1080;
    SpsShape pal;
    pal.widthMbs = 44;
    // (17 + 1) * 32 = 576 rows, and (44 + 1) * 16 = 720 columns.
    pal.heightUnits = 17;
    pal.frameMbsOnly = false;
    QTest::newRow("field-coded 576") << MakeSps(pal) << 720 << 576;
    SpsShape cycle;
    cycle.pocType = 1;
    // The count says 300 but MakeSps writes 256 entries. The size comes out right only if the
    // parser stops skipping at the same number.
    cycle.pocCycle = 300;
    QTest::newRow("order cycle above 256") << MakeSps(cycle) << 1280 << 720;
}

void TestCaptureCodecs::spsDimensions()
{
    QFETCH(Bytes, sps);
    QFETCH(int, width);
    QFETCH(int, height);
    // Starts at -1, so a parse that sets nothing cannot pass.
    int w = -1, h = -1;
    _seq_parameter_set_rbsp_t record {};
    CCodecH264::GetDimension(sps.data(), int(sps.size()), &record, &w, &h);
    QCOMPARE(w, width);
    QCOMPARE(h, height);
    // Every truncation parses without reading past the input.
    for (size_t n = 0; n < sps.size(); ++n) {
        // A vector of exactly n bytes, so a read past the end leaves the allocation, where a
        // memory checker can see it. The sizes returned for cut input are not compared.
        Bytes cut(sps.begin(), sps.begin() + long(n));
        CCodecH264::GetDimension(cut.data(), int(cut.size()), &record, &w, &h);
    }
}

void TestCaptureCodecs::h264ParameterSetsDelivered()
{
    const Bytes sps = MakeSps(SpsShape {});
    const Bytes pps {0x68, 0xce, 0x3c, 0x80};
    CCodecH264 codec;
    // The sets are stored first; InitCodec then sends them through the stream's sink as two
    // records, SPS before PPS.
    codec.SetParameterSets(sps.data(), int(sps.size()), pps.data(), int(pps.size()));
    CBaseRTPStream stream;
    QVector<QPair<Bytes, int>> got;
    stream.m_sink = [&](MCX_CAP_DATA *cap) {
        QVERIFY(cap->video.keyFrame);
        QCOMPARE(cap->sequence, uint64_t(1));
        // Packs both dimensions into one number, so 1280 x 720 is kept as 12800720.
        got.push_back({Bytes(cap->payload, cap->payload + cap->payloadSize), cap->width * 10000 + cap->height});
    };
    QVERIFY(codec.InitCodec(&stream));
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[0].first.size(), sps.size() + 4);
    QCOMPARE(got[1].first, (Bytes {0, 0, 0, 1, 0x68, 0xce, 0x3c, 0x80}));
    QCOMPARE(got[0].second, 1280 * 10000 + 720);
    QCOMPARE(got[1].second, 1280 * 10000 + 720);
    // An aggregation packet is no SPS, so InitCodec has to fail and must not send the valid PPS
    // alone either.
    const Bytes stap {0x78, 0, 1};
    codec.SetParameterSets(stap.data(), 3, pps.data(), int(pps.size()));
    got.clear();
    QVERIFY(!codec.InitCodec(&stream));
    QVERIFY(got.isEmpty());
}

void TestCaptureCodecs::jpegHeaders_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("restart");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("sampling");
    QTest::newRow("type 1") << 1 << 0 << 605 << 0x22;
    QTest::newRow("type 0") << 0 << 0 << 605 << 0x21;
    // Types from 64 up are the same formats with restart markers, so 65 keeps the sampling of type
    // 1. The restart interval adds a 6-byte segment: 605 + 6 = 611.
    QTest::newRow("type 65, restart 4") << 65 << 4 << 611 << 0x22;
}

void TestCaptureCodecs::jpegHeaders()
{
    QFETCH(int, type);
    QFETCH(int, restart);
    QFETCH(int, length);
    QFETCH(int, sampling);
    Bytes luma(64, 0x10), chroma(64, 0x20);
    // Larger than the longest header and filled with 0xee, so a byte written past the returned
    // length shows up at out[n].
    Bytes out(700, 0xee);
    const int n = CCodecJpeg::MakeHeader(out.data(), type, 255, 80, 60, luma.data(), chroma.data(),
                                         static_cast<unsigned short>(restart));
    QCOMPARE(n, length);
    QCOMPARE(n, CCodecJpeg::HeaderLength(static_cast<unsigned short>(restart)));
    QCOMPARE(int(out[size_t(n)]), 0xee);
    QCOMPARE(Bytes(out.begin(), out.begin() + 2), (Bytes {0xff, 0xd8}));
    // The luma table follows the 2-byte start marker and 5 bytes of segment header; the chroma
    // table follows at 7 + 64 + 5 = 76.
    QCOMPARE(int(out[7]), 0x10);
    QCOMPARE(int(out[76]), 0x20);
    QCOMPARE(Bytes(out.begin() + 572, out.begin() + 577), (Bytes {0xff, 0xc0, 0x00, 0x11, 0x08}));
    // Height comes before width: 0x01e0 = 480 and 0x0280 = 640, from the 60 and 80 blocks of 8
    // pixels passed in.
    QCOMPARE(Bytes(out.begin() + 577, out.begin() + 581), (Bytes {0x01, 0xe0, 0x02, 0x80}));
    QCOMPARE(int(out[583]), sampling);
    if (restart)
        QCOMPARE(Bytes(out.begin() + 591, out.begin() + 597), (Bytes {0xff, 0xdd, 0x00, 0x04, 0x00, 0x04}));
    // The scan header, 14 bytes long, has to be last, since the scan data is appended straight
    // after it.
    QCOMPARE(Bytes(out.begin() + n - 14, out.begin() + n - 12), (Bytes {0xff, 0xda}));
}

void TestCaptureCodecs::jpegFragments()
{
    // Builds an RTP/JPEG payload: 8 bytes with a 24-bit offset, type, quality 255 and the size in
    // blocks, then optional tables, then scan data. Quality 255 means the tables travel in the
    // packet at offset 0.
    auto packet = [](int offset, int type, bool tables, int scanBytes, int tablesLen = 128) {
        Bytes p {0,
                 static_cast<unsigned char>(offset >> 16),
                 static_cast<unsigned char>(offset >> 8),
                 static_cast<unsigned char>(offset),
                 static_cast<unsigned char>(type),
                 255,
                 80,
                 60};
        if (tables) {
            p.insert(p.end(), {0, 0, 0, static_cast<unsigned char>(tablesLen)});
            p.insert(p.end(), size_t(tablesLen), 1);
        }
        p.insert(p.end(), size_t(scanBytes), 0x55);
        return p;
    };
    CCodecJpeg codec;
    Bytes frame(1000);
    int len = 0, w = 0, h = 0;
    bool key = false, param = true;
    RTP_HDR mid;
    RTP_HDR last;
    last.marker = 1;
    Bytes p1 = packet(0, 1, true, 100);
    QVERIFY(codec.RecvStream(&mid, p1.data(), int(p1.size()), frame.data(), 1000, len, w, h, key, param));
    // The header of 605 bytes plus 100 of scan data; the tables go into the header.
    QCOMPARE(len, 705);
    QCOMPARE(w, 640);
    QCOMPARE(h, 480);
    QVERIFY(!key);
    QVERIFY(!param);
    Bytes p2 = packet(100, 1, false, 50);
    QVERIFY(codec.RecvStream(&last, p2.data(), int(p2.size()), frame.data(), 1000, len, w, h, key, param));
    // 705 + 50, plus the 2-byte end marker that is added when the RTP marker closes the frame. key
    // turns true at that point too.
    QCOMPARE(len, 757);
    QVERIFY(key);
    QCOMPARE(Bytes(frame.begin() + 755, frame.begin() + 757), (Bytes {0xff, 0xd9}));

    // A lost fragment (offset ahead of what was assembled) drops the frame up to its marker.
    len = 0;
    QVERIFY(codec.RecvStream(&mid, p1.data(), int(p1.size()), frame.data(), 1000, len, w, h, key, param));
    // 100 bytes of scan data are in place, so offset 150 means that 50 are missing.
    Bytes gap = packet(150, 1, false, 50);
    QVERIFY(!codec.RecvStream(&mid, gap.data(), int(gap.size()), frame.data(), 1000, len, w, h, key, param));
    QCOMPARE(len, 0);
    // This offset would have fitted, but the frame is already given up; its marker lets the next
    // frame begin.
    QVERIFY(!codec.RecvStream(&last, p2.data(), int(p2.size()), frame.data(), 1000, len, w, h, key, param));
    QCOMPARE(len, 0);
    QCOMPARE(codec.DroppedFrames(), 1);

    // A frame whose first packet is not at offset 0, or cut inside its tables, or too big, is dropped.
    const Bytes shortTables(packet(0, 1, false, 60));
    // In order: a wrong first offset; 60 data bytes read as a table header that announces more
    // than is there; 605 + 400 bytes for a buffer of 1000; less than the 8-byte header; and tables
    // of 96 bytes, neither one table nor two.
    Bytes bad[] = {packet(100, 1, false, 50), shortTables, packet(0, 1, true, 400), Bytes {0, 0, 0},
                   packet(0, 1, true, 10, 96)};
    for (Bytes &b : bad) {
        len = 0;
        QVERIFY(!codec.RecvStream(&last, b.data(), int(b.size()), frame.data(), 1000, len, w, h, key, param));
        QCOMPARE(len, 0);
    }
    // The lost fragment above made one, and the five packets here, all with the marker set, add
    // one apiece.
    QCOMPARE(codec.DroppedFrames(), 6);

    // One table for both components.
    Bytes single = packet(0, 1, true, 20, 64);
    len = 0;
    QVERIFY(codec.RecvStream(&last, single.data(), int(single.size()), frame.data(), 1000, len, w, h, key, param));
    QCOMPARE(len, 605 + 20 + 2);
    // The chroma position holds the single table's values as well.
    QCOMPARE(Bytes(frame.begin() + 76, frame.begin() + 140), Bytes(64, 1));
}

void TestCaptureCodecs::mpeg4KeyFrame_data()
{
    QTest::addColumn<Bytes>("frame");
    QTest::addColumn<bool>("key");
    QTest::newRow("no VOP") << Bytes {0, 0, 1, 0xb3, 0x00, 0x00} << false;
    // The top two bits after the VOP start code give the coding type: 0x40 gives 1, predicted, and
    // 0x10 gives 0, intra.
    QTest::newRow("P-VOP") << Bytes {0, 0, 1, 0xb6, 0x40, 0x00} << false;
    QTest::newRow("I-VOP") << Bytes {0, 0, 1, 0xb6, 0x10, 0x00} << true;
    // The start code is complete, but the byte with the coding type is not there to be read.
    QTest::newRow("start code at the end") << Bytes {0xaa, 0, 0, 1, 0xb6} << false;
}

void TestCaptureCodecs::mpeg4KeyFrame()
{
    QFETCH(Bytes, frame);
    QFETCH(bool, key);
    QCOMPARE(CCodecMpeg4::IsKeyFrame(frame.data(), int(frame.size())), key);
}

void TestCaptureCodecs::h264FromFfmpeg_data()
{
    QTest::addColumn<QStringList>("encoder");
    QTest::newRow("progressive") << QStringList {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
    // Interlaced coding gives a real encoder's SPS with field units, the path that the hand-made
    // "field-coded" rows cover.
    QTest::newRow("field-coded") << QStringList {"-c:v",     "libx264", "-preset",      "ultrafast",
                                                 "-pix_fmt", "yuv420p", "-x264-params", "interlaced=1:tff=1"};
}

void TestCaptureCodecs::h264FromFfmpeg()
{
    QFETCH(QStringList, encoder);
    const QVector<Packet> packets = CaptureRtp(encoder, "1920x1080", 6);
    QVERIFY(!packets.isEmpty());
    CCodecH264 codec;
    const QVector<Frame> frames = Assemble(codec, packets);
    QCOMPARE(frames.size(), 6);
    QCOMPARE(codec.DroppedFrames(), 0);
    QVERIFY(frames[0].key);
    // The size after cropping; 1080 is not a multiple of 16, so the coded height is larger.
    QCOMPARE(frames[0].width, 1920);
    QCOMPARE(frames[0].height, 1080);
    const QString path = WriteFile(m_dir, QString("%1.h264").arg(QTest::currentDataTag()), frames);
    QCOMPARE(Probe(path), QStringLiteral("h264,1920,1080"));
    QString errors;
    // Decodes the whole file to nowhere; at this log level any output is a decoding error.
    Run("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"}, &errors);
    QCOMPARE(errors, QString());
}

void TestCaptureCodecs::jpegFromFfmpeg_data()
{
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<int>("sampling");
    QTest::newRow("yuvj420p") << "yuvj420p" << 0x22;
}

void TestCaptureCodecs::jpegFromFfmpeg()
{
    QFETCH(QString, pixelFormat);
    QFETCH(int, sampling);
    // RTP/JPEG does not carry Huffman tables, so the encoder has to use the standard ones that the
    // receiver puts into its header.
    const QVector<Packet> packets
        = CaptureRtp({"-c:v", "mjpeg", "-pix_fmt", pixelFormat, "-huffman", "default"}, "640x480", 3);
    QVERIFY(!packets.isEmpty());
    CCodecJpeg codec;
    const QVector<Frame> frames = Assemble(codec, packets);
    QCOMPARE(frames.size(), 3);
    for (const Frame &f : frames) {
        QVERIFY(f.key);
        QCOMPARE(f.width, 640);
        QCOMPARE(f.height, 480);
        QVERIFY(f.data.size() > 605);
        // The frame header of a 640 x 480 picture with three components; the first has the
        // sampling under test and uses table 0.
        QCOMPARE(Bytes(f.data.begin() + 572, f.data.begin() + 585),
                 (Bytes {0xff, 0xc0, 0x00, 0x11, 0x08, 0x01, 0xe0, 0x02, 0x80, 0x03, 0x00,
                         static_cast<unsigned char>(sampling), 0x00}));
        // Both chroma components are sampled 1x1 and share table 1.
        QCOMPARE(Bytes(f.data.begin() + 585, f.data.begin() + 591), (Bytes {0x01, 0x11, 0x01, 0x02, 0x11, 0x01}));
        QCOMPARE(Bytes(f.data.end() - 2, f.data.end()), (Bytes {0xff, 0xd9}));
    }
    // One frame is enough, as each is a complete JPEG file.
    const QString path = WriteFile(m_dir, QString("%1.jpg").arg(pixelFormat), frames, 1);
    // An extra opinion from ImageMagick where it is installed; the ffmpeg check below runs either
    // way.
    if (!QStandardPaths::findExecutable("identify").isEmpty())
        QCOMPARE(Run("identify", {"-format", "%w %h", path}), QStringLiteral("640 480"));
    QString errors;
    Run("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"}, &errors);
    QCOMPARE(errors, QString());
}

void TestCaptureCodecs::mpeg4FromFfmpeg()
{
    // A key frame every 12 pictures and no B-frames, so over 25 pictures frames 0, 12 and 24 are
    // the key frames.
    const QVector<Packet> packets = CaptureRtp({"-c:v", "mpeg4", "-g", "12", "-bf", "0"}, "640x480", 25);
    QVERIFY(!packets.isEmpty());
    CCodecMpeg4 codec;
    const QVector<Frame> frames = Assemble(codec, packets);
    QCOMPARE(frames.size(), 25);
    QCOMPARE(frames[0].width, 640);
    QCOMPARE(frames[0].height, 480);
    for (int i = 0; i < frames.size(); ++i)
        QVERIFY2(frames[i].key == (i % 12 == 0), qPrintable(QString::number(i)));
    const QString path = WriteFile(m_dir, "clip.m4v", frames);
    QCOMPARE(Probe(path), QStringLiteral("mpeg4,640,480"));
}

QTEST_GUILESS_MAIN(TestCaptureCodecs)
#include "tst_capturecodecs.moc"

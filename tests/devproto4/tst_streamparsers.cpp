// The socket-free stream parsers of the camera plug-in: the SDP parser, the JPEG header rebuild,
// the H.264 parameter sets and the RTP receiver with its depacketisers.
#include "DecodeMjpeg.h"
#include "H264Parameters.h"
#include "RTP4.h"
#include "SDP.h"

#include <QFile>
#include <QIODevice>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

QByteArray fixtureBody(const QString &name)
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray all = file.readAll();
    const int end = all.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : all.mid(end + 4);
}

// Bits written MSB first, then packed; a test writes the syntax elements it needs.
class BitWriter
{
public:
    void bits(unsigned value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            m_bits.push_back((value >> i) & 1u);
    }
    void ue(unsigned value)
    {
        const unsigned code = value + 1;
        int length = 0;
        while ((code >> length) > 1)
            ++length;
        bits(0, length);
        bits(code, length + 1);
    }
    QByteArray bytes() const
    {
        QByteArray out((int(m_bits.size()) + 7) / 8, 0);
        for (size_t i = 0; i < m_bits.size(); ++i) {
            if (m_bits[i])
                out[int(i / 8)] = char(out[int(i / 8)] | (0x80 >> (i % 8)));
        }
        return out;
    }

private:
    std::vector<unsigned> m_bits;
};

// An SPS (without its NAL header) of the baseline profile: width and height in macroblocks and
// map units, and the frame_mbs_only_flag.
QByteArray baselineSps(unsigned widthMbs, unsigned heightUnits, bool frameMbsOnly)
{
    BitWriter w;
    w.bits(66, 8);
    w.bits(0, 8);
    w.bits(30, 8);
    w.ue(0); // seq_parameter_set_id
    w.ue(0); // log2_max_frame_num_minus4
    w.ue(2); // pic_order_cnt_type
    w.ue(1); // max_num_ref_frames
    w.bits(0, 1);
    w.ue(widthMbs - 1);
    w.ue(heightUnits - 1);
    w.bits(frameMbsOnly ? 1 : 0, 1);
    if (!frameMbsOnly)
        w.bits(0, 1);
    w.bits(1, 1); // direct_8x8_inference_flag
    w.bits(0, 1); // frame_cropping_flag
    w.bits(0, 1); // vui_parameters_present_flag
    w.bits(1, 1); // rbsp stop bit
    return w.bytes();
}

class FakeOwner : public IRTPOwner
{
public:
    explicit FakeOwner(const QByteArray &sdp) { m_sdp.SetSDP(sdp.constData()); }
    bool IsOpened() const override { return true; }
    CSDP *GetSDP() override { return &m_sdp; }
    bool UpdateReceivedTime(__timeb64 *) override { return false; }
    bool IsFrameWanted() override { return m_wanted; }

    CSDP m_sdp;
    bool m_wanted = true;
};

struct Frame
{
    uint32_t dataType;
    QByteArray data;
    uint32_t length; // of a record without data too
    uint32_t codec;
    uint32_t frameType;
    uint32_t width;
    uint32_t height;
};

// A receiver over a fake session, recording every delivered frame.
struct Receiver
{
    explicit Receiver(const QByteArray &sdp, XDI_STREAM_TYPE kind = XDI_STREAM_LIVE)
        : owner(sdp)
        , rtp(&owner, kind)
    {
        rtp.SetNotifyStreamFunction([this](_XDISTREAMDATA *record) {
            Frame frame;
            frame.dataType = record->dataType;
            frame.data = QByteArray(reinterpret_cast<const char *>(record->data), int(record->length));
            frame.length = record->length;
            frame.codec = frame.frameType = frame.width = frame.height = 0;
            if (record->dataType == XDI_STREAM_DATA_VIDEO) {
                const auto *video = static_cast<const _XDIDATAVIDEO *>(record->header);
                frame.codec = video->codec;
                frame.frameType = video->frameType;
                frame.width = video->width;
                frame.height = video->height;
            } else if (record->dataType == XDI_STREAM_DATA_AUDIO) {
                frame.codec = static_cast<const _XDIDATAAUDIO *>(record->header)->codec;
            }
            frames.push_back(frame);
        });
    }

    void send(int pt, uint16_t seq, bool marker, const QByteArray &payload, uint32_t ssrc = 0x1234,
              uint32_t timestamp = 0)
    {
        RTPPacket::_PACKEINFO_T info;
        info.timestamp = timestamp;
        info.payloadType = uint8_t(pt);
        info.sequence = seq;
        info.marker = marker ? 1 : 0;
        info.payload = payload.constData();
        info.payloadLength = uint32_t(payload.size());
        info.ssrc = ssrc;
        unsigned size = 0;
        std::unique_ptr<unsigned char[]> packet(RTPPacket::CreateRTPPacket(&info, &size));
        QVERIFY(packet);
        QCOMPARE(rtp.OnReceive(reinterpret_cast<const char *>(packet.get()), size), 0);
    }

    FakeOwner owner;
    CRTP4 rtp;
    std::vector<Frame> frames;
};

const QByteArray kH264Sdp = "v=0\r\ns=t\r\nm=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:trackID=1\r\n";
const QByteArray kStart("\x00\x00\x00\x01", 4);
// GStreamer's sets of a 1920x1080 stream, as its description carries them.
const QByteArray kSdpSets = "Z0LAKNoB4AiflwFqAgICgAAAAwCAAAAZR4wZUA==,aM48gA==";

QByteArray idrSlice(int size = 40)
{
    QByteArray nal(size, '\x5a');
    nal[0] = char(0x65);
    nal[1] = char(0x88); // first_mb 0, slice_type 7 (I)
    return nal;
}

QByteArray pSlice(int size = 30)
{
    QByteArray nal(size, '\x11');
    nal[0] = char(0x41);
    nal[1] = char(0xC0); // first_mb_in_slice 0, slice_type 0 (P)
    return nal;
}

QByteArray spsNal(unsigned widthMbs = 40, unsigned heightUnits = 30)
{
    return QByteArray(1, char(0x67)) + baselineSps(widthMbs, heightUnits, true);
}

// A PPS of the given id on SPS 0; `qp` varies its bytes as a camera's new settings would.
QByteArray ppsNal(unsigned id, int qp = 0)
{
    BitWriter w;
    w.ue(id);
    w.ue(0); // seq_parameter_set_id
    w.bits(0, 2); // entropy_coding_mode_flag, bottom_field_pic_order_in_frame_present_flag
    w.ue(0); // num_slice_groups_minus1
    w.ue(0);
    w.ue(0); // num_ref_idx_l0/l1_default_active_minus1
    w.bits(0, 3); // weighted_pred_flag, weighted_bipred_idc
    w.ue(unsigned(qp < 0 ? -2 * qp : qp ? 2 * qp - 1 : 0)); // pic_init_qp_minus26, se(v)
    w.ue(0);
    w.ue(0); // pic_init_qs_minus26, chroma_qp_index_offset
    w.bits(1, 1); // deblocking_filter_control_present_flag
    w.bits(0, 2);
    w.bits(1, 1); // rbsp stop bit
    return QByteArray(1, char(0x68)) + w.bytes();
}

// One STAP-A packet of the units.
QByteArray stapA(const QList<QByteArray> &units)
{
    QByteArray stap("\x18", 1);
    for (const QByteArray &unit : units) {
        stap += char(unit.size() >> 8);
        stap += char(unit.size() & 0xFF);
        stap += unit;
    }
    return stap;
}

// The FU-A packets of one NAL unit, `size` bytes of payload each.
QList<QByteArray> fragments(const QByteArray &nal, int size)
{
    QList<QByteArray> packets;
    const char indicator = char((nal[0] & 0xE0) | 28);
    for (int at = 1; at < nal.size(); at += size) {
        char header = char(nal[0] & 0x1F);
        if (at == 1)
            header = char(header | 0x80);
        if (at + size >= nal.size())
            header = char(header | 0x40);
        packets << QByteArray(1, indicator) + QByteArray(1, header) + nal.mid(at, size);
    }
    return packets;
}

} // namespace

class tst_StreamParsers : public QObject
{
    Q_OBJECT

private slots:
    // SDP
    void sdpOfGStreamerH264Mount();
    void sdpOfGStreamerJpegMount();
    void sdpMediaIndexesStepByTwo();
    void sdpStaticAndMappedAudio();
    void sdpControlUrlResolution_data();
    void sdpControlUrlResolution();
    void sdpSamePayloadTypeKeepsTheFirstMedium();
    void sdpInvalidParameterSetLeavesTheSets();
    void sdpAacConfig();
    void sdpOutOfRangeIndexes();
    void sdpBoundsHostileInput();

    // JPEG header and H.264 parameter sets
    void jpegHeaderOfType1();
    void jpegHeaderWithRestartAfterType0();
    void jpegTablesInThePacket();
    void jpegShortPayloadIsRefused();
    void spsOfGStreamerStreamIsCropped();
    void spsFieldCoding();
    void spsTruncatedFails();
    void keyFrameStoresSpsAndPps();

    // RTP
    void rtpHeaderChecks_data();
    void rtpHeaderChecks();
    void rtpExtensionTime();
    void sequenceWrapIsNoLoss();
    void reorderedPacketsDiscardTheFrame();
    void fuaRebuildsOneNalUnit();
    void lostFragmentDiscardsUntilTheNextIdr();
    void stapAWithIdrHoldsThreeUnits();
    void sdpParameterSetsGoFirst();
    void everyKeyFrameCarriesTheSdpSets_data();
    void everyKeyFrameCarriesTheSdpSets();
    void bareDelimiterIsNoKeyFrame();
    void shortAnnexBFrameIsNotPrefixed();
    void jpegFrameWithRestartMarkers();
    void jpegWidthZeroIs2048();
    void recordedReceiverDeliversNoAudio();
    void aacWithoutMarkerIsNotDelivered();
    void aacAuHeadersAreStripped();
    void twoSourcesAreBothAccepted();
    void oversizedFrameIsDropped();
    void unwantedPlainFramesGoByUnassembled();
    void delimiterLedKeyFrameRefreshesTheSets_data();
    void delimiterLedKeyFrameRefreshesTheSets();
    void setsOfTheirOwnGiveTheNewSize_data();
    void setsOfTheirOwnGiveTheNewSize();
    void keptSetsAreOnePerIdAndBounded_data();
    void keptSetsAreOnePerIdAndBounded();
};

// ---------------------------------------------------------------------------------------------
// SDP

void tst_StreamParsers::sdpOfGStreamerH264Mount()
{
    // GStreamer 1.22 rtsp-server, DESCRIBE of an x264enc + voaacenc mount.
    const QByteArray body = fixtureBody(QStringLiteral("gstreamer_h264_describe.txt"));
    QVERIFY(!body.isEmpty());
    CSDP sdp;
    sdp.SetControlAddr("rtsp://127.0.0.1:18556/h264/");
    sdp.SetSDP(body.constData());
    QCOMPARE(sdp.GetMediaCount(), 2);
    QCOMPARE(sdp.GetTool(), std::string("GStreamer"));
    QVERIFY(sdp.GetSessionControl().empty()); // "a=control:*"

    CSDP::_media_t *video = sdp.GetMedia(0);
    QCOMPARE(QByteArray(video->mediaType), QByteArray("video"));
    QCOMPARE(video->index, 0);
    QCOMPARE(video->codec, int(CSDP::CodecH264));
    QCOMPARE(video->clockRate, 90000);
    QCOMPARE(video->control, std::string("rtsp://127.0.0.1:18556/h264/stream=0"));
    QVERIFY(video->firstSet.startsWith(kStart + "\x67"));
    QVERIFY(video->secondSet.startsWith(kStart + "\x68"));
    QCOMPARE(video->parameterSets, video->firstSet + video->secondSet);

    // The server writes "MPEG4-GENERIC": encoding names are case-insensitive.
    CSDP::_media_t *audio = sdp.GetMedia(1);
    QCOMPARE(audio->index, 2);
    QCOMPARE(audio->kind, int(CSDP::KindAudio));
    QCOMPARE(audio->codec, int(CSDP::CodecAAC));
    QCOMPARE(audio->aacSamplingRate, 48000);
    QCOMPARE(audio->aacChannelConfig, 2);
    QCOMPARE(audio->aacObjectType, 2);
    QCOMPARE(audio->aacSizeLength, 13);
    QCOMPARE(QByteArray(audio->aacMode), QByteArray("AAC-hbr"));
    QCOMPARE(sdp.GetMediaFmt(97), audio);
    QCOMPARE(sdp.GetMedia("rtsp://127.0.0.1:18556/h264/stream=1"), audio);
}

void tst_StreamParsers::sdpOfGStreamerJpegMount()
{
    const QByteArray body = fixtureBody(QStringLiteral("gstreamer_jpeg_describe.txt"));
    CSDP sdp(body.constData());
    QCOMPARE(sdp.GetMediaCount(), 2);
    QCOMPARE(sdp.GetMedia(0)->codec, int(CSDP::CodecJPEG));
    QCOMPARE(sdp.GetMediaFmt(26), sdp.GetMedia(0));
    QCOMPARE(sdp.GetMedia(1)->codec, int(CSDP::CodecPCMU));
    QCOMPARE(sdp.GetMedia(1)->rate, 8000);
    QCOMPARE(sdp.GetMediaFmt(0), sdp.GetMedia(1));
}

void tst_StreamParsers::sdpMediaIndexesStepByTwo()
{
    CSDP sdp("v=0\r\nm=video 0 RTP/AVP 96\r\nm=audio 0 RTP/AVP 0\r\nm=application 0 RTP/AVP 107\r\n");
    QCOMPARE(sdp.GetMediaCount(), 3);
    QCOMPARE(sdp.GetMedia(0)->index, 0);
    QCOMPARE(sdp.GetMedia(1)->index, 2);
    QCOMPARE(sdp.GetMedia(2)->index, 4);
}

void tst_StreamParsers::sdpStaticAndMappedAudio()
{
    CSDP plain("m=audio 0 RTP/AVP 0\r\n");
    CSDP::_media_t *a = plain.GetMedia(0);
    QCOMPARE(a->kind, 1);
    QCOMPARE(a->codec, 101);
    QCOMPARE(a->rate, 16);
    QCOMPARE(a->clockRate, 8000);
    CSDP mapped("m=audio 0 RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\n");
    QCOMPARE(mapped.GetMedia(0)->rate, 8000);
    CSDP g726("m=audio 0 RTP/AVP 98\r\na=rtpmap:98 G726-32/8000\r\n");
    QCOMPARE(g726.GetMedia(0)->codec, 103);
    QCOMPARE(g726.GetMedia(0)->rate, 32000);
    CSDP linear("m=audio 0 RTP/AVP 99\r\na=rtpmap:99 L16/16000/2\r\n");
    QCOMPARE(linear.GetMedia(0)->codec, 100);
    QCOMPARE(linear.GetMedia(0)->rate, 16);
    QCOMPARE(linear.GetMedia(0)->clockRate, 16000);
    CSDP unknown("m=video 0 RTP/AVP 96\r\na=rtpmap:96 VP8/90000\r\n");
    QCOMPARE(unknown.GetMedia(0)->kind, -1);
    QCOMPARE(unknown.GetMedia(0)->codec, -1);
}

void tst_StreamParsers::sdpControlUrlResolution_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("control");
    const QByteArray m = "m=video 0 RTP/AVP 96\r\n";
    QTest::newRow("relative to a base without slash") << QByteArray("rtsp://cam/live") << m + "a=control:trackID=1\r\n"
                                                      << QByteArray("rtsp://cam/live/trackID=1");
    QTest::newRow("relative to a base with slash") << QByteArray("rtsp://cam/live/") << m + "a=control:trackID=1\r\n"
                                                   << QByteArray("rtsp://cam/live/trackID=1");
    QTest::newRow("absolute") << QByteArray("rtsp://cam/live/") << m + "a=control:RTSP://other/track\r\n"
                              << QByteArray("RTSP://other/track");
    QTest::newRow("path") << QByteArray("rtsp://cam/") << m + "a=control:/abs/track\r\n" << QByteArray("/abs/track");
    QTest::newRow("after a session control")
        << QByteArray("rtsp://cam/") << "a=control:rtsp://cam/s\r\n" + m + "a=control:?ch=1\r\n"
        << QByteArray("rtsp://cam/s/?ch=1");
    QTest::newRow("no session control falls back to the base") << QByteArray("rtsp://cam/live") << m + "a=control:*\r\n"
                                                               << QByteArray("rtsp://cam/live/*");
}

void tst_StreamParsers::sdpControlUrlResolution()
{
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, control);
    CSDP sdp;
    sdp.SetControlAddr(base.constData());
    sdp.SetSDP(text.constData());
    QCOMPARE(QByteArray(sdp.GetMedia(0)->control.c_str()), control);
    QCOMPARE(sdp.GetMedia(control.constData()), sdp.GetMedia(0));
}

void tst_StreamParsers::sdpSamePayloadTypeKeepsTheFirstMedium()
{
    CSDP sdp("m=video 0 RTP/AVP 96\r\nm=video 0 RTP/AVP 96\r\n");
    QCOMPARE(sdp.GetMediaFmt(96), sdp.GetMedia(0));
}

void tst_StreamParsers::sdpInvalidParameterSetLeavesTheSets()
{
    CSDP good(kH264Sdp + "a=fmtp:96 sprop-parameter-sets=Z0IAHpWoKA9k,aM48gA==;profile-level-id=42001e\r\n");
    QCOMPARE(good.GetMedia(0)->firstSet, kStart + QByteArray::fromBase64("Z0IAHpWoKA9k"));
    QCOMPARE(good.GetMedia(0)->secondSet, kStart + QByteArray::fromBase64("aM48gA=="));
    CSDP bad(kH264Sdp + "a=fmtp:96 sprop-parameter-sets=Z0I!HpWoKA9k,aM48gA==\r\n");
    QVERIFY(bad.GetMedia(0)->firstSet.isEmpty());
    QVERIFY(bad.GetMedia(0)->secondSet.isEmpty());
    QVERIFY(bad.GetMedia(0)->parameterSets.isEmpty());
}

void tst_StreamParsers::sdpAacConfig()
{
    CSDP sdp("m=audio 0 RTP/AVP 97\r\na=rtpmap:97 mpeg4-generic/44100/2\r\n"
             "a=fmtp:97 mode=AAC-hbr;config=1210;SizeLength=13;IndexLength=3;IndexDeltaLength=3;bitrate=64000\r\n");
    CSDP::_media_t *m = sdp.GetMedia(0);
    QCOMPARE(m->aacObjectType, 2);
    QCOMPARE(m->aacSamplingRate, 44100);
    QCOMPARE(m->aacChannelConfig, 2);
    QCOMPARE(m->parameterSets, QByteArray("\x12\x10"));
    QCOMPARE(m->rate, 64000);
    QCOMPARE(m->aacIndexDeltaLength, 3);
}

void tst_StreamParsers::sdpOutOfRangeIndexes()
{
    CSDP sdp("m=video 0 RTP/AVP 96\r\n");
    QVERIFY(!sdp.GetMedia(-1));
    QVERIFY(!sdp.GetMedia(1));
    QVERIFY(!sdp.GetMediaFmt(97));
    QVERIFY(!sdp.GetMedia(static_cast<const char *>(nullptr)));
}

void tst_StreamParsers::sdpBoundsHostileInput()
{
    // Far more media, formats and attributes than any camera sends, and overlong fields.
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text += "m=" + QByteArray(100, 'v') + " 0 RTP/AVP " + QByteArray("96 ").repeated(200) + "\r\n";
    for (int i = 0; i < 1000; ++i)
        text += "a=x-" + QByteArray::number(i) + "\r\n";
    text += "c=IN IP4 " + QByteArray(1000, '1') + "/9999999999999/77\r\n";
    CSDP sdp(text.constData());
    QCOMPARE(sdp.GetMediaCount(), CSDP::MaxMedia);
    CSDP::_media_t *m = sdp.GetMedia(CSDP::MaxMedia - 1);
    QCOMPARE(int(std::strlen(m->mediaType)), 11);
    QCOMPARE(int(m->formats.size()), CSDP::MaxFormats);
    QVERIFY(int(sdp.GetMedia(0)->attributes.size()) <= CSDP::MaxLinesPerLevel);
}

// ---------------------------------------------------------------------------------------------
// JPEG header

void tst_StreamParsers::jpegHeaderOfType1()
{
    CDecodeMjpeg jpeg;
    const unsigned char payload[8] = {0, 0, 0, 0, 1, 50, 640 / 8, 480 / 8};
    const unsigned char *header = jpeg.SetJpegHeaderData(payload, sizeof payload);
    QVERIFY(header);
    QCOMPARE(jpeg.FindJpegHeaderSize(), 623u);
    QCOMPARE(jpeg.FindRtpjpegHeaderSize(), 8u);
    QCOMPARE(header[0], 0xFF);
    QCOMPARE(header[1], 0xD8);
    QCOMPARE(header[169], 0x22);
    QCOMPARE(header[163], 0x01);
    QCOMPARE(header[164], 0xE0);
    QCOMPARE(header[165], 0x02);
    QCOMPARE(header[166], 0x80);
    // Q 50 scales by 100: the luminance table is T.81 K.1 in zigzag order.
    const unsigned char k1Zigzag[8] = {16, 11, 12, 14, 12, 10, 16, 14};
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(header + 25), 8),
             QByteArray(reinterpret_cast<const char *>(k1Zigzag), 8));
    QCOMPARE(header[88], 99); // last entry of K.1 in zigzag order
    QCOMPARE(header[609], 0xFF);
    QCOMPARE(header[610], 0xDA);
}

void tst_StreamParsers::jpegHeaderWithRestartAfterType0()
{
    CDecodeMjpeg jpeg;
    const unsigned char first[8] = {0, 0, 0, 0, 0, 75, 80, 60};
    QVERIFY(jpeg.SetJpegHeaderData(first, 8));
    QCOMPARE(jpeg.Header()[169], 0x21);
    const unsigned char restart[12] = {0, 0, 0, 0, 64, 75, 80, 60, 0x00, 0x10, 0xFF, 0xFF};
    const unsigned char *header = jpeg.SetJpegHeaderData(restart, 12);
    QVERIFY(header);
    QCOMPARE(jpeg.FindJpegHeaderSize(), 629u);
    QCOMPARE(jpeg.FindRtpjpegHeaderSize(), 12u);
    QCOMPARE(header[609], 0xFF);
    QCOMPARE(header[610], 0xDD);
    QCOMPARE(header[613], 0x00);
    QCOMPARE(header[614], 0x10);
    QCOMPARE(header[169], 0x21);
    QCOMPARE(header[165], 0x02);
    QCOMPARE(header[166], 0x80);
}

void tst_StreamParsers::jpegTablesInThePacket()
{
    CDecodeMjpeg jpeg;
    QByteArray payload("\x00\x00\x00\x00\x01\xFF\x50\x3C", 8);
    payload += QByteArray("\x00\x00\x00\x80", 4);
    QByteArray tables(128, 0);
    for (int i = 0; i < 128; ++i)
        tables[i] = char(i + 1);
    payload += tables + QByteArray(10, '\x33');
    const unsigned char *header = jpeg.SetJpegHeaderData(reinterpret_cast<const unsigned char *>(payload.constData()),
                                                         unsigned(payload.size()));
    QVERIFY(header);
    QCOMPARE(jpeg.FindRtpjpegHeaderSize(), 140u);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(header + 25), 64), tables.left(64));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(header + 94), 64), tables.mid(64));
}

void tst_StreamParsers::jpegShortPayloadIsRefused()
{
    CDecodeMjpeg jpeg;
    // Announces 128 bytes of tables but carries 20.
    QByteArray payload("\x00\x00\x00\x00\x01\xFF\x50\x3C\x00\x00\x00\x80", 12);
    payload += QByteArray(20, 'x');
    QVERIFY(!jpeg.SetJpegHeaderData(reinterpret_cast<const unsigned char *>(payload.constData()),
                                    unsigned(payload.size())));
    QVERIFY(!jpeg.SetJpegHeaderData(reinterpret_cast<const unsigned char *>(payload.constData()), 7));
}

// ---------------------------------------------------------------------------------------------
// H.264 parameter sets

void tst_StreamParsers::spsOfGStreamerStreamIsCropped()
{
    // x264enc 1920x1080: coded as 1088 lines with a crop of 8, and emulation prevention bytes
    // inside the set.
    const QByteArray sps = QByteArray::fromBase64("Z0LAKNoB4AiflwFqAgICgAAAAwCAAAAZR4wZUA==");
    QVERIFY(sps.contains(QByteArray("\x00\x00\x03", 3)));
    _seq_parameter_set_rbsp_t *record = AllocSPS();
    int width = 0;
    int height = 0;
    QVERIFY(ParseSPS(reinterpret_cast<const uint8_t *>(sps.constData()) + 1, size_t(sps.size() - 1), record, &width,
                     &height));
    QCOMPARE(width, 1920);
    QCOMPARE(height, 1080);
    QCOMPARE(record->frame_cropping_flag, 1);
    QCOMPARE(record->frame_crop_bottom_offset, 4u);
    FreeSPS(&record);
    QVERIFY(!record);
}

void tst_StreamParsers::spsFieldCoding()
{
    _seq_parameter_set_rbsp_t *record = AllocSPS();
    const QByteArray sps = baselineSps(40, 17, false);
    int width = 0;
    int height = 0;
    QVERIFY(ParseSPS(reinterpret_cast<const uint8_t *>(sps.constData()), size_t(sps.size()), record, &width, &height));
    QCOMPARE(width, 640);
    QCOMPARE(height, 544);
    // Field coding of more map units than any level allows is refused, not sized.
    const QByteArray huge = baselineSps(40, 1024, false);
    QVERIFY(
        !ParseSPS(reinterpret_cast<const uint8_t *>(huge.constData()), size_t(huge.size()), record, &width, &height));
    QCOMPARE(height, 544);
    FreeSPS(&record);
}

void tst_StreamParsers::spsTruncatedFails()
{
    _seq_parameter_set_rbsp_t *record = AllocSPS();
    const QByteArray sps = baselineSps(40, 17, true);
    int width = -1;
    int height = -1;
    QVERIFY(!ParseSPS(reinterpret_cast<const uint8_t *>(sps.constData()), 4, record, &width, &height));
    QCOMPARE(width, -1);
    FreeSPS(&record);
    FreePPS(nullptr);
}

void tst_StreamParsers::keyFrameStoresSpsAndPps()
{
    Receiver r(kH264Sdp);
    const QByteArray pps("\x68\xce\x3c\x80\x11\x22", 6);
    r.send(96, 1, false, spsNal());
    r.send(96, 2, false, pps);
    r.send(96, 3, true, idrSlice());
    QCOMPARE(int(r.frames.size()), 1);
    CSDP::_media_t *m = r.owner.m_sdp.GetMedia(0);
    QCOMPARE(m->secondSet, kStart + pps);
    QCOMPARE(m->firstSet, kStart + spsNal());
    QCOMPARE(r.frames[0].frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(r.frames[0].width, 640u);
    QCOMPARE(r.frames[0].height, 480u);
    QCOMPARE(m->width, 640);
}

// ---------------------------------------------------------------------------------------------
// RTP

void tst_StreamParsers::rtpHeaderChecks_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("payloadLength");
    const QByteArray header("\x80\x60\x00\x01\x00\x00\x00\x02\x00\x00\x00\x03", 12);
    QTest::newRow("plain") << header + "abcd" << true << 4;
    QTest::newRow("too short") << header.left(11) << false << 0;
    QTest::newRow("CSRC list beyond the end") << QByteArray("\x83", 1) + header.mid(1) + "abcd" << false << 0;
    QTest::newRow("one CSRC") << QByteArray("\x81", 1) + header.mid(1) + "CSRCabcd" << true << 4;
    QTest::newRow("padding") << QByteArray("\xa0", 1) + header.mid(1) + QByteArray("ab\x00\x02", 4) << true << 2;
    QTest::newRow("padding beyond the payload")
        << QByteArray("\xa0", 1) + header.mid(1) + QByteArray("ab\x09", 3) << false << 0;
    QTest::newRow("zero padding") << QByteArray("\xa0", 1) + header.mid(1) + QByteArray("ab\x00", 3) << false << 0;
    QTest::newRow("extension") << QByteArray("\x90", 1) + header.mid(1) + QByteArray("\xab\xac\x00\x01wxyz", 8) + "pq"
                               << true << 2;
    QTest::newRow("extension beyond the end")
        << QByteArray("\x90", 1) + header.mid(1) + QByteArray("\xab\xac\x00\x09", 4) << false << 0;
}

void tst_StreamParsers::rtpHeaderChecks()
{
    QFETCH(QByteArray, packet);
    QFETCH(bool, valid);
    QFETCH(int, payloadLength);
    RTPPacket rtp;
    QCOMPARE(rtp.SetRTP(reinterpret_cast<const unsigned char *>(packet.constData()), packet.size()), valid);
    if (valid) {
        QCOMPARE(rtp.version, 2u);
        QCOMPARE(int(rtp.payloadLength), payloadLength);
        QCOMPARE(rtp.sequence, uint16_t(1));
        QCOMPARE(rtp.ssrc, 3u);
    }
}

void tst_StreamParsers::rtpExtensionTime()
{
    // ONVIF replay extension: an NTP time of 2208988800 + 100 seconds and half a second.
    QByteArray packet("\x90\x60\x00\x01\x00\x00\x00\x02\x00\x00\x00\x03\xab\xac\x00\x03", 16);
    packet += QByteArray("\x83\xaa\x7e\xe4\x80\x00\x00\x00\x00\x00\x00\x00", 12);
    RTPPacket rtp;
    QVERIFY(rtp.SetRTP(reinterpret_cast<const unsigned char *>(packet.constData()), packet.size()));
    QCOMPARE(rtp.extensionLength, uint16_t(12));
    QCOMPARE(rtp.extensionSeconds, 100u);
    QCOMPARE(rtp.extensionMilliseconds, 500u);
    QCOMPARE(QByteArray(RTPPacket::GetStrRtcpType(200)), QByteArray("RTCP_SR"));
    QCOMPARE(QByteArray(RTPPacket::GetStrRtcpType(7)), QByteArray("Unknown RTCP type"));
}

void tst_StreamParsers::sequenceWrapIsNoLoss()
{
    Receiver r(kH264Sdp);
    r.send(96, 65534, true, idrSlice());
    r.send(96, 65535, true, pSlice());
    r.send(96, 0, true, pSlice());
    QCOMPARE(int(r.frames.size()), 3);
    QCOMPARE(r.frames[2].frameType, 8u); // P slice: 8 + slice_type 0
}

void tst_StreamParsers::reorderedPacketsDiscardTheFrame()
{
    Receiver r(kH264Sdp);
    const QByteArray nal = idrSlice(300);
    QByteArray fu1 = QByteArray("\x7c\x85", 2) + nal.mid(1, 100);
    QByteArray fu2 = QByteArray("\x7c\x05", 2) + nal.mid(101, 100);
    QByteArray fu3 = QByteArray("\x7c\x05", 2) + nal.mid(201, 50);
    QByteArray fu4 = QByteArray("\x7c\x45", 2) + nal.mid(251);
    r.send(96, 1, false, fu1);
    r.send(96, 3, false, fu3);
    r.send(96, 2, false, fu2);
    r.send(96, 4, true, fu4);
    QCOMPARE(int(r.frames.size()), 0);
    QCOMPARE(r.rtp.FramesDiscarded(), 1u);
}

void tst_StreamParsers::fuaRebuildsOneNalUnit()
{
    Receiver r(kH264Sdp);
    const QByteArray nal = idrSlice(300);
    r.send(96, 10, false, QByteArray("\x7c\x85", 2) + nal.mid(1, 100));
    r.send(96, 11, false, QByteArray("\x7c\x05", 2) + nal.mid(101, 100));
    r.send(96, 12, true, QByteArray("\x7c\x45", 2) + nal.mid(201));
    QCOMPARE(int(r.frames.size()), 1);
    QCOMPARE(r.frames[0].data, kStart + nal);
    QCOMPARE(r.frames[0].codec, uint32_t(XDI_VIDEO_CODEC_H264));
    QCOMPARE(r.frames[0].frameType, uint32_t(XDI_FRAME_I));
}

void tst_StreamParsers::lostFragmentDiscardsUntilTheNextIdr()
{
    Receiver r(kH264Sdp);
    const QByteArray nal = idrSlice(300);
    r.send(96, 1, false, QByteArray("\x7c\x85", 2) + nal.mid(1, 100));
    // 2 is lost
    r.send(96, 3, true, QByteArray("\x7c\x45", 2) + nal.mid(201));
    r.send(96, 4, true, pSlice());
    r.send(96, 5, true, pSlice());
    QCOMPARE(int(r.frames.size()), 0);
    r.send(96, 6, true, idrSlice());
    r.send(96, 7, true, pSlice());
    QCOMPARE(int(r.frames.size()), 2);
    QCOMPARE(r.frames[0].frameType, uint32_t(XDI_FRAME_I));
}

void tst_StreamParsers::unwantedPlainFramesGoByUnassembled()
{
    // The live manager's stream that is neither shown nor asked for: its plain frames end as
    // records without data, key frames come whole, and a lost last packet ends the passing at
    // the next time stamp.
    Receiver r(kH264Sdp);
    r.owner.m_wanted = false;
    const QByteArray p = pSlice(300);
    r.send(96, 1, true, idrSlice(), 0x1234, 0);
    r.send(96, 2, false, QByteArray("\x5c\x81", 2) + p.mid(1, 100), 0x1234, 3000);
    r.send(96, 3, false, QByteArray("\x5c\x01", 2) + p.mid(101, 100), 0x1234, 3000);
    r.send(96, 4, true, QByteArray("\x5c\x41", 2) + p.mid(201), 0x1234, 3000);
    r.send(96, 5, false, QByteArray("\x5c\x81", 2) + p.mid(1, 100), 0x1234, 6000);
    // 6, the last packet of that frame, is lost
    r.send(96, 7, true, idrSlice(), 0x1234, 9000);
    r.owner.m_wanted = true;
    r.send(96, 8, true, idrSlice(), 0x1234, 12000);
    r.send(96, 9, true, pSlice(), 0x1234, 15000);
    QCOMPARE(int(r.frames.size()), 5);
    QCOMPARE(r.frames[0].data, kStart + idrSlice());
    QCOMPARE(r.frames[1].data, QByteArray());
    QCOMPARE(r.frames[1].dataType, uint32_t(XDI_STREAM_DATA_VIDEO));
    // Its length is the payload bytes of its packets, for the stream's figures.
    QCOMPARE(r.frames[1].length, uint32_t(102 + 102 + 2 + p.size() - 201));
    // The IDR after the loss: the loss discards nothing already passed, and the IDR resyncs.
    QCOMPARE(r.frames[2].data, kStart + idrSlice());
    QCOMPARE(r.frames[2].frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(r.frames[3].data, kStart + idrSlice());
    QCOMPARE(r.frames[4].data, kStart + pSlice());
    QCOMPARE(r.rtp.FramesPassedBy(), uint64_t(1));
}

void tst_StreamParsers::stapAWithIdrHoldsThreeUnits()
{
    Receiver r(kH264Sdp);
    const QByteArray sps = spsNal();
    const QByteArray pps("\x68\xce\x3c\x80", 4);
    QByteArray stap("\x18", 1);
    for (const QByteArray &unit : {sps, pps}) {
        stap += char(unit.size() >> 8);
        stap += char(unit.size() & 0xFF);
        stap += unit;
    }
    r.send(96, 1, false, stap);
    r.send(96, 2, true, idrSlice());
    QCOMPARE(int(r.frames.size()), 1);
    QCOMPARE(r.frames[0].data, kStart + sps + kStart + pps + kStart + idrSlice());
    QCOMPARE(r.frames[0].frameType, uint32_t(XDI_FRAME_I));
}

void tst_StreamParsers::sdpParameterSetsGoFirst()
{
    // The parameter sets only in the description (GStreamer's default): they are delivered
    // first as a frame of their own, and every IDR frame carries them in front, the first one
    // too: a consumer that starts at a key frame drops the frame of sets before it.
    Receiver r(kH264Sdp + "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=" + kSdpSets + "\r\n");
    r.send(96, 1, true, idrSlice());
    r.send(96, 2, true, pSlice());
    r.send(96, 3, true, idrSlice());
    QCOMPARE(int(r.frames.size()), 4);
    const QByteArray parameterSets = r.owner.m_sdp.GetMedia(0)->parameterSets;
    QCOMPARE(r.frames[0].data, parameterSets);
    QCOMPARE(r.frames[0].frameType, uint32_t(XDI_FRAME_SPS_PPS));
    QCOMPARE(r.frames[0].width, 1920u);
    QCOMPARE(r.frames[0].height, 1080u);
    QCOMPARE(r.frames[1].data, parameterSets + kStart + idrSlice());
    QCOMPARE(r.frames[1].frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(r.frames[2].data, kStart + pSlice());
    QCOMPARE(r.frames[3].data, parameterSets + kStart + idrSlice());
}

void tst_StreamParsers::everyKeyFrameCarriesTheSdpSets_data()
{
    // The NAL units of a key access unit, each in a packet of its own (the marker on the last),
    // and where the description's sets must appear in the delivered frame: before the unit of
    // that index, or nowhere (-1). The first such unit and every later one alike: a consumer may
    // have dropped the earlier ones with their sets.
    QTest::addColumn<QList<QByteArray>>("units");
    QTest::addColumn<int>("setsBefore");
    const QByteArray sei("\x06\x05\x10\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff\x80", 19);
    const QByteArray delimiter("\x09\x10", 2);
    QByteArray intraSlice = pSlice();
    intraSlice[1] = char(0x88); // first_mb_in_slice 0, slice_type 7 (I), not IDR
    QTest::newRow("IDR alone") << QList<QByteArray> {idrSlice()} << 0;
    // x264's first picture: its version in an SEI message ahead of the IDR slice.
    QTest::newRow("SEI, IDR") << QList<QByteArray> {sei, idrSlice()} << 0;
    // The delimiter stays first in the access unit.
    QTest::newRow("delimiter, IDR") << QList<QByteArray> {delimiter, idrSlice()} << 1;
    QTest::newRow("intra slice") << QList<QByteArray> {intraSlice} << 0;
    QTest::newRow("sets of its own") << QList<QByteArray> {spsNal(), QByteArray("\x68\xce\x3c\x80", 4), idrSlice()}
                                     << -1;
}

void tst_StreamParsers::everyKeyFrameCarriesTheSdpSets()
{
    QFETCH(QList<QByteArray>, units);
    QFETCH(int, setsBefore);
    Receiver r(kH264Sdp + "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=" + kSdpSets + "\r\n");
    const QByteArray sdpSets = r.owner.m_sdp.GetMedia(0)->parameterSets;
    QVERIFY(sdpSets.startsWith(kStart + "\x67"));
    uint16_t seq = 1;
    QByteArray expected;
    for (int i = 0; i < units.size(); ++i) {
        if (i == setsBefore)
            expected += sdpSets;
        expected += kStart + units[i];
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < units.size(); ++i)
            r.send(96, seq++, i + 1 == units.size(), units[i]);
        QVERIFY(!r.frames.empty());
        QCOMPARE(r.frames.back().data, expected);
        QCOMPARE(r.frames.back().frameType, uint32_t(XDI_FRAME_I));
        r.send(96, seq++, true, pSlice());
    }
}

void tst_StreamParsers::bareDelimiterIsNoKeyFrame()
{
    // A delimiter of primary picture type 0 (I) ahead of an IDR slice, then, after a lost
    // packet, a delimiter cut after its NAL header: it tells nothing of the picture, so the
    // receiver goes on waiting for a point where a decoder can start.
    Receiver r(kH264Sdp);
    r.send(96, 1, false, QByteArray("\x09\x10", 2));
    r.send(96, 2, true, idrSlice());
    QCOMPARE(int(r.frames.size()), 1);
    QCOMPARE(r.frames[0].frameType, uint32_t(XDI_FRAME_I));
    r.send(96, 4, true, QByteArray("\x09", 1)); // 3 is lost
    r.send(96, 5, true, pSlice());
    QCOMPARE(int(r.frames.size()), 1);
    r.send(96, 6, true, idrSlice());
    QCOMPARE(int(r.frames.size()), 2);
}

void tst_StreamParsers::shortAnnexBFrameIsNotPrefixed()
{
    // A camera's own byte stream (NAL type 0) cut to a single byte after an IDR frame: there is
    // no NAL header to classify, and nothing is put in front of it.
    Receiver r(kH264Sdp + "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=" + kSdpSets + "\r\n");
    r.send(96, 1, true, idrSlice());
    r.send(96, 2, true, QByteArray(1, '\0'));
    QCOMPARE(int(r.frames.size()), 3);
    QCOMPARE(r.frames[2].data, QByteArray(1, '\0'));
}

void tst_StreamParsers::jpegFrameWithRestartMarkers()
{
    Receiver r("m=video 0 RTP/AVP 26\r\n");
    const QByteArray scan1(500, '\x21');
    const QByteArray scan2(300, '\x22');
    QByteArray first("\x00\x00\x00\x00\x41\x32\x50\x3C\x00\x10\xFF\xFF", 12);
    QByteArray second("\x00\x00\x01\xF4\x41\x32\x50\x3C\x00\x10\xFF\xFF", 12); // offset 500
    r.send(26, 1, false, first + scan1);
    r.send(26, 2, true, second + scan2);
    QCOMPARE(int(r.frames.size()), 1);
    const QByteArray frame = r.frames[0].data;
    QCOMPARE(frame.size(), 629 + 800 + 2);
    QCOMPARE(frame.mid(629, 500), scan1);
    QVERIFY(frame.endsWith("\xFF\xD9"));
    QCOMPARE(uint8_t(frame[613]), uint8_t(0x00));
    QCOMPARE(uint8_t(frame[614]), uint8_t(0x10));
    QCOMPARE(r.frames[0].width, 640u);
    QCOMPARE(r.frames[0].height, 480u);
    QCOMPARE(r.frames[0].codec, uint32_t(XDI_VIDEO_CODEC_MJPEG));

    // A fragment whose offset does not continue the scan loses the frame.
    r.send(26, 3, false, first + scan1);
    QByteArray gap = second;
    gap[3] = char(0xF0);
    r.send(26, 4, true, gap + scan2);
    QCOMPARE(int(r.frames.size()), 1);
}

void tst_StreamParsers::jpegWidthZeroIs2048()
{
    Receiver r("m=video 0 RTP/AVP 26\r\n");
    r.send(26, 1, true, QByteArray("\x00\x00\x00\x00\x01\x32\x00\x10", 8) + QByteArray(50, '\x11'));
    QCOMPARE(int(r.frames.size()), 1);
    QCOMPARE(r.frames[0].width, 2048u);
    QCOMPARE(r.frames[0].height, 128u);
}

void tst_StreamParsers::recordedReceiverDeliversNoAudio()
{
    Receiver live("m=audio 0 RTP/AVP 0\r\n");
    live.send(0, 1, false, QByteArray(160, '\x7f'));
    QCOMPARE(int(live.frames.size()), 1);
    QCOMPARE(live.frames[0].codec, uint32_t(XDI_AUDIO_CODEC_G711U));
    Receiver recorded("m=audio 0 RTP/AVP 0\r\n", XDI_STREAM_RECORDED);
    recorded.send(0, 1, false, QByteArray(160, '\x7f'));
    QCOMPARE(int(recorded.frames.size()), 0);
}

void tst_StreamParsers::aacWithoutMarkerIsNotDelivered()
{
    Receiver r("m=audio 0 RTP/AVP 97\r\na=rtpmap:97 mpeg4-generic/48000/2\r\na=fmtp:97 config=1190\r\n");
    r.send(97, 1, false, QByteArray("\x00\x10\x01\x00", 4) + QByteArray(32, 'a'));
    QCOMPARE(int(r.frames.size()), 0);
    r.send(97, 2, true, QByteArray("\x00\x10\x01\x00", 4) + QByteArray(32, 'a'));
    QCOMPARE(int(r.frames.size()), 1);
    QCOMPARE(r.frames[0].codec, uint32_t(XDI_AUDIO_CODEC_AAC));
}

// With an AU header section (SizeLength 13, IndexLength 3) each access unit is delivered alone;
// a size past the packet's end drops the rest of the packet.
void tst_StreamParsers::aacAuHeadersAreStripped()
{
    Receiver r("m=audio 0 RTP/AVP 97\r\na=rtpmap:97 mpeg4-generic/48000/2\r\n"
               "a=fmtp:97 mode=AAC-hbr;config=1190;SizeLength=13;IndexLength=3;IndexDeltaLength=3\r\n");
    // 32 header bits: sizes 5 and 3, each shifted past its 3 index bits.
    r.send(97, 1, true, QByteArray("\x00\x20\x00\x28\x00\x18", 6) + QByteArray("aaaaabbb"));
    QCOMPARE(int(r.frames.size()), 2);
    QCOMPARE(r.frames[0].data, QByteArray("aaaaa"));
    QCOMPARE(r.frames[1].data, QByteArray("bbb"));
    r.send(97, 2, true, QByteArray("\x00\x10\x01\x00", 4) + QByteArray(8, 'c'));
    QCOMPARE(int(r.frames.size()), 2);
    r.send(97, 3, true, QByteArray("\x00\x20", 2));
    QCOMPARE(int(r.frames.size()), 2);
}

void tst_StreamParsers::twoSourcesAreBothAccepted()
{
    Receiver r(kH264Sdp);
    r.send(96, 1, true, idrSlice(), 0x1111);
    r.send(96, 2, true, pSlice(), 0x2222);
    QCOMPARE(int(r.frames.size()), 2);
}

void tst_StreamParsers::oversizedFrameIsDropped()
{
    Receiver r(kH264Sdp);
    const QByteArray chunk(60000, '\x55');
    uint16_t seq = 1;
    r.send(96, seq++, false, QByteArray("\x7c\x85", 2) + chunk);
    for (size_t sent = chunk.size(); sent < CRTP4::MaxFrameSize + 200000; sent += size_t(chunk.size()))
        r.send(96, seq++, false, QByteArray("\x7c\x05", 2) + chunk);
    r.send(96, seq++, true, QByteArray("\x7c\x45", 2) + chunk);
    QCOMPARE(int(r.frames.size()), 0);
    r.send(96, seq++, true, idrSlice());
    QCOMPARE(int(r.frames.size()), 1);
}

void tst_StreamParsers::delimiterLedKeyFrameRefreshesTheSets_data()
{
    // A camera whose access units begin with a delimiter changes its size: its next key frame
    // carries the new SPS and PPS behind the delimiter, in one STAP-A packet (GStreamer's
    // zero-latency aggregation) or each in a packet of its own. The sets are refreshed from it,
    // whatever its first unit: its size is the stream's from then on, and a later key frame
    // without sets gets the new ones, not the description's of the old size.
    QTest::addColumn<bool>("aggregated");
    QTest::newRow("STAP-A") << true;
    QTest::newRow("units of their own") << false;
}

void tst_StreamParsers::delimiterLedKeyFrameRefreshesTheSets()
{
    QFETCH(bool, aggregated);
    Receiver r(kH264Sdp + "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=" + kSdpSets + "\r\n");
    const QByteArray delimiter("\x09\x10", 2);
    const QByteArray sps = spsNal(20, 15); // 320x240
    const QByteArray pps = ppsNal(0, 3);
    uint16_t seq = 1;
    r.send(96, seq++, false, delimiter);
    r.send(96, seq++, true, idrSlice());
    QCOMPARE(r.frames.back().width, 1920u);
    if (aggregated) {
        r.send(96, seq++, false, stapA({delimiter, sps, pps}));
    } else {
        for (const QByteArray &unit : {delimiter, sps, pps})
            r.send(96, seq++, false, unit);
    }
    r.send(96, seq++, true, idrSlice());
    QCOMPARE(r.frames.back().frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(r.frames.back().width, 320u);
    QCOMPARE(r.frames.back().height, 240u);
    QCOMPARE(r.frames.back().data, kStart + delimiter + kStart + sps + kStart + pps + kStart + idrSlice());
    r.send(96, seq++, true, pSlice());
    r.send(96, seq++, false, delimiter);
    r.send(96, seq++, true, idrSlice());
    QCOMPARE(r.frames.back().data, kStart + delimiter + kStart + sps + kStart + pps + kStart + idrSlice());
    QCOMPARE(r.frames.back().width, 320u);
    QCOMPARE(r.rtp.KeptParameterSets(),
             std::vector<uint8_t>(r.frames.back().data.constData() + 6,
                                  r.frames.back().data.constData() + 14 + sps.size() + pps.size()));
}

void tst_StreamParsers::setsOfTheirOwnGiveTheNewSize_data()
{
    // A camera that changes its resolution sends the new SPS and PPS as a frame of their own
    // before its next key frame: in one STAP-A packet, or each in a packet of its own. Their
    // size is the stream's from then on: the key frame's header (what the Status tab shows and
    // the keeper compares) and the media record say so, and the key frame gets the new sets.
    QTest::addColumn<bool>("aggregated");
    QTest::newRow("STAP-A") << true;
    QTest::newRow("units of their own") << false;
}

void tst_StreamParsers::setsOfTheirOwnGiveTheNewSize()
{
    QFETCH(bool, aggregated);
    Receiver r(kH264Sdp + "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=" + kSdpSets + "\r\n");
    const QByteArray sps = spsNal(20, 15); // 320x240
    const QByteArray pps = ppsNal(0, 3);
    uint16_t seq = 1;
    r.send(96, seq++, true, idrSlice(), 0x1234, 0);
    QCOMPARE(r.frames.back().width, 1920u);
    if (aggregated) {
        r.send(96, seq++, true, stapA({sps, pps}), 0x1234, 3000);
    } else {
        r.send(96, seq++, false, sps, 0x1234, 3000);
        r.send(96, seq++, true, pps, 0x1234, 3000);
    }
    r.send(96, seq++, true, idrSlice(), 0x1234, 6000);
    QCOMPARE(r.frames.back().frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(r.frames.back().width, 320u);
    QCOMPARE(r.frames.back().height, 240u);
    QCOMPARE(r.frames.back().data, kStart + sps + kStart + pps + kStart + idrSlice());
    const CSDP::_media_t *media = r.owner.m_sdp.GetMedia(0);
    QCOMPARE(media->width, 320);
    QCOMPARE(media->height, 240);
    QCOMPARE(media->parameterSets, kStart + sps + kStart + pps);
}

void tst_StreamParsers::keptSetsAreOnePerIdAndBounded_data()
{
    // What a camera sends after the description's sets (1920x1080): the kept sets, which every
    // key frame without its own get, stay one per kind and id, none above 4 KiB.
    QTest::addColumn<QString>("stream");
    // An in-band "SPS" far larger than any real one (16 MiB would pass the frame bound): it is
    // not kept, whether it comes in a key frame or in a frame of sets alone.
    QTest::newRow("huge SPS in a key frame") << QStringLiteral("huge key");
    QTest::newRow("huge SPS alone") << QStringLiteral("huge alone");
    // A PPS in a frame of its own before every picture: the last one of its id is kept.
    QTest::newRow("PPS-only frames") << QStringLiteral("pps");
    // Two ids: both are kept, each once.
    QTest::newRow("PPS of two ids") << QStringLiteral("two ids");
    // A PPS-only frame for every id, each near the bound of a set: the kept sets stay within
    // their bound together, the description's SPS and the lowest ids first, and a key frame
    // does not grow by a megabyte.
    QTest::newRow("PPS of every id") << QStringLiteral("every id");
}

void tst_StreamParsers::keptSetsAreOnePerIdAndBounded()
{
    QFETCH(QString, stream);
    Receiver r(kH264Sdp + "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=" + kSdpSets + "\r\n");
    const QByteArray sdpSets = r.owner.m_sdp.GetMedia(0)->parameterSets;
    const int ppsAt = sdpSets.indexOf(kStart + "\x68");
    QVERIFY(ppsAt > 0);
    const QByteArray sdpSps = sdpSets.left(ppsAt);
    uint16_t seq = 1;
    r.send(96, seq++, true, idrSlice());
    QByteArray expected = sdpSets;
    if (stream.startsWith(QLatin1String("huge"))) {
        QByteArray huge = spsNal(20, 15);
        huge += QByteArray(6000, '\x5a');
        for (const QByteArray &packet : fragments(huge, 1000))
            r.send(96, seq++, false, packet);
        r.send(96, seq++, stream == QLatin1String("huge alone"), ppsNal(0, 5));
        if (stream == QLatin1String("huge key"))
            r.send(96, seq++, true, idrSlice());
        // The frame's own PPS is not the huge SPS's, and the description's SPS stays.
        if (stream == QLatin1String("huge alone"))
            expected = sdpSps + kStart + ppsNal(0, 5);
    } else if (stream == QLatin1String("every id")) {
        const QByteArray padding(4000, '\x5a');
        for (unsigned id = 0; id < 256; ++id) {
            const QList<QByteArray> packets = fragments(ppsNal(id, 3) + padding, 1400);
            for (int i = 0; i < packets.size(); ++i)
                r.send(96, seq++, i + 1 == packets.size(), packets[i]);
        }
        r.send(96, seq++, true, idrSlice());
        const QByteArray key = r.frames.back().data;
        QCOMPARE(r.frames.back().frameType, uint32_t(XDI_FRAME_I));
        QVERIFY(key.startsWith(sdpSps + kStart + ppsNal(0, 3) + padding + kStart + ppsNal(1, 3)));
        QVERIFY(key.endsWith(kStart + idrSlice()));
        const size_t sets = size_t(key.size() - 4 - idrSlice().size());
        QCOMPARE(r.rtp.KeptParameterSets().size(), sets);
        QVERIFY2(sets <= CParameterSetTable::MaxTotalBytes, QByteArray::number(qulonglong(sets)));
        return;
    } else {
        for (int i = 0; i < 200; ++i) {
            r.send(96, seq++, true, ppsNal(stream == QLatin1String("two ids") ? unsigned(i % 2) : 0, i % 20));
            r.send(96, seq++, true, pSlice());
        }
        if (stream == QLatin1String("two ids"))
            expected = sdpSps + kStart + ppsNal(0, 198 % 20) + kStart + ppsNal(1, 199 % 20);
        else
            expected = sdpSps + kStart + ppsNal(0, 199 % 20);
    }
    r.send(96, seq++, true, idrSlice());
    QCOMPARE(r.frames.back().frameType, uint32_t(XDI_FRAME_I));
    QCOMPARE(r.frames.back().data, expected + kStart + idrSlice());
    QVERIFY(r.rtp.KeptParameterSets().size() <= 2 * (CParameterSetTable::MaxSetBytes + 4));
}

QTEST_APPLESS_MAIN(tst_StreamParsers)
#include "tst_streamparsers.moc"

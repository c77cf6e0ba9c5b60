// The live stream's keeper of the last parameter sets, fed as the plug-ins' frames come: one set
// kept per kind and id, none above 4 KiB, and none of another encoding put into a key frame.
#include "Session/ParameterSetKeeper.h"

#include "Framework/XDIRecords.h"

#include <QTest>

#include <vector>

namespace {

const QByteArray kStart("\x00\x00\x00\x01", 4);
// A 320x240 stream's SPS and two PPS (ids 0 and 1) of x264, and an IDR slice.
const QByteArray
    kSps("\x67\x42\xc0\x15\xda\x05\x07\xec\x05\xa8\x30\x30\x30\x20\x00\x00\x03\x00\x20\x00\x00\x06\x51\xe3\x06\x5c\x40",
         27);
const QByteArray kPps0("\x68\xce\x3c\x80", 4);
const QByteArray kPps1("\x68\x4e\x3c\x80", 4); // pic_parameter_set_id 1
const QByteArray kIdr("\x65\x88\x84\x00\x33\xff\xfe\xf6\xf0", 9);
// H.265: a VPS of id 0 and one of id 1, each with the same profile.
const QByteArray
    kVps0("\x40\x01\x0c\x01\xff\xff\x01\x60\x00\x00\x03\x00\x00\x03\x00\x00\x03\x00\x00\x03\x00\x5d\xac\x09", 24);
const QByteArray kHevcPps0("\x44\x01\xc1\x72\xb4\x62\x40", 7); // pps id 0
const QByteArray kHevcPps1("\x44\x01\x41\x72\xb4\x62\x40", 7); // pps id 1
const QByteArray kHevcIdr("\x26\x01\xaf\x06\xb8\x10", 6);

struct Frame
{
    Frame(uint32_t codec, uint32_t type, const QByteArray &data, uint32_t width = 320, uint32_t height = 240)
        : bytes(data)
    {
        header.codec = codec;
        header.frameType = type;
        header.width = width;
        header.height = height;
        record.dataType = XDI_STREAM_DATA_VIDEO;
        record.channel = 0;
        record.header = &header;
        record.data = reinterpret_cast<const uint8_t *>(bytes.constData());
        record.length = uint32_t(bytes.size());
    }
    _XDIDATAVIDEO header;
    QByteArray bytes;
    _XDISTREAMDATA record;
};

// The key frame as the keeper completes it, or the frame itself when it does not.
QByteArray completed(CParameterSetKeeper &keeper, const Frame &key)
{
    _XDISTREAMDATA2 copy;
    if (!copy.copy(&key.record))
        return QByteArray("copy failed");
    keeper.Complete(&copy);
    return QByteArray(reinterpret_cast<const char *>(copy.data), int(copy.length));
}

} // namespace

class tst_ParameterSetKeeper : public QObject
{
    Q_OBJECT

private slots:
    void keptSetsAreOnePerKindAndIdAndBounded_data();
    void keptSetsAreOnePerKindAndIdAndBounded();
    void anotherEncodingDropsTheSets();
};

void tst_ParameterSetKeeper::keptSetsAreOnePerKindAndIdAndBounded_data()
{
    // Records the plug-in sends, one a line: "sets" an H.264 SPS and PPS 0 (a record of sets,
    // as a plug-in sends the description's), "pps0"/"pps1" a PPS-only record, "huge" an
    // in-band SPS of 6000 bytes in a key frame, "hugeset" the same as a record of sets; then
    // what a later key frame without sets gets in front.
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QByteArray>("inserted");
    const QByteArray sets = kStart + kSps + kStart + kPps0;
    QTest::newRow("sets") << QStringList {"sets"} << sets;
    // A camera that sends its PPS before every picture: one copy, the last.
    QStringList ppsStream {"sets"};
    for (int i = 0; i < 500; ++i)
        ppsStream << "pps0";
    QTest::newRow("PPS-only records") << ppsStream << sets;
    QTest::newRow("PPS of two ids") << QStringList {"sets", "pps1", "pps0", "pps1"} << sets + kStart + kPps1;
    // A huge "SPS" is no real one: refused, the kept sets stay as they were.
    QTest::newRow("huge SPS in a key frame") << QStringList {"sets", "huge"} << sets;
    QTest::newRow("huge SPS record") << QStringList {"sets", "hugeset"} << sets;
    QTest::newRow("huge SPS first") << QStringList {"hugeset"} << kStart + kPps0;
}

void tst_ParameterSetKeeper::keptSetsAreOnePerKindAndIdAndBounded()
{
    QFETCH(QStringList, records);
    QFETCH(QByteArray, inserted);
    CParameterSetKeeper keeper;
    const QByteArray huge = kSps + QByteArray(6000, '\x5a');
    for (const QString &name : records) {
        QByteArray data;
        uint32_t type = XDI_FRAME_SPS_PPS;
        if (name == QLatin1String("sets")) {
            data = kStart + kSps + kStart + kPps0;
        } else if (name == QLatin1String("pps0") || name == QLatin1String("pps1")) {
            data = kStart + (name == QLatin1String("pps0") ? kPps0 : kPps1);
            type = XDI_FRAME_PPS;
        } else if (name == QLatin1String("huge")) {
            data = kStart + huge + kStart + kPps0 + kStart + kIdr;
            type = XDI_FRAME_I;
        } else {
            data = kStart + huge + kStart + kPps0;
        }
        Frame frame(XDI_VIDEO_CODEC_H264, type, data);
        keeper.Observe(&frame.record);
    }
    const Frame key(XDI_VIDEO_CODEC_H264, XDI_FRAME_I, kStart + kIdr);
    QCOMPARE(completed(keeper, key), inserted + kStart + kIdr);
}

void tst_ParameterSetKeeper::anotherEncodingDropsTheSets()
{
    // The sets of one picture size or codec (a channel's profile) are not put before a key
    // frame of another: that one waits for sets of its own. A stream that starts anew clears
    // them too (CXDILiveStream::Start).
    CParameterSetKeeper keeper;
    Frame sets(XDI_VIDEO_CODEC_H264, XDI_FRAME_SPS_PPS, kStart + kSps + kStart + kPps0);
    keeper.Observe(&sets.record);
    Frame other(XDI_VIDEO_CODEC_H264, XDI_FRAME_P, kStart + QByteArray("\x41\x9a\x02", 3), 640, 360);
    keeper.Observe(&other.record);
    const Frame key(XDI_VIDEO_CODEC_H264, XDI_FRAME_I, kStart + kIdr, 640, 360);
    QCOMPARE(completed(keeper, key), kStart + kIdr);
    QVERIFY(keeper.IsEmpty());

    // H.265: a VPS begins the group anew, a PPS-only record replaces its id.
    Frame hevc(XDI_VIDEO_CODEC_H265, XDI_FRAME_SPS_PPS, kStart + kVps0 + kStart + kHevcPps0);
    keeper.Observe(&hevc.record);
    for (int i = 0; i < 100; ++i) {
        Frame pps(XDI_VIDEO_CODEC_H265, XDI_FRAME_PPS, kStart + (i % 2 ? kHevcPps1 : kHevcPps0));
        keeper.Observe(&pps.record);
    }
    const Frame hevcKey(XDI_VIDEO_CODEC_H265, XDI_FRAME_I, kStart + kHevcIdr);
    QCOMPARE(completed(keeper, hevcKey), kStart + kVps0 + kStart + kHevcPps0 + kStart + kHevcPps1 + kStart + kHevcIdr);
    keeper.Clear();
    QVERIFY(keeper.IsEmpty());
}

QTEST_APPLESS_MAIN(tst_ParameterSetKeeper)
#include "tst_parametersetkeeper.moc"

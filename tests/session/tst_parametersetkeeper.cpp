// The live stream's keeper of the last parameter sets, fed as the plug-ins' frames come: one set
// kept per kind and id, none above 4 KiB and 16 KiB together, and none of another encoding put
// into a key frame.
#include "Session/ParameterSetKeeper.h"

#include "Framework/XDIRecords.h"

#include <QTest>

#include <string>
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

// A PPS of `codec` with the id given and `padding` filler bytes behind its id, which is all of
// it that is read.
QByteArray ppsOfId(uint32_t codec, unsigned id, int padding)
{
    // pic_parameter_set_id as ue(v), then a stop bit.
    int length = 0;
    while (((id + 1) >> length) > 1)
        ++length;
    std::string bits(std::size_t(length), '0');
    for (int i = length; i >= 0; --i)
        bits += char('0' + (((id + 1) >> i) & 1u));
    bits += '1';
    QByteArray nal = codec == XDI_VIDEO_CODEC_H264 ? QByteArray("\x68", 1) : QByteArray("\x44\x01", 2);
    const int at = nal.size();
    nal += QByteArray(int(bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '1')
            nal[at + int(i / 8)] = char(nal[at + int(i / 8)] | (0x80 >> (i % 8)));
    }
    return nal + QByteArray(padding, '\x5a');
}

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
    void setsOfEveryIdAreBoundedTogether_data();
    void setsOfEveryIdAreBoundedTogether();
    void anotherEncodingDropsTheSets();
};

void tst_ParameterSetKeeper::keptSetsAreOnePerKindAndIdAndBounded_data()
{
    // Records the plug-in sends, one a line: "sets" an H.264 SPS and PPS 0 (a record of sets,
    // as a plug-in sends the description's), "pps0"/"pps1" a PPS-only record, "huge" an
    // in-band SPS of 6000 bytes in a key frame, "hugeset" the same as a record of sets; then
    // what a later key frame without sets gets in front; "short" a key frame with 3-byte start
    // codes.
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
    // 3-byte start codes, a zero that belongs to the next one's 4-byte form, and zeros inside
    // the slice: the sets are found whole, the slice is none.
    QTest::newRow("3-byte start codes") << QStringList {"short"} << sets;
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
        } else if (name == QLatin1String("short")) {
            const QByteArray shortStart("\x00\x00\x01", 3);
            data = shortStart + kSps + shortStart + kPps0 + kStart + kIdr + QByteArray("\x00\x00\x03\x00\x68\x00", 6)
                + shortStart + QByteArray("\x65\x00\x00", 3);
            type = XDI_FRAME_I;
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

void tst_ParameterSetKeeper::setsOfEveryIdAreBoundedTogether_data()
{
    // A camera that sends a PPS-only record for every id its codec allows, each near the bound
    // of a set: the first sets and the lowest ids stay, and what goes into each key frame stays
    // within the table's bound, not a megabyte.
    QTest::addColumn<uint32_t>("codec");
    QTest::addColumn<QByteArray>("sets");
    QTest::addColumn<unsigned>("ids");
    QTest::addColumn<QByteArray>("idr");
    QTest::newRow("H.264") << uint32_t(XDI_VIDEO_CODEC_H264) << kStart + kSps << 256u << kIdr;
    QTest::newRow("H.265") << uint32_t(XDI_VIDEO_CODEC_H265) << kStart + kVps0 << 64u << kHevcIdr;
}

void tst_ParameterSetKeeper::setsOfEveryIdAreBoundedTogether()
{
    QFETCH(uint32_t, codec);
    QFETCH(QByteArray, sets);
    QFETCH(unsigned, ids);
    QFETCH(QByteArray, idr);
    CParameterSetKeeper keeper;
    Frame first(codec, XDI_FRAME_SPS_PPS, sets + kStart + ppsOfId(codec, 0, 0));
    keeper.Observe(&first.record);
    for (unsigned id = 0; id < ids; ++id) {
        Frame pps(codec, XDI_FRAME_PPS, kStart + ppsOfId(codec, id, 4000));
        keeper.Observe(&pps.record);
    }
    const Frame key(codec, XDI_FRAME_I, kStart + idr);
    const QByteArray whole = completed(keeper, key);
    QVERIFY(whole.startsWith(sets + kStart + ppsOfId(codec, 0, 4000) + kStart + ppsOfId(codec, 1, 4000)));
    QVERIFY(whole.endsWith(kStart + idr));
    const size_t inserted = size_t(whole.size() - key.bytes.size());
    QVERIFY2(inserted <= CParameterSetTable::MaxTotalBytes, QByteArray::number(qulonglong(inserted)));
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

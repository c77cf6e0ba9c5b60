#include "Framework/XdiStreamData2.h"
#include "Framework/XDIVcaMeta.h"
#include "ProcessFigures.h"

#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Objects or rules that differ by their numbers only.
std::list<_XDI_VCA_OBJECT> vcaObjects(std::initializer_list<int> ids)
{
    std::list<_XDI_VCA_OBJECT> out;
    for (int id : ids) {
        _XDI_VCA_OBJECT object;
        object.id = id;
        object.points = {{id, id + 1}};
        out.push_back(object);
    }
    return out;
}

std::list<int> vcaIds(const std::list<_XDI_VCA_OBJECT> &objects)
{
    std::list<int> out;
    for (const _XDI_VCA_OBJECT &object : objects)
        out.push_back(object.id);
    return out;
}

} // namespace


namespace {

QByteArray pattern(int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char((i * 7 + 3) & 0xFF);
    return bytes;
}

QByteArray payloadOf(const _XDISTREAMDATA2 &record)
{
    return QByteArray(reinterpret_cast<const char *>(record.data), int(record.length));
}

// A plug-in's frame as a stream handler receives it: record, payload and header are the
// plug-in's and stay valid only during the call.
struct PluginFrame
{
    explicit PluginFrame(uint32_t kind, const QByteArray &bytes = QByteArray())
        : payload(bytes)
    {
        record.marker = 1;
        record.dataType = kind;
        record.channel = 3;
        record.data = reinterpret_cast<const uint8_t *>(payload.constData());
        record.length = uint32_t(payload.size());
        record.arrivalSec = 1700000000;
        record.arrivalMsec = 250;
        record.mediaSec = 1700000001;
        record.mediaMsec = 999;
        record.reserved0 = 42; // sequence
        record.flag = 0;
        video.codec = XDI_VIDEO_CODEC_H264;
        video.width = 1920;
        video.height = 1080;
        video.frameType = XDI_FRAME_I;
        audio.codec = XDI_AUDIO_CODEC_AAC;
        audio.rate = 64000;
        audio.clockRate = 48000;
        audio.configLength = 2;
        audio.config[0] = 0x11;
        audio.config[1] = 0x90;
        if (kind == XDI_STREAM_DATA_AUDIO)
            record.header = &audio;
        else
            record.header = &video;
    }

    QByteArray payload;
    _XDIDATAVIDEO video;
    _XDIDATAAUDIO audio;
    _XDISTREAMDATA record;
};

} // namespace

class tst_StreamData : public QObject
{
    Q_OBJECT

private slots:
    void newRecordIsEmptyAndOwnsItsPayload();
    void payloadSizeClassIsTheSmallestThatFits_data();
    void payloadSizeClassIsTheSmallestThatFits();
    void copyTakesAChunkOfItsClassAndReleaseGivesItBack_data();
    void copyTakesAChunkOfItsClassAndReleaseGivesItBack();
    void releasedChunkIsReusedByTheNextFrameOfItsClass();
    void pagesOfFreeChunksGoBackAndTheChunksServeAgain();
    void copyIntoAUsedRecordReleasesWhatItHeld();
    void copyOwnsItsHeaderAndKeepsTheFrameFields_data();
    void copyOwnsItsHeaderAndKeepsTheFrameFields();
    void otherKindsCarryNoHeader_data();
    void otherKindsCarryNoHeader();
    void frameWithoutPayloadGivesACopyWithoutPayload_data();
    void frameWithoutPayloadGivesACopyWithoutPayload();
    void copyReadsNoMoreThanTheSourceSizeAndNeverItsTable_data();
    void copyReadsNoMoreThanTheSourceSizeAndNeverItsTable();
    void copyOwnsTheMetadata();
    void recordsMadeOnOneThreadAreReleasedOnAnother();
};

void tst_StreamData::newRecordIsEmptyAndOwnsItsPayload()
{
    const size_t liveBefore = _XDISTREAMDATA2::LiveCount();
    auto *record = new _XDISTREAMDATA2;
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore + 1);
    QCOMPARE(record->m_size, 112);
    QCOMPARE(record->dataType, 0u);
    QCOMPARE(record->channel, -1);
    QVERIFY(!record->data);
    QCOMPARE(record->length, 0u);
    QVERIFY(!record->header);
    QVERIFY(!record->consumer);
    QCOMPARE(record->arrivalSec, 0);
    QCOMPARE(record->mediaMsec, 0);
    QCOMPARE(record->Sequence(), 0u);
    QVERIFY(record->flag != 0);
    delete record;
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore);
}

void tst_StreamData::payloadSizeClassIsTheSmallestThatFits_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qulonglong>("chunk");
    QTest::newRow("empty") << qint64(0) << 0ull;
    QTest::newRow("negative") << qint64(-1) << 0ull;
    QTest::newRow("1") << qint64(1) << 10240ull;
    QTest::newRow("10240") << qint64(10240) << 10240ull;
    QTest::newRow("10241") << qint64(10241) << 20480ull;
    QTest::newRow("20481") << qint64(20481) << 40960ull;
    QTest::newRow("40961") << qint64(40961) << 61440ull;
    QTest::newRow("61441") << qint64(61441) << 81920ull;
    QTest::newRow("81921") << qint64(81921) << 102400ull;
    QTest::newRow("102401") << qint64(102401) << 153600ull;
    QTest::newRow("153601") << qint64(153601) << 204800ull;
    QTest::newRow("204801") << qint64(204801) << 409600ull;
    QTest::newRow("409601") << qint64(409601) << 614400ull;
    QTest::newRow("614401") << qint64(614401) << 1048576ull;
    QTest::newRow("1048576") << qint64(1048576) << 1048576ull;
    QTest::newRow("1048577 is not pooled") << qint64(1048577) << 0ull;
}

void tst_StreamData::payloadSizeClassIsTheSmallestThatFits()
{
    QFETCH(qint64, length);
    QFETCH(qulonglong, chunk);
    QCOMPARE(qulonglong(_XDISTREAMDATA2::PayloadClass(length)), chunk);
}

void tst_StreamData::copyTakesAChunkOfItsClassAndReleaseGivesItBack_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<qulonglong>("chunk");
    QTest::newRow("10240") << 10240 << 10240ull;
    QTest::newRow("10241") << 10241 << 20480ull;
    QTest::newRow("1048576") << 1048576 << 1048576ull;
    QTest::newRow("1048577 on the heap") << 1048577 << 0ull;
}

void tst_StreamData::copyTakesAChunkOfItsClassAndReleaseGivesItBack()
{
    QFETCH(int, length);
    QFETCH(qulonglong, chunk);
    PluginFrame frame(XDI_STREAM_DATA_VIDEO, pattern(length));
    const size_t inUseBefore = _XDISTREAMDATA2::PayloadChunksInUse(chunk);

    auto *copy = new _XDISTREAMDATA2;
    QVERIFY(copy->copy(&frame.record));
    QCOMPARE(_XDISTREAMDATA2::PayloadChunksInUse(chunk), inUseBefore + 1);
    QVERIFY(copy->data != frame.record.data);
    QCOMPARE(payloadOf(*copy), frame.payload);
    QVERIFY(copy->flag != 0);

    delete copy;
    QCOMPARE(_XDISTREAMDATA2::PayloadChunksInUse(chunk), inUseBefore);
    QCOMPARE(frame.payload, pattern(length)); // the plug-in's bytes were only read
}

void tst_StreamData::releasedChunkIsReusedByTheNextFrameOfItsClass()
{
    PluginFrame first(XDI_STREAM_DATA_VIDEO, pattern(5000));
    PluginFrame second(XDI_STREAM_DATA_VIDEO, pattern(9000));
    auto *copy = new _XDISTREAMDATA2;
    QVERIFY(copy->copy(&first.record));
    const uint8_t *chunk = copy->data;
    delete copy;

    copy = new _XDISTREAMDATA2;
    QVERIFY(copy->copy(&second.record));
    QCOMPARE(copy->data, chunk);
    QCOMPARE(payloadOf(*copy), second.payload);
    delete copy;
}

// A backlog's chunks, freed, keep no pages once those are given back; the chunks, taken again, hold
// what is written into them (their link to the next free chunk survived), and the pages of chunks
// still handed out stay.
void tst_StreamData::pagesOfFreeChunksGoBackAndTheChunksServeAgain()
{
    constexpr int kBacklog = 400; // 400 chunks of 40 KiB: 16 MB
    const QByteArray bytes = pattern(40000);
    PluginFrame frame(XDI_STREAM_DATA_VIDEO, bytes);
    std::vector<_XDISTREAMDATA2 *> backlog;
    for (int i = 0; i < kBacklog; ++i) {
        backlog.push_back(new _XDISTREAMDATA2);
        QVERIFY(backlog.back()->copy(&frame.record));
    }
    // The first half stays handed out.
    for (int i = kBacklog / 2; i < kBacklog; ++i)
        delete backlog[size_t(i)];
    const double before = residentMB();
    _XDISTREAMDATA2::ReleaseFreePayloadPages();
    const double after = residentMB();
    // 200 chunks of ten pages, nine of which go back.
    QVERIFY2(before - after > 5.5, qPrintable(QStringLiteral("%1 -> %2 MiB").arg(before).arg(after)));
    for (int i = 0; i < kBacklog / 2; ++i)
        QCOMPARE(payloadOf(*backlog[size_t(i)]), bytes);
    for (int i = kBacklog / 2; i < kBacklog; ++i) {
        PluginFrame other(XDI_STREAM_DATA_VIDEO, pattern(39000 + i));
        backlog[size_t(i)] = new _XDISTREAMDATA2;
        QVERIFY(backlog[size_t(i)]->copy(&other.record));
        QCOMPARE(payloadOf(*backlog[size_t(i)]), other.payload);
    }
    for (_XDISTREAMDATA2 *record : backlog)
        delete record;
    QCOMPARE(_XDISTREAMDATA2::PayloadChunksInUse(40960), size_t(0));
}

void tst_StreamData::copyIntoAUsedRecordReleasesWhatItHeld()
{
    PluginFrame first(XDI_STREAM_DATA_VIDEO, pattern(30000));
    PluginFrame second(XDI_STREAM_DATA_AUDIO, pattern(100));
    const size_t inUse40K = _XDISTREAMDATA2::PayloadChunksInUse(40960);
    const size_t inUse10K = _XDISTREAMDATA2::PayloadChunksInUse(10240);
    _XDISTREAMDATA2 copy;
    QVERIFY(copy.copy(&first.record));
    QVERIFY(copy.copy(&second.record));
    QCOMPARE(_XDISTREAMDATA2::PayloadChunksInUse(40960), inUse40K);
    QCOMPARE(_XDISTREAMDATA2::PayloadChunksInUse(10240), inUse10K + 1);
    QCOMPARE(copy.dataType, uint32_t(XDI_STREAM_DATA_AUDIO));
    QCOMPARE(static_cast<const _XDIDATAAUDIO *>(copy.header)->m_size, 112);
    QCOMPARE(payloadOf(copy), second.payload);
}

void tst_StreamData::copyOwnsItsHeaderAndKeepsTheFrameFields_data()
{
    QTest::addColumn<uint>("kind");
    QTest::newRow("video") << uint(XDI_STREAM_DATA_VIDEO);
    QTest::newRow("audio") << uint(XDI_STREAM_DATA_AUDIO);
}

void tst_StreamData::copyOwnsItsHeaderAndKeepsTheFrameFields()
{
    QFETCH(uint, kind);
    auto frame = std::make_unique<PluginFrame>(kind, pattern(300));
    auto *copy = new _XDISTREAMDATA2;
    QVERIFY(copy->copy(&frame->record));

    QCOMPARE(copy->m_size, 112);
    QCOMPARE(copy->marker, 1u);
    QCOMPARE(copy->dataType, kind);
    QCOMPARE(copy->channel, 3);
    QCOMPARE(copy->arrivalSec, 1700000000);
    QCOMPARE(copy->arrivalMsec, 250);
    QCOMPARE(copy->mediaSec, 1700000001);
    QCOMPARE(copy->mediaMsec, 999);
    QCOMPARE(copy->Sequence(), 42u);
    QVERIFY(copy->header);
    QVERIFY(copy->header != frame->record.header);

    // The plug-in's header and payload go away with the handler call; the copy keeps its own.
    frame.reset();
    if (kind == XDI_STREAM_DATA_VIDEO) {
        const auto *video = static_cast<const _XDIDATAVIDEO *>(copy->header);
        QCOMPARE(video->m_size, 40);
        QCOMPARE(video->codec, uint32_t(XDI_VIDEO_CODEC_H264));
        QCOMPARE(video->width, 1920u);
        QCOMPARE(video->height, 1080u);
        QCOMPARE(video->frameType, uint32_t(XDI_FRAME_I));
    } else {
        const auto *audio = static_cast<const _XDIDATAAUDIO *>(copy->header);
        QCOMPARE(audio->m_size, 112);
        QCOMPARE(audio->codec, uint32_t(XDI_AUDIO_CODEC_AAC));
        QCOMPARE(audio->rate, 64000);
        QCOMPARE(audio->clockRate, 48000);
        QCOMPARE(int(audio->configLength), 2);
        QCOMPARE(int(audio->config[1]), 0x90);
    }
    QCOMPARE(payloadOf(*copy), pattern(300));
    delete copy;
}

void tst_StreamData::otherKindsCarryNoHeader_data()
{
    QTest::addColumn<uint>("kind");
    QTest::newRow("kind 3") << 3u;
    QTest::newRow("thumbnail") << uint(XDI_STREAM_DATA_THUMBNAIL);
}

void tst_StreamData::otherKindsCarryNoHeader()
{
    QFETCH(uint, kind);
    PluginFrame frame(kind, pattern(64));
    QVERIFY(frame.record.header);
    _XDISTREAMDATA2 copy;
    QVERIFY(copy.copy(&frame.record));
    QVERIFY(!copy.header);
    QCOMPARE(payloadOf(copy), frame.payload);
}

void tst_StreamData::frameWithoutPayloadGivesACopyWithoutPayload_data()
{
    QTest::addColumn<quint32>("length");
    QTest::addColumn<bool>("withBytes");
    QTest::addColumn<bool>("copied");
    QTest::newRow("length 0") << quint32(0) << true << true;
    QTest::newRow("negative length") << quint32(-5) << true << true;
    // A malformed plug-in record: a length without bytes cannot be copied.
    QTest::newRow("length without bytes") << quint32(100) << false << false;
}

void tst_StreamData::frameWithoutPayloadGivesACopyWithoutPayload()
{
    QFETCH(quint32, length);
    QFETCH(bool, withBytes);
    QFETCH(bool, copied);
    PluginFrame frame(XDI_STREAM_DATA_VIDEO, pattern(16));
    frame.record.length = length;
    if (!withBytes)
        frame.record.data = nullptr;
    _XDISTREAMDATA2 copy;
    QCOMPARE(copy.copy(&frame.record), copied);
    QVERIFY(!copy.data);
    QCOMPARE(copy.length, 0u);
    QVERIFY(copy.header); // the header is copied either way
}

void tst_StreamData::copyReadsNoMoreThanTheSourceSizeAndNeverItsTable_data()
{
    QTest::addColumn<int>("sourceSize");
    QTest::addColumn<int>("expectedChannel");
    QTest::addColumn<bool>("expectPayload");
    // Size 24 reaches the channel but not the payload fields.
    QTest::newRow("older, shorter record") << 24 << 3 << false;
    QTest::newRow("size beyond the record is cut to 112") << 1000 << 3 << true;
    QTest::newRow("size 0 copies nothing") << 0 << -1 << false;
}

void tst_StreamData::copyReadsNoMoreThanTheSourceSizeAndNeverItsTable()
{
    QFETCH(int, sourceSize);
    QFETCH(int, expectedChannel);
    QFETCH(bool, expectPayload);
    PluginFrame frame(XDI_STREAM_DATA_VIDEO, pattern(32));
    frame.record.m_size = sourceSize;
    _XDISTREAMDATA2 copy;
    void *ownTable = nullptr;
    std::memcpy(&ownTable, static_cast<void *>(&copy), sizeof(ownTable));
    copy.copy(&frame.record);

    void *tableAfter = nullptr;
    std::memcpy(&tableAfter, static_cast<void *>(&copy), sizeof(tableAfter));
    QCOMPARE(tableAfter, ownTable);
    QCOMPARE(copy.m_size, 112);
    QCOMPARE(copy.channel, expectedChannel);
    QCOMPARE(copy.data != nullptr, expectPayload);
    QCOMPARE(copy.header != nullptr, expectPayload);
}

void tst_StreamData::copyOwnsTheMetadata()
{
    PluginFrame frame(XDI_STREAM_DATA_VIDEO, pattern(10));
    _XDIVCAMETA meta;
    meta.value1 = 7;
    meta.value2 = 2;
    meta.value3 = 9;
    meta.list2 = vcaObjects({1, 2, 3});
    meta.times.insert(4, 1700000000123);
    frame.record.consumer = &meta;

    auto *copy = new _XDISTREAMDATA2;
    QVERIFY(copy->copy(&frame.record));
    QVERIFY(copy->consumer);
    QVERIFY(copy->consumer != &meta);
    meta.list2.clear();
    meta.times.clear();
    const auto *own = static_cast<const _XDIVCAMETA *>(copy->consumer);
    QCOMPARE(own->value1, 7u);
    QCOMPARE(own->value2, 2);
    QCOMPARE(own->value3, 9u);
    QCOMPARE(vcaIds(own->list2), (std::list<int> {1, 2, 3}));
    QCOMPARE(own->list2.back().points.front().second, 4);
    QCOMPARE(own->times.value(4), 1700000000123);
    delete copy;

    // Without metadata the copy carries none, whatever the plug-in put in the other fields.
    frame.record.consumer = nullptr;
    _XDISTREAMDATA2 plain;
    QVERIFY(plain.copy(&frame.record));
    QVERIFY(!plain.consumer);
}

void tst_StreamData::recordsMadeOnOneThreadAreReleasedOnAnother()
{
    const size_t liveBefore = _XDISTREAMDATA2::LiveCount();
    const size_t chunksBefore = _XDISTREAMDATA2::PayloadChunksInUse(10240);
    constexpr int Producers = 3;
    constexpr int PerProducer = 2000;
    std::vector<std::vector<_XDISTREAMDATA2 *>> made(Producers);
    std::vector<std::thread> producers;
    for (int p = 0; p < Producers; ++p) {
        producers.emplace_back([&made, p] {
            PluginFrame frame(XDI_STREAM_DATA_AUDIO, pattern(700 + p));
            for (int i = 0; i < PerProducer; ++i) {
                auto *copy = new _XDISTREAMDATA2;
                copy->copy(&frame.record);
                made[size_t(p)].push_back(copy);
            }
        });
    }
    for (std::thread &producer : producers)
        producer.join();
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore + Producers * PerProducer);

    // Released on other threads, interleaved with new copies being made.
    std::vector<std::thread> consumers;
    for (int p = 0; p < Producers; ++p) {
        consumers.emplace_back([&made, p] {
            PluginFrame frame(XDI_STREAM_DATA_VIDEO, pattern(500));
            for (_XDISTREAMDATA2 *record : made[size_t(Producers - 1 - p)]) {
                delete record;
                auto *transient = new _XDISTREAMDATA2;
                transient->copy(&frame.record);
                delete transient;
            }
        });
    }
    for (std::thread &consumer : consumers)
        consumer.join();
    QCOMPARE(_XDISTREAMDATA2::LiveCount(), liveBefore);
    QCOMPARE(_XDISTREAMDATA2::PayloadChunksInUse(10240), chunksBefore);
}

QTEST_APPLESS_MAIN(tst_StreamData)
#include "tst_streamdata.moc"


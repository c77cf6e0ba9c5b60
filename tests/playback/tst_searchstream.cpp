// The playback stream without a device: an engine whose state and speed the test sets, a display
// object of its own, frames handed in as a plug-in would, and the timer's ticks driven by the
// test with the elapsed time it chooses.
#include "PBManage.h"
#include "PlaybackQueue.h"
#include "RenderTarget.h"
#include "XDIDecoderAdapter.h"
#include "XDISearchStream.h"

#include "Framework/XDIDecoder.h"
#include "Framework/XdiStreamData2.h"
#include "vistaro/MediaApi.h"
#include "vistaro/Vistaro.h"

#include <QDate>
#include <QLibrary>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QWidget>

namespace {

const QDateTime kNoon(QDate(2016, 5, 2), QTime(12, 0, 0), Qt::UTC);

// A panel of the test's own: a display object on a widget that is never shown, reported on screen.
class CTestTarget : public IRenderTarget
{
public:
    CTestTarget()
        : display(CVistaro::CreateVistaro())
    {
        host.resize(400, 300);
        display->Create(64, QRect(0, 0, 400, 300), false, &host);
    }
    ~CTestTarget() override { CVistaro::DestroyVistaro(display); }
    CVistaro *GetVistaro() const override { return display; }
    bool IsOnScreen() const override { return true; }
    int GetPrimaryClassification() override { return 0; }

    QWidget host;
    CVistaro *display;
};

// One frame as a plug-in hands it over; the payload and header live as long as this.
struct CFrame
{
    CFrame(int channel, const QDateTime &time, unsigned long long sequence = 0)
    {
        payload = QByteArray("\x00\x00\x00\x01\x65\x88\x84\x00", 8);
        header.codec = 3;
        header.width = 640;
        header.height = 360;
        header.frameType = 1;
        data.dataType = XDI_STREAM_DATA_VIDEO;
        data.channel = channel;
        data.data = reinterpret_cast<const uint8_t *>(payload.constData());
        data.length = uint32_t(payload.size());
        data.header = &header;
        data.mediaSec = time.toSecsSinceEpoch();
        data.mediaMsec = time.toMSecsSinceEpoch() % 1000;
        data.reserved0 = sequence;
    }
    QByteArray payload;
    _XDIDATAVIDEO header;
    _XDISTREAMDATA data;
};

QSharedPointer<DEVICE_INFO> Camera(int channel, unsigned int filter = 0)
{
    QSharedPointer<DEVICE_INFO> device(new DEVICE_INFO);
    device->SetDeviceChannel(channel);
    device->SetVideoFilter(filter);
    return device;
}

// An engine, a panel and a stream of `threads` decode threads over them.
struct CStreamRig
{
    explicit CStreamRig(unsigned int threads = 4)
    {
        engine.SetDisplayControl(&target);
        stream.reset(new CXDISearchStream(&engine, nullptr, 0, 0, threads));
        stream->Initialize();
    }
    ~CStreamRig() { stream.reset(); }
    void play(int state, int speed)
    {
        engine.m_nSpeed = speed;
        engine.SetPBState(state);
    }
    // Queues a picture at `time` on channel 0 without posting a job.
    void queuePicture(const QDateTime &time)
    {
        CPlaybackItem item;
        item.media = 0;
        const CFrame frame(0, time);
        item.frame = new _XDISTREAMDATA2;
        item.frame->copy(&frame.data);
        item.time = time;
        item.picture = true;
        stream->GetQueue(0)->AddQueue(item);
    }

    CTestTarget target;
    CPBManage engine;
    QScopedPointer<CXDISearchStream> stream;
};

} // namespace

class tst_SearchStream : public QObject
{
    Q_OBJECT

private slots:
    void onlyForwardAtSpeedOneOrTwoIsTimed_data();
    void onlyForwardAtSpeedOneOrTwoIsTimed();
    void firstTickFindsTheFramesThenTheClockRuns();
    void clockSnapsToAFrameFarAhead();
    void aClearStartsTheClockAgain();
    void oneDecodeThreadSharesQueueZero();
    void mediaRecordFollowsTheFilter_data();
    void mediaRecordFollowsTheFilter();
    void mediaRecordRefusesShortHeaders();
    void nextDecodeIdFillsTheGap();
    void refreshOfATileThatNeverRenderedClearsIt();
    void frameWithoutPictureIsDecodedOnce();
};

void tst_SearchStream::onlyForwardAtSpeedOneOrTwoIsTimed_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<bool>("timed");
    QTest::newRow("forward 1") << 4 << 1 << 0 << true;
    QTest::newRow("forward 2") << 4 << 2 << 0 << true;
    QTest::newRow("forward 3") << 4 << 3 << 0 << false;
    QTest::newRow("forward half") << 4 << 0 << 0 << false;
    QTest::newRow("backward 1") << 2 << 1 << 0 << false;
    QTest::newRow("paused forward 1") << (4 | CPBManage::kPaused) << 1 << 0 << false;
    // A frame with a sequence number is decoded at once, even in timed play.
    QTest::newRow("forward 1, sequenced") << 4 << 1 << 7 << false;
}

void tst_SearchStream::onlyForwardAtSpeedOneOrTwoIsTimed()
{
    QFETCH(int, state);
    QFETCH(int, speed);
    QFETCH(int, sequence);
    QFETCH(bool, timed);
    CStreamRig rig;
    rig.play(state, speed);
    rig.stream->AddQueue(0);
    QCOMPARE(rig.stream->IsTimedPlay(), state == 4 && (speed == 1 || speed == 2));
    CFrame frame(0, kNoon, sequence);
    rig.stream->AddStreamData(0, 10, 0, &frame.data);
    QCOMPARE(rig.stream->IsTimerRunning(), timed);
    if (!timed) {
        // Its own decode job took it: no decoder, so it was consumed unseen.
        QTRY_COMPARE(rig.stream->GetQueue(0)->GetSize(), 0);
    }
}

void tst_SearchStream::firstTickFindsTheFramesThenTheClockRuns()
{
    CStreamRig rig;
    rig.play(4, 1);
    rig.stream->AddQueue(0);
    rig.queuePicture(kNoon.addMSecs(40));
    rig.queuePicture(kNoon.addMSecs(500));
    rig.stream->Tick(5);
    // The clock is only found: no job, nothing shown, nothing published yet.
    QTest::qWait(100);
    QCOMPARE(rig.stream->GetQueue(0)->GetSize(), 2);
    QVERIFY(!rig.stream->GetClockTime().isValid());
    rig.stream->Tick(5);
    QCOMPARE(rig.stream->GetClockTime(), kNoon.addMSecs(45));
    // 45 ms is within 60 ms of the first picture; the second waits for its time.
    QTRY_COMPARE(rig.stream->GetQueue(0)->GetSize(), 1);
    rig.stream->Tick(20);
    QCOMPARE(rig.stream->GetClockTime(), kNoon.addMSecs(65));
    QTest::qWait(100);
    QCOMPARE(rig.stream->GetQueue(0)->GetSize(), 1);
    // Twice the speed, twice the time.
    rig.play(4, 2);
    rig.stream->Tick(200);
    QCOMPARE(rig.stream->GetClockTime(), kNoon.addMSecs(465));
    QTRY_COMPARE(rig.stream->GetQueue(0)->GetSize(), 0);
}

void tst_SearchStream::clockSnapsToAFrameFarAhead()
{
    CStreamRig rig;
    rig.play(4, 1);
    rig.stream->AddQueue(0);
    rig.queuePicture(kNoon);
    rig.stream->Tick(5);
    rig.stream->Tick(5);
    QTRY_COMPARE(rig.stream->GetQueue(0)->GetSize(), 0);
    rig.queuePicture(kNoon.addSecs(5));
    rig.stream->Tick(5);
    QCOMPARE(rig.stream->GetClockTime(), kNoon.addSecs(5));
    QTRY_COMPARE(rig.stream->GetQueue(0)->GetSize(), 0);
    // A frame less than two seconds ahead does not move it.
    rig.queuePicture(kNoon.addMSecs(6900));
    rig.stream->Tick(5);
    QCOMPARE(rig.stream->GetClockTime(), kNoon.addMSecs(5005));
}

// A jump of a second and a half: the clock of the place left would hold the new place's first
// picture back that long (it is within the snap's two seconds).
void tst_SearchStream::aClearStartsTheClockAgain()
{
    CStreamRig rig;
    rig.play(4, 1);
    rig.stream->AddQueue(0);
    rig.queuePicture(kNoon);
    rig.stream->Tick(5);
    rig.stream->Tick(5);
    QTRY_COMPARE(rig.stream->GetQueue(0)->GetSize(), 0);
    rig.stream->ClearBuffer();
    QVERIFY(!rig.stream->GetClockTime().isValid());
    rig.queuePicture(kNoon.addMSecs(1500));
    rig.stream->Tick(5);
    rig.stream->Tick(5);
    QCOMPARE(rig.stream->GetClockTime(), kNoon.addMSecs(1505));
    QTRY_COMPARE(rig.stream->GetQueue(0)->GetSize(), 0);
}

void tst_SearchStream::oneDecodeThreadSharesQueueZero()
{
    CStreamRig rig(1);
    QCOMPARE(rig.stream->QueueKeyOf(0), 0);
    QCOMPARE(rig.stream->QueueKeyOf(3), 0);
    QSharedPointer<DEVICE_INFO> first = Camera(0);
    QSharedPointer<DEVICE_INFO> fourth = Camera(3);
    QCOMPARE(rig.stream->AddDecoder(0, first), 0);
    QCOMPARE(rig.stream->AddDecoder(1, fourth), 1);
    QVERIFY(rig.stream->GetQueue(0));
    QVERIFY(!rig.stream->GetQueue(3));
    // The queue goes with the last decoder of its key, not the first.
    rig.stream->RemoveDecoder(0);
    QVERIFY(rig.stream->GetQueue(0));
    rig.stream->RemoveDecoder(1);
    QVERIFY(!rig.stream->GetQueue(0));
}

void tst_SearchStream::mediaRecordFollowsTheFilter_data()
{
    QTest::addColumn<uint>("filter");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("viewMode");
    QTest::newRow("none") << 0u << 640 << 360 << 0;
    QTest::newRow("deinterlace") << 0x1u << 640 << 360 << 0;
    QTest::newRow("both rotations") << 0x6u << 360 << 640 << 0;
    QTest::newRow("clockwise") << 0x2u << 360 << 640 << 0;
    QTest::newRow("anticlockwise") << 0x4u << 360 << 640 << 0;
    QTest::newRow("fisheye 1") << 0x10000000u << 640 << 360 << 1;
    QTest::newRow("fisheye 2") << 0x20000000u << 640 << 360 << 2;
    QTest::newRow("fisheye 3") << 0x100000u << 640 << 360 << 3;
    QTest::newRow("fisheye 4") << 0x200000u << 640 << 360 << 4;
    QTest::newRow("not an exact value") << 0x300000u << 640 << 360 << 0;
}

void tst_SearchStream::mediaRecordFollowsTheFilter()
{
    QFETCH(uint, filter);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, viewMode);
    CFrame frame(2, kNoon);
    _XDIDECODEDATA decoded;
    _MEDIA_INFO_T media;
    QVERIFY(CXDISearchStream::BuildMediaRecord(&frame.data, decoded, 5, filter, &media));
    QCOMPARE(media.tile, 5);
    QCOMPARE(media.mediaType, 2); // H.264
    QCOMPARE(media.requestWidth, width);
    QCOMPARE(media.requestHeight, height);
    QCOMPARE(media.viewMode, viewMode);
    QCOMPARE(media.mediaTimeSec, kNoon.toSecsSinceEpoch());
}

void tst_SearchStream::mediaRecordRefusesShortHeaders()
{
    CFrame frame(0, kNoon);
    _XDIDECODEDATA decoded;
    _MEDIA_INFO_T media;
    // A header that says it is shorter than a video header is not read.
    frame.header.m_size = 8;
    QVERIFY(!CXDISearchStream::BuildMediaRecord(&frame.data, decoded, 0, 0, &media));
    frame.header.m_size = sizeof(_XDIDATAVIDEO);
    frame.header.one = 0; // no picture in this frame
    QVERIFY(!CXDISearchStream::BuildMediaRecord(&frame.data, decoded, 0, 0, &media));
    frame.data.header = nullptr;
    QVERIFY(!CXDISearchStream::BuildMediaRecord(&frame.data, decoded, 0, 0, &media));
}

void tst_SearchStream::nextDecodeIdFillsTheGap()
{
    CStreamRig rig;
    for (int tile = 0; tile < 4; ++tile) {
        QSharedPointer<DEVICE_INFO> camera = Camera(tile);
        QCOMPARE(rig.stream->AddDecoder(tile, camera), tile);
    }
    rig.stream->RemoveDecoder(2);
    QCOMPARE(rig.stream->GetDecoderIds(), QList<int>({0, 1, 3}));
    QCOMPARE(rig.stream->GetNextDecodeID(), 2);
    QCOMPARE(rig.stream->FindDecoder(3), 3);
    QCOMPARE(rig.stream->FindDecoder(2), -1);
}

void tst_SearchStream::refreshOfATileThatNeverRenderedClearsIt()
{
    // A picture on the tile that did not come from its decoder.
    QTemporaryDir dir;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QVERIFY2(!ffmpeg.isEmpty(), "ffmpeg is not installed");
    const QString jpeg = dir.filePath(QStringLiteral("red.jpg"));
    QProcess process;
    process.start(
        ffmpeg,
        {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:size=64x48", "-frames:v", "1", "-f", "mjpeg", jpeg});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QFile file(jpeg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    void *decoder = DECODER_Create();
    _MEDIA_BUFFER_T buffer {};
    buffer.codec = AV_CODEC_MJPEG;
    buffer.frameType = DISP_FRAME_KEY;
    buffer.width = 64;
    buffer.height = 48;
    buffer.data = reinterpret_cast<const uint8_t *>(picture.constData());
    buffer.length = uint32_t(picture.size());
    buffer.keyFrame = 1;
    _MEDIA_INFO_T info {};
    QVERIFY(DECODER_Decode(decoder, &buffer, &info, nullptr));

    CStreamRig rig;
    QSharedPointer<DEVICE_INFO> camera = Camera(0);
    QCOMPARE(rig.stream->AddDecoder(1, camera), 0);
    for (int tile : {1, 2}) {
        info.tile = tile;
        QVERIFY(rig.target.display->MediaRender(&info, false));
        QVERIFY(rig.target.display->IsVideoOn(tile));
        // Tile 1 has a decoder that never drew; tile 2 has none.
        rig.stream->RefreshVideo(tile);
        QVERIFY(!rig.target.display->IsVideoOn(tile));
    }
    DECODER_Release(&decoder);
}

void tst_SearchStream::frameWithoutPictureIsDecodedOnce()
{
    CStreamRig rig;
    QSharedPointer<DEVICE_INFO> camera = Camera(0);
    const int id = rig.stream->AddDecoder(0, camera);
    QVERIFY(rig.stream->GetDecoderAdapter(id)->Load(QStringLiteral(COUNTING_DECODER)));
    QVERIFY(rig.target.display->IsShowChannel(0));
    QLibrary plugin(QStringLiteral(COUNTING_DECODER));
    const auto decoded = reinterpret_cast<std::vector<unsigned long long> *(*)()>(
        plugin.resolve("TestCountingDecoder_Decoded"))();
    decoded->clear();
    for (unsigned long long sequence : {1, 2, 3}) {
        const CFrame frame(0, kNoon.addMSecs(40 * qint64(sequence)), sequence);
        _XDISTREAMDATA2 copy;
        copy.copy(&frame.data);
        QVERIFY(rig.stream->Process(&copy, false));
    }
    QCOMPARE(*decoded, std::vector<unsigned long long>({1, 2, 3}));
}

QTEST_MAIN(tst_SearchStream)
#include "tst_searchstream.moc"

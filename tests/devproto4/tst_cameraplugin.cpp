// The camera plug-in's entry points and its live object, in process: object kinds and the
// shared I/O service, the fixed answers of the families that do no work, stream records and
// notifications, channel status, stream selection at key frames and the hold-off of camera
// events. Nothing here needs a camera; tst_cameralive talks to real servers.
#include "CameraTestSupport.h"
#include "Framework/IOService.h"
#include "LiveManager.h"
#include "XDILive.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIExportFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDISearchFunctions.h"
#include "Framework/XDISetupFunctions.h"

#include <QDateTime>
#include <QTcpServer>
#include <QTest>

#include <thread>

namespace {

// StreamDataType is a mask of XDI_STREAM_DATA bits, so callers can OR kinds together. URL1 and
// URL2 stay at their defaults; a test that opens video on channel 0 needs paths and fills its own
// record, as connectWhileStreamsOpen does.
QString streamRecord(int type, int channel, const QString &protocol = QStringLiteral("TCP"))
{
    CXDILiveStreamParam param;
    param.StreamDataType = type;
    param.Channel = channel;
    param.Protocol = protocol;
    return CXmlSerializer::ToXml(&param);
}

// A live object with handlers on both registries.
struct LiveFixture
{
    // Both members are already constructed when this body runs, so the address of received can be
    // handed out as the context of both handlers. The same function and context pair is what a
    // test passes to take a handler off again.
    LiveFixture()
    {
        live.RegisterMessageHandler(cameraOnMessage, &received);
        live.RegisterStreamHandler(cameraOnStream, &received);
    }

    CXDILive live;
    CameraReceived received;
};

// One frame of stream `index`: video of the given frame type and width, or audio.
void feed(CLiveManager *manager, int index, bool video, uint32_t frameType = XDI_FRAME_P, uint32_t height = 0)
{
    // Both headers and the frame live on this stack, so a handler has to take what it wants before
    // OnNotifyStream returns. The tests rely on delivery inside that call: they look at received
    // straight after feed, without waiting.
    _XDIDATAVIDEO header;
    header.frameType = frameType;
    header.height = height;
    _XDIDATAAUDIO audio;
    // The tests compare data type, frame type and height, not the bytes, so one byte is enough to
    // make the frame non-empty.
    static const uint8_t payload[1] = {0};
    _XDISTREAMDATA frame;
    frame.dataType = video ? XDI_STREAM_DATA_VIDEO : XDI_STREAM_DATA_AUDIO;
    frame.data = payload;
    frame.length = sizeof payload;
    // The two header types share a base but are unrelated to each other, so one branch has to be
    // cast for the conditional expression to have a common type. For audio, frameType and height
    // are set but go nowhere.
    frame.header = video ? static_cast<_XDISTRUCTUREBASE *>(&header) : &audio;
    manager->OnNotifyStream(&frame, XDI_LIVE_STREAM_TYPE(index));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot ending in _data
// with the test of the same name, so the two must be renamed together. The class has no fields:
// each test builds its own objects, and what they share is process-wide, such as
// IOService::g_IOService.
class tst_CameraPlugin : public QObject
{
    Q_OBJECT

private slots:
    void kindsAndTheSharedIOService();
    void familiesWithoutWorkAnswerFixedResults();
    void handlersOfOtherTypesOrNoObjectAreNotStored();
    void openStreamWithoutVideoReportsTheEventMask();
    void streamRequestsForAnotherChannelAreRefused();
    void closeReportsTheRequestOrChannelOne();
    void channelStatusAnsweredOncePerTenSeconds();
    void streamGaugeMeasuresWhatArrives_data();
    void streamGaugeMeasuresWhatArrives();
    void streamSelection_data();
    void streamSelection();
    void switchWaitsForAKeyFrameOfTheNewStream();
    void framesAreAssembledOnlyWhileTheProgramTakesThem();
    void cameraEventsAreHeldOffPerKind();
    void deviceServiceUrl_data();
    void deviceServiceUrl();
    void connectWhileStreamsOpen();
    void commandsNothingCarriesOutAnswerFalse();
};

void tst_CameraPlugin::kindsAndTheSharedIOService()
{
    QCOMPARE(XDIGetProtocolID(), 4u);
    // An unknown kind gives handle 0 and must not start the shared service, which is why the
    // worker count is checked right after it.
    QCOMPARE(XDICreate(5), 0ULL);
    QCOMPARE(IOService::g_IOService.GetWorkerCount(), size_t(0));

    // Two objects hold the service at once here, so that closing one can be told apart from
    // closing the last one.
    unsigned long long live = XDICreate(0);
    unsigned long long search = XDICreate(1);
    QVERIFY(live && search);
    QVERIFY(IOService::g_IOService.GetWorkerCount() > 0);
    XDIClose(&live);
    // XDIClose takes the handle by address and zeroes it, which is what makes the second close
    // below harmless. If that second call lowered the use count, the workers would stop while the
    // search object still needs them.
    QCOMPARE(live, 0ULL);
    QVERIFY(IOService::g_IOService.GetWorkerCount() > 0);
    XDIClose(&live); // a closed handle: nothing, the count unchanged
    QVERIFY(IOService::g_IOService.GetWorkerCount() > 0);
    XDIClose(&search);
    // The last holder is gone, so the workers must be gone too. A count left above zero means a
    // use was taken and not given back.
    QCOMPARE(IOService::g_IOService.GetWorkerCount(), size_t(0));

    // The remaining kinds must be creatable and closable as well. Whether they start workers is
    // not checked while they are open, just that none are left behind afterwards.
    for (unsigned int kind : {2u, 3u, 4u}) {
        unsigned long long handle = XDICreate(kind);
        QVERIFY2(handle, qPrintable(QString::number(kind)));
        XDIClose(&handle);
        QCOMPARE(handle, 0ULL);
    }
    QCOMPARE(IOService::g_IOService.GetWorkerCount(), size_t(0));
    // A null pointer has to be accepted; the check is that the call returns.
    XDIClose(nullptr);
}

void tst_CameraPlugin::familiesWithoutWorkAnswerFixedResults()
{
    // Whatever the handle: these never reach an object.
    const unsigned long long handle = 0x1234;
    // A handle is really the object's address, as the cast to CXDILive in the next test shows. The
    // made-up value above would therefore most likely crash any entry point that followed it.
    const QString text = QStringLiteral("<x/>");
    QString out;
    int count = 0;
    QDateTime time;
    // Braced initialisers are evaluated left to right, so the index in the failure message names
    // the call: "answer 3" is XDISEARCH_IsStreamOpened. New calls are best added at the end of
    // their family with that in mind. The int casts keep the braces from rejecting a wider result
    // as a narrowing conversion.
    const int zeros[] = {
        XDISEARCH_Connect(handle, text),
        XDISEARCH_IsConnected(handle),
        XDISEARCH_OpenStream(handle, text),
        XDISEARCH_IsStreamOpened(handle, text),
        XDISEARCH_GetRecordStatus(handle, text, &out),
        XDISEARCH_GetOverlappedInfo(handle, text, &out),
        XDISEARCH_SelectOverlappedSection(handle, text),
        XDISEARCH_QueryEventCount(handle, text),
        XDISEARCH_QueryEvents(handle, text, &out),
        int(XDISEARCH_CalcExportDataSize(handle, text)),
        XDISEARCH_GetEventCount(handle, text, count),
        XDISEARCH_GetEvents(handle, text, out),
        XDISEARCH_GetThumbnail(handle, 0, time, 0, 0),
        XDIEXPORT_Connect(handle, text),
        XDIEXPORT_IsConnected(handle),
        XDIEXPORT_OpenStream(handle, text),
        XDIEXPORT_IsStreamOpened(handle, text),
        XDIEXPORT_Start(handle, text),
        XDIEXPORT_IsStarted(handle),
        int(XDIEXPORT_CalcDataSize(handle, text)),
        XDISETUP_Connect(handle, text),
        XDISETUP_Connect2(handle, text, 0, text, text),
        XDISETUP_IsConnected(handle),
        XDISETUP_ShowSetup(handle),
        XDISETUP_OpenSetup(handle, text),
        XDISETUP_UpgradeFirmware(handle),
        XDISETUP_UpgradeFirmware2(handle, nullptr, 0, text),
    };
    for (size_t i = 0; i < sizeof(zeros) / sizeof(zeros[0]); ++i)
        QVERIFY2(zeros[i] == 0, qPrintable(QStringLiteral("answer %1").arg(i)));
    // These two are the exception and answer 1. Since out was also passed to the earlier calls,
    // the emptiness check below covers all of them: none may have written text.
    QCOMPARE(XDISEARCH_GetPosEventCount(handle, text, count), 1);
    QCOMPARE(XDISEARCH_GetPosEvents(handle, text, out), 1);
    QVERIFY(out.isEmpty());
}

void tst_CameraPlugin::handlersOfOtherTypesOrNoObjectAreNotStored()
{
    CameraReceived received;
    unsigned long long handle = XDICreate(0);
    // Type 0 is the message registry and type 1 the stream registry; 2 is neither, so the handler
    // must be dropped although the object is real. The next call is the reverse case, a good type
    // with no object.
    XDILIVE_RegisterHandler(handle, 2, reinterpret_cast<void *>(&cameraOnMessage), &received);
    XDILIVE_RegisterHandler(0, 0, reinterpret_cast<void *>(&cameraOnMessage), &received);
    auto *live = reinterpret_cast<CXDILive *>(handle);
    // Opening an event-only stream sends a notification without needing a camera, which makes it a
    // cheap probe for whether a message handler is registered.
    QVERIFY(live->OpenStream(streamRecord(XDI_STREAM_DATA_EVENT, 0)));
    QVERIFY(received.messages.isEmpty());

    // This is the control: the same probe must now produce exactly one message. Without it, the
    // empty list above could simply mean that the probe notifies nobody.
    XDILIVE_RegisterHandler(handle, 0, reinterpret_cast<void *>(&cameraOnMessage), &received);
    QVERIFY(live->OpenStream(streamRecord(XDI_STREAM_DATA_EVENT, 0)));
    QCOMPARE(received.messages.size(), 1);
    // Closed while received still exists, because the object holds its address as the handler's
    // context.
    XDIClose(&handle);
}

void tst_CameraPlugin::openStreamWithoutVideoReportsTheEventMask()
{
    LiveFixture f;
    QVERIFY(f.live.OpenStream(streamRecord(XDI_STREAM_DATA_EVENT, 0)));
    const QList<CameraNotice> opened = f.received.ofType(XDI_MSG_STREAM_OPENED);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].channel, 0);
    QCOMPARE(opened[0].mask, int(XDI_STREAM_DATA_EVENT));
    // An RTSP manager is made for video, so an event-only request must leave the list empty while
    // still being reported as opened.
    QCOMPARE(f.live.GetLiveManager()->GetRTSPManagers().size(), size_t(0));
    // A record cut off in the middle is refused before anything is reported, so the total number
    // of messages stays at one.
    QVERIFY(!f.live.OpenStream(QStringLiteral("<StreamInfo><Channel>0")));
    QCOMPARE(f.received.messages.size(), 1);
}

void tst_CameraPlugin::streamRequestsForAnotherChannelAreRefused()
{
    LiveFixture f;
    // Channel 0 is the one this object serves. The request fails without a notification and
    // without an RTSP manager, even though its record is well formed.
    QVERIFY(!f.live.OpenStream(streamRecord(XDI_STREAM_DATA_VIDEO | XDI_STREAM_DATA_EVENT, 1)));
    // A close for another channel is just as silent and clears nothing: the video bit added by the
    // refused open is still in the mask checked below (video 1 + event 4 = 5).
    f.live.CloseStream(streamRecord(XDI_STREAM_DATA_VIDEO, 1));
    QVERIFY(f.received.messages.isEmpty());
    QCOMPARE(f.live.GetLiveManager()->GetRTSPManagers().size(), size_t(0));
    // The request widened the mask all the same.
    QCOMPARE(f.live.GetStreamMask(), 5u);
}

void tst_CameraPlugin::closeReportsTheRequestOrChannelOne()
{
    LiveFixture f;
    // Nothing has been opened, yet the close is reported, with the channel and mask copied from
    // the request.
    f.live.CloseStream(streamRecord(XDI_STREAM_DATA_VIDEO, 0));
    f.live.CloseStream(streamRecord(0, 0)); // nothing asked: nothing done
    // With no request to read, the notification falls back to channel 1 and the event bit. The
    // fallback channel differs from the 0 used above, so the two reports cannot be confused.
    f.live.CloseStreamAll(QString());
    const QList<CameraNotice> closed = f.received.ofType(XDI_MSG_STREAM_CLOSED);
    QCOMPARE(closed.size(), 2);
    QCOMPARE(closed[0].channel, 0);
    QCOMPARE(closed[0].mask, int(XDI_STREAM_DATA_VIDEO));
    QCOMPARE(closed[1].channel, 1);
    QCOMPARE(closed[1].mask, int(XDI_STREAM_DATA_EVENT));
    // Closing takes the video bit out but leaves the event bit, so the mask ends at 4 and not at
    // 0.
    QCOMPARE(f.live.GetStreamMask(), 4u);
}

void tst_CameraPlugin::channelStatusAnsweredOncePerTenSeconds()
{
    LiveFixture f;
    CXDIChannelStatusParam request;
    request.MaxChannel = 1;
    const QString text = CXmlSerializer::ToXml(&request);
    QString answer = QStringLiteral("untouched");
    // The interval counts from creation, so a new object answers 0 at once. A refused request must
    // also leave the caller's text alone, hence the marker put in answer.
    QCOMPARE(f.live.ChannelStatusText(text, &answer), 0); // within 10 s of creation
    QCOMPARE(answer, QStringLiteral("untouched"));

    CDeviceInfo info;
    info.strField1 = QStringLiteral("H264");
    info.strField2 = QStringLiteral("1920x1080");
    info.strField3 = QStringLiteral("25");
    info.strField4 = QStringLiteral("4096");
    info.strField9 = QStringLiteral("1.2.3");
    // Feeds in what the device checker would report, so that no camera is needed.
    f.live.GetLiveManager()->OnUpdateDeviceInfo(info);
    // Moving the stored time back replaces a real wait. Exactly 10 s must already be enough; the 5
    // s case further down must not be.
    f.live.SetLastStatusTime(QDateTime::currentDateTime().addSecs(-10));
    const int length = f.live.ChannelStatusText(text, &answer);
    QCOMPARE(length, answer.size());
    QVERIFY(length > 0);

    CXDIChannelStatusParam read;
    QVERIFY(CXmlSerializer::FromXml(answer, &read));
    // The checker's figures are the camera's configured encoder: without a frame of the stream
    // none of them is given out, only the firmware.
    const QList<std::pair<int, QString>> expected = {
        {0x1, QStringLiteral("1")},
        {0x10000, QString()},
        {0x200000, QString()},
        {0x400000, QString()},
        {0x800000, QString()},
        {0x1000000, QString()},
        {0x8000000, QStringLiteral("1.2.3")},
    };
    // The count is checked before the loop because expected is indexed by position; an extra item
    // would otherwise read past its end. The order of the items is part of what is tested.
    QCOMPARE(int(read.StatusItems.size()), expected.size());
    int i = 0;
    for (const CXDIChannelStatus &item : read.StatusItems) {
        QCOMPARE(item.Channel, 0);
        QCOMPARE(item.StatusType, expected[i].first);
        QCOMPARE(item.Value, expected[i].second);
        ++i;
    }

    f.live.SetLastStatusTime(QDateTime::currentDateTime().addSecs(-5));
    QCOMPARE(f.live.ChannelStatusText(text, &answer), 0);
    // A request that is not XML still uses up the interval.
    f.live.SetLastStatusTime(QDateTime::currentDateTime().addSecs(-11));
    // The 11 s make this request due, so its 0 comes from the bad XML. The valid request that
    // follows then gets 0 because the broken one restarted the interval.
    QCOMPARE(f.live.ChannelStatusText(QStringLiteral("<broken"), &answer), 0);
    QCOMPARE(f.live.ChannelStatusText(text, &answer), 0);
}

void tst_CameraPlugin::streamGaugeMeasuresWhatArrives_data()
{
    QTest::addColumn<int>("frames"); // video frames of 5000 bytes, 40 ms apart from 0 ms
    QTest::addColumn<qint64>("readAt");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("kbps");
    // An empty gauge must say that it has no reading, not that it reads zero. The two figures in
    // the rows marked false are placeholders and are not compared.
    QTest::newRow("nothing arrived") << 0 << qint64(3000) << false << 0 << 0;
    // The last of 40 frames is at 39 x 40 = 1560 ms, which does not complete the first period; the
    // 60 frames of the next row, read at 2400 ms, do.
    QTest::newRow("less than a period") << 40 << qint64(1600) << false << 0 << 0;
    // One frame per 40 ms is 25 a second, and 5000 bytes x 8 x 25 = 1,000,000 bit/s. The expected
    // 1000 thus fixes a kilobit at 1000 bits; with 1024 it would be 976.
    QTest::newRow("a period at 25 fps") << 60 << qint64(2400) << true << 25 << 1000;
    // The last frame is at 59 x 40 = 2360 ms, so this reads 1 ms past the stale limit. Using the
    // constant keeps the row right if the limit is changed.
    QTest::newRow("stopped long ago") << 60 << qint64(2360 + CStreamGauge::kStaleMsec + 1) << false << 0 << 0;
}

void tst_CameraPlugin::streamGaugeMeasuresWhatArrives()
{
    QFETCH(int, frames);
    QFETCH(qint64, readAt);
    QFETCH(bool, valid);
    QFETCH(int, fps);
    QFETCH(int, kbps);
    // The gauge is given its times as arguments, so seconds of stream are measured without
    // waiting.
    CStreamGauge gauge;
    for (int i = 0; i < frames; ++i)
        gauge.AddVideo(40 * i, 5000, 640, 360, XDI_VIDEO_CODEC_H264);
    const CStreamGauge::Reading reading = gauge.Read(readAt);
    QCOMPARE(reading.valid, valid);
    if (!valid)
        return;
    QCOMPARE(reading.framesPerSecond, fps);
    QCOMPARE(reading.kilobitsPerSecond, kbps);
    QCOMPARE(reading.resolution, QStringLiteral("640x360"));
    QCOMPARE(reading.codec, QStringLiteral("H264"));
    gauge.Reset();
    // Read at the same moment as the valid reading above, so only the reset can have made it
    // invalid.
    QVERIFY(!gauge.Read(readAt).valid);
}

void tst_CameraPlugin::streamSelection_data()
{
    QTest::addColumn<QList<int>>("calls"); // 0..2: SetStreamType(type); 10/11: SetStreamType(false/true)
    QTest::addColumn<int>("requested");
    QTest::newRow("automatic, large layout") << QList<int> {2, 11} << 1;
    QTest::newRow("automatic, small layout") << QList<int> {2, 10} << 0;
    // A fixed choice wins over the layout: the large layout would ask for the second stream only
    // in automatic mode.
    QTest::newRow("fixed first stays") << QList<int> {0, 11} << 0;
    QTest::newRow("fixed second") << QList<int> {1, 10} << 1;
    // The layout arrives before automatic is chosen, so it has to be remembered and applied when
    // the mode changes.
    QTest::newRow("automatic follows the last layout") << QList<int> {10, 2} << 0;
}

void tst_CameraPlugin::streamSelection()
{
    QFETCH(QList<int>, calls);
    QFETCH(int, requested);
    LiveFixture f;
    for (int call : calls) {
        // SetStreamType has a bool overload for the layout and an enum overload for the mode. An
        // int converts to bool but not to an enum, so without the cast in the other branch a mode
        // would silently be taken for a layout: 2 would mean true.
        if (call >= 10)
            f.live.SetStreamType(call == 11);
        else
            f.live.SetStreamType(XDI_LIVE_STREAM_TYPE(call));
    }
    QCOMPARE(int(f.live.GetLiveManager()->GetRequestedStream()), requested);
}

void tst_CameraPlugin::switchWaitsForAKeyFrameOfTheNewStream()
{
    LiveFixture f;
    CLiveManager *manager = f.live.GetLiveManager();
    manager->SetStreamType(XDI_LIVE_STREAM_FIRST);
    // The first stream is the delivered one from the start, so even a P-frame passes.
    feed(manager, 0, true, XDI_FRAME_P, 640);
    feed(manager, 1, true, XDI_FRAME_I, 320); // not asked for: dropped
    // This changes the requested stream; the delivered one stays the first until a key frame of
    // the second arrives. Until then the second stream's P-frame and its audio are both dropped,
    // since a decoder cannot start on a P-frame.
    manager->SetStreamType(XDI_LIVE_STREAM_SECOND);
    feed(manager, 1, true, XDI_FRAME_P, 320);
    feed(manager, 1, false);
    feed(manager, 0, true, XDI_FRAME_P, 640); // still delivered until the switch
    // The switch happens on this frame, and the frame itself is delivered. From here the first
    // stream is dropped, even its key frame on the next line, and the second stream's audio gets
    // through.
    feed(manager, 1, true, XDI_FRAME_I, 320);
    feed(manager, 0, true, XDI_FRAME_I, 640);
    feed(manager, 1, false);
    QCOMPARE(manager->GetDeliveredStream(), XDI_LIVE_STREAM_SECOND);
    const QList<std::pair<uint32_t, uint32_t>> expected = {
        {XDI_STREAM_DATA_VIDEO, 640u},
        {XDI_STREAM_DATA_VIDEO, 640u},
        {XDI_STREAM_DATA_VIDEO, 320u},
        {XDI_STREAM_DATA_AUDIO, 0u},
    };
    // Of the eight frames fed, four are expected: the first stream's two P-frames (640), the key
    // frame that switches (320) and the audio after it, recorded with height 0.
    QList<std::pair<uint32_t, uint32_t>> delivered;
    for (const CameraFrame &frame : f.received.framesFrom(0))
        delivered << std::make_pair(frame.dataType, frame.height);
    QCOMPARE(delivered, expected);
}

void tst_CameraPlugin::framesAreAssembledOnlyWhileTheProgramTakesThem()
{
    // The program takes its stream handler off while nothing shows the stream (a hidden wall)
    // and registers it again before it shows it.
    LiveFixture f;
    CLiveManager *manager = f.live.GetLiveManager();
    manager->SetStreamType(XDI_LIVE_STREAM_FIRST);
    // The fixture has registered a stream handler, so being wanted depends here on the selection
    // alone.
    QVERIFY(manager->IsStreamWanted(XDI_LIVE_STREAM_FIRST));
    QVERIFY(!manager->IsStreamWanted(XDI_LIVE_STREAM_SECOND));
    f.live.UnregisterStreamHandler(cameraOnStream, &f.received);
    QVERIFY(!manager->IsStreamWanted(XDI_LIVE_STREAM_FIRST));
    f.live.RegisterStreamHandler(cameraOnStream, &f.received);
    // Registering again is enough: the selection outlived the time without a handler, so the first
    // stream is wanted again and the second still is not.
    QVERIFY(manager->IsStreamWanted(XDI_LIVE_STREAM_FIRST));
    QVERIFY(!manager->IsStreamWanted(XDI_LIVE_STREAM_SECOND));
}

void tst_CameraPlugin::cameraEventsAreHeldOffPerKind()
{
    LiveFixture f;
    CLiveManager *manager = f.live.GetLiveManager();
    // The hold-off runs on real time, so the five calls below have to fall within its 3 s; a pause
    // between them would let motion through again.
    _MetaDataParam motion;
    motion.bMotion = true;
    manager->onMetaData(motion);
    manager->onMetaData(motion); // within 3 s: held off
    _MetaDataParam all;
    all.bMotion = all.bTamper = all.bDigitalInput = true;
    manager->onMetaData(all); // motion still held off; alarm input and then kind 1 pass: one message
    manager->onMetaData(all); // every kind held off now
    manager->onMetaData(_MetaDataParam());

    const QList<CameraNotice> events = f.received.ofType(XDI_MSG_EVENT);
    // Five calls, two messages: the first motion (type 2), then the call with all flags, which
    // reports type 1 because motion is still held off. The repeats and the call with no flag set
    // add nothing.
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[0].event.eventType, 2u);
    QCOMPARE(events[1].event.eventType, 1u);
    for (const CameraNotice &notice : events) {
        QCOMPARE(notice.event.value, 3000);
        QCOMPARE(notice.event.value2, -1);
        QCOMPARE(notice.event.channel, 0);
        QCOMPARE(notice.event.eventTime, 0);
    }
}

void tst_CameraPlugin::deviceServiceUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("storedPort");
    // A port written in the address wins over the port argument, both in the URL and in the stored
    // port.
    QTest::newRow("port in the address") << "127.0.0.1:8080" << 80 << "http://127.0.0.1:8080/onvif/device_service"
                                         << 8080;
    // Port 80 is the HTTP default and is left out of the URL, while the stored port still says 80.
    QTest::newRow("default web port") << "127.0.0.1" << 80 << "http://127.0.0.1/onvif/device_service" << 80;
    QTest::newRow("other web port") << "127.0.0.1" << 8000 << "http://127.0.0.1:8000/onvif/device_service" << 8000;
    // Text that is no number gives port 0, and that 0 is kept: the port argument does not step in.
    QTest::newRow("port not a number") << "127.0.0.1:abc" << 80 << "http://127.0.0.1:0/onvif/device_service" << 0;
}

void tst_CameraPlugin::deviceServiceUrl()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, url);
    QFETCH(int, storedPort);
    LiveFixture f;
    CLiveManager *manager = f.live.GetLiveManager();
    // Connect succeeds with no camera present; it stores the settings and sets the device checker
    // going without waiting for an answer.
    QVERIFY(manager->Connect(address, port, QStringLiteral("admin"), QStringLiteral("secret")));
    QCOMPARE(manager->GetURL(), url);
    QCOMPARE(manager->GetPort(), storedPort);
    QCOMPARE(manager->GetAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(manager->GetID(), QStringLiteral("admin"));
    QVERIFY(!manager->GetDeviceChecker()->isPause());
    manager->Disconnect();
    QVERIFY(manager->GetDeviceChecker()->isPause());
}

void tst_CameraPlugin::connectWhileStreamsOpen()
{
    // The program's poller connects while its GUI thread opens streams (run under
    // AddressSanitizer). Nothing listens at the address: every connection is refused.
    LiveFixture fixture;
    // Listening on port 0 lets the system pick a free port. Closing the probe then leaves an
    // address where connections are refused quickly instead of timing out.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    auto connectXml = [&](int i) {
        CXDILiveConnParam param;
        param.Address = address;
        param.Port = 554;
        // The web port alternates between 80 and 81 and the user and password carry the index, so
        // successive records differ and a mixture of two of them would show.
        param.Webport = 80 + i % 2;
        param.User = QStringLiteral("user%1").arg(i);
        param.Password = QStringLiteral("password%1").arg(i);
        return CXmlSerializer::ToXml(&param);
    };
    QVERIFY(fixture.live.Connect(connectXml(0)));
    std::atomic<bool> stop {false};
    // The thread works on this function's locals by reference. Do not put a QVERIFY between here
    // and the join: a failing one returns at once, and destroying a thread that is still joinable
    // ends the program.
    std::thread poller([&] {
        for (int i = 1; i <= 400; ++i)
            fixture.live.Connect(connectXml(i));
        stop = true;
    });
    CXDILiveStreamParam stream;
    stream.StreamDataType = XDI_STREAM_DATA_VIDEO;
    stream.Channel = 0;
    stream.Protocol = QStringLiteral("HTTP");
    stream.URL1 = QStringLiteral("/first");
    stream.URL2 = QStringLiteral("/second");
    const QString streamXml = CXmlSerializer::ToXml(&stream);
    int opened = 0;
    while (!stop)
        opened += fixture.live.OpenStream(streamXml) ? 1 : 0;
    poller.join();
    // Guards the test itself: with no successful open while the poller was running, the two
    // threads would not have met and a pass would mean nothing.
    QVERIFY(opened > 0);
    // Read after the join, so the poller's last record must be the one in force, and whole: user,
    // password and web port all from i = 400, where 80 + 400 % 2 = 80.
    const CXDILiveConnParam last = fixture.live.GetConnParam();
    QCOMPARE(last.User, QStringLiteral("user400"));
    QCOMPARE(last.Password, QStringLiteral("password400"));
    QCOMPARE(last.Webport, 80);
    fixture.live.Disconnect();
}

// PTZ and trigger requests this plug-in sends nowhere report that nothing was done.
void tst_CameraPlugin::commandsNothingCarriesOutAnswerFalse()
{
    LiveFixture f;
    _XDIPTZPANTILT panTilt;
    // Checked at both levels: the manager answers false, and the live object must pass that on as
    // 0 so the program does not take the command as carried out.
    QVERIFY(!f.live.GetLiveManager()->DoPTZ(&panTilt));
    QCOMPARE(f.live.DoPTZAction(&panTilt), 0);
    QVERIFY(!f.live.GetLiveManager()->GetDeviceChecker()->DoManualTrigger(0, 1));
    _XDITRIGGERBASE trigger;
    QCOMPARE(f.live.DoManualTrigger(&trigger), 0);
}

QTEST_GUILESS_MAIN(tst_CameraPlugin)
#include "tst_cameraplugin.moc"

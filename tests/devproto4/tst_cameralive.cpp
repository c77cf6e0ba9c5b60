// The camera plug-in from the program's side: the live adapter binds libDevProto4.so by its
// catalogue name and drives a camera made of GStreamer's RTSP server (two mounts: the JPEG one
// with G.711 audio as the first stream, in-band H.264 as the second) and the tests' own ONVIF
// device on the web port.
#include "CameraTestSupport.h"
#include "RtspPeer.h"

#include "../onvif/OnvifTestDevice.h"

#include "XDILiveAdapter.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTest>

#include <atomic>
#include <dlfcn.h>

namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("secret");
const QString kFirstStream = QStringLiteral("/jpeg"); // 640x480
const QString kSecondStream = QStringLiteral("/h264inband"); // 640x360
// The device checker looks every 5 s; a verdict may take two looks.
constexpr int kCheckMs = 15000;

} // namespace

class tst_CameraLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoStreamsEventsAndStatusThroughTheAdapter();
    void disconnectionAndExactlyOneReconnection();
    void frameHandlerClosesItsOwnObject();
    void httpTunnelsThroughTheWebPort_data();
    void httpTunnelsThroughTheWebPort();

private:
    bool connectCamera(CXDILiveAdapter &adapter, const QString &protocol = QStringLiteral("TCP"));

    RtspPeer m_rtsp;
    COnvifTestDevice m_onvif;
    CameraReceived m_received;
    bool m_havePeer = false;
    QString m_error;
};

void tst_CameraLive::initTestCase()
{
    m_havePeer = m_rtsp.start({}, &m_error);
    if (!m_havePeer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_error));
}

void tst_CameraLive::init()
{
    if (!m_havePeer)
        QSKIP(qPrintable(m_error));
    QVERIFY(m_rtsp.running());
    m_onvif.setCredentials(kUser, kPassword);
    QVERIFY(m_onvif.start());
    QMutexLocker locker(&m_received.lock);
    m_received.messages.clear();
    m_received.frames.clear();
}

void tst_CameraLive::cleanup()
{
    m_onvif.stop();
}

namespace {

// Once armed, the frame handler closes its own object and says it returned.
struct Closing
{
    XDIClose_t close = nullptr;
    unsigned long long handle = 0;
    std::atomic<int> frames {0};
    std::atomic<int> stage {0}; // 1 armed, 2 in the call, 3 returned
};

void onFrameClosing(unsigned long long, _XDISTREAMDATA *, void *context)
{
    auto *closing = static_cast<Closing *>(context);
    ++closing->frames;
    int armed = 1;
    if (!closing->stage.compare_exchange_strong(armed, 2))
        return;
    closing->close(&closing->handle);
    closing->stage = 3;
}

} // namespace

// A frame handler closes its own live object, through the exports: the close returns (the
// object was freed on the RTSP session's own thread, whose teardown joined that thread).
void tst_CameraLive::frameHandlerClosesItsOwnObject()
{
    void *plugin = dlopen(DEVPROTO4_PLUGIN, RTLD_NOW | RTLD_LOCAL); // never closed
    QVERIFY2(plugin, dlerror());
    const auto get = [plugin](const char *name) { return dlsym(plugin, name); };
    Closing closing;
    closing.close = reinterpret_cast<XDIClose_t>(get("XDIClose"));
    closing.handle = reinterpret_cast<XDICreate_t>(get("XDICreate"))(0);
    QVERIFY(closing.handle);
    reinterpret_cast<XDILIVE_RegisterHandler_t>(get("XDILIVE_RegisterHandler"))(
        closing.handle, 1, reinterpret_cast<void *>(&onFrameClosing), &closing);
    CXDILiveConnParam connection;
    connection.Address = QStringLiteral("127.0.0.1");
    connection.Port = m_rtsp.port();
    connection.Webport = m_onvif.port();
    connection.User = kUser;
    connection.Password = kPassword;
    QVERIFY(reinterpret_cast<XDILIVE_Connect_t>(get("XDILIVE_Connect"))(closing.handle,
                                                                        CXmlSerializer::ToXml(&connection)));
    CXDILiveStreamParam stream;
    stream.Channel = 0;
    stream.StreamDataType = XDI_STREAM_DATA_VIDEO;
    stream.URL1 = kFirstStream;
    stream.URL2 = kSecondStream;
    stream.Protocol = QStringLiteral("TCP");
    QVERIFY(reinterpret_cast<XDILIVE_OpenStream_t>(get("XDILIVE_OpenStream"))(closing.handle,
                                                                              CXmlSerializer::ToXml(&stream)));
    QVERIFY(waitUntil([&] { return closing.frames > 0; }, 20000));
    closing.stage = 1;
    if (!QTest::qWaitFor([&] { return closing.stage == 3; }, 20000))
        qFatal("the close made from the object's own frame handler does not return");
    QCOMPARE(closing.handle, 0ull);
}

bool tst_CameraLive::connectCamera(CXDILiveAdapter &adapter, const QString &protocol)
{
    if (!adapter.LoadBy(QString(), QStringLiteral("DevProto4"), QString()))
        return false;
    adapter.RegisterHandler(XDI_LIVE_HANDLER_MESSAGE, reinterpret_cast<void *>(&cameraOnMessage), &m_received);
    adapter.RegisterHandler(XDI_LIVE_HANDLER_STREAM, reinterpret_cast<void *>(&cameraOnStream), &m_received);
    return adapter.Connect(QStringLiteral("127.0.0.1"), m_rtsp.port(), m_onvif.port(), false, 0, 2, kUser, kPassword,
                           QString(), 0, false, 0, QString(), QString(), QString(), protocol)
        && adapter.OpenStream(XDI_STREAM_DATA_TYPE(XDI_STREAM_DATA_VIDEO | XDI_STREAM_DATA_AUDIO | 4), 0, kFirstStream,
                              kSecondStream, protocol);
}

void tst_CameraLive::twoStreamsEventsAndStatusThroughTheAdapter()
{
    QElapsedTimer sinceCreation;
    sinceCreation.start();
    CXDILiveAdapter adapter;
    QVERIFY(connectCamera(adapter));
    const QList<CameraNotice> opened = m_received.ofType(XDI_MSG_STREAM_OPENED);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].channel, 0);
    QCOMPARE(opened[0].mask, 7);

    // The first stream is delivered: JPEG video and its audio.
    auto sawFirstStream = [this] {
        bool video = false, audio = false;
        for (const CameraFrame &frame : m_received.framesFrom(0)) {
            video = video || (frame.dataType == XDI_STREAM_DATA_VIDEO && frame.height == 480);
            audio = audio || frame.dataType == XDI_STREAM_DATA_AUDIO;
        }
        return video && audio;
    };
    QVERIFY(waitUntil(sawFirstStream, 20000));
    QVERIFY(adapter.IsStreamOpened(XDI_STREAM_DATA_VIDEO, 0));
    QVERIFY(waitUntil([this] { return m_received.count(XDI_MSG_CONNECTED) == 1; }, kCheckMs));
    QVERIFY(adapter.IsConnected());

    // A camera event becomes a device-event message of kind 2 (motion).
    m_onvif.queueEvent(COnvifTestDevice::MotionEvent());
    QVERIFY(waitUntil([this] { return m_received.count(XDI_MSG_EVENT) > 0; }, 20000));
    QCOMPARE(m_received.ofType(XDI_MSG_EVENT).first().eventType, 2u);

    // The switch to the second stream happens at its first key frame, and then only it flows.
    const int before = m_received.frameCount();
    adapter.SetStreamType(XDI_LIVE_STREAM_SECOND);
    auto firstOfSecond = [&] {
        const QList<CameraFrame> frames = m_received.framesFrom(before);
        for (int i = 0; i < frames.size(); ++i) {
            if (frames[i].height == 360)
                return before + i;
        }
        return -1;
    };
    QVERIFY(waitUntil([&] { return firstOfSecond() >= 0; }, 20000));
    const int switchedAt = firstOfSecond();
    QTest::qWait(1000);
    const QList<CameraFrame> after = m_received.framesFrom(switchedAt);
    QCOMPARE(after.first().frameType, uint32_t(XDI_FRAME_I));
    for (const CameraFrame &frame : after) {
        QVERIFY(frame.dataType == XDI_STREAM_DATA_VIDEO);
        QCOMPARE(frame.height, 360u);
    }

    // Channel status from what the checker learnt over ONVIF (answered 10 s after creation).
    QTest::qWait(int(qMax<qint64>(0, 10500 - sinceCreation.elapsed())));
    std::list<CXDIChannelStatus> status;
    QVERIFY(adapter.GetChannelStatus(XDI_CHANNEL_CAMERA, 1, XDI_CHANNEL_STATUS_NONE, &status));
    QCOMPARE(int(status.size()), 7);
    QCOMPARE(status.front().Value, QStringLiteral("1"));
    const auto codec = std::find_if(status.begin(), status.end(),
                                    [](const CXDIChannelStatus &item) { return item.StatusType == 0x800000; });
    QVERIFY(codec != status.end());
    QCOMPARE(codec->Value, QStringLiteral("H264"));

    adapter.CloseStream(XDI_STREAM_DATA_VIDEO, 0);
    const QList<CameraNotice> closed = m_received.ofType(XDI_MSG_STREAM_CLOSED);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed[0].channel, 0);
    QCOMPARE(closed[0].mask, int(XDI_STREAM_DATA_VIDEO));
    QTest::qWait(500);
    const int stopped = m_received.frameCount();
    QTest::qWait(1000);
    QCOMPARE(m_received.frameCount(), stopped);
    QVERIFY(!adapter.IsStreamOpened(XDI_STREAM_DATA_VIDEO, 0));
    adapter.Unload();
}

void tst_CameraLive::disconnectionAndExactlyOneReconnection()
{
    CXDILiveAdapter adapter;
    QVERIFY(connectCamera(adapter));
    QVERIFY(waitUntil([this] { return m_received.count(XDI_MSG_CONNECTED) == 1 && m_received.frameCount() > 0; },
                      kCheckMs + 5000));

    // The camera goes away; both servers keep their ports meanwhile, so that it can come back on
    // them while other tests start servers.
    QVERIFY(m_rtsp.suspend());
    QVERIFY(m_onvif.suspend());
    QVERIFY(waitUntil([this] { return m_received.count(XDI_MSG_DISCONNECTED) > 0; }, kCheckMs));
    QCOMPARE(m_received.ofType(XDI_MSG_DISCONNECTED).first().param2, 8);
    QVERIFY(!adapter.IsConnected());

    // And comes back on the same ports: one new session per stream, one "connected".
    const int mark = m_rtsp.mark();
    QVERIFY(m_rtsp.resume());
    QVERIFY(m_onvif.resume());
    const int framesBefore = m_received.frameCount();
    QVERIFY(waitUntil([&] { return m_received.count(XDI_MSG_CONNECTED) == 2; }, kCheckMs + 10000));
    QVERIFY(waitUntil([&] { return m_received.frameCount() > framesBefore; }, kCheckMs));
    QTest::qWait(6000); // one more check
    QCOMPARE(m_received.count(XDI_MSG_CONNECTED), 2);
    QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).size(), 2);
    adapter.Unload();
}

void tst_CameraLive::httpTunnelsThroughTheWebPort_data()
{
    QTest::addColumn<bool>("streaming"); // the device's RTSP port behind its web port serves
    QTest::newRow("RTSP behind the web port") << true;
    QTest::newRow("nothing behind the web port") << false;
}

// "HTTP" tunnels RTSP through the camera's web port, as cameras serve it there, and the channel
// status gives the figures of the frames that arrive, or none: never the configured encoder's
// (1920x1080 at 25 fps on the test device). A camera whose tunnel brings nothing reads lost.
void tst_CameraLive::httpTunnelsThroughTheWebPort()
{
    QFETCH(bool, streaming);
    quint16 closed = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closed = probe.serverPort();
    }
    m_onvif.setStreamUriBase(QStringLiteral("rtsp://127.0.0.1:%1/").arg(streaming ? m_rtsp.port() : closed));
    QElapsedTimer sinceCreation;
    sinceCreation.start();
    CXDILiveAdapter adapter;
    QVERIFY(connectCamera(adapter, QStringLiteral("HTTP")));
    const auto tunnelled = [this](const QString &half) {
        for (const COnvifTestDevice::Request &request : m_onvif.requests()) {
            if (request.action == half && request.path == kFirstStream)
                return true;
        }
        return false;
    };
    QVERIFY(waitUntil([&] { return tunnelled(QStringLiteral("TunnelGET")); }, 20000));
    const auto firstStreamVideo = [this] {
        for (const CameraFrame &frame : m_received.framesFrom(0)) {
            if (frame.dataType == XDI_STREAM_DATA_VIDEO && frame.height == 480)
                return true;
        }
        return false;
    };
    if (streaming) {
        QVERIFY(waitUntil(firstStreamVideo, 20000));
        QVERIFY(tunnelled(QStringLiteral("TunnelPOST")));
    }
    if (streaming) {
        QVERIFY(waitUntil([this] { return m_received.count(XDI_MSG_CONNECTED) == 1; }, kCheckMs));
    } else {
        // A stream that never brings a frame is the picture lost, however the web port answers.
        QVERIFY(waitUntil([this] { return m_received.count(XDI_MSG_DISCONNECTED) > 0; }, kCheckMs + 10000));
        QCOMPARE(m_received.count(XDI_MSG_CONNECTED), 0);
    }

    QTest::qWait(int(qMax<qint64>(0, 10500 - sinceCreation.elapsed())));
    std::list<CXDIChannelStatus> status;
    QVERIFY(waitUntil([&] { return adapter.GetChannelStatus(XDI_CHANNEL_CAMERA, 1, XDI_CHANNEL_STATUS_NONE, &status); },
                      15000));
    QString figures;
    for (const CXDIChannelStatus &item : status) {
        if (item.StatusType == 0x200000 || item.StatusType == 0x400000 || item.StatusType == 0x800000
            || item.StatusType == 0x1000000)
            figures += item.Value + QLatin1Char('|');
    }
    if (streaming) {
        QVERIFY2(figures.contains(QLatin1String("|JPEG|640x480|")), qPrintable(figures));
        QVERIFY2(!figures.startsWith(QLatin1String("0|")) && !figures.startsWith(QLatin1Char('|')),
                 qPrintable(figures));
    } else {
        QVERIFY(!firstStreamVideo());
        QCOMPARE(figures, QStringLiteral("||||"));
    }
    adapter.Unload();
}

QTEST_GUILESS_MAIN(tst_CameraLive)
#include "tst_cameralive.moc"

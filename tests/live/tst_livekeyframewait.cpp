#include "LivePanel.h"

#include "LighttpdPeer.h"
#include "RtspPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Events/DeviceEventManager.h"
#include "MainFrameProbe.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// A live tile of a camera whose key frames are 15 s apart (the real RTSP server's /h264gop15),
// judged by the panel's once-a-second state pass on a clock moved by hand: after the panel is
// shown again its stream waits up to a whole key-frame interval for a picture while its frames
// arrive, and says nothing of a lost stream meanwhile; once the server stops sending, the tile
// says "Disconnect" within the panel's 10 s wait.

using REZEZIVED2::LivePanel;

namespace {

constexpr int kCameraModel = 6; // the catalogue's maker camera, served by the camera plug-in
constexpr int kTile = 0;
const QString kMount = QStringLiteral("/h264gop15");

class ManualClock : public REZEZIVED2::IPanelClock
{
public:
    ManualClock() { now = CurrentTimeB64(); }
    __timeb64 Now() override { return now; }
    int StartTimer(QObject *, int) override { return ++lastId; }
    void KillTimer(QObject *, int) override { }
    __timeb64 now;
    int lastId = 9000;
};

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

class tst_LiveKeyFrameWait : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void flowingStreamWaitsForItsKeyFrameWithoutDisconnect();

private:
    quint64 arrived() const;
    // One pass of the panel's state timer, a second later on its clock.
    void pass();

    QTemporaryDir m_root;
    QTemporaryDir m_web;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QGlobalConfig *m_hub = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    ManualClock m_clock;
    std::unique_ptr<LivePanel> m_panel;
    RtspPeer m_rtsp;
    LighttpdPeer m_lighttpd;
    TySpDeviceInfo m_camera;
    CXDIManage *m_session = nullptr;
    QString m_peerError;
};

void tst_LiveKeyFrameWait::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(m_web.isValid());
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QVERIFY(QDir().mkpath(m_web.filePath(QStringLiteral("docroot"))));
    QFile config(m_web.filePath(QStringLiteral("docroot/config.txt")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("model=gate\nhttps_mode=HTTP\n");
    config.close();
    QString error;
    if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, &error))
        m_peerError = error;
    else if (!m_rtsp.start({}, &error))
        m_peerError = error;
    if (!m_peerError.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(m_peerError));
        QSKIP(qPrintable(m_peerError));
    }

    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    m_hub->init();
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;

    m_camera.reset(new DEVICE_INFO);
    m_camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    m_camera->SetXDIModelID(kCameraModel);
    m_camera->SetDeviceName(QStringLiteral("yard camera"));
    m_camera->SetAddress(QStringLiteral("127.0.0.1"));
    m_camera->SetHTTPPort(unsigned(m_lighttpd.port()));
    m_camera->SetStreamPort(unsigned(m_rtsp.port()));
    m_camera->SetEnableSSL(false);
    m_camera->SetLoginID(QStringLiteral("admin"));
    m_camera->SetLoginPassword(QStringLiteral("secret"));
    m_camera->SetProtocolType(2);
    _DEVICE_STREAM_INFO stream;
    stream.strUrl = QStringLiteral("rtsp://127.0.0.1:%1%2").arg(m_rtsp.port()).arg(kMount);
    m_camera->streamProfiles.insert(0, stream);
    m_camera->streamProfiles.insert(1, stream);
    m_camera->SetHighStream(0);
    m_camera->SetLowStream(1);
    QVERIFY(m_hub->CreateDevice(m_camera, true, false));

    CXDIManager *registry = GetXDIManager();
    registry->SetGlobalConfig(m_hub);
    m_hub->SetXDIManager(registry->GetHubInterface());
    m_session = registry->Add(PX_DEVICE_DOROZE_CAMERA, m_camera->GetGuid(), kCameraModel, false);
    QVERIFY(m_session);
    m_camera->SetManagerID(unsigned(m_session->GetManagerID()));
    QVERIFY(m_session->Connect(m_camera->GetAddress(), m_rtsp.port(), m_lighttpd.port(), m_camera->GetLoginID(),
                               m_camera->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false));
    QDeviceEventManager::GetInstance()->AddDeviceStatus(m_camera);
    CAppServices::GetInstance()->GetMMTimer()->Start();

    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->password = QStringLiteral("pw");
    user->authority = 8191;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);

    m_panel.reset(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
    m_panel->SetClock(&m_clock);
    m_panel->resize(800, 600);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void tst_LiveKeyFrameWait::cleanupTestCase()
{
    m_panel.reset();
    if (m_hub) {
        GetXDIManager()->DeleteAll();
        m_hub->SetXDIManager(nullptr);
    }
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
    m_rtsp.stop();
    m_lighttpd.stop();
}

quint64 tst_LiveKeyFrameWait::arrived() const
{
    quint64 frames = 0;
    bool awaiting = false;
    m_session->GetStreamArrivals(m_camera->GetGuid(), &frames, &awaiting);
    return frames;
}

void tst_LiveKeyFrameWait::pass()
{
    m_clock.now.time += 1;
    m_panel->slotEventTimer();
}

void tst_LiveKeyFrameWait::flowingStreamWaitsForItsKeyFrameWithoutDisconnect()
{
    int tile = kTile;
    QVERIFY(m_panel->DeviceConnectStream(tile, m_camera, true));
    // The server's pipeline starts with a key frame: the first picture comes at once, the next
    // key frame 15 s later.
    QVERIFY2(waitFor([this] { return m_panel->m_pDisplay->IsVideoOn(kTile); }, 30000), "no first picture");
    // The camera's checks report it connected: only the stream's own state is judged below.
    QVERIFY2(waitFor([this] { return m_camera->GetDeviceStatus() != TREE_CAMERA_DISCONNECTED; }, 30000),
             "the camera is never reported connected");
    pass();
    QVERIFY(!m_panel->m_pDisplay->IsDrawDisconnect(kTile));

    // The tab is left and shown again: the stream drops what it gets meanwhile and then waits
    // for the next key frame.
    m_panel->hide();
    QVERIFY(waitFor(
        [this] {
            quint64 frames = 0;
            bool awaiting = false;
            return m_session->GetStreamArrivals(m_camera->GetGuid(), &frames, &awaiting) && awaiting;
        },
        10000));
    pass();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QVERIFY(waitFor([this] { return m_session->GetStreamDisplayCount(m_camera->GetGuid()) == 1; }, 5000));
    const quint64 picturesAtShow = m_panel->m_pDisplay->GetPictureCount(kTile);
    // Twelve passes, one a second on the panel's clock, each after frames arrived: more than the
    // panel's wait, in far less real time than the key-frame interval.
    for (int i = 0; i < 12; ++i) {
        const quint64 before = arrived();
        QVERIFY2(waitFor([&] { return arrived() > before; }, 10000), "the camera's frames stopped");
        pass();
        QVERIFY2(!m_panel->m_pDisplay->IsDrawDisconnect(kTile), qPrintable(QStringLiteral("pass %1").arg(i)));
    }
    quint64 frames = 0;
    bool awaiting = false;
    QVERIFY(m_session->GetStreamArrivals(m_camera->GetGuid(), &frames, &awaiting));
    // The case shown: no picture since the show, the stream still waiting for its key frame.
    QVERIFY2(awaiting && m_panel->m_pDisplay->GetPictureCount(kTile) == picturesAtShow,
             "the next key frame came before the passes ended: nothing was judged");

    // The server stops sending, the connection stays: within the panel's wait the tile says so.
    QVERIFY(m_rtsp.stall(kMount));
    quint64 last = arrived();
    QVERIFY(waitFor(
        [&] {
            QTest::qWait(300);
            const quint64 now = arrived();
            const bool still = now == last;
            last = now;
            return still;
        },
        10000));
    pass(); // the frames that came before the stop
    bool said = false;
    for (int i = 0; i < 11 && !said; ++i) {
        pass();
        said = m_panel->m_pDisplay->IsDrawDisconnect(kTile);
    }
    QVERIFY2(said, "a stopped stream never said \"Disconnect\"");
    m_panel->CloseStream(kTile);
}

QTEST_MAIN(tst_LiveKeyFrameWait)
#include "tst_livekeyframewait.moc"

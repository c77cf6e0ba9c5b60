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

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>
#include <QTimerEvent>

#include <functional>
#include <memory>

// Event spots end to end: a camera stored in a real configuration database, probed on lighttpd
// and streamed by the real RTSP server, is put on a live panel's event spot by an event notice,
// coloured by its recent events, and let go once its hold has run out and 3 s passed without
// events. The panel's clock is moved by hand, so the hold costs no waiting; the stream is real.

using REZEZIVED2::LivePanel;

namespace {

constexpr int kCameraModel = 6; // the catalogue's maker camera, served by the camera plug-in
constexpr int kPictureMs = 30000;
constexpr int kSpot = 5;
constexpr int kPlainTile = 0;

class ManualClock : public REZEZIVED2::IPanelClock
{
public:
    ManualClock() { now = CurrentTimeB64(); }
    __timeb64 Now() override { return now; }
    int StartTimer(QObject *, int) override
    {
        running.insert(++lastId);
        return lastId;
    }
    void KillTimer(QObject *, int id) override { running.remove(id); }
    __timeb64 now;
    QSet<int> running;
    int lastId = 9000;
};

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

#define REQUIRE_PEERS() \
    do { \
        if (!m_peerError.isEmpty()) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL(qPrintable(m_peerError)); \
            QSKIP(qPrintable(m_peerError)); \
        } \
    } while (0)

class tst_LiveEventSpots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void eventShowsTheCameraOnTheSpot();
    void recentEventsColourTheSpot_data();
    void recentEventsColourTheSpot();
    void spotIsLetGoOnceHoldAndQuietHavePassed();
    void exchangeMovesTheVideoAndTheSpotMark();

private:
    // One second on the panel's clock, and the spot's hold timer ticks.
    void tick();
    _NOTIFY_DEVICE_EVENT notice(int hold) const;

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
    QString m_key;
    CXDIManage *m_session = nullptr;
    QString m_peerError;
};

void tst_LiveEventSpots::initTestCase()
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
    if (!m_peerError.isEmpty())
        return;

    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    m_hub->init();
    m_hub->SetSkinLibrary(m_skin);
    m_container.m_pSkinEntry = m_skin;

    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetXDIModelID(kCameraModel);
    camera->SetDeviceName(QStringLiteral("gate camera"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(unsigned(m_lighttpd.port()));
    camera->SetStreamPort(unsigned(m_rtsp.port()));
    camera->SetEnableSSL(false);
    camera->SetLoginID(QStringLiteral("admin"));
    camera->SetLoginPassword(QStringLiteral("secret"));
    camera->SetProtocolType(2);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(m_rtsp.port());
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtsp.port());
    camera->streamProfiles.insert(0, high);
    camera->streamProfiles.insert(1, low);
    camera->SetHighStream(0);
    camera->SetLowStream(1);
    QVERIFY(m_hub->CreateDevice(camera, true, false));
    m_key = camera->GetGuid();

    CXDIManager *registry = GetXDIManager();
    registry->SetGlobalConfig(m_hub);
    m_hub->SetXDIManager(registry->GetHubInterface());
    m_session = registry->Add(PX_DEVICE_DOROZE_CAMERA, m_key, kCameraModel, false);
    QVERIFY(m_session);
    camera->SetManagerID(unsigned(m_session->GetManagerID()));
    QVERIFY(m_session->Connect(camera->GetAddress(), m_rtsp.port(), m_lighttpd.port(), camera->GetLoginID(),
                               camera->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false));
    QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);
    CAppServices::GetInstance()->GetMMTimer()->Start();

    // Every right: a tile's controls follow them, and nothing here is about rights.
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
    QVERIFY(m_panel->SetEventChannel(kSpot, true));
}

void tst_LiveEventSpots::cleanupTestCase()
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

void tst_LiveEventSpots::tick()
{
    m_clock.now.time += 1;
    const int id = m_panel->GetHoldTimerId(kSpot);
    if (!id)
        return;
    QTimerEvent event(id);
    QCoreApplication::sendEvent(m_panel.get(), &event);
}

_NOTIFY_DEVICE_EVENT tst_LiveEventSpots::notice(int hold) const
{
    _NOTIFY_DEVICE_EVENT event;
    event.nType = 2;
    event.strGuid = m_key;
    event.nValue = hold;
    event.strText = QStringLiteral("alarm in 1");
    event.nChannel = 0;
    return event;
}

void tst_LiveEventSpots::eventShowsTheCameraOnTheSpot()
{
    REQUIRE_PEERS();
    _NOTIFY_DEVICE_EVENT event = notice(2);
    m_panel->ViewEventChannel(&event);
    QCOMPARE(m_panel->GetDeviceID(kSpot), m_key);
    QCOMPARE(m_session->GetStreamCount(), 1);
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 1);
    QCOMPARE(m_panel->m_pDisplay->GetCaption(kSpot), QStringLiteral("gate camera"));
    QVERIFY2(waitFor([this] { return m_panel->m_pDisplay->IsVideoOn(kSpot); }, kPictureMs),
             "no picture on the event spot");
    const QSharedPointer<_CH_EVT_INFO> spot = m_panel->GetEventInfo(kSpot);
    QVERIFY(spot->bHoldRunning && spot->bShowing);
    QCOMPARE(spot->nHold, 2);
    QCOMPARE(spot->nInitial, 2);
    QCOMPARE(spot->strEventSecond, QStringLiteral("alarm in 1"));
    QVERIFY(m_clock.running.contains(m_panel->GetHoldTimerId(kSpot)));
}

void tst_LiveEventSpots::recentEventsColourTheSpot_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("state");
    QTest::newRow("2") << QList<int>({2}) << 3;
    QTest::newRow("2 and 4") << QList<int>({2, 4}) << 2;
}

void tst_LiveEventSpots::recentEventsColourTheSpot()
{
    REQUIRE_PEERS();
    QFETCH(QList<int>, types);
    QFETCH(int, state);
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    // Each row starts from a clean slate: the earlier row's events are out of the dwell time.
    m_clock.now.time += 10;
    // That is as long as the tile's no-picture bound, while the earlier row's passes ran only
    // milliseconds ago: the pass reads the tile starved unless a picture came since. The stream
    // plays; wait for its next picture rather than count on one landing in between.
    const quint64 pictures = m_panel->m_pDisplay->GetPictureCount(kSpot);
    QVERIFY2(waitFor([&] { return m_panel->m_pDisplay->GetPictureCount(kSpot) > pictures; }, kPictureMs),
             "no picture on the event spot");
    m_panel->slotEventTimer();
    QCOMPARE(m_panel->m_pDisplay->GetEventState(kSpot), 1);
    for (int type : types)
        events->UpdateEventInfo(m_key, XDI_EVENT_TYPE(type), &m_clock.now, 0, 0);
    m_panel->slotEventTimer();
    QCOMPARE(m_panel->m_pDisplay->GetEventState(kSpot), state);
    // The camera is connected and the plug-in reports it so: no disconnect mark.
    QVERIFY(!m_panel->m_pDisplay->IsDrawDisconnect(kSpot) || m_hub->GetDevice(m_key)->GetDeviceStatus() == 0);
}

void tst_LiveEventSpots::spotIsLetGoOnceHoldAndQuietHavePassed()
{
    REQUIRE_PEERS();
    // A fresh event with hold 2 on the camera already shown only moves its last-event time.
    _NOTIFY_DEVICE_EVENT event = notice(2);
    m_panel->ViewEventChannel(&event);
    const QSharedPointer<_CH_EVT_INFO> spot = m_panel->GetEventInfo(kSpot);
    QCOMPARE(spot->nRemaining, 2);
    tick();
    tick(); // the hold has run out, but the last event is 2 s old
    QCOMPARE(spot->nRemaining, 0);
    QCOMPARE(m_panel->GetDeviceID(kSpot), m_key);
    m_panel->ViewEventChannel(&event); // the device keeps its spot and its countdown
    QCOMPARE(spot->nRemaining, 0);
    tick();
    tick();
    QCOMPARE(m_panel->GetDeviceID(kSpot), m_key);
    QCOMPARE(m_session->GetStreamCount(), 1);
    tick(); // 3 s without events
    QCOMPARE(m_panel->GetDeviceID(kSpot), QString());
    QCOMPARE(m_session->GetStreamCount(), 0);
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 0);
    QVERIFY(!spot->bHoldRunning && !spot->bShowing);
    QCOMPARE(m_panel->GetHoldTimerId(kSpot), 0);
    QVERIFY(m_clock.running.isEmpty());
    QVERIFY(m_panel->IsEnableEventChannel(kSpot));
    // Nothing draws into the tile any more.
    QTest::qWait(300);
    m_panel->m_pDisplay->ClearVideo(kSpot);
    QTest::qWait(1000);
    QVERIFY(!m_panel->m_pDisplay->IsVideoOn(kSpot));
}

void tst_LiveEventSpots::exchangeMovesTheVideoAndTheSpotMark()
{
    REQUIRE_PEERS();
    _NOTIFY_DEVICE_EVENT event = notice(30);
    m_panel->ViewEventChannel(&event);
    QCOMPARE(m_panel->GetDeviceID(kSpot), m_key);
    QVERIFY(waitFor([this] { return m_panel->m_pDisplay->IsVideoOn(kSpot); }, kPictureMs));
    // Dragged onto an empty ordinary tile: the video and the spot mark move, the source closes.
    m_panel->slotExchangeChannel(kSpot, kPlainTile);
    QCOMPARE(m_panel->GetDeviceID(kPlainTile), m_key);
    QCOMPARE(m_panel->GetDeviceID(kSpot), QString());
    QVERIFY(m_panel->IsEnableEventChannel(kPlainTile));
    QVERIFY(!m_panel->IsEnableEventChannel(kSpot));
    QCOMPARE(m_session->GetStreamCount(), 1);
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 1);
    m_panel->m_pDisplay->ClearVideo(kPlainTile);
    QVERIFY2(waitFor([this] { return m_panel->m_pDisplay->IsVideoOn(kPlainTile); }, kPictureMs),
             "no picture on the tile the video moved to");
    m_panel->CloseStream(kPlainTile);
    QCOMPARE(m_session->GetStreamCount(), 0);
}

QTEST_MAIN(tst_LiveEventSpots)
#include "tst_liveeventspots.moc"

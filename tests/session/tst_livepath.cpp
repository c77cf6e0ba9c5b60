#include "XDILiveStream.h"
#include "XDIManage.h"
#include "XDIManager.h"

#include "LighttpdPeer.h"
#include "RtspPeer.h"
#include "Sqlite3Query.h"
#include "livestream/LiveStreamFixture.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "MainFrame/DispPanel.h"
#include "Session/AppServices.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "vistaro/Vistaro.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QIODevice>
#include <QTest>

#include <functional>
#include <memory>

// The live path end to end: a camera stored in a real configuration database, whose catalogue
// model leads to the camera plug-in, gets its session through the registry, is probed over HTTP
// on a real lighttpd behind Digest, connects, and shows the real RTSP server's stream in two
// tiles of a display panel; the server going away and coming back reaches the session, the
// activity log and the tiles.
class tst_LivePath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void storedCameraShowsItsStreamInTwoTiles();
    void hiddenPanelTakesNoFramesAndShowsAgainWhenShown();
    void clearingOneTileReleasesOnlyIt();
    void disconnectionIsLoggedAndTheStreamComesBack();
    void disconnectingTheStreamReleasesEverything();

private:
    bool waitFor(const std::function<bool()> &condition, int ms);
    int deviceLogRows(int kind);
    void requirePeers();

    QTemporaryDir m_root;
    QTemporaryDir m_web;
    std::unique_ptr<QGlobalConfig> m_hub;
    std::unique_ptr<CXDIManager> m_registry;
    std::unique_ptr<REZEZIVED2::DispPanel> m_panel;
    RtspPeer m_rtsp;
    LighttpdPeer m_lighttpd;
    int m_rtspPort = 0;
    QString m_key;
    CXDIManage *m_session = nullptr;
    QString m_peerError;
};

namespace {

// The device checker looks every 5 s and may need two looks for a verdict.
constexpr int kVerdictMs = 30000;
constexpr int kPictureMs = 30000;
// The catalogue's maker camera, served by the camera plug-in.
constexpr int kCameraModel = 6;
constexpr int kTileA = 0;
constexpr int kTileB = 1;

} // namespace

#define REQUIRE_PEERS() \
    do { \
        if (!m_peerError.isEmpty()) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL(qPrintable(m_peerError)); \
            QSKIP(qPrintable(m_peerError)); \
        } \
    } while (0)

bool tst_LivePath::waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

int tst_LivePath::deviceLogRows(int kind)
{
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(10000);
    const QString file = m_hub->GetWorkDir() + QLatin1Char('/') + Database::QActiveLogDatabase::kFileName;
    return Sqlite3Query(file,
                        QStringLiteral("SELECT count(*) FROM tlb_log WHERE category = '%1' AND log = %2 AND "
                                       "device_name = 'gate camera';")
                            .arg(int(Database::QActiveLogDatabase::CATEGORY_DEVICE))
                            .arg(kind))
        .toInt();
}

void tst_LivePath::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(m_web.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 command is not installed");
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());

    // The camera's web server answers the configuration probe behind a Digest login.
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
    else
        m_rtspPort = m_rtsp.port();
    if (!m_peerError.isEmpty())
        return;

    m_hub.reset(new QGlobalConfig);
    m_hub->init();
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetXDIModelID(kCameraModel);
    camera->SetDeviceName(QStringLiteral("gate camera"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(unsigned(m_lighttpd.port()));
    camera->SetStreamPort(unsigned(m_rtspPort));
    camera->SetEnableSSL(false);
    camera->SetLoginID(QStringLiteral("admin"));
    camera->SetLoginPassword(QStringLiteral("secret"));
    camera->SetProtocolType(2);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtspPort);
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/jpeg").arg(m_rtspPort);
    camera->streamProfiles.insert(0, high);
    camera->streamProfiles.insert(1, low);
    camera->SetHighStream(0);
    camera->SetLowStream(1);
    QVERIFY(m_hub->CreateDevice(camera, true, false));
    m_key = camera->GetGuid();
    // What the application would read back on its next start: the record is in the database.
    QCOMPARE(Sqlite3Query(m_hub->GetWorkDir() + QStringLiteral("/configDatabase.db3"),
                          QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name = 'gate camera';")),
             QStringLiteral("1"));

    m_registry.reset(new CXDIManager);
    m_registry->SetGlobalConfig(m_hub.get());
    m_hub->SetXDIManager(m_registry->GetHubInterface());
    QReconnectManager::GetInstance()->SetSessions(m_registry->GetReconnectInterface());
    QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);

    m_panel.reset(new REZEZIVED2::DispPanel(m_hub.get(), nullptr, nullptr, nullptr, 0));
    m_panel->resize(640, 480);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    CAppServices::GetInstance()->GetMMTimer()->Start();
}

void tst_LivePath::cleanupTestCase()
{
    if (m_registry) {
        m_registry->DeleteAll();
        QReconnectManager::GetInstance()->SetSessions(nullptr);
    }
    if (m_hub)
        m_hub->SetXDIManager(nullptr);
    m_registry.reset();
    m_panel.reset();
    QReconnectManager::DestroyInstance();
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
    if (Database::QActiveLogDatabase::GetInstance())
        Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    m_hub.reset();
    Database::QActiveLogDatabase::ReleaseInstance();
    m_rtsp.stop();
    m_lighttpd.stop();
}

void tst_LivePath::storedCameraShowsItsStreamInTwoTiles()
{
    REQUIRE_PEERS();
    m_session = m_registry->Add(PX_DEVICE_DOROZE_CAMERA, m_key, kCameraModel, false);
    QVERIFY(m_session);
    QVERIFY2(m_session->GetLiveAdapter()->IsReady(), "the catalogue did not lead to the camera plug-in");

    const TySpDeviceInfo camera = m_hub->GetDevice(m_key);
    QVERIFY(camera->GetConfigTxt().isEmpty());
    QVERIFY(m_session->Connect(camera->GetAddress(), m_rtspPort, m_lighttpd.port(), camera->GetLoginID(),
                               camera->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false));
    // The probe got past the Digest login and kept the device's configuration.
    QVERIFY(camera->GetConfigTxt().contains(QLatin1String("model=gate")));

    QVERIFY(m_session->ConnectRelayStream(m_key, 7, nullptr, nullptr));
    QCOMPARE(m_session->GetStreamCount(), 1);
    QVERIFY(m_session->SetDisplay(m_key, m_panel.get(), kTileA, false));
    QVERIFY(m_session->SetDisplay(m_key, m_panel.get(), kTileB, false));
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 2);

    QVERIFY2(waitFor([this] { return TileShowsPicture(m_panel.get(), kTileA); }, kPictureMs),
             "no picture in the first tile");
    QVERIFY2(waitFor([this] { return TileShowsPicture(m_panel.get(), kTileB); }, kPictureMs),
             "no picture in the second tile");
    // The plug-in's checker reports the camera connected once frames flow.
    QVERIFY(waitFor([this] { return deviceLogRows(DEVICE_LOG_CONNECT) == 1; }, kVerdictMs));
    QSharedPointer<_DEVSTATUS> status;
    QVERIFY(QDeviceEventManager::GetInstance()->GetDeviceStatus(m_key, status));
    QVERIFY(status->IsConnected());
}

void tst_LivePath::hiddenPanelTakesNoFramesAndShowsAgainWhenShown()
{
    REQUIRE_PEERS();
    QVERIFY(m_session);
    // Nothing shows the stream: the session stops taking the plug-in's frames.
    m_panel->hide();
    QVERIFY2(waitFor([this] { return !m_session->IsLiveStreamHandlerOn(); }, kPictureMs),
             "the hidden stream's frames are still taken");
    m_panel->m_pDisplay->ClearVideo(kTileA);
    m_panel->m_pDisplay->ClearVideo(kTileB);
    // Shown again, both tiles get pictures from the stream's next key frame on.
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QVERIFY2(waitFor([this] { return TileShowsPicture(m_panel.get(), kTileA) && TileShowsPicture(m_panel.get(), kTileB); },
                     kPictureMs),
             "no picture after the panel was shown again");
    QVERIFY(m_session->IsLiveStreamHandlerOn());
}

void tst_LivePath::clearingOneTileReleasesOnlyIt()
{
    REQUIRE_PEERS();
    QVERIFY(m_session);
    // True: the panel still has a bound tile.
    QVERIFY(m_session->ClearDisplay(m_key, m_panel.get(), kTileA, true, false, false));
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 1);
    // A picture already being decoded may still land once; after that, nothing does.
    QTest::qWait(300);
    m_panel->m_pDisplay->ClearVideo(kTileA);
    QVERIFY(!TileShowsPicture(m_panel.get(), kTileA));
    // The other tile goes on receiving pictures: clear it and it is drawn again.
    m_panel->m_pDisplay->ClearVideo(kTileB);
    QVERIFY(waitFor([this] { return TileShowsPicture(m_panel.get(), kTileB); }, kPictureMs));
    QTest::qWait(500);
    QVERIFY(!TileShowsPicture(m_panel.get(), kTileA));
}

void tst_LivePath::disconnectionIsLoggedAndTheStreamComesBack()
{
    REQUIRE_PEERS();
    QVERIFY(m_session);
    // The camera goes away and keeps its port, so that it can come back on it while other tests
    // start servers.
    QVERIFY(m_rtsp.suspend());
    QVERIFY2(waitFor([this] { return deviceLogRows(DEVICE_LOG_DISCONNECT) == 1; }, kVerdictMs),
             "the disconnection was not logged");
    QSharedPointer<_DEVSTATUS> status;
    QVERIFY(QDeviceEventManager::GetInstance()->GetDeviceStatus(m_key, status));
    QVERIFY(!status->IsConnected());
    QCOMPARE(m_hub->GetDevice(m_key)->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
    // The session keeps the stream and its tile while the camera is away.
    QCOMPARE(m_session->GetStreamCount(), 1);
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 1);

    QVERIFY(m_rtsp.resume());
    m_panel->m_pDisplay->ClearVideo(kTileB);
    QVERIFY2(waitFor([this] { return TileShowsPicture(m_panel.get(), kTileB); }, kVerdictMs + kPictureMs),
             "the stream did not come back");
    QVERIFY(waitFor([this] { return deviceLogRows(DEVICE_LOG_CONNECT) == 2; }, kVerdictMs));
}

void tst_LivePath::disconnectingTheStreamReleasesEverything()
{
    REQUIRE_PEERS();
    QVERIFY(m_session);
    m_session->DisconnectStream(m_key);
    QCOMPARE(m_session->GetStreamCount(), 0);
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 0);
    QVERIFY(!m_session->SetDisplay(m_key, m_panel.get(), kTileB, false));
    // Nothing draws into the tile any more.
    QTest::qWait(300);
    m_panel->m_pDisplay->ClearVideo(kTileB);
    QTest::qWait(1000);
    QVERIFY(!TileShowsPicture(m_panel.get(), kTileB));
}

QTEST_MAIN(tst_LivePath)
#include "tst_livepath.moc"

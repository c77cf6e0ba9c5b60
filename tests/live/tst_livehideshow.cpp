#include "LivePanel.h"

#include "LighttpdPeer.h"
#include "RtspPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "MainFrameProbe.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "TestRequire.h"
#include "vistaro/Vistaro.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Minimising and restoring a live panel end to end, without a sequence: a camera stored in a real
// configuration, probed on lighttpd and streamed by the real RTSP server. A minimised panel lets
// its stream go unless another panel still shows the camera; restored, it plays again.

using REZEZIVED2::LivePanel;

namespace {

constexpr int kCameraModel = 6; // the catalogue's maker camera, served by the camera plug-in
constexpr int kPictureMs = 30000;

} // namespace

class tst_LiveHideShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hiddenAloneTheStreamGoesAndComesBack();
    void hiddenBesideAnotherPanelTheStreamStays();

private:
    std::unique_ptr<LivePanel> shownPanel(int tabIndex);
    bool connectCamera(LivePanel &panel, int tile);

    QTemporaryDir m_root;
    QTemporaryDir m_web;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QGlobalConfig *m_hub = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    RtspPeer m_rtsp;
    LighttpdPeer m_lighttpd;
    QString m_key;
    CXDIManage *m_session = nullptr;
    QString m_peerError;
};

void tst_LiveHideShow::initTestCase()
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
    CAppServices::GetInstance()->GetMMTimer()->Start();

    // Every right: a tile's controls follow them, and nothing here is about rights.
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->password = QStringLiteral("pw");
    user->authority = 8191;
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
}

void tst_LiveHideShow::cleanupTestCase()
{
    if (m_hub) {
        GetXDIManager()->DeleteAll();
        m_hub->SetXDIManager(nullptr);
    }
    CAppServices::ReleaseInstance();
    m_rtsp.stop();
    m_lighttpd.stop();
}

std::unique_ptr<LivePanel> tst_LiveHideShow::shownPanel(int tabIndex)
{
    std::unique_ptr<LivePanel> panel(new LivePanel(m_hub, nullptr, &m_container, &m_callback, tabIndex));
    panel->resize(640, 480);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get()))
        return {};
    return panel;
}

bool tst_LiveHideShow::connectCamera(LivePanel &panel, int tile)
{
    TySpDeviceInfo camera = m_hub->GetDevice(m_key);
    return camera && panel.DeviceConnectStream(tile, camera, true);
}

void tst_LiveHideShow::hiddenAloneTheStreamGoesAndComesBack()
{
    RURIDURE_REQUIRE(m_peerError.isEmpty(), m_peerError);
    std::unique_ptr<LivePanel> panel = shownPanel(0);
    QVERIFY(panel);
    QVERIFY(connectCamera(*panel, 0));
    QTRY_VERIFY_WITH_TIMEOUT(panel->m_pDisplay->IsVideoOn(0), kPictureMs);

    int mark = m_rtsp.mark();
    panel->ExecuteHideAction();
    // The camera plug-in ends a stream by closing its connection.
    QVERIFY2(m_rtsp.waitForLine(mark, QStringLiteral("CLOSED"), QString(), kPictureMs),
             qPrintable(m_rtsp.linesSince(mark, QString()).join(QLatin1Char('\n')).right(800)));
    QCOMPARE(panel->GetDeviceID(0), m_key); // the tile keeps its camera
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 0);
    QCOMPARE(m_session->GetStreamCount(), 0);
    QVERIFY(!panel->m_pDisplay->IsVideoOn(0));

    mark = m_rtsp.mark();
    panel->ExecuteShowAction();
    QVERIFY2(m_rtsp.waitForLine(mark, QStringLiteral("REQUEST PLAY"), QString(), kPictureMs),
             qPrintable(m_rtsp.linesSince(mark, QString()).join(QLatin1Char('\n')).right(800)));
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 1);
    QTRY_VERIFY_WITH_TIMEOUT(panel->m_pDisplay->IsVideoOn(0), kPictureMs);
    panel->CloseStreamAll();
}

void tst_LiveHideShow::hiddenBesideAnotherPanelTheStreamStays()
{
    RURIDURE_REQUIRE(m_peerError.isEmpty(), m_peerError);
    std::unique_ptr<LivePanel> hidden = shownPanel(0);
    std::unique_ptr<LivePanel> other = shownPanel(1);
    QVERIFY(hidden && other);
    QVERIFY(connectCamera(*hidden, 0));
    QVERIFY(connectCamera(*other, 2));
    QTRY_VERIFY_WITH_TIMEOUT(hidden->m_pDisplay->IsVideoOn(0) && other->m_pDisplay->IsVideoOn(2), kPictureMs);
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 2);

    hidden->ExecuteHideAction();
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 1);
    QCOMPARE(m_session->GetStreamCount(), 1);
    // The other panel keeps getting pictures from the same stream.
    const quint64 before = other->m_pDisplay->GetPictureCount(2);
    QTRY_VERIFY_WITH_TIMEOUT(other->m_pDisplay->GetPictureCount(2) > before + 10, kPictureMs);
    QVERIFY(!hidden->m_pDisplay->IsVideoOn(0));

    hidden->ExecuteShowAction();
    QCOMPARE(m_session->GetStreamDisplayCount(m_key), 2);
    QTRY_VERIFY_WITH_TIMEOUT(hidden->m_pDisplay->IsVideoOn(0), kPictureMs);
    hidden->CloseStreamAll();
    other->CloseStreamAll();
}

QTEST_MAIN(tst_LiveHideShow)
#include "tst_livehideshow.moc"

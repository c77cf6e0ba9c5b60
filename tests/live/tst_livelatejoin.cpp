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
#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A live tile that takes a camera's other stream once it runs, its parameter sets only in the
// session description and its first key frame gone by unshown: the real RTSP server's SDP-only
// mounts, probed on lighttpd, drawn by a real live panel offscreen. The high stream is 1920 x 1080,
// the low one 320 x 240 with sets of its own under the same ids, so the decoder cannot make do
// with the high stream's: the first key frame the tile takes of the low stream must carry them.

using REZEZIVED2::LivePanel;

namespace {

constexpr int kCameraModel = 6; // the catalogue's maker camera, served by the camera plug-in
constexpr int kPictureMs = 30000;

} // namespace

class tst_LiveLateJoin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lowStreamTakenLateDecodes();

private:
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

void tst_LiveLateJoin::initTestCase()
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
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264sdponly").arg(m_rtsp.port());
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

void tst_LiveLateJoin::cleanupTestCase()
{
    if (m_hub) {
        GetXDIManager()->DeleteAll();
        m_hub->SetXDIManager(nullptr);
    }
    CAppServices::ReleaseInstance();
    m_rtsp.stop();
    m_lighttpd.stop();
}

void tst_LiveLateJoin::lowStreamTakenLateDecodes()
{
    RURIDURE_REQUIRE(m_peerError.isEmpty(), m_peerError);
    LivePanel panel(m_hub, nullptr, &m_container, &m_callback, 0);
    panel.resize(1600, 1000); // tiles larger than the low stream
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    TySpDeviceInfo camera = m_hub->GetDevice(m_key);
    QVERIFY(camera);
    int tile = 0;
    QVERIFY(panel.DeviceConnectStream(tile, camera, true));
    const auto pictureSize = [&panel] {
        QImage picture;
        QString name;
        return panel.m_pDisplay->GetImage(0, picture, name) ? picture.size() : QSize();
    };
    // Both streams run from the start, one shown; each switch starts at a key frame of the other,
    // whose first key frame went by unshown, and shows it at its own size.
    const struct
    {
        XDI_LIVE_STREAM_TYPE type;
        bool low;
    } switches[] = {{XDI_LIVE_STREAM_SECOND, true}, {XDI_LIVE_STREAM_FIRST, false}, {XDI_LIVE_STREAM_SECOND, true}};
    for (const auto &to : switches) {
        m_session->SetStreamType(to.type);
        const auto onStream = [&] {
            const QSize size = pictureSize();
            return to.low ? size == QSize(320, 240) : size.width() > 320;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(onStream(),
                                  qPrintable(QStringLiteral("stream %1 shows %2x%3")
                                                 .arg(int(to.type))
                                                 .arg(pictureSize().width())
                                                 .arg(pictureSize().height())),
                                  kPictureMs);
        const quint64 shown = panel.m_pDisplay->GetPictureCount(0);
        QTRY_VERIFY_WITH_TIMEOUT(panel.m_pDisplay->GetPictureCount(0) > shown + 10, kPictureMs);
        QVERIFY(onStream());
    }
    panel.CloseStreamAll();
    QTRY_COMPARE_WITH_TIMEOUT(m_session->GetStreamCount(), 0, kPictureMs);
}

QTEST_MAIN(tst_LiveLateJoin)
#include "tst_livelatejoin.moc"

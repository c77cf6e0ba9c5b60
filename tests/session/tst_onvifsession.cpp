// An ONVIF camera's session with the real camera plug-in and the tests' ONVIF device: whatever web
// port its record holds, the camera's event stream and checks go to the device service it was read
// through, with that service's port.
#include "XDIManage.h"

#include "../onvif/OnvifTestDevice.h"

#include "Config/GlobalConfig.h"
#include "Events/DeviceEventManager.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The catalogue's ONVIF camera model, served by the camera plug-in.
constexpr int kOnvifCameraModel = 9;

} // namespace

class tst_OnvifSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eventsGoToTheDeviceService_data();
    void eventsGoToTheDeviceService();

private:
    QTemporaryDir m_root;
    std::unique_ptr<QGlobalConfig> m_hub;
};

void tst_OnvifSession::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    m_hub.reset(new QGlobalConfig);
    m_hub->init();
}

void tst_OnvifSession::cleanupTestCase()
{
    QDeviceEventManager::DestroyInstance();
    m_hub.reset();
}

void tst_OnvifSession::eventsGoToTheDeviceService_data()
{
    QTest::addColumn<bool>("webPortIsTheService");
    QTest::addColumn<bool>("serviceNamed");
    // The web port as Load read it; no service address stored.
    QTest::newRow("web port") << true << false;
    // The web port the form kept (80) after "No" to the port question; the service read by Load.
    QTest::newRow("service port") << false << true;
    // Both the same: nothing to add.
    QTest::newRow("both") << true << true;
}

void tst_OnvifSession::eventsGoToTheDeviceService()
{
    QFETCH(bool, webPortIsTheService);
    QFETCH(bool, serviceNamed);
    COnvifTestDevice device;
    device.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(device.start());

    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    camera->SetXDIModelID(kOnvifCameraModel);
    camera->SetDeviceName(QStringLiteral("porch"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(webPortIsTheService ? unsigned(device.port()) : 80u);
    if (serviceNamed)
        camera->SetOnvifServiceUri(QStringLiteral("http://127.0.0.1:%1/onvif/device_service").arg(device.port()));
    camera->SetStreamPort(1); // no video here
    camera->SetEnableSSL(false);
    camera->SetLoginID(QStringLiteral("admin"));
    camera->SetLoginPassword(QStringLiteral("secret"));
    camera->SetEnableEvent(true);
    QVERIFY(m_hub->CreateDevice(camera, false, false));
    QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);

    {
        // The device's own session, which takes its events: one without them opens no event stream.
        CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, camera->GetGuid(), kOnvifCameraModel, m_hub.get(), true);
        QVERIFY(session.Connect(camera->GetAddress(), 0, 0, camera->GetLoginID(), camera->GetLoginPassword(),
                                LIVE_PROTOCOL_DEFAULT, true));
        // The clock first, then the subscription: both reach the device.
        QTRY_VERIFY_WITH_TIMEOUT(device.count(QStringLiteral("CreatePullPointSubscription")) >= 1, 20000);
        QVERIFY(device.count(QStringLiteral("GetSystemDateAndTime")) >= 1);
        // The checker's status requests go there too: the camera reads as connected.
        QTRY_VERIFY_WITH_TIMEOUT(session.IsConnected(), 20000);
        session.Disconnect();
    }
    QDeviceEventManager::GetInstance()->RemoveDeviceStatus(camera->GetGuid());
    m_hub->DeleteDevice(camera, false);
}

QTEST_MAIN(tst_OnvifSession)
#include "tst_onvifsession.moc"

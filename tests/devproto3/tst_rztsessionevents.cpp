// The recorder plug-in's pushed events as the program's device session hands them on: a recorder
// of four channels on tests/peers/rzt_recorder.py, events on for its channels, its session
// connected by the program's own call, and a brief motion the recorder pushes once (over before
// its state is pushed again) reaching the device event manager as the first channel's motion.
#include "DevicePeer.h"
#include "FolderCatalogueHub.h"
#include "TestRequire.h"

#include "XDIManage.h"

#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"
#include "Events/DeviceEventManager.h"
#include "Session/AppServices.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kModel = 7;
constexpr int kChannels = 4;

// The catalogue: one recorder model whose protocol is the recorder plug-in.
class CRztHub : public CFolderCatalogueHub
{
public:
    explicit CRztHub(const QString &folder)
        : CFolderCatalogueHub(folder,
                              QStringLiteral("<DeviceModels><DeviceModel><DeviceModelID>%1</DeviceModelID>"
                                             "<Name>RZT</Name><ProtocolID>2</ProtocolID><MaxVideo>%2</MaxVideo>"
                                             "<UseSearch>true</UseSearch></DeviceModel></DeviceModels>")
                                  .arg(kModel)
                                  .arg(kChannels),
                              QStringLiteral("<Protocols><Protocol><ProtocolID>2</ProtocolID><Name>RZT</Name>"
                                             "<FileName>DevProto3</FileName><FileExtName>so</FileExtName>"
                                             "</Protocol></Protocols>"))
    { }
};

bool eventRequest(const QJsonObject &r)
{
    return r.value(QStringLiteral("event")).toString() == QLatin1String("control")
        && r.value(QStringLiteral("kind")).toString() == QLatin1String("event")
        && r.value(QStringLiteral("code")).toInt() == 35;
}

} // namespace

class tst_RztSessionEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void motionPushedOnceReachesTheEventManager();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CRztHub> m_hub;
};

void tst_RztSessionEvents::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_hub = std::make_unique<CRztHub>(m_dir.path());
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    QVERIFY(
        log->initLedgerix(m_dir.filePath(QStringLiteral("activeLog.db3")), QStringLiteral("QSQLITE"), {}, {}, {}, {}));
    log->createTable();
}

void tst_RztSessionEvents::cleanupTestCase()
{
    Database::QActiveLogDatabase::ReleaseInstance();
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
}

void tst_RztSessionEvents::motionPushedOnceReachesTheEventManager()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QString error;
    if (!recorder.start({QStringLiteral("--cameras"), QString::number(kChannels)}, &error))
        RURIDURE_SKIP_OR_FAIL(error);

    // Stored as the program stores a registered recorder: events on, its configuration text read.
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_NVR);
    device->SetXDIModelID(kModel);
    device->SetDeviceName(QStringLiteral("Yard NVR"));
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetStreamPort(unsigned(recorder.port()));
    device->SetSearchPort(unsigned(recorder.port()));
    device->SetSetupPort(unsigned(recorder.port()));
    device->SetHTTPPort(unsigned(recorder.webPort()));
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("secret"));
    device->SetDeviceMaxChannel(kChannels);
    device->SetConfigTxt(QStringLiteral("name=RZT-NVR\nauth_api=2\n"));
    QVERIFY(m_hub->CreateDevice(device, false, false));
    for (int i = 0; i < kChannels; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_CHILD_CAMERA);
        channel->SetXDIModelID(kModel);
        channel->SetDeviceChannel(unsigned(i));
        channel->SetGuid(QGlobalConfig::CreateGUID());
        channel->SetEnableEvent(true);
        device->childDevices << channel;
    }
    device->SetEnableEvent(true);

    CXDIManage session(0, PX_DEVICE_NVR, device->GetGuid(), kModel, m_hub.get(), true);
    QVERIFY(session.Connect(device->GetAddress(), recorder.port(), recorder.webPort(), device->GetLoginID(),
                            device->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false));
    QTRY_VERIFY_WITH_TIMEOUT(session.IsConnected(), 20000);
    // The events of the four channels asked for, and the recorder's state answered before it logged that.
    QVERIFY(recorder.waitFor(
        [](const QJsonObject &r) {
            return eventRequest(r) && r.value(QStringLiteral("params")).toArray().at(0).toInt() == 0xF;
        },
        1, 20000));

    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    const QString first = device->childDevices.at(0)->GetGuid();
    const QString second = device->childDevices.at(1)->GetGuid();
    QCOMPARE(events->GetEventInfo(first, XDI_EVENT_MOTION).time.time, qint64(0));
    QVERIFY(recorder.command(QStringLiteral("EVENT 1 0 0")));
    QVERIFY(recorder.command(QStringLiteral("EVENT 0 0 0")));
    // Alarm input on the second channel after it shows the records before it came.
    QVERIFY(recorder.command(QStringLiteral("EVENT 0 2 0")));
    QTRY_VERIFY_WITH_TIMEOUT(events->GetEventInfo(second, XDI_EVENT_ALARM).time.time != 0, 15000);
    QVERIFY(events->GetEventInfo(first, XDI_EVENT_MOTION).time.time != 0);
    QCOMPARE(events->GetEventInfo(second, XDI_EVENT_MOTION).time.time, qint64(0));
    session.Disconnect();
}

QTEST_GUILESS_MAIN(tst_RztSessionEvents)
#include "tst_rztsessionevents.moc"

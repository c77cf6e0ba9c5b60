// The test recorder tests/peers/rzt_recorder.py under the program's device session, a recorder of
// four channels with events on: a brief motion it pushes once (over before its state is pushed
// again) reaches the device event manager as the first channel's motion; the camera titles the
// status poller asks for come from its web server, and a camera renamed there is named so.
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

class tst_RztSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void motionPushedOnceReachesTheEventManager();
    void cameraTitlesFromTheWebServer();

private:
    // A recorder on the test recorder's ports as the program stores a registered one: events on,
    // its configuration text read, its channels on its address.
    TySpDeviceInfo addRecorder(const DevicePeer &recorder);

    QTemporaryDir m_dir;
    std::unique_ptr<CRztHub> m_hub;
};

void tst_RztSession::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_hub = std::make_unique<CRztHub>(m_dir.path());
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    QVERIFY(
        log->initLedgerix(m_dir.filePath(QStringLiteral("activeLog.db3")), QStringLiteral("QSQLITE"), {}, {}, {}, {}));
    log->createTable();
}

void tst_RztSession::cleanupTestCase()
{
    Database::QActiveLogDatabase::ReleaseInstance();
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
}

TySpDeviceInfo tst_RztSession::addRecorder(const DevicePeer &recorder)
{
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
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    for (int i = 0; i < kChannels; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_CHILD_CAMERA);
        channel->SetXDIModelID(kModel);
        channel->SetDeviceChannel(unsigned(i));
        channel->SetGuid(QGlobalConfig::CreateGUID());
        // A renamed camera is asked on its own record: the recorder's address and login.
        channel->SetAddress(device->GetAddress());
        channel->SetHTTPPort(device->GetHTTPPort());
        channel->SetLoginID(device->GetLoginID());
        channel->SetLoginPassword(device->GetLoginPassword());
        channel->SetEnableEvent(true);
        device->childDevices << channel;
    }
    device->SetEnableEvent(true);
    return device;
}

void tst_RztSession::motionPushedOnceReachesTheEventManager()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QString error;
    if (!recorder.start({QStringLiteral("--cameras"), QString::number(kChannels)}, &error))
        RURIDURE_SKIP_OR_FAIL(error);

    const TySpDeviceInfo device = addRecorder(recorder);
    QVERIFY(device);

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

// The titles come one a line, each followed by a line feed: a last empty one after the four, and
// the titles the caller held stay behind them.
void tst_RztSession::cameraTitlesFromTheWebServer()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QString error;
    if (!recorder.start({QStringLiteral("--cameras"), QString::number(kChannels)}, &error))
        RURIDURE_SKIP_OR_FAIL(error);
    const TySpDeviceInfo device = addRecorder(recorder);
    QVERIFY(device);
    CXDIManage session(0, PX_DEVICE_NVR, device->GetGuid(), kModel, m_hub.get(), true);
    std::vector<QString> titles {QStringLiteral("held")};
    QVERIFY(session.GetChildCameraTitle(device, titles));
    QCOMPARE(QStringList(titles.begin(), titles.end()),
             QStringList({QStringLiteral("CAM01"), QStringLiteral("CAM02"), QStringLiteral("CAM03"),
                          QStringLiteral("CAM04"), QString(), QStringLiteral("held")}));

    QVERIFY(session.SetChildCameraTitle(device->childDevices.at(2), QStringLiteral("Gate & Yard")));
    titles.clear();
    QVERIFY(session.GetChildCameraTitle(device, titles));
    QCOMPARE(titles.at(2), QStringLiteral("Gate & Yard"));
    // A wrong password gets no titles.
    device->SetLoginPassword(QStringLiteral("wrong"));
    titles.clear();
    QVERIFY(!session.GetChildCameraTitle(device, titles));
    QVERIFY(titles.empty());
}

QTEST_GUILESS_MAIN(tst_RztSession)
#include "tst_rztsession.moc"

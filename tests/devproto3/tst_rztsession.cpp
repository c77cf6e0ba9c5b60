// The test recorder tests/peers/rzt_recorder.py under the program's device session, a recorder of
// four channels with events on: a brief motion it pushes once (over before its state is pushed
// again) reaches the device event manager as the first channel's motion; the camera titles the
// status poller asks for come from its web server, and a camera renamed there is named so. The
// channels the recorder sends, and on which of its two streams, follow every tile bound to the
// session's streams (a live wall's and a pop-up's), as the recorder's masks show; a stream whose
// channel record went meanwhile is closed by its own channel.
#include "DevicePeer.h"
#include "FolderCatalogueHub.h"
#include "RztRecords.h"
#include "TestRequire.h"

#include "XDIManage.h"

#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"
#include "Events/DeviceEventManager.h"
#include "Session/AppServices.h"
#include "Session/RenderTarget.h"
#include "Session/XDILiveStream.h"

#include <QDeadlineTimer>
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

// The last live channel mask the program sent on the recorder's main stream ("stream1") or
// second stream ("stream2"); none (0) before the first.
qint64 lastMask(DevicePeer &recorder, const char *stream)
{
    return qMax<qint64>(0, RztRecords::lastMask(recorder, stream));
}

// A panel's tiles as the session sees them: each tile wants its channel shown or not, on the
// main stream or not, as the test sets it.
class CWantingTarget : public IRenderTarget
{
public:
    CVistaro *GetVistaro() const override { return nullptr; }
    bool IsOnScreen() const override { return true; }
    int GetPrimaryClassification() override { return 0; }
    CChannelWant ChannelWant(int tile) override { return wants.value(tile); }

    QMap<int, CChannelWant> wants;
};

} // namespace

class tst_RztSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void motionPushedOnceReachesTheEventManager();
    void cameraTitlesFromTheWebServer();
    void channelsFollowEveryBoundTile();
    void aStreamWhoseRecordWentClosesByItsChannel();

private:
    // The session logged in to a started recorder of kChannels cameras, with a stream opened for
    // each of the recorder's first `streams` channels.
    bool openStreams(DevicePeer &recorder, TySpDeviceInfo &device, std::unique_ptr<CXDIManage> &session, int streams);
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

bool tst_RztSession::openStreams(DevicePeer &recorder, TySpDeviceInfo &device, std::unique_ptr<CXDIManage> &session,
                                 int streams)
{
    QString error;
    if (!recorder.start({QStringLiteral("--cameras"), QString::number(kChannels)}, &error)) {
        qWarning().noquote() << error;
        return false;
    }
    device = addRecorder(recorder);
    if (!device)
        return false;
    for (TySpDeviceInfo channel : device->childDevices) {
        channel->SetParentGuid(device->GetGuid());
        if (!m_hub->CreateDevice(channel, false, false))
            return false;
    }
    session = std::make_unique<CXDIManage>(0, PX_DEVICE_NVR, device->GetGuid(), kModel, m_hub.get(), true);
    if (!session->Connect(device->GetAddress(), recorder.port(), recorder.webPort(), device->GetLoginID(),
                          device->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false))
        return false;
    QDeadlineTimer connected(20000);
    while (!session->IsLoggedIn() && !connected.hasExpired())
        QTest::qWait(50);
    if (!session->IsLoggedIn())
        return false;
    session->SetStreamType(XDI_LIVE_STREAM_AUTO);
    for (int channel = 0; channel < streams; ++channel) {
        if (!session->ConnectRelayStream(device->childDevices.at(channel)->GetGuid(), 7, nullptr, nullptr))
            return false;
    }
    return true;
}

// A live wall of 2 x 2 shows CAM01 on its first page, CAM02 on its second; a pop-up (on the
// second stream, as it starts) comes and goes. Each step's masks: main stream, second stream.
void tst_RztSession::channelsFollowEveryBoundTile()
{
    // The targets outlive the session, which lets go of their tiles when it goes.
    CWantingTarget wall;
    CWantingTarget popup;
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    TySpDeviceInfo device;
    std::unique_ptr<CXDIManage> session;
    QVERIFY(openStreams(recorder, device, session, 2));
    const QString cam1 = device->childDevices.at(0)->GetGuid();
    const QString cam2 = device->childDevices.at(1)->GetGuid();
    const auto masks
        = [&recorder] { return QPair<qint64, qint64>(lastMask(recorder, "stream1"), lastMask(recorder, "stream2")); };
    const auto pair = [](qint64 main, qint64 second) { return QPair<qint64, qint64>(main, second); };

    wall.wants = {{0, {true, true}}, {1, {false, false}}};
    QVERIFY(session->SetDisplay(cam1, &wall, 0, true));
    QVERIFY(session->SetDisplay(cam2, &wall, 1, true));
    QTRY_COMPARE_WITH_TIMEOUT(masks(), pair(0x1, 0x0), 15000);

    // A pop-up of CAM01 wants the second stream, and its selector says so again as a reused
    // event pop-up's does: the wall's tile keeps the main stream.
    popup.wants = {{0, {true, false}}};
    QVERIFY(session->SetDisplay(cam1, &popup, 0, true));
    QVERIFY(session->DecideChannel(cam1));
    QVERIFY(recorder.command(QStringLiteral("SYNC")));
    QCOMPARE(masks(), pair(0x1, 0x0));

    // The wall turns to its second page: CAM02 comes on the main stream, CAM01 stays sent for the
    // pop-up, on the second stream.
    wall.wants = {{0, {false, false}}, {1, {true, true}}};
    QVERIFY(session->DecideChannel(cam1));
    QVERIFY(session->DecideChannel(cam2));
    QTRY_COMPARE_WITH_TIMEOUT(masks(), pair(0x2, 0x1), 15000);

    // The pop-up goes: nobody shows CAM01. A pop-up of CAM01, off the wall's page, plays.
    QVERIFY(session->ClearDisplay(cam1, &popup, 0, false, false, false) == false);
    QTRY_COMPARE_WITH_TIMEOUT(masks(), pair(0x2, 0x0), 15000);
    QVERIFY(session->SetDisplay(cam1, &popup, 0, true));
    QTRY_COMPARE_WITH_TIMEOUT(masks(), pair(0x2, 0x1), 15000);

    // Its selector picks the main stream; back to the second, and the wall's first page again:
    // the wall's tile takes CAM01 to the main stream while the pop-up shows it too.
    popup.wants = {{0, {true, true}}};
    QVERIFY(session->DecideChannel(cam1));
    QTRY_COMPARE_WITH_TIMEOUT(masks(), pair(0x3, 0x0), 15000);
    popup.wants = {{0, {true, false}}};
    QVERIFY(session->DecideChannel(cam1));
    QTRY_COMPARE_WITH_TIMEOUT(masks(), pair(0x2, 0x1), 15000);
    wall.wants = {{0, {true, true}}, {1, {false, false}}};
    QVERIFY(session->DecideChannel(cam1));
    QVERIFY(session->DecideChannel(cam2));
    QTRY_COMPARE_WITH_TIMEOUT(masks(), pair(0x1, 0x0), 15000);

    QVERIFY(session->ClearDisplay(cam1, &popup, 0, false, false, false) == false);
    QVERIFY(session->ClearDisplay(cam1, &wall, 0, false, false, false) == false);
    QVERIFY(session->ClearDisplay(cam2, &wall, 1, false, false, false) == false);
    QTRY_COMPARE_WITH_TIMEOUT(masks(), pair(0x0, 0x0), 15000);
    session->DisconnectStreamAll();
    session->Disconnect();
}

// A pop-up's channel removed in Setup while it showed it: the pop-up's close finds no record of
// its key, and the recorder stopped sending the channel all the same.
void tst_RztSession::aStreamWhoseRecordWentClosesByItsChannel()
{
    CWantingTarget popup;
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    TySpDeviceInfo device;
    std::unique_ptr<CXDIManage> session;
    QVERIFY(openStreams(recorder, device, session, 2));
    TySpDeviceInfo cam2 = device->childDevices.at(1);
    popup.wants = {{0, {true, true}}};
    QVERIFY(session->SetDisplay(cam2->GetGuid(), &popup, 0, true));
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream1"), qint64(0x2), 15000);

    QVERIFY(m_hub->DeleteDevice(cam2, false));
    QVERIFY(!m_hub->GetDevice(cam2->GetGuid()));
    session->DisconnectStream(cam2->GetGuid());
    QCOMPARE(session->GetStreamCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream1"), qint64(0x0), 15000);
    session->DisconnectStreamAll();
    session->Disconnect();
}

QTEST_GUILESS_MAIN(tst_RztSession)
#include "tst_rztsession.moc"

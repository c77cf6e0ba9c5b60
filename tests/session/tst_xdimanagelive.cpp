#include "SessionTestSupport.h"
#include "Sqlite3Query.h"

#include "XDILiveStream.h"
#include "XDIManage.h"
#include "livestream/LiveStreamFixture.h"

#include "Basis/Common/LibWrapBase.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/Catalogue/EntityProtocol.h"
#include "Device/Catalogue/IDataStore.h"
#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"
#include "Framework/XDIVcaMeta.h"
#include "MainFrame/DispPanel.h"
#include "Session/AppServices.h"

#include <QDateTime>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// Objects or rules that differ by their numbers only.
std::list<_XDI_VCA_OBJECT> vcaObjects(std::initializer_list<int> ids)
{
    std::list<_XDI_VCA_OBJECT> out;
    for (int id : ids) {
        _XDI_VCA_OBJECT object;
        object.id = id;
        object.points = {{id, id + 1}};
        out.push_back(object);
    }
    return out;
}

std::list<int> vcaIds(const std::list<_XDI_VCA_OBJECT> &objects)
{
    std::list<int> out;
    for (const _XDI_VCA_OBJECT &object : objects)
        out.push_back(object.id);
    return out;
}

} // namespace

namespace {

// The test catalogue with one model more, whose protocol is a plug-in whose live open waits at a
// gate that the test opens (plugins/xdiopengateplugin.cpp).
class CGateHub : public CCatalogueHub
{
public:
    static constexpr int kGateModel = 9201;
    static constexpr int kGateProtocol = 9202;
    using CCatalogueHub::CCatalogueHub;

    bool GetEntity(int kind, qint64 id, CEntityBase *entity) const override
    {
        if (kind == CatalogueKind::DeviceModel && id == kGateModel) {
            auto *model = dynamic_cast<CEntityDeviceModelBase *>(entity);
            if (!model)
                return false;
            model->SetDeviceModelID(id);
            model->SetProtocolID(kGateProtocol);
            return true;
        }
        if (kind == CatalogueKind::Protocol && id == kGateProtocol) {
            auto *protocol = dynamic_cast<CEntityProtocolBase *>(entity);
            if (!protocol)
                return false;
            protocol->SetProtocolID(id);
            protocol->SetFileName(QStringLiteral("xdiopengateplugin"));
            protocol->SetFileExtName(QStringLiteral("so"));
            return true;
        }
        return CCatalogueHub::GetEntity(kind, id, entity);
    }
};

// What the event manager's worker was handed: it stands in for the hub (logged in, every device
// known) and records each event.
class CEventRecorder : public IDeviceEventContext, public IDeviceEventPostProcessor
{
public:
    struct Event
    {
        quint32 kind;
        QString key;
        qint64 seconds;
        int milliseconds;
        quint64 value;
        QByteArray rest;
    };

    bool IsLogined() override { return true; }
    TySpDeviceInfo GetDevice(QString const &guid) override
    {
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetGuid(guid);
        return device;
    }
    void postProcess(TySpDeviceInfo, QSharedPointer<KRS::_META_INFO_T> event) override
    {
        QMutexLocker locker(&m_lock);
        m_events.append({event->nType, event->strGuid, event->time.time, int(event->time.millitm), event->nValue,
                         QByteArray(reinterpret_cast<const char *>(event->payload), event->nPayloadSize)});
    }
    QList<Event> events()
    {
        QMutexLocker locker(&m_lock);
        return m_events;
    }
    void clear()
    {
        QMutexLocker locker(&m_lock);
        m_events.clear();
    }

private:
    QMutex m_lock;
    QList<Event> m_events;
};

} // namespace

// What a device session does with the live family's messages, device events and frames, and
// how it opens, shares, binds and closes live streams; against the real skeleton plug-in, a real
// activity log file and the real device event manager.
class tst_XDIManageLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void openBeforeTheDeviceIsReachedPlaysOnceItIs();
    void connectedAndDisconnectedAreLoggedOncePerChange();
    void connectedWithoutStatusRecordOnlySetsTheFlag();
    void connectedClearsTheAuthenticationFailure();
    void aConnectionOfItsOwnIsNotTheDevices();
    void deviceEvents_data();
    void deviceEvents();
    void eventTimeHasMillisecondsOnlyWhenNow();
    void reportedEventsReachTheManager_data();
    void reportedEventsReachTheManager();
    void analyticsMetadataTravelsWithTheNextFrame();
    void analyticsRecordsStayBounded();
    void pluginAnalyticsTravelWithTheNextFrame();
    void pluginAnalyticsBoxTheObjectOnTheTile();
    void framesOfChannelsWithoutStreamAreDropped();
    void streamClosedStopsTheChannelsStream();

    void openingTwiceMakesOneStreamAndAsksThePluginOnce();
    void refusedOpenLeavesTheMapsAsTheyWere();
    void concurrentOpensShareOneStream();
    void callerMeetingAnOpenGetsItsOutcome_data();
    void callerMeetingAnOpenGetsItsOutcome();
    void openWithoutDeviceRecordCreatesNothing();
    void displayBindingNeedsAStream();
    void liveBufferingReachesOpenAndLaterStreams();

private:
    TySpDeviceInfo addCamera(int protocolType = 2, int model = 100);
    TySpDeviceInfo addRecorder(int children);
    void connectSkeleton(CXDIManage &session);
    static void message(CXDIManage &session, XDI_MESSAGE_TYPE type, quintptr param = 0);
    static void event(CXDIManage &session, int kind, int channel, int subValue, quint64 extra = 0, quint64 extra2 = 0);
    int deviceLogRows(int kind);

    QTemporaryDir m_dir;
    QScopedPointer<CGateHub> m_hub;
    CEventRecorder m_events; // outlives the event manager, which may still be handing it an event
    QTemporaryFile m_media;
    QString m_logFile;
};

namespace {

// A live stream that keeps what the session handed it: the channel and the metadata copy.
class CRecordingStream : public CXDILiveStream
{
public:
    using CXDILiveStream::CXDILiveStream;
    void OnXDIStream(unsigned long long, _XDISTREAMDATA *frame) override
    {
        ++frames;
        hadMeta = frame->consumer != nullptr;
        if (const auto *meta = static_cast<const _XDIVCAMETA *>(frame->consumer))
            lastMeta.Copy(meta);
    }
    int frames = 0;
    bool hadMeta = false;
    _XDIVCAMETA lastMeta;
};

// The skeleton's stream messages, counted by a second handler beside the session's.
struct CPluginMessages
{
    std::atomic<int> opened {0};
    std::atomic<int> closed {0};

    void attach(CXDIManage &session)
    {
        session.GetLiveAdapter()->RegisterHandler(XDI_LIVE_HANDLER_MESSAGE, reinterpret_cast<void *>(&handler), this);
    }
    static void handler(unsigned long long, _XDINOTIFYMSG *msg, void *context)
    {
        auto *self = static_cast<CPluginMessages *>(context);
        if (msg->type == XDI_MSG_STREAM_OPENED)
            ++self->opened;
        else if (msg->type == XDI_MSG_STREAM_CLOSED)
            ++self->closed;
    }
};

} // namespace

void tst_XDIManageLive::initTestCase()
{
    QVERIFY(m_dir.isValid());
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CGateHub(m_dir.path()));
    QVERIFY(m_media.open());
    m_logFile = m_dir.filePath(QStringLiteral("activeLog.db3"));
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    QVERIFY(log->initLedgerix(m_logFile, QStringLiteral("QSQLITE"), {}, {}, {}, {}));
    log->createTable();
}

void tst_XDIManageLive::cleanupTestCase()
{
    Database::QActiveLogDatabase::ReleaseInstance();
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
}

void tst_XDIManageLive::init()
{
    TakeSkeletonCalls();
}

TySpDeviceInfo tst_XDIManageLive::addCamera(int protocolType, int model)
{
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, model, m_media.fileName());
    device->SetProtocolType(unsigned(protocolType));
    AddTwoStreams(device);
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

TySpDeviceInfo tst_XDIManageLive::addRecorder(int children)
{
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, 100);
    if (!m_hub->CreateDevice(recorder, false, false))
        return {};
    for (int i = 0; i < children; ++i) {
        TySpDeviceInfo child = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100);
        child->SetDeviceChannel(i);
        child->SetGuid(QGlobalConfig::CreateGUID());
        recorder->childDevices << child;
    }
    return recorder;
}

void tst_XDIManageLive::connectSkeleton(CXDIManage &session)
{
    // The skeleton's device connects when its address is an existing file.
    QVERIFY(session.Connect(m_media.fileName(), 0, 0, QStringLiteral("admin"), QStringLiteral("secret"),
                            LIVE_PROTOCOL_DEFAULT, false));
    QTRY_VERIFY_WITH_TIMEOUT(session.IsConnected(), 10000);
}

void tst_XDIManageLive::message(CXDIManage &session, XDI_MESSAGE_TYPE type, quintptr param)
{
    _XDINOTIFYMSG msg;
    msg.type = type;
    msg.param1 = param;
    session.OnXDILiveMessageCore(session.GetLiveAdapter()->GetHandle(), &msg);
}

void tst_XDIManageLive::event(CXDIManage &session, int kind, int channel, int subValue, quint64 extra, quint64 extra2)
{
    _XDIEVENTDATA data;
    data.eventType = uint32_t(kind);
    data.value = 3000;
    data.value2 = subValue;
    data.channel = channel;
    data.reserved1 = extra;
    data.reserved2 = extra2;
    message(session, XDI_MSG_EVENT, reinterpret_cast<quintptr>(&data));
}

int tst_XDIManageLive::deviceLogRows(int kind)
{
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(-1);
    return Sqlite3Query(m_logFile,
                        QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = %1 AND category = '%2';")
                            .arg(kind)
                            .arg(int(Database::QActiveLogDatabase::CATEGORY_DEVICE)))
        .toInt();
}

void tst_XDIManageLive::connectedAndDisconnectedAreLoggedOncePerChange()
{
    TySpDeviceInfo device = addCamera();
    QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    const int connectsBefore = deviceLogRows(DEVICE_LOG_CONNECT);
    const int disconnectsBefore = deviceLogRows(DEVICE_LOG_DISCONNECT);

    message(session, XDI_MSG_CONNECTED);
    message(session, XDI_MSG_CONNECTED);
    QCOMPARE(deviceLogRows(DEVICE_LOG_CONNECT), connectsBefore + 1);
    QCOMPARE(device->GetDeviceStatus(), TREE_CAMERA_CONNECTED);

    // The loss clears the figures the live stream gave and is announced at once: the tree and the
    // Status tab do not wait for the status poller's next pass.
    QSharedPointer<_DEVSTATUS> streaming;
    QVERIFY(QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), streaming));
    streaming->SetBPSMon(1500);
    streaming->SetFPSMon(10);
    streaming->SetVideoCodec(QStringLiteral("JPEG"));
    streaming->SetResolutionStr(QStringLiteral("640x480"));
    QSignalSpy announced(device.data(), &DEVICE_INFO::signalUpdate);
    message(session, XDI_MSG_DISCONNECTED);
    QVERIFY(announced.count() >= 1);
    QCOMPARE(streaming->GetBPSMon(), 0);
    QCOMPARE(streaming->GetFPSMon(), 0);
    QVERIFY(streaming->GetVideoCodec().isEmpty() && streaming->GetResolutionStr().isEmpty());
    const _LAST_EVENT_INFO first
        = QDeviceEventManager::GetInstance()->GetEventInfo(device->GetGuid(), XDI_EVENT_NETWORK_LOSS);
    message(session, XDI_MSG_DISCONNECTED);
    QCOMPARE(deviceLogRows(DEVICE_LOG_DISCONNECT), disconnectsBefore + 1);
    QCOMPARE(device->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
    QSharedPointer<_DEVSTATUS> status;
    QVERIFY(QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status));
    QVERIFY(!status->IsConnected());
    // The second message reports no second disconnection.
    const _LAST_EVENT_INFO second
        = QDeviceEventManager::GetInstance()->GetEventInfo(device->GetGuid(), XDI_EVENT_NETWORK_LOSS);
    QVERIFY(first.time.time != 0);
    QCOMPARE(second.time.time, first.time.time);
    QCOMPARE(second.time.millitm, first.time.millitm);
}

void tst_XDIManageLive::connectedWithoutStatusRecordOnlySetsTheFlag()
{
    TySpDeviceInfo device = addCamera();
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    const int before = deviceLogRows(DEVICE_LOG_CONNECT);
    message(session, XDI_MSG_CONNECTED);
    QCOMPARE(deviceLogRows(DEVICE_LOG_CONNECT), before + 1);
    QCOMPARE(device->GetDeviceStatus(), TREE_CAMERA_DISCONNECTED);
}

void tst_XDIManageLive::connectedClearsTheAuthenticationFailure()
{
    TySpDeviceInfo device = addCamera();
    QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    message(session, XDI_MSG_LOGIN_FAILED);
    QVERIFY(session.IsAuthFailed());
    QVERIFY(!status->bLoginAccepted);
    message(session, XDI_MSG_CONNECTED);
    QVERIFY(!session.IsAuthFailed());
    QVERIFY(status->bLoginAccepted);
}

// The fault: a quick view's own connection to a recorder whose registry session was connected
// logged "DEVICE CONNECT" as the device's at its login, and every event the recorder sent on both
// connections was taken twice.
void tst_XDIManageLive::aConnectionOfItsOwnIsNotTheDevices()
{
    TySpDeviceInfo recorder = addRecorder(2);
    QVERIFY(recorder);
    const TySpDeviceInfo channel = recorder->childDevices.at(1);
    channel->eventInfos[0].SetEnable(true);
    QDeviceEventManager *manager = QDeviceEventManager::GetInstance();
    manager->AddDeviceStatus(recorder);
    CXDIManage registered(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    CXDIManage own(-1, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    manager->ClearEventAll();
    m_events.clear();
    manager->SetContext(&m_events);
    manager->SetPostProcessor(&m_events);
    const int connects = deviceLogRows(DEVICE_LOG_CONNECT);
    const int disconnects = deviceLogRows(DEVICE_LOG_DISCONNECT);

    message(registered, XDI_MSG_CONNECTED);
    message(own, XDI_MSG_CONNECTED);
    QCOMPARE(deviceLogRows(DEVICE_LOG_CONNECT), connects + 1);

    // One motion as the recorder sends it on each logged-in connection, then a mark: the events
    // are handled in the order they came.
    event(registered, XDI_EVENT_MOTION, 1, 0);
    event(own, XDI_EVENT_MOTION, 1, 0);
    constexpr unsigned int kMark = 1700000321u;
    registered.SetEventStatus(XDI_EVENT_VIDEO_LOSS, 0, 1, 0, kMark, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_events.events().isEmpty() && m_events.events().last().seconds == kMark, 10000);
    int motions = 0;
    for (const CEventRecorder::Event &taken : m_events.events())
        motions += int(taken.kind) == int(XDI_EVENT_MOTION) && taken.key == channel->GetGuid() ? 1 : 0;
    QCOMPARE(motions, 1);

    // The own connection's end is not the device's loss.
    message(own, XDI_MSG_DISCONNECTED);
    QCOMPARE(deviceLogRows(DEVICE_LOG_DISCONNECT), disconnects);
    QCOMPARE(recorder->GetDeviceStatus(), TREE_CAMERA_CONNECTED);
    QCOMPARE(manager->GetEventInfo(recorder->GetGuid(), XDI_EVENT_NETWORK_LOSS).time.time, qint64(0));
    manager->SetContext(nullptr);
    manager->SetPostProcessor(nullptr);
}

void tst_XDIManageLive::deviceEvents_data()
{
    QTest::addColumn<bool>("recorder");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("subValue");
    QTest::addColumn<int>("entry"); // the event entry switched on, -1 none
    QTest::addColumn<bool>("reported");
    QTest::newRow("recorder motion on its last channel, entry on") << true << 2 << 3 << -1 << 0 << true;
    QTest::newRow("recorder motion on its last channel, entry off") << true << 2 << 3 << -1 << -1 << false;
    QTest::newRow("recorder motion beyond its channels") << true << 2 << 4 << -1 << 0 << false;
    QTest::newRow("alarm input 1 needs entry 1") << false << 6 << 0 << 1 << 1 << true;
    QTest::newRow("alarm input 1 ignores entry 2") << false << 6 << 0 << 1 << 2 << false;
    QTest::newRow("other alarm inputs need entry 2") << false << 6 << 0 << 3 << 2 << true;
    QTest::newRow("video loss needs entry 4") << false << 3 << 0 << -1 << 4 << true;
    QTest::newRow("trigger on a camera with entry 8") << false << 7 << 0 << 0 << 8 << true;
    QTest::newRow("trigger with a negative sub-value") << false << 7 << 0 << -1 << 8 << false;
    QTest::newRow("trigger with a negative channel") << false << 7 << -1 << 0 << 8 << false;
    QTest::newRow("analytics on channel 256") << false << 15 << 256 << -1 << -1 << true;
    QTest::newRow("analytics on channel 257") << false << 15 << 257 << -1 << -1 << false;
    QTest::newRow("ignored kind") << false << 12 << 0 << -1 << -1 << false;
}

void tst_XDIManageLive::deviceEvents()
{
    QFETCH(bool, recorder);
    QFETCH(int, kind);
    QFETCH(int, channel);
    QFETCH(int, subValue);
    QFETCH(int, entry);
    QFETCH(bool, reported);
    TySpDeviceInfo device = recorder ? addRecorder(4) : addCamera();
    QVERIFY(device);
    TySpDeviceInfo target = recorder ? device->childDevices.value(qMin(channel, 3)) : device;
    if (entry >= 0)
        target->eventInfos[entry].SetEnable(true);
    CXDIManage session(0, recorder ? PX_DEVICE_DOROZE_NVR : PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100,
                       m_hub.data(), false);

    event(session, kind, channel, subValue);
    const _LAST_EVENT_INFO info
        = QDeviceEventManager::GetInstance()->GetEventInfo(target->GetGuid(), XDI_EVENT_TYPE(kind));
    QCOMPARE(info.time.time != 0, reported);
}

void tst_XDIManageLive::eventTimeHasMillisecondsOnlyWhenNow()
{
    TySpDeviceInfo device = addCamera();
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    session.SetEventStatus(XDI_EVENT_MOTION, 0, 3000, 0, 1700000000u, 0);
    _LAST_EVENT_INFO info = QDeviceEventManager::GetInstance()->GetEventInfo(device->GetGuid(), XDI_EVENT_MOTION);
    QCOMPARE(info.time.time, qint64(1700000000));
    QCOMPARE(int(info.time.millitm), 0);

    // "Now" carries milliseconds: some of a handful of stamps has a non-zero part.
    bool milliseconds = false;
    for (int i = 0; i < 20 && !milliseconds; ++i) {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        session.SetEventStatus(XDI_EVENT_MOTION, 0, 3000, 0, 0, 0);
        info = QDeviceEventManager::GetInstance()->GetEventInfo(device->GetGuid(), XDI_EVENT_MOTION);
        QVERIFY(info.time.time >= before);
        milliseconds = info.time.millitm != 0;
        QThread::msleep(3);
    }
    QVERIFY(milliseconds);
}

void tst_XDIManageLive::reportedEventsReachTheManager_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("subValue");
    QTest::addColumn<quint64>("extra");
    QTest::addColumn<bool>("queued");
    QTest::addColumn<bool>("ownKey"); // the recorder's key instead of its channel's
    QTest::addColumn<quint64>("value"); // the first 64 bits of the payload, as the manager keeps it
    // Rows with a sub-value and an extra value that the kind does not carry show that nothing of
    // them leaks into its payload.
    QTest::newRow("2 motion") << 2 << 5 << quint64(0x1122) << true << false << quint64(0);
    QTest::newRow("3 video loss") << 3 << 5 << quint64(0x1122) << true << false << quint64(0);
    QTest::newRow("5 network loss: own key") << 5 << 5 << quint64(0x1122) << true << true << quint64(0);
    QTest::newRow("6 alarm: sub-value + 1") << 6 << 3 << quint64(0x1122) << true << false << quint64(4);
    QTest::newRow("6 alarm, sub-value -1") << 6 << -1 << quint64(0) << true << false << quint64(0);
    QTest::newRow("7 trigger: sub-value") << 7 << 2 << quint64(0x1122) << true << false << quint64(2);
    QTest::newRow("9 audio: the extra value")
        << 9 << 5 << quint64(0x8877665544332211ull) << true << false << quint64(0x8877665544332211ull);
    QTest::newRow("11 disk error: own key") << 11 << 5 << quint64(0x1122) << true << true << quint64(0);
    QTest::newRow("15 analytics motion") << 15 << 5 << quint64(0x1122) << true << false << quint64(0);
    QTest::newRow("16 line: sub-value, low half of extra")
        << 16 << 3 << quint64(0xAABBCCDD00000007ull) << true << false << (quint64(7) << 32 | 3);
    QTest::newRow("17 field: sub-value") << 17 << 9 << quint64(0x1122) << true << false << quint64(9);
    QTest::newRow("18 absent") << 18 << 5 << quint64(0x1122) << true << false << quint64(0);
    QTest::newRow("19 loitering") << 19 << 5 << quint64(0x1122) << true << false << quint64(0);
    QTest::newRow("20 tampering") << 20 << 5 << quint64(0x1122) << true << false << quint64(0);
    QTest::newRow("21 human") << 21 << 5 << quint64(0x1122) << true << false << quint64(0);
    QTest::newRow("22 intrusion: sub-value") << 22 << 6 << quint64(0x1122) << true << false << quint64(6);
    QTest::newRow("23 flame: own key") << 23 << 5 << quint64(0x1122) << true << true << quint64(0);
    // Kinds the manager would queue, were they handed to it.
    QTest::newRow("8 not queued") << 8 << 5 << quint64(0x1122) << false << false << quint64(0);
    QTest::newRow("1 not queued") << 1 << 5 << quint64(0x1122) << false << false << quint64(0);
}

void tst_XDIManageLive::reportedEventsReachTheManager()
{
    QFETCH(int, kind);
    QFETCH(int, subValue);
    QFETCH(quint64, extra);
    QFETCH(bool, queued);
    QFETCH(bool, ownKey);
    QFETCH(quint64, value);
    // A recorder, so that the channel's key and the session's differ.
    TySpDeviceInfo recorder = addRecorder(2);
    QVERIFY(recorder);
    const QString channelKey = recorder->childDevices.at(1)->GetGuid();
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, recorder->GetGuid(), 100, m_hub.data(), false);
    QDeviceEventManager *manager = QDeviceEventManager::GetInstance();
    manager->ClearEventAll();
    m_events.clear();
    manager->SetContext(&m_events);
    manager->SetPostProcessor(&m_events);

    constexpr unsigned int kTime = 1700000123u;
    session.SetEventStatus(XDI_EVENT_TYPE(kind), 1, 2500, subValue, kTime, extra);
    // Events are handled in the order they came: once this one is seen, the row's is too.
    session.SetEventStatus(XDI_EVENT_VIDEO_LOSS, 0, 1, 0, kTime + 1, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_events.events().isEmpty() && m_events.events().last().seconds == kTime + 1, 10000);
    manager->SetContext(nullptr);
    manager->SetPostProcessor(nullptr);
    QList<CEventRecorder::Event> events = m_events.events();
    events.removeLast();

    if (!queued) {
        QVERIFY(events.isEmpty());
    } else {
        QCOMPARE(events.size(), 1);
        const CEventRecorder::Event &event = events.first();
        QCOMPARE(int(event.kind), kind);
        QCOMPARE(event.key, ownKey ? recorder->GetGuid() : channelKey);
        QCOMPARE(event.seconds, qint64(kTime));
        QCOMPARE(event.milliseconds, 0);
        QCOMPARE(event.value, value);
        // Whatever else of the 32 bytes the manager keeps for the kind is zero.
        QCOMPARE(event.rest, QByteArray(event.rest.size(), '\0'));
    }
    // The last occurrence is the channel's, whatever key the event travelled under.
    const _LAST_EVENT_INFO info = manager->GetEventInfo(channelKey, XDI_EVENT_TYPE(kind));
    QCOMPARE(info.time.time, qint64(kTime));
    QCOMPARE(info.nValue, 2500);
    QCOMPARE(manager->GetEventInfo(recorder->GetGuid(), XDI_EVENT_TYPE(kind)).time.time, qint64(0));
}

void tst_XDIManageLive::analyticsMetadataTravelsWithTheNextFrame()
{
    TySpDeviceInfo device = addCamera();
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    connectSkeleton(session);
    QSharedPointer<CXDILiveStream> given(new CRecordingStream(&session, 0, device->GetGuid(), 0));
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, &given));
    auto *recording = static_cast<CRecordingStream *>(given.data());

    _XDIVCAMETA meta;
    meta.value1 = 41;
    meta.value2 = 7;
    meta.value3 = 43;
    meta.list1 = {_XDI_VCA_RULE()};
    meta.list1.front().number = 1;
    meta.list2 = vcaObjects({2, 3});
    meta.list3 = vcaObjects({4, 5, 6});
    event(session, 14, 0, 1, reinterpret_cast<quintptr>(&meta));
    event(session, 16, 0, 2, 0, 9); // a line crossing: stamps the map entry of key 0
    _XDISTREAMDATA frame;
    frame.channel = 0;
    _XDIVCAMETA pluginOwn;
    frame.consumer = &pluginOwn;
    session.OnXDILiveStreamCore(session.GetLiveAdapter()->GetHandle(), &frame);

    QCOMPARE(recording->frames, 1);
    QVERIFY(recording->hadMeta);
    QCOMPARE(recording->lastMeta.value1, quint64(41));
    QCOMPARE(vcaIds(recording->lastMeta.list2), (std::list<int> {2, 3}));
    QCOMPARE(vcaIds(recording->lastMeta.list3), (std::list<int> {4, 5, 6}));
    // A non-zero sub-value leaves the other half alone.
    QCOMPARE(recording->lastMeta.value2, -1);
    QVERIFY(recording->lastMeta.list1.empty());
    QVERIFY(recording->lastMeta.times.contains(0));
    // The plug-in gets its record back without a metadata record.
    QVERIFY(!frame.consumer);
    session.DisconnectStream(device->GetGuid());
}

// The fault: the analytics maps were keyed by numbers the device sends, unchecked, so a device
// could grow them without end: a record per channel number, a time per rule or object id.
void tst_XDIManageLive::analyticsRecordsStayBounded()
{
    TySpDeviceInfo device = addCamera();
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    connectSkeleton(session);
    QSharedPointer<CXDILiveStream> given(new CRecordingStream(&session, 0, device->GetGuid(), 0));
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, &given));
    auto *recording = static_cast<CRecordingStream *>(given.data());
    const int before = session.AnalyticsChannelCount();

    _XDIVCAMETA meta;
    meta.value1 = 41;
    for (int channel : {-1, 257, 100000, -100000})
        event(session, 14, channel, 1, reinterpret_cast<quintptr>(&meta));
    QCOMPARE(session.AnalyticsChannelCount(), before);
    event(session, 14, 256, 1, reinterpret_cast<quintptr>(&meta));
    QCOMPARE(session.AnalyticsChannelCount(), before + 1);

    // Line crossings with ever new ids: the map keeps the newest, up to its cap.
    for (int id = 0; id < 5000; ++id)
        event(session, 16, 0, 2, quint64(id), 9);
    _XDISTREAMDATA frame;
    frame.channel = 0;
    session.OnXDILiveStreamCore(session.GetLiveAdapter()->GetHandle(), &frame);
    QCOMPARE(recording->frames, 1);
    QVERIFY2(recording->lastMeta.times.size() <= 256, qPrintable(QString::number(recording->lastMeta.times.size())));
    QVERIFY(recording->lastMeta.times.contains(4999));
    session.DisconnectStream(device->GetGuid());
}

// The skeleton's analytics notices (a rule, then an object) reach the channel: the camera is
// marked as having analytics, and the next frame carries both halves, in the analytics
// picture's size, to the stream.
void tst_XDIManageLive::pluginAnalyticsTravelWithTheNextFrame()
{
    const QString events = m_dir.filePath(QStringLiteral("analytics-events"));
    QFile eventsFile(events);
    QVERIFY(eventsFile.open(QIODevice::WriteOnly));
    eventsFile.write("14;0;0;0\n14;0;0;1\n");
    eventsFile.close();

    TySpDeviceInfo device = addCamera();
    QCOMPARE(device->GetVideoAnalytics(), 0);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    qputenv("SKELETON_EVENTS", QFile::encodeName(events));
    connectSkeleton(session);
    qunsetenv("SKELETON_EVENTS");
    QTRY_COMPARE_WITH_TIMEOUT(device->GetVideoAnalytics(), 1, 10000);

    QSharedPointer<CXDILiveStream> given(new CRecordingStream(&session, 0, device->GetGuid(), 0));
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, &given));
    auto *recording = static_cast<CRecordingStream *>(given.data());
    _XDISTREAMDATA frame;
    frame.channel = 0;
    session.OnXDILiveStreamCore(session.GetLiveAdapter()->GetHandle(), &frame);
    QCOMPARE(recording->frames, 1);
    QVERIFY(recording->hadMeta);
    const _XDIVCAMETA &meta = recording->lastMeta;
    QCOMPARE(meta.value2, 320);
    QCOMPARE(meta.height, 240);
    QCOMPARE(int(meta.list1.size()), 1);
    QCOMPARE(meta.list1.front().points, (std::vector<std::pair<int32_t, int32_t>> {{32, 200}, {288, 200}}));
    QCOMPARE(int(meta.list2.size()), 1);
    QCOMPARE(meta.list2.front().id, 7);
    QCOMPARE(meta.list2.front().points,
             (std::vector<std::pair<int32_t, int32_t>> {{80, 60}, {160, 60}, {160, 120}, {80, 120}}));
    QVERIFY(meta.list3.empty());
    QVERIFY(meta.value1 > 0 && meta.value3 > 0);
    session.DisconnectStream(device->GetGuid());
}

// On a tile: the skeleton plays a black clip as a camera would, each frame with the analytics
// it reported; with the object overlay on, the object is boxed in the picture, off it is not.
void tst_XDIManageLive::pluginAnalyticsBoxTheObjectOnTheTile()
{
    // A minute of black, sent at a camera's pace: long enough to outlast the test.
    const QString clip = m_dir.filePath(QStringLiteral("black.h264"));
    QVERIFY2(MakeClip(clip, 1500, 25, QStringLiteral("320x240"), QStringLiteral("color")),
             "ffmpeg could not make the clip");
    const QString events = m_dir.filePath(QStringLiteral("analytics-events"));
    QFile eventsFile(events);
    QVERIFY(eventsFile.open(QIODevice::WriteOnly));
    eventsFile.write("14;0;0;0\n14;0;0;1\n");
    eventsFile.close();

    TySpDeviceInfo device = addCamera();
    REZEZIVED2::DispPanel panel(m_hub.data(), nullptr, nullptr, nullptr, 0);
    panel.resize(640, 480);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    qputenv("SKELETON_EVENTS", QFile::encodeName(events));
    qputenv("SKELETON_FRAME_MS", "40");
    QVERIFY(
        session.Connect(clip, 0, 0, QStringLiteral("admin"), QStringLiteral("secret"), LIVE_PROTOCOL_DEFAULT, false));
    QTRY_VERIFY_WITH_TIMEOUT(session.IsConnected(), 10000);
    qunsetenv("SKELETON_EVENTS");
    QTRY_COMPARE_WITH_TIMEOUT(device->GetVideoAnalytics(), 1, 10000);

    // The live stream's buffer releases frames by the services' clock.
    CAppServices::GetInstance()->GetMMTimer()->Start();
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, nullptr));
    QVERIFY(session.SetDisplay(device->GetGuid(), &panel, 0, false));
    CVistaro *display = panel.m_pDisplay;
    QRect tile;
    QVERIFY(display->GetRect(0, tile));
    const QRect inner = tile.adjusted(1, 1, -1, -1);
    // The box's top edge: a quarter of the height down, from a quarter to a half of the width.
    const int edgeY = inner.top() + inner.height() / 4;
    const auto greenOnEdge = [&] {
        const QImage shot = display->GetSurface()->grab().toImage();
        int green = 0;
        for (int x = inner.left() + inner.width() * 3 / 10; x < inner.left() + inner.width() * 9 / 20; ++x)
            for (int y = edgeY - 2; y <= edgeY + 2; ++y) {
                const QRgb pixel = shot.pixel(x, y);
                green += qGreen(pixel) > 160 && qRed(pixel) < 90 && qBlue(pixel) < 140;
            }
        return green;
    };
    const auto fresh = [&] {
        display->ClearVideo(0);
        return QTest::qWaitFor([&] { return display->IsVideoOn(0); }, 20000);
    };

    QVERIFY2(fresh(), "no picture in the tile");
    QCOMPARE(greenOnEdge(), 0);
    display->SetShowVAObjectOverlay(0, true);
    QTRY_VERIFY_WITH_TIMEOUT(greenOnEdge() > 10, 20000);
    // Off again: the next pictures come without the box.
    display->SetShowVAObjectOverlay(0, false);
    QTRY_COMPARE_WITH_TIMEOUT(greenOnEdge(), 0, 20000);
    QVERIFY2(fresh(), "no picture in the tile");
    QCOMPARE(greenOnEdge(), 0);
    // The rules overlay alone boxes nothing.
    display->SetShowVARuleOverlay(0, true);
    QVERIFY2(fresh(), "no picture in the tile");
    QCOMPARE(greenOnEdge(), 0);
    // A tile that shows nothing stays empty with the overlay on.
    display->SetShowVAObjectOverlay(1, true);
    QRect empty;
    QVERIFY(display->GetRect(1, empty));
    const QImage shot = display->GetSurface()->grab().toImage();
    int marked = 0;
    for (int y = empty.top() + 2; y < empty.bottom() - 1; y += 2)
        for (int x = empty.left() + 2; x < empty.right() - 1; x += 2)
            marked += qGreen(shot.pixel(x, y)) > 160;
    QCOMPARE(marked, 0);
    session.DisconnectStream(device->GetGuid());
    qunsetenv("SKELETON_FRAME_MS");
}

void tst_XDIManageLive::framesOfChannelsWithoutStreamAreDropped()
{
    TySpDeviceInfo device = addCamera();
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    _XDISTREAMDATA frame;
    frame.channel = 0;
    _XDIVCAMETA pluginOwn;
    frame.consumer = &pluginOwn;
    session.OnXDILiveStreamCore(session.GetLiveAdapter()->GetHandle(), &frame);
    QCOMPARE(frame.consumer, static_cast<void *>(&pluginOwn));
    // Another handle is not this session's plug-in object.
    session.OnXDILiveStreamCore(session.GetLiveAdapter()->GetHandle() + 1, &frame);
    QCOMPARE(frame.consumer, static_cast<void *>(&pluginOwn));
}

void tst_XDIManageLive::streamClosedStopsTheChannelsStream()
{
    TySpDeviceInfo device = addCamera();
    CPluginMessages messages;
    REZEZIVED2::DispPanel panel(m_hub.data(), nullptr, nullptr, nullptr, 0);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    messages.attach(session);
    connectSkeleton(session);
    QSharedPointer<CXDILiveStream> given(new CRecordingStream(&session, 0, device->GetGuid(), 0));
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, &given));
    // The skeleton's device has nothing to play and closes the stream at once; start again after it.
    QTRY_VERIFY_WITH_TIMEOUT(messages.closed.load() >= 1, 10000);
    given->Start();
    QVERIFY(session.SetDisplay(device->GetGuid(), &panel, 2, false));

    _XDIMSGSTREAMPARAM other;
    other.channel = 5;
    message(session, XDI_MSG_STREAM_CLOSED, reinterpret_cast<quintptr>(&other));
    QVERIFY(given->IsStarted());
    QCOMPARE(session.GetStreamDisplayCount(device->GetGuid()), 1);

    _XDIMSGSTREAMPARAM closed;
    closed.channel = 0;
    message(session, XDI_MSG_STREAM_CLOSED, reinterpret_cast<quintptr>(&closed));
    QVERIFY(!given->IsStarted());
    QCOMPARE(session.GetStreamDisplayCount(device->GetGuid()), 0);
    session.DisconnectStream(device->GetGuid());
}

void tst_XDIManageLive::openingTwiceMakesOneStreamAndAsksThePluginOnce()
{
    TySpDeviceInfo device = addCamera();
    CPluginMessages messages;
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    messages.attach(session);
    connectSkeleton(session);
    QSharedPointer<CXDILiveStream> first, second;
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, &first, nullptr));
    QVERIFY(!first); // a new stream is not handed out
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, &second, nullptr));
    QVERIFY(second);
    QCOMPARE(session.GetStreamCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(messages.opened.load(), 1, 10000);
    QTest::qWait(200);
    QCOMPARE(messages.opened.load(), 1);
    session.DisconnectStreamAll();
    QCOMPARE(session.GetStreamCount(), 0);
}

void tst_XDIManageLive::refusedOpenLeavesTheMapsAsTheyWere()
{
    // The skeleton refuses to open a stream before it is connected.
    TySpDeviceInfo device = addCamera();
    REZEZIVED2::DispPanel panel(m_hub.data(), nullptr, nullptr, nullptr, 0);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    QSharedPointer<CXDILiveStream> given(new CRecordingStream(&session, 0, device->GetGuid(), 0));
    QVERIFY(!session.ConnectRelayStream(device->GetGuid(), 7, nullptr, &given));
    QCOMPARE(session.GetStreamCount(), 0);
    QVERIFY(!given->IsStarted());
    QVERIFY(!session.SetDisplay(device->GetGuid(), &panel, 0, false));
    // Frames of the channel find no stream.
    _XDISTREAMDATA frame;
    frame.channel = 0;
    session.OnXDILiveStreamCore(session.GetLiveAdapter()->GetHandle(), &frame);
    QCOMPARE(static_cast<CRecordingStream *>(given.data())->frames, 0);
}

// A tile dropped while its device is not reached yet (the program queued the connect, or the
// device is away) used to stay empty for good: the plug-in refused the channel and nothing asked
// again. The stream waits with its tile and plays once the session has connected.
void tst_XDIManageLive::openBeforeTheDeviceIsReachedPlaysOnceItIs()
{
    // A device with something to play for the whole case, at a camera's pace (the empty media of
    // the other cases makes the skeleton close each stream at once, which unbinds its tiles).
    const QString clip = m_dir.filePath(QStringLiteral("waiting.h264"));
    QVERIFY2(MakeClip(clip, 1500, 25, QStringLiteral("320x240"), QStringLiteral("color")),
             "ffmpeg could not make the clip");
    qputenv("SKELETON_FRAME_MS", "40");
    TySpDeviceInfo device = addCamera();
    CPluginMessages messages;
    REZEZIVED2::DispPanel panel(m_hub.data(), nullptr, nullptr, nullptr, 0);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    messages.attach(session);
    // What the program's connect-all gives a session before the reconnection queue connects it.
    session.SetConnectInfo(clip, 0, 0, QStringLiteral("admin"), QStringLiteral("secret"));
    QSharedPointer<CXDILiveStream> given(new CRecordingStream(&session, 0, device->GetGuid(), 0));
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, &given));
    QVERIFY(given->IsStarted());
    QVERIFY(session.SetDisplay(device->GetGuid(), &panel, 0, false));
    QCOMPARE(messages.opened.load(), 0);
    TakeSkeletonCalls();

    QVERIFY(
        session.Connect(clip, 0, 0, QStringLiteral("admin"), QStringLiteral("secret"), LIVE_PROTOCOL_DEFAULT, false));
    QTRY_VERIFY_WITH_TIMEOUT(session.IsConnected(), 10000);
    // The connect asks at once; a plug-in still logging in then is asked at the next status pass.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            session.UpdateStatus();
            return messages.opened.load() == 1;
        }(),
        10000);
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("OpenStream")).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(static_cast<CRecordingStream *>(given.data())->frames > 0, 10000);
    QCOMPARE(session.GetStreamDisplayCount(device->GetGuid()), 1);
    // Opened once: later passes leave it.
    session.UpdateStatus();
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("OpenStream")).size(), 0);
    QCOMPARE(messages.opened.load(), 1);
    session.DisconnectStreamAll();
}

void tst_XDIManageLive::concurrentOpensShareOneStream()
{
    TySpDeviceInfo device = addCamera();
    CPluginMessages messages;
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    messages.attach(session);
    connectSkeleton(session);
    constexpr int kCallers = 4;
    QSharedPointer<CXDILiveStream> out[kCallers];
    bool results[kCallers] = {};
    std::atomic<bool> go {false};
    QList<QThread *> threads;
    for (int i = 0; i < kCallers; ++i) {
        threads << QThread::create([&, i] {
            while (!go)
                QThread::yieldCurrentThread();
            results[i] = session.ConnectRelayStream(device->GetGuid(), 7, &out[i], nullptr);
        });
        threads.last()->start();
    }
    go = true;
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    QSharedPointer<CXDILiveStream> stream;
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, &stream, nullptr));
    for (int i = 0; i < kCallers; ++i) {
        QVERIFY(results[i]);
        QVERIFY(!out[i] || out[i] == stream);
    }
    QTRY_COMPARE_WITH_TIMEOUT(messages.opened.load(), 1, 10000);
    QTest::qWait(200);
    QCOMPARE(messages.opened.load(), 1);
    session.DisconnectStreamAll();
}

void tst_XDIManageLive::callerMeetingAnOpenGetsItsOutcome_data()
{
    QTest::addColumn<int>("answer"); // what the plug-in's open answers
    QTest::newRow("refused") << 0;
    QTest::newRow("opened") << 1;
}

void tst_XDIManageLive::callerMeetingAnOpenGetsItsOutcome()
{
    QFETCH(int, answer);
    QLibrary gate(CLibWrapBase::LibraryFileName(QStringLiteral("xdiopengateplugin")));
    QVERIFY2(gate.load(), qPrintable(gate.errorString()));
    const auto closeGate = reinterpret_cast<void (*)(int)>(gate.resolve("OpenGate_Close"));
    const auto openGate = reinterpret_cast<void (*)()>(gate.resolve("OpenGate_Open"));
    const auto reached = reinterpret_cast<int (*)(int, int)>(gate.resolve("OpenGate_WaitReached"));
    QVERIFY(closeGate && openGate && reached);

    TySpDeviceInfo device = addCamera(2, CGateHub::kGateModel);
    QVERIFY(device);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), CGateHub::kGateModel, m_hub.data(), false);
    QVERIFY2(session.GetLiveAdapter()->GetHandle() != 0, "the session did not bind the gate plug-in");
    closeGate(answer);

    std::atomic<int> first {-1};
    std::atomic<int> second {-1};
    QSharedPointer<CXDILiveStream> secondStream;
    QScopedPointer<QThread> firstCaller(
        QThread::create([&] { first = session.ConnectRelayStream(device->GetGuid(), 7, nullptr, nullptr); }));
    firstCaller->start();
    QCOMPARE(reached(1, 30000), 1);
    QScopedPointer<QThread> secondCaller(
        QThread::create([&] { second = session.ConnectRelayStream(device->GetGuid(), 7, &secondStream, nullptr); }));
    secondCaller->start();
    // The first open is under way: the second caller has no answer yet, whatever it would be.
    QVERIFY(!secondCaller->wait(1000));
    openGate();
    QVERIFY(firstCaller->wait(30000));
    QVERIFY(secondCaller->wait(30000));

    QCOMPARE(first.load(), answer);
    QCOMPARE(second.load(), answer);
    // The plug-in was asked once: the second caller took the first one's outcome.
    QCOMPARE(reached(2, 0), 1);
    QSharedPointer<CXDILiveStream> stream;
    if (answer) {
        QCOMPARE(session.GetStreamCount(), 1);
        QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, &stream, nullptr));
        QVERIFY(secondStream);
        QCOMPARE(secondStream, stream);
        QVERIFY(stream->IsStarted());
    } else {
        QVERIFY(!secondStream);
        QCOMPARE(session.GetStreamCount(), 0);
    }
    session.DisconnectStreamAll();
}

void tst_XDIManageLive::openWithoutDeviceRecordCreatesNothing()
{
    TySpDeviceInfo device = addCamera();
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    QVERIFY(!session.ConnectRelayStream(QStringLiteral("{no-such-key}"), 7, nullptr, nullptr));
    QCOMPARE(session.GetStreamCount(), 0);
}

void tst_XDIManageLive::displayBindingNeedsAStream()
{
    TySpDeviceInfo device = addCamera();
    CPluginMessages messages;
    REZEZIVED2::DispPanel panel(m_hub.data(), nullptr, nullptr, nullptr, 0);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    messages.attach(session);
    QVERIFY(!session.SetDisplay(device->GetGuid(), &panel, 0, false));
    QCOMPARE(session.GetStreamDisplayCount(device->GetGuid()), 0);
    // Clearing the picture does not need a stream.
    QVERIFY(!session.ClearDisplay(device->GetGuid(), &panel, 0, true, false, false));

    connectSkeleton(session);
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, nullptr));
    // The skeleton closes the stream at once (nothing to play), which unbinds every tile: bind after.
    QTRY_VERIFY_WITH_TIMEOUT(messages.closed.load() >= 1, 10000);
    QVERIFY(session.SetDisplay(device->GetGuid(), &panel, 0, false));
    QVERIFY(session.SetDisplay(device->GetGuid(), &panel, 1, false));
    QCOMPARE(session.GetStreamDisplayCount(device->GetGuid()), 2);
    session.ClearDisplay(device->GetGuid(), &panel, 0, true, false, false);
    QCOMPARE(session.GetStreamDisplayCount(device->GetGuid()), 1);
    session.DisconnectStream(device->GetGuid());
    QCOMPARE(session.GetStreamDisplayCount(device->GetGuid()), 0);
    QCOMPARE(session.GetStreamCount(), 0);
}

void tst_XDIManageLive::liveBufferingReachesOpenAndLaterStreams()
{
    TySpDeviceInfo device = addCamera();
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    connectSkeleton(session);
    QSharedPointer<CXDILiveStream> first;
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, nullptr));
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, &first, nullptr));
    QVERIFY(!first->IsLiveBuffering());
    session.SetLiveBuffering(true);
    QVERIFY(session.IsLiveBuffering());
    QVERIFY(first->IsLiveBuffering());

    // Taken out of the session, stopped; the next open makes a new stream with the flag.
    const QSharedPointer<CXDILiveStream> cleared = session.ClearStream(device->GetGuid(), true);
    QCOMPARE(cleared, first);
    QVERIFY(!cleared->IsStarted());
    QCOMPARE(session.GetStreamCount(), 0);
    QSharedPointer<CXDILiveStream> second;
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, nullptr));
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, &second, nullptr));
    QVERIFY(second != first);
    QVERIFY(second->IsLiveBuffering());
    session.DisconnectStreamAll();
}

QTEST_MAIN(tst_XDIManageLive)
#include "tst_xdimanagelive.moc"

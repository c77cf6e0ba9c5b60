#include "Shell/EventPostProcessor.h"
#include "Shell/ShellClock.h"
#include "Container/VxContainer.h"

#include "Device/DeviceType.h"

#include <QAbstractListModel>
#include <QSignalSpy>
#include <QThread>
#include <QWriteLocker>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QModelIndex>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

// What the event worker does with one event: the event-in kind it chooses, the policies whose
// action runs in their scheduled hours, the signals each action leaves by, and what is published.
// The hub, the live event list's model, the emergency recordings and the clock are the test's own.
namespace {

// Time stands still at the value a test sets, so a schedule check gives the same answer whatever
// the hour the tests are started.
class FixedClock : public IShellClock
{
public:
    QDateTime now;
    QDateTime currentDateTime() override { return now; }
};

// The tests use it for what it inherits: m_lock and the m_pEventListModel pointer it guards.
// COMMAND answers 0 to everything.
class StandInContainer : public VxContainer
{
public:
    int COMMAND(unsigned int, unsigned int, long long) override { return 0; }
};

// The live event list's model as the post-processor reaches it: by the slot's name, directly, on
// the worker's thread. It notes each notice with the thread it came on.
class NoticeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // rowCount() and data() are pure virtual in Qt's base model, so they need bodies here; the
    // list stays empty, as the tests look at the slot's log and not at rows.
    int rowCount(const QModelIndex &) const override { return 0; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    // Both lists grow by one in the same call, so entry i of each belongs to the same notice. They
    // have no lock: read them only after the worker has been waited for.
    QList<_NOTIFY_DEVICE_EVENT> notices;
    QList<QThread *> threads;

public slots:
    void slotNewDeviceEvent(_NOTIFY_DEVICE_EVENT notice)
    {
        notices << notice;
        threads << QThread::currentThread();
    }
};

// Filters by event-in kind alone. The channel is noted but not matched, and schedules are left
// alone, so whatever the post-processor drops for its hour shows up as its own decision.
class StandInHub : public IEventPolicyHub
{
public:
    QList<TySpEventPolicy> policies;
    // One entry for each policy query, even if no policy matches. An empty list therefore means
    // that the hub was never asked.
    QList<QPair<int, int>> asked; // (kind, channel)
    QList<_PXDEVICE_EVENT_INFO_T> received;
    // Null in a fresh hub. init() has to set it again after each reset, or nothing would be
    // published.
    VxContainer *container = nullptr;

    QList<TySpEventPolicy> GetApplyEventPolicy(TySpDeviceInfo, eEventInType kind, int channel) override
    {
        asked << qMakePair(int(kind), channel);
        QList<TySpEventPolicy> matching;
        for (const TySpEventPolicy &policy : policies) {
            if (policy->eventin_type == kind)
                matching << policy;
        }
        // Keeps the order of the policies list, which fixes the order in which a test can expect
        // the actions.
        return matching;
    }
    VxContainer *GetVxContainer() override { return container; }
    void ReceivedDeviceEvent(_PXDEVICE_EVENT_INFO_T event) override { received << event; }
};

// Answers from the fields a test sets and logs every request that would change something. The logs
// are plain lists without a lock, so a test that uses a worker must wait for it before reading
// them.
class StandInRecords : public IEventERecordActions
{
public:
    QSet<QString> running;
    // In milliseconds, the same answer for every manager ID. A negative value stands for a
    // recording with no time left.
    qint64 remain = -1;
    bool startSucceeds = true;
    QStringList started;
    QList<int> appended;
    QStringList marked;
    QList<QThread *> markedOn;

    bool IsEnableERecord(QString const &guid) override { return running.contains(guid); }
    qint64 GetRecordRemainTime(int) override { return remain; }
    // Adds two entries a call, manager ID first and then minutes: {7, 1} is one call that adds 1
    // minute for manager 7.
    void AppendRecordPeriod(int managerId, int minutes) override { appended << managerId << minutes; }
    bool AddERecord(TySpDeviceInfo device, bool notify) override
    {
        // Noted before the result is given, so failed starts are listed too. A request with notify
        // set leaves "{a} notify", so a bare "{a}" in a check also proves that the flag was off.
        started << device->GetGuid() + (notify ? QStringLiteral(" notify") : QString());
        return startSucceeds;
    }
    void SetEnableERecord(QString const &guid, bool enable) override
    {
        marked << guid + (enable ? QStringLiteral(" on") : QStringLiteral(" off"));
        markedOn << QThread::currentThread();
    }
};

// GUID and unique key differ on purpose by the "key-" prefix: "{cam}" against "key-{cam}". A
// notice that carries the wrong one of the two fails its comparison.
TySpDeviceInfo Device(PX_DEVICE_TYPE kind, const QString &guid)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(kind);
    device->SetGuid(guid);
    device->SetUniqueKey(QStringLiteral("key-") + guid);
    device->SetDeviceName(guid);
    return device;
}

// The GUID is built from the two kinds alone, so two policies with the same kinds share one. The
// casts let through numbers without an enumerator, which the tests of unknown actions need.
TySpEventPolicy Policy(int in, int out, const QList<TySpDeviceInfo> &targets = {},
                       const QMap<QString, QString> &values = {})
{
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->guid = QStringLiteral("{policy-%1-%2}").arg(in).arg(out);
    policy->eventin_type = eEventInType(in);
    policy->eventout_type = eEventOutType(out);
    policy->eventout_devices = targets;
    policy->eventout_values = values;
    return policy;
}

// The time is fixed, in seconds since the epoch, so that published times can be compared exactly.
QSharedPointer<KRS::_META_INFO_T> Event(quint32 type, quint64 value = 0)
{
    QSharedPointer<KRS::_META_INFO_T> event(new KRS::_META_INFO_T);
    event->nType = type;
    event->nValue = value;
    event->time.time = 1700000000;
    return event;
}

} // namespace

class tst_EventPostProcessor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once and init() before every test function and again before
    // every data row, so no row sees the policies or logs of the one before.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void eventWithoutPolicyIsStillPublished_data();
    void eventWithoutPolicyIsStillPublished();
    void withoutContainerNothingIsPublished();
    void kindAndChannelOfEachType_data();
    void kindAndChannelOfEachType();
    void onlyScheduledHoursRun_data();
    void onlyScheduledHoursRun();
    void sundayLateReadsDaySevenHour23();
    void policyWithoutAKnownActionIsNotReported_data();
    void policyWithoutAKnownActionIsNotReported();
    void ptzAndTriggerReachEveryChannelOfARecorder();
    void popupTakesMonitorAndDwell();
    void eventSpotPerMainPanel_data();
    void eventSpotPerMainPanel();
    void soundCarriesThePath();
    void messagePopupByKind_data();
    void messagePopupByKind();
    void emergencyRecordStartsAndMarksOnTheGuiThread();
    void emergencyRecordExtendsANearlyFinishedOne_data();
    void emergencyRecordExtendsANearlyFinishedOne();

private:
    // Works on the calling thread and returns when post-processing is done. A test that wants the
    // worker's view has to call it from a worker.
    void run(const TySpDeviceInfo &device, const QSharedPointer<KRS::_META_INFO_T> &event);

    QDeviceEventManager *m_manager = nullptr;
    QScopedPointer<CDeviceEventPostProcessor> m_processor;
    StandInHub m_hub;
    StandInRecords m_records;
    StandInContainer m_container;
    FixedClock m_clock;
    // Read through the counter given to the post-processor, so a test may change it at any time
    // before run().
    int m_panels = 1;
};

void tst_EventPostProcessor::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, so the types must be registered by name
    // before a spy on such a signal is made.
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    qRegisterMetaType<TySpEventPolicy>("TySpEventPolicy");
    qRegisterMetaType<PXDEVICE_EVENT_INFO_T>("PXDEVICE_EVENT_INFO_T");
    m_manager = QDeviceEventManager::GetInstance();
    m_processor.reset(new CDeviceEventPostProcessor(m_manager));
    m_processor->SetHub(&m_hub);
    m_processor->SetERecordActions(&m_records);
    // Captures this and not the number, so each call sees the current m_panels.
    m_processor->SetMainPanelCounter([this] { return m_panels; });
    ShellClock::SetClock(&m_clock);
}

void tst_EventPostProcessor::cleanupTestCase()
{
    // m_clock is a member of this object, so ShellClock must not keep its address past the end of
    // the tests.
    ShellClock::SetClock(nullptr);
    QDeviceEventManager::DestroyInstance();
}

void tst_EventPostProcessor::init()
{
    // Assigning a fresh object empties the lists but keeps the address that SetHub() was given.
    // The container has to be set after this, not before.
    m_hub = StandInHub();
    m_hub.container = &m_container;
    m_records = StandInRecords();
    m_panels = 1;
    // Wednesday 14:30; new policies apply at every hour.
    m_clock.now = QDateTime(QDate(2026, 12, 16), QTime(14, 30));
}

void tst_EventPostProcessor::run(const TySpDeviceInfo &device, const QSharedPointer<KRS::_META_INFO_T> &event)
{
    m_processor->postProcess(device, event);
}

void tst_EventPostProcessor::eventWithoutPolicyIsStillPublished_data()
{
    QTest::addColumn<bool>("withModel");
    QTest::newRow("to the live event list, the hub and the record") << true;
    QTest::newRow("to the hub and the record while no event list exists") << false;
}

void tst_EventPostProcessor::eventWithoutPolicyIsStillPublished()
{
    QFETCH(bool, withModel);
    NoticeModel model;
    if (withModel) {
        // The pointer is changed under the container's write lock, the same lock used to take it
        // back further down.
        QWriteLocker locker(&m_container.m_lock);
        m_container.m_pEventListModel = &model;
    }
    const TySpDeviceInfo camera = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{cam}"));
    QSignalSpy occurred(camera.data(), &DEVICE_INFO::sigEventOccur);
    // On a thread of its own, as the event worker runs it: the model is called there, directly.
    QThread worker;
    // Lives on the worker thread, so that invokeMethod() runs the lambda there. The blocking
    // connection holds this thread until the lambda is done, which keeps its references to the
    // locals valid; it would deadlock if both were the same thread.
    QObject onWorker;
    onWorker.moveToThread(&worker);
    worker.start();
    QMetaObject::invokeMethod(
        &onWorker, [&] { run(camera, Event(XDI_EVENT_MOTION)); }, Qt::BlockingQueuedConnection);
    // The thread has to be finished before its QThread object goes out of scope and before the
    // model's lists are read.
    worker.quit();
    worker.wait();
    {
        // The model is on the stack and a failing QCOMPARE returns at once, so it is detached
        // before the first check. Otherwise the container would go on pointing at a destroyed
        // model in the next test.
        QWriteLocker locker(&m_container.m_lock);
        m_container.m_pEventListModel = nullptr;
    }

    // A motion event has no channel of its own, hence -1, and the hub is asked exactly once.
    QCOMPARE(m_hub.asked, (QList<QPair<int, int>> {{EVENTIN_MOTION, -1}}));
    if (withModel) {
        QCOMPARE(model.notices.size(), 1);
        const _NOTIFY_DEVICE_EVENT &notice = model.notices.first();
        QCOMPARE(notice.nType, int(XDI_EVENT_MOTION));
        QCOMPARE(notice.strGuid, QStringLiteral("{cam}")); // the list keeps the GUID, the hub the key
        QCOMPARE(notice.nChannel, -1);
        QCOMPARE(notice.nValue, qint64(0));
        QVERIFY(notice.lstPolicyGuids.isEmpty());
        QCOMPARE(notice.dtTime, QDateTime::fromSecsSinceEpoch(1700000000));
        // The model object belongs to the main thread, so finding the worker here shows that the
        // slot was called directly and not queued.
        QCOMPARE(model.threads, (QList<QThread *> {&worker}));
    }
    QCOMPARE(m_hub.received.size(), 1);
    const _PXDEVICE_EVENT_INFO_T &event = m_hub.received.first();
    QCOMPARE(event.nType, int(XDI_EVENT_MOTION));
    QCOMPARE(event.strUniqueKey, QStringLiteral("key-{cam}"));
    QCOMPARE(event.nChannel, -1);
    QVERIFY(event.lstPolicyGuids.isEmpty());
    QCOMPARE(event.dtTime, QDateTime::fromSecsSinceEpoch(1700000000));
    // QSignalSpy connects directly, so a signal emitted on the worker is already recorded by now.
    QCOMPARE(occurred.size(), 1);
    QCOMPARE(occurred.first().first().value<PXDEVICE_EVENT_INFO_T>().strUniqueKey, QStringLiteral("key-{cam}"));
}

void tst_EventPostProcessor::withoutContainerNothingIsPublished()
{
    m_hub.container = nullptr;
    const TySpDeviceInfo camera = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{cam}"));
    // Has no SOUND_PATH: the sound signal goes out without one as well.
    m_hub.policies << Policy(EVENTIN_MOTION, EVENTOUT_SOUND);
    QSignalSpy occurred(camera.data(), &DEVICE_INFO::sigEventOccur);
    QSignalSpy sound(m_manager, &QDeviceEventManager::signalPlaySound);
    run(camera, Event(XDI_EVENT_MOTION));
    QCOMPARE(sound.size(), 1); // the actions still run
    QVERIFY(m_hub.received.isEmpty());
    QCOMPARE(occurred.size(), 0);
}

// Types and kinds are plain numbers, so renumbering an enumerator makes a row fail. For numbered
// inputs the event's value becomes the channel and the published value is 0: alarm 3 of a camera
// asks for kind 18 on channel 3.
void tst_EventPostProcessor::kindAndChannelOfEachType_data()
{
    QTest::addColumn<int>("deviceKind");
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("value");
    // The device kind matters as well as the type: alarm 1 is kind 0 on a camera but kind 20 on a
    // recorder channel.
    QTest::addColumn<int>("kind"); // -2: no policy asked
    // What the hub is asked for. It is not checked in rows with kind -2, where the 0 is only a
    // filler.
    QTest::addColumn<int>("channel");
    // Set even if no policy is asked: alarm 5 of a camera is published with channel 5.
    QTest::addColumn<int>("noticeChannel");
    QTest::addColumn<qint64>("noticeValue");
    const int camera = PX_DEVICE_ONVIF_CAMERA;
    const int recorderChannel = PX_DEVICE_DOROZE_NVR_CAM;
    QTest::newRow("video loss") << camera << 3 << qint64(0) << 5 << -1 << -1 << qint64(0);
    QTest::newRow("network loss") << camera << 5 << qint64(0) << 4 << -1 << -1 << qint64(0);
    QTest::newRow("alarm 1 of a camera") << camera << 6 << qint64(1) << 0 << 1 << 1 << qint64(0);
    QTest::newRow("alarm 3 of a camera") << camera << 6 << qint64(3) << 18 << 3 << 3 << qint64(0);
    QTest::newRow("alarm 4 of a camera") << camera << 6 << qint64(4) << 19 << 4 << 4 << qint64(0);
    QTest::newRow("alarm 5 of a camera runs none") << camera << 6 << qint64(5) << -2 << 0 << 5 << qint64(0);
    QTest::newRow("alarm 1 of a recorder channel") << recorderChannel << 6 << qint64(1) << 20 << 1 << 1 << qint64(0);
    QTest::newRow("alarm 2 of a recorder channel runs none")
        << recorderChannel << 6 << qint64(2) << -2 << 0 << 2 << qint64(0);
    QTest::newRow("trigger 1") << camera << 7 << qint64(1) << 3 << 1 << 1 << qint64(0);
    // Neither the hub's policies nor the notice make use of the 9: channel -1 and value 0 are
    // published.
    QTest::newRow("queued only") << camera << 8 << qint64(9) << -2 << 0 << -1 << qint64(0);
    // Only the lower 32 bits survive: 0x1234567890 becomes 0x34567890.
    QTest::newRow("audio keeps its low word") << camera << 9 << qint64(0x1234567890LL) << 7 << -1 << -1
                                              << qint64(0x34567890);
    QTest::newRow("hdd") << camera << 11 << qint64(0) << 16 << -1 << -1 << qint64(0);
    QTest::newRow("va motion") << camera << 15 << qint64(0) << 11 << -1 << -1 << qint64(0);
    QTest::newRow("va line 2") << camera << 16 << qint64(2) << 8 << 2 << 2 << qint64(0);
    QTest::newRow("va field 3") << camera << 17 << qint64(3) << 9 << 3 << 3 << qint64(0);
    QTest::newRow("absent") << camera << 18 << qint64(0) << 10 << -1 << -1 << qint64(0);
    QTest::newRow("loitering") << camera << 19 << qint64(0) << 13 << -1 << -1 << qint64(0);
    QTest::newRow("tampering") << camera << 20 << qint64(0) << 17 << -1 << -1 << qint64(0);
    QTest::newRow("human") << camera << 21 << qint64(0) << 14 << -1 << -1 << qint64(0);
    QTest::newRow("intrusion 4") << camera << 22 << qint64(4) << 12 << 4 << 4 << qint64(0);
    QTest::newRow("flame") << camera << 23 << qint64(0) << 15 << -1 << -1 << qint64(0);
}

void tst_EventPostProcessor::kindAndChannelOfEachType()
{
    QFETCH(int, deviceKind);
    QFETCH(int, type);
    QFETCH(qint64, value);
    QFETCH(int, kind);
    QFETCH(int, channel);
    QFETCH(int, noticeChannel);
    QFETCH(qint64, noticeValue);
    run(Device(PX_DEVICE_TYPE(deviceKind), QStringLiteral("{d}")), Event(quint32(type), quint64(value)));
    // Compared as a whole list, so a second query for the same event would fail as well.
    if (kind == -2)
        QVERIFY(m_hub.asked.isEmpty());
    else
        QCOMPARE(m_hub.asked, (QList<QPair<int, int>> {{kind, channel}}));
    QCOMPARE(m_hub.received.size(), 1);
    QCOMPARE(m_hub.received.first().nType, type);
    QCOMPARE(m_hub.received.first().nChannel, noticeChannel);
    QCOMPARE(m_hub.received.first().nValue, noticeValue);
}

// init() sets the clock to Wednesday 14:30, which is day key 3, flag 14. A flag covers its full
// hour, so 15 does not yet apply. Weekday 0 removes Wednesday's entry altogether, and a day
// without an entry runs nothing.
void tst_EventPostProcessor::onlyScheduledHoursRun_data()
{
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("hour");
    QTest::addColumn<bool>("runs");
    QTest::newRow("Wednesday 14") << 3 << 14 << true;
    QTest::newRow("Wednesday 15") << 3 << 15 << false;
    QTest::newRow("Thursday 14") << 4 << 14 << false;
    QTest::newRow("Wednesday without flags") << 0 << 14 << false;
}

void tst_EventPostProcessor::onlyScheduledHoursRun()
{
    QFETCH(int, weekday);
    QFETCH(int, hour);
    QFETCH(bool, runs);
    TySpEventPolicy policy = Policy(EVENTIN_MOTION, EVENTOUT_SOUND, {}, {{"SOUND_PATH", "/x.wav"}});
    // A new policy applies at every hour, so all seven days are cleared before the single flag is
    // set.
    for (int day = 1; day <= 7; ++day)
        policy->event_schedule.day_hours[day] = QVector<bool>(24, false).toList();
    if (weekday == 0)
        policy->event_schedule.day_hours.remove(3);
    else
        policy->event_schedule.day_hours[weekday][hour] = true;
    m_hub.policies << policy;
    QSignalSpy sound(m_manager, &QDeviceEventManager::signalPlaySound);
    run(Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{d}")), Event(XDI_EVENT_MOTION));
    QCOMPARE(sound.size(), runs ? 1 : 0);
    // A policy outside its hours must not be named in the notice either, though the event is still
    // published.
    QCOMPARE(m_hub.received.first().lstPolicyGuids, runs ? QStringList {policy->guid} : QStringList());
}

// 23:30 on a Sunday is day key 7 (QDate::dayOfWeek), flag 23.
void tst_EventPostProcessor::sundayLateReadsDaySevenHour23()
{
    m_clock.now = QDateTime(QDate(2024, 3, 17), QTime(23, 30));
    TySpEventPolicy policy = Policy(EVENTIN_MOTION, EVENTOUT_SOUND, {}, {{"SOUND_PATH", "/x.wav"}});
    // Monday to Saturday are fully on and Sunday is fully off. Reading another weekday's flags
    // would run the sound in both halves of the test and give 2 at the end.
    for (int day = 1; day <= 7; ++day)
        policy->event_schedule.day_hours[day] = QVector<bool>(24, day != 7).toList();
    policy->event_schedule.day_hours[7][23] = true;
    m_hub.policies << policy;
    QSignalSpy sound(m_manager, &QDeviceEventManager::signalPlaySound);
    run(Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{d}")), Event(XDI_EVENT_MOTION));
    QCOMPARE(sound.size(), 1);
    // The hub holds the same shared policy, so the change reaches it without adding it again. With
    // only hour 22 on, 23:30 must not run.
    policy->event_schedule.day_hours[7][23] = false;
    policy->event_schedule.day_hours[7][22] = true;
    run(Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{d}")), Event(XDI_EVENT_MOTION));
    // The spy counts both runs, so 1 means that the second added nothing.
    QCOMPARE(sound.size(), 1);
}

void tst_EventPostProcessor::policyWithoutAKnownActionIsNotReported_data()
{
    QTest::addColumn<int>("out");
    QTest::newRow("none") << -1;
    QTest::newRow("past the last kind") << 7;
}

// Such a policy runs nothing, so no event notice may name it as having acted.
void tst_EventPostProcessor::policyWithoutAKnownActionIsNotReported()
{
    QFETCH(int, out);
    TySpEventPolicy policy = Policy(EVENTIN_MOTION, out);
    m_hub.policies << policy;
    run(Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{d}")), Event(XDI_EVENT_MOTION));
    // Only the policy list stays empty; the event itself is published as usual.
    QCOMPARE(m_hub.received.size(), 1);
    QVERIFY(m_hub.received.first().lstPolicyGuids.isEmpty());
}

void tst_EventPostProcessor::ptzAndTriggerReachEveryChannelOfARecorder()
{
    TySpDeviceInfo recorder = Device(PX_DEVICE_DOROZE_NVR, QStringLiteral("{nvr}"));
    for (int i = 0; i < 3; ++i)
        recorder->childDevices << Device(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("{nvr-%1}").arg(i));
    const TySpDeviceInfo camera = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{cam}"));
    // The null entry between the two targets must be skipped without ending the loop, as the
    // camera after it is still expected.
    m_hub.policies << Policy(EVENTIN_MOTION, EVENTOUT_PTZ, {recorder, TySpDeviceInfo(), camera})
                   << Policy(EVENTIN_MOTION, EVENTOUT_TRIGGER, {recorder});
    QSignalSpy ptz(m_manager, &QDeviceEventManager::signalDoPTZ);
    QSignalSpy trigger(m_manager, &QDeviceEventManager::signalDoManualTrigger);
    run(camera, Event(XDI_EVENT_MOTION));
    QStringList ptzTargets;
    for (const QList<QVariant> &call : ptz)
        ptzTargets << call.first().value<TySpDeviceInfo>()->GetGuid();
    // A recorder is replaced by its channels in their order, so "{nvr}" itself is absent.
    QCOMPARE(ptzTargets, (QStringList {"{nvr-0}", "{nvr-1}", "{nvr-2}", "{cam}"}));
    QCOMPARE(ptz.first().at(1).value<TySpEventPolicy>(), m_hub.policies.first());
    QCOMPARE(trigger.size(), 3);
    // Counted by policy, not by target: two entries, although seven signals went out.
    QCOMPARE(m_hub.received.first().lstPolicyGuids.size(), 2);
}

void tst_EventPostProcessor::popupTakesMonitorAndDwell()
{
    const TySpDeviceInfo camera = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{cam}"));
    // Both policies get the same GUID from Policy(), so the count of 2 at the end also shows that
    // the list of policies that ran does not merge equal GUIDs.
    m_hub.policies << Policy(EVENTIN_MOTION, EVENTOUT_POPUP, {camera}, {{"MONITOR", "1"}, {"DWELL_TIME", "9"}})
                   << Policy(EVENTIN_MOTION, EVENTOUT_POPUP, {}, {});
    QSignalSpy popup(m_manager, &QDeviceEventManager::signalShowEventPopupWindow);
    run(camera, Event(XDI_EVENT_MOTION));
    QCOMPARE(popup.size(), 1);
    QCOMPARE(popup.first().at(1).toInt(), 1);
    // The signal carries one more than DWELL_TIME: 9 becomes 10.
    QCOMPARE(popup.first().at(2).toInt(), 10);
    // The policy without targets did nothing, yet it ran.
    QCOMPARE(m_hub.received.first().lstPolicyGuids.size(), 2);
}

void tst_EventPostProcessor::eventSpotPerMainPanel_data()
{
    QTest::addColumn<QString>("window"); // "none": no key
    QTest::addColumn<int>("panels");
    // Ends in an underscore because signals is a Qt macro. It is the number of panels for a policy
    // with WINDOW, and 0 without that key.
    QTest::addColumn<int>("signals_");
    // WINDOW 2 is passed on as 2, while 5 becomes -1. In rows that expect no signal it is never
    // compared.
    QTest::addColumn<int>("panelKind");
    QTest::newRow("window 2, two panels") << "2" << 2 << 2 << 2;
    QTest::newRow("window 5 is any live") << "5" << 1 << 1 << -1;
    QTest::newRow("no panel") << "1" << 0 << 0 << 0;
    QTest::newRow("without WINDOW") << "none" << 2 << 0 << 0;
}

void tst_EventPostProcessor::eventSpotPerMainPanel()
{
    QFETCH(QString, window);
    QFETCH(int, panels);
    QFETCH(int, signals_);
    QFETCH(int, panelKind);
    m_panels = panels;
    const TySpDeviceInfo camera = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{cam}"));
    QMap<QString, QString> values {{"DWELL_TIME", "4"}};
    if (window != QLatin1String("none"))
        values.insert(QStringLiteral("WINDOW"), window);
    m_hub.policies << Policy(EVENTIN_MOTION, EVENTOUT_EVENT_SPOT, {camera}, values);
    QSignalSpy spot(m_manager, &QDeviceEventManager::signalViewEventChannel);
    run(camera, Event(XDI_EVENT_MOTION));
    QCOMPARE(spot.size(), signals_);
    for (const QList<QVariant> &call : spot) {
        QCOMPARE(call.at(0).toInt(), panelKind);
        const NOTIFY_DEVICE_EVENT notice = call.at(1).value<NOTIFY_DEVICE_EVENT>();
        QCOMPARE(notice.strGuid, QStringLiteral("{cam}"));
        // DWELL_TIME 4 plus one, carried in the notice's value field. The type is 0 and the
        // channel -1, so this notice does not describe the motion event that caused it.
        QCOMPARE(notice.nValue, qint64(5));
        QCOMPARE(notice.nType, 0);
        QCOMPARE(notice.nChannel, -1);
    }
}

void tst_EventPostProcessor::soundCarriesThePath()
{
    // SOUND_TYPE is set too, to show that the signal's first argument is still the path.
    m_hub.policies << Policy(EVENTIN_MOTION, EVENTOUT_SOUND, {},
                             {{"SOUND_PATH", "/sounds/door.wav"}, {"SOUND_TYPE", "2"}});
    QSignalSpy sound(m_manager, &QDeviceEventManager::signalPlaySound);
    run(Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{cam}")), Event(XDI_EVENT_MOTION));
    QCOMPARE(sound.size(), 1);
    QCOMPARE(sound.first().first().toString(), QStringLiteral("/sounds/door.wav"));
}

// The type must be one that the post-processor turns into the kind beside it, such as 5 into 4. If
// they did not fit, the hub would return no policy and no popup would be signalled.
void tst_EventPostProcessor::messagePopupByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("in");
    QTest::addColumn<QString>("signal");
    QTest::newRow("network loss") << 5 << 4 << "Disconnect";
    QTest::newRow("video loss") << 3 << 5 << "Videoloss";
    QTest::newRow("flame") << 23 << 15 << "FlameDetect";
    QTest::newRow("hdd") << 11 << 16 << "HddError";
    QTest::newRow("tampering") << 20 << 17 << "TamperError";
    QTest::newRow("motion shows nothing") << 2 << 2 << "";
}

void tst_EventPostProcessor::messagePopupByKind()
{
    QFETCH(int, type);
    QFETCH(int, in);
    QFETCH(QString, signal);
    m_hub.policies << Policy(in, EVENTOUT_MESSAGE_POPUP);
    // All five signals are watched in every row, so a row proves both that its own popup comes
    // once and that the other four stay silent.
    QSignalSpy disconnect(m_manager, &QDeviceEventManager::signalShowEventPopupDisconnectMessage);
    QSignalSpy videoloss(m_manager, &QDeviceEventManager::signalShowEventPopupVideolossMessage);
    QSignalSpy flame(m_manager, &QDeviceEventManager::signalShowEventPopupFlameDetectMessage);
    QSignalSpy hdd(m_manager, &QDeviceEventManager::signalShowEventPopupHddErrorMessage);
    QSignalSpy tamper(m_manager, &QDeviceEventManager::signalShowEventPopupTamperErrorMessage);
    const TySpDeviceInfo camera = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{cam}"));
    run(camera, Event(quint32(type)));
    const QMap<QString, int> counts {{"Disconnect", disconnect.size()}, {"Videoloss", videoloss.size()},
                                     {"FlameDetect", flame.size()},     {"HddError", hdd.size()},
                                     {"TamperError", tamper.size()}};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        QCOMPARE(it.value(), it.key() == signal ? 1 : 0);
}

void tst_EventPostProcessor::emergencyRecordStartsAndMarksOnTheGuiThread()
{
    const TySpDeviceInfo first = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{a}"));
    const TySpDeviceInfo second = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{b}"));
    m_hub.policies << Policy(EVENTIN_MOTION, EVENTOUT_EMERGENCY_RECORD, {first, TySpDeviceInfo(), second});
    // The worker runs the action: the start happens there, the marking on the GUI thread.
    QThread worker;
    QObject onWorker;
    onWorker.moveToThread(&worker);
    worker.start();
    QThread *startedOn = nullptr;
    QMetaObject::invokeMethod(
        &onWorker,
        [&] {
            startedOn = QThread::currentThread();
            run(first, Event(XDI_EVENT_MOTION));
        },
        Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
    QCOMPARE(m_records.started, (QStringList {"{a}", "{b}"}));
    QCOMPARE(startedOn, &worker);
    // The marking arrives through this thread's event loop, which QTRY_COMPARE keeps running while
    // it waits. Both marks must be in before m_records is replaced below, or they would land in
    // the fresh log.
    QTRY_COMPARE(m_records.marked, (QStringList {"{a} on", "{b} on"}));
    for (QThread *thread : qAsConst(m_records.markedOn))
        QCOMPARE(thread, QCoreApplication::instance()->thread());

    // A start that fails marks nothing.
    m_records = StandInRecords();
    m_records.startSucceeds = false;
    run(first, Event(XDI_EVENT_MOTION));
    // Gives a queued marking time to arrive; without the wait the empty list would prove nothing.
    QTest::qWait(50);
    // Both targets are tried: a failed first start does not stop the second.
    QCOMPARE(m_records.started.size(), 2);
    QVERIFY(m_records.marked.isEmpty());
}

// The limit is 5000 ms and belongs to the extended side. A negative rest is below it too, but must
// not extend.
void tst_EventPostProcessor::emergencyRecordExtendsANearlyFinishedOne_data()
{
    QTest::addColumn<qint64>("remain");
    QTest::addColumn<bool>("extended");
    QTest::newRow("4 s left") << qint64(4000) << true;
    QTest::newRow("5 s left") << qint64(5000) << true;
    QTest::newRow("6 s left") << qint64(6000) << false;
    QTest::newRow("over") << qint64(-1) << false;
}

void tst_EventPostProcessor::emergencyRecordExtendsANearlyFinishedOne()
{
    QFETCH(qint64, remain);
    QFETCH(bool, extended);
    TySpDeviceInfo camera = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("{a}"));
    // The running check goes by GUID, while the extension goes by manager ID, so the device needs
    // both.
    camera->SetManagerID(7);
    m_records.running << QStringLiteral("{a}");
    m_records.remain = remain;
    m_hub.policies << Policy(EVENTIN_MOTION, EVENTOUT_EMERGENCY_RECORD, {camera});
    run(camera, Event(XDI_EVENT_MOTION));
    // A running recording is not started a second time, whether or not it is extended.
    QVERIFY(m_records.started.isEmpty());
    QCOMPARE(m_records.appended, (extended ? QList<int> {7, 1} : QList<int>()));
}

// Creates a QCoreApplication, so no display is needed and the main thread stands for the GUI
// thread. The .moc include after it is required because classes with Q_OBJECT are defined in this
// .cpp.
QTEST_GUILESS_MAIN(tst_EventPostProcessor)
#include "tst_eventpostprocessor.moc"

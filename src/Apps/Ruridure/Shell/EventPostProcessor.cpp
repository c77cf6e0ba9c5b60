/*
 * Turns one device event into policy actions and then into published notices. postProcess first
 * asks EventInKindOf for the kind and channel, lets EventAction run the matching policies, and
 * only then builds the notice, because the notice carries the guids of the policies that acted.
 * The same facts go out in two shapes, one for the event list model and one for the hub and the
 * device's signal. The policy source and the recording actions are atomic pointers, read afresh
 * where they are needed, so the stateless default hub can stand in whenever none is set.
 */
#include "Shell/EventPostProcessor.h"
#include "Container/VxContainer.h"
#include "Events/EventsLog.h"
#include "Shell/ShellClock.h"
#include "Shell/ShellLog.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QMetaObject>
#include <QReadLocker>

namespace {

// The hub as the actions' source of policies, used until somebody sets another.
class CGlobalConfigPolicyHub : public IEventPolicyHub
{
public:
    QList<TySpEventPolicy> GetApplyEventPolicy(TySpDeviceInfo device, eEventInType kind, int channel) override
    {
        return QGlobalConfig::GetInstance()->GetApplyEventPolicy(device, kind, channel);
    }
    VxContainer *GetVxContainer() override { return QGlobalConfig::GetInstance()->GetVxContainer(); }
    void ReceivedDeviceEvent(_PXDEVICE_EVENT_INFO_T event) override
    {
        QGlobalConfig::GetInstance()->ReceivedDeviceEvent(event);
    }
};

CGlobalConfigPolicyHub g_globalConfigHub;

// A missing key is an empty text, and a text that is not a number reads as 0.
int OutValue(TySpEventPolicy const &policy, const char *key)
{
    return policy->eventout_values.value(QLatin1String(key)).toInt();
}

// The targets of an action that reach devices one by one: a recorder or monitor stands for each of
// its channels.
QList<TySpDeviceInfo> ExpandedTargets(TySpEventPolicy const &policy)
{
    // Null entries are dropped at both levels and the order is kept: a recorder with channels A,
    // null and B followed by camera C gives A, B, C. A recorder without channels adds nothing, and
    // a channel listed both by itself and through its recorder appears twice.
    QList<TySpDeviceInfo> targets;
    for (const TySpDeviceInfo &target : policy->eventout_devices) {
        if (!target)
            continue;
        if (HasChildDevice(target->GetDeviceType())) {
            for (const TySpDeviceInfo &child : target->childDevices) {
                if (child)
                    targets << child;
            }
        } else {
            targets << target;
        }
    }
    return targets;
}

} // namespace

CDeviceEventPostProcessor::CDeviceEventPostProcessor(QDeviceEventManager *manager)
    : m_pManager(manager)
{ }

void CDeviceEventPostProcessor::SetHub(IEventPolicyHub *hub)
{
    m_pHub.store(hub);
}

void CDeviceEventPostProcessor::SetERecordActions(IEventERecordActions *actions)
{
    m_pERecord.store(actions);
}

void CDeviceEventPostProcessor::SetMainPanelCounter(std::function<int()> counter)
{
    m_mainPanelCounter = std::move(counter);
}

IEventPolicyHub *CDeviceEventPostProcessor::hub()
{
    // One load serves both the test and the result, so a SetHub call from another thread cannot
    // turn the answer into null between the two.
    IEventPolicyHub *hub = m_pHub.load();
    return hub ? hub : &g_globalConfigHub;
}

// Returning false only means that no policies are looked up; postProcess publishes the event
// anyway. That is why the channels are written before the value is judged: an alarm with value 7
// on an ordinary device returns false, yet its notice still shows channel 7. Kinds that have no
// number of their own leave both channels at -1.
bool CDeviceEventPostProcessor::EventInKindOf(TySpDeviceInfo const &device, KRS::_META_INFO_T const &event,
                                              eEventInType *kind, int *channel, int *noticeChannel)
{
    // Only the low 32 bits count, read as signed: 0x100000003 gives 3 and 0xFFFFFFFF gives -1.
    const int value = qint32(quint32(event.nValue & 0xFFFFFFFFu));
    *channel = -1;
    *noticeChannel = -1;
    switch (event.nType) {
    case XDI_EVENT_MOTION:
        *kind = EVENTIN_MOTION;
        return true;
    case XDI_EVENT_VIDEO_LOSS:
        *kind = EVENTIN_VIDEOLOSS;
        return true;
    case XDI_EVENT_NETWORK_LOSS:
        *kind = EVENTIN_DISCONNECT;
        return true;
    case XDI_EVENT_ALARM: {
        *channel = value;
        *noticeChannel = value;
        // A camera that belongs to a recorder has a single alarm kind, and only value 1 triggers
        // it. Other devices have a separate kind for each of the inputs 1 to 4, so value 3 becomes
        // EVENTIN_ALARM3.
        if (device && IsNvrCamera(device->GetDeviceType())) {
            *kind = EVENTIN_RECORDER_ALARM;
            return value == 1;
        }
        static const eEventInType kAlarms[] = {EVENTIN_ALARM1, EVENTIN_ALARM2, EVENTIN_ALARM3, EVENTIN_ALARM4};
        if (value < 1 || value > 4)
            return false;
        *kind = kAlarms[value - 1];
        return true;
    }
    case XDI_EVENT_TRIGGER:
        *kind = EVENTIN_TRIGGER;
        *channel = *noticeChannel = value;
        return true;
    case XDI_EVENT_AUDIO_DETECT:
        *kind = EVENTIN_AUDIO;
        return true;
    case XDI_EVENT_HDD_ERROR:
        *kind = EVENTIN_HDD_ERROR;
        return true;
    case XDI_EVENT_VA_MOTION:
        *kind = EVENTIN_VA_MOTION;
        return true;
    case XDI_EVENT_VA_LINE:
        *kind = EVENTIN_VA_LINE;
        *channel = *noticeChannel = value;
        return true;
    case XDI_EVENT_VA_FIELD:
        *kind = EVENTIN_VA_FIELD;
        *channel = *noticeChannel = value;
        return true;
    case XDI_EVENT_VA_ABSENT:
        *kind = EVENTIN_VA_ABSENT;
        return true;
    case XDI_EVENT_VA_LOITERING:
        *kind = EVENTIN_VA_LOITERING;
        return true;
    case XDI_EVENT_TAMPERING:
        *kind = EVENTIN_TAMPERING;
        return true;
    case XDI_EVENT_VA_HUMAN_DETECT:
        *kind = EVENTIN_VA_HUMAN;
        return true;
    case XDI_EVENT_VA_INTRUSION:
        *kind = EVENTIN_VA_INTRUSION;
        *channel = *noticeChannel = value;
        return true;
    case XDI_EVENT_FLAME_DETECT:
        *kind = EVENTIN_FLAME;
        return true;
    default:
        return false;
    }
}

bool CDeviceEventPostProcessor::IsScheduled(tagEventPolicyStruct const &policy, QDateTime const &when)
{
    // Days are keyed as Qt numbers them, Monday 1 to Sunday 7, and the list holds one flag per
    // hour. Wednesday 14:30 reads entry 14 under key 3. A missing day or a list too short for the
    // hour counts as not scheduled.
    const auto day = policy.event_schedule.day_hours.constFind(when.date().dayOfWeek());
    if (day == policy.event_schedule.day_hours.constEnd())
        return false;
    // An invalid time has the hour -1, which the lower bound below turns into not scheduled.
    const int hour = when.time().hour();
    return hour >= 0 && hour < day->size() && day->at(hour);
}

void CDeviceEventPostProcessor::postProcess(TySpDeviceInfo device, QSharedPointer<KRS::_META_INFO_T> event)
{
    if (!device || !event)
        return;

    eEventInType kind = EVENTIN_NONE;
    int channel = -1;
    int noticeChannel = -1;
    QStringList policies;
    // The actions run here, before anything is published, so their signals leave ahead of the list
    // entry. An event without a kind keeps an empty policy list.
    if (EventInKindOf(device, *event, &kind, &channel, &noticeChannel))
        policies = EventAction(device, kind, channel);

    _NOTIFY_DEVICE_EVENT notice;
    notice.dtTime = QDateTime::fromSecsSinceEpoch(event->time.time, Qt::LocalTime);
    notice.nType = int(event->nType);
    notice.strGuid = device->GetGuid();
    // Audio detection is the one type whose value is passed on, here as unsigned, so 0xFFFFFFFF
    // becomes 4294967295 and not -1. For other types the number, if it matters, travels as the
    // channel.
    notice.nValue = event->nType == XDI_EVENT_AUDIO_DETECT ? qint64(quint32(event->nValue & 0xFFFFFFFFu)) : 0;
    notice.strText = event->strText;
    notice.nChannel = noticeChannel;
    notice.lstPolicyGuids = policies;

    IEventPolicyHub *source = hub();
    VxContainer *container = source->GetVxContainer();
    // Without a container the event reaches neither the list, the hub nor the device's signal,
    // although its actions have already run.
    if (!container)
        return;
    {
        // The model hands the notice to its own batching thread; the lock keeps it from being
        // replaced meanwhile.
        QReadLocker locker(&container->m_lock);
        if (QAbstractItemModel *model = container->m_pEventListModel)
            QMetaObject::invokeMethod(model, "slotNewDeviceEvent", Qt::DirectConnection,
                                      Q_ARG(_NOTIFY_DEVICE_EVENT, notice));
    }
    // The read lock has been released by now, so a receiver that takes it for writing on this same
    // thread does not deadlock.
    _PXDEVICE_EVENT_INFO_T published;
    published.dtTime = notice.dtTime;
    published.nType = notice.nType;
    published.strUniqueKey = device->GetUniqueKey();
    published.nValue = notice.nValue;
    published.strText = notice.strText;
    published.nChannel = notice.nChannel;
    published.lstPolicyGuids = notice.lstPolicyGuids;
    source->ReceivedDeviceEvent(published);
    emit device->sigEventOccur(published);
}

// Returns the guids of the policies that acted, in the order the hub gave them. A guid is added
// before its action runs, so a policy stays listed even when the action finds no target or no
// recording actions to call.
QStringList CDeviceEventPostProcessor::EventAction(TySpDeviceInfo device, eEventInType kind, int channel)
{
    QStringList ran;
    const QList<TySpEventPolicy> policies = hub()->GetApplyEventPolicy(device, kind, channel);
    for (const TySpEventPolicy &policy : policies) {
        if (!policy)
            continue;
        // The schedule is checked against the shell's clock at the time of processing, not against
        // the time stamped on the event.
        if (!IsScheduled(*policy, ShellClock::Now())) {
            qCDebug(lcDeviceEvents) << "Event Occur!! but not schedules~~";
            continue;
        }
        // A policy without a known action runs nothing, so it is not reported as having acted.
        if (policy->eventout_type < EVENTOUT_PTZ || policy->eventout_type > EVENTOUT_MESSAGE_POPUP) {
            qCDebug(lcDeviceEvents) << "event policy" << policy->event_policy_index << "has the unknown action kind"
                                    << int(policy->eventout_type) << "and runs nothing";
            continue;
        }
        ran << policy->guid;
        runAction(device, kind, policy);
    }
    return ran;
}

// Expects a policy that is not null and has passed the range test in EventAction. Device is the
// source of the event and is used only by the message popups; the other actions work on the
// policy's own targets.
void CDeviceEventPostProcessor::runAction(TySpDeviceInfo const &device, eEventInType kind,
                                          TySpEventPolicy const &policy)
{
    QDeviceEventManager *manager = m_pManager;
    switch (policy->eventout_type) {
    case EVENTOUT_PTZ:
        qCDebug(lcDeviceEvents) << "Need PTZ move move!!";
        for (const TySpDeviceInfo &target : ExpandedTargets(policy))
            emit manager->signalDoPTZ(target, policy);
        break;
    case EVENTOUT_POPUP:
        qCDebug(lcDeviceEvents) << "Need Event popup~~~";
        // Only the first target is shown. The dwell time goes out one higher than stored: "4" is
        // sent as 5, and a missing value as 1.
        if (!policy->eventout_devices.isEmpty())
            emit manager->signalShowEventPopupWindow(policy->eventout_devices.first(), OutValue(policy, "MONITOR"),
                                                     OutValue(policy, "DWELL_TIME") + 1);
        break;
    case EVENTOUT_EVENT_SPOT: {
        // The key has to be tested for, because OutValue reads a missing WINDOW as 0, which is a
        // valid panel kind below.
        if (policy->eventout_devices.isEmpty() || !policy->eventout_values.contains(QStringLiteral("WINDOW")))
            break;
        const TySpDeviceInfo first = policy->eventout_devices.first();
        if (!first)
            break;
        const int window = OutValue(policy, "WINDOW");
        // Kinds 0 to 3 pass unchanged and other numbers become -1, so "2" stays 2 and "7" gives
        // -1.
        const int panelKind = window >= 0 && window <= 3 ? window : -1;
        // The notice is only a carrier here: the guid names the device to show and nValue holds
        // the dwell time, not an event value.
        _NOTIFY_DEVICE_EVENT spot;
        spot.strGuid = first->GetGuid();
        spot.nValue = OutValue(policy, "DWELL_TIME") + 1;
        // The same signal is repeated once per open panel; without a counter the count is 0 and
        // nothing is sent.
        const int panels = m_mainPanelCounter ? m_mainPanelCounter() : 0;
        for (int i = 0; i < panels; ++i)
            emit manager->signalViewEventChannel(panelKind, spot);
        break;
    }
    case EVENTOUT_TRIGGER:
        for (const TySpDeviceInfo &target : ExpandedTargets(policy))
            emit manager->signalDoManualTrigger(target, policy);
        break;
    case EVENTOUT_SOUND: {
        const QString path = policy->eventout_values.value(QStringLiteral("SOUND_PATH"));
        qCDebug(lcDeviceEvents).noquote() << "emit signalPlaySound" << path;
        emit manager->signalPlaySound(path);
        break;
    }
    case EVENTOUT_EMERGENCY_RECORD:
        emergencyRecord(policy);
        break;
    case EVENTOUT_MESSAGE_POPUP:
        qCDebug(lcDeviceEvents) << "Need Event popup~~~";
        // Just these five kinds have a message of their own; a policy of another kind with this
        // action shows nothing.
        switch (int(kind)) {
        case EVENTIN_DISCONNECT:
            emit manager->signalShowEventPopupDisconnectMessage(device);
            break;
        case EVENTIN_VIDEOLOSS:
            emit manager->signalShowEventPopupVideolossMessage(device);
            break;
        case EVENTIN_FLAME:
            emit manager->signalShowEventPopupFlameDetectMessage(device);
            break;
        case EVENTIN_HDD_ERROR:
            emit manager->signalShowEventPopupHddErrorMessage(device);
            break;
        case EVENTIN_TAMPERING:
            emit manager->signalShowEventPopupTamperErrorMessage(device);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void CDeviceEventPostProcessor::emergencyRecord(TySpEventPolicy const &policy)
{
    qCDebug(lcDeviceEvents) << "Event Out::Emergency Record";
    IEventERecordActions *records = m_pERecord.load();
    if (!records)
        return;
    // Targets are taken as listed. Unlike PTZ and trigger, a recorder is not replaced by its
    // channels here.
    for (const TySpDeviceInfo &target : policy->eventout_devices) {
        if (!target)
            continue;
        const QString guid = target->GetGuid();
        // A target that is not recording yet is started and then marked; one that is already
        // recording can only be extended. When the start fails the tiles stay unmarked and the
        // next target follows.
        if (!records->IsEnableERecord(guid)) {
            if (!records->AddERecord(target, false))
                continue;
            // Marking the tiles is panel work: it belongs on the GUI thread, not on this worker.
            QCoreApplication *app = QCoreApplication::instance();
            // The queued call holds the guid by value but the actions object by plain pointer, so
            // that object has to outlive calls still waiting in the GUI thread's queue.
            if (app)
                QMetaObject::invokeMethod(
                    app, [records, guid] { records->SetEnableERecord(guid, true); }, Qt::QueuedConnection);
            else
                records->SetEnableERecord(guid, true);
            continue;
        }
        const qint64 remain = records->GetRecordRemainTime(int(target->GetManagerID()));
        // Repeated events keep a recording alive without piling up minutes, since a minute is
        // added only in the last five seconds: 3000 ms left extends it, 8000 ms does not. The
        // value -1 means there is no recording to extend.
        if (remain != -1 && remain <= 5000) {
            records->AppendRecordPeriod(int(target->GetManagerID()), 1);
            qCDebug(lcDeviceEvents).noquote()
                << "Event Out::Emergency Record - Append 1Min" << target->GetDeviceName(true);
        }
        qCDebug(lcDeviceEvents).noquote()
            << "Event Out::Emergency Record - Already Recoding.." << target->GetDeviceName(true);
    }
}

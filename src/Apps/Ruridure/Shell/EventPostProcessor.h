#pragma once

#include "Container/NotifyDeviceEvent.h"
#include "Device/DeviceInfo.h"
#include "Device/PxDeviceEventInfo.h"
#include "Events/DeviceEventManager.h"
#include "Policy/EventInType.h"
#include "Policy/EventOutType.h"
#include "Policy/EventPolicyStruct.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>

#include <atomic>
#include <functional>

class VxContainer;

// What the event actions ask of the configuration hub. The default answers from QGlobalConfig.
class IEventPolicyHub
{
public:
    virtual ~IEventPolicyHub() = default;
    virtual QList<TySpEventPolicy> GetApplyEventPolicy(TySpDeviceInfo device, eEventInType kind, int channel) = 0;
    virtual VxContainer *GetVxContainer() = 0;
    virtual void ReceivedDeviceEvent(_PXDEVICE_EVENT_INFO_T event) = 0;
};

// Emergency recordings as the "Emergency Record" action drives them: the registry of running
// recordings and the main window's start and marking of a recording.
class IEventERecordActions
{
public:
    virtual ~IEventERecordActions() = default;
    // Whether a recording of the device runs.
    virtual bool IsEnableERecord(QString const &guid) = 0;
    // The milliseconds left of the recording of the session id, -1 when it is over or there is none.
    virtual qint64 GetRecordRemainTime(int managerId) = 0;
    virtual void AppendRecordPeriod(int managerId, int minutes) = 0;
    // Starts a recording; runs on the event worker's thread.
    virtual bool AddERecord(TySpDeviceInfo device, bool notify) = 0;
    // Marks the device's tiles as recording; always called on the GUI thread.
    virtual void SetEnableERecord(QString const &guid, bool enable) = 0;
};

// What the device event worker does with each event once it has found the device: maps the event
// type to an event-in kind, runs the actions of the policies that apply and are scheduled for the
// current hour, and publishes the event to the live event list, the hub and the device record.
// Everything runs on the worker thread; actions that touch the user interface leave as the event
// manager's signals.
class CDeviceEventPostProcessor : public IDeviceEventPostProcessor
{
public:
    explicit CDeviceEventPostProcessor(QDeviceEventManager *manager);

    // Null restores the hub. Set these before events flow and clear them after the worker stops.
    void SetHub(IEventPolicyHub *hub);
    void SetERecordActions(IEventERecordActions *actions);
    // How many main panels are open now ("Event Spot" signals once per panel); none without it.
    void SetMainPanelCounter(std::function<int()> counter);

    void postProcess(TySpDeviceInfo device, QSharedPointer<KRS::_META_INFO_T> event) override;
    QStringList EventAction(TySpDeviceInfo device, eEventInType kind, int channel);

    // The event-in kind and channel of an event; false when no policy reacts to it.
    static bool EventInKindOf(TySpDeviceInfo const &device, KRS::_META_INFO_T const &event, eEventInType *kind,
                              int *channel, int *noticeChannel);
    // Whether the weekly schedule has the flag of this weekday and hour.
    static bool IsScheduled(tagEventPolicyStruct const &policy, QDateTime const &when);

private:
    IEventPolicyHub *hub();
    void runAction(TySpDeviceInfo const &device, eEventInType kind, TySpEventPolicy const &policy);
    void emergencyRecord(TySpEventPolicy const &policy);

    QDeviceEventManager *m_pManager;
    std::atomic<IEventPolicyHub *> m_pHub {nullptr};
    std::atomic<IEventERecordActions *> m_pERecord {nullptr};
    std::function<int()> m_mainPanelCounter; // set before events flow
};

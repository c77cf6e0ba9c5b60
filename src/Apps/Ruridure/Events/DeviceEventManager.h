#pragma once

#include "Device/DevStatus.h"
#include "Device/DeviceInfo.h"
#include "Events/MetaInfo.h"
#include "Container/NotifyDeviceEvent.h"
#include "Container/XDIEventType.h"
#include "Policy/EventPolicyStruct.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QWaitCondition>

#include <atomic>

class CVistaro;
class QThread;

// What the event worker asks of the configuration hub. The default answers from QGlobalConfig;
// tests and tools set their own.
class IDeviceEventContext
{
public:
    virtual ~IDeviceEventContext() = default;
    virtual bool IsLogined() = 0;
    virtual TySpDeviceInfo GetDevice(QString const &guid) = 0;
};

// The handling of one event once the worker has found its device and made it the current device:
// choosing the policies, running their actions and publishing the event. Runs on the worker
// thread, one event at a time; the owner sets it and clears it before it goes away.
class IDeviceEventPostProcessor
{
public:
    virtual ~IDeviceEventPostProcessor() = default;
    virtual void postProcess(TySpDeviceInfo device, QSharedPointer<KRS::_META_INFO_T> event) = 0;
};

// The process-wide queue of device events and the per-device bookkeeping beside it: the last
// occurrence of each event type, the live status records and the display objects per device.
//
// Sessions queue events from their network threads; the worker thread takes them in batches every
// 100 ms, only while a user is logged in, and hands them to the post-processor. Each map has its own
// read-write lock and no operation holds two locks at once. Every lock is held for a copy, an
// insertion or a look-up only, never while an event is handled.
class QDeviceEventManager : public QObject
{
    Q_OBJECT

public:
    // How long a stop waits for the worker's current pass before it gives up.
    static constexpr int kStopTimeoutMs = 10000;
    static constexpr int kDefaultDwellTimeMs = 3000;

    // Creates the instance, and starts its worker, on first use.
    static QDeviceEventManager *GetInstance();
    // Whether the instance exists, without creating it.
    static bool HasInstance();
    // Stops the worker and deletes the instance; the next GetInstance() makes a fresh one. When the
    // worker does not stop in time the instance is left alive (deleting it under a running worker
    // would free what the worker uses) and false is returned.
    static bool DestroyInstance();

    ~QDeviceEventManager() override;

    // Null restores the hub as context. The context and post-processor must outlive their use
    // here: set them before events flow, clear them after the worker is stopped.
    void SetContext(IDeviceEventContext *context);
    void SetPostProcessor(IDeviceEventPostProcessor *processor);

    // Queues one device event; payload points at a block of at least 32 bytes (a null payload
    // queues the event with value 0). Types outside 2..23 and 4, 10, 12, 13, 14 are dropped.
    void AddEvent(unsigned int type, QString guid, __timeb64 time, void *payload);
    // Removes the device's queued events, then waits until the worker is not handling that device.
    // On the application's main thread it serves that thread's events while it waits, so a worker
    // blocked on the main thread can finish.
    void RemoveEvent(QString guid);

    // A null time stands for now.
    void UpdateEventInfo(QString guid, XDI_EVENT_TYPE type, __timeb64 *time, int value, int val);
    _LAST_EVENT_INFO GetEventInfo(QString guid, XDI_EVENT_TYPE type);
    // OR of the type codes of the device's events younger than the dwell time at time; every
    // stored type counts when time is null.
    int GetValidEvent(QString guid, __timeb64 *time);

    void SetEventDwellTime(int seconds);
    int GetEventDwellTime();

    // A new record for the device under its GUID, replacing any earlier one; null for a null device.
    QSharedPointer<_DEVSTATUS> AddDeviceStatus(TySpDeviceInfo &device);
    // Replaces the record of a known GUID; false (and nothing added) for an unknown GUID or a null
    // record.
    bool AddDeviceStatus(QString guid, QSharedPointer<_DEVSTATUS> &status);
    // Sets out and answers true for a known GUID; leaves out alone otherwise.
    bool GetDeviceStatus(QString guid, QSharedPointer<_DEVSTATUS> &out);
    void RemoveDeviceStatus(QString guid);
    void RemoveDeviceStatusAll();

    void AddEventDisp(QString guid, CVistaro *display);
    void RemoveEventDisp(QString guid, CVistaro *display);
    void UpdateEventDisp(QString guid);
    QSet<CVistaro *> GetEventDisp(QString guid);

    // The accepting flag: while clear, AddEvent drops new events.
    void StartProcess();
    void StopProcess();
    bool IsRun();

    void ClearEventAll();
    int GetEventCount();
    bool waitEventQueueEmpty();
    TySpDeviceInfo GetCurrentProcessDevice();

    // With true, ends the worker and waits up to kStopTimeoutMs for its thread; true when the
    // thread has ended.
    bool setFinishThread(bool finish);

    // Handles one event on the worker thread: finds its device, makes it the current device for
    // the post-processor, and clears it again.
    void postProcess(QSharedPointer<KRS::_META_INFO_T> event);

public slots:
    void slotChangeLogginStatus(bool bLogin);
    void process();

signals:
    void finished();

    // The actions of the event policies, emitted by the post-processor on the worker thread.
    // signalPlaySound is connected blocking-queued: the worker waits until the sound has started.
    void signalDoPTZ(TySpDeviceInfo spDeviceInfo, TySpEventPolicy spEventPolicy);
    void signalShowEventPopupWindow(TySpDeviceInfo spDeviceInfo, int nScreenIndex, int nDwellTime);
    void signalViewEventChannel(int eClassifcation, NOTIFY_DEVICE_EVENT NotifyEvent);
    void signalDoManualTrigger(TySpDeviceInfo spDeviceInfo, TySpEventPolicy spEventPolicy);
    void signalPlaySound(QString sSoundFilePath);
    void signalShowEventPopupDisconnectMessage(TySpDeviceInfo spDeviceInfo);
    void signalShowEventPopupVideolossMessage(TySpDeviceInfo spDeviceInfo);
    void signalShowEventPopupFlameDetectMessage(TySpDeviceInfo spDeviceInfo);
    void signalShowEventPopupHddErrorMessage(TySpDeviceInfo spDeviceInfo);
    void signalShowEventPopupTamperErrorMessage(TySpDeviceInfo spDeviceInfo);

private:
    QDeviceEventManager();
    IDeviceEventContext *context();
    void setCurrentDevice(TySpDeviceInfo const &device);

    static QDeviceEventManager *pDeviceEventManager;
    static QMutex initDeviceEventMgrMutex;

    TySpDeviceInfo m_spCurrentDevice; // guarded by m_queueLock
    QMutex m_wakeMutex;
    QWaitCondition m_wakeCondition;
    QList<QSharedPointer<KRS::_META_INFO_T>> m_eventQueue; // guarded by m_queueLock
    QReadWriteLock m_queueLock;
    QMap<QString, QMap<int, _LAST_EVENT_INFO>> m_mapEventInfo;
    QReadWriteLock m_eventInfoLock;
    // Looked up by GUID for every row at each status check; nothing walks it in order.
    QHash<QString, QSharedPointer<_DEVSTATUS>> m_mapDevStatus;
    QReadWriteLock m_statusLock;
    QMap<QString, QSet<CVistaro *>> m_mapEventDisp;
    QReadWriteLock m_eventDispLock;
    bool m_bAccepting = false; // guarded by m_queueLock
    std::atomic<bool> m_bFinish {false};
    QThread *m_pThread = nullptr;
    QMutex m_dwellMutex;
    int m_nEventDwellTime = kDefaultDwellTimeMs;

    std::atomic<IDeviceEventContext *> m_pContext {nullptr};
    std::atomic<IDeviceEventPostProcessor *> m_pPostProcessor {nullptr};
};

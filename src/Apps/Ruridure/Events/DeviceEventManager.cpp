#include "Events/DeviceEventManager.h"
#include "Events/EventsLog.h"

#include "Config/GlobalConfig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>
#include <QReadLocker>
#include <QThread>
#include <QWriteLocker>

#include <cstring>

Q_LOGGING_CATEGORY(lcDeviceEvents, "ruridure.shell.events", QtInfoMsg)

QDeviceEventManager *QDeviceEventManager::pDeviceEventManager = nullptr;
QMutex QDeviceEventManager::initDeviceEventMgrMutex;

namespace {

constexpr int kPassIntervalMs = 100;
constexpr int kRemoveEventPollMs = 100;
constexpr int kWaitQueueEmptyMs = 1000;
constexpr int kPayloadSize = 32;

// The hub as the worker's context, used until somebody sets another.
class CGlobalConfigEventContext : public IDeviceEventContext
{
public:
    bool IsLogined() override { return QGlobalConfig::GetInstance()->IsLogined(); }
    TySpDeviceInfo GetDevice(QString const &guid) override { return QGlobalConfig::GetInstance()->GetDevice(guid); }
};

CGlobalConfigEventContext g_globalConfigContext;

bool IsQueuedEventType(unsigned int type)
{
    if (type < 2 || type > 23)
        return false;
    switch (type) {
    case 4:
    case 10:
    case 12:
    case 13:
    case 14:
        return false;
    default:
        return true;
    }
}

} // namespace

QDeviceEventManager *QDeviceEventManager::GetInstance()
{
    QMutexLocker locker(&initDeviceEventMgrMutex);
    if (!pDeviceEventManager)
        pDeviceEventManager = new QDeviceEventManager();
    return pDeviceEventManager;
}

bool QDeviceEventManager::HasInstance()
{
    QMutexLocker locker(&initDeviceEventMgrMutex);
    return pDeviceEventManager != nullptr;
}

bool QDeviceEventManager::DestroyInstance()
{
    QDeviceEventManager *instance = nullptr;
    {
        QMutexLocker locker(&initDeviceEventMgrMutex);
        instance = pDeviceEventManager;
    }
    if (!instance)
        return true;
    // Stopped without the creation mutex held: an event handled meanwhile may still ask for the
    // instance, which stays valid until the worker has ended.
    if (!instance->setFinishThread(true))
        return false;
    QMutexLocker locker(&initDeviceEventMgrMutex);
    if (pDeviceEventManager == instance) {
        delete instance;
        pDeviceEventManager = nullptr;
    }
    return true;
}

QDeviceEventManager::QDeviceEventManager()
    : QObject(nullptr)
{
    m_pThread = new QThread();
    m_pThread->setObjectName(QStringLiteral("QDeviceEventManager"));
    moveToThread(m_pThread);
    connect(m_pThread, &QThread::started, this, &QDeviceEventManager::process);
    // Direct: the stop must not depend on the creating thread serving its event loop.
    connect(this, &QDeviceEventManager::finished, m_pThread, &QThread::quit, Qt::DirectConnection);
    {
        QWriteLocker locker(&m_queueLock);
        m_bAccepting = true;
    }
    m_pThread->start(QThread::InheritPriority);

    qRegisterMetaType<NOTIFY_DEVICE_EVENT>("NOTIFY_DEVICE_EVENT");
    qRegisterMetaType<PNOTIFY_DEVICE_EVENT>("PNOTIFY_DEVICE_EVENT");
}

QDeviceEventManager::~QDeviceEventManager()
{
    if (!setFinishThread(true)) {
        // Only a direct delete gets here (DestroyInstance deletes after a successful stop). Deleting
        // a running QThread aborts the process, so the thread object is left behind.
        qCCritical(lcDeviceEvents) << "QDeviceEventManager: worker did not stop within" << kStopTimeoutMs << "ms";
        return;
    }
    delete m_pThread;
    m_pThread = nullptr;
}

void QDeviceEventManager::SetContext(IDeviceEventContext *context)
{
    m_pContext.store(context);
}

void QDeviceEventManager::SetPostProcessor(IDeviceEventPostProcessor *processor)
{
    m_pPostProcessor.store(processor);
}

IDeviceEventContext *QDeviceEventManager::context()
{
    IDeviceEventContext *context = m_pContext.load();
    return context ? context : &g_globalConfigContext;
}

void QDeviceEventManager::AddEvent(unsigned int type, QString guid, __timeb64 time, void *payload)
{
    if (!IsQueuedEventType(type))
        return;

    QSharedPointer<KRS::_META_INFO_T> event(new KRS::_META_INFO_T);
    event->nType = type;
    event->strGuid = guid;
    event->time = time;

    // The payload is a 32-byte block from the session; it may sit at any alignment, so it is read
    // by bytes.
    if (payload) {
        const auto *bytes = static_cast<const quint8 *>(payload);
        switch (type) {
        case 6:
        case 7:
        case 8: {
            quint32 first = 0;
            std::memcpy(&first, bytes, sizeof(first));
            event->nValue = first;
            break;
        }
        case 9:
            std::memcpy(&event->nValue, bytes, sizeof(event->nValue));
            break;
        case 16:
        case 17:
        case 22:
            std::memcpy(&event->nValue, bytes, sizeof(event->nValue));
            std::memcpy(event->payload, bytes + sizeof(quint64), 4);
            event->nPayloadSize = 4;
            break;
        default:
            static_assert(sizeof(quint64) + KRS::_META_INFO_T::PAYLOAD_COPY_SIZE == kPayloadSize,
                          "the payload block is one word and the copy");
            std::memcpy(&event->nValue, bytes, sizeof(event->nValue));
            std::memcpy(event->payload, bytes + sizeof(quint64), KRS::_META_INFO_T::PAYLOAD_COPY_SIZE);
            event->nPayloadSize = KRS::_META_INFO_T::PAYLOAD_COPY_SIZE;
            break;
        }
    } else {
        qCWarning(lcDeviceEvents) << "QDeviceEventManager: event" << type << "of" << guid
                                  << "came without payload; value 0";
    }

    {
        QWriteLocker locker(&m_queueLock);
        if (!m_bAccepting)
            return;
        m_eventQueue.append(event);
    }
    QMutexLocker wake(&m_wakeMutex);
    m_wakeCondition.wakeOne();
}

void QDeviceEventManager::RemoveEvent(QString guid)
{
    {
        QWriteLocker locker(&m_queueLock);
        for (auto it = m_eventQueue.begin(); it != m_eventQueue.end();) {
            if ((*it)->strGuid == guid)
                it = m_eventQueue.erase(it);
            else
                ++it;
        }
    }

    // From inside a handled event the current device is our own: waiting would never end.
    if (QThread::currentThread() == m_pThread)
        return;

    // The worker may be blocked on a call that the main thread serves (the event sound), so the
    // main thread keeps serving its events while it waits here.
    const bool onMainThread
        = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    for (;;) {
        {
            QReadLocker locker(&m_queueLock);
            if (m_spCurrentDevice.isNull() || m_spCurrentDevice->GetGuid() != guid)
                return;
        }
        if (onMainThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(kRemoveEventPollMs);
    }
}

void QDeviceEventManager::UpdateEventInfo(QString guid, XDI_EVENT_TYPE type, __timeb64 *time, int value, int val)
{
    _LAST_EVENT_INFO info;
    info.nValue = value;
    info.time = time ? *time : CurrentTimeB64();
    info.nValue2 = val;
    QWriteLocker locker(&m_eventInfoLock);
    m_mapEventInfo[guid][int(type)] = info;
}

_LAST_EVENT_INFO QDeviceEventManager::GetEventInfo(QString guid, XDI_EVENT_TYPE type)
{
    QReadLocker locker(&m_eventInfoLock);
    const auto device = m_mapEventInfo.constFind(guid);
    if (device == m_mapEventInfo.constEnd())
        return _LAST_EVENT_INFO();
    return device->value(int(type));
}

int QDeviceEventManager::GetValidEvent(QString guid, __timeb64 *time)
{
    const qint64 dwell = GetEventDwellTime();

    QReadLocker locker(&m_eventInfoLock);
    const auto device = m_mapEventInfo.constFind(guid);
    if (device == m_mapEventInfo.constEnd())
        return 0;
    int result = 0;
    for (auto it = device->constBegin(); it != device->constEnd(); ++it) {
        // 64-bit: in 32 bits an event about 25 days old would wrap round and look recent.
        if (!time || TimeB64DiffMs(it.value().time, *time) < dwell)
            result |= it.key();
    }
    return result;
}

void QDeviceEventManager::SetEventDwellTime(int seconds)
{
    QMutexLocker locker(&m_dwellMutex);
    m_nEventDwellTime = seconds * 1000;
}

int QDeviceEventManager::GetEventDwellTime()
{
    QMutexLocker locker(&m_dwellMutex);
    return m_nEventDwellTime;
}

QSharedPointer<_DEVSTATUS> QDeviceEventManager::AddDeviceStatus(TySpDeviceInfo &device)
{
    if (device.isNull())
        return QSharedPointer<_DEVSTATUS>();
    QSharedPointer<_DEVSTATUS> status(new _DEVSTATUS);
    status->SetDevice(device);
    QWriteLocker locker(&m_statusLock);
    m_mapDevStatus.insert(device->GetGuid(), status);
    return status;
}

bool QDeviceEventManager::AddDeviceStatus(QString guid, QSharedPointer<_DEVSTATUS> &status)
{
    // A null record would answer later look-ups with true and nothing to read.
    if (status.isNull())
        return false;
    QWriteLocker locker(&m_statusLock);
    const auto it = m_mapDevStatus.find(guid);
    if (it == m_mapDevStatus.end())
        return false;
    it.value() = status;
    return true;
}

bool QDeviceEventManager::GetDeviceStatus(QString guid, QSharedPointer<_DEVSTATUS> &out)
{
    QReadLocker locker(&m_statusLock);
    const auto it = m_mapDevStatus.constFind(guid);
    if (it == m_mapDevStatus.constEnd())
        return false;
    out = it.value();
    return true;
}

void QDeviceEventManager::RemoveDeviceStatus(QString guid)
{
    QWriteLocker locker(&m_statusLock);
    m_mapDevStatus.remove(guid);
}

void QDeviceEventManager::RemoveDeviceStatusAll()
{
    QWriteLocker locker(&m_statusLock);
    m_mapDevStatus.clear();
}

void QDeviceEventManager::slotChangeLogginStatus(bool bLogin)
{
    if (!bLogin)
        RemoveDeviceStatusAll();
}

void QDeviceEventManager::AddEventDisp(QString guid, CVistaro *display)
{
    QWriteLocker locker(&m_eventDispLock);
    m_mapEventDisp[guid].insert(display);
}

void QDeviceEventManager::RemoveEventDisp(QString guid, CVistaro *display)
{
    QWriteLocker locker(&m_eventDispLock);
    const auto it = m_mapEventDisp.find(guid);
    if (it == m_mapEventDisp.end())
        return;
    it->remove(display);
    if (it->isEmpty())
        m_mapEventDisp.erase(it);
}

void QDeviceEventManager::UpdateEventDisp(QString guid)
{
    // Nothing reads the displays yet; the look-up keeps the lock discipline of a future update.
    QWriteLocker locker(&m_eventDispLock);
    m_mapEventDisp.find(guid);
}

QSet<CVistaro *> QDeviceEventManager::GetEventDisp(QString guid)
{
    QReadLocker locker(&m_eventDispLock);
    return m_mapEventDisp.value(guid);
}

void QDeviceEventManager::StartProcess()
{
    QWriteLocker locker(&m_queueLock);
    m_bAccepting = true;
}

void QDeviceEventManager::StopProcess()
{
    QWriteLocker locker(&m_queueLock);
    m_bAccepting = false;
}

bool QDeviceEventManager::IsRun()
{
    QReadLocker locker(&m_queueLock);
    return m_bAccepting;
}

void QDeviceEventManager::ClearEventAll()
{
    QWriteLocker locker(&m_queueLock);
    m_eventQueue.clear();
}

int QDeviceEventManager::GetEventCount()
{
    QReadLocker locker(&m_queueLock);
    return m_eventQueue.size();
}

bool QDeviceEventManager::waitEventQueueEmpty()
{
    {
        QReadLocker locker(&m_queueLock);
        if (!m_eventQueue.isEmpty())
            return false;
    }
    QMutexLocker wake(&m_wakeMutex);
    m_wakeCondition.wait(&m_wakeMutex, kWaitQueueEmptyMs);
    return true;
}

TySpDeviceInfo QDeviceEventManager::GetCurrentProcessDevice()
{
    QReadLocker locker(&m_queueLock);
    return m_spCurrentDevice;
}

bool QDeviceEventManager::setFinishThread(bool finish)
{
    m_bFinish.store(finish);
    {
        QMutexLocker wake(&m_wakeMutex);
        m_wakeCondition.wakeAll();
    }
    if (!finish || !m_pThread)
        return true;
    if (QThread::currentThread() == m_pThread) {
        // Asked from inside a handled event: the loop ends after this pass; waiting here would
        // wait for ourselves.
        return false;
    }
    m_pThread->quit();
    return m_pThread->wait(QDeadlineTimer(kStopTimeoutMs));
}

void QDeviceEventManager::setCurrentDevice(TySpDeviceInfo const &device)
{
    QWriteLocker locker(&m_queueLock);
    m_spCurrentDevice = device;
}

void QDeviceEventManager::postProcess(QSharedPointer<KRS::_META_INFO_T> event)
{
    if (event.isNull())
        return;
    TySpDeviceInfo device = context()->GetDevice(event->strGuid);
    if (device.isNull())
        return;

    setCurrentDevice(device);
    if (IDeviceEventPostProcessor *processor = m_pPostProcessor.load())
        processor->postProcess(device, event);
    setCurrentDevice(TySpDeviceInfo());
}

void QDeviceEventManager::process()
{
    Q_ASSERT(QThread::currentThread() == m_pThread);
    while (!m_bFinish.load()) {
        // Batches come at most every 100 ms; only a stop cuts the pause short.
        {
            QDeadlineTimer pause(kPassIntervalMs);
            QMutexLocker wake(&m_wakeMutex);
            while (!m_bFinish.load() && !pause.hasExpired())
                m_wakeCondition.wait(&m_wakeMutex, pause);
        }
        if (m_bFinish.load())
            break;
        // Events wait in the queue until somebody logs in.
        if (!context()->IsLogined())
            continue;

        QList<QSharedPointer<KRS::_META_INFO_T>> batch;
        {
            QWriteLocker locker(&m_queueLock);
            batch.swap(m_eventQueue);
        }
        for (const QSharedPointer<KRS::_META_INFO_T> &event : qAsConst(batch)) {
            postProcess(event);
            QThread::msleep(1);
        }
    }
    emit finished();
}

#include "DeviceStatusManager.h"

#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"

#include "Config/GlobalConfig.h"
#include "Device/TreeCameraStatus.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QThread>

#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcStatusPoller, "ruridure.shell.status", QtInfoMsg)

QDeviceStatusManager *QDeviceStatusManager::pInstance = nullptr;
QMutex QDeviceStatusManager::initMutex;

namespace {

unsigned long long NowMs()
{
    return static_cast<unsigned long long>(QDateTime::currentMSecsSinceEpoch());
}

// Writes what a pass learnt of the session into the device's status record. The views are told
// by Announce, once the pass has also read the channel status.
void PublishStatus(const TySpDeviceInfo &device, bool connected, bool setConnected, bool authOk)
{
    QSharedPointer<_DEVSTATUS> status;
    if (!QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status) || !status)
        return;
    if (setConnected)
        status->SetConnected(connected);
    if (setConnected && !connected)
        status->ClearLiveFigures();
    status->bLoginAccepted = authOk;
}

// The tree rows and the Status tab read the records again.
void Announce(const TySpDeviceInfo &device)
{
    emit device->signalUpdate();
    for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
        if (child)
            emit child->signalUpdate();
    }
}

} // namespace

QDeviceStatusManager *QDeviceStatusManager::GetInstance()
{
    if (pInstance)
        return pInstance;
    QMutexLocker locker(&initMutex);
    if (!pInstance)
        pInstance = new QDeviceStatusManager(nullptr);
    return pInstance;
}

bool QDeviceStatusManager::HasInstance()
{
    QMutexLocker locker(&initMutex);
    return pInstance != nullptr;
}

QDeviceStatusManager::QDeviceStatusManager(QObject *parent, bool start)
    : QObject(parent)
{
    if (start)
        init();
}

QDeviceStatusManager::~QDeviceStatusManager()
{
    if (m_pThread && m_pThread->isRunning() && !setFinishThread(true)) {
        // The object goes now, so its thread must have ended first, however long that takes.
        qCWarning(lcStatusPoller) << "waiting for the status poller's thread to end";
        m_pThread->wait();
    }
    delete m_pThread;
}

void QDeviceStatusManager::init()
{
    if (m_pThread)
        return;
    m_pThread = new QThread;
    m_pThread->setObjectName(QStringLiteral("QDeviceStatusManager"));
    moveToThread(m_pThread);
    connect(m_pThread, &QThread::started, this, &QDeviceStatusManager::process);
    connect(this, &QDeviceStatusManager::finished, m_pThread, &QThread::quit);
    m_pThread->start(QThread::InheritPriority);
}

void QDeviceStatusManager::SetGlobalConfig(QGlobalConfig *config)
{
    m_pConfig = config;
}

void QDeviceStatusManager::SetSessionRegistry(CXDIManager *registry)
{
    m_pRegistry = registry;
}

void QDeviceStatusManager::SetStatusCheckTime(int seconds)
{
    m_nStatusCheckSec.store(qMax(0, seconds));
}

void QDeviceStatusManager::SetShell(IStatusShell *shell)
{
    m_pShell = shell;
}

QGlobalConfig *QDeviceStatusManager::config()
{
    QGlobalConfig *config = m_pConfig.load();
    return config ? config : QGlobalConfig::GetInstance();
}

bool QDeviceStatusManager::readFinish()
{
    QReadLocker locker(&m_flagLock);
    return m_bFinish;
}

bool QDeviceStatusManager::isLoggedIn()
{
    return config()->IsLogined();
}

void QDeviceStatusManager::process()
{
    for (;;) {
        if (readFinish()) {
            emit finished();
            return;
        }
        // One second in short steps, so that a stop does not wait for the rest of it.
        for (int i = 0; i < 20 && !readFinish(); ++i)
            QThread::msleep(50);
        if (readFinish())
            continue;
        if (isLoggedIn()) {
            const unsigned long long cycle = NowMs();
            CheckStatusDevice(cycle, false);
            CheckReconnectStream(cycle);
        }
    }
}

void QDeviceStatusManager::CheckStatusDevice(unsigned long long cycleMs, bool forced)
{
    QMutexLocker locker(&m_statusMutex);
    if (!forced && IsPause())
        return;
    QGlobalConfig *hub = config();
    if (!hub->IsLogined())
        return;
    IStatusShell *shell = m_pShell.load();
    if (shell && shell->IsDoingSetupApply()) {
        m_nLastPassTime = 0;
        QThread::msleep(1000);
        return;
    }
    if (cycleMs - m_nLastPassTime <= m_nDevicePassPeriod * 1000)
        return;

    CXDIManager *registry = m_pRegistry.load();
    const std::vector<QSharedPointer<CXDIManage>> sessions = (registry ? registry : GetXDIManager())->GetAllManage();
    for (const QSharedPointer<CXDIManage> &session : sessions) {
        QThread::msleep(5);
        if (!hub->IsLogined() || IsPause())
            return; // aborted: no pass time, no notice
        if (!session)
            continue;
        const TySpDeviceInfo device = session->getDeviceInfo();
        if (!device)
            continue;
        m_bPassInProgress = true;
        const bool authFailed = session->IsAuthFailed();
        if (session->IsConnected()) {
            device->SetDeviceStatus(authFailed ? TREE_CAMERA_STATUS(2) : TREE_CAMERA_STATUS(1));
            PublishStatus(device, true, true, !authFailed);
            for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
                if (child)
                    PublishStatus(child, false, false, !authFailed);
            }
            if (HasChildDevice(device->GetDeviceType())) {
                std::vector<QString> titles;
                if (session->GetChildCameraTitle(device, titles)) {
                    // The names are read by the GUI without a lock: renamed there, and stored
                    // from there, in the order the passes found them.
                    QList<std::pair<TySpDeviceInfo, QString>> renames;
                    const int count = std::min(int(device->childDevices.size()), int(titles.size()));
                    for (int i = 0; i < count; ++i) {
                        if (device->childDevices.at(i) && !titles[size_t(i)].isEmpty())
                            renames << std::make_pair(device->childDevices.at(i), titles[size_t(i)]);
                    }
                    if (!renames.isEmpty()) {
                        QMetaObject::invokeMethod(
                            hub,
                            [hub, device, renames]() mutable {
                                bool changed = false;
                                for (const auto &rename : qAsConst(renames))
                                    changed = rename.first->SetDeviceName(rename.second) || changed;
                                if (changed) {
                                    TySpDeviceInfo stored = device;
                                    hub->UpdateDevice(stored, true);
                                }
                            },
                            Qt::QueuedConnection);
                    }
                }
            }
            session->UpdateStatus();
        } else {
            device->SetDeviceStatus(authFailed ? TREE_CAMERA_STATUS(3) : TREE_CAMERA_STATUS(0));
            PublishStatus(device, false, true, !authFailed);
            for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
                if (!child)
                    continue;
                child->SetDeviceStatus(TREE_CAMERA_STATUS(0));
                PublishStatus(child, false, true, !authFailed);
            }
            QReconnectManager::GetInstance()->AddDevice(std::make_pair(session.data(), QDateTime::currentDateTime()));
        }
        Announce(device);
        m_bPassInProgress = false;
    }
    m_nLastPassTime = cycleMs;

    const unsigned long long notice = static_cast<unsigned long long>(m_nStatusCheckSec.load()) * 1000;
    if (cycleMs - m_nLastNoticeTime >= notice) {
        emit signalNeedStatusUpdate(false);
        m_nLastNoticeTime = cycleMs;
        if (shell)
            shell->NotifyDeviceRename();
    }
}

void QDeviceStatusManager::CheckReconnectStream(unsigned long long cycleMs)
{
    QMutexLocker locker(&m_reconnectMutex);
    if (IsPause())
        return;
    if (cycleMs - m_nLastReconnectTime <= kReconnectPeriodMs)
        return;
    IStatusShell *shell = m_pShell.load();
    if (shell && shell->IsDoingSetupApply())
        return;
    QReconnectManager::GetInstance()->TryReconnect();
    m_nLastReconnectTime = cycleMs;
}

void QDeviceStatusManager::UpdateDeviceStatus()
{
    CheckStatusDevice(NowMs(), true);
}

void QDeviceStatusManager::Pause()
{
    QWriteLocker locker(&m_flagLock);
    m_bPause = true;
}

void QDeviceStatusManager::Resume()
{
    QWriteLocker locker(&m_flagLock);
    m_bPause = false;
}

bool QDeviceStatusManager::IsPause()
{
    QReadLocker locker(&m_flagLock);
    return m_bPause;
}

unsigned long long QDeviceStatusManager::GetLastPassTime()
{
    QMutexLocker locker(&m_statusMutex);
    return m_nLastPassTime;
}

void QDeviceStatusManager::slotChangeLogginStatus(bool bLogin)
{
    if (bLogin) {
        Resume();
        return;
    }
    do {
        QThread::msleep(10);
    } while (m_bPassInProgress.load());
    Pause();
}

bool QDeviceStatusManager::setFinishThread(bool finish, int timeoutMs)
{
    {
        QWriteLocker locker(&m_flagLock);
        m_bFinish = finish;
    }
    if (!finish || !m_pThread)
        return true;
    m_pThread->quit();
    // Bounded: the worker may be inside a reconnection that blocks for as long as the device
    // lets it. A worker that does not end in time is left to end on its own.
    if (!m_pThread->wait(static_cast<unsigned long>(qMax(0, timeoutMs)))) {
        qCWarning(lcStatusPoller) << "the status poller's thread did not end within" << timeoutMs << "ms";
        return false;
    }
    return true;
}

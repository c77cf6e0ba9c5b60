#include "BaseDev.h"

#include <QMutexLocker>
#include <QRandomGenerator>

#include <cstring>

namespace {

void FreeQueued(void *item, void *)
{
    CBaseDev::FreeCommand(static_cast<_MCX_CMD_DATA *>(item));
}

_MCX_CMD_DATA *NewCommand(const char *id, int code, int64_t p1, int64_t p2, int64_t p3)
{
    auto *cmd = new _MCX_CMD_DATA;
    CBaseDev::MakeCommand(cmd, QString::fromLatin1(id), static_cast<_MCX_CMD>(code), p1, p2, p3);
    return cmd;
}

} // namespace

bool CDevWorker::DoJob()
{
    return m_pDev->DoJob();
}

void CDevWorker::OnExit()
{
    m_pDev->OnWorkerExit();
}

CBaseDev::CBaseDev(const DEV_CREATE_PARAM &param)
    : m_param(param)
{
    std::memcpy(m_szKey, param.info.szDevID, sizeof(m_szKey) - 1);
    m_queue.Open(0, FreeQueued, false, nullptr);
}

CBaseDev::~CBaseDev()
{
    Shutdown();
}

void CBaseDev::Shutdown()
{
    if (m_bShutdown)
        return;
    m_bShutdown = true;
    // The commands queued before the stop run first (their reports reach the caller), for a
    // while; then the worker is asked to end.
    if (m_worker.IsRunning() && Close())
        m_worker.Wait(5);
    m_worker.DeleteThread();
    {
        QMutexLocker locker(&m_waitLock);
        m_arrived.wakeAll();
    }
    // Joined without a limit: a request under way ends within its own time-out.
    while (!m_worker.Wait(1)) { }
}

void CBaseDev::RequestStop()
{
    if (m_worker.IsRunning() && !Close())
        m_worker.DeleteThread();
}

int CBaseDev::Command(_MCX_CMD_DATA *cmd)
{
    if (cmd->nCode == MCX_CMD_START)
        return m_worker.IsRunning() || Open() ? MCX_ERR_OK : MCX_ERR_FAIL;
    if (cmd->nCode == MCX_CMD_STOP)
        return !m_worker.IsRunning() || Close() ? MCX_ERR_OK : MCX_ERR_FAIL;
    auto *copy = new _MCX_CMD_DATA(*cmd);
    copy->nResult = MCX_ERR_OK;
    // The device record of command 3 is the caller's; the queued command carries a copy of it.
    if (copy->nCode == MCX_CMD_MODIFY && cmd->nParam1)
        copy->nParam1 = reinterpret_cast<int64_t>(new MCX_DEV_INFO(*reinterpret_cast<MCX_DEV_INFO *>(cmd->nParam1)));
    if (!Push(copy)) {
        FreeCommand(copy);
        return MCX_ERR_FAIL;
    }
    return MCX_ERR_OK;
}

int CBaseDev::Notify(MCX_NOTIFY_DATA *notice)
{
    if (!m_param.pNotify)
        return 1;
    m_param.pNotify(notice, m_param.pContext);
    return 0;
}

bool CBaseDev::SendKA()
{
    if (m_nKA == 0) {
        m_nKA = -30 + QRandomGenerator::global()->bounded(51);
        return true;
    }
    // Counts down through 0 rather than drawing a new start there.
    --m_nKA;
    if (m_nKA == 0)
        m_nKA = -1;
    if (m_nKA > -31)
        return true;
    m_nKA = 0;
    return SendCmdToQ(MCX_CMD_KEEPALIVE, 0, 0, 0);
}

bool CBaseDev::Open()
{
    return m_worker.CreateThread(QString()) && m_worker.IsRunning();
}

bool CBaseDev::Close()
{
    return SendCmdToQ(MCX_CMD_STOP, 0, 0, 0);
}

bool CBaseDev::SendCmdToQ(int code, int64_t p1, int64_t p2, int64_t p3)
{
    _MCX_CMD_DATA *cmd = NewCommand(m_szKey, code, p1, p2, p3);
    if (!Push(cmd)) {
        FreeCommand(cmd);
        return false;
    }
    return true;
}

void CBaseDev::OnCommand(_MCX_CMD_DATA *cmd, MCX_ERR err)
{
    if (!m_param.pCommand)
        return;
    cmd->nResult = err;
    m_param.pCommand(cmd, m_param.pContext);
}

void CBaseDev::MakeCommand(_MCX_CMD_DATA *cmd, const QString &id, _MCX_CMD code, int64_t p1, int64_t p2, int64_t p3)
{
    std::memset(cmd, 0, sizeof(*cmd));
    const QByteArray text = id.toLatin1().left(63);
    std::memcpy(cmd->szDevID, text.constData(), size_t(text.size()));
    cmd->nCode = code;
    cmd->nParam1 = p1;
    cmd->nParam2 = p2;
    cmd->nParam3 = p3;
}

void CBaseDev::Capture(MCX_CAP_DATA *cap)
{
    if (m_param.pCapture)
        m_param.pCapture(cap, m_param.pContext);
}

void CBaseDev::FreeCommand(_MCX_CMD_DATA *cmd)
{
    if (!cmd)
        return;
    if (cmd->nCode == MCX_CMD_MODIFY)
        delete reinterpret_cast<MCX_DEV_INFO *>(cmd->nParam1);
    delete cmd;
}

bool CBaseDev::DoJob()
{
    _MCX_CMD_DATA *cmd = TakeCommand();
    if (!cmd) {
        if (!WaitForCommand(IdleWaitMs()))
            OnIdle();
        return true;
    }
    const bool goOn = Execute(cmd);
    FreeCommand(cmd);
    return goOn;
}

bool CBaseDev::Push(_MCX_CMD_DATA *cmd)
{
    if (!m_queue.Push(cmd))
        return false;
    QMutexLocker locker(&m_waitLock);
    m_arrived.wakeAll();
    return true;
}

bool CBaseDev::WaitForCommand(int ms)
{
    QMutexLocker locker(&m_waitLock);
    // Checked under the wake-up lock: a push after this check wakes the wait below.
    if (PeekCommand())
        return true;
    if (ms > 0 && !m_worker.NeedToExit())
        m_arrived.wait(&m_waitLock, static_cast<unsigned long>(ms));
    return PeekCommand() != nullptr;
}

DEV_CREATE_PARAM CBaseDev::Param() const
{
    QMutexLocker locker(&m_paramLock);
    return m_param;
}

void CBaseDev::SetDevInfo(const MCX_DEV_INFO &info)
{
    QMutexLocker locker(&m_paramLock);
    m_param.info = info;
}

#include "Basis/Common/MessageSender.h"

#include "Basis/Common/CommonThreadPool.h"

#include <QMutexLocker>

CCommonThreadPool *CMessageSender::m_pThreadPool = nullptr;
int CMessageSender::m_nWorkThreadId = 0;
std::atomic<int> CMessageSender::m_nNextThreadJobKey {0};

CMessageSender::CMessageSender()
    : m_nJobKey(m_nNextThreadJobKey.fetch_add(1))
{ }

CMessageSender::~CMessageSender()
{
    CCommonThreadPool *privatePool = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        // From here on nothing more is queued, and a delivery in progress on the worker
        // calls no further handler.
        m_bDestroying.store(true);
        if (m_pThreadPool)
            m_pThreadPool->DeleteWorkerFuncIfKey(m_nWorkThreadId, m_nJobKey);
        m_queue.clear();
        privatePool = m_pPrivatePool;
        m_pPrivatePool = nullptr;
    }
    // Outside the lock, since the worker may be waiting for it; Release() returns only when
    // the worker has ended, so no job of this sender runs after this point.
    if (privatePool) {
        privatePool->Release();
        delete privatePool;
    }
}

bool CMessageSender::RegisterHandler(PMESSAGE_HANDLER3 handler, unsigned long long user)
{
    return RegisterHandlerCore(reinterpret_cast<unsigned long long>(handler), MESSAGE_HANDLER_TYPE_3PARAM, user);
}

bool CMessageSender::RegisterHandler(PMESSAGE_HANDLER4 handler, unsigned long long user)
{
    return RegisterHandlerCore(reinterpret_cast<unsigned long long>(handler), MESSAGE_HANDLER_TYPE_4PARAM, user);
}

void CMessageSender::UnregisterHandler(PMESSAGE_HANDLER3 handler)
{
    UnregisterHandlerCore(reinterpret_cast<unsigned long long>(handler));
}

void CMessageSender::UnregisterHandler(PMESSAGE_HANDLER4 handler)
{
    UnregisterHandlerCore(reinterpret_cast<unsigned long long>(handler));
}

bool CMessageSender::RegisterHandlerCore(unsigned long long handler, MESSAGE_HANDLER_TYPE kind, unsigned long long user)
{
    QMutexLocker locker(&m_mutex);
    return m_handlers.emplace(handler, HandlerEntry {kind, user}).second;
}

void CMessageSender::UnregisterHandlerCore(unsigned long long handler)
{
    QMutexLocker locker(&m_mutex);
    m_handlers.erase(handler);
}

void CMessageSender::NotifyMessage(unsigned int message, unsigned long long first, unsigned long long second,
                                   bool queued)
{
    if (IsLocked(message))
        return;
    if (!queued) {
        NotifyMessageCore(message, first, second);
        return;
    }
    QMutexLocker locker(&m_mutex);
    if (m_bDestroying.load())
        return;
    m_queue.push_back(QueuedMessage {message, first, second});
    CCommonThreadPool *pool = m_pThreadPool;
    if (!pool) {
        if (!m_pPrivatePool) {
            m_pPrivatePool = new CCommonThreadPool;
            m_pPrivatePool->Initialize(1, QThread::NormalPriority, m_strThreadName);
        }
        pool = m_pPrivatePool;
    }
    pool->AddWorkerFunc(m_nWorkThreadId, m_nJobKey, &CMessageSender::SendWorker, this);
}

void CMessageSender::NotifyMessageCore(unsigned int message, unsigned long long first, unsigned long long second)
{
    std::map<unsigned long long, HandlerEntry> handlers;
    {
        QMutexLocker locker(&m_mutex);
        handlers = m_handlers;
    }
    for (const auto &handler : handlers) {
        if (m_bDestroying.load())
            return;
        try {
            if (handler.second.kind == MESSAGE_HANDLER_TYPE_3PARAM)
                reinterpret_cast<PMESSAGE_HANDLER3>(handler.first)(message, second, handler.second.user);
            else
                reinterpret_cast<PMESSAGE_HANDLER4>(handler.first)(message, first, second, handler.second.user);
        } catch (...) {
            // One faulty receiver must not keep the others from hearing of the message.
        }
    }
}

void CMessageSender::LockMessage(unsigned long long message)
{
    QMutexLocker locker(&m_mutex);
    ++m_lockedMessages[message];
}

void CMessageSender::UnlockMessage(unsigned long long message)
{
    QMutexLocker locker(&m_mutex);
    auto it = m_lockedMessages.find(message);
    if (it != m_lockedMessages.end() && --it->second <= 0)
        m_lockedMessages.erase(it);
}

bool CMessageSender::IsLocked(unsigned long long message)
{
    QMutexLocker locker(&m_mutex);
    return m_lockedMessages.count(message) != 0;
}

bool CMessageSender::TakeQueued(QueuedMessage &entry)
{
    QMutexLocker locker(&m_mutex);
    if (m_queue.empty())
        return false;
    entry = m_queue.front();
    m_queue.pop_front();
    return true;
}

bool CMessageSender::SendWorker(void *sender, unsigned long key)
{
    auto *self = static_cast<CMessageSender *>(sender);
    if (!self || key != static_cast<unsigned long>(self->m_nJobKey))
        return false;
    self->SendWorkerCore();
    return true;
}

void CMessageSender::SendWorkerCore()
{
    QueuedMessage entry;
    if (TakeQueued(entry) && entry.message != kSkippedMessage)
        NotifyMessageCore(entry.message, entry.first, entry.second);
}

#pragma once

#include <QMutex>
#include <QString>

#include <atomic>
#include <deque>
#include <map>

class CCommonThreadPool;

enum MESSAGE_HANDLER_TYPE {
    MESSAGE_HANDLER_TYPE_3PARAM = 0, // (message, second value, user value)
    MESSAGE_HANDLER_TYPE_4PARAM = 1, // (message, first value, second value, user value)
};

typedef void (*PMESSAGE_HANDLER3)(unsigned int message, unsigned long long value, unsigned long long user);
typedef void (*PMESSAGE_HANDLER4)(unsigned int message, unsigned long long first, unsigned long long second,
                                  unsigned long long user);

// Reports numbered messages to registered plain-function handlers, either at once on the
// notifying thread or queued and delivered in order on a worker of its own. A message id can
// be muted with a counted lock; a muted message is dropped when notified, not held back.
// Handlers run without the sender's lock, so they may notify, register or lock on it; ones
// that touch widgets must hand the work to the GUI thread themselves.
class CMessageSender
{
public:
    CMessageSender();
    virtual ~CMessageSender();

    CMessageSender(const CMessageSender &) = delete;
    CMessageSender &operator=(const CMessageSender &) = delete;

    virtual bool RegisterHandler(PMESSAGE_HANDLER3 handler, unsigned long long user);
    virtual bool RegisterHandler(PMESSAGE_HANDLER4 handler, unsigned long long user);
    virtual void UnregisterHandler(PMESSAGE_HANDLER3 handler);
    virtual void UnregisterHandler(PMESSAGE_HANDLER4 handler);
    virtual void NotifyMessage(unsigned int message, unsigned long long first, unsigned long long second, bool queued);
    virtual void NotifyMessageCore(unsigned int message, unsigned long long first, unsigned long long second);

    bool RegisterHandlerCore(unsigned long long handler, MESSAGE_HANDLER_TYPE kind, unsigned long long user);
    void UnregisterHandlerCore(unsigned long long handler);

    void LockMessage(unsigned long long message);
    void UnlockMessage(unsigned long long message);
    bool IsLocked(unsigned long long message);

    // The job that the pool runs for every queued message.
    static bool SendWorker(void *sender, unsigned long key);
    void SendWorkerCore();

    // Queued entries with this id are taken out without being delivered.
    static constexpr unsigned int kSkippedMessage = 0xFFFFFFFFu;

    // Shared by every sender when set; nothing sets it today, so each sender that queues
    // makes a private pool of one worker.
    static CCommonThreadPool *m_pThreadPool;
    static int m_nWorkThreadId;

protected:
    bool IsDestroying() const { return m_bDestroying.load(); }

    // The name of the private pool's worker; set it in the derived constructor.
    QString m_strThreadName;

private:
    struct HandlerEntry
    {
        MESSAGE_HANDLER_TYPE kind;
        unsigned long long user;
    };
    struct QueuedMessage
    {
        unsigned int message;
        unsigned long long first;
        unsigned long long second;
    };

    bool TakeQueued(QueuedMessage &entry);

    std::map<unsigned long long, HandlerEntry> m_handlers;
    std::map<unsigned long long, int> m_lockedMessages; // only ids with a count above 0
    QRecursiveMutex m_mutex;
    CCommonThreadPool *m_pPrivatePool = nullptr;
    std::atomic<bool> m_bDestroying {false};
    const int m_nJobKey;
    std::deque<QueuedMessage> m_queue;

    static std::atomic<int> m_nNextThreadJobKey;
};

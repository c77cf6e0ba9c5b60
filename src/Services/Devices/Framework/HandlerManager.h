#pragma once

#include "Framework/FrameworkLog.h"
#include "Framework/XDIWaitGraph.h"

#include <QDebug>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The handlers of one kind that the program registered with a plug-in object: for each
// handler function (ordered by address) its context pointers in registration order, each
// (function, context) pair at most once.
//
// The lock is held only to register, unregister or take the order, never while a handler runs, so a
// handler may register or unregister and two notifications may run on different threads.
// Unregistering is final: a pair that Unregister or UnregisterAll has removed is not called
// again once that call has returned, and the call waits for the pair's running notifications
// on other threads to end, so that the program may free the context right after. It does not
// wait for the notification it runs in (called from a handler), nor for one whose thread waits,
// directly or through others, for the calling thread (CXDIWaitGraph): that one ends its current
// handler call and makes no further one.
template<class F>
class CHandlerManager
{
public:
    using HandlerMap = std::map<F, std::vector<void *>>;

    CHandlerManager() = default;
    CHandlerManager(const CHandlerManager &) = delete;
    CHandlerManager &operator=(const CHandlerManager &) = delete;

    void Register(F function, void *context)
    {
        if (!function)
            return;
        std::lock_guard<std::mutex> locker(m_lock);
        std::vector<void *> &contexts = m_handlers[function];
        if (std::find(contexts.begin(), contexts.end(), context) == contexts.end()) {
            contexts.push_back(context);
            renewOrderLocked();
        }
    }

    void Unregister(F function, void *context)
    {
        std::unique_lock<std::mutex> locker(m_lock);
        const auto it = m_handlers.find(function);
        if (it == m_handlers.end())
            return;
        const auto at = std::find(it->second.begin(), it->second.end(), context);
        if (at == it->second.end())
            return;
        it->second.erase(at);
        if (it->second.empty())
            m_handlers.erase(it);
        renewOrderLocked();
        CXDIWaitGraph::WaitOut(locker, m_idle, [&] { return runningThreadsLocked(function, context); });
    }

    void UnregisterAll()
    {
        std::unique_lock<std::mutex> locker(m_lock);
        m_handlers.clear();
        renewOrderLocked();
        CXDIWaitGraph::WaitOut(locker, m_idle, [&] { return runningThreadsLocked(nullptr, nullptr); });
    }

    bool IsEmpty() const
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return m_handlers.empty();
    }

    // Calls every handler with (handle, record, context): functions in ascending address
    // order, contexts in registration order. An exception from a handler is logged with
    // `errorLine` and delivery goes on.
    template<class Record>
    void Notify(unsigned long long handle, Record *record, const char *errorLine)
    {
        // The order as it stood when the notification began; shared, not copied, so that a
        // notification per frame allocates nothing.
        std::shared_ptr<const Order> order;
        {
            std::lock_guard<std::mutex> locker(m_lock);
            order = m_order;
        }
        for (const auto &pair : *order) {
            if (!enter(*order, pair.first, pair.second))
                continue; // unregistered since the notification began
            try {
                pair.first(handle, record, pair.second);
            } catch (...) {
                qCDebug(lcXdiHandlers).noquote() << errorLine;
            }
            leave(pair.first, pair.second);
        }
    }

private:
    using Order = std::vector<std::pair<F, void *>>;
    struct Running
    {
        F function;
        void *context;
        std::thread::id thread;
    };

    // Rebuilds the flat order the notifications walk; after every change, under m_lock. A
    // notification under way keeps the order it took.
    void renewOrderLocked()
    {
        auto order = std::make_shared<Order>();
        for (const auto &entry : m_handlers) {
            for (void *context : entry.second)
                order->emplace_back(entry.first, context);
        }
        m_order = std::move(order);
    }

    // The threads running the pair's calls (all calls for a null function); under m_lock.
    std::vector<std::thread::id> runningThreadsLocked(F function, void *context) const
    {
        std::vector<std::thread::id> threads;
        for (const Running &call : m_running) {
            if (!function || (call.function == function && call.context == context))
                threads.push_back(call.thread);
        }
        return threads;
    }

    // `order` is the one the notification walks: while it is still the current one, the pair is
    // registered without a look-up.
    bool enter(const Order &order, F function, void *context)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (m_order.get() != &order) {
            const auto it = m_handlers.find(function);
            if (it == m_handlers.end() || std::find(it->second.begin(), it->second.end(), context) == it->second.end())
                return false;
        }
        m_running.push_back(Running {function, context, std::this_thread::get_id()});
        return true;
    }

    void leave(F function, void *context)
    {
        {
            std::lock_guard<std::mutex> locker(m_lock);
            const std::thread::id self = std::this_thread::get_id();
            // The innermost call of the pair on this thread: a handler may notify its own registry.
            const auto at = std::find_if(m_running.rbegin(), m_running.rend(), [&](const Running &call) {
                return call.function == function && call.context == context && call.thread == self;
            });
            m_running.erase(std::next(at).base());
        }
        m_idle.notify_all();
    }

    mutable std::mutex m_lock; // guards m_handlers, m_order and m_running
    std::condition_variable m_idle; // signalled whenever a handler call ends
    HandlerMap m_handlers;
    std::shared_ptr<const Order> m_order = std::make_shared<Order>(); // m_handlers flattened, in call order
    std::vector<Running> m_running; // one entry per handler call in progress
};

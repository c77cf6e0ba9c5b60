#pragma once

#include "Framework/FrameworkLog.h"

#include <QDebug>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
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
// to end, so that the program may free the context right after. Called from inside a handler
// of this registry (on a notifying thread), it cannot wait without risking a deadlock with the
// notification it runs in, and returns at once; the removed pair still gets no further call.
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
        if (!insideNotification())
            m_idle.wait(locker, [&] { return !isRunning(function, context); });
    }

    void UnregisterAll()
    {
        std::unique_lock<std::mutex> locker(m_lock);
        m_handlers.clear();
        renewOrderLocked();
        if (!insideNotification())
            m_idle.wait(locker, [&] { return m_running.empty(); });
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

    // Registries whose handlers the current thread is running, innermost last.
    static std::vector<const void *> &activeOnThread()
    {
        static thread_local std::vector<const void *> active;
        return active;
    }

    bool insideNotification() const
    {
        const auto &active = activeOnThread();
        return std::find(active.begin(), active.end(), static_cast<const void *>(this)) != active.end();
    }

    bool isRunning(F function, void *context) const
    {
        return std::find(m_running.begin(), m_running.end(), std::make_pair(function, context)) != m_running.end();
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
        m_running.emplace_back(function, context);
        activeOnThread().push_back(this);
        return true;
    }

    void leave(F function, void *context)
    {
        {
            std::lock_guard<std::mutex> locker(m_lock);
            m_running.erase(std::find(m_running.begin(), m_running.end(), std::make_pair(function, context)));
            auto &active = activeOnThread();
            active.erase(std::find(active.rbegin(), active.rend(), static_cast<const void *>(this)).base() - 1);
        }
        m_idle.notify_all();
    }

    mutable std::mutex m_lock; // guards m_handlers, m_order and m_running
    std::condition_variable m_idle; // signalled whenever a handler call ends
    HandlerMap m_handlers;
    std::shared_ptr<const Order> m_order = std::make_shared<Order>(); // m_handlers flattened, in call order
    std::vector<std::pair<F, void *>> m_running; // one entry per handler call in progress
};

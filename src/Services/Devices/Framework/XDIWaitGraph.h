#pragma once

// Which threads of the plug-in wait for deliveries that run on which other threads. A close made
// from inside a delivery waits for the deliveries of the object it closes; when one of those is
// itself waiting, directly or through others, for the closing thread, waiting for it would never
// end. Such a delivery is let run on instead: its object is kept alive by the delivery itself
// (the plug-in's part), and it makes no further handler call once its current one returns.
//
// Every wait for other threads' deliveries (the handler registries', a connection's delivery
// gate) goes through WaitOut, which records whom it waits for while it waits, so that the
// other side of a would-be cycle sees it. One graph per plug-in (hidden symbols).
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class CXDIWaitGraph
{
public:
    static CXDIWaitGraph &Instance();

    // Waits on `condition` (signalled, with `lock` held, whenever a thread leaves) until the
    // threads that `busy()` lists are the caller only, or threads that wait for the caller.
    // `busy` runs under `lock` and returns something iterable of std::thread::id.
    template<class Lock, class Busy>
    static void WaitOut(std::unique_lock<Lock> &lock, std::condition_variable &condition, Busy busy)
    {
        CXDIWaitGraph &graph = Instance();
        const std::thread::id self = std::this_thread::get_id();
        std::vector<std::thread::id> waitedFor;
        for (;;) {
            bool waits = false;
            for (const std::thread::id other : busy()) {
                if (other == self)
                    continue;
                if (std::find(waitedFor.begin(), waitedFor.end(), other) != waitedFor.end()) {
                    waits = true;
                } else if (graph.BeginWait(self, other)) {
                    waitedFor.push_back(other);
                    waits = true;
                }
            }
            if (!waits)
                break;
            // Woken when a thread leaves; the slice only bounds how late a thread that stopped
            // waiting for the caller is waited for in turn.
            condition.wait_for(lock, std::chrono::milliseconds(10));
        }
        graph.EndWaits(self, waitedFor);
    }

    // Records that `self` waits for `other`; false, recording nothing, when `other` waits for
    // `self` already, directly or through others.
    bool BeginWait(std::thread::id self, std::thread::id other);
    void EndWaits(std::thread::id self, const std::vector<std::thread::id> &others);

private:
    CXDIWaitGraph() = default;
    bool ReachesLocked(std::thread::id from, std::thread::id to) const;

    std::mutex m_lock; // guards m_edges; taken last, under any registry's or gate's own lock
    std::vector<std::pair<std::thread::id, std::thread::id>> m_edges; // (waiting, waited for)
};

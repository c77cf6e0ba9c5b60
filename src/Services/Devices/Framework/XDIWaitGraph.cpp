/*
 * Keeps the list of waiting thread pairs and refuses a pair that would close a cycle.
 * ReachesLocked takes no lock itself and relies on its caller holding m_lock.
 */
#include "Framework/XDIWaitGraph.h"

CXDIWaitGraph &CXDIWaitGraph::Instance()
{
    static CXDIWaitGraph graph;
    return graph;
}

bool CXDIWaitGraph::ReachesLocked(std::thread::id from, std::thread::id to) const
{
    // A handful of waiting threads at most: a plain walk.
    std::vector<std::thread::id> pending {from};
    std::vector<std::thread::id> seen;
    while (!pending.empty()) {
        const std::thread::id at = pending.back();
        pending.pop_back();
        if (at == to)
            return true;
        if (std::find(seen.begin(), seen.end(), at) != seen.end())
            continue;
        seen.push_back(at);
        for (const auto &edge : m_edges) {
            if (edge.first == at)
                pending.push_back(edge.second);
        }
    }
    return false;
}

bool CXDIWaitGraph::BeginWait(std::thread::id self, std::thread::id other)
{
    std::lock_guard<std::mutex> locker(m_lock);
    // Check and insertion share one lock, so two threads cannot both pass. With (A, B) recorded, B
    // asking to wait for A finds B reachable from A and gets false.
    if (ReachesLocked(other, self))
        return false;
    m_edges.emplace_back(self, other);
    return true;
}

void CXDIWaitGraph::EndWaits(std::thread::id self, const std::vector<std::thread::id> &others)
{
    if (others.empty())
        return;
    std::lock_guard<std::mutex> locker(m_lock);
    for (const std::thread::id other : others) {
        const auto at = std::find(m_edges.begin(), m_edges.end(), std::make_pair(self, other));
        // Erases one matching pair per listed thread, leaving an equal pair from another wait.
        if (at != m_edges.end())
            m_edges.erase(at);
    }
}

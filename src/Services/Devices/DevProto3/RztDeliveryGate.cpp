/*
 * Keeps a list of the threads inside the gate under one mutex, so a pass is either listed before a
 * close looks or finds the gate shut.
 */
#include "RztDeliveryGate.h"

#include "Framework/XDIWaitGraph.h"

#include <algorithm>

void CRztDeliveryGate::KeepAlive(std::weak_ptr<void> owner)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_owner = std::move(owner);
    m_ownerKept = true;
}

bool CRztDeliveryGate::Enter(std::shared_ptr<void> &owner)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_open)
        return false;
    if (m_ownerKept) {
        // Taken before the thread is listed, so a dead owner leaves no entry behind.
        owner = m_owner.lock();
        if (!owner)
            return false; // being freed: its teardown closes the gate
    }
    m_inside.push_back(std::this_thread::get_id());
    return true;
}

void CRztDeliveryGate::Leave()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Drops this thread's newest entry: with A, B, A inside, A's leave erases the last and A
        // still counts as inside.
        const auto at = std::find(m_inside.rbegin(), m_inside.rend(), std::this_thread::get_id());
        if (at != m_inside.rend())
            m_inside.erase(std::next(at).base());
    }
    m_left.notify_all();
}

void CRztDeliveryGate::Close()
{
    std::unique_lock<std::mutex> lock(m_lock);
    // Falls before the wait, under the lock Enter takes, so the list can only shrink from here.
    m_open = false;
    CXDIWaitGraph::WaitOut(lock, m_left, [this] { return m_inside; });
}

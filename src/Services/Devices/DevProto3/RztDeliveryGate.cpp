#include "RztDeliveryGate.h"

#include <algorithm>

bool CRztDeliveryGate::Enter()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_open)
        return false;
    m_inside.push_back(std::this_thread::get_id());
    return true;
}

void CRztDeliveryGate::Leave()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto at = std::find(m_inside.rbegin(), m_inside.rend(), std::this_thread::get_id());
        if (at != m_inside.rend())
            m_inside.erase(std::next(at).base());
    }
    m_left.notify_all();
}

bool CRztDeliveryGate::OthersInsideLocked() const
{
    const std::thread::id self = std::this_thread::get_id();
    return std::any_of(m_inside.begin(), m_inside.end(), [self](std::thread::id id) { return id != self; });
}

void CRztDeliveryGate::Close()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_open = false;
    m_left.wait(lock, [this] { return !OthersInsideLocked(); });
}

#pragma once

// Whether a connection may still call into the object that owns it. Every stretch that reaches
// the owner (a receive scan, a login answer, a loss report) passes the gate; the owner's
// teardown closes it, which waits for the passes under way on other threads and makes every
// later one fail. A pass on the closing thread itself (a handler that closes its own object)
// is not waited for: its caller checks IsOpen() before it touches the owner again.
//
// An owner that lives in a shared pointer (a plug-in object: its life given with KeepAlive)
// is held by every pass for the pass's time, so a close made from inside a delivery frees it
// only once that delivery has ended. Closing waits, cycle-aware (CXDIWaitGraph): two handlers
// that close each other's object at once do not wait for each other; the one whose delivery
// is not waited for finds the gate closed once its handler returns, and its pass frees the
// object. Disconnecting never closes the gate and never waits.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CRztDeliveryGate
{
public:
    CRztDeliveryGate() { m_inside.reserve(4); }

    CRztDeliveryGate(const CRztDeliveryGate &) = delete;
    CRztDeliveryGate &operator=(const CRztDeliveryGate &) = delete;

    // One pass: entered when constructed while the gate is open (and its owner alive), left
    // when destroyed.
    class Pass
    {
    public:
        explicit Pass(CRztDeliveryGate &gate)
            : m_gate(gate)
            , m_entered(gate.Enter(m_owner))
        { }
        ~Pass()
        {
            // The owner goes first: when this pass held it last, its teardown closes this gate
            // (not waiting for the calling thread), and a close waiting on another thread sees
            // the owner gone once this pass has left.
            m_owner.reset();
            if (m_entered)
                m_gate.Leave();
        }
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;
        explicit operator bool() const { return m_entered; }

    private:
        CRztDeliveryGate &m_gate;
        std::shared_ptr<void> m_owner; // the owner held alive while the pass lasts
        const bool m_entered;
    };

    // The owner's life: from now on a pass enters only while the owner lives, and holds it.
    void KeepAlive(std::weak_ptr<void> owner);
    bool IsOpen() const { return m_open.load(); }
    // Closes the gate for good and waits until no other thread is inside.
    void Close();

private:
    bool Enter(std::shared_ptr<void> &owner);
    void Leave();

    std::atomic<bool> m_open {true};
    std::mutex m_lock; // guards m_inside, m_owner and m_ownerKept
    std::weak_ptr<void> m_owner;
    bool m_ownerKept = false;
    std::condition_variable m_left;
    std::vector<std::thread::id> m_inside; // one entry per pass under way, nested ones included
};

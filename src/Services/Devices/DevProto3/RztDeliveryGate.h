#pragma once

// Whether a connection may still call into the object that owns it. Every stretch that reaches
// the owner (a receive scan, a login answer, a loss report) passes the gate; the owner's
// teardown closes it, which waits for the passes under way on other threads and makes every
// later one fail. A pass on the closing thread itself (a handler that closes its own object)
// is not waited for: its caller checks IsOpen() before it touches the owner again.
//
// Closing waits, so an owner's handler that closes another object waits for that object's
// deliveries; two handlers closing each other's object at once would wait for each other.
// Disconnecting never closes the gate and never waits.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class CRztDeliveryGate
{
public:
    CRztDeliveryGate() { m_inside.reserve(4); }

    CRztDeliveryGate(const CRztDeliveryGate &) = delete;
    CRztDeliveryGate &operator=(const CRztDeliveryGate &) = delete;

    // One pass: entered when constructed while the gate is open, left when destroyed.
    class Pass
    {
    public:
        explicit Pass(CRztDeliveryGate &gate)
            : m_gate(gate)
            , m_entered(gate.Enter())
        { }
        ~Pass()
        {
            if (m_entered)
                m_gate.Leave();
        }
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;
        explicit operator bool() const { return m_entered; }

    private:
        CRztDeliveryGate &m_gate;
        const bool m_entered;
    };

    bool IsOpen() const { return m_open.load(); }
    // Closes the gate for good and waits until no other thread is inside.
    void Close();

private:
    bool Enter();
    void Leave();
    bool OthersInsideLocked() const;

    std::atomic<bool> m_open {true};
    std::mutex m_lock; // guards m_inside
    std::condition_variable m_left;
    std::vector<std::thread::id> m_inside; // one entry per pass under way, nested ones included
};

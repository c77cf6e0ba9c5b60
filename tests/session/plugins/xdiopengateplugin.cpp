// A device-protocol plug-in whose live open takes as long as the test wants: each open waits at a
// gate until the test opens it, then answers what the test set. The test sees how many opens have
// reached the gate, so it can act while one is under way.
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct CGate
{
    std::mutex lock;
    std::condition_variable changed;
    bool closed = false; // opens wait while closed
    int answer = 0; // what an open answers
    int reached = 0; // opens that reached the gate
};

CGate g_gate;

} // namespace

// Closes the gate (later opens wait at it) and sets what the opens answer.
TEST_EXPORT void OpenGate_Close(int answer)
{
    std::lock_guard<std::mutex> locker(g_gate.lock);
    g_gate.closed = true;
    g_gate.answer = answer;
    g_gate.reached = 0;
}

TEST_EXPORT void OpenGate_Open()
{
    {
        std::lock_guard<std::mutex> locker(g_gate.lock);
        g_gate.closed = false;
    }
    g_gate.changed.notify_all();
}

// Waits up to `ms` milliseconds until `count` opens have reached the gate; the number reached.
TEST_EXPORT int OpenGate_WaitReached(int count, int ms)
{
    std::unique_lock<std::mutex> locker(g_gate.lock);
    g_gate.changed.wait_for(locker, std::chrono::milliseconds(ms), [count] { return g_gate.reached >= count; });
    return g_gate.reached;
}

TEST_EXPORT unsigned long long XDICreate(unsigned int kind)
{
    return 0x5000 + kind;
}

TEST_EXPORT void XDIClose(unsigned long long *handle)
{
    *handle = 0;
}

TEST_EXPORT int XDILIVE_OpenStream(unsigned long long, const QString *)
{
    std::unique_lock<std::mutex> locker(g_gate.lock);
    ++g_gate.reached;
    g_gate.changed.notify_all();
    // Bounded, so that a test that forgets to open the gate fails instead of hanging.
    g_gate.changed.wait_for(locker, std::chrono::seconds(60), [] { return !g_gate.closed; });
    return g_gate.answer;
}

#pragma once

// Sets a lost live connection up again without waiting for the program's status poller (a 5 s
// pass, then a reconnection step every 3.5 s): at once, then every half second (plus up to 100 ms
// of jitter) for about eight seconds, then after 1, 2 and 4 s; a device away longer is left to
// the poller. Two attempts never start less than half a second apart, so a device that accepts
// and drops at once is not hammered.
//
// One named thread, started by the first `arm` and joined by `stop` (or the destructor), waits
// for a loss; the attempt and the connected test are the owner's and run on that thread. A loss
// starts a sequence only while armed: the owner arms after its own connect succeeded and disarms
// when it disconnects on purpose. A sequence ends at the first attempt that connects, when the
// owner is connected again by other means, or when its steps are used up.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class SdkReconnector
{
public:
    // `attempt` connects once and answers whether it did; `connected` answers whether the owner
    // is connected now. Both must stay callable until `stop` has returned.
    SdkReconnector(std::function<bool()> attempt, std::function<bool()> connected);
    ~SdkReconnector();
    SdkReconnector(const SdkReconnector &) = delete;
    SdkReconnector &operator=(const SdkReconnector &) = delete;

    void arm();
    void disarm();
    // A loss was noticed (any thread, also the SDK's network threads: nothing here blocks).
    void lost();
    // Ends a sequence under way (a running attempt first returns) and joins the thread. For good:
    // nothing starts again.
    void stop();
    // Whether `stop` was asked for: an attempt polls it to give up early.
    bool stopping() const;

    // The delay before each step of a sequence, without jitter, in milliseconds.
    static const int kStepsMs[];
    static const int kSteps;
    static constexpr int kJitterMs = 100;
    static constexpr int kMinGapMs = 500;

private:
    void run();

    const std::function<bool()> m_attempt;
    const std::function<bool()> m_connected;
    mutable std::mutex m_lock; // guards the flags below and the thread's start
    std::condition_variable m_wake;
    bool m_armed = false;
    bool m_lost = false;
    bool m_stop = false;
    std::thread m_thread;
};

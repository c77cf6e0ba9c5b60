#pragma once

// A network thread of a live session's own: an I/O context that this one thread runs alone,
// for the session's stream connections. A completion then runs on the thread that waited for
// it; on the shared service every completion first woke a second worker to take over the
// service's wait, and a stream of frames paid that wake-up for every burst it received, more
// than the receiving itself cost.
//
// Held by the session and by every connection on it (each holds it longer than its socket).
// The session's teardown stops it once its connections are disconnected: what is still pending
// of them runs out and the thread is joined, so that, as with the shared service's workers, no
// thread of a closed object is left behind. Without a stop the thread ends once the last holder
// lets go, which happens only when no operation of its connections is pending; when that
// happens on the thread itself (a connection freed by its last completion), it ends by itself
// once that completion has returned.
#include "Framework/IOService.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CRztNetworkThread
{
public:
    CRztNetworkThread();
    ~CRztNetworkThread();

    CRztNetworkThread(const CRztNetworkThread &) = delete;
    CRztNetworkThread &operator=(const CRztNetworkThread &) = delete;

    // A connection context on this thread; the caller owns it and deletes it before it lets
    // go of this thread.
    IOContext *CreateIOContext();
    // Lets the thread end once nothing of its connections is pending and waits for that
    // (unless called on the thread itself); what is still pending after two seconds (a name
    // look-up that does not return, say) is dropped.
    void Stop();

private:
    struct Loop
    {
        // One thread runs it: a completion never hands the event wait to another.
        asio::io_context io {1};
        asio::executor_work_guard<asio::io_context::executor_type> work {io.get_executor()};
        std::mutex lock; // guards ended
        std::condition_variable endedCondition;
        bool ended = false; // run() has returned for good
    };

    std::shared_ptr<Loop> m_loop; // the thread holds it too, until its run() has returned
    std::mutex m_stopLock; // guards m_thread's join or detach
    std::thread m_thread;
};

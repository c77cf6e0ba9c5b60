#pragma once

// A network thread of a live session's own: an I/O context that this one thread runs alone,
// for the session's stream connections. A completion then runs on the thread that waited for
// it; on the shared service every completion first woke a second worker to take over the
// service's wait, and a stream of frames paid that wake-up for every burst it received, more
// than the receiving itself cost.
//
// Held by the session and by every connection on it (each holds it longer than its socket):
// the thread ends once the last holder lets go, which happens only when no operation of its
// connections is pending. When that last holder goes on the thread itself (a connection freed
// by its last completion), the thread ends by itself once that completion has returned.
#include "Framework/IOService.h"

#include <memory>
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

private:
    struct Loop
    {
        // One thread runs it: a completion never hands the event wait to another.
        asio::io_context io {1};
        asio::executor_work_guard<asio::io_context::executor_type> work {io.get_executor()};
    };

    std::shared_ptr<Loop> m_loop; // the thread holds it too, until its run() has returned
    std::thread m_thread;
};

#include "RztNetworkThread.h"

#include "DevProto3Log.h"

#include <chrono>

namespace {

// How long a stop lets what is pending run out (a name look-up under way, say) before it drops it.
constexpr auto kRunOut = std::chrono::seconds(2);

} // namespace

CRztNetworkThread::CRztNetworkThread()
    : m_loop(std::make_shared<Loop>())
{
    m_thread = std::thread([loop = m_loop] {
        for (;;) {
            try {
                loop->io.run();
                break;
            } catch (const std::exception &e) {
                // A handler that throws ends its own call, not the thread.
                qCWarning(lcDp3Net) << "a network handler failed:" << e.what();
            } catch (...) {
                qCWarning(lcDp3Net) << "a network handler failed";
            }
        }
        {
            std::lock_guard<std::mutex> lock(loop->lock);
            loop->ended = true;
        }
        loop->endedCondition.notify_all();
    });
}

CRztNetworkThread::~CRztNetworkThread()
{
    Stop();
}

void CRztNetworkThread::Stop()
{
    std::lock_guard<std::mutex> lock(m_stopLock);
    if (!m_thread.joinable())
        return;
    // Without the guard, run() returns once what is pending has run: each pending operation
    // holds its connection, and each connection this thread.
    m_loop->work.reset();
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
        return;
    }
    {
        std::unique_lock<std::mutex> ended(m_loop->lock);
        if (!m_loop->endedCondition.wait_for(ended, kRunOut, [this] { return m_loop->ended; })) {
            qCWarning(lcDp3Net) << "the stream connections' thread still had work after" << kRunOut.count()
                                << "s; dropped";
            m_loop->io.stop();
        }
    }
    m_thread.join();
}

IOContext *CRztNetworkThread::CreateIOContext()
{
    return new IOContext(m_loop->io);
}

#include "RztNetworkThread.h"

#include "DevProto3Log.h"

CRztNetworkThread::CRztNetworkThread()
    : m_loop(std::make_shared<Loop>())
{
    m_thread = std::thread([loop = m_loop] {
        for (;;) {
            try {
                loop->io.run();
                return;
            } catch (const std::exception &e) {
                // A handler that throws ends its own call, not the thread.
                qCWarning(lcDp3Net) << "a network handler failed:" << e.what();
            } catch (...) {
                qCWarning(lcDp3Net) << "a network handler failed";
            }
        }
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
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

IOContext *CRztNetworkThread::CreateIOContext()
{
    return new IOContext(m_loop->io);
}

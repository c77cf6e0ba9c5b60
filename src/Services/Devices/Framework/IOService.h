#pragma once

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// What asynchronous network code needs to run on the shared service: handlers that must not
// run concurrently go through the strand. Each context's strand is its own: io_context::strand
// hands out one of 193 shared implementations by address, so two connections could share one,
// and a handler that took its time in one (a program's frame or progress handler) held the
// other's login back until its wait ran out. Such a strand must not outlive its io_context, so
// a context of the shared service keeps the service's io_context alive (`keep`, freed last).
struct IOContext
{
    explicit IOContext(asio::io_context &io, std::shared_ptr<asio::io_context> keep = nullptr)
        : keep(std::move(keep))
        , strand(asio::make_strand(io))
        , resolver(io)
        , socket(io)
    { }

    std::shared_ptr<asio::io_context> keep;
    asio::strand<asio::io_context::executor_type> strand;
    asio::ip::tcp::resolver resolver;
    asio::ip::tcp::socket socket;
};

// The plug-in's process-wide asynchronous I/O service: one io_context run by a pool of
// worker threads, one per hardware thread. The work guard keeps the workers' run() from
// returning while nothing is queued. A handler that throws is logged by its worker, which
// goes on serving; it never ends the process.
//
// Stopping lets the completions still queued run out first (at most two seconds), so that no
// handler of a closed connection is left to run at the next start. A stop asked on one of the
// workers (the last object freed by a delivery there) cannot join that worker: a thread of its
// own stops the service once the worker's handler has returned, unless a start came first.
//
// Two independent ways to start and stop it: Start/Stop (the plug-in's object count, kept by
// its entry functions) and add_ref_service/del_ref_service (a count of their own).
class IOService
{
public:
    IOService();
    ~IOService();

    IOService(const IOService &) = delete;
    IOService &operator=(const IOService &) = delete;

    static bool Start() { return g_IOService.ServiceStart(); }
    static void Stop() { g_IOService.ServiceStop(); }
    // The caller owns the context and deletes it before the plug-in is unloaded. One deleted
    // later (a static freed after the service at exit) still finds its io_context.
    static IOContext *CreateIOContext() { return new IOContext(g_IOService.m_io, g_IOService.m_ioOwner); }

    // False when a worker could not be created; the workers started so far keep running. While
    // the workers still run (a stop handed to a thread of its own), it only cancels that stop.
    bool ServiceStart();
    void ServiceStop();
    bool add_ref_service();
    void del_ref_service();

    asio::io_context &GetIOService() { return m_io; }
    size_t GetWorkerCount() const;
    uint32_t GetRefCount() const;

    static IOService g_IOService;

private:
    // Callers hold m_startLock.
    bool StartWorkersLocked();
    void StopWorkersLocked();
    void RunWorker();

    // Shared with the contexts made on it, which may outlive the service.
    const std::shared_ptr<asio::io_context> m_ioOwner;
    asio::io_context &m_io;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> m_work;
    std::vector<std::thread> m_workers;
    // Workers whose run() returned; guarded by m_finishLock, signalled on m_finished.
    size_t m_finishedWorkers = 0;
    std::mutex m_finishLock;
    std::condition_variable m_finished;
    uint32_t m_refCount = 0;
    mutable std::mutex m_refLock;
    mutable std::mutex m_startLock; // guards m_workers and m_startCount
    uint64_t m_startCount = 0; // ServiceStart calls: a handed-over stop that sees a later one is dropped
};

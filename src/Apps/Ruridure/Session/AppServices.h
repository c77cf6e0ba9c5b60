#pragma once

#include "Basis/Common/ThreadPool.h"

#include <QMutex>

#include <atomic>

class CMMTimer;

// The process-wide services that the main window owns and hands to the device sessions: the
// 10 ms multimedia timer, created and started at once, and the application's worker pool on
// which every live stream decodes on a fixed worker. Kept apart from the main window for now,
// under the main window's names, so that it can move into the window unchanged.
class CAppServices
{
public:
    // Never null: created on first use under a mutex with a double check.
    static CAppServices *GetInstance();
    // Stops and deletes the timer, then the pool's workers; the next GetInstance starts anew.
    // Live streams are to be gone before: they are attached to the timer and queue jobs.
    static void ReleaseInstance();

    CThreadPool *GetThreadPool() { return &m_ThreadPool; }
    CMMTimer *GetMMTimer() { return m_pMMTimer; }

    static const int m_nThreadCount = 16;
    static const unsigned int m_nTimerPeriodMs = 10;

private:
    CAppServices();
    ~CAppServices();

    CAppServices(const CAppServices &) = delete;
    CAppServices &operator=(const CAppServices &) = delete;

    CThreadPool m_ThreadPool;
    CMMTimer *m_pMMTimer = nullptr;

    static std::atomic<CAppServices *> pAppServices;
    static QMutex initAppServicesMutex;
};

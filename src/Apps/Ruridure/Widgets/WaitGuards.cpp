/*
 * Counts the live guards of each kind, so guards may nest and a state lasts until its last guard
 * is destroyed.
 */
#include "WaitGuards.h"

#include <QThread>

namespace UI {

namespace {

// Counted on the GUI thread only.
int g_waits = 0;
int g_works = 0;

} // namespace

CEventWaitGuard::CEventWaitGuard()
{
    ++g_waits;
}

CEventWaitGuard::~CEventWaitGuard()
{
    --g_waits;
}

bool CEventWaitGuard::WaitRunning()
{
    // Level 1 is the program's own exec(); 2 or more means a nested loop.
    return g_waits > 0 || QThread::currentThread()->loopLevel() > 1;
}

CRunningWork::CRunningWork()
{
    ++g_works;
}

CRunningWork::~CRunningWork()
{
    --g_works;
}

bool CRunningWork::AnyRunning()
{
    return g_works > 0;
}

} // namespace UI

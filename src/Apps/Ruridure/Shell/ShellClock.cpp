/*
 * Answers time requests through one shared atomic pointer, loaded once per call so check and use
 * agree.
 */
#include "Shell/ShellClock.h"

#include <atomic>

namespace {
std::atomic<IShellClock *> g_clock {nullptr};
}

namespace ShellClock {

QDateTime Now()
{
    IShellClock *clock = g_clock.load();
    return clock ? clock->currentDateTime() : QDateTime::currentDateTime();
}

void SetClock(IShellClock *clock)
{
    g_clock.store(clock);
}

} // namespace ShellClock

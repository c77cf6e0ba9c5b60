#include "RztSessionWaits.h"

#include <mutex>

namespace {

std::mutex g_lock;
RztSessionWaits g_waits;

} // namespace

RztSessionWaits SessionWaits()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_waits;
}

void SetSessionWaits(const RztSessionWaits &waits)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_waits = waits;
}

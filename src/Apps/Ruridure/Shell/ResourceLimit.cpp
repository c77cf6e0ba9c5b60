#include "ResourceLimit.h"

#include "ShellLog.h"

#include <sys/resource.h>

unsigned long long SetResourceLimit(int resource, unsigned long long value)
{
    struct rlimit limits = {};
    if (getrlimit(resource, &limits) != 0) {
        qCDebug(lcShell).noquote() << "getrlimit failed 1 :" << resource << value;
        return 0;
    }
    qCDebug(lcShell).noquote() << "Current Number of Files" << limits.rlim_cur << limits.rlim_max;

    // A higher soft limit stays: the process asks for at least this much, not for less. The
    // hard limit caps the request, as an unprivileged process cannot raise it.
    rlim_t wanted = static_cast<rlim_t>(value);
    if (limits.rlim_max != RLIM_INFINITY && wanted > limits.rlim_max)
        wanted = limits.rlim_max;
    if (limits.rlim_cur == RLIM_INFINITY || limits.rlim_cur >= wanted)
        return limits.rlim_cur;

    limits.rlim_cur = wanted;
    if (setrlimit(resource, &limits) != 0) {
        qCDebug(lcShell).noquote() << "setrlimit failed :" << resource << value;
        return 0;
    }
    if (getrlimit(resource, &limits) != 0) {
        qCDebug(lcShell).noquote() << "getrlimit failed 2 :" << resource << value;
        return wanted;
    }
    qCDebug(lcShell).noquote() << "Change Number of Files" << limits.rlim_cur << limits.rlim_max;
    return limits.rlim_cur;
}

#pragma once

// Raises the soft limit of one process resource (RLIMIT_NOFILE, RLIMIT_STACK, ...) to `value`,
// never above the hard limit and never lowering a soft limit that is already higher, and logs
// what happened. Failures are logged and never stop the start-up. Answers the soft limit now in
// force (0 when the limits cannot be read).
unsigned long long SetResourceLimit(int resource, unsigned long long value);

#pragma once

// Negative checks ("nothing more came", "asked once") cannot wait for a condition: they read a
// value until it has rested, counted from its last change, so that a loaded machine that answers
// late is still seen and an idle one does not wait a fixed time.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

// The value `read` gives once it has not changed for `quietMs` since its last change (or when
// `timeoutMs` have passed).
template<typename Read>
auto settledValue(Read read, int quietMs = 1500, int timeoutMs = 30000) -> decltype(read())
{
    auto last = read();
    QElapsedTimer quiet;
    quiet.start();
    const QDeadlineTimer deadline(timeoutMs);
    while (quiet.elapsed() < quietMs && !deadline.hasExpired()) {
        QThread::msleep(100);
        auto now = read();
        if (now != last) {
            last = now;
            quiet.restart();
        }
    }
    return last;
}

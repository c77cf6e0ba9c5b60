#pragma once

// Waits until `condition` holds, at most `timeoutMs`: it is asked every 100 ms, and the test's own
// events run between the asks, so that in-process widgets, sessions and peers go on meanwhile. True
// as soon as it holds; false when the time ran out first.
#include <QDeadlineTimer>
#include <QTest>

#include <functional>

inline bool WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

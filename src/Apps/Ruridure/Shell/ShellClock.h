#pragma once

#include <QDateTime>

// The wall clock that the event actions read: the weekly hour schedules of the event policies and
// the ten-minute silence of the notification boxes. Tests put their own clock in place.
class IShellClock
{
public:
    virtual ~IShellClock() = default;
    virtual QDateTime currentDateTime() = 0;
};

namespace ShellClock {

// The clock in use: the one set, or the system's local time.
QDateTime Now();
// Null restores the system clock. The clock must outlive its use.
void SetClock(IShellClock *clock);

} // namespace ShellClock

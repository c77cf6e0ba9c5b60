#pragma once

#include <QtGlobal>

#include <cstddef>
#include <ctime>
#include <limits>

// A time stamp as the system clock call ftime() fills it. Records that carry it cross library
// boundaries, so its layout is fixed.
struct __timeb64
{
    qint64 time = 0; // seconds since 1970
    quint16 millitm = 0; // milliseconds
    qint16 timezone = 0; // minutes west of UTC
    qint16 dstflag = 0; // daylight saving in force
};
static_assert(sizeof(__timeb64) == 16, "__timeb64 layout");
static_assert(offsetof(__timeb64, millitm) == 8 && offsetof(__timeb64, timezone) == 10
                  && offsetof(__timeb64, dstflag) == 12,
              "__timeb64 layout");

// The current time, with the local time zone and daylight-saving state.
inline void GetCurrentTimeB64(__timeb64 *stamp)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local {};
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    stamp->time = qint64(now.tv_sec);
    stamp->millitm = quint16(now.tv_nsec / 1000000);
    stamp->timezone = qint16(-local.tm_gmtoff / 60);
    stamp->dstflag = qint16(local.tm_isdst > 0 ? 1 : 0);
}

inline __timeb64 CurrentTimeB64()
{
    __timeb64 stamp;
    GetCurrentTimeB64(&stamp);
    return stamp;
}

// to - from in milliseconds, in 64-bit arithmetic (32 bits overflow after about 24 days). Stamps
// may come from devices, so a difference beyond the 64-bit range saturates instead of wrapping.
inline qint64 TimeB64DiffMs(const __timeb64 &from, const __timeb64 &to)
{
    qint64 seconds = 0;
    qint64 millis = 0;
    if (__builtin_sub_overflow(to.time, from.time, &seconds) || __builtin_mul_overflow(seconds, qint64(1000), &millis)
        || __builtin_add_overflow(millis, qint64(to.millitm) - qint64(from.millitm), &millis))
        return (to.time < from.time) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return millis;
}

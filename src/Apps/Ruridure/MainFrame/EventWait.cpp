#include "EventWait.h"

#include <QCoreApplication>
#include <QThread>

long long SleepSteps(long long ms)
{
    return ms < 10 ? 0 : ms / 10;
}

void mSleepAndProceeEvent(long long ms)
{
    for (long long step = SleepSteps(ms); step > 0; --step) {
        QThread::msleep(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

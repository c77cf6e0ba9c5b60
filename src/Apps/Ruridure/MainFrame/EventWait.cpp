#include "EventWait.h"

#include "Widgets/WaitGuards.h"

#include <QCoreApplication>
#include <QThread>

long long SleepSteps(long long ms)
{
    return ms < 10 ? 0 : ms / 10;
}

void mSleepAndProceeEvent(long long ms)
{
    // The events run here reach code that must not delete what the caller goes on with.
    const UI::CEventWaitGuard waiting;
    for (long long step = SleepSteps(ms); step > 0; --step) {
        QThread::msleep(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

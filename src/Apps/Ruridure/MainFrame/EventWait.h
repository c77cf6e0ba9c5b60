#pragma once

// Waits ms milliseconds in steps of 10 ms, processing the GUI thread's events after each step;
// below 10 it returns at once. The wait holds a UI::CEventWaitGuard, so the idle check does not act
// inside it.
void mSleepAndProceeEvent(long long ms);
// How many 10 ms steps mSleepAndProceeEvent(ms) takes.
long long SleepSteps(long long ms);

#pragma once

// Waits ms milliseconds in steps of 10 ms, processing the GUI thread's events after each step;
// below 10 it returns at once.
void mSleepAndProceeEvent(long long ms);
// How many 10 ms steps mSleepAndProceeEvent(ms) takes.
long long SleepSteps(long long ms);

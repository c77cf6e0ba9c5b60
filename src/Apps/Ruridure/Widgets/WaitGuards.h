#pragma once

// What the GUI thread is in the middle of, for code that must not act under it (the idle lock and
// logout, which close windows and rebuild the screen): a wait that spins events, and work the
// operator started that runs on in a window. Both belong to the GUI thread.

namespace UI {

// Held by a wait that processes the GUI thread's events by hand (a sleep loop around
// processEvents()): such a wait raises no event-loop level, so without it code reached from those
// events cannot tell that a caller below it still runs and will go on with what it holds.
class CEventWaitGuard
{
public:
    CEventWaitGuard();
    ~CEventWaitGuard();
    CEventWaitGuard(const CEventWaitGuard &) = delete;
    CEventWaitGuard &operator=(const CEventWaitGuard &) = delete;

    // Whether a wait runs below the caller: a guarded one, or an event loop nested in the
    // program's own (a box, dialog or menu's exec()).
    static bool WaitRunning();
};

// Held while work the operator started runs on in a window (a firmware upgrade): closing the window
// or what owns it would cut the work off, so whoever closes windows on his own waits for it.
class CRunningWork
{
public:
    CRunningWork();
    ~CRunningWork();
    CRunningWork(const CRunningWork &) = delete;
    CRunningWork &operator=(const CRunningWork &) = delete;

    static bool AnyRunning();
};

} // namespace UI

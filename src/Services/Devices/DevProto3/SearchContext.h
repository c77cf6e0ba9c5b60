#pragma once

#include "Framework/XDIRecords.h"

#include <cstdint>

// What the search connection needs of the search object it serves: where its notifications
// go, and the few flags of the object it writes from the network thread.
class ISearchContext
{
public:
    virtual ~ISearchContext() = default;
    // Delivered to the object's message handlers under the object's own handle.
    virtual void NotifySearchMessage(_XDINOTIFYMSG &message) = 0;
    // The object's own sync-playback flag ("decode at once" for the engine).
    virtual void SetSyncPlayback(bool on) = 0;
    // The hour repeated at the end of daylight saving time, as UTC seconds of the wall clock.
    virtual void SetDstWindow(bool valid, int64_t start, int64_t end) = 0;
    // Sets the stopped flag; true when it was clear (a stop is then reported once).
    virtual bool MarkStopped() = 0;
    // The calendar request the object remembers for a reconnect is forgotten.
    virtual void ForgetCalendarRequest() = 0;
    // The user chose the second recorded stream of a dual-recording recorder.
    virtual bool SubStreamChosen() const = 0;
};

// A notification of `type` with `first` as its first parameter to `context`, when there is one.
inline void NotifySearch(ISearchContext *context, uint32_t type, uint64_t first = 0)
{
    if (!context)
        return;
    _XDINOTIFYMSG message;
    message.type = type;
    message.param1 = first;
    context->NotifySearchMessage(message);
}

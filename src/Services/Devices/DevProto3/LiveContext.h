#pragma once

#include "Framework/XDIRecords.h"

#include <mutex>

class CRztLiveCmdManager;

// What a live connection needs of the live object it serves: where its notifications go, the
// lock over the camera status it stores, the event flags it resets on a loss, and whether it
// carries the current stream choice.
class ILiveContext
{
public:
    virtual ~ILiveContext() = default;
    // Delivered to the object's message handlers under the object's own handle.
    virtual void NotifyLiveMessage(_XDINOTIFYMSG &message) = 0;
    virtual std::mutex &StatusLock() = 0;
    virtual void resetEventFlag() = 0;
    virtual bool IsCurrentLiveManager(const CRztLiveCmdManager *manager) const = 0;
};

// A notification of `type` alone (2 a loss, 10 a refused login) to `context`, when there is one.
inline void NotifyType(ILiveContext *context, uint32_t type)
{
    if (!context)
        return;
    _XDINOTIFYMSG message;
    message.type = type;
    context->NotifyLiveMessage(message);
}

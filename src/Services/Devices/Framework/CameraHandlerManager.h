#pragma once

#include "Framework/HandlerManager.h"
#include "Framework/XDIRecords.h"

#include <memory>
#include <mutex>

class CXDIBase;

// Whether the calling thread is inside a notification of some object's handlers.
bool XDIInDelivery();

using XDIMessageHandler = void (*)(unsigned long long handle, _XDINOTIFYMSG *message, void *context);
using XDIStreamHandler = void (*)(unsigned long long handle, _XDISTREAMDATA *data, void *context);

// The message and stream handlers of one live, search, export or setup object. The handle
// passed to every handler is the object's own, as XDICreate returned it. Notifications run on
// the plug-in's threads; see CHandlerManager for the locking rules.
//
// A notification holds its object (when the object table owns it) until the handlers have
// returned, so a handler may close the object, its own or another's: the object is let go once
// the notification ends, and when that is the last hold it is freed on a thread of its own
// (XDIInDelivery), since its teardown may wait for the very thread that notified. An object
// being freed notifies nothing more.
class CCameraHandlerManager
{
public:
    CCameraHandlerManager() = default;
    virtual ~CCameraHandlerManager() = default;

    CCameraHandlerManager(const CCameraHandlerManager &) = delete;
    CCameraHandlerManager &operator=(const CCameraHandlerManager &) = delete;

    virtual void RegisterMessageHandler(XDIMessageHandler handler, void *context);
    virtual void UnregisterMessageHandler(XDIMessageHandler handler, void *context);
    virtual void UnregisterAllMessageHandlers();
    virtual void RegisterStreamHandler(XDIStreamHandler handler, void *context);
    virtual void UnregisterStreamHandler(XDIStreamHandler handler, void *context);
    virtual void UnregisterAllStreamHandlers();
    virtual void NotifyMessage(unsigned long long handle, _XDINOTIFYMSG *message);
    // The message lives on the caller's stack for the time of the delivery only.
    virtual void NotifyMessage(unsigned long long handle, XDI_MESSAGE_TYPE type, unsigned long long param1, int param2);
    virtual void NotifyStream(unsigned long long handle, _XDISTREAMDATA *data);
    // Whether a stream handler is registered now: without one, frames need not be assembled.
    bool HasStreamHandlers() const { return !m_streamHandlers.IsEmpty(); }

protected:
    // Whether the notification goes ahead; `hold` then keeps the object meanwhile.
    bool HoldOwner(std::shared_ptr<void> &hold);

    CHandlerManager<XDIMessageHandler> m_messageHandlers;
    CHandlerManager<XDIStreamHandler> m_streamHandlers;

private:
    // This object as the family object it is part of, looked up at its first notification: the
    // cast across the hierarchy (type names compared between libraries) was a fifteenth of the
    // live thread's user time when made for every frame.
    std::once_flag m_ownerLooked;
    const CXDIBase *m_owner = nullptr;
};

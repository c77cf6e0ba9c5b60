#include "Framework/CameraHandlerManager.h"
#include "Framework/FrameworkLog.h"

#include "Framework/XDIBase.h"

Q_LOGGING_CATEGORY(lcXdiHandlers, "ruridure.devices.handlers", QtInfoMsg)

namespace {

thread_local int t_deliveries = 0; // notifications under way on this thread, nested ones included

// The notification's stretch: the object held, and the thread marked as delivering while the
// hold is let go, so that a last hold's free is handed to a thread of its own.
class CDelivery
{
public:
    explicit CDelivery(std::shared_ptr<void> hold)
        : m_hold(std::move(hold))
    {
        ++t_deliveries;
    }
    ~CDelivery()
    {
        m_hold.reset();
        --t_deliveries;
    }
    CDelivery(const CDelivery &) = delete;
    CDelivery &operator=(const CDelivery &) = delete;

private:
    std::shared_ptr<void> m_hold;
};

} // namespace

bool XDIInDelivery()
{
    return t_deliveries > 0;
}

bool CCameraHandlerManager::HoldOwner(std::shared_ptr<void> &hold)
{
    std::call_once(m_ownerLooked, [this] { m_owner = dynamic_cast<const CXDIBase *>(this); });
    const CXDIBase *object = m_owner;
    if (!object)
        return true;
    const std::weak_ptr<const CXDIBase> owner = object->weak_from_this();
    hold = std::const_pointer_cast<CXDIBase>(owner.lock());
    if (hold)
        return true;
    // Never owned (an object made outside the table) notifies as before; one that was owned is
    // being freed.
    const std::weak_ptr<const CXDIBase> none;
    return !owner.owner_before(none) && !none.owner_before(owner);
}

void CCameraHandlerManager::RegisterMessageHandler(XDIMessageHandler handler, void *context)
{
    m_messageHandlers.Register(handler, context);
}

void CCameraHandlerManager::UnregisterMessageHandler(XDIMessageHandler handler, void *context)
{
    m_messageHandlers.Unregister(handler, context);
}

void CCameraHandlerManager::UnregisterAllMessageHandlers()
{
    m_messageHandlers.UnregisterAll();
}

void CCameraHandlerManager::RegisterStreamHandler(XDIStreamHandler handler, void *context)
{
    m_streamHandlers.Register(handler, context);
}

void CCameraHandlerManager::UnregisterStreamHandler(XDIStreamHandler handler, void *context)
{
    m_streamHandlers.Unregister(handler, context);
}

void CCameraHandlerManager::UnregisterAllStreamHandlers()
{
    m_streamHandlers.UnregisterAll();
}

void CCameraHandlerManager::NotifyMessage(unsigned long long handle, _XDINOTIFYMSG *message)
{
    std::shared_ptr<void> hold;
    if (!HoldOwner(hold))
        return;
    const CDelivery delivery(std::move(hold));
    m_messageHandlers.Notify(handle, message,
                             "[CCameraHandlerManager::NotifyMesasge] ERROR - Occur exception in handler");
}

void CCameraHandlerManager::NotifyMessage(unsigned long long handle, XDI_MESSAGE_TYPE type, unsigned long long param1,
                                          int param2)
{
    _XDINOTIFYMSG message;
    message.type = type;
    message.param1 = param1;
    message.param2 = param2;
    NotifyMessage(handle, &message);
}

void CCameraHandlerManager::NotifyStream(unsigned long long handle, _XDISTREAMDATA *data)
{
    std::shared_ptr<void> hold;
    if (!HoldOwner(hold))
        return;
    const CDelivery delivery(std::move(hold));
    m_streamHandlers.Notify(handle, data, "[CCameraHandlerManager::NotifyStream] ERROR - Occur exception in handler");
}

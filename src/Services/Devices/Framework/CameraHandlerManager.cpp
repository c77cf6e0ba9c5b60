#include "Framework/CameraHandlerManager.h"
#include "Framework/FrameworkLog.h"

Q_LOGGING_CATEGORY(lcXdiHandlers, "ruridure.devices.handlers", QtInfoMsg)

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
    m_streamHandlers.Notify(handle, data, "[CCameraHandlerManager::NotifyStream] ERROR - Occur exception in handler");
}

#include "Framework/XDIExport.h"

#include "Framework/CameraHandlerManager.h"

namespace {

std::shared_ptr<CCameraHandlerManager> registry(unsigned long long handle, int kind, int type, const char *caller)
{
    if (handle == 0 || (type != 0 && type != 1))
        return nullptr;
    return XDIObject<CCameraHandlerManager>(handle, kind, caller);
}

} // namespace

void XDIRegisterHandler(unsigned long long handle, int kind, int type, void *handler, void *context, const char *caller)
{
    const auto handlers = registry(handle, kind, type, caller);
    if (!handlers)
        return;
    if (type == 0)
        handlers->RegisterMessageHandler(reinterpret_cast<XDIMessageHandler>(handler), context);
    else
        handlers->RegisterStreamHandler(reinterpret_cast<XDIStreamHandler>(handler), context);
}

void XDIUnregisterHandler(unsigned long long handle, int kind, int type, void *handler, void *context,
                          const char *caller)
{
    const auto handlers = registry(handle, kind, type, caller);
    if (!handlers)
        return;
    if (type == 0)
        handlers->UnregisterMessageHandler(reinterpret_cast<XDIMessageHandler>(handler), context);
    else
        handlers->UnregisterStreamHandler(reinterpret_cast<XDIStreamHandler>(handler), context);
}

void XDIUnregisterAllHandlers(unsigned long long handle, int kind, int type, const char *caller)
{
    const auto handlers = registry(handle, kind, type, caller);
    if (!handlers)
        return;
    if (type == 0)
        handlers->UnregisterAllMessageHandlers();
    else
        handlers->UnregisterAllStreamHandlers();
}

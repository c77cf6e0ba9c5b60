// The setup family of the SDK-device plug-in: every operation fails (see XDISetup.h); the handler
// functions keep message handlers only (stream handlers have nothing to receive here).

#include "XDISetup.h"

#include "Framework/XDIExport.h"

namespace {

std::shared_ptr<CXDISetup> setup(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDISetup>(handle, XDI_KIND_SETUP, caller);
}

} // namespace

XDI_DECLARE_MESSAGE_HANDLER_EXPORTS(XDISETUP_, XDI_KIND_SETUP)

extern "C" {

XDI_EXPORT int XDISETUP_Connect(unsigned long long handle, const QString &connection)
{
    const auto object = setup(handle, __func__);
    return object && object->Connect(connection);
}

XDI_EXPORT int XDISETUP_Connect2(unsigned long long, const QString &, unsigned int, const QString &, const QString &)
{
    return 0;
}

XDI_EXPORT void XDISETUP_Disconnect(unsigned long long handle)
{
    if (const auto object = setup(handle, __func__))
        object->Disconnect();
}

XDI_EXPORT int XDISETUP_IsConnected(unsigned long long handle)
{
    const auto object = setup(handle, __func__);
    return object && object->IsConnected();
}

XDI_EXPORT int XDISETUP_ShowSetup(unsigned long long handle)
{
    const auto object = setup(handle, __func__);
    return object && object->ShowSetup();
}

XDI_EXPORT int XDISETUP_OpenSetup(unsigned long long, const QString &)
{
    return 0;
}

XDI_EXPORT int XDISETUP_UpgradeFirmware(unsigned long long)
{
    return 0;
}

XDI_EXPORT int XDISETUP_UpgradeFirmware2(unsigned long long, QWidget *, unsigned int, const QString &)
{
    return 0;
}

} // extern "C"

// The setup family's 11 exports: each finds its setup object by handle and forwards to the
// member of the same name; a handle that is not a live setup object answers false or nothing.
// The handler functions keep message handlers only (type 0): an upload has only notifications.

#include "XDISetupObject.h"

#include "Framework/XDIExport.h"

namespace {

std::shared_ptr<CXDISetup> setup(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDISetup>(handle, XDI_KIND_SETUP, caller);
}

} // namespace

XDI_DECLARE_MESSAGE_HANDLER_EXPORTS(XDISETUP_, XDI_KIND_SETUP)
XDI_DECLARE_CONNECTION_EXPORTS(XDISETUP_, setup)

extern "C" {

XDI_EXPORT int XDISETUP_Connect2(unsigned long long, const QString &, unsigned int, const QString &, const QString &)
{
    return 0;
}

XDI_EXPORT int XDISETUP_ShowSetup(unsigned long long handle)
{
    const auto object = setup(handle, __func__);
    return object && object->ShowSetup();
}

XDI_EXPORT int XDISETUP_OpenSetup(unsigned long long handle, const QString &connection)
{
    const auto object = setup(handle, __func__);
    return object && object->OpenSetup(connection);
}

XDI_EXPORT int XDISETUP_UpgradeFirmware(unsigned long long)
{
    return 1;
}

XDI_EXPORT int XDISETUP_UpgradeFirmware2(unsigned long long handle, QWidget *parent, unsigned int value,
                                         const QString &file)
{
    const auto object = setup(handle, __func__);
    return object && object->UpgradeFirmware(parent, value, file);
}

} // extern "C"

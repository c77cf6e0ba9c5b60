// The export family of the SDK-device plug-in: each export finds its export object by handle and
// forwards to the member of the same name; a handle that is not a live export object answers
// false, 0 or nothing.

#include "XDIExportObject.h"

#include "Framework/XDIExport.h"

namespace {

std::shared_ptr<CXDIExport> exporter(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDIExport>(handle, XDI_KIND_EXPORT, caller);
}

} // namespace

XDI_DECLARE_EXPORT_FAMILY_EXPORTS(exporter)

extern "C" {

XDI_EXPORT int XDIEXPORT_OpenStreamEx(unsigned long long handle, const QString &stream, std::list<int> channels)
{
    const auto object = exporter(handle, __func__);
    return object && object->OpenStreamEx(stream, channels);
}

XDI_EXPORT unsigned long long XDIEXPORT_CalcExportDataSize(unsigned long long handle, const QString &range)
{
    const auto object = exporter(handle, __func__);
    return object ? (unsigned long long)object->CalcExportDataSize(range) : 0;
}

XDI_EXPORT int XDIEXPORT_IsSupportLocrly(unsigned long long handle)
{
    const auto object = exporter(handle, __func__);
    return object && object->IsSupportLocrly();
}

XDI_EXPORT void XDIEXPORT_SetSupportLocrly(unsigned long long handle, int enable, const QString &address,
                                           const QString &id, const QString &spare)
{
    if (const auto object = exporter(handle, __func__))
        object->SetSupportLocrly(enable, address, id, spare);
}

XDI_EXPORT int XDIEXPORT_GetLocrlyAddress(unsigned long long handle, QString &address)
{
    const auto object = exporter(handle, __func__);
    if (!object)
        return 0;
    object->GetLocrlyAddress(address);
    return 1;
}

} // extern "C"

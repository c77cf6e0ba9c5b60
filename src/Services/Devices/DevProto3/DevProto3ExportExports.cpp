// The export family's 17 exports: each finds its export object by handle and forwards to the
// member of the same name; a handle that is not a live export object answers false, 0 or
// nothing. Locrly, OpenStreamEx and CalcExportDataSize are not exported, so the program offers
// none of them for these recorders.

#include "XDIExportObject.h"

#include "Framework/XDIExport.h"

namespace {

std::shared_ptr<CXDIExport> exporter(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDIExport>(handle, XDI_KIND_EXPORT, caller);
}

} // namespace

XDI_DECLARE_HANDLER_EXPORTS(XDIEXPORT_, XDI_KIND_EXPORT)
XDI_DECLARE_CONNECTION_EXPORTS(XDIEXPORT_, exporter)
XDI_DECLARE_STREAM_EXPORTS(XDIEXPORT_, exporter)

extern "C" {

XDI_EXPORT int XDIEXPORT_Start(unsigned long long handle, const QString &exportInfo)
{
    const auto object = exporter(handle, __func__);
    return object && object->Start(exportInfo);
}

XDI_EXPORT void XDIEXPORT_Stop(unsigned long long handle)
{
    if (const auto object = exporter(handle, __func__))
        object->Stop();
}

XDI_EXPORT int XDIEXPORT_IsStarted(unsigned long long handle)
{
    const auto object = exporter(handle, __func__);
    return object && object->IsStarted();
}

XDI_EXPORT unsigned long long XDIEXPORT_CalcDataSize(unsigned long long handle, const QString &range)
{
    const auto object = exporter(handle, __func__);
    return object ? (unsigned long long)object->CalcDataSize(range) : 0;
}

XDI_EXPORT int XDIEXPORT_IsEnableP2P(unsigned long long handle)
{
    const auto object = exporter(handle, __func__);
    return object && object->IsEnableP2P();
}

XDI_EXPORT void XDIEXPORT_SetP2PInfo(unsigned long long handle, bool enable, QString peerId, QString suffix,
                                     QString address)
{
    if (const auto object = exporter(handle, __func__))
        object->SetP2PInfo(enable, peerId, suffix, address);
}

XDI_EXPORT void XDIEXPORT_SetDXAULoginInfo(unsigned long long handle, QString id, QString password)
{
    if (const auto object = exporter(handle, __func__))
        object->SetDXAULoginInfo(id, password);
}

} // extern "C"

// The search and playback family of the SDK-device plug-in: each export finds its search object
// by handle and forwards to the member of the same name; a handle that is not a live search
// object answers false, 0 or nothing. There is no XDISEARCH_OpenStreamEx. What both recorder
// plug-ins write alike and the P2P pair come from the framework's macros.

#include "XDISearch.h"

#include "Framework/XDIExport.h"

namespace {

std::shared_ptr<CXDISearch> search(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDISearch>(handle, XDI_KIND_SEARCH, caller);
}

} // namespace

XDI_DECLARE_SEARCH_FAMILY_EXPORTS(search)
XDI_DECLARE_P2P_EXPORTS(XDISEARCH_, search)

extern "C" {

XDI_EXPORT int XDISEARCH_GetRecordStatus(unsigned long long handle, const QString &request, QString *answer)
{
    const auto object = search(handle, __func__);
    return object ? object->GetRecordStatusLength(request, answer) : 0;
}

XDI_EXPORT int XDISEARCH_GetOverlappedInfo(unsigned long long handle, const QString &request, QString *answer)
{
    const auto object = search(handle, __func__);
    return object ? object->GetOverlappedInfoLength(request, answer) : 0;
}

XDI_EXPORT unsigned long long XDISEARCH_CalcExportDataSize(unsigned long long handle, const QString &range)
{
    const auto object = search(handle, __func__);
    return object ? (unsigned long long)object->CalcExportDataSize(range) : 0;
}

XDI_EXPORT int XDISEARCH_GetThumbnail(unsigned long long handle, int channel, QDateTime time,
                                      unsigned long long interval, int count)
{
    const auto object = search(handle, __func__);
    return object ? int(object->GetThumbnail(channel, time, interval, count)) : 0;
}

XDI_EXPORT int XDISEARCH_IsSupportLocrly(unsigned long long handle)
{
    const auto object = search(handle, __func__);
    return object && object->IsSupportLocrly();
}

XDI_EXPORT void XDISEARCH_SetSupportLocrly(unsigned long long handle, bool enable, const QString &address,
                                           const QString &id, const QString &spare)
{
    if (const auto object = search(handle, __func__))
        object->SetSupportLocrly(enable, address, id, spare);
}

XDI_EXPORT int XDISEARCH_GetLocrlyAddress(unsigned long long handle, QString &address)
{
    const auto object = search(handle, __func__);
    if (!object)
        return 0;
    object->GetLocrlyAddress(address);
    return 1;
}

XDI_EXPORT int XDISEARCH_SetChannelEnable(unsigned long long handle, int channel)
{
    const auto object = search(handle, __func__);
    if (!object)
        return 0;
    object->SetChannelEnable(channel);
    return 1;
}

XDI_EXPORT int XDISEARCH_SetChannelDisable(unsigned long long handle, int channel)
{
    const auto object = search(handle, __func__);
    if (!object)
        return 0;
    object->SetChannelDisable(channel);
    return 1;
}

} // extern "C"

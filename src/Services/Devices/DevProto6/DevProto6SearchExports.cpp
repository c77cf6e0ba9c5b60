// The search and playback family of the SDK-device plug-in: each export finds its search object
// by handle and forwards to the member of the same name; a handle that is not a live search
// object answers false, 0 or nothing. There is no XDISEARCH_OpenStreamEx.

#include "XDISearch.h"

#include "Framework/XDIExport.h"

namespace {

std::shared_ptr<CXDISearch> search(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDISearch>(handle, XDI_KIND_SEARCH, caller);
}

} // namespace

XDI_DECLARE_HANDLER_EXPORTS(XDISEARCH_, XDI_KIND_SEARCH)
XDI_DECLARE_CONNECTION_EXPORTS(XDISEARCH_, search)
XDI_DECLARE_STREAM_EXPORTS(XDISEARCH_, search)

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

XDI_EXPORT int XDISEARCH_SelectOverlappedSection(unsigned long long handle, const QString &section)
{
    const auto object = search(handle, __func__);
    return object && object->SelectOverlappedSection(section);
}

XDI_EXPORT void XDISEARCH_DoPlayback(unsigned long long handle, const QString &command)
{
    if (const auto object = search(handle, __func__))
        object->DoPlayback(command);
}

XDI_EXPORT int XDISEARCH_QueryEventCount(unsigned long long, const QString &)
{
    return 0;
}

XDI_EXPORT int XDISEARCH_QueryEvents(unsigned long long, const QString &, QString *)
{
    return 0;
}

XDI_EXPORT unsigned long long XDISEARCH_CalcExportDataSize(unsigned long long handle, const QString &range)
{
    const auto object = search(handle, __func__);
    return object ? (unsigned long long)object->CalcExportDataSize(range) : 0;
}

XDI_EXPORT int XDISEARCH_GetEventCount(unsigned long long handle, const QString &query, int &count)
{
    const auto object = search(handle, __func__);
    return object && object->GetEventCount(query, count);
}

XDI_EXPORT int XDISEARCH_GetEvents(unsigned long long handle, const QString &query, QString &answer)
{
    const auto object = search(handle, __func__);
    return object && object->GetEvents(query, answer);
}

XDI_EXPORT int XDISEARCH_GetVAEventCount(unsigned long long handle, const QString &query, int &count)
{
    const auto object = search(handle, __func__);
    return object && object->GetVAEventCount(query, count);
}

XDI_EXPORT int XDISEARCH_GetVAEvents(unsigned long long handle, const QString &query, QString &answer)
{
    const auto object = search(handle, __func__);
    return object && object->GetVAEvents(query, answer);
}

XDI_EXPORT int XDISEARCH_GetPosEventCount(unsigned long long handle, const QString &query, int &count)
{
    const auto object = search(handle, __func__);
    return object && object->GetPosEventCount(query, count);
}

XDI_EXPORT int XDISEARCH_GetPosEvents(unsigned long long handle, const QString &query, QString &answer)
{
    const auto object = search(handle, __func__);
    return object && object->GetPosEvents(query, answer);
}

XDI_EXPORT int XDISEARCH_GetThumbnail(unsigned long long handle, int channel, QDateTime time,
                                      unsigned long long interval, int count)
{
    const auto object = search(handle, __func__);
    return object ? int(object->GetThumbnail(channel, time, interval, count)) : 0;
}

XDI_EXPORT void XDISEARCH_SetViewLayout(unsigned long long handle, int layout)
{
    if (const auto object = search(handle, __func__))
        object->SetViewLayout(layout);
}

XDI_EXPORT void XDISEARCH_SetStreamType(unsigned long long handle, XDI_PLAYBACK_STREAM_TYPE type)
{
    if (const auto object = search(handle, __func__))
        object->SetStreamType(type);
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

XDI_EXPORT int XDISEARCH_IsEnableP2P(unsigned long long handle)
{
    const auto object = search(handle, __func__);
    return object && object->IsEnableP2P();
}

XDI_EXPORT void XDISEARCH_SetP2PInfo(unsigned long long handle, bool enable, QString peerId, QString suffix,
                                     QString address)
{
    if (const auto object = search(handle, __func__))
        object->SetP2PInfo(enable, peerId, suffix, address);
}

XDI_EXPORT void XDISEARCH_SetChannelChange(unsigned long long handle, std::list<int> channels)
{
    if (const auto object = search(handle, __func__))
        object->SetChannelChange(channels);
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

XDI_EXPORT void XDISEARCH_SetDXAULoginInfo(unsigned long long handle, QString id, QString password)
{
    if (const auto object = search(handle, __func__))
        object->SetDXAULoginInfo(id, password);
}

} // extern "C"

// The search family of the recorder plug-in: 30 functions, each forwarding to the search object
// of its handle. Streams of several channels at once, Locrly and P2P are not exported, so the
// program offers none of them for these recorders. Truth values return as int.
#include "XDISearch.h"

#include "Framework/XDIExport.h"

#include <list>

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
    return object && answer && object->GetRecordStatus(request, answer) ? answer->size() : 0;
}

XDI_EXPORT int XDISEARCH_GetOverlappedInfo(unsigned long long handle, const QString &request, QString *answer)
{
    const auto object = search(handle, __func__);
    return object && answer && object->GetOverlappedInfo(request, answer) ? answer->size() : 0;
}

XDI_EXPORT int XDISEARCH_SelectOverlappedSection(unsigned long long handle, const QString &section)
{
    const auto object = search(handle, __func__);
    return object && object->SelectOverlappedSection(section) ? 1 : 0;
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
    // The size comes as notification 73.
    if (const auto object = search(handle, __func__))
        object->CalcExportDataSize(range);
    return 0;
}

XDI_EXPORT int XDISEARCH_GetEventCount(unsigned long long handle, const QString &query, int &count)
{
    const auto object = search(handle, __func__);
    return object && object->GetEventCount(query, count) ? 1 : 0;
}

XDI_EXPORT int XDISEARCH_GetEvents(unsigned long long handle, const QString &query, QString &answer)
{
    const auto object = search(handle, __func__);
    return object && object->GetEvents(query, answer) ? 1 : 0;
}

XDI_EXPORT int XDISEARCH_GetVAEventCount(unsigned long long handle, const QString &query, int &count)
{
    const auto object = search(handle, __func__);
    return object && object->GetVAEventCount(query, count) ? 1 : 0;
}

XDI_EXPORT int XDISEARCH_GetVAEvents(unsigned long long handle, const QString &query, QString &answer)
{
    const auto object = search(handle, __func__);
    return object && object->GetVAEvents(query, answer) ? 1 : 0;
}

XDI_EXPORT int XDISEARCH_GetPosEventCount(unsigned long long handle, const QString &query, int &count)
{
    const auto object = search(handle, __func__);
    return object && object->GetPosEventCount(query, count) ? 1 : 0;
}

XDI_EXPORT int XDISEARCH_GetPosEvents(unsigned long long handle, const QString &query, QString &answer)
{
    const auto object = search(handle, __func__);
    return object && object->GetPosEvents(query, answer) ? 1 : 0;
}

XDI_EXPORT int XDISEARCH_GetThumbnail(unsigned long long handle, int channel, QDateTime time, unsigned long long tag,
                                      int count)
{
    const auto object = search(handle, __func__);
    return object && object->GetThumbnail(channel, time, tag, count) ? 1 : 0;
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

XDI_EXPORT void XDISEARCH_SetChannelChange(unsigned long long handle, std::list<int> channels)
{
    if (const auto object = search(handle, __func__))
        object->SetChannelChange(channels);
}

XDI_EXPORT int XDISEARCH_SetChannelEnable(unsigned long long handle, int channel)
{
    const auto object = search(handle, __func__);
    return object ? object->SetChannelEnable(channel) : 0;
}

XDI_EXPORT int XDISEARCH_SetChannelDisable(unsigned long long handle, int channel)
{
    const auto object = search(handle, __func__);
    return object ? object->SetChannelDisable(channel) : 0;
}

XDI_EXPORT void XDISEARCH_SetDXAULoginInfo(unsigned long long handle, QString id, QString password)
{
    if (const auto object = search(handle, __func__))
        object->SetDXAULoginInfo(id, password);
}

} // extern "C"

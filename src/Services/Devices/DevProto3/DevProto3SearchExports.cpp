// The search family of the recorder plug-in: 30 functions, each forwarding to the search object
// of its handle. Streams of several channels at once, Locrly and P2P are not exported, so the
// program offers none of them for these recorders. Truth values return as int. What both recorder
// plug-ins write alike comes from the framework's search-family macro; the rest is this file's.
#include "XDISearch.h"

#include "Framework/XDIExport.h"

#include <list>

namespace {

std::shared_ptr<CXDISearch> search(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDISearch>(handle, XDI_KIND_SEARCH, caller);
}

} // namespace

XDI_DECLARE_SEARCH_FAMILY_EXPORTS(search)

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

XDI_EXPORT unsigned long long XDISEARCH_CalcExportDataSize(unsigned long long handle, const QString &range)
{
    // The size comes as notification 73.
    if (const auto object = search(handle, __func__))
        object->CalcExportDataSize(range);
    return 0;
}

XDI_EXPORT int XDISEARCH_GetThumbnail(unsigned long long handle, int channel, QDateTime time, unsigned long long tag,
                                      int count)
{
    const auto object = search(handle, __func__);
    return object && object->GetThumbnail(channel, time, tag, count) ? 1 : 0;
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

} // extern "C"

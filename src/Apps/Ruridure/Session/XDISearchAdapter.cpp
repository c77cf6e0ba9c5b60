#include "XDISearchAdapter.h"
#include "SessionLog.h"

#include "Basis/Common/XmlSerializer.h"

#include <type_traits>

namespace {

const char *const kFormat = CXDISearchNames::Format;

enum Key {
    KeyConnect = 110,
    KeyDisconnect,
    KeyIsConnected,
    KeyOpenStream,
    KeyIsStreamOpened,
    KeyGetRecordStatus,
    KeyGetOverlappedInfo,
    KeySelectOverlappedSection,
    KeyDoPlayback,
    KeyCalcExportDataSize,
    KeyGetEventCount,
    KeyGetEvents,
    KeyGetVAEventCount,
    KeyGetVAEvents,
    KeyGetPosEventCount,
    KeyGetPosEvents,
    KeyGetThumbnail,
    KeySetChannelChange,
    KeySetChannelEnable,
    KeySetChannelDisable,
    KeySetDXAULoginInfo,
    KeySetViewLayout,
    KeySetStreamType,
};

} // namespace

int CXDISearchAdapter::Connect(QString address, int port, int streamPort, int searchPort, bool ssl, int webAuthType,
                               int apiAuthType, QString user, QString password, QString modelParam,
                               unsigned int oemCode, bool isAsync, int asyncWaitTime)
{
    if (!IsReady())
        return 0;
    CXDISearchConnParam param;
    SetConnection(param, address, port, ssl, webAuthType, apiAuthType, user, password, modelParam, int(oemCode),
                  isAsync, asyncWaitTime);
    param.StreamPort = streamPort;
    param.SearchPort = searchPort;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_Connect_t>(kFormat, "Connect", KeyConnect, "XDISEARCH_Connect", 0, xml);
}

void CXDISearchAdapter::Disconnect()
{
    GuardedVoid<XDISEARCH_Disconnect_t>(kFormat, "Disconnect", KeyDisconnect, "XDISEARCH_Disconnect");
}

bool CXDISearchAdapter::IsConnected()
{
    return Guarded<XDISEARCH_IsConnected_t>(kFormat, "IsConnected", KeyIsConnected, "XDISEARCH_IsConnected", 0) != 0;
}

int CXDISearchAdapter::StreamCall(const char *operation, int key, const char *name, XDI_STREAM_DATA_TYPE type,
                                  int channel, const QDateTime *time, const QString *protocol)
{
    if (!IsReady())
        return 0;
    const QString xml = StreamRecordText<CXDISearchStreamParam>(int(type), channel, time, protocol);
    // Both names share one type; the assertion keeps them from drifting apart.
    static_assert(std::is_same<XDISEARCH_OpenStream_t, XDISEARCH_IsStreamOpened_t>::value, "stream calls");
    return Guarded<XDISEARCH_OpenStream_t>(kFormat, operation, key, name, 0, xml);
}

int CXDISearchAdapter::OpenStream(XDI_STREAM_DATA_TYPE type, int channel, QDateTime time, QString protocol)
{
    return StreamCall("OpenStream", KeyOpenStream, "XDISEARCH_OpenStream", type, channel, &time, &protocol);
}

int CXDISearchAdapter::IsStreamOpened(XDI_STREAM_DATA_TYPE type, int channel)
{
    return StreamCall("IsStreamOpened", KeyIsStreamOpened, "XDISEARCH_IsStreamOpened", type, channel, nullptr, nullptr);
}

bool CXDISearchAdapter::GetRecordStatus(XDI_RECORD_STATUS_UNIT_TYPE unit, QDateTime time, unsigned int range)
{
    if (!IsReady())
        return false;
    qCDebug(lcSessionAdapter) << "CXDISearchAdapter::GetRecordStatus request time" << time;
    CXDISearchRecStatusParam param;
    param.StatusUnit = int(unit);
    param.Channel = 0;
    param.RequestTime = time;
    param.OverlapID = -1;
    param.Read = false;
    param.Range = int(range);
    const QString xml = CXmlSerializer::ToXml(&param);
    QString reply;
    return Guarded<XDISEARCH_GetRecordStatus_t>(kFormat, "GetRecordStatus", KeyGetRecordStatus,
                                                "XDISEARCH_GetRecordStatus", 0, xml, &reply)
        > 0;
}

bool CXDISearchAdapter::GetRecordStatus(XDI_RECORD_STATUS_UNIT_TYPE unit, int channel, QDateTime time,
                                        CXDISearchRecStatusParam *record)
{
    if (!IsReady() || !record)
        return false;
    CXDISearchRecStatusParam param;
    param.StatusUnit = int(unit);
    param.Channel = channel;
    param.RequestTime = time;
    param.OverlapID = OverlapID;
    param.Read = false;
    param.Range = 0;
    const QString xml = CXmlSerializer::ToXml(&param);
    QString reply;
    if (Guarded<XDISEARCH_GetRecordStatus_t>(kFormat, "GetRecordStatus", KeyGetRecordStatus,
                                             "XDISEARCH_GetRecordStatus", 0, xml, &reply)
        <= 0)
        return false;
    return CXmlSerializer::FromXml(reply, record);
}

bool CXDISearchAdapter::requestRecStartEndInfo()
{
    if (!IsReady())
        return false;
    CXDISearchRecStatusParam param;
    param.StatusUnit = XDI_RECORD_STATUS_UNIT_START_END_RANGE;
    param.Channel = 0;
    param.OverlapID = 0;
    const QString xml = CXmlSerializer::ToXml(&param);
    QString reply;
    return Guarded<XDISEARCH_GetRecordStatus_t>(kFormat, "GetRecordStatus", KeyGetRecordStatus,
                                                "XDISEARCH_GetRecordStatus", 0, xml, &reply)
        > 0;
}

bool CXDISearchAdapter::GetOverlappedInfo(QDateTime time, CXDISearchOverlappedInfoParam *record, bool dst)
{
    if (!IsReady() || !record)
        return false;
    CXDISearchOverlappedInfoParam param;
    param.PlaybackTime = time;
    param.Dst = dst;
    const QString xml = CXmlSerializer::ToXml(&param);
    QString reply;
    if (Guarded<XDISEARCH_GetOverlappedInfo_t>(kFormat, "GetOverlappedInfo", KeyGetOverlappedInfo,
                                               "XDISEARCH_GetOverlappedInfo", 0, xml, &reply)
        <= 0)
        return false;
    return CXmlSerializer::FromXml(reply, record);
}

int CXDISearchAdapter::SelectOverlappedSection(QDateTime time, int overlapID)
{
    if (!IsReady())
        return 0;
    CXDISearchOverlappedInfoParam param;
    param.PlaybackTime = time;
    param.Dst = true;
    param.OverlappedIDs.push_back(static_cast<unsigned char>(overlapID));
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_SelectOverlappedSection_t>(kFormat, "SelectOverlappedSection", KeySelectOverlappedSection,
                                                        "XDISEARCH_SelectOverlappedSection", 0, xml);
}

void CXDISearchAdapter::DoPlayback(XDI_PLAYBACK_TYPE type, float speed, QDateTime *time, bool resume)
{
    if (!IsReady())
        return;
    CXDISearchPlaybackParam param;
    param.PlaybackType = int(type);
    param.Speed = speed;
    if (time)
        param.PlaybackTime = *time;
    param.IsResume = resume;
    param.UseTime = UseTime;
    param.IsStop = IsStop;
    param.OverlapID = OverlapID;
    param.StreamQuality = StreamQuality;
    const QString xml = CXmlSerializer::ToXml(&param);
    GuardedVoid<XDISEARCH_DoPlayback_t>(kFormat, "DoPlayback", KeyDoPlayback, "XDISEARCH_DoPlayback", xml);
}

void CXDISearchAdapter::ForwardPlay(float speed, bool resume)
{
    DoPlayback(XDI_PLAYBACK_FORWARD_PLAY, speed, &PlayTime, resume);
}

void CXDISearchAdapter::BackwardPlay(float speed)
{
    DoPlayback(XDI_PLAYBACK_BACKWARD_PLAY, speed, &PlayTime, false);
}

void CXDISearchAdapter::PreviousStep(QDateTime *time)
{
    DoPlayback(XDI_PLAYBACK_PREVIOUS_STEP, 0, time, false);
}

void CXDISearchAdapter::NextStep(QDateTime *time)
{
    DoPlayback(XDI_PLAYBACK_NEXT_STEP, 0, time, false);
}

void CXDISearchAdapter::SeekFirst()
{
    QDateTime none;
    DoPlayback(XDI_PLAYBACK_SEEK_FIRST, 0, &none, false);
}

void CXDISearchAdapter::SeekLast()
{
    QDateTime none;
    DoPlayback(XDI_PLAYBACK_SEEK_LAST, 0, &none, false);
}

void CXDISearchAdapter::Seek(QDateTime *time, bool stop)
{
    IsStop = stop;
    DoPlayback(XDI_PLAYBACK_SEEK, 0, time, false);
}

void CXDISearchAdapter::Seek(QDateTime time, bool stop)
{
    Seek(&time, stop);
}

void CXDISearchAdapter::StopPlay(QDateTime time, bool useTime)
{
    UseTime = useTime;
    DoPlayback(XDI_PLAYBACK_STOP, 0, &time, false);
}

unsigned long long CXDISearchAdapter::CalcExportDataSize(std::list<int> *channels, QDateTime start, QDateTime end,
                                                         bool useStartDst, bool useEndDst, int overlappedID,
                                                         bool includeViewer, bool spare, bool stream1)
{
    Q_UNUSED(spare);
    if (!IsReady())
        return 0;
    CXDIExportCalcSizeParam param
        = SizeRecord(channels, start, end, useStartDst, useEndDst, overlappedID, includeViewer, stream1, OverlapID);
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_CalcExportDataSize_t>(kFormat, "CalcExportDataSize", KeyCalcExportDataSize,
                                                   "XDISEARCH_CalcExportDataSize", 0ULL, xml);
}

CXDISearchEventParam CXDISearchAdapter::EventRecord(std::list<int> *channels, const std::vector<int> *eventTypes,
                                                    QDateTime start, QDateTime end, bool useStartDst,
                                                    bool useEndDst) const
{
    CXDISearchEventParam param;
    if (channels)
        param.Channels = *channels;
    if (eventTypes)
        param.EventTypes.assign(eventTypes->begin(), eventTypes->end());
    param.StartTime = start;
    param.EndTime = end;
    param.UseStartDst = useStartDst;
    param.UseEndDst = useEndDst;
    param.OverlapID = OverlapID;
    return param;
}

int CXDISearchAdapter::GetEventCount(std::list<int> *channels, std::vector<int> &eventTypes, int spare, QDateTime start,
                                     QDateTime end, bool useStartDst, bool useEndDst, int &count)
{
    Q_UNUSED(spare);
    if (!IsReady())
        return 0;
    CXDISearchEventParam param = EventRecord(channels, &eventTypes, start, end, useStartDst, useEndDst);
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_GetEventCount_t>(kFormat, "GetEventCount", KeyGetEventCount, "XDISEARCH_GetEventCount", 0,
                                              xml, count);
}

int CXDISearchAdapter::GetEvents(std::list<int> *channels, std::vector<int> &eventTypes, int spare, QDateTime start,
                                 QDateTime end, bool useStartDst, bool useEndDst, unsigned int startIndex,
                                 unsigned int endIndex, QString &events)
{
    Q_UNUSED(spare);
    if (!IsReady())
        return 0;
    CXDISearchEventParam param = EventRecord(channels, &eventTypes, start, end, useStartDst, useEndDst);
    param.StartIndex = int(startIndex);
    param.EndIndex = int(endIndex);
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_GetEvents_t>(kFormat, "GetEvents", KeyGetEvents, "XDISEARCH_GetEvents", 0, xml, events);
}

int CXDISearchAdapter::GetVAEventCount(std::list<int> *channels, std::vector<int> &eventTypes, int spare,
                                       QDateTime start, QDateTime end, bool useStartDst, bool useEndDst, int &count)
{
    Q_UNUSED(spare);
    if (!IsReady())
        return 0;
    CXDISearchEventParam param = EventRecord(channels, &eventTypes, start, end, useStartDst, useEndDst);
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_GetVAEventCount_t>(kFormat, "GetEventCount", KeyGetVAEventCount,
                                                "XDISEARCH_GetVAEventCount", 0, xml, count);
}

int CXDISearchAdapter::GetVAEvents(std::list<int> *channels, std::vector<int> &eventTypes, int spare, QDateTime start,
                                   QDateTime end, bool useStartDst, bool useEndDst, unsigned int startIndex,
                                   unsigned int endIndex, QString &events)
{
    Q_UNUSED(spare);
    if (!IsReady())
        return 0;
    CXDISearchEventParam param = EventRecord(channels, &eventTypes, start, end, useStartDst, useEndDst);
    param.StartIndex = int(startIndex);
    param.EndIndex = int(endIndex);
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_GetVAEvents_t>(kFormat, "GetEvents", KeyGetVAEvents, "XDISEARCH_GetVAEvents", 0, xml,
                                            events);
}

int CXDISearchAdapter::GetPosEventCount(std::list<int> *channels, QDateTime start, QDateTime end, bool useStartDst,
                                        bool useEndDst, QString &filter, int maxLimits, int &count)
{
    if (!IsReady())
        return 0;
    CXDISearchEventParam param = EventRecord(channels, nullptr, start, end, useStartDst, useEndDst);
    param.Filter = filter;
    param.MaxLimits = maxLimits;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_GetPosEventCount_t>(kFormat, "GetPosEventCount", KeyGetPosEventCount,
                                                 "XDISEARCH_GetPosEventCount", 0, xml, count);
}

int CXDISearchAdapter::GetPosEvents(std::list<int> *channels, QDateTime start, QDateTime end, bool useStartDst,
                                    bool useEndDst, unsigned int startIndex, unsigned int endIndex, QString &filter,
                                    int maxLimits, QString &events)
{
    if (!IsReady())
        return 0;
    CXDISearchEventParam param = EventRecord(channels, nullptr, start, end, useStartDst, useEndDst);
    param.StartIndex = int(startIndex);
    param.EndIndex = int(endIndex);
    param.Filter = filter;
    param.MaxLimits = maxLimits;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISEARCH_GetPosEvents_t>(kFormat, "GetPosEvents", KeyGetPosEvents, "XDISEARCH_GetPosEvents", 0, xml,
                                             events);
}

int CXDISearchAdapter::requestThumbnail(int channel, QDateTime time, unsigned long long a, int b)
{
    return Plain<XDISEARCH_GetThumbnail_t>(KeyGetThumbnail, "XDISEARCH_GetThumbnail", 0, channel, time, a, b);
}

void CXDISearchAdapter::SetChannelChange(std::list<int> channels)
{
    PlainVoid<XDISEARCH_SetChannelChange_t>(KeySetChannelChange, "XDISEARCH_SetChannelChange", channels);
}

int CXDISearchAdapter::SetChannelEnable(int channel)
{
    return Plain<XDISEARCH_SetChannelEnable_t>(KeySetChannelEnable, "XDISEARCH_SetChannelEnable", 0, channel);
}

int CXDISearchAdapter::SetChannelDisable(int channel)
{
    return Plain<XDISEARCH_SetChannelDisable_t>(KeySetChannelDisable, "XDISEARCH_SetChannelDisable", 0, channel);
}

void CXDISearchAdapter::SetDXAULoginInfo(QString id, QString password)
{
    PlainVoid<XDISEARCH_SetDXAULoginInfo_t>(KeySetDXAULoginInfo, "XDISEARCH_SetDXAULoginInfo", id, password);
}

void CXDISearchAdapter::SetViewLayout(int layout)
{
    PlainVoid<XDISEARCH_SetViewLayout_t>(KeySetViewLayout, "XDISEARCH_SetViewLayout", layout);
}

void CXDISearchAdapter::SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE type)
{
    StreamQuality = int(type);
    PlainVoid<XDISEARCH_SetStreamType_t>(KeySetStreamType, "XDISEARCH_SetStreamType", type);
}

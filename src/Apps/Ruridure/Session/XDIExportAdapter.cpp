#include "XDIExportAdapter.h"
#include "SessionLog.h"

#include "Basis/Common/XmlSerializer.h"

namespace {

const char *const kFormat = CXDIExportNames::Format;

enum Key {
    KeyConnect = 110,
    KeyDisconnect,
    KeyIsConnected,
    KeyOpenStream,
    KeyIsStreamOpened,
    KeyStart,
    KeyStop,
    KeyIsStarted,
    KeyCalcDataSize,
    KeyCalcExportDataSize,
    KeySetDXAULoginInfo,
};

} // namespace

int CXDIExportAdapter::Connect(QString address, int port, int streamPort, bool ssl, int webAuthType, int apiAuthType,
                               QString user, QString password, QString modelParam, int oemCode, bool isAsync,
                               int asyncWaitTime)
{
    if (!IsReady())
        return 0;
    CXDIExportConnParam param;
    SetConnection(param, address, port, ssl, webAuthType, apiAuthType, user, password, modelParam, oemCode, isAsync,
                  asyncWaitTime);
    param.SearchPort = port;
    param.StreamPort = streamPort;
    param.Stream1 = Stream1;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDIEXPORT_Connect_t>(kFormat, "Connect", KeyConnect, "XDIEXPORT_Connect", 0, xml);
}

void CXDIExportAdapter::Disconnect()
{
    GuardedVoid<XDIEXPORT_Disconnect_t>(kFormat, "Disconnect", KeyDisconnect, "XDIEXPORT_Disconnect");
}

int CXDIExportAdapter::IsConnected()
{
    return Guarded<XDIEXPORT_IsConnected_t>(kFormat, "IsConnected", KeyIsConnected, "XDIEXPORT_IsConnected", 0);
}

int CXDIExportAdapter::OpenStream(XDI_STREAM_DATA_TYPE type, int channel, QDateTime time)
{
    if (!IsReady())
        return 0;
    const QString protocol = QStringLiteral("TCP");
    const QString xml = StreamRecordText<CXDIExportStreamParam>(int(type), channel, &time, &protocol);
    return Guarded<XDIEXPORT_OpenStream_t>(kFormat, "OpenStream", KeyOpenStream, "XDIEXPORT_OpenStream", 0, xml);
}

int CXDIExportAdapter::IsStreamOpened(XDI_STREAM_DATA_TYPE type, int channel)
{
    if (!IsReady())
        return 0;
    const QString xml = StreamRecordText<CXDIExportStreamParam>(int(type), channel);
    return Guarded<XDIEXPORT_IsStreamOpened_t>(kFormat, "IsStreamOpened", KeyIsStreamOpened, "XDIEXPORT_IsStreamOpened",
                                               0, xml);
}

int CXDIExportAdapter::Start(QString filePath, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                             int overlappedID, QString password, bool includeViewer, std::list<int> *channels)
{
    qCDebug(lcSessionAdapter) << "CXDIExportAdapter::Start" << start << end;
    if (!IsReady())
        return 0;
    CXDIExportInfoParam param;
    param.FilePath = filePath;
    param.SetStartTime(start);
    param.EndTime = end;
    param.OverlappedID = overlappedID;
    param.Password = password;
    param.IncludeViewer = includeViewer;
    param.UseStartDst = useStartDst;
    param.UseEndDst = useEndDst;
    if (channels)
        param.Channels = *channels;
    param.OverlapID = OverlapID;
    param.Stream1 = Stream1;
    param.Method = filePath.isEmpty() ? 1 : 2;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDIEXPORT_Start_t>(kFormat, "Start", KeyStart, "XDIEXPORT_Start", 0, xml);
}

void CXDIExportAdapter::Stop()
{
    GuardedVoid<XDIEXPORT_Stop_t>(kFormat, "Stop", KeyStop, "XDIEXPORT_Stop");
}

int CXDIExportAdapter::IsStarted()
{
    return Guarded<XDIEXPORT_IsStarted_t>(kFormat, "IsStarted", KeyIsStarted, "XDIEXPORT_IsStarted", 0);
}

unsigned long long CXDIExportAdapter::CalcDataSize(std::list<int> *channels, QDateTime start, QDateTime end,
                                                   bool useStartDst, bool useEndDst, int overlappedID,
                                                   bool includeViewer, bool spare)
{
    Q_UNUSED(spare);
    if (!IsReady())
        return 0;
    CXDIExportCalcSizeParam param
        = SizeRecord(channels, start, end, useStartDst, useEndDst, overlappedID, includeViewer, false, OverlapID);
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDIEXPORT_CalcDataSize_t>(kFormat, "CalcDataSize", KeyCalcDataSize, "XDIEXPORT_CalcDataSize", 0ULL,
                                             xml);
}

unsigned long long CXDIExportAdapter::CalcExportDataSize(std::list<int> *channels, QDateTime start, QDateTime end,
                                                         bool useStartDst, bool useEndDst, int overlappedID,
                                                         bool includeViewer, bool spare, bool stream1)
{
    Q_UNUSED(spare);
    if (!IsReady())
        return 0;
    CXDIExportCalcSizeParam param
        = SizeRecord(channels, start, end, useStartDst, useEndDst, overlappedID, includeViewer, stream1, OverlapID);
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDIEXPORT_CalcExportDataSize_t>(kFormat, "CalcExportDataSize", KeyCalcExportDataSize,
                                                   "XDIEXPORT_CalcExportDataSize", 0ULL, xml);
}

void CXDIExportAdapter::SetDXAULoginInfo(QString id, QString password)
{
    PlainVoid<XDIEXPORT_SetDXAULoginInfo_t>(KeySetDXAULoginInfo, "XDIEXPORT_SetDXAULoginInfo", id, password);
}

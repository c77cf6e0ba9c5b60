#pragma once

#include "XDIRecordedStreams.h"

#include "Framework/XDIExportFunctions.h"
#include "Framework/XDIParams.h"
#include "Framework/XDIRecords.h"

#include <QDateTime>

#include <list>

struct CXDIExportNames
{
    XDI_HANDLER_EXPORTS(XDIEXPORT, XDI_EXPORT_HANDLER_TYPE, CXDIExportAdapter)
    XDI_RELAY_EXPORTS(XDIEXPORT)
    XDI_RECORDED_STREAM_EXPORTS(XDIEXPORT, CXDIExportStreamParam)
};

// The export family of a device-protocol plug-in (the XDIEXPORT_ exports), for one plug-in
// object of kind 3. OverlapID and Stream1 are set by the session's export operations and go
// into every export order.
class CXDIExportAdapter : public CXDIRecordedStreams<CXDIExportNames>
{
public:
    int GetKind() override { return 3; }

    int Connect(QString address, int port, int streamPort, bool ssl, int webAuthType, int apiAuthType, QString user,
                QString password, QString modelParam, int oemCode, bool isAsync, int asyncWaitTime);
    void Disconnect();
    int IsConnected();
    int OpenStream(XDI_STREAM_DATA_TYPE type, int channel, QDateTime time);
    int IsStreamOpened(XDI_STREAM_DATA_TYPE type, int channel);
    int Start(QString filePath, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst, int overlappedID,
              QString password, bool includeViewer, std::list<int> *channels);
    void Stop();
    int IsStarted();
    unsigned long long CalcDataSize(std::list<int> *channels, QDateTime start, QDateTime end, bool useStartDst,
                                    bool useEndDst, int overlappedID, bool includeViewer, bool spare);
    unsigned long long CalcExportDataSize(std::list<int> *channels, QDateTime start, QDateTime end, bool useStartDst,
                                          bool useEndDst, int overlappedID, bool includeViewer, bool spare,
                                          bool stream1);

    void SetDXAULoginInfo(QString id, QString password);

    int OverlapID = -1;
    bool Stream1 = false;
};

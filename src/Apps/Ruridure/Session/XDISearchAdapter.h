#pragma once

#include "XDIRecordedStreams.h"

#include "Framework/XDIParams.h"
#include "Framework/XDIRecords.h"
#include "Framework/XDISearchFunctions.h"

#include <QDateTime>

#include <atomic>
#include <list>
#include <vector>

struct CXDISearchNames
{
    XDI_HANDLER_EXPORTS(XDISEARCH, XDI_SEARCH_HANDLER_TYPE, CXDISearchAdapter)
    XDI_RELAY_EXPORTS(XDISEARCH)
    XDI_RECORDED_STREAM_EXPORTS(XDISEARCH, CXDISearchStreamParam)
};

// The search family of a device-protocol plug-in (the XDISEARCH_ exports), for one plug-in
// object of kind 1. Besides forwarding it keeps the playback settings that every playback
// command carries; they survive connects, loads and unloads.
class CXDISearchAdapter : public CXDIRecordedStreams<CXDISearchNames>
{
public:
    int GetKind() override { return 1; }

    int Connect(QString address, int port, int streamPort, int searchPort, bool ssl, int webAuthType, int apiAuthType,
                QString user, QString password, QString modelParam, unsigned int oemCode, bool isAsync,
                int asyncWaitTime);
    void Disconnect();
    bool IsConnected();
    int OpenStream(XDI_STREAM_DATA_TYPE type, int channel, QDateTime time, QString protocol);
    int IsStreamOpened(XDI_STREAM_DATA_TYPE type, int channel);

    bool GetRecordStatus(XDI_RECORD_STATUS_UNIT_TYPE unit, QDateTime time, unsigned int range);
    bool GetRecordStatus(XDI_RECORD_STATUS_UNIT_TYPE unit, int channel, QDateTime time,
                         CXDISearchRecStatusParam *record);
    bool requestRecStartEndInfo();
    bool GetOverlappedInfo(QDateTime time, CXDISearchOverlappedInfoParam *record, bool dst);
    int SelectOverlappedSection(QDateTime time, int overlapID);

    void DoPlayback(XDI_PLAYBACK_TYPE type, float speed, QDateTime *time, bool resume);
    void ForwardPlay(float speed, bool resume);
    void BackwardPlay(float speed);
    void PreviousStep(QDateTime *time);
    void NextStep(QDateTime *time);
    void SeekFirst();
    void SeekLast();
    void Seek(QDateTime *time, bool stop);
    void Seek(QDateTime time, bool stop);
    void StopPlay(QDateTime time, bool useTime);

    unsigned long long CalcExportDataSize(std::list<int> *channels, QDateTime start, QDateTime end, bool useStartDst,
                                          bool useEndDst, int overlappedID, bool includeViewer, bool spare,
                                          bool stream1);
    // Event searches: (handle, const QString *, int *count) or (handle, const QString *, QString *events) -> int
    int GetEventCount(std::list<int> *channels, std::vector<int> &eventTypes, int spare, QDateTime start, QDateTime end,
                      bool useStartDst, bool useEndDst, int &count);
    int GetEvents(std::list<int> *channels, std::vector<int> &eventTypes, int spare, QDateTime start, QDateTime end,
                  bool useStartDst, bool useEndDst, unsigned int startIndex, unsigned int endIndex, QString &events);
    int GetVAEventCount(std::list<int> *channels, std::vector<int> &eventTypes, int spare, QDateTime start,
                        QDateTime end, bool useStartDst, bool useEndDst, int &count);
    int GetVAEvents(std::list<int> *channels, std::vector<int> &eventTypes, int spare, QDateTime start, QDateTime end,
                    bool useStartDst, bool useEndDst, unsigned int startIndex, unsigned int endIndex, QString &events);
    int GetPosEventCount(std::list<int> *channels, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                         QString &filter, int maxLimits, int &count);
    int GetPosEvents(std::list<int> *channels, QDateTime start, QDateTime end, bool useStartDst, bool useEndDst,
                     unsigned int startIndex, unsigned int endIndex, QString &filter, int maxLimits, QString &events);

    // Plain forwarders.
    int requestThumbnail(int channel, QDateTime time, unsigned long long a, int b);
    void SetChannelChange(std::list<int> channels);
    int SetChannelEnable(int channel);
    int SetChannelDisable(int channel);
    void SetDXAULoginInfo(QString id, QString password);
    void SetViewLayout(int layout);
    void SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE type);

    bool UseTime = true;
    bool IsStop = true;
    // Atomic: the export dialog's estimate sets it from a worker thread while the GUI thread's
    // requests read it.
    std::atomic<int> OverlapID {-1};
    int StreamQuality = 2;
    QDateTime PlayTime;

private:
    CXDISearchEventParam EventRecord(std::list<int> *channels, const std::vector<int> *eventTypes, QDateTime start,
                                     QDateTime end, bool useStartDst, bool useEndDst) const;
    int StreamCall(const char *operation, int key, const char *name, XDI_STREAM_DATA_TYPE type, int channel,
                   const QDateTime *time, const QString *protocol);
};

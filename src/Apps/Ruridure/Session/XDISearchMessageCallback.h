#pragma once

#include "Framework/XDISearchRecords.h"

#include <QDateTime>

class CXDIManage;

// The object that asked a session for recorded-data work: told of search connection changes,
// record ranges, thumbnails and export sizes. Called on the plug-in's search threads; an
// implementation hands widget work to the GUI thread itself. Records passed by pointer live only
// during the call.
class XDISearchMessageCallback
{
public:
    virtual ~XDISearchMessageCallback() = default;

    // `codec` is FFmpeg's codec id of the picture.
    virtual void OnXDIThumbnailDataCallback(CXDIManage *session, unsigned long long time, unsigned char *data,
                                            int length, int codec)
        = 0;
    virtual void OnConnect(CXDIManage *session) = 0;
    virtual void OnDisconnect(CXDIManage *session) = 0;
    virtual void OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &first, const QDateTime &last,
                                           const QDateTime &overlapStart, const QDateTime &overlapEnd)
        = 0;
    virtual void OnDeviceRec1MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *info) = 0;
    virtual void OnDeviceRec30MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *info) = 0;
    virtual void OnDeviceRec1DayInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *info) = 0;
    virtual void OnExportSize(CXDIManage *session, unsigned long long size) = 0;
    virtual void On4EyeLogin(CXDIManage *session) = 0;
    virtual bool IsInstPlayMode() = 0;
    virtual int GetInstPlayThreadCount() = 0;
};

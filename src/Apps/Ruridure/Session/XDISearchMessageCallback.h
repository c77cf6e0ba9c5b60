#pragma once

#include "Framework/XDISearchRecords.h"

#include <QDateTime>

class CXDIManage;

// How a device session reports recorded-data work to whoever asked for it: search connection
// changes, record ranges, thumbnails, export sizes and second-user login demands. Every call
// arrives on the plug-in's search threads, so an implementation hands anything that touches widgets
// to its own thread. Records passed by pointer live only during the call. The defaults ignore the
// report.
class XDISearchMessageCallback
{
public:
    virtual ~XDISearchMessageCallback() = default;

    // `codec` is FFmpeg's codec id of the picture.
    virtual void OnXDIThumbnailDataCallback(CXDIManage */*session*/, unsigned long long /*time*/, unsigned char */*data*/,
                                            int /*length*/, int /*codec*/)
    { }
    virtual void OnConnect(CXDIManage */*session*/) { }
    virtual void OnDisconnect(CXDIManage */*session*/) { }
    // The recorded range (first two times) and the two times the message carries after it.
    virtual void OnRecStartEndInfoCallback(CXDIManage */*session*/, const QDateTime &/*first*/, const QDateTime &/*last*/,
                                           const QDateTime &/*overlapStart*/, const QDateTime &/*overlapEnd*/)
    { }
    virtual void OnDeviceRec1MinInfo(CXDIManage */*session*/, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX */*info*/) { }
    virtual void OnDeviceRec30MinInfo(CXDIManage */*session*/, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX */*info*/) { }
    virtual void OnDeviceRec1DayInfo(CXDIManage */*session*/, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX */*info*/) { }
    virtual void OnExportSize(CXDIManage */*session*/, unsigned long long /*size*/) { }
    // The device asks for a second user's login before it plays.
    virtual void On4EyeLogin(CXDIManage */*session*/) { }
    // True makes the session size the playback stream by GetInstPlayThreadCount().
    virtual bool IsInstPlayMode() { return false; }
    virtual int GetInstPlayThreadCount() { return 1; }
};

#pragma once

#include <QDateTime>

class CXDIManage;
namespace COMMONDEFINE {
struct REC_RANGE_1MIN_INFO_EX;
struct REC_RANGE_30MIN_INFO_EX;
struct REC_RANGE_1DAY_INFO_EX;
} // namespace COMMONDEFINE

// How a device session reports playback to the panel that opened it. Every call arrives on the
// plug-in's network thread, so an implementation hands anything that touches widgets to its own
// thread. The defaults ignore the report.
class XDISearchMessageCallback
{
public:
    virtual ~XDISearchMessageCallback() = default;

    virtual void OnXDIThumbnailDataCallback(CXDIManage *, unsigned long long, unsigned char *, int, int) { }
    virtual void OnConnect(CXDIManage *) { }
    virtual void OnDisconnect(CXDIManage *) { }
    // The recorded range (first two times) and the two times the message carries after it.
    virtual void OnRecStartEndInfoCallback(CXDIManage *, const QDateTime &, const QDateTime &, const QDateTime &,
                                           const QDateTime &)
    { }
    virtual void OnDeviceRec1MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *) { }
    virtual void OnDeviceRec30MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *) { }
    virtual void OnDeviceRec1DayInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *) { }
    virtual void OnExportSize(CXDIManage *, unsigned long long) { }
    // The device asks for a second user's login before it plays.
    virtual void On4EyeLogin(CXDIManage *) { }
    // True makes the session size the playback stream by GetInstPlayThreadCount().
    virtual bool IsInstPlayMode() { return false; }
    virtual int GetInstPlayThreadCount() { return 0; }
};

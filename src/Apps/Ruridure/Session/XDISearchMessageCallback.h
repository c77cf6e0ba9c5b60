#pragma once

#include <QDateTime>

class CXDIManage;
namespace COMMONDEFINE {
struct REC_RANGE_1MIN_INFO_EX;
struct REC_RANGE_30MIN_INFO_EX;
struct REC_RANGE_1DAY_INFO_EX;
} // namespace COMMONDEFINE

// What a device session hands back to whoever asked for recorded data: connection changes,
// recorded ranges, thumbnails, export sizes and second-user login demands. The session calls it
// on the plug-in's search threads; an implementation hands widget work to the GUI thread itself.
// The session does not own it, and it is never deleted through this interface.
class XDISearchMessageCallback
{
public:
    virtual void OnXDIThumbnailDataCallback(CXDIManage *session, unsigned long long time, unsigned char *data,
                                            int length, int codec)
        = 0;
    virtual void OnConnect(CXDIManage *session) = 0;
    virtual void OnDisconnect(CXDIManage *session) = 0;
    virtual void OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &first, const QDateTime &last,
                                           const QDateTime &firstLocal, const QDateTime &lastLocal)
        = 0;
    virtual void OnDeviceRec1MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *info) = 0;
    virtual void OnDeviceRec30MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *info) = 0;
    virtual void OnDeviceRec1DayInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *info) = 0;
    virtual void OnExportSize(CXDIManage *session, unsigned long long size) = 0;
    virtual void On4EyeLogin(CXDIManage *session) = 0;
    // Instant playback from a live tile decodes every channel on one thread.
    virtual bool IsInstPlayMode() { return false; }
    virtual int GetInstPlayThreadCount() { return 1; }

protected:
    ~XDISearchMessageCallback() = default;
};

// What a device session does with its plug-in's search messages and thumbnail pictures: tells
// the search callback, logs connection changes and ends the playback connection when the device
// drops it.
#include "SessionLog.h"
#include "XDIManage.h"
#include "XDISearchMessageCallback.h"

#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"

#include <cstring>

namespace {

// The codec ids the search callback's users know a thumbnail's picture by: FFmpeg 4's numbers
// (FFmpeg 5 dropped an id before them, so its own constants are one lower).
constexpr int kThumbnailCodecMjpeg = 8;
constexpr int kThumbnailCodecMpeg4 = 13;
constexpr int kThumbnailCodecH264 = 28;
constexpr int kThumbnailCodecHevc = 174;

constexpr unsigned int kInnerEndPlayback = 0;

int ThumbnailCodec(uint32_t codec)
{
    switch (codec) {
    case XDI_VIDEO_CODEC_MJPEG:
        return kThumbnailCodecMjpeg;
    case XDI_VIDEO_CODEC_MPEG4:
        return kThumbnailCodecMpeg4;
    case XDI_VIDEO_CODEC_H264:
        return kThumbnailCodecH264;
    case XDI_VIDEO_CODEC_H265:
        return kThumbnailCodecHevc;
    default:
        return 0;
    }
}

} // namespace

void CXDIManage::OnXDISearchMessage(unsigned long long handle, _XDINOTIFYMSG *msg, void *context)
{
    if (context && msg)
        static_cast<CXDIManage *>(context)->OnXDISearchMessageCore(handle, msg);
}

void CXDIManage::OnXDISearchStream(unsigned long long handle, _XDISTREAMDATA *data, void *context)
{
    if (context && data)
        static_cast<CXDIManage *>(context)->OnXDISearchStreamCore(handle, data);
}

void CXDIManage::OnXDISearchMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg)
{
    if (handle != m_searchAdapter.GetHandle())
        return;
    XDISearchMessageCallback *callback = m_pSearchCallback;
    const auto self = reinterpret_cast<quintptr>(this);
    const auto log = [this](const QString &text) {
        if (const QSharedPointer<DEVICE_INFO> device = getDeviceInfo())
            Database::QActiveLogDatabase::GetInstance()->addDeviceLog(
                DEVICE_LOG_PLAYBACK_CONTROL, device->GetDeviceName(true), m_strLoginUser, text);
    };
    switch (msg->type) {
    case XDI_MSG_CONNECTED:
        if (msg->param2 != 0)
            return;
        NotifyMessage(0, self, 0, true);
        if (callback)
            callback->OnConnect(this);
        log(QStringLiteral("Connect"));
        break;
    case XDI_MSG_DISCONNECTED:
        m_innerNotifier.NotifyMessage(kInnerEndPlayback, self, 0, true);
        if (callback)
            callback->OnDisconnect(this);
        log(QStringLiteral("Disconnect"));
        break;
    case XDI_MSG_STREAM_CLOSED:
        if (msg->param2 != 0)
            m_innerNotifier.NotifyMessage(kInnerEndPlayback, self, 0, true);
        break;
    case XDI_MSG_SECOND_LOGIN:
        if (callback)
            callback->On4EyeLogin(this);
        break;
    case XDI_MSG_RECORD_RANGE:
        if (callback && msg->param1) {
            const auto *range = reinterpret_cast<const REC_START_END_INFO *>(quintptr(msg->param1));
            callback->OnRecStartEndInfoCallback(this, range->first, range->last, range->overlap_start,
                                                range->overlap_end);
        }
        break;
    case XDI_MSG_RECORD_STATUS_1:
        if (callback && msg->param1)
            callback->OnDeviceRec1MinInfo(
                this, reinterpret_cast<COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *>(quintptr(msg->param1)));
        break;
    case XDI_MSG_RECORD_STATUS_2:
        if (callback && msg->param1)
            callback->OnDeviceRec30MinInfo(
                this, reinterpret_cast<COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *>(quintptr(msg->param1)));
        break;
    case XDI_MSG_RECORD_STATUS_3:
        if (callback && msg->param1)
            callback->OnDeviceRec1DayInfo(
                this, reinterpret_cast<COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *>(quintptr(msg->param1)));
        break;
    case XDI_MSG_EXPORT_SIZE:
        if (callback && msg->param1) {
            uint64_t size = 0;
            std::memcpy(&size, reinterpret_cast<const void *>(quintptr(msg->param1)), sizeof size);
            callback->OnExportSize(this, size);
        }
        break;
    default:
        // Buffer resets (5), decode requests (53) and resumes (60) belong to the playback
        // stream, which this session does not hold yet.
        break;
    }
}

void CXDIManage::OnXDISearchStreamCore(unsigned long long handle, _XDISTREAMDATA *data)
{
    if (handle != m_searchAdapter.GetHandle() || data->dataType != XDI_STREAM_DATA_THUMBNAIL)
        return;
    XDISearchMessageCallback *callback = m_pSearchCallback;
    const auto *video = static_cast<const _XDIDATAVIDEO *>(data->header);
    if (!callback || !video || video->m_size < int32_t(sizeof(_XDIDATAVIDEO)))
        return;
    const int codec = ThumbnailCodec(video->codec);
    if (codec == 0)
        return;
    const unsigned long long time = (unsigned long long)data->mediaSec;
    callback->OnXDIThumbnailDataCallback(this, time, const_cast<unsigned char *>(data->data), int(data->length), codec);
}

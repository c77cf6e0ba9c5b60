// What a device session does with its plug-in's search messages and thumbnail pictures: tells
// the search callback, logs connection changes and ends the playback connection when the device
// drops it.
#include "SessionLog.h"
#include "XDIManage.h"
#include "XDISearchMessageCallback.h"

#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"
#include "PBManage.h"
#include "XDISearchStream.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <cstring>

namespace {

constexpr unsigned int kInnerEndPlayback = 0;
// The device's stream came back after an interruption: the playback picks up where it was. It
// runs on the inner channel's worker, since it takes the playback lock, which a disconnecting
// caller holds while the plug-in's disconnect may wait for the thread that delivered this notice.
constexpr unsigned int kInnerResumePlayback = XDI_MSG_PLAYBACK_LAYOUT;

// FFmpeg's id of a thumbnail's picture, as this build's FFmpeg numbers them.
int ThumbnailCodec(uint32_t codec)
{
    switch (codec) {
    case XDI_VIDEO_CODEC_MJPEG:
        return AV_CODEC_ID_MJPEG;
    case XDI_VIDEO_CODEC_MPEG4:
        return AV_CODEC_ID_MPEG4;
    case XDI_VIDEO_CODEC_H264:
        return AV_CODEC_ID_H264;
    case XDI_VIDEO_CODEC_H265:
        return AV_CODEC_ID_HEVC;
    default:
        return AV_CODEC_ID_NONE;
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

void CXDIManage::SetSearchCallback(XDISearchMessageCallback *callback)
{
    QWriteLocker locker(&m_searchCallbackLock);
    m_pSearchCallback = callback;
}

void CXDIManage::DetachSearchCallback(XDISearchMessageCallback *callback)
{
    QWriteLocker locker(&m_searchCallbackLock);
    if (m_pSearchCallback == callback)
        m_pSearchCallback = nullptr;
}

void CXDIManage::WithSearchCallback(const std::function<void(XDISearchMessageCallback *)> &deliver)
{
    // Held while the callback runs: whoever clears the callback waits for this notice, so that a
    // callback freed right after is never entered.
    QReadLocker locker(&m_searchCallbackLock);
    if (m_pSearchCallback)
        deliver(m_pSearchCallback);
}

void CXDIManage::OnXDISearchMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg)
{
    if (handle != m_searchAdapter.GetHandle())
        return;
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
        WithSearchCallback([this](XDISearchMessageCallback *callback) { callback->OnConnect(this); });
        log(QStringLiteral("Connect"));
        requestRecStartEndInfo();
        break;
    case XDI_MSG_DISCONNECTED:
        m_innerNotifier.NotifyMessage(kInnerEndPlayback, self, 0, true);
        WithSearchCallback([this](XDISearchMessageCallback *callback) { callback->OnDisconnect(this); });
        log(QStringLiteral("Disconnect"));
        break;
    case XDI_MSG_STREAM_CLOSED:
        if (msg->param2 != 0)
            m_innerNotifier.NotifyMessage(kInnerEndPlayback, self, 0, true);
        break;
    case XDI_MSG_PLAYBACK_STOPPED:
        // What the device sent before the reset belongs to no play position any more.
        if (const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream())
            stream->ClearBuffer();
        break;
    case XDI_MSG_DECODE_REQUEST:
        if (const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream()) {
            if (stream->GetQueueSize() > 0)
                stream->AddDecoderJob(0);
        }
        break;
    case XDI_MSG_PLAYBACK_LAYOUT:
        m_innerNotifier.NotifyMessage(kInnerResumePlayback, self, 0, true);
        break;
    case XDI_MSG_SECOND_LOGIN:
        WithSearchCallback([this](XDISearchMessageCallback *callback) { callback->On4EyeLogin(this); });
        break;
    case XDI_MSG_RECORD_RANGE:
        if (msg->param1) {
            const auto *range = reinterpret_cast<const REC_START_END_INFO *>(quintptr(msg->param1));
            WithSearchCallback([this, range](XDISearchMessageCallback *callback) {
                callback->OnRecStartEndInfoCallback(this, range->first, range->last, range->overlap_start,
                                                    range->overlap_end);
            });
        }
        break;
    case XDI_MSG_RECORD_STATUS_1:
        if (msg->param1) {
            auto *info = reinterpret_cast<COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *>(quintptr(msg->param1));
            WithSearchCallback(
                [this, info](XDISearchMessageCallback *callback) { callback->OnDeviceRec1MinInfo(this, info); });
        }
        break;
    case XDI_MSG_RECORD_STATUS_2:
        if (msg->param1) {
            auto *info = reinterpret_cast<COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *>(quintptr(msg->param1));
            WithSearchCallback(
                [this, info](XDISearchMessageCallback *callback) { callback->OnDeviceRec30MinInfo(this, info); });
        }
        break;
    case XDI_MSG_RECORD_STATUS_3:
        if (msg->param1) {
            auto *info = reinterpret_cast<COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *>(quintptr(msg->param1));
            WithSearchCallback(
                [this, info](XDISearchMessageCallback *callback) { callback->OnDeviceRec1DayInfo(this, info); });
        }
        break;
    case XDI_MSG_EXPORT_SIZE:
        if (msg->param1) {
            uint64_t size = 0;
            std::memcpy(&size, reinterpret_cast<const void *>(quintptr(msg->param1)), sizeof size);
            ++m_nExportSizeAnswers;
            WithSearchCallback(
                [this, size](XDISearchMessageCallback *callback) { callback->OnExportSize(this, size); });
        }
        break;
    default:
        break;
    }
}

long CXDIManage::GetXDIQueueSize()
{
    const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream();
    return stream ? long(stream->GetQueueSize()) : 0;
}

void CXDIManage::ClearXDIPlaybackBuffer()
{
    if (const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream())
        stream->ClearBuffer();
}

bool CXDIManage::requestRecStartEndInfo()
{
    // No playback lock: the connect notice calls this on the plug-in's thread (see above).
    return IsPlaybackInitialized() && m_searchAdapter.requestRecStartEndInfo();
}

void CXDIManage::ResumePlaybackAfterInterruption()
{
    // On the session's notifier thread: the engine may be destroyed meanwhile, so hold it.
    const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream();
    if (!stream)
        return;
    const CPBManageUse use = stream->UseEngine();
    CPBManage *engine = use.get();
    if (!engine)
        return;
    const int state = engine->GetPBState();
    if (state != 0 && (state & CPBManage::kPaused) == 0) {
        const int speed = engine->m_nSpeed.load();
        Pause(true);
        Resume();
        if ((engine = GetPBManage()))
            engine->Speed(speed);
        return;
    }
    if ((engine = GetPBManage()))
        engine->JumpToPlayTime();
}

void CXDIManage::OnXDISearchStreamCore(unsigned long long handle, _XDISTREAMDATA *data)
{
    if (handle != m_searchAdapter.GetHandle() || data->dataType != XDI_STREAM_DATA_THUMBNAIL)
        return;
    const auto *video = static_cast<const _XDIDATAVIDEO *>(data->header);
    if (!video || video->m_size < int32_t(sizeof(_XDIDATAVIDEO)))
        return;
    const int codec = ThumbnailCodec(video->codec);
    if (codec == AV_CODEC_ID_NONE)
        return;
    const unsigned long long time = (unsigned long long)data->mediaSec;
    WithSearchCallback([&](XDISearchMessageCallback *callback) {
        callback->OnXDIThumbnailDataCallback(this, time, const_cast<unsigned char *>(data->data), int(data->length),
                                             codec);
    });
}

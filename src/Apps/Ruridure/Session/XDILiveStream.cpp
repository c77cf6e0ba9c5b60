#include "XDILiveStream.h"

#include "Framework/XDIVcaMeta.h"
#include "SessionLog.h"

#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Device/Catalogue/EntityProtocol.h"
#include "Device/Catalogue/IDataStore.h"
#include "Session/AppServices.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroOverlay.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QReadLocker>
#include <QThread>
#include <QWriteLocker>

#include <chrono>
#include <cstring>
#include <unordered_map>
#include <vector>

Q_LOGGING_CATEGORY(lcLiveStream, "ruridure.session.livestream", QtInfoMsg)

namespace {

// The streams that may still have jobs queued, by stream id. A job looks its stream up here
// instead of trusting the pointer it carries: the stream may be gone by the time the job runs.
QMutex g_mtStreams;
std::unordered_map<int, CXDILiveStream *> g_streams; // guarded by g_mtStreams

constexpr int kClearWaitReads = 101;
constexpr unsigned long kClearWaitMs = 30;
// The most pictures an H.264 or H.265 decoder holds back for reordering (the DPB's size).
constexpr int kMaxHeldFrames = 16;

void Release(_XDISTREAMDATA2 *record)
{
    delete record;
}

int MediaTypeOf(const _XDISTREAMDATA *frame)
{
    if (!frame->header)
        return 0;
    if (frame->dataType == XDI_STREAM_DATA_VIDEO) {
        const uint32_t codec = static_cast<const _XDIDATAVIDEO *>(frame->header)->codec;
        return codec >= 1 && codec <= 4 ? int(codec) - 1 : 0;
    }
    if (frame->dataType == XDI_STREAM_DATA_AUDIO) {
        const uint32_t codec = static_cast<const _XDIDATAAUDIO *>(frame->header)->codec;
        return codec >= 1 && codec <= 5 ? int(codec) + 3 : 0;
    }
    return 0;
}

int ViewModeOf(unsigned int filter)
{
    switch (filter) {
    case 0x100000:
        return 3;
    case 0x200000:
        return 4;
    case 0x10000000:
        return 1;
    case 0x20000000:
        return 2;
    default:
        return 0;
    }
}

bool IsLivePanelKind(int kind)
{
    return (kind >= 0 && kind <= 3) || kind == -2;
}

} // namespace

CXDILiveStream::CXDILiveStream(CXDIManage *session, unsigned long long channel, const QString &deviceKey,
                               unsigned long long protocolId)
    : CLiveStream(session, channel, deviceKey, 7)
    , m_nStreamId(int(CLiveStream::GetNextStreamCounter()))
{
    QGlobalConfig *config = session ? session->GetGlobalConfig() : nullptr;
    if (config) {
        CEntityProtocol protocol;
        config->GetEntity(CatalogueKind::Protocol, qint64(protocolId), &protocol);
        const QString folder = config->GetStorePath(1);
        // An unknown protocol leaves the name empty; the loader refuses it and both adapters
        // stay unloaded.
        m_DecoderAdapter.LoadBy(folder, protocol.GetFileName(), protocol.GetFileExtName());
        m_EncoderAdapter.LoadBy(folder, protocol.GetFileName(), protocol.GetFileExtName());
    }
    m_bWaitKeyFrame = true;
    m_nFpsPeriodStart = m_nFpsNow = getTickCount();
    {
        QMutexLocker locker(&g_mtStreams);
        g_streams[m_nStreamId] = this;
    }
    // Wanted until the first tick says otherwise.
    if (session)
        session->CountWantedLiveStream(1);
    CAppServices::GetInstance()->GetMMTimer()->AttachListener(*this);
}

CXDILiveStream::~CXDILiveStream()
{
    Stop();
    CAppServices::GetInstance()->GetMMTimer()->DetachListener(*this);
    // Out of the job table first, then wait for a job of ours that is running: only then may
    // the decoder go. Jobs still queued find no stream and only free their records.
    {
        QMutexLocker locker(&g_mtStreams);
        g_streams.erase(m_nStreamId);
    }
    m_mtJob.lock();
    m_mtJob.unlock();
    if (m_bFramesWanted.exchange(false) && m_pOwner)
        m_pOwner->CountWantedLiveStream(-1);

    // The display objects outlive the stream: no tile may keep a decoder that is about to go.
    UnbindDecoder();
    RemoveRenderChannelAll();
    m_DecoderAdapter.Unload();
    m_EncoderAdapter.Unload();
    FlushBuffer();
}

void CXDILiveStream::Start()
{
    QMutexLocker locker(&m_mtStream);
    m_parameterSets.Clear();
    m_bWaitKeyFrame = true;
    m_nLastKeyFrameMs = -1;
    m_nLastVideoMs = -1;
    m_bInKeyFrame = false;
    m_bKeyFrameGap = false;
    m_nKeyFrameIntervalMs = 0;
    CLiveStream::Start();
}

void CXDILiveStream::Stop()
{
    {
        QMutexLocker locker(&m_mtStream);
        CLiveStream::Stop();
    }
    // Outside the stream lock: the capture and the plug-in call may take their time, and the
    // stopped flag already keeps every further frame out. Of two stops at once, one ends the
    // capture and tells the device.
    if (IsCapturing() && EndAudioCapture() && m_pOwner)
        m_pOwner->GetLiveAdapter()->EnableAudioTwoWay(false);
}

void CXDILiveStream::Reset()
{
    // Forgetting the tiles would leave them holding this stream's decoder after it is gone.
    UnbindDecoder();
    {
        QWriteLocker locker(&m_lockRender);
        m_mapRenderTargets.clear();
    }
    ClearThreadPoolBuffer();
}

void CXDILiveStream::UnbindDecoder()
{
    CDecoderInterface *decoder = m_DecoderAdapter.GetDecoderInterface();
    QReadLocker locker(&m_lockRender);
    for (const auto &entry : m_mapRenderTargets) {
        CVistaro *display = entry.first->GetVistaro();
        if (!display)
            continue;
        for (int tile : entry.second) {
            // Another stream may have taken the tile meanwhile; its binding stays.
            if (display->GetDecoder(tile) == decoder)
                display->SetDecoder(tile, nullptr);
        }
    }
}

bool CXDILiveStream::AddRenderChannel(IRenderTarget *panel, int tile)
{
    if (CLiveStream::AddRenderChannel(panel, tile) && panel) {
        if (CVistaro *display = panel->GetVistaro())
            display->SetDecoder(tile, m_DecoderAdapter.GetDecoderInterface());
    }
    MarkTalkingTile(panel, tile);
    return true;
}

int CXDILiveStream::RemoveRenderChannel(IRenderTarget *panel, int tile, bool flag)
{
    // Only this stream's binding goes: the tile may show another stream's decoder by now.
    CVistaro *display = panel ? panel->GetVistaro() : nullptr;
    if (display && display->GetDecoder(tile) == m_DecoderAdapter.GetDecoderInterface())
        display->SetDecoder(tile, nullptr);
    return CLiveStream::RemoveRenderChannel(panel, tile, flag);
}

// --- Frame entry -------------------------------------------------------------------------------

void CXDILiveStream::OnXDIStream(unsigned long long handle, _XDISTREAMDATA *frame)
{
    QMutexLocker locker(&m_mtStream);
    // A session without a live plug-in object has handle 0; no frame may claim that one.
    if (!frame || !m_bStarted || !m_pOwner || handle == 0 || handle != m_pOwner->GetLiveAdapter()->GetHandle()
        || static_cast<long long>(frame->channel) != static_cast<long long>(m_nChannel))
        return;

    const auto kind = static_cast<XDI_STREAM_DATA_TYPE>(frame->dataType);
    // Kept before anything may drop the frame: the sets may come only once.
    if (kind == XDI_STREAM_DATA_VIDEO) {
        ++m_nArrivedVideo;
        m_parameterSets.Observe(frame);
        TimeKeyFrame(frame);
    }
    if (!HasVisibleRenderTarget(kind)) {
        if (kind != XDI_STREAM_DATA_AUDIO)
            m_bWaitKeyFrame = true;
        return;
    }

    auto *copy = new _XDISTREAMDATA2;
    if (!copy->copy(frame) || !copy->data || copy->length == 0) {
        m_bWaitKeyFrame = true;
        Release(copy);
        return;
    }
    const std::uint32_t sequence = m_nSequence.fetch_add(1) + 1;
    copy->SetSequence(sequence);
    StampArrival(sequence);

    if (!m_bLiveBuffering) {
        PostToWorker(copy);
        return;
    }
    if (m_bFlushRequest.exchange(false)) {
        // The buffer went stale: it goes, this frame with it, and the picture restarts at the
        // next key frame.
        FlushBuffer();
        QWriteLocker bufferLocker(&m_lockBuffer);
        m_bWaitKeyFrame = true;
        m_nLastReleasedMediaMs = MediaMs(copy);
        bufferLocker.unlock();
        Release(copy);
        return;
    }
    QWriteLocker bufferLocker(&m_lockBuffer);
    m_listBuffer.push_back(copy);
}

void CXDILiveStream::TimeKeyFrame(const _XDISTREAMDATA *frame)
{
    // The time from the last key frame before an outage to the first after it is how long the
    // camera was away, hours perhaps, not how far apart it sends its key frames.
    const qint64 now = MonotonicMs();
    if (m_nLastVideoMs >= 0 && now - m_nLastVideoMs >= kOutageMs) {
        m_nLastKeyFrameMs = -1;
        m_bInKeyFrame = false;
    }
    m_nLastVideoMs = now;
    const std::uint32_t type = frame->header ? static_cast<const _XDIDATAVIDEO *>(frame->header)->frameType : 0;
    if (type == XDI_FRAME_SPS || type == XDI_FRAME_PPS || type == XDI_FRAME_SPS_PPS || type == XDI_FRAME_SEI)
        return; // what goes with a key frame
    const bool key = type == XDI_FRAME_I;
    if (key && !m_bInKeyFrame) {
        if (!m_bKeyFrameGap.exchange(false) && m_nLastKeyFrameMs >= 0)
            m_nKeyFrameIntervalMs = now - m_nLastKeyFrameMs;
        m_nLastKeyFrameMs = now;
    }
    m_bInKeyFrame = key;
}

void CXDILiveStream::PostToWorker(_XDISTREAMDATA2 *record)
{
    CThreadPool *pool = CAppServices::GetInstance()->GetThreadPool();
    const int threads = pool->GetThreadCount();
    if (record->dataType == XDI_STREAM_DATA_VIDEO)
        m_nLastPostedVideo.store(record->Sequence());
    // Nothing queued means the record is still ours.
    if (threads <= 0
        || pool->AddWorkerFuncParam(m_nStreamId % threads, &CXDILiveStream::OnStreamHandler, this,
                                    reinterpret_cast<void *>(static_cast<intptr_t>(m_nStreamId)), record,
                                    &_XDISTREAMDATA2::DeleteRecord)
            == 0)
        Release(record);
}

void CXDILiveStream::FlushBuffer()
{
    std::list<_XDISTREAMDATA2 *> dropped;
    {
        QWriteLocker locker(&m_lockBuffer);
        dropped.swap(m_listBuffer);
    }
    for (_XDISTREAMDATA2 *record : dropped)
        Release(record);
}

// --- Buffer pacing -----------------------------------------------------------------------------

bool CXDILiveStream::IsTakingFrames()
{
    return HasVisibleRenderTarget(XDI_STREAM_DATA_VIDEO) || HasVisibleRenderTarget(XDI_STREAM_DATA_AUDIO);
}

void CXDILiveStream::Update(CMMTimer &)
{
    // Nothing shows or plays this stream: its session may let the plug-in keep the frames. The
    // decoder's pictures then go stale, so the picture starts again at a key frame.
    const bool wanted = m_bStarted && IsTakingFrames();
    if (wanted != m_bFramesWanted.exchange(wanted)) {
        if (!wanted) {
            m_bWaitKeyFrame = true;
            m_bKeyFrameGap = true;
        }
        if (m_pOwner)
            m_pOwner->CountWantedLiveStream(wanted ? 1 : -1);
    } else if (wanted && m_pOwner && !m_pOwner->IsLiveStreamHandlerOn()) {
        m_pOwner->UpdateLiveStreamHandler(); // a busy lock put the last attempt off
    }

    for (;;) {
        _XDISTREAMDATA2 *due = nullptr;
        {
            QReadLocker locker(&m_lockBuffer);
            if (m_listBuffer.empty())
                return;
            const qint64 oldestMs = MediaMs(m_listBuffer.front());
            if (MediaMs(m_listBuffer.back()) - oldestMs < kBufferSpanMs)
                return;
            if (IsStale(m_listBuffer.front()->Sequence())) {
                m_bFlushRequest = true;
                return;
            }
            const qint64 now = MonotonicMs();
            const qint64 gap = m_nLastReleasedMediaMs < 0 ? 0 : oldestMs - m_nLastReleasedMediaMs;
            const qint64 elapsed = m_nLastReleaseMs < 0 ? 0 : now - m_nLastReleaseMs;
            if (gap <= kMaxPaceGapMs && elapsed < gap - kPaceSlackMs)
                return;
        }
        {
            QWriteLocker locker(&m_lockBuffer);
            if (m_listBuffer.empty())
                return;
            due = m_listBuffer.front();
            m_listBuffer.pop_front();
            m_nLastReleaseMs = MonotonicMs();
            m_nLastReleasedMediaMs = MediaMs(due);
        }
        PostToWorker(due);
    }
}

void CXDILiveStream::Update(CMMTimer &, int) { }

// --- Worker ------------------------------------------------------------------------------------

bool CXDILiveStream::OnStreamHandler(void *stream, void *streamId, void *record, int)
{
    auto *frame = static_cast<_XDISTREAMDATA2 *>(record);
    if (!stream) {
        Release(frame);
        return false;
    }
    const int id = int(reinterpret_cast<intptr_t>(streamId));
    QMutexLocker tableLocker(&g_mtStreams);
    auto found = g_streams.find(id);
    if (found == g_streams.end() || found->second != stream) {
        // The stream is gone; its leftover job only frees the frame.
        tableLocker.unlock();
        Release(frame);
        return true;
    }
    CXDILiveStream *live = found->second;
    QMutexLocker jobLocker(&live->m_mtJob);
    tableLocker.unlock();
    return live->OnStreamHandlerCore(id, frame);
}

bool CXDILiveStream::OnStreamHandlerCore(int, void *record)
{
    auto *frame = static_cast<_XDISTREAMDATA2 *>(record);
    if (!frame)
        return true;
    if (!m_bStarted) {
        Release(frame);
        return false;
    }
    // Discarded by ClearThreadPoolBuffer while it waited in the queue.
    if (std::int32_t(frame->Sequence() - m_nDiscardThrough.load()) <= 0) {
        Release(frame);
        return true;
    }

    const bool isVideo = frame->dataType == XDI_STREAM_DATA_VIDEO;
    if (frame->dataType == XDI_STREAM_DATA_AUDIO) {
        if (!HasVisibleRenderTarget(XDI_STREAM_DATA_AUDIO)) {
            Release(frame);
            return true;
        }
    } else if (isVideo) {
        if (!HasVisibleRenderTarget(XDI_STREAM_DATA_VIDEO)) {
            m_bWaitKeyFrame = true;
            Release(frame);
            return true;
        }
        if (m_bWaitKeyFrame) {
            const uint32_t type = frame->header ? static_cast<const _XDIDATAVIDEO *>(frame->header)->frameType : 0;
            if (type != XDI_FRAME_I && type != XDI_FRAME_SPS && type != XDI_FRAME_PPS) {
                Release(frame);
                return true;
            }
            // The frames with the sets may have been dropped while the stream waited.
            if (type == XDI_FRAME_I)
                m_parameterSets.Complete(frame);
            m_bWaitKeyFrame = false;
            m_bPictureSinceKey = false;
            m_nHeldSinceKey = 0;
        }
        if (IsStale(frame->Sequence())) {
            m_bWaitKeyFrame = true;
            Release(frame);
            return true;
        }
    }

    _XDIDECODEDATA decoded;
    decoded.outputFormat = 4;
    const _XDIDATAVIDEO *video = isVideo && frame->header ? static_cast<const _XDIDATAVIDEO *>(frame->header) : nullptr;
    if (video) {
        // Decode at the size of the largest bound tile: small tiles spare the scaling.
        int keptWidth = 0;
        int keptHeight = 0;
        QReadLocker locker(&m_lockRender);
        for (const auto &entry : m_mapRenderTargets) {
            if (!m_bStarted)
                break;
            CVistaro *display = entry.first->GetVistaro();
            const std::list<int> &tiles = entry.second; // steady under the read lock
            for (int tile : tiles) {
                if (!m_bStarted)
                    break;
                QRect rect(QPoint(-1, -1), QPoint(-1, -1));
                if (display)
                    display->GetRect(tile, rect);
                const int width = rect.right() - rect.left() + 1;
                const int height = rect.bottom() - rect.top() + 1;
                if (width > keptWidth || height > keptHeight) {
                    keptWidth = width;
                    keptHeight = height;
                }
            }
        }
        if (int(video->width) > keptWidth || int(video->height) > keptHeight) {
            decoded.width = keptWidth & ~3;
            decoded.height = keptHeight & ~3;
        }
    }

    if (!m_DecoderAdapter.Decode(frame, &decoded)) {
        // A stream with B-frames gives its key frame's picture only a few frames later: until the
        // first picture after the key frame, no picture is not yet a failure (else such a stream
        // would start only once the decoder's reorder delay spans whole GOPs).
        if (video && !m_bPictureSinceKey && ++m_nHeldSinceKey <= kMaxHeldFrames) {
            Release(frame);
            return true;
        }
        m_bWaitKeyFrame = true;
        Release(frame);
        return true;
    }
    if (video)
        m_bPictureSinceKey = true;

    _MEDIA_INFO_T media;
    std::memset(&media, 0, sizeof(media));
    media.tile = frame->channel;
    media.mediaType = MediaTypeOf(frame);
    std::memcpy(reinterpret_cast<char *>(&media) + 8, reinterpret_cast<const char *>(&decoded) + 16, 48);
    if (video) {
        media.requestWidth = int32_t(video->width);
        media.requestHeight = int32_t(video->height);
        media.outputFormat = &decoded.outputFormat;
        media.frameWidth = int32_t(video->width);
        media.frameHeight = int32_t(video->height);
    } else if (frame->dataType == XDI_STREAM_DATA_AUDIO && frame->header) {
        const auto *audio = static_cast<const _XDIDATAAUDIO *>(frame->header);
        media.audioChannels = audio->rate;
        media.audioSampleRate = audio->clockRate;
        media.audioBits = 16;
    }
    media.mediaTimeSec = frame->mediaSec;
    // The display reads the frame's analytics in its own form.
    CVistaroOverlay overlay;
    if (const auto *meta = static_cast<const _XDIVCAMETA *>(frame->consumer)) {
        const bool any = !meta->list1.empty() || !meta->list2.empty() || !meta->list3.empty();
        if (meta->value2 > 0 && meta->height > 0 && any) {
            overlay.source = QSize(meta->value2, meta->height);
            const auto outline = [](const std::vector<std::pair<int32_t, int32_t>> &points) {
                QPolygon polygon;
                for (const auto &point : points)
                    polygon << QPoint(point.first, point.second);
                return polygon;
            };
            for (const _XDI_VCA_RULE &rule : meta->list1)
                overlay.rules << outline(rule.points);
            for (const _XDI_VCA_OBJECT &object : meta->list2)
                overlay.objects << outline(object.points);
            for (const _XDI_VCA_OBJECT &object : meta->list3)
                overlay.flames << outline(object.points);
            media.metadata = &overlay;
        }
    }

    // A newer picture is queued behind this one already: it replaces this one before the
    // screen could show it, so this one is only decoded (for the pictures that refer to it).
    if (video && frame->Sequence() != m_nLastPostedVideo.load()) {
        Release(frame);
        return true;
    }
    {
        QReadLocker locker(&m_lockRender);
        for (const auto &entry : m_mapRenderTargets) {
            if (!m_bStarted)
                break;
            IRenderTarget *panel = entry.first;
            CVistaro *display = panel->GetVistaro();
            if (!display)
                continue;
            const bool livePanel = IsLivePanelKind(panel->GetPrimaryClassification());
            const std::list<int> &tiles = entry.second; // steady under the read lock
            for (int tile : tiles) {
                if (!m_bStarted)
                    break;
                if (livePanel && panel->CheckInstPlayChannel(tile, m_strKey))
                    continue;
                media.tile = tile;
                if (livePanel)
                    media.viewMode = ViewModeOf(m_DecoderAdapter.GetVideoFilter());
                display->MediaRender(&media, false);
            }
        }
    }
    Release(frame);
    return true;
}

// --- Buffering and discarding ------------------------------------------------------------------

void CXDILiveStream::SetLiveBuffering(bool on)
{
    m_bLiveBuffering = on;
    m_bWaitKeyFrame = true;
}

void CXDILiveStream::ClearThreadPoolBuffer()
{
    if (m_bLiveBuffering) {
        // The buffered frames go with the next incoming frame (frame entry, flush).
        m_bFlushRequest = true;
        return;
    }
    for (int read = 0; read < kClearWaitReads && IsDoClearBuffer(); ++read)
        QThread::msleep(kClearWaitMs);
    SetDoClearBuffer(true);
    // Marks this stream's queued frames as discarded instead of emptying the worker's queue,
    // which other streams share; the worker frees them as it reaches them. A picture built on
    // frames after the gap would be broken, so the stream waits for a key frame.
    m_nDiscardThrough = m_nSequence.load();
    m_bWaitKeyFrame = true;
    SetDoClearBuffer(false);
}

bool CXDILiveStream::IsDoClearBuffer()
{
    QReadLocker locker(&m_lockClearing);
    return m_bDoClearBuffer;
}

void CXDILiveStream::SetDoClearBuffer(bool clearing)
{
    QWriteLocker locker(&m_lockClearing);
    m_bDoClearBuffer = clearing;
}

int CXDILiveStream::GetBufferedCount()
{
    QReadLocker locker(&m_lockBuffer);
    return int(m_listBuffer.size());
}

int CXDILiveStream::GetWorkerIndex() const
{
    const int threads = CAppServices::GetInstance()->GetThreadPool()->GetThreadCount();
    return threads > 0 ? m_nStreamId % threads : -1;
}

// --- Fisheye -----------------------------------------------------------------------------------

void CXDILiveStream::SetFishEyeFilter(unsigned int filter, QString option)
{
    m_DecoderAdapter.SetVideoFilter(filter);
    m_DecoderAdapter.SetVideoFilterOption(option.toUtf8().toStdString());
}

unsigned int CXDILiveStream::GetFishEyeFilter()
{
    return m_DecoderAdapter.GetVideoFilter();
}

void CXDILiveStream::setFishEyeControl(_FISHEYE_CONTROL *control)
{
    if (!control)
        return;
    _XDI_FISHEYE_CONTROL copy;
    copy.pan = control->pan;
    copy.tilt = control->tilt;
    copy.zoom = control->zoom;
    std::memcpy(copy.carried, control->carried, sizeof(copy.carried));
    copy.view = control->view;
    copy.enable = control->enable;
    m_DecoderAdapter.SetFisheyeControl(&copy);
}

// --- Statistics and clocks ---------------------------------------------------------------------

void CXDILiveStream::calcFPS()
{
    ++m_nFpsFrames;
    m_nFpsNow = getTickCount();
    m_nFpsElapsed = m_nFpsNow - m_nFpsPeriodStart;
    if (m_nFpsElapsed < 1000)
        return;
    const float rate = float(m_nFpsFrames) * 1000.0f / float(m_nFpsElapsed);
    m_fFpsAverage = (float(m_nFpsPeriods) * m_fFpsAverage + rate) / float(m_nFpsPeriods + 1);
    ++m_nFpsPeriods;
    qCDebug(lcLiveStream) << "======== Current FPS : " << rate << " Avg FPS : " << m_fFpsAverage;
    m_nFpsFrames = 0;
    m_nFpsPeriodStart = m_nFpsNow;
}

unsigned int CXDILiveStream::getTickCount()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<unsigned int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

qint64 CXDILiveStream::SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 CXDILiveStream::MediaMs(const _XDISTREAMDATA *frame)
{
    return frame->mediaSec * 1000 + frame->mediaMsec;
}

void CXDILiveStream::StampArrival(std::uint32_t sequence)
{
    const std::uint64_t packed = (std::uint64_t(sequence) << 32) | std::uint32_t(MonotonicMs());
    m_arrivals[sequence % kArrivalSlots].store(packed, std::memory_order_relaxed);
}

bool CXDILiveStream::IsStale(std::uint32_t sequence) const
{
    const std::uint64_t packed = m_arrivals[sequence % kArrivalSlots].load(std::memory_order_relaxed);
    if (std::uint32_t(packed >> 32) != sequence)
        return true;
    const std::uint32_t age = std::uint32_t(MonotonicMs()) - std::uint32_t(packed);
    return age > std::uint32_t(kMaxFrameAgeMs);
}

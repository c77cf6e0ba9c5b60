#include "XDISearchStream.h"

#include "MediaRecord.h"
#include "PBManage.h"
#include "PlaybackQueue.h"
#include "RenderTarget.h"
#include "XDIDecoderAdapter.h"
#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Device/Catalogue/EntityProtocol.h"
#include "Framework/XDIDecoder.h"
#include "Framework/XdiStreamData2.h"
#include "vistaro/Vistaro.h"

#include <QLoggingCategory>

#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcPlaybackEngine)

namespace {

constexpr unsigned int kTimerPeriodMs = 5;
// The clock snaps to the queued frames when it is this far from them.
constexpr qint64 kClockSnapMs = 2000;
constexpr qint64 kStoppedGapMs = 200;

QDateTime FrameTimeOf(const _XDISTREAMDATA *data)
{
    return QDateTime::fromMSecsSinceEpoch(data->mediaSec * 1000 + data->mediaMsec, Qt::UTC);
}

} // namespace

CXDISearchStream::CXDISearchStream(CPBManage *engine, CXDIManage *session, long long sessionValue, long long protocolId,
                                   unsigned int decodeThreads)
    : CXDIPlayback(engine, session, static_cast<unsigned long>(sessionValue))
    , m_timer(new CMMTimer(kTimerPeriodMs))
    , m_nProtocolId(protocolId)
    , m_nDecodeThreads(decodeThreads ? decodeThreads : 1)
{
    m_timer->AttachListener(*this);
    if (session)
        session->GetSearchAdapter()->RegisterHandler(XDI_SEARCH_HANDLER_STREAM,
                                                     reinterpret_cast<void *>(&CXDISearchStream::OnXDIStream), this);
}

CXDISearchStream::~CXDISearchStream()
{
    StopTimer();
    Uninitialize();
    if (CXDIManage *session = GetSession())
        session->GetSearchAdapter()->UnregisterHandler(XDI_SEARCH_HANDLER_STREAM,
                                                       reinterpret_cast<void *>(&CXDISearchStream::OnXDIStream), this);
    m_timer->DetachListener(*this);
    qCDebug(lcPlaybackEngine, "~CXDISearchStream(void)");
    QMutexLocker locker(&m_decoderLock);
    m_mapDecoders.clear();
}

int CXDISearchStream::QueueKeyOf(int channel) const
{
    const int n = int(m_nDecodeThreads);
    const int key = channel % n;
    return key < 0 ? key + n : key;
}

void CXDISearchStream::Initialize()
{
    CXDIPlayback::Initialize();
}

void CXDISearchStream::InitThreadPool()
{
    m_decodePool.Initialize(int(m_nDecodeThreads), QThread::NormalPriority, nullptr, nullptr,
                            QStringLiteral("SearchStreamThread"));
    m_decodePool.SetStop(false);
}

void CXDISearchStream::Uninitialize()
{
    StopTimer();
    CXDIPlayback::Uninitialize();
}

void CXDISearchStream::StartTimer()
{
    QMutexLocker locker(&m_timerLock);
    if (m_timer->IsRunning())
        return;
    m_timer->Start();
}

void CXDISearchStream::StopTimer()
{
    QMutexLocker locker(&m_timerLock);
    if (m_timer->IsRunning())
        m_timer->Stop();
}

// --- Frames ------------------------------------------------------------------------------------

void CXDISearchStream::OnXDIStream(unsigned long long handle, _XDISTREAMDATA *data, void *context)
{
    if (context && data)
        static_cast<CXDISearchStream *>(context)->OnXDIStreamCore(handle, data);
}

void CXDISearchStream::OnXDIStreamCore(unsigned long long, _XDISTREAMDATA *data)
{
    if (data->dataType == XDI_STREAM_DATA_VIDEO) {
        // The plug-in's header is read only as far as it says it reaches.
        const auto *video = static_cast<const _XDIDATAVIDEO *>(data->header);
        const bool whole = video && video->m_size >= int32_t(sizeof(_XDIDATAVIDEO));
        AddStreamData(0, whole ? FrameKindOf(video->frameType) : 0, data->channel, data);
    } else if (data->dataType == XDI_STREAM_DATA_AUDIO) {
        AddStreamData(1, 0, data->channel, data);
    }
}

int CXDISearchStream::FrameKindOf(unsigned int frameType)
{
    static const int codes[] = {10, 11, 11, 14, 15, 0, 13};
    return frameType >= 1 && frameType <= 7 ? codes[frameType - 1] : 0;
}

int CXDISearchStream::ViewModeOf(unsigned int filter)
{
    return PlaybackMedia::ViewModeOf(filter);
}

void CXDISearchStream::AddStreamData(int media, int frameKind, int channel, _XDISTREAMDATA *data)
{
    if (!IsInitialized())
        return;
    // On the plug-in's thread: the play state is read several times below.
    const CPBManageUse engine = UseEngine();
    auto *copy = new _XDISTREAMDATA2;
    copy->copy(data);
    if (!copy->data || copy->length == 0) {
        delete copy;
        return;
    }
    // The play generation it is queued in: a frame of an earlier one is not shown.
    copy->SetGeneration(engine ? engine->PlayGeneration() : 0);
    CPlaybackItem item;
    item.media = media;
    item.frameKind = frameKind;
    item.frame = copy;
    item.time = FrameTimeOf(data);
    item.sequence = data->reserved0 != 0;
    item.picture = true;
    if (media == 0) {
        // The copy's header is whole: the copy made its own.
        const auto *video = static_cast<const _XDIDATAVIDEO *>(copy->header);
        if (!video || video->one == 0 || video->frameType == 4 || video->frameType == 5)
            item.picture = false;
    }

    const int key = QueueKeyOf(channel);
    {
        QReadLocker locker(&m_queueLock);
        const QSharedPointer<CPlaybackQueue> queue = m_mapQueues.value(key);
        if (!queue) {
            qCDebug(lcPlaybackEngine, "after queue delete");
            delete copy;
            return;
        }
        if (!queue->AddQueue(item)) {
            delete copy;
            return;
        }
    }
    // The queues' length steers the device's pace; the answer is only about showing.
    if (media == 0)
        CheckFrameTime(key, item.time, true);

    if (IsTimedPlay() && data->reserved0 == 0)
        StartTimer();
    else
        AddDecoderJob(key);
}

void CXDISearchStream::OnQueueItemRemoved(CPlaybackItem *item)
{
    if (!item)
        return;
    delete item->frame;
    item->frame = nullptr;
}

bool CXDISearchStream::IsTimedPlay()
{
    const CPBManageUse engine = UseEngine();
    if (!engine)
        return false;
    const int speed = engine->m_nSpeed.load();
    return engine->GetPBState() == CPBManage::kStateForward && (speed == 1 || speed == 2);
}

QDateTime CXDISearchStream::GetClockTime()
{
    QReadLocker locker(&m_clockLock);
    return m_clock;
}

void CXDISearchStream::Update(CMMTimer &)
{
    try {
        // Touched only here, on the timer's thread.
        qint64 elapsed = 0;
        if (m_sinceTick.isValid())
            elapsed = m_sinceTick.restart();
        else
            m_sinceTick.start();
        Tick(elapsed);
    } catch (...) {
        // The timer does not shield its other listeners.
    }
}

void CXDISearchStream::Tick(qint64 elapsedMs)
{
    const QDateTime earliest = GetQueueMinTime();
    if (m_bClockReset.exchange(false))
        m_timerClock = QDateTime();
    if (!m_timerClock.isValid()) {
        // The first tick only finds where the frames are.
        m_timerClock = earliest;
        return;
    }
    const CPBManageUse engine = UseEngine();
    const int speed = engine ? engine->m_nSpeed.load() : 1;
    // A long gap is the time the timer stood still, not play time.
    const qint64 step = elapsedMs > kStoppedGapMs ? qint64(kTimerPeriodMs) : qMax<qint64>(0, elapsedMs);
    m_timerClock = m_timerClock.addMSecs(step * qMax(1, speed));
    if (earliest.isValid() && qAbs(m_timerClock.msecsTo(earliest)) >= kClockSnapMs)
        m_timerClock = earliest;
    {
        QWriteLocker locker(&m_clockLock);
        m_clock = m_timerClock;
    }
    // A job per queue that has something due at the new clock; the pass would find nothing in the
    // others. Outside timed play (the mode changed under a running timer) every queue gets one.
    const bool timed = IsTimedPlay();
    QList<int> keys;
    {
        QReadLocker locker(&m_queueLock);
        for (auto it = m_mapQueues.cbegin(); it != m_mapQueues.cend(); ++it) {
            if (!timed || it.value()->HasDueFrame(m_timerClock))
                keys.append(it.key());
        }
    }
    for (int key : qAsConst(keys))
        AddDecoderJob(QueueKeyOf(key));
}

bool CXDISearchStream::IsTimerRunning() const
{
    return m_timer->IsRunning();
}

bool CXDISearchStream::BuildMediaRecord(const _XDISTREAMDATA *frame, const _XDIDECODEDATA &decoded, int tile,
                                        unsigned int filter, _MEDIA_INFO_T *media)
{
    static_assert(sizeof(_XDIDECODEDATA) >= PlaybackMedia::kDecodeLayoutOffset + PlaybackMedia::kDecodeLayoutSize,
                  "the decode record holds the planes at 16 to 63");
    return PlaybackMedia::BuildMediaRecord(
        frame, reinterpret_cast<const unsigned char *>(&decoded) + PlaybackMedia::kDecodeLayoutOffset, tile, filter,
        media);
}

bool CXDISearchStream::Process(void *data, bool)
{
    auto *frame = static_cast<_XDISTREAMDATA2 *>(data);
    if (!frame)
        return true;
    {
        // Queued before the place changed (a jump, a clear): nothing of it is shown.
        const CPBManageUse engine = UseEngine();
        if (engine && frame->Generation() != engine->PlayGeneration())
            return true;
    }
    const QSharedPointer<CXDIDecoderAdapter> decoder = GetDecoderAdapterByDevCh(frame->channel);
    if (!decoder)
        return true;
    const int tile = decoder->GetFirstDisplayChannel();
    IRenderTarget *panel = GetDisplayPanel();
    CVistaro *display = panel ? panel->GetVistaro() : nullptr;
    if (tile < 0 || !display || !display->IsShowChannel(tile))
        return true;
    if (!panel->IsOnScreen()) {
        // A paused panel asks for its pictures again when it comes back on screen.
        qCDebug(lcPlaybackEngine) << "frame dropped off screen, tile" << tile;
        return true;
    }

    _XDIDECODEDATA decoded;
    decoded.outputFormat = 4;
    // Once: a decoder that gives no picture has taken the frame all the same (it holds it for
    // reordering, or refused it), and the same frame a second time would be a frame twice in its
    // references.
    if (!decoder->Decode(frame, &decoded)) {
        qCDebug(lcPlaybackEngine, "Decode fail (ERROR)");
        return true;
    }

    _MEDIA_INFO_T media;
    const unsigned int filter = decoder->GetVideoFilter();
    if (!BuildMediaRecord(frame, decoded, tile, filter, &media))
        return true;
    if (frame->dataType == XDI_STREAM_DATA_AUDIO) {
        display->MediaRender(&media, false);
        return true;
    }
    if (frame->mediaSec != 0) {
        // Refused when the place changed while the frame was decoded: then it is not drawn either.
        const CPBManageUse engine = UseEngine();
        if (engine && !engine->SetPlaybackTimeOfFrame(FrameTimeOf(frame), frame->Generation()))
            return true;
    }
    media.outputFormat = &decoded.outputFormat;
    // The record only: a redraw copies the decoder's picture when it needs it.
    decoder->KeepDecodedPicture(media, unsigned(decoded.outputFormat));
    display->MediaRender(&media, false);
    return true;
}

// --- Decoders ----------------------------------------------------------------------------------

QSharedPointer<CXDIDecoderAdapter> CXDISearchStream::MakeDecoder()
{
    QSharedPointer<CXDIDecoderAdapter> decoder(new CXDIDecoderAdapter);
    CXDIManage *session = GetSession();
    QGlobalConfig *config = session ? session->GetGlobalConfig() : nullptr;
    if (config) {
        CEntityProtocol protocol;
        config->GetEntity(CatalogueKind::Protocol, m_nProtocolId, &protocol);
        // An unknown protocol leaves the decoder unloaded; its frames are then consumed unseen.
        decoder->LoadBy(config->GetStorePath(1), protocol.GetFileName(), protocol.GetFileExtName());
    }
    return decoder;
}

int CXDISearchStream::GetNextDecodeID()
{
    QMutexLocker locker(&m_decoderLock);
    int id = 0;
    while (m_mapDecoders.contains(id))
        ++id;
    return id;
}

int CXDISearchStream::AddDecoder(int tile, QSharedPointer<DEVICE_INFO> &device)
{
    QMutexLocker locker(&m_decoderLock);
    const int id = GetNextDecodeID();
    QSharedPointer<CXDIDecoderAdapter> decoder = MakeDecoder();
    const unsigned int channel = device ? unsigned(device->GetDeviceChannel()) : 0;
    decoder->SetDeviceChannel(channel);
    const unsigned int filter = device ? device->GetVideoFilter() : 0;
    decoder->SetVideoFilter(filter);
    decoder->EnableDeinterlaceFilter(filter & 0x1);
    decoder->EnableRotationCW90Filter(filter & 0x2);
    decoder->EnableRotationACW90Filter(filter & 0x4);
    decoder->AddDisplayChannel(tile);
    m_mapDecoders.insert(id, decoder);
    if (IRenderTarget *panel = GetDisplayPanel()) {
        if (panel->GetVistaro())
            panel->GetVistaro()->SetPBDecoder(tile, decoder->GetDecoderInterface());
    }
    AddQueue(int(channel));
    return id;
}

void CXDISearchStream::AddQueue(int channel)
{
    const int key = QueueKeyOf(channel);
    QWriteLocker locker(&m_queueLock);
    if (m_mapQueues.contains(key))
        return;
    QSharedPointer<CPlaybackQueue> queue(new CPlaybackQueue(this, channel, true));
    queue->RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIPlayback::OnQueueMessageHandler),
                               MESSAGE_HANDLER_TYPE_3PARAM, reinterpret_cast<unsigned long long>(this));
    m_mapQueues.insert(key, queue);
}

void CXDISearchStream::UpdateDecoder(int id, int tile)
{
    QMutexLocker locker(&m_decoderLock);
    const QSharedPointer<CXDIDecoderAdapter> decoder = m_mapDecoders.value(id);
    if (!decoder)
        return;
    decoder->ClearDisplayChannels();
    decoder->AddDisplayChannel(tile);
    if (IRenderTarget *panel = GetDisplayPanel()) {
        if (panel->GetVistaro())
            panel->GetVistaro()->SetPBDecoder(tile, decoder->GetDecoderInterface());
    }
}

int CXDISearchStream::FindDecoder(int tile)
{
    QMutexLocker locker(&m_decoderLock);
    for (auto it = m_mapDecoders.cbegin(); it != m_mapDecoders.cend(); ++it) {
        if (it.value()->HaveAssigned(tile))
            return it.key();
    }
    return -1;
}

void CXDISearchStream::RemoveDecoder(int tile)
{
    qCDebug(lcPlaybackEngine) << "remove search decoder ID:" << tile;
    QMutexLocker locker(&m_decoderLock);
    const int id = FindDecoder(tile);
    if (id < 0)
        return;
    const int key = QueueKeyOf(int(m_mapDecoders.value(id)->GetDeviceChannel()));
    m_mapDecoders.remove(id);
    if (IRenderTarget *panel = GetDisplayPanel()) {
        if (CVistaro *display = panel->GetVistaro()) {
            display->SetEnableAudio(tile, false);
            display->SetPBDecoder(tile, nullptr);
        }
    }
    // Channels share a queue when there are fewer decode threads than channels (instant
    // playback has one): the queue goes with the last decoder that feeds it.
    for (const auto &decoder : qAsConst(m_mapDecoders)) {
        if (QueueKeyOf(int(decoder->GetDeviceChannel())) == key)
            return;
    }
    RemoveQueue(key);
}

void CXDISearchStream::ClearDecoders()
{
    {
        QMutexLocker locker(&m_decoderLock);
        IRenderTarget *panel = GetDisplayPanel();
        CVistaro *display = panel ? panel->GetVistaro() : nullptr;
        for (const auto &decoder : qAsConst(m_mapDecoders)) {
            const int tile = decoder->GetFirstDisplayChannel();
            if (display && tile >= 0)
                display->SetPBDecoder(tile, nullptr);
        }
        m_mapDecoders.clear();
    }
    ClearQueues();
}

QSharedPointer<CXDIDecoderAdapter> CXDISearchStream::GetDecoderAdapter(int id)
{
    QMutexLocker locker(&m_decoderLock);
    return m_mapDecoders.value(id);
}

QSharedPointer<CXDIDecoderAdapter> CXDISearchStream::GetDecoderAdapterByDevCh(int channel)
{
    QMutexLocker locker(&m_decoderLock);
    for (const auto &decoder : qAsConst(m_mapDecoders)) {
        if (int(decoder->GetDeviceChannel()) == channel)
            return decoder;
    }
    return {};
}

QList<int> CXDISearchStream::GetDecoderIds()
{
    QMutexLocker locker(&m_decoderLock);
    return m_mapDecoders.keys();
}

void CXDISearchStream::SwapDecoderAdapterDispchByDevCh(int deviceChannel, int tile)
{
    QMutexLocker locker(&m_decoderLock);
    for (const auto &decoder : qAsConst(m_mapDecoders)) {
        if (int(decoder->GetDeviceChannel()) == deviceChannel) {
            decoder->ClearDisplayChannels();
            decoder->AddDisplayChannel(tile);
        }
    }
}

void CXDISearchStream::RefreshVideo(int tile)
{
    const int id = FindDecoder(tile);
    const QSharedPointer<CXDIDecoderAdapter> decoder = id < 0 ? nullptr : GetDecoderAdapter(id);
    // Our own copy, picture bytes included: the decode worker replaces the kept one meanwhile.
    CXDIDecoderAdapter::CKeptPicture kept;
    if (!decoder || !decoder->GetKeptPicture(&kept) || kept.media.requestWidth < 1 || kept.media.requestHeight < 1) {
        ClearVideo(tile);
        return;
    }
    IRenderTarget *panel = GetDisplayPanel();
    if (!panel || !panel->GetVistaro())
        return;
    int32_t format = int32_t(kept.format);
    kept.media.tile = tile;
    kept.media.outputFormat = &format;
    panel->GetVistaro()->MediaRender(&kept.media, false);
}

int CXDISearchStream::SetVideoFilter(int tile, unsigned int filter, const char *option)
{
    QMutexLocker locker(&m_decoderLock);
    const int id = FindDecoder(tile);
    if (id >= 0) {
        const QSharedPointer<CXDIDecoderAdapter> decoder = m_mapDecoders.value(id);
        decoder->SetVideoFilterOption(option ? std::string(option) : std::string());
        decoder->SetVideoFilter(filter);
    }
    return 0;
}

unsigned int CXDISearchStream::GetVideoFilter(int tile)
{
    QMutexLocker locker(&m_decoderLock);
    const int id = FindDecoder(tile);
    return id < 0 ? 0 : m_mapDecoders.value(id)->GetVideoFilter();
}

void CXDISearchStream::SetFisheyeControl(int tile, _FISHEYE_CONTROL *control)
{
    if (!control)
        return;
    QMutexLocker locker(&m_decoderLock);
    const int id = FindDecoder(tile);
    if (id < 0)
        return;
    _XDI_FISHEYE_CONTROL copy;
    copy.pan = control->pan;
    copy.tilt = control->tilt;
    copy.zoom = control->zoom;
    std::memcpy(copy.carried, control->carried, sizeof(copy.carried));
    copy.view = control->view;
    copy.enable = control->enable;
    m_mapDecoders.value(id)->SetFisheyeControl(&copy);
}

void CXDISearchStream::ClearBuffer()
{
    // First: a frame being decoded now belongs to what is cleared.
    if (const CPBManageUse engine = UseEngine())
        engine->NewPlayGeneration();
    CXDIPlayback::ClearBuffer();
    StopTimer();
    // The clock stood for the frames just dropped: one of a place left would hold the frames of
    // the new place back, or let them all go at once, until it caught up.
    m_bClockReset = true;
    QWriteLocker locker(&m_clockLock);
    m_clock = QDateTime();
}

void CXDISearchStream::OnPBManageNotificationHandler(unsigned int id, unsigned long long value)
{
    switch (id) {
    case 1: {
        const int state = CurrentPlayState();
        if (state == 0 || (state & CPBManage::kPaused))
            StopTimer();
        CXDIPlayback::OnPBManageNotificationHandler(id, value);
        break;
    }
    case 4:
    case 6:
        ClearBuffer();
        break;
    default:
        CXDIPlayback::OnPBManageNotificationHandler(id, value);
        break;
    }
}

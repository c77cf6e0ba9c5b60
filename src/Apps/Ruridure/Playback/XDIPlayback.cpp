#include "XDIPlayback.h"
#include "SessionLog.h"

#include "PBManage.h"
#include "PlaybackQueue.h"
#include "RenderTarget.h"
#include "XDIManage.h"

#include "vistaro/Decoder.h"
#include "vistaro/Vistaro.h"

#include <QList>
#include <QThread>

namespace {

// The flow-control requests carried by the stream's own notifier.
enum FlowMessage : unsigned int { FlowPause = 1, FlowResume = 2 };

bool IsPlaying(int state)
{
    return state != 0 && !(state & CPBManage::kPaused);
}

} // namespace

CXDIPlayback::CXDIPlayback(CPBManage *manager, CXDIManage *session, unsigned long id)
    : m_engineLink(manager ? manager->Link() : nullptr)
    , m_pSession(session)
    , m_nStreamId(id)
{
    m_strThreadName = QStringLiteral("PlaybackFlowControl");
    if (manager) {
        m_pDisplayPanel = manager->GetDisplayControl();
        m_nPreviousState = manager->GetPBState();
    }
    m_flowNotifier.RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIPlayback::OnFlowMessage),
                                       MESSAGE_HANDLER_TYPE_3PARAM, reinterpret_cast<unsigned long long>(this));
}

CXDIPlayback::~CXDIPlayback()
{
    // The derived stream has uninitialised already; this covers a base made on its own.
    CXDIPlayback::Uninitialize();
    CDecoder::FreeMV(m_pMVInfo); // handed over while not initialised
    m_flowNotifier.UnregisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIPlayback::OnFlowMessage));
}

CPBManage *CXDIPlayback::GetPBManage() const
{
    return UseEngine().get();
}

CPBManageUse CXDIPlayback::UseEngine() const
{
    return CPBManageUse(m_engineLink);
}

void CXDIPlayback::Disconnect()
{
    if (m_pSession)
        m_pSession->DisconnectPlaybackStream();
}

int CXDIPlayback::AddDecoder(int tile, QSharedPointer<DEVICE_INFO> &)
{
    return tile;
}

void CXDIPlayback::Initialize()
{
    {
        // Built before the engine can reach it: a state change it delivers on its own thread
        // drops the decode jobs, and must not meet a pool half made.
        QMutexLocker jobs(&m_jobLock);
        InitThreadPool();
        m_bPoolOpen = true;
    }
    QWriteLocker locker(&m_queueLock);
    m_bInitialized = true;
    const CPBManageUse engine = UseEngine();
    if (CPBManage *manager = engine.get())
        manager->RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIPlayback::OnPBManageNotification),
                                     MESSAGE_HANDLER_TYPE_3PARAM, reinterpret_cast<unsigned long long>(this));
    InitEventCheckOn();
}

void CXDIPlayback::Uninitialize()
{
    {
        QWriteLocker locker(&m_queueLock);
        if (!m_bInitialized)
            return;
        m_bInitialized = false;
        const CPBManageUse engine = UseEngine();
        if (CPBManage *manager = engine.get())
            manager->UnregisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIPlayback::OnPBManageNotification));
    }
    UninitThreadPool();
    ClearDecoders();
    QMutexLocker mv(&m_mvLock);
    CDecoder::FreeMV(m_pMVInfo);
    m_pMVInfo = nullptr;
}

bool CXDIPlayback::IsInitialized()
{
    QReadLocker locker(&m_queueLock);
    return m_bInitialized;
}

void CXDIPlayback::UninitThreadPool()
{
    {
        // The pool's lists are not guarded against their own release: the plug-in's thread (a
        // frame that passed the initialised test just before), the timer's and the engine's (a
        // state change it was delivering when the handler went) may be using it now. Once this
        // returns none is, nor will be.
        QMutexLocker jobs(&m_jobLock);
        m_bPoolOpen = false;
        m_decodePool.SetStop(true);
        m_decodePool.DeleteAllWorkerFuncParam();
        m_pendingJobs.clear();
    }
    // Outside the lock: a worker takes it as its job begins.
    m_decodePool.Release();
}

void CXDIPlayback::DropDecodeJobs()
{
    QMutexLocker locker(&m_jobLock);
    if (!m_bPoolOpen)
        return;
    m_decodePool.DeleteAllWorkerFuncParam();
    m_pendingJobs.clear();
}

void CXDIPlayback::AddDecoderJob(int key)
{
    QMutexLocker locker(&m_jobLock);
    if (!m_bPoolOpen)
        return;
    const auto waiting = m_pendingJobs.find(key);
    if (waiting != m_pendingJobs.end()) {
        ++waiting.value();
        return;
    }
    if (m_decodePool.AddWorkerFuncParam(key, &CXDIPlayback::DecodeWorker, this, nullptr, nullptr) > 0)
        m_pendingJobs.insert(key, 1);
}

bool CXDIPlayback::DecodeWorker(void *stream, void *, void *, int key)
{
    auto *self = static_cast<CXDIPlayback *>(stream);
    int arrivals = 1;
    {
        QMutexLocker locker(&self->m_jobLock);
        arrivals = qMax(1, self->m_pendingJobs.take(key));
    }
    // Decoding reads the play state and sets the play time: the engine stays for the job.
    const CPBManageUse engine = self->UseEngine();
    try {
        QSharedPointer<CPlaybackQueue> queue = self->GetQueue(key);
        if (!queue) {
            qCDebug(lcSession) << "CXDIPlayback::DecodeWorker ERROR - Can't find playback queue(Key: " << key << ")";
            return true;
        }
        const int state = self->CurrentPlayState();
        const bool held = state == 0 || (state & CPBManage::kPaused);
        // Outside timed play later arrivals posted no job of their own while this one waited:
        // playing, take them all, until a pass releases nothing, the play stops or the pool does.
        // Paused or stopped, take a picture for each arrival: the frames a seek or a step brings
        // come last, and left in the queue they would leave the tiles and the play time at what
        // the device sent before. Timed play keeps its one picture a tick.
        bool released = queue->NextFrame(held);
        for (int taken = 1; released && !self->IsTimedPlay() && !self->m_decodePool.IsStop(); ++taken) {
            const bool playing = IsPlaying(self->CurrentPlayState());
            if (!playing && taken >= arrivals)
                break;
            released = queue->NextFrame(!playing);
        }
    } catch (...) {
        // A failed frame must not end the worker.
    }
    return true;
}

bool CXDIPlayback::newDecodeWorker(void *stream, void *, int key)
{
    auto *self = static_cast<CXDIPlayback *>(stream);
    const CPBManageUse engine = self->UseEngine();
    try {
        QSharedPointer<CPlaybackQueue> queue = self->GetQueue(key);
        if (!queue) {
            qCDebug(lcSession) << "CXDIPlayback::DecodeWorker ERROR - Can't find playback queue(Key: " << key << ")";
            return true;
        }
        queue->DispatchDisp();
    } catch (...) {
        // A failed frame must not end the worker.
    }
    return true;
}

void CXDIPlayback::CheckPlaybackEnd(void *stream, unsigned long)
{
    auto *self = static_cast<CXDIPlayback *>(stream);
    try {
        // Queues that never drain (the decoding was stopped) must not keep the thread for ever.
        while (self->GetQueueSize() > 0) {
            if (!self->IsInitialized() || !self->UseEngine())
                return;
            QThread::msleep(10);
        }
        const CPBManageUse engine = self->UseEngine();
        if (engine)
            engine->Pause(false);
    } catch (...) {
        // The end of the data is not worth the thread.
    }
}

void CXDIPlayback::InitEventCheckOn()
{
    QMutexLocker locker(&m_eventCheckLock);
    for (int channel = 0; channel < kEventCheckChannels; ++channel) {
        m_bEventCheck[channel] = false;
        m_dtEventCheck[channel] = QDateTime();
    }
}

bool CXDIPlayback::IsEventCheckOn(int channel)
{
    QMutexLocker locker(&m_eventCheckLock);
    return channel >= 0 && channel < kEventCheckChannels && m_bEventCheck[channel];
}

QDateTime CXDIPlayback::GetEventCheckTime(int channel)
{
    QMutexLocker locker(&m_eventCheckLock);
    return channel >= 0 && channel < kEventCheckChannels ? m_dtEventCheck[channel] : QDateTime();
}

void CXDIPlayback::SetEventCheck(int channel, bool on, const QDateTime &time)
{
    if (channel < 0 || channel >= kEventCheckChannels)
        return;
    QMutexLocker locker(&m_eventCheckLock);
    m_bEventCheck[channel] = on;
    m_dtEventCheck[channel] = time;
}

void CXDIPlayback::SetSmtSearch(bool on, int value)
{
    QMutexLocker locker(&m_mvLock);
    if (value == -1 && !on) {
        CDecoder::FreeMV(m_pMVInfo);
        m_pMVInfo = nullptr;
    }
    m_bSmtSearch = on;
    m_nSmtSearchValue = value;
}

bool CXDIPlayback::IsSmtSearch()
{
    QMutexLocker locker(&m_mvLock);
    return m_bSmtSearch;
}

int CXDIPlayback::GetSmtSearchValue()
{
    QMutexLocker locker(&m_mvLock);
    return m_nSmtSearchValue;
}

void CXDIPlayback::SetMVInfo(_MVINFO *info)
{
    QMutexLocker locker(&m_mvLock);
    if (info != m_pMVInfo)
        CDecoder::FreeMV(m_pMVInfo);
    m_pMVInfo = info;
}

QSharedPointer<CPlaybackQueue> CXDIPlayback::GetQueue(int key)
{
    QReadLocker locker(&m_queueLock);
    return m_mapQueues.value(key);
}

void CXDIPlayback::AddQueue(int key)
{
    QWriteLocker locker(&m_queueLock);
    if (m_mapQueues.contains(key))
        return;
    QSharedPointer<CPlaybackQueue> queue(new CPlaybackQueue(this, key, false));
    queue->RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CXDIPlayback::OnQueueMessageHandler),
                               MESSAGE_HANDLER_TYPE_3PARAM, reinterpret_cast<unsigned long long>(this));
    m_mapQueues.insert(key, queue);
    qCDebug(lcSession) << "Add Queue 2 : " << key;
}

void CXDIPlayback::OnQueueMessageHandler(unsigned int id, unsigned long long value, unsigned long long user)
{
    if (id != 1 || !user)
        return;
    auto *self = reinterpret_cast<CXDIPlayback *>(user);
    self->OnQueueItemRemoved(reinterpret_cast<CPlaybackItem *>(value));
    // A device paused by flow control sends nothing more: the resume is decided here, where the
    // queues drain, not when a frame arrives.
    self->CheckFlowResume();
}

void CXDIPlayback::CheckFlowResume()
{
    {
        QMutexLocker locker(&m_frameTimeLock);
        if (!m_bHeld || !m_bChecking || GetQueueSize() > kResumeQueueSize || !IsPlaying(CurrentPlayState()))
            return;
        m_bHeld = false;
    }
    RequestFlowResume();
}

void CXDIPlayback::RemoveQueue(int key)
{
    QWriteLocker locker(&m_queueLock);
    if (m_mapQueues.remove(key))
        qCDebug(lcSession) << "RemoveQueue 2 : " << key;
}

void CXDIPlayback::ClearQueues()
{
    QWriteLocker locker(&m_queueLock);
    m_mapQueues.clear();
    qCDebug(lcSession) << "ClearQueues 2 : ";
}

unsigned int CXDIPlayback::GetQueueSize()
{
    QReadLocker locker(&m_queueLock);
    unsigned int total = 0;
    for (const auto &queue : qAsConst(m_mapQueues))
        total += unsigned(queue->GetSize());
    return total;
}

QDateTime CXDIPlayback::GetQueueMinTime()
{
    QReadLocker locker(&m_queueLock);
    QDateTime earliest;
    for (const auto &queue : qAsConst(m_mapQueues)) {
        if (queue->GetSize() < 1)
            continue;
        const QDateTime front = queue->GetFrontTime();
        if (front.isValid() && front != CPlaybackQueue::EmptyTime() && (!earliest.isValid() || front < earliest))
            earliest = front;
    }
    return earliest;
}

QDateTime CXDIPlayback::GetQueueMaxTime()
{
    QReadLocker locker(&m_queueLock);
    QDateTime latest;
    for (const auto &queue : qAsConst(m_mapQueues)) {
        if (queue->GetSize() < 1)
            continue;
        const QDateTime front = queue->GetFrontTime();
        if (front.isValid() && front != CPlaybackQueue::EmptyTime() && (!latest.isValid() || front > latest))
            latest = front;
    }
    return latest;
}

void CXDIPlayback::ClearBuffer()
{
    // Each clear waits for the pass that decodes now, and a pass takes the queue lock for
    // reading: held meanwhile, a writer waiting for it would hold that pass up, and the clear.
    QMap<int, QSharedPointer<CPlaybackQueue>> queues;
    {
        QReadLocker locker(&m_queueLock);
        queues = m_mapQueues;
    }
    CVistaro *display = m_pDisplayPanel ? m_pDisplayPanel->GetVistaro() : nullptr;
    for (auto it = queues.cbegin(); it != queues.cend(); ++it) {
        if (display)
            display->SetAudioClear(it.key());
        it.value()->ClearQueue();
        it.value()->ResetSeqNumber();
    }
    QMutexLocker locker(&m_frameTimeLock);
    m_bHeld = false;
    m_nReferenceMs = 0;
}

void CXDIPlayback::ClearVideo(int tile)
{
    if (m_pDisplayPanel && m_pDisplayPanel->GetVistaro())
        m_pDisplayPanel->GetVistaro()->ClearVideo(tile);
}

int CXDIPlayback::CurrentPlayState()
{
    const CPBManageUse engine = UseEngine();
    return engine ? engine->GetPBState() : 0;
}

qint64 CXDIPlayback::CurrentSecond()
{
    return QDateTime::currentDateTimeUtc().toSecsSinceEpoch();
}

bool CXDIPlayback::IsFrameTimeCheckOn()
{
    const CPBManageUse engine = UseEngine();
    if (!engine)
        return false;
    const int state = engine->GetPBState();
    const int speed = engine->m_nSpeed.load();
    return (state == 4 || state == 8) && (speed == 1 || speed == 2);
}

bool CXDIPlayback::IsHeldByFlowControl()
{
    QMutexLocker locker(&m_frameTimeLock);
    return m_bHeld;
}

bool CXDIPlayback::CheckFrameTime(int, QDateTime frameTime, bool flowControl)
{
    QMutexLocker locker(&m_frameTimeLock);
    const qint64 t = frameTime.isValid() ? frameTime.toMSecsSinceEpoch() : 0;
    const int state = CurrentPlayState();
    bool accept = true;
    if (!IsFrameTimeCheckOn()) {
        // Fast play and backward play show every frame, and their queues need the bound all the
        // same: the device sends faster than the tiles take when decoding lags.
    } else if (t == 0 || m_nReferenceMs == 0) {
        m_nReferenceMs = t;
    } else if (state == 4 || state == 8 || state == 1 || state == 2) {
        // Forward play moves the reference up. Backward play moves it down a picture group at a
        // time, each group played forward, so there too a frame may run ahead of the reference by
        // less than a jump. Reference and frame are milliseconds in both directions.
        if (t - m_nReferenceMs <= kJumpMs) {
            m_nReferenceMs = t;
        } else {
            const qint64 now = CurrentSecond();
            if (now == m_nSkipSecond) {
                accept = false;
            } else {
                m_nSkipSecond = now;
                m_nReferenceMs = t;
            }
        }
    }
    if (!accept || !flowControl || !m_bChecking || !IsPlaying(state))
        return accept;

    const unsigned int total = GetQueueSize();
    if (total >= kPauseQueueSize && !m_bHeld) {
        m_bHeld = true;
        RequestFlowPause();
    } else if (total <= kResumeQueueSize && m_bHeld) {
        m_bHeld = false;
        RequestFlowResume();
    }
    return true;
}

void CXDIPlayback::RequestFlowPause()
{
    m_flowNotifier.NotifyMessage(FlowPause, 0, 0, true);
}

void CXDIPlayback::RequestFlowResume()
{
    m_flowNotifier.NotifyMessage(FlowResume, 0, 0, true);
}

void CXDIPlayback::OnFlowMessage(unsigned int id, unsigned long long, unsigned long long user)
{
    auto *self = reinterpret_cast<CXDIPlayback *>(user);
    CXDIManage *session = self->m_pSession;
    // A request that outlived the playback has nothing left to steer.
    if (!session || !self->IsInitialized())
        return;
    // The session's play commands read the engine's time and speed.
    const CPBManageUse engine = self->UseEngine();
    if (id == FlowPause) {
        session->Pause(false);
    } else if (id == FlowResume) {
        session->SetResumeFlag(true);
        session->Resume();
    }
}

void CXDIPlayback::OnPBManageNotification(unsigned int id, unsigned long long value, unsigned long long user)
{
    if (user)
        reinterpret_cast<CXDIPlayback *>(user)->OnPBManageNotificationHandler(id, value);
}

void CXDIPlayback::OnPBManageNotificationHandler(unsigned int id, unsigned long long value)
{
    switch (id) {
    case 1: {
        const int state = CurrentPlayState();
        QMutexLocker locker(&m_frameTimeLock);
        if (!IsPlaying(state)) {
            if (IsPlaying(m_nPreviousState))
                DropDecodeJobs();
            m_bChecking = false;
            m_bHeld = false;
        } else {
            m_bChecking = true;
        }
        m_nPreviousState = state;
        break;
    }
    case 4:
    case 6:
        ClearBuffer();
        break;
    case 5:
        // A step is coming. The queues hold nothing back while paused or stopped, so the step's
        // frame is dispatched by its own decode job: there is no hold to lift.
        break;
    case 7:
        RefreshVideo(int(value));
        break;
    case 9:
        // The engine emptied the link before it said so; its sender goes with it.
        break;
    default:
        break;
    }
}

#include "LiveManager.h"
#include "DevProto4Log.h"

#include "XDILive.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDp4Live, "ruridure.devproto4.live", QtInfoMsg)

namespace {

// Device-event kinds of the plug-in interface that camera notifications become.
constexpr uint32_t kEventMotion = 2;
constexpr uint32_t kEventAlarmInput = 6;
constexpr uint32_t kEventKind1 = 1;
// A kind is reported at most once in this many milliseconds.
constexpr qint64 kEventHoldOffMsec = 3000;

// Moves `last` to `now` and answers true when more than the hold-off has passed since it.
bool passHoldOff(std::atomic<qint64> &last, qint64 now)
{
    if (now - last.load() <= kEventHoldOffMsec)
        return false;
    last = now;
    return true;
}

} // namespace

CLiveManager::CLiveManager(CXDILive *owner, QObject *parent)
    : QObject(parent)
    , m_streams(2)
    , m_pOwner(owner)
{
    m_clock.start();
    m_pOnvif = Onvif::createNew(this, this, ONVIF_OPTION_DEVICE | ONVIF_OPTION_EVENTS);
    m_pChecker = std::make_shared<CDeviceChecker>(this);
    m_pChecker->start();
}

CLiveManager::~CLiveManager()
{
    m_pOwner = nullptr;
    // The checker is stopped before the stream lock is taken: its cycle may be waiting for that
    // lock (session check, session list), and joining it while holding the lock would never end.
    if (m_pChecker) {
        m_pChecker->setLiveManager(nullptr);
        m_pChecker->stop_wait();
        m_pChecker.reset();
    }
    {
        QMutexLocker locker(&m_streamLock);
        for (auto &slot : m_streams)
            slot.reset();
    }
    delete m_pOnvif;
    m_pOnvif = nullptr;
}

bool CLiveManager::Connect(const QString &address, int port, const QString &user, const QString &password)
{
    const QStringList parts = address.split(QLatin1Char(':'));
    const QString host = parts.value(0);
    if (parts.size() >= 2)
        port = parts.at(1).toInt();
    const QString url = port == 80
        ? QStringLiteral("http://%1/%3/%4").arg(host, QStringLiteral("onvif"), QStringLiteral("device_service"))
        : QStringLiteral("http://%1:%2/%3/%4")
              .arg(host, QString::number(port), QStringLiteral("onvif"), QStringLiteral("device_service"));

    // Held until the open or close decided here is made, so that a SetEventsWanted meanwhile
    // comes after it: the library carries out its calls in the order they are made.
    QMutexLocker order(&m_eventsLock);
    _ONVIF_CONNECT_T connect;
    bool reopen = false;
    bool close = false;
    {
        QMutexLocker locker(&m_connectLock);
        const bool wanted = m_pOnvif && m_eventsWanted;
        reopen = wanted
            && (!m_eventsOpen || m_connect.strServiceUrl != url || m_connect.strUser != user
                || m_connect.strPassword != password);
        close = !wanted && m_eventsOpen;
        m_connect.strServiceUrl = url;
        m_connect.strUser = user;
        m_connect.strPassword = password;
        m_connect.strAddress = host;
        m_connect.nPort = port;
        connect = m_connect;
        m_eventsOpen = wanted;
    }
    m_pChecker->setPause(false);
    if (m_eventsDecided)
        m_eventsDecided();
    // The program connects a camera it sees as disconnected again and again. An event stream
    // already open to the same device goes on with its own pauses between attempts: opened
    // anew, a camera that refuses it would be asked (and logged) at every connect.
    if (reopen)
        m_pOnvif->OpenEventStream(connect);
    else if (close)
        m_pOnvif->CloseEventStream();
    return true;
}

void CLiveManager::SetEventsWanted(bool wanted)
{
    QMutexLocker order(&m_eventsLock);
    bool close = false;
    {
        QMutexLocker locker(&m_connectLock);
        m_eventsWanted = wanted;
        close = !wanted && m_eventsOpen;
        if (close)
            m_eventsOpen = false;
    }
    // A session that takes no events leaves them to the one that does: a camera that hands its
    // events from one queue gives each to whichever connection pulls first.
    if (close && m_pOnvif)
        m_pOnvif->CloseEventStream();
}

void CLiveManager::Disconnect()
{
    // Not watched, so not connected: a connect after it is told "connected" again with the
    // camera's answer, as the program's own state after its disconnect needs.
    m_pChecker->pauseDisconnected();
    m_gauge.Reset();
    {
        // Held so that a close cannot overlap an open of the same session.
        QMutexLocker locker(&m_streamLock);
        for (const auto &slot : m_streams) {
            if (slot)
                slot->Close();
        }
    }
    if (m_pOnvif) {
        QMutexLocker order(&m_eventsLock);
        {
            QMutexLocker locker(&m_connectLock);
            m_eventsOpen = false;
        }
        m_pOnvif->CloseEventStream();
    }
}

bool CLiveManager::IsConnected() const
{
    return m_pChecker && m_pChecker->isConnected();
}

bool CLiveManager::OpenStream(unsigned int index, const XDI_RTSP::_RTSP_CONN_PARAM *param)
{
    if (!param || index >= m_streams.size())
        return false;
    QMutexLocker locker(&m_streamLock);
    QSharedPointer<CRTSPManager> &slot = m_streams[index];
    if (!slot) {
        slot = QSharedPointer<CRTSPManager>(new CRTSPManager(m_pOwner.load(), nullptr));
        // Bound once: the session thread may be delivering frames while a later open runs.
        const auto type = XDI_LIVE_STREAM_TYPE(index);
        // On the session's thread, whose set-up the frame belongs to: the slot outlives it.
        CRTSPManager *manager = slot.data();
        slot->SetNotifyStreamFunction([this, type, manager](_XDISTREAMDATA *frame) {
            const CRTSP4 *session = manager->GetSession();
            OnNotifyStream(frame, type, session ? session->GetSetUpStartedAt() : 0);
        });
        slot->SetFrameWantedFunction([this, type] { return IsStreamWanted(type); },
                                     [this] { return !IsOwnerTakingFrames(); });
    }
    // The session sets itself up on its own thread; a thread that never starts must not hold
    // this caller (and the stream lock) for ever.
    QElapsedTimer waited;
    waited.start();
    while (!slot->IsInitialized()) {
        if (waited.elapsed() > kInitializeTimeoutMsec) {
            qCWarning(lcDp4Live, "[CLiveManager::OpenStream] stream %u did not start within %d ms", index,
                      kInitializeTimeoutMsec);
            return false;
        }
        QThread::usleep(10);
    }
    const bool wasOpen = slot->IsOpened();
    if (!wasOpen) {
        // Before the open queues its set-up, whose first frame may come before Open returns. A
        // gap across the close says nothing of the stream's pace.
        m_lastGap[index] = -1;
        m_olderGap[index] = -1;
        m_slowGap[index] = -1;
        m_silentSeen[index] = false;
        m_openedAt[index] = SteadyMsec();
    }
    if (!slot->Open(param))
        return false;
    if (!wasOpen)
        m_pChecker->LookForFirstPictures();
    return true;
}

bool CLiveManager::IsStreamWanted(XDI_LIVE_STREAM_TYPE type) const
{
    // The stream neither delivered nor asked for is only watched for its activity: its plain
    // frames need no assembling. Nor do any while the program takes no frames; it registers its
    // stream handler again before it shows them.
    return (type == m_delivered.load() || type == m_requested.load()) && IsOwnerTakingFrames();
}

bool CLiveManager::IsOwnerTakingFrames() const
{
    const CXDILive *owner = m_pOwner.load();
    return owner && owner->HasStreamHandlers();
}

void CLiveManager::WakeStreams()
{
    // From the program's thread that registers its handler, which must not wait for an open in
    // progress (it holds the lock for its whole handshake): a wake missed costs one batch.
    if (!m_streamLock.tryLock())
        return;
    for (const auto &slot : m_streams) {
        if (slot)
            slot->WakeReads();
    }
    m_streamLock.unlock();
}

void CLiveManager::CloseStream(unsigned int index)
{
    QMutexLocker locker(&m_streamLock);
    if (index < m_streams.size() && m_streams[index])
        m_streams[index]->Close();
}

bool CLiveManager::IsConnectedStream(unsigned int index)
{
    QMutexLocker locker(&m_streamLock);
    return index < m_streams.size() && m_streams[index] && m_streams[index]->IsConnected();
}

void CLiveManager::OnNotifyStream(_XDISTREAMDATA *frame, XDI_LIVE_STREAM_TYPE type, qint64 setUpAt)
{
    if (!frame)
        return;
    if (type == XDI_LIVE_STREAM_FIRST || type == XDI_LIVE_STREAM_SECOND) {
        ++m_received[type];
        const qint64 now = SteadyMsec();
        const qint64 last = m_frameAt[type].exchange(now);
        // A pace is that of one set-up: the time a server took to come back is none.
        if (last != 0 && last >= m_openedAt[type].load() && last >= setUpAt) {
            const qint64 gap = now - last;
            m_olderGap[type] = m_lastGap[type].load();
            m_lastGap[type] = gap;
            if (gap >= CDeviceChecker::kPictureLostMsec && gap > m_slowGap[type].load())
                m_slowGap[type] = gap;
        }
    }
    if (frame->dataType == XDI_STREAM_DATA_VIDEO && !frame->data) {
        // A frame the receiver let go by unassembled (nobody takes it: no tile shows the stream)
        // is still part of the stream the figures describe; its length is its payload bytes.
        if (type == m_delivered.load())
            AddToGauge(frame);
        return;
    }

    if (type != m_delivered.load()) {
        const XDI_LIVE_STREAM_TYPE requested = m_requested.load();
        if (m_delivered.load() == requested || type != requested)
            return;
        if (frame->dataType != XDI_STREAM_DATA_VIDEO || !frame->header)
            return;
        const auto *video = dynamic_cast<const _XDIDATAVIDEO *>(frame->header);
        if (!video || video->frameType != XDI_FRAME_I)
            return;
        m_delivered = type;
    }
    AddToGauge(frame);
    if (CXDILive *owner = m_pOwner.load())
        owner->NotifyStream(owner->Handle(), frame);
}

void CLiveManager::AddToGauge(const _XDISTREAMDATA *frame)
{
    if (frame->dataType == XDI_STREAM_DATA_VIDEO) {
        const auto *video = dynamic_cast<const _XDIDATAVIDEO *>(frame->header);
        m_gauge.AddVideo(m_clock.elapsed(), frame->length, video ? video->width : 0, video ? video->height : 0,
                         video ? video->codec : 0);
    } else if (frame->dataType == XDI_STREAM_DATA_AUDIO) {
        m_gauge.AddAudio(m_clock.elapsed(), frame->length);
    }
}

void CLiveManager::DoCheckConnection()
{
    QMutexLocker locker(&m_streamLock);
    for (const auto &slot : m_streams) {
        if (slot && slot->IsOpened() && !slot->IsConnected() && !slot->IsConnecting())
            slot->RetryOpen();
    }
}

bool CLiveManager::CheckStreamActivity(std::vector<QSharedPointer<CRTSPManager>> *silent)
{
    QMutexLocker locker(&m_streamLock);
    const qint64 now = SteadyMsec();
    bool active = false;
    for (size_t i = 0; i < m_streams.size(); ++i) {
        const quint64 received = m_received[i].load();
        const bool delivered = received != m_receivedSeen[i];
        active = active || delivered;
        m_receivedSeen[i] = received;
        const QSharedPointer<CRTSPManager> &slot = m_streams[i];
        const bool connected = slot && slot->IsConnected() && !slot->IsConnecting();
        const bool silentNow = connected && !delivered && IsSessionSilent(i, now);
        // Given up only when it was silent at the check before too: a slow stream between two
        // frames, or one whose set-up still waits for its first, is left its frame.
        if (silentNow && m_silentSeen[i]) {
            if (silent)
                silent->push_back(slot);
            // Judged again only once it has been set up anew.
            m_silentSeen[i] = false;
            continue;
        }
        m_silentSeen[i] = silentNow;
    }
    return active;
}

bool CLiveManager::IsSessionSilent(size_t index, qint64 now) const
{
    const CRTSP4 *session = m_streams[index]->GetSession();
    // Each set-up, whatever started it, has its own allowance for its first frame.
    const qint64 setUpAt = std::max(m_openedAt[index].load(), session ? session->GetSetUpStartedAt() : 0);
    const qint64 frameAt = m_frameAt[index].load();
    return now - std::max(frameAt, setUpAt) >= kSessionSilenceMsec;
}

qint64 CLiveManager::SteadyMsec()
{
    // The sessions' own clock, as their set-up times are compared with it.
    return CRTSP4::SteadyMsec();
}

bool CLiveManager::AwaitsFirstFrame(size_t index, qint64 now) const
{
    const QSharedPointer<CRTSPManager> &slot = m_streams[index];
    const qint64 openedAt = m_openedAt[index].load();
    if (!slot || !slot->IsOpened() || m_frameAt[index].load() >= openedAt)
        return false;
    const CRTSP4 *session = slot->GetSession();
    if (!session)
        return false;
    // The open's connect has not run yet: it waits behind a set-up of an earlier open, which its
    // start-up limit bounds.
    const qint64 openSetUpAt = session->GetOpenSetUpStartedAt();
    if (openSetUpAt == 0)
        return now - openedAt < CRTSP4::kStartUpLimitMs + kFirstPictureMsec;
    // The allowance counts from the open, or from the start of the set-up that served it when
    // that was later; the sessions set up again after it (a drop, a retry) do not move it, or a
    // camera that answers every PLAY and sends nothing would wait for ever.
    if (now - std::max(openedAt, openSetUpAt) >= kFirstPictureMsec)
        return false;
    // A set-up that ended without a session (refused, failed) waits for nothing.
    const bool openSetUpRuns = session->IsSettingUp() && session->GetSetUpStartedAt() == openSetUpAt;
    return openSetUpRuns || (slot->IsConnected() && !slot->IsConnecting());
}

qint64 CLiveManager::LossBoundMsec(qint64 intervalMsec)
{
    if (intervalMsec < 0)
        return kFirstPictureMsec;
    return std::clamp<qint64>(3 * intervalMsec, CDeviceChecker::kPictureLostMsec, kFirstPictureMsec);
}

qint64 CLiveManager::StreamLossBound(size_t index) const
{
    const qint64 last = m_lastGap[index].load();
    const qint64 older = m_olderGap[index].load();
    // The shorter gap: one outage among frames that flow is not the stream's pace. But a stream
    // that has shown a slow gap (a dynamic-rate encoder on a still scene) keeps that pace for as
    // long as it is open: judged by its last gaps alone it would be lost at every fall of its rate.
    const qint64 interval = last < 0 ? older : older < 0 ? last : std::min(last, older);
    return LossBoundMsec(std::max(interval, m_slowGap[index].load()));
}

qint64 CLiveManager::StreamLostAt(size_t index) const
{
    const qint64 frameAt = m_frameAt[index].load();
    // Before its first frame a stream is lost as soon as the fewest seconds allow (it may wait
    // for that frame all the same, see AwaitsFirstFrame).
    if (frameAt < m_openedAt[index])
        return m_openedAt[index] + CDeviceChecker::kPictureLostMsec;
    return frameAt + StreamLossBound(index);
}

CLiveManager::PictureWatch CLiveManager::WatchPicture()
{
    QMutexLocker locker(&m_streamLock);
    const qint64 now = SteadyMsec();
    PictureWatch watch;
    for (size_t i = 0; i < m_streams.size(); ++i) {
        if (!m_streams[i] || !m_streams[i]->IsOpened())
            continue;
        watch.watched = true;
        watch.pictured = watch.pictured || m_frameAt[i].load() >= m_openedAt[i];
        watch.awaiting = watch.awaiting || AwaitsFirstFrame(i, now);
        watch.lostAt = std::max(watch.lostAt, StreamLostAt(i));
    }
    return watch;
}

std::vector<QSharedPointer<CRTSPManager>> CLiveManager::GetRTSPManagers()
{
    QMutexLocker locker(&m_streamLock);
    std::vector<QSharedPointer<CRTSPManager>> sessions;
    for (const auto &slot : m_streams) {
        if (slot)
            sessions.push_back(slot);
    }
    return sessions;
}

void CLiveManager::OnUpdateDeviceInfo(const CDeviceInfo &info)
{
    QMutexLocker locker(&m_infoLock);
    m_deviceInfo.strField1 = info.strField1;
    m_deviceInfo.strField2 = info.strField2;
    m_deviceInfo.strField3 = info.strField3;
    m_deviceInfo.strField4 = info.strField4;
    m_deviceInfo.strField9 = info.strField9;
}

CDeviceInfo CLiveManager::GetDeviceInfo() const
{
    CDeviceInfo info;
    {
        QMutexLocker locker(&m_infoLock);
        info = m_deviceInfo;
    }
    // The camera's configured encoder says nothing of a stream that does not arrive.
    const CStreamGauge::Reading reading = m_gauge.Read(m_clock.elapsed());
    info.strField1 = reading.valid ? reading.codec : QString();
    info.strField2 = reading.valid ? reading.resolution : QString();
    info.strField3 = reading.valid ? QString::number(reading.framesPerSecond) : QString();
    info.strField4 = reading.valid ? QString::number(reading.kilobitsPerSecond) : QString();
    return info;
}

void CLiveManager::onMetaData(_MetaDataParam param)
{
    CXDILive *owner = m_pOwner.load();
    if (!owner || !(owner->GetStreamMask() & XDI_STREAM_DATA_EVENT))
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();

    _XDIEVENTDATA event;
    event.value = 3000;
    event.value2 = -1;
    if (param.bMotion && passHoldOff(m_lastMotion, now))
        event.eventType = kEventMotion;
    if (param.bDigitalInput && passHoldOff(m_lastAlarm, now))
        event.eventType = kEventAlarmInput;
    if (param.bTamper && passHoldOff(m_lastKind1, now))
        event.eventType = kEventKind1;
    if (event.eventType == 0)
        return;

    _XDINOTIFYMSG message;
    message.type = XDI_MSG_EVENT;
    message.param1 = reinterpret_cast<unsigned long long>(&event);
    if ((owner = m_pOwner.load()))
        owner->NotifyMessage(owner->Handle(), &message);
}

void CLiveManager::OnNotifyMsg(int type, int error)
{
    if (CXDILive *owner = m_pOwner.load())
        owner->NotifyMessage(owner->Handle(), XDI_MESSAGE_TYPE(type), 0, error);
}

QString CLiveManager::GetURL() const
{
    QMutexLocker locker(&m_connectLock);
    return m_connect.strServiceUrl;
}

QString CLiveManager::GetID() const
{
    QMutexLocker locker(&m_connectLock);
    return m_connect.strUser;
}

QString CLiveManager::GetPassword() const
{
    QMutexLocker locker(&m_connectLock);
    return m_connect.strPassword;
}

QString CLiveManager::GetAddress() const
{
    QMutexLocker locker(&m_connectLock);
    return m_connect.strAddress;
}

int CLiveManager::GetPort() const
{
    QMutexLocker locker(&m_connectLock);
    return m_connect.nPort;
}

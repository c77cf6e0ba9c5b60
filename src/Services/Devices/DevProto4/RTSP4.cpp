#include "RTSP4.h"
#include "DevProto4Log.h"

#include "Bytes/Base64.h"
#include "Framework/Digest.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include <sys/ioctl.h>
#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcDp4Rtsp, "ruridure.devproto4.rtsp", QtInfoMsg)

namespace {

constexpr int kWaitMs = 300;
constexpr int kWaits = 21;
// The socket's own buffer: one block of this size, which it reuses from read to read. A read of
// its own above it would take a block of the read's size and free it again, hundreds a second on
// a wall, leaving free room between the heap's blocks; what the kernel holds beyond it is read
// straight into the receive buffer (AppendFromSocket).
constexpr int kReadBufferSize = 16 * 1024;
// Packets held for the answer to a replay PLAY: several seconds of a high-rate stream.
constexpr qint64 kMaxHeldBytes = 8 * 1024 * 1024;
// A server that does not answer a replay PLAY by then gets its packets through unsorted.
constexpr qint64 kSeekAnswerWaitMs = 5000;

qint64 SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
// The room of the receive buffer kept between reads: an idle batch (below).
constexpr int kKeptReceiveCapacity = 1024 * 1024;
// How an unwanted stream's reads are batched (PaceUnwantedReads): shortly while the owner takes
// another stream's frames, for longer while it takes none (WakeReads ends such a wait). A batch
// stays below the heap's mapping threshold (HeapSettings.h): the receive buffer holds one, and a
// block above it would be mapped afresh and fault in at every read.
// Most of an idle read's cost is the kernel's, per packet queued, so a longer batch saves only
// the wake-ups: a second of a 1080p stream, at most 768 KiB.
constexpr qint64 kUnwantedBatchMs = 50;
constexpr qint64 kUnwantedLowWater = 32 * 1024;
constexpr qint64 kIdleBatchMs = 1000;
constexpr qint64 kIdleLowWater = 768 * 1024;
constexpr qint64 kRateWindowMs = 500;
// How long a caller waits for the session thread to write what it queued; the thread may be
// in the middle of a (bounded) start-up.
constexpr int kQueuedWriteWaitMs = 5000;
const char kUserAgent[] = "V9-RTSP-Agent";

// How often a streaming live session looks at its read time-out.
constexpr int kReadCheckMs = 500;
// The delays of the retries after a lost connection: at once, then every half second for the
// first eight seconds (a camera that reboots or a link that flaps is back within them), then
// growing; the checker's cycle takes over after them.
constexpr int kRetryDelaysMs[]
    = {0, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 1000, 2000, 4000};
constexpr int kRetrySteps = int(sizeof(kRetryDelaysMs) / sizeof(kRetryDelaysMs[0]));
// Added to every delayed step, so that cameras lost together do not retry in step; never taken
// off, so no two attempts come closer than half a second.
constexpr int kRetryJitterMs = 100;
constexpr int kRetryMinGapMs = 500;

QAtomicInt g_cookieCounter;
QAtomicInt g_postCounter;

} // namespace

CRTSP4::CRTSP4(CXDILive *owner, QObject *parent)
    : QObject(parent)
    , m_pLive(owner)
{
    InitCommon(KindLive);
}

CRTSP4::CRTSP4(CXDISearch *owner, QObject *parent)
    : QObject(parent)
    , m_pSearch(owner)
{
    InitCommon(KindSearch);
}

CRTSP4::CRTSP4(CXDIExport *owner, QObject *parent)
    : QObject(parent)
    , m_pExport(owner)
{
    InitCommon(KindExport);
}

CRTSP4::~CRTSP4() = default;

void CRTSP4::InitCommon(int kind)
{
    m_kind = kind;
    m_userAgent = kUserAgent;
    m_lastReceiveTime = QDateTime::currentSecsSinceEpoch();
    m_playStart = m_playEnd = QDateTime::currentDateTime();
    m_playStartSecs = m_playStart.toSecsSinceEpoch();
    connect(this, &CRTSP4::sigClose, this, &CRTSP4::sltClose);
}

void CRTSP4::ResetRequestState()
{
    m_lastStatus = 0;
    m_tunnelActive = m_streaming = false;
    // The rest belongs to whoever holds the request lock, which may be a replay caller
    // building a request right now (or this thread, further up): it is cleared by the next
    // holder, before it builds anything.
    m_requestReset = true;
}

void CRTSP4::ApplyRequestReset()
{
    if (!m_requestReset.exchange(false))
        return;
    m_cseq = 1;
    m_interleaved = false;
    m_backChannel = false;
    m_response.digestSeen = false;
    // A session id belongs to the connection that got it; a server that was restarted answers
    // a request carrying the old one by dropping the connection.
    m_response.sessionLine.clear();
    m_pending = m_awaiting = m_responseDone = false;
}

void CRTSP4::Initialize()
{
    m_connectBusy = false;
    m_opened = m_initialized = m_connecting = m_connected = false;
    {
        QMutexLocker lock(&m_urlLock);
        m_transport = 1;
    }
    ResetRequestState();
    m_userAgent = kUserAgent;
    m_lastReceiveTime = QDateTime::currentSecsSinceEpoch();
}

void CRTSP4::Reset()
{
    ResetRequestState();
}

void CRTSP4::SetNotifyStreamFunction(const std::function<void(_XDISTREAMDATA *)> &fn)
{
    m_streamFunction = fn;
    if (m_pRTP)
        m_pRTP->SetNotifyStreamFunction(fn);
}

void CRTSP4::SetFrameWantedFunction(const std::function<bool()> &fn, const std::function<bool()> &idle)
{
    QMutexLocker wanted(&m_wantedLock);
    m_wantedFunction = fn;
    m_idleFunction = idle;
}

bool CRTSP4::IsFrameWanted()
{
    QMutexLocker wanted(&m_wantedLock);
    return !m_wantedFunction || m_wantedFunction();
}

bool CRTSP4::IsOwnerIdle()
{
    QMutexLocker wanted(&m_wantedLock);
    return m_idleFunction && m_idleFunction();
}

void CRTSP4::WakeReads()
{
    // Queued to the session thread, which owns the socket; dropped with the session.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QMutexLocker read(&m_readLock);
            if (m_opened && m_connected && m_pSocket && m_kind == KindLive && m_streaming && !m_tunnelActive)
                PaceUnwantedReads(0);
        },
        Qt::QueuedConnection);
}

void CRTSP4::SetPlayDateTime(const QDateTime &start)
{
    QMutexLocker play(&m_playLock);
    m_playStart = start;
    m_playStartSecs = start.toSecsSinceEpoch();
}

void CRTSP4::SetPlayDateTime(const QDateTime &start, const QDateTime &end)
{
    QMutexLocker play(&m_playLock);
    m_playStart = start;
    m_playStartSecs = start.toSecsSinceEpoch();
    m_playEnd = end;
}

QByteArray CRTSP4::GetURL() const
{
    QMutexLocker lock(&m_urlLock);
    return m_url;
}

QByteArray CRTSP4::GetTunnelCookie() const
{
    QMutexLocker lock(&m_urlLock);
    return m_cookie;
}

uint64_t CRTSP4::FramesDelivered() const
{
    return m_pRTP ? m_pRTP->FramesDelivered() : 0;
}

CSDP::_media_t *CRTSP4::GetMedia(const char *type)
{
    if (!type)
        return nullptr;
    for (int i = 0; i < m_sdp.GetMediaCount(); ++i) {
        CSDP::_media_t *media = m_sdp.GetMedia(i);
        if (std::strcmp(media->mediaType, type) == 0)
            return media;
    }
    return nullptr;
}

bool CRTSP4::ParseUrl(const QString &url, RtspWire::_http_url &out)
{
    return RtspWire::ParseUrl(url.toUtf8(), &out);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing, from any thread

bool CRTSP4::Open(const XDI_RTSP::_RTSP_CONN_PARAM *param)
{
    QMutexLocker io(&m_ioLock);
    if (!param || !param->url)
        return false;
    RtspWire::_http_url url;
    if (!ParseUrl(QString::fromUtf8(param->url), url))
        return false;
    const unsigned short port = param->port ? param->port : quint16(url.port);
    {
        // The session thread copies these when it connects; a keep-alive may be answering a
        // Digest challenge with the user and password at this moment.
        QMutexLocker lock(&m_urlLock);
        m_host = QString::fromUtf8(url.host);
        m_host8 = url.host;
        m_bracketHost = url.bracketed || url.host.contains(':');
        m_port = port;
        m_user = param->user ? QByteArray(param->user) : QByteArray();
        m_password = param->password ? QByteArray(param->password) : QByteArray();
        m_transport = param->transport == 3 ? 0 : param->transport;
        if (!url.path.isEmpty()) {
            m_keptPath = url.path;
            if (!url.query.isEmpty())
                m_keptPath += '?' + url.query;
        }
        m_url = "rtsp://" + RtspWire::UrlHost(url.host) + ':' + QByteArray::number(port) + m_keptPath;
    }
    // An open of a closed session is served by the next set-up the queued connect starts, or by
    // the session it finds standing on the same target: that connect notes when its set-up began.
    if (!m_opened) {
        m_openSetUpStartedAt = 0;
        m_openSetUpPending = true;
    }
    // Opened before the queued connect can run in the session thread, which checks it. Taken
    // while a set-up runs too: a close and an open during one (a tile closed and shown again)
    // may make the set-up give up, and an open not kept would leave the session closed for good.
    // The connect queued behind the set-up leaves a session it finds standing on the same target.
    m_opened = true;
    emit DoConnect();
    return true;
}

bool CRTSP4::RetryOpen()
{
    QByteArray host;
    QByteArray user;
    QByteArray password;
    XDI_RTSP::_RTSP_CONN_PARAM param;
    {
        QMutexLocker lock(&m_urlLock);
        host = m_bracketHost ? '[' + m_host8 + ']' : m_host8;
        user = m_user;
        password = m_password;
        param.port = m_port;
        param.transport = m_transport;
    }
    param.url = host.constData();
    param.user = user.constData();
    param.password = password.constData();
    return Open(&param);
}

void CRTSP4::Close()
{
    if (!m_opened)
        return;
    m_closedAt = SteadyMsec();
    m_opened = false;
    emit DoDisconnect();
}

qint64 CRTSP4::SteadyMsec()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool CRTSP4::SetUpGivesUp() const
{
    if (m_opened)
        return false;
    // A live session is closed and opened again as a tile is cleared and filled (a layout's step,
    // a favourite applied): the set-up under way serves that open when it comes soon enough, where
    // giving up at once would cost a camera slow to answer a whole set-up more.
    return m_kind != KindLive || SteadyMsec() - m_closedAt.load() >= kCloseGraceMs;
}

bool CRTSP4::UpdateReceivedTime(__timeb64 *time)
{
    if (m_kind == KindLive || !time) {
        m_lastReceiveTime = QDateTime::currentSecsSinceEpoch();
        return false;
    }
    m_lastReceiveTime = time->time;
    m_lastMediaTime = QDateTime::fromSecsSinceEpoch(time->time, Qt::UTC);
    if (m_playMode == 5 && m_lastMediaTime.toSecsSinceEpoch() > m_playStartSecs) {
        qCDebug(lcDp4Rtsp, "******************************** TIME JUMP SKIP ****** => %02d:%02d:%02d:%04d",
                m_lastMediaTime.time().hour(), m_lastMediaTime.time().minute(), m_lastMediaTime.time().second(),
                int(time->millitm));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Session thread

void CRTSP4::OnInitSlot()
{
    connect(this, &CRTSP4::DoConnect, this, &CRTSP4::DoConnectSlot, Qt::UniqueConnection);
    connect(this, &CRTSP4::DoDisconnect, this, &CRTSP4::DoDisconnectSlot, Qt::UniqueConnection);
    connect(this, &CRTSP4::DoSendBuffer, this, &CRTSP4::DoSendBufferSlot, Qt::UniqueConnection);

    m_pRTP.reset(new CRTP4(this, m_kind == KindLive ? XDI_STREAM_LIVE : XDI_STREAM_RECORDED));
    m_pRTCP.reset(new CRTCP4(this));
    if (m_streamFunction)
        m_pRTP->SetNotifyStreamFunction(m_streamFunction);
    m_lastKeepAlive.start();

    delete m_pSocket;
    m_pSocket = new QTcpSocket(this);
    m_pSocket->setReadBufferSize(kReadBufferSize);
    connect(m_pSocket, &QTcpSocket::disconnected, this, &CRTSP4::OnDisconnectedSlot);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CRTSP4::OnReadyReadSlot);
    connect(m_pSocket, &QTcpSocket::stateChanged, this, &CRTSP4::SocketStatusChange);
    connect(m_pSocket, &QAbstractSocket::errorOccurred, this, &CRTSP4::SocketError);
    if ((m_kind == KindLive || m_kind == KindExport) && !m_pReadTimer) {
        // Not playback sessions: a paused replay legitimately receives nothing. An export is
        // watched only while its range plays.
        m_pReadTimer = new QTimer(this);
        connect(m_pReadTimer, &QTimer::timeout, this, &CRTSP4::OnReadTimeoutCheck);
        m_pReadTimer->start(kReadCheckMs);
    }
    if (m_kind == KindLive && !m_pRetryTimer) {
        m_pRetryTimer = new QTimer(this);
        m_pRetryTimer->setSingleShot(true);
        connect(m_pRetryTimer, &QTimer::timeout, this, &CRTSP4::OnRetrySlot);
    }
    m_initialized = true;
}

void CRTSP4::OnDestroySlot()
{
    emit sigClose();
}

void CRTSP4::sltClose()
{
    QMutexLocker close(&m_closeLock);
    m_pLive = nullptr;
    m_pSearch = nullptr;
    m_pExport = nullptr;
    if (m_pSocket) {
        disconnect(m_pSocket, &QTcpSocket::disconnected, this, &CRTSP4::OnDisconnectedSlot);
        disconnect(m_pSocket, &QTcpSocket::readyRead, this, &CRTSP4::OnReadyReadSlot);
    }
    if (m_opened) {
        m_opened = false;
        QMutexLocker io(&m_ioLock);
        if (m_pTunnel) {
            m_pTunnel->abort();
            m_pTunnel.reset();
        }
        if (m_pSocket)
            m_pSocket->abort();
    }
    delete m_pSocket;
    m_pSocket = nullptr;
    // On the session thread, which its timer belongs to; the session itself is deleted elsewhere.
    delete m_pReadTimer;
    m_pReadTimer = nullptr;
    delete m_pRetryTimer;
    m_pRetryTimer = nullptr;
    m_retryStep = 0;
    m_pTunnel.reset();
    m_pRTP.reset();
    m_pRTCP.reset();
    FailQueuedWrites();
    {
        QMutexLocker buffer(&m_bufferLock);
        m_receiveBuffer.clear();
    }
    m_initialized = false;
}

int CRTSP4::DoConnectSlot()
{
    QMutexLocker close(&m_closeLock);
    const QAbstractSocket::SocketState state = m_pSocket ? m_pSocket->state() : QAbstractSocket::UnconnectedState;
    QMutexLocker read(&m_readLock);
    Target next;
    {
        QMutexLocker lock(&m_urlLock);
        next.host = m_host;
        next.port = m_port;
        next.url = m_url;
        next.transport = m_transport;
        next.user = m_user;
        next.password = m_password;
    }
    int result = 0;
    if ((state == QAbstractSocket::ConnectingState || state == QAbstractSocket::ConnectedState) && m_connectBusy) {
        result = -1;
    } else if (state == QAbstractSocket::ConnectedState && m_connected && next.url == m_target.url
               && next.transport == m_target.transport && next.user == m_target.user
               && next.password == m_target.password) {
        // A connect queued twice (an open and a retry right after it, before the first ran)
        // would abort the session the first one has just set up. Only a session that played
        // stands: no set-up runs while this one does, so a session still marked connecting was
        // left so by one that gave up, and is set up anew.
        if (m_openSetUpPending.exchange(false))
            m_openSetUpStartedAt = m_setUpStartedAt.load();
        result = -1;
    } else if (!m_pSocket) {
        result = -2;
    } else {
        ClearHttp();
        // A connection from before is dropped first; its disconnected() resets the flags.
        if (m_pSocket->state() != QAbstractSocket::UnconnectedState)
            m_pSocket->abort();
        m_connectBusy = true;
        m_setUpStartedAt = SteadyMsec();
        if (m_openSetUpPending.exchange(false))
            m_openSetUpStartedAt = m_setUpStartedAt.load();
        m_lastAttempt.start();
        FailQueuedWrites();
        {
            QMutexLocker buffer(&m_bufferLock);
            m_receiveBuffer.clear();
        }
        m_target.host = next.host;
        m_target.port = next.port;
        {
            // The replay callers build their requests from it under this lock.
            QMutexLocker request(&m_requestLock);
            m_target.url = next.url;
        }
        m_pSocket->connectToHost(m_target.host, m_target.port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
        m_pSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 512000);
        m_pSocket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 102400);
        m_connecting = true;
        bool connected = false;
        for (int i = 0; i < kWaits && !SetUpGivesUp(); ++i) {
            if (m_pSocket->waitForConnected(kWaitMs)) {
                connected = true;
                break;
            }
            if (m_pSocket->state() == QAbstractSocket::UnconnectedState)
                break; // refused or unreachable: no use waiting
        }
        if (connected) {
            int sequence = -1;
            QMutexLocker request(&m_requestLock);
            ApplyRequestReset();
            m_target.transport = next.transport;
            m_target.user = next.user;
            m_target.password = next.password;
            if (m_kind == KindLive)
                sequence = ServiceStart();
            else if (m_kind == KindSearch)
                sequence = PlaybackServiceStart();
            else
                sequence = ExportServiceStart();
            m_connectBusy = false;
            result = sequence == 0 ? 0 : -4;
        } else {
            m_connecting = false;
            m_pSocket->abort();
            m_connectBusy = false;
            result = -3;
        }
    }
    m_lastConnectResult = result;
    if (result == 0 && m_connected)
        m_retryStep = 0;
    else if (result != -1 && m_retryStep > 0)
        ScheduleRetry();
    // An export is not retried, and a connection that never came up sends no disconnected():
    // without this its task would wait on a stream that never comes, holding the running slot.
    if (m_kind == KindExport && result < -1 && m_pCallback)
        m_pCallback->OnNotifyMessage(2, 0);
    return result;
}

void CRTSP4::ScheduleRetry()
{
    if (m_kind != KindLive || !m_opened || !m_pRetryTimer || m_retryStep >= kRetrySteps)
        return;
    int delay = kRetryDelaysMs[m_retryStep++];
    if (delay > 0)
        delay += QRandomGenerator::global()->bounded(kRetryJitterMs + 1);
    if (m_lastAttempt.isValid())
        delay = std::max(delay, int(kRetryMinGapMs - m_lastAttempt.elapsed()));
    m_pRetryTimer->start(std::max(delay, 0));
}

void CRTSP4::OnRetrySlot()
{
    // The checker's own retry, or the caller's Close, may have come first.
    if (!m_opened || m_connected || m_connecting || m_connectBusy)
        return;
    qCDebug(lcDp4Rtsp) << "CRTSP4" << GetURL().split('?').constFirst() << "sets up again, step" << m_retryStep;
    DoConnectSlot();
}

int CRTSP4::ServiceStart()
{
    return StartUp(KindLive);
}

int CRTSP4::StartUp(int kind)
{
    const bool replay = kind != KindLive;
    auto fail = [this](int code) {
        m_startDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
        m_pSocket->blockSignals(false);
        m_connecting = false;
        m_connected = false;
        m_pSocket->abort();
        ClearHttp();
        FailQueuedWrites();
        {
            QMutexLocker buffer(&m_bufferLock);
            m_receiveBuffer.clear();
        }
        ResetRequestState();
        return code;
    };
    // Closed while it connected: ended as a failed set-up is, so that no connection is left
    // marked connecting, which every later connect and retry would take for one under way.
    if (SetUpGivesUp())
        return fail(StartNotOpened);
    if (m_pSocket->state() != QAbstractSocket::ConnectedState)
        return StartOk;
    m_pSocket->blockSignals(true);
    m_streaming = false;
    m_authFailed = false;
    m_pauseCSeq = -1;
    // A camera that trickles its answers resets every single wait; this bounds them all.
    m_startDeadline.setRemainingTime(m_startUpLimitMs);

    if (m_target.transport == 2) {
        if (SendConfigGetSocket() != 0)
            return fail(StartNotOpened);
        if (SendConfigPostSocket() != 0)
            return fail(StartTunnelPost);
        QThread::usleep(200);
    }
    if ((replay ? SendReplayOptions() : SendOptions()) != 0)
        return fail(StartOptions);
    if ((replay ? SendReplayDescribe() : SendDescribe()) != 0)
        return fail(StartDescribe);

    // Frees the media of the previous connection: the back-channel copies what it needs and
    // sees the new generation. The receiver starts again as for a new session: its sequence,
    // parameter sets and picture size belonged to the old one.
    ++m_sdpGeneration;
    m_pRTP->Reset();
    ForgetSeek();
    m_sdp.SetSDP(m_response.body.constData(), size_t(m_response.body.size()));
    if (m_sdp.GetMediaCount() > 0) {
        m_pRTP->m_ssrcFilter = 0;
        for (int i = 0; i < m_sdp.GetMediaCount(); ++i) {
            m_sdp.GetMedia(i)->multicast = 0;
            m_sdp.GetMedia(i)->port = 0;
        }
    }
    if (m_target.transport == 1)
        m_interleaved = true;
    for (int i = 0; i < m_sdp.GetMediaCount(); ++i) {
        CSDP::_media_t *medium = m_sdp.GetMedia(i);
        if (!replay && std::strcmp(medium->mediaType, "application") == 0)
            continue;
        if (SendSetup(medium, quint16(medium->port)) != 0)
            return fail(StartSetup);
        if ((m_target.transport == 1 || m_target.transport == 2) && medium->ssrc == 0)
            medium->ssrc = uint32_t(QDateTime::currentSecsSinceEpoch()) + QRandomGenerator::global()->generate();
        if (!medium->sendOnly) {
            if (std::strcmp(medium->mediaType, "video") == 0)
                m_pRTP->m_videoSSRC = medium->ssrc;
            else if (std::strcmp(medium->mediaType, "audio") == 0)
                m_pRTP->m_audioSSRC = medium->ssrc;
        }
    }
    if (kind == KindLive) {
        // A live session is connected only once its PLAY was answered with 200.
        if (SendPlayLocked(1, 1, false, false, false, true) != 0)
            return fail(StartPlay);
    } else if (kind == KindSearch) {
        if (m_pCallback)
            m_pCallback->OnNotifyMessage(5, 0);
        // A refused jump leaves the session connected: the caller positions it again.
        SendPlayLocked(1, 1, true, false, false, true);
        m_playMode = 5;
    } else {
        m_playMode = 6;
    }
    m_startDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
    m_pSocket->blockSignals(false);
    m_lastRead = std::chrono::steady_clock::now();
    m_lowWater = 1; // a new connection's socket wakes at every byte
    m_rateBytes = 0;
    m_rateStart = m_lastRead;
    m_streaming = true;
    m_connecting = false;
    m_connected = true;
    // The server may have gone while the socket's signals were blocked.
    if (m_pSocket->state() != QAbstractSocket::ConnectedState)
        OnDisconnectedSlot();
    else if (m_pSocket->bytesAvailable() > 0 || !m_receiveBuffer.isEmpty())
        QMetaObject::invokeMethod(this, &CRTSP4::OnReadyReadSlot, Qt::QueuedConnection);
    return StartOk;
}

int CRTSP4::PlaybackServiceStart()
{
    return StartUp(KindSearch);
}

int CRTSP4::ExportServiceStart()
{
    return StartUp(KindExport);
}

int CRTSP4::DoDisconnectSlot()
{
    QMutexLocker close(&m_closeLock);
    QMutexLocker io(&m_ioLock);
    // A live session opened again since its close (a tile closed and shown again) keeps what the
    // set-up under way at the close has built: the connect queued behind this leaves a session
    // standing on the same target, and a new target is connected anew there. A replay is always
    // ended: it is opened again for another time.
    if (m_kind == KindLive && m_opened)
        return 0;
    if (m_pTunnel) {
        m_pTunnel->disconnectFromHost();
        if (m_pTunnel->state() != QAbstractSocket::UnconnectedState)
            m_pTunnel->waitForDisconnected(3000);
        m_pTunnel.reset();
    }
    if (m_pSocket) {
        m_pSocket->disconnectFromHost();
        if (m_pSocket->state() != QAbstractSocket::UnconnectedState)
            m_pSocket->waitForDisconnected(3000);
    }
    m_connecting = false;
    ResetRequestState();
    return 0;
}

bool CRTSP4::ExportReachedEnd() const
{
    QDateTime end;
    {
        QMutexLocker play(&m_playLock);
        end = m_playEnd;
    }
    // The range went out as the caller's wall-clock digits and comes back in the media times as
    // UTC; the last frame of a range starts less than a second before its end.
    const QDateTime endAsSent(end.date(), end.time(), Qt::UTC);
    return m_lastMediaTime.isValid() && endAsSent.isValid() && m_lastMediaTime.secsTo(endAsSent) <= 1;
}

void CRTSP4::OnDisconnectedSlot()
{
    // A server closes an export's connection when it has sent the range, and also when it goes
    // away: only the first is a finished export.
    if (m_kind == KindExport && m_pCallback)
        m_pCallback->OnNotifyMessage(ExportReachedEnd() ? 71 : 2, 0);
    m_connecting = false;
    m_connected = false;
    m_connectBusy = false;
    ResetRequestState();
    FailQueuedWrites();
    {
        // Bytes of the old connection must not be parsed as the start of a new one.
        QMutexLocker buffer(&m_bufferLock);
        m_receiveBuffer.clear();
    }
    // A live connection that was lost (not closed by its owner) starts the retry sequence.
    if (m_kind == KindLive && m_opened && m_retryStep == 0)
        ScheduleRetry();
}

void CRTSP4::OnReadyReadSlot()
{
    {
        QMutexLocker read(&m_readLock);
        if (!m_opened || !m_connected || !m_pSocket)
            return;
        const qint64 available = m_pSocket->bytesAvailable();
        qint64 taken = 0;
        if (available > 0) {
            m_lastRead = std::chrono::steady_clock::now();
            QMutexLocker buffer(&m_bufferLock);
            taken = AppendFromSocket(available);
        }
        ProcessData();
        if (m_kind == KindLive && m_streaming && !m_tunnelActive)
            PaceUnwantedReads(taken);
        QMutexLocker buffer(&m_bufferLock);
        // A burst once read (a stall, a large key frame) does not keep its room for ever.
        if (m_receiveBuffer.isEmpty() && m_receiveBuffer.capacity() > kKeptReceiveCapacity)
            m_receiveBuffer = QByteArray();
    }
    if (m_lastKeepAlive.isValid() && m_lastKeepAlive.elapsed() >= 11000) {
        OnKeepAlive();
        m_lastKeepAlive.start();
    }
}

void CRTSP4::PaceUnwantedReads(qint64 bytes)
{
    // The byte rate over the last half second or more.
    m_rateBytes += bytes;
    const auto now = std::chrono::steady_clock::now();
    const qint64 elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_rateStart).count();
    if (elapsed >= kRateWindowMs) {
        m_bytesPerSecond = m_rateBytes * 1000 / elapsed;
        m_rateBytes = 0;
        m_rateStart = now;
    }
    // A stream that nobody takes (the camera's other stream) need not wake this thread for
    // every packet: the socket wakes it once about kUnwantedBatchMs of the stream's bytes are in,
    // at most kUnwantedLowWater (a closed connection wakes it at once all the same). A stream
    // shown or asked for is read at every packet, so no live picture waits.
    // While the owner takes no frames at all (nothing shows them), the wait is longer still; the
    // owner wakes the session (WakeReads) once it takes frames again.
    int lowWater = 1;
    if (!IsFrameWanted()) {
        const bool idle = IsOwnerIdle();
        lowWater = int(std::clamp<qint64>(m_bytesPerSecond * (idle ? kIdleBatchMs : kUnwantedBatchMs) / 1000, 1,
                                          idle ? kIdleLowWater : kUnwantedLowWater));
    }
    if (lowWater == m_lowWater)
        return;
    const qintptr socket = m_pSocket->socketDescriptor();
    if (socket >= 0 && ::setsockopt(int(socket), SOL_SOCKET, SO_RCVLOWAT, &lowWater, sizeof(lowWater)) == 0)
        m_lowWater = lowWater;
}

qint64 CRTSP4::AppendFromSocket(qint64 available)
{
    // The socket's buffer is full when the kernel held more: the rest is read here too, without
    // a round of the event loop per buffer's worth.
    int pending = 0;
    const qintptr descriptor = m_pSocket->socketDescriptor();
    if (available < kReadBufferSize || descriptor < 0 || ::ioctl(int(descriptor), FIONREAD, &pending) != 0)
        pending = 0;
    // Straight behind what the last read left, into room that stays reserved (an empty
    // QByteArray without it frees its block): one copy and no block per read.
    const int kept = m_receiveBuffer.size();
    const qint64 wanted = std::min<qint64>(available + std::max(pending, 0), std::numeric_limits<int>::max() - kept);
    if (wanted <= 0)
        return 0;
    if (m_receiveBuffer.capacity() < kept + wanted)
        m_receiveBuffer.reserve(int(std::min<qint64>(std::numeric_limits<int>::max(), (kept + wanted) * 3 / 2)));
    m_receiveBuffer.resize(kept + int(wanted));
    char *into = m_receiveBuffer.data() + kept;
    qint64 read = std::max<qint64>(m_pSocket->read(into, std::min(available, wanted)), 0);
    if (read == available && wanted > read) {
        // The end of the stream and errors are left to the socket: its next read meets them too
        // and reports them as it reports every other.
        const ssize_t direct = ::recv(int(descriptor), into + read, size_t(wanted - read), MSG_DONTWAIT);
        if (direct > 0)
            read += direct;
    }
    m_receiveBuffer.resize(kept + int(read));
    return read;
}

void CRTSP4::OnKeepAlive()
{
    if (!m_opened || !m_connected || !m_pSocket || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return;
    // A replay caller holding the lock may be waiting for this thread to write its request;
    // that request keeps the session alive as well.
    if (!m_requestLock.tryLock())
        return;
    qCDebug(lcDp4Rtsp, "CTRSP timer start");
    ApplyRequestReset();
    SendKeepAlive();
    m_requestLock.unlock();
    qCDebug(lcDp4Rtsp, "CTRSP timer end");
}

void CRTSP4::OnReadTimeoutCheck()
{
    if (!m_opened || !m_connected || !m_streaming || !m_pSocket
        || m_pSocket->state() != QAbstractSocket::ConnectedState) {
        m_exportWatched = false;
        return;
    }
    if (m_kind == KindLive) {
        // A batch is as long as the rate measured before it: when the stream's rate falls (a
        // variable-rate camera whose scene went still) the socket would wait many times as long
        // for it, and the frames that came would count nowhere meanwhile. Once a batch's time
        // has passed, whatever came is read, and the next batch follows the new rate.
        QMutexLocker read(&m_readLock);
        const qint64 idle
            = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_lastRead)
                  .count();
        const int lowWater = 1;
        const qintptr socket = m_pSocket->socketDescriptor();
        if (m_lowWater > 1 && idle >= kIdleBatchMs && socket >= 0
            && ::setsockopt(int(socket), SOL_SOCKET, SO_RCVLOWAT, &lowWater, sizeof(lowWater)) == 0)
            m_lowWater = lowWater;
    }
    if (m_kind == KindExport) {
        // The export PLAY is sent from the caller's thread; its quiet time counts from the
        // first look that sees the range playing, not from the start-up before it.
        if (m_playMode != 7) {
            m_exportWatched = false;
            return;
        }
        const uint64_t frames = FramesDelivered();
        if (!m_exportWatched || frames != m_exportFrames) {
            m_exportWatched = true;
            m_exportFrames = frames;
            m_exportFrameAt = std::chrono::steady_clock::now();
            return;
        }
    }
    const auto since = m_kind == KindExport ? m_exportFrameAt : m_lastRead;
    const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
    if (quiet.count() < m_readTimeoutMsec.load())
        return;
    qCWarning(lcDp4Rtsp) << "CRTSP4" << GetURL().split('?').constFirst() << "received nothing for" << quiet.count()
                         << "ms; the connection is dropped";
    {
        QMutexLocker close(&m_closeLock);
        QMutexLocker io(&m_ioLock);
        m_pSocket->abort();
    }
    // Opened all the same: the owner's connection check sets the session up again.
    if (m_connected)
        OnDisconnectedSlot();
}

void CRTSP4::SocketStatusChange(QAbstractSocket::SocketState state)
{
    qCDebug(lcDp4Rtsp) << "CRTSP4" << GetURL().split('?').constFirst() << "socket state" << state;
}

void CRTSP4::SocketError(QAbstractSocket::SocketError error)
{
    qCDebug(lcDp4Rtsp) << "CRTSP4" << GetURL().split('?').constFirst() << "socket error" << error;
}

void CRTSP4::DoSendBufferSlot()
{
    QMutexLocker io(&m_ioLock);
    std::deque<std::shared_ptr<PendingWrite>> pending;
    {
        QMutexLocker buffer(&m_bufferLock);
        pending.swap(m_sendQueue);
        m_queuedBytes = 0;
        for (const auto &write : pending)
            write->state = PendingWrite::Taken;
    }
    if (pending.empty())
        return;
    QTcpSocket *target = m_pTunnel ? m_pTunnel.get() : m_pSocket;
    std::vector<bool> written;
    for (const auto &write : pending) {
        bool ok = m_opened && target && target->state() == QAbstractSocket::ConnectedState;
        // A connection that does not drain takes no more audio; requests still go.
        if (ok && !write->request && target->bytesToWrite() + write->bytes.size() > kSendLimit)
            ok = false;
        // Audio built for an earlier connection carries that connection's channel and SSRC.
        if (ok && !write->request && write->generation != m_sdpGeneration)
            ok = false;
        written.push_back(ok && WriteNow(write->bytes, false));
    }
    {
        QMutexLocker buffer(&m_bufferLock);
        for (size_t i = 0; i < pending.size(); ++i)
            pending[i]->state = written[i] ? PendingWrite::Written : PendingWrite::Failed;
    }
    m_sendDone.wakeAll();
}

void CRTSP4::FailQueuedWrites()
{
    {
        QMutexLocker buffer(&m_bufferLock);
        for (const auto &write : m_sendQueue)
            write->state = PendingWrite::Failed;
        m_sendQueue.clear();
        m_queuedBytes = 0;
    }
    m_sendDone.wakeAll();
}

bool CRTSP4::WriteThroughSession(const QByteArray &bytes, bool request, int generation)
{
    auto write = std::make_shared<PendingWrite>();
    write->bytes = bytes;
    write->request = request;
    write->generation = generation;
    QMutexLocker buffer(&m_bufferLock);
    if (m_queuedBytes + bytes.size() > kSendLimit)
        return false;
    m_sendQueue.push_back(write);
    m_queuedBytes += bytes.size();
    emit DoSendBuffer();
    QDeadlineTimer deadline(kQueuedWriteWaitMs);
    while (write->state == PendingWrite::Queued || write->state == PendingWrite::Taken) {
        m_sendDone.wait(&m_bufferLock, QDeadlineTimer(50));
        if (write->state != PendingWrite::Queued)
            continue; // once taken, the write is under way and ends soon
        // A connection being replaced or closed takes nothing more.
        if (!deadline.hasExpired() && m_opened && !m_connectBusy)
            continue;
        // Not taken in time: it must not go out after the caller was told it failed.
        const auto it = std::find(m_sendQueue.begin(), m_sendQueue.end(), write);
        if (it != m_sendQueue.end()) {
            m_sendQueue.erase(it);
            m_queuedBytes -= bytes.size();
        }
        return false;
    }
    return write->state == PendingWrite::Written;
}

bool CRTSP4::WriteNow(const QByteArray &data, bool waitWritten)
{
    // The tunnel's POST leg carries Base64 only, requests and back-channel packets alike: the
    // server decodes the leg as one Base64 text.
    QByteArray bytes = data;
    if (m_tunnelActive) {
        char *encoded = base64_encode(data.constData(), unsigned(data.size()));
        if (!encoded)
            return false;
        bytes = QByteArray(encoded);
        std::free(encoded);
    }
    QTcpSocket *target = m_pTunnel ? m_pTunnel.get() : m_pSocket;
    if (!target)
        return false;
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = target->write(bytes.constData() + written, bytes.size() - written);
        if (n < 1)
            return false;
        written += n;
    }
    if (!waitWritten) {
        target->flush();
        return true;
    }
    return target->waitForBytesWritten(30000) || target->bytesToWrite() == 0;
}

// ---------------------------------------------------------------------------------------------
// Requests

bool CRTSP4::Format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(m_request, sizeof m_request, format, args);
    va_end(args);
    if (n < 0 || n >= int(sizeof m_request)) {
        qCDebug(lcDp4Rtsp, "CRTSP4: request longer than %d bytes refused", int(sizeof m_request));
        m_requestLength = 0;
        return false;
    }
    m_requestLength = n;
    return true;
}

bool CRTSP4::Send(const char *data, long long length)
{
    ++m_cseq;
    if (SetUpGivesUp() || length <= 0)
        return false;
    const QByteArray bytes(data, int(length));
    // The sockets, the tunnel flag and the streaming state are the session thread's.
    if (QThread::currentThread() != thread())
        return WriteThroughSession(bytes, true);
    // While streaming, the session's own requests (keep-alive) must not hold the stream up.
    return WriteNow(bytes, !m_streaming);
}

int CRTSP4::DoTransaction(CSDP::_media_t *medium)
{
    // Away from the session thread the response is the stream parser's, like a streaming one.
    const bool streaming = m_streaming || QThread::currentThread() != thread();
    if (!m_responseDone) {
        m_pending = true;
        if (!Send(m_request, m_requestLength))
            return -1;
        if (streaming) {
            m_pending = false;
            m_awaiting = false;
        } else {
            m_awaiting = true;
        }
        m_responseDone = false;
    }
    if (streaming || !m_awaiting)
        return 0;
    m_responseDone = false;
    const int result = ReceiveResponse(medium);
    m_pending = m_awaiting = m_responseDone = false;
    return result;
}

int CRTSP4::ReceiveResponse(CSDP::_media_t *medium)
{
    int result = 0;
    if (!m_responseDone) {
        // A response may already be buffered behind the previous one.
        result = ProcessResponse(medium);
        if (result != RtspWire::Incomplete)
            m_responseDone = true;
        int failedWaits = 0;
        while (!m_responseDone) {
            if (!m_pSocket && !m_pTunnel)
                return -1;
            QTcpSocket *socket = m_pSocket;
            if (socket->bytesAvailable() == 0 || m_startDeadline.hasExpired()) {
                if (m_startDeadline.hasExpired() || !socket->waitForReadyRead(kWaitMs)) {
                    ++failedWaits;
                    if (failedWaits >= kWaits || SetUpGivesUp() || socket->state() != QAbstractSocket::ConnectedState
                        || m_startDeadline.hasExpired()) {
                        m_connecting = false;
                        socket->abort();
                        m_pending = m_awaiting = m_responseDone = false;
                        return -2;
                    }
                    continue;
                }
            }
            failedWaits = 0;
            {
                QMutexLocker buffer(&m_bufferLock);
                AppendFromSocket(socket->bytesAvailable());
            }
            result = ProcessResponse(medium);
            if (result != RtspWire::Incomplete)
                m_responseDone = true;
        }
    }
    m_pending = m_awaiting = m_responseDone = false;
    return result;
}

int CRTSP4::ProcessResponse(CSDP::_media_t *medium)
{
    QMutexLocker buffer(&m_bufferLock);
    int consumed = 0;
    const int result = RtspWire::ParseResponse(m_receiveBuffer.constData(), m_receiveBuffer.size(), m_response, &m_sdp,
                                               medium, &consumed);
    if (result != RtspWire::Incomplete)
        m_receiveBuffer.remove(0, consumed);
    m_lastStatus = m_response.lastStatus;
    return result;
}

int CRTSP4::ProcessData()
{
    // The receive buffer is read and consumed only by the session thread; RTP payloads are
    // handed on in place.
    RtspWire::StreamCallbacks callbacks;
    callbacks.onPacket = [this](int channel, const char *data, int length) { OnStreamPacket(channel, data, length); };
    callbacks.onRtpInfo = [this](int cseq, const QByteArray &rtpInfo) { OnSeekAnswered(cseq, &rtpInfo); };
    callbacks.onResponse = [this](int cseq) {
        // Answers come in order: one to the PAUSE or to a later request ends its drop.
        int pause = m_pauseCSeq.load();
        if (pause >= 0 && cseq >= pause)
            m_pauseCSeq.compare_exchange_strong(pause, -1);
        OnSeekAnswered(cseq, nullptr);
        if (cseq >= 0 && cseq == m_previewCSeq) {
            if (m_pCallback)
                m_pCallback->OnNotifyMessage(5, 0);
            qCDebug(lcDp4Rtsp, "********** ERROR: Clearbuffer");
        }
    };
    return RtspWire::ParseStreaming(m_receiveBuffer, &m_resyncCount, callbacks);
}

void CRTSP4::OnStreamPacket(int channel, const char *data, int length)
{
    int pause = m_pauseCSeq.load();
    if (pause >= 0) {
        if (SteadyMs() - m_pauseSentMs.load() <= kSeekAnswerWaitMs)
            return;
        m_pauseCSeq.compare_exchange_strong(pause, -1);
    }
    const int seek = m_seekCSeq.load();
    if (seek >= 0 && SteadyMs() - m_seekSentMs.load() > kSeekAnswerWaitMs)
        OnSeekAnswered(seek, nullptr);
    if (m_seekCSeq.load() < 0) {
        DeliverPacket(channel, data, length);
        return;
    }
    // Until the answer says where the new place begins. A server that never answers does not
    // make the hold grow without end: the oldest packets, the likeliest of the place left, go.
    m_heldPackets.emplace_back(channel, QByteArray(data, length));
    m_heldBytes += length;
    while (m_heldBytes > kMaxHeldBytes && !m_heldPackets.empty()) {
        m_heldBytes -= m_heldPackets.front().second.size();
        m_heldPackets.pop_front();
    }
}

void CRTSP4::DeliverPacket(int channel, const char *data, int length)
{
    const auto first = m_firstSequence.find(channel);
    if (first != m_firstSequence.end()) {
        if (length < 4)
            return;
        const uint16_t sequence = uint16_t(uint8_t(data[2]) << 8 | uint8_t(data[3]));
        // Serial number order (RFC 1982), as RTP sequence numbers wrap.
        if (int16_t(uint16_t(sequence - first->second)) < 0)
            return;
        m_firstSequence.erase(first);
    }
    if (m_pRTP)
        m_pRTP->OnReceive(data, unsigned(length));
}

void CRTSP4::OnSeekAnswered(int cseq, const QByteArray *rtpInfo)
{
    int expected = cseq;
    if (cseq < 0 || !m_seekCSeq.compare_exchange_strong(expected, -1))
        return;
    m_firstSequence.clear();
    if (rtpInfo) {
        for (int i = 0; i < m_sdp.GetMediaCount(); ++i) {
            const CSDP::_media_t *media = m_sdp.GetMedia(i);
            uint16_t sequence = 0;
            if (media->interleaved[0] >= 0
                && RtspWire::RtpInfoSequence(*rtpInfo, QByteArray::fromStdString(media->control), &sequence))
                m_firstSequence[media->interleaved[0]] = sequence;
        }
    }
    std::deque<std::pair<int, QByteArray>> held;
    held.swap(m_heldPackets);
    m_heldBytes = 0;
    for (const auto &packet : held)
        DeliverPacket(packet.first, packet.second.constData(), packet.second.size());
}

void CRTSP4::ForgetSeek()
{
    m_seekCSeq = -1;
    m_heldPackets.clear();
    m_heldBytes = 0;
    m_firstSequence.clear();
}

void CRTSP4::MakeAuthoriation(const char *user, const char *password)
{
    m_authLine = RtspWire::BasicLine(QByteArray(user), QByteArray(password));
}

void CRTSP4::MakeAuthoriationFiled(const char *method, const QByteArray &uri)
{
    if (m_response.challenge.scheme != "Digest")
        return;
    const QByteArray cnonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    m_authLine = RtspWire::DigestLine(method, uri.isEmpty() ? m_target.url : uri, m_target.user, m_target.password,
                                      m_response.challenge, ++m_nonceCount, cnonce);
}

int CRTSP4::TransactWithAuth(const std::function<bool()> &build, const char *method, bool basicFirst,
                             const QByteArray &uri)
{
    Q_UNUSED(basicFirst);
    MakeAuthoriationFiled(method, uri);
    if (!build())
        return -1;
    int result = DoTransaction(nullptr);
    if (result != RtspWire::AuthRequired)
        return result;
    // One more try with the answer to the challenge just received.
    const QByteArray sentLine = m_authLine;
    if (m_response.challenge.scheme == "Digest") {
        MakeAuthoriationFiled(method, uri);
    } else if (m_response.challenge.scheme == "Basic") {
        MakeAuthoriation(m_target.user.constData(), m_target.password.constData());
        if (m_authLine == sentLine) {
            m_authFailed = true;
            return result; // these credentials were refused already
        }
    } else {
        m_authFailed = true;
        return result;
    }
    if (m_authLine.isEmpty() || !build())
        return -1;
    result = DoTransaction(nullptr);
    if (result == RtspWire::AuthRequired)
        m_authFailed = true;
    return result;
}

int CRTSP4::SendOptions()
{
    auto build = [this]() {
        const QByteArray &url = m_target.url;
        if (m_opened)
            return Format("OPTIONS %s RTSP/1.0\r\nCSeq: %u\r\n%s%sUser-agent: %s\r\n\r\n", url.constData(), m_cseq,
                          m_response.sessionLine.constData(), m_authLine.constData(), m_userAgent.constData());
        return Format("OPTIONS %s RTSP/1.0\r\nCSeq: %u\r\nUser-agent: %s\r\n\r\n", url.constData(), m_cseq,
                      m_userAgent.constData());
    };
    if (m_interleaved) {
        MakeAuthoriationFiled("OPTIONS");
        if (!build())
            return -1;
        m_pending = true;
        if (!Send(m_request, m_requestLength))
            return -1;
        if (!m_streaming)
            ReceiveResponse(nullptr);
        m_pending = false;
        return 0;
    }
    return TransactWithAuth(build, "OPTIONS", true);
}

int CRTSP4::SendKeepAlive()
{
    return m_kind == KindLive ? SendOptions() : SendReplayOptions();
}

int CRTSP4::SendDescribe()
{
    auto build = [this]() {
        return Format("DESCRIBE %s RTSP/1.0\r\nCSeq: %u\r\nAccept: application/sdp\r\n%s%sUser-agent: %s\r\n\r\n",
                      m_target.url.constData(), m_cseq, m_authLine.constData(),
                      m_backChannel ? "Require: www.onvif.org/ver20/backchannel\r\n" : "", m_userAgent.constData());
    };
    const int result = TransactWithAuth(build, "DESCRIBE", false);
    if (result == 0 && m_response.body.isEmpty())
        return -1; // no description to set up
    return result;
}

int CRTSP4::SendSetup(CSDP::_media_t *medium, unsigned short port)
{
    if (!medium)
        return -1;
    // A medium without a control attribute is set up on the session URL.
    const QByteArray control = medium->control.empty() ? m_target.url : QByteArray(medium->control.c_str());
    char interleaved[64] = "";
    if (m_interleaved)
        std::snprintf(interleaved, sizeof interleaved, "interleaved=%d-%d\r\n", medium->index, medium->index + 1);
    auto build = [&]() {
        char head[8192];
        const int n = std::snprintf(head, sizeof head, "SETUP %s RTSP/1.0\r\nCSeq: %u\r\n%sTransport: RTP/AVP/%s;%s;%s",
                                    control.constData(), m_cseq, m_response.sessionLine.constData(),
                                    m_interleaved ? "TCP" : "UDP", "unicast", interleaved);
        if (n < 0 || n >= int(sizeof head))
            return false;
        if (m_interleaved)
            return Format("%s%sUser-Agent: %s\r\n\r\n", head, m_authLine.constData(), m_userAgent.constData());
        return Format("%sclient_port=%u-%u\r\n%sUser-Agent: %s\r\n\r\n", head, unsigned(port), unsigned(port) + 1,
                      m_authLine.constData(), m_userAgent.constData());
    };
    MakeAuthoriationFiled("SETUP");
    if (!build())
        return -1;
    int result = DoTransaction(medium);
    if (result == RtspWire::AuthRequired && m_response.challenge.scheme == "Digest") {
        MakeAuthoriationFiled("SETUP");
        if (!build())
            return -1;
        result = DoTransaction(medium);
    }
    if (result == RtspWire::AuthRequired)
        m_authFailed = true;
    return result;
}

int CRTSP4::SendPlay(int direction, int speed, bool jump, bool preview, bool exportRange)
{
    QMutexLocker request(&m_requestLock);
    ApplyRequestReset();
    return SendPlayLocked(direction, speed, jump, preview, exportRange, false);
}

int CRTSP4::SendPlayLocked(int direction, int speed, bool jump, bool preview, bool exportRange, bool startUp)
{
    if (m_kind == KindLive) {
        auto build = [this]() {
            return Format("PLAY %s RTSP/1.0\r\nCSeq: %u\r\n%sUser-agent: %s\r\n%sRange: npt=0.000-\r\n\r\n",
                          m_target.url.constData(), m_cseq, m_response.sessionLine.constData(), m_userAgent.constData(),
                          m_authLine.constData());
        };
        MakeAuthoriationFiled("PLAY");
        if (!build())
            return -1;
        m_previewCSeq = -1;
        if (startUp) {
            // Interleaved or not, the start-up reads the answer before the stream: a camera that
            // refuses the PLAY (a path it does not serve, a session it forgot) sends no video.
            int result = DoTransaction(nullptr);
            if (result == RtspWire::AuthRequired && m_response.challenge.scheme == "Digest") {
                MakeAuthoriationFiled("PLAY");
                if (!build())
                    return -1;
                result = DoTransaction(nullptr);
            }
            if (result == RtspWire::AuthRequired)
                m_authFailed = true;
            if (result != 0)
                qCWarning(lcDp4Rtsp).noquote()
                    << "CRTSP4" << GetURL().split('?').constFirst() << "PLAY refused, status" << m_lastStatus.load();
            return result;
        }
    } else {
        // The start-up PLAY goes out before the session is marked connected.
        if (!startUp && !m_connected)
            return -1;
        const bool previewForm = preview && !jump;
        const bool exportForm = !jump && !preview && exportRange;
        MakeSubUri(exportForm);
        const QByteArray uri = ReplayUri();
        MakeAuthoriationFiled("PLAY", uri);
        const QByteArray rate = RateControl(speed, jump, preview, exportRange).toLatin1();
        const QByteArray frames = Frames(direction, speed, jump, preview).toLatin1();
        const QByteArray scale = Scale(direction, speed, jump, preview).toLatin1();
        const int refresh = Refresh(preview ? 1 : 0, jump, preview);
        const unsigned cseq = m_cseq;
        bool built;
        if (previewForm)
            built = Format("PLAY %s RTSP/1.0\r\nCSeq: %u\r\n%sUser-Agent: %s\r\n%sConnection: Keep-Alive\r\n"
                           "Content-Length: 0\r\nRequire: onvif-replay\r\nRange: clock=%s-\r\nRate-Control: %s\r\n"
                           "Frames: %s\r\nScale: %s\r\nRefresh: %d\r\n\r\n",
                           uri.constData(), cseq, m_response.sessionLine.constData(), m_userAgent.constData(),
                           m_authLine.constData(), m_clockStart.constData(), rate.constData(), frames.constData(),
                           scale.constData(), refresh);
        else if (exportForm)
            built = Format("PLAY %s RTSP/1.0\r\nCSeq: %u\r\n%sUser-agent: %s\r\n%sConnection: Keep-Alive\r\n"
                           "Content-Length: 0\r\nRequire: onvif-replay\r\nRange: clock=%s-%s\r\nRate-Control: %s\r\n"
                           "Refresh: %d\r\nFrames: %s\r\nScale: %s\r\n\r\n",
                           uri.constData(), cseq, m_response.sessionLine.constData(), m_userAgent.constData(),
                           m_authLine.constData(), m_clockStart.constData(), m_clockEnd.constData(), rate.constData(),
                           refresh, frames.constData(), scale.constData());
        else
            built = Format("PLAY %s RTSP/1.0\r\nCSeq: %u\r\n%sUser-agent: %s\r\n%sConnection: Keep-Alive\r\n"
                           "Content-Length: 0\r\nRequire: onvif-replay\r\nRange: clock=%s-\r\nRate-Control: %s\r\n"
                           "Refresh: %d\r\nFrames: %s\r\nScale: %s\r\n\r\n",
                           uri.constData(), cseq, m_response.sessionLine.constData(), m_userAgent.constData(),
                           m_authLine.constData(), m_clockStart.constData(), rate.constData(), refresh,
                           frames.constData(), scale.constData());
        if (!built)
            return -1;
        m_previewCSeq = previewForm ? int(cseq) : -1;
        // Set before the request goes out, so that its answer cannot come first; only where the
        // stream parser reads that answer (interleaved, or the tunnel while streaming).
        if ((m_interleaved || m_streaming || QThread::currentThread() != thread()) && !m_timeJumpPlay) {
            m_seekSentMs = SteadyMs();
            m_seekCSeq = int(cseq);
        }
    }
    // The seek a request that did not go out would have begun.
    const auto unsent = [this]() {
        int sent = int(m_cseq) - 1;
        m_seekCSeq.compare_exchange_strong(sent, -1);
    };
    if (m_interleaved) {
        m_pending = true;
        if (!Send(m_request, m_requestLength)) {
            unsent();
            return -1;
        }
        m_pending = false;
        QMutexLocker play(&m_playLock);
        m_playStart = QDateTime(m_playStart.date(), m_playStart.time(), Qt::UTC);
        m_playStartSecs = m_playStart.toSecsSinceEpoch();
        return 0;
    }
    const int result = DoTransaction(nullptr);
    if (result == -1)
        unsent();
    return result;
}

int CRTSP4::SendPause(bool keepPosition)
{
    Q_UNUSED(keepPosition);
    QMutexLocker request(&m_requestLock);
    ApplyRequestReset();
    if (!m_connected)
        return -1;
    if (m_kind == KindLive)
        return -2;
    if (m_playMode == 0)
        return 0;
    MakeSubUri(false);
    const QByteArray uri = ReplayUri();
    MakeAuthoriationFiled("PAUSE", uri);
    const int cseq = int(m_cseq);
    if (!Format("PAUSE %s RTSP/1.0\r\nCSeq: %u\r\n%sUser-agent: %s\r\n%sConnection: Keep-Alive\r\nContent-Length: 0\r\n"
                "Require: onvif-replay\r\nRange: clock=%s-\r\nRate-Control: no\r\n\r\n",
                uri.constData(), m_cseq, m_response.sessionLine.constData(), m_userAgent.constData(),
                m_authLine.constData(), m_clockStart.constData()))
        return -1;
    // Before the request goes out, so that its answer cannot come first: what the server sends
    // until it answers is of the place paused at.
    if (m_kind == KindSearch && m_interleaved) {
        m_pauseSentMs = SteadyMs();
        m_pauseCSeq = cseq;
    }
    if (m_interleaved) {
        m_pending = true;
        const bool sent = Send(m_request, m_requestLength);
        m_pending = false;
        if (!sent) {
            int expected = cseq;
            m_pauseCSeq.compare_exchange_strong(expected, -1);
        }
        return sent ? 0 : -3;
    }
    return DoTransaction(nullptr);
}

int CRTSP4::SendStep(const QDateTime &at, int direction)
{
    Q_UNUSED(at);
    if (m_kind != KindSearch)
        return -1;
    return SendPlay(direction, 1, true, false, false);
}

int CRTSP4::SendTimeJump(int direction)
{
    if (m_kind != KindSearch)
        return -1;
    if (m_pCallback)
        m_pCallback->OnNotifyMessage(5, 0);
    // A time jump passes only the frames of its start's second (UpdateReceivedTime), which the
    // packet filter of a jump would take for the place left when the server's RTP-Info names a
    // later packet than the new place's first (GStreamer's server names the next one it sends,
    // having sent some already): a time jump is not filtered.
    m_timeJumpPlay = true;
    SendPlay(direction, 1, true, false, false);
    m_timeJumpPlay = false;
    return 0;
}

int CRTSP4::SendExportPlay()
{
    if (m_kind != KindExport)
        return -1;
    SendPlay(1, 1, false, false, true);
    return 0;
}

QByteArray CRTSP4::ClockText(const QDateTime &at)
{
    // The date and time as the caller gave them, without a time-zone conversion.
    const QDate date = at.date();
    const QTime time = at.time();
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.000Z", date.year(), date.month(), date.day(),
                  time.hour(), time.minute(), time.second());
    return QByteArray(text);
}

QString CRTSP4::MakeSubUri(bool exportRange)
{
    m_subUri = "1/20160502/121954/1/to/recording";
    QMutexLocker play(&m_playLock);
    m_clockStart = ClockText(m_playStart);
    if (exportRange)
        m_clockEnd = ClockText(m_playEnd);
    return QString::fromLatin1(m_subUri);
}

QString CRTSP4::MakePlayClock()
{
    QMutexLocker play(&m_playLock);
    m_clockStart = ClockText(m_playStart);
    return QString::fromLatin1(m_clockStart);
}

QByteArray CRTSP4::ReplayUri()
{
    return m_target.url + '/' + m_subUri;
}

QString CRTSP4::RateControl(int speed, bool jump, bool preview, bool exportRange)
{
    Q_UNUSED(speed);
    return QLatin1String(!jump && (preview || exportRange) ? "no" : "yes");
}

QString CRTSP4::Frames(int direction, int speed, bool jump, bool preview)
{
    if (preview)
        return QStringLiteral("intra");
    if (jump && direction == -1)
        return QStringLiteral("intra");
    if (jump && direction == 1)
        return QStringLiteral("all");
    if (direction == 1 && speed < 2)
        return QStringLiteral("all");
    return QStringLiteral("intra");
}

QString CRTSP4::Scale(int direction, int speed, bool jump, bool preview)
{
    static const char *const forward[] = {"0.1", "1.0", "2.0", "3.0", "4.0"};
    static const char *const backward[] = {"-0.1", "-1.0", "-2.0", "-3.0", "-4.0"};
    if (preview)
        return QStringLiteral("0");
    const char *const *table = direction == 1 ? forward : backward;
    if (jump)
        return QLatin1String(table[0]);
    return QLatin1String(table[qBound(1, speed, 4)]);
}

int CRTSP4::Refresh(int refresh, bool jump, bool preview)
{
    Q_UNUSED(jump);
    Q_UNUSED(preview);
    return refresh;
}

int CRTSP4::SendReplayOptions()
{
    MakeSubUri(false);
    const QByteArray uri = ReplayUri();
    auto build = [this, uri]() {
        if (m_opened)
            return Format("OPTIONS %s RTSP/1.0\r\nCSeq: %u\r\n%sUser-Agent: %s\r\n%sConnection: Keep-Alive\r\n"
                          "Content-Length: 0\r\nRequire: onvif-replay\r\n\r\n",
                          uri.constData(), m_cseq, m_response.sessionLine.constData(), m_userAgent.constData(),
                          m_authLine.constData());
        return Format("OPTIONS %s RTSP/1.0\r\nCSeq: %u\r\nUser-Agent: %s\r\n\r\n", uri.constData(), m_cseq,
                      m_userAgent.constData());
    };
    if (m_interleaved) {
        MakeAuthoriationFiled("OPTIONS", uri);
        if (!build())
            return -1;
        m_pending = true;
        if (!Send(m_request, m_requestLength))
            return -1;
        // Before streaming its response is read here, so that it cannot be taken for the
        // response to the next request.
        if (!m_streaming)
            ReceiveResponse(nullptr);
        m_pending = false;
        return 0;
    }
    return TransactWithAuth(build, "OPTIONS", false, uri);
}

int CRTSP4::SendReplayDescribe()
{
    MakeSubUri(false);
    const QByteArray uri = ReplayUri();
    auto build = [this, uri]() {
        return Format("DESCRIBE %s RTSP/1.0\r\nCSeq: %u\r\nAccept: application/sdp\r\n%sUser-agent: %s\r\n\r\n",
                      uri.constData(), m_cseq, m_authLine.constData(), m_userAgent.constData());
    };
    const int result = TransactWithAuth(build, "DESCRIBE", false, uri);
    if (result == 0 && m_response.body.isEmpty())
        return -1;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Audio back-channel

bool CRTSP4::CopyAudioTarget()
{
    m_audio = AudioTarget();
    m_audio.generation = m_sdpGeneration;
    CSDP::_media_t *medium = GetMedia("audio");
    if (!medium)
        return false;
    m_audio.channel = medium->interleaved[0] >= 0 ? medium->interleaved[0] : medium->index;
    m_audio.payloadType = medium->formats.empty() ? 0 : medium->formats.front() & 0x7F;
    m_audio.codec = medium->codec;
    m_audio.rate = medium->rate;
    m_audio.ssrc = medium->ssrc;
    m_audio.transport = m_target.transport;
    return true;
}

bool CRTSP4::InitSendAudio()
{
    QMutexLocker audio(&m_audioLock);
    m_audioReady = false;
    // The description is the session thread's while it starts up (bounded, but long).
    if (!m_requestLock.tryLock(kQueuedWriteWaitMs))
        return false;
    const bool found = CopyAudioTarget();
    m_requestLock.unlock();
    if (!found)
        return false;
    m_audioSequence = 0;
    m_audioTimestamp = 0;
    m_audioReady = true;
    return true;
}

uint32_t CRTSP4::AudioSamples(int codec, int rate, unsigned long length)
{
    // RTP time counts samples: one per byte for G.711, a frame of 1024 for AAC, two bytes a
    // sample for 16-bit linear audio, and for G.726 eight bits over its 2 to 5 bits a sample
    // (its rate is the bit rate at 8000 samples a second; 32 kbit/s when it is not given).
    switch (codec) {
    case CSDP::CodecAAC:
        return 1024;
    case CSDP::CodecLinear:
        return uint32_t(length / 2);
    case CSDP::CodecG726: {
        const int bits = rate >= 16000 && rate <= 40000 ? rate / 8000 : 4;
        return uint32_t(length * 8 / unsigned(bits));
    }
    default:
        return uint32_t(length);
    }
}

long CRTSP4::SendAudio(const void *data, unsigned long length)
{
    QMutexLocker audio(&m_audioLock);
    if (!m_audioReady || !data)
        return -1;
    if (m_audio.generation != m_sdpGeneration) {
        // The session reconnected and described itself again: channel and SSRC are new. While
        // it starts up the description is being rewritten, and nothing can be sent anyway.
        if (!m_requestLock.tryLock())
            return -1;
        const bool found = CopyAudioTarget();
        m_requestLock.unlock();
        if (!found) {
            m_audioReady = false;
            return -1;
        }
    }
    if (m_audio.transport == 0 || m_audio.transport == 3)
        return 0;
    if (QDateTime::currentSecsSinceEpoch() - m_lastReceiveTime > 3)
        return -1; // the camera has gone quiet: the connection is not trusted with audio
    if (length == 0 || length > 0xFFFF - 12)
        return -1;
    if (!m_opened || !m_connected)
        return -1;

    RTPPacket::_PACKEINFO_T info;
    info.interleaved = 1;
    info.channel = uint8_t(m_audio.channel);
    info.payloadType = uint8_t(m_audio.payloadType);
    info.payload = data;
    info.payloadLength = uint32_t(length);
    // Sequence and time move on only for packets that went out.
    info.sequence = uint16_t(m_audioSequence);
    info.timestamp = m_audioTimestamp;
    info.ssrc = m_audio.ssrc;
    unsigned int size = 0;
    unsigned char *packet = RTPPacket::CreateRTPPacket(&info, &size);
    if (!packet)
        return -1;
    const QByteArray bytes(reinterpret_cast<const char *>(packet), int(size));
    delete[] packet;

    // Written by the session thread, which owns the socket; on it, directly.
    const bool written = QThread::currentThread() == thread() ? WriteNow(bytes, false)
                                                              : WriteThroughSession(bytes, false, m_audio.generation);
    if (!written)
        return -1;
    ++m_audioSequence;
    m_audioTimestamp = m_audioTimestamp + AudioSamples(m_audio.codec, m_audio.rate, length);
    return long(size);
}

// ---------------------------------------------------------------------------------------------
// HTTP tunnel

void CRTSP4::InitHttp()
{
    ClearHttp();
    m_pTunnel.reset(new QTcpSocket);
}

void CRTSP4::ClearHttp()
{
    if (m_pTunnel) {
        m_pTunnel->abort();
        m_pTunnel.reset();
    }
    m_tunnelActive = false;
}

int CRTSP4::SendConfigGetSocket()
{
    // 24-byte seed: seconds, milliseconds, a process-wide counter, four random bytes.
    unsigned char seed[24];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const quint64 seconds = quint64(now / 1000);
    const qint64 millis = now % 1000;
    const quint32 counter = quint32(g_cookieCounter.fetchAndAddOrdered(1) + 1);
    const quint32 random = QRandomGenerator::global()->generate();
    std::memcpy(seed, &seconds, 8);
    std::memcpy(seed + 8, &millis, 8);
    std::memcpy(seed + 16, &counter, 4);
    std::memcpy(seed + 20, &random, 4);
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, seed, sizeof seed);
    HASH digest;
    MD5Final(digest, &context);
    HASHHEX hex;
    CvtHex(digest, hex);
    {
        QMutexLocker lock(&m_urlLock);
        m_cookie = QByteArray(hex, 17);
    }
    const QByteArray path = RtspWire::TunnelPath(m_target.url);
    const auto get = [&]() {
        if (!Format("GET %s HTTP/1.0\r\n%sUser-Agent: %s\r\nx-sessioncookie: %s\r\nAccept: "
                    "application/x-rtsp-tunnelled\r\nPragma: no-cache\r\nCache-Control: no-cache\r\n\r\n",
                    path.constData(), m_authLine.constData(), m_userAgent.constData(), m_cookie.constData()))
            return -1;
        m_pending = true;
        if (!Send(m_request, m_requestLength))
            return -1;
        m_awaiting = true;
        return ReceiveResponse(nullptr);
    };
    int result = get();
    if (result == RtspWire::AuthRequired) {
        // A camera's web port guards its tunnel with the login: the challenge is answered once,
        // Digest or Basic as on the RTSP requests, on a new connection (the refused one is
        // closed by HTTP/1.0).
        const QByteArray sentLine = m_authLine;
        if (m_response.challenge.scheme == "Digest")
            MakeAuthoriationFiled("GET", path);
        else if (m_response.challenge.scheme == "Basic")
            MakeAuthoriation(m_target.user.constData(), m_target.password.constData());
        if (m_authLine.isEmpty() || (m_response.challenge.scheme == "Basic" && m_authLine == sentLine)
            || !ReconnectGetLeg()) {
            m_authFailed = true;
            return -1;
        }
        result = get();
        if (result == RtspWire::AuthRequired) {
            m_authFailed = true;
            return -1;
        }
    }
    return result == -2 ? -2 : (result == RtspWire::Error || result == -1 ? -1 : 0);
}

bool CRTSP4::ReconnectGetLeg()
{
    m_pSocket->abort();
    {
        QMutexLocker buffer(&m_bufferLock);
        m_receiveBuffer.clear();
    }
    m_pSocket->connectToHost(m_target.host, m_target.port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    for (int i = 0; i < kWaits && !SetUpGivesUp(); ++i) {
        if (m_pSocket->waitForConnected(kWaitMs))
            return true;
        if (m_pSocket->state() == QAbstractSocket::UnconnectedState)
            break;
    }
    return false;
}

int CRTSP4::SendConfigPostSocket()
{
    InitHttp();
    g_postCounter.fetchAndAddOrdered(1);
    m_pTunnel->connectToHost(m_target.host, m_target.port, QIODevice::WriteOnly, QAbstractSocket::AnyIPProtocol);
    bool connected = false;
    for (int i = 0; i < kWaits && !SetUpGivesUp(); ++i) {
        if (m_pTunnel->waitForConnected(kWaitMs)) {
            connected = true;
            break;
        }
        if (m_pTunnel->state() == QAbstractSocket::UnconnectedState)
            break;
    }
    if (!connected)
        return -1;
    const QByteArray path = RtspWire::TunnelPath(m_target.url);
    // A Digest login of the GET leg is answered again for this request (its own method and count).
    if (m_response.challenge.scheme == "Digest" && !m_authLine.isEmpty())
        MakeAuthoriationFiled("POST", path);
    if (!Format("POST %s HTTP/1.0\r\n%sUser-Agent: %s\r\nx-sessioncookie: %s\r\nContent-Type: "
                "application/x-rtsp-tunnelled\r\nPragma: no-cache\r\nCache-Control: no-cache\r\nContent-Length: "
                "32767\r\nExpires: Sun, 9 Jan 1972 00:00:00 GMT\r\n\r\n",
                path.constData(), m_authLine.constData(), m_userAgent.constData(), m_cookie.constData())
        || !Send(m_request, m_requestLength)) {
        m_interleaved = false;
        m_tunnelActive = false;
        ClearHttp();
        return -1;
    }
    m_interleaved = true;
    m_tunnelActive = true;
    return 0;
}

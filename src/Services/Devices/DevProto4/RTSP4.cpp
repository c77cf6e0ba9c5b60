#include "RTSP4.h"

#include "Base64.h"
#include "Digest.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int kWaitMs = 300;
constexpr int kWaits = 21;
constexpr int kReadBufferSize = 2 * 1024 * 1024; // socket buffering beyond this pushes back on the server
const char kUserAgent[] = "V9-RTSP-Agent";

// How often a streaming live session looks at its read time-out.
constexpr int kReadCheckMs = 500;

Q_LOGGING_CATEGORY(lcRtspRead, "ruridure.devproto4.rtsp")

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
    m_cseq = 1;
    m_interleaved = false;
    m_backChannel = false;
    m_response.digestSeen = false;
    // A session id belongs to the connection that got it; a server that was restarted answers
    // a request carrying the old one by dropping the connection.
    m_response.sessionLine.clear();
    m_pending = m_awaiting = m_responseDone = m_tunnelActive = m_streaming = false;
}

void CRTSP4::Initialize()
{
    m_connectBusy = false;
    m_opened = m_initialized = m_connecting = m_connected = false;
    m_transport = 1;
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
    if (m_connectBusy)
        return true;
    if (!param || !param->url)
        return false;
    RtspWire::_http_url url;
    if (!ParseUrl(QString::fromUtf8(param->url), url))
        return false;
    m_host = QString::fromUtf8(url.host);
    m_host8 = url.host;
    m_bracketHost = url.bracketed || url.host.contains(':');
    m_port = param->port ? param->port : quint16(url.port);
    m_user = param->user ? QByteArray(param->user) : QByteArray();
    m_password = param->password ? QByteArray(param->password) : QByteArray();
    m_transport = param->transport == 3 ? 0 : param->transport;

    QByteArray full = "rtsp://" + RtspWire::UrlHost(url.host) + ':' + QByteArray::number(m_port);
    if (!url.path.isEmpty()) {
        m_keptPath = url.path;
        if (!url.query.isEmpty())
            m_keptPath += '?' + url.query;
    }
    full += m_keptPath;
    {
        QMutexLocker lock(&m_urlLock);
        m_url = full;
    }
    // Opened before the queued connect can run in the session thread, which checks it.
    m_opened = true;
    emit DoConnect();
    return true;
}

bool CRTSP4::RetryOpen()
{
    const QByteArray host = m_bracketHost ? '[' + m_host8 + ']' : m_host8;
    const QByteArray user = m_user;
    const QByteArray password = m_password;
    XDI_RTSP::_RTSP_CONN_PARAM param;
    param.url = host.constData();
    param.port = m_port;
    param.user = user.constData();
    param.password = password.constData();
    param.transport = m_transport;
    return Open(&param);
}

void CRTSP4::Close()
{
    if (!m_opened)
        return;
    m_opened = false;
    emit DoDisconnect();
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
        qDebug("******************************** TIME JUMP SKIP ****** => %02d:%02d:%02d:%04d",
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
    m_lastKeepAlive = QDateTime::currentDateTime();

    delete m_pSocket;
    m_pSocket = new QTcpSocket(this);
    m_pSocket->setReadBufferSize(kReadBufferSize);
    connect(m_pSocket, &QTcpSocket::disconnected, this, &CRTSP4::OnDisconnectedSlot);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CRTSP4::OnReadyReadSlot);
    connect(m_pSocket, &QTcpSocket::stateChanged, this, &CRTSP4::SocketStatusChange);
    connect(m_pSocket, &QAbstractSocket::errorOccurred, this, &CRTSP4::SocketError);
    if (m_kind == KindLive && !m_pReadTimer) {
        // Only live sessions: a paused replay legitimately receives nothing.
        m_pReadTimer = new QTimer(this);
        connect(m_pReadTimer, &QTimer::timeout, this, &CRTSP4::OnReadTimeoutCheck);
        m_pReadTimer->start(kReadCheckMs);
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
    m_pTunnel.reset();
    m_pRTP.reset();
    m_pRTCP.reset();
    {
        QMutexLocker buffer(&m_bufferLock);
        m_sendBuffer.clear();
        m_receiveBuffer.clear();
    }
    m_initialized = false;
}

int CRTSP4::DoConnectSlot()
{
    QMutexLocker close(&m_closeLock);
    const QAbstractSocket::SocketState state = m_pSocket ? m_pSocket->state() : QAbstractSocket::UnconnectedState;
    QMutexLocker read(&m_readLock);
    int result = 0;
    if ((state == QAbstractSocket::ConnectingState || state == QAbstractSocket::ConnectedState) && m_connectBusy) {
        result = -1;
    } else if (!m_pSocket) {
        result = -2;
    } else {
        ClearHttp();
        // A connection from before is dropped first; its disconnected() resets the flags.
        if (m_pSocket->state() != QAbstractSocket::UnconnectedState)
            m_pSocket->abort();
        m_connectBusy = true;
        {
            QMutexLocker buffer(&m_bufferLock);
            m_receiveBuffer.clear();
            m_sendBuffer.clear();
        }
        m_pSocket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
        m_pSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 512000);
        m_pSocket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 102400);
        m_connecting = true;
        bool connected = false;
        for (int i = 0; i < kWaits && m_opened; ++i) {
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
    return result;
}

int CRTSP4::ServiceStart()
{
    return StartUp(KindLive);
}

int CRTSP4::StartUp(int kind)
{
    const bool replay = kind != KindLive;
    if (!m_opened)
        return StartNotOpened;
    if (m_pSocket->state() != QAbstractSocket::ConnectedState)
        return StartOk;
    m_pSocket->blockSignals(true);
    m_streaming = false;
    m_authFailed = false;

    auto fail = [this](int code) {
        m_pSocket->blockSignals(false);
        m_connecting = false;
        m_connected = false;
        m_pSocket->abort();
        ClearHttp();
        {
            QMutexLocker buffer(&m_bufferLock);
            m_sendBuffer.clear();
            m_receiveBuffer.clear();
        }
        ResetRequestState();
        return code;
    };

    if (m_transport == 2) {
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

    m_sdp.SetSDP(m_response.body.constData(), size_t(m_response.body.size()));
    if (m_sdp.GetMediaCount() > 0) {
        m_pRTP->m_ssrcFilter = 0;
        for (int i = 0; i < m_sdp.GetMediaCount(); ++i) {
            m_sdp.GetMedia(i)->multicast = 0;
            m_sdp.GetMedia(i)->port = 0;
        }
    }
    if (m_transport == 1)
        m_interleaved = true;
    for (int i = 0; i < m_sdp.GetMediaCount(); ++i) {
        CSDP::_media_t *medium = m_sdp.GetMedia(i);
        if (!replay && std::strcmp(medium->mediaType, "application") == 0)
            continue;
        if (SendSetup(medium, quint16(medium->port)) != 0)
            return fail(StartSetup);
        if ((m_transport == 1 || m_transport == 2) && medium->ssrc == 0)
            medium->ssrc = uint32_t(QDateTime::currentSecsSinceEpoch()) + QRandomGenerator::global()->generate();
        if (!medium->sendOnly) {
            if (std::strcmp(medium->mediaType, "video") == 0)
                m_pRTP->m_videoSSRC = medium->ssrc;
            else if (std::strcmp(medium->mediaType, "audio") == 0)
                m_pRTP->m_audioSSRC = medium->ssrc;
        }
    }
    int play = 0;
    if (kind == KindLive) {
        play = SendPlayLocked(1, 1, false, false, false, true);
    } else if (kind == KindSearch) {
        if (m_pCallback)
            m_pCallback->OnNotifyMessage(5, 0);
        // A refused jump leaves the session connected: the caller positions it again.
        SendPlayLocked(1, 1, true, false, false, true);
        m_playMode = 5;
    } else {
        m_playMode = 6;
    }
    m_pSocket->blockSignals(false);
    m_lastRead = std::chrono::steady_clock::now();
    m_streaming = true;
    m_connecting = false;
    m_connected = true;
    // The server may have gone while the socket's signals were blocked.
    if (m_pSocket->state() != QAbstractSocket::ConnectedState)
        OnDisconnectedSlot();
    else if (m_pSocket->bytesAvailable() > 0 || !m_receiveBuffer.isEmpty())
        QMetaObject::invokeMethod(this, &CRTSP4::OnReadyReadSlot, Qt::QueuedConnection);
    return play != 0 ? StartPlay : StartOk;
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

void CRTSP4::OnDisconnectedSlot()
{
    if (m_kind == KindExport && m_pCallback)
        m_pCallback->OnNotifyMessage(71, 0);
    m_connecting = false;
    m_connected = false;
    m_connectBusy = false;
    ResetRequestState();
    // Bytes of the old connection must not be parsed as the start of a new one.
    QMutexLocker buffer(&m_bufferLock);
    m_receiveBuffer.clear();
    m_sendBuffer.clear();
}

void CRTSP4::OnReadyReadSlot()
{
    {
        QMutexLocker read(&m_readLock);
        if (!m_opened || !m_connected || !m_pSocket)
            return;
        if (m_pSocket->bytesAvailable() > 0) {
            const QByteArray bytes = m_pSocket->readAll();
            m_lastRead = std::chrono::steady_clock::now();
            QMutexLocker buffer(&m_bufferLock);
            m_receiveBuffer += bytes;
        }
        ProcessData();
    }
    const QDateTime now = QDateTime::currentDateTime();
    if (m_lastKeepAlive.secsTo(now) >= 11) {
        OnKeepAlive();
        m_lastKeepAlive = now;
    }
}

void CRTSP4::OnKeepAlive()
{
    if (!m_opened || !m_connected || !m_pSocket || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return;
    qDebug("CTRSP timer start");
    QMutexLocker request(&m_requestLock);
    SendKeepAlive();
    qDebug("CTRSP timer end");
}

void CRTSP4::OnReadTimeoutCheck()
{
    if (!m_opened || !m_connected || !m_streaming || !m_pSocket
        || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return;
    const auto quiet
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_lastRead);
    if (quiet.count() < m_readTimeoutMsec.load())
        return;
    qCWarning(lcRtspRead) << "CRTSP4" << GetURL() << "received nothing for" << quiet.count()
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
    qDebug() << "CRTSP4" << GetURL() << "socket state" << state;
}

void CRTSP4::SocketError(QAbstractSocket::SocketError error)
{
    qDebug() << "CRTSP4" << GetURL() << "socket error" << error;
}

void CRTSP4::DoSendBufferSlot()
{
    QMutexLocker io(&m_ioLock);
    QTcpSocket *target = m_pTunnel ? m_pTunnel.get() : m_pSocket;
    QByteArray pending;
    {
        QMutexLocker buffer(&m_bufferLock);
        pending.swap(m_sendBuffer);
    }
    if (!target || pending.isEmpty())
        return;
    target->write(pending);
    target->flush();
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
        qDebug("CRTSP4: request longer than %d bytes refused", int(sizeof m_request));
        m_requestLength = 0;
        return false;
    }
    m_requestLength = n;
    return true;
}

bool CRTSP4::Send(const char *data, long long length)
{
    ++m_cseq;
    if (!m_opened || length <= 0)
        return false;
    QByteArray bytes(data, int(length));
    if (m_tunnelActive) {
        char *encoded = base64_encode(data, unsigned(length));
        if (!encoded)
            return false;
        bytes = QByteArray(encoded);
        std::free(encoded);
    }
    QTcpSocket *target = m_pTunnel ? m_pTunnel.get() : m_pSocket;
    if (!target)
        return false;
    if (m_streaming) {
        AppendSendBuffer(bytes.constData(), bytes.size());
        emit DoSendBuffer();
        return true;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = target->write(bytes.constData() + written, bytes.size() - written);
        if (n < 1)
            return false;
        written += n;
    }
    return target->waitForBytesWritten(30000) || target->bytesToWrite() == 0;
}

void CRTSP4::AppendSendBuffer(const char *data, int length)
{
    QMutexLocker io(&m_ioLock);
    QMutexLocker buffer(&m_bufferLock);
    m_sendBuffer.append(data, length);
}

int CRTSP4::DoTransaction(CSDP::_media_t *medium)
{
    if (!m_responseDone) {
        m_pending = true;
        if (!Send(m_request, m_requestLength))
            return -1;
        if (m_streaming) {
            m_pending = false;
            m_awaiting = false;
        } else {
            m_awaiting = true;
        }
        m_responseDone = false;
    }
    if (m_streaming || !m_awaiting)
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
            if (socket->bytesAvailable() == 0) {
                if (!socket->waitForReadyRead(kWaitMs)) {
                    ++failedWaits;
                    if (failedWaits >= kWaits || !m_opened || socket->state() != QAbstractSocket::ConnectedState) {
                        m_connecting = false;
                        socket->abort();
                        m_pending = m_awaiting = m_responseDone = false;
                        return -2;
                    }
                    continue;
                }
            }
            failedWaits = 0;
            const QByteArray bytes = socket->readAll();
            {
                QMutexLocker buffer(&m_bufferLock);
                m_receiveBuffer += bytes;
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
    callbacks.onPacket = [this](int, const char *data, int length) {
        if (m_pRTP)
            m_pRTP->OnReceive(data, unsigned(length));
    };
    callbacks.onResponse = [this](int cseq) {
        if (cseq >= 0 && cseq == m_previewCSeq) {
            if (m_pCallback)
                m_pCallback->OnNotifyMessage(5, 0);
            qDebug("********** ERROR: Clearbuffer");
        }
    };
    return RtspWire::ParseStreaming(m_receiveBuffer, &m_resyncCount, callbacks);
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
    m_authLine = RtspWire::DigestLine(method, uri.isEmpty() ? GetURL() : uri, m_user, m_password, m_response.challenge,
                                      ++m_nonceCount, cnonce);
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
        MakeAuthoriation(m_user.constData(), m_password.constData());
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
        const QByteArray url = GetURL();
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
                      GetURL().constData(), m_cseq, m_authLine.constData(),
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
    const QByteArray control = medium->control.empty() ? GetURL() : QByteArray(medium->control.c_str());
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
    return SendPlayLocked(direction, speed, jump, preview, exportRange, false);
}

int CRTSP4::SendPlayLocked(int direction, int speed, bool jump, bool preview, bool exportRange, bool startUp)
{
    if (m_kind == KindLive) {
        MakeAuthoriationFiled("PLAY");
        if (!Format("PLAY %s RTSP/1.0\r\nCSeq: %u\r\n%sUser-agent: %s\r\n%sRange: npt=0.000-\r\n\r\n",
                    GetURL().constData(), m_cseq, m_response.sessionLine.constData(), m_userAgent.constData(),
                    m_authLine.constData()))
            return -1;
        m_previewCSeq = -1;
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
    }
    if (m_interleaved) {
        m_pending = true;
        if (!Send(m_request, m_requestLength))
            return -1;
        m_pending = false;
        QMutexLocker play(&m_playLock);
        m_playStart = QDateTime(m_playStart.date(), m_playStart.time(), Qt::UTC);
        m_playStartSecs = m_playStart.toSecsSinceEpoch();
        return 0;
    }
    return DoTransaction(nullptr);
}

int CRTSP4::SendPause(bool keepPosition)
{
    Q_UNUSED(keepPosition);
    QMutexLocker request(&m_requestLock);
    if (!m_connected)
        return -1;
    if (m_kind == KindLive)
        return -2;
    if (m_playMode == 0)
        return 0;
    MakeSubUri(false);
    const QByteArray uri = ReplayUri();
    MakeAuthoriationFiled("PAUSE", uri);
    if (!Format("PAUSE %s RTSP/1.0\r\nCSeq: %u\r\n%sUser-agent: %s\r\n%sConnection: Keep-Alive\r\nContent-Length: 0\r\n"
                "Require: onvif-replay\r\nRange: clock=%s-\r\nRate-Control: no\r\n\r\n",
                uri.constData(), m_cseq, m_response.sessionLine.constData(), m_userAgent.constData(),
                m_authLine.constData(), m_clockStart.constData()))
        return -1;
    if (m_interleaved) {
        m_pending = true;
        const bool sent = Send(m_request, m_requestLength);
        m_pending = false;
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
    SendPlay(direction, 1, true, false, false);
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
    return GetURL() + '/' + m_subUri;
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

bool CRTSP4::InitSendAudio()
{
    QMutexLocker audio(&m_audioLock);
    m_audioReady = false;
    m_audioMedium = GetMedia("audio");
    if (!m_audioMedium)
        return false;
    m_audioSequence = 0;
    m_audioTimestamp = 0;
    m_audioReady = true;
    return true;
}

long CRTSP4::SendAudio(const void *data, unsigned long length)
{
    QMutexLocker audio(&m_audioLock);
    CSDP::_media_t *medium = m_audioMedium;
    if (!m_audioReady || !medium || !data)
        return -1;
    if (m_transport == 0 || m_transport == 3)
        return 0;
    if (QDateTime::currentSecsSinceEpoch() - m_lastReceiveTime > 3)
        return -1; // the camera has gone quiet: the connection is not trusted with audio
    if (length == 0 || length > 0xFFFF - 12)
        return -1;

    RTPPacket::_PACKEINFO_T info;
    info.interleaved = 1;
    info.channel = uint8_t(medium->interleaved[0] >= 0 ? medium->interleaved[0] : medium->index);
    info.payloadType = uint8_t(medium->formats.empty() ? 0 : medium->formats.front() & 0x7F);
    info.payload = data;
    info.payloadLength = uint32_t(length);
    info.sequence = uint16_t(m_audioSequence);
    info.timestamp = m_audioTimestamp;
    info.ssrc = medium->ssrc;
    unsigned int size = 0;
    unsigned char *packet = RTPPacket::CreateRTPPacket(&info, &size);
    if (!packet)
        return -1;
    ++m_audioSequence;
    // RTP time counts samples: one per byte for G.711, a frame of 1024 for AAC, two bytes a
    // sample for 16-bit linear audio.
    uint32_t samples = uint32_t(length);
    if (medium->codec == CSDP::CodecAAC)
        samples = 1024;
    else if (medium->codec == CSDP::CodecLinear)
        samples = uint32_t(length / 2);
    m_audioTimestamp = m_audioTimestamp + samples;

    {
        QMutexLocker io(&m_ioLock);
        if (!m_opened || !m_connected || (!m_pSocket && !m_pTunnel)) {
            delete[] packet;
            return -1;
        }
        QMutexLocker buffer(&m_bufferLock);
        m_sendBuffer.append(reinterpret_cast<const char *>(packet), int(size));
    }
    delete[] packet;
    emit DoSendBuffer();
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
    const QByteArray path = RtspWire::TunnelPath(GetURL());
    if (!Format("GET %s HTTP/1.0\r\n%sUser-Agent: %s\r\nx-sessioncookie: %s\r\nAccept: application/x-rtsp-tunnelled\r\n"
                "Pragma: no-cache\r\nCache-Control: no-cache\r\n\r\n",
                path.constData(), m_authLine.constData(), m_userAgent.constData(), m_cookie.constData()))
        return -1;
    m_pending = true;
    if (!Send(m_request, m_requestLength))
        return -1;
    m_awaiting = true;
    const int result = ReceiveResponse(nullptr);
    return result == -2 ? -2 : (result == RtspWire::Error ? -1 : 0);
}

int CRTSP4::SendConfigPostSocket()
{
    InitHttp();
    g_postCounter.fetchAndAddOrdered(1);
    m_pTunnel->connectToHost(m_host, m_port, QIODevice::WriteOnly, QAbstractSocket::AnyIPProtocol);
    bool connected = false;
    for (int i = 0; i < kWaits && m_opened; ++i) {
        if (m_pTunnel->waitForConnected(kWaitMs)) {
            connected = true;
            break;
        }
        if (m_pTunnel->state() == QAbstractSocket::UnconnectedState)
            break;
    }
    if (!connected)
        return -1;
    const QByteArray path = RtspWire::TunnelPath(GetURL());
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

#include "DorozeTCP.h"

#include "SockUtil.h"

#include <QLoggingCategory>

#include <cstring>

Q_LOGGING_CATEGORY(lcMcxTunnel, "ruridure.capture.tunnel", QtWarningMsg)

namespace {

constexpr unsigned long kRequestTimeout = 10000;

} // namespace

CDorozeTCP::CDorozeTCP(const DEV_CREATE_PARAM &param)
    : CBaseTCP(param)
{
    // Tunnelled RTP headers arrive in network order.
    m_nByteOrder = 1;
    ResetSession();
}

CDorozeTCP::~CDorozeTCP()
{
    Shutdown();
}

unsigned short CDorozeTCP::Port() const
{
    return Param().info.nPort;
}

void CDorozeTCP::ResetSession()
{
    ResetSessionFields();
    m_strCookie.clear();
    m_hGet = 0;
    m_hPost = 0;
    m_sps.clear();
    m_pps.clear();
}

bool CDorozeTCP::Exchange(unsigned int post, unsigned int get, const QByteArray &request, QByteArray &reply,
                          int maxBody)
{
    return SendText(post, kRequestTimeout, request, true) && RecvReply(get, kRequestTimeout, reply, maxBody);
}

bool CDorozeTCP::SendGet(unsigned int get, unsigned int, int *status)
{
    QByteArray request;
    if (!Format(request,
                "GET /%d/%s HTTP/1.0\r\nAuthorization: Basic %s\r\nUser-Agent: %s\r\nx-sessioncookie: %s\r\n"
                "Accept: application/x-rtsp-tunnelled\r\nPragma: no-cache\r\nCache-Control: no-cache\r\n\r\n",
                m_nChannel + 1, qPrintable(m_strPath), qPrintable(m_strAuth), qPrintable(m_strUserAgent),
                qPrintable(m_strCookie)))
        return false;
    QByteArray reply;
    return SendText(get, kRequestTimeout, request, false) && RecvReply(get, kRequestTimeout, reply, kMaxReplyHeader)
        && CheckReply(reply.constData(), -1, status);
}

bool CDorozeTCP::SendPost(unsigned int post, unsigned int)
{
    QByteArray request;
    return Format(request,
                  "POST /%d/%s HTTP/1.0\r\nAuthorization: Basic %s\r\nUser-Agent: %s\r\nx-sessioncookie: %s\r\n"
                  "Content-Type: application/x-rtsp-tunnelled\r\nPragma: no-cache\r\nCache-Control: no-cache\r\n"
                  "Content-Length: 32767\r\nExpires: Sun, 9 Jan 1972 00:00:00 GMT\r\n\r\n",
                  m_nChannel + 1, qPrintable(m_strPath), qPrintable(m_strAuth), qPrintable(m_strUserAgent),
                  qPrintable(m_strCookie))
        && SendText(post, kRequestTimeout, request, false);
}

bool CDorozeTCP::SendOption(unsigned int post, unsigned int get)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    return Format(request, "OPTIONS rtsp://%s/%d/%s RTSP/1.0\r\nCSeq: %d\r\nUser-Agent: %s\r\n\r\n", Host().constData(),
                  m_nChannel + 1, qPrintable(m_strPath), cseq, qPrintable(m_strUserAgent))
        && Exchange(post, get, request, reply, kMaxReplyHeader) && CheckReply(reply.constData(), cseq, nullptr);
}

bool CDorozeTCP::SendDescribe(unsigned int post, unsigned int get)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    if (!Format(request,
                "DESCRIBE rtsp://%s/%d/%s RTSP/1.0\r\nCSeq: %d\r\nAccept: application/sdp\r\n"
                "Authorization: Basic %s\r\nUser-Agent: %s\r\n\r\n",
                Host().constData(), m_nChannel + 1, qPrintable(m_strPath), cseq, qPrintable(m_strAuth),
                qPrintable(m_strUserAgent))
        || !Exchange(post, get, request, reply, kMaxDescribeBody))
        return false;
    return TakeDescribe(reply, cseq, m_sps, m_pps);
}

bool CDorozeTCP::SendSetupVideo(unsigned int post, unsigned int get)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    const QByteArray uri = ResolveControl(m_videoUri, m_contentBase);
    return !m_videoUri.isEmpty()
        && Format(request,
                  "SETUP %s RTSP/1.0\r\nCSeq: %d\r\nTransport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n"
                  "Authorization: Basic %s\r\nUser-Agent: %s\r\n\r\n",
                  uri.constData(), cseq, qPrintable(m_strAuth), qPrintable(m_strUserAgent))
        && Exchange(post, get, request, reply, kMaxReplyHeader) && CheckReply(reply.constData(), cseq, nullptr)
        && GetSession(reply.constData(), m_session);
}

bool CDorozeTCP::SendSetupAudio(unsigned int post, unsigned int get)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    const QByteArray uri = ResolveControl(m_audioUri, m_contentBase);
    return !m_audioUri.isEmpty()
        && Format(request,
                  "SETUP %s RTSP/1.0\r\nCSeq: %d\r\nSession: %s\r\nTransport: RTP/AVP/TCP;unicast;interleaved=2-3\r\n"
                  "Authorization: Basic %s\r\nUser-Agent: %s\r\n\r\n",
                  uri.constData(), cseq, m_session.constData(), qPrintable(m_strAuth), qPrintable(m_strUserAgent))
        && Exchange(post, get, request, reply, kMaxReplyHeader) && CheckReply(reply.constData(), cseq, nullptr);
}

bool CDorozeTCP::SendPlay(unsigned int post, unsigned int get)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    // Only the reply's header is taken: the interleaved RTP follows it on the GET connection.
    return Format(request,
                  "PLAY rtsp://%s RTSP/1.0\r\nCSeq: %d\r\nSession: %s\r\nRange: npt=0.000-\r\n"
                  "Authorization: Basic %s\r\nUser-Agent: %s\r\n\r\n",
                  m_contentBase.constData(), cseq, m_session.constData(), qPrintable(m_strAuth),
                  qPrintable(m_strUserAgent))
        && Exchange(post, get, request, reply, 0) && CheckReply(reply.constData(), cseq, nullptr);
}

bool CDorozeTCP::SendKA(unsigned int post)
{
    QByteArray request;
    // The reply comes between the RTP packets and is passed over by the receiver.
    return Format(request, "OPTIONS rtsp://%s/%d/%s RTSP/1.0\r\nCSeq: %d\r\nSession: %s\r\nUser-Agent: %s\r\n\r\n",
                  Host().constData(), m_nChannel + 1, qPrintable(m_strPath), ++m_nCSeq, m_session.constData(),
                  qPrintable(m_strUserAgent))
        && SendText(post, kRequestTimeout, request, true);
}

bool CDorozeTCP::GetSPSPPS(const char *sdp)
{
    if (!CBaseRTP::GetSPSPPS(sdp, m_sps, m_pps))
        return false;
    m_nVideoCodec = 112;
    return true;
}

void CDorozeTCP::MakeVideoURL(QString &out)
{
    out += QStringLiteral("%1/%2/%3/video").arg(QString::fromLatin1(Host())).arg(m_nChannel + 1).arg(m_strPath);
}

void CDorozeTCP::MakeAudioURL(QString &out)
{
    out += QStringLiteral("%1/%2/%3/audio").arg(QString::fromLatin1(Host())).arg(m_nChannel + 1).arg(m_strPath);
}

bool CDorozeTCP::OpenVideo(int tag, int channel, int *status)
{
    m_nTag = tag;
    m_nChannel = channel;
    m_strPath = QStringLiteral("stream1");
    MakeAuth(m_strAuth);
    m_strCookie.clear();
    MakeCookie(m_strCookie);
    const QByteArray host = Host();
    const unsigned short port = Port();
    bool ok = (m_hGet = CSockUtil::Connect(host.constData(), port, kRequestTimeout)) != 0
        && SendGet(m_hGet, m_hGet, status)
        && (m_hPost = CSockUtil::Connect(host.constData(), port, kRequestTimeout)) != 0 && SendPost(m_hPost, m_hGet)
        && SendOption(m_hPost, m_hGet) && SendDescribe(m_hPost, m_hGet) && SendSetupVideo(m_hPost, m_hGet);
    if (ok) {
        // Without audio the session carries video only.
        if (m_nAudioCodec != 0 && !SendSetupAudio(m_hPost, m_hGet))
            m_nAudioCodec = 0;
        ok = SendPlay(m_hPost, m_hGet);
    }
    if (ok) {
        m_pStream.reset(new CBaseTCPStream(m_nTimeMode));
        m_pStream->Bind(this, tag, channel, MakeCodec(m_nVideoCodec, m_sps, m_pps));
        m_pStream->SetSocket(m_hGet);
        ok = m_pStream->Start();
    }
    if (!ok) {
        qCDebug(lcMcxTunnel, "%s: open of channel %d failed at request %d", Id(), channel + 1, m_nCSeq);
        CloseVideo(tag, channel, true);
        return false;
    }
    m_nVideoState = 1;
    ResetRetryDelay();
    return true;
}

bool CDorozeTCP::CloseVideo(int tag, int channel, bool reconnect)
{
    m_nVideoState = reconnect ? 2 : 0;
    if (m_pStream) {
        m_pStream->Close();
        m_pStream.reset();
    }
    CSockUtil::Close(m_hGet);
    CSockUtil::Close(m_hPost);
    ResetSession();
    CancelRetry();
    if (!reconnect)
        return true;
    // A stop or a close already queued ends the attempts.
    if (_MCX_CMD_DATA *head = PeekCommand()) {
        if (head->nCode == MCX_CMD_STOP)
            return true;
        if (head->nCode == MCX_CMD_CLOSE_VIDEO) {
            _MCX_CMD_DATA *close = TakeCommand();
            OnCommand(close, MCX_ERR_OK);
            FreeCommand(close);
            m_nVideoState = 0;
            return true;
        }
    }
    ScheduleRetry(tag, channel);
    return true;
}

bool CDorozeTCP::SetFpsInfo(int step)
{
    if (m_pStream)
        m_pStream->IncDecFPS(step);
    return true;
}

bool CDorozeTCP::Execute(_MCX_CMD_DATA *cmd)
{
    switch (cmd->nCode) {
    case MCX_CMD_STOP:
        CloseVideo(m_nTag, m_nChannel, false);
        return false;
    case MCX_CMD_KEEPALIVE:
        if (m_nVideoState == 1)
            SendKA(m_hPost);
        return true;
    case MCX_CMD_OPEN_VIDEO: {
        if (m_nVideoState == 1 || m_hGet)
            CloseVideo(m_nTag, m_nChannel, false);
        CancelRetry();
        int status = 200;
        const bool ok = OpenVideo(int(cmd->nParam1), int(cmd->nParam2), &status);
        OnCommand(cmd, ok ? MCX_ERR_OK : status == 401 ? MCX_ERR_AUTH : MCX_ERR_FAIL);
        return true;
    }
    case MCX_CMD_CLOSE_VIDEO:
        // A reconnect asked by a receiver that ended after the video was closed changes nothing.
        if (!(cmd->nParam3 && m_nVideoState != 1)) {
            CancelRetry();
            CloseVideo(int(cmd->nParam1), int(cmd->nParam2), cmd->nParam3 != 0);
        }
        OnCommand(cmd, MCX_ERR_OK);
        return true;
    case MCX_CMD_FPS_STEP:
        SetFpsInfo(int(cmd->nParam2));
        OnCommand(cmd, MCX_ERR_OK);
        return true;
    default:
        OnCommand(cmd, MCX_ERR_FAIL);
        return true;
    }
}

void CDorozeTCP::OnWorkerExit()
{
    if (m_pStream || m_hGet || m_hPost)
        CloseVideo(m_nTag, m_nChannel, false);
    CancelRetry();
}

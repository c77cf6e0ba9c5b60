#include "DorozeUDP.h"

#include "SockUtil.h"

#include <QMutexLocker>

QMutex CBaseUDP::s_lock;
CRTPPortInfo CBaseUDP::s_rtp_map[CBaseUDP::kPorts];
unsigned short CBaseUDP::s_rtp_port = CBaseUDP::kFirstPort;

namespace {

constexpr unsigned long kConnectTimeout = 10000;
constexpr unsigned long kRequestTimeout = 2000;

// The first free even entry from the cursor on; s_lock is held by the caller.
int ReserveFrom(CRTPPortInfo *map, unsigned short &cursor)
{
    int i = (cursor - CBaseUDP::kFirstPort) & ~1;
    for (int probe = 0; probe < CBaseUDP::kPorts / 2; ++probe) {
        if (map[i].Status() == CRTPPortInfo::STATUS_FREE && map[i + 1].Status() == CRTPPortInfo::STATUS_FREE) {
            map[i].Reserve();
            map[i + 1].Reserve();
            cursor = static_cast<unsigned short>(CBaseUDP::kFirstPort + (i + 2) % CBaseUDP::kPorts);
            return i;
        }
        i = (i + 2) % CBaseUDP::kPorts;
    }
    return -1;
}

} // namespace

int CBaseUDP::GetRTPPort()
{
    QMutexLocker locker(&s_lock);
    return ReserveFrom(s_rtp_map, s_rtp_port);
}

void CBaseUDP::SetRTPPort(int index, unsigned int socket, unsigned short port, unsigned short port2)
{
    if (index < 0 || index >= kPorts)
        return;
    QMutexLocker locker(&s_lock);
    s_rtp_map[index].Assign(socket, port, port2);
}

bool CBaseUDP::BindRTP(unsigned short &port, unsigned int &socket1, unsigned int &socket2)
{
    const int i = GetRTPPort();
    if (i < 0)
        return false;
    // Bound outside the lock, on entries already reserved.
    const auto first = static_cast<unsigned short>(kFirstPort + i);
    socket1 = CSockUtil::BindUDP(first);
    socket2 = socket1 ? CSockUtil::BindUDP(static_cast<unsigned short>(first + 1)) : 0;
    if (!socket1 || !socket2) {
        CSockUtil::Close(socket1);
        QMutexLocker locker(&s_lock);
        s_rtp_map[i].Release();
        s_rtp_map[i + 1].Release();
        socket1 = socket2 = 0;
        return false;
    }
    SetRTPPort(i, socket1, first, 0);
    SetRTPPort(i + 1, socket2, static_cast<unsigned short>(first + 1), 0);
    m_nPortIndex = i;
    port = first;
    return true;
}

void CBaseUDP::ReleaseRTP()
{
    if (m_nPortIndex < 0)
        return;
    QMutexLocker locker(&s_lock);
    CSockUtil::Close(s_rtp_map[m_nPortIndex].Socket());
    CSockUtil::Close(s_rtp_map[m_nPortIndex + 1].Socket());
    s_rtp_map[m_nPortIndex].Release();
    s_rtp_map[m_nPortIndex + 1].Release();
    m_nPortIndex = -1;
}

CDorozeUDP::CDorozeUDP(const DEV_CREATE_PARAM &param)
    : CBaseUDP(param)
{
    // RTP headers come in network order here too.
    m_nByteOrder = 1;
    Init();
}

CDorozeUDP::~CDorozeUDP()
{
    Shutdown();
}

void CDorozeUDP::Init()
{
    ResetSessionFields();
    m_hConn = 0;
    m_hRtp = 0;
    m_pStream.reset();
    m_pSets.reset();
}

bool CDorozeUDP::Exchange(unsigned int conn, const QByteArray &request, QByteArray &reply, int maxBody)
{
    return SendText(conn, kRequestTimeout, request, false) && RecvReply(conn, kRequestTimeout, reply, maxBody);
}

bool CDorozeUDP::SendDescribe(unsigned int conn, unsigned int)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    if (!Format(request,
                "DESCRIBE rtsp://%s/1/%s RTSP/1.0\r\nCSeq: %d\r\nAccept: application/sdp\r\n"
                "Authorization: Basic %s\r\nUser-Agent: %s\r\n\r\n",
                Host().constData(), qPrintable(m_strPath), cseq, qPrintable(m_strAuth), qPrintable(m_strUserAgent))
        || !Exchange(conn, request, reply, kMaxDescribeBody))
        return false;
    // The control URIs and formats as the tunnelled camera reads them.
    m_pSets.reset(new ParameterSets);
    return TakeDescribe(reply, cseq, m_pSets->sps, m_pSets->pps);
}

bool CDorozeUDP::SendOption(unsigned int conn, unsigned int)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    return Format(request, "OPTIONS rtsp://%s/1/%s RTSP/1.0\r\nCSeq: %d\r\nUser-Agent: %s\r\n\r\n", Host().constData(),
                  qPrintable(m_strPath), cseq, qPrintable(m_strUserAgent))
        && Exchange(conn, request, reply, kMaxReplyHeader) && CheckReply(reply.constData(), cseq, nullptr);
}

bool CDorozeUDP::SendSetup(unsigned int conn, const QByteArray &controlUri, unsigned short port1, unsigned short port2)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    QByteArray uri = ResolveControl(controlUri, m_contentBase);
    // The request names the URI after its scheme.
    uri = uri.mid(7);
    return !controlUri.isEmpty()
        && Format(request,
                  "SETUP rtsp://%s RTSP/1.0\r\nCSeq: %d\r\nTransport: RTP/AVP/UDP;unicast;client_port=%d-%d\r\n"
                  "Authorization: Basic %s\r\nUser-Agent: %s\r\n\r\n",
                  uri.constData(), cseq, port1, port2, qPrintable(m_strAuth), qPrintable(m_strUserAgent))
        && Exchange(conn, request, reply, kMaxReplyHeader) && CheckReply(reply.constData(), cseq, nullptr)
        && GetSession(reply.constData(), m_session);
}

bool CDorozeUDP::SendSetupVideo(unsigned int conn, unsigned int, unsigned short port1, unsigned short port2)
{
    return SendSetup(conn, m_videoUri, port1, port2);
}

bool CDorozeUDP::SendSetupAudio(unsigned int conn, unsigned int, unsigned short port1, unsigned short port2)
{
    return SendSetup(conn, m_audioUri, port1, port2);
}

bool CDorozeUDP::SendPlay(unsigned int conn, unsigned int)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    return Format(request,
                  "PLAY rtsp://%s RTSP/1.0\r\nCSeq: %d\r\nSession: %s\r\nAuthorization: Basic %s\r\n"
                  "User-Agent: %s\r\n\r\n",
                  m_contentBase.constData(), cseq, m_session.constData(), qPrintable(m_strAuth),
                  qPrintable(m_strUserAgent))
        && Exchange(conn, request, reply, 0) && CheckReply(reply.constData(), cseq, nullptr);
}

bool CDorozeUDP::SendKA(unsigned int conn, unsigned int)
{
    QByteArray request;
    QByteArray reply;
    const int cseq = ++m_nCSeq;
    return Format(request, "OPTIONS rtsp://%s/1/%s RTSP/1.0\r\nCSeq: %d\r\nSession: %s\r\nUser-Agent: %s\r\n\r\n",
                  Host().constData(), qPrintable(m_strPath), cseq, m_session.constData(), qPrintable(m_strUserAgent))
        && Exchange(conn, request, reply, kMaxReplyHeader) && CheckReply(reply.constData(), cseq, nullptr);
}

bool CDorozeUDP::GetSPSPPS(const char *sdp)
{
    return m_pSets && CBaseRTP::GetSPSPPS(sdp, m_pSets->sps, m_pSets->pps);
}

void CDorozeUDP::MakeVideoURL(QString &out)
{
    out += QStringLiteral("%1/1/%2/video").arg(QString::fromLatin1(Host()), m_strPath);
}

void CDorozeUDP::MakeAudioURL(QString &out)
{
    out += QStringLiteral("%1/1/%2/audio").arg(QString::fromLatin1(Host()), m_strPath);
}

bool CDorozeUDP::OpenVideo(int tag, int channel)
{
    MakeAuth(m_strAuth);
    const QByteArray host = Host();
    unsigned short port = 0;
    unsigned int socket2 = 0;
    // One port pair: the video's; audio is not set up on it.
    bool ok = (m_hConn = CSockUtil::Connect(host.constData(), Param().info.nPort, kConnectTimeout)) != 0
        && SendDescribe(m_hConn, m_hConn) && SendOption(m_hConn, m_hConn) && BindRTP(port, m_hRtp, socket2)
        && SendSetupVideo(m_hConn, m_hConn, port, static_cast<unsigned short>(port + 1)) && SendPlay(m_hConn, m_hConn);
    if (ok) {
        CRTPCodec *codec = m_pSets ? MakeCodec(m_nVideoCodec, m_pSets->sps, m_pSets->pps)
                                   : MakeCodec(m_nVideoCodec, QByteArray(), QByteArray());
        m_pStream.reset(new CBaseUDPStream(m_nTimeMode));
        m_pStream->Bind(this, tag, channel, codec);
        m_pStream->SetSocket(m_hRtp);
        ok = m_pStream->Start();
    }
    if (!ok) {
        CloseVideo(tag, channel, false);
        return false;
    }
    m_nTag = tag;
    m_nChannel = channel;
    m_nVideoState = 1;
    ResetRetryDelay();
    return true;
}

bool CDorozeUDP::CloseVideo(int tag, int channel, bool reconnect)
{
    if (reconnect)
        m_nVideoState = 2;
    if (m_pStream) {
        m_pStream->Close();
        m_pStream.reset();
    }
    ReleaseRTP();
    CSockUtil::Close(m_hConn);
    const int state = m_nVideoState;
    Init();
    CancelRetry();
    if (state != 2)
        m_nVideoState = 0;
    if (reconnect)
        ScheduleRetry(tag, channel);
    return true;
}

bool CDorozeUDP::Execute(_MCX_CMD_DATA *cmd)
{
    switch (cmd->nCode) {
    case MCX_CMD_STOP:
        CloseVideo(m_nTag, m_nChannel, false);
        m_nVideoState = 0;
        return false;
    case MCX_CMD_KEEPALIVE:
        if (m_nVideoState == 1)
            SendKA(m_hConn, m_hConn);
        return true;
    case MCX_CMD_OPEN_VIDEO: {
        if (m_nVideoState == 1)
            CloseVideo(m_nTag, m_nChannel, false);
        const bool pending = m_nVideoState == 2;
        CancelRetry();
        const bool ok = OpenVideo(int(cmd->nParam1), int(cmd->nParam2));
        // An open after a lost stream is tried again after a pause.
        if (!ok && pending)
            ScheduleRetry(int(cmd->nParam1), int(cmd->nParam2));
        OnCommand(cmd, ok ? MCX_ERR_OK : MCX_ERR_FAIL);
        return true;
    }
    case MCX_CMD_CLOSE_VIDEO:
        if (!(cmd->nParam3 && m_nVideoState != 1)) {
            CloseVideo(int(cmd->nParam1), int(cmd->nParam2), cmd->nParam3 != 0);
            if (!cmd->nParam3)
                m_nVideoState = 0;
        }
        OnCommand(cmd, MCX_ERR_OK);
        return true;
    default:
        OnCommand(cmd, MCX_ERR_FAIL);
        return true;
    }
}

void CDorozeUDP::OnWorkerExit()
{
    if (m_pStream || m_hConn || m_nPortIndex >= 0)
        CloseVideo(m_nTag, m_nChannel, false);
    m_nVideoState = 0;
    CancelRetry();
}

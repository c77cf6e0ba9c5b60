#include "BaseRTP.h"

#include "RTPCodec.h"
#include "SockUtil.h"

#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>

#include <sys/socket.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int kMaxRetryDelayMs = 30000;

bool StartsWithNoCase(const QByteArray &text, const char *prefix)
{
    const int n = int(std::strlen(prefix));
    return text.size() >= n && qstrnicmp(text.constData(), prefix, uint(n)) == 0;
}

// The number at the start of text (after spaces), or -1.
int Number(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    int i = 0;
    long value = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && value < 1000000000)
        value = value * 10 + (t[i++] - '0');
    return i > 0 ? int(value) : -1;
}

} // namespace

CBaseRTP::CBaseRTP(const DEV_CREATE_PARAM &param)
    : CBaseDev(param)
    , m_strUserAgent(QStringLiteral("NVR"))
{ }

bool CBaseRTP::CheckReply(const char *reply, int cseq, int *status)
{
    if (!reply || !std::strstr(reply, "\r\n\r\n"))
        return false;
    if (!std::strstr(reply, "200 OK\r\n")) {
        const char *space = std::strchr(reply, ' ');
        if (status && space)
            *status = std::atoi(space + 1);
        return false;
    }
    if (cseq < 1)
        return true;
    QByteArray value;
    if (!GetProperty(reply, "CSeq: ", value, "\r\n"))
        return false;
    return Number(value) == cseq;
}

bool CBaseRTP::GetProperty(const char *text, const char *key, QByteArray &out, const char *end)
{
    out.clear();
    if (!text || !key || !end)
        return false;
    const char *at = std::strstr(text, key);
    if (!at)
        return false;
    at += std::strlen(key);
    const char *stop = std::strstr(at, end);
    if (!stop || stop - at > kMaxValue)
        return false;
    out = QByteArray(at, int(stop - at));
    return true;
}

void CBaseRTP::MakeAuth(QString &out)
{
    const DEV_CREATE_PARAM param = Param();
    const QByteArray plain = QByteArray(param.info.szUser, int(qstrnlen(param.info.szUser, sizeof(param.info.szUser))))
        + ':' + QByteArray(param.info.szPassword, int(qstrnlen(param.info.szPassword, sizeof(param.info.szPassword))));
    out.clear();
    Base64Encode(reinterpret_cast<const unsigned char *>(plain.constData()), plain.size(), out);
}

void CBaseRTP::MakeCookie(QString &out)
{
    for (int i = 0; i < 6; ++i)
        out += QString::number(QRandomGenerator::system()->bounded(0x7fffffff), 16);
}

bool CBaseRTP::ParseSetupUri(const char *sdp, const char *media, QByteArray &out)
{
    const char *at = sdp ? std::strstr(sdp, media) : nullptr;
    if (!at)
        return false;
    QByteArray value;
    if (!GetProperty(at, "a=control:", value, "\n"))
        return false;
    if (value.endsWith('\r'))
        value.chop(1);
    out = value;
    return true;
}

bool CBaseRTP::ParseDescribe(const char *sdp)
{
    m_videoUri.clear();
    m_audioUri.clear();
    const bool video = ParseSetupUri(sdp, "m=video", m_videoUri);
    ParseSetupUri(sdp, "m=audio", m_audioUri);
    return video;
}

bool CBaseRTP::ParseFormats(const char *sdp)
{
    QByteArray value;
    if (GetProperty(sdp, "m=video 0 RTP/AVP ", value, "\n")) {
        const int payload = Number(value);
        if (payload == 26) {
            m_nVideoCodec = 80;
        } else if (payload >= 96 && payload <= 127) {
            QByteArray name;
            const QByteArray key = "a=rtpmap:" + QByteArray::number(payload) + ' ';
            if (!GetProperty(sdp, key.constData(), name, "/"))
                return false;
            m_nVideoCodec = StartsWithNoCase(name, "H264") ? 112 : 96;
        } else {
            return false;
        }
    }
    if (!GetProperty(sdp, "m=audio 0 RTP/AVP ", value, "\n"))
        return true;
    const int payload = Number(value);
    if (payload == 0 || payload == 8) {
        m_nAudioCodec = payload == 0 ? 81 : 80;
        m_nSampleRate = 8000;
        m_nBitRate = 64000;
        m_nBitsPerSample = 16;
        m_nAudioChannels = 1;
    } else if (payload == 97) {
        QByteArray map;
        if (!GetProperty(sdp, "a=rtpmap:97 ", map, "\n"))
            return true;
        map = map.trimmed();
        const QList<QByteArray> parts = map.split('/');
        const int rate = parts.size() > 1 ? Number(parts[1]) : -1;
        if (StartsWithNoCase(map, "G726") || StartsWithNoCase(map, "mpeg")) {
            const bool mpeg = StartsWithNoCase(map, "mpeg");
            m_nAudioCodec = mpeg ? 83 : 82;
            m_nSampleRate = rate > 0 ? rate : 8000;
            m_nBitRate = 32000;
            QByteArray bitrate;
            if (mpeg && GetProperty(sdp, "bitrate=", bitrate, ";") && Number(bitrate) > 0)
                m_nBitRate = Number(bitrate);
            m_nBitsPerSample = 16;
            m_nAudioChannels = 1;
        } else if (rate > 0) {
            m_nSampleRate = rate;
        }
    } else {
        m_nAudioCodec = 0;
    }
    return true;
}

bool CBaseRTP::GetSession(const char *reply, QByteArray &out)
{
    const char *at = reply ? std::strstr(reply, "Session: ") : nullptr;
    if (!at)
        return false;
    at += 9;
    const char *end = std::strstr(at, "\r\n");
    if (!end)
        return false;
    const QByteArray line(at, int(end - at));
    const int cut = line.indexOf(";timeout");
    if (cut < 0 || cut > kMaxValue)
        return false;
    out = line.left(cut);
    return !out.isEmpty();
}

bool CBaseRTP::GetSPSPPS(const char *sdp, QByteArray &sps, QByteArray &pps)
{
    const char *at = sdp ? std::strstr(sdp, "sprop-parameter-sets=") : nullptr;
    if (!at)
        return false;
    at += 21;
    const char *end = std::strchr(at, '\n');
    QByteArray value = end ? QByteArray(at, int(end - at)) : QByteArray(at);
    // The parameter list may go on after the sets.
    const int semicolon = value.indexOf(';');
    if (semicolon >= 0)
        value.truncate(semicolon);
    value = value.trimmed();
    const int comma = value.indexOf(',');
    if (comma < 0)
        return false;
    const QByteArray first = value.left(comma);
    QByteArray second = value.mid(comma + 1);
    const int more = second.indexOf(',');
    if (more >= 0)
        second.truncate(more);
    unsigned char *decoded = nullptr;
    const int spsLen = Base64Decode(first.constData(), first.size(), &decoded);
    if (spsLen <= 0) {
        delete[] decoded;
        return false;
    }
    sps = QByteArray(reinterpret_cast<const char *>(decoded), spsLen);
    delete[] decoded;
    decoded = nullptr;
    const int ppsLen = Base64Decode(second.constData(), second.size(), &decoded);
    if (ppsLen <= 0) {
        delete[] decoded;
        return false;
    }
    pps = QByteArray(reinterpret_cast<const char *>(decoded), ppsLen);
    delete[] decoded;
    return true;
}

QByteArray CBaseRTP::ResolveControl(const QByteArray &control, const QByteArray &contentBase)
{
    // Servers name their streams relative to the content base (RFC 2326 C.1.1), GStreamer's
    // "stream=0" among them.
    if (StartsWithNoCase(control, "rtsp://"))
        return control;
    QByteArray base = "rtsp://" + contentBase;
    if (control.isEmpty() || control == "*")
        return base;
    if (!base.endsWith('/'))
        base += '/';
    return base + control;
}

bool CBaseRTP::Format(QByteArray &out, const char *format, ...)
{
    char buffer[kRequestSize];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (n < 0 || n >= int(sizeof(buffer)))
        return false;
    out = QByteArray(buffer, n);
    return true;
}

bool CBaseRTP::SendText(unsigned int sock, unsigned long timeout, const QByteArray &text, bool base64)
{
    const QByteArray wire = base64 ? text.toBase64() : text;
    return CSockUtil::SendAll(sock, timeout, reinterpret_cast<const unsigned char *>(wire.constData()), wire.size(), 0)
        == wire.size();
}

bool CBaseRTP::RecvReply(unsigned int sock, unsigned long timeout, QByteArray &reply, int maxBody)
{
    reply.clear();
    QByteArray buffer(kMaxReplyHeader, '\0');
    auto *bytes = reinterpret_cast<unsigned char *>(buffer.data());
    QElapsedTimer clock;
    clock.start();
    int seen = -1;
    int header = -1;
    while (header < 0) {
        const qint64 left = qint64(timeout) - clock.elapsed();
        if (left <= 0)
            return false;
        const int n = CSockUtil::Recv(sock, static_cast<unsigned long>(left), bytes, kMaxReplyHeader, MSG_PEEK);
        if (n <= 0)
            return false;
        const int end = QByteArray::fromRawData(buffer.constData(), n).indexOf("\r\n\r\n");
        if (end >= 0) {
            header = end + 4;
            break;
        }
        if (n >= kMaxReplyHeader)
            return false;
        // The rest of the header is still on its way: peeking again at once would spin. A peer
        // that closed mid-header sends no more; its bytes would be peeked until the time-out.
        if (n == seen) {
            if (CSockUtil::PeerClosed(sock))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        seen = n;
    }
    if (CSockUtil::RecvAll(sock, timeout, bytes, header, 0) != header)
        return false;
    reply = QByteArray(buffer.constData(), header);
    int body = 0;
    const int at = reply.indexOf("\r\nContent-Length:");
    if (at >= 0) {
        const int end = reply.indexOf("\r\n", at + 2);
        body = Number(reply.mid(at + 17, end - at - 17));
        if (body < 0 || body > maxBody)
            return false;
    }
    if (body > 0) {
        QByteArray rest(body, '\0');
        if (CSockUtil::RecvAll(sock, timeout, reinterpret_cast<unsigned char *>(rest.data()), body, 0) != body)
            return false;
        reply += rest;
    }
    return true;
}

void CBaseRTP::ScheduleRetry(int tag, int channel)
{
    m_bRetry = true;
    m_nRetryTag = tag;
    m_nRetryChannel = channel;
    m_nRetryDueMs = m_nRetryDelayMs;
    m_retryClock.start();
    m_nRetryDelayMs = qMin(m_nRetryDelayMs * 2, kMaxRetryDelayMs);
}

void CBaseRTP::OnIdle()
{
    if (m_bRetry && m_retryClock.elapsed() >= m_nRetryDueMs) {
        m_bRetry = false;
        _MCX_CMD_DATA cmd;
        MakeCommand(&cmd, QString::fromLatin1(Id()), MCX_CMD_OPEN_VIDEO, m_nRetryTag, m_nRetryChannel, 0);
        Command(&cmd);
        return;
    }
    if (!m_bRetry && m_nVideoState == 1)
        SendKA();
}

int CBaseRTP::IdleWaitMs() const
{
    if (!m_bRetry)
        return 1000;
    const qint64 left = m_nRetryDueMs - m_retryClock.elapsed();
    return int(qBound<qint64>(0, left, 1000));
}

bool CBaseRTP::TakeDescribe(const QByteArray &reply, int cseq, QByteArray &sps, QByteArray &pps)
{
    const int headerEnd = reply.indexOf("\r\n\r\n");
    QByteArray value;
    if (headerEnd < 0 || !GetProperty(reply.left(headerEnd + 2).constData(), "Content-Length: ", value, "\n")
        || !CheckReply(reply.constData(), cseq, nullptr)
        || !GetProperty(reply.constData(), "Content-Base: rtsp://", m_contentBase, "\r\n"))
        return false;
    const QByteArray sdp = reply.mid(headerEnd + 4);
    ParseDescribe(sdp.constData());
    if (!ParseFormats(sdp.constData()))
        return false;
    // Parameter sets only in the SDP reach the caller through the parser's first records.
    if (m_nVideoCodec == 112)
        GetSPSPPS(sdp.constData(), sps, pps);
    return true;
}

QByteArray CBaseRTP::Host() const
{
    const DEV_CREATE_PARAM param = Param();
    return QByteArray(param.info.szHost, int(qstrnlen(param.info.szHost, sizeof(param.info.szHost))));
}

void CBaseRTP::ResetSessionFields()
{
    m_videoUri.clear();
    m_audioUri.clear();
    m_strPath.clear();
    m_strAuth.clear();
    m_contentBase.clear();
    m_session.clear();
    m_nCSeq = 0;
    m_nTag = -1;
    m_nChannel = -1;
    m_nVideoCodec = 0;
}

CRTPCodec *CBaseRTP::MakeCodec(int videoCodec, const QByteArray &sps, const QByteArray &pps)
{
    switch (videoCodec) {
    case 112: {
        auto *codec = new CCodecH264;
        if (!sps.isEmpty() || !pps.isEmpty())
            codec->SetParameterSets(reinterpret_cast<const unsigned char *>(sps.constData()), sps.size(),
                                    reinterpret_cast<const unsigned char *>(pps.constData()), pps.size());
        return codec;
    }
    case 96:
        return new CCodecMpeg4;
    case 80:
        return new CCodecJpeg;
    default:
        return nullptr;
    }
}

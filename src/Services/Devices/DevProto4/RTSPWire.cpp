#include "RTSPWire.h"
#include "DevProto4Log.h"

#include "Bytes/Base64.h"
#include "Framework/Digest.h"

#include <QDebug>
#include <QUrl>

#include <cstdlib>
#include <cstring>

namespace RtspWire {

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first decimal number in the text, saturated at 0x7FFFFFFF; -1 when there is none.
long long firstNumber(const char *text, int length, int from = 0)
{
    int i = from;
    while (i < length && !isDigit(text[i]))
        ++i;
    if (i >= length)
        return -1;
    long long value = 0;
    while (i < length && isDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value > 0x7FFFFFFF)
            value = 0x7FFFFFFF;
        ++i;
    }
    return value;
}

QByteArray headerValue(const char *line, int length)
{
    const char *colon = static_cast<const char *>(std::memchr(line, ':', size_t(length)));
    if (!colon)
        return QByteArray();
    int i = int(colon - line) + 1;
    while (i < length && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return QByteArray(line + i, length - i);
}

// A quoted or plain parameter value of a challenge: name=value or name="value".
QByteArray challengeParam(const QByteArray &value, const char *name)
{
    const int nameLength = int(std::strlen(name));
    int i = 0;
    while (i < value.size()) {
        while (i < value.size() && (value[i] == ' ' || value[i] == ',' || value[i] == '\t'))
            ++i;
        const int start = i;
        while (i < value.size() && value[i] != '=' && value[i] != ',')
            ++i;
        const QByteArray key = value.mid(start, i - start).trimmed();
        if (i >= value.size() || value[i] == ',')
            continue;
        ++i; // '='
        QByteArray param;
        if (i < value.size() && value[i] == '"') {
            ++i;
            const int end = value.indexOf('"', i);
            param = value.mid(i, end < 0 ? -1 : end - i);
            i = end < 0 ? value.size() : end + 1;
        } else {
            const int end = value.indexOf(',', i);
            param = value.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? value.size() : end;
        }
        if (key.size() == nameLength && StartsWithIgnoreCase(key.constData(), key.size(), name))
            return param;
    }
    return QByteArray();
}

} // namespace

bool StartsWithIgnoreCase(const char *text, int length, const char *word)
{
    const int n = int(std::strlen(word));
    if (length < n)
        return false;
    for (int i = 0; i < n; ++i) {
        if (lower(text[i]) != lower(word[i]))
            return false;
    }
    return true;
}

int FindHeaderEnd(const char *data, int size)
{
    for (int i = 0; i + 4 <= size; ++i) {
        if (data[i] == '\r' && data[i + 1] == '\n' && data[i + 2] == '\r' && data[i + 3] == '\n')
            return i;
    }
    return -1;
}

bool ParseChallenge(const QByteArray &value, Challenge *challenge)
{
    Challenge parsed;
    if (StartsWithIgnoreCase(value.constData(), value.size(), "Digest")) {
        const QByteArray params = value.mid(6);
        parsed.scheme = "Digest";
        parsed.realm = challengeParam(params, "realm");
        parsed.nonce = challengeParam(params, "nonce");
        parsed.opaque = challengeParam(params, "opaque");
        parsed.algorithm = challengeParam(params, "algorithm");
        parsed.stale = challengeParam(params, "stale").toLower() == "true";
        // Of the protection qualities, only "auth" is spoken; a server that offers only
        // "auth-int" gets the RFC 2069 form, which it may refuse.
        const QList<QByteArray> qops = challengeParam(params, "qop").split(',');
        for (const QByteArray &q : qops) {
            if (q.trimmed().toLower() == "auth")
                parsed.qop = "auth";
        }
        // Only MD5 is computed: a challenge for another algorithm is not answered.
        if (!parsed.algorithm.isEmpty() && parsed.algorithm.toLower() != "md5"
            && parsed.algorithm.toLower() != "md5-sess")
            return false;
        *challenge = parsed;
        return true;
    }
    if (StartsWithIgnoreCase(value.constData(), value.size(), "Basic")) {
        parsed.scheme = "Basic";
        parsed.realm = challengeParam(value.mid(5), "realm");
        *challenge = parsed;
        return true;
    }
    return false;
}

void ParseTransport(const QByteArray &value, CSDP::_media_t *medium)
{
    if (!medium)
        return;
    medium->ssrc = 0;
    const QList<QByteArray> params = value.split(';');
    for (const QByteArray &raw : params) {
        const QByteArray param = raw.trimmed();
        const char *p = param.constData();
        const int n = param.size();
        const int eq = param.indexOf('=');
        if (StartsWithIgnoreCase(p, n, "client_port")) {
            const long long port = firstNumber(p, n, eq < 0 ? n : eq);
            if (port >= 0)
                medium->port = uint32_t(port);
        } else if (StartsWithIgnoreCase(p, n, "server_port")) {
            const long long port = firstNumber(p, n, eq < 0 ? n : eq);
            if (port >= 0)
                medium->serverPort = uint16_t(port);
        } else if (StartsWithIgnoreCase(p, n, "ssrc")) {
            if (eq < 0)
                continue;
            uint32_t ssrc = 0;
            for (int i = eq + 1, digits = 0; i < n && digits < 8; ++i, ++digits) {
                const char c = lower(p[i]);
                int nibble = -1;
                if (isDigit(c))
                    nibble = c - '0';
                else if (c >= 'a' && c <= 'f')
                    nibble = c - 'a' + 10;
                if (nibble < 0)
                    break;
                ssrc = (ssrc << 4) | uint32_t(nibble);
            }
            medium->ssrc = ssrc;
        } else if (StartsWithIgnoreCase(p, n, "port")) {
            const long long port = firstNumber(p, n, eq < 0 ? n : eq);
            if (port >= 0) {
                medium->port = uint32_t(port);
                medium->serverPort = uint16_t(port);
            }
        } else if (StartsWithIgnoreCase(p, n, "interleaved")) {
            int a = -1;
            int b = -1;
            if (std::sscanf(param.constData(), "interleaved=%d-%d", &a, &b) >= 1) {
                medium->interleaved[0] = a;
                medium->interleaved[1] = b;
            }
        }
    }
}

bool RtpInfoSequence(const QByteArray &value, const QByteArray &url, uint16_t *sequence)
{
    for (const QByteArray &raw : value.split(',')) {
        const QByteArray entry = raw.trimmed();
        if (!StartsWithIgnoreCase(entry.constData(), entry.size(), "url="))
            continue;
        const int semicolon = entry.indexOf(';');
        if (semicolon < 0 || entry.mid(4, semicolon - 4) != url)
            continue;
        for (const QByteArray &parameter : entry.mid(semicolon + 1).split(';')) {
            const QByteArray item = parameter.trimmed();
            if (!item.startsWith("seq="))
                continue;
            if (item.size() <= 4 || !isDigit(item.at(4)))
                return false;
            const long long number = firstNumber(item.constData(), item.size(), 4);
            if (number < 0 || number > 0xFFFF)
                return false;
            *sequence = uint16_t(number);
            return true;
        }
        return false;
    }
    return false;
}

void ParseRtpInfo(const QByteArray &value, CSDP *sdp)
{
    if (!sdp)
        return;
    for (int i = 0; i < sdp->GetMediaCount(); ++i) {
        CSDP::_media_t *media = sdp->GetMedia(i);
        uint16_t sequence = 0;
        if (RtpInfoSequence(value, QByteArray::fromStdString(media->control), &sequence))
            media->rtpInfoSeq = sequence;
    }
}

int ParseResponse(const char *data, int size, ResponseState &state, CSDP *sdp, CSDP::_media_t *medium, int *consumed)
{
    *consumed = 0;
    if (!data || size <= 0)
        return Incomplete;
    const int end = FindHeaderEnd(data, size < MaxHeaderBlock ? size : MaxHeaderBlock);
    if (end < 0) {
        if (size >= MaxHeaderBlock) {
            // No header block ends within the bound: nothing in these bytes can be read.
            *consumed = size;
            return Error;
        }
        return Incomplete;
    }
    const int headerBytes = end + 4;
    int result = Done;
    bool statusKnown = false;
    long long bodyLength = 0;
    Challenge digest;
    Challenge other;

    int pos = 0;
    while (pos < end) {
        int eol = pos;
        while (eol < end && data[eol] != '\r' && data[eol] != '\n')
            ++eol;
        const char *line = data + pos;
        const int length = eol - pos < MaxLineLength ? eol - pos : MaxLineLength;
        pos = eol;
        while (pos < end && (data[pos] == '\r' || data[pos] == '\n'))
            ++pos;
        if (length <= 0)
            continue;

        // The HTTP tunnel's GET leg is answered in HTTP (RFC 2326 has no word on it; the tunnel
        // is QuickTime's): its status counts as an RTSP one, a 401 with its challenge included.
        if (StartsWithIgnoreCase(line, length, "RTSP/1.0") || StartsWithIgnoreCase(line, length, "HTTP/1.0")
            || StartsWithIgnoreCase(line, length, "HTTP/1.1")) {
            const long long status = firstNumber(line, length, 8);
            state.lastStatus = int(status < 0 ? 0 : status);
            statusKnown = true;
            if (medium)
                medium->setupAccepted = state.lastStatus == 200 ? 1 : 0;
            if (state.lastStatus == 401)
                result = AuthRequired;
            else if (state.lastStatus != 200)
                result = Error;
        } else if (StartsWithIgnoreCase(line, length, "Content-length")) {
            bodyLength = firstNumber(line, length, 14);
            if (bodyLength > MaxContentLength) {
                qCDebug(lcDp4Rtsp, "RTSP: Content-Length %lld above the limit of %d", bodyLength, MaxContentLength);
                *consumed = size;
                return Error;
            }
        } else if (result == Error) {
            continue; // only the body length of a refused response is still needed
        } else if (StartsWithIgnoreCase(line, length, "WWW-Authenticate")) {
            Challenge challenge;
            if (ParseChallenge(headerValue(line, length), &challenge)) {
                if (challenge.scheme == "Digest") {
                    if (digest.scheme.isEmpty())
                        digest = challenge;
                } else if (other.scheme.isEmpty()) {
                    other = challenge;
                }
            }
        } else if (StartsWithIgnoreCase(line, length, "Content-Base")) {
            if (sdp) {
                const QByteArray base = headerValue(line, length).trimmed();
                sdp->SetControlAddr(base.constData());
            }
        } else if (StartsWithIgnoreCase(line, length, "Session")) {
            const char *semicolon = static_cast<const char *>(std::memchr(line, ';', size_t(length)));
            int cut = semicolon ? int(semicolon - line) : length;
            while (cut > 0 && (line[cut - 1] == ' ' || line[cut - 1] == '\t'))
                --cut;
            state.sessionLine = QByteArray(line, cut) + "\r\n";
        } else if (StartsWithIgnoreCase(line, length, "Transport")) {
            if (medium)
                ParseTransport(headerValue(line, length), medium);
        } else if (StartsWithIgnoreCase(line, length, "RTP-Info")) {
            ParseRtpInfo(headerValue(line, length), sdp);
        } else if (StartsWithIgnoreCase(line, length, "CSeq:")) {
            state.lastCSeq = int(firstNumber(line, length, 5));
        }
    }
    if (bodyLength < 0)
        bodyLength = 0;
    if (qint64(size) - headerBytes < bodyLength)
        return Incomplete;
    if (bodyLength > 0 && result != Error)
        state.body = QByteArray(data + headerBytes, int(bodyLength));
    *consumed = headerBytes + int(bodyLength);

    if (result == AuthRequired) {
        // Digest whenever it is offered; a 401 without a challenge that can be answered is a
        // refusal all the same.
        if (!digest.scheme.isEmpty()) {
            state.challenge = digest;
            state.digestSeen = true;
        } else if (!other.scheme.isEmpty()) {
            state.challenge = other;
        } else {
            state.challenge.scheme.clear();
        }
    }
    Q_UNUSED(statusKnown);
    return result;
}

int ParseStreaming(QByteArray &buffer, int *resyncCount, const StreamCallbacks &callbacks)
{
    int pos = 0;
    int result = Incomplete;
    const int size = buffer.size();
    const char *data = buffer.constData();
    while (size - pos >= 4) {
        const char *p = data + pos;
        const int left = size - pos;
        if (p[0] == '$') {
            const int length = (uint8_t(p[2]) << 8) | uint8_t(p[3]);
            if (left < length + 4)
                break;
            const int channel = uint8_t(p[1]);
            if (channel % 2 == 0 && callbacks.onPacket)
                callbacks.onPacket(channel, p + 4, length);
            pos += length + 4;
            *resyncCount = 0;
            continue;
        }
        if (std::memcmp(p, "RTSP", 4) == 0) {
            const int limit = left < MaxHeaderBlock ? left : MaxHeaderBlock;
            const int end = FindHeaderEnd(p, limit);
            if (end < 0 && left < MaxHeaderBlock)
                break;
            if (end >= 0) {
                long long bodyLength = 0;
                int cseq = -1;
                QByteArray rtpInfo;
                bool haveRtpInfo = false;
                int lineStart = 0;
                while (lineStart < end) {
                    int eol = lineStart;
                    while (eol < end && p[eol] != '\r' && p[eol] != '\n')
                        ++eol;
                    const int length = eol - lineStart;
                    if (StartsWithIgnoreCase(p + lineStart, length, "CSeq:"))
                        cseq = int(firstNumber(p + lineStart, length, 5));
                    else if (StartsWithIgnoreCase(p + lineStart, length, "Content-length"))
                        bodyLength = firstNumber(p + lineStart, length, 14);
                    else if (StartsWithIgnoreCase(p + lineStart, length, "RTP-Info")) {
                        rtpInfo = headerValue(p + lineStart, length < MaxLineLength ? length : MaxLineLength);
                        haveRtpInfo = true;
                    }
                    lineStart = eol;
                    while (lineStart < end && (p[lineStart] == '\r' || p[lineStart] == '\n'))
                        ++lineStart;
                }
                if (bodyLength >= 0 && bodyLength <= MaxContentLength) {
                    if (left - (end + 4) < bodyLength)
                        break;
                    if (haveRtpInfo && callbacks.onRtpInfo)
                        callbacks.onRtpInfo(cseq, rtpInfo);
                    if (callbacks.onResponse)
                        callbacks.onResponse(cseq);
                    pos += end + 4 + int(bodyLength);
                    continue;
                }
            }
            // A response that never ends or announces an oversized body: lost framing.
        }
        // Lost framing: wait for a window of bytes, then skip to the next "$".
        if (left < ResyncWindow) {
            result = Done;
            break;
        }
        const char *dollar = static_cast<const char *>(std::memchr(p + 1, '$', size_t(left - 1)));
        const int previous = (*resyncCount)++;
        if (!dollar) {
            pos = size;
            result = Done;
            break;
        }
        pos += int(dollar - p);
        if (previous > 4) {
            result = Error;
            break;
        }
    }
    if (pos > 0)
        buffer.remove(0, pos);
    return result;
}

bool ParseUrl(const QByteArray &url, _http_url *out)
{
    *out = _http_url();
    int i = 0;
    const int n = url.size();
    if (n > 0 && url[0] == '[') {
        const int close = url.indexOf(']');
        if (close < 0)
            return false;
        out->host = url.mid(1, close - 1);
        out->bracketed = true;
        i = close + 1;
    }
    // The port is looked for only before the path, so a ":" in the path or query is left alone.
    int slash = url.indexOf('/', i);
    int question = url.indexOf('?', i);
    int authorityEnd = n;
    if (slash >= 0)
        authorityEnd = slash;
    if (question >= 0 && question < authorityEnd)
        authorityEnd = question;
    const int colon = url.indexOf(':', i);
    if (colon >= 0 && colon < authorityEnd) {
        if (out->host.isEmpty())
            out->host = url.mid(i, colon - i);
        const long long port = firstNumber(url.constData(), authorityEnd, colon + 1);
        if (port > 0 && port < 65536)
            out->port = int(port);
        i = authorityEnd;
    } else {
        if (out->host.isEmpty())
            out->host = url.mid(i, authorityEnd - i);
        i = authorityEnd;
    }
    if (i < n && url[i] == '/') {
        const int q = url.indexOf('?', i);
        QByteArray path = url.mid(i, q < 0 ? -1 : q - i);
        if (!path.isEmpty())
            path = QUrl(QString::fromUtf8(path)).toString(QUrl::FullyEncoded).toUtf8();
        if (path.size() >= 2 && path.endsWith('/'))
            path.chop(1);
        out->path = path;
        i = q < 0 ? n : q;
    }
    if (i < n && url[i] == '?')
        out->query = url.mid(i + 1);
    // Host and query go into request lines as they are: a blank, a control byte or a quote
    // would end or split the line.
    for (const QByteArray *part : {&out->host, &out->query}) {
        for (char c : *part) {
            if (uint8_t(c) < 0x21 || c == '"' || c == 0x7F)
                return false;
        }
    }
    return !out->host.isEmpty();
}

QByteArray UrlHost(const QByteArray &host)
{
    if (host.contains(':') && !host.startsWith('['))
        return '[' + host + ']';
    return host;
}

QByteArray TunnelPath(const QByteArray &url)
{
    QByteArray path = url;
    if (StartsWithIgnoreCase(url.constData(), url.size(), "rtsp://")) {
        const int slash = url.indexOf('/', 7);
        if (slash >= 0 && slash + 1 <= url.size())
            path = url.mid(slash);
        if (slash < 0 || path.isEmpty())
            path = url;
    }
    if (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

namespace {

// Texts from the configuration go into a header line: a line break or a quote in them would
// end the line or the quoted value early.
QByteArray headerSafe(const QByteArray &text)
{
    QByteArray out = text;
    out.replace('\r', "").replace('\n', "").replace('"', "");
    return out;
}

} // namespace

QByteArray BasicLine(const QByteArray &user, const QByteArray &password)
{
    if (user.isEmpty() && password.isEmpty())
        return QByteArray();
    return "Authorization: Basic " + (user + ':' + password).toBase64() + "\r\n";
}

QByteArray DigestLine(const QByteArray &method, const QByteArray &uri, const QByteArray &user,
                      const QByteArray &password, const Challenge &challenge, unsigned nonceCount,
                      const QByteArray &cnonce)
{
    const bool withQop = challenge.qop == "auth";
    const QByteArray algorithm = challenge.algorithm.isEmpty() ? QByteArray("MD5") : challenge.algorithm;
    const QByteArray nc = QByteArray::number(nonceCount, 16).rightJustified(8, '0');
    HASHHEX ha1;
    DigestCalcHA1(algorithm.constData(), user.constData(), challenge.realm.constData(), password.constData(),
                  challenge.nonce.constData(), cnonce.constData(), ha1);
    HASHHEX response;
    DigestCalcResponse(ha1, challenge.nonce.constData(), withQop ? nc.constData() : "",
                       withQop ? cnonce.constData() : "", withQop ? "auth" : "", method.constData(), uri.constData(),
                       nullptr, response);
    QByteArray line = "Authorization: Digest username=\"" + headerSafe(user) + "\", realm=\"" + challenge.realm
        + "\", algorithm=\"" + algorithm + "\", nonce=\"" + challenge.nonce + "\", uri=\"" + uri + "\", response=\""
        + QByteArray(response) + "\"";
    if (withQop)
        line += ", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce + "\"";
    if (!challenge.opaque.isEmpty())
        line += ", opaque=\"" + challenge.opaque + "\"";
    return line + "\r\n";
}

} // namespace RtspWire

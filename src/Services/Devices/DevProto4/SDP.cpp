#include "SDP.h"
#include "DevProto4Log.h"

#include "Bytes/Base64.h"

#include <QDebug>

#include <cstring>

Q_LOGGING_CATEGORY(lcDp4Sdp, "ruridure.devproto4.sdp", QtInfoMsg)

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool startsWithIgnoreCase(const std::string &text, const char *word, size_t from = 0)
{
    const size_t n = std::strlen(word);
    if (text.size() < from || text.size() - from < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (lower(text[from + i]) != lower(word[i]))
            return false;
    }
    return true;
}

size_t findIgnoreCase(const std::string &text, const char *word)
{
    const size_t n = std::strlen(word);
    if (n == 0 || text.size() < n)
        return std::string::npos;
    for (size_t i = 0; i + n <= text.size(); ++i) {
        if (startsWithIgnoreCase(text, word, i))
            return i;
    }
    return std::string::npos;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A decimal number at `pos` (leading blanks skipped), saturated at 32 bits; 0 when none.
uint32_t readUnsigned(const std::string &text, size_t pos, size_t *end = nullptr)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    uint64_t value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        value = value * 10 + uint64_t(text[pos] - '0');
        if (value > 0xFFFFFFFFu)
            value = 0xFFFFFFFFu;
        ++pos;
    }
    if (end)
        *end = pos;
    return uint32_t(value);
}

void copyCut(char *out, size_t capacity, const std::string &text)
{
    const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

std::vector<std::string> splitBlanks(const std::string &text)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            tokens.emplace_back(text, start, i - start);
    }
    return tokens;
}

// The value behind `key` up to the first of `stops` (or the end); false when the key is absent.
bool valueOf(const std::string &line, const char *key, const char *stops, std::string *value)
{
    const size_t at = findIgnoreCase(line, key);
    if (at == std::string::npos)
        return false;
    const size_t from = at + std::strlen(key);
    size_t to = line.find_first_of(stops, from);
    if (to == std::string::npos)
        to = line.size();
    value->assign(line, from, to - from);
    return true;
}

// Base64 text to bytes; empty when it does not decode to at least one byte.
QByteArray decodeSet(const std::string &text)
{
    qCDebug(lcDp4Sdp, ">>> %s", text.c_str());
    std::string work = text;
    const int n = base64_decode(reinterpret_cast<unsigned char *>(&work[0]), unsigned(work.size()));
    if (n < 1)
        return QByteArray();
    return QByteArray(work.data(), n);
}

const QByteArray kStartCode("\x00\x00\x00\x01", 4);

void applyStaticPayloadType(CSDP::_media_t *media, uint32_t type)
{
    if (type == 0 || type == 8) {
        media->kind = CSDP::KindAudio;
        media->codec = type == 0 ? CSDP::CodecPCMU : CSDP::CodecPCMA;
        media->rate = 16;
        media->clockRate = 8000;
    } else if (type == 26) {
        media->kind = CSDP::KindVideo;
        media->codec = CSDP::CodecJPEG;
    }
}

} // namespace

bool ParseAudioSpecificConfig(const uint8_t *config, size_t length, int *objectType, int *samplingRate,
                              int *channelConfig)
{
    static const int kRates[16]
        = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350, 0, 0, 0};
    if (!config || length < 2)
        return false;
    uint64_t bits = 0;
    const size_t take = length < 8 ? length : 8;
    for (size_t i = 0; i < take; ++i)
        bits |= uint64_t(config[i]) << (56 - 8 * i);
    const int index = int((bits >> 55) & 0x0F);
    *objectType = int(bits >> 59);
    if (index == 15) {
        if (length < 5)
            return false;
        *samplingRate = int((bits >> 31) & 0xFFFFFF);
        *channelConfig = int((bits >> 27) & 0x0F);
    } else {
        *samplingRate = kRates[index];
        *channelConfig = int((bits >> 51) & 0x0F);
    }
    return true;
}

CSDP::CSDP() = default;

CSDP::CSDP(const char *text)
{
    SetSDP(text);
}

CSDP::~CSDP()
{
    Clear();
}

void CSDP::Clear()
{
    delete m_pSession;
    m_pSession = nullptr;
    for (_media_t *media : m_media)
        delete media;
    m_media.clear();
    m_byPayloadType.clear();
    m_byControl.clear();
    m_mediaDropped = false;
}

void CSDP::SetControlAddr(const char *url)
{
    if (url)
        m_contentBase.assign(url, strnlen(url, MaxLineLength));
}

const std::string &CSDP::GetSessionControl() const
{
    static const std::string kEmpty;
    return m_pSession ? m_pSession->control : kEmpty;
}

CSDP::_media_t *CSDP::GetMedia(int index)
{
    if (index < 0 || index >= int(m_media.size()))
        return nullptr;
    return m_media[size_t(index)];
}

CSDP::_media_t *CSDP::GetMediaFmt(int payloadType)
{
    const auto it = m_byPayloadType.find(payloadType);
    return it == m_byPayloadType.end() ? nullptr : it->second;
}

CSDP::_media_t *CSDP::GetMedia(const char *controlUrl)
{
    if (!controlUrl)
        return nullptr;
    const auto it = m_byControl.find(controlUrl);
    return it == m_byControl.end() ? nullptr : it->second;
}

void CSDP::SetSDP(const char *text)
{
    SetSDP(text, text ? strnlen(text, MaxTextLength) : 0);
}

void CSDP::SetSDP(const char *text, size_t length)
{
    Clear();
    m_pSession = new _session_t;
    if (!text)
        return;
    if (length > size_t(MaxTextLength))
        length = MaxTextLength;
    const size_t end = strnlen(text, length);
    size_t pos = 0;
    while (pos < end) {
        size_t eol = pos;
        while (eol < end && text[eol] != '\r' && text[eol] != '\n')
            ++eol;
        if (eol > pos)
            ParseLine(text + pos, eol - pos < size_t(MaxLineLength) ? eol - pos : size_t(MaxLineLength));
        pos = eol;
        while (pos < end && (text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
    }
}

void CSDP::ParseLine(const char *line, size_t length)
{
    if (length < 2 || line[1] != '=')
        return;
    const std::string value(line + 2, length - 2);
    _media_t *current = m_media.empty() ? nullptr : m_media.back();
    if (m_mediaDropped && line[0] != 'm')
        return;
    switch (line[0]) {
    case 'a':
        ParseAttribute(current, value);
        break;
    case 'c':
        ParseConnection(current, value);
        break;
    case 'i':
        if (startsWithIgnoreCase(value, "current:"))
            m_currentInfo = value.substr(8);
        break;
    case 'm': {
        if (int(m_media.size()) >= MaxMedia) {
            m_mediaDropped = true;
            break;
        }
        auto *media = new _media_t;
        media->index = 2 * int(m_media.size());
        media->ssrc = 0;
        media->lastReceiveTime = time(nullptr) + 3;
        ParseMediaLine(media, value);
        m_media.push_back(media);
        break;
    }
    case 's':
        m_pSession->name = value;
        break;
    case 't': {
        size_t next = 0;
        m_startTime = readUnsigned(value, 0, &next);
        m_stopTime = readUnsigned(value, next);
        break;
    }
    default:
        break;
    }
}

void CSDP::ParseMediaLine(_media_t *media, const std::string &value)
{
    media->control = m_pSession->control;
    copyCut(media->connectionAddress, sizeof media->connectionAddress, m_pSession->connectionAddress);
    media->ttl = m_pSession->ttl;
    media->addressCount = m_pSession->addressCount;

    const std::vector<std::string> tokens = splitBlanks(value);
    if (tokens.empty())
        return;
    copyCut(media->mediaType, sizeof media->mediaType, tokens[0]);
    if (tokens.size() > 1) {
        size_t next = 0;
        media->port = readUnsigned(tokens[1], 0, &next);
        if (next < tokens[1].size() && tokens[1][next] == '/')
            media->portCount = readUnsigned(tokens[1], next + 1);
    }
    if (tokens.size() > 2)
        copyCut(media->protocol, sizeof media->protocol, tokens[2]);
    for (size_t i = 3; i < tokens.size() && int(media->formats.size()) < MaxFormats; ++i) {
        const uint32_t format = readUnsigned(tokens[i], 0);
        media->formats.push_back(uint16_t(format));
        applyStaticPayloadType(media, format);
        m_byPayloadType.emplace(int(uint16_t(format)), media);
    }
}

void CSDP::ParseConnection(_media_t *media, const std::string &value)
{
    const std::vector<std::string> tokens = splitBlanks(value);
    if (tokens.size() < 3)
        return;
    const std::string &field = tokens[2];
    const size_t slash = field.find('/');
    const std::string address = field.substr(0, slash);
    uint32_t ttl = media ? media->ttl : m_pSession->ttl;
    uint32_t count = media ? media->addressCount : m_pSession->addressCount;
    if (slash != std::string::npos) {
        size_t next = 0;
        ttl = readUnsigned(field, slash + 1, &next);
        if (next < field.size() && field[next] == '/')
            count = readUnsigned(field, next + 1);
    }
    if (media) {
        copyCut(media->connectionAddress, sizeof media->connectionAddress, address);
        media->ttl = ttl;
        media->addressCount = count;
    } else {
        copyCut(m_pSession->connectionAddress, sizeof m_pSession->connectionAddress, address);
        m_pSession->ttl = uint8_t(ttl);
        m_pSession->addressCount = count;
    }
}

void CSDP::ParseAttribute(_media_t *media, const std::string &value)
{
    if (startsWithIgnoreCase(value, "control:")) {
        ParseControl(media, value.substr(8));
    } else if (startsWithIgnoreCase(value, "rtpmap:")) {
        if (media && int(media->rtpmaps.size()) < MaxLinesPerLevel) {
            media->rtpmaps.push_back(value);
            ParseRtpmap(media, value.substr(7));
        }
    } else if (startsWithIgnoreCase(value, "tool:")) {
        m_tool = value.substr(5);
    } else if (startsWithIgnoreCase(value, "fmtp:")) {
        if (media)
            ParseFmtp(media, value);
    } else if (startsWithIgnoreCase(value, "sendonly")) {
        if (media)
            media->sendOnly = true;
    } else if (media) {
        if (int(media->attributes.size()) < MaxLinesPerLevel)
            media->attributes.push_back(value);
    } else if (int(m_pSession->attributes.size()) < MaxLinesPerLevel) {
        m_pSession->attributes.push_back(value);
    }
}

void CSDP::ParseControl(_media_t *media, const std::string &value)
{
    if (!media) {
        if (!value.empty() && value[0] != '*')
            m_pSession->control = value;
        return;
    }
    if (startsWithIgnoreCase(value, "rtsp://")) {
        media->control = value;
    } else if (!value.empty() && isLetter(value[0])) {
        media->control = m_contentBase;
        if (!media->control.empty() && media->control.back() != '/')
            media->control += '/';
        media->control += value;
    } else if (!value.empty() && (isDigit(value[0]) || value[0] == '/')) {
        media->control = value;
    } else {
        // Relative to the session control; without one, to the content base, so that the
        // medium still gets an absolute URL.
        if (media->control.empty())
            media->control = m_contentBase;
        if (!media->control.empty() && media->control.back() != '/')
            media->control += '/';
        media->control += value;
    }
    m_byControl.emplace(media->control, media);
}

void CSDP::ParseRtpmap(_media_t *media, const std::string &value)
{
    // "<payload> <encoding>/<clock rate>[/<channels>]"
    const size_t blank = value.find(' ');
    if (blank == std::string::npos)
        return;
    const size_t slash = value.find('/', blank + 1);
    const std::string name
        = value.substr(blank + 1, slash == std::string::npos ? std::string::npos : slash - blank - 1);
    copyCut(media->encodingName, sizeof media->encodingName, name);
    const int32_t clock = slash == std::string::npos ? media->clockRate : int32_t(readUnsigned(value, slash + 1));
    // Encoding names are case-insensitive (RFC 4566 6, RFC 4855 3): GStreamer, for one,
    // announces AAC as "MPEG4-GENERIC".
    std::string encoding = media->encodingName;
    for (char &c : encoding)
        c = lower(c);
    auto set = [&](int kind, int codec) {
        media->kind = kind;
        media->codec = codec;
        media->clockRate = clock;
    };
    if (encoding == "mp4v-es") {
        set(KindVideo, CodecMPEG4);
    } else if (encoding == "h264") {
        set(KindVideo, CodecH264);
    } else if (encoding == "h265") {
        set(KindVideo, CodecH265);
    } else if (encoding == "jpeg") {
        set(KindVideo, CodecJPEG);
    } else if (encoding == "pcmu") {
        set(KindAudio, CodecPCMU);
        media->rate = 8000;
    } else if (encoding == "pcma") {
        set(KindAudio, CodecPCMA);
        media->rate = 8000;
    } else if (encoding == "g726-16" || encoding == "g726-24" || encoding == "g726-32" || encoding == "g726-40") {
        set(KindAudio, CodecG726);
        media->rate = int32_t(readUnsigned(encoding, 5)) * 1000;
    } else if (encoding == "mpeg4-generic") {
        set(KindAudio, CodecAAC);
    } else if (encoding == "vnd.onvif.metadata") {
        set(KindMetadata, CodecMetadata);
    } else if (!encoding.empty() && encoding[0] == 'l' && encoding.size() > 1 && isDigit(encoding[1])) {
        set(KindAudio, CodecLinear);
        media->rate = int32_t(readUnsigned(encoding, 1));
    }
}

void CSDP::ParseFmtp(_media_t *media, const std::string &line)
{
    qCDebug(lcDp4Sdp, ">>> %s", line.c_str());
    std::string value;
    if (media->codec == CodecH265) {
        if (valueOf(line, "sprop-vps=", ";", &value)) {
            const QByteArray vps = decodeSet(value);
            if (!vps.isEmpty()) {
                media->firstSet = kStartCode + vps;
                media->parameterSets = media->firstSet;
            }
        }
        if (valueOf(line, "sprop-sps=", ";", &value)) {
            const QByteArray sps = decodeSet(value);
            if (!sps.isEmpty()) {
                media->secondSet = kStartCode + sps;
                media->parameterSets += media->secondSet;
            }
        }
        if (valueOf(line, "sprop-pps=", ";", &value)) {
            const QByteArray pps = decodeSet(value);
            if (!pps.isEmpty()) {
                media->thirdSet = kStartCode + pps;
                media->parameterSets += media->thirdSet;
            }
        }
        if ((valueOf(line, "sprop-max-don-diff=", ";", &value) && readUnsigned(value, 0) > 0)
            || (valueOf(line, "sprop-depack-buf-nalus=", ";", &value) && readUnsigned(value, 0) > 0))
            media->decodingOrder = true;
    } else if (media->codec == CodecH264) {
        if (valueOf(line, "sprop-parameter-sets=", ";", &value)) {
            // Only the first two sets are taken (SPS, PPS); a later set is cut off at its comma.
            const size_t comma = value.find(',');
            const QByteArray first = decodeSet(value.substr(0, comma));
            QByteArray second;
            bool secondOk = true;
            if (comma != std::string::npos) {
                const std::string rest = value.substr(comma + 1);
                second = decodeSet(rest.substr(0, rest.find(',')));
                secondOk = !second.isEmpty();
            }
            // A set that does not decode leaves every stored set as it was.
            if (!first.isEmpty() && secondOk) {
                media->firstSet = kStartCode + first;
                media->parameterSets = media->firstSet;
                if (!second.isEmpty()) {
                    media->secondSet = kStartCode + second;
                    media->parameterSets += media->secondSet;
                }
            }
        }
    } else if (media->codec == CodecAAC) {
        if (valueOf(line, "mode=", ";", &value))
            copyCut(media->aacMode, sizeof media->aacMode, value);
        if (valueOf(line, "config=", ";", &value)) {
            QByteArray bytes;
            size_t digits = 0;
            for (; digits < value.size(); ++digits) {
                const char c = lower(value[digits]);
                int nibble = -1;
                if (c >= '0' && c <= '9')
                    nibble = c - '0';
                else if (c >= 'a' && c <= 'f')
                    nibble = c - 'a' + 10;
                if (nibble < 0)
                    break;
                if (digits % 2 == 0)
                    bytes.append(char(nibble << 4));
                else
                    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] | nibble);
            }
            if (digits != value.size() || digits % 2 != 0)
                qCDebug(lcDp4Sdp, "AAC Config %s: %d hexadecimal digits of %d", value.c_str(), int(digits),
                        int(value.size()));
            media->parameterSets = bytes;
            int objectType = 0, samplingRate = 0, channels = 0;
            if (ParseAudioSpecificConfig(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()),
                                         &objectType, &samplingRate, &channels)) {
                media->aacObjectType = objectType;
                media->aacSamplingRate = samplingRate;
                media->aacChannelConfig = channels;
            }
        }
        if (valueOf(line, "sizelength=", ";", &value))
            media->aacSizeLength = int32_t(readUnsigned(value, 0));
        if (valueOf(line, "indexlength=", ";", &value))
            media->aacIndexLength = int32_t(readUnsigned(value, 0));
        if (valueOf(line, "indexdeltalength=", ";", &value))
            media->aacIndexDeltaLength = int32_t(readUnsigned(value, 0));
        if (valueOf(line, "bitrate=", ";", &value))
            media->rate = int32_t(readUnsigned(value, 0));
    }
}

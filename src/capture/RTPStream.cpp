#include "RTPStream.h"

#include "BaseDev.h"
#include "RTPCodec.h"
#include "SockUtil.h"

#include <cstdarg>
#include <cstring>

namespace {

// Seconds from 1900 (NTP) to 1970.
constexpr uint32_t kNtpToUnix = 2208988800u;
// A stream that sends nothing this long is taken for gone.
constexpr int kIdleLimitMs = 10000;
// Per-call wait of the receive steps, so that an exit request is seen soon.
constexpr int kRecvStepMs = 200;
// RTSP messages between interleaved packets: header and body bounds.
constexpr int kMaxReplyHeader = 8192;
constexpr int kMaxReplyBody = 65536;

uint32_t ReadWord(const uint8_t *p)
{
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

const uint8_t *FindText(const uint8_t *data, int len, const char *text)
{
    const int n = int(std::strlen(text));
    for (int i = 0; i + n <= len; ++i) {
        if (std::memcmp(data + i, text, size_t(n)) == 0)
            return data + i;
    }
    return nullptr;
}

// The Content-Length of an RTSP header (0 when it has none), -1 when it is malformed.
int ContentLength(const uint8_t *header, int len)
{
    static const char kKey[] = "\r\nContent-Length:";
    const uint8_t *at = FindText(header, len, kKey);
    if (!at)
        return 0;
    const uint8_t *p = at + sizeof(kKey) - 1;
    const uint8_t *end = header + len;
    while (p < end && *p == ' ')
        ++p;
    long value = 0;
    bool digits = false;
    while (p < end && *p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        digits = true;
        if (value > kMaxReplyBody)
            return -1;
        ++p;
    }
    return digits ? int(value) : -1;
}

} // namespace

// --- frame-rate measurers ---

int CTSFps::GetFps(uint32_t timestamp)
{
    if (!m_bEnabled)
        return 30;
    if (m_bHasLast) {
        uint32_t interval = timestamp - static_cast<uint32_t>(m_nLast);
        if (interval == 0)
            interval = 3000;
        int sample = int(90000u / interval) + m_nAdjust.load(std::memory_order_relaxed);
        if (sample > 30)
            sample = 30;
        if (sample < 1)
            sample = 1;
        m_samples[m_nIndex] = sample;
        m_nIndex = (m_nIndex + 1) % 60;
    }
    m_nLast = timestamp;
    m_bHasLast = true;
    int sum = 0;
    for (int s : m_samples)
        sum += s;
    m_nFps = sum / 60;
    return m_nFps;
}

void CTSFps::IncDecFps(int step)
{
    // Stepped and clamped in one exchange: the receiver never sees a value outside 0..2.
    int current = m_nAdjust.load(std::memory_order_relaxed);
    int next;
    do {
        next = qBound(0, current + qBound(-2, step, 2), 2);
    } while (!m_nAdjust.compare_exchange_weak(current, next, std::memory_order_relaxed));
}

void CTSFps::Reset(bool enabled)
{
    m_nFps = 30;
    m_nAdjust.store(0, std::memory_order_relaxed);
    m_nLast = 0;
    m_bHasLast = false;
    m_bEnabled = enabled;
    m_nIndex = 0;
    for (int &s : m_samples)
        s = 30;
}

int CFps::GetFps(int64_t second, int milliseconds)
{
    if (!m_bEnabled)
        return 30;
    if (m_nFirst == 0) {
        // The first second seen is only remembered: its frames are not all here.
        m_nFirst = second;
        m_nFirstMs = milliseconds;
        m_nSecond = second;
        return m_nFps;
    }
    if (second == m_nFirst)
        return m_nFps;
    if (second != m_nSecond) {
        if (m_nSecond != m_nFirst)
            m_nFps = m_nCount;
        m_nSecond = second;
        m_nCount = 1;
    } else {
        ++m_nCount;
    }
    return m_nFps;
}

void CFps::Reset(bool enabled)
{
    m_nFps = 30;
    m_nSecond = 0;
    m_nFirst = 0;
    m_nFirstMs = 0;
    m_nCount = 0;
    m_bEnabled = enabled;
}

// --- the stream worker ---

bool CStreamWorker::OnThreadStart()
{
    return m_pStream->OnThreadStart();
}

bool CStreamWorker::DoJob()
{
    return m_pStream->DoJob();
}

void CStreamWorker::OnNormalExit()
{
    m_pStream->OnNormalExit();
}

void CStreamWorker::OnAbnormalExit()
{
    m_pStream->OnAbnormalExit();
}

void CStreamWorker::OnExit()
{
    m_pStream->OnExit();
}

// --- the receiver ---

CBaseRTPStream::CBaseRTPStream(int timeMode)
    : m_nTimeMode(timeMode)
{ }

CBaseRTPStream::~CBaseRTPStream()
{
    // Derived receivers have joined their worker already; this covers the base alone.
    m_worker.DeleteThread();
    while (!m_worker.Wait(1)) { }
}

void CBaseRTPStream::Bind(CBaseDev *dev, int tag, int channel, CRTPCodec *codec)
{
    m_pDev = dev;
    m_nTag = tag;
    m_nChannel = channel;
    m_pCodec.reset(codec);
    m_nCodec = codec ? uint32_t(codec->GetCodecType()) : 0;
    m_pFrame.reset(new uint8_t[kFrameCapacity]);
    m_nFrameLen = 0;
    if (dev) {
        std::memcpy(m_szDeviceId, dev->Id(), sizeof(m_szDeviceId) - 1);
        m_nByteOrder = dev->ByteOrder();
        m_nAudioCodec = dev->AudioCodec();
        m_nSampleRate = dev->SampleRate();
        m_nBitRate = dev->BitRate();
        m_nBitsPerSample = dev->BitsPerSample();
        m_nAudioChannels = dev->AudioChannels();
    }
}

bool CBaseRTPStream::Start()
{
    return m_worker.CreateThread(QStringLiteral("mcx-stream")) && m_worker.IsRunning();
}

uint32_t CBaseRTPStream::Endian2(uint32_t value)
{
    return ((value & 0xff) << 8) | ((value >> 8) & 0xff);
}

uint32_t CBaseRTPStream::Endian4(uint32_t value)
{
    return ((value & 0xff) << 24) | ((value & 0xff00) << 8) | ((value >> 8) & 0xff00) | (value >> 24);
}

uint32_t CBaseRTPStream::GetMask(int n)
{
    if (n < 1)
        return 0;
    if (n >= 32)
        return 0xffffffffu;
    return ~(0xffffffffu >> n);
}

uint32_t CBaseRTPStream::MoveBits(uint32_t value, int n, int shift)
{
    const uint32_t masked = value & GetMask(n);
    return shift >= 32 ? 0 : masked >> shift;
}

uint32_t CBaseRTPStream::EndianBitField(uint32_t value, int count, ...)
{
    uint32_t source = Endian4(value);
    uint32_t out = 0;
    int position = 0;
    va_list widths;
    va_start(widths, count);
    for (int i = 0; i < count; ++i) {
        const int w = va_arg(widths, int);
        if (w <= 0 || position >= 32)
            continue;
        const uint32_t field = MoveBits(source, w, 32 - w);
        out |= field << position;
        position += w;
        source = w >= 32 ? 0 : source << w;
    }
    va_end(widths);
    return out;
}

bool CBaseRTPStream::DecodeRTP(const uint8_t *data, int len, uint8_t byteOrder, RTP_HDR *hdr, int *payloadOffset,
                               int *payloadLen)
{
    if (!data || len < 12)
        return false;
    uint32_t first = ReadWord(data);
    uint32_t timestamp = ReadWord(data + 4);
    uint32_t ssrc = ReadWord(data + 8);
    if (byteOrder == 1) {
        first = EndianBitField(first, 7, 2, 1, 1, 4, 1, 7, 16);
        timestamp = Endian4(timestamp);
        ssrc = Endian4(ssrc);
    }
    *hdr = RTP_HDR();
    hdr->version = first & 0x3;
    hdr->padding = (first >> 2) & 0x1;
    hdr->extension = (first >> 3) & 0x1;
    hdr->csrcCount = (first >> 4) & 0xf;
    hdr->marker = (first >> 8) & 0x1;
    hdr->payloadType = (first >> 9) & 0x7f;
    hdr->sequence = first >> 16;
    hdr->timestamp = timestamp;
    hdr->ssrc = ssrc;
    int offset = 12 + 4 * int(hdr->csrcCount);
    if (offset > len)
        return false;
    if (hdr->extension) {
        if (offset + 4 > len)
            return false;
        uint32_t ext = ReadWord(data + offset);
        if (byteOrder == 1)
            ext = EndianBitField(ext, 2, 16, 16);
        hdr->extProfile = ext & 0xffff;
        hdr->extLength = ext >> 16;
        const int body = offset + 4;
        offset = body + 4 * int(hdr->extLength);
        if (offset > len)
            return false;
        // The time extension: NTP seconds, NTP fraction, flags.
        if (hdr->extLength >= 3) {
            hdr->ntpSeconds = Endian4(ReadWord(data + body));
            hdr->ntpFraction = Endian4(ReadWord(data + body + 4));
            uint32_t flags = ReadWord(data + body + 8);
            if (byteOrder == 1)
                flags = EndianBitField(flags, 9, 1, 1, 1, 5, 13, 1, 1, 1, 8);
            hdr->extFlags = flags;
        }
    }
    int end = len;
    if (hdr->padding) {
        const int pad = data[len - 1];
        if (pad < 1 || offset + pad > len)
            return false;
        end -= pad;
    }
    *payloadOffset = offset;
    *payloadLen = end - offset;
    return true;
}

bool CBaseRTPStream::CheckRTP(RTP_HDR *hdr)
{
    if (hdr->version != 2)
        return false;
    const uint16_t sequence = static_cast<uint16_t>(hdr->sequence);
    if (m_nPrevSeq != 0 && !m_nPrevMarker && sequence != static_cast<uint16_t>(m_nPrevSeq + 1)) {
        // A packet of the frame under way is missing: that frame is lost. The stream takes up
        // again from this packet, so that one loss does not refuse every packet after it.
        m_nPrevSeq = sequence;
        m_nPrevMarker = hdr->marker ? 1 : 0;
        m_nFrameLen = 0;
        m_bSkipFrame = !hdr->marker;
        return false;
    }
    m_nPrevSeq = sequence;
    m_nPrevMarker = hdr->marker ? 1 : 0;
    return hdr->csrcCount == 0;
}

namespace {

void FrameTime(const RTP_HDR *hdr, int timeMode, int64_t &seconds, uint64_t &milliseconds)
{
    seconds = 0;
    milliseconds = 0;
    if (!hdr || !hdr->extension || hdr->extLength < 3)
        return;
    seconds = int64_t(hdr->ntpSeconds) - int64_t(kNtpToUnix);
    if (timeMode > 1)
        milliseconds = uint64_t(hdr->ntpFraction) * 1000u / 4294967295u;
    else
        milliseconds = hdr->ntpFraction / 1000u;
}

} // namespace

void CBaseRTPStream::FillHead(MCX_CAP_DATA *cap, uint32_t kind, const RTP_HDR *hdr) const
{
    std::memset(cap, 0, sizeof(*cap));
    std::memcpy(cap->deviceName, m_szDeviceId, sizeof(cap->deviceName) - 1);
    cap->kind = kind;
    cap->deviceNumber = static_cast<uint32_t>(m_nTag);
    cap->channel = m_nChannel;
    int64_t seconds = 0;
    uint64_t milliseconds = 0;
    FrameTime(hdr, m_nTimeMode, seconds, milliseconds);
    cap->seconds = static_cast<uint64_t>(seconds);
    cap->milliseconds = milliseconds;
}

int CBaseRTPStream::Receive(unsigned int sock, uint8_t *buffer, int size)
{
    if (sock == 0)
        return -1;
    const int n = CSockUtil::Recv(sock, kRecvStepMs, buffer, size, 0);
    if (n < 0)
        return -1;
    if (n == 0) {
        m_nIdleMs += kRecvStepMs;
        return m_nIdleMs < kIdleLimitMs ? 0 : -1;
    }
    m_nIdleMs = 0;
    return n;
}

void CBaseRTPStream::GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, const uint8_t *data, int length, bool keyFrame,
                               uint64_t frameNo, int width, int height, bool keepFps)
{
    FillHead(cap, MCX_CAP_VIDEO, hdr);
    const auto seconds = static_cast<int64_t>(cap->seconds);
    const uint64_t milliseconds = cap->milliseconds;
    cap->millisecondCopy = static_cast<uint16_t>(milliseconds);
    cap->format = m_nCodec;
    cap->payload = data;
    cap->payloadSize = length;
    cap->video.keyFrame = keyFrame ? 1 : 0;
    if (!keepFps && hdr) {
        m_fps.GetFps(seconds, int(milliseconds));
        m_nFps = static_cast<uint8_t>(m_tsFps.GetFps(hdr->timestamp));
    }
    cap->video.frameRate = static_cast<uint8_t>(m_nFps + 3 > 30 ? 30 : m_nFps + 3);
    cap->sequence = frameNo;
    cap->width = static_cast<uint16_t>(width);
    cap->height = static_cast<uint16_t>(height);
}

void CBaseRTPStream::GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, bool keepFps)
{
    GetStream(hdr, cap, m_pFrame.get(), m_nFrameLen, m_bKeyFrame, m_nFrameNo++, m_nWidth, m_nHeight, keepFps);
}

bool CBaseRTPStream::GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, const uint8_t *data, int length)
{
    if (m_nAudioCodec == 0)
        return false;
    FillHead(cap, MCX_CAP_AUDIO, hdr);
    cap->format = static_cast<uint32_t>(m_nAudioCodec);
    cap->audio.sampleRate = static_cast<uint32_t>(m_nSampleRate);
    cap->bitRate = static_cast<uint32_t>(m_nBitRate);
    // The record has no place for the channel count (always 1).
    cap->audio.unused = static_cast<uint32_t>(m_nBitsPerSample);
    cap->payload = data;
    cap->payloadSize = length;
    return true;
}

void CBaseRTPStream::GetStream(RTP_HDR *, MCX_CAP_DATA *cap, const char *text)
{
    FillHead(cap, MCX_CAP_TEXT, nullptr);
    cap->payload = reinterpret_cast<const uint8_t *>(text);
}

void CBaseRTPStream::Deliver(MCX_CAP_DATA *cap)
{
    if (m_sink)
        m_sink(cap);
    else if (m_pDev)
        m_pDev->Capture(cap);
}

void CBaseRTPStream::ResetFPS(bool enabled)
{
    m_fps.Reset(enabled);
    m_tsFps.Reset(enabled);
}

void CBaseRTPStream::Init()
{
    m_pDev = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nTag = -1;
    m_nChannel = -1;
    m_nPrevMarker = 1;
    m_nPrevSeq = 0;
    m_bKeyFrame = false;
    m_bSkipFrame = false;
    m_pFrame.reset();
    m_nFrameLen = 0;
    m_nFrameNo = 0;
    m_pCodec.reset();
    m_nCodec = 0;
    m_bClipExport = false;
}

bool CBaseRTPStream::Close()
{
    m_worker.DeleteThread();
    if (!m_worker.Wait(5))
        return false;
    Init();
    return true;
}

void CBaseRTPStream::OnVideoPacket(const uint8_t *data, int len)
{
    RTP_HDR hdr;
    int offset = 0;
    int length = 0;
    if (!DecodeRTP(data, len, m_nByteOrder, &hdr, &offset, &length) || !CheckRTP(&hdr))
        return;
    if (m_bSkipFrame) {
        m_bSkipFrame = !hdr.marker;
        m_nFrameLen = 0;
        return;
    }
    if (!m_pCodec || !m_pFrame)
        return;
    int width = m_nWidth;
    int height = m_nHeight;
    bool paramSet = false;
    // The parsers read the payload only; their interface predates const.
    m_pCodec->RecvStream(&hdr, const_cast<uint8_t *>(data + offset), length, m_pFrame.get(), kFrameCapacity,
                         m_nFrameLen, width, height, m_bKeyFrame, paramSet);
    m_nWidth = width;
    m_nHeight = height;
    if (!hdr.marker)
        return;
    if (m_nFrameLen > 0) {
        MCX_CAP_DATA cap;
        GetStream(&hdr, &cap, false);
        Deliver(&cap);
    }
    m_nFrameLen = 0;
    m_bKeyFrame = false;
}

void CBaseRTPStream::OnAudioPacket(const uint8_t *data, int len)
{
    RTP_HDR hdr;
    int offset = 0;
    int length = 0;
    // Audio has a sequence of its own: only the header itself is checked.
    if (!DecodeRTP(data, len, m_nByteOrder, &hdr, &offset, &length) || hdr.version != 2 || hdr.csrcCount != 0
        || length <= 0)
        return;
    MCX_CAP_DATA cap;
    if (GetStream(&hdr, &cap, data + offset, length))
        Deliver(&cap);
}

bool CBaseRTPStream::OnThreadStart()
{
    ResetFPS(true);
    return m_pCodec ? m_pCodec->InitCodec(this) : true;
}

void CBaseRTPStream::OnAbnormalExit()
{
    if (!m_pDev)
        return;
    _MCX_CMD_DATA cmd;
    CBaseDev::MakeCommand(&cmd, QString::fromLatin1(m_pDev->Id()), MCX_CMD_CLOSE_VIDEO, m_nTag, m_nChannel, 1);
    m_pDev->Command(&cmd);
}

// --- interleaved RTP on the tunnel ---

CBaseTCPStream::CBaseTCPStream(int timeMode)
    : CBaseRTPStream(timeMode)
    , m_pBuffer(new uint8_t[kBufferSize])
{ }

CBaseTCPStream::~CBaseTCPStream()
{
    m_worker.DeleteThread();
    while (!m_worker.Wait(1)) { }
}

int CBaseTCPStream::Consume(const uint8_t *data, int len)
{
    int at = 0;
    while (at < len) {
        const uint8_t *p = data + at;
        const int rest = len - at;
        if (p[0] == '$') {
            if (rest < 4)
                break;
            const int channel = p[1];
            const int size = (p[2] << 8) | p[3];
            if (rest < 4 + size)
                break;
            if (channel == 0)
                OnVideo(p + 4, size);
            else if (channel == 2)
                OnAudio(p + 4, size);
            at += 4 + size;
        } else if (p[0] == 'R') {
            // An RTSP reply between the packets (keep-alive answers): passed over whole.
            const int window = rest < kMaxReplyHeader ? rest : kMaxReplyHeader;
            const uint8_t *end = FindText(p, window, "\r\n\r\n");
            if (!end) {
                if (rest >= kMaxReplyHeader)
                    return -1;
                break;
            }
            const int header = int(end - p) + 4;
            const int body = ContentLength(p, header);
            if (body < 0)
                return -1;
            if (rest < header + body)
                break;
            at += header + body;
        } else {
            return -1;
        }
    }
    return at;
}

bool CBaseTCPStream::DoJob()
{
    m_nInterleaved = 1;
    const int n = Receive(m_sock, m_pBuffer.get() + m_nBytes, kBufferSize - m_nBytes);
    if (n <= 0)
        return n == 0;
    m_nBytes += n;
    const int used = Consume(m_pBuffer.get(), m_nBytes);
    if (used < 0)
        return false;
    std::memmove(m_pBuffer.get(), m_pBuffer.get() + used, size_t(m_nBytes - used));
    m_nBytes -= used;
    // Nothing complete in a full buffer: a message larger than the buffer ends the stream.
    return m_nBytes < kBufferSize;
}

bool CBaseTCPStream::OnVideo(const uint8_t *data, int len)
{
    OnVideoPacket(data, len);
    return true;
}

bool CBaseTCPStream::OnAudio(const uint8_t *data, int len)
{
    OnAudioPacket(data, len);
    return true;
}

// --- RTP over UDP ---

CBaseUDPStream::CBaseUDPStream(int timeMode)
    : CBaseRTPStream(timeMode)
    , m_pBuffer(new uint8_t[65536])
{ }

CBaseUDPStream::~CBaseUDPStream()
{
    m_worker.DeleteThread();
    while (!m_worker.Wait(1)) { }
}

bool CBaseUDPStream::DoJob()
{
    const int n = Receive(m_sock, m_pBuffer.get(), 65536);
    if (n <= 0)
        return n == 0;
    OnVideoPacket(m_pBuffer.get(), n);
    return true;
}

/*
 * Turns the RTP packets of one session into media frames and passes them to the notify function.
 * OnReceive parses a packet into m_packet, finds its codec through the owner's session description
 * and calls that codec's handler. Video handlers gather payloads in m_frame until the marker bit
 * ends the frame, then classify it, stamp its time and deliver it; audio and metadata go out
 * straight from the packet. Deliveries share m_record, whose pointers lead into m_frame, the kept
 * parameter sets or the caller's buffer, so a receiver must take what it needs before it returns.
 * A sequence gap sets m_loss, and video frames are then dropped until one that can be decoded by
 * itself clears it.
 */
#include "RTP4.h"
#include "DevProto4Log.h"

#include "DecodeMjpeg.h"
#include "H264Parameters.h"

#include <QDateTime>
#include <QDebug>

#include <cstddef>
#include <cstring>
#include <ctime>

Q_LOGGING_CATEGORY(lcDp4Rtp, "ruridure.devproto4.rtp", QtInfoMsg)

namespace {

const uint8_t kStartCode[4] = {0, 0, 0, 1};

uint16_t be16(const unsigned char *p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

// The bytes are widened before the shift: as an int, a first byte of 0x80 or more shifted by 24
// would run into the sign bit. The caller has checked that four bytes are there.
uint32_t be32(const unsigned char *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Plain MSB-first bit reader (MPEG-4 visual has no emulation prevention).
class BitReader
{
public:
    BitReader(const uint8_t *data, size_t length)
        : m_pData(data)
        , m_bits(length * 8)
    { }

    // Reads up to 32 bits as a whole or not at all: when fewer than `count` are left it answers
    // false, and neither the position nor `value` changes. With 10 bits of data and 8 read, a Read
    // of 3 fails and a Read of 2 still works.
    bool Read(int count, unsigned *value)
    {
        if (count < 0 || count > 32 || m_pos + size_t(count) > m_bits)
            return false;
        unsigned v = 0;
        for (int i = 0; i < count; ++i, ++m_pos)
            v = (v << 1) | ((m_pData[m_pos / 8] >> (7 - m_pos % 8)) & 1u);
        *value = v;
        return true;
    }

private:
    const uint8_t *m_pData;
    size_t m_bits;
    size_t m_pos = 0;
};

// video_object_layer() of ISO/IEC 14496-2 6.2.3 up to the picture size; `data` follows the
// layer start code 00 00 01 2x.
bool parseVolSize(const uint8_t *data, size_t length, int *width, int *height)
{
    BitReader bits(data, length);
    // `v` takes the fields whose value is not needed as well as the flags that decide a branch; in
    // a chain of reads it is the last one that the following test sees.
    unsigned v = 0;
    unsigned verid = 1;
    if (!bits.Read(1, &v) || !bits.Read(8, &v) || !bits.Read(1, &v))
        return false;
    if (v) {
        if (!bits.Read(4, &verid) || !bits.Read(3, &v))
            return false;
    }
    unsigned aspect = 0;
    if (!bits.Read(4, &aspect))
        return false;
    // The aspect code 15 announces an explicit pixel ratio, two further bytes. Left unread, they
    // would shift each later field, the size included.
    if (aspect == 0xF && (!bits.Read(8, &v) || !bits.Read(8, &v)))
        return false;
    if (!bits.Read(1, &v))
        return false;
    if (v) {
        unsigned vbv = 0;
        if (!bits.Read(2, &v) || !bits.Read(1, &v) || !bits.Read(1, &vbv))
            return false;
        if (vbv) {
            // The optional buffer fields, 79 bits with their marker bits. They are read one after
            // another just to move the position past them.
            static const int kVbvBits[] = {15, 1, 15, 1, 15, 1, 3, 11, 1, 15, 1};
            for (int n : kVbvBits) {
                if (!bits.Read(n, &v))
                    return false;
            }
        }
    }
    unsigned shape = 0;
    if (!bits.Read(2, &shape))
        return false;
    if (shape == 3 && verid != 1 && !bits.Read(4, &v))
        return false;
    unsigned resolution = 0;
    if (!bits.Read(1, &v) || !bits.Read(16, &resolution) || !bits.Read(1, &v))
        return false;
    unsigned fixedRate = 0;
    if (!bits.Read(1, &fixedRate))
        return false;
    if (fixedRate) {
        // The fixed time increment takes as many bits as the values below `resolution` need, at
        // least one. For 25 that is 5, since 16 is less than 25 and 32 is not; for 30000 it is 15.
        // A wrong width here would misplace the picture size that follows.
        int n = 1;
        while (n < 16 && (1u << n) < resolution)
            ++n;
        if (!bits.Read(n, &v))
            return false;
    }
    if (shape != 0)
        return false; // not rectangular: no size in the header
    // Marker bits stand before the width and between the two sizes. The outputs are written after
    // the last read has succeeded, so a header cut short leaves the caller's values alone.
    unsigned w = 0;
    unsigned h = 0;
    if (!bits.Read(1, &v) || !bits.Read(13, &w) || !bits.Read(1, &v) || !bits.Read(13, &h))
        return false;
    *width = int(w);
    *height = int(h);
    return true;
}

// Answers the offset of the first zero of 00 00 00 01 at or after `from`, or -1. Three-byte start
// codes are not found, which suits m_frame, whose start codes are written with four bytes.
int findStartCode(const uint8_t *data, size_t length, size_t from)
{
    // From zero byte to zero byte: a slice's bytes hold few, and key frames are scanned whole.
    for (size_t i = from; i + 4 <= length; ++i) {
        // The search stops at the last position that still has three bytes behind it, so the
        // comparison below stays inside the data. With 10 bytes and i at 0 it covers offsets 0 to
        // 6, and the furthest byte looked at is 9.
        const auto *zero = static_cast<const uint8_t *>(std::memchr(data + i, 0, length - 3 - i));
        if (!zero)
            return -1;
        i = size_t(zero - data);
        if (data[i + 1] == 0 && data[i + 2] == 0 && data[i + 3] == 1)
            return int(i);
    }
    return -1;
}

// Whether an Annex B access unit (4-byte start codes) holds a NAL unit of `type`.
bool HasNalUnit(const uint8_t *data, size_t length, unsigned type)
{
    for (int at = findStartCode(data, length, 0); at >= 0; at = findStartCode(data, length, size_t(at) + 4)) {
        // A start code at the very end has no NAL header behind it and is passed over.
        if (size_t(at) + 4 < length && (data[at + 4] & 0x1F) == type)
            return true;
    }
    return false;
}

// Where parameter sets go into an access unit: behind a leading access-unit delimiter, else
// at the front.
size_t InsertionPoint(const uint8_t *data, size_t length)
{
    // Type 9 is the access-unit delimiter. For 00 00 00 01 09 10 followed by a slice's start code
    // the answer is 6; a delimiter with nothing behind it gives the full length, so the sets are
    // appended.
    if (length < 5 || std::memcmp(data, kStartCode, 4) != 0 || (data[4] & 0x1F) != 9)
        return 0;
    const int next = findStartCode(data, length, 5);
    return next < 0 ? length : size_t(next);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RTPPacket

RTPPacket::RTPPacket(const unsigned char *data, int length)
{
    SetRTP(data, length);
}

// Parses the header without copying: packet, payload and extensionData point into `data` and are
// good for as long as the caller keeps that buffer. Lengths are checked before the first field is
// set, so a refused packet leaves the object in its default state and not half filled.
bool RTPPacket::SetRTP(const unsigned char *data, int length)
{
    *this = RTPPacket();
    if (!data || length < 12)
        return false;
    const unsigned total = unsigned(length);
    const unsigned cc = data[0] & 0x0F;
    const unsigned header = 12 + 4 * cc;
    if (header > total)
        return false;
    unsigned extensionTotal = 0;
    const bool hasExtension = (data[0] & 0x10) != 0;
    if (hasExtension) {
        if (header + 4 > total)
            return false;
        const unsigned words = be16(data + header + 2);
        // The extension states its length in 32-bit words without its own 4-byte head: 2 words
        // make 12 bytes in all, of which extensionLength keeps 8.
        extensionTotal = 4 + 4 * words;
        if (header + extensionTotal > total)
            return false;
    }
    unsigned pad = 0;
    if (data[0] & 0x20) {
        // The last byte tells how many padding bytes there are and counts itself, so 0 is invalid.
        // It may not reach back into the headers, or the payload length computed below would wrap
        // around.
        pad = data[total - 1];
        if (pad == 0 || pad > total - header - extensionTotal)
            return false;
    }
    version = data[0] >> 6;
    extensionFlag = hasExtension ? 1 : 0;
    csrcCount = uint8_t(cc);
    marker = data[1] >> 7;
    payloadType = data[1] & 0x7F;
    sequence = be16(data + 2);
    timestamp = be32(data + 4);
    ssrc = be32(data + 8);
    headerLength = header;
    packet = data;
    packetLength = total;
    padding = pad;
    if (hasExtension) {
        extensionProfile = be16(data + header);
        extensionLength = uint16_t(extensionTotal - 4);
        extensionData = data + header + 4;
        // Eight bytes or more are read as an NTP time, whatever the profile says. 2208988800 is
        // the number of seconds from 1900 to 1970. The fraction is scaled in 64 bits, as the
        // product does not fit in 32: 0x80000000 gives 500 ms.
        if (extensionLength >= 8) {
            const uint32_t seconds = be32(extensionData);
            const uint32_t fraction = be32(extensionData + 4);
            extensionSeconds = uint32_t(int64_t(seconds) - 2208988800LL);
            extensionMilliseconds = uint32_t(uint64_t(fraction) * 1000 / 0xFFFFFFFFu);
        }
    }
    payload = data + header + extensionTotal;
    payloadLength = total - header - extensionTotal - pad;
    return true;
}

// For keeping a packet's header after its buffer is gone: the pointers into that buffer are
// cleared while the lengths keep their values, so payloadLength may be non-zero with a null
// payload. The caller owns the copy and deletes it.
RTPPacket *RTPPacket::CloneHeader() const
{
    auto *copy = new RTPPacket(*this);
    copy->packet = nullptr;
    copy->payload = nullptr;
    copy->extensionData = nullptr;
    return copy;
}

unsigned char *RTPPacket::CreateRTPPacket(const void *payload, unsigned int length, unsigned short,
                                          unsigned short sequence, unsigned int timestamp, unsigned int ssrc,
                                          bool interleaved, unsigned int *size)
{
    _PACKEINFO_T info;
    info.interleaved = interleaved ? 1 : 0;
    info.channel = 0;
    info.payloadType = 97;
    info.payload = payload;
    info.payloadLength = length;
    info.sequence = sequence;
    info.timestamp = timestamp;
    info.ssrc = ssrc;
    return CreateRTPPacket(&info, size);
}

// Builds a packet in a new array that the caller frees with delete[]. Null means refused input.
// `size` may be null.
unsigned char *RTPPacket::CreateRTPPacket(const _PACKEINFO_T *info, unsigned int *size)
{
    // Header and payload together must fit the 16-bit length of the interleaved prefix, so the
    // largest payload is 65523 bytes. The sum is made in 64 bits so that a huge length cannot wrap
    // round to a small one.
    if (!info || uint64_t(info->payloadLength) + 12 >= 65536 || (info->payloadLength && !info->payload))
        return nullptr;
    const unsigned prefix = info->interleaved ? 4 : 0;
    const unsigned total = prefix + 12 + info->payloadLength;
    auto *out = new unsigned char[total];
    unsigned char *p = out;
    if (prefix) {
        // The length in the RTSP prefix leaves out the four prefix bytes themselves. A payload of
        // 1000 bytes gives 1012, written as 03 F4, in an array of 1016 bytes.
        const unsigned rtpLength = 12 + info->payloadLength;
        *p++ = '$';
        *p++ = info->channel;
        *p++ = static_cast<unsigned char>(rtpLength >> 8);
        *p++ = static_cast<unsigned char>(rtpLength & 0xFF);
    }
    *p++ = static_cast<unsigned char>(0x80 | (info->extension ? 0x10 : 0));
    *p++ = static_cast<unsigned char>((info->marker ? 0x80 : 0) | (info->payloadType & 0x7F));
    *p++ = static_cast<unsigned char>(info->sequence >> 8);
    *p++ = static_cast<unsigned char>(info->sequence & 0xFF);
    for (int shift = 24; shift >= 0; shift -= 8)
        *p++ = static_cast<unsigned char>(info->timestamp >> shift);
    for (int shift = 24; shift >= 0; shift -= 8)
        *p++ = static_cast<unsigned char>(info->ssrc >> shift);
    if (info->payloadLength)
        std::memcpy(p, info->payload, info->payloadLength);
    if (size)
        *size = total;
    return out;
}

const char *RTPPacket::GetStrRtcpType(unsigned char type)
{
    switch (type) {
    case 200:
        return "RTCP_SR";
    case 201:
        return "RTCP_RR";
    case 202:
        return "RTCP_SDES";
    case 203:
        return "RTCP_BYE";
    case 204:
        return "RTCP_APP";
    default:
        return "Unknown RTCP type";
    }
}

// ---------------------------------------------------------------------------------------------
// CRTP4

CRTP4::CRTP4(IRTPOwner *owner, XDI_STREAM_TYPE kind)
    : m_pOwner(owner)
    , m_kind(kind)
{
    m_frame.reserve(64 * 1024); // grows to the largest frame and stays
    m_record.marker = uint32_t(kind);
    m_record.channel = 0;
}

CRTP4::~CRTP4()
{
    delete m_pJpeg;
    FreeSPS(&m_pSPS);
}

// To be set while no packet is being handled: Deliver and PassBy call the function without a lock.
void CRTP4::SetNotifyStreamFunction(const std::function<void(_XDISTREAMDATA *)> &fn)
{
    m_notify = fn;
}

// Prepares for a new session by dropping the frame under way and what was learned from the stream.
// The notify function, the frame counters and the chosen video SSRC stay. Clearing m_haveSequence
// matters because a new session starts at another sequence number, which would otherwise count as
// a loss.
void CRTP4::Reset()
{
    m_frame.clear();
    m_sets.Clear();
    m_parameterSets.clear();
    m_haveSequence = false;
    m_lastSequence = 0;
    m_loss = false;
    m_frameStarted = false;
    m_jpegScanBytes = 0;
    m_passing = false;
    FreeSPS(&m_pSPS);
    m_video = _XDIDATAVIDEO();
    m_audio = _XDIDATAAUDIO();
    m_pExtension = nullptr;
    m_extensionLength = 0;
}

// Answers -1 for data that is not an RTP version 2 packet and 0 for the rest, including payload
// types the session description does not list and frames that are dropped later. The length is
// limited first because SetRTP takes an int.
int CRTP4::OnReceive(const char *data, unsigned int length)
{
    if (length > 0x7FFFFFFFu || !m_packet.SetRTP(reinterpret_cast<const unsigned char *>(data), int(length))
        || m_packet.version != 2)
        return -1;
    CSDP *sdp = m_pOwner ? m_pOwner->GetSDP() : nullptr;
    CSDP::_media_t *media = sdp ? sdp->GetMediaFmt(m_packet.payloadType) : nullptr;
    if (!media)
        return 0;
    media->lastReceiveTime = time(nullptr);
    m_extensionProfile = m_packet.extensionProfile;
    m_pExtension = m_packet.extensionData;
    m_extensionLength = m_packet.extensionLength;

    switch (media->codec) {
    case CSDP::CodecJPEG:
        m_record.dataType = XDI_STREAM_DATA_VIDEO;
        if (VideoCommon(XDI_VIDEO_CODEC_MJPEG))
            OnJpeg(media);
        break;
    case CSDP::CodecMPEG4:
        m_record.dataType = XDI_STREAM_DATA_VIDEO;
        if (VideoCommon(XDI_VIDEO_CODEC_MPEG4))
            OnMpeg4(media);
        break;
    case CSDP::CodecH264:
        m_record.dataType = XDI_STREAM_DATA_VIDEO;
        if (VideoCommon(XDI_VIDEO_CODEC_H264))
            OnH264(media);
        break;
    case CSDP::CodecLinear:
    case CSDP::CodecPCMU:
    case CSDP::CodecPCMA:
    case CSDP::CodecG726:
        m_record.dataType = XDI_STREAM_DATA_AUDIO;
        // Recorded streams give out no audio; the packet is consumed and the result is still 0.
        // The same holds for AAC below.
        if (m_kind != XDI_STREAM_RECORDED)
            OnAudio(media);
        break;
    case CSDP::CodecAAC:
        m_record.dataType = XDI_STREAM_DATA_AUDIO;
        if (m_kind != XDI_STREAM_RECORDED)
            OnAac(media);
        break;
    case CSDP::CodecMetadata:
        OnMetadata(media);
        break;
    default:
        break; // H.265 and unknown codecs are not delivered
    }
    return 0;
}

// The part common to the video codecs, run before any payload is looked at. False means that the
// packet belongs to another source and is to be ignored.
bool CRTP4::VideoCommon(int xdiCodec)
{
    m_video.codec = uint32_t(xdiCodec);
    if (m_ssrcFilter) {
        // The first source seen becomes the stream's, 0 standing for none yet. Other sources are
        // turned away before the sequence check, since their numbering would look like a gap.
        if (m_videoSSRC == 0)
            m_videoSSRC = m_packet.ssrc;
        if (m_packet.ssrc != m_videoSSRC)
            return false;
    }
    // The cast lets the count wrap: after 65535 the expected number is 0. A repeated or late
    // packet differs from the expected number too and is treated as a loss. m_frameStarted is left
    // as it was, so the rest of a broken frame is still gathered up to its marker, where m_loss
    // has it dropped.
    if (m_haveSequence && m_packet.sequence != uint16_t(m_lastSequence + 1)) {
        m_loss = true;
        m_frame.clear();
    }
    m_haveSequence = true;
    m_lastSequence = m_packet.sequence;
    return true;
}

// Adds bytes to the frame under way, up to MaxFrameSize. `data` must not point into m_frame, which
// may move as it grows. OnJpeg looks at the result for its end marker; elsewhere m_loss carries a
// failure on to the end of the frame.
bool CRTP4::AppendFrame(const void *data, size_t length)
{
    if (m_frame.size() + length > MaxFrameSize) {
        // A frame that never ends: drop it and wait for the next point of resynchronisation.
        m_loss = true;
        m_frame.clear();
        return false;
    }
    const auto *bytes = static_cast<const uint8_t *>(data);
    m_frame.insert(m_frame.end(), bytes, bytes + length);
    return true;
}

void CRTP4::AppendStartCode()
{
    AppendFrame(kStartCode, 4);
}

// A change is judged against m_video, and the media entry is written along with it, so whoever
// reads the session description sees the size that goes out with the frames.
void CRTP4::SetSize(CSDP::_media_t *media, int width, int height)
{
    if (int(m_video.width) == width && int(m_video.height) == height)
        return;
    media->width = width;
    media->height = height;
    m_video.width = uint32_t(width);
    m_video.height = uint32_t(height);
}

// Expects m_record to be filled in. Without a notify function, or with an owner that is not open,
// the frame goes nowhere and is not counted as delivered.
void CRTP4::Deliver()
{
    if (m_notify && m_pOwner && m_pOwner->IsOpened()) {
        m_notify(&m_record);
        ++m_framesDelivered;
    }
}

void CRTP4::DeliverVideo(const uint8_t *data, size_t length)
{
    m_record.data = data;
    m_record.length = uint32_t(length);
    m_record.header = &m_video;
    Deliver();
}

// Leaves m_loss as it is on purpose: the frames after a damaged one refer to it, so they are
// dropped as well until a handler finds a frame to start again from.
void CRTP4::DiscardFrame()
{
    ++m_framesDiscarded;
    m_frame.clear();
    m_frameStarted = false;
}

// Stamps the record and answers whether the owner wants the frame skipped, which OnH264 alone
// heeds. The time comes from the header extension of the packet in hand, for a video frame its
// last one, or from the local clock when there is none: 1700000000123 ms becomes 1700000000 s and
// 123 ms. Without a camera time the owner is told null and no frame is skipped.
bool CRTP4::UpdateDataTime()
{
    if (m_pExtension && m_extensionLength >= 8) {
        m_record.arrivalSec = m_record.mediaSec = m_packet.extensionSeconds;
        m_record.arrivalMsec = m_record.mediaMsec = m_packet.extensionMilliseconds;
        __timeb64 stamp;
        stamp.time = m_record.arrivalSec;
        stamp.millitm = uint16_t(m_record.arrivalMsec);
        return m_pOwner && m_pOwner->UpdateReceivedTime(&stamp);
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_record.arrivalSec = m_record.mediaSec = now / 1000;
    m_record.arrivalMsec = m_record.mediaMsec = now % 1000;
    if (m_pOwner)
        m_pOwner->UpdateReceivedTime(nullptr);
    return false;
}

// Rebuilds a JPEG file from fragments that carry scan data without the file's header. The fragment
// at offset 0 opens a frame, for which m_pJpeg makes the header; the others are added in order,
// and the marker bit closes it.
void CRTP4::OnJpeg(CSDP::_media_t *media)
{
    const unsigned char *payload = m_packet.payload;
    const uint32_t length = m_packet.payloadLength;
    m_video.frameType = XDI_FRAME_I;
    if (length < 8)
        return;
    // The 24-bit position of this fragment in the scan: bytes 00 05 78 mean 1400.
    const uint32_t offset = uint32_t(payload[1]) << 16 | uint32_t(payload[2]) << 8 | payload[3];
    if (offset == 0) {
        if (!m_pJpeg)
            m_pJpeg = new CDecodeMjpeg;
        const unsigned char *header = m_pJpeg->SetJpegHeaderData(payload, length);
        if (!header) {
            m_frameStarted = false;
            m_loss = true;
            return;
        }
        const int width = int(m_pJpeg->Width());
        const int height = int(m_pJpeg->Height());
        if (int(m_video.width) != width || int(m_video.height) != height) {
            SetSize(media, width, height);
            m_video.one = 1;
        }
        m_frame.clear();
        AppendFrame(header, m_pJpeg->FindJpegHeaderSize());
        m_frameStarted = true;
        // A JPEG picture needs no earlier one, so a new first fragment ends a loss at once; there
        // is no key frame to wait for.
        m_loss = false;
        // Counts scan bytes alone, as the offsets in the packets do. The rebuilt file header in
        // m_frame is left out, or no second fragment would match.
        m_jpegScanBytes = 0;
        const unsigned skip = m_pJpeg->FindRtpjpegHeaderSize();
        AppendFrame(payload + skip, length - skip);
        m_jpegScanBytes += length - skip;
    } else {
        // The first fragment was lost or unreadable. Without its header the rest is of no use, so
        // it is passed over up to the next offset 0.
        if (!m_frameStarted)
            return;
        // Types from 64 on have a 4-byte restart header behind the 8-byte main one; taken for scan
        // data it would spoil the picture.
        const unsigned skip = payload[4] >= 64 ? 12 : 8;
        if (length < skip)
            return;
        // A fragment that does not continue the scan means bytes are missing.
        if (offset != m_jpegScanBytes)
            m_loss = true;
        AppendFrame(payload + skip, length - skip);
        m_jpegScanBytes += length - skip;
    }
    if (!m_packet.marker)
        return;
    if (m_loss || m_frame.empty()) {
        DiscardFrame();
        return;
    }
    static const uint8_t kEoi[2] = {0xFF, 0xD9};
    // FF D9 ends a JPEG file. When it no longer fits, AppendFrame has emptied the frame and
    // nothing is delivered.
    if (AppendFrame(kEoi, 2)) {
        UpdateDataTime();
        DeliverVideo(m_frame.data(), m_frame.size());
    }
    m_frameStarted = false;
}

void CRTP4::OnMpeg4(CSDP::_media_t *media)
{
    // The finished frame is cleared here, at the next packet, and not after its delivery. After a
    // gap m_frameStarted is still set and m_frame already empty.
    if (!m_frameStarted)
        m_frame.clear();
    m_frameStarted = true;
    AppendFrame(m_packet.payload, m_packet.payloadLength);
    if (!m_packet.marker)
        return;
    const uint8_t *f = m_frame.data();
    const size_t n = m_frame.size();
    // A frame that opens with the sequence header 00 00 01 B0 is a point to start again from, and
    // the layer header in it gives the picture size. When a packet inside such a frame is lost,
    // VideoCommon has emptied m_frame, so the remainder does not begin with B0 and m_loss stays
    // set.
    if (n >= 4 && f[0] == 0 && f[1] == 0 && f[2] == 1 && f[3] == 0xB0) {
        for (size_t i = 0; i + 4 < n; ++i) {
            if (f[i] == 0 && f[i + 1] == 0 && f[i + 2] == 1 && (f[i + 3] & 0xF0) == 0x20) {
                int width = 0;
                int height = 0;
                if (parseVolSize(f + i + 4, n - i - 4, &width, &height))
                    SetSize(media, width, height);
                break;
            }
        }
        m_loss = false;
    }
    if (m_loss) {
        DiscardFrame();
        return;
    }
    m_video.frameType = XDI_FRAME_UNKNOWN;
    for (size_t i = 0; i + 4 < n; ++i) {
        if (f[i] == 0 && f[i + 1] == 0 && f[i + 2] == 1 && f[i + 3] == 0xB6) {
            static const uint32_t kTypes[4] = {XDI_FRAME_I, XDI_FRAME_P, XDI_FRAME_B, XDI_FRAME_UNKNOWN};
            // The top two bits behind the picture start code are the coding type: 0x50 gives 1, a
            // P frame.
            m_video.frameType = kTypes[f[i + 4] >> 6];
            break;
        }
    }
    UpdateDataTime();
    DeliverVideo(m_frame.data(), m_frame.size());
    m_frameStarted = false;
}

// Lets a plain live frame go by without copying it when nobody wants it, and answers true when the
// packet was used up that way. The choice is made at a frame's first packet and holds up to its
// marker, so a frame is not cut in two when the wish changes midway.
bool CRTP4::PassBy(const unsigned char *payload, uint32_t length)
{
    if (m_passing && m_packet.timestamp != m_passingTimestamp)
        m_passing = false; // the passed frame's last packet was lost: this one starts the next
    if (!m_passing) {
        // A frame whose assembling has begun is finished that way. A slice behind a delimiter or
        // SEI therefore does not go by, even when nobody wants it.
        if (m_frameStarted)
            return false;
        const unsigned type = payload[0] & 0x1F;
        // A non-IDR slice, sent whole or as the first fragment of a type 28 unit. IDR slices,
        // parameter sets and aggregates are still assembled, so the sets and the picture size are
        // up to date when the stream is wanted again.
        const bool plainSlice
            = type == 1 || (type == 28 && length >= 2 && (payload[1] & 0x80) && (payload[1] & 0x1F) == 1);
        if (!plainSlice || !m_pOwner || m_pOwner->IsFrameWanted())
            return false;
        m_passing = true;
        m_passingTimestamp = m_packet.timestamp;
        m_passingBytes = 0;
    }
    m_passingBytes += length;
    if (m_packet.marker) {
        m_passing = false;
        ++m_framesPassedBy;
        m_pOwner->UpdateReceivedTime(nullptr);
        m_video.frameType = XDI_FRAME_UNKNOWN;
        m_record.dataType = XDI_STREAM_DATA_VIDEO;
        // Null data tells the receiver that the frame was not assembled; its length still gives
        // the payload bytes for the bit rate.
        m_record.data = nullptr;
        m_record.length = m_passingBytes;
        m_record.header = &m_video;
        if (m_notify && m_pOwner->IsOpened())
            m_notify(&m_record);
    }
    return true;
}

// Gathers the NAL units of one access unit behind 4-byte start codes. At the marker bit the first
// unit decides the frame type and whether a loss is over; then the parameter sets are looked
// after, and the frame is delivered, kept as sets or dropped. That order matters, as the steps
// behind the loss check rely on a whole frame.
void CRTP4::OnH264(CSDP::_media_t *media)
{
    const unsigned char *payload = m_packet.payload;
    const uint32_t length = m_packet.payloadLength;
    if (length < 1)
        return;
    if (m_kind == XDI_STREAM_LIVE && PassBy(payload, length))
        return;
    const unsigned nalType = payload[0] & 0x1F;
    // An SPS in a packet of its own is read at once, so the new size is known before its frame
    // ends. One inside an aggregate is read when RefreshH264Sets takes the frame's sets. The NAL
    // header byte is left out.
    if (nalType == 7)
        ProcH264SPS(media, reinterpret_cast<const char *>(payload + 1), length - 1);

    const bool firstOfFrame = !m_frameStarted || m_frame.empty();
    if (!m_frameStarted) {
        m_frame.clear();
        m_frameStarted = true;
    }
    if (nalType >= 1 && nalType <= 23) {
        AppendStartCode();
        AppendFrame(payload, length);
    } else if (nalType == 24) {
        // STAP-A: the units are appended to what the access unit already holds.
        uint32_t pos = 1;
        // A unit needs two bytes of size and at least one of content. As `size` is checked against
        // what is left, `pos` cannot pass `length` and the subtraction cannot wrap. A zero or too
        // large size ends the walk; the units before it stay in the frame.
        while (length - pos >= 3) {
            const uint32_t size = be16(payload + pos);
            pos += 2;
            if (size == 0 || size > length - pos)
                break;
            AppendStartCode();
            AppendFrame(payload + pos, size);
            pos += size;
        }
    } else if (nalType == 28) {
        if (length < 2)
            return;
        const uint8_t indicator = payload[0];
        const uint8_t fuHeader = payload[1];
        // The first fragment restores the NAL header that the sender split up: importance bits
        // from the indicator, type from the fragment header. 7C and 85 give 65, an IDR slice.
        // Later fragments add their content alone.
        if (fuHeader & 0x80) {
            AppendStartCode();
            const uint8_t header = uint8_t((indicator & 0xE0) | (fuHeader & 0x1F));
            AppendFrame(&header, 1);
        }
        AppendFrame(payload + 2, length - 2);
    } else if (nalType == 0 && firstOfFrame) {
        // A camera that sends the Annex B byte stream with its own start codes.
        AppendFrame(payload, length);
    }
    if (!m_packet.marker)
        return;

    bool deliver = true;
    const size_t n = m_frame.size();
    // Only a unit with a NAL header is classified; another keeps the last frame's type.
    const bool classified = n >= 5 && std::memcmp(m_frame.data(), kStartCode, 4) == 0;
    if (classified) {
        const unsigned type = m_frame[4] & 0x1F;
        switch (type) {
        case 0:
            // A unit that brought its own start code now has two in a row. The outer one is
            // removed, so that the SPS header stands at offset 4, where the checks below expect
            // it.
            if (n >= 9 && std::memcmp(m_frame.data() + 4, kStartCode, 4) == 0 && (m_frame[8] & 0x1F) == 7) {
                m_frame.erase(m_frame.begin(), m_frame.begin() + 4);
                if (IsH264KeyFrame(media)) {
                    m_video.frameType = XDI_FRAME_I;
                    m_loss = false;
                }
            } else {
                m_video.frameType = XDI_FRAME_UNKNOWN;
            }
            break;
        case 1: {
            unsigned sliceType = 0;
            // Types 2, 4, 7 and 9 are the intra slices; the others become 8 plus the type, so a P
            // slice of type 0 gives 8. An intra slice does not clear m_loss here as an IDR does,
            // since pictures after it may still refer to ones before it.
            if (ParseSliceType(m_frame.data() + 5, n - 5, &sliceType))
                m_video.frameType = (sliceType == 2 || sliceType == 4 || sliceType == 7 || sliceType == 9)
                    ? uint32_t(XDI_FRAME_I)
                    : 8 + sliceType;
            else
                m_video.frameType = XDI_FRAME_UNKNOWN;
            break;
        }
        case 5:
            m_video.frameType = XDI_FRAME_I;
            // An IDR picture makes the decoder forget earlier pictures. When fragments of it were
            // lost, m_frame begins in the middle of a unit without a start code, so it is not
            // classified and this line is not reached.
            m_loss = false;
            break;
        case 6:
            // The picture type is in a later unit. The walk writes m_video.frameType on its way,
            // which is why both branches set it afterwards.
            if (IsH264KeyFrame(media)) {
                m_video.frameType = XDI_FRAME_I;
                m_loss = false;
            } else {
                m_video.frameType = XDI_FRAME_SEI;
            }
            break;
        case 7:
            if (IsH264KeyFrame(media)) {
                m_video.frameType = XDI_FRAME_I;
                m_loss = false;
            } else {
                // Sets sent as a frame of their own, ahead of the key frame they belong to: a
                // camera that changes its resolution tells the new size here first.
                if (!RefreshH264Sets(media))
                    KeepSets(m_frame.data(), m_frame.size(), false);
                deliver = false;
            }
            break;
        case 8:
            // A PPS of its own replaces the kept one of its id: a camera that sends one before
            // every picture keeps one copy, not one per picture.
            KeepSets(m_frame.data(), m_frame.size(), false);
            deliver = false;
            break;
        case 9:
            // A delimiter cut after its NAL header says nothing of the picture.
            if (n >= 6 && m_frame[5] == 0x10) {
                m_video.frameType = XDI_FRAME_I;
                m_loss = false;
            } else {
                m_video.frameType = XDI_FRAME_UNKNOWN;
            }
            break;
        default:
            m_video.frameType = XDI_FRAME_UNKNOWN;
            break;
        }
    }
    // Parameter sets without a picture count neither as delivered nor as discarded, and they do
    // not end a loss.
    if (!deliver) {
        m_frame.clear();
        m_frameStarted = false;
        return;
    }
    if (m_loss || m_frame.empty()) {
        DiscardFrame();
        return;
    }
    const bool key = m_video.frameType == XDI_FRAME_I;
    // No SPS has come in band so far, so the description's sets go out ahead of this frame. More
    // than 5 bytes means a start code, a NAL header and some content. ProcH264SPS fills m_pSPS, so
    // this is not repeated for the following frames. The SPS ends at the next start code: found at
    // 24, it leaves 19 bytes to parse.
    if (!m_pSPS && media->parameterSets.size() > 5) {
        const QByteArray &sets = media->parameterSets;
        const int next = findStartCode(reinterpret_cast<const uint8_t *>(sets.constData()), size_t(sets.size()), 4);
        const int spsEnd = next < 0 ? sets.size() : next;
        ProcH264SPS(media, sets.constData() + 5, static_cast<unsigned long>(spsEnd - 5));
        KeepSets(reinterpret_cast<const uint8_t *>(sets.constData()), size_t(sets.size()), true);
        // m_video is shared with the frame that waits, whose type is put back after the sets have
        // gone out.
        const uint32_t frameType = m_video.frameType;
        m_video.frameType = XDI_FRAME_SPS_PPS;
        UpdateDataTime();
        DeliverVideo(m_parameterSets.data(), m_parameterSets.size());
        m_video.frameType = frameType;
    }
    // Comes before the check below, so that the sets put into later key frames are the newest ones
    // of the stream.
    if (classified && key)
        RefreshH264Sets(media);
    if (classified && key && !m_parameterSets.empty() && !HasNalUnit(m_frame.data(), m_frame.size(), 7)) {
        if (m_frame.size() + m_parameterSets.size() > MaxFrameSize) {
            DiscardFrame();
            return;
        }
        // A camera whose sets are only in the session description sends its key frames without
        // them. Every such key frame carries them: a consumer may start at any of them, and the
        // frames with the sets before it may have been dropped on the way (a stream not shown
        // yet, the other stream of the camera, a frame gone stale). The sets go behind a
        // leading delimiter, which must stay first in the access unit.
        const size_t at = InsertionPoint(m_frame.data(), m_frame.size());
        m_frame.insert(m_frame.begin() + std::ptrdiff_t(at), m_parameterSets.begin(), m_parameterSets.end());
    }
    const bool skip = UpdateDataTime();
    if (!skip) {
        DeliverVideo(m_frame.data(), m_frame.size());
    } else {
        // The owner turned the frame down by its time. It was whole, so m_loss is not set and the
        // next frame is judged by itself.
        ++m_framesDiscarded;
    }
    m_frame.clear();
    m_frameStarted = false;
}

// Walks the units of the frame until an IDR or intra slice proves it a key frame. As a side effect
// m_video.frameType follows the walk: SPS, PPS and IDR pass through the types SPS and SPS_PPS to
// I. Sets alone answer false with SPS_PPS left behind; a unit of type 0 or above 8 ends the walk
// with false.
bool CRTP4::IsH264KeyFrame(CSDP::_media_t *)
{
    const uint8_t *f = m_frame.data();
    const size_t n = m_frame.size();
    if (n < 15)
        return false;
    int spsAt = -1;
    bool key = false;
    int at = findStartCode(f, n, 0);
    while (at >= 0) {
        const size_t nal = size_t(at) + 4;
        if (nal >= n)
            break;
        const unsigned type = f[nal] & 0x1F;
        const int next = findStartCode(f, n, nal);
        if (type == 0 || type > 8) {
            m_video.frameType = XDI_FRAME_UNKNOWN;
            return false;
        }
        if (type == 1) {
            unsigned sliceType = 0;
            if (ParseSliceType(f + nal + 1, n - nal - 1, &sliceType)
                && (sliceType == 2 || sliceType == 4 || sliceType == 7 || sliceType == 9)) {
                m_video.frameType = XDI_FRAME_I;
                key = true;
                break;
            }
            m_video.frameType = 8 + sliceType;
        } else if (type == 5) {
            m_video.frameType = XDI_FRAME_I;
            key = true;
            break;
        } else if (type == 6) {
            m_video.frameType = XDI_FRAME_SEI;
        } else if (type == 7) {
            spsAt = at;
            m_video.frameType = XDI_FRAME_SPS;
        } else if (type == 8) {
            m_video.frameType = spsAt >= 0 ? XDI_FRAME_SPS_PPS : XDI_FRAME_PPS;
        }
        at = next;
    }
    return key;
}

// Replaces the kept sets by those of the frame when it holds both an SPS and a PPS, and answers
// whether it did. Unlike KeepSets it also updates the media entry, so a later reader of the
// session description gets the sets now in use.
bool CRTP4::RefreshH264Sets(CSDP::_media_t *media)
{
    bool first = false;
    if (!HasNalUnit(m_frame.data(), m_frame.size(), 8)
        || !CParameterSetTable::HoldsSets(m_frame.data(), m_frame.size(), XDI_VIDEO_CODEC_H264, &first) || !first)
        return false;
    // Filled apart from the kept table and swapped in once complete, so a frame with unusable sets
    // costs nothing.
    CParameterSetTable sets(XDI_VIDEO_CODEC_H264);
    if (!sets.Take(m_frame.data(), m_frame.size()) || !sets.HasSequenceAndPicture())
        return false; // a set too large or without a readable id: the kept ones stay
    std::swap(m_sets, sets);
    m_parameterSets = m_sets.Bytes();
    // The latest in-band sets are the ones later key frames without sets refer to, and what a
    // new reader of the session description's sets takes.
    media->parameterSets
        = QByteArray(reinterpret_cast<const char *>(m_parameterSets.data()), int(m_parameterSets.size()));
    const std::vector<uint8_t> sps = m_sets.FirstSequenceSet();
    // The search starts behind the first set's own start code. firstSet and secondSet together
    // make up parameterSets; with no second start code the first holds everything and the second
    // is empty.
    const int spsEnd = findStartCode(m_parameterSets.data(), m_parameterSets.size(), 4);
    media->firstSet = media->parameterSets.left(spsEnd < 0 ? media->parameterSets.size() : spsEnd);
    media->secondSet = media->parameterSets.mid(media->firstSet.size());
    if (sps.size() > 1)
        ProcH264SPS(media, reinterpret_cast<const char *>(sps.data() + 1), static_cast<unsigned long>(sps.size() - 1));
    return true;
}

// Merges sets into the kept table, or starts it over when `anew` is true. m_parameterSets is the
// flat form of m_sets and must be rebuilt after each change, as key frames are completed from it.
void CRTP4::KeepSets(const uint8_t *data, size_t length, bool anew)
{
    if (anew)
        m_sets.Clear();
    m_sets.Take(data, length);
    m_parameterSets = m_sets.Bytes();
}

void CRTP4::ProcH264SPS(CSDP::_media_t *media, const char *sps, unsigned long length)
{
    // Allocated before the parse, whatever its outcome. A non-null m_pSPS is what keeps OnH264
    // from sending the description's sets.
    if (!m_pSPS)
        m_pSPS = AllocSPS();
    if (!m_pSPS || !sps)
        return;
    int width = 0;
    int height = 0;
    if (!ParseSPS(reinterpret_cast<const uint8_t *>(sps), length, m_pSPS, &width, &height))
        return;
    // The kept sets stay: an SPS in band is kept with its PPS at its frame's end
    // (RefreshH264Sets), and the session description's sets may be older than the stream's.
    if (int(m_video.width) != width || int(m_video.height) != height)
        SetSize(media, width, height);
}

void CRTP4::OnAudio(CSDP::_media_t *media)
{
    if (m_ssrcFilter && m_packet.ssrc != m_audioSSRC)
        return;
    m_audio.codec = uint32_t(media->codec - 99);
    if (m_audio.rate != media->rate || m_audio.clockRate != media->clockRate) {
        m_audio.rate = media->rate;
        m_audio.clockRate = media->clockRate;
        m_audio.configLength = 0;
    }
    // One packet is one audio frame: nothing is copied or joined, and neither the marker nor the
    // sequence number is looked at.
    m_record.data = m_packet.payload;
    m_record.length = m_packet.payloadLength;
    m_record.header = &m_audio;
    UpdateDataTime();
    Deliver();
}

void CRTP4::OnAac(CSDP::_media_t *media)
{
    if (m_ssrcFilter && m_packet.ssrc != m_audioSSRC)
        return;
    m_audio.codec = XDI_AUDIO_CODEC_AAC;
    // Units are not joined across packets, so a packet without the marker, which holds no end of a
    // unit, is dropped.
    if (!m_packet.marker)
        return;
    if (m_audio.rate != media->rate || m_audio.clockRate != media->aacSamplingRate) {
        m_audio.rate = media->rate;
        m_audio.clockRate = media->aacSamplingRate;
        // The whole configuration, not only up to a zero byte: an AudioSpecificConfig may
        // hold zero bytes (SBR signalling, for one).
        const int n = media->parameterSets.size() < _XDIDATAAUDIO::MaxConfig ? media->parameterSets.size()
                                                                             : _XDIDATAAUDIO::MaxConfig;
        std::memcpy(m_audio.config, media->parameterSets.constData(), size_t(n));
        m_audio.configLength = uint8_t(n);
    }
    // Called once per packet: the access units in it go out with the same time.
    UpdateDataTime();
    m_record.header = &m_audio;
    const auto *payload = static_cast<const uint8_t *>(m_packet.payload);
    const uint32_t length = m_packet.payloadLength;
    if (media->aacSizeLength <= 0) {
        // No AU header section: the payload is one access unit.
        m_record.data = payload;
        m_record.length = length;
        Deliver();
        return;
    }
    // The AU header section (its length in bits, then a size and an index per access unit)
    // comes first; the decoders and writers take the access units alone.
    if (length < 2 || media->aacSizeLength > 16 || media->aacIndexLength < 0 || media->aacIndexLength > 16
        || media->aacIndexDeltaLength < 0 || media->aacIndexDeltaLength > 16) {
        qCDebug(lcDp4Rtp) << "AAC packet without a readable AU header section dropped";
        return;
    }
    const uint32_t headerBits = (uint32_t(payload[0]) << 8) | payload[1];
    // Rounded up to whole bytes: 13 header bits take 2 bytes.
    const uint32_t headerBytes = (headerBits + 7) / 8;
    if (2 + headerBytes > length) {
        qCDebug(lcDp4Rtp) << "AAC packet shorter than its AU headers dropped";
        return;
    }
    const auto readBits = [payload](uint32_t at, int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++at)
            value = (value << 1) | ((payload[2 + at / 8] >> (7 - at % 8)) & 1u);
        return value;
    };
    uint32_t bit = 0;
    uint32_t offset = 2 + headerBytes;
    // With sizes of 13 bits and indexes of 3, 32 header bits describe two units. For sizes 200 and
    // 210 the data starts at 6 and the second unit at 206; the third round would need 48 bits and
    // ends the loop. The size length is at least 1 here, so the loop comes to an end.
    for (bool first = true;; first = false) {
        const int indexBits = first ? media->aacIndexLength : media->aacIndexDeltaLength;
        if (bit + uint32_t(media->aacSizeLength + indexBits) > headerBits)
            break;
        const uint32_t size = readBits(bit, media->aacSizeLength);
        bit += uint32_t(media->aacSizeLength + indexBits);
        // `offset` stays within `length`, so the subtraction cannot wrap. Units delivered before a
        // bad one remain delivered.
        if (size == 0 || size > length - offset) {
            qCDebug(lcDp4Rtp) << "AAC access unit longer than its packet dropped";
            return;
        }
        m_record.data = payload + offset;
        m_record.length = size;
        Deliver();
        offset += size;
    }
}

void CRTP4::OnMetadata(CSDP::_media_t *)
{
    if (!m_loggedMetadata) {
        // Logged for the first packet alone, and with an explicit length, since the payload has no
        // terminating zero.
        qCDebug(lcDp4Rtp, "%.*s", int(m_packet.payloadLength < 4096 ? m_packet.payloadLength : 4096),
                reinterpret_cast<const char *>(m_packet.payload));
        m_loggedMetadata = true;
    }
    m_record.dataType = 8;
    m_event.eventType = 0;
    m_event.value = 0;
    // Passed on packet by packet: a document spread over several packets reaches the receiver in
    // pieces.
    m_record.data = m_packet.payload;
    m_record.length = m_packet.payloadLength;
    m_record.header = &m_event;
    UpdateDataTime();
    Deliver();
}

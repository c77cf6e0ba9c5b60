/*
 * Rebuilds H.264, JPEG and MPEG-4 frames from RTP payloads, one packet per RecvStream call. Each
 * call appends to the caller's buffer at frameLen, which carries the fill level from packet to
 * packet; a set marker bit ends the frame, and only then is keyFrame decided. RecvStream leaves
 * frameLen at the finished size, so the caller must return it to 0 before the next frame. A frame
 * that cannot go on is given up through DropFrame, after which Discarding swallows packets up to
 * and including the next marker. H.264 parameter sets known in advance take another path:
 * SetParameterSets stores copies, and a later InitCodec delivers them to the stream.
 */
#include "RTPCodec.h"

#include "Basis/Common/MediaTables.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// Reads bits from the most significant bit of each byte down; bits past the end read as 0.
class BitReader
{
public:
    // Keeps the pointer without copying, so the data must outlive the reader. The bit count is
    // 64-bit because len * 8 could overflow an int.
    BitReader(const unsigned char *data, int len)
        : m_data(data)
        , m_bits(int64_t(len) * 8)
    { }

    bool AtEnd() const { return m_pos >= m_bits; }
    uint32_t Bit()
    {
        // The position moves on even past the end, so AtEnd stays true and a truncated header
        // reads as zeros instead of touching memory beyond the buffer.
        if (m_pos >= m_bits) {
            ++m_pos;
            return 0;
        }
        const uint32_t b = (m_data[m_pos >> 3] >> (7 - (m_pos & 7))) & 1;
        ++m_pos;
        return b;
    }
    // First bit read ends up highest. With n above 32 the earliest bits would be shifted out of
    // the result.
    uint32_t Bits(int n)
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 1) | Bit();
        return v;
    }
    // No range check is needed here, since Bit tests the position before it reads.
    void Skip(int64_t n) { m_pos += n; }
    // ue(v), at most 32 leading zeros counted; the count also stops at the end of the input.
    uint64_t Ue()
    {
        int zeros = 0;
        while (zeros < 32 && !AtEnd() && Bit() == 0)
            ++zeros;
        uint64_t rest = 0;
        for (int i = 0; i < zeros; ++i)
            rest = (rest << 1) | Bit();
        // Exp-Golomb value: 2^zeros - 1 plus the bits after the leading 1, which the loop above
        // has consumed. The bits 00101 give zeros = 2 and rest = 1, so 3 + 1 = 4.
        return ((uint64_t(1) << zeros) - 1) + rest;
    }
    int64_t Se()
    {
        // Maps the unsigned codes 0, 1, 2, 3, 4 to 0, 1, -1, 2, -2: odd codes are positive, even
        // ones zero or negative.
        const uint64_t k = Ue();
        return (k & 1) ? int64_t((k + 1) / 2) : -int64_t(k / 2);
    }

private:
    const unsigned char *m_data;
    int64_t m_bits;
    int64_t m_pos = 0;
};

// Brings a 64-bit size into the range of a non-negative int: a size cropped below zero becomes 0,
// an oversized one INT_MAX.
int ClampInt(int64_t v)
{
    return int(std::max<int64_t>(0, std::min<int64_t>(v, INT_MAX)));
}

// Scan position to raster index: lists arrive in zigzag order and are stored row by row.
const int kZigzag4x4[16] = {0, 1, 4, 8, 5, 2, 3, 6, 9, 12, 13, 10, 7, 11, 14, 15};
const int kZigzag8x8[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                            41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                            30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Reads one H.264 scaling list of 16 or 64 entries. Its length in bits depends on its content, so
// it has to be decoded even when the caller wants only the fields behind it.
void ReadScalingList(BitReader &br, int *list, int size, bool *useDefault)
{
    const int *scan = size == 16 ? kZigzag4x4 : kZigzag8x8;
    int last = 8;
    int next = 8;
    for (int j = 0; j < size; ++j) {
        // Once next is 0 no more deltas are in the stream and the remaining entries repeat the
        // last one. Reading on would consume bits of the following field.
        if (next != 0) {
            const int64_t delta = br.Se();
            // Adding 256 before the second modulo keeps the result in 0..255 for negative sums:
            // last 8 with delta -10 gives -2, then 254.
            next = int(((last + delta) % 256 + 256) % 256);
            *useDefault = (j == 0 && next == 0);
        }
        const int entry = next == 0 ? last : next;
        list[scan[j]] = entry;
        last = entry;
    }
}

// Both forms of Put return the position after the written bytes, so that calls can be chained.
// Neither checks for room; callers do that first.
unsigned char *Put(unsigned char *p, std::initializer_list<unsigned char> bytes)
{
    for (unsigned char b : bytes)
        *p++ = b;
    return p;
}

unsigned char *Put(unsigned char *p, const unsigned char *src, int n)
{
    std::memcpy(p, src, size_t(n));
    return p + n;
}

} // namespace

CRTPCodec::~CRTPCodec() = default;

// Gives up the frame under construction by emptying it and counting the loss. If this packet
// carries the marker the frame is over anyway and the next packet may start a new one; otherwise,
// or without a header, the rest must be skipped. Returns false so that RecvStream can return its
// result directly.
bool CRTPCodec::DropFrame(RTP_HDR *hdr, int &frameLen)
{
    frameLen = 0;
    ++m_nDropped;
    m_bDiscard = !(hdr && hdr->marker);
    return false;
}

bool CRTPCodec::Discarding(RTP_HDR *hdr)
{
    if (!m_bDiscard)
        return false;
    // The marker packet still belongs to the lost frame: it ends the skipping but is itself
    // skipped, hence true below.
    if (hdr && hdr->marker)
        m_bDiscard = false;
    return true;
}

// --- H.264 ---

CCodecH264::CCodecH264()
{
    Init();
}

CCodecH264::~CCodecH264()
{
    delete[] m_pSPS;
    delete[] m_pPPS;
}

// Clears the pointers without freeing them, so it fits only the constructor or a caller that has
// just deleted both arrays.
void CCodecH264::Init()
{
    m_pSPS = nullptr;
    m_nSPSLen = 0;
    m_pPPS = nullptr;
    m_nPPSLen = 0;
}

// Replaces both sets with private copies; a null or empty argument leaves that set absent. The old
// arrays are freed before the new data is read, so the arguments must not point into them.
void CCodecH264::SetParameterSets(const unsigned char *sps, int spsLen, const unsigned char *pps, int ppsLen)
{
    delete[] m_pSPS;
    delete[] m_pPPS;
    Init();
    if (sps && spsLen > 0) {
        m_pSPS = new unsigned char[size_t(spsLen)];
        std::memcpy(m_pSPS, sps, size_t(spsLen));
        m_nSPSLen = spsLen;
    }
    if (pps && ppsLen > 0) {
        m_pPPS = new unsigned char[size_t(ppsLen)];
        std::memcpy(m_pPPS, pps, size_t(ppsLen));
        m_nPPSLen = ppsLen;
    }
}

// Works out the picture size from a sequence parameter set given without start code; for another
// NAL type the outputs stay untouched. Either output may be null, and so may sps, which receives
// nothing but scaling lists.
void CCodecH264::GetDimension(const unsigned char *nal, int len, _seq_parameter_set_rbsp_t *sps, int *width,
                              int *height)
{
    if (!nal || len < 1 || (nal[0] & 0x1f) != 7)
        return;
    // The decoder reads the RBSP: emulation-prevention bytes (the 03 of 00 00 03) go first.
    std::vector<unsigned char> rbsp;
    rbsp.reserve(size_t(len - 1));
    int zeros = 0;
    for (int i = 1; i < len; ++i) {
        const unsigned char b = nal[i];
        // The counter restarts after a removed byte, so 00 00 03 00 00 03 loses both of its 03
        // bytes.
        if (zeros >= 2 && b == 3) {
            zeros = 0;
            continue;
        }
        zeros = b == 0 ? zeros + 1 : 0;
        rbsp.push_back(b);
    }
    BitReader br(rbsp.data(), int(rbsp.size()));
    const uint32_t profile = br.Bits(8);
    // Most fields from here on do not matter for the size, but they have to be read in order:
    // ue(v) codes vary in length, and one field missed would shift everything behind it.
    br.Skip(16);
    br.Ue();
    uint64_t chromaFormat = 1;
    bool separateColourPlanes = false;
    if (MediaTables::IsH264HighProfile(int(profile))) {
        chromaFormat = br.Ue();
        if (chromaFormat == 3)
            separateColourPlanes = br.Bit();
        br.Ue();
        br.Ue();
        br.Skip(1);
        if (br.Bit()) {
            // 4:4:4 video has six 8x8 lists instead of two, next to the six 4x4 ones.
            const int lists = chromaFormat == 3 ? 12 : 8;
            for (int i = 0; i < lists; ++i) {
                if (!br.Bit())
                    continue;
                if (i < 6) {
                    // Takes the values when the caller passed no sps; the list must be read either
                    // way.
                    int scratch[16];
                    bool flag = false;
                    ReadScalingList(br, sps ? sps->ScalingList4x4[i] : scratch, 16,
                                    sps ? &sps->UseDefaultScalingMatrix4x4Flag[i] : &flag);
                } else {
                    int scratch[64];
                    bool flag = false;
                    ReadScalingList(br, sps ? sps->ScalingList8x8[i - 6] : scratch, 64,
                                    sps ? &sps->UseDefaultScalingMatrix8x8Flag[i - 6] : &flag);
                }
            }
        }
    }
    br.Ue();
    const uint64_t pocType = br.Ue();
    if (pocType == 0) {
        br.Ue();
    } else if (pocType == 1) {
        br.Skip(1);
        br.Se();
        br.Se();
        // The cap keeps a corrupt count from running the loop billions of times.
        const uint64_t cycle = std::min<uint64_t>(br.Ue(), 256);
        for (uint64_t i = 0; i < cycle; ++i)
            br.Se();
    }
    br.Ue();
    br.Skip(1);
    // Sizes are coded as macroblocks minus one: 119 gives 120 * 16 = 1920.
    int64_t w = (int64_t(br.Ue()) + 1) * 16;
    if (width)
        *width = ClampInt(w);
    const uint64_t mapUnits = br.Ue();
    const bool frameMbsOnly = br.Bit();
    // Without the frame-only flag a map unit covers a pair of macroblock rows, 32 lines instead of
    // 16.
    int64_t h = (int64_t(mapUnits) + 1) * (frameMbsOnly ? 16 : 32);
    if (!frameMbsOnly)
        br.Skip(1);
    if (height)
        *height = ClampInt(h);
    br.Skip(1);
    // Without cropping the sizes already stored are final.
    if (br.AtEnd() || !br.Bit())
        return;
    // Crop offsets count in chroma samples, and in field pairs for field-coded streams.
    const uint64_t chromaArrayType = separateColourPlanes ? 0 : chromaFormat;
    int64_t unitX = 1;
    int64_t unitY = frameMbsOnly ? 1 : 2;
    if (chromaArrayType == 1) {
        unitX = 2;
        unitY *= 2;
    } else if (chromaArrayType == 2) {
        unitX = 2;
    }
    // Each offset is capped at INT_MAX so that the sums and products below stay well inside 64
    // bits.
    const int64_t left = int64_t(std::min<uint64_t>(br.Ue(), INT_MAX));
    const int64_t right = int64_t(std::min<uint64_t>(br.Ue(), INT_MAX));
    const int64_t top = int64_t(std::min<uint64_t>(br.Ue(), INT_MAX));
    const int64_t bottom = int64_t(std::min<uint64_t>(br.Ue(), INT_MAX));
    w -= unitX * (left + right);
    h -= unitY * (top + bottom);
    if (width)
        *width = ClampInt(w);
    if (height)
        *height = ClampInt(h);
}

// Turns one RTP payload into Annex B bytes at out and returns how many were written. 0 means
// nothing usable (malformed or an unsupported packet type), -1 that the room is too small;
// RecvStream drops the frame only for -1.
int CCodecH264::MakeHeader(const unsigned char *payload, int len, unsigned char *out, int outCap)
{
    if (!payload || len < 1)
        return 0;
    const int t = payload[0] & 0x1f;
    if (t >= 1 && t <= 23) {
        if (int64_t(len) + 4 > outCap)
            return -1;
        unsigned char *p = Put(out, {0, 0, 0, 1});
        Put(p, payload, len);
        return len + 4;
    }
    if (t == 28) {
        if (len < 2)
            return 0;
        const unsigned char fu = payload[1];
        // The start fragment of an FU-A unit. The NAL header is not sent as such and is put
        // together from the type bits of the FU header and the upper three bits of the indicator:
        // 0x7c and 0x85 give 0x65. The two bytes read make way for five written, hence len + 3.
        if (fu & 0x80) {
            if (int64_t(len) + 3 > outCap)
                return -1;
            unsigned char *p = Put(out, {0, 0, 0, 1, static_cast<unsigned char>((fu & 0x1f) | (payload[0] & 0xe0))});
            Put(p, payload + 2, len - 2);
            return len + 3;
        }
        if (len - 2 > outCap)
            return -1;
        // Later fragments continue the unit already in the buffer, so they get no start code.
        Put(out, payload + 2, len - 2);
        return len - 2;
    }
    if (t == 24) {
        // STAP-A: units of 16-bit size and body, each written with its start code. The whole
        // packet is checked before anything is written.
        int64_t total = 0;
        for (int pos = 1; pos < len;) {
            if (pos + 2 > len)
                return 0;
            const int n = (payload[pos] << 8) | payload[pos + 1];
            if (n < 1 || pos + 2 + n > len)
                return 0;
            // Each 2-byte size is replaced by a 4-byte start code: units of 10 and 4 bytes make a
            // 19-byte packet and 22 bytes of output.
            total += 4 + n;
            pos += 2 + n;
        }
        if (total == 0)
            return 0;
        if (total > outCap)
            return -1;
        unsigned char *p = out;
        for (int pos = 1; pos < len;) {
            const int n = (payload[pos] << 8) | payload[pos + 1];
            p = Put(p, {0, 0, 0, 1});
            p = Put(p, payload + pos + 2, n);
            pos += 2 + n;
        }
        return int(total);
    }
    return 0;
}

// Judges a frame by its first unit, whose header is at index 4 behind the 4-byte start code
// MakeHeader writes. An IDR slice or a parameter set counts as a key frame.
bool CCodecH264::IsKeyFrame(const unsigned char *frame, int len)
{
    if (!frame || len < 5)
        return false;
    const int t = frame[4] & 0x1f;
    if (t == 5 || t == 7 || t == 8)
        return true;
    return t == 9 && len >= 6 && frame[5] == 0x10;
}

bool CCodecH264::RecvStream(RTP_HDR *hdr, unsigned char *payload, int payloadLen, unsigned char *frame, int frameCap,
                            int &frameLen, int &width, int &height, bool &keyFrame, bool &paramSet)
{
    if (Discarding(hdr))
        return false;
    if (!payload || payloadLen < 1 || frameLen < 0 || frameLen > frameCap)
        return false;
    const int t = payload[0] & 0x1f;
    if (t == 28 && payloadLen < 2)
        return false;
    bool sets = (t == 7 || t == 8);
    _seq_parameter_set_rbsp_t scratch;
    if (t == 7)
        GetDimension(payload, payloadLen, &scratch, &width, &height);
    // MakeHeader is told only the room left behind the bytes already collected.
    const int count = MakeHeader(payload, payloadLen, frame + frameLen, frameCap - frameLen);
    // A positive count shows that MakeHeader has checked every unit size, so this walk can rely on
    // them without testing again.
    if (t == 24 && count > 0) {
        // The units are whole now: look for parameter sets among them.
        for (int pos = 1; pos + 2 < payloadLen;) {
            const int n = (payload[pos] << 8) | payload[pos + 1];
            const int nt = payload[pos + 2] & 0x1f;
            if (nt == 7)
                GetDimension(payload + pos + 2, n, &scratch, &width, &height);
            sets = sets || nt == 7 || nt == 8;
            pos += 2 + n;
        }
    }
    if (count < 0)
        return DropFrame(hdr, frameLen);
    frameLen += count;
    if (hdr && hdr->marker)
        keyFrame = IsKeyFrame(frame, frameLen);
    paramSet = sets;
    return true;
}

// Sends the stored sets to the stream as if they had been received. An absent set is passed over;
// one that cannot be converted or does not fit the staging buffer ends the call with false, even
// if the other was already delivered.
bool CCodecH264::InitCodec(CBaseRTPStream *stream)
{
    if (!stream)
        return false;
    // The SPS goes first so that the stream's size is known when the PPS is delivered.
    const unsigned char *sets[2] = {m_pSPS, m_pPPS};
    const int lens[2] = {m_nSPSLen, m_nPPSLen};
    unsigned char staging[4096];
    for (int i = 0; i < 2; ++i) {
        if (!sets[i])
            continue;
        if (lens[i] < 1)
            return false;
        const int t = sets[i][0] & 0x1f;
        if (t == 7) {
            _seq_parameter_set_rbsp_t scratch;
            GetDimension(sets[i], lens[i], &scratch, &stream->m_nWidth, &stream->m_nHeight);
        }
        const bool supported = (t >= 1 && t <= 23) || (t == 28 && lens[i] >= 2 && (sets[i][1] & 0x80));
        const int count = supported ? MakeHeader(sets[i], lens[i], staging, int(sizeof(staging))) : 0;
        if (count <= 0)
            return false;
        MCX_CAP_DATA cap;
        stream->GetStream(nullptr, &cap, staging, count, true, 1, stream->m_nWidth, stream->m_nHeight, true);
        stream->Deliver(&cap);
    }
    return true;
}

// --- JPEG (RFC 2435) ---

int CCodecJpeg::MakeHeader(unsigned char *out, int type, int q, int width8, int height8, const unsigned char *lumaTable,
                           const unsigned char *chromaTable, unsigned short restartInterval)
{
    (void)q;
    // The RTP payload omits the JPEG headers, so they are written here: quantisation tables, the
    // standard Huffman tables, frame header, optional restart interval, scan header. That makes
    // 605 bytes, or 611 with a restart interval. There is no bounds check; RecvStream compares the
    // buffer with HeaderLength first, so a segment added here must be counted there too.
    unsigned char *p = out;
    p = Put(p, {0xff, 0xd8});
    p = Put(p, {0xff, 0xdb, 0x00, 0x43, 0x00});
    p = Put(p, lumaTable, 64);
    p = Put(p, {0xff, 0xdb, 0x00, 0x43, 0x01});
    p = Put(p, chromaTable, 64);
    p = Put(p, {0xff, 0xc4, 0x00, 0x1f, 0x00});
    p = Put(p, MediaTables::kDcLuminanceBits, 16);
    p = Put(p, MediaTables::kDcValues, 12);
    p = Put(p, {0xff, 0xc4, 0x00, 0xb5, 0x10});
    p = Put(p, MediaTables::kAcLuminanceBits, 16);
    p = Put(p, MediaTables::kAcLuminanceValues, 162);
    p = Put(p, {0xff, 0xc4, 0x00, 0x1f, 0x01});
    p = Put(p, MediaTables::kDcChrominanceBits, 16);
    p = Put(p, MediaTables::kDcValues, 12);
    p = Put(p, {0xff, 0xc4, 0x00, 0xb5, 0x11});
    p = Put(p, MediaTables::kAcChrominanceBits, 16);
    p = Put(p, MediaTables::kAcChrominanceValues, 162);
    // Sizes come in units of 8 pixels in one byte, so 240 stands for 1920 and 2040 is the limit.
    const int w = (width8 & 0xff) * 8;
    const int h = (height8 & 0xff) * 8;
    const unsigned char sampling = type == 0 ? 0x21 : 0x22;
    p = Put(p,
            {0xff, 0xc0, 0x00, 0x11, 0x08, static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h),
             static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w), 0x03, 0x00, sampling, 0x00, 0x01, 0x11,
             0x01, 0x02, 0x11, 0x01});
    if (restartInterval)
        p = Put(p,
                {0xff, 0xdd, 0x00, 0x04, static_cast<unsigned char>(restartInterval >> 8),
                 static_cast<unsigned char>(restartInterval)});
    p = Put(p, {0xff, 0xda, 0x00, 0x0c, 0x03, 0x00, 0x00, 0x01, 0x11, 0x02, 0x11, 0x00, 0x3f, 0x00});
    return int(p - out);
}

bool CCodecJpeg::RecvStream(RTP_HDR *hdr, unsigned char *payload, int payloadLen, unsigned char *frame, int frameCap,
                            int &frameLen, int &width, int &height, bool &keyFrame, bool &paramSet)
{
    if (Discarding(hdr))
        return false;
    paramSet = false;
    if (!payload || frameLen < 0 || frameLen > frameCap || payloadLen < 8)
        return DropFrame(hdr, frameLen);
    // 24-bit position of this packet's data within the scan data.
    const int offset = (payload[1] << 16) | (payload[2] << 8) | payload[3];
    const int type = payload[4];
    unsigned short restart = 0;
    int pos = 8;
    // These types put a 4-byte restart header behind the main one. It is present in every packet,
    // so pos must step over it each time, though the interval is used only for the first.
    if (type >= 64 && type <= 127) {
        if (payloadLen < 12)
            return DropFrame(hdr, frameLen);
        restart = static_cast<unsigned short>((payload[8] << 8) | payload[9]);
        pos = 12;
    }
    if (frameLen == 0) {
        // The first packet carries the 8-bit quantisation tables: a 4-byte header, then the
        // luminance table and the chrominance one; a sender whose two tables are equal sends one.
        if (offset != 0 || payloadLen - pos < 4 || payload[pos + 1] != 0 || frameCap < HeaderLength(restart))
            return DropFrame(hdr, frameLen);
        const int tablesLen = (payload[pos + 2] << 8) | payload[pos + 3];
        if ((tablesLen != 64 && tablesLen != 128) || payloadLen - pos - 4 < tablesLen)
            return DropFrame(hdr, frameLen);
        const unsigned char *tables = payload + pos + 4;
        m_nHeaderLen = MakeHeader(frame, type, payload[5], payload[6], payload[7], tables,
                                  tablesLen == 128 ? tables + 64 : tables, restart);
        frameLen = m_nHeaderLen;
        width = payload[6] * 8;
        height = payload[7] * 8;
        pos += 4 + tablesLen;
    } else if (offset != frameLen - m_nHeaderLen) {
        return DropFrame(hdr, frameLen);
    }
    const int n = payloadLen - pos;
    const bool last = hdr && hdr->marker;
    // The last packet needs two more bytes in reserve for the end marker.
    if (int64_t(frameLen) + n + (last ? 2 : 0) > frameCap)
        return DropFrame(hdr, frameLen);
    std::memcpy(frame + frameLen, payload + pos, size_t(n));
    frameLen += n;
    if (last) {
        // The payload carries the scan data only: the image's end marker is ours to write.
        if (!(frameLen >= 2 && frame[frameLen - 2] == 0xff && frame[frameLen - 1] == 0xd9)) {
            frame[frameLen++] = 0xff;
            frame[frameLen++] = 0xd9;
        }
        // Every JPEG image stands alone, so each finished frame is a key frame.
        keyFrame = true;
    }
    return true;
}

// --- MPEG-4 Visual ---

void CCodecMpeg4::GetDimension(const unsigned char *data, int len, int *width, int *height)
{
    if (!data)
        return;
    int start = -1;
    for (int i = 0; i + 3 < len; ++i) {
        // Start codes 0x20 to 0x2f open a video object layer header, the one that holds the size.
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 && data[i + 3] >= 0x20 && data[i + 3] <= 0x2f) {
            start = i + 4;
            break;
        }
    }
    if (start < 0)
        return;
    BitReader br(data + start, len - start);
    br.Skip(1 + 8);
    uint32_t verid = 1;
    if (br.Bit()) {
        verid = br.Bits(4);
        br.Skip(3);
    }
    if (br.Bits(4) == 15)
        br.Skip(16);
    if (br.Bit()) {
        br.Skip(3);
        if (br.Bit())
            br.Skip(79);
    }
    const uint32_t shape = br.Bits(2);
    if (shape == 3 && verid != 1)
        br.Skip(4);
    // Marker bits are always 1 in a valid header. As bits past the end read as 0, these tests also
    // stop on a header cut short, leaving the sizes as they were.
    if (!br.Bit())
        return;
    const uint32_t resolution = br.Bits(16);
    if (!br.Bit())
        return;
    if (br.Bit()) {
        int bits = 1;
        // The increment field is as wide as resolution - 1 needs, at least one bit: for 25, v is
        // 24 and takes 5 bits.
        const uint32_t v = resolution > 0 ? resolution - 1 : 0;
        while (bits < 32 && (v >> bits) != 0)
            ++bits;
        br.Skip(bits);
    }
    // Only a rectangular layer carries width and height at this place.
    if (shape != 0)
        return;
    if (!br.Bit())
        return;
    const int w = int(br.Bits(13));
    if (!br.Bit())
        return;
    const int h = int(br.Bits(13));
    if (width)
        *width = w;
    if (height)
        *height = h;
}

bool CCodecMpeg4::IsKeyFrame(const unsigned char *data, int len)
{
    if (!data)
        return false;
    for (int i = 0; i + 4 < len; ++i) {
        // The two bits after a picture start code give its coding type, 00 for an intra picture:
        // 0x10 is a key frame, 0x50 is not. The first picture found decides.
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 && data[i + 3] == 0xb6)
            return data[i + 4] < 0x40;
    }
    return false;
}

bool CCodecMpeg4::RecvStream(RTP_HDR *hdr, unsigned char *payload, int payloadLen, unsigned char *frame, int frameCap,
                             int &frameLen, int &width, int &height, bool &keyFrame, bool &paramSet)
{
    if (Discarding(hdr))
        return false;
    paramSet = false;
    if (!payload || payloadLen < 0 || frameLen < 0 || frameLen > frameCap)
        return false;
    if (int64_t(frameLen) + payloadLen > frameCap)
        return DropFrame(hdr, frameLen);
    // The payload already contains its start codes, so it is appended unchanged.
    std::memcpy(frame + frameLen, payload, size_t(payloadLen));
    frameLen += payloadLen;
    if (hdr && hdr->marker) {
        // The size is looked for only in frames that begin with a sequence header; others leave
        // width and height as they are.
        if (frameLen >= 4 && frame[0] == 0 && frame[1] == 0 && frame[2] == 1 && frame[3] == 0xb0)
            GetDimension(frame, frameLen, &width, &height);
        keyFrame = IsKeyFrame(frame, frameLen);
    }
    return true;
}

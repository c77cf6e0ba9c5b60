/*
 * Turns the short headers at the start of an RTP/JPEG payload into a complete JPEG header.
 * CheckJpegConsistency parses them, stores the fields and returns bits for what differs from the
 * previous frame; SetJpegHeaderData then patches those fields at fixed offsets in m_header. A
 * fresh copy of a template is taken at the first build and when the restart marker segment appears
 * or disappears. The two templates are built once and shared by all instances, while the
 * quantization tables are kept per instance because later packets may rely on them.
 */
#include "DecodeMjpeg.h"

#include "Basis/Common/MediaTables.h"

#include <cstring>
#include <initializer_list>

namespace {

// ITU-T T.81 Annex A.6: the zigzag sequence, as positions in natural (row-major) order.
const unsigned char kZigzag[64]
    = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
       41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
       30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// T.81 Table K.1, luminance quantization, natural order.
const unsigned char kLuminance[64]
    = {16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
       69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
       81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};

// T.81 Table K.2, chrominance quantization, natural order.
const unsigned char kChrominance[64]
    = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
       99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
       99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Offsets in the rebuilt header.
constexpr unsigned kLumTable = 25;
// The offsets follow from the segments build writes: 2 + 18 + 5 puts the first table at 25, and 25
// + 64 + 5 puts the second at 94. The frame segment starts at 158, with its height 5 bytes in.
// Changing any segment's length means changing these and the header sizes.
constexpr unsigned kChromTable = 94;
constexpr unsigned kHeight = 163;
constexpr unsigned kWidth = 165;
constexpr unsigned kSampling = 169;
// The four Huffman segments take 2 * 33 + 2 * 183 = 432 bytes after 177, so the restart segment
// starts at 609 and its value lies 4 bytes further. The offset is valid only in the header form
// that has this segment.
constexpr unsigned kRestart = 613;

// Returns the position behind the last byte written, so that calls chain; the buffer must have
// room, as nothing is checked here.
unsigned char *put(unsigned char *p, std::initializer_list<unsigned char> bytes)
{
    for (unsigned char b : bytes)
        *p++ = b;
    return p;
}

unsigned char *putHuffman(unsigned char *p, unsigned char tableClassId, const unsigned char *bits,
                          const unsigned char *values, unsigned count)
{
    // The length field counts itself but not the two marker bytes: 12 values give 31, and 162
    // values give 181. The count must equal the sum of the 16 entries in bits, or a decoder loses
    // its place.
    const unsigned length = 2 + 1 + 16 + count;
    p = put(
        p,
        {0xFF, 0xC4, static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length & 0xFF), tableClassId});
    std::memcpy(p, bits, 16);
    p += 16;
    std::memcpy(p, values, count);
    return p + count;
}

struct Templates
{
    unsigned char plain[CDecodeMjpeg::HeaderSize];
    unsigned char restart[CDecodeMjpeg::HeaderSizeWithRestart];

    static unsigned build(unsigned char *out, bool withRestart)
    {
        unsigned char *p = out;
        p = put(p, {0xFF, 0xD8});
        p = put(
            p,
            {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00});
        p = put(p, {0xFF, 0xDB, 0x00, 0x43, 0x00});
        // The 64 table bytes stay zero here; SetJpegHeaderData fills them for each frame.
        p += 64;
        p = put(p, {0xFF, 0xDB, 0x00, 0x43, 0x01});
        p += 64;
        p = put(p,
                {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0xF0, 0x01, 0x40, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03,
                 0x11, 0x01});
        // In the id byte the high half is 0 for DC and 1 for AC, the low half the table number;
        // the scan segment refers to table 0 for the first component and 1 for the other two.
        p = putHuffman(p, 0x00, MediaTables::kDcLuminanceBits, MediaTables::kDcValues, 12);
        p = putHuffman(p, 0x10, MediaTables::kAcLuminanceBits, MediaTables::kAcLuminanceValues, 162);
        p = putHuffman(p, 0x01, MediaTables::kDcChrominanceBits, MediaTables::kDcValues, 12);
        p = putHuffman(p, 0x11, MediaTables::kAcChrominanceBits, MediaTables::kAcChrominanceValues, 162);
        // This is the sole difference between the forms. It comes behind every other patched
        // field, so the remaining offsets hold for both.
        if (withRestart)
            p = put(p, {0xFF, 0xDD, 0x00, 0x04, 0x00, 0x00});
        p = put(p, {0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00});
        return unsigned(p - out);
    }

    Templates()
    {
        std::memset(plain, 0, sizeof plain);
        std::memset(restart, 0, sizeof restart);
        build(plain, false);
        build(restart, true);
    }
};

const Templates &templates()
{
    // Built at the first call; the language makes that initialization happen once even when
    // several threads arrive together.
    static const Templates instance;
    return instance;
}

// Sizes arrive in units of 8 pixels: 240 means 1920. Zero stands for 2048, one step beyond what a
// byte can hold.
unsigned pictureSize(unsigned char b)
{
    return b ? 8u * b : 2048u;
}

} // namespace

CDecodeMjpeg::CDecodeMjpeg() = default;
CDecodeMjpeg::~CDecodeMjpeg() = default;

int CDecodeMjpeg::MakeQTables(unsigned char q, unsigned char *luminance, unsigned char *chrominance)
{
    int quality = q;
    if (quality < 1)
        quality = 1;
    if (quality > 99)
        quality = 99;
    // Quality 50 gives 100, the tables as they are; 75 gives 50, turning the first luminance entry
    // 16 into (16 * 50 + 50) / 100 = 8. Entries are kept within 1 to 255, since zero is no valid
    // divisor and the tables are 8-bit.
    const int factor = quality < 50 ? 5000 / quality : 200 - quality * 2;
    for (int i = 0; i < 64; ++i) {
        // The standard tables are in natural order but the header stores them in zigzag order,
        // hence the lookup through kZigzag.
        int lum = (kLuminance[kZigzag[i]] * factor + 50) / 100;
        int chrom = (kChrominance[kZigzag[i]] * factor + 50) / 100;
        luminance[i] = static_cast<unsigned char>(lum < 1 ? 1 : (lum > 255 ? 255 : lum));
        chrominance[i] = static_cast<unsigned char>(chrom < 1 ? 1 : (chrom > 255 ? 255 : chrom));
    }
    return factor;
}

void CDecodeMjpeg::DoJpegQTables(unsigned char *out, unsigned char q)
{
    MakeQTables(q, out, out + 64);
}

void CDecodeMjpeg::DoJpegJHeader(unsigned char *out, unsigned char restart)
{
    if (restart)
        std::memcpy(out, templates().restart, HeaderSizeWithRestart);
    else
        std::memcpy(out, templates().plain, HeaderSize);
}

// Parses everything before it stores anything, which is what keeps the old state on a short
// payload. It also replaces the values it compares with, so a direct call uses up changes that the
// next SetJpegHeaderData would otherwise patch in.
int CDecodeMjpeg::CheckJpegConsistency(const unsigned char *payload, unsigned int length)
{
    if (!payload || length < 8)
        return -1;
    const uint8_t type = payload[4];
    const uint8_t q = payload[5];
    const unsigned width = pictureSize(payload[6]);
    const unsigned height = pictureSize(payload[7]);

    unsigned headerLength = 8;
    unsigned interval = 0;
    // Types from 64 on carry 4 more bytes, with the restart interval in the first two.
    if (type >= 64) {
        if (length < 12)
            return -1;
        interval = unsigned(payload[8] << 8 | payload[9]);
        headerLength = 12;
    }
    uint8_t tableCount = 0;
    const unsigned char *tables = nullptr;
    if (q >= 128) {
        if (length < headerLength + 4)
            return -1;
        const unsigned tableLength = unsigned(payload[headerLength + 2] << 8 | payload[headerLength + 3]);
        const unsigned tablesAt = headerLength + 4;
        headerLength += 4;
        if (q == 255 || tableLength != 0) {
            // The scan starts behind the tables as announced; only 8-bit tables of the two
            // usual sizes are taken, any other content is skipped.
            if (length < tablesAt + tableLength)
                return -1;
            // With type 64, Q 255 and 128 table bytes the picture data starts at 8 + 4 + 4 + 128 =
            // 144.
            headerLength += tableLength;
            if (tableLength == 64 || tableLength == 128) {
                tableCount = uint8_t(tableLength / 64);
                tables = payload + tablesAt;
            }
        }
    }

    int changes = m_built ? 0 : 127;
    if (type != m_type)
        changes |= 1;
    // Q 255 counts as changed each time because its tables may differ from frame to frame.
    if (q != m_q || m_q == 255)
        changes |= 2;
    if (width != m_width)
        changes |= 4;
    if (height != m_height)
        changes |= 8;
    // From 30 to 60 the value alone is patched; from 0 to 30 the segment itself is new, so the
    // header form changes too.
    if (interval != m_restartInterval)
        changes |= (interval && m_restartInterval) ? 16 : (16 | 32);

    m_type = type;
    m_q = q;
    m_width = width;
    m_height = height;
    m_restartInterval = interval;
    m_rtpHeaderLength = headerLength;
    m_tableCount = tableCount;
    m_pPacketTables = tables;
    return changes;
}

unsigned char *CDecodeMjpeg::SetJpegHeaderData(const unsigned char *payload, unsigned int length)
{
    int changes = CheckJpegConsistency(payload, length);
    if (changes < 0)
        return nullptr;
    changes |= 2;
    if (changes & (32 | 64)) {
        // The header's form follows the restart interval, as FindJpegHeaderSize does.
        DoJpegJHeader(m_header, m_restartInterval ? 1 : 0);
        // The fresh template has lost all patched fields, so every one must be written again.
        changes = 127;
    }
    if (m_tableCount >= 1)
        std::memcpy(m_luminance, m_pPacketTables, 64);
    if (m_tableCount == 2) {
        std::memcpy(m_chrominance, m_pPacketTables + 64, 64);
        m_haveTables = true;
    }
    if (m_restartInterval && (changes & 16)) {
        m_header[kRestart] = static_cast<unsigned char>(m_restartInterval >> 8);
        m_header[kRestart + 1] = static_cast<unsigned char>(m_restartInterval & 0xFF);
    }
    if (changes & 8) {
        m_header[kHeight] = static_cast<unsigned char>(m_height >> 8);
        m_header[kHeight + 1] = static_cast<unsigned char>(m_height & 0xFF);
    }
    if (changes & 4) {
        m_header[kWidth] = static_cast<unsigned char>(m_width >> 8);
        m_header[kWidth + 1] = static_cast<unsigned char>(m_width & 0xFF);
    }
    // Q 128..255 without tables in this packet reuses the tables an earlier packet carried
    // (RFC 2435 section 4.2); only without any such tables are they computed.
    const bool reuse = m_q >= 128 && m_tableCount == 0 && m_haveTables;
    if (m_tableCount != 2 && !reuse)
        MakeQTables(m_q, m_luminance, m_chrominance);
    // Below 128 the computed tables have just overwritten the members, so there are no received
    // tables left to reuse.
    if (m_q < 128)
        m_haveTables = false;
    std::memcpy(m_header + kLumTable, m_luminance, 64);
    std::memcpy(m_header + kChromTable, m_chrominance, 64);
    // The lowest type bit selects the sampling of the first component: 0x22 halves the colour in
    // both directions, 0x21 only horizontally.
    if (changes & 1)
        m_header[kSampling] = (m_type & 1) ? 0x22 : 0x21;
    m_built = 1;
    // The pointer leads into the caller's payload, which may be gone after this call.
    m_pPacketTables = nullptr;
    return m_header;
}

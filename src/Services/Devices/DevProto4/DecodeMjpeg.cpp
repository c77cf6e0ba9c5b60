#include "DecodeMjpeg.h"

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

// T.81 Tables K.3 to K.6: code counts per length 1..16, then the symbols.
const unsigned char kDcLuminanceBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
const unsigned char kDcChrominanceBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
const unsigned char kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

const unsigned char kAcLuminanceBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
const unsigned char kAcLuminanceValues[162]
    = {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
       0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
       0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
       0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
       0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
       0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
       0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
       0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
       0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

const unsigned char kAcChrominanceBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
const unsigned char kAcChrominanceValues[162]
    = {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
       0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
       0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
       0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
       0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
       0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
       0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
       0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
       0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// Offsets in the rebuilt header.
constexpr unsigned kLumTable = 25;
constexpr unsigned kChromTable = 94;
constexpr unsigned kHeight = 163;
constexpr unsigned kWidth = 165;
constexpr unsigned kSampling = 169;
constexpr unsigned kRestart = 613;

unsigned char *put(unsigned char *p, std::initializer_list<unsigned char> bytes)
{
    for (unsigned char b : bytes)
        *p++ = b;
    return p;
}

unsigned char *putHuffman(unsigned char *p, unsigned char tableClassId, const unsigned char *bits,
                          const unsigned char *values, unsigned count)
{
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
        p += 64;
        p = put(p, {0xFF, 0xDB, 0x00, 0x43, 0x01});
        p += 64;
        p = put(p,
                {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0xF0, 0x01, 0x40, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03,
                 0x11, 0x01});
        p = putHuffman(p, 0x00, kDcLuminanceBits, kDcValues, 12);
        p = putHuffman(p, 0x10, kAcLuminanceBits, kAcLuminanceValues, 162);
        p = putHuffman(p, 0x01, kDcChrominanceBits, kDcValues, 12);
        p = putHuffman(p, 0x11, kAcChrominanceBits, kAcChrominanceValues, 162);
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
    static const Templates instance;
    return instance;
}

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
    const int factor = quality < 50 ? 5000 / quality : 200 - quality * 2;
    for (int i = 0; i < 64; ++i) {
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
    if (q != m_q || m_q == 255)
        changes |= 2;
    if (width != m_width)
        changes |= 4;
    if (height != m_height)
        changes |= 8;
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
    if (m_q < 128)
        m_haveTables = false;
    std::memcpy(m_header + kLumTable, m_luminance, 64);
    std::memcpy(m_header + kChromTable, m_chrominance, 64);
    if (changes & 1)
        m_header[kSampling] = (m_type & 1) ? 0x22 : 0x21;
    m_built = 1;
    m_pPacketTables = nullptr;
    return m_header;
}

#include "RbspBitReader.h"

bool CRbspBitReader::NextByte()
{
    while (m_pos < m_length) {
        const std::uint8_t byte = m_pData[m_pos++];
        if (m_zeros >= 2 && byte == 0x03) {
            m_zeros = 0;
            continue; // emulation prevention byte
        }
        m_zeros = byte == 0 ? m_zeros + 1 : 0;
        m_current = byte;
        m_bitsLeft = 8;
        return true;
    }
    return false;
}

bool CRbspBitReader::ReadBit(unsigned *bit)
{
    if (m_bitsLeft == 0 && !NextByte())
        return false;
    --m_bitsLeft;
    *bit = (m_current >> m_bitsLeft) & 1u;
    return true;
}

bool CRbspBitReader::ReadBits(int count, unsigned *value)
{
    unsigned result = 0;
    for (int i = 0; i < count; ++i) {
        unsigned bit = 0;
        if (!ReadBit(&bit))
            return false;
        result = (result << 1) | bit;
    }
    *value = result;
    return true;
}

bool CRbspBitReader::ReadUE(unsigned *value)
{
    int zeros = 0;
    unsigned bit = 0;
    for (;;) {
        if (!ReadBit(&bit))
            return false;
        if (bit)
            break;
        if (++zeros > 31)
            return false;
    }
    unsigned rest = 0;
    if (!ReadBits(zeros, &rest))
        return false;
    *value = unsigned((std::uint64_t(1) << zeros) - 1 + rest);
    return true;
}

bool CRbspBitReader::ReadSE(int *value)
{
    unsigned code = 0;
    if (!ReadUE(&code))
        return false;
    const std::int64_t magnitude = (std::int64_t(code) + 1) / 2;
    *value = int((code & 1) ? magnitude : -magnitude);
    return true;
}

bool CRbspBitReader::Skip(int count)
{
    unsigned ignored = 0;
    for (; count > 16; count -= 16) {
        if (!ReadBits(16, &ignored))
            return false;
    }
    return ReadBits(count, &ignored);
}

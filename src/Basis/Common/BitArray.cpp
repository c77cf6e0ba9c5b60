#include "Basis/Common/BitArray.h"

#include <algorithm>
#include <cstring>

CBitArray::CBitArray(unsigned long bits)
    : m_bytes(bits / 8 + 1, 0)
    , m_nBitCount(bits)
{ }

CBitArray::~CBitArray() = default;

void CBitArray::Resize(unsigned long bits)
{
    m_nBitCount = bits;
    m_bytes.resize(bits / 8 + 1, 0);
}

void CBitArray::Assign(unsigned char *data, unsigned long length)
{
    if (!data && length > 0)
        return;
    m_nBitCount = static_cast<unsigned long long>(length) * 8;
    m_bytes.resize(length + 1, 0);
    if (length > 0)
        std::memcpy(m_bytes.data(), data, length);
}

void CBitArray::ExclusiveOR(unsigned char *data, unsigned long length)
{
    if (!data)
        return;
    const size_t count = std::min<size_t>(m_bytes.size(), length);
    for (size_t i = 0; i < count; ++i)
        m_bytes[i] |= data[i];
}

void CBitArray::Reset(bool value)
{
    std::fill(m_bytes.begin(), m_bytes.end(), value ? 0xFF : 0x00);
}

bool CBitArray::Get(unsigned long index) const
{
    if (index > m_nBitCount)
        return false;
    return (m_bytes[index / 8] >> (index % 8)) & 1;
}

void CBitArray::Set(unsigned long index, bool value)
{
    if (index > m_nBitCount)
        return;
    const unsigned char mask = static_cast<unsigned char>(1u << (index % 8));
    if (value)
        m_bytes[index / 8] |= mask;
    else
        m_bytes[index / 8] &= static_cast<unsigned char>(~mask);
}

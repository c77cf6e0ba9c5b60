#pragma once

#include <vector>

// A growable array of bits, least significant bit of each byte first. It always holds
// bits / 8 + 1 bytes, so the bit at index `bits` (one past the last) can still be read and
// written; indexes beyond that are ignored.
class CBitArray
{
public:
    explicit CBitArray(unsigned long bits);
    virtual ~CBitArray();

    void Resize(unsigned long bits);
    // Takes `length` bytes as the array's content: length * 8 bits.
    void Assign(unsigned char *data, unsigned long length);
    // ORs the data into the array byte by byte (it only ever sets bits), as far as both reach.
    void ExclusiveOR(unsigned char *data, unsigned long length);
    void Reset(bool value);

    bool Get(unsigned long index) const;
    void Set(unsigned long index, bool value);

    unsigned long long BitCount() const { return m_nBitCount; }
    const std::vector<unsigned char> &Bytes() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
    unsigned long long m_nBitCount = 0;
};

#pragma once

#include <cstddef>
#include <cstdint>

// Reads bits MSB first out of an H.264 or H.265 NAL unit's payload with its emulation prevention
// bytes (00 00 03) skipped; never reads beyond `length`. The camera plug-in's SPS parser and the
// kept parameter sets' id reading share it.
class CRbspBitReader
{
public:
    CRbspBitReader(const std::uint8_t *data, std::size_t length)
        : m_pData(data)
        , m_length(length)
    { }

    bool ReadBit(unsigned *bit);
    bool ReadBits(int count, unsigned *value);
    bool ReadUE(unsigned *value);
    bool ReadSE(int *value);
    // Passes over `count` bits; false when they run out.
    bool Skip(int count);

private:
    bool NextByte();

    const std::uint8_t *m_pData;
    std::size_t m_length;
    std::size_t m_pos = 0;
    int m_zeros = 0; // zero bytes seen in a row, for the emulation prevention rule
    std::uint8_t m_current = 0;
    int m_bitsLeft = 0;
};

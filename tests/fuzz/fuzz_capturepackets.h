// Shared by the capture parsers' fuzz targets: cuts the input into RTP payloads and feeds them to
// one parser with a frame buffer exactly as large as its capacity, so that a write past it is an
// AddressSanitizer report. Each packet is a flags byte (bit 0 marker, bit 1 new frame), a 16-bit
// length and that many bytes; the first two input bytes choose the buffer's capacity.
#pragma once

#include "capture/RTPCodec.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

inline void FeedPackets(CRTPCodec &codec, const uint8_t *data, size_t size)
{
    if (size < 2)
        return;
    const int cap = 1 + ((data[0] << 8) | data[1]) % 8192;
    std::vector<unsigned char> frame(static_cast<size_t>(cap));
    int frameLen = 0;
    int width = 0;
    int height = 0;
    bool keyFrame = false;
    bool paramSet = false;
    size_t pos = 2;
    while (pos + 3 <= size) {
        const uint8_t flags = data[pos];
        size_t len = static_cast<size_t>((data[pos + 1] << 8) | data[pos + 2]);
        pos += 3;
        if (len > size - pos)
            len = size - pos;
        // The payload in a block of its own, so that a read past it is reported too.
        std::vector<unsigned char> payload(data + pos, data + pos + len);
        pos += len;
        RTP_HDR hdr;
        hdr.marker = flags & 1;
        if (flags & 2)
            frameLen = 0;
        codec.RecvStream(&hdr, payload.empty() ? nullptr : payload.data(), static_cast<int>(payload.size()),
                         frame.data(), cap, frameLen, width, height, keyFrame, paramSet);
        if (frameLen < 0 || frameLen > cap || width < 0 || height < 0)
            std::abort();
        if (hdr.marker)
            frameLen = 0;
    }
}

#pragma once

#include "McxExport.h"

#include "Basis/Common/McxCapData.h"

#include <cstdint>
#include <functional>

// The RTP fixed header after conversion to host order, with the time extension's fields.
struct MCX_EXPORT RTP_HDR
{
    uint32_t version = 2;
    uint32_t padding = 0;
    uint32_t extension = 0;
    uint32_t csrcCount = 0;
    uint32_t marker = 0;
    uint32_t payloadType = 0;
    uint32_t sequence = 0;
    uint32_t timestamp = 0;
    uint32_t ssrc = 0;
};

// The part of a stream receiver that a codec object calls back into: the picture size it finds
// and the builder and sink of the capture records it emits.
class MCX_EXPORT CBaseRTPStream
{
public:
    using CaptureSink = std::function<void(MCX_CAP_DATA *)>;

    CBaseRTPStream() = default;
    virtual ~CBaseRTPStream() = default;

    // Fills `cap` as a video record from the given frame.
    void GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, const uint8_t *data, int length, bool keyFrame, uint64_t frameNo,
                   int width, int height, bool keepFps);
    // Hands a record to the device's capture callback.
    void Deliver(MCX_CAP_DATA *cap);

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nTag = -1;
    int m_nChannel = -1;
    uint32_t m_nCodec = 0;
    uint8_t m_nFps = 30;
    char m_szDeviceId[64] = {};
    CaptureSink m_sink;
};

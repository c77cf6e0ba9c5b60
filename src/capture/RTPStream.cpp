#include "RTPStream.h"

#include <cstring>

void CBaseRTPStream::GetStream(RTP_HDR *hdr, MCX_CAP_DATA *cap, const uint8_t *data, int length, bool keyFrame,
                               uint64_t frameNo, int width, int height, bool keepFps)
{
    (void)hdr;
    (void)keepFps;
    std::memset(cap, 0, sizeof(*cap));
    std::memcpy(cap->deviceName, m_szDeviceId, sizeof(cap->deviceName) - 1);
    cap->kind = MCX_CAP_VIDEO;
    cap->deviceNumber = static_cast<uint32_t>(m_nTag);
    cap->channel = m_nChannel;
    cap->format = m_nCodec;
    cap->payload = data;
    cap->payloadSize = length;
    cap->video.keyFrame = keyFrame ? 1 : 0;
    cap->video.frameRate = m_nFps;
    cap->sequence = frameNo;
    cap->width = static_cast<uint16_t>(width);
    cap->height = static_cast<uint16_t>(height);
}

void CBaseRTPStream::Deliver(MCX_CAP_DATA *cap)
{
    if (m_sink)
        m_sink(cap);
}

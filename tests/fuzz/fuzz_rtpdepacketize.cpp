// Drives the RTP receiver and its depacketisers (JPEG, MPEG-4, H.264, G.711, AAC, metadata)
// with generated packets. The input is cut into packets; the first byte of each chooses the
// payload type (so every codec path is reached) and the marker bit. After every packet the
// receiver's invariants are checked, and every delivered frame is validated.
#include "RTP4.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kSdp[] = "v=0\r\n"
                    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
                    "a=fmtp:96 sprop-parameter-sets=Z0LAKNoB4AiflwFqAgICgAAAAwCAAAAZR4wZUA==,aM48gA==\r\n"
                    "m=video 0 RTP/AVP 26\r\n"
                    "m=video 0 RTP/AVP 98\r\na=rtpmap:98 MP4V-ES/90000\r\n"
                    "m=audio 0 RTP/AVP 0\r\n"
                    "m=audio 0 RTP/AVP 97\r\na=rtpmap:97 mpeg4-generic/48000/2\r\na=fmtp:97 config=1190\r\n"
                    "m=application 0 RTP/AVP 107\r\na=rtpmap:107 vnd.onvif.metadata/90000\r\n";

class Owner : public IRTPOwner
{
public:
    Owner() { sdp.SetSDP(kSdp); }
    bool IsOpened() const override { return true; }
    CSDP *GetSDP() override { return &sdp; }
    bool UpdateReceivedTime(__timeb64 *) override { return false; }
    CSDP sdp;
};

const uint8_t kTypes[6] = {96, 26, 98, 0, 97, 107};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    Owner owner;
    CRTP4 rtp(&owner, XDI_STREAM_LIVE);
    rtp.SetNotifyStreamFunction([](_XDISTREAMDATA *record) {
        if (!record->header || (record->length && !record->data) || record->length > CRTP4::MaxFrameSize + 4096)
            abort();
        // Reading every byte lets the sanitizer catch a frame pointing outside its buffer.
        volatile uint8_t sum = 0;
        for (uint32_t i = 0; i < record->length; ++i)
            sum = uint8_t(sum + record->data[i]);
        if (record->dataType == XDI_STREAM_DATA_VIDEO) {
            const auto *video = static_cast<const _XDIDATAVIDEO *>(record->header);
            if (video->width > 16384 || video->height > 16384)
                abort();
        }
    });

    size_t pos = 0;
    uint16_t sequence = 0;
    while (pos + 2 <= size) {
        const uint8_t control = data[pos];
        const size_t length = qMin<size_t>(size - pos - 1, (data[pos + 1] << 2) + 1);
        pos += 2;
        std::vector<uint8_t> packet(12 + length);
        packet[0] = 0x80;
        packet[1] = uint8_t((control & 0x80) | kTypes[control % 6]);
        // Mostly in sequence, sometimes a gap, sometimes a raw header from the input.
        sequence = uint16_t(sequence + ((control & 0x40) ? 2 : 1));
        packet[2] = uint8_t(sequence >> 8);
        packet[3] = uint8_t(sequence);
        std::memcpy(packet.data() + 12, data + pos - 1, length);
        if (control & 0x20)
            std::memcpy(packet.data(), data + pos - 1, qMin<size_t>(length, 12));
        rtp.OnReceive(reinterpret_cast<const char *>(packet.data()), unsigned(packet.size()));
        pos += length - 1;
        if (rtp.VideoHeader().width > 16384 || rtp.VideoHeader().height > 16384)
            abort();
    }
    return 0;
}

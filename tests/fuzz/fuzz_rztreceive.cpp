// Feeds arbitrary bytes, in pieces of the sizes the input's first bytes pick, through the RZT
// receive loop with a sink that answers control packets as the live connection does (camera
// status, logs, version text, configuration text). Checks: the loop never consumes more than is
// buffered, every media frame handed on lies inside the buffer with its whole payload, and the
// answers' readers stay within what they were given.
#include "RztLiveWire.h"
#include "RztPacket.h"
#include "RztReceiveLoop.h"

#include <cstdlib>
#include <cstring>

using namespace rzt;

namespace {

struct Sink : IPacketSink
{
    const uint8_t *begin = nullptr;
    size_t available = 0;
    Capabilities caps;
    QString firmware;

    bool TakesMedia(uint32_t type) const override { return type == kVideo || type == kAudio || type == kAudio2; }
    void OnMedia(RECEIVE_BUF &frame) override
    {
        if (frame.payload != begin + kHeaderSize || kHeaderSize + frame.payloadLength() > available)
            abort();
        if (frame.type() == kVideo) {
            const VideoFields video = frame.video();
            if (video.frameType == 0)
                UnmaskKeyFrame(frame.payload, video.payloadLength);
        } else {
            (void)frame.audio();
        }
    }
    size_t OnControl(const uint8_t *packet, size_t length) override
    {
        if (packet != begin || length != available)
            abort();
        switch (ReadU32(packet + 12)) {
        case kCamStatus: {
            uint32_t count = 0;
            bool ignored = false;
            const size_t used = CamStatusLength(packet, length, count, ignored);
            return used > kMaxControlAnswer ? kTooLarge : used;
        }
        case kEventLog:
        case kSystemLog: {
            const LogAnswer answer = LogAnswerLength(packet, length, int(packet[16] % 40) - 1, packet[17] & 1);
            if (answer.needed > kMaxControlAnswer)
                return kTooLarge;
            if (answer.length > length)
                abort();
            if (answer.length > 80)
                (void)LogText(packet + 80, answer.entries, int(answer.entries), 0);
            return answer.length;
        }
        case kVersion:
        case kCamConfig: {
            const size_t used = ControlLength(kHeaderSize + ReadU32(packet + 20), length);
            if (used == 0 || used == kTooLarge)
                return used;
            const QByteArray text(reinterpret_cast<const char *>(packet + kHeaderSize), int(used - kHeaderSize));
            ApplyVersionAnswer(caps, firmware, ReadU32(packet + 16), text);
            (void)ParseCameraConfig(text);
            return used;
        }
        default:
            return kHeaderSize;
        }
    }
};

// The sink sees where the unread bytes begin before each scan step through this wrapper.
struct Checked : IPacketSink
{
    Sink &inner;
    CReceiveBuffer &buffer;
    Checked(Sink &s, CReceiveBuffer &b)
        : inner(s)
        , buffer(b)
    { }
    bool TakesMedia(uint32_t type) const override { return inner.TakesMedia(type); }
    void OnMedia(RECEIVE_BUF &frame) override
    {
        inner.begin = buffer.Data();
        inner.available = buffer.Available();
        inner.OnMedia(frame);
    }
    size_t OnControl(const uint8_t *packet, size_t length) override
    {
        inner.begin = buffer.Data();
        inner.available = buffer.Available();
        return inner.OnControl(packet, length);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > (1u << 18))
        return 0;
    if (size >= kHeaderSize)
        (void)ParseLoginAnswer(data);
    const size_t piece = 1 + (size_t(data[0]) << 8 | data[1]);
    CReceiveBuffer buffer;
    Sink sink;
    Checked checked(sink, buffer);
    for (size_t at = 2; at < size; at += piece) {
        const size_t count = std::min(piece, size - at);
        std::memcpy(buffer.Reserve(count), data + at, count);
        buffer.Wrote(count);
        const size_t before = buffer.Available();
        if (ScanPackets(buffer, checked) == ScanResult::Failed)
            return 0;
        if (buffer.Available() > before)
            abort();
    }
    return 0;
}

// Throughput of H.264 depacketising on one core: RTP packets of 1400 bytes (FU-A fragments of
// large slices, single NAL units for small ones) through the interleaved-stream parser and the
// RTP receiver, with a stream function that only looks at each frame. Reported as bytes per
// second of RTP payload.
#include "RTP4.h"
#include "RTSPWire.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Owner : public IRTPOwner
{
public:
    Owner()
    {
        sdp.SetSDP("v=0\r\nm=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
                   "a=fmtp:96 sprop-parameter-sets=Z0LAKNoB4AiflwFqAgICgAAAAwCAAAAZR4wZUA==,aM48gA==\r\n");
    }
    bool IsOpened() const override { return true; }
    CSDP *GetSDP() override { return &sdp; }
    bool UpdateReceivedTime(__timeb64 *) override { return false; }
    CSDP sdp;
};

// One group of pictures: an IDR of 200 kB and 24 P frames of 20 kB, as interleaved frames.
QByteArray makeStream(uint16_t *sequence)
{
    QByteArray stream;
    auto packet = [&](const QByteArray &payload, bool marker) {
        RTPPacket::_PACKEINFO_T info;
        info.interleaved = 1;
        info.payloadType = 96;
        info.marker = marker ? 1 : 0;
        info.sequence = (*sequence)++;
        info.payload = payload.constData();
        info.payloadLength = uint32_t(payload.size());
        unsigned size = 0;
        std::unique_ptr<unsigned char[]> bytes(RTPPacket::CreateRTPPacket(&info, &size));
        stream.append(reinterpret_cast<const char *>(bytes.get()), int(size));
    };
    auto frame = [&](uint8_t header, uint8_t sliceByte, int size) {
        QByteArray nal(size, '\x5a');
        nal[0] = char(header);
        nal[1] = char(sliceByte);
        const int chunk = 1398;
        if (nal.size() <= chunk) {
            packet(nal, true);
            return;
        }
        for (int at = 1; at < nal.size(); at += chunk) {
            const bool first = at == 1;
            const bool last = at + chunk >= nal.size();
            QByteArray fu(2, 0);
            fu[0] = char((header & 0xE0) | 28);
            fu[1] = char((first ? 0x80 : 0) | (last ? 0x40 : 0) | (header & 0x1F));
            packet(fu + nal.mid(at, chunk), last);
        }
    };
    frame(0x65, 0x88, 200000);
    for (int i = 0; i < 24; ++i)
        frame(0x41, 0xC0, 20000);
    return stream;
}

void BM_H264Depacketize(benchmark::State &state)
{
    Owner owner;
    CRTP4 rtp(&owner, XDI_STREAM_LIVE);
    size_t frames = 0;
    rtp.SetNotifyStreamFunction([&frames](_XDISTREAMDATA *record) { frames += record->length > 0 ? 1 : 0; });
    uint16_t sequence = 0;
    int64_t bytes = 0;
    RtspWire::StreamCallbacks callbacks;
    callbacks.onPacket = [&rtp](int, const char *data, int length) { rtp.OnReceive(data, unsigned(length)); };
    int resync = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray stream = makeStream(&sequence);
        state.ResumeTiming();
        bytes += stream.size();
        // Fed as the socket delivers it: in reads of 64 kB.
        QByteArray buffer;
        for (int at = 0; at < stream.size(); at += 65536) {
            buffer.append(stream.constData() + at, qMin(65536, stream.size() - at));
            RtspWire::ParseStreaming(buffer, &resync, callbacks);
        }
    }
    benchmark::DoNotOptimize(frames);
    state.SetBytesProcessed(bytes);
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_H264Depacketize)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

#pragma once

#include "vistaro/MediaTypes.h"

#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// One talk-back audio encoder of the display library over libavcodec: mono 16-bit PCM in,
// G.711, G.726, L16 or AAC (ADTS-framed) out. Samples short of a whole codec frame wait in the
// encoder for the next block. Driven by one thread at a time.
class CVistaroAudioEncoder
{
public:
    CVistaroAudioEncoder();
    ~CVistaroAudioEncoder();

    CVistaroAudioEncoder(const CVistaroAudioEncoder &) = delete;
    CVistaroAudioEncoder &operator=(const CVistaroAudioEncoder &) = delete;

    bool Open(int codec, int sampleRate, int bitsPerSample);
    void Close();
    bool IsOpened() const { return m_context != nullptr; }
    int Codec() const { return m_context ? m_codec : AV_CODEC_NONE; }
    int BitRate() const;
    int SampleRate() const;
    bool Encode(const char *in, unsigned int length, char **out, unsigned int *outLength);

private:
    bool encodeFrame(const int16_t *samples, int count);
    bool drainPackets();

    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    int m_codec = AV_CODEC_NONE;
    int m_frameSamples = 0; // samples per codec frame; 0 for codecs that take any count
    std::vector<int16_t> m_pending;
    bool m_oddByte = false; // a block ended inside a sample
    uint8_t m_oddValue = 0;
    std::vector<uint8_t> m_output;
};

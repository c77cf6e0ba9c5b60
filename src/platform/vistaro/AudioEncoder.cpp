/*
 * Encodes mono 16-bit PCM, arriving in blocks of varying length, into the bytes of one codec at a
 * time. Open must succeed before Encode gives anything. Encode joins the bytes into samples in
 * m_pending and passes them on in codec frames to encodeFrame, which hands them to libavcodec and
 * has drainPackets append the finished packets to m_output. The caller gets a pointer into
 * m_output, good only until the next Encode, Open or Close.
 */
#include "vistaro/AudioEncoder.h"
#include "VistaroLog.h"

#include <QDebug>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

Q_LOGGING_CATEGORY(lcVistaroEncoder, "ruridure.vistaro.encoder", QtInfoMsg)

namespace {

// A microphone block is a few hundred bytes; anything near this is a caller's length gone wrong.
constexpr unsigned int MaxBlockBytes = 1u << 20;

// An unknown number gives AV_CODEC_ID_NONE, for which no encoder is found, so Open refuses it.
AVCodecID encoderId(int codec)
{
    switch (codec) {
    case AV_CODEC_PCM:
        return AV_CODEC_ID_PCM_S16BE;
    case AV_CODEC_G711U:
        return AV_CODEC_ID_PCM_MULAW;
    case AV_CODEC_G711A:
        return AV_CODEC_ID_PCM_ALAW;
    case AV_CODEC_G726:
        return AV_CODEC_ID_ADPCM_G726LE;
    case AV_CODEC_AAC:
        return AV_CODEC_ID_AAC;
    default:
        return AV_CODEC_ID_NONE;
    }
}

// Gives the rate's index for the ADTS header, such as 8 for 16000 Hz. A rate outside the table
// gives -1, and drainPackets then adds no header.
int adtsRateIndex(int rate)
{
    static const int rates[]
        = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350};
    for (int i = 0; i < 13; ++i) {
        if (rates[i] == rate)
            return i;
    }
    return -1;
}

QString errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

} // namespace

CVistaroAudioEncoder::CVistaroAudioEncoder()
    : m_frame(av_frame_alloc())
    , m_packet(av_packet_alloc())
{ }

CVistaroAudioEncoder::~CVistaroAudioEncoder()
{
    Close();
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
}

bool CVistaroAudioEncoder::Open(int codec, int sampleRate, int bitsPerSample)
{
    // Closing first means that a failed Open leaves the encoder closed, with no samples of the
    // earlier codec.
    Close();
    if (bitsPerSample != 16 || sampleRate <= 0 || sampleRate > 192000) {
        qCWarning(lcVistaroEncoder) << "Vistaro encoder: unsupported input" << sampleRate << "Hz," << bitsPerSample
                                    << "bits";
        return false;
    }
    const AVCodec *encoder = avcodec_find_encoder(encoderId(codec));
    if (!encoder) {
        qCWarning(lcVistaroEncoder) << "Vistaro encoder: no encoder for codec" << codec;
        return false;
    }
    m_context = avcodec_alloc_context3(encoder);
    if (!m_context)
        return false;
    m_context->sample_rate = sampleRate;
    av_channel_layout_default(&m_context->ch_layout, 1);
    // The AAC encoder takes planar float, the others 16-bit integers; encodeFrame converts
    // according to this choice.
    m_context->sample_fmt = codec == AV_CODEC_AAC ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16;
    if (codec == AV_CODEC_G726)
        m_context->bit_rate = sampleRate * 4; // 4-bit code words: G.726-32 at 8 kHz
    else if (codec == AV_CODEC_AAC)
        m_context->bit_rate = 32000;
    const int result = avcodec_open2(m_context, encoder, nullptr);
    if (result < 0) {
        qCWarning(lcVistaroEncoder) << "Vistaro encoder: cannot open" << encoder->name << ":" << errorText(result);
        avcodec_free_context(&m_context);
        return false;
    }
    m_codec = codec;
    // Zero makes Encode pass on whatever has come; otherwise it cuts frames of exactly this many
    // samples.
    m_frameSamples = (encoder->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) ? 0 : m_context->frame_size;
    m_pending.clear();
    m_oddByte = false;
    return true;
}

void CVistaroAudioEncoder::Close()
{
    avcodec_free_context(&m_context);
    m_codec = AV_CODEC_NONE;
    m_pending.clear();
    m_output.clear();
    m_oddByte = false;
}

int CVistaroAudioEncoder::BitRate() const
{
    if (!m_context)
        return 0;
    if (m_context->bit_rate > 0)
        return static_cast<int>(m_context->bit_rate);
    // For a codec that reports no rate of its own: 8000 Hz at 8 bits a sample gives 64000.
    return m_context->sample_rate * av_get_bits_per_sample(m_context->codec_id);
}

int CVistaroAudioEncoder::SampleRate() const
{
    return m_context ? m_context->sample_rate : 0;
}

// False need not mean failure: a block that yields no packet yet also returns false, leaving out
// and outLength untouched, and samples short of a frame wait for the next call.
bool CVistaroAudioEncoder::Encode(const char *in, unsigned int length, char **out, unsigned int *outLength)
{
    if (!m_context || !out || !outLength)
        return false;
    if (length > MaxBlockBytes || (length > 0 && !in)) {
        qCWarning(lcVistaroEncoder) << "Vistaro encoder: refusing a block of" << length << "bytes";
        return false;
    }
    const auto *bytes = reinterpret_cast<const uint8_t *>(in);
    unsigned int at = 0;
    // Samples come low byte first. After a block of the bytes 34 12 78 (hex), 0x1234 is queued and
    // 78 waits in m_oddValue; a next block starting with 56 completes 0x5678, and pairing goes on
    // from its second byte.
    if (m_oddByte && length > 0) {
        m_pending.push_back(static_cast<int16_t>(m_oddValue | (bytes[0] << 8)));
        m_oddByte = false;
        at = 1;
    }
    for (; at + 1 < length; at += 2)
        m_pending.push_back(static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8)));
    if (at < length) {
        m_oddByte = true;
        m_oddValue = bytes[at];
    }

    m_output.clear();
    size_t used = 0;
    if (m_frameSamples == 0) {
        if (!m_pending.empty() && !encodeFrame(m_pending.data(), static_cast<int>(m_pending.size())))
            return false;
        used = m_pending.size();
    } else {
        // With frames of 1024 and 2500 samples pending, two frames go out, used ends at 2048 and
        // 452 samples stay. Erasing once after the loop moves that rest only once.
        while (m_pending.size() - used >= static_cast<size_t>(m_frameSamples)) {
            if (!encodeFrame(m_pending.data() + used, m_frameSamples))
                return false;
            used += static_cast<size_t>(m_frameSamples);
        }
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<ptrdiff_t>(used));
    if (m_output.empty())
        return false;
    *out = reinterpret_cast<char *>(m_output.data());
    *outLength = static_cast<unsigned int>(m_output.size());
    return true;
}

bool CVistaroAudioEncoder::encodeFrame(const int16_t *samples, int count)
{
    // Unref resets the fields along with the buffer, so they are set anew, and before
    // av_frame_get_buffer, which sizes the buffer from them. The encoder may still hold a
    // reference to the previous buffer, so a fresh one is taken for each frame.
    av_frame_unref(m_frame);
    m_frame->nb_samples = count;
    m_frame->format = m_context->sample_fmt;
    m_frame->sample_rate = m_context->sample_rate;
    if (av_channel_layout_copy(&m_frame->ch_layout, &m_context->ch_layout) < 0 || av_frame_get_buffer(m_frame, 0) < 0)
        return false;
    if (m_context->sample_fmt == AV_SAMPLE_FMT_FLTP) {
        auto *target = reinterpret_cast<float *>(m_frame->data[0]);
        for (int i = 0; i < count; ++i)
            target[i] = static_cast<float>(samples[i]) / 32768.0f;
    } else {
        memcpy(m_frame->data[0], samples, static_cast<size_t>(count) * sizeof(int16_t));
    }
    const int result = avcodec_send_frame(m_context, m_frame);
    if (result < 0) {
        qCWarning(lcVistaroEncoder) << "Vistaro encoder: frame refused:" << errorText(result);
        return false;
    }
    return drainPackets();
}

bool CVistaroAudioEncoder::drainPackets()
{
    int result;
    while ((result = avcodec_receive_packet(m_context, m_packet)) == 0) {
        const int index = adtsRateIndex(m_context->sample_rate);
        if (m_codec == AV_CODEC_AAC && index >= 0) {
            // ADTS header, so that each block describes itself to the device.
            const unsigned int frameLength = static_cast<unsigned int>(m_packet->size) + 7;
            // The length counts these 7 bytes too and is split over three of them: a packet of 200
            // bytes gives 207, which puts 0 into the low bits of the fourth byte, 0x19 into the
            // fifth and 7 into the top bits of the sixth.
            const uint8_t header[7] = {
                0xFF,
                0xF1,
                static_cast<uint8_t>((1 << 6) | ((index & 0x0F) << 2)), // AAC LC
                static_cast<uint8_t>((1 << 6) | ((frameLength >> 11) & 0x03)), // one channel
                static_cast<uint8_t>((frameLength >> 3) & 0xFF),
                static_cast<uint8_t>(((frameLength & 0x07) << 5) | 0x1F),
                0xFC,
            };
            m_output.insert(m_output.end(), header, header + 7);
        }
        m_output.insert(m_output.end(), m_packet->data, m_packet->data + m_packet->size);
        av_packet_unref(m_packet);
    }
    // EAGAIN is the normal end: the encoder wants more input, perhaps without having given a
    // packet for this frame.
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
}

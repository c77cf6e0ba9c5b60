#pragma once

#include "Basis/Common/LibWrapBase.h"

#include "vistaro/MediaApi.h"

// Binds the display library's audio-encoder entry points by name and holds one encoder
// instance of it. Every operation answers false, 0 or -1 while the library, the instance or
// the entry it needs is missing. Callers serialise their use of one binder.
class CDorozeEncoder : public CLibWrapBase
{
public:
    CDorozeEncoder() = default;
    ~CDorozeEncoder() override;

    bool Load();
    bool Load(QString file) override;
    void Unload() override;
    bool HasInstance() const { return m_instance != nullptr; }

    bool OpenAudio(_AV_CODEC_TYPE codec, int sampleRate, int bitsPerSample);
    _AV_CODEC_TYPE GetAudioType() const;
    // The encoded block stays the display library's; the caller uses it at once.
    bool EncodeAudio(char const *in, unsigned int length, char *&out, unsigned int &outLength);
    void CloseAudio();
    bool IsOpenedAudio();
    int GetAudioBitRate() const;
    int GetAudioSampleRate() const;

private:
    void clear();

    void *m_instance = nullptr;
    PFN_ENCODER_OpenAudio m_openAudio = nullptr;
    PFN_ENCODER_GetAudioType m_getAudioType = nullptr;
    PFN_ENCODER_EncodeAudio m_encodeAudio = nullptr;
    PFN_ENCODER_CloseAudio m_closeAudio = nullptr;
    PFN_ENCODER_IsOpenedAudio m_isOpenedAudio = nullptr;
    PFN_ENCODER_GetAudioBitRate m_getAudioBitRate = nullptr;
    PFN_ENCODER_GetAudioSampleRate m_getAudioSampleRate = nullptr;
};

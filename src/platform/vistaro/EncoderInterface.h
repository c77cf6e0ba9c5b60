#pragma once

#include "vistaro/MediaTypes.h"

// An audio encoder for talk-back audio. The slot order is part of the contract between the
// display library and the plug-ins, which implement it.
class CEncoderInterface
{
public:
    virtual ~CEncoderInterface() = default;

    virtual bool OpenAudio(_AV_CODEC_TYPE codec, int sampleRate, int bitsPerSample) = 0;
    virtual _AV_CODEC_TYPE GetAudioType() const = 0;
    virtual bool EncodeAudio(char const *in, unsigned int length, char *&out, unsigned int &outLength) = 0;
    virtual void CloseAudio() = 0;
    virtual bool IsOpenedAudio() = 0;
    virtual int GetAudioBitRate() const = 0;
    virtual int GetAudioSampleRate() const = 0;
};

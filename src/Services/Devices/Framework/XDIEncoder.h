#pragma once

#include "Framework/DorozeEncoder.h"
#include "Framework/XDIBase.h"

#include "vistaro/EncoderInterface.h"

// Encodes the operator's microphone audio for talk-back through the display library's audio
// encoder. Driven by one thread at a time (the capture thread).
class CXDIEncoderBase : public CXDIBase, public CEncoderInterface
{
public:
    CXDIEncoderBase() = default;
    ~CXDIEncoderBase() override = default;

    void Initialize() override;
    void Uninitialize() override;

    bool OpenAudio(_AV_CODEC_TYPE codec, int sampleRate, int bitsPerSample) override;
    _AV_CODEC_TYPE GetAudioType() const override;
    bool EncodeAudio(char const *in, unsigned int length, char *&out, unsigned int &outLength) override;
    void CloseAudio() override;
    bool IsOpenedAudio() override;
    int GetAudioBitRate() const override;
    int GetAudioSampleRate() const override;

    CEncoderInterface *GetEncoderInterface() { return this; }

    // Loads the display library from `file` instead of by its bare name (Initialize).
    bool LoadDisplayLibrary(const QString &file);

private:
    CDorozeEncoder m_encoder;
};

class CXDIEncoder : public CXDIEncoderBase
{
public:
    int GetKind() override { return XDI_KIND_ENCODER; }
};

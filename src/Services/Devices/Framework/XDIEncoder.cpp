/*
 * Passes talk-back audio calls on to m_encoder, which holds the loaded display library and the
 * state of the open codec. Initialize loads the library before audio is opened and encoded, and
 * Uninitialize unloads it.
 */
#include "Framework/XDIEncoder.h"
#include "Framework/FrameworkLog.h"

#include <QDebug>

Q_LOGGING_CATEGORY(lcXdiEncoder, "ruridure.devices.encoder", QtInfoMsg)

void CXDIEncoderBase::Initialize()
{
    // A failed load is only logged, as Initialize has no result to return.
    if (!m_encoder.Load())
        qCWarning(lcXdiEncoder) << "CXDIEncoder: the display library is not available; no talk-back audio";
}

void CXDIEncoderBase::Uninitialize()
{
    m_encoder.Unload();
}

bool CXDIEncoderBase::LoadDisplayLibrary(const QString &file)
{
    return m_encoder.Load(file);
}

bool CXDIEncoderBase::OpenAudio(_AV_CODEC_TYPE codec, int sampleRate, int bitsPerSample)
{
    return m_encoder.OpenAudio(codec, sampleRate, bitsPerSample);
}

_AV_CODEC_TYPE CXDIEncoderBase::GetAudioType() const
{
    return m_encoder.GetAudioType();
}

// Both `out` and `outLength` are references, so the encoder can hand back its own pointer and
// size.
bool CXDIEncoderBase::EncodeAudio(char const *in, unsigned int length, char *&out, unsigned int &outLength)
{
    return m_encoder.EncodeAudio(in, length, out, outLength);
}

void CXDIEncoderBase::CloseAudio()
{
    m_encoder.CloseAudio();
}

bool CXDIEncoderBase::IsOpenedAudio()
{
    return m_encoder.IsOpenedAudio();
}

int CXDIEncoderBase::GetAudioBitRate() const
{
    return m_encoder.GetAudioBitRate();
}

int CXDIEncoderBase::GetAudioSampleRate() const
{
    return m_encoder.GetAudioSampleRate();
}

#include "XDIEncoderAdapter.h"

namespace {

enum Key {
    KeyOpenAudio = 110,
    KeyGetAudioType = 111,
    KeyEncodeAudio = 112,
    KeyCloseAudio = 113,
    KeyIsOpenedAudio = 114,
};

} // namespace

bool CXDIEncoderAdapter::OpenAudio(_AV_CODEC_TYPE codec, int sampleRate, int bitsPerSample)
{
    return Plain<bool, _AV_CODEC_TYPE, int, int>(KeyOpenAudio, "XDIENCODER_OpenAudio", false, codec, sampleRate,
                                                 bitsPerSample);
}

_AV_CODEC_TYPE CXDIEncoderAdapter::GetAudioType()
{
    return Plain<_AV_CODEC_TYPE>(KeyGetAudioType, "XDIENCODER_GetAudioType", AV_CODEC_NONE);
}

bool CXDIEncoderAdapter::EncodeAudio(char const *in, unsigned int length, char *&out, unsigned int &outLength)
{
    return Plain<bool, char const *, unsigned int, char **, unsigned int *>(KeyEncodeAudio, "XDIENCODER_EncodeAudio",
                                                                            false, in, length, &out, &outLength);
}

void CXDIEncoderAdapter::CloseAudio()
{
    PlainVoid<>(KeyCloseAudio, "XDIENCODER_CloseAudio");
}

bool CXDIEncoderAdapter::IsOpenedAudio()
{
    return Plain<bool>(KeyIsOpenedAudio, "XDIENCODER_IsOpenedAudio", false);
}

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
    return Plain<XDIENCODER_OpenAudio_t>(KeyOpenAudio, "XDIENCODER_OpenAudio", false, codec, sampleRate, bitsPerSample);
}

_AV_CODEC_TYPE CXDIEncoderAdapter::GetAudioType()
{
    return Plain<XDIENCODER_GetAudioType_t>(KeyGetAudioType, "XDIENCODER_GetAudioType", AV_CODEC_NONE);
}

bool CXDIEncoderAdapter::EncodeAudio(char const *in, unsigned int length, char *&out, unsigned int &outLength)
{
    return Plain<XDIENCODER_EncodeAudio_t>(KeyEncodeAudio, "XDIENCODER_EncodeAudio", false, in, length, &out,
                                           &outLength);
}

void CXDIEncoderAdapter::CloseAudio()
{
    PlainVoid<XDIENCODER_CloseAudio_t>(KeyCloseAudio, "XDIENCODER_CloseAudio");
}

bool CXDIEncoderAdapter::IsOpenedAudio()
{
    return Plain<XDIENCODER_IsOpenedAudio_t>(KeyIsOpenedAudio, "XDIENCODER_IsOpenedAudio", false);
}

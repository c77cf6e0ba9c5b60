#pragma once

// The audio-encoder family of the plug-in interface (objects of kind 5), declared once for the
// plug-ins that offer talk-back audio (XDIEncoderExports.inc defines them) and the program's
// encoder adapter (see XDIEntryFunctions.h).

#include "Framework/XDIEntryFunctions.h"

#include "vistaro/MediaTypes.h"

extern "C" {

XDI_EXPORT bool XDIENCODER_OpenAudio(unsigned long long handle, _AV_CODEC_TYPE codec, int sampleRate,
                                     int bitsPerSample);
XDI_EXPORT _AV_CODEC_TYPE XDIENCODER_GetAudioType(unsigned long long handle);
XDI_EXPORT bool XDIENCODER_EncodeAudio(unsigned long long handle, char const *in, unsigned int length, char **out,
                                       unsigned int *outLength);
XDI_EXPORT void XDIENCODER_CloseAudio(unsigned long long handle);
XDI_EXPORT bool XDIENCODER_IsOpenedAudio(unsigned long long handle);
XDI_EXPORT int XDIENCODER_GetAudioBitRate(unsigned long long handle);
XDI_EXPORT int XDIENCODER_GetAudioSampleRate(unsigned long long handle);

} // extern "C"

using XDIENCODER_OpenAudio_t = decltype(&XDIENCODER_OpenAudio);
using XDIENCODER_GetAudioType_t = decltype(&XDIENCODER_GetAudioType);
using XDIENCODER_EncodeAudio_t = decltype(&XDIENCODER_EncodeAudio);
using XDIENCODER_CloseAudio_t = decltype(&XDIENCODER_CloseAudio);
using XDIENCODER_IsOpenedAudio_t = decltype(&XDIENCODER_IsOpenedAudio);
using XDIENCODER_GetAudioBitRate_t = decltype(&XDIENCODER_GetAudioBitRate);
using XDIENCODER_GetAudioSampleRate_t = decltype(&XDIENCODER_GetAudioSampleRate);

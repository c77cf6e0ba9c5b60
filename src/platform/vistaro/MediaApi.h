#pragma once

#include "vistaro/MediaTypes.h"
#include "vistaro/VistaroExport.h"

class CVistaro;
class QSize;

// The display library's decoder and audio-encoder entry points. Plug-ins do not link the
// library: they load it by name and resolve these plain names, so the names and signatures are
// the contract (the PFN_ types below are what a binder casts to).
//
// Every entry takes the instance that DECODER_Create / ENCODER_Create returned first; a null
// instance gives false, 0 or -1 and nothing else. One instance is driven by one thread at a
// time, except the picture entries, which a renderer calls from its own thread between
// DECODER_LockPicture and DECODER_UnlockPicture.
extern "C" {

VISTARO_EXPORT void *DECODER_Create();
// Frees the instance and sets the caller's pointer to null.
VISTARO_EXPORT void DECODER_Release(void **instance);
// 0 decodes on the calling thread only; 1 (live) also uses slice threads, which add no delay;
// 2 (throughput) adds frame threads, which hold each picture back by a frame per thread.
VISTARO_EXPORT int DECODER_SetDecodeMode(void *instance, int mode);
// Audio frames are decoded only after this is called with 1.
VISTARO_EXPORT int DECODER_SetDecodeAudio(void *instance, int enable);
VISTARO_EXPORT void DECODER_SetVideoOutput(void *instance, int output);
// Non-zero when the frame gave a picture (or samples) and `info` describes it. A frame that
// cannot be decoded (truncated, corrupt, unknown codec) gives 0 and leaves the instance usable.
VISTARO_EXPORT int DECODER_Decode(void *instance, _MEDIA_BUFFER_T *buffer, _MEDIA_INFO_T *info,
                                  _DISP_FILTER_OPTION *filter);
// Decodes a frame that is not shown, so that later frames still decode; non-zero when accepted.
VISTARO_EXPORT int DECODER_Process(void *instance, _MEDIA_BUFFER_T *buffer, _DISP_FILTER_OPTION *filter);
VISTARO_EXPORT int DECODER_LockPicture(void *instance);
VISTARO_EXPORT int DECODER_UnlockPicture(void *instance);
VISTARO_EXPORT int DECODER_GetPicture(void *instance, unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format);
VISTARO_EXPORT int DECODER_Width(void *instance);
VISTARO_EXPORT int DECODER_Height(void *instance);
// No hardware decoder is used here: the request is kept and IsEnabledHW answers false.
VISTARO_EXPORT int DECODER_EnableHW(void *instance, bool enable);
VISTARO_EXPORT int DECODER_IsEnabledHW(void *instance);
VISTARO_EXPORT int DECODER_GetImage(void *instance, int &format, unsigned char **data, int *size, bool original,
                                    QSize *imageSize);
// Display tiles that show this decoder's pictures, as (id, display, tile). Adding a known id
// replaces it; the remove entries answer whether something was removed.
VISTARO_EXPORT int DECODER_AddCallbackFunction(void *instance, unsigned int id, CVistaro *display, unsigned int tile);
VISTARO_EXPORT int DECODER_UpdateCallbackFunction(void *instance, unsigned int id, CVistaro *display,
                                                  unsigned int tile);
VISTARO_EXPORT int DECODER_RemoveCallbackFunction(void *instance, unsigned int id, CVistaro *display, unsigned int tile,
                                                  bool all);
VISTARO_EXPORT int DECODER_RemoveCallbackFunctionAll(void *instance, bool all);
// Fisheye dewarping is not built in: the position is kept, and the position queries answer -1
// (no fisheye view) unless a fisheye filter bit came with the last frame and a position was set.
VISTARO_EXPORT int DECODER_SetFisheyePosition(void *instance, _FISHEYE_CONTROL *control);
VISTARO_EXPORT int DECODER_GetPosition(void *instance, float *pan, float *tilt, float *zoom, unsigned long long view);
VISTARO_EXPORT int DECODER_GetPositionFromInputVideoPoint(void *instance, int x, int y, float *pan, float *tilt);
VISTARO_EXPORT int DECODER_GetPositionFromOutputVideoPoint(void *instance, int x, int y, float *pan, float *tilt);
VISTARO_EXPORT int DECODER_GetInputVideoPointFromPosition(void *instance, float pan, float tilt, int *x, int *y);
VISTARO_EXPORT int DECODER_GetOutputVideoPointFromPosition(void *instance, float pan, float tilt, int *x, int *y);

VISTARO_EXPORT void *ENCODER_Create();
VISTARO_EXPORT void ENCODER_Release(void **instance);
// Input: mono signed little-endian PCM of `bitsPerSample` (16) bits at `sampleRate` Hz.
VISTARO_EXPORT int ENCODER_OpenAudio(void *instance, int codec, int sampleRate, int bitsPerSample);
VISTARO_EXPORT int ENCODER_GetAudioType(void *instance);
// Non-zero when `*out` and `*outLength` name an encoded block; the block is the instance's,
// valid until its next call. Samples short of a whole codec frame wait for the next block.
VISTARO_EXPORT int ENCODER_EncodeAudio(void *instance, const char *in, unsigned int length, char **out,
                                       unsigned int *outLength);
VISTARO_EXPORT void ENCODER_CloseAudio(void *instance);
VISTARO_EXPORT int ENCODER_IsOpenedAudio(void *instance);
VISTARO_EXPORT int ENCODER_GetAudioBitRate(void *instance);
VISTARO_EXPORT int ENCODER_GetAudioSampleRate(void *instance);
}

using PFN_DECODER_Create = decltype(&DECODER_Create);
using PFN_DECODER_Release = decltype(&DECODER_Release);
using PFN_DECODER_SetDecodeMode = decltype(&DECODER_SetDecodeMode);
using PFN_DECODER_SetDecodeAudio = decltype(&DECODER_SetDecodeAudio);
using PFN_DECODER_SetVideoOutput = decltype(&DECODER_SetVideoOutput);
using PFN_DECODER_Decode = decltype(&DECODER_Decode);
using PFN_DECODER_Process = decltype(&DECODER_Process);
using PFN_DECODER_LockPicture = decltype(&DECODER_LockPicture);
using PFN_DECODER_UnlockPicture = decltype(&DECODER_UnlockPicture);
using PFN_DECODER_GetPicture = decltype(&DECODER_GetPicture);
using PFN_DECODER_Width = decltype(&DECODER_Width);
using PFN_DECODER_Height = decltype(&DECODER_Height);
using PFN_DECODER_EnableHW = decltype(&DECODER_EnableHW);
using PFN_DECODER_IsEnabledHW = decltype(&DECODER_IsEnabledHW);
using PFN_DECODER_GetImage = decltype(&DECODER_GetImage);
using PFN_DECODER_AddCallbackFunction = decltype(&DECODER_AddCallbackFunction);
using PFN_DECODER_UpdateCallbackFunction = decltype(&DECODER_UpdateCallbackFunction);
using PFN_DECODER_RemoveCallbackFunction = decltype(&DECODER_RemoveCallbackFunction);
using PFN_DECODER_RemoveCallbackFunctionAll = decltype(&DECODER_RemoveCallbackFunctionAll);
using PFN_DECODER_SetFisheyePosition = decltype(&DECODER_SetFisheyePosition);
using PFN_DECODER_GetPosition = decltype(&DECODER_GetPosition);
using PFN_DECODER_GetPositionFromInputVideoPoint = decltype(&DECODER_GetPositionFromInputVideoPoint);
using PFN_DECODER_GetPositionFromOutputVideoPoint = decltype(&DECODER_GetPositionFromOutputVideoPoint);
using PFN_DECODER_GetInputVideoPointFromPosition = decltype(&DECODER_GetInputVideoPointFromPosition);
using PFN_DECODER_GetOutputVideoPointFromPosition = decltype(&DECODER_GetOutputVideoPointFromPosition);

using PFN_ENCODER_Create = decltype(&ENCODER_Create);
using PFN_ENCODER_Release = decltype(&ENCODER_Release);
using PFN_ENCODER_OpenAudio = decltype(&ENCODER_OpenAudio);
using PFN_ENCODER_GetAudioType = decltype(&ENCODER_GetAudioType);
using PFN_ENCODER_EncodeAudio = decltype(&ENCODER_EncodeAudio);
using PFN_ENCODER_CloseAudio = decltype(&ENCODER_CloseAudio);
using PFN_ENCODER_IsOpenedAudio = decltype(&ENCODER_IsOpenedAudio);
using PFN_ENCODER_GetAudioBitRate = decltype(&ENCODER_GetAudioBitRate);
using PFN_ENCODER_GetAudioSampleRate = decltype(&ENCODER_GetAudioSampleRate);

/*
 * Plain C entry points that carry calls from function pointers into the C++ decoder and audio
 * encoder objects. A create entry allocates the object and hands it out as an untyped pointer;
 * later calls cast that pointer back and forward to the matching method. The release entry deletes
 * the object and clears the caller's variable. No state is kept here between calls, so whatever
 * persists lives in the instance or behind the calls made on it. Success values differ: many
 * entries turn a bool into 1 or 0, while the mode, audio switch and fisheye entries use 0 for
 * success and -1 for failure.
 */
#include "vistaro/MediaApi.h"
#include "VistaroLog.h"

#include "vistaro/AudioEncoder.h"
#include "vistaro/FFmpegLog.h"
#include "vistaro/MediaDecoder.h"

#include <QDebug>

#include <exception>
#include <new>

Q_LOGGING_CATEGORY(lcVistaroApi, "ruridure.vistaro.api", QtInfoMsg)

// The entries are called through plain function pointers from other libraries: nothing may
// escape them, so each body runs inside a guard that logs and answers the failure value.

namespace {

// `Result` is deduced from `failure`, and the body's value is converted to it: passing -1 makes
// the result an int. Because of `noexcept`, an exception thrown while a handler is logging ends
// the process instead of reaching the caller.
template<class Result, class Body>
Result guarded(const char *entry, Result failure, Body &&body) noexcept
{
    try {
        return body();
    } catch (const std::exception &error) {
        // This handler must stay ahead of the catch-all, which has to come last and has no message
        // to log. A failed `new` in a create entry lands here as `std::bad_alloc`.
        qCWarning(lcVistaroApi) << "Vistaro:" << entry << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcVistaroApi) << "Vistaro:" << entry << "failed";
    }
    return failure;
}

// The cast checks nothing at run time: the pointer must come from DECODER_Create and not yet be
// released. An encoder instance passed here would be undefined behaviour.
CVistaroDecoder *decoder(void *instance)
{
    return static_cast<CVistaroDecoder *>(instance);
}

CVistaroAudioEncoder *encoder(void *instance)
{
    return static_cast<CVistaroAudioEncoder *>(instance);
}

} // namespace

extern "C" {

void *DECODER_Create()
{
    // `void *` is spelled out because `nullptr` alone would deduce `std::nullptr_t`, to which the
    // new object's pointer cannot convert.
    return guarded<void *>("DECODER_Create", nullptr, [] {
        Vistaro::InstallFFmpegLog();
        return new CVistaroDecoder;
    });
}

void DECODER_Release(void **instance)
{
    if (!instance || !*instance)
        return;
    // The cast back is what lets `delete` run the destructor. Clearing the variable makes a second
    // release through it a no-op, but other copies of the pointer are left dangling.
    delete decoder(*instance);
    *instance = nullptr;
}

int DECODER_SetDecodeMode(void *instance, int mode)
{
    if (!instance)
        return -1;
    return guarded("DECODER_SetDecodeMode", -1, [&] {
        decoder(instance)->SetDecodeMode(mode);
        return 0;
    });
}

int DECODER_SetDecodeAudio(void *instance, int enable)
{
    if (!instance)
        return -1;
    decoder(instance)->SetDecodeAudio(enable != 0);
    return 0;
}

void DECODER_SetVideoOutput(void *instance, int output)
{
    if (instance)
        decoder(instance)->SetVideoOutput(output);
}

int DECODER_Decode(void *instance, _MEDIA_BUFFER_T *buffer, _MEDIA_INFO_T *info, _DISP_FILTER_OPTION *filter)
{
    if (!instance || !buffer || !info)
        return 0;
    // A false result and a caught exception both give 0; only the exception is logged here.
    // `buffer` is dereferenced, hence its null check, whereas `filter` is handed on as a pointer,
    // null included.
    return guarded("DECODER_Decode", 0, [&] { return decoder(instance)->Decode(*buffer, info, filter) ? 1 : 0; });
}

int DECODER_Process(void *instance, _MEDIA_BUFFER_T *buffer, _DISP_FILTER_OPTION *filter)
{
    if (!instance || !buffer)
        return 0;
    return guarded("DECODER_Process", 0, [&] { return decoder(instance)->Process(*buffer, filter) ? 1 : 0; });
}

int DECODER_LockPicture(void *instance)
{
    if (!instance)
        return 0;
    decoder(instance)->LockPicture();
    return 1;
}

int DECODER_UnlockPicture(void *instance)
{
    if (!instance)
        return 0;
    decoder(instance)->UnlockPicture();
    return 1;
}

int DECODER_GetPicture(void *instance, unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format)
{
    return instance && decoder(instance)->GetPicture(data, size, format) ? 1 : 0;
}

int DECODER_Width(void *instance)
{
    return instance ? decoder(instance)->Width() : 0;
}

int DECODER_Height(void *instance)
{
    return instance ? decoder(instance)->Height() : 0;
}

int DECODER_EnableHW(void *instance, bool enable)
{
    if (!instance)
        return 0;
    decoder(instance)->EnableHW(enable);
    return 1;
}

int DECODER_IsEnabledHW(void *instance)
{
    return instance && decoder(instance)->IsEnabledHW() ? 1 : 0;
}

int DECODER_GetImage(void *instance, int &format, unsigned char **data, int *size, bool original, QSize *imageSize)
{
    if (!instance)
        return 0;
    return guarded("DECODER_GetImage", 0,
                   [&] { return decoder(instance)->GetImage(format, data, size, original, imageSize) ? 1 : 0; });
}

int DECODER_AddCallbackFunction(void *instance, unsigned int id, CVistaro *display, unsigned int tile)
{
    return instance && decoder(instance)->AddCallback(id, display, tile) ? 1 : 0;
}

int DECODER_UpdateCallbackFunction(void *instance, unsigned int id, CVistaro *display, unsigned int tile)
{
    // Forwards to the same call as the add entry, so updating an id that was never added behaves
    // as adding it.
    return instance && decoder(instance)->AddCallback(id, display, tile) ? 1 : 0;
}

int DECODER_RemoveCallbackFunction(void *instance, unsigned int id, CVistaro *display, unsigned int tile, bool all)
{
    return instance && decoder(instance)->RemoveCallback(id, display, tile, all) ? 1 : 0;
}

int DECODER_RemoveCallbackFunctionAll(void *instance, bool)
{
    return instance && decoder(instance)->RemoveAllCallbacks() ? 1 : 0;
}

int DECODER_SetFisheyePosition(void *instance, _FISHEYE_CONTROL *control)
{
    if (!instance || !control)
        return -1;
    decoder(instance)->SetFisheyeControl(*control);
    return 0;
}

int DECODER_GetPosition(void *instance, float *pan, float *tilt, float *zoom, unsigned long long)
{
    // Success is 0 here, the reverse of the picture entries. The last argument is ignored, so its
    // value cannot change the answer.
    return instance && decoder(instance)->GetFisheyePosition(pan, tilt, zoom) ? 0 : -1;
}

int DECODER_GetPositionFromInputVideoPoint(void *, int, int, float *, float *)
{
    // This and the next three conversions answer -1 for every input and leave the output pointers
    // untouched, so callers must not read them afterwards.
    return -1;
}

int DECODER_GetPositionFromOutputVideoPoint(void *, int, int, float *, float *)
{
    return -1;
}

int DECODER_GetInputVideoPointFromPosition(void *, float, float, int *, int *)
{
    return -1;
}

int DECODER_GetOutputVideoPointFromPosition(void *, float, float, int *, int *)
{
    return -1;
}

void *ENCODER_Create()
{
    return guarded<void *>("ENCODER_Create", nullptr, [] {
        Vistaro::InstallFFmpegLog();
        return new CVistaroAudioEncoder;
    });
}

void ENCODER_Release(void **instance)
{
    if (!instance || !*instance)
        return;
    delete encoder(*instance);
    *instance = nullptr;
}

int ENCODER_OpenAudio(void *instance, int codec, int sampleRate, int bitsPerSample)
{
    if (!instance)
        return 0;
    return guarded("ENCODER_OpenAudio", 0,
                   [&] { return encoder(instance)->Open(codec, sampleRate, bitsPerSample) ? 1 : 0; });
}

int ENCODER_GetAudioType(void *instance)
{
    // A null instance gives the "no codec" value, not a literal 0 as in the bit rate and sample
    // rate queries.
    return instance ? encoder(instance)->Codec() : AV_CODEC_NONE;
}

int ENCODER_EncodeAudio(void *instance, const char *in, unsigned int length, char **out, unsigned int *outLength)
{
    if (!instance)
        return 0;
    // On 0 the outputs hold whatever `Encode` left in them, since the guard replaces only the
    // return value.
    return guarded("ENCODER_EncodeAudio", 0,
                   [&] { return encoder(instance)->Encode(in, length, out, outLength) ? 1 : 0; });
}

void ENCODER_CloseAudio(void *instance)
{
    if (instance)
        encoder(instance)->Close();
}

int ENCODER_IsOpenedAudio(void *instance)
{
    return instance && encoder(instance)->IsOpened() ? 1 : 0;
}

int ENCODER_GetAudioBitRate(void *instance)
{
    return instance ? encoder(instance)->BitRate() : 0;
}

int ENCODER_GetAudioSampleRate(void *instance)
{
    return instance ? encoder(instance)->SampleRate() : 0;
}
}

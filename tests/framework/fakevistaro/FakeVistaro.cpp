// A display library that decodes nothing: it records what the decoder binder hands to each
// entry, so that a test can read the records back byte for byte (FAKE_ entries). Built twice,
// once without DECODER_SetDecodeMode, as a library that lacks an optional entry.

#include "vistaro/MediaApi.h"

#include <cstring>
#include <string>
#include <vector>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Fake
{
    int mode = -1;
    int audio = -1;
    int output = -1;
    int decodes = 0;
    int processes = 0;
    int releases = 0;
    _MEDIA_BUFFER_T buffer {};
    std::vector<uint8_t> payload;
    std::vector<uint8_t> config;
    _MEDIA_INFO_T infoIn {};
    uint32_t filter = 0;
    std::string option;
    bool optionNull = true;
    int result = 1;
    int positionStatus = 0;
    int32_t outputFormat = 2;
    _FISHEYE_CONTROL fisheye {};
};

Fake g_fake;
Fake *g_instance = &g_fake;

void record(_MEDIA_BUFFER_T *buffer, _DISP_FILTER_OPTION *filter)
{
    g_fake.buffer = *buffer;
    g_fake.payload.assign(buffer->data, buffer->data + buffer->length);
    g_fake.config.assign(buffer->config, buffer->config ? buffer->config + buffer->configLength : buffer->config);
    g_fake.filter = filter ? filter->filter : 0xFFFFFFFF;
    g_fake.optionNull = !filter || !filter->option;
    g_fake.option = filter && filter->option ? filter->option : "";
}

} // namespace

void *DECODER_Create()
{
    return g_instance;
}

void DECODER_Release(void **instance)
{
    ++g_fake.releases;
    *instance = nullptr;
}

#ifndef FAKE_WITHOUT_MODE
int DECODER_SetDecodeMode(void *, int mode)
{
    g_fake.mode = mode;
    return 0;
}
#endif

int DECODER_SetDecodeAudio(void *, int enable)
{
    g_fake.audio = enable;
    return 0;
}

void DECODER_SetVideoOutput(void *, int output)
{
    g_fake.output = output;
}

int DECODER_Decode(void *, _MEDIA_BUFFER_T *buffer, _MEDIA_INFO_T *info, _DISP_FILTER_OPTION *filter)
{
    ++g_fake.decodes;
    record(buffer, filter);
    g_fake.infoIn = *info;
    if (!g_fake.result)
        return 0;
    // A picture description the test can recognise: byte i of 8..55 holds i.
    auto *bytes = reinterpret_cast<uint8_t *>(info);
    for (int i = 8; i < 56; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    info->audioChannels = 2;
    info->audioSampleRate = 44100;
    info->outputFormat = &g_fake.outputFormat;
    return 1;
}

int DECODER_Process(void *, _MEDIA_BUFFER_T *buffer, _DISP_FILTER_OPTION *filter)
{
    ++g_fake.processes;
    record(buffer, filter);
    return g_fake.result;
}

int DECODER_GetPosition(void *, float *pan, float *, float *, unsigned long long)
{
    if (pan)
        *pan = 1.5f;
    return g_fake.positionStatus;
}

int DECODER_GetPositionFromOutputVideoPoint(void *, int x, int y, float *pan, float *tilt)
{
    if (pan)
        *pan = static_cast<float>(x);
    if (tilt)
        *tilt = static_cast<float>(y);
    return g_fake.positionStatus;
}

int DECODER_SetFisheyePosition(void *, _FISHEYE_CONTROL *control)
{
    g_fake.fisheye = *control;
    return 7;
}

FAKE_EXPORT void FAKE_Reset()
{
    g_fake = Fake();
}

FAKE_EXPORT void FAKE_SetResult(int result)
{
    g_fake.result = result;
}

FAKE_EXPORT void FAKE_SetPositionStatus(int status)
{
    g_fake.positionStatus = status;
}

FAKE_EXPORT void FAKE_SetCreateFails(bool fails)
{
    g_instance = fails ? nullptr : &g_fake;
}

FAKE_EXPORT int FAKE_Value(const char *name)
{
    const std::string key(name);
    if (key == "mode")
        return g_fake.mode;
    if (key == "audio")
        return g_fake.audio;
    if (key == "output")
        return g_fake.output;
    if (key == "decodes")
        return g_fake.decodes;
    if (key == "processes")
        return g_fake.processes;
    if (key == "releases")
        return g_fake.releases;
    if (key == "filter")
        return static_cast<int>(g_fake.filter);
    if (key == "optionNull")
        return g_fake.optionNull ? 1 : 0;
    return -12345;
}

FAKE_EXPORT const _MEDIA_BUFFER_T *FAKE_Buffer()
{
    return &g_fake.buffer;
}

FAKE_EXPORT const _MEDIA_INFO_T *FAKE_InfoIn()
{
    return &g_fake.infoIn;
}

FAKE_EXPORT const _FISHEYE_CONTROL *FAKE_Fisheye()
{
    return &g_fake.fisheye;
}

FAKE_EXPORT const char *FAKE_Option()
{
    return g_fake.option.c_str();
}

FAKE_EXPORT int FAKE_Payload(const uint8_t **data)
{
    *data = g_fake.payload.data();
    return static_cast<int>(g_fake.payload.size());
}

FAKE_EXPORT int FAKE_Config(const uint8_t **data)
{
    *data = g_fake.config.data();
    return static_cast<int>(g_fake.config.size());
}

#pragma once

#include "XDIAdapterBase.h"

#include "Framework/XDIEncoderFunctions.h"

#include "vistaro/MediaTypes.h"

// The audio-encoder family of a device-protocol plug-in (the XDIENCODER_ exports), for one
// plug-in object of kind 5, which encodes talk-back audio through the display library. No
// operation is guarded against plug-in exceptions. A plug-in without the kind (the camera
// plug-in) leaves the adapter unloaded and every operation answers its empty result.
class CXDIEncoderAdapter : public CXDIAdapterBase
{
public:
    int GetKind() override { return 5; }

    // The live stream passes the capture rate and 16 bits per sample.
    bool OpenAudio(_AV_CODEC_TYPE codec, int sampleRate, int bitsPerSample);
    _AV_CODEC_TYPE GetAudioType(); // AV_CODEC_NONE when it cannot ask
    // The output block belongs to the plug-in's encoder, valid until its next call.
    bool EncodeAudio(char const *in, unsigned int length, char *&out, unsigned int &outLength);
    void CloseAudio();
    bool IsOpenedAudio();
};

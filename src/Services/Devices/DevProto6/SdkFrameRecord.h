#pragma once

// The stream-data record of one device frame (live, playback or export) and the video or audio
// header it points at. Built on the callback's stack and handed to NotifyStream: it points into
// the answer's bytes and lives no longer than the callback. Not copyable, since `data.header`
// points at its own members.
#include "SdkWire.h"

#include "Framework/XDIRecords.h"

struct SdkFrameRecord
{
    // `marker`: 1 live, 2 recorded. Both time groups take the frame's media time (milliseconds
    // kept in 16 bits); a caller that stamps arrival itself overwrites the first.
    SdkFrameRecord(const SdkWire::Frame &frame, uint32_t marker);
    SdkFrameRecord(const SdkFrameRecord &) = delete;
    SdkFrameRecord &operator=(const SdkFrameRecord &) = delete;

    _XDISTREAMDATA data;
    _XDIDATAVIDEO video;
    _XDIDATAAUDIO audio;
};

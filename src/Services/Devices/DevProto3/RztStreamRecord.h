#pragma once

// The stream record the handlers receive for one received frame, shared by the live and the
// search objects: video (and thumbnail pictures, which read like video) or audio.
#include "RztPacket.h"

#include "Framework/XDIRecords.h"

// The record and the frame header it points to; valid while the frame is.
struct RztStreamRecord
{
    RztStreamRecord() = default;
    RztStreamRecord(const RztStreamRecord &) = delete;
    RztStreamRecord &operator=(const RztStreamRecord &) = delete;

    _XDISTREAMDATA data;
    _XDIDATAVIDEO video;
    _XDIDATAAUDIO audio;
};

// Fills `record` from a video (2), thumbnail (19) or audio (3, 18) frame with the arrival time
// of now; false for any other type and for audio shorter than its 4-byte prefix.
bool FillStreamRecord(const rzt::RECEIVE_BUF &frame, RztStreamRecord &record);

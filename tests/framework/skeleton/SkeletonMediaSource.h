#pragma once

#include "Framework/XDIRecords.h"

#include <QString>

#include <functional>

// The skeleton device's camera: a media file read packet by packet with libavformat. Each
// video or audio packet becomes one stream record with its frame header, handed to `deliver`
// on the calling thread; the record, header and payload are valid only during that call.
class CSkeletonMediaSource
{
public:
    using Deliver = std::function<void(_XDISTREAMDATA *)>;

    // False when the file cannot be opened as media. SKELETON_FRAME_MS paces the video packets. `dataTypes` is the XDI_STREAM_DATA_TYPE
    // mask of what to deliver; `stop` is polled between packets.
    static bool Play(const QString &path, int channel, int dataTypes, const std::function<bool()> &stop,
                     const Deliver &deliver);
};

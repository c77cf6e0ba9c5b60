#pragma once

#include "vistaro/MediaTypes.h"

struct _XDISTREAMDATA;

// The media record that draws or plays one decoded recorded frame, apart from the stream so that
// it can be fuzzed alone.
namespace PlaybackMedia {

// Bytes of the decode record that the media record carries at its offset 8: the decoded planes
// and their layout (bytes 16 to 63 of the 72-byte record).
constexpr int kDecodeLayoutOffset = 16;
constexpr int kDecodeLayoutSize = 48;

// The fisheye view mode of a decoder's filter value (exact values only).
int ViewModeOf(unsigned int filter);

// Fills `media` for `tile` from a frame and the decode layout: false when the frame gives nothing
// to draw (no header, a video frame without a picture). A frame header is read only as far as
// its declared size reaches; one shorter than its kind's header is not read.
bool BuildMediaRecord(const _XDISTREAMDATA *frame, const unsigned char *decodeLayout, int tile, unsigned int filter,
                      _MEDIA_INFO_T *media);

} // namespace PlaybackMedia

#pragma once

#include "vistaro/MediaTypes.h"

class QSize;

// What a display object asks of the decoder that feeds one of its tiles. The renderer calls it
// from its own thread and brackets every picture access with LockPicture and UnlockPicture.
// The slot order is part of the contract between the display library and the plug-ins, which
// implement it.
class CDecoderInterface
{
public:
    virtual ~CDecoderInterface() = default;

    virtual void LockPicture() = 0;
    virtual void UnlockPicture() = 0;
    // The last picture, contiguous, in the output colour space; false when there is none.
    virtual bool GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format) = 0;
    virtual int Width() = 0;
    virtual int Height() = 0;
    virtual void EnableHW(bool enable) = 0;
    virtual bool IsEnabledHW() = 0;
    // A copy of the last picture as RGB32 (format is set to DISP_VIDEO_OUTPUT_RGB32): at the
    // decoded size when `original` is true, else at the output size. The bytes stay the
    // decoder's, valid until its next GetImage.
    virtual bool GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize) = 0;
};

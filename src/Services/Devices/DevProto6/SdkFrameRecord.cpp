#include "SdkFrameRecord.h"

SdkFrameRecord::SdkFrameRecord(const SdkWire::Frame &frame, uint32_t marker)
{
    data.marker = marker;
    data.dataType = frame.kind;
    data.channel = int32_t(frame.channel);
    data.data = frame.data;
    data.length = frame.dataLength;
    data.arrivalSec = frame.mediaSec;
    data.arrivalMsec = uint16_t(frame.mediaUsec / 1000);
    data.mediaSec = frame.mediaSec;
    data.mediaMsec = uint16_t(frame.mediaUsec / 1000);
    if (frame.kind == 1) {
        video.codec = SdkWire::videoCodec(frame.codec);
        video.width = frame.format1;
        video.height = frame.format2;
        video.frameType = frame.flag ? 1 : 2;
        data.header = &video;
    } else {
        audio.codec = SdkWire::audioCodec(frame.codec);
        audio.channels = int32_t(frame.channel);
        audio.rate = int32_t(frame.format2);
        audio.clockRate = int32_t(frame.format1);
        data.header = &audio;
    }
}

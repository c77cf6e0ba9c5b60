#include "RztStreamRecord.h"

#include <QDateTime>

using namespace rzt;

bool FillStreamRecord(const RECEIVE_BUF &frame, RztStreamRecord &record)
{
    _XDISTREAMDATA &data = record.data;
    const qint64 arrival = QDateTime::currentMSecsSinceEpoch();
    data.arrivalSec = arrival / 1000;
    data.arrivalMsec = arrival % 1000;
    data.flag = 1;
    const uint32_t type = frame.type();
    if (type == kVideo || type == kThumbnail) {
        const VideoFields fields = frame.video();
        _XDIDATAVIDEO &video = record.video;
        data.dataType = XDI_STREAM_DATA_VIDEO;
        data.channel = int32_t(fields.channel);
        data.data = frame.payload;
        data.length = fields.payloadLength;
        data.mediaSec = fields.wallClock >= 0 ? fields.wallClock : 0;
        data.mediaMsec = fields.micros / 1000;
        // An unknown codec byte gives codec 0: the frame still goes on.
        video.codec = fields.codecByte == 0x40 ? 3 : fields.codecByte == 0x41 ? 4 : 0;
        video.width = fields.width;
        video.height = fields.height;
        video.one = 1;
        video.frameType = fields.frameType == 0 ? 1 : fields.frameType == 1 ? 2 : 0;
        video.oneByte = 1;
        if (fields.flagWord & 2)
            video.reserved0 = uint8_t(fields.flagWord >> 8);
        else if (fields.flagWord & 4)
            video.reserved1 = 1;
        data.header = &video;
        return true;
    }
    if (type == kAudio || type == kAudio2) {
        const AudioFields fields = frame.audio();
        // Less than its 4-byte prefix carries no audio.
        if (fields.payloadLength < 4)
            return false;
        _XDIDATAAUDIO &audio = record.audio;
        data.dataType = XDI_STREAM_DATA_AUDIO;
        data.channel = int32_t(fields.channel);
        data.data = frame.payload + 4;
        data.length = fields.payloadLength - 4;
        data.mediaSec = fields.seconds;
        data.mediaMsec = fields.micros / 1000;
        audio.codec = type == kAudio2 ? 2 : 0;
        audio.channels = int32_t(fields.channel);
        audio.rate = 8000;
        audio.clockRate = 8000;
        data.header = &audio;
        return true;
    }
    return false;
}

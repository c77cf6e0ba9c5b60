#pragma once

#include <QMetaType>
#include <QString>

// One stream profile of a device.
struct _DEVICE_STREAM_INFO
{
    QString strUrl = QStringLiteral(""); // RTSP URL; empty, not null
    QString strResolution = QStringLiteral(""); // as the device reports it; empty, not null
    QString strCodecName; // as the device reports it
    int nCodecID = 0; // 0 unknown, 1 MJPEG, 2 MPEG4, 3 H.264, 4 H.265
    quint8 nFps = 0;
    quint32 nBitrate = 0;
    quint8 nGop = 0;
    quint8 nStreamID = 0;
    quint8 nChannelID = 0;
};
Q_DECLARE_METATYPE(_DEVICE_STREAM_INFO)

#pragma once

#include <QMutex>
#include <QString>

#include <cstdint>

// What a live stream actually carries, measured from the frames a plug-in passes on to the
// program: frame rate, kilobits per second, the last picture's size and codec. The figures a
// camera is configured with, or a recorder reports, say nothing of a stream that does not arrive,
// so a reading without a frame for a while gives none. The camera plug-in keeps one for its
// monitored stream, the SDK-device plug-in one for each channel.
class CStreamGauge
{
public:
    struct Reading
    {
        bool valid = false;
        int framesPerSecond = 0;
        int kilobitsPerSecond = 0;
        QString resolution; // "640x360"
        QString codec; // "H264", "JPEG", "MPEG4", "H265"
    };

    // Figures are taken over periods of at least this length.
    static constexpr qint64 kPeriodMsec = 2000;
    // A reading this long after the last frame gives no figures.
    static constexpr qint64 kStaleMsec = 5000;

    // On a stream's thread, for each frame passed on; `nowMsec` from a monotonic clock.
    void AddVideo(qint64 nowMsec, uint32_t bytes, uint32_t width, uint32_t height, uint32_t codec);
    void AddAudio(qint64 nowMsec, uint32_t bytes);
    // Any thread.
    Reading Read(qint64 nowMsec) const;
    // The stream is closed: nothing measured is kept.
    void Reset();

    static QString CodecName(uint32_t codec);

private:
    // Closes the period when it is long enough; under the lock.
    void roll(qint64 nowMsec);

    mutable QMutex m_lock; // guards every field below
    qint64 m_periodStart = -1;
    qint64 m_lastVideo = -1;
    quint64 m_frames = 0;
    quint64 m_bytes = 0;
    Reading m_last;
    // The last picture size and the last codec CodecName knows, as numbers: every frame of a
    // stream passes here, shown or not, and a text per frame would cost more than the rest.
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_codecId = 0;
};

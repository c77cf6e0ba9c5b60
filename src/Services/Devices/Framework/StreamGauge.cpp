#include "StreamGauge.h"

#include "Framework/XDIRecords.h"

#include <QMutexLocker>

QString CStreamGauge::CodecName(uint32_t codec)
{
    switch (codec) {
    case XDI_VIDEO_CODEC_MJPEG:
        return QStringLiteral("JPEG");
    case XDI_VIDEO_CODEC_MPEG4:
        return QStringLiteral("MPEG4");
    case XDI_VIDEO_CODEC_H264:
        return QStringLiteral("H264");
    case XDI_VIDEO_CODEC_H265:
        return QStringLiteral("H265");
    default:
        return QString();
    }
}

void CStreamGauge::roll(qint64 nowMsec)
{
    if (m_periodStart < 0 || nowMsec < m_periodStart) {
        m_periodStart = nowMsec;
        m_frames = m_bytes = 0;
        return;
    }
    const qint64 elapsed = nowMsec - m_periodStart;
    if (elapsed < kPeriodMsec)
        return;
    m_last.valid = m_frames > 0;
    m_last.framesPerSecond = int((m_frames * 1000 + quint64(elapsed) / 2) / quint64(elapsed));
    m_last.kilobitsPerSecond = int((m_bytes * 8 + quint64(elapsed) / 2) / quint64(elapsed));
    // Put into text here, once a period: the frames only leave their numbers.
    m_last.resolution = m_width > 0 ? QStringLiteral("%1x%2").arg(m_width).arg(m_height) : QString();
    m_last.codec = CodecName(m_codecId);
    m_periodStart = nowMsec;
    m_frames = m_bytes = 0;
}

void CStreamGauge::AddVideo(qint64 nowMsec, uint32_t bytes, uint32_t width, uint32_t height, uint32_t codec)
{
    QMutexLocker locker(&m_lock);
    roll(nowMsec);
    ++m_frames;
    m_bytes += bytes;
    m_lastVideo = nowMsec;
    if (width > 0 && height > 0) {
        m_width = width;
        m_height = height;
    }
    if (!CodecName(codec).isEmpty())
        m_codecId = codec;
}

void CStreamGauge::AddAudio(qint64 nowMsec, uint32_t bytes)
{
    QMutexLocker locker(&m_lock);
    roll(nowMsec);
    m_bytes += bytes;
}

CStreamGauge::Reading CStreamGauge::Read(qint64 nowMsec) const
{
    QMutexLocker locker(&m_lock);
    if (m_lastVideo < 0 || nowMsec - m_lastVideo > kStaleMsec)
        return Reading();
    return m_last;
}

void CStreamGauge::Reset()
{
    QMutexLocker locker(&m_lock);
    m_periodStart = m_lastVideo = -1;
    m_frames = m_bytes = 0;
    m_last = Reading();
    m_width = m_height = 0;
    m_codecId = 0;
}

#include "Device/DevStatus.h"

#include "Device/DeviceInfo.h"

#include <QMutexLocker>

_DEVSTATUS::_DEVSTATUS()
    : m_strResolution(QStringLiteral("-"))
{ }

_DEVSTATUS::~_DEVSTATUS() = default;

void _DEVSTATUS::SetDevice(QSharedPointer<DEVICE_INFO> &device)
{
    m_device = device;
    m_strDeviceID = device.isNull() ? QString() : device->GetGuid();
}

QSharedPointer<DEVICE_INFO> _DEVSTATUS::GetDevice() const
{
    return m_device;
}

QString _DEVSTATUS::GetDeviceID() const
{
    return m_strDeviceID;
}

void _DEVSTATUS::SetVideoCodec(QString const &codec)
{
    QMutexLocker lock(&m_codecLock);
    if (m_strVideoCodec != codec)
        m_strVideoCodec = codec;
}

void _DEVSTATUS::SetAudioCodec(QString const &codec)
{
    QMutexLocker lock(&m_codecLock);
    if (m_strAudioCodec != codec)
        m_strAudioCodec = codec;
}

void _DEVSTATUS::SetResolutionStr(QString const &resolution)
{
    QMutexLocker lock(&m_codecLock);
    m_strResolution = resolution;
}

void _DEVSTATUS::ClearLiveFigures()
{
    m_nFPSMon = 0;
    m_nBPSMon = 0;
    // A device out of reach cannot be known to record: its next status after the return tells.
    m_bRecordingVideo = false;
    m_bRecordingAudio = false;
    QMutexLocker lock(&m_codecLock);
    m_strVideoCodec.clear();
    m_strResolution.clear();
}

QString _DEVSTATUS::GetVideoCodec() const
{
    QMutexLocker lock(&m_codecLock);
    return m_strVideoCodec;
}

QString _DEVSTATUS::GetAudioCodec() const
{
    QMutexLocker lock(&m_codecLock);
    return m_strAudioCodec;
}

QString _DEVSTATUS::GetResolutionStr() const
{
    QMutexLocker lock(&m_codecLock);
    return m_strResolution;
}

void _DEVSTATUS::MakeResolution()
{
    const int width = m_nWidth;
    const int height = m_nHeight;
    const QString text
        = (width != 0 && height != 0) ? QStringLiteral("%1x%2").arg(width).arg(height) : QStringLiteral("-");
    QMutexLocker lock(&m_codecLock);
    m_strResolution = text;
}

void _DEVSTATUS::AddText(__timeb64 *time, QString text)
{
    const __timeb64 now = CurrentTimeB64();
    QMutexLocker lock(&m_textLock);
    if (m_texts.size() >= MAX_TEXTS)
        m_texts.removeFirst();
    m_texts.append({time ? *time : now, text});
    m_textTime = now;
}

void _DEVSTATUS::ClearText()
{
    QMutexLocker lock(&m_textLock);
    m_texts.clear();
}

QList<_DEVSTATUS_TEXT> _DEVSTATUS::GetTextList() const
{
    QMutexLocker lock(&m_textLock);
    return m_texts;
}

void _DEVSTATUS::UpdateTextTime()
{
    const __timeb64 now = CurrentTimeB64();
    QMutexLocker lock(&m_textLock);
    m_textTime = now;
}

void _DEVSTATUS::UpdateEventTime()
{
    const __timeb64 now = CurrentTimeB64();
    QMutexLocker lock(&m_textLock);
    m_eventTime = now;
}

__timeb64 _DEVSTATUS::GetTextTime() const
{
    QMutexLocker lock(&m_textLock);
    return m_textTime;
}

__timeb64 _DEVSTATUS::GetEventTime() const
{
    QMutexLocker lock(&m_textLock);
    return m_eventTime;
}

bool _DEVSTATUS::IsOvertimeTextEvent(__timeb64 &now, int ms) const
{
    const __timeb64 textTime = GetTextTime();
    return TimeB64DiffMs(textTime, now) >= qint64(ms);
}

bool _DEVSTATUS::TimeLag(__timeb64 *from, __timeb64 *to, int ms)
{
    if (!from || !to)
        return false;
    return TimeB64DiffMs(*from, *to) >= qint64(ms);
}

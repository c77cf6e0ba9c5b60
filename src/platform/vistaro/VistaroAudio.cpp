/*
 * Plays one key's PCM at a time through a push-mode audio output. Play() reopens the output when
 * the rate or channel count changes, appends the block to a waiting buffer and calls drain(),
 * which writes what the device has room for; a timer repeats that until the buffer is empty.
 * Nothing here locks, so calls must come on the object's own thread.
 */
#include "vistaro/VistaroAudio.h"
#include "VistaroLog.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QDebug>
#include <QTimer>

Q_LOGGING_CATEGORY(lcVistaroAudio, "ruridure.vistaro.audio", QtInfoMsg)

namespace {
// At 48000 Hz stereo the device consumes 3840 bytes in one interval.
constexpr int DrainIntervalMs = 20;
} // namespace

CVistaroAudioOutput::CVistaroAudioOutput(QObject *parent)
    : QObject(parent)
    , m_drainTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("vistaroAudio"));
    m_drainTimer->setInterval(DrainIntervalMs);
    connect(m_drainTimer, &QTimer::timeout, this, &CVistaroAudioOutput::drain);
}

CVistaroAudioOutput::~CVistaroAudioOutput()
{
    close();
}

bool CVistaroAudioOutput::open(int sampleRate, int channels)
{
    // An unchanged format keeps the running output, so consecutive blocks play without a restart.
    if (m_output && m_format.sampleRate() == sampleRate && m_format.channelCount() == channels)
        return true;
    close();
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull() || !device.isFormatSupported(format)) {
        // Logged once: a machine without sound would otherwise log every block.
        if (!m_refusedLogged)
            qCWarning(lcVistaroAudio) << "Vistaro audio: no output device for" << sampleRate << "Hz," << channels
                                      << "channel(s)";
        m_refusedLogged = true;
        return false;
    }
    m_format = format;
    m_output = new QAudioOutput(device, format, this);
    m_output->setVolume(m_volume);
    m_device = m_output->start();
    if (!m_device) {
        qCWarning(lcVistaroAudio) << "Vistaro audio: the output did not start, error" << m_output->error();
        // Resets m_output and m_format, so the next block tries to open again instead of matching
        // the early return.
        close();
        return false;
    }
    m_refusedLogged = false;
    return true;
}

void CVistaroAudioOutput::close()
{
    m_drainTimer->stop();
    if (m_output) {
        m_output->stop();
        delete m_output;
    }
    m_output = nullptr;
    m_device = nullptr;
    m_format = QAudioFormat();
}

void CVistaroAudioOutput::Play(int key, const QByteArray &samples, int sampleRate, int channels)
{
    if (key != m_key) {
        // Another tile's sound takes over; what the previous one left is not played.
        m_waiting.clear();
        m_key = key;
    }
    if (!open(sampleRate, channels))
        return;
    m_waiting.append(samples);
    // One second in bytes: 8000 Hz mono gives 16000, so with 20000 waiting the first 4000 are
    // removed.
    const int limit = m_format.bytesForDuration(1000000);
    if (m_waiting.size() > limit)
        m_waiting.remove(0, m_waiting.size() - limit);
    drain();
}

void CVistaroAudioOutput::Clear(int key)
{
    if (key != m_key)
        return;
    m_waiting.clear();
    if (m_output) {
        // reset() drops the device's buffer and stops it; start() gives a new push device.
        m_output->reset();
        m_device = m_output->start();
    }
}

void CVistaroAudioOutput::drain()
{
    if (!m_output || !m_device) {
        m_drainTimer->stop();
        return;
    }
    const int frameBytes = std::max(1, m_format.bytesPerFrame());
    qint64 room = std::min<qint64>(m_output->bytesFree(), m_waiting.size());
    // Only whole frames are offered: with 4-byte stereo frames and 1023 bytes free, 1020 are
    // written.
    room -= room % frameBytes;
    if (room > 0) {
        const qint64 written = m_device->write(m_waiting.constData(), room);
        if (written > 0) {
            m_waiting.remove(0, static_cast<int>(written));
            m_playedBytes += written;
        }
    }
    // The timer runs only while bytes wait. An active one is left alone, because start() would
    // begin its interval anew on every Play().
    if (m_waiting.isEmpty())
        m_drainTimer->stop();
    else if (!m_drainTimer->isActive())
        m_drainTimer->start();
}

void CVistaroAudioOutput::SetVolume(double level)
{
    // Kept even without an output; open() applies it to the next one.
    m_volume = qBound(0.0, level, 1.0);
    if (m_output)
        m_output->setVolume(m_volume);
}

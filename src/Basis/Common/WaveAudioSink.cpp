#include "Basis/Common/WaveAudioSink.h"
#include "BasisLog.h"

#include <QAudioOutput>
#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>
#include <QtDebug>

namespace {

QAudioFormat pcmFormat(int sampleRate, int channels, int sampleSize)
{
    // Signed little-endian samples, as the decoders produce them; the PulseAudio backend
    // offers no unsigned 16-bit format.
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleSize(sampleSize);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

} // namespace

CWaveAudioSink::CWaveAudioSink()
    : m_outputDevice(QAudioDeviceInfo::defaultOutputDevice())
    , m_format(pcmFormat(8000, 1, 16))
{
    // Connected whether or not the first format is playable, so that a later format can
    // still bring up an output.
    connect(this, &CWaveAudioSink::audioStart, this, &CWaveAudioSink::slotAudioStart);
    connect(this, &CWaveAudioSink::signalCreateOutDevice, this, &CWaveAudioSink::slotCreateOutDevice,
            Qt::QueuedConnection);
    if (m_outputDevice.isNull() || !m_outputDevice.isFormatSupported(m_format))
        return;
    QMutexLocker locker(&m_mtRender);
    m_pOutput = new QAudioOutput(m_outputDevice, m_format);
    m_pOutput->setVolume(OutputVolume());
    m_buffer.start();
    m_pOutput->start(&m_buffer);
}

CWaveAudioSink::~CWaveAudioSink()
{
    EndAudioRender();
}

bool CWaveAudioSink::ReCreateOutputDevice(int sampleRate, int channels, int sampleSize)
{
    emit signalCreateOutDevice(sampleRate, channels, sampleSize);
    return true;
}

void CWaveAudioSink::slotCreateOutDevice(int sample_rate, int audio_ch, int sample_size)
{
    {
        QMutexLocker locker(&m_mtRender);
        if (m_pOutput && m_pOutput->format().sampleRate() == sample_rate)
            return;
    }
    qCDebug(lcAudio) << "-----audio init----" << sample_rate << audio_ch << sample_size;
    QMutexLocker formatLocker(&m_mtFormat);
    m_format = pcmFormat(sample_rate, audio_ch, sample_size);
    if (m_outputDevice.isNull() || !m_outputDevice.isFormatSupported(m_format))
        return;
    EndAudioRender();
    QMutexLocker renderLocker(&m_mtRender);
    m_pOutput = new QAudioOutput(m_outputDevice, m_format);
    connect(m_pOutput, &QAudioOutput::stateChanged, this, &CWaveAudioSink::slotStateChanged);
    m_pOutput->setVolume(OutputVolume());
    m_buffer.start();
    m_pOutput->start(&m_buffer);
}

void CWaveAudioSink::EndAudioRender(bool)
{
    {
        QMutexLocker locker(&m_mtRender);
        if (m_pOutput) {
            m_pOutput->stop();
            delete m_pOutput;
            m_pOutput = nullptr;
        }
        m_buffer.stop();
    }
    m_buffer.clearBuffer();
}

bool CWaveAudioSink::SetBuffer(void *data, unsigned int length)
{
    QMutexLocker formatLocker(&m_mtFormat);
    // Queued also while the output is being replaced, when the queue device is closed.
    m_buffer.appendData(static_cast<const char *>(data), qint64(length));
    bool restart = false;
    {
        QMutexLocker renderLocker(&m_mtRender);
        restart = m_pOutput && m_pOutput->state() != QAudio::ActiveState && m_buffer.queuedBytes() >= kRestartBytes;
    }
    // Emitted without the render mutex: on the sink's own thread the slot runs right here.
    if (restart)
        emit audioStart(false);
    return true;
}

void CWaveAudioSink::slotAudioStart(bool clear)
{
    QMutexLocker locker(&m_mtRender);
    if (!m_pOutput || m_pOutput->state() == QAudio::ActiveState)
        return;
    m_pOutput->reset();
    if (clear)
        m_buffer.clearBuffer();
    m_buffer.start();
    m_pOutput->start(&m_buffer);
}

void CWaveAudioSink::ClearBuffer()
{
    m_buffer.clearBuffer();
}

qreal CWaveAudioSink::OutputVolume() const
{
    QReadLocker locker(&m_lockVolume);
    return m_bMute ? 0.0 : m_nVolume / 100.0;
}

void CWaveAudioSink::SetVolume(int percent)
{
    {
        QWriteLocker locker(&m_lockVolume);
        m_nVolume = qBound(0, percent, 100);
    }
    const qreal volume = OutputVolume();
    QMutexLocker locker(&m_mtRender);
    if (m_pOutput)
        m_pOutput->setVolume(volume);
}

int CWaveAudioSink::GetVolume() const
{
    QReadLocker locker(&m_lockVolume);
    return m_nVolume;
}

void CWaveAudioSink::SetMute(bool mute)
{
    {
        QWriteLocker locker(&m_lockVolume);
        m_bMute = mute;
    }
    const qreal volume = OutputVolume();
    QMutexLocker locker(&m_mtRender);
    if (m_pOutput)
        m_pOutput->setVolume(volume);
}

bool CWaveAudioSink::IsMuted() const
{
    QReadLocker locker(&m_lockVolume);
    return m_bMute;
}

void CWaveAudioSink::SwapAudioData(unsigned char *data, unsigned int length)
{
    if (!data)
        return;
    for (unsigned int i = 0; i + 1 < length; i += 2)
        std::swap(data[i], data[i + 1]);
}

QAudio::State CWaveAudioSink::GetState() const
{
    QMutexLocker locker(&m_mtRender);
    return m_pOutput ? m_pOutput->state() : QAudio::StoppedState;
}

QAudioFormat CWaveAudioSink::GetFormat() const
{
    QMutexLocker locker(&m_mtRender);
    return m_pOutput ? m_pOutput->format() : QAudioFormat();
}

void CWaveAudioSink::slotStateChanged(QAudio::State eState)
{
    qCDebug(lcAudio) << "CWaveAudioSink: output state" << eState;
}

#include "Basis/Common/AudioCapture.h"
#include "BasisLog.h"

#include <QAudioInput>
#include <QMutexLocker>
#include <QtDebug>

Q_LOGGING_CATEGORY(lcAudio, "ruridure.basis.audio", QtInfoMsg)

int CAudioCapture::m_nVolume = 50;
bool CAudioCapture::m_bMute = false;
QMutex CAudioCapture::m_mtVolume;

CAudioCapture::CAudioCapture()
    : m_inputDevice(QAudioDeviceInfo::defaultInputDevice())
{ }

CAudioCapture::~CAudioCapture()
{
    DeleteInput();
}

void CAudioCapture::DeleteInput()
{
    if (!m_pInput)
        return;
    if (m_pCaptureDevice)
        disconnect(m_pCaptureDevice, nullptr, this, nullptr);
    m_pInput->stop();
    // The capture device belongs to the input (stopping it may already have deleted it).
    delete m_pInput;
    m_pInput = nullptr;
    m_pCaptureDevice = nullptr;
}

bool CAudioCapture::Init(unsigned int sampleRate, unsigned int sampleSize, unsigned int channelCount,
                         unsigned int chunkSize, _IAudioCapture *sink, void *userData)
{
    DeleteInput();
    m_bReady = false;
    m_pUserData = userData;

    // Signed samples: the encoders take signed 16-bit PCM, and the PulseAudio backend offers
    // no unsigned 16-bit format.
    m_format = QAudioFormat();
    m_format.setSampleRate(int(sampleRate));
    m_format.setChannelCount(int(channelCount));
    m_format.setSampleSize(int(sampleSize));
    m_format.setSampleType(QAudioFormat::SignedInt);
    m_format.setByteOrder(QAudioFormat::LittleEndian);
    m_format.setCodec(QStringLiteral("audio/pcm"));

    const bool chunkOk = chunkSize > 0 && chunkSize <= unsigned(CAudioChunker::kBufferSize);
    if (!chunkOk)
        qCWarning(lcAudio, "CAudioCapture: chunk size %u outside 1..%d", chunkSize, CAudioChunker::kBufferSize);
    if (!chunkOk || m_inputDevice.isNull() || !m_inputDevice.isFormatSupported(m_format)) {
        m_bReady = false;
        m_pSink = nullptr;
        m_pUserData = nullptr;
        return false;
    }
    m_chunker.Reset(int(chunkSize));
    m_pInput = new QAudioInput(m_inputDevice, m_format, this);
    m_pSink = sink;
    m_bReady = true;
    return true;
}

bool CAudioCapture::Start()
{
    if (!m_bReady || !m_pInput)
        return false;
    m_pCaptureDevice = m_pInput->start();
    if (!m_pCaptureDevice)
        return false;
    connect(m_pCaptureDevice, &QIODevice::readyRead, this, &CAudioCapture::slotRecordCaptureData, Qt::UniqueConnection);
    m_pInput->setVolume(GetVolume() / 100.0);
    return true;
}

void CAudioCapture::Stop()
{
    if (!m_pInput)
        return;
    if (m_pCaptureDevice)
        disconnect(m_pCaptureDevice, &QIODevice::readyRead, this, &CAudioCapture::slotRecordCaptureData);
    m_pInput->stop();
    // Stopping a push-mode input deletes its device.
    m_pCaptureDevice = nullptr;
}

void CAudioCapture::Destroy()
{
    DeleteInput();
    m_bReady = false;
    m_pSink = nullptr;
    m_pUserData = nullptr;
}

int CAudioCapture::GetVolume()
{
    QMutexLocker locker(&m_mtVolume);
    return m_nVolume;
}

bool CAudioCapture::IsMuted()
{
    QMutexLocker locker(&m_mtVolume);
    return m_bMute;
}

void CAudioCapture::SetSharedVolume(int percent)
{
    QMutexLocker locker(&m_mtVolume);
    m_nVolume = qBound(0, percent, 100);
}

void CAudioCapture::SetSharedMute(bool mute)
{
    QMutexLocker locker(&m_mtVolume);
    m_bMute = mute;
}

void CAudioCapture::SetVolume(int percent)
{
    percent = qBound(0, percent, 100);
    {
        QMutexLocker locker(&m_mtVolume);
        m_nVolume = percent;
    }
    if (m_pInput)
        m_pInput->setVolume(percent / 100.0);
}

void CAudioCapture::SetMute(bool mute)
{
    int volume = 0;
    {
        QMutexLocker locker(&m_mtVolume);
        m_bMute = mute;
        volume = m_nVolume;
    }
    if (m_pInput)
        m_pInput->setVolume(mute ? 0.0 : volume / 100.0);
}

void CAudioCapture::slotRecordCaptureData()
{
    if (!m_pInput || !m_pCaptureDevice)
        return;
    m_chunker.Capture(m_pCaptureDevice, m_pInput->bytesReady(), IsMuted(), m_pSink, m_pUserData);
}

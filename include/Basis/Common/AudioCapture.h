#pragma once

#include "Basis/Common/AudioChunker.h"
#include "Basis/Common/MessageSender.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QMutex>
#include <QObject>

class QAudioInput;
class QIODevice;

// Receives captured PCM audio, one chunk of the size given to CAudioCapture::Init at a time.
struct _IAudioCapture
{
    virtual ~_IAudioCapture() = default;
    virtual bool GetCaptureAudio(char *data, unsigned long length, void *userData) = 0;
};

// Records signed 16-bit little-endian PCM from the default input device for talking to a
// device, and hands it to a sink in fixed-size chunks. Volume and mute are shared by every
// instance in the process, so the microphone dialog's own instance controls whichever
// stream is talking: a mute at once, a new volume at that capture's next Start().
class CAudioCapture : public QObject, public CMessageSender
{
    Q_OBJECT

public:
    CAudioCapture();
    ~CAudioCapture() override;

    bool Init(unsigned int sampleRate, unsigned int sampleSize, unsigned int channelCount, unsigned int chunkSize,
              _IAudioCapture *sink, void *userData);
    bool Start();
    void Stop();
    void Destroy();

    static int GetVolume();
    static bool IsMuted();
    // The shared volume (a capture takes it when it next starts) and mute state (at once: every
    // running capture drops what it reads while it is set), for a control that has no capture.
    static void SetSharedVolume(int percent);
    static void SetSharedMute(bool mute);
    void SetVolume(int percent);
    void SetMute(bool mute);

    bool IsReady() const { return m_bReady; }
    QAudioFormat GetFormat() const { return m_format; }

public slots:
    void slotRecordCaptureData();

private:
    void DeleteInput();

    QAudioFormat m_format;
    QIODevice *m_pCaptureDevice = nullptr; // owned by the input
    QAudioInput *m_pInput = nullptr;
    QAudioDeviceInfo m_inputDevice;
    CAudioChunker m_chunker;
    bool m_bReady = false;
    void *m_pUserData = nullptr;
    _IAudioCapture *m_pSink = nullptr;

    static int m_nVolume;
    static bool m_bMute;
    static QMutex m_mtVolume;
};

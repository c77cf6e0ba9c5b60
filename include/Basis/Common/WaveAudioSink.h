#pragma once

#include "Basis/Common/AudioOutBuffer.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>

class QAudioOutput;

// Plays signed 16-bit little-endian PCM through the default output device from a queue that
// any thread may fill. The output starts again by itself once enough bytes are queued.
class CWaveAudioSink : public QObject
{
    Q_OBJECT

public:
    // Bytes that must be queued before a stopped output is started again.
    static constexpr int kRestartBytes = 1800;

    CWaveAudioSink();
    ~CWaveAudioSink() override;

    bool ReCreateOutputDevice(int sampleRate, int channels, int sampleSize);
    bool BeginAudioRender(unsigned int, unsigned int, unsigned int) { return true; }
    void EndAudioRender(bool = false);
    bool SetBuffer(void *data, unsigned int length);
    void ClearBuffer();

    void SetVolume(int percent);
    int GetVolume() const;
    void SetMute(bool mute);
    bool IsMuted() const;

    // Swaps the two bytes of every whole 16-bit sample; an odd last byte stays.
    static void SwapAudioData(unsigned char *data, unsigned int length);
    void adjustVol(char *, int) { }

    // What the output is doing (StoppedState when there is none) and what it plays.
    QAudio::State GetState() const;
    QAudioFormat GetFormat() const;
    int GetQueuedBytes() const { return m_buffer.queuedBytes(); }

signals:
    void audioStart(bool clear);
    void signalCreateOutDevice(int sample_rate, int audio_ch, int sample_size);

public slots:
    void slotStateChanged(QAudio::State eState);
    void slotAudioStart(bool clear);
    void slotCreateOutDevice(int sample_rate, int audio_ch, int sample_size);

private:
    qreal OutputVolume() const; // under m_lockVolume

    QAudioDeviceInfo m_outputDevice;
    QAudioOutput *m_pOutput = nullptr; // owned; guarded by m_mtRender
    QAudioFormat m_format; // guarded by m_mtFormat
    QAudioOutBuffer m_buffer;
    mutable QMutex m_mtRender;
    mutable QMutex m_mtFormat;
    mutable QReadWriteLock m_lockVolume;
    int m_nVolume = 50;
    bool m_bMute = false;
};

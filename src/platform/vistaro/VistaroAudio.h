#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

class QAudioOutput;
class QIODevice;
class QTimer;

// The display's audio output: decoded blocks of one tile at a time, 16-bit signed PCM, pushed
// to the default Qt audio output device. Lives on the GUI thread; the decoding threads reach
// it by queued calls only. At most a second of audio waits for the device: when the device
// falls behind, the oldest waiting audio is dropped, so that sound stays near the picture.
class CVistaroAudioOutput : public QObject
{
    Q_OBJECT
    // For tests: bytes handed to the device so far.
    Q_PROPERTY(qint64 playedBytes READ playedBytes)

public:
    explicit CVistaroAudioOutput(QObject *parent);
    ~CVistaroAudioOutput() override;

    void Play(int key, const QByteArray &samples, int sampleRate, int channels);
    // Drops what waits for `key`; the device's own buffer with it when it plays that key.
    void Clear(int key);
    qint64 playedBytes() const { return m_playedBytes; }
    // 0 (silent) to 1; kept for outputs opened later.
    void SetVolume(double level);
    double volume() const { return m_volume; }

private:
    bool open(int sampleRate, int channels);
    void close();
    void drain();

    QAudioFormat m_format;
    QAudioOutput *m_output = nullptr;
    QIODevice *m_device = nullptr; // the output's push device, while started
    QTimer *m_drainTimer = nullptr;
    QByteArray m_waiting;
    int m_key = -1;
    qint64 m_playedBytes = 0;
    bool m_refusedLogged = false;
    double m_volume = 0.5;
};

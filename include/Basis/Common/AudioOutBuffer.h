#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QReadWriteLock>

// The byte queue an audio output pulls PCM from. Written from any thread; when the writer
// runs far ahead of playback the oldest audio is dropped, so the delay stays short.
class QAudioOutBuffer : public QIODevice
{
    Q_OBJECT

public:
    // Above this many queued bytes a write first drops all but the newest kKeepBytes.
    static constexpr int kMaxQueuedBytes = 16500;
    static constexpr int kKeepBytes = 8000;

    explicit QAudioOutBuffer(QObject *parent = nullptr);

    void start();
    void stop();
    void clearBuffer();
    // Queues bytes whether or not the device is open (writeData does the same when it is).
    void appendData(const char *data, qint64 length);
    int queuedBytes() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxLength) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    QByteArray m_queue;
    mutable QReadWriteLock m_lock;
};

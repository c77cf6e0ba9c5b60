#pragma once

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QAudioOutput;

// Reads the sound format of a RIFF WAVE file by walking its chunks: the "fmt " chunk must describe
// PCM (format 1, or the extensible form with the PCM sub-format), and the samples are the "data"
// chunk's bytes. Everything is bounded by the file's size; a file that is not such a WAVE file
// gives no header and a reason in GetError().
class CWaveFileInfo
{
public:
    // The size of the canonical header that GetWaveFileInfo hands out.
    static constexpr int kHeaderSize = 44;
    // The largest data chunk the event sound plays; event sounds are a few seconds long.
    static constexpr qint64 kMaxDataSize = 32 * 1024 * 1024;

    CWaveFileInfo();
    explicit CWaveFileInfo(std::string path);
    ~CWaveFileInfo();
    CWaveFileInfo(const CWaveFileInfo &) = delete;
    CWaveFileInfo &operator=(const CWaveFileInfo &) = delete;

    // A non-empty argument replaces the stored path. Answers the canonical 44-byte header built
    // from the chunks read (channels at 22, sample rate at 24, bits per sample at 34), or null.
    // The QString form opens through QFile, so resource paths work.
    const char *GetWaveFileInfo(QString path);
    const char *GetWaveFileInfo(std::string path);

    int GetChannels() const { return m_nChannels; }
    int GetSampleRate() const { return m_nSampleRate; }
    int GetBitsPerSample() const { return m_nBitsPerSample; }
    // Where the "data" chunk's samples begin in the file, and how many bytes of them the file holds.
    qint64 GetDataOffset() const { return m_nDataOffset; }
    qint64 GetDataSize() const { return m_nDataSize; }
    QString GetError() const { return m_strError; }

private:
    const char *parse(qint64 fileSize, const std::function<qint64(qint64, char *, qint64)> &readAt);
    bool fail(const QString &reason);

    std::string m_strPath;
    char *m_pHeader = nullptr; // kHeaderSize bytes once a header was read
    int m_nChannels = 0;
    int m_nSampleRate = 0;
    int m_nBitsPerSample = 0;
    qint64 m_nDataOffset = 0;
    qint64 m_nDataSize = 0;
    QString m_strError;
};

// One event sound: plays a WAV file (or a skin resource, "qrc:/...") once at a fifth of full
// volume on the given output device. playAndDestory() makes the player delete itself when the
// output has played everything, stopped with an error, or never could start; so the caller keeps
// no reference.
class QEventAudioOutput : public QObject
{
    Q_OBJECT

public:
    static constexpr qreal kVolume = 0.2;

    QEventAudioOutput(QAudioDeviceInfo device, QString path, QObject *parent);
    ~QEventAudioOutput() override;

    void playAndDestory();
    void play();

    // For callers and tests: whether the file gave a playable format, and that format.
    bool HasOutput() const { return m_pOutput != nullptr; }
    QAudioFormat GetFormat() const { return m_format; }
    QAudioOutput *GetOutput() const { return m_pOutput; }

private slots:
    void slotStateChanged(QAudio::State state);

private:
    void init();

    QFile m_file;
    QString m_strPath;
    QAudioFormat m_format;
    QAudioOutput *m_pOutput = nullptr;
    QAudioDeviceInfo m_device;
    QByteArray m_sampleBytes; // the "data" chunk: only samples go to the output, never the header
    QBuffer m_samples; // reads m_sampleBytes
};

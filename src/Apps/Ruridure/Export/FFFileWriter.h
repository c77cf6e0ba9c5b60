#pragma once

#include "Basis/Common/McxCapData.h"

#include <QByteArray>
#include <QRecursiveMutex>

#include <cstdint>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct MediaBuffer;
struct SwrContext;

// The stream parameters a media file is opened with.
struct FileWriterOpenParam
{
    FileWriterOpenParam() = default;
    explicit FileWriterOpenParam(const FileWriterOpenParam *other);
    virtual ~FileWriterOpenParam() = default;

    int videoCodecId = 0; // FFmpeg's codec id
    int width = 0; // 0 means 1280
    int height = 0; // 0 means 720
    int timeBaseNum = 1;
    int timeBaseDen = 30;
    int gopSize = 30;
    int audioCodecId = 0;
    int spare = -1;
    int audioChannels = 0;
    int audioSampleRate = 0; // 0 means 44100
    QByteArray videoExtraData;
    QByteArray audioExtraData;
    int trailing1 = 0;
    int trailing2 = 0;
};

// The base of the media file writers.
class FileWriter
{
public:
    virtual ~FileWriter() = default;
    virtual int open(char *path, FileWriterOpenParam &param);
    virtual int write(MediaBuffer *buffer);
    // Ends the file; true when what was written is complete.
    virtual bool close();

protected:
    int64_t m_ptsBase = 0; // milliseconds; 0 is unset
    int64_t m_dtsBase = 0;
    int m_openValue = 0;
};

// One channel's captured frames into one media file (the container follows the file name), with
// three streams: the video copied unchanged, from the first key frame that carries its parameter
// sets on; the audio decoded from the device's codec (G.711 A-law or µ-law, G.726, AAC) and
// encoded again as AAC, mono, 8000 Hz, by FFmpeg's own encoder; and a timed-text stream showing
// each second of video's date and time.
//
// The file is written under its name with ".part" appended and takes its own name only when it
// is closed complete (close() says so); discard() closes it and removes it, so that an export that did
// not finish leaves nothing that looks like a clip.
//
// A writer that cannot make its clip (a name no container matches, a video codec without a
// mapping, a file that cannot be created, a header the container refuses, a packet write that
// fails, as on a full disk) has failed for good: it writes
// nothing more, answers -1 to every frame and leaves no file.
//
// One thread at a time: frames on the delivering thread, close or discard on the stopping one,
// never at once (the owner serialises them).
class FFFileWriter : public FileWriter
{
public:
    FFFileWriter();
    ~FFFileWriter() override;

    void setFilePath(const char *path);
    const char *filePath() const { return m_path; }
    int open(char *path, FileWriterOpenParam &param) override;
    using FileWriter::write;
    virtual int write(MCX_CAP_DATA *record);
    // Finishes the file and gives it its name: true only when the clip is complete (its trailer
    // written, the ".part" file renamed); otherwise nothing of it remains. An owner reports an
    // export done only on this answer.
    bool close() override;
    // Closes the file and removes it.
    void discard();
    bool isOpen() const { return m_context != nullptr; }
    // The clip cannot be made any more (see the class comment).
    bool failed() const { return m_failed; }

    // The parameter sets at the head of a key frame, each behind a four-byte start code, empty
    // when it has none. Reads only the `size` bytes given (FFFileWriterScan.cpp).
    static QByteArray ParameterSets(const uint8_t *payload, int size, bool hevc);

    // The subtitle shown for a second of video: the record's date and time, no leading zeros.
    static QByteArray SubtitleText(const MCX_CAP_DATA *record);

    // The audio stream's sample rate.
    static constexpr int kAudioRate = 8000;
    // The largest audio frame taken from a device; a larger one is dropped.
    static constexpr int kMaxAudioFrame = 1 << 20;

private:
    bool release(bool keep);
    // Marks the writer failed; -1, for the caller to return.
    int fail();
    int openVideo(const MCX_CAP_DATA *record);
    int writePacket(const MCX_CAP_DATA *record, int64_t t);
    int writeAudio(const MCX_CAP_DATA *record, int64_t t);
    void writeSubtitle(const MCX_CAP_DATA *record, int64_t t);
    // Writes what the AAC encoder has ready.
    void drainAudio();
    bool addAudioStream();
    bool addSubtitleStream(int width, int height);
    bool OpenAACEncoder(unsigned long sampleRate, unsigned long channels);
    bool OpenFFAudioDecoder(int sampleRate, int bitRate, int codec);
    void CloseFFAudioDecoder();
    // Decodes one payload and appends it, as 16-bit mono samples at 8000 Hz, to the PCM buffer.
    void decodeAudio(const MCX_CAP_DATA *record);
    // Encodes whole encoder frames from the PCM buffer; with `flush` also what the encoder holds.
    void encodeAudio(bool flush);
    void closeCodecs();

    // Set-up and tear-down of the media library, across every writer of the process.
    static QRecursiveMutex m_mutexFFmpegInit;

    char m_path[256] = {};
    QByteArray m_partPath;
    AVFormatContext *m_context = nullptr;
    AVStream *m_video = nullptr;
    AVStream *m_audio = nullptr;
    AVStream *m_subtitle = nullptr;
    AVPacket *m_packet = nullptr;
    // No packet reaches the container before its header is written.
    bool m_headerWritten = false;
    bool m_started = false;
    bool m_failed = false;
    int64_t m_lastDts = -1;

    // The device's audio decoder and the conversion of what it gives to 16-bit mono at 8000 Hz.
    AVCodecContext *m_decoder = nullptr;
    AVFrame *m_decoded = nullptr;
    AVPacket *m_decoderPacket = nullptr;
    SwrContext *m_resampler = nullptr;
    int m_decoderCodec = 0;
    // The AAC encoder; its frames are numbered in samples from the file's first video frame.
    AVCodecContext *m_encoder = nullptr;
    AVFrame *m_encoderFrame = nullptr;
    AVPacket *m_encoderPacket = nullptr;
    int64_t m_nextSample = -1;
    QByteArray m_pcm; // 16-bit mono samples waiting for the encoder
    QByteArray m_audioInput; // the frame being decoded, with the decoder's padding

    AVCodecContext *m_subtitleEncoder = nullptr;
    QByteArray m_subtitleBuffer; // the encoder's output, made once
    int64_t m_lastSubtitleSecond = 999999;
    int64_t m_lastSubtitleDts = -1;
};

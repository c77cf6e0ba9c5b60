#pragma once

#include "McxCapData.h"

#include <QByteArray>
#include <QRecursiveMutex>

#include <cstdint>

struct AVFormatContext;
struct AVPacket;
struct AVStream;
struct MediaBuffer;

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
    virtual void close();

protected:
    int64_t m_ptsBase = 0; // milliseconds; 0 is unset
    int64_t m_dtsBase = 0;
    int m_openValue = 0;
};

// One channel's captured frames into one media file (the container follows the file name).
// The video is copied unchanged, from the first key frame that carries its parameter sets on;
// audio and the time subtitles are not written yet.
//
// The file is written under its name with ".part" appended and takes its own name only when it
// is closed complete (close()); discard() closes it and removes it, so that an export that did
// not finish leaves nothing that looks like a clip.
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
    // Finishes the file and gives it its name.
    void close() override;
    // Closes the file and removes it.
    void discard();
    bool isOpen() const { return m_context != nullptr; }

    // The parameter sets at the head of a key frame (start codes kept), empty when it has none.
    static QByteArray ParameterSets(const uint8_t *payload, int size, bool hevc);

private:
    void release(bool keep);
    int openVideo(const MCX_CAP_DATA *record);
    int writePacket(const MCX_CAP_DATA *record, int64_t t);

    // Set-up and tear-down of the media library, across every writer of the process.
    static QRecursiveMutex m_mutexFFmpegInit;

    char m_path[256] = {};
    QByteArray m_partPath;
    AVFormatContext *m_context = nullptr;
    AVStream *m_video = nullptr;
    AVPacket *m_packet = nullptr;
    bool m_headerWritten = false;
    bool m_started = false;
    int64_t m_lastDts = -1;
};

#pragma once

#include "Basis/Common/McxCapData.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QRecursiveMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QFile;
class QThread;

// One channel of an own-format clip: the device channel and the name shown for it.
struct _EXPORTCHANNELINFO
{
    int channel = 0;
    QString name;
};

// A file carried in the clip's extension area; the two values go into its entry unread.
struct _EXPORTRELFILEINFO
{
    QString path;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
};

enum WRITE_DATA {
    WRITE_OPEN = 0,
    WRITE_FILE_HEADER = 1,
    WRITE_VIDEO_STREAM_HEADER = 2,
    WRITE_AUDIO_STREAM_HEADER = 3,
    WRITE_FRAME = 4,
    WRITE_FINISH = 5,
};

// A block header in memory: the fixed part and the per-channel arrays of its variable part.
struct _BlockHeader
{
    uint32_t number = 0;
    uint32_t byteCount = 0; // low 32 bits, as the format stores it
    uint64_t streamHeaderPos = 0;
    uint64_t prevPos = 0;
    uint64_t ownPos = 0;
    uint64_t nextPos = 0;
    uint32_t startDate = 0;
    uint32_t startTime = 0;
    uint32_t endDate = 0;
    uint32_t endTime = 0;
    std::vector<uint64_t> firstFramePos;
    std::vector<uint64_t> firstKeyPos;
    std::vector<uint32_t> firstKeySize;
    std::vector<uint32_t> videoCount;
    std::vector<uint32_t> audioCount;
    std::vector<uint64_t> videoBytes;
    std::vector<uint64_t> audioBytes;
    std::vector<uint64_t> videoRunning;
    std::vector<uint64_t> audioTotal;
    std::vector<uint32_t> videoPresence;
    std::vector<uint32_t> audioPresence;

    void Reset(int channels);
    QByteArray Serialize() const;
    static int Size(int channels);
};

// The writer of the system's own clip: the player program in front, then one file header, one
// name per channel, stream headers, frames grouped in blocks of about a second, the list of all
// block headers and, when asked for, a SHA-256 record per video key frame.
//
// Frames arrive on the producer's thread (AddQueue copies them into one FIFO per channel) and a
// worker thread of the writer's own merges the FIFOs in time order up to a horizon (the oldest
// second every channel has reached) and writes them. A channel in a recording gap must not hold
// the others in memory for the length of the gap: the horizon never trails the newest second any
// channel has reached by more than kHorizonLagSec, and a channel that delivered nothing for
// kQuietMs of wall-clock time holds it no longer. The file layout is the outside player's and
// holds 32-bit values where 64 would be due (player and related-file sizes, block byte counts,
// the positions of the SHA-256 records); the layout is kept as the player reads it.
//
// Every write is checked: a clip that cannot be written whole (a full disk, a file that cannot be
// opened again) fails for good, AddQueue answers -1 from then on, and the file is removed when
// the writer finishes. Complete() tells the owner whether the clip stands whole.
//
// The password hash is an unsalted MD5 over half the password's UTF-32 bytes, because the player
// checks that; it protects nothing. The password never reaches a log line.
//
// Threads: the configuration operations, Initailize, CreateOpenClipFile, Uninitialize, Discard
// and destruction on the owner's thread, AddQueue on the producer's, the rest on the worker.
class CNVRExport
{
public:
    explicit CNVRExport(bool hashFrames);
    virtual ~CNVRExport();

    static constexpr int kMaxChannels = 128;

    void SetSelectedCh(const std::vector<_EXPORTCHANNELINFO> &channels) { m_channels = channels; }
    void ClearSelectedCh() { m_channels.clear(); }
    void SetExpStartTime(const QDateTime &start) { m_start = start; }
    void SetExpEndTime(const QDateTime &end) { m_end = end; }
    void SetPassword(const QString &password) { m_password = password; }
    void SetTotalBackupSec(unsigned long long seconds) { m_totalSeconds = seconds; }
    void AddRelatedFile(_EXPORTRELFILEINFO *file);
    void RemoveRelatedFile(const QString &path);
    void ClearRelatedFile() { m_related.clear(); }
    // The player program's file name in the program's folder, "Framecast.exe" by default. Only a
    // bare file name is taken: the player is never copied from anywhere else.
    bool SetPlayerName(const QString &name);
    QString PlayerName() const { return m_playerName; }
    // The process-wide setting every new writer starts from; the same rule for the name.
    static bool SetDefaultPlayerName(const QString &name);
    static QString DefaultPlayerName();
    static bool IsPlayerName(const QString &name);

    // False for an empty channel list or one of more than 128 channels.
    virtual bool Initailize();
    // Creates (truncates) the clip with the player program and the extension area; false, with
    // nothing left at the path, when any of it cannot be written.
    virtual bool CreateOpenClipFile(const QString &path);
    // 0 when taken (or dropped: another kind, beyond the range, a channel not in the clip); -1
    // once the clip has failed.
    virtual int AddQueue(MCX_CAP_DATA *record);
    // Stops the worker and finishes the clip: with an end notice queued, after every queued
    // frame is written, otherwise at once with what was written.
    virtual void Uninitialize();
    // Stops the worker and removes a clip still being made; a finished one stays.
    void Discard();

    // The clip was finished and every byte of it written.
    bool Complete() const { return m_finished && !m_failed; }
    bool Failed() const { return m_failed; }

    bool HashFrames() const { return m_hashFrames; }
    const std::vector<_EXPORTCHANNELINFO> &SelectedChannels() const { return m_channels; }

    // The password hash text the clip carries (32 lowercase hexadecimal digits, empty for no
    // password).
    static QByteArray PasswordToHash(const QString &password);
    // The second up to which queued frames are written, from each channel's latest second (0: none
    // yet) and the wall-clock milliseconds since its last delivery.
    static uint64_t HorizonOf(const std::vector<uint32_t> &latest, const std::vector<qint64> &quietMs);
    static constexpr uint32_t kHorizonLagSec = 10;
    static constexpr qint64 kQuietMs = 5000;

    static uint32_t TransVideoType(uint32_t format);
    static uint32_t TransAudioType(uint32_t format);

    QString m_password; // set by the owner before Initailize
    bool m_waitForSyncFlag = true;

private:
    struct QueuedRecord
    {
        MCX_CAP_DATA record;
        std::unique_ptr<uint8_t[]> payload; // payload size + 32 bytes, the record points here
    };

    void WriteQueueCompare();
    void ReceiveData(MCX_CAP_DATA *record);
    bool WriteData(WRITE_DATA step);
    bool WriteFramecast(QFile *file, unsigned int *size);
    bool WriteExtenstionHeader(QFile *file, unsigned int *size);
    bool WriteStreamHeader();
    bool WriteFrame();
    bool WriteBlockHeader();
    bool WriteBeforeBlockHeader(uint32_t date, uint32_t time);
    void InsertArrayBlockHeader();
    bool WriteBlockIndexList(unsigned long long position);
    bool WriteUpdateFileHeader(unsigned long long position);
    bool WriteHash(uint64_t position, const uint8_t *payload, int size);
    bool WriteAt(uint64_t position, const QByteArray &bytes);
    bool WriteAt(uint64_t position, const char *bytes, qint64 size);
    void Fail(const char *what);
    void InitFileHeader();
    QByteArray StreamHeaderImage() const;
    int ChannelIndex(int channel) const;
    void StopWorker(bool drain);
    void FinishFiles(bool keep);
    void FreeQueue();
    bool IsQueueEmpty();

    const bool m_hashFrames;
    QString m_playerName;

    // Configuration: set on the owner's thread before Initailize.
    std::vector<_EXPORTCHANNELINFO> m_channels;
    std::vector<_EXPORTRELFILEINFO> m_related;
    QDateTime m_start;
    QDateTime m_end;
    unsigned long long m_totalSeconds = 0;
    int m_count = 0; // N: channels of the clip, fixed by Initailize

    // The file and the clip structures: the worker's while it runs, under m_fileLock.
    QRecursiveMutex m_fileLock;
    QString m_path;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QFile> m_hashFile;
    QCryptographicHash m_hasher {QCryptographicHash::Sha256};
    uint64_t m_endPos = 0; // where the next part of the clip goes
    uint64_t m_p0 = 0;
    QByteArray m_fileHeader;
    uint64_t m_firstStreamHeaderPos = 0;
    uint64_t m_lastStreamHeaderPos = 0;
    bool m_streamHeaderChanged = false;
    std::vector<uint32_t> m_videoCodec, m_videoWidth, m_videoHeight;
    std::vector<uint32_t> m_audioCodec, m_audioRate, m_audioBitRate;
    std::vector<bool> m_hasVideo, m_hasAudio;
    _BlockHeader m_block;
    uint64_t m_blockStartSec = 0;
    std::vector<_BlockHeader> m_closedBlocks;
    std::vector<uint64_t> m_lastFramePos, m_lastKeyPos;
    // The frame being filed.
    int m_frameChannel = 0;
    uint32_t m_frameKind = 0;
    bool m_frameKey = false;
    uint32_t m_frameDate = 0;
    uint32_t m_frameTime = 0;
    uint64_t m_frameSec = 0;
    const uint8_t *m_framePayload = nullptr;
    int m_frameSize = 0;
    bool m_started = false; // the file header is written
    bool m_owned = false; // a clip made here is at m_path and not yet finished
    std::atomic<bool> m_finished {false};
    std::atomic<bool> m_failed {false};

    QMutex m_receiveLock; // one record filed at a time; always taken before m_fileLock

    QMutex m_queueLock; // m_queues
    std::vector<std::deque<QueuedRecord>> m_queues;
    QMutex m_horizonLock; // m_latestSecond, m_lastArrivalMs; never held with m_queueLock
    std::vector<uint32_t> m_latestSecond;
    std::vector<qint64> m_lastArrivalMs; // on m_since
    QElapsedTimer m_since;
    std::vector<bool> m_unknownLogged; // producer's thread only

    // Producer's thread only.
    uint32_t m_firstSec = 0;
    uint32_t m_stopLimit = 0;

    QMutex m_wakeLock; // m_wakePending
    QWaitCondition m_wake;
    bool m_wakePending = false;

    std::unique_ptr<QThread> m_worker;
    std::atomic<bool> m_running {false};
    std::atomic<bool> m_endFlag {false};
    // Set while Discard stops the worker: a clip being thrown away is not finished on the way.
    std::atomic<bool> m_discarding {false};
    bool m_initialised = false;
};

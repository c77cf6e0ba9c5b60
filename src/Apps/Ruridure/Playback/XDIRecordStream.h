#pragma once

#include "Mp4Export.h"
#include "Session/XDILiveStream.h"

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QReadWriteLock>
#include <QString>

#include <atomic>

class CThreadPool;

// Where a recording reports how it ended (the main window's signalERecordError). Called on the
// recording pool's worker; the receiver must not call back into the recording synchronously.
class IERecordErrorSink
{
public:
    virtual ~IERecordErrorSink() = default;
    virtual void ERecordError(int code, const QString &key, const QString &text) = 0;
};

// The emergency-recording stream of one camera: a live stream opened on a recording session
// that, instead of decoding, hands each frame to one fixed worker of the recording registry's
// pool. The worker names the recording after the first frame's media time, writes every frame
// through its MP4 writer into "<name>.mp4.part" (named "<name>.mp4" when it is closed complete),
// keeps the last-frame clock the stall check reads, and ends the recording when its period has
// run out (code 6) or the writer cannot take a frame (code 1). The period's end, RecordStop and
// destruction close the writer and then give the file its final name. Device names reach the
// file name cleaned (Mp4Export::SafeFileTag), so the file stays in EmergencyRecording.
//
// Jobs find their stream through a process-wide table by stream id, so a job queued by a
// stream that is gone only frees its record. Locks: the period lock guards the period, the
// start and the names; the update mutex the last-frame time; the job mutex is held by a running
// job and taken by RecordStop and the destructor to wait for it. No lock is held while a
// recording is ended.
class CXDIRecordStream : public CXDILiveStream
{
public:
    // A recording stalls when nothing arrived for more than this.
    static constexpr qint64 kStallMs = 30000;

    // Wall clock in milliseconds since 1970; tests set their own before streams are built.
    using WallClock = qint64 (*)();
    static void SetWallClock(WallClock clock);
    static qint64 WallNowMs();
    // The pool the frames are handled on (the registry's) and the receiver of endings; both are
    // set by their owners before recordings run and cleared after the last one ended.
    static void SetRecordPool(CThreadPool *pool);
    static void SetErrorSink(IERecordErrorSink *sink);

    CXDIRecordStream(CXDIManage *session, unsigned long long channel, const QString &key,
                     unsigned long long protocolId);
    ~CXDIRecordStream() override;

    void OnXDIStream(unsigned long long handle, _XDISTREAMDATA *frame) override;
    bool OnStreamHandlerCore(int worker, void *record) override;
    QString GetRecordFileName() override;
    QString GetDeviceName() override;
    bool CheckOperationERecord() override;
    // A recording keeps every frame, shown or not.
    bool IsTakingFrames() override { return true; }
    void RecordStop() override;
    // Closes the writer; false when a recording it held could not be closed complete (the job
    // mutex held, or on the job's own worker).
    bool CloseWriter();

    // Names the recording for a start at `start` and writes the start to the activity log.
    void Init(QDateTime &start);
    // Gives the file the name of the current period; the names stay when the rename fails.
    void RenameRecordFile();

    void SetLastUpdateTime(long long ms);
    long long GetLastUpdateTime();
    void SetRecordPeriod(int minutes);
    void AppendRecordPeriod(int minutes);
    int GetRecordPeriod();
    // Milliseconds left of the period, -1 before the first frame and after the period. Measured
    // on the camera's clock (the last frame's media time plus the wall time since it arrived),
    // as the period is: a camera whose clock differs from the computer's gets its full period.
    long long GetRecordRemainTime();

    QString GetRecordDir() const { return m_strRecordDir; }
    QString GetRecordFilePath();
    QDateTime GetRecordStart();

private:
    static bool OnRecordJob(void *stream, void *streamId, void *record, int workerIndex);
    // Ends the recording after its period or a failure and reports `code`.
    void EndRecording(int code);
    QString MakeFileName(const QDateTime &start, int period) const;
    void RenameLocked();

    QReadWriteLock m_lockPeriod; // guards the four fields below
    QDateTime m_dtRecordStart;
    int m_nRecordPeriod = 5;
    QString m_strRecordFileName;
    QString m_strRecordFilePath;

    QMutex m_mtUpdate; // guards m_llLastUpdateTime and m_llLastMediaTime
    long long m_llLastUpdateTime = 0;
    long long m_llLastMediaTime = -1; // media time of the last frame, ms; -1 before one
    // Written by the stream's one pool worker, and by RecordStop under m_mtRecordJob once the
    // stream is stopped: m_mtRecordJob serialises the two.
    Mp4Export m_mp4Export;
    QByteArray m_adtsFrame; // an AAC frame with its ADTS header, on the same worker
    std::atomic<bool> m_bUpdated {true};
    std::atomic<bool> m_bRecordInit {false}; // written by the stream's one worker only
    QMutex m_mtRecordJob;

    QString m_strRecordDir;
    QString m_strLoginUser;
    QString m_strDeviceTag;
};

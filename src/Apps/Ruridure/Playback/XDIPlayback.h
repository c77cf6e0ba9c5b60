#pragma once

#include "Basis/Common/MessageSender.h"
#include "Basis/Common/ThreadPool.h"
#include "Device/DeviceInfo.h"
#include "StreamReceiver.h"
#include "vistaro/MediaTypes.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QPoint>
#include <QReadWriteLock>
#include <QRect>
#include <QRecursiveMutex>
#include <QSharedPointer>

#include <atomic>
#include <memory>

class CPBManage;
class CPBManageUse;
struct CPBManageLink;
class CPlaybackItem;
class CPlaybackQueue;
class CXDIManage;
class IRenderTarget;
struct _FISHEYE_CONTROL;
struct _MVINFO;
// The coordinate kind of a fisheye mini-map point, the display library's; no value is read here.
enum _FISHEYE_COORD : int32_t;

// The base of a recorded stream: the per-tile frame queues, the private pool the decode jobs
// run on, the test whether a frame's time fits the play position, and the flow control that
// pauses the device while too many frames wait. Most virtual operations are neutral defaults
// that the recorded stream fills in.
//
// Flow control never calls the session on the thread that found the queues full: that thread
// may be a decode worker, and the session's playback locks can be held by a caller who is ending
// the playback and waits for the decode workers to stop. The pause and the resume go to a
// worker of their own (`m_flowNotifier`) instead.
//
// Bounds at every speed: flow control counts the queued frames whatever the frame-time test
// says, and each queue has at most one decode job waiting in the pool; outside timed play that
// job releases every queued picture before it ends.
//
// Locks: the queue lock (recursive read-write) guards the queue map and `m_bInitialized`; the
// frame-time lock (recursive) guards the reference time, the skip second, the checking flag, the
// held flag and the previous state; the engine is reached through its link (see CPBManageLink),
// which the decode, timer, plug-in and flow-control threads hold while they use it.
class CXDIPlayback : public _IStreamReceiver5, public CMessageSender
{
public:
    CXDIPlayback(CPBManage *manager, CXDIManage *session, unsigned long id);
    ~CXDIPlayback() override;

    // The recorded stream takes its frames through its own stream handler, not these.
    void OnNotifyMessage(_LiveNotifyMsg *) override { }
    void OnReceive(_StreamData *) override { }

    virtual void Disconnect();
    virtual int AddDecoder(int tile, QSharedPointer<DEVICE_INFO> &device);
    virtual void UpdateDecoder(int, int) { }
    virtual int FindDecoder(int) { return -1; }
    virtual void RemoveDecoder(int) { }
    virtual void ClearDecoders() { }
    virtual bool Process(void *, bool) { return true; }
    virtual bool newProcess(void *, bool) { return true; }
    // Empties the queues; on return no frame queued before is drawn any more (a decode job that
    // had taken one is waited for), so a position set after it stands.
    virtual void ClearBuffer();
    virtual void SwapDecoderAdapterDispchByDevCh(int, int) { }
    virtual int SetVideoFilter(int, unsigned int, const char *) { return 0; }
    virtual unsigned int GetVideoFilter(int) { return 0; }
    virtual void SetFisheyeControl(int, _FISHEYE_CONTROL *) { }
    virtual bool IsFrameTimeCheckOn();
    virtual bool IsTimedPlay() { return false; }
    virtual bool IsCheckTimePlay() { return true; }
    virtual QDateTime GetClockTime() { return QDateTime(); }
    virtual void Initialize();
    virtual void Uninitialize();
    // Posts the decode job of `key` unless one is already waiting for its worker; the waiting
    // job then stands for this arrival too.
    virtual void AddDecoderJob(int key);
    virtual int GetNextDecodeID() { return 0; }
    virtual void RefreshVideo(int) { }
    virtual void AddQueue(int key);
    virtual void RemoveQueue(int key);
    virtual void ClearQueues();
    virtual void OnQueueItemRemoved(CPlaybackItem *) { }
    // After a frame left a queue: resumes the device that flow control paused once the queues
    // are down to kResumeQueueSize.
    void CheckFlowResume();
    virtual void InitThreadPool() { }
    virtual void UninitThreadPool();
    // Removes the waiting decode jobs, and with them the marks that they wait.
    void DropDecodeJobs();
    // True when the frame may be shown; with `flowControl` an accepted frame also drives the
    // pause and resume of the device's playback.
    virtual bool CheckFrameTime(int key, QDateTime frameTime, bool flowControl);
    // An event of a device channel in the recorded data; the recorded stream reacts to it.
    virtual void ProcessEvent(int, unsigned int, unsigned int, bool) { }
    virtual void OnPBManageNotificationHandler(unsigned int id, unsigned long long value);

    // The queue map's key for a device channel.
    virtual int QueueKeyOf(int channel) const { return channel; }

    static bool DecodeWorker(void *stream, void *, void *, int key);
    // The decode job that dispatches its queue's frames for display (CPlaybackQueue::DispatchDisp)
    // instead of taking the next frame; otherwise as DecodeWorker.
    static bool newDecodeWorker(void *stream, void *, int key);
    // Waits, looking every 10 ms, until the stream's queues are empty, then pauses the engine: the
    // end of the recorded data is shown before the play stops. For a thread of its own; it gives
    // up without pausing once the stream is uninitialised or its engine is gone.
    static void CheckPlaybackEnd(void *stream, unsigned long);
    static void OnQueueMessageHandler(unsigned int id, unsigned long long value, unsigned long long user);
    static void OnPBManageNotification(unsigned int id, unsigned long long value, unsigned long long user);

    unsigned int GetQueueSize();
    QDateTime GetQueueMinTime();
    QDateTime GetQueueMaxTime();
    QSharedPointer<CPlaybackQueue> GetQueue(int key);
    void ClearVideo(int tile);

    // The engine as of now, null once it has gone; a caller off the GUI thread that goes on using
    // it holds it through UseEngine instead.
    CPBManage *GetPBManage() const;
    CPBManageUse UseEngine() const;
    CXDIManage *GetSession() const { return m_pSession; }
    IRenderTarget *GetDisplayPanel() const { return m_pDisplayPanel; }
    unsigned long GetStreamId() const { return m_nStreamId; }
    bool IsInitialized();
    bool IsHeldByFlowControl();

    // The per-channel state of the recorded stream's event checks: 32 channels, each a flag and
    // a time; both cleared by Initialize and InitEventCheckOn. A channel outside 0..31 has none.
    void InitEventCheckOn();
    bool IsEventCheckOn(int channel);
    QDateTime GetEventCheckTime(int channel);
    void SetEventCheck(int channel, bool on, const QDateTime &time);
    static constexpr int kEventCheckChannels = 32;

    // The smart search's motion-vector information and settings, under the motion-vector lock,
    // which LockMV and UnlockMV hold for a caller that reads the information in place. The lock is
    // not recursive: the setters below take it themselves, so never call them between the two.
    void LockMV() { m_mvLock.lock(); }
    void UnlockMV() { m_mvLock.unlock(); }
    // Stores both settings; turning the search off (false, -1) frees the information.
    void SetSmtSearch(bool on, int value);
    bool IsSmtSearch();
    int GetSmtSearchValue();
    // Hands over information the display library allocated (CDecoder::AllocMV); the stream frees
    // what it held before. Read in place only between LockMV and UnlockMV.
    void SetMVInfo(_MVINFO *info);
    _MVINFO *GetMVInfo() const { return m_pMVInfo; }

    // Fisheye operations of the display library that a recorded stream does not take.
    bool ProcessFisheye(void *, bool, unsigned int) { return true; }
    int SetMinimapPT(QString, QPoint &, QRect &, _FISHEYE_COORD) { return 0; }
    void ChangeDecordVideoOutput(_DISP_VIDEO_OUTPUT) { }

    void SetHandle(void *handle) { m_pHandle = handle; }
    void *GetHandle() const { return m_pHandle; }

    // The queue length at which the device's playback is paused, and the one it resumes at.
    static constexpr unsigned int kPauseQueueSize = 1921;
    static constexpr unsigned int kResumeQueueSize = 959;
    // A frame this far past the reference is a jump; one jump is taken per wall-clock second.
    static constexpr qint64 kJumpMs = 1500;

protected:
    // Ask the session to pause or resume the device's playback; both return at once.
    virtual void RequestFlowPause();
    virtual void RequestFlowResume();
    // The play state the frame-time test reads; the manager's, 0 without one.
    virtual int CurrentPlayState();
    // The current wall-clock second the jump rule counts by.
    virtual qint64 CurrentSecond();

    CThreadPool m_decodePool;
    QReadWriteLock m_queueLock {QReadWriteLock::Recursive};
    QMap<int, QSharedPointer<CPlaybackQueue>> m_mapQueues; // guarded by m_queueLock
    // Keys whose decode job waits in the pool, with the arrivals it stands for; a job leaves its
    // key before it dispatches, so a frame arriving meanwhile posts the next one.
    QMutex m_jobLock;
    QHash<int, int> m_pendingJobs; // guarded by m_jobLock
    // The pool takes jobs: from its set-up in Initialize to the start of Uninitialize. Guarded by
    // m_jobLock, which every post to the pool holds.
    bool m_bPoolOpen = false;

private:
    static void OnFlowMessage(unsigned int id, unsigned long long value, unsigned long long user);

    const std::shared_ptr<CPBManageLink> m_engineLink; // null without an engine
    CXDIManage *const m_pSession;
    IRenderTarget *m_pDisplayPanel = nullptr;
    const unsigned long m_nStreamId;
    void *m_pHandle = nullptr;

    bool m_bInitialized = false; // guarded by m_queueLock

    QRecursiveMutex m_frameTimeLock;
    bool m_bChecking = true;
    bool m_bHeld = false;
    qint64 m_nReferenceMs = 0;
    qint64 m_nSkipSecond = 0;
    int m_nPreviousState = 0;

    QMutex m_eventCheckLock; // guards the two arrays
    bool m_bEventCheck[kEventCheckChannels] = {};
    QDateTime m_dtEventCheck[kEventCheckChannels];

    QMutex m_mvLock; // guards the motion-vector information and the smart-search settings
    _MVINFO *m_pMVInfo = nullptr; // owned, freed through CDecoder::FreeMV
    bool m_bSmtSearch = false;
    int m_nSmtSearchValue = -1;

    // Carries flow-control requests to the session on a worker of its own; declared last so it
    // is destroyed (and its worker joined) first.
    CMessageSender m_flowNotifier;
};

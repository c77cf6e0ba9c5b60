#pragma once

#include "Basis/Common/MessageSender.h"

#include <QDateTime>
#include <QMutex>
#include <QReadWriteLock>

#include <list>

class CXDIPlayback;
struct _XDISTREAMDATA2;

// One queued recorded frame. The frame copy travels with the item: the queue frees it for audio
// items and for items still listed when it is cleared; the owner frees it for video items once
// the queue reports them done (message 1).
class CPlaybackItem
{
public:
    virtual ~CPlaybackItem() = default;
    CPlaybackItem() = default;
    CPlaybackItem(const CPlaybackItem &) = default;
    virtual CPlaybackItem &operator=(const CPlaybackItem &) = default;

    int media = 0; // 0 video, 1 audio
    int frameKind = 0;
    _XDISTREAMDATA2 *frame = nullptr;
    bool picture = false;
    bool sequence = false;
    QDateTime time;
};

// The frames of one queue key of a recorded stream between their arrival and their decoding,
// video and audio in two lists in arrival order. A dispatch pass releases the audio due within
// 199 ms of the owner's clock and then video up to and including the next picture; during timed
// play a picture waits until the clock is within 60 ms of its time. Outside timed play the
// clock stands still, so audio is measured against the last picture the queue released instead
// (every audio item goes while none has been released): otherwise audio more than 199 ms past a
// stopped clock would wait until the next clear. No length limit: the owner's flow control
// keeps the lists short at every speed.
//
// Locks: the video list under a recursive read-write lock, the audio list under its own; the
// two are never held together. The dispatch lock serialises passes and is held while frames
// are processed; the list locks are not, so arrivals never wait for decoding.
class CPlaybackQueue : public CMessageSender
{
public:
    CPlaybackQueue(CXDIPlayback *owner, int channel, bool timeCheck);
    ~CPlaybackQueue() override;

    bool AddQueue(CPlaybackItem &item);
    // One dispatch pass; true when it released a picture, so another pass may find the next.
    bool NextFrame(bool held);
    bool Dispatch(bool held);
    // One dispatch pass for display, whatever the play state; as NextFrame.
    bool DispatchDisp();
    QDateTime GetFrontTime();
    // Whether a pass of timed play at `clock` could release anything: false only when no audio
    // waits and the front picture's time check would hold it (or no video waits). A tick posts
    // no job to a queue that has nothing due, so the workers do not wake 200 times a second to
    // find that out.
    bool HasDueFrame(const QDateTime &clock);
    int GetSize();
    // Empties both lists and returns once a pass that took a frame before is done with it. Never
    // from a pass of this queue (its Process or a handler of its message 1).
    void ClearQueue();
    unsigned int GetNextSeqNumber();
    void ResetSeqNumber();
    int GetChannel() const { return m_nChannel; }

    // The front time of a queue without video.
    static QDateTime EmptyTime();
    // The time of the last picture a pass released; invalid after a clear or before the first.
    QDateTime GetLastPictureTime();

    static constexpr qint64 kAudioLeadMs = 199;
    static constexpr qint64 kVideoLeadMs = 60;

private:
    CXDIPlayback *const m_pOwner;
    const int m_nChannel;
    const bool m_bTimeCheck;

    QReadWriteLock m_videoLock {QReadWriteLock::Recursive};
    std::list<CPlaybackItem> m_video; // guarded by m_videoLock
    QReadWriteLock m_audioLock;
    std::list<CPlaybackItem> m_audio; // guarded by m_audioLock
    QDateTime m_lastPicture; // guarded by m_audioLock
    QMutex m_dispatchLock;
    QMutex m_seqLock;
    unsigned long long m_nSeq = 0; // guarded by m_seqLock
};

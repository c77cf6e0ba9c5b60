#include "PlaybackQueue.h"

#include "XDIPlayback.h"

#include "Framework/XdiStreamData2.h"

#include <QThread>

CPlaybackQueue::CPlaybackQueue(CXDIPlayback *owner, int channel, bool timeCheck)
    : m_pOwner(owner)
    , m_nChannel(channel)
    , m_bTimeCheck(timeCheck)
{ }

CPlaybackQueue::~CPlaybackQueue()
{
    ClearQueue();
}

QDateTime CPlaybackQueue::EmptyTime()
{
    // Made once: the clock's tick compares every queue's front with it, 200 times a second.
    static const QDateTime empty(QDate(1970, 1, 1), QTime(23, 59, 59), Qt::UTC);
    return empty;
}

bool CPlaybackQueue::AddQueue(CPlaybackItem &item)
{
    if (item.media == 0) {
        QWriteLocker locker(&m_videoLock);
        m_video.push_back(item);
    } else {
        QWriteLocker locker(&m_audioLock);
        m_audio.push_back(item);
    }
    return true;
}

bool CPlaybackQueue::NextFrame(bool held)
{
    return Dispatch(held);
}

bool CPlaybackQueue::DispatchDisp()
{
    return Dispatch(false);
}

bool CPlaybackQueue::Dispatch(bool)
{
    QMutexLocker pass(&m_dispatchLock);
    for (;;) {
        {
            QWriteLocker locker(&m_audioLock);
            while (!m_audio.empty()) {
                CPlaybackItem &front = m_audio.front();
                // Outside timed play the clock does not move: the pictures shown set the pace.
                const QDateTime clock = m_pOwner->IsTimedPlay() ? m_pOwner->GetClockTime() : m_lastPicture;
                // An invalid reference gives 0 here, so every audio item goes.
                if (clock.msecsTo(front.time) > kAudioLeadMs)
                    break;
                m_pOwner->Process(front.frame, m_pOwner->IsCheckTimePlay());
                delete front.frame;
                m_audio.pop_front();
            }
        }

        CPlaybackItem item;
        {
            QWriteLocker locker(&m_videoLock);
            if (m_video.empty())
                return false;
            item = m_video.front();
            if (m_bTimeCheck && !item.sequence && m_pOwner->IsTimedPlay()) {
                const QDateTime due = item.time.addMSecs(-kVideoLeadMs);
                if (m_pOwner->GetClockTime() < due)
                    return false;
            }
            m_video.pop_front();
        }

        while (!m_pOwner->Process(item.frame, m_pOwner->IsCheckTimePlay()))
            QThread::msleep(1);
        if (item.picture) {
            QWriteLocker locker(&m_audioLock);
            m_lastPicture = item.time;
        }
        NotifyMessage(1, reinterpret_cast<unsigned long long>(this), reinterpret_cast<unsigned long long>(&item),
                      false);
        if (item.frame) {
            // Nobody took the copy (no owner handler registered): it must not leak.
            delete item.frame;
            item.frame = nullptr;
        }
        if (item.picture)
            return true;
    }
}

bool CPlaybackQueue::HasDueFrame(const QDateTime &clock)
{
    {
        // Audio pacing stays the pass's own business.
        QReadLocker locker(&m_audioLock);
        if (!m_audio.empty())
            return true;
    }
    QReadLocker locker(&m_videoLock);
    if (m_video.empty())
        return false;
    const CPlaybackItem &front = m_video.front();
    return !m_bTimeCheck || front.sequence || !(clock < front.time.addMSecs(-kVideoLeadMs));
}

QDateTime CPlaybackQueue::GetFrontTime()
{
    QReadLocker locker(&m_videoLock);
    return m_video.empty() ? EmptyTime() : m_video.front().time;
}

int CPlaybackQueue::GetSize()
{
    QReadLocker locker(&m_videoLock);
    return int(m_video.size());
}

void CPlaybackQueue::ClearQueue()
{
    {
        QWriteLocker locker(&m_videoLock);
        for (CPlaybackItem &item : m_video)
            delete item.frame;
        m_video.clear();
    }
    {
        QWriteLocker locker(&m_audioLock);
        for (CPlaybackItem &item : m_audio)
            delete item.frame;
        m_audio.clear();
        m_lastPicture = QDateTime();
    }
    // A pass may be decoding a frame it took before the clear; once drawn, that frame sets the
    // play time to its own. The caller moves the play elsewhere next (a jump, a new speed or
    // direction): nothing of what was queued may be drawn after it has.
    QMutexLocker pass(&m_dispatchLock);
}

QDateTime CPlaybackQueue::GetLastPictureTime()
{
    QReadLocker locker(&m_audioLock);
    return m_lastPicture;
}

unsigned int CPlaybackQueue::GetNextSeqNumber()
{
    QMutexLocker locker(&m_seqLock);
    return unsigned(++m_nSeq);
}

void CPlaybackQueue::ResetSeqNumber()
{
    QMutexLocker locker(&m_seqLock);
    m_nSeq = 0;
}

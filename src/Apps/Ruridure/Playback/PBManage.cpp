/*
 * Keeps the state, speed, direction and time of one playback and turns commands into session
 * calls. The setters store a value atomically or under its lock and notify afterwards. Play and
 * step commands use the session's stream when playback is initialized and otherwise connect one at
 * the current play time. Frames move the time through SetPlaybackTimeOfFrame, while the session's
 * own notices arrive in OnKrsNotification and can only start or pause the state.
 */
#include "PBManage.h"

#include "XDIManage.h"
#include "XDISearchStream.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlaybackEngine, "ruridure.playback", QtWarningMsg)

namespace {

// State 0 is stopped, and the pause bit sits on top of a direction: 4 plays forward, 0x10004 is
// paused forward.
bool IsPlaying(int state)
{
    return state != 0 && !(state & CPBManage::kPaused);
}

QDateTime NowAsWallClock()
{
    // The local wall clock relabelled, not converted.
    const QDateTime now = QDateTime::currentDateTime();
    // At 15:30 local time this gives 15:30 marked as UTC, whatever the time zone.
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

} // namespace

CPBManage::CPBManage(PLAYBACK_MANAGE_TYPE kind)
    : m_eKind(kind)
    , m_link(std::make_shared<CPBManageLink>())
    , m_playTime(NowAsWallClock())
{
    m_link->engine = this;
    m_strThreadName = QStringLiteral("PBManageNotifier");
    Notify(8, static_cast<unsigned long long>(-1));
}

CPBManage::~CPBManage()
{
    CXDIManage *session = m_pMainSession.load();
    // The handler is removed before the disconnect below, so that a notice raised by it does not
    // come back into an engine being destroyed.
    if (session)
        session->UnregisterHandlerCore(reinterpret_cast<unsigned long long>(&CPBManage::OnKrsNotification));
    if (GetPBState() != 0)
        Disconnect();
    if (session)
        session->DetachEngine(this);
    {
        // Waits for the streams' threads that are using the engine right now.
        QMutexLocker locker(&m_link->lock);
        // Cleared before the wait: a use that starts now gets null and is not counted, so the
        // number of users can only fall.
        m_link->engine = nullptr;
        while (m_link->users > 0)
            m_link->idle.wait(&m_link->lock);
    }
    Notify(9);
}

void CPBManage::Notify(unsigned int id, unsigned long long value, bool queued)
{
    NotifyMessage(id, reinterpret_cast<unsigned long long>(this), value, queued);
}

int CPBManage::GetPBState()
{
    QMutexLocker locker(&m_stateLock);
    return m_nState;
}

bool CPBManage::ChangeState(int state)
{
    {
        // The inner scope ends before Notify. A handler that calls GetPBState would otherwise
        // block on this lock, which is not recursive.
        QMutexLocker locker(&m_stateLock);
        if (m_nState == state)
            return false;
        m_nState = state;
    }
    Notify(1);
    return true;
}

void CPBManage::SetPBState(int state)
{
    ChangeState(state);
}

void CPBManage::AddPauseBit()
{
    ChangeState(GetPBState() | kPaused);
}

void CPBManage::SetDirectionNotify(bool forward)
{
    // The exchange stores and compares in one step, so of two threads setting the same new value
    // only one sends the notice.
    if (m_bDirection.exchange(forward) != forward)
        Notify(4);
}

void CPBManage::SetSpeedNotify(int speed)
{
    if (m_nSpeed.exchange(speed) != speed)
        Notify(2);
}

void CPBManage::SetMainSession(CXDIManage *session)
{
    CXDIManage *old = m_pMainSession.load();
    if (old == session)
        return;
    if (old) {
        old->UnregisterHandlerCore(reinterpret_cast<unsigned long long>(&CPBManage::OnKrsNotification));
        old->DetachEngine(this);
    }
    m_pMainSession.store(session);
    if (session) {
        session->RegisterHandlerCore(reinterpret_cast<unsigned long long>(&CPBManage::OnKrsNotification),
                                     MESSAGE_HANDLER_TYPE_3PARAM, reinterpret_cast<unsigned long long>(this));
        // The session lets the engine go when it is destroyed first.
        session->AttachEngine(this);
    }
    Notify(10);
}

bool CPBManage::Connect(QDateTime start, IRenderTarget *, PLAYBACK_DIRECTION direction)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return false;
    // Set before connecting: a notice 0 that arrives meanwhile turns a state of 0 into paused
    // forward, but leaves this one alone.
    if (direction == PLAYBACK_DIRECTION_FORWARD)
        ChangeState(kStateForward);
    else if (direction == PLAYBACK_DIRECTION_BACKWARD)
        ChangeState(kStateBackward);
    const bool connected
        = !session->ConnectPlaybackStream(this, m_pCallback, start, direction, 7, m_nOverlapID).isNull();
    if (connected) {
        if (direction == PLAYBACK_DIRECTION_NONE)
            ChangeState(kStateForward | kPaused);
        SetPlaybackTimeCore(start, true);
        return true;
    }
    // A failed play keeps its direction and gains the pause bit: forward ends as 0x10004, not as
    // 0.
    if (direction == PLAYBACK_DIRECTION_FORWARD || direction == PLAYBACK_DIRECTION_BACKWARD)
        AddPauseBit();
    return false;
}

bool CPBManage::ConnectAtPlayTime(PLAYBACK_DIRECTION direction)
{
    return Connect(GetPlaybackTime(), nullptr, direction);
}

QDateTime CPBManage::GetPlaybackTime()
{
    QMutexLocker locker(&m_timeLock);
    return m_playTime;
}

void CPBManage::Disconnect()
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return;
    session->DisconnectPlaybackStream();
    ChangeState(0);
    SetDirectionNotify(true);
    // The reset flag is raised around notification 3, so its handlers can see that the id was
    // cleared here.
    if (m_nOverlapID != -1) {
        m_nOverlapID = -1;
        m_bOverlapReset = true;
        Notify(3);
    }
    m_bOverlapReset = false;
    session->RemovePlaybackDeviceAll();
    Notify(8, static_cast<unsigned long long>(-1));
    SetSpeedNotify(0);
}

bool CPBManage::Forward(int speed)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return false;
    if (session->IsPlaybackInitialized())
        return DoPlay(true, speed);
    return ConnectAtPlayTime(PLAYBACK_DIRECTION_FORWARD);
}

bool CPBManage::Backward(int speed)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return false;
    if (session->IsPlaybackInitialized())
        return DoPlay(false, speed);
    return ConnectAtPlayTime(PLAYBACK_DIRECTION_BACKWARD);
}

bool CPBManage::DoPlay(bool forward, int speed)
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return false;
    SetSpeedNotify(speed);
    SetDirectionNotify(forward);
    ChangeState(forward ? kStateForward : kStateBackward);
    return forward ? session->ForwardPlay(speed) : session->BackwardPlay(speed);
}

bool CPBManage::Pause(bool flag)
{
    CXDIManage *session = m_pMainSession.load();
    const int state = GetPBState();
    if (!session || state == 0 || (state & kPaused))
        return false;
    AddPauseBit();
    if (m_nSpeed.load() != 0)
        SetSpeedNotify(0);
    return session->Pause(flag);
}

bool CPBManage::Resume()
{
    CXDIManage *session = m_pMainSession.load();
    const int state = GetPBState();
    if (!session || !(state & kPaused))
        return false;
    // Only the pause bit goes: 0x10002 becomes 2, so playback resumes in the direction it was
    // paused in.
    ChangeState(state & ~kPaused);
    return session->Resume();
}

void CPBManage::Speed(int step)
{
    SetSpeedNotify(step);
    if (CXDIManage *session = m_pMainSession.load())
        session->SetPlaybackSpeed(step, GetPBState() == kStateForward);
}

void CPBManage::StepForward()
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return;
    // An open stream is paused first if it plays; without one, connecting with no direction leaves
    // a paused state. A failed connection ends the step before any step notice. StepBackward
    // follows the same order.
    if (session->IsPlaybackInitialized()) {
        if (IsPlaying(GetPBState()))
            Pause(true);
    } else if (!ConnectAtPlayTime(PLAYBACK_DIRECTION_NONE)) {
        return;
    }
    SetDirectionNotify(true);
    Notify(5);
    session->StepForward();
}

void CPBManage::StepBackward()
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return;
    if (session->IsPlaybackInitialized()) {
        if (IsPlaying(GetPBState()))
            Pause(true);
    } else if (!ConnectAtPlayTime(PLAYBACK_DIRECTION_NONE)) {
        return;
    }
    SetDirectionNotify(false);
    Notify(5);
    session->StepBackward();
}

void CPBManage::TimeJump(int year, int month, int day, int hour, int minute, int second)
{
    const QDateTime t(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    QMutexLocker jump(&m_jumpLock);
    CXDIManage *session = m_pMainSession.load();
    if (!session) {
        SetPlaybackTimeCore(t, true);
        return;
    }
    // Before the notice: nothing decoded for the place left may move the time after it.
    NewPlayGeneration();
    // Unfiltered, so that a jump 10 seconds back during forward play still sends notification 0.
    SetPlaybackTimeCore(t, false);
    Notify(6);
    if (session->IsPlaybackInitialized())
        session->TimeJump(year, month, day, hour, minute, second, m_nOverlapID);
    else
        ConnectAtPlayTime(PLAYBACK_DIRECTION_NONE);
}

void CPBManage::TimeJumpDateTime(const QDateTime &time)
{
    // Milliseconds are dropped on the way: 10:00:05.700 seeks to 10:00:05.
    TimeJump(time.date().year(), time.date().month(), time.date().day(), time.time().hour(), time.time().minute(),
             time.time().second());
}

void CPBManage::JumpToPlayTime()
{
    // Taken before the time is read: a jump on another thread is either complete by then, or waits
    // until this seek has been sent.
    QMutexLocker jump(&m_jumpLock);
    QDateTime at = GetPlaybackTime();
    at.setTimeSpec(Qt::UTC);
    TimeJumpDateTime(at);
}

unsigned int CPBManage::PlayGeneration()
{
    QMutexLocker locker(&m_timeLock);
    return m_playGeneration;
}

void CPBManage::NewPlayGeneration()
{
    QMutexLocker locker(&m_timeLock);
    ++m_playGeneration;
}

void CPBManage::SetPlaybackTimeCore(QDateTime time, bool filter)
{
    SetPlaybackTime(time, filter, nullptr);
}

bool CPBManage::SetPlaybackTimeOfFrame(QDateTime time, unsigned int generation)
{
    return SetPlaybackTime(time, true, &generation);
}

bool CPBManage::SetPlaybackTime(QDateTime time, bool filter, const unsigned int *generation)
{
    {
        QMutexLocker locker(&m_timeLock);
        if (generation && *generation != m_playGeneration)
            return false;
        // Compared in whole seconds: further frames of the same second leave the stored time as it
        // is and send nothing.
        if (time.toTime_t() == m_playTime.toTime_t())
            return true;
        if (filter) {
            // This takes the state lock inside the time lock. Code that holds the state lock must
            // not take the time lock, or two threads could block each other.
            const int state = GetPBState();
            const qint64 delta = m_playTime.secsTo(time);
            // Small steps against the play direction are stored without a notice: forward from
            // 12:00:10 to 12:00:07 gives -3 and stays quiet, while -60 is announced. A paused
            // state such as 0x10004 equals neither constant, so its changes are announced.
            if ((state == kStateBackward && delta > 0 && delta <= 59)
                || (state == kStateForward && delta < 0 && delta >= -59)) {
                m_playTime = time;
                return true;
            }
        }
        m_playTime = time;
    }
    Notify(0);
    return true;
}

void CPBManage::Preview()
{
    if (CXDIManage *session = m_pMainSession.load())
        session->Preview();
}

void CPBManage::RemovePlaybackDevice(unsigned long tile, bool keep)
{
    if (CXDIManage *session = m_pMainSession.load())
        session->RemovePlaybackDevice(tile, keep);
}

void CPBManage::RemovePlaybackDeviceAll()
{
    if (CXDIManage *session = m_pMainSession.load())
        session->RemovePlaybackDeviceAll();
}

int CPBManage::GetFrameQueueSize()
{
    CXDIManage *session = m_pMainSession.load();
    if (!session)
        return 0;
    // The shared pointer keeps the stream alive during the query.
    const QSharedPointer<CXDISearchStream> stream = session->GetPlaybackStream();
    return stream ? int(stream->GetQueueSize()) : 0;
}

void CPBManage::Refresh(int tile)
{
    if (m_pMainSession.load())
        Notify(7, static_cast<unsigned long long>(tile), true);
}

void CPBManage::OnKrsNotification(unsigned int id, unsigned long long, unsigned long long user)
{
    auto *self = reinterpret_cast<CPBManage *>(user);
    if (!self)
        return;
    // Notice 0 lifts a stopped engine to paused forward and leaves any other state alone. Notices
    // 1 and 2 pause an engine that is not stopped; one at 0 stays at 0.
    if (id == 0) {
        if (self->GetPBState() == 0)
            self->ChangeState(kStateForward | kPaused);
    } else if (id == 1 || id == 2) {
        if (self->GetPBState() != 0)
            self->AddPauseBit();
    }
}

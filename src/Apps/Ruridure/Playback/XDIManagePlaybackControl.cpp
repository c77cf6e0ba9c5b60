// Play commands and record queries on a session's open playback connection.
#include "SessionLog.h"
#include "XDIManage.h"
#include "XDISearchMessageCallback.h"

#include "PBManage.h"
#include "XDISearchStream.h"

#include "vistaro/MediaTypes.h"

namespace {

// Turns play commands into calls on the session's search adapter, taking the current time and
// default speed from the playback engine. A play, pause, step, seek or jump passes CanPlay first,
// while record status queries ask only for an initialised playback and get their data through the
// search callback. Resume and the overloads without a speed end in ForwardPlay(int) or
// BackwardPlay(int), which stamp the adapter's PlayTime before sending. Speed changes and time
// jumps also empty the playback stream's queues, under m_playbackLock, so that frames of the old
// position are not shown.
bool IsPlaying(int state)
{
    return state != 0 && !(state & CPBManage::kPaused);
}

} // namespace

bool CXDIManage::CanPlay()
{
    // A command to a search object that is not connected goes nowhere: the caller must hear so.
    return IsPlaybackInitialized() && m_searchAdapter.IsConnected();
}

bool CXDIManage::ForwardPlay(int speed)
{
    if (!CanPlay())
        return false;
    // Without an engine the command still goes out, with whatever PlayTime the adapter last had.
    CPBManage *engine = GetPBManage();
    if (engine)
        m_searchAdapter.PlayTime = engine->GetPlaybackTime();
    // The resume flag serves one forward play: flow control sets it just before calling Resume,
    // and it is cleared here so that a later play is not taken for a resume.
    m_searchAdapter.ForwardPlay(AdjustPlaybackSpeed(speed), m_bResume.load());
    m_bResume.store(false);
    return true;
}

bool CXDIManage::BackwardPlay(int speed)
{
    if (!CanPlay())
        return false;
    CPBManage *engine = GetPBManage();
    if (engine)
        m_searchAdapter.PlayTime = engine->GetPlaybackTime();
    m_searchAdapter.BackwardPlay(AdjustPlaybackSpeed(speed));
    return true;
}

bool CXDIManage::ForwardPlay()
{
    // Speed 1 stands in when there is no engine to ask. If playback is not initialised, the
    // overload called next refuses the command in CanPlay.
    CPBManage *engine = IsPlaybackInitialized() ? GetPBManage() : nullptr;
    return ForwardPlay(engine ? engine->m_nSpeed.load() : 1);
}

bool CXDIManage::BackwardPlay()
{
    CPBManage *engine = IsPlaybackInitialized() ? GetPBManage() : nullptr;
    return BackwardPlay(engine ? engine->m_nSpeed.load() : 1);
}

bool CXDIManage::SetPlaybackSpeed(int speed, bool forward)
{
    if (!CanPlay())
        return false;
    const bool result = forward ? ForwardPlay(speed) : BackwardPlay(speed);
    // The command goes first and the clear second, so frames queued at the old speed are dropped.
    // The lock is taken only now, after the plug-in call has returned.
    QMutexLocker locker(&m_playbackLock);
    if (const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream())
        stream->ClearBuffer();
    return result;
}

int CXDIManage::GetPlaybackSpeed()
{
    // This is the engine's own speed, not the adjusted one sent to the device; SetPlaybackSpeed
    // does not write it.
    CPBManage *engine = IsPlaybackInitialized() ? GetPBManage() : nullptr;
    return engine ? engine->m_nSpeed.load() : 1;
}

bool CXDIManage::Pause(bool useTime)
{
    if (!CanPlay())
        return false;
    CPBManage *engine = GetPBManage();
    // Only the adapter is told to stop. Nothing here changes the engine's state, which Resume
    // reads later to find the direction; without an engine the time passed is invalid.
    m_searchAdapter.StopPlay(engine ? engine->GetPlaybackTime() : QDateTime(), useTime);
    return true;
}

bool CXDIManage::Resume()
{
    CPBManage *engine = nullptr;
    {
        // The lock covers the look-up alone and is released before the play command is sent.
        QMutexLocker locker(&m_playbackLock);
        if (!IsPlaybackInitialized())
            return false;
        engine = GetPBManage();
    }
    if (!engine)
        return false;
    // The whole state value is compared, so a stopped engine, or a state that is neither plain
    // direction, sends nothing and returns false.
    const int state = engine->GetPBState();
    if (state == CPBManage::kStateBackward)
        return BackwardPlay(engine->m_nSpeed.load());
    if (state == CPBManage::kStateForward)
        return ForwardPlay(engine->m_nSpeed.load());
    return false;
}

bool CXDIManage::StepForward()
{
    if (!CanPlay())
        return false;
    CPBManage *engine = GetPBManage();
    // The step starts from the engine's time. The adapter gets a pointer to this local copy, and
    // nothing it writes there is read back.
    QDateTime time = engine ? engine->GetPlaybackTime() : QDateTime();
    m_searchAdapter.NextStep(&time);
    return true;
}

bool CXDIManage::StepBackward()
{
    if (!CanPlay())
        return false;
    CPBManage *engine = GetPBManage();
    QDateTime time = engine ? engine->GetPlaybackTime() : QDateTime();
    m_searchAdapter.PreviousStep(&time);
    return true;
}

bool CXDIManage::GoToFirst()
{
    if (!CanPlay())
        return false;
    m_searchAdapter.SeekFirst();
    return true;
}

bool CXDIManage::GoToLast()
{
    if (!CanPlay())
        return false;
    m_searchAdapter.SeekLast();
    return true;
}

bool CXDIManage::Preview()
{
    if (!IsPlaybackInitialized())
        return false;
    if (CPBManage *engine = GetPBManage())
        engine->GetPBState();
    return false;
}

bool CXDIManage::TimeJump(int year, int month, int day, int hour, int minute, int second, int overlapID)
{
    if (!CanPlay())
        return false;
    // The engine's times are marked as UTC in Qt but carry the recorder's wall-clock fields.
    const QDateTime target(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    // The section is chosen before the seek, so that the seek lands in the recording meant by
    // overlapID where several cover the same time.
    m_searchAdapter.SelectOverlappedSection(target, overlapID);
    CPBManage *engine = GetPBManage();
    if (!engine)
        return false;
    if (IsPlaying(engine->GetPBState()))
        Pause(true);
    // The second argument is true when the engine is not playing. Pause above spoke to the adapter
    // only, so the state is read afresh here and again below.
    m_searchAdapter.Seek(target, !IsPlaying(engine->GetPBState()));
    engine->SetPlaybackTimeCore(target, true);
    if (IsPlaying(engine->GetPBState())) {
        {
            // Resume takes this same lock, so the inner block must release it first.
            QMutexLocker locker(&m_playbackLock);
            if (const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream())
                stream->ClearBuffer();
        }
        // A frame of the place left, drawn before the clear, set the time back to its own (and
        // said so): the target again, said whatever the direction (nothing when it stands).
        engine->SetPlaybackTimeCore(target, false);
        Resume();
    }
    return true;
}

bool CXDIManage::GetOverlapIDs(QDateTime &time, std::vector<int> *ids)
{
    QMutexLocker locker(&m_playbackLock);
    if (!ids)
        return false;
    // Cleared before the query, so a failed one leaves an empty list, not old IDs.
    ids->clear();
    CXDISearchOverlappedInfoParam record;
    const bool ok = m_searchAdapter.GetOverlappedInfo(time, &record, false);
    if (ok) {
        for (unsigned char id : record.OverlappedIDs)
            ids->push_back(int(id));
    }
    return ok;
}

bool CXDIManage::requestRangeRec1MinInfo(QDateTime time, int range)
{
    if (!IsPlaybackInitialized())
        return false;
    // The result covers the request only; the records come through OnDeviceRec1MinInfo. A negative
    // range would wrap: unsigned(-1) is 4294967295.
    return m_searchAdapter.GetRecordStatus(XDI_RECORD_STATUS_UNIT_V9_1MIN, time, unsigned(range));
}

bool CXDIManage::requestRangeRec30MinInfo(QDateTime time, int range)
{
    if (!IsPlaybackInitialized())
        return false;
    return m_searchAdapter.GetRecordStatus(XDI_RECORD_STATUS_UNIT_V9_30MIN, time, unsigned(range));
}

bool CXDIManage::requestRangeRec1DayInfo(QDateTime time, int range)
{
    if (!IsPlaybackInitialized())
        return false;
    return m_searchAdapter.GetRecordStatus(XDI_RECORD_STATUS_UNIT_V9_1DAY, time, unsigned(range));
}

bool CXDIManage::RequestThumbnail(int channel, QDateTime time, unsigned long long request, int value)
{
    // The picture itself comes through OnXDISearchStreamCore, which hands it to the search
    // callback.
    return m_searchAdapter.requestThumbnail(channel, time, request, value) != 0;
}

unsigned long long CXDIManage::GetExportEstimate(std::list<int> *channels, QDateTime &start, QDateTime &end,
                                                 bool useStartDst, bool useEndDst, int overlapID, bool includeViewer,
                                                 unsigned int formats, bool stream1)
{
    m_searchAdapter.OverlapID = overlapID;
    // Taken before the call, since the answer is counted on arrival. If 5 is still 5 afterwards,
    // the unknown size is reported; if it became 6, the callback has already had the real one.
    const unsigned int answered = m_nExportSizeAnswers.load();
    const unsigned long long result = m_searchAdapter.CalcExportDataSize(
        channels, start, end, useStartDst, useEndDst, overlapID, includeViewer, (formats & 2) != 0, stream1);
    // The plug-in answers within its call or never (a camera's gives no estimate; a recorder's gives
    // none when it is down or silent): the dialog would show "Requesting..." for ever.
    if (m_nExportSizeAnswers.load() == answered)
        WithSearchCallback(
            [this](XDISearchMessageCallback *callback) { callback->OnExportSize(this, kUnknownExportSize); });
    return result;
}

unsigned long long CXDIManage::GetExportSize(std::list<int> *channels, QDateTime &start, QDateTime &end,
                                             bool useStartDst, bool useEndDst, int overlapID, bool includeViewer,
                                             unsigned int formats)
{
    // The export has an adapter of its own, so its overlap choice leaves the search adapter's
    // alone. No unknown size is reported from here.
    m_exportAdapter.OverlapID = overlapID;
    return m_exportAdapter.CalcDataSize(channels, start, end, useStartDst, useEndDst, overlapID, includeViewer,
                                        (formats & 2) != 0);
}

bool CXDIManage::setPlaybackFisheyeFiler(int tile, int filter, QString option)
{
    // The UTF-8 bytes last only until this call ends. Without a stream nothing is set, and the
    // result is still true.
    if (const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream())
        stream->SetVideoFilter(tile, unsigned(filter), option.toUtf8().constData());
    return true;
}

int CXDIManage::getPlaybackFisheyeFiler(int tile)
{
    const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream();
    return stream ? int(stream->GetVideoFilter(tile)) : 0;
}

void CXDIManage::setPlaybackFishEyeControl(int tile, _FISHEYE_CONTROL *control)
{
    if (const QSharedPointer<CXDISearchStream> stream = GetPlaybackStream())
        stream->SetFisheyeControl(tile, control);
}

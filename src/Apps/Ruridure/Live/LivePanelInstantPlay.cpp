/*
 * Replays a device's recent recording inside its live tile, giving the tile an engine and a device
 * session of its own. slotInstantPlayback sets both up; the session then reports the recorded
 * range on its own thread, and placeInstantPlayback, queued to the GUI thread, sets the time bar,
 * asks for the jump and starts the replay. Two timers run while an engine exists, one moving the
 * bar, one fetching recording marks. m_lockPBManage guards the engine maps and m_mtRecInfo the
 * recording data; code that holds both takes m_lockPBManage first, an order to keep against
 * deadlock.
 */
#include "LivePanel.h"
#include "Policy/Authority.h"
#include "TimeJumpDialog.h"

#include "Config/GlobalConfig.h"
#include "Playback/PBManage.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/DXAULogInDlg.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include "Framework/XDISearchRecords.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>

#include <list>

namespace {
Q_LOGGING_CATEGORY(lcInstPlay, "ruridure.live.instantplay", QtInfoMsg)

// The bar shows one hour.
constexpr qint64 kBarSpanMs = 3600000;

// Drops seconds and milliseconds: 10:15:42.300 loses 42000 ms and 300 ms and becomes 10:15:00.000.
QDateTime wholeMinute(const QDateTime &t)
{
    const QTime time = t.time();
    return t.addMSecs(-qint64(time.second()) * 1000 - time.msec());
}

// The display keeps the minute marks as bytes: the first minute's seconds since 1970 (8 bytes,
// little-endian), then one byte per minute, 1 recorded.
QByteArray packMinutes(const std::map<unsigned long long, bool> &minutes)
{
    QByteArray bytes;
    // Without minutes there is no first minute to write, so the result is empty, not even the
    // eight header bytes.
    if (minutes.empty())
        return bytes;
    // The map is ordered by time, so its first key is the earliest minute.
    const unsigned long long first = minutes.begin()->first;
    // The lowest byte goes first: 0x0102 is written as 02 01 followed by six zero bytes.
    for (int i = 0; i < 8; ++i)
        bytes.append(char((first >> (8 * i)) & 0xff));
    // A mark carries no time, only its place, so the keys must follow each other by 60 seconds
    // without gaps, as GetRecInfo fills them. Three minutes give 8 + 3 = 11 bytes.
    for (const auto &minute : minutes)
        bytes.append(minute.second ? '\1' : '\0');
    return bytes;
}
} // namespace

namespace REZEZIVED2 {

// ---- Engines by tile ----------------------------------------------------------------------------

QSharedPointer<CPBManage> LivePanel::CreatePBManage(int tile)
{
    {
        // A tile that already has an engine gets that one back, and its key and the timers stay as
        // they are.
        QReadLocker locker(&m_lockPBManage);
        if (QSharedPointer<CPBManage> engine = m_mapPBManage.value(tile))
            return engine;
    }
    QSharedPointer<CPBManage> engine(new CPBManage(PLAYBACK_MANAGE_DEFAULT));
    int count = 0;
    {
        QWriteLocker locker(&m_lockPBManage);
        m_mapPBManage.insert(tile, engine);
        // The device key is stored beside the engine so that CheckInstPlayChannel can compare it
        // under this lock.
        m_mapPBKey.insert(tile, GetDeviceID(tile));
        count = m_mapPBManage.size();
    }
    // The first engine starts both timers, twice a second for the bar and every 30 seconds for the
    // marks; DeletePBManage stops them with the last.
    if (count == 1) {
        m_timeBarTimer.start(500);
        m_recInfoTimer.start(30000);
    }
    return engine;
}

// Gives null for a tile that plays nothing back. The returned pointer keeps the engine alive after
// the lock is released, even if the tile is closed meanwhile.
QSharedPointer<CPBManage> LivePanel::GetPBManage(int tile)
{
    QReadLocker locker(&m_lockPBManage);
    return m_mapPBManage.value(tile);
}

void LivePanel::DeletePBManage(int tile)
{
    // Declared outside the locked block, so that dropping the last reference does not destroy the
    // engine while the write lock is held.
    QSharedPointer<CPBManage> engine;
    bool empty = false;
    {
        QWriteLocker locker(&m_lockPBManage);
        engine = m_mapPBManage.take(tile);
        m_mapPBKey.remove(tile);
        empty = m_mapPBManage.isEmpty();
    }
    if (!engine)
        return;
    // Out of the map first, then let the session go without the lock: its plug-in threads may be
    // in a report that waits for the read lock, and the disconnect waits for them.
    CXDIManage *session = engine->GetMainSession();
    // The session is disconnected first, so that its threads have finished with it before it is
    // deleted.
    if (session)
        session->Disconnect();
    // Somebody may still hold the engine through GetPBManage; it must forget the session before
    // that is deleted.
    engine->SetMainSession(nullptr);
    // The panel owns this session: slotInstantPlayback created it with new, and the engine has
    // only a plain pointer.
    delete session;
    if (empty) {
        m_timeBarTimer.stop();
        m_recInfoTimer.stop();
        QMutexLocker locker(&m_mtRecInfo);
        m_mapLastRecTime.remove(tile);
    }
}

// The caller must hold m_lockPBManage. The pointer is compared and not followed, so a session that
// is already gone may be asked about; it gives -1, as null does.
int LivePanel::tileOfSessionLocked(const CXDIManage *session) const
{
    if (!session)
        return -1;
    for (auto it = m_mapPBManage.cbegin(); it != m_mapPBManage.cend(); ++it) {
        if (it.value() && it.value()->GetMainSession() == session)
            return it.key();
    }
    return -1;
}

bool LivePanel::CheckInstPlayChannel(int tile, QSharedPointer<DEVICE_INFO> &device)
{
    return device && CheckInstPlayChannel(tile, device->GetGuid());
}

bool LivePanel::CheckInstPlayChannel(int tile, const QString &deviceKey)
{
    // The key kept with the engine, not the tile table: the GUI thread writes that one.
    QReadLocker locker(&m_lockPBManage);
    if (!m_mapPBManage.contains(tile))
        return false;
    const QString key = m_mapPBKey.value(tile);
    // An empty stored key matches nothing, not even an empty argument, so a tile without a device
    // is not taken for a playback tile.
    return !key.isEmpty() && key == deviceKey;
}

// ---- Start and close ----------------------------------------------------------------------------

QSharedPointer<CPBManage> LivePanel::CreateInstantEngine(int tile, CXDIManage *session,
                                                         const QSharedPointer<DEVICE_INFO> &device,
                                                         std::list<_PLAYBACKDEVICEINFO> &devices)
{
    const QSharedPointer<CPBManage> engine = CreatePBManage(tile);
    // This link is how tileOfSessionLocked finds the tile, so it must stand before the session
    // starts to report; otherwise its reports are dropped.
    engine->SetMainSession(session);
    engine->SetDisplayControl(this);
    {
        QMutexLocker locker(&m_mtRecInfo);
        // Closing a tile leaves a null entry behind, so the value is tested and not just the
        // presence of the key.
        if (!m_mapRecInfo.value(tile))
            m_mapRecInfo.insert(tile, QSharedPointer<CInstPlayRecord>::create());
    }
    _PLAYBACKDEVICEINFO entry;
    entry.nDisplayChannel = tile;
    entry.strDeviceKey = device->GetGuid();
    devices.push_back(entry);
    return engine;
}

// Starts the replay in a tile that shows a device with a live session, which supplies the type,
// key and model for the new one. Nothing changes in the tile when either is missing.
void LivePanel::slotInstantPlayback(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    if (!m_pDisplay || !GetDevice(tile, device) || !device)
        return;
    CXDIManage *live = SessionOf(device);
    if (!live)
        return;
    // A new start on a tile that already plays back lets go of the old engine and its session.
    if (GetPBManage(tile))
        slotCloseInstantPlayback(tile);

    // A further login to the device, outside the registry: with the live session's id, its
    // refusal or loss would be taken for the device's.
    auto *session = new CXDIManage(-1, live->GetDeviceType(), live->GetDeviceKey(), live->GetModelID(),
                                   GetXDIManager()->GetGlobalConfig(), false);
    m_pDisplay->SetEnableInstPlay(tile, true);
    // Removes the last live picture, which would otherwise stand there as if it were recorded.
    m_pDisplay->ClearVideo(tile);

    std::list<_PLAYBACKDEVICEINFO> devices;
    const QSharedPointer<CPBManage> engine = CreateInstantEngine(tile, session, device, devices);

    const int type = m_pConfig ? m_pConfig->GetPBStreamType() : 0;
    if (type == XDI_PLAYBACK_STREAM_AUTO) {
        // With the automatic choice one to four views replay the first stream; more views, or a
        // count of 0, take the second: 4 gives first, 9 gives second.
        const int views = m_pDisplay->GetViewCount(GetViewLayout());
        session->SetPlaybackStreamType(views == 0 || views > 4 ? XDI_PLAYBACK_STREAM_SECOND
                                                               : XDI_PLAYBACK_STREAM_FIRST);
    } else {
        session->SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE(type));
    }
    // Comes last, since the session's reports need the engine, its link and the tile's record to
    // be in place.
    session->PresetPlaybackDevice(engine.data(), this, &devices);
}

// Ends the tile's replay and gives it back to live pictures. It does nothing without an engine
// that has a session, so it may be called for a tile that plays nothing back.
void LivePanel::slotCloseInstantPlayback(int tile)
{
    const QSharedPointer<CPBManage> engine = GetPBManage(tile);
    if (!engine || !engine->GetMainSession())
        return;
    hide();
    // The engine stops before DeletePBManage takes its session away.
    engine->Disconnect();
    DeletePBManage(tile);
    {
        QMutexLocker locker(&m_mtRecInfo);
        // With the record null GetRecInfo returns false, so the marks of this replay are not drawn
        // for the next one.
        if (m_mapRecInfo.contains(tile))
            m_mapRecInfo[tile].reset();
    }
    if (m_pDisplay)
        m_pDisplay->SetEnableInstPlay(tile, false);
    show();
}

// Replays with the length m_nInstPlayLength already holds; the slots for fixed lengths below set
// it first.
void LivePanel::slotActInstantPlayback()
{
    QSharedPointer<DEVICE_INFO> device;
    const int tile = m_pDisplay ? m_pDisplay->GetSelect() : -1;
    if (GetDevice(tile, device) && device)
        slotInstantPlayback(tile);
}

void LivePanel::startInstantPlayback(int lengthMs)
{
    QSharedPointer<DEVICE_INFO> device;
    const int tile = m_pDisplay ? m_pDisplay->GetSelect() : -1;
    if (!GetDevice(tile, device) || !device)
        return;
    // Stored before the start because the position is worked out later, when the session reports
    // its range. The tiles of the panel share this one value.
    m_nInstPlayLength = lengthMs;
    slotInstantPlayback(tile);
}

// The length is in milliseconds: 60000 is one minute. The longest, 3600000, equals the span of the
// bar, so that replay begins at the bar's left end.
void LivePanel::slotActInstPlay1Min()
{
    startInstantPlayback(60000);
}
void LivePanel::slotActInstPlay2Min()
{
    startInstantPlayback(120000);
}
void LivePanel::slotActInstPlay3Min()
{
    startInstantPlayback(180000);
}
void LivePanel::slotActInstPlay5Min()
{
    startInstantPlayback(300000);
}
void LivePanel::slotActInstPlay10Min()
{
    startInstantPlayback(600000);
}
void LivePanel::slotActInstPlay30Min()
{
    startInstantPlayback(1800000);
}
void LivePanel::slotActInstPlay60Min()
{
    startInstantPlayback(3600000);
}

// ---- Controls -----------------------------------------------------------------------------------

namespace {
// The tile's engine when it has a device and a session to drive.
QSharedPointer<CPBManage> drivable(LivePanel *panel, const QSharedPointer<CPBManage> &engine, bool hasDevice)
{
    Q_UNUSED(panel)
    return hasDevice && engine && engine->GetMainSession() ? engine : QSharedPointer<CPBManage>();
}
} // namespace

// Pauses a replay that runs. A paused one goes on forward at speed 1, whatever speed or direction
// it had before.
void LivePanel::slotPlayPause(int tile, bool)
{
    QSharedPointer<DEVICE_INFO> device;
    const QSharedPointer<CPBManage> engine = drivable(this, GetPBManage(tile), GetDevice(tile, device) && device);
    if (!engine)
        return;
    if (engine->GetPBState() & CPBManage::kPaused) {
        engine->Forward(1);
        m_pDisplay->SetForwardSpeed(tile, 1);
    } else {
        engine->Pause(false);
    }
}

void LivePanel::slotFastForwardPlay(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    const QSharedPointer<CPBManage> engine = drivable(this, GetPBManage(tile), GetDevice(tile, device) && device);
    if (!engine)
        return;
    // A true GetDirection counts as forward here. Going forward already, each press adds one up to
    // 5 and then returns to 1: 3 becomes 4, 5 becomes 1. Coming from backward, it begins at 1.
    int speed = 1;
    if (engine->GetDirection()) {
        const int step = engine->m_nSpeed.load();
        speed = step < 5 ? step + 1 : 1;
    }
    engine->Forward(speed);
    m_pDisplay->SetForwardSpeed(tile, speed);
    qCDebug(lcInstPlay, "speed : %d", speed);
}

void LivePanel::slotFastBackwardPlay(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    const QSharedPointer<CPBManage> engine = drivable(this, GetPBManage(tile), GetDevice(tile, device) && device);
    if (!engine)
        return;
    int speed = 1;
    // The mirror of the forward case: the speed climbs only if the replay runs backward already.
    if (!engine->GetDirection()) {
        const int step = engine->m_nSpeed.load();
        speed = step < 5 ? step + 1 : 1;
    }
    engine->Backward(speed);
    m_pDisplay->SetBackwardSpeed(tile, speed);
    qCDebug(lcInstPlay, "speed : %d", speed);
}

void LivePanel::slotStepBackward(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    if (const QSharedPointer<CPBManage> engine = drivable(this, GetPBManage(tile), GetDevice(tile, device) && device))
        engine->StepBackward();
}

void LivePanel::slotStepForward(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    if (const QSharedPointer<CPBManage> engine = drivable(this, GetPBManage(tile), GetDevice(tile, device) && device))
        engine->StepForward();
}

// Export is not offered from a live tile.
void LivePanel::slotExport(int) { }

void LivePanel::slotTimeJump(int tile, QDateTime time)
{
    QSharedPointer<DEVICE_INFO> device;
    if (const QSharedPointer<CPBManage> engine = drivable(this, GetPBManage(tile), GetDevice(tile, device) && device))
        engine->TimeJumpDateTime(time);
}

void LivePanel::slotTimeJumpWidget(int tile, QDateTime time)
{
    if (!m_pDisplay || !GetPBManage(tile))
        return;
    // Before the device has placed the bar the tile has no time of its own yet: the dialog starts
    // where the playback does, the instant-playback length before now on the devices' wall clock,
    // not at a blank picker.
    if (!time.isValid()) {
        // The local date and time are relabelled as UTC without conversion. At 14:30:20 local time
        // with a length of 300000 the dialog opens at 14:25:00.
        const QDateTime now = QDateTime::currentDateTime();
        time = wholeMinute(QDateTime(now.date(), now.time(), Qt::UTC)).addMSecs(-qint64(m_nInstPlayLength));
    }
    auto *dialog = new UI::QTimeJumpDialog(this, time);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    // The dialog must outlive its closing, since the chosen time is read from it afterwards; it is
    // deleted by hand below.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setFocus(Qt::OtherFocusReason);
    // exec runs an event loop in which the display may go, so it is tested again.
    if (dialog->exec() == QDialog::Accepted && m_pDisplay) {
        const QDateTime chosen = dialog->GetDateTime();
        // The bar begins at the chosen time with its mark on it, and the signal then asks the
        // playback to follow.
        m_pDisplay->SetStartTimeBarTime(tile, chosen);
        m_pDisplay->SetCurTimeBar(tile, chosen);
        emit signalTimeJump(tile, chosen);
    }
    delete dialog;
}

void LivePanel::slotActInstPlayTimeJump()
{
    if (!m_pDisplay)
        return;
    const int tile = m_pDisplay->GetSelect();
    // The bar's time may still be invalid; slotTimeJumpWidget then picks a starting time itself.
    slotTimeJumpWidget(tile, m_pDisplay->GetCurTimeBar(tile));
}

void LivePanel::slotActInstPlayExit()
{
    if (m_pDisplay)
        slotCloseInstantPlayback(m_pDisplay->GetSelect());
}

void LivePanel::slotInstPlayContextMenu(QMouseEvent *event)
{
    if (!m_pConfig || !m_pInstPlayTileMenu || !m_pDisplay || !m_pConfig->IsLogined() || m_pConfig->IsProgramLocked())
        return;
    const int tile = m_pDisplay->GetSelect();
    if (GetDeviceID(tile).isEmpty())
        return;
    // The entries depend on the tile, the user's rights and the device, so the menu is filled anew
    // each time it opens.
    m_pInstPlayTileMenu->clear();
    if (GetPBManage(tile))
        m_pInstPlayTileMenu->addAction(m_pActInstPlayTimeJump);
    quint64 authority = 0;
    // Capture is offered only if the login's authority can be read and has bit value 16 set.
    if (GetLoginAuthority(authority) && HasAuthority(authority, 16))
        m_pInstPlayTileMenu->addAction(m_pActInstPlayCapture);
    // The display dewarps the replayed pictures as it does the live ones.
    const TySpDeviceInfo device = m_pConfig->GetDevice(GetDeviceID(tile));
    if (device && device->IsSupportFishEyeLens())
        addFisheyeMenu(tile, m_pInstPlayTileMenu);
    // No separator is put at the top when the exit entry stands alone.
    if (!m_pInstPlayTileMenu->actions().isEmpty())
        m_pInstPlayTileMenu->addSeparator();
    m_pInstPlayTileMenu->addAction(m_pActInstPlayExit);
    m_pInstPlayTileMenu->setMinimumWidth(185);
    // Without a mouse event the menu opens at the panel's top left corner.
    m_pInstPlayTileMenu->popup(mapToGlobal(event ? event->localPos().toPoint() : QPoint()));
}

// ---- Time bar and recording marks ---------------------------------------------------------------

void LivePanel::slotUpdateTimeBar()
{
    if (!m_pDisplay)
        return;
    // The read lock is held for the whole walk, so nothing called from it may take the write lock,
    // as CreatePBManage and DeletePBManage do.
    QReadLocker locker(&m_lockPBManage);
    for (auto it = m_mapPBManage.cbegin(); it != m_mapPBManage.cend(); ++it) {
        const int tile = it.key();
        const QSharedPointer<CPBManage> &engine = it.value();
        if (!engine)
            continue;
        const QDateTime t = engine->GetPlaybackTime();
        const int state = engine->GetPBState();
        // The bar is left alone while the user holds it with the mouse, while it is hidden, and
        // while the engine is idle or paused.
        if (!m_pDisplay->IsBgClick(tile) && !m_pDisplay->IsTimeBarClick(tile) && state != 0
            && !(state & CPBManage::kPaused) && m_pDisplay->IsVisibleTimeBar(tile) && t.isValid()) {
            const QDateTime start = m_pDisplay->GetStartTimeBarTime(tile);
            if (start.isValid()) {
                // The hour on show follows the playback. With a bar from 10:00:00, a time of
                // 09:50:00 makes it begin there, and 11:00:20 moves it to 10:00:20, with the mark
                // at the right end.
                if (t < start)
                    m_pDisplay->SetStartTimeBarTime(tile, t);
                else if (t >= start.addMSecs(kBarSpanMs))
                    m_pDisplay->SetStartTimeBarTime(tile, t.addSecs(-3600));
            }
            m_pDisplay->SetCurTimeBar(tile, t);
        }
        // The marks are refreshed even when the bar did not move, so they also appear in a paused
        // replay.
        std::map<unsigned long long, bool> minutes;
        if (GetRecInfo(tile, minutes))
            m_pDisplay->SetRecInfo(tile, packMinutes(minutes));
    }
}

// Turns the tile's stored report into one entry for each minute, keyed by seconds. Entries are
// added to the map without clearing it, so the caller passes an empty one. False means that there
// is no device, record or matching channel.
bool LivePanel::GetRecInfo(int tile, std::map<unsigned long long, bool> &out)
{
    QSharedPointer<DEVICE_INFO> device;
    if (!GetDevice(tile, device) || !device)
        return false;
    QMutexLocker locker(&m_mtRecInfo);
    const QSharedPointer<CInstPlayRecord> record = m_mapRecInfo.value(tile);
    if (!record)
        return false;
    // A session reports its own channel's minutes only: a single entry is the tile's channel.
    const int entries = int(record->channels.size());
    // A device on channel 5 reads entry 0 if the report has one channel only, and entry 5 if it
    // has several.
    const int ch = entries == 1 ? 0 : device->GetDeviceChannel();
    if (ch < 0 || ch >= entries)
        return false;
    unsigned long long s = record->start;
    const unsigned long long e = s + 3600ull * record->hours;
    // A report of zero hours counts as an answer without minutes: the result is true and the map
    // stays as it was.
    if (s >= e)
        return true;
    const std::vector<int> &minutes = record->channels[size_t(ch)];
    // Ends with the shorter of the two: 24 hours allow 1440 minutes, but a report with 600 values
    // gives 600.
    for (size_t i = 0; i < minutes.size() && s < e; ++i, s += 60)
        out[s] = minutes[i] != 0;
    return true;
}

void LivePanel::slotUpdateRecInfo()
{
    if (!m_pDisplay)
        return;
    QReadLocker locker(&m_lockPBManage);
    for (auto it = m_mapPBManage.cbegin(); it != m_mapPBManage.cend(); ++it) {
        bool reported = false;
        {
            QMutexLocker recLocker(&m_mtRecInfo);
            // A tile is asked for only after its session has reported a recorded range. The mutex
            // is released again before the engine is called.
            reported = m_mapLastRecTime.contains(it.key());
        }
        if (!reported || !it.value())
            continue;
        const QDateTime start = m_pDisplay->GetStartTimeBarTime(it.key());
        if (!start.isValid())
            continue;
        // Asks for 24 hours beginning 12 hours before the bar: a bar from 10:00 fetches 22:00 the
        // day before until 22:00, so moving along the bar for some hours still finds marks.
        const QDateTime time = wholeMinute(start).addSecs(-43200);
        qCDebug(lcInstPlay, "UpdateRecInfo:: %s", qPrintable(time.toString(Qt::ISODate)));
        it.value()->UpdateRangeRec1Min(time, 24);
    }
}

// ---- Session reports (the plug-in's network thread) ----------------------------------------------

void LivePanel::OnConnect(CXDIManage *) { }
void LivePanel::OnDisconnect(CXDIManage *) { }

// The end must be valid and later than 1970-01-01 UTC. An unknown start is accepted and so is a
// start equal to the end; a start after the end is not.
bool LivePanel::RangeHoldsRecording(const QDateTime &start, const QDateTime &end)
{
    return end.isValid() && end.toSecsSinceEpoch() > 0 && !(start.isValid() && start > end);
}

void LivePanel::OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &start, const QDateTime &end,
                                          const QDateTime &, const QDateTime &)
{
    if (!RangeHoldsRecording(start, end))
        return;
    {
        QReadLocker locker(&m_lockPBManage);
        const int tile = tileOfSessionLocked(session);
        if (tile < 0)
            return;
        QMutexLocker recLocker(&m_mtRecInfo);
        // Besides keeping the end time, this entry tells slotUpdateRecInfo that the tile may be
        // asked for marks.
        m_mapLastRecTime.insert(tile, end);
    }
    // The display and the jump belong to the GUI thread; the session pointer only identifies
    // the tile there and is not used if the tile was closed meanwhile.
    const CXDIManage *caller = session;
    QMetaObject::invokeMethod(
        this, [this, caller, end]() { placeInstantPlayback(caller, end); }, Qt::QueuedConnection);
}

void LivePanel::placeInstantPlayback(const CXDIManage *session, QDateTime end)
{
    int tile = -1;
    {
        QReadLocker locker(&m_lockPBManage);
        // The tile is looked up anew, since it may have been closed while the call waited in the
        // queue.
        tile = tileOfSessionLocked(session);
    }
    if (tile < 0 || !m_pDisplay || !end.isValid())
        return;
    // With an end of 14:30:42 and a length of 300000 the minute is 14:30:00, the bar begins at
    // 13:30:00 and the replay at 14:25:00.
    const QDateTime minute = wholeMinute(end);
    const QDateTime position = minute.addMSecs(-qint64(m_nInstPlayLength));
    m_pDisplay->SetStartTimeBarTime(tile, minute.addMSecs(-kBarSpanMs));
    m_pDisplay->SetCurTimeBar(tile, position);
    // The jump is asked for before the engine is set going, so that the replay starts from the new
    // position. The bar's start must also be set before marks are requested, because
    // slotUpdateRecInfo derives its range from it.
    emit signalTimeJump(tile, position);
    startInstantReplay(tile);
    emit signalUpdateRecInfo();
}

// Sets an idle or paused engine going at normal speed. One that is already playing is left alone,
// so a repeated range report does not reset its speed.
void LivePanel::startInstantReplay(int tile)
{
    // The session connected the replay paused (or not yet playing): the device streams from the
    // jump on, but a paused engine never moves the bar.
    const QSharedPointer<CPBManage> engine = GetPBManage(tile);
    if (!engine || !m_pDisplay)
        return;
    const int state = engine->GetPBState();
    if (state != 0 && !(state & CPBManage::kPaused))
        return;
    // The speed is shown only if the engine took the command.
    if (engine->Forward(1))
        m_pDisplay->SetForwardSpeed(tile, 1);
}

void LivePanel::OnDeviceRec1MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *info)
{
    if (!info)
        return;
    // The minutes live only during this call: copy them.
    auto copy = QSharedPointer<CInstPlayRecord>::create();
    for (int64_t c = 0; c < info->ChannelCount(); ++c) {
        const int64_t count = info->ItemCount(c);
        // A count above the slots the report has room for discards the whole report, and the tile
        // keeps the record it had.
        if (count > REC_RANGE_1MIN_INFO::Slots)
            return;
        const int32_t *status = info->channels[c].status;
        copy->channels.emplace_back(status, status + count);
    }
    copy->start = quint32(info->start_time);
    // A count of zero or less becomes 0 hours, which GetRecInfo treats as no minutes; a negative
    // one would otherwise turn into a huge range.
    copy->hours = info->count > 0 ? quint32(info->count) : 0;

    QReadLocker locker(&m_lockPBManage);
    for (auto it = m_mapPBManage.cbegin(); it != m_mapPBManage.cend(); ++it) {
        if (!it.value() || it.value()->GetMainSession() != session)
            continue;
        QMutexLocker recLocker(&m_mtRecInfo);
        // The record is replaced as a whole under the mutex, so GetRecInfo does not see one half
        // filled.
        m_mapRecInfo.insert(it.key(), QSharedPointer<CInstPlayRecord>::create(*copy));
    }
}

void LivePanel::OnDeviceRec30MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *) { }
void LivePanel::OnDeviceRec1DayInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *) { }

// Runs on the session's thread, where no dialog may be opened, so the request goes out as a
// signal.
void LivePanel::On4EyeLogin(CXDIManage *session)
{
    emit signalDXAULogin(session);
}

bool LivePanel::IsInstPlayMode()
{
    return true;
}

int LivePanel::GetInstPlayThreadCount()
{
    return 1;
}

void LivePanel::slotDXAULogin(CXDIManage *session)
{
    // The request may have waited in the queue while its tile was closed, and the tile may close
    // while the dialog is open: the login goes only to a session a tile's engine still owns.
    auto owned = [this, session]() {
        // The lock is held for the lookup only, not while the dialog is open; otherwise closing a
        // tile would block on it.
        QReadLocker locker(&m_lockPBManage);
        return tileOfSessionLocked(session) >= 0;
    };
    if (!owned())
        return;
    // On the heap: the panel may go while the dialog runs, and takes its child with it.
    QPointer<UI::DXAULogInDlg> dialog = new UI::DXAULogInDlg(this, QString(), QString());
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The pointer becomes null if the panel was destroyed and took the dialog along; then no
    // member may be touched any more.
    if (!dialog)
        return;
    // Both values are copied out before the dialog is deleted.
    const QString id = dialog->GetLoginID();
    const QString password = dialog->GetPassword();
    delete dialog;
    // A tile closed while the dialog was open has deleted its session, so ownership is checked
    // again before the pointer is used.
    if (!accepted || !owned())
        return;
    session->setSearchDXAULoginInfo(id, password);
}

} // namespace REZEZIVED2

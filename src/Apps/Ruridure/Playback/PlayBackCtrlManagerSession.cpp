// The session half of the playback control manager: the change of device, session identity, play
// control, bookmarks, thumbnail requests, the export range and the second user's login.
#include "PlayBackCtrlManager.h"

#include "PBManage.h"
#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Config/HubServices.h"
#include "Database/BookmarkStruct.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceType.h"

#include <QLoggingCategory>
#include <QMutexLocker>

// Carries one playback session from selection to teardown: a change of device swaps the session
// under the engine, drops what belonged to the old one and announces the new device. Play control
// passes requests to the engine and reads its state and speed step back, so no play state is kept
// here. Bookmarks live both in the database, keyed by the current device, and in a map guarded by
// a lock. m_device therefore has to be set before bookmarks are loaded or stored.
Q_DECLARE_LOGGING_CATEGORY(lcPlaybackControl)

namespace {

using ull = unsigned long long;

// Takes seconds since the epoch and yields UTC, so the local time zone and its daylight saving
// never shift a time handed to the engine.
QDateTime AsDateTime(ull t)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
}

// State 0 is stopped, and the paused bit can be set on top of a direction; only a nonzero state
// without that bit counts as running.
bool Playing(int state)
{
    return state != 0 && !(state & CPBManage::kPaused);
}

bool PlayingForward(int state)
{
    return state == CPBManage::kStateForward || state == 8;
}

} // namespace

// --- Change of device ------------------------------------------------------------------------

TySpDeviceInfo ZUDPlayBackCtrlManager::ownerOf(const TySpDeviceInfo &device) const
{
    // A parent index of 0 marks a device that stands on its own and is its own owner. For a child
    // the result is null when the configuration is absent or no longer holds the parent.
    if (!device || device->GetParentDeviceIndex() == 0)
        return device;
    QGlobalConfig *hub = config();
    return hub ? hub->GetDevice(device->GetParentGuid()) : TySpDeviceInfo();
}

bool ZUDPlayBackCtrlManager::changeDevice(QSharedPointer<CXDIManage> session, TySpDeviceInfo device, int tile)
{
    if (!device)
        return false;
    // Set before the session comparison, because loadBookmarks below reads m_device to choose the
    // rows. It can become null here although the device argument was valid, hence the checks
    // further down.
    m_device = ownerOf(device);
    if (session != m_session) {
        if (Playing(m_engine->GetPBState()))
            m_engine->Pause(true);
        m_playbackDevices.clear();
        m_engine->Disconnect();
        // The old session is detached while m_session still points to it; after the assignment its
        // callbacks could no longer be unhooked from here.
        if (m_session)
            m_session->DetachSearchCallback(this);
        m_session = session;
        resetRecInfo();
        loadBookmarks();
        m_firstRangeSeen = false;
    }
    m_playbackDevices = {_PLAYBACKDEVICEINFO {tile, device->GetGuid()}};
    if (m_device)
        m_channelCount = int(m_device->GetDeviceMaxChannel());
    if (m_session) {
        // The session receives a pointer to a copy, so whatever it does to the list leaves
        // m_playbackDevices as it was set.
        std::list<_PLAYBACKDEVICEINFO> devices = m_playbackDevices;
        m_session->PresetPlaybackDevice(m_engine, this, &devices);
    }
    // Emitted even when the session stayed the same, since the tile or the device under that
    // session may have changed.
    emit changeDevice(m_device);
    return true;
}

// The variant for several tiles: the first entry alone decides the owner, and with it the
// bookmarks and channel count. An empty list is refused before anything changes.
bool ZUDPlayBackCtrlManager::changeDevice(QSharedPointer<CXDIManage> session, std::list<_PLAYBACKDEVICEINFO> devices)
{
    if (devices.empty())
        return false;
    QGlobalConfig *hub = config();
    // The tiles of a recorder's channels play under the recorder, as one channel does: its
    // channel count, export table and recording bars are the recorder's.
    m_device = ownerOf(hub ? hub->GetDevice(devices.front().strDeviceKey) : TySpDeviceInfo());
    if (session != m_session) {
        if (Playing(m_engine->GetPBState()))
            m_engine->Pause(true);
        m_playbackDevices.clear();
        m_engine->Disconnect();
        if (m_session)
            m_session->DetachSearchCallback(this);
        m_session = session;
        resetRecInfo();
        loadBookmarks();
        m_firstRangeSeen = false;
    }
    m_playbackDevices = devices;
    // Without a resolved owner the channel count keeps its previous value.
    if (m_device)
        m_channelCount = int(m_device->GetDeviceMaxChannel());
    if (m_session)
        m_session->PresetPlaybackDevice(m_engine, this, &devices);
    emit changeDevice(m_device);
    return true;
}

void ZUDPlayBackCtrlManager::disconnectDevice()
{
    // The session may outlive this manager; its plug-in threads must not reach us afterwards.
    if (m_session)
        m_session->DetachSearchCallback(this);
    m_engine->Disconnect();
    m_engine->SetMainSession(nullptr);
    m_session.clear();
    m_device.clear();
    resetRecInfo();
    // Comes last, so receivers that query the manager find the session, device and recording
    // records already cleared.
    emit changeDevice(TySpDeviceInfo());
}

void ZUDPlayBackCtrlManager::closeChannelStream(int tile, bool flag)
{
    m_engine->RemovePlaybackDevice(unsigned(tile), flag);
}

QString ZUDPlayBackCtrlManager::sessionKeyOf(const TySpDeviceInfo &device) const
{
    QGlobalConfig *hub = config();
    IXDIManager *registry = hub ? hub->GetXDIManager() : nullptr;
    // A device without a session must not enter the search: its marker value is no identifier to
    // match. The empty string returned here means no session to the caller.
    if (!device || !registry || device->GetManagerID() == IXDIManager::kNoSession)
        return QString();
    for (const IXDIManager::Session &entry : registry->GetAllManage()) {
        if (entry.managerId == device->GetManagerID())
            return entry.deviceGuid;
    }
    return QString();
}

bool ZUDPlayBackCtrlManager::isCurrentSession(TySpDeviceInfo device)
{
    if (!m_session || !device)
        return false;
    const QString current = m_session->GetDeviceKey();
    TySpDeviceInfo owner = device;
    if (IsNvrCamera(device->GetDeviceType())) {
        // A camera whose recorder is gone from the configuration has no session of ours.
        QGlobalConfig *hub = config();
        owner = hub ? hub->GetDevice(device->GetParentGuid()) : TySpDeviceInfo();
        if (!owner)
            return false;
    }
    // Recorders, cameras and every other kind alike: the device's own registry session decides.
    const QString key = sessionKeyOf(owner);
    // The empty check matters: without it, a device that has no session would equal a current
    // session whose key is empty too.
    return !key.isEmpty() && key == current;
}

// --- Play control ----------------------------------------------------------------------------

void ZUDPlayBackCtrlManager::pause()
{
    m_engine->Pause(false);
}

void ZUDPlayBackCtrlManager::resum()
{
    m_engine->Resume();
}

bool ZUDPlayBackCtrlManager::IsStop() const
{
    // Also answers before an engine exists, counting that as stopped; the other play control
    // methods require m_engine to be set.
    return !m_engine || m_engine->GetPBState() == 0;
}

// Works as a toggle: paused playback starts forward at step 1, while any other state is paused.
// The result tells whether play was started, so false covers both a pause and a missing main
// session.
bool ZUDPlayBackCtrlManager::ForwardPlay()
{
    if (!m_engine->GetMainSession())
        return false;
    if (m_engine->GetPBState() & CPBManage::kPaused) {
        m_engine->Forward(1);
        return true;
    }
    m_engine->Pause(true);
    return false;
}

bool ZUDPlayBackCtrlManager::BackwardPlay()
{
    if (!m_engine->GetMainSession())
        return false;
    if (m_engine->GetPBState() & CPBManage::kPaused) {
        m_engine->Backward(1);
        return true;
    }
    m_engine->Pause(true);
    return false;
}

// Moves one step along a scale running from backward 5 to forward 5. Forward at 4 goes to 5 and
// stays there; backward at 3 slows to 2, and backward at 1 pauses rather than changing direction
// at once.
void ZUDPlayBackCtrlManager::FastForward()
{
    const int step = m_engine->m_nSpeed.load();
    if (PlayingForward(m_engine->GetPBState())) {
        if (step < 5)
            m_engine->Speed(step + 1);
        return;
    }
    if (step == 0)
        m_engine->Forward(1);
    else if (step == 1)
        m_engine->Pause(true);
    else
        m_engine->Speed(step - 1);
}

// The mirror of FastForward: forward at 3 slows to 2, forward at 1 pauses, and backward at 2
// speeds up to 3 until step 5, where the call has no effect.
void ZUDPlayBackCtrlManager::FastRewind()
{
    const int step = m_engine->m_nSpeed.load();
    if (PlayingForward(m_engine->GetPBState())) {
        if (step == 1)
            m_engine->Pause(true);
        else
            m_engine->Speed(step - 1);
        return;
    }
    if (step == 5)
        return;
    if (step == 0)
        m_engine->Backward(1);
    else
        m_engine->Speed(step + 1);
}

int ZUDPlayBackCtrlManager::GetPlaySpeed() const
{
    const int state = m_engine->GetPBState();
    const int step = m_engine->m_nSpeed.load();
    if (state == 0 || (state & CPBManage::kPaused))
        return 0;
    // The sign carries the direction: step 3 gives 3 forward and -3 backward, which leaves 0 for
    // stopped or paused.
    return PlayingForward(state) ? step : -step;
}

bool ZUDPlayBackCtrlManager::GoToFirst()
{
    // Taken before the view moves, so the visible width survives the jump.
    const ull span = m_viewEnd - m_viewStart;
    m_engine->Pause(false);
    m_engine->GoToFirst(AsDateTime(m_recStart));
    setViewTime(m_recStart, m_recStart + span, false);
    // Reads m_viewStart back after setViewTime, so the request follows the view as it was actually
    // set.
    emit requestRecInfo(m_viewStart, span);
    return m_engine->GetMainSession() != nullptr;
}

bool ZUDPlayBackCtrlManager::GoToLast()
{
    const ull span = m_viewEnd - m_viewStart;
    m_engine->Pause(false);
    m_engine->GoToLast(AsDateTime(m_recEnd));
    // Aligns the view's right edge with the end of the recording: an end of 10000 and a span of
    // 3600 show 6400 to 10000.
    setViewTime(m_recEnd - span, m_recEnd, false);
    emit requestRecInfo(m_viewStart, span);
    return m_engine->GetMainSession() != nullptr;
}

// --- Bookmarks -------------------------------------------------------------------------------

void ZUDPlayBackCtrlManager::loadBookmarks()
{
    // Runs before the early returns, so a missing device or failed query leaves an empty map and
    // not the previous device's bookmarks. It takes m_bookmarkLock itself, which is not recursive,
    // so it must also stay ahead of the locker below.
    bookMarkClear();
    Database::QConfigDatabase *db = database();
    if (!m_device || !db)
        return;
    QList<tagBookmarkStruct> rows;
    if (!db->selectTblBookmarks(rows, int(m_device->GetDeviceIndex()))) {
        qCWarning(lcPlaybackControl) << "ZUDPlayBackCtrlManager: the bookmarks of device" << m_device->GetDeviceIndex()
                                     << "could not be read";
        return;
    }
    QMutexLocker locker(&m_bookmarkLock);
    for (const tagBookmarkStruct &row : rows) {
        // The map holds one bookmark per second; of several rows with the same time the first one
        // read wins, and skipping before the allocation avoids an orphaned item.
        if (m_bookmarks.contains(row.datetime))
            continue;
        auto *item = new stBookMarkItem;
        item->time = row.datetime;
        item->name = row.bookmark_name;
        item->index = row.bookmark_index;
        m_bookmarks.insert(row.datetime, item);
    }
}

bool ZUDPlayBackCtrlManager::insertBookMark(unsigned long long t, stBookMarkItem *item)
{
    if (!item)
        return false;
    {
        // Held for the look-up only, so the time line is not blocked during the database write.
        // That gap is why the map is checked again before inserting.
        QMutexLocker locker(&m_bookmarkLock);
        if (m_bookmarks.contains(t))
            return false;
    }
    Database::QConfigDatabase *db = database();
    if (!db || !m_device)
        return false;
    tagBookmarkStruct row;
    row.bookmark_name = item->name;
    row.device_index = qint32(m_device->GetDeviceIndex());
    row.parent_device_index = qint32(m_device->GetParentDeviceIndex());
    row.device_channel = -1;
    row.datetime = t;
    if (!db->insertTblBookmarks(&row)) {
        qCWarning(lcPlaybackControl) << "ZUDPlayBackCtrlManager: the bookmark at" << t << "was not stored";
        return false;
    }
    // The index is read from the row after the insert; deleteBookMark needs it later to address
    // the stored row.
    item->index = row.bookmark_index;
    item->time = t;
    QMutexLocker locker(&m_bookmarkLock);
    if (m_bookmarks.contains(t))
        return true; // stored meanwhile by another caller; the map keeps its entry
    // From here the map owns the item, and deleteBookMark or bookMarkClear deletes it.
    m_bookmarks.insert(t, item);
    return true;
}

bool ZUDPlayBackCtrlManager::findBookMark(const unsigned long long &t)
{
    QMutexLocker locker(&m_bookmarkLock);
    return m_bookmarks.contains(t);
}

bool ZUDPlayBackCtrlManager::deleteBookMark(unsigned long long t, int bookmarkIndex)
{
    Database::QConfigDatabase *db = database();
    // The database goes first: if it refuses, the map entry stays and both still agree. The row is
    // found by index and the entry by time, so both arguments must describe the same bookmark.
    if (!db || !db->deleteTblBookmark(bookmarkIndex))
        return false;
    QMutexLocker locker(&m_bookmarkLock);
    auto found = m_bookmarks.find(t);
    if (found == m_bookmarks.end())
        return false;
    delete found.value();
    m_bookmarks.erase(found);
    return true;
}

void ZUDPlayBackCtrlManager::bookMarkClear()
{
    QMutexLocker locker(&m_bookmarkLock);
    qDeleteAll(m_bookmarks);
    m_bookmarks.clear();
}

// --- Thumbnails ------------------------------------------------------------------------------

void ZUDPlayBackCtrlManager::requestThumbnail(unsigned long long start, unsigned long long end, int)
{
    if (start == 0 || end == 0)
        return;
    // The step in seconds is the return value of a connected slot; with none connected the signal
    // yields 0 and the request is dropped.
    const ull step = emit getThumbnailTimeoffset();
    if (step == 0)
        return;
    // Rounds outward to whole steps, so small movements of the view map to the same request and
    // are filtered out below. With step 10, 1003 to 1047 becomes 1000 to 1060.
    const ull a = start - start % step;
    const ull b = end - end % step + 2 * step;
    if (a == m_lastThumbnailRequest.start && b == m_lastThumbnailRequest.end && step == m_lastThumbnailRequest.step
        && m_thumbnailChannel == m_lastThumbnailRequest.channel)
        return;
    // Pictures of another channel must go before the new ones arrive; a mere change of range keeps
    // those already shown.
    if (m_thumbnailChannel != m_lastThumbnailRequest.channel)
        emit clearThumbnail();
    m_lastThumbnailRequest = {a, b, step, m_thumbnailChannel};
    // Both ends count: 1000 to 1060 at step 10 makes 7 pictures. The cap of 65536 below also keeps
    // the value within int.
    const ull count = (b - a) / step + 1;
    m_engine->requestThumbnail(m_thumbnailChannel, AsDateTime(a), step, int(std::min<ull>(count, 1u << 16)));
}

// --- Export range and dual authorisation -----------------------------------------------------

void ZUDPlayBackCtrlManager::setExportRange(qulonglong start, qulonglong end)
{
    // An unchanged range emits nothing, so a receiver that writes the same range back does not
    // start another round of signals.
    if (start == m_exportStart && end == m_exportEnd)
        return;
    m_exportStart = start;
    m_exportEnd = end;
    emit changeExportRange(start, end);
}

void ZUDPlayBackCtrlManager::SetDXAULoginInfo(QString user, QString password)
{
    m_dxauUser = user;
    m_dxauPassword = password;
}

void ZUDPlayBackCtrlManager::GetDXAULoginInfo(QString &user, QString &password) const
{
    user = m_dxauUser;
    password = m_dxauPassword;
}

// The display panel's event spots, sequence state and on-screen display.
#include "DispPanel.h"

#include "Config/GlobalConfig.h"
#include "Device/DevStatus.h"
#include "vistaro/Vistaro.h"

#include <QLoggingCategory>
#include <QMutexLocker>
#include <QReadLocker>
#include <QTimerEvent>
#include <QWriteLocker>

#include <chrono>

// Lets chosen tiles act as event spots that show the device of an incoming notice for a limited
// time, and keeps the sequence flags and on-screen display settings. SetEventChannel makes a tile
// a spot, ShowEventOnSpot fills one through GetEventChannelInfo, and timerEvent counts the hold
// down and frees it. The records are found by tile and by device key, and both maps are used under
// m_mtEventInfo. These methods call each other with that lock held, so the mutex has to be
// recursive. Sequence state has its own read-write lock.
Q_DECLARE_LOGGING_CATEGORY(lcDispPanel)

namespace REZEZIVED2 {

namespace {

constexpr int MaxEventSpots = 16;
// One tick takes one off nRemaining, which holds seconds, so another interval would stretch or
// shrink every hold.
constexpr int HoldTickMs = 1000;
// A shown event keeps its spot at least this long after its last repetition.
constexpr int ReleaseAfterLastEventMs = 3000;
// The hold of a notice that gives none (-1: never released by time) still counts down from this.
constexpr int UnboundHoldSeconds = 3600;

// The default clock: wall time for stamping events, a monotonic reading that clock changes don't
// move, and Qt object timers that arrive in the owner's timerEvent.
class SystemClock : public IPanelClock
{
public:
    __timeb64 Now() override { return CurrentTimeB64(); }
    qint64 SteadyMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    // A coarse timer may drift by about 5 percent, some 50 ms on a one-second tick, which a hold
    // counted in seconds tolerates.
    int StartTimer(QObject *owner, int ms) override { return owner->startTimer(ms, Qt::CoarseTimer); }
    void KillTimer(QObject *owner, int id) override { owner->killTimer(id); }
};

SystemClock &systemClock()
{
    static SystemClock clock;
    return clock;
}

} // namespace

// Null brings back the system clock. The pointer is kept as given, so the clock must stay alive
// while the panel uses it. Change it only while no hold timer runs: StopHoldTimer kills the id
// through whichever clock is set at that moment.
void DispPanel::SetClock(IPanelClock *clock)
{
    m_pClock = clock;
}

IPanelClock *DispPanel::GetClock()
{
    return m_pClock ? m_pClock : &systemClock();
}

// Returns true when the tile ends up in the wanted state, including when it was there already;
// false for a tile out of range or when the spots are used up.
bool DispPanel::SetEventChannel(int tile, bool on)
{
    if (tile < 0 || tile >= m_nTileCount || static_cast<size_t>(tile) >= m_eventInfos.size())
        return false;
    QMutexLocker locker(&m_mtEventInfo);
    const QSharedPointer<_CH_EVT_INFO> record = m_eventInfos[static_cast<size_t>(tile)];
    if (record->bSpot == on)
        return true;
    // Checked after the unchanged case, so switching on an existing spot still succeeds with 16 in
    // use, while a 17th tile is refused.
    if (on && m_mapEventByTile.size() >= MaxEventSpots)
        return false;
    record->bSpot = on;
    record->nChannel = tile;
    if (on) {
        m_mapEventByTile.insert(tile, record);
        if (m_pDisplay)
            m_pDisplay->SetEventChannel(tile, true);
        return true;
    }
    StopHoldTimer(tile);
    // The key may lead to another record by now; only an entry that still points at this one is
    // removed.
    if (!record->strDeviceKey.isEmpty() && m_mapEventByKey.value(record->strDeviceKey) == record)
        m_mapEventByKey.remove(record->strDeviceKey);
    record->strDeviceKey.clear();
    record->bHoldRunning = false;
    record->bShowing = false;
    // nInitial stays as it was. After a 10 second hold the record reads 10 counted of 10, so
    // GetEventChannelInfo treats it as expired and can assign it once the tile is a spot again.
    record->nRemaining = 0;
    record->spDevice.reset();
    if (m_pDisplay)
        m_pDisplay->SetEventChannel(tile, false);
    m_mapEventByTile.remove(tile);
    return true;
}

bool DispPanel::IsEnableEventChannel(int tile)
{
    if (tile < 0 || tile >= m_nTileCount)
        return false;
    QMutexLocker locker(&m_mtEventInfo);
    return m_mapEventByTile.contains(tile);
}

// Replaces the list's contents with the spots' tile numbers as text. Without spots the list is
// empty and the result is still true.
bool DispPanel::GetAllEventChannel(QStringList &tiles)
{
    QMutexLocker locker(&m_mtEventInfo);
    tiles.clear();
    for (auto it = m_mapEventByTile.cbegin(); it != m_mapEventByTile.cend(); ++it)
        tiles.append(QString::number(it.key()));
    return true;
}

// Finds the spot for a device key: the one already assigned to it, otherwise the first free or
// expired one. Taking a new spot moves the key map entry at once, but strDeviceKey is left for
// ShowEventOnSpot to set. When no spot is available, out is untouched.
bool DispPanel::GetEventChannelInfo(QString key, QSharedPointer<_CH_EVT_INFO> &out)
{
    QMutexLocker locker(&m_mtEventInfo);
    if (m_mapEventByTile.isEmpty())
        return false;
    const auto known = m_mapEventByKey.constFind(key);
    if (known != m_mapEventByKey.cend()) {
        out = known.value();
        return true;
    }
    for (auto it = m_mapEventByTile.cbegin(); it != m_mapEventByTile.cend(); ++it) {
        const QSharedPointer<_CH_EVT_INFO> &record = it.value();
        // Seconds already run: a hold of 10 with 4 remaining gives 6, below 10, so the spot is
        // kept; with 0 remaining it gives 10 and may be taken.
        const int counted = record->nInitial - record->nRemaining;
        const bool free = record->nRemaining == 0 && record->nInitial == 0;
        // A hold of -1 counts as run out once one second has been counted: a newer event may
        // take the spot over.
        const bool expired = counted != 0 && (record->nHold == -1 || counted >= record->nHold);
        if (!free && !expired)
            continue;
        qCDebug(lcDispPanel, ">>>>>>>>>>>>>>>>>>>>>>>>>>> event spot assign%d: %d", free ? 1 : 2, it.key());
        out = record;
        record->nChannel = it.key();
        if (!record->strDeviceKey.isEmpty() && m_mapEventByKey.value(record->strDeviceKey) == record)
            m_mapEventByKey.remove(record->strDeviceKey);
        m_mapEventByKey.insert(key, record);
        return true;
    }
    return false;
}

// Assigns a spot to the notice's device and has the caller's function connect it. The notice is
// dropped when its device is unknown or every spot is still held.
void DispPanel::ShowEventOnSpot(_NOTIFY_DEVICE_EVENT *notice,
                                const std::function<void(int &, TySpDeviceInfo &)> &connect)
{
    if (!notice)
        return;
    // Held for the whole run: the spots' countdown and release take the same lock.
    QMutexLocker locker(&m_mtEventInfo);
    if (m_mapEventByTile.isEmpty() || notice->strGuid.isEmpty())
        return;
    const QString key = notice->strGuid;
    // The device first: a notice for a device the configuration lacks must not move the spot
    // bookkeeping of the device a spot shows.
    TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDevice(key) : TySpDeviceInfo();
    if (!device)
        return;
    QSharedPointer<_CH_EVT_INFO> spot;
    if (!GetEventChannelInfo(key, spot))
        return;

    const __timeb64 now = Now();
    // Stamped even when the device is already shown, because timerEvent measures the quiet time
    // from here.
    spot->nLastEventSec = now.time;
    spot->nLastEventMs = now.millitm;

    const bool freeOrCounting = spot->strDeviceKey.isEmpty() || spot->nRemaining != spot->nInitial;
    // A repeated event for the shown device stops here: it delays the release but doesn't restart
    // the countdown.
    if (!freeOrCounting || spot->nRemaining > spot->nInitial || spot->strDeviceKey == key)
        return;

    spot->strDeviceKey = key;
    spot->spDevice = device;
    spot->nHold = int(notice->nValue);
    spot->nRemaining = spot->nInitial = spot->nHold == -1 ? UnboundHoldSeconds : spot->nHold;
    spot->eventTime = notice->dtTime;
    spot->nEventKind = unsigned(notice->nType);
    spot->strEventDeviceKey = notice->strGuid;
    spot->nEventHold = notice->nValue;
    spot->strEventSecond = notice->strText;
    spot->nEventChannel = notice->nChannel;
    spot->eventTexts = notice->lstPolicyGuids;

    // A copy, since connect takes its arguments by reference and may change them; the timer below
    // still uses the record's own tile. connect runs with the lock held.
    int tile = spot->nChannel;
    qCDebug(lcDispPanel).noquote() << "event spot" << tile << "shows" << key << "for" << spot->nHold << "s";
    connect(tile, device);
    // A spot taken over from an expired event still has its timer running, which goes on with the
    // new countdown.
    if (!spot->bHoldRunning) {
        spot->bHoldRunning = true;
        spot->bShowing = true;
        StartHoldTimer(spot->nChannel);
    }
}

void DispPanel::StartHoldTimer(int tile)
{
    QMutexLocker locker(&m_mtEventInfo);
    // A nonzero id means the timer is already running; a second one would count the hold twice as
    // fast.
    if (tile < 0 || static_cast<size_t>(tile) >= m_holdTimerIds.size() || m_holdTimerIds[static_cast<size_t>(tile)])
        return;
    m_holdTimerIds[static_cast<size_t>(tile)] = GetClock()->StartTimer(this, HoldTickMs);
}

void DispPanel::StopHoldTimer(int tile)
{
    QMutexLocker locker(&m_mtEventInfo);
    if (tile < 0 || static_cast<size_t>(tile) >= m_holdTimerIds.size())
        return;
    int &id = m_holdTimerIds[static_cast<size_t>(tile)];
    if (id)
        GetClock()->KillTimer(this, id);
    // Zero marks the timer as stopped, so StartHoldTimer can start it again and timerEvent no
    // longer matches the old id.
    id = 0;
}

int DispPanel::GetHoldTimerId(int tile)
{
    QMutexLocker locker(&m_mtEventInfo);
    if (tile < 0 || static_cast<size_t>(tile) >= m_holdTimerIds.size())
        return 0;
    return m_holdTimerIds[static_cast<size_t>(tile)];
}

void DispPanel::timerEvent(QTimerEvent *event)
{
    QMutexLocker locker(&m_mtEventInfo);
    int tile = -1;
    for (size_t index = 0; index < m_holdTimerIds.size(); ++index)
        if (m_holdTimerIds[index] && m_holdTimerIds[index] == event->timerId()) {
            tile = static_cast<int>(index);
            break;
        }
    if (tile < 0) {
        // Not a hold timer: the base class gets the event without the lock held.
        locker.unlock();
        QWidget::timerEvent(event);
        return;
    }
    const QSharedPointer<_CH_EVT_INFO> record = m_eventInfos[static_cast<size_t>(tile)];
    if (!record->bHoldRunning || !record->bShowing)
        return;
    // Stops at zero while the ticks go on, since the release may still have to wait for the quiet
    // time.
    if (record->nRemaining > 0)
        --record->nRemaining;
    __timeb64 now = Now();
    __timeb64 last;
    last.time = record->nLastEventSec;
    last.millitm = quint16(record->nLastEventMs);
    // Both the hold and the quiet time must be over. With a hold of 10 and a repetition at second
    // 9, the count reaches zero at 10 but the spot stays until about second 12. A hold of -1 isn't
    // released here, though a newer event can take the spot over.
    if (record->nRemaining < 1 && record->nHold != -1 && _DEVSTATUS::TimeLag(&last, &now, ReleaseAfterLastEventMs)) {
        if (m_mapEventByKey.value(record->strDeviceKey) == record)
            m_mapEventByKey.remove(record->strDeviceKey);
        record->bHoldRunning = false;
        record->bShowing = false;
        record->strDeviceKey.clear();
        StopHoldTimer(tile);
        qCDebug(lcDispPanel) << "event spot" << tile << "released";
        // The tile stays a spot; its camera goes.
        CloseStream(tile);
    }
}

void DispPanel::StartSeqLayout()
{
    m_bSeqRunning = true;
}

// Clears the steps, position, key and step start together under the write lock, so a reader
// holding the lock never sees half of it.
void DispPanel::StopSeqLayout()
{
    QWriteLocker locker(&m_rwSeqLock);
    m_bSeqRunning = false;
    m_lstSeqSteps.clear();
    m_nSeqIndex = 0;
    m_strSeqKey.clear();
    m_dtSeqStepStart = QDateTime();
}

void DispPanel::PauseSeqLayout()
{
    m_bSeqPaused = true;
}

void DispPanel::ResumeSeqLayout()
{
    m_bSeqPaused = false;
}

bool DispPanel::IsEnableSeqLayout()
{
    QReadLocker locker(&m_rwSeqLock);
    return m_bSeqRunning;
}

// Pushes the date format, overlay switches and audio and microphone buttons to the display. Date
// format 1 with time format 1 gives "dd-MM-yyyy hh:mm:ss"; an unlisted value leaves its part out.
void DispPanel::UpdateOSDInfo()
{
    if (!m_pDisplay || !m_pConfig)
        return;
    const _PREFERENCE_DATA &preferences = m_pConfig->m_PreferenceData;
    QString format;
    switch (int(preferences.date_format)) {
    case 2:
        format = QStringLiteral("MM-dd-yyyy ");
        break;
    case 1:
        format = QStringLiteral("dd-MM-yyyy ");
        break;
    case 0:
        format = QStringLiteral("yyyy-MM-dd ");
        break;
    default:
        break;
    }
    switch (int(preferences.time_format)) {
    case 1:
        format += QStringLiteral("hh:mm:ss");
        break;
    case 0:
        // With AP in the format, Qt counts hh on the 12-hour clock.
        format += QStringLiteral("AP hh:mm:ss");
        break;
    default:
        break;
    }
    m_pDisplay->SetDateTimeFormat(format);
    // The master switch: when it is off, all three overlays are hidden whatever their own settings
    // say.
    const bool osd = preferences.osd_enable;
    m_pDisplay->ShowRecordStatus(osd && preferences.osd_record_status);
    m_pDisplay->ShowChannelName(osd && preferences.osd_camera_name);
    m_pDisplay->ShowDateTime(osd && preferences.osd_datetime);
    const bool audio = m_pConfig->IsEnableAudioFunc();
    const bool mic = m_pConfig->IsEnableMicFunc();
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_AUDIO, audio);
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_MIC, mic);
    }
}

// The shared display settings go first, then the virtual hook, which is empty in the base, so a
// panel kind's own changes come last.
void DispPanel::slotPreferenceChange()
{
    UpdateOSDInfo();
    OnUpDatePreference();
}

} // namespace REZEZIVED2

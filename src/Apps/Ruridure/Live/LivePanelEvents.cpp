// The live panel's road for device events: cameras shown on event spots and held there, the
// once-a-second tile states, what a tile shows when it comes back on screen (its panel's return, a
// layout, a page), the watch over emergency recordings, and the exchange of two tiles.
#include "LivePanel.h"

#include "LiveShellLink.h"

#include "Config/GlobalConfig.h"
#include "Container/NotifyDeviceEvent.h"
#include "Device/DeviceType.h"
#include "Events/DeviceEventManager.h"
#include "Session/XDILiveStream.h"
#include "Session/XDIManage.h"
#include "vistaro/Vistaro.h"

namespace REZEZIVED2 {

namespace {

// Event-type sums that colour a tile; other sums leave its state as it was.
constexpr int kAlarmEvents = 2;
constexpr int kOtherEvents = 6;

// A stream takes no key-frame interval across a stretch without frames that made its tile say
// "Disconnect".
static_assert(CXDILiveStream::kOutageMs == LivePanel::kNoPictureMs, "the outage is the no-picture bound");

} // namespace

bool LivePanel::newPictures(int tile)
{
    if (!m_pDisplay || tile < 0 || tile >= m_nTileCount)
        return false;
    if (m_pictureCounts.size() < m_nTileCount)
        m_pictureCounts.resize(m_nTileCount);
    const quint64 count = m_pDisplay->GetPictureCount(tile);
    const bool grew = count != m_pictureCounts[tile];
    m_pictureCounts[tile] = count;
    return grew;
}

bool LivePanel::framesBeforeKeyFrame(int tile, const TySpDeviceInfo &device, qint64 *keyFrameWaitMs)
{
    *keyFrameWaitMs = kKeyFrameWaitMs;
    if (tile < 0 || tile >= m_nTileCount)
        return false;
    if (m_frameCounts.size() < m_nTileCount)
        m_frameCounts.resize(m_nTileCount);
    CXDIManage *session = device ? SessionOf(device) : nullptr;
    quint64 frames = 0;
    bool awaiting = false;
    qint64 interval = 0;
    if (!session || !session->GetStreamArrivals(device->GetGuid(), &frames, &awaiting, &interval))
        frames = 0;
    // A stream whose key frames came further apart than the usual longest may take as long again,
    // up to the cap.
    *keyFrameWaitMs = qBound(kKeyFrameWaitMs, kKeyFrameWaitIntervals * interval, kKeyFrameWaitCapMs);
    const bool grew = frames != m_frameCounts[tile];
    m_frameCounts[tile] = frames;
    return grew && awaiting;
}

bool LivePanel::waitsForPictures(int tile, const QString &key, bool pictures, bool frames, qint64 keyFrameWaitMs,
                                 qint64 nowMs)
{
    if (m_passKeys.size() < m_nTileCount) {
        m_passKeys.resize(m_nTileCount);
        m_waitingSince.resize(m_nTileCount);
        m_lastFramesAt.resize(m_nTileCount);
    }
    // A new device, a picture, or a tile no stream draws into now starts the wait anew.
    const bool drawn = IsOnScreen() && m_pDisplay->IsShowChannel(tile) && !m_pDisplay->IsEnableInstPlay(tile);
    if (m_passKeys[tile] != key || pictures || !drawn) {
        m_passKeys[tile] = key;
        m_waitingSince[tile] = nowMs;
        m_lastFramesAt[tile] = nowMs;
        return false;
    }
    if (frames)
        m_lastFramesAt[tile] = nowMs;
    // Frames hold the wait off only for as long as a key frame can take: a stream whose key frames
    // never come (or that no decoder takes) gives no picture however its frames flow.
    return nowMs - m_lastFramesAt[tile] >= kNoPictureMs || nowMs - m_waitingSince[tile] >= keyFrameWaitMs;
}

void LivePanel::streamStarted(int tile)
{
    if (!m_pDisplay || tile < 0 || tile >= m_nTileCount)
        return;
    while (m_setUpSince.size() < m_nTileCount)
        m_setUpSince.append(-1);
    m_setUpSince[tile] = GetClock()->SteadyMs();
    // Pictures the tile was given before are not this stream's, and its wait for pictures starts
    // anew, even for the device it showed before a close.
    newPictures(tile);
    if (tile < m_passKeys.size())
        m_passKeys[tile].clear();
}

bool LivePanel::setsUp(int tile, bool pictures, qint64 nowMs)
{
    while (m_setUpSince.size() < m_nTileCount)
        m_setUpSince.append(-1);
    if (pictures)
        m_setUpSince[tile] = -1;
    return m_setUpSince[tile] >= 0 && nowMs - m_setUpSince[tile] < kSetUpMs;
}

void LivePanel::returnedOnScreen()
{
    showKeyFrameWaits();
}

void LivePanel::tilesShown()
{
    showKeyFrameWaits();
}

void LivePanel::showKeyFrameWaits()
{
    if (!m_pDisplay || !IsOnScreen())
        return;
    // While a tile was off screen (its panel away, its page or layout not shown) its stream
    // dropped its frames, and it now waits for a key frame, up to a whole key-frame interval.
    // Until it comes the tile shows that it waits, as before a stream's first picture, not its
    // last picture as if it played. A tile not shown is judged when it is.
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        const QString key = GetDeviceID(tile);
        if (key.isEmpty() || !m_pDisplay->IsShowChannel(tile) || m_pDisplay->IsEnableInstPlay(tile))
            continue;
        const TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDevice(key) : TySpDeviceInfo();
        CXDIManage *session = device ? SessionOf(device) : nullptr;
        bool awaiting = false;
        qint64 interval = 0;
        if (!session || !session->GetStreamArrivals(device->GetGuid(), nullptr, &awaiting, &interval) || !awaiting)
            continue;
        if (interval <= 0 || interval > kUnseenKeyFrameWaitMs)
            m_pDisplay->ClearVideo(tile);
    }
}

void LivePanel::slotEventTimer()
{
    if (!m_pDisplay)
        return;
    ILiveShellLink *shell = GetLiveShellLink();
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QString key = GetDeviceID(tile);
        if (key.isEmpty())
            continue;
        __timeb64 now = Now();
        const int events = QDeviceEventManager::GetInstance()->GetValidEvent(key, &now);
        const bool recording = shell->IsEnableERecord(key);
        if (events == 0)
            m_pDisplay->SetEventState(tile, recording ? 4 : 1);
        else if (events == kAlarmEvents)
            m_pDisplay->SetEventState(tile, 3);
        else if (events == kOtherEvents)
            m_pDisplay->SetEventState(tile, 2);
        SetEnableERecord(key, recording);

        // Pictures given to the tile since the last pass prove the device connected: its status
        // is set by the device's own checks, which may come seconds after a drop has started the
        // stream, and would mark a playing tile disconnected meanwhile. So do frames that reach
        // its stream while it waits for a key frame (after a tab show or a start, up to a whole
        // key-frame interval): they are what the pictures will come from, until the wait is
        // longer than a few key-frame intervals.
        const TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDevice(key) : TySpDeviceInfo();
        const bool pictures = newPictures(tile);
        qint64 keyFrameWaitMs = 0;
        const bool frames = framesBeforeKeyFrame(tile, device, &keyFrameWaitMs);
        // A stream that never starts (or stops, or brings no key frame) while the device answers
        // its checks would leave the tile empty without a word: it says so as a lost device's does.
        // The waits are measured on the steady clock: the wall clock set back would hold them
        // until it caught up again, set on would cut them short.
        const qint64 nowMs = GetClock()->SteadyMs();
        const bool starved = waitsForPictures(tile, key, pictures, frames, keyFrameWaitMs, nowMs);
        const bool receiving = pictures || (frames && !starved);
        // A stream still within its set-up waits for its first picture, whatever the device's
        // status says: every device starts disconnected at a start and a login, and a slow camera
        // is told connected only once its set-up has ended.
        const bool settingUp = setsUp(tile, pictures, nowMs);
        if (!device)
            continue;
        const PX_DEVICE_TYPE type = device->GetDeviceType();
        if (IsIPDevice(type)) {
            m_pDisplay->SetDrawDisconnect(
                tile, starved || (!receiving && !settingUp && device->GetDeviceStatus() == TREE_CAMERA_DISCONNECTED));
        } else if (IsNvrCamera(type)) {
            const TySpDeviceInfo recorder = m_pConfig->GetDevice(device->GetParentGuid());
            if (!recorder)
                continue;
            if (receiving || recorder->GetDeviceStatus() != TREE_CAMERA_DISCONNECTED) {
                const bool videoLoss = !receiving && device->GetDeviceStatus() == TREE_CAMERA_DISCONNECTED;
                m_pDisplay->SetDrawDisconnect(tile, starved && !videoLoss);
                m_pDisplay->SetDrawVideoLoss(tile, videoLoss);
            } else {
                m_pDisplay->SetDrawDisconnect(tile, true);
            }
        }
        // The signal mark follows what the tile says: none over a lost device or a missing picture.
        m_pDisplay->SetStatusSignal(tile,
                                    device->isStatusSignal() && !m_pDisplay->IsDrawDisconnect(tile)
                                        && !m_pDisplay->IsDrawVideoLoss(tile));
    }
}

void LivePanel::slotERecordTimer()
{
    ILiveShellLink *shell = GetLiveShellLink();
    QString key;
    if (!shell->CheckOperationERecord(key))
        return;
    // One a tick: the main window ends this one, the next tick finds the next.
    shell->ReportERecordError(5, key, shell->GetRecordFileName(key));
}

void LivePanel::SetEnableERecord(QString &key, bool on)
{
    if (!m_pDisplay)
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile)
        if (GetDeviceID(tile) == key)
            m_pDisplay->SetEnableERecord(tile, on);
}

void LivePanel::slotExchangeChannel(int fromTile, int toTile)
{
    const bool fromSpot = IsEnableEventChannel(fromTile);
    const bool toSpot = IsEnableEventChannel(toTile);
    if (fromSpot != toSpot) {
        SetEventChannel(fromTile, toSpot);
        SetEventChannel(toTile, fromSpot);
    }
    TySpDeviceInfo fromDevice, toDevice;
    const bool hasFrom = GetDevice(fromTile, fromDevice);
    const bool hasTo = GetDevice(toTile, toDevice);
    int tile = 0;
    if (hasFrom && hasTo) {
        tile = fromTile;
        DeviceConnectStream(tile, toDevice, true);
        tile = toTile;
        DeviceConnectStream(tile, fromDevice, true);
        return;
    }
    if (hasFrom) {
        tile = toTile;
        DeviceConnectStream(tile, fromDevice, true);
    } else {
        CloseStream(toTile);
    }
    if (hasTo) {
        tile = fromTile;
        DeviceConnectStream(tile, toDevice, true);
    } else {
        CloseStream(fromTile);
    }
}

} // namespace REZEZIVED2

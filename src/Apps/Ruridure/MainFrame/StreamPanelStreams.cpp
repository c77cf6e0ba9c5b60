// Pages and layouts of the stream panels with the channel state every shown device gets again
// after each of them, who shows a device, drops, the trees' disconnect requests and tile resets.
#include "StreamPanel.h"

#include "MainPanel.h"
#include "TabWidget.h"

#include "Config/GlobalConfig.h"
#include "Device/BuiltInLayouts.h"
#include "Policy/Authority.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/PageNavi.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QDropEvent>
#include <QLoggingCategory>

// The debug messages in this code stay silent until a logging rule enables them for this category.
Q_LOGGING_CATEGORY(lcStreamPanel, "ruridure.frame.streampanel", QtInfoMsg)

namespace REZEZIVED2 {

// Callers must test the result: a null device gives a null session, and they treat the manager's
// answer as possibly null too.
CXDIManage *QStreamPanel::SessionOf(const QSharedPointer<DEVICE_INFO> &device) const
{
    if (!device)
        return nullptr;
    return GetXDIManager()->Get(int(device->GetManagerID()));
}

bool QStreamPanel::IsCurrentDisplay()
{
    // A panel outside any main window (a harness, a pop-up of its own) is its own current view.
    MainPanel *main = GetMainPanel();
    if (!main || !main->GetTabWidget())
        return true;
    return main->GetTabWidget()->currentDisplay() == this;
}

// Only display state is reset; the tile keeps its device ID and no session is told. Call
// releaseTileMicrophone first where a capture may run, because it returns early once the
// microphone mark is gone and would not stop the capture.
void QStreamPanel::ResetTile(int tile)
{
    if (!m_pDisplay)
        return;
    m_pDisplay->EnableControl(tile, false);
    m_pDisplay->SetEnableAspectRatio(tile, false, DISP_ASPECT_RATIO_ORIGINAL);
    m_pDisplay->SetEnableRotation(tile, false, 0.0f);
    m_pDisplay->SetEnablePTZ(tile, false);
    m_pDisplay->SetEnableInstPlay(tile, false);
    m_pDisplay->SetEnableMic(tile, false);
    m_pDisplay->SetEnableAudio(tile, false);
    m_pDisplay->SetEnableDigitalZoom(tile, false);
    // Without a configuration the caption gets black at 153 of 255, that is 60 percent opacity.
    m_pDisplay->SetCaptionBgColor(tile, m_pConfig ? m_pConfig->GetCaptionBackgroundColor() : QColor(0, 0, 0, 153));
    m_pDisplay->SetDrawDisconnect(tile, false);
    m_pDisplay->SetDrawVideoLoss(tile, false);
    m_pDisplay->SetEventState(tile, VISTARO_TILE_NORMAL);
    m_pDisplay->SetEnableERecord(tile, false);
}

bool QStreamPanel::GetLoginAuthority(quint64 &authority)
{
    // Cleared before the first return, so a caller that ignores the result is left with no rights
    // instead of an old value.
    authority = 0;
    if (!m_pConfig)
        return false;
    const TySpUserInfo user = m_pConfig->GetUserByID(m_pConfig->Get_LoginUser());
    if (!user)
        return false;
    authority = user->authority;
    return true;
}

bool QStreamPanel::HasRight(quint64 authority, quint64 bit)
{
    return HasAuthority(authority, bit);
}

// The display must exist; the callers here check it beforehand. The one microphone action serves
// the whole panel, so its check mark shows the tile marked last.
void QStreamPanel::markTileMicrophone(int tile, bool on)
{
    m_pDisplay->SetEnableMic(tile, on);
    if (m_pActMicrophone)
        m_pActMicrophone->setChecked(on);
}

void QStreamPanel::releaseTileMicrophone(CXDIManage *session, int tile, const QString &key)
{
    // A tile whose microphone is off leaves here, so releasing it cannot end a capture that
    // another tile of the same stream started.
    if (!m_pDisplay || !m_pDisplay->IsEnableMic(tile))
        return;
    markTileMicrophone(tile, false);
    // The capture belongs to the stream's key, not to the tile. If two displays show the stream,
    // the count is 2 and the capture goes on; at 1 or 0 nobody else is left and it stops.
    if (session && session->GetStreamDisplayCount(key) <= 1)
        session->StopAudioCapture(key);
}

CXDIManage *QStreamPanel::tileSession(int tile, QSharedPointer<DEVICE_INFO> &device)
{
    return GetDevice(tile, device) ? SessionOf(device) : nullptr;
}

bool QStreamPanel::StartTalkBack(CXDIManage *session, const QString &key)
{
    if (!session)
        return false;
    // Preset to -1 so that a GetAudioInfo which writes nothing counts as a stream without a back
    // channel, and the capture is then not attempted.
    _AV_CODEC_TYPE codec = _AV_CODEC_TYPE(-1);
    int rate = 0;
    int bits = 0;
    session->GetAudioInfo(key, codec, rate, bits);
    return int(codec) != -1 && session->StartAudioCapture(key);
}

void QStreamPanel::CloseStreamAll()
{
    SetEventChannelDisableAll();
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        const QString key = GetDeviceID(tile);
        if (key.isEmpty())
            continue;
        // The ID is cleared before the release, so a look-up by device ID made meanwhile, as in
        // IsShowDevice, no longer finds this tile. The key had to be read first for the same
        // reason.
        SetDeviceID(tile, QString());
        releaseTile(tile, key);
    }
}

void QStreamPanel::VideoDropFromOtherPanel(int tile, QString deviceKey)
{
    const TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDevice(deviceKey) : TySpDeviceInfo();
    if (!device)
        return;
    // Goes straight to this panel's own slot with a single device and no groups, whereas a drop in
    // SetDevice is announced by a signal. An unknown key has already ended the call.
    slotNeedConnectDevices({}, {device}, tile);
}

void QStreamPanel::ViewEventChannel(_NOTIFY_DEVICE_EVENT *notice)
{
    ShowEventOnSpot(notice, [this](int &tile, TySpDeviceInfo &device) { DeviceConnectStream(tile, device, true); });
}

// ---- Drops and disconnect requests --------------------------------------------------------------

void QStreamPanel::slotDropEvent(QDropEvent *event, QObject *source, int tile)
{
    SetDevice(event, source, tile);
    // The slot owns the event, so the sender must pass one made with new and not touch it
    // afterwards. SetDevice passes on only the lists read from it, never the event itself.
    delete event;
}

// True means that the drop held readable devices and the request was emitted, not that a stream is
// connected.
bool QStreamPanel::SetDevice(QDropEvent *event, QObject *source, int tile)
{
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    if (!ReadDroppedDevices(event, source, groups, devices))
        return false;
    emit signalNeedConnectDevices(groups, devices, tile);
    return true;
}

// The request is first flattened into a list of cameras and then matched against the tiles. Only
// the panel in current view acts on it; others keep their streams.
void QStreamPanel::slotNeedDisconnectDevices(const QList<TySpDeviceGroupInfo> &groups,
                                             const QList<TySpDeviceInfo> &devices, int)
{
    qCDebug(lcStreamPanel) << "disconnect device";
    if (!IsCurrentDisplay())
        return;
    QList<TySpDeviceInfo> cameras;
    auto add = [&cameras](const TySpDeviceInfo &device) {
        if (!device)
            return;
        // A device with children is replaced by them, since it is the cameras that are compared
        // with the tiles. For a device with four children, four entries are added and none for the
        // device itself.
        if (HasChildDevice(device->GetDeviceType()))
            cameras.append(device->childDevices);
        else
            cameras.append(device);
    };
    for (const TySpDeviceGroupInfo &group : groups)
        if (group)
            for (const TySpDeviceInfo &device : group->lstDevices)
                add(device);
    for (const TySpDeviceInfo &device : devices)
        add(device);
    for (const TySpDeviceInfo &camera : cameras) {
        if (!camera)
            continue;
        // The loop does not stop at a match, because one camera may be assigned to several tiles
        // and all of them are to close.
        for (int tile = 0; tile < m_nTileCount; ++tile)
            if (GetDeviceID(tile) == camera->GetGuid())
                CloseStream(tile);
    }
}

void QStreamPanel::slotDisconnect(int tile)
{
    CloseStream(tile);
}

// ---- Who shows a device -------------------------------------------------------------------------

bool QStreamPanel::IsShowDevice(QSharedPointer<DEVICE_INFO> &device)
{
    if (!device)
        return false;
    const QString key = device->GetGuid();
    for (DispPanel *panel : StreamPeers()) {
        if (!panel || !panel->m_pDisplay)
            continue;
        // Both conditions must hold: a tile that keeps the device but is not shown at present does
        // not count as showing it.
        for (int tile = 0; tile < panel->GetTileCount(); ++tile)
            if (panel->m_pDisplay->IsShowChannel(tile) && panel->GetDeviceID(tile) == key)
                return true;
    }
    return false;
}

// The answer is true unless a shown tile of the device, in one of the peer panels, wants the main
// stream. An excluded value of -1 leaves no tile out.
bool QStreamPanel::IsSecondStreamDevice(QSharedPointer<DEVICE_INFO> &device, const int &excluded)
{
    if (!device)
        return true;
    const QString key = device->GetGuid();
    for (DispPanel *panel : StreamPeers()) {
        if (!panel->m_pDisplay)
            continue;
        for (int tile : weighedTiles(panel, device)) {
            if (excluded != -1 && tile == excluded)
                continue;
            if (!panel->m_pDisplay->IsShowChannel(tile) || panel->GetDeviceID(tile) != key)
                continue;
            // One demanding tile decides for all. If a camera is shown in a plain 16-view layout
            // and also alone in another panel, the second tile wants the main stream and the
            // result is false.
            if (TileWantsMainStream(panel, tile))
                return false;
        }
    }
    return true;
}

// For a layout that BuiltInLayoutWantsMain flags as custom, its answer for this very tile counts.
// For others the number of views decides: up to 4 views take the main stream, 5 or more the second
// one.
bool QStreamPanel::TileWantsMainStream(DispPanel *panel, int tile)
{
    if (!panel || !panel->m_pDisplay)
        return false;
    const int layout = panel->GetViewLayout();
    bool custom = false;
    const bool main = BuiltInLayoutWantsMain(layout, tile, &custom);
    return custom ? main : panel->m_pDisplay->GetViewCount(layout) < 5;
}

CChannelWant QStreamPanel::ChannelWant(int tile)
{
    if (!m_pDisplay || tile < 0 || tile >= m_nTileCount)
        return {};
    // A hidden tile wants neither channel, so the second value can be true only together with the
    // first. A tile out of range gets the default value.
    const bool shown = m_pDisplay->IsShowChannel(tile);
    return {shown, shown && TileWantsMainStream(this, tile)};
}

QList<int> QStreamPanel::weighedTiles(DispPanel *peer, QSharedPointer<DEVICE_INFO> &device)
{
    return peer->GetAssignedChannel(device);
}

// ---- Microphones and audio of the tiles --------------------------------------------------------------

void QStreamPanel::switchTileMicrophonesOff()
{
    if (!m_pDisplay)
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        const QString key = GetDeviceID(tile);
        if (key.isEmpty())
            continue;
        // Unlike releaseTileMicrophone, this tests neither the tile's mark nor the display count:
        // the capture is stopped for each assigned tile that has a session.
        markTileMicrophone(tile, false);
        QSharedPointer<DEVICE_INFO> device;
        if (CXDIManage *session = tileSession(tile, device))
            session->StopAudioCapture(key);
    }
}

// Audio is a flag of the display here, as in slotActAudio, so no session call goes with it as it
// does for the microphone.
void QStreamPanel::switchTileAudioOff()
{
    if (!m_pDisplay)
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile)
        if (!GetDeviceID(tile).isEmpty())
            m_pDisplay->SetEnableAudio(tile, false);
}

// ---- Layouts and pages ----------------------------------------------------------------------------

void QStreamPanel::ChangeLayout(int id)
{
    if (!m_pDisplay)
        return;
    // A local item is enough, because slotChangeLayout is called directly and keeps a copy, not
    // the pointer.
    CLayoutItem item;
    if (m_pDisplay->GetLayout(id, item))
        slotChangeLayout(&item);
}

void QStreamPanel::slotChangeLayout(CLayoutItem *item)
{
    if (!item || !m_pDisplay)
        return;
    // The layout must be set on the panel and the display before RelayViewLayout, whose stream
    // decisions read both; otherwise the streams would be chosen for the old layout.
    SetViewLayout(item->m_nViewLayout);
    m_pDisplay->SetViewLayout(item->m_nViewLayout);
    const int views = int(item->m_nNumberOfView);
    RelayViewLayout(views);
    if (m_pPageNavi) {
        m_pPageNavi->SetViewLayout(views);
        // The display counts pages from 1 and the navigator from 0, so display page 1 is navigator
        // page 0.
        m_pPageNavi->SetCurrentPage(m_pDisplay->GetCurPage() - 1);
    }
    m_pDisplay->SetEnableCustomLayout(false);
    m_curLayoutItem = *item;
}

// The display is only read here: the panel, the streams and, if updatePage is set, the navigator
// are brought in line with the given layout. The page counts from 1, so page 3 selects 2 in the
// navigator.
void QStreamPanel::slotUpdatePage(int viewLayout, int page, bool updatePage)
{
    if (!m_pDisplay)
        return;
    SetViewLayout(viewLayout);
    const int count = m_pDisplay->GetViewCount(viewLayout);
    RelayViewLayout(count);
    if (updatePage && m_pPageNavi) {
        m_pPageNavi->SetViewLayout(count);
        m_pPageNavi->SetCurrentPage(page - 1);
    }
}

void QStreamPanel::RelayViewLayout(int viewCount)
{
    relayChannels(viewCount, true);
}

// Nothing to pass on here; relayChannels calls it for each assigned tile when the layout is
// relayed.
void QStreamPanel::relayTilePlayback(int, int, bool) { }

// Decides the channels of all assigned tiles again. The flag relayLayout is true after a layout
// change and false after a page change, when the sessions need no new view count. Hidden tiles are
// visited too, since their streams have to be decided as well.
void QStreamPanel::relayChannels(int viewCount, bool relayLayout)
{
    if (!m_pDisplay)
        return;
    // The playback engines' choice carries over from the last shown tile to the tiles after it.
    bool second = viewCount < 1 || viewCount > 4;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (!GetDevice(tile, device))
            continue;
        if (CXDIManage *session = SessionOf(device)) {
            // A session whose device needs the main stream is told 1 view instead of the real
            // number. With 9 views and the same camera alone in another panel, it gets 1, not 9.
            if (relayLayout)
                session->SetViewLayout(IsSecondStreamDevice(device, -1) ? viewCount : 1, REQ_PANEL_LIVE);
            // Skipped for a device that is shown nowhere, which then keeps the choice of the tile
            // before it. Before the first shown tile that is the start value: false for 1 to 4
            // views, true for 0 or 9.
            if (m_pDisplay->IsShowChannel(tile) || IsShowDevice(device))
                second = IsSecondStreamDevice(device, -1);
            // The session weighs this tile with every other one of the stream, a pop-up's too.
            session->DecideChannel(device->GetGuid());
        }
        // Outside the session test, so it also runs for a device whose session is missing.
        if (relayLayout)
            relayTilePlayback(tile, viewCount, second);
    }
    tilesShown();
}

int QStreamPanel::currentPage()
{
    return m_pPageNavi ? m_pPageNavi->CurrentPage() : 0;
}

// Moves only the navigator; the display follows when relayPage or slotUpdateCurrentPage runs.
void QStreamPanel::currentPage(int page)
{
    if (m_pPageNavi)
        m_pPageNavi->SetCurrentPage(page);
}

void QStreamPanel::UpdateDeviceTitle(int tile, QString title)
{
    if (!m_pDisplay)
        return;
    m_pDisplay->SetCaption(tile, title);
    // What the tile shows, read back from the display.
    qCDebug(lcStreamPanel) << "caption" << tile << m_pDisplay->GetCaption(tile);
}

void QStreamPanel::movePage(bool next)
{
    if (!m_pPageNavi || !m_pDisplay)
        return;
    if (next)
        m_pPageNavi->SetNextPage();
    else
        m_pPageNavi->SetPrevPage();
    // Must come after the step, because relayPage takes the page from the navigator.
    relayPage();
}

void QStreamPanel::relayPage()
{
    if (!m_pPageNavi || !m_pDisplay)
        return;
    m_pDisplay->SetCurPage(m_pPageNavi->CurrentPage() + 1);
    // The view count is unchanged by paging, so false leaves the sessions' layout alone and only
    // the channels are decided again.
    relayChannels(m_pDisplay->GetViewCount(m_nViewLayout), false);
}

// The direction does not matter here or in slotClickedNextBtn: relayPage reads the page the
// navigator stands on.
void QStreamPanel::slotClickedPrevBtn()
{
    relayPage();
}

void QStreamPanel::slotClickedNextBtn()
{
    relayPage();
}

// The light variant of relayPage: the display changes its page and tilesShown runs, but no session
// decides its channel again.
void QStreamPanel::slotUpdateCurrentPage()
{
    if (!m_pPageNavi || !m_pDisplay)
        return;
    m_pDisplay->SetCurPage(m_pPageNavi->CurrentPage() + 1);
    tilesShown();
}

} // namespace REZEZIVED2

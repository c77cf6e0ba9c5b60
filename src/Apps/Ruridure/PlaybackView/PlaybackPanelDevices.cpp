// How recorded video reaches the tiles: drops, the trees' requests, the one playback session,
// placement of channels, closing and exchanging tiles, layout and page, the channels asked for,
// and the size of the video area.
#include "PlaybackPanel.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/SidePanelViews.h"
#include "MainFrame/TabWidget.h"
#include "Playback/PlayBackCtrlManager.h"
#include "PlaybackControls/PlayBackCtrlWidget.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PxDragData.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"

#include <QDropEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QResizeEvent>
#include <QSplitter>
#include <QStandardItem>
#include <QStandardItemModel>

// Turns requests for recorded video into a set of bound tiles and one playback session shared by
// them. Drops on the panel or a tile and connect signals from the trees are read into device
// lists, and slotNeedConnectDevice picks the owner, the session and the tiles. A tile counts as
// occupied while GetDeviceID returns a non-empty GUID, so binding, clearing and scanning those
// GUIDs is how the methods share state. After placement, chooseLayout picks a layout and
// RelayViewLayout tells the session which channels are visible. The display's layout and page must
// be set before RelayViewLayout runs, because it asks the display which tiles are shown.
Q_LOGGING_CATEGORY(lcPlaybackDevices, "ruridure.playbackview.devices", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// The ids chooseLayout tries in rising order, both ends included; a layout outside this range is
// not picked automatically.
constexpr int kFirstBuiltInLayout = 10000;
constexpr int kLastBuiltInLayout = 10007;

// Lets the attach and detach steps treat a missing main panel and a missing side panel as the same
// null result.
UI::QPxSidePanel *sidePanelOf(MainPanel *main)
{
    return main ? main->getSidePanelWidget() : nullptr;
}

} // namespace

// The connect and disconnect slots for tree requests ask this first. Each panel attached to a main
// panel is wired to the same two trees, so a request can reach panels that are not in front, and
// those must ignore it.
bool PlaybackPanel::IsCurrentDisplay()
{
    // A panel outside any main window (a harness) is its own current view.
    MainPanel *main = GetMainPanel();
    if (!main || !main->GetTabWidget())
        return true;
    return main->GetTabWidget()->currentDisplay() == this;
}

// ---- Drops --------------------------------------------------------------------------------------

void PlaybackPanel::dropEvent(QDropEvent *event)
{
    // A drop on the panel itself names no tile, so it goes out with channel -1, which the connect
    // slot takes as automatic placement for channels of a recorder.
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    auto *side = m_pCallback ? qobject_cast<UI::QPxSidePanel *>(m_pCallback->getSidePanelWidget()) : nullptr;
    QObject *source = event ? event->source() : nullptr;
    if (side && source && event->mimeData() && event->mimeData()->hasFormat(UI::kPxTreeDragFormat)) {
        QObject *deviceTree = side->getDeviceTreePtr();
        QObject *groupTree = side->getGroupTreePtr();
        // The format alone is not enough: the drag must also start in this side panel's own device
        // or group tree and be readable. Otherwise nothing is emitted and only a debug line is
        // written.
        if ((source == deviceTree || source == groupTree) && ReadDroppedDevices(event, source, groups, devices))
            emit signalNeedConnectDevices(groups, devices, -1);
        else
            qCDebug(lcPlaybackDevices) << "a drop from neither device tree nor group tree";
    }
    QWidget::dropEvent(event);
}

// Takes ownership of the event. The sender must pass one made with new and not touch it
// afterwards, and SetDevice must not keep the pointer or anything that lives only as long as the
// event.
void PlaybackPanel::slotDropEvent(QDropEvent *pEvent, QObject *pSource, int nChannel)
{
    SetDevice(pEvent, pSource, nChannel);
    delete pEvent;
}

// Handles a drop on a particular tile. A tree drag plays without a chosen time; an event-list row
// starts playback shortly before its event. In both cases the time selection is set on the manager
// before the signal goes out, so that whatever connects in response already finds it.
void PlaybackPanel::SetDevice(QDropEvent *event, QObject *source, int nChannel)
{
    if (!event || !m_pCallback || !m_pCallback->getSidePanelWidget() || !m_pPBCtrlManager)
        return;
    const QMimeData *mime = event->mimeData();
    if (!mime)
        return;
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    // Only drops whose source is a model of this process are read (the reader checks it).
    if (!ReadDroppedDevices(event, source, groups, devices))
        return;
    if (mime->hasFormat(UI::kPxTreeDragFormat)) {
        // Clears a start time left by an earlier event drop, which would otherwise apply to this
        // unrelated request.
        m_pPBCtrlManager->setDisableTimeSelect();
        emit signalNeedConnectDevices(groups, devices, nChannel);
        return;
    }
    // An event-list row: its event time as the drag began, when the list wrote it; the cells may
    // show a later event by the time of the drop.
    if (devices.isEmpty())
        return;
    QDateTime time;
    if (mime->hasFormat(UI::kPxEventTimesDragFormat)) {
        // The data holds one time per line and only the first is used, matching the single device
        // taken from devices.first() below. Text that does not parse gives an invalid time.
        const QByteArray first = mime->data(UI::kPxEventTimesDragFormat).split('\n').first();
        time = QDateTime::fromString(QString::fromUtf8(first), Qt::ISODateWithMs);
    } else {
        const QStandardItemModel *model = DropSourceModel(source ? source : event->source());
        const QList<QStandardItem *> items
            = model ? UI::readPxDragItems(mime, UI::kPxTableDragFormat, model) : QList<QStandardItem *>();
        // Without the times format, the first dragged cell that stores a QDateTime under
        // Qt::UserRole + 1 supplies the time. If no cell does, time stays invalid and the
        // recording plays from its start.
        for (const QStandardItem *item : items)
            if (item->data(Qt::UserRole + 1).type() == QVariant::DateTime) {
                time = item->data(Qt::UserRole + 1).toDateTime();
                break;
            }
    }
    qCDebug(lcPlaybackDevices) << "event time jump data" << time;
    // The running playback ends before the new start time is set, even when the row belongs to the
    // recorder already being played.
    m_pPBCtrlManager->disconnectDevice();
    // Relabels the clock reading as UTC without shifting it: 14:00:00 stays 14:00:00. With the ten
    // seconds of lead below, playback is then asked to start at 13:59:50 UTC. Converting with
    // toUTC instead would move the reading by the local offset.
    time.setTimeSpec(Qt::UTC);
    // A row without a time plays the recording from where it starts.
    if (time.isValid())
        m_pPBCtrlManager->setEnableTimeSelect(time.addSecs(-10));
    else
        m_pPBCtrlManager->setDisableTimeSelect();
    emit signalNeedConnectDevices({}, {devices.first()}, nChannel);
}

// ---- Connecting ---------------------------------------------------------------------------------

bool PlaybackPanel::recursiveFindGroupFromDevice(const QList<TySpDeviceGroupInfo> &groups, TySpDeviceInfo &device)
{
    // Depth-first search for one device to stand for the whole selection. A group's own devices
    // come before its child groups, and null groups are skipped. For example, if the first group
    // is empty but has a child group holding A and B, the result is A.
    for (const TySpDeviceGroupInfo &group : groups) {
        if (!group)
            continue;
        if (!group->lstDevices.isEmpty()) {
            device = group->lstDevices.first();
            return bool(device);
        }
        if (recursiveFindGroupFromDevice(group->lstChildGroups, device))
            return true;
    }
    return false;
}

// Builds a playback session from the identity of the registered one. The owner must be the device
// the registry knows, so callers pass a channel's parent and not the channel itself. An owner that
// is null or not registered gives an empty pointer and a warning, and callers then stop.
QSharedPointer<CXDIManage> PlaybackPanel::newSessionFor(const TySpDeviceInfo &owner)
{
    CXDIManager *registry = GetXDIManager();
    const QSharedPointer<CXDIManage> listed
        = registry && owner ? registry->GetSharedPtr(int(owner->GetManagerID())) : QSharedPointer<CXDIManage>();
    // A filled pointer here also proves that registry is not null, which the use of registry
    // further down relies on.
    if (!listed) {
        qCWarning(lcPlaybackDevices) << "no session is registered for" << (owner ? owner->GetGuid() : QString());
        return {};
    }
    // The registry's session stays with live view; playback always runs on a copy of its own.
    return QSharedPointer<CXDIManage>(new CXDIManage(listed->GetManagerID(), listed->GetDeviceType(),
                                                     listed->GetDeviceKey(), listed->GetModelID(),
                                                     registry->GetGlobalConfig(), false));
}

// Marks the tile as occupied and prepares its controls, but opens no stream; callers hand the tile
// to the manager with changeDevice. The device must not be null and the tile must be in range. The
// GUID is stored even without a display, as the occupancy scans depend on it.
void PlaybackPanel::bindTile(int tile, const TySpDeviceInfo &device)
{
    SetDeviceID(tile, device->GetGuid());
    if (!m_pDisplay)
        return;
    m_pDisplay->EnableControl(tile, true);
    const QString caption = device->GetDeviceName(true);
    qCDebug(lcPlaybackDevices) << "caption" << tile << caption;
    m_pDisplay->SetCaption(tile, caption);
    // An angle of 0 makes no call, so the rotation already set on the tile is left alone.
    if (device->GetAngle() != 0.0f)
        m_pDisplay->SetEnableRotation(tile, false, device->GetAngle());
}

// Works in four steps: find a lead device and its owner, collect the channels, obtain the session,
// then place the channels on tiles. Everything that can refuse the request comes before
// disconnectAll, so a request that cannot be served leaves the running playback untouched.
void PlaybackPanel::slotNeedConnectDevice(const QList<TySpDeviceGroupInfo> &groups,
                                          const QList<TySpDeviceInfo> &devices, int nChannel)
{
    if (!IsCurrentDisplay()) {
        qCDebug(lcPlaybackDevices) << "slotNeedConnectDevices refuse!!";
        return;
    }
    if (!m_pPBCtrlManager || !m_pConfig || !m_pDisplay)
        return;
    TySpDeviceInfo lead;
    // When groups are given, the lead comes from them and not from the device list. The lead alone
    // decides the owner, the session and how the channels are collected.
    if (groups.isEmpty()) {
        if (devices.isEmpty())
            return;
        lead = devices.first();
    } else if (!recursiveFindGroupFromDevice(groups, lead)) {
        return;
    }
    if (!lead || IsDecoderDevice(lead->GetDeviceType()))
        return;
    // A parent index of 0 means the device stands alone or is a recorder itself, and then it is
    // its own owner. A channel needs its parent's record, which may be missing from the
    // configuration.
    const bool hasParent = lead->GetParentDeviceIndex() != 0;
    const TySpDeviceInfo owner = hasParent ? m_pConfig->GetDevice(lead->GetParentGuid()) : lead;
    if (!owner)
        return;

    // The channel set, and how it is placed.
    QList<TySpDeviceInfo> channels;
    // nChannel counts only for channels that have a parent. A recorder or a stand-alone device is
    // placed automatically even when it is dropped on a particular tile.
    bool automatic = true;
    if (hasParent) {
        // One session serves one recorder, so only devices with the lead's parent are kept. If A1,
        // A2 and B1 are selected and A1 leads, B1 is left out.
        for (const TySpDeviceInfo &device : devices)
            if (device && device->GetParentDeviceIndex() != 0 && device->GetParentGuid() == lead->GetParentGuid())
                channels.append(device);
        automatic = nChannel == -1;
    } else if (HasChildDevice(lead->GetDeviceType())) {
        for (const TySpDeviceInfo &child : lead->childDevices)
            if (child)
                channels.append(child);
    } else {
        channels.append(lead);
    }
    // A group of channels of another recorder names nothing to play: the running playback stays.
    if (channels.isEmpty())
        return;

    QSharedPointer<CXDIManage> session;
    // The same recorder keeps its session, so channels are added beside those already playing.
    // Another recorder needs a new session, and the old tiles are all closed because they belong
    // to the old one.
    if (m_pPBCtrlManager->isCurrentSession(lead)) {
        session = m_pPBCtrlManager->getXDIManagePtr();
    } else {
        // Created before disconnectAll, so that a failure here does not cost the user the current
        // playback.
        session = newSessionFor(owner);
        if (!session)
            return;
        setButtonImage(BtnPlay, 58);
        disconnectAll();
    }
    if (!session)
        return;

    // Both helpers return a tile index or -1, and read the tiles afresh on each call, so tiles
    // bound earlier in the same request are taken into account.
    auto firstFree = [this]() {
        for (int t = 0; t < m_nTileCount; ++t)
            if (GetDeviceID(t).isEmpty())
                return t;
        return -1;
    };
    auto shownAt = [this](const QString &key) {
        for (int t = 0; t < m_nTileCount; ++t)
            if (GetDeviceID(t) == key)
                return t;
        return -1;
    };

    if (channels.size() < 2) {
        const TySpDeviceInfo device = channels.first();
        int tile = -1;
        if (automatic) {
            // A channel already on a tile is not opened a second time; only the layout is chosen
            // again.
            if (shownAt(device->GetGuid()) >= 0) {
                chooseLayout(session, owner);
                return;
            }
            tile = firstFree();
            if (tile < 0) {
                // No free tile: tile 0 is closed first, so its stream and decoder let go of it.
                tile = 0;
                // The session is kept. If tile 0 were the only occupied tile, closing it without
                // that flag would end the session about to be used.
                disconnectCamera(0, true);
            }
        } else {
            tile = nChannel;
            if (tile < 0 || tile >= m_nTileCount)
                return;
            if (!GetDeviceID(tile).isEmpty())
                disconnectCamera(tile, true);
            // A channel already shown elsewhere is moved, not duplicated. With the device on tile
            // 2 and a drop on tile 5, tile 5 is closed first, so the exchange moves the device to
            // 5 and leaves 2 empty.
            for (int i = 0; i < m_nTileCount; ++i)
                if (i != tile && GetDeviceID(i) == device->GetGuid())
                    slotExchangeChannel(i, tile);
        }
        // After a successful exchange the tile already holds the device and the manager has been
        // told, so binding and opening are skipped.
        if (GetDeviceID(tile) != device->GetGuid()) {
            bindTile(tile, device);
            m_pPBCtrlManager->changeDevice(session, device, tile);
        }
        m_pDisplay->SetSelect(tile);
    } else {
        // Collects the placements so that the manager gets them in a single changeDevice call
        // rather than one call for each channel.
        std::list<_PLAYBACKDEVICEINFO> placed;
        // The tile selected at the end: the last one filled, or tile 0 when every channel was
        // already shown or no tile was free.
        int last = 0;
        int next = nChannel;
        for (const TySpDeviceInfo &device : channels) {
            int tile = -1;
            // Automatic placement passes over channels already shown and fills free tiles from the
            // lowest index. Channels that find no free tile are dropped without closing anything.
            if (automatic) {
                if (shownAt(device->GetGuid()) >= 0)
                    continue;
                tile = firstFree();
                if (tile < 0)
                    continue;
            } else {
                // A drop on a tile fills consecutive tiles from there. Three channels dropped on
                // tile 3 take tiles 3, 4 and 5; channels that would run past the last tile are
                // left out.
                if (next >= m_nTileCount)
                    break;
                tile = next++;
                if (!GetDeviceID(tile).isEmpty())
                    disconnectCamera(tile, false);
                for (int i = 0; i < m_nTileCount; ++i)
                    if (i != tile && GetDeviceID(i) == device->GetGuid())
                        slotExchangeChannel(i, tile);
            }
            bindTile(tile, device);
            _PLAYBACKDEVICEINFO entry;
            entry.nDisplayChannel = tile;
            entry.strDeviceKey = device->GetGuid();
            placed.push_back(entry);
            last = tile;
        }
        if (!placed.empty())
            m_pPBCtrlManager->changeDevice(session, placed);
        m_pDisplay->SetSelect(last);
    }
    chooseLayout(session, owner);
    playPauseBtnImgChange();
}

// Picks the first built-in layout, in id order, that shows enough views for the owner's channels.
// If none is large enough the current layout stays, and the navigator and the session are still
// given its view count.
void PlaybackPanel::chooseLayout(const QSharedPointer<CXDIManage> &session, const TySpDeviceInfo &owner)
{
    if (!m_pDisplay)
        return;
    // The owner's channel count: the manager's count follows the first entry of a list, which is a
    // channel record when a recorder's channels are placed together.
    int count = owner ? int(owner->GetDeviceMaxChannel()) : 0;
    if (count <= 0)
        count = m_pPBCtrlManager ? m_pPBCtrlManager->channelCount() : 32;
    // The tile count is the ceiling: an owner with 64 channels on a panel of 32 tiles asks for 32
    // views, one with 9 channels asks for 9.
    const int wanted = qMin(m_nTileCount, count);
    for (int id = kFirstBuiltInLayout; id <= kLastBuiltInLayout; ++id) {
        if (m_pDisplay->GetViewCount(id) >= wanted) {
            // The display must switch first, since RelayViewLayout asks it which tiles the layout
            // shows.
            m_pDisplay->SetViewLayout(id);
            SetViewLayout(id);
            RelayViewLayout(m_pDisplay->GetViewCount(id));
            break;
        }
    }
    const int views = m_pDisplay->GetViewCount(m_pDisplay->GetViewLayout());
    if (m_pPageNavi) {
        m_pPageNavi->SetViewLayout(views);
        // The display counts pages from 1 and the navigator from 0, so page 1 of the display is
        // page 0 here.
        m_pPageNavi->SetCurrentPage(m_pDisplay->GetCurPage() - 1);
    }
    if (session)
        session->SetViewLayout(views, REQ_PANEL_PLAYBACK);
}

// Opens a list whose tiles the caller has already chosen. Unlike the other overload it does not
// check for the current display, closes no tiles and leaves the layout alone. A new session is
// made each time, and the first entry's owner decides it for the whole list.
void PlaybackPanel::slotNeedConnectDevice(std::list<PLAYBACKDEVICEINFO> lstDeviceInfo)
{
    if (lstDeviceInfo.empty() || !m_pConfig || !m_pPBCtrlManager || !m_pDisplay)
        return;
    const TySpDeviceInfo first = m_pConfig->GetDevice(lstDeviceInfo.front().strDeviceKey);
    if (!first)
        return;
    // A first entry without a parent is its own owner.
    const TySpDeviceInfo owner
        = first->GetParentDeviceIndex() != 0 ? m_pConfig->GetDevice(first->GetParentGuid()) : first;
    const QSharedPointer<CXDIManage> session = newSessionFor(owner);
    if (!session)
        return;
    for (const _PLAYBACKDEVICEINFO &entry : lstDeviceInfo) {
        const TySpDeviceInfo device = m_pConfig->GetDevice(entry.strDeviceKey);
        if (!device || entry.nDisplayChannel < 0 || entry.nDisplayChannel >= m_nTileCount)
            continue;
        bindTile(entry.nDisplayChannel, device);
    }
    m_pPBCtrlManager->changeDevice(session, lstDeviceInfo);
    m_pDisplay->SetSelect(0);
}

// Closes one tile; an empty tile returns at once, so closing twice does no harm. Pass true for
// bKeepSession when the tile will be refilled or moved: with false, closing the last occupied tile
// also ends the session.
void PlaybackPanel::disconnectCamera(int nChannel, bool bKeepSession)
{
    if (GetDeviceID(nChannel).isEmpty())
        return;
    qCDebug(lcPlaybackDevices) << "PlaybackPanel::disconnectCamera";
    if (m_pPBCtrlManager)
        m_pPBCtrlManager->closeChannelStream(nChannel, bKeepSession);
    // Must come before the scan below, or the tile would count itself as occupied and the session
    // would not end with the last tile.
    clearTile(nChannel);
    if (!bKeepSession) {
        bool occupied = false;
        for (int t = 0; t < m_nTileCount && !occupied; ++t)
            occupied = !GetDeviceID(t).isEmpty();
        if (!occupied && m_pPBCtrlManager)
            m_pPBCtrlManager->disconnectDevice();
    }
    playPauseBtnImgChange();
    show();
}

void PlaybackPanel::CloseStream(int tile)
{
    disconnectCamera(tile, false);
}

void PlaybackPanel::slotNeedDisconnectDevices(const QList<TySpDeviceGroupInfo> &groups,
                                              const QList<TySpDeviceInfo> &devices, int)
{
    qCDebug(lcPlaybackDevices) << "close stream";
    qCDebug(lcPlaybackDevices) << "disconnect device";
    if (!IsCurrentDisplay()) {
        qCDebug(lcPlaybackDevices) << "slotNeedDisconnectDevices refuse!!";
        return;
    }
    QList<TySpDeviceInfo> collected;
    auto collect = [&collected](const TySpDeviceInfo &device) {
        if (!device)
            return;
        // Tiles hold the GUIDs of channels, not of a recorder, so a recorder is expanded into its
        // children before tiles are compared.
        if (HasChildDevice(device->GetDeviceType())) {
            for (const TySpDeviceInfo &child : device->childDevices)
                if (child)
                    collected.append(child);
        } else {
            collected.append(device);
        }
    };
    for (const TySpDeviceGroupInfo &group : groups)
        if (group)
            for (const TySpDeviceInfo &device : group->lstDevices)
                collect(device);
    for (const TySpDeviceInfo &device : devices)
        collect(device);
    // The scan does not stop at the first match, so each tile showing the device is closed.
    // Closing the last occupied tile ends the session.
    for (const TySpDeviceInfo &device : collected)
        for (int t = 0; t < m_nTileCount; ++t)
            if (GetDeviceID(t) == device->GetGuid())
                disconnectCamera(t, false);
}

// Swaps two tiles by closing both and opening each channel again on the other. If one side is
// empty this is a plain move. Equal or out-of-range indexes are ignored.
void PlaybackPanel::slotExchangeChannel(int nFromChannel, int nToChannel)
{
    if (nFromChannel < 0 || nToChannel < 0 || nFromChannel >= m_nTileCount || nToChannel >= m_nTileCount
        || nFromChannel == nToChannel)
        return;
    // Both keys are read before anything is closed, because disconnectCamera clears the tile's
    // key.
    const QString fromKey = GetDeviceID(nFromChannel);
    const QString toKey = GetDeviceID(nToChannel);
    // Both closes keep the session. For a moment both tiles are empty, and on a panel with no
    // other channel the session would otherwise end in the middle of the swap.
    disconnectCamera(nToChannel, true);
    if (m_pDisplay)
        m_pDisplay->ClearVideo(nToChannel);
    disconnectCamera(nFromChannel, true);
    if (m_pDisplay)
        m_pDisplay->ClearVideo(nFromChannel);
    const QSharedPointer<CXDIManage> session
        = m_pPBCtrlManager ? m_pPBCtrlManager->getXDIManagePtr() : QSharedPointer<CXDIManage>();
    // An empty key, or a device no longer in the configuration, leaves the tile cleared instead of
    // bound.
    auto place = [&](const QString &key, int tile) {
        const TySpDeviceInfo device = key.isEmpty() || !m_pConfig ? TySpDeviceInfo() : m_pConfig->GetDevice(key);
        if (!device) {
            disconnectCamera(tile, true);
            if (m_pDisplay)
                m_pDisplay->ClearVideo(tile);
            return;
        }
        SetDeviceID(tile, key);
        if (m_pDisplay) {
            m_pDisplay->EnableControl(tile, true);
            m_pDisplay->SetCaption(tile, device->GetDeviceName(true));
        }
        if (m_pPBCtrlManager && session)
            m_pPBCtrlManager->changeDevice(session, device, tile);
    };
    place(fromKey, nToChannel);
    place(toKey, nFromChannel);
}

// ---- Visible channels and pages ---------------------------------------------------------------

void PlaybackPanel::RelayViewLayout(int nViewCount)
{
    if (!m_pDisplay || !m_pPBCtrlManager)
        return;
    std::list<int> channels;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (m_pDisplay->IsShowChannel(tile) && GetDevice(tile, device) && device)
            channels.push_back(device->GetDeviceChannel());
    }
    const QSharedPointer<CXDIManage> session = m_pPBCtrlManager->getXDIManagePtr();
    if (!session)
        return;
    m_lastChannels = channels;
    session->SearchChannelChange(channels);
    session->SetViewLayout(nViewCount, REQ_PANEL_PLAYBACK);
}

// Follows a layout or page change reported by the display, so it does not set the layout on the
// display again. nCurPage counts from 1: page 3 becomes page 2 in the navigator, and only when
// bUpdatePage is set.
void PlaybackPanel::slotUpdatePage(int nViewLayout, int nCurPage, bool bUpdatePage)
{
    if (!m_pDisplay)
        return;
    SetViewLayout(nViewLayout);
    const int views = m_pDisplay->GetViewCount(nViewLayout);
    RelayViewLayout(views);
    if (bUpdatePage && m_pPageNavi) {
        m_pPageNavi->SetViewLayout(views);
        m_pPageNavi->SetCurrentPage(nCurPage - 1);
    }
}

// Does not step the page itself. It copies the navigator's current page to the display, 2 becoming
// 3 because the display counts from 1, and then relays the newly visible channels.
void PlaybackPanel::slotClickedPrevBtn()
{
    if (!m_pDisplay || !m_pPageNavi)
        return;
    m_pDisplay->SetCurPage(m_pPageNavi->CurrentPage() + 1);
    RelayViewLayout(m_pDisplay->GetViewCount(m_nViewLayout));
}

void PlaybackPanel::slotClickedNextBtn()
{
    // Direction does not matter here, because the page is read from the navigator in both cases.
    slotClickedPrevBtn();
}

// ---- Size ---------------------------------------------------------------------------------------

void PlaybackPanel::resizeEvent(QResizeEvent *event)
{
    DispPanel::resizeEvent(event);
    QWidget *pane = videoPane();
    if (!m_pDisplayWindowContainer || !pane)
        return;
    AdjustItemLayout();
    // The video keeps at least 40 percent of the panel's height, so a panel 1000 pixels high
    // reserves 400 for it.
    pane->setMinimumHeight(int(0.4 * height()));
    // The navigator is hidden when the pane is 776 pixels wide or less.
    if (m_pPageNavi)
        m_pPageNavi->setVisible(pane->width() > 776);
}

// Divides the height between video and controls. While the recording rows of child devices are
// shown, or without a manager, the control area is only capped and the splitter stays where it is;
// otherwise exact sizes are set.
void PlaybackPanel::AdjustItemLayout()
{
    if (m_bDestroying || !m_pPBCtrlWidget || !m_pCtrlArea || !m_pSplitter || !m_pSkin)
        return;
    const int h = height();
    const int bar = int(m_pSkin->get_coordinate_size(4));
    if (!m_pPBCtrlManager || m_pPBCtrlManager->isChildDeviceRecInfoShow()) {
        m_pCtrlArea->setMaximumHeight(bar + 1 + m_pPBCtrlWidget->getMaximumHeight());
    } else {
        const int controls = m_pPBCtrlWidget->getCurrentDefaultHeight();
        // The three sizes add up to h. With h 800, bar 30 and controls 200 they are 568, 1 and
        // 231. qMax keeps the video size from going negative on a very low panel.
        m_pSplitter->setSizes({qMax(0, h - 2 - bar - controls), 1, bar + controls + 1});
    }
    qCDebug(lcPlaybackDevices) << "splitter sizes" << m_pSplitter->sizes();
}

// ---- Attaching to a main panel ------------------------------------------------------------------

void PlaybackPanel::processPostChangeMainPanel()
{
    UI::QPxSidePanel *side = sidePanelOf(m_pMainPanel);
    if (!side)
        return;
    // The casts give both trees one common pointer type so that a single list can hold them; a
    // null tree stays null and is skipped.
    for (UI::PxConnectableTreeView *tree : {static_cast<UI::PxConnectableTreeView *>(side->getDeviceTreePtr()),
                                            static_cast<UI::PxConnectableTreeView *>(side->getGroupTreePtr())}) {
        if (!tree)
            continue;
        // The tree's signal is forwarded as the panel's own signal. Qt::UniqueConnection keeps a
        // repeated attach from delivering each request twice.
        connect(tree, &UI::PxConnectableTreeView::signalDeviceItemConnect, this,
                &PlaybackPanel::signalNeedConnectDevices, Qt::UniqueConnection);
        connect(tree, &UI::PxConnectableTreeView::signalDeviceItemDisconnect, this,
                &PlaybackPanel::signalNeedDisconnectDevices, Qt::UniqueConnection);
    }
}

// Undoes the connections of processPostChangeMainPanel. It must run while m_pMainPanel still
// points to the old main panel, since the trees are looked up through it.
void PlaybackPanel::processPreChangeMainPanel()
{
    UI::QPxSidePanel *side = sidePanelOf(m_pMainPanel);
    if (!side)
        return;
    for (UI::PxConnectableTreeView *tree : {static_cast<UI::PxConnectableTreeView *>(side->getDeviceTreePtr()),
                                            static_cast<UI::PxConnectableTreeView *>(side->getGroupTreePtr())}) {
        if (!tree)
            continue;
        disconnect(tree, &UI::PxConnectableTreeView::signalDeviceItemConnect, this,
                   &PlaybackPanel::signalNeedConnectDevices);
        disconnect(tree, &UI::PxConnectableTreeView::signalDeviceItemDisconnect, this,
                   &PlaybackPanel::signalNeedDisconnectDevices);
    }
}

} // namespace REZEZIVED2

// Decoders and monitors on tiles: drops from the trees, the connect and disconnect requests, the
// channel assignment of cameras dropped on a monitor, closing and exchanging tiles, event spots
// and the device tree's selection.
#include "DecoderPanel.h"
#include "Policy/Authority.h"

#include "DecoderChannelAssignDlg.h"
#include "DecoderCommands.h"
#include "DecoderPanelRegistry.h"

#include "Config/GlobalConfig.h"
#include "Container/NotifyDeviceEvent.h"
#include "Container/VxContainer.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/SidePanelViews.h"
#include "MainFrame/TabWidget.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"
#include "vistaro/Vistaro.h"

#include <QDropEvent>
#include <QLoggingCategory>
#include <QMetaMethod>

Q_LOGGING_CATEGORY(lcDecoderStreams, "ruridure.decoder.streams", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// The stream data the panel asks the plug-in for.
constexpr unsigned long long kLiveStreamData = 7;
constexpr int kYes = 2; // the message box's code of its Yes button

} // namespace

XDI_LIVE_STREAM_TYPE DecoderPanel::liveStreamType() const
{
    if (!m_pConfig)
        return XDI_LIVE_STREAM_AUTO;
    return DecoderCommands::LiveStreamType(int(m_pConfig->m_PreferenceData.live_stream));
}

void DecoderPanel::SetCaptionBgColor(int tile, QColor colour)
{
    if (m_pDisplay)
        m_pDisplay->SetCaptionBgColor(tile, colour);
}

void DecoderPanel::SetEventState(int tile, int state)
{
    if (m_pDisplay)
        m_pDisplay->SetEventState(tile, state);
}

void DecoderPanel::showWarning(const QString &text)
{
    qCWarning(lcDecoderStreams).noquote() << text;
    // Not modal on its own loop: the panel's work goes on while the operator reads it.
    auto *box = new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this,
                                     m_pSkin, true);
    box->setObjectName(QStringLiteral("decoder warning"));
    box->setAttribute(Qt::WA_DeleteOnClose, true);
    box->show();
}

// ---- Connecting ---------------------------------------------------------------------------------

void DecoderPanel::slotNeedConnectDevices(const QList<TySpDeviceGroupInfo> &, const QList<TySpDeviceInfo> &devices,
                                          int nChannel)
{
    if (!m_pDisplay)
        return;
    // A single decoder device, or an NVR camera whose parent is a decoder, makes the whole request
    // one to show monitors. Otherwise the devices are taken as cameras to assign to the monitor on
    // tile nChannel; with -1 no monitor is named and nothing happens.
    bool decoderSelection = false;
    for (const TySpDeviceInfo &device : devices) {
        if (!device)
            continue;
        if (IsDecoderDevice(device->GetDeviceType())) {
            decoderSelection = true;
            break;
        }
        if (IsNvrCamera(device->GetDeviceType()) && m_pConfig)
            if (const TySpDeviceInfo parent = m_pConfig->GetDevice(device->GetParentGuid()))
                if (IsDecoderDevice(parent->GetDeviceType())) {
                    decoderSelection = true;
                    break;
                }
    }
    if (!decoderSelection) {
        if (nChannel != -1)
            assignChannels(nChannel, devices);
        return;
    }

    int tile = nChannel;
    // -1 asks for the first tile without a device, searched from the current page to the last
    // tile. Earlier pages are not looked at, and with no tile free the request is dropped.
    if (tile == -1) {
        const int views = m_pDisplay->GetViewCount(m_nViewLayout);
        const int first = views * currentPage();
        int free = -1;
        for (int t = qMax(first, 0); t < m_nTileCount; ++t)
            if (GetDeviceID(t).isEmpty()) {
                free = t;
                break;
            }
        if (free < 0)
            return;
        // The free tile may lie on a later page, which then has to be shown. SetCurPage counts
        // from 1 and currentPage from 0: with 4 views and free tile 9, page is 9 / 4 + 1 = 3, so
        // the display gets 3 and currentPage gets 2.
        if (free >= first + views) {
            const int page = views > 0 ? free / views + 1 : 1;
            m_pDisplay->SetCurPage(page);
            currentPage(page - 1);
        }
        m_pDisplay->SetSelect(free);
        tile = free;
    }

    // The monitors, in list order, none twice: a decoder brings its monitors, a monitor all the
    // monitors of its decoder.
    QList<TySpDeviceInfo> monitors;
    auto add = [&monitors](const TySpDeviceInfo &device) {
        if (device && !monitors.contains(device))
            monitors.append(device);
    };
    for (const TySpDeviceInfo &device : devices) {
        if (!device)
            continue;
        if (device->GetDeviceType() == PX_DEVICE_DOROZE_SDK_DECODER) {
            for (const TySpDeviceInfo &child : device->childDevices)
                if (child && child->GetDeviceType() == PX_DEVICE_DOROZE_SDK_MONITOR)
                    add(child);
            continue;
        }
        // A device without a known parent is taken itself; one whose parent is of some type other
        // than decoder adds nothing.
        const TySpDeviceInfo parent = m_pConfig ? m_pConfig->GetDevice(device->GetParentGuid()) : TySpDeviceInfo();
        if (!parent) {
            add(device);
        } else if (parent->GetDeviceType() == PX_DEVICE_DOROZE_SDK_DECODER) {
            for (const TySpDeviceInfo &child : parent->childDevices)
                if (child && child->GetDeviceType() == PX_DEVICE_DOROZE_SDK_MONITOR)
                    add(child);
        }
    }
    // DeviceConnectStream takes tile by reference and advances it on success, so three monitors
    // starting at tile 4 land on 4, 5 and 6. One whose stream does not open leaves tile alone, and
    // the next monitor tries the same tile. Past the last tile the calls are refused.
    for (TySpDeviceInfo entry : monitors) {
        if (HasChildDevice(entry->GetDeviceType())) {
            for (TySpDeviceInfo child : entry->childDevices)
                if (child)
                    DeviceConnectStream(tile, child, true);
        } else if (IsNvrCamera(entry->GetDeviceType()) || IsCameraDevice(entry->GetDeviceType())) {
            DeviceConnectStream(tile, entry, true);
        }
    }
}

void DecoderPanel::assignChannels(int tile, const QList<TySpDeviceInfo> &devices)
{
    if (!m_pConfig)
        return;
    const QString key = GetDeviceID(tile);
    const TySpDeviceInfo monitor = key.isEmpty() ? TySpDeviceInfo() : m_pConfig->GetDevice(key);
    if (!monitor || !IsDecoderDevice(monitor->GetDeviceType()))
        return;

    // exec runs an event loop, so other code of the panel can run while a dialog is up;
    // m_bDialogOpen marks that time. A new way out between here and the end of the second dialog
    // has to clear it too.
    m_bDialogOpen = true;
    auto *question = new QColorMessageBox(QColorMessageBox::Question, QString(),
                                          tr("Are you sure you want to channel assign?"), QColorMessageBox::YesNo, this,
                                          m_pContainer ? m_pContainer->GetSkinEntry() : m_pSkin, true);
    question->setObjectName(QStringLiteral("channel assign question"));
    // clickedCode is read after exec returns, so closing must not delete the box. The dialog below
    // is handled the same way for its getters.
    question->setAttribute(Qt::WA_DeleteOnClose, false);
    question->exec();
    const bool yes = question->clickedCode() == kYes;
    delete question;
    if (!yes) {
        m_bDialogOpen = false;
        return;
    }

    auto *dialog = new DecoderChannelAssignDlg(int(monitor->GetDeviceMaxChannel()), this);
    dialog->setObjectName(QStringLiteral("channel assign dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->SetSrcDevice(devices);
    const int result = dialog->exec();
    const QList<TySpDeviceInfo> cameras = dialog->GetAssignDevice();
    int window = dialog->GetAssignChannel();
    delete dialog;
    m_bDialogOpen = false;
    if (result != QDialog::Accepted)
        return;

    // Looked up only now, because sessions can change while the dialogs run their event loops.
    CXDIManage *session = SessionOf(monitor);
    if (!session)
        return;
    const int windows = int(monitor->GetDeviceMaxChannel());
    std::vector<_XDI_CHANNEL_CONFIG> records;
    QStringList refusals;
    // Cameras take consecutive windows from the chosen one and wrap at the monitor's count: with 4
    // windows and a start at 3, two cameras get windows 3 and 0. A refused camera uses up no
    // window, so the next one gets the place it would have had.
    for (const TySpDeviceInfo &camera : cameras) {
        if (window >= windows)
            window = 0;
        const TySpDeviceInfo parent = m_pConfig->GetDevice(camera->GetParentGuid());
        _XDI_CHANNEL_CONFIG record;
        QString reason;
        if (!DecoderCommands::BuildChannelConfig(*camera, parent.data(), window, record, &reason)) {
            refusals << reason;
            continue;
        }
        records.push_back(record);
        ++window;
    }
    if (!refusals.isEmpty()) {
        showWarning(refusals.join(QLatin1Char('\n')));
        if (records.empty())
            return;
    }
    // The records carry the cameras' passwords: they are never logged.
    qCDebug(lcDecoderStreams).noquote() << "channel assign:" << records.size() << "cameras to" << monitor->GetGuid();
    if (!session->SetChannelConfig(1, records, unsigned(monitor->GetDeviceChannel()), 0, 0))
        showWarning(tr("%1 did not accept the channel assignment.").arg(monitor->GetDeviceName(true)));
}

void DecoderPanel::GroupConnectStream(int &, QSharedPointer<_DEVICE_GROUP_INFO> &) { }

// Connects the stream and records its key; binding it to the tile is left to DeviceConnectStream.
// On false the tile's device ID has not been touched.
bool DecoderPanel::openTileStream(int tile, const QSharedPointer<DEVICE_INFO> &device)
{
    CXDIManage *session = SessionOf(device);
    if (!session || !m_pDisplay)
        return false;
    const QString key = device->GetGuid();
    const int views = m_pDisplay->GetViewCount(m_pDisplay->GetViewLayout());
    session->SetStreamType(liveStreamType());
    QSharedPointer<CXDILiveStream> stream;
    if (!session->ConnectRelayStream(key, kLiveStreamData, &stream, nullptr)) {
        qCWarning(lcDecoderStreams).noquote() << "stream of" << key << "could not be opened for tile" << tile;
        return false;
    }
    SetDeviceID(tile, key);
    QSharedPointer<DEVICE_INFO> shared = device;
    // The session hears the real view count only for a second-stream device in a layout of more
    // than 4 views, such as 9 for a 3 x 3 page. In the other cases it is told 1.
    if (views >= 1 && views <= 4)
        session->SetViewLayout(1, REQ_PANEL_LIVE);
    else if (IsSecondStreamDevice(shared, -1))
        session->SetViewLayout(views, REQ_PANEL_LIVE);
    else
        session->SetViewLayout(1, REQ_PANEL_LIVE);
    // The tile's binding (SetDisplay) has the session decide the channel.
    return true;
}

// Puts a device on tile and advances tile when the device is shown there, newly or already. The
// result does not tell whether a stream opened: false means the request itself was invalid, while
// true also covers a missing session and a failed open. A caller that needs to know has to compare
// tile.
bool DecoderPanel::DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool stopSequence)
{
    // This comes ahead of the checks, so even a request refused below ends a running sequence.
    if (stopSequence && IsEnableSeqLayout())
        StopSeqLayout();
    if (!device || !m_pDisplay || tile < 0 || tile >= m_nTileCount || !IsDecoderDevice(device->GetDeviceType()))
        return false;
    if (!SessionOf(device))
        return true;
    const int t = tile;
    const QString key = device->GetGuid();
    const QString oldKey = GetDeviceID(t);
    if (!oldKey.isEmpty()) {
        if (oldKey == key) {
            ++tile;
            return true;
        }
        const TySpDeviceInfo oldDevice = m_pConfig ? m_pConfig->GetDevice(oldKey) : TySpDeviceInfo();
        if (oldDevice && SessionOf(oldDevice)) {
            releaseTile(t, oldDevice);
            ResetTile(t);
        }
        // The tile keeps the old key until the new stream opens.
    }
    if (!openTileStream(t, device))
        return true;

    quint64 authority = 0;
    const bool hasUser = GetLoginAuthority(authority);
    auto granted = [&](quint64 bit) { return hasUser && HasAuthority(authority, bit); };
    m_pDisplay->ShowControlBtn(t, DisplayButtonType(13), device->IsSupportPtz() && granted(2));
    m_pDisplay->ShowControlBtn(t, DisplayButtonType(8), false);
    m_pDisplay->ShowControlBtn(t, DisplayButtonType(7), false);
    m_pDisplay->ShowControlBtn(t, DisplayButtonType(9), granted(16));
    m_pDisplay->ShowControlBtn(t, DisplayButtonType(11), device->IsSupportWiper());
    m_pDisplay->ShowControlBtn(t, DisplayButtonType(12), device->IsSupportWasher());
    m_pDisplay->ShowControlBtn(t, DisplayButtonType(10), false);
    m_pDisplay->ShowControlBtn(t, DisplayButtonType(17), false);

    // The stream for key has to be connected before it is bound here. m_bound must follow
    // SetDisplay and ClearDisplay exactly, since otherTargetShows uses it to decide whether to
    // subtract this tile from the session's count.
    SessionOf(device)->SetDisplay(key, this, t, true);
    m_bound.insert(t);
    m_pDisplay->EnableControl(t, true);
    m_pDisplay->SetCaption(t, device->GetDeviceName(true));
    if (device->GetAngle() != 0.0f)
        m_pDisplay->SetEnableRotation(t, false, device->GetAngle());
    ++tile;
    return true;
}

// ---- Who shows a device -------------------------------------------------------------------------

// ---- Closing ------------------------------------------------------------------------------------

bool DecoderPanel::otherTargetShows(const QString &key, int tile)
{
    CXDIManage *session = m_pConfig ? SessionOf(m_pConfig->GetDevice(key)) : nullptr;
    if (!session)
        return false;
    // The session counts bound tiles; this tile counts only while it is bound (a hidden tab's
    // tiles and a failed replacement are not), so an unbound tile never takes a stream from
    // the tiles that still show it.
    const int others = session->GetStreamDisplayCount(key) - (m_bound.contains(tile) ? 1 : 0);
    // With a count of 3 and this tile bound, 2 others remain and the stream is kept. A count of 1
    // gives 0 when the tile is bound, but 1 when it is not.
    return others > 0;
}

void DecoderPanel::releaseTile(int tile, const QSharedPointer<DEVICE_INFO> &device)
{
    CXDIManage *session = SessionOf(device);
    if (!session)
        return;
    const QString key = device->GetGuid();
    // A stream other tiles show stays, its channel decided from them once this tile unbinds.
    if (!otherTargetShows(key, tile))
        session->DisconnectStream(key);
    releaseTileMicrophone(session, tile, key);
    session->ClearDisplay(key, this, tile, true, false, false);
    // The tile leaves m_bound last. Were it removed before otherTargetShows is asked, the only
    // tile showing a stream would give 1 - 0 = 1 and the stream would stay connected with nobody
    // showing it.
    m_bound.remove(tile);
}

void DecoderPanel::CloseStream(int tile)
{
    const QString key = GetDeviceID(tile);
    if (key.isEmpty())
        return;
    const TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDevice(key) : TySpDeviceInfo();
    if (device && SessionOf(device)) {
        releaseTile(tile, device);
        ResetTile(tile);
    }
    // The key is cleared even when the device or its session is gone, so the search for a free
    // tile finds this one again.
    SetDeviceID(tile, QString());
}

// Unlike CloseStream, this does not clear the tile's device ID. A device the configuration no
// longer knows cannot be released, as no session can be found for it, but the tile is still reset.
// A known device without a session leaves the tile as it is.
void DecoderPanel::releaseTile(int tile, const QString &key)
{
    const TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDevice(key) : TySpDeviceInfo();
    if (!device) {
        ResetTile(tile);
    } else if (SessionOf(device)) {
        releaseTile(tile, device);
        ResetTile(tile);
    }
}

void DecoderPanel::slotExchangeChannel(int nFromChannel, int nToChannel)
{
    const int from = nFromChannel;
    const int to = nToChannel;
    // Both marks are cleared before either is set, so the two tiles are at no moment both marked.
    if (IsEnableEventChannel(from) != IsEnableEventChannel(to)) {
        const bool fromMark = IsEnableEventChannel(from);
        const bool toMark = IsEnableEventChannel(to);
        SetEventChannel(from, false);
        SetEventChannel(to, false);
        SetEventChannel(from, toMark);
        SetEventChannel(to, fromMark);
    }
    // Both devices are fetched before anything is connected, because connecting the first replaces
    // what its tile shows. a and b are copies since DeviceConnectStream advances its argument,
    // while CloseStream below needs from and to unchanged.
    QSharedPointer<DEVICE_INFO> fromDevice;
    QSharedPointer<DEVICE_INFO> toDevice;
    const bool hasFrom = GetDevice(from, fromDevice);
    const bool hasTo = GetDevice(to, toDevice);
    int a = from;
    int b = to;
    if (hasFrom && hasTo) {
        DeviceConnectStream(a, toDevice, true);
        DeviceConnectStream(b, fromDevice, true);
        return;
    }
    // A move to an empty tile opens the target before closing the source. With a device shown on
    // tile 2 alone and tile 5 empty, 5 is bound first, so CloseStream(2) finds 2 - 1 = 1 other
    // tile and the stream stays connected.
    if (hasFrom)
        DeviceConnectStream(b, fromDevice, true);
    else
        CloseStream(to);
    if (hasTo)
        DeviceConnectStream(a, toDevice, true);
    else
        CloseStream(from);
}

// ---- Event spots --------------------------------------------------------------------------------

// ---- The side panel's trees ---------------------------------------------------------------------

void DecoderPanel::slotChangeSelectChannel(int ch)
{
    QSharedPointer<DEVICE_INFO> device;
    if (!GetDevice(ch, device) || !m_pConfig)
        return;
    // A device below another is represented in the tree by its parent. If the configuration does
    // not have the parent, the tree's selection stays as it was.
    if (device->GetParentDeviceIndex() != 0) {
        device = m_pConfig->GetDevice(device->GetParentGuid());
        if (!device)
            return;
    }
    // The owning main window's device tree, when its side panel has one.
    auto *side = qobject_cast<UI::QPxSidePanel *>(m_pCallback ? m_pCallback->getSidePanelWidget() : nullptr);
    if (side && side->getDeviceTreePtr())
        side->getDeviceTreePtr()->setSelectItem(device);
}

void DecoderPanel::processPostChangeMainPanel()
{
    // Only the decoder tree's requests are the decoder panel's; the device and group trees speak
    // to the live panels.
    UI::QPxSidePanel *side = m_pMainPanel ? m_pMainPanel->getSidePanelWidget() : nullptr;
    UI::PxConnectableTreeView *tree = side ? side->getDECTreePtr() : nullptr;
    m_pDecoderTree = tree;
    if (!tree)
        return;
    // Each tree signal is passed on as the panel's own signal. The unique connection lets this
    // method run again for the same tree; with a plain one, each request would then arrive twice.
    connect(tree, &UI::PxConnectableTreeView::signalDeviceItemDisconnect, this,
            &DecoderPanel::signalNeedDisconnectDevices, Qt::UniqueConnection);
    connect(tree, &UI::PxConnectableTreeView::signalDeviceItemConnect, this, &DecoderPanel::signalNeedConnectDevices,
            Qt::UniqueConnection);
}

// Has to run before the panel changes its main panel: processPostChangeMainPanel overwrites
// m_pDecoderTree without disconnecting the former tree, whose requests would go on reaching this
// panel.
void DecoderPanel::processPreChangeMainPanel()
{
    if (!m_pDecoderTree)
        return;
    disconnect(m_pDecoderTree, &UI::PxConnectableTreeView::signalDeviceItemDisconnect, this,
               &DecoderPanel::signalNeedDisconnectDevices);
    disconnect(m_pDecoderTree, &UI::PxConnectableTreeView::signalDeviceItemConnect, this,
               &DecoderPanel::signalNeedConnectDevices);
    m_pDecoderTree = nullptr;
}

} // namespace REZEZIVED2

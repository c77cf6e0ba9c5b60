#include "LivePanel.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/CustomLayoutLink.h"
#include "MainFrame/LayoutPicker.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/SidePanelViews.h"
#include "Playback/PBManage.h"
#include "Session/XDIManage.h"
#include "vistaro/Vistaro.h"

// Layouts of the live panel: what a picked layout ends, the picker's Escape, and the playback
// engines' stream choice after a layout change (the base sends the live channel states); and the
// panel's ties to the side panel of the main panel it belongs to.

namespace REZEZIVED2 {

void LivePanel::slotChangeLayout(CLayoutItem *item)
{
    if (!item || !m_pDisplay)
        return;
    // A layout put on the panel (a favourite's, say) ends an edit as Cancel does, so that every
    // panel's Layout button comes back.
    if (m_pDisplay->IsEnableCustomLayout())
        slotActCancelLayout();
    QStreamPanel::slotChangeLayout(item);
    // A picked layout ends any edit: the tab bar's layout buttons go.
    if (ICustomLayoutLink *link = GetCustomLayoutLink())
        link->ReleaseCustomLayout(this);
}

void LivePanel::slotSelectLayoutEscPress()
{
    // The picker is shown: this closes it.
    if (ILayoutPicker *picker = GetLayoutPicker()) {
        if (picker->widget() && picker->widget()->isVisible())
            CreateSelectChView(0);
    }
}

void LivePanel::relayTilePlayback(int tile, int viewCount, bool second)
{
    const QSharedPointer<CPBManage> engine = GetPBManage(tile);
    CXDIManage *playback = engine ? engine->GetMainSession() : nullptr;
    if (!playback)
        return;
    const int playbackStream = m_pConfig ? m_pConfig->GetPBStreamType() : 0;
    playback->SetViewLayout(viewCount, REQ_PANEL_PLAYBACK);
    playback->SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE(
        playbackStream == XDI_PLAYBACK_STREAM_AUTO ? (second ? XDI_PLAYBACK_STREAM_SECOND : XDI_PLAYBACK_STREAM_FIRST)
                                                   : playbackStream));
}

namespace {

// The side panel's device and group trees of a main panel; null without them.
UI::QPxSidePanel *sidePanelOf(MainPanel *main)
{
    return main ? main->getSidePanelWidget() : nullptr;
}

} // namespace

void LivePanel::processPreChangeMainPanel()
{
    UI::QPxSidePanel *side = sidePanelOf(m_pMainPanel);
    if (!side)
        return;
    for (UI::PxConnectableTreeView *tree :
         {static_cast<UI::PxConnectableTreeView *>(side->getDeviceTreePtr()),
          static_cast<UI::PxConnectableTreeView *>(side->getGroupTreePtr())}) {
        if (!tree)
            continue;
        disconnect(tree, &UI::PxConnectableTreeView::signalDeviceItemConnect, this,
                   &LivePanel::signalNeedConnectDevices);
        disconnect(tree, &UI::PxConnectableTreeView::signalDeviceItemDisconnect, this,
                   &LivePanel::signalNeedDisconnectDevices);
    }
}

void LivePanel::processPostChangeMainPanel()
{
    UI::QPxSidePanel *side = sidePanelOf(m_pMainPanel);
    if (!side)
        return;
    UI::PxConnectableTreeView *devices = side->getDeviceTreePtr();
    UI::PxConnectableTreeView *groups = side->getGroupTreePtr();
    // Device tree, group tree; connect first, then disconnect.
    for (UI::PxConnectableTreeView *tree : {devices, groups}) {
        if (tree)
            connect(tree, &UI::PxConnectableTreeView::signalDeviceItemConnect, this,
                    &LivePanel::signalNeedConnectDevices, Qt::UniqueConnection);
    }
    for (UI::PxConnectableTreeView *tree : {devices, groups}) {
        if (tree)
            connect(tree, &UI::PxConnectableTreeView::signalDeviceItemDisconnect, this,
                    &LivePanel::signalNeedDisconnectDevices, Qt::UniqueConnection);
    }
}

void LivePanel::slotChangeSelectChannel(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    if (!GetDevice(tile, device) || !device)
        return;
    // A recorder's camera is found in the tree under its recorder.
    if (device->GetParentDeviceIndex() != 0) {
        QSharedPointer<DEVICE_INFO> parent = m_pConfig ? m_pConfig->GetDevice(device->GetParentGuid()) : QSharedPointer<DEVICE_INFO>();
        if (parent)
            device = parent;
    }
    UI::QPxSidePanel *side = sidePanelOf(m_pMainPanel);
    if (UI::PxDeviceTreeView *tree = side ? side->getDeviceTreePtr() : nullptr)
        tree->setSelectItem(device);
}

} // namespace REZEZIVED2

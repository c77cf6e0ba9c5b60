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
#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"
#include "vistaro/Vistaro.h"

#include <QKeyEvent>

// Layouts and pages of the live panel: a picked layout, a page update from a favourite, the
// page buttons, and the stream choice every shown device gets again after each of them; and the
// panel's ties to the side panel of the main panel it belongs to.

namespace REZEZIVED2 {

void LivePanel::ChangeLayout(int id)
{
    if (!m_pDisplay)
        return;
    CLayoutItem item;
    if (m_pDisplay->GetLayout(id, item))
        slotChangeLayout(&item);
}

void LivePanel::slotChangeLayout(CLayoutItem *item)
{
    if (!item || !m_pDisplay)
        return;
    // A layout put on the panel (a favourite's, say) ends an edit as Cancel does, so that every
    // panel's Layout button comes back.
    if (m_pDisplay->IsEnableCustomLayout())
        slotActCancelLayout();
    SetViewLayout(item->m_nViewLayout);
    m_pDisplay->SetViewLayout(item->m_nViewLayout);
    const int views = int(item->m_nNumberOfView);
    RelayViewLayout(views);
    if (m_pPageNavi) {
        m_pPageNavi->SetViewLayout(views);
        m_pPageNavi->SetCurrentPage(m_pDisplay->GetCurPage() - 1);
    }
    m_pDisplay->SetEnableCustomLayout(false);
    m_curLayoutItem = *item;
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

void LivePanel::EnableLayoutBtn(bool enable)
{
    if (QOrviaButton *button = GetBottomButton(BtnLayout))
        button->setEnabled(enable);
}

void LivePanel::slotUpdateCurrentPage()
{
    if (m_pPageNavi && m_pDisplay)
        m_pDisplay->SetCurPage(m_pPageNavi->CurrentPage() + 1);
}

void LivePanel::slotKeyPress(QKeyEvent *event)
{
    if (event && event->key() == Qt::Key_Escape && m_bFullScreen && m_pCallback)
        m_pCallback->callFullScreen(false);
}

void LivePanel::slotDisconnect(int tile)
{
    CloseStream(tile);
}

void LivePanel::slotUpdatePage(int viewLayout, int page, bool updatePage)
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

void LivePanel::RelayViewLayout(int viewCount)
{
    if (!m_pDisplay)
        return;
    const int playbackStream = m_pConfig ? m_pConfig->GetPBStreamType() : 0;
    bool second = viewCount < 1 || viewCount > 4;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (!GetDevice(tile, device))
            continue;
        if (CXDIManage *session = SessionOf(device)) {
            session->SetViewLayout(IsSecondStreamDevice(device, -1) ? viewCount : 1, REQ_PANEL_LIVE);
            const bool shown = m_pDisplay->IsShowChannel(tile) || IsShowDevice(device);
            if (shown)
                second = IsSecondStreamDevice(device, -1);
            session->SetChannel(device->GetDeviceChannel(), shown, second, true);
        }
        // A tile that plays back takes the stream the new tile count calls for on its next open.
        const QSharedPointer<CPBManage> engine = GetPBManage(tile);
        if (CXDIManage *playback = engine ? engine->GetMainSession() : nullptr) {
            playback->SetViewLayout(viewCount, REQ_PANEL_PLAYBACK);
            playback->SetPlaybackStreamType(
                XDI_PLAYBACK_STREAM_TYPE(playbackStream == XDI_PLAYBACK_STREAM_AUTO
                                             ? (second ? XDI_PLAYBACK_STREAM_SECOND : XDI_PLAYBACK_STREAM_FIRST)
                                             : playbackStream));
        }
    }
}

void LivePanel::slotClickedPrevBtn()
{
    relayPage();
}

void LivePanel::slotClickedNextBtn()
{
    relayPage();
}

void LivePanel::relayPage()
{
    if (!m_pPageNavi || !m_pDisplay)
        return;
    m_pDisplay->SetCurPage(m_pPageNavi->CurrentPage() + 1);
    const int views = m_pDisplay->GetViewCount(m_nViewLayout);
    bool second = views < 1 || views > 4;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (!GetDevice(tile, device))
            continue;
        CXDIManage *session = SessionOf(device);
        if (!session)
            continue;
        const bool shown = m_pDisplay->IsShowChannel(tile) || IsShowDevice(device);
        if (shown)
            second = IsSecondStreamDevice(device, -1);
        session->SetChannel(device->GetDeviceChannel(), shown, second, true);
    }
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

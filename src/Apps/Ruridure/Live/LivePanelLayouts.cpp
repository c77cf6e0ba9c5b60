#include "LivePanel.h"

#include "Config/GlobalConfig.h"
#include "Session/XDIManage.h"
#include "Widgets/PageNavi.h"
#include "vistaro/Vistaro.h"

// Layouts and pages of the live panel: a picked layout, a page update from a favourite, the
// page buttons, and the stream choice every shown device gets again after each of them.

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
    bool second = viewCount < 1 || viewCount > 4;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (!GetDevice(tile, device))
            continue;
        CXDIManage *session = SessionOf(device);
        if (!session)
            continue;
        session->SetViewLayout(IsSecondStreamDevice(device, -1) ? viewCount : 1, REQ_PANEL_LIVE);
        const bool shown = m_pDisplay->IsShowChannel(tile) || IsShowDevice(device);
        if (shown)
            second = IsSecondStreamDevice(device, -1);
        session->SetChannel(device->GetDeviceChannel(), shown, second, true);
    }
    // Tiles that play back re-size their playback session with the instant playback.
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

} // namespace REZEZIVED2

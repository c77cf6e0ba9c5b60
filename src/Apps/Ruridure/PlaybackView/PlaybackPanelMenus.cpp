// The tile context menu, tile selection, layout and pages, the daylight-saving box, login and
// logout, the panel's own events, tile captions and close requests, and the splitter.
#include "PlaybackPanel.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/SidePanelViews.h"
#include "MainFrame/TabBar.h"
#include "MainFrame/TabWidget.h"
#include "Playback/PlayBackCtrlManager.h"
#include "PlaybackControls/PlayBackCtrlWidget.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QSplitter>

// Builds the tile context menu from actions that are created once and reused, and passes
// selection, layout and page changes on to the display, the playback manager and the page
// navigator. Layout changes by item or by id meet in applyLayoutItem, which switches the display
// before relaying the visible channels. InitContextMenu must have run before slotContextMenu uses
// the actions. The remaining slots close tiles, switch daylight-saving use, react to login and
// keep the splitter in step with size changes.
Q_LOGGING_CATEGORY(lcPlaybackMenus, "ruridure.playbackview.menus", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// Pairs a menu text with its slot; the position in kFisheye is the view mode.
struct FisheyeEntry
{
    // Kept untranslated, because the table is built before any panel exists; tr() is applied when
    // the action is created.
    const char *text;
    // Takes the checked state that QAction::triggered carries, unlike the slots of the other menu
    // actions, which take no argument.
    void (PlaybackPanel::*slot)(bool);
};

// By view mode 0..13: even modes ceiling, odd modes wall.
const FisheyeEntry kFisheye[14] = {
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "PTZ"), &PlaybackPanel::slotFisheye1Main},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "PTZ"), &PlaybackPanel::slotFisheye1MainWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "Panoramic"), &PlaybackPanel::slotFisheye1Panoramic},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "Panoramic"), &PlaybackPanel::slotFisheye1PanoramicWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "2 Panoramic"), &PlaybackPanel::slotFisheye2Panoramic},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "2 Panoramic"), &PlaybackPanel::slotFisheye2PanoramicWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "Main + 3Pane"), &PlaybackPanel::slotFisheye1Main3Pane},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "Main + 3Pane"), &PlaybackPanel::slotFisheye1Main3PaneWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "4Pane"), &PlaybackPanel::slotFisheye4Pane},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "4Pane"), &PlaybackPanel::slotFisheye4PaneWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "Panoramic + 2Pane"), &PlaybackPanel::slotFisheye1Panoramic2Pane},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "Panoramic + 2Pane"),
     &PlaybackPanel::slotFisheye1Panoramic2PaneWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "Main + 8Pane"), &PlaybackPanel::slotFisheye1Main8Pane},
    {QT_TRANSLATE_NOOP("REZEZIVED2::PlaybackPanel", "Main + 8Pane"), &PlaybackPanel::slotFisheye1Main8PaneWall},
};

} // namespace

// Can be called again: each menu and action is created only while its member is null, so no action
// is connected twice. The panel is the parent of them all and deletes them.
void PlaybackPanel::InitContextMenu()
{
    // Takes the member pointer by reference so that it can fill it in. Slots of DispPanel fit the
    // same parameter, since a pointer to a base class member converts to one of the derived class.
    auto action = [this](QAction *&member, const char *text, bool checkable, void (PlaybackPanel::*slot)()) {
        if (member)
            return;
        member = new QAction(tr(text), this);
        member->setCheckable(checkable);
        connect(member, &QAction::triggered, this, slot);
    };
    if (!m_pContextMenu)
        m_pContextMenu = new QPxMenu(this);
    action(m_pActAudio, QT_TR_NOOP("Audio"), true, &PlaybackPanel::slotActAudio);
    action(m_pActSnapShot, QT_TR_NOOP("Snapshot"), false, &PlaybackPanel::slotActSnapShot);
    action(m_pActRotation, QT_TR_NOOP("Image Rotation"), false, &DispPanel::slotActRotation);
    action(m_pActDigitalZoom, QT_TR_NOOP("Digital Zoom"), false, &DispPanel::slotActDigitalZoom);
    action(m_pActAspectRatio, QT_TR_NOOP("Aspect Ratio"), true, &DispPanel::slotActAspectRatio);
    action(m_pActDisconnect, QT_TR_NOOP("Disconnect"), false, &DispPanel::slotActDisconnect);
    action(m_pActCloseFullscreen, QT_TR_NOOP("Close Fullscreen"), false, &PlaybackPanel::slotActCloseFullscreen);
    if (!m_pDZoomMenu)
        m_pDZoomMenu = new QPxMenu(this);
    action(m_pActDZoomExit, QT_TR_NOOP("Close Digital Zoom"), false, &DispPanel::slotActDZoomExit);
    if (!m_pRotMenu)
        m_pRotMenu = new QPxMenu(this);
    action(m_pActRotClock0, QT_TR_NOOP("0 degree"), false, &DispPanel::slotActRotClock0);
    action(m_pActRotClock90, QT_TR_NOOP("Clockwise 90 degrees"), false, &DispPanel::slotActRotClock90);
    action(m_pActRotClock180, QT_TR_NOOP("Clockwise 180 degrees"), false, &DispPanel::slotActRotClock180);
    action(m_pActRotCounterClock90, QT_TR_NOOP("Counterclockwise 90 degrees"), false,
           &DispPanel::slotActRotCounterClock90);
    action(m_pActRotCounterClock180, QT_TR_NOOP("Counterclockwise 180 degrees"), false,
           &DispPanel::slotActRotCounterClock180);
    action(m_pActRotExit, QT_TR_NOOP("Close Image Rotaion"), false, &DispPanel::slotActRotExit);
    for (int mode = 0; mode < 14; ++mode) {
        if (m_pActFisheye[mode])
            continue;
        // The loop index serves both as view mode and as table row, so m_pActFisheye and kFisheye
        // must keep the same order and length.
        m_pActFisheye[mode] = new QAction(tr(kFisheye[mode].text), this);
        m_pActFisheye[mode]->setCheckable(true);
        connect(m_pActFisheye[mode], &QAction::triggered, this, kFisheye[mode].slot);
    }
}

bool PlaybackPanel::OffersFisheyeFilter()
{
    // The display does not draw fisheye views yet.
    return false;
}

// Rebuilds the menu on each request from the state of the selected tile, not from the tile under
// the mouse. Without a user no menu appears.
void PlaybackPanel::slotContextMenu(QMouseEvent *event)
{
    if (!m_pConfig || !m_pContextMenu || !m_pDisplay)
        return;
    bool hasUser = false;
    // The two results do different work: hasUser decides whether there is a menu at all, the
    // returned right only whether Snapshot is in it.
    const bool snapshot = HasRight(16, &hasUser);
    if (!hasUser)
        return;
    // Removes the entries but does not delete the actions, because they belong to the panel and
    // not to the menu. Clearing before the lock test also leaves no old entries behind when the
    // program is locked.
    m_pContextMenu->clear();
    if (m_pConfig->IsProgramLocked())
        return;
    const int tile = m_pDisplay->GetSelect();
    QSharedPointer<DEVICE_INFO> device;
    if (!GetDeviceID(tile).isEmpty()) {
        if (m_pConfig->IsEnableAudioFunc()) {
            m_pActAudio->setChecked(m_pDisplay->IsEnableAudio(tile));
            m_pContextMenu->addAction(m_pActAudio);
        }
        if (snapshot)
            m_pContextMenu->addAction(m_pActSnapShot);
        const int mode = m_pDisplay->GetIMVMode(tile);
        // Rotation and digital zoom are offered only when the tile reports mode -1; any other mode
        // leaves both out.
        if (mode == -1) {
            m_pContextMenu->addAction(m_pActRotation);
            m_pContextMenu->addAction(m_pActDigitalZoom);
        }
        m_pContextMenu->addSeparator();
        m_pActAspectRatio->setChecked(m_pDisplay->IsEnableAspectRatio(tile));
        // The aspect ratio can be switched only at an angle of exactly 0; on a tile rotated by 90
        // degrees the entry is shown greyed out.
        m_pActAspectRatio->setEnabled(m_pDisplay->GetRotationAngle(tile) == 0.0f);
        m_pContextMenu->addAction(m_pActAspectRatio);
        m_pContextMenu->addAction(m_pActDisconnect);
        if (m_bFullScreen) {
            m_pContextMenu->addSeparator();
            m_pContextMenu->addAction(m_pActCloseFullscreen);
        }
        if (OffersFisheyeFilter() && GetDevice(tile, device) && device && device->IsSupportFishEyeLens()) {
            for (int m = 0; m < 14; ++m)
                m_pActFisheye[m]->setChecked(m == mode);
            QMenu *filter = m_pContextMenu->addMenu(tr("Fisheye Filter"));
            QMenu *ceiling = filter->addMenu(tr("Celling"));
            for (int m : {0, 2, 4, 6, 8, 10, 12})
                ceiling->addAction(m_pActFisheye[m]);
            QMenu *wall = filter->addMenu(tr("Wall"));
            for (int m : {1, 3, 7, 9, 11, 13})
                wall->addAction(m_pActFisheye[m]);
        }
    } else if (m_bFullScreen) {
        // On an empty tile the menu exists only to leave full screen; outside full screen nothing
        // pops up.
        m_pContextMenu->addAction(m_pActCloseFullscreen);
    } else {
        return;
    }
    m_pContextMenu->setMinimumWidth(185);
    // The position is read in panel coordinates. Without an event it is (0, 0), so the menu opens
    // at the panel's top left corner.
    const QPoint position = event ? event->pos() : QPoint();
    // popup returns at once, so the choice arrives later through the triggered connections and not
    // here.
    m_pContextMenu->popup(mapToGlobal(position));
}

// Makes the thumbnails and the device tree follow the selected tile. An empty tile, or one whose
// device is no longer configured, changes neither.
void PlaybackPanel::slotChangeSelectChannel(int tile)
{
    qCDebug(lcPlaybackMenus) << "select ch :" << tile;
    const QString key = GetDeviceID(tile);
    const TySpDeviceInfo device = key.isEmpty() || !m_pConfig ? TySpDeviceInfo() : m_pConfig->GetDevice(key);
    if (!device || !m_pPBCtrlManager)
        return;
    // Set before the request below, and also while thumbnails are hidden, so the manager already
    // has the channel when they are next shown.
    m_pPBCtrlManager->setThumbnailChannel(device->GetDeviceChannel());
    if (m_pPBCtrlManager->isShowThumbnail())
        m_pPBCtrlManager->requestThumbnail(m_pPBCtrlManager->viewStart(), m_pPBCtrlManager->viewEnd(), -1);
    UI::QPxSidePanel *side = m_pMainPanel ? m_pMainPanel->getSidePanelWidget() : nullptr;
    if (UI::PxDeviceTreeView *tree = side ? side->getDeviceTreePtr() : nullptr)
        tree->setSelectItem(device);
}

// The single path for a layout change. The display switches before RelayViewLayout, which asks it
// for the visible tiles, and before GetCurPage is read for the navigator.
void PlaybackPanel::applyLayoutItem(const CLayoutItem &item)
{
    if (!m_pDisplay)
        return;
    SetViewLayout(item.m_nViewLayout);
    m_pDisplay->SetViewLayout(item.m_nViewLayout);
    const int views = m_pDisplay->GetViewCount(item.m_nViewLayout);
    RelayViewLayout(views);
    if (m_pPageNavi) {
        m_pPageNavi->SetViewLayout(views);
        // Converts the display's page, counted from 1, to the navigator's, counted from 0.
        m_pPageNavi->SetCurrentPage(m_pDisplay->GetCurPage() - 1);
    }
    // Stored by value, so the item passed to slotChangeLayout is not needed after the call.
    m_curLayoutItem = item;
    TabWidget *tabs = m_pMainPanel ? m_pMainPanel->GetTabWidget() : nullptr;
    if (TabBar *bar = tabs ? tabs->GetTabBar() : nullptr) {
        // Applying a layout also ends custom layout editing in the tab bar and hides its layout
        // buttons.
        bar->SetEnableCustomLayout(false, nullptr);
        bar->ShowLayoutBtns(false);
    }
}

void PlaybackPanel::slotChangeLayout(CLayoutItem *item)
{
    if (item)
        applyLayoutItem(*item);
}

void PlaybackPanel::slotSelectLayoutEscPress()
{
    CreateSelectChView(0);
}

// An id the display does not know leaves the present layout as it is.
void PlaybackPanel::ChangeLayout(int id)
{
    CLayoutItem item;
    if (m_pDisplay && m_pDisplay->GetLayout(id, item))
        applyLayoutItem(item);
}

void PlaybackPanel::EnableLayoutBtn(bool enabled)
{
    if (QOrviaButton *button = GetMenuButton(BtnLayout))
        button->setEnabled(enabled);
}

// Carries the navigator's page over to the display, 0 becoming 1, then relays the channels that
// are now visible. The page must be set first, as visibility depends on it.
void PlaybackPanel::slotUpdateCurrentPage()
{
    if (!m_pDisplay || !m_pPageNavi)
        return;
    m_pDisplay->SetCurPage(m_pPageNavi->CurrentPage() + 1);
    RelayViewLayout(m_pDisplay->GetViewCount(m_nViewLayout));
}

// Counts from 0. Without a navigator the result is also 0, the same as for the first page.
int PlaybackPanel::currentPage()
{
    return m_pPageNavi ? m_pPageNavi->CurrentPage() : 0;
}

// Takes a page counted from 0 and writes only to the navigator; the display's page is set in
// slotUpdateCurrentPage.
void PlaybackPanel::currentPage(int page)
{
    if (m_pPageNavi)
        m_pPageNavi->SetCurrentPage(page);
}

void PlaybackPanel::slotDstControlShow(bool show)
{
    if (!m_pPBCtrlManager)
        return;
    if (m_pDstCheckBox)
        m_pDstCheckBox->setVisible(show);
    // Daylight saving is used only while the box is both shown and ticked. Hiding a ticked box
    // turns it off, and since this slot changes only visibility, showing the box again brings it
    // back.
    m_pPBCtrlManager->setUseDst(show && m_pDstCheckBox && m_pDstCheckBox->IsSelected());
}

// Login applies the user's rights to the panel, while logout closes all tiles so that no recording
// keeps playing without a user.
void PlaybackPanel::slotChangeLoginStatus(bool login)
{
    if (login)
        applyPermition();
    else
        disconnectAll();
}

// Acts only on the panel's own events. Becoming visible refreshes the side panel; a key press is
// just logged, not consumed, despite the wording of the message. The base class decides the result
// in each case.
bool PlaybackPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        ChangeSidePanelContent();
    else if (watched == this && event->type() == QEvent::KeyPress)
        qCDebug(lcPlaybackMenus, "Ate key press %d", static_cast<QKeyEvent *>(event)->key());
    return DispPanel::eventFilter(watched, event);
}

void PlaybackPanel::UpdateDeviceTitle(int tile, QString title)
{
    if (m_pDisplay)
        m_pDisplay->SetCaption(tile, title);
}

// The session is not kept, so closing the last occupied tile this way ends the playback session.
void PlaybackPanel::slotDisconnect(int tile)
{
    disconnectCamera(tile, false);
}

void PlaybackPanel::slotSplitterMoved(int, int)
{
    // Writes the heights the two areas really have back into the splitter and holds the strip
    // between them at 1 pixel.
    if (m_pSplitter && m_pDisplayWindowContainer && m_pCtrlArea)
        m_pSplitter->setSizes({m_pDisplayWindowContainer->height(), 1, m_pCtrlArea->height()});
}

void PlaybackPanel::slotDisplayWidgetSizeChange(QResizeEvent *)
{
    // Size events can still arrive while the panel is being torn down, when the widgets to lay out
    // may be going away.
    if (!m_bDestroying)
        AdjustItemLayout();
}

void PlaybackPanel::slotPlaybackCtrlWidgetSizeChange()
{
    if (m_bDestroying)
        return;
    // The default sizes come first and restoreSplit second, so the restored split has the last
    // word.
    AdjustItemLayout();
    restoreSplit();
}

} // namespace REZEZIVED2

// Capturing the screen as a favourite: each main panel with its window, side panel and tabs,
// each tab with its layout, page, event spots and the devices its tiles show.
#include "FavoriteScreen.h"

#include "Config/GlobalConfig.h"
#include "ListPanels/MapPanel.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/MainWindowLink.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/TabWidget.h"
#include "MapView/MapWidget.h"
#include "Widgets/PxToolBox.h"

#include <QWidget>

namespace {

// The live kinds and the two playback kinds keep which device each tile shows.
void CaptureTiles(REZEZIVED2::DispPanel *panel, tagFavoriteTab &tab)
{
    tab.view_layout = panel->GetViewLayout();
    tab.page = panel->currentPage();
    for (int tile = 0; tile < panel->GetTileCount(); ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (panel->GetDeviceID(tile).isEmpty() || !panel->GetDevice(tile, device))
            continue;
        tagFavoriteVideo video;
        video.channel = tile;
        video.type = 0;
        video.device_index = device->GetDeviceIndex();
        video.device_unique_key = device->GetUniqueKey();
        tab.videos.append(video);
    }
}

// A map tab keeps its grid (layout, page, selected cell, the single-cell state) and, for every
// cell, its map, modes and geometry.
void CaptureMaps(REZEZIVED2::MapPanel *panel, tagFavoriteTab &tab)
{
    tab.view_layout = panel->GetViewLayout();
    tab.page = panel->currentPage();
    tab.select_channel = panel->SelectChannel();
    tab.old_view_layout = panel->GetOldViewLayout();
    tab.dbl_clicked = panel->isDblClicked();
    const QMap<int, MapWidget *> cells = panel->GetMapWidgets();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        MapCommander *commander = it.value()->getCommander();
        tagFavoriteMap map;
        map.index = it.key();
        map.key = it.value()->getMapKey();
        map.access_mode = commander->accessMode();
        map.view_mode = commander->viewMode();
        map.rect = it.value()->geometry();
        tab.maps.append(map);
    }
}

bool SectionOpen(UI::QPxToolBoxItem *section)
{
    return section && section->getContentsVisible();
}

} // namespace

bool CFavoriteScreen::MakeTabInfo(REZEZIVED2::DispPanel *panel, tagFavoriteTab &out)
{
    if (!panel)
        return false;
    tagFavoriteTab tab;
    const int kind = panel->GetPrimaryClassification();
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3: {
        tab.id = kind;
        QStringList spots;
        panel->GetAllEventChannel(spots);
        tab.event_spot_channels = spots.join(QLatin1Char(','));
        CaptureTiles(panel, tab);
        break;
    }
    case 5:
    case 6:
        tab.id = ClassificationToTab(kind);
        CaptureTiles(panel, tab);
        break;
    case 7:
    case 8:
    case 15:
    case 17:
        tab.id = ClassificationToTab(kind);
        break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: {
        auto *map = qobject_cast<REZEZIVED2::MapPanel *>(panel);
        if (!map)
            return false;
        tab.id = ClassificationToTab(kind);
        CaptureMaps(map, tab);
        break;
    }
    default:
        // The first-free requests, the plate-recognition panel and unknown kinds are never kept.
        return false;
    }
    out = tab;
    return true;
}

QList<tagFavoriteTab> CFavoriteScreen::MakeTabInfo(REZEZIVED2::TabWidget *tabs)
{
    QList<tagFavoriteTab> result;
    if (!tabs)
        return result;
    for (int i = 0; i < tabs->count(); ++i) {
        tagFavoriteTab tab;
        if (MakeTabInfo(tabs->Display(i), tab))
            result.append(tab);
    }
    return result;
}

tagFavoritePanel CFavoriteScreen::MakeFavoriteStruct(REZEZIVED2::MainPanel *panel)
{
    tagFavoritePanel record;
    if (!panel)
        return record;
    record.index = panel->GetID();
    REZEZIVED2::TabWidget *tabs = panel->GetTabWidget();
    REZEZIVED2::DispPanel *current = tabs ? tabs->currentDisplay() : nullptr;
    record.select_tab = current ? ClassificationToTab(current->GetPrimaryClassification()) : TAB_NONE;

    record.show_side_menu = panel->isSideVisible();
    if (UI::QPxSidePanel *sections = panel->GetSidePanel()) {
        record.open_device = SectionOpen(sections->getDeviceToolBoxItem());
        record.open_group = SectionOpen(sections->getGroupToolBoxItem());
        record.open_favorite = SectionOpen(sections->getFavoriteToolBoxItem());
        record.open_map = SectionOpen(sections->getMapToolBoxItem());
    }
    // The event section is always kept folded: applying a favourite folds it.
    record.open_event = false;
    record.tabs = MakeTabInfo(tabs);

    if (panel->GetID() != 0) {
        record.rect = panel->geometry();
        const int mode = panel->getWindowMode();
        record.minimized = mode == 1 || panel->isMinimized();
        record.maximized = mode == 2;
        record.full_screen = mode == 3;
    } else if (REZEZIVED2::IMainWindowLink *window = REZEZIVED2::IMainWindowLink::Get()) {
        const QWidget *widget = window->windowWidget();
        record.rect = widget->geometry();
        const int mode = window->getWindowMode();
        record.minimized = mode == 1 || widget->isMinimized();
        record.maximized = mode == 2;
        record.full_screen = mode == 3 || widget->isFullScreen();
    }
    return record;
}

// Filling a display panel from a favourite's tab record: the layout, the event spots, the page
// and the devices of a live or playback tab.
#include "FavoriteScreen.h"

#include "Config/ConfigLog.h"
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "ListPanels/MapPanel.h"
#include "Live/LivePanel.h"
#include "MapView/MapWidget.h"
#include "PlaybackView/PlaybackPanel.h"
#include "Session/XDISearchItems.h"
#include "Widgets/LayoutWidget.h"
#include "vistaro/Vistaro.h"

#include <list>

namespace {

// The device a video names: by its unique key when it has one, else by its database index.
TySpDeviceInfo FindDevice(QGlobalConfig *config, const tagFavoriteVideo &video)
{
    if (!video.device_unique_key.isEmpty())
        return config->GetDeviceByUniqueKey(video.device_unique_key);
    return config->GetDevice(int(video.device_index));
}

// Sets the tab's layout on the panel and its display object, and returns it; a layout deleted
// since the favourite was saved leaves the panel with the one it shows.
int AssignLayout(const tagFavoriteTab &tab, REZEZIVED2::DispPanel *panel)
{
    CLayoutItem known;
    int viewLayout = tab.view_layout;
    if (panel->m_pDisplay && !panel->m_pDisplay->GetLayout(viewLayout, known)) {
        qCWarning(lcFavorite).noquote() << "favorite layout" << viewLayout << "not known; the panel keeps layout"
                                        << panel->GetViewLayout();
        viewLayout = panel->GetViewLayout();
    }
    panel->SetViewLayout(viewLayout);
    if (panel->m_pDisplay)
        panel->m_pDisplay->SetViewLayout(viewLayout);
    return viewLayout;
}

void AssignLive(const tagFavoriteTab &tab, REZEZIVED2::LivePanel *panel, const QString &login)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const int viewLayout = AssignLayout(tab, panel);

    for (const QString &part : tab.event_spot_channels.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int tile = part.toInt(&ok, 10);
        if (!ok || !panel->SetEventChannel(tile, true))
            qCWarning(lcFavorite).noquote() << "favorite event spot" << part << "skipped: no such tile";
    }

    panel->currentPage(tab.page);
    panel->slotUpdatePage(viewLayout, tab.page + 1, true);
    panel->slotUpdateCurrentPage();

    for (const tagFavoriteVideo &video : tab.videos) {
        if (video.channel < 0 || video.channel >= panel->GetTileCount()) {
            qCWarning(lcFavorite).noquote()
                << "favorite tile" << video.channel << "skipped: the panel has" << panel->GetTileCount() << "tiles";
            continue;
        }
        TySpDeviceInfo device = FindDevice(config, video);
        if (!device) {
            qCWarning(lcFavorite).noquote()
                << "favorite device not exist" << video.device_index << video.device_unique_key;
            continue;
        }
        if (!config->IsUserDevice(login, device->GetGuid()))
            continue;
        int tile = int(video.channel);
        const PX_DEVICE_TYPE kind = device->GetDeviceType();
        if (HasChildDevice(kind)) {
            for (TySpDeviceInfo child : device->childDevices)
                if (child)
                    panel->DeviceConnectStream(tile, child, true);
        } else if (IsNvrCamera(kind) || IsCameraDevice(kind)) {
            panel->DeviceConnectStream(tile, device, true);
        }
    }
}

// A playback tab plays every device of its videos that the user may use, whatever its kind, on
// the tile the video names; the panel opens one session for them all.
void AssignPlayback(const tagFavoriteTab &tab, REZEZIVED2::PlaybackPanel *panel, const QString &login)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const int viewLayout = AssignLayout(tab, panel);
    std::list<_PLAYBACKDEVICEINFO> devices;
    for (const tagFavoriteVideo &video : tab.videos) {
        if (video.channel < 0 || video.channel >= panel->GetTileCount()) {
            qCWarning(lcFavorite).noquote()
                << "favorite tile" << video.channel << "skipped: the panel has" << panel->GetTileCount() << "tiles";
            continue;
        }
        const TySpDeviceInfo device = FindDevice(config, video);
        if (!device) {
            qCWarning(lcFavorite).noquote()
                << "favorite device not exist" << video.device_index << video.device_unique_key;
            continue;
        }
        if (config->IsUserDevice(login, device->GetGuid()))
            devices.push_back({int(video.channel), device->GetGuid()});
    }
    panel->slotNeedConnectDevice(devices);
    panel->currentPage(tab.page);
    panel->slotUpdatePage(viewLayout, tab.page + 1, true);
    panel->slotUpdateCurrentPage();
}

// The grid first, then each kept cell's map, modes and geometry, then the page (the navigator and
// the grid). A map deleted since leaves its cell empty.
void AssignMaps(const tagFavoriteTab &tab, REZEZIVED2::MapPanel *panel)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    int viewLayout = tab.view_layout;
    // A layout deleted since the favourite was saved leaves the panel with the one it shows.
    if (!panel->layoutGrid() || panel->layoutGrid()->GetViewCount(viewLayout) <= 0) {
        qCWarning(lcFavorite).noquote() << "favorite layout" << viewLayout << "not known; the map panel keeps layout"
                                        << panel->GetViewLayout();
        viewLayout = panel->GetViewLayout();
    }
    panel->SetViewLayout(viewLayout);
    panel->SetViewLayoutWidget(viewLayout);
    panel->SelectChannel(int(tab.select_channel));
    panel->SetOldViewLayout(tab.old_view_layout);
    panel->SetDblClicked(tab.dbl_clicked);
    const QMap<int, MapWidget *> cells = panel->GetMapWidgets();
    for (const tagFavoriteMap &kept : tab.maps) {
        MapWidget *cell = cells.value(int(kept.index), nullptr);
        if (!cell)
            continue;
        MapCommander *commander = cell->getCommander();
        if (const tySpMap map = kept.key.isEmpty() ? tySpMap() : config->GetMap(kept.key))
            commander->assigned({map});
        else if (!kept.key.isEmpty())
            qCWarning(lcFavorite).noquote() << "favorite map not exist" << kept.key;
        commander->setAccessMode(
            eMapAccessMode(kept.access_mode == MAP_ACCESS_EDIT ? MAP_ACCESS_EDIT : MAP_ACCESS_VIEW));
        commander->setViewMode(eMapViewMode(kept.view_mode == MAP_VIEW_MULTI ? MAP_VIEW_MULTI : MAP_VIEW_SINGLE));
        if (kept.rect.isValid())
            cell->setGeometry(kept.rect);
    }
    panel->currentPage(tab.page);
    panel->sltUpdatePage(viewLayout, tab.page + 1, true);
}

} // namespace

bool CFavoriteScreen::AssignTabInfo(const tagFavoriteTab &tab, REZEZIVED2::DispPanel *panel)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    if (!panel || !config->IsLogined())
        return false;
    const QString login = config->Get_LoginUser();
    switch (tab.id) {
    case TAB_LIVE1:
    case TAB_LIVE2:
    case TAB_LIVE3:
    case TAB_LIVE4:
        if (auto *live = qobject_cast<REZEZIVED2::LivePanel *>(panel))
            AssignLive(tab, live, login);
        break;
    case TAB_PLAYBACK1:
    case TAB_PLAYBACK2:
        if (auto *playback = qobject_cast<REZEZIVED2::PlaybackPanel *>(panel))
            AssignPlayback(tab, playback, login);
        break;
    case TAB_MAP1:
    case TAB_MAP2:
    case TAB_MAP3:
    case TAB_MAP4:
    case TAB_MAP5:
        if (auto *map = qobject_cast<REZEZIVED2::MapPanel *>(panel))
            AssignMaps(tab, map);
        break;
    default:
        // Status, log, event and decoder tabs keep nothing to fill.
        break;
    }
    return false;
}

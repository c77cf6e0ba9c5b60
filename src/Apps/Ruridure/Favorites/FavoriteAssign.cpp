// Filling a display panel from a favourite's tab record: the layout, the event spots, the page
// and the devices of a live or playback tab.
#include "FavoriteScreen.h"

#include "Config/ConfigLog.h"
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Live/LivePanel.h"
#include "PlaybackView/PlaybackPanel.h"
#include "Session/XDISearchItems.h"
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
    default:
        // Map tabs are filled by the map panel, which this build does not have; status, log,
        // event and decoder tabs keep nothing to fill.
        break;
    }
    return false;
}

#pragma once

// The screen side of the favourites: captures the main panels (their tabs, layouts, pages, event
// spots and tiles, the windows' states) into a record and rebuilds the screen from one. It
// touches widgets and runs on the GUI thread only. The codec and the rights it uses are the
// hub's QFavoriteManager.
#include "Config/FavoriteManager.h"

namespace REZEZIVED2 {
class DispPanel;
class IMainWindowLink;
class MainPanel;
class TabWidget;
} // namespace REZEZIVED2

class CFavoriteScreen : public QFavoriteManager
{
public:
    // One main panel: its ID, current tab, side panel and sections, tabs and window geometry.
    tagFavoritePanel MakeFavoriteStruct(REZEZIVED2::MainPanel *panel);
    // The recorded tabs of a tab widget in tab order; kinds a favourite does not keep are left out.
    QList<tagFavoriteTab> MakeTabInfo(REZEZIVED2::TabWidget *tabs);
    // One display panel's tab record; false (and `tab` untouched) for a kind a favourite does not
    // keep.
    bool MakeTabInfo(REZEZIVED2::DispPanel *panel, tagFavoriteTab &tab);
    // A favourite the operator chose (or the first login's), or the screen a user left at his last
    // logout given back at his login.
    enum class ApplyKind { Chosen, UserScreen };
    // Rebuilds the screen from the record onto `window` (null: the main window), restores each
    // panel record's window onto the main panel made for it. A chosen favourite hides the window
    // while its panels are rebuilt and its apply is logged; a user's own screen is rebuilt in the
    // shown window (its paint held) and not logged. Returns 0.
    int ApplyFavorite(const tagFavoriteStruct &favorite, REZEZIVED2::IMainWindowLink *window,
                      ApplyKind kind = ApplyKind::Chosen);
    // Fills one display panel from a tab record: layout, event spots, page and tiles of a live
    // tab. Entries it cannot use (tiles past the panel's count, devices that are gone) are
    // skipped and logged. Returns false.
    bool AssignTabInfo(const tagFavoriteTab &tab, REZEZIVED2::DispPanel *panel);
};

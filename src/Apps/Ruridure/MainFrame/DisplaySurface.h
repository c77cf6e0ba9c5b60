#pragma once

// The display surface as the tab panels set it up: a plain container widget in the panel's
// display area holding the surface, and the layouts, page count and skin images the surface
// starts with. The live and the decoder panel build theirs the same way.
#include <QLoggingCategory>

class CLayoutItem;
class CVistaro;
class CVistaroSurface;
class QGlobalConfig;
class QMargins;
class QOrviaPageNavi;
class QWidget;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace REZEZIVED2 {

// Makes the display window container in `area` (a layout with `margins` around it) and creates
// the display's surface of `tiles` tiles in it, in place of the one the base made over the whole
// panel; logs the creation in `category`. Returns the container through `container` and the
// surface (null when the display has none of the surface kind).
CVistaroSurface *BuildDisplaySurface(CVistaro *display, int tiles, QWidget *area, const QMargins &margins,
                                     QWidget *&container, const QLoggingCategory &(*category)());

// Gives the display the built-in layouts beside the stored ones, reads the `viewLayout` item into
// `current`, sets the page navigator to its number of views, and loads the skin's display images
// (the hub's skin, else `fallback`) and the branding's background.
void LoadDisplayLayouts(CVistaro *display, QGlobalConfig *config, GUI_SKIN::CSkinEntry *fallback, int viewLayout,
                        CLayoutItem &current, QOrviaPageNavi *pages);

// Gives the display's tile buttons their tooltips, those of the button types up to `lastType`
// (the playback panel's tiles have no instant-playback bar).
void SetTileTooltips(CVistaro *display, int lastType = 44);

} // namespace REZEZIVED2

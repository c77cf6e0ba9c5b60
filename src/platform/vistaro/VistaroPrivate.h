#pragma once

#include "vistaro/Vistaro.h"

#include <QImage>
#include <QMap>
#include <QMutex>
#include <QRectF>
#include <QSize>

#include <vector>

class CVistaroAudioOutput;
class CVistaroSurface;

// The display object's state, shared by the library's sources; each group belongs to the
// operations of the same name in Vistaro.h.
struct CVistaro::Private
{
    enum : int { MaxTiles = 64 };

    struct Tile
    {
        CDecoderInterface *decoder = nullptr;
        QImage picture; // null: nothing to show
        bool mic = false;
        bool audio = false;
        bool updatePosted = false; // a repaint of the tile is on its way to the GUI thread
    };

    // Layouts
    CCustomLayout layouts;
    int viewLayout = CLayoutItem::DefaultLayoutId; // id of the layout on screen
    bool editing = false;
    CLayoutItem editLayout; // the layout being edited, valid while editing

    // Tiles. The decoding threads reach the members below through the tile operations, so they
    // are read and written under tileLock only; the layout above is copied into the grid here by
    // the GUI thread whenever the layout on screen changes.
    QMutex tileLock;
    std::vector<Tile> tiles = std::vector<Tile>(MaxTiles);
    int tileCount = MaxTiles;
    int page = 1;
    int gridRows = 1;
    int gridColumns = 1;
    QMap<int, QRectF> gridViews; // view index -> rectangle in grid cells
    QSize surfaceSize; // of the surface as last laid out
    int audioTile = -1; // the tile whose audio plays
    // Set and cleared under tileLock by the GUI thread, so a decoding thread that holds the lock
    // may post to them.
    CVistaroSurface *surface = nullptr;
    CVistaroAudioOutput *audioOutput = nullptr;
    QImage background; // drawn in tiles without a picture; under tileLock for the surface's sake

    // Pictures, font and colours from the skin; set and read on the GUI thread only.
    QMap<quint64, QImage> buttonImages; // key: type << 32 | state
    QImage rotInfoBg, ptzBg, flameObjectTag, ptzCenterArrow;
    QImage handleOver, handleClick, fingerOver, fingerClick;
    QFont font;
    QColor strokeColour;
    QColor transparentBgColour;

    // Under tileLock: the tile's rectangle on its page, invalid without a grid or a surface.
    QRect tileRect(int tile) const;
    int viewCount() const { return gridViews.isEmpty() ? 1 : gridViews.size(); }
    int pageCount() const { return (tileCount + viewCount() - 1) / viewCount(); }
    bool isShown(int tile) const { return tile >= 0 && tile < tileCount && tile / viewCount() + 1 == page; }
};

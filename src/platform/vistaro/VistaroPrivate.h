#pragma once

#include "vistaro/Vistaro.h"

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSize>

#include <cmath>
#include <memory>
#include <vector>

class CFisheyeDewarp;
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
        QSize sourceSize; // of the stream's picture before it was scaled into the tile
        quint64 pictures = 0; // pictures given to the tile since the display was made
        qint64 pictureTime = 0; // media seconds of the picture (0: none given)

        // Controls and marks
        bool control = false;
        QSet<int> buttons = {DISP_BTN_EXIT}; // DisplayButtonType values shown in the bar
        QString caption;
        QColor captionBg;
        int eventState = VISTARO_TILE_NORMAL;
        bool eRecord = false;
        bool disconnected = false;
        bool videoLoss = false;
        bool signal = false;
        bool eventSpot = false;
        bool instPlay = false;
        bool ptz = false;
        bool autoFocus = false;
        bool digitalZoom = false;
        QRectF zoom = QRectF(0, 0, 1, 1);
        bool aspectRatio = false;
        bool rotation = false;
        float angle = 0.0f;
        bool rotationHandleDown = false; // the operator is turning the picture by its handle
        // The pad's speeds while the operator steers, drawn as the arrow's length.
        QPoint ptzSpeeds;

        // Instant-playback face: the one-hour bar from `timeBarStart` with its cursor at
        // `timeBarCurrent`, the recorded minutes (`recInfo`: the first minute's seconds since 1970 as
        // 8 little-endian bytes, then one byte per minute, non-zero recorded) and the speed shown.
        QDateTime timeBarStart, timeBarCurrent;
        QByteArray recInfo;
        int forwardSpeed = 0, backwardSpeed = 0;
        bool backward = false; // the last speed set was a backward one
        bool instPaused = false; // the play/pause button shows its play face
        bool timeBarDown = false; // the operator holds the bar's cursor
        bool bgDown = false; // the operator presses on the face outside the bar
        // Fisheye view state; the dewarp draws the views of `imvMode` from each picture.
        int imvMode = -1;
        std::shared_ptr<CFisheyeDewarp> fisheye;
        QByteArray fisheyeLens;
        float fisheyePan = 0, fisheyeTilt = 0;
        int fisheyeView = 0; // the sub-view the last steering or zoom was for
        QPointF fisheyePoint; // the last steering point
        int fisheyeZoom = 0;
        quint64 fisheyeMoves = 0; // relative steering moves given since the display was made
        bool vaRules = false, vaObjects = false;
    };

    // The clock a tile in `state` shows: `now` (the time of day, formatted) or, with
    // `pictureTime`, its picture's media time; empty when it shows none.
    static QString clockText(const Tile &state, bool showDateTime, bool pictureTime, const QString &format,
                             const QString &now)
    {
        if (!showDateTime || state.picture.isNull())
            return QString();
        if (!pictureTime)
            return now;
        if (state.pictureTime <= 0)
            return QString();
        return QDateTime::fromSecsSinceEpoch(state.pictureTime, Qt::UTC).toString(format);
    }

    // Where a picture of `source` shape goes in `inner`: the whole tile, or fitted to the
    // picture's own shape with aspect ratio on (turned for quarter-turn rotations).
    static QRect pictureTarget(const QRect &inner, QSize source, bool aspect, float angle)
    {
        if (!aspect || source.isEmpty())
            return inner;
        if (std::fmod(std::fabs(angle), 180.0f) == 90.0f)
            source.transpose();
        QRect place(QPoint(0, 0), source.scaled(inner.size(), Qt::KeepAspectRatio));
        place.moveCenter(inner.center());
        return place;
    }

    // Under tileLock: the tile's state, null for an index out of range.
    Tile *tileAt(int tile)
    {
        return tile >= 0 && tile < MaxTiles ? &tiles[static_cast<size_t>(tile)] : nullptr;
    }

    // The tooltip the button of `tile` shows now (takes tileLock).
    QString buttonTooltip(int tile, int type);

    // Layouts
    CCustomLayout layouts;
    int viewLayout = CLayoutItem::DefaultLayoutId; // id of the layout on screen
    bool editing = false;
    CLayoutItem editLayout; // the layout being edited, valid while editing
    QRect mergeSelection; // grid cells marked in the edited layout; invalid: none
    // `cells` widened until every view of the edited layout it overlaps lies inside it.
    QRect closeOverViews(QRect cells) const;
    // What signalUpdatePage told last (GUI thread): a change that alters none of them is not told.
    int reportedLayout = 0;
    int reportedViews = 0;
    int reportedPage = 0;

    // Tiles. The decoding threads reach the members below through the tile operations, so they
    // are read and written under tileLock only; the layout above is copied into the grid here by
    // the GUI thread whenever the layout on screen changes.
    QMutex tileLock;
    std::vector<Tile> tiles = std::vector<Tile>(MaxTiles);
    // Under tileLock: each tile's picture before its last, whose buffer the next picture reuses
    // once no painter holds it any more.
    std::vector<QImage> spares = std::vector<QImage>(MaxTiles);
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
    QImage flameTagForRender; // the skin's flame tag, under tileLock for the decoding threads
    int selected = -1;
    bool locked = false;
    QString disconnectMessage = QStringLiteral("Disconnect");
    QString dateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    bool showDateTime = false;
    bool showPictureTime = false;
    bool showChannelName = true;
    bool showRecordStatus = true;
    int micVolume = 50;
    int audioVolume = 50;
    bool micMute = false;
    bool audioMute = false;

    // Pictures, font and colours from the skin; set and read on the GUI thread only.
    QMap<quint64, QImage> buttonImages; // key: type << 32 | state
    QImage rotInfoBg, ptzBg, flameObjectTag, ptzCenterArrow;
    QImage handleOver, handleClick, fingerOver, fingerClick;
    QFont font;
    QColor strokeColour;
    QColor transparentBgColour;
    QMap<int, QString> tooltips; // by DisplayButtonType
    QMap<int, QString> onTooltips; // by DisplayButtonType, while the button's state is on

    // Under tileLock: the tile's rectangle on its page, invalid without a grid or a surface.
    QRect tileRect(int tile) const;
    // Under tileLock: the instant-playback face's time bar of a shown tile, invalid when the tile
    // shows no face or has no room for it.
    QRect timeBarRect(int tile) const;
    int viewCount() const { return gridViews.isEmpty() ? 1 : gridViews.size(); }
    int pageCount() const { return (tileCount + viewCount() - 1) / viewCount(); }
    bool isShown(int tile) const { return tile >= 0 && tile < tileCount && tile / viewCount() + 1 == page; }
};

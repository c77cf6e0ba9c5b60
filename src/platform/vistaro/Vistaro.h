#pragma once

#include "vistaro/VistaroExport.h"

#include "vistaro/MediaTypes.h"
#include "vistaro/VistaroImages.h"

#include "Device/CustomLayout.h"
#include "Device/LayoutItem.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

class CDecoderInterface;
class QWidget;

// The display object of one display panel: it draws the panel's tiles by a layout of the panel's
// layout set and lets the operator edit a layout of his own (merge cells, then save it under a
// name). Layouts cross this interface as the program's own CLayoutItem and CCustomLayout, which
// the library compiles from the same definitions.
//
// Tiles are numbered from 0; a page (numbered from 1) shows as many tiles as the layout on
// screen has views, so tile t sits on page t / views + 1 in view t % views. The surface, a
// widget made by Create, paints each shown tile's last picture scaled into the tile.
//
// The layout, page and life operations belong to the GUI thread. The tile operations marked
// "any thread" are called by the streams' decoding threads while the GUI thread works; they
// take the display's tile lock and never touch the surface widget directly.
class VISTARO_EXPORT CVistaro
{
public:
    CVistaro();
    virtual ~CVistaro();

    CVistaro(const CVistaro &) = delete;
    CVistaro &operator=(const CVistaro &) = delete;

    // --- Life ----------------------------------------------------------------------------------

    static CVistaro *CreateVistaro();
    static void DestroyVistaro(CVistaro *display);

    // Makes the surface as a child of `parent` with geometry `rect`, for `tiles` tiles (1 to 64;
    // the display starts with 64). False when it exists already or the count is out of range.
    // The third argument is kept for callers that pass it and is not used.
    bool Create(int tiles, QRect rect, bool unused, QWidget *parent);
    // Deletes the surface; pictures, decoders and tile states stay. Safe to call twice.
    void Destroy();
    // The widget the tiles are painted on; null before Create and after Destroy.
    QWidget *GetSurface();
    int GetTileCount();

    // --- Pages ---------------------------------------------------------------------------------

    // The layout on screen; an id the set does not hold shows that id's default layout.
    void SetViewLayout(int id);
    int GetViewLayout();
    // 1-based; out-of-range pages are refused.
    void SetCurPage(int page);
    int GetCurPage();
    // Any thread: whether the tile is on the page on screen of the layout on screen.
    bool IsShowChannel(int tile);

    // --- Tiles ---------------------------------------------------------------------------------

    // Any thread. The decoder whose pictures the tile shows; null unbinds. Not owned.
    void SetDecoder(int tile, CDecoderInterface *decoder);
    CDecoderInterface *GetDecoder(int tile);
    // Any thread. The tile's rectangle on the surface in surface coordinates (inclusive right and
    // bottom, as QRect keeps them); a tile on another page gets the place it has on its page.
    // False, `rect` untouched, for a tile out of range or before Create.
    bool GetRect(int tile, QRect &rect);
    // Any thread. One decoded picture or audio block for `media->tile`, read during the call only
    // (the record's layout and what a renderer reads of it: MediaTypes.h). A picture replaces
    // the tile's last one; audio plays when the tile's audio is on. False when the record is
    // refused (tile out of range, picture description out of bounds, unknown format).
    bool MediaRender(_MEDIA_INFO_T *media, bool unused);
    // Any thread: the tile shows no picture until the next one is rendered.
    void ClearVideo(int tile);

    // Any thread. The microphone mark of a tile while two-way audio runs.
    void SetEnableMic(int tile, bool on);
    bool IsEnableMic(int tile);
    // Any thread. Whether the tile's audio is played; switching it on makes this tile the one
    // the audio output plays (one tile at a time).
    void SetEnableAudio(int tile, bool on);
    bool IsEnableAudio(int tile);
    // Any thread: drops the audio not yet played for `key` (a tile index).
    void SetAudioClear(int key);

    // --- Layouts -------------------------------------------------------------------------------
    // A new display holds the built-in layouts and shows "VIEW 8X8".

    // The display's set becomes a copy of `layouts`; the layout on screen keeps its id.
    void SetCustomLayout(CCustomLayout &layouts);
    void GetCustomLayout(CCustomLayout &layouts);
    bool GetLayout(int id, CLayoutItem &item);
    // Files a copy of the item under `id` in the display's set (a panel's own layout may use -1).
    void UpdateLayout(int id, CLayoutItem &item);
    bool GetLayoutXml(int id, QString &xml);
    void DeleteLayout(int id);

    // The layout on screen: the one being edited while editing is on, else the set's layout of
    // the current id; a default layout of that id when the set has none.
    CLayoutItem GetCurrentLayoutItem();

    // Editing works on a copy of the layout on screen. Switching it off drops the copy.
    bool IsEnableCustomLayout();
    void SetEnableCustomLayout(bool enable);

    // Ends an edit. With `save` false the edit is discarded (id and name are not used). With
    // `save` true the edited layout takes the name and is filed under `id` when that is one of the
    // operator's layouts already in the set, else under a new id (the set's AddLayout); it then
    // becomes the layout on screen. False when nothing was stored: not editing, not saving, or
    // the set has no free id left.
    bool SaveLayout(int id, QString name, bool save);

    // --- Pictures, font and colours from the skin ----------------------------------------------
    // Virtual, so that a skin needs only this header and a test can record what it is given. Each
    // setter keeps a copy (a null image included); the font is copied because the skin's own dies
    // when the skin unloads. A tile without a picture shows the background image.

    virtual void SetBgImage(QImage &image);
    virtual void SetButtonImage(DisplayButtonType type, VistaroBtnState state, QImage &image);
    virtual void SetRotInfoBgImage(QImage &image);
    virtual void SetPtzBgImage(QImage &image);
    virtual void SetFlameObjectTagImage(QImage &image);
    virtual void SetPtzCenterArrowImage(QImage &image);
    virtual void SetHandleOverImage(QImage &image);
    virtual void SetHandleClickImage(QImage &image);
    virtual void SetFingerOverImage(QImage &image);
    virtual void SetFingerClickImage(QImage &image);
    // Null leaves the font as it was.
    virtual void SetFont(QFont *font);
    virtual void setStrokeClr(QColor colour);
    virtual void setTransparentBgClr(QColor colour);

    QImage GetBgImage();
    // A null image when the button's state has none.
    QImage GetButtonImage(DisplayButtonType type, VistaroBtnState state);
    QFont GetFont();
    QColor GetStrokeClr();
    QColor GetTransparentBgClr();

    struct Private;

private:
    // Copies the layout on screen into the tile grid and repaints; after every change of it.
    void layoutChanged();

    std::unique_ptr<Private> d;
};

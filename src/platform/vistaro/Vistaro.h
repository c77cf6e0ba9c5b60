#pragma once

#include "vistaro/VistaroExport.h"

#include "vistaro/MediaTypes.h"
#include "vistaro/VistaroImages.h"

#include "Device/CustomLayout.h"
#include "Device/LayoutItem.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <memory>

class CDecoderInterface;
class QWidget;

// How a tile fits its picture while aspect ratio is on: kind 0 keeps the picture's own shape.
enum DISP_ASPECT_RATIO : int {
    DISP_ASPECT_RATIO_ORIGINAL = 0,
};

// States of a tile's frame: normal, two event states and emergency recording.
enum : int {
    VISTARO_TILE_NORMAL = 1,
    VISTARO_TILE_EVENT = 2,
    VISTARO_TILE_EVENT_ALARM = 3,
    VISTARO_TILE_RECORDING = 4,
};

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
    // The same for a playback decoder.
    void SetPBDecoder(int tile, CDecoderInterface *decoder) { SetDecoder(tile, decoder); }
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

    // --- Tile controls and marks (GUI thread unless marked) ---------------------------------------
    // What the surface draws on a tile and which of its mouse gestures it reports (the signals of
    // CVistaroSurface). Tiles out of range are ignored by setters and read as off.

    // A tile with controls shows its caption bar and buttons and answers clicks on them; a tile
    // without shows only its picture.
    void EnableControl(int tile, bool on);
    bool IsEnableControl(int tile);
    // Which buttons the tile's bar shows; a new display shows only DISP_BTN_EXIT.
    void ShowControlBtn(int tile, DisplayButtonType type, bool show);
    bool IsShowControlBtn(int tile, DisplayButtonType type);
    void SetCaption(int tile, QString caption);
    QString GetCaption(int tile);
    // An invalid colour draws the caption on the skin's transparent background colour.
    void SetCaptionBgColor(int tile, QColor colour);
    // VISTARO_TILE_NORMAL .. VISTARO_TILE_RECORDING; other values are refused.
    void SetEventState(int tile, int state);
    int GetEventState(int tile);
    void SetEnableERecord(int tile, bool on);
    bool IsEnableERecord(int tile);
    // The disconnect message (SetDisconnectMsg) over the tile.
    void SetDrawDisconnect(int tile, bool on);
    bool IsDrawDisconnect(int tile);
    void SetDrawVideoLoss(int tile, bool on);
    bool IsDrawVideoLoss(int tile);
    // The device reports a video signal: a small mark in the caption bar.
    void SetStatusSignal(int tile, bool on);
    bool IsStatusSignal(int tile);
    // The tile is an event spot: a mark in its corner.
    void SetEventChannel(int tile, bool on);
    bool IsEnableEventChannel(int tile);
    void SetEnableInstPlay(int tile, bool on);
    bool IsEnableInstPlay(int tile);
    // PTZ face: lens buttons and the steering pad replace the bar; switching it on ends digital
    // zoom and rotation on the tile, as the gestures would clash.
    void SetEnablePTZ(int tile, bool on);
    bool IsEnablePTZ(int tile);
    // Toggled by the tile's auto-focus button.
    bool IsEnableAutoFocus(int tile);
    // Digital zoom: the wheel zooms around the cursor, a drag moves the zoomed part. Switching
    // it off shows the whole picture again.
    void SetEnableDigitalZoom(int tile, bool on);
    bool IsEnableDigitalZoom(int tile);
    // The part of the picture shown, in picture fractions (0,0,1,1 without zoom).
    QRectF GetDigitalZoomRect(int tile);
    void SetEnableAspectRatio(int tile, bool on, DISP_ASPECT_RATIO kind);
    bool IsEnableAspectRatio(int tile);
    // Rotation by `angle` degrees (clockwise); off keeps the angle for GetRotationAngle.
    void SetEnableRotation(int tile, bool on, float angle);
    bool IsEnableRotation(int tile);
    float GetRotationAngle(int tile);
    // Any thread: whether the tile has a picture to show.
    bool IsVideoOn(int tile);
    // Any thread: how many pictures the tile has been given; it grows while a stream draws there.
    quint64 GetPictureCount(int tile);
    // The tile's last picture at the size its stream decodes it, taken from the tile's decoder,
    // and the tile's caption as the picture's name. False without a decoder or a picture.
    bool GetImage(int tile, QImage &image, QString &name);

    // --- Instant-playback face -----------------------------------------------------------------
    // A tile with controls in instant playback (SetEnableInstPlay) shows, along its bottom edge,
    // a one-hour time bar over a row of buttons: fast backward, step backward, play/pause, step
    // forward, fast forward in the middle, and at the right end Move Time, Snapshot and Export
    // when ShowControlBtn shows them. Their clicks and the bar's cursor drag raise the surface's
    // playback signals; switching instant playback off raises nothing. The tile's own
    // instant-playback button stays, on, and its click raises signalCloseInstantPlayback.

    // The hour the bar shows starts here; the cursor stands at the current time.
    void SetStartTimeBarTime(int tile, QDateTime time);
    QDateTime GetStartTimeBarTime(int tile);
    void SetCurTimeBar(int tile, QDateTime time);
    QDateTime GetCurTimeBar(int tile);
    // The operator holds the face (outside the bar) or the bar's cursor.
    bool IsBgClick(int tile);
    bool IsTimeBarClick(int tile);
    // The tile shows the face and it has room for the bar.
    bool IsVisibleTimeBar(int tile);
    // The recorded minutes: the first minute's seconds since 1970 as 8 little-endian bytes, then
    // one byte per following minute, non-zero when recorded. Shorter data marks nothing.
    void SetRecInfo(int tile, QByteArray info);
    QByteArray GetRecInfo(int tile);
    // The speed step shown beside the buttons; either also shows play/pause's pause face.
    void SetForwardSpeed(int tile, int speed);
    void SetBackwardSpeed(int tile, int speed);
    int GetForwardSpeed(int tile);
    int GetBackwardSpeed(int tile);

    // --- Fisheye and analytics -----------------------------------------------------------------
    // Fisheye view mode 0 to 13 (anything else is -1, off) and the lens model it is for.
    void SetIMVMode(int tile, int mode, char *lens);
    // -1: no fisheye view.
    int GetIMVMode(int tile);
    QByteArray GetIMVLens(int tile);
    // Points sub-view `view` at `point` (0..1 of the sub-view).
    void FisheyeAbsoluteMove(int tile, int view, QPointF point);
    // Steering of a sub-view towards a point of the tile.
    void FisheyePTZMode(int tile, int view, QPointF point);
    // How many of those steering moves the tile has been given; a held drag repeats them.
    quint64 GetFisheyeMoveCount(int tile);
    // Zoom of a sub-view: by a step, or to a value.
    void FisheyeZoomMode(int tile, int view, int zoom);
    void FisheyeAbsoluteZoom(int tile, int view, int zoom);
    int GetFisheyeZoom(int tile);
    QPointF GetFisheyePoint(int tile);
    void SetShowVARuleOverlay(int tile, bool on);
    bool IsShowVARuleOverlay(int tile);
    void SetShowVAObjectOverlay(int tile, bool on);
    bool IsShowVAObjectOverlay(int tile);

    // --- Whole display -------------------------------------------------------------------------

    // The selected tile, the one menus act on: -1 none. A tile out of range clears it.
    void SetSelect(int tile);
    int GetSelect();
    // Locked, the surface answers no mouse, key or drop (the program lock).
    void SetLock(bool on);
    bool IsLock();
    // The tooltip of a button kind, shown when the pointer rests on a tile's button.
    void SetTooltip(DisplayButtonType type, QString text);
    QString GetTooltip(DisplayButtonType type);
    // The tooltip of a button that switches its tile's state off again, while the tile is in it:
    // the instant-playback button of a tile in instant playback returns the tile to live (the
    // surface's signalCloseInstantPlayback) and shows its on face.
    void SetOnTooltip(DisplayButtonType type, QString text);
    QString GetOnTooltip(DisplayButtonType type);
    // The tooltip the button of `tile` shows now.
    QString GetTooltip(int tile, DisplayButtonType type);
    void SetDisconnectMsg(QString text);
    QString GetDisconnectMsg();
    // Views of a layout id of the set (a default layout's for ids the set lacks); 0 when the id
    // names nothing.
    int GetViewCount(int id);
    // An opaque handle of the surface; null before Create.
    void *GetContext();
    double GetDevicePixelRatio();
    // 1..100 (clamped); the speaker volume and mute reach the audio output at once.
    void SetMicVolume(int volume);
    void SetAudioVolume(int volume);
    void SetMicMute(bool mute);
    void SetAudioMute(bool mute);
    int GetMicVolume();
    int GetAudioVolume();
    bool IsMicMute();
    bool IsAudioMute();
    // On-screen display: a QDateTime format for the clock of tiles with video, and which of
    // clock, caption and recording mark tiles show.
    void SetDateTimeFormat(QString format);
    void ShowDateTime(bool on);
    void ShowChannelName(bool on);
    void ShowRecordStatus(bool on);
    // With true the clock of each tile reads the media time of its picture (a recording's own
    // clock, seconds read as UTC) instead of the current time, and a picture without a media
    // time gets no clock: recorded pictures stamped with today's time would mislead.
    void ShowPictureTime(bool on);
    QString GetDateTimeFormat();
    bool IsShowDateTime();
    bool IsShowPictureTime();
    // The clock text the tile shows now; empty when it shows none.
    QString GetClockText(int tile);
    bool IsShowChannelName();
    bool IsShowRecordStatus();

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

    // The grid cells the operator marked in the edited layout (x column, y row; a drag across
    // cells on the surface marks them), widened so that every view it touches lies wholly inside.
    // Invalid when nothing is marked or not editing; an empty or out-of-grid rectangle clears it.
    void SetMergeSelection(QRect cells);
    QRect GetMergeSelection();
    // While editing: true joins the marked views into one view over the marked cells, false
    // splits every marked view into single cells. Views are numbered again in reading order
    // (rows from the top, in a row from the left). The mark is cleared; nothing else happens
    // without one or outside editing.
    void SetMerge(bool merge);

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
    // Repaints the tile when it is on screen; from any thread.
    void tileChanged(int tile);

    std::unique_ptr<Private> d;
};

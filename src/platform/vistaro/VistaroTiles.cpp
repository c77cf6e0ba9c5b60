/*
 * Holds the state of each tile and the settings of the whole display, and answers for them to
 * callers on any thread. A per-tile function takes the tile lock, looks the tile up with tileAt()
 * and gives up quietly or returns a neutral value when that yields null. Setters that change the
 * look of one tile release the lock and then call tileChanged(), which queues a repaint of that
 * tile's rectangle; settings that touch the whole wall update the entire surface. Fisheye moves
 * are kept in the tile and passed on to its dewarp object, and audio levels are queued to the
 * output object.
 */
#include "VistaroLog.h"
#include "vistaro/Vistaro.h"

#include "vistaro/DecoderInterface.h"
#include "vistaro/VistaroAudio.h"
#include "vistaro/FisheyeDewarp.h"
#include "vistaro/VistaroPrivate.h"
#include "vistaro/VistaroSurface.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <cmath>

// With QtInfoMsg as the threshold, debug messages of this category stay off unless logging rules
// turn them on; the warnings below are logged by default.
Q_LOGGING_CATEGORY(lcVistaroTiles, "ruridure.vistaro.tiles", QtInfoMsg)

namespace {

// Longest side, in pixels, of a picture that GetImage() accepts. At this limit a row takes 16384 *
// 4 = 65536 bytes and a whole picture 1 GiB, which still fits the int arithmetic used for strides.
constexpr int MaxPictureSide = 16384;

} // namespace

// Takes the tile lock itself, so every setter here calls it after its own locked block has ended.
// The value is stored before the repaint is asked for, so the paint that follows finds it.
void CVistaro::tileChanged(int tile)
{
    QMutexLocker locker(&d->tileLock);
    CVistaroSurface *surface = d->surface;
    // Without a surface, or with the tile not on display, there is nothing to repaint. The
    // setter's value is already stored by then and is kept.
    if (!surface || !d->isShown(tile))
        return;
    // The rectangle is worked out here, under the lock, and copied into the queued call, which
    // therefore needs no tile state when it runs. The surface is also the context object of that
    // call, so Qt drops the call if the surface is destroyed first.
    const QRect place = d->tileRect(tile);
    if (!place.isValid())
        return;
    // Setters run on any thread; the repaint goes by the GUI thread's queue.
    QMetaObject::invokeMethod(
        surface, [surface, place] { surface->update(place); }, Qt::QueuedConnection);
}

// A setter of one tile field: stores under the lock and repaints the tile when it changed.
#define VISTARO_TILE_SETTER(function, type, field)                                                                      \
    void CVistaro::function(int tile, type value)                                                                      \
    {                                                                                                                  \
        {                                                                                                              \
            QMutexLocker locker(&d->tileLock);                                                                         \
            Private::Tile *state = d->tileAt(tile);                                                                    \
            if (!state || state->field == value)                                                                       \
                return;                                                                                                \
            state->field = value;                                                                                      \
        }                                                                                                              \
        tileChanged(tile);                                                                                             \
    }
// A getter of one tile field: returns a copy made under the lock, or the given neutral value for a
// tile that tileAt() does not find. A caller cannot tell such a tile from one that really holds
// the neutral value.
#define VISTARO_TILE_GETTER(function, type, field, none)                                                                \
    type CVistaro::function(int tile)                                                                                  \
    {                                                                                                                  \
        QMutexLocker locker(&d->tileLock);                                                                             \
        const Private::Tile *state = d->tileAt(tile);                                                                  \
        return state ? state->field : none;                                                                            \
    }

// Setting a field to the value it already has costs no repaint. Several fields have only a getter
// in this list, because their setters check the value or reset other fields as well and are
// written out below, such as SetEventState() and SetEnablePTZ().
VISTARO_TILE_SETTER(EnableControl, bool, control)
VISTARO_TILE_GETTER(IsEnableControl, bool, control, false)
VISTARO_TILE_SETTER(SetCaption, QString, caption)
VISTARO_TILE_GETTER(GetCaption, QString, caption, QString())
VISTARO_TILE_SETTER(SetCaptionBgColor, QColor, captionBg)
VISTARO_TILE_GETTER(GetEventState, int, eventState, VISTARO_TILE_NORMAL)
VISTARO_TILE_SETTER(SetEnableERecord, bool, eRecord)
VISTARO_TILE_GETTER(IsEnableERecord, bool, eRecord, false)
VISTARO_TILE_SETTER(SetDrawDisconnect, bool, disconnected)
VISTARO_TILE_GETTER(IsDrawDisconnect, bool, disconnected, false)
VISTARO_TILE_SETTER(SetDrawVideoLoss, bool, videoLoss)
VISTARO_TILE_GETTER(IsDrawVideoLoss, bool, videoLoss, false)
VISTARO_TILE_SETTER(SetStatusSignal, bool, signal)
VISTARO_TILE_GETTER(IsStatusSignal, bool, signal, false)
VISTARO_TILE_SETTER(SetEventChannel, bool, eventSpot)
VISTARO_TILE_GETTER(IsEnableEventChannel, bool, eventSpot, false)
VISTARO_TILE_GETTER(IsEnableInstPlay, bool, instPlay, false)
VISTARO_TILE_GETTER(IsEnablePTZ, bool, ptz, false)
VISTARO_TILE_GETTER(IsEnableAutoFocus, bool, autoFocus, false)
VISTARO_TILE_GETTER(IsEnableDigitalZoom, bool, digitalZoom, false)
VISTARO_TILE_GETTER(GetDigitalZoomRect, QRectF, zoom, QRectF())
VISTARO_TILE_GETTER(IsEnableAspectRatio, bool, aspectRatio, false)
VISTARO_TILE_GETTER(IsEnableRotation, bool, rotation, false)
VISTARO_TILE_GETTER(GetRotationAngle, float, angle, 0.0f)
VISTARO_TILE_SETTER(SetStartTimeBarTime, QDateTime, timeBarStart)
VISTARO_TILE_GETTER(GetStartTimeBarTime, QDateTime, timeBarStart, QDateTime())
VISTARO_TILE_SETTER(SetCurTimeBar, QDateTime, timeBarCurrent)
VISTARO_TILE_GETTER(GetCurTimeBar, QDateTime, timeBarCurrent, QDateTime())
VISTARO_TILE_SETTER(SetRecInfo, QByteArray, recInfo)
VISTARO_TILE_GETTER(GetRecInfo, QByteArray, recInfo, QByteArray())
VISTARO_TILE_GETTER(GetForwardSpeed, int, forwardSpeed, 0)
VISTARO_TILE_GETTER(GetBackwardSpeed, int, backwardSpeed, 0)
VISTARO_TILE_GETTER(GetIMVMode, int, imvMode, -1)
VISTARO_TILE_GETTER(GetFisheyeMoveCount, quint64, fisheyeMoves, 0)
VISTARO_TILE_SETTER(SetShowVARuleOverlay, bool, vaRules)
VISTARO_TILE_GETTER(IsShowVARuleOverlay, bool, vaRules, false)
VISTARO_TILE_SETTER(SetShowVAObjectOverlay, bool, vaObjects)
VISTARO_TILE_GETTER(IsShowVAObjectOverlay, bool, vaObjects, false)

#undef VISTARO_TILE_SETTER
#undef VISTARO_TILE_GETTER

void CVistaro::ShowControlBtn(int tile, DisplayButtonType type, bool show)
{
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *state = d->tileAt(tile);
        // The set already agrees with the request when contains() equals show: hiding a button
        // that is not in the set compares false with false and returns without a repaint.
        if (!state || state->buttons.contains(type) == show)
            return;
        if (show)
            state->buttons.insert(type);
        else
            state->buttons.remove(type);
    }
    tileChanged(tile);
}

bool CVistaro::IsShowControlBtn(int tile, DisplayButtonType type)
{
    // An unknown tile shows no buttons, so the null check comes first and gives false.
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    return state && state->buttons.contains(type);
}

void CVistaro::SetEventState(int tile, int state)
{
    // Both ends of the range are accepted. Anything outside it is logged and the tile keeps its
    // former state; the check comes before the lock, so the lock is not held while logging.
    if (state < VISTARO_TILE_NORMAL || state > VISTARO_TILE_RECORDING) {
        qCWarning(lcVistaroTiles) << "Vistaro: tile state" << state << "refused for tile" << tile;
        return;
    }
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *entry = d->tileAt(tile);
        if (!entry || entry->eventState == state)
            return;
        entry->eventState = state;
    }
    tileChanged(tile);
}

// PTZ excludes digital zoom and rotation. Turning it on switches both off here, and
// SetEnableDigitalZoom() and SetEnableRotation() switch PTZ off in return, so whichever was
// enabled last wins. Turning PTZ off does not bring the others back.
void CVistaro::SetEnablePTZ(int tile, bool on)
{
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *state = d->tileAt(tile);
        if (!state || state->ptz == on)
            return;
        state->ptz = on;
        // Cleared on both switching on and switching off, so that no speed left from an earlier
        // use is there when PTZ is next enabled.
        state->ptzSpeeds = QPoint();
        if (on) {
            state->digitalZoom = false;
            // The zoom rectangle is in fractions of the picture, so (0, 0, 1, 1) is all of it.
            state->zoom = QRectF(0, 0, 1, 1);
            // Only the flag is cleared; the angle stays, and GetRotationAngle() goes on reporting
            // it.
            state->rotation = false;
        }
    }
    tileChanged(tile);
}

void CVistaro::SetEnableDigitalZoom(int tile, bool on)
{
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *state = d->tileAt(tile);
        // A repeated call with the same state returns before the reset below, so enabling zoom
        // twice keeps the part of the picture chosen in between.
        if (!state || state->digitalZoom == on)
            return;
        state->digitalZoom = on;
        // Going either way starts from the full picture: no old zoom is left when the mode is
        // turned on, and none stays behind when it is turned off.
        state->zoom = QRectF(0, 0, 1, 1);
        // Rotation is left alone here, so digital zoom and rotation can be on together; only PTZ
        // has to give way.
        if (on)
            state->ptz = false;
    }
    tileChanged(tile);
}

void CVistaro::SetEnableAspectRatio(int tile, bool on, DISP_ASPECT_RATIO)
{
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *state = d->tileAt(tile);
        if (!state || state->aspectRatio == on)
            return;
        state->aspectRatio = on;
    }
    tileChanged(tile);
}

void CVistaro::SetEnableRotation(int tile, bool on, float angle)
{
    // A NaN or infinite angle is dropped before anything is stored, and the tile keeps both its
    // flag and its former angle.
    if (!std::isfinite(angle))
        return;
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *state = d->tileAt(tile);
        if (!state)
            return;
        // There is no early return for an unchanged flag, since the angle may differ while
        // rotation stays on. The angle is stored even when rotation is being turned off, and each
        // call for a known tile repaints it.
        state->rotation = on;
        state->angle = angle;
        if (on)
            state->ptz = false;
    }
    tileChanged(tile);
}

// Chooses the fisheye view mode of a tile and creates or drops its dewarp object to match. The
// object exists exactly while the stored mode is 0 or more, as far as this setter goes, which is
// why the functions below test the pointer and not the mode.
void CVistaro::SetIMVMode(int tile, int mode, char *lens)
{
    QMutexLocker locker(&d->tileLock);
    if (Private::Tile *state = d->tileAt(tile)) {
        // Modes 0 to 13 are kept and any other number becomes -1, the value for off: 13 stays 13,
        // while 14 and -7 both end as -1. GetIMVMode() gives the same -1 for an unknown tile.
        state->imvMode = mode >= 0 && mode <= 13 ? mode : -1;
        // The bytes are copied up to the terminating zero, so the caller's buffer need not outlive
        // the call. A null pointer is stored as an empty array.
        state->fisheyeLens = lens ? QByteArray(lens) : QByteArray();
        if (state->imvMode < 0) {
            // Gives up the tile's own share of the object; if another shared pointer still holds
            // it, the object lives until that one lets go.
            state->fisheye.reset();
        } else {
            // Changing from one valid mode to another keeps the same object and only passes it the
            // new mode and lens; a new object is made just when the tile had none.
            if (!state->fisheye)
                state->fisheye = std::make_shared<CFisheyeDewarp>();
            state->fisheye->SetMode(state->imvMode, state->fisheyeLens);
        }
    }
}

QByteArray CVistaro::GetIMVLens(int tile)
{
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    return state ? state->fisheyeLens : QByteArray();
}

// Moves a fisheye view. The view and the point are stored even while the tile has no dewarp
// object, so GetFisheyePoint() reports the last point asked for, whether or not a picture was
// dewarped with it.
void CVistaro::FisheyePTZMode(int tile, int view, QPointF point)
{
    QMutexLocker locker(&d->tileLock);
    if (Private::Tile *state = d->tileAt(tile)) {
        state->fisheyeView = view;
        state->fisheyePoint = point;
        // Counts requests, not changes: repeating the same point still raises
        // GetFisheyeMoveCount() by one. FisheyeAbsoluteMove() does not count.
        ++state->fisheyeMoves;
        if (state->fisheye)
            state->fisheye->Move(view, point);
    }
}

void CVistaro::FisheyeZoomMode(int tile, int view, int zoom)
{
    QMutexLocker locker(&d->tileLock);
    if (Private::Tile *state = d->tileAt(tile)) {
        state->fisheyeView = view;
        // The argument is a step added to the running total, and the dewarp object is given the
        // step and not the total. From 0, steps of 5 and -2 make GetFisheyeZoom() return 3. The
        // total is kept per tile, not per view, and is not limited here.
        state->fisheyeZoom += zoom;
        if (state->fisheye)
            state->fisheye->Zoom(view, zoom);
    }
}

void CVistaro::FisheyeAbsoluteZoom(int tile, int view, int zoom)
{
    QMutexLocker locker(&d->tileLock);
    if (Private::Tile *state = d->tileAt(tile)) {
        state->fisheyeView = view;
        // Replaces the running total, so later steps from FisheyeZoomMode() count from this value:
        // 10 here and then a step of 2 gives 12.
        state->fisheyeZoom = zoom;
        if (state->fisheye)
            state->fisheye->SetZoom(view, zoom);
    }
}

int CVistaro::GetFisheyeZoom(int tile)
{
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    return state ? state->fisheyeZoom : 0;
}

QPointF CVistaro::GetFisheyePoint(int tile)
{
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    return state ? state->fisheyePoint : QPointF();
}

void CVistaro::FisheyeAbsoluteMove(int tile, int view, QPointF point)
{
    QMutexLocker locker(&d->tileLock);
    if (Private::Tile *state = d->tileAt(tile)) {
        state->fisheyeView = view;
        state->fisheyePoint = point;
        // MoveTo() is given the size in which the point is meant: the tile's rectangle less one
        // pixel on each side, so a 640x360 tile gives 638x358. Without a valid rectangle the
        // dewarp object is not moved, though the view and the point above are stored.
        const QRect place = d->tileRect(tile);
        if (state->fisheye && place.isValid())
            state->fisheye->MoveTo(view, point, place.adjusted(1, 1, -1, -1).size());
    }
}

void CVistaro::SetEnableInstPlay(int tile, bool on)
{
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *state = d->tileAt(tile);
        // Enabling playback that is already enabled returns here, before the reset, so its speed,
        // direction and pause are not disturbed.
        if (!state || state->instPlay == on)
            return;
        state->instPlay = on;
        // Each instant playback starts playing forward at normal speed.
        state->instPaused = state->backward = state->timeBarDown = state->bgDown = false;
        // The reset runs on leaving as well as on entering. Otherwise a press held at that moment
        // would stay recorded, and IsBgClick() or IsTimeBarClick() would go on returning true.
        state->forwardSpeed = state->backwardSpeed = 1;
    }
    tileChanged(tile);
}

void CVistaro::SetForwardSpeed(int tile, int speed)
{
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *state = d->tileAt(tile);
        if (!state)
            return;
        // No early return when the speed is the same, because the call also sets the direction and
        // ends a pause. After SetBackwardSpeed(), asking for the forward speed already stored must
        // still turn playback round.
        state->forwardSpeed = speed;
        state->backward = state->instPaused = false;
    }
    tileChanged(tile);
}

void CVistaro::SetBackwardSpeed(int tile, int speed)
{
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile *state = d->tileAt(tile);
        if (!state)
            return;
        // Forward and backward speeds are kept apart and the backward flag tells which one
        // applies, so the forward speed survives a spell of playing backward.
        state->backwardSpeed = speed;
        state->backward = true;
        state->instPaused = false;
    }
    tileChanged(tile);
}

// While the operator holds the face, the playback's own clock leaves the bar alone.
bool CVistaro::IsBgClick(int tile)
{
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    return state && state->bgDown;
}

bool CVistaro::IsTimeBarClick(int tile)
{
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    return state && state->timeBarDown;
}

bool CVistaro::IsVisibleTimeBar(int tile)
{
    QMutexLocker locker(&d->tileLock);
    // Visibility is not stored; the bar counts as visible when its rectangle for this tile comes
    // out valid.
    return d->timeBarRect(tile).isValid();
}

bool CVistaro::IsVideoOn(int tile)
{
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    // Video counts as on while the tile holds a picture; a bound decoder that has not yet
    // delivered one does not suffice.
    return state && !state->picture.isNull();
}

quint64 CVistaro::GetPictureCount(int tile)
{
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    return state ? state->pictures : 0;
}

// Copies the decoder's current picture for the caller and gives the tile's caption as its name.
// Both outputs are written only on success; when the function returns false they are as the caller
// left them.
bool CVistaro::GetImage(int tile, QImage &image, QString &name)
{
    // The tile lock is held over the decoder's call, so that the stream cannot unbind and free
    // the decoder meanwhile; a decoder never takes the tile lock while it holds its picture.
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    if (!state || !state->decoder || state->picture.isNull())
        return false;
    CDecoderInterface *decoder = state->decoder;
    int format = 0;
    unsigned char *data = nullptr;
    int size = 0;
    QSize imageSize;
    // The data pointer is used only between this call and UnlockPicture(), and no path in between
    // returns, so the two calls stay paired even when the picture is refused.
    decoder->LockPicture();
    bool ok = decoder->GetImage(format, &data, &size, true, &imageSize);
    QImage copy;
    if (ok) {
        const int width = imageSize.width();
        const int height = imageSize.height();
        // The sides and the byte count are checked before a pixel is read. A 1920x1080 picture
        // needs at least 1920 * 1080 * 4 = 8294400 bytes; a smaller size is refused, as the copy
        // would read past the buffer. The product is formed in 64 bits.
        if (!data || format != DISP_VIDEO_OUTPUT_RGB32 || width <= 0 || height <= 0 || width > MaxPictureSide
            || height > MaxPictureSide || qint64(size) < qint64(width) * height * 4) {
            qCWarning(lcVistaroTiles) << "Vistaro: picture of tile" << tile << "refused:" << width << "x" << height
                                      << "in" << size << "bytes, format" << format;
            ok = false;
        } else {
            // This QImage constructor only wraps the decoder's memory, so copy() is needed to get
            // pixels that outlive the unlock. Rows are taken as tightly packed, width * 4 bytes
            // each. A null copy, as when memory runs out, counts as failure.
            copy = QImage(data, width, height, width * 4, QImage::Format_RGB32).copy();
            ok = !copy.isNull();
        }
    }
    decoder->UnlockPicture();
    if (!ok)
        return false;
    image = copy;
    name = state->caption;
    return true;
}

// --- Whole display ---------------------------------------------------------------------------

void CVistaro::SetSelect(int tile)
{
    CVistaroSurface *surface = nullptr;
    {
        QMutexLocker locker(&d->tileLock);
        // Any number outside the current tiles means no selection: with 16 tiles, 15 is selected,
        // while 16 and -5 both become -1. Comparing after this step makes a second invalid number
        // a call without effect.
        const int selected = tile >= 0 && tile < d->tileCount ? tile : -1;
        if (selected == d->selected)
            return;
        d->selected = selected;
        surface = d->surface;
    }
    // A new selection changes the look of two tiles, the one left and the one chosen, so the whole
    // surface is updated.
    if (surface)
        surface->update();
}

int CVistaro::GetSelect()
{
    QMutexLocker locker(&d->tileLock);
    return d->selected;
}

void CVistaro::SetLock(bool on)
{
    QMutexLocker locker(&d->tileLock);
    d->locked = on;
}

bool CVistaro::IsLock()
{
    QMutexLocker locker(&d->tileLock);
    return d->locked;
}

void CVistaro::SetTooltip(DisplayButtonType type, QString text)
{
    // A later text for the same button type replaces the earlier one.
    d->tooltips.insert(type, text);
}

QString CVistaro::GetTooltip(DisplayButtonType type)
{
    return d->tooltips.value(type);
}

void CVistaro::SetOnTooltip(DisplayButtonType type, QString text)
{
    // These texts are kept apart from the ordinary ones; buttonTooltip() prefers them while the
    // button is on.
    d->onTooltips.insert(type, text);
}

QString CVistaro::GetOnTooltip(DisplayButtonType type)
{
    return d->onTooltips.value(type);
}

// Unlike the overload with the type alone, which returns the ordinary text as stored, this one
// takes the tile's state into account.
QString CVistaro::GetTooltip(int tile, DisplayButtonType type)
{
    return d->buttonTooltip(tile, type);
}

// Picks the tooltip for a button as it stands on one tile. It takes the tile lock itself, and only
// while reading the tile.
QString CVistaro::Private::buttonTooltip(int tile, int type)
{
    bool on = false;
    {
        QMutexLocker locker(&tileLock);
        const Tile *state = tileAt(tile);
        // Instant playback is the one button with an on state here; the others, and unknown tiles,
        // use the ordinary text.
        on = state && type == DISP_BTN_INSTANT_PLAYBACK && state->instPlay;
    }
    const QString onText = on ? onTooltips.value(type) : QString();
    // A button that is on but has no text of its own for that state falls back to the ordinary
    // text, so setting only SetTooltip() is enough.
    return onText.isEmpty() ? tooltips.value(type) : onText;
}

void CVistaro::SetDisconnectMsg(QString text)
{
    CVistaroSurface *surface = nullptr;
    {
        QMutexLocker locker(&d->tileLock);
        d->disconnectMessage = text;
        // The message belongs to the display and not to one tile, so the whole surface is updated,
        // even when the text is the same.
        surface = d->surface;
    }
    if (surface)
        surface->update();
}

QString CVistaro::GetDisconnectMsg()
{
    QMutexLocker locker(&d->tileLock);
    return d->disconnectMessage;
}

int CVistaro::GetViewCount(int id)
{
    // While the layout on view is being edited, its count comes from the edited copy, so views
    // added or removed there are counted already. Any other layout is looked up in the stored
    // list.
    if (d->editing && id == d->viewLayout)
        return d->editLayout.m_mapViews.size();
    CLayoutItem item;
    // An unknown layout has no views, so the caller gets 0 and no separate error.
    if (!d->layouts.GetLayout(id, item))
        return 0;
    return item.m_mapViews.size();
}

void *CVistaro::GetContext()
{
    QMutexLocker locker(&d->tileLock);
    // Null while there is no surface.
    return d->surface;
}

double CVistaro::GetDevicePixelRatio()
{
    QMutexLocker locker(&d->tileLock);
    // Without a surface the ratio is 1.0, which leaves sizes unscaled in a caller's arithmetic.
    return d->surface ? d->surface->devicePixelRatioF() : 1.0;
}

namespace {
// Limits a volume to 1 to 100: 0 becomes 1 and 150 becomes 100. Silence is therefore not a volume;
// it is set by the mute flags.
int volumeOf(int volume)
{
    return qBound(1, volume, 100);
}
} // namespace

void CVistaro::SetMicVolume(int volume)
{
    QMutexLocker locker(&d->tileLock);
    d->micVolume = volumeOf(volume);
}

void CVistaro::SetMicMute(bool mute)
{
    QMutexLocker locker(&d->tileLock);
    d->micMute = mute;
}

void CVistaro::SetAudioVolume(int volume)
{
    QMutexLocker locker(&d->tileLock);
    d->audioVolume = volumeOf(volume);
    if (CVistaroAudioOutput *output = d->audioOutput) {
        // The output takes a level from 0.0 to 1.0, so volume 50 becomes 0.5. While muted the new
        // volume is stored but 0.0 is sent, so moving the volume does not break the mute.
        const double level = d->audioMute ? 0.0 : d->audioVolume / 100.0;
        // The call is queued to the thread the output object lives in, with the level copied into
        // it. The object's pointer is read under the lock.
        QMetaObject::invokeMethod(
            output, [output, level] { output->SetVolume(level); }, Qt::QueuedConnection);
    }
}

void CVistaro::SetAudioMute(bool mute)
{
    QMutexLocker locker(&d->tileLock);
    d->audioMute = mute;
    if (CVistaroAudioOutput *output = d->audioOutput) {
        // Muting leaves the stored volume alone: with volume 30, muting sends 0.0 and unmuting
        // sends 0.3 again.
        const double level = mute ? 0.0 : d->audioVolume / 100.0;
        QMetaObject::invokeMethod(
            output, [output, level] { output->SetVolume(level); }, Qt::QueuedConnection);
    }
}

int CVistaro::GetMicVolume()
{
    QMutexLocker locker(&d->tileLock);
    return d->micVolume;
}

int CVistaro::GetAudioVolume()
{
    QMutexLocker locker(&d->tileLock);
    return d->audioVolume;
}

bool CVistaro::IsMicMute()
{
    QMutexLocker locker(&d->tileLock);
    return d->micMute;
}

bool CVistaro::IsAudioMute()
{
    QMutexLocker locker(&d->tileLock);
    return d->audioMute;
}

// A setter and getter pair for one display-wide overlay option. The setter always updates the
// whole surface, since the option applies to the display and not to one tile.
#define VISTARO_OSD(setter, getter, type, field)                                                                        \
    void CVistaro::setter(type value)                                                                                  \
    {                                                                                                                  \
        CVistaroSurface *surface = nullptr;                                                                            \
        {                                                                                                              \
            QMutexLocker locker(&d->tileLock);                                                                         \
            d->field = value;                                                                                          \
            surface = d->surface;                                                                                      \
        }                                                                                                              \
        if (surface)                                                                                                   \
            surface->update();                                                                                         \
    }                                                                                                                  \
    type CVistaro::getter()                                                                                            \
    {                                                                                                                  \
        QMutexLocker locker(&d->tileLock);                                                                             \
        return d->field;                                                                                               \
    }

VISTARO_OSD(SetDateTimeFormat, GetDateTimeFormat, QString, dateTimeFormat)
VISTARO_OSD(ShowDateTime, IsShowDateTime, bool, showDateTime)
VISTARO_OSD(ShowPictureTime, IsShowPictureTime, bool, showPictureTime)
VISTARO_OSD(ShowChannelName, IsShowChannelName, bool, showChannelName)
VISTARO_OSD(ShowRecordStatus, IsShowRecordStatus, bool, showRecordStatus)

#undef VISTARO_OSD

QString CVistaro::GetClockText(int tile)
{
    // The time is read before the lock is taken, so waiting for the lock does not shift the moment
    // the text shows.
    const QDateTime now = QDateTime::currentDateTime();
    QMutexLocker locker(&d->tileLock);
    const Private::Tile *state = d->tileAt(tile);
    if (!state)
        return QString();
    // The wall clock is formatted only when the picture's own time is not wanted; otherwise an
    // empty string takes its place. The options are read under the same lock as the tile, so they
    // belong together.
    return Private::clockText(*state, d->showDateTime, d->showPictureTime, d->dateTimeFormat,
                              d->showPictureTime ? QString() : now.toString(d->dateTimeFormat));
}

/*
 * Stores the skin's pictures, font and colours in the shared private state and hands back copies.
 * The background and the flame tag's second copy are written under tileLock, because code outside
 * these methods reads them while tiles are drawn; the other members are set without a lock. Only a
 * new background asks the surface to repaint.
 */
#include "vistaro/Vistaro.h"

#include "vistaro/VistaroPrivate.h"
#include "vistaro/VistaroSurface.h"

#include <QMutexLocker>

namespace {

// Widening the type to 64 bits before the shift keeps it in the high half, clear of the state
// bits: type 7 with state 0x10 gives 0x0000000700000010.
quint64 buttonKey(DisplayButtonType type, VistaroBtnState state)
{
    return quint64(quint32(type)) << 32 | quint32(state);
}

} // namespace

void CVistaro::SetBgImage(QImage &image)
{
    CVistaroSurface *surface;
    {
        QMutexLocker locker(&d->tileLock);
        d->background = image;
        surface = d->surface;
    }
    // Runs after tileLock is released: the mutex is not recursive, so a repaint that took it from
    // here would deadlock.
    if (surface)
        surface->update();
}

void CVistaro::SetButtonImage(DisplayButtonType type, VistaroBtnState state, QImage &image)
{
    d->buttonImages.insert(buttonKey(type, state), image);
}

void CVistaro::SetRotInfoBgImage(QImage &image)
{
    d->rotInfoBg = image;
}

void CVistaro::SetPtzBgImage(QImage &image)
{
    d->ptzBg = image;
}

void CVistaro::SetFlameObjectTagImage(QImage &image)
{
    d->flameObjectTag = image;
    {
        // The decoding threads draw it into the pictures.
        QMutexLocker locker(&d->tileLock);
        d->flameTagForRender = image;
    }
}

void CVistaro::SetPtzCenterArrowImage(QImage &image)
{
    d->ptzCenterArrow = image;
}

void CVistaro::SetHandleOverImage(QImage &image)
{
    d->handleOver = image;
}

void CVistaro::SetHandleClickImage(QImage &image)
{
    d->handleClick = image;
}

void CVistaro::SetFingerOverImage(QImage &image)
{
    d->fingerOver = image;
}

void CVistaro::SetFingerClickImage(QImage &image)
{
    d->fingerClick = image;
}

void CVistaro::SetFont(QFont *font)
{
    if (font)
        d->font = *font;
}

void CVistaro::setStrokeClr(QColor colour)
{
    d->strokeColour = colour;
}

void CVistaro::setTransparentBgClr(QColor colour)
{
    d->transparentBgColour = colour;
}

QImage CVistaro::GetBgImage()
{
    QMutexLocker locker(&d->tileLock);
    return d->background;
}

QImage CVistaro::GetButtonImage(DisplayButtonType type, VistaroBtnState state)
{
    // A pair that was never set yields a null image; no other state is tried instead.
    return d->buttonImages.value(buttonKey(type, state));
}

QFont CVistaro::GetFont()
{
    return d->font;
}

QColor CVistaro::GetStrokeClr()
{
    return d->strokeColour;
}

QColor CVistaro::GetTransparentBgClr()
{
    return d->transparentBgColour;
}

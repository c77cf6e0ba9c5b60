#pragma once

#include "vistaro/VistaroExport.h"

#include <QImage>
#include <QPolygon>
#include <QSize>
#include <QVector>

// The analytics of one frame as the display draws it: rule outlines and object outlines in the
// analytics picture's pixels (`source`). A frame's `_MEDIA_INFO_T::metadata` points at one (or
// is null) for the length of the render call.
struct VISTARO_EXPORT CVistaroOverlay
{
    QSize source;
    QVector<QPolygon> rules; // lines through the points
    QVector<QPolygon> objects; // boxed
    QVector<QPolygon> flames; // boxed, with the flame tag
};

// Draws the chosen parts of `overlay` onto `picture`, scaled from the analytics picture size.
// Nothing without a valid source size.
VISTARO_EXPORT void DrawVistaroOverlay(QImage *picture, const CVistaroOverlay &overlay, bool rules, bool objects,
                                       const QImage &flameTag);

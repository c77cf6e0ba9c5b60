#pragma once

// A pen outlines a rectangle one pixel beyond its right and bottom edges, where a widget's own
// rect() shows nothing; self-painted boxes lay their border inside the rectangle instead, so that
// all four sides are seen.
#include <QColor>
#include <QPainter>
#include <QRect>

namespace UI {

inline void drawInnerBorder(QPainter &painter, const QRect &r, const QColor &color, int width)
{
    if (!color.isValid() || width <= 0 || r.isEmpty())
        return;
    const int w = qMin(width, qMin(r.width(), r.height()));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRect(QRect(r.left(), r.top(), r.width(), w));
    painter.drawRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w));
    painter.drawRect(QRect(r.left(), r.top(), w, r.height()));
    painter.drawRect(QRect(r.right() - w + 1, r.top(), w, r.height()));
    painter.restore();
}

} // namespace UI

/*
 * Paints one frame's analytics straight into the picture: rules as open lines, objects and flames
 * as bounding boxes. Flames go with the objects switch and come last, so they lie over the object
 * boxes.
 */
#include "vistaro/VistaroOverlay.h"

#include <QPainter>
#include <QPen>

namespace {

const QColor kRuleColour(255, 220, 0);
const QColor kObjectColour(0, 255, 64);
const QColor kFlameColour(255, 64, 0);

} // namespace

void DrawVistaroOverlay(QImage *picture, const CVistaroOverlay &overlay, bool rules, bool objects,
                        const QImage &flameTag)
{
    if (!picture || picture->isNull() || overlay.source.width() <= 0 || overlay.source.height() <= 0
        || (!rules && !objects))
        return;
    // The source size was checked above, so neither division is by zero. A 640 pixel wide picture
    // from a 1280 wide source gives 0.5, putting x 200 at 100.
    const qreal sx = qreal(picture->width()) / overlay.source.width();
    const qreal sy = qreal(picture->height()) / overlay.source.height();
    QPainter painter(picture);
    // Scaling the points rather than the painter keeps pens 2 pixels wide and the tag at its own
    // size.
    const auto scaled = [sx, sy](const QPolygon &points) {
        QPolygonF out;
        for (const QPoint &p : points)
            out << QPointF(p.x() * sx, p.y() * sy);
        return out;
    };
    if (rules) {
        painter.setPen(QPen(kRuleColour, 2));
        for (const QPolygon &rule : overlay.rules) {
            const QPolygonF line = scaled(rule);
            if (line.size() >= 2)
                painter.drawPolyline(line);
        }
    }
    if (objects) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kObjectColour, 2));
        for (const QPolygon &object : overlay.objects)
            if (!object.isEmpty())
                painter.drawRect(scaled(object).boundingRect());
        painter.setPen(QPen(kFlameColour, 2));
        for (const QPolygon &flame : overlay.flames) {
            if (flame.isEmpty())
                continue;
            const QRectF box = scaled(flame).boundingRect();
            painter.drawRect(box);
            // The tag stands on the box's top edge: for a box at y 40, a 16 pixel high tag starts
            // at y 24.
            if (!flameTag.isNull())
                painter.drawImage(box.topLeft() - QPointF(0, flameTag.height()), flameTag);
        }
    }
}

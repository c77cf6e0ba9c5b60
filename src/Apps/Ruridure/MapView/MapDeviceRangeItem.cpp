/*
 * Draws a camera's field of view and lets the operator turn it or move its handles with the mouse.
 * Pointer positions become angles through RangeAngles and end in the same setters that callers
 * use, so a new direction or pre angle repaints and signals whichever way it came. The pie follows
 * the angle and the handles follow the pre angle; a handle drag changes only the latter. Painting
 * also stores the handle rectangles that the press handler tests.
 */
#include "MapDeviceRangeItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtMath>

#include <cmath>

MapDeviceRangeItem::MapDeviceRangeItem(QGraphicsItem *parent)
    : BaseGraphicsObjcet(parent)
{
    m_rect = QRectF(0, 0, 2 * m_dRadius, 2 * m_dRadius);
}

void MapDeviceRangeItem::setRadius(double radius)
{
    m_dRadius = radius;
    updateRect(QRectF(0, 0, 2 * radius, 2 * radius));
}

void MapDeviceRangeItem::setDirection(double degrees)
{
    // An unchanged value emits nothing, which ends the echo when two objects feed each other's
    // direction through signalDirectionChange and slotDirectionChange.
    if (degrees == m_dDirection)
        return;
    m_dDirection = degrees;
    update();
    emit signalDirectionChange(degrees);
}

void MapDeviceRangeItem::slotDirectionChange(double degrees)
{
    setDirection(degrees);
}

void MapDeviceRangeItem::setAngle(double angle)
{
    if (angle == m_dAngle)
        return;
    m_dAngle = angle;
    update();
}

void MapDeviceRangeItem::setPreAngle(double angle)
{
    if (angle == m_dPreAngle)
        return;
    m_dPreAngle = angle;
    emit signalPreAngleChange(angle);
    update();
}

void MapDeviceRangeItem::setColor(QColor pie, QColor disc)
{
    m_pieColor = pie;
    m_discColor = disc;
    update();
}

void MapDeviceRangeItem::slotNeedColorChange(QColor clr)
{
    m_discColor = clr;
    m_discColor.setAlpha(51);
    m_pieColor = clr;
    m_pieColor.setAlpha(102);
    // The guide line takes the inverse of the disc's colour to stand out: (0, 72, 184) gives (255,
    // 183, 71).
    m_guideColor = QColor(255 - m_discColor.red(), 255 - m_discColor.green(), 255 - m_discColor.blue());
    update();
}

void MapDeviceRangeItem::SetVisible(bool visible)
{
    // paint() and the mouse handlers test this flag, which starts false, so calling setVisible()
    // alone does not make the figure appear.
    m_bVisible = visible;
    setVisible(visible);
    setFlag(QGraphicsItem::ItemIsSelectable, visible);
}

void MapDeviceRangeItem::showHandleItem(bool show)
{
    m_bHandle = show;
    update();
}

QPointF MapDeviceRangeItem::handlePoint(double degrees) const
{
    // Screen y grows downwards, hence the minus before the sine: with radius 80, 90 degrees gives
    // (80, 0), the top of the disc.
    const double r = m_dRadius;
    return QPointF(r + r * std::cos(qDegreesToRadians(degrees)), r - r * std::sin(qDegreesToRadians(degrees)));
}

void MapDeviceRangeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_bVisible)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const double r = m_dRadius;
    const int n = int(2 * r);
    const QRect area(0, 0, n, n);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_discColor, Qt::SolidPattern));
    painter->drawEllipse(area);
    painter->setBrush(QBrush(m_pieColor, Qt::SolidPattern));
    // Qt counts pie angles in sixteenths of a degree: direction 90 with angle 45 starts at 67.5 *
    // 16 = 1080 and spans 720.
    painter->drawPie(area, int((m_dDirection - m_dAngle / 2) * 16), int(m_dAngle * 16));

    QPen guide(QBrush(m_guideColor), 1, Qt::CustomDashLine, Qt::FlatCap);
    guide.setDashPattern({4, 2});
    painter->setPen(guide);
    const QPointF centre(r, r);
    painter->drawLine(centre, handlePoint(m_dDirection));

    const QPointF a = handlePoint(m_dDirection + m_dPreAngle / 2);
    const QPointF b = handlePoint(m_dDirection - m_dPreAngle / 2);
    m_handleA = QRectF(std::trunc(a.x() - 1.5), std::trunc(a.y() - 1.5), 5, 5);
    m_handleB = QRectF(std::trunc(b.x() - 1.5), std::trunc(b.y() - 1.5), 5, 5);
    if (m_bHandle) {
        const QColor light(250, 250, 250);
        painter->setPen(QPen(light, 1, Qt::DotLine));
        painter->drawLine(centre, a);
        painter->drawLine(centre, b);
        painter->fillRect(m_handleA, light);
        painter->fillRect(m_handleB, light);
    }
}

namespace RangeAngles {

double angleAbout(const QPointF &c, const QPointF &point)
{
    const double dx = std::fabs(c.x() - point.x());
    const double dy = std::fabs(c.y() - point.y());
    // t is the acute angle to the horizontal, and the quadrant tests below place it on the full
    // circle. About (80, 80), the point (160, 160) has t = 45 and gives 315. Directly above or
    // below the centre t is 90, which avoids dividing by zero.
    const double t = dx == 0 ? 90.0 : qRadiansToDegrees(std::atan(dy / dx));
    const bool right = point.x() >= c.x();
    const bool left = point.x() <= c.x();
    const bool above = point.y() <= c.y();
    if (right && above)
        return t;
    if (left && above)
        return 180 - t;
    if (left)
        return 180 + t;
    return 360 - t;
}

double openingToward(double direction, double pointAngle)
{
    const double e = pointAngle == 0 ? 1 : pointAngle;
    // The shorter way round is doubled because the opening is symmetric about the direction:
    // direction 10 and point angle 350 differ by 340, so by 20, giving 40.
    double m = std::fabs(direction - e);
    if (m > 180)
        m = 360 - m;
    return std::round(2 * m);
}

} // namespace RangeAngles

double MapDeviceRangeItem::angleOf(const QPointF &point) const
{
    return RangeAngles::angleAbout(boundingRect().center(), point);
}

bool MapDeviceRangeItem::isCentre(const QPointF &point) const
{
    return point == boundingRect().center();
}

void MapDeviceRangeItem::directionFromPoint(const QPointF &point)
{
    if (isCentre(point))
        return;
    setDirection(angleOf(point));
}

void MapDeviceRangeItem::preAngleFromPoint(const QPointF &point)
{
    if (isCentre(point))
        return;
    setPreAngle(RangeAngles::openingToward(m_dDirection, angleOf(point)));
}

void MapDeviceRangeItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_bModify || !m_bVisible) {
        BaseGraphicsObjcet::mousePressEvent(event);
        return;
    }
    const QPointF p = event->pos();
    // The grab area is wider than the drawn 5-pixel square, and the first handle wins where both
    // areas overlap.
    if (m_bHandle && m_handleA.adjusted(-10, -10, 10, 10).contains(p)) {
        m_bDragA = true;
        return;
    }
    if (m_bHandle && m_handleB.adjusted(-5, -5, 10, 10).contains(p)) {
        m_bDragB = true;
        return;
    }
    m_bDragA = m_bDragB = false;
    directionFromPoint(p);
}

void MapDeviceRangeItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_bModify || !m_bVisible) {
        BaseGraphicsObjcet::mouseMoveEvent(event);
        return;
    }
    if (m_bHandle && (m_bDragA || m_bDragB))
        preAngleFromPoint(event->pos());
    else
        directionFromPoint(event->pos());
}

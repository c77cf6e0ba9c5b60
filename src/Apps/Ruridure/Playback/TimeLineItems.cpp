#include "TimeLineItems.h"

#include <QPainter>

CFilledRectItem::CFilledRectItem(const QColor &fill, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , color(fill)
{ }

QRectF CFilledRectItem::boundingRect() const
{
    return m_rect;
}

void CFilledRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(m_rect, color);
}

void CFilledRectItem::setRect(const QRectF &rect)
{
    prepareGeometryChange();
    m_rect = rect;
    update();
}

PixmapGraphicItem::PixmapGraphicItem(const QPixmap &pixmap, QGraphicsItem *parent)
    : QGraphicsPixmapItem(pixmap, parent)
{ }

LineGraphicItem::LineGraphicItem(QGraphicsItem *parent)
    : CFilledRectItem(QColor(59, 135, 192), parent)
{
    setRect(QRectF(0, 0, 1, 20));
}

Scroll::Scroll(QGraphicsItem *parent)
    : CFilledRectItem(QColor(), parent)
{ }

Flag::Flag(QGraphicsItem *parent)
    : CFilledRectItem(QColor(), parent)
{ }

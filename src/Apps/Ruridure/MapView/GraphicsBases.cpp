#include "GraphicsBases.h"

BaseGraphicsObjcet::BaseGraphicsObjcet(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

int BaseGraphicsObjcet::type()
{
    return m_nKind;
}

void BaseGraphicsObjcet::updateRect(const QRectF &rect)
{
    prepareGeometryChange();
    m_rect = rect;
    update(QRectF());
}

QRectF BaseGraphicsObjcet::boundingRect() const
{
    return QRectF(0, 0, m_rect.width(), m_rect.height());
}

void BaseGraphicsObjcet::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

DefaultGraphicsObjcet::DefaultGraphicsObjcet(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{ }

void DefaultGraphicsObjcet::updateRect(const QRectF &rect)
{
    prepareGeometryChange();
    m_rect = rect;
    update(QRectF());
}

QRectF DefaultGraphicsObjcet::boundingRect() const
{
    return m_rect;
}

void DefaultGraphicsObjcet::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

DefaultGraphicsItem::DefaultGraphicsItem(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{ }

void DefaultGraphicsItem::updateRect(const QRectF &rect)
{
    prepareGeometryChange();
    m_rect = rect;
    update(QRectF());
}

QRectF DefaultGraphicsItem::boundingRect() const
{
    return m_rect;
}

void DefaultGraphicsItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

#pragma once

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QRectF>

// The bases of every graphics item of the map windows. Each keeps a rectangle its owner sets and
// draws nothing itself. Map items extend from their own origin (BaseGraphicsObjcet); the mini-map
// and preview items keep the rectangle as it is given.
class BaseGraphicsObjcet : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit BaseGraphicsObjcet(QGraphicsItem *parent = nullptr);

    // The item kind of the map items, not the QGraphicsItem type.
    virtual int type();
    virtual void updateRect(const QRectF &rect);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void sigUpdateRect(QRectF rect);

protected:
    QRectF m_rect;
    int m_nKind = 0;
};

class DefaultGraphicsObjcet : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit DefaultGraphicsObjcet(QGraphicsItem *parent = nullptr);

    virtual void updateRect(const QRectF &rect);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QRectF m_rect;
};

class DefaultGraphicsItem : public QGraphicsItem
{
public:
    explicit DefaultGraphicsItem(QGraphicsItem *parent = nullptr);

    virtual void updateRect(const QRectF &rect);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QRectF m_rect;
};

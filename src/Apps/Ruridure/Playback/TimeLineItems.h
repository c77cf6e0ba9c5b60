#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QGraphicsPixmapItem>

// Plain filled rectangles of the time line, the recording bars and the scroll bar. Their owners
// set the rectangle and the colour; the rectangle is also the bounding rectangle.
class CFilledRectItem : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit CFilledRectItem(const QColor &color, QGraphicsItem *parent = nullptr);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // Tells the scene first, then repaints.
    void setRect(const QRectF &rect);
    QRectF rect() const { return m_rect; }
    double width() const { return m_rect.width(); }

    QColor color;

private:
    QRectF m_rect;
};

// The play handle of the time line: the pixmap it was built with, nothing more.
class PixmapGraphicItem : public QGraphicsPixmapItem
{
public:
    explicit PixmapGraphicItem(const QPixmap &pixmap, QGraphicsItem *parent = nullptr);
};

// The play-time line of the time line and the recording bars, RGB (59, 135, 192); one pixel wide
// and 20 high until its owner sizes it.
class LineGraphicItem : public CFilledRectItem
{
    Q_OBJECT

public:
    explicit LineGraphicItem(QGraphicsItem *parent = nullptr);
};

// The scroll bar's thumb.
class Scroll : public CFilledRectItem
{
    Q_OBJECT

public:
    explicit Scroll(QGraphicsItem *parent = nullptr);
};

// The scroll bar's play-time flag.
class Flag : public CFilledRectItem
{
    Q_OBJECT

public:
    explicit Flag(QGraphicsItem *parent = nullptr);
};

#pragma once

#include "GraphicsBases.h"

#include <QPixmap>
#include <QReadWriteLock>

// The map picture of the mini-map, fitted into the item's rectangle with its aspect ratio kept.
// Until the first map a default picture shows, small, in the middle.
class KeyMapGraphicsItem : public DefaultGraphicsObjcet
{
    Q_OBJECT
public:
    explicit KeyMapGraphicsItem(QGraphicsItem *parent = nullptr);

    void setDefaultImage(QPixmap *picture);
    bool changeKeyMap(QPixmap *picture);
    bool changeKeyMap(QString path);
    void updateRect(const QRectF &rect) override;
    QRectF KeyMapDrawRect() const { return m_drawRect; }
    QSizeF KeyMapRealSize();
    double KeyMapWidthRate();
    double KeyMapHeightRate();
    bool isDefault() const { return m_bDefault; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void computeDrawRect(); // with m_lock held for writing

    QReadWriteLock m_lock; // guards m_picture
    QPixmap m_picture;
    QPixmap m_defaultPicture;
    QRectF m_drawRect;
    bool m_bDefault = false;
};

// The frame over the mini-map that marks the part of the map the main view shows.
class KeyMapCropItem : public DefaultGraphicsObjcet
{
    Q_OBJECT
public:
    explicit KeyMapCropItem(QGraphicsItem *parent = nullptr);

    void updateRect(const QRectF &rect) override;
    void setKeyMapDrawRect(QRectF rect) { m_drawRect = rect; }
    void setKeyMapDrawRatio(double width, double height)
    {
        m_dWidthRate = width;
        m_dHeightRate = height;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void changeRect(QRectF rect, bool bToKeymap = false, int nZoom = 0);
    void ZoomRect(int nZoom);

protected:
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    QRectF m_drawRect;
    double m_dWidthRate = 1;
    double m_dHeightRate = 1;
};

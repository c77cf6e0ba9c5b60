#pragma once

#include "GraphicsBases.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QFocusEvent;
class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;

// The small parts a map item is assembled from: its icon, its background, its name box and the
// count badge of a cluster. They know nothing of maps; lengths are in item units, which the
// composite scales by 1 / zoom so that they keep their size on screen.

class MapImageItem : public BaseGraphicsObjcet
{
    Q_OBJECT
public:
    explicit MapImageItem(QGraphicsItem *parent = nullptr);

    // Loads `path` (or, when empty, the current path again); a path that does not load changes
    // nothing.
    void setImage(const QString &path);
    QString getImagePath() const { return m_strImagePath; }
    void setDirection(double degrees);
    double getDirection() const { return m_dDirection; }
    void setAngle(double angle);
    bool hasPicture() const { return !m_pixmap.isNull(); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void sigPosChange();
    void sigSelectChange(bool bSelected);
    void sigDblClicked();
    void sigFocusInEvent(QFocusEvent *event);
    void sigFocusOutEvent(QFocusEvent *event);
    void sigHoverEnterEvent(QGraphicsSceneHoverEvent *event);
    void sigHoverMoveEvent(QGraphicsSceneHoverEvent *event);
    void sigHoverLeaveEvent(QGraphicsSceneHoverEvent *event);
    void sigMousePressEvent(QGraphicsSceneMouseEvent *event);
    void sigMouseMoveEvent(QGraphicsSceneMouseEvent *event);
    void sigMouseReleaseEvent(QGraphicsSceneMouseEvent *event);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    double m_dDirection = 0;
    double m_dAngle = 0; // stored only
    QString m_strImagePath = QStringLiteral(":/RezeziveD2/images/map_ic_device_nor.png");
    QPixmap m_pixmap;
};

class MapBgItem : public BaseGraphicsObjcet
{
    Q_OBJECT
public:
    explicit MapBgItem(QGraphicsItem *parent = nullptr);

    void setBgColor(QColor colour);
    QColor getBgColor() const { return m_bgColor; }
    void setBorderColor(const QColor &colour);
    QColor getBorderColor() const { return m_borderColor; }
    void setBorderWidth(int width);
    int getBorderWidth() const { return m_nBorderWidth; }
    void setDrawBorder(bool draw);
    bool isDrawBorder() const { return m_bDrawBorder; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QColor m_bgColor = QColor(0, 72, 184);
    QColor m_borderColor = QColor(16, 168, 42);
    int m_nBorderWidth = 2;
    bool m_bDrawBorder = false;
};

// The name box: 14 px wider than the name, at most 120 px, the name then shortened with an
// ellipsis.
class MapTextItem : public BaseGraphicsObjcet
{
    Q_OBJECT
public:
    explicit MapTextItem(QGraphicsItem *parent = nullptr);

    void setText(const QString &text);
    QString getText() const { return m_strText; }
    QString getShownText() const;
    void setFont(const QFont &font);
    QFont font() const { return m_font; }
    void setBgColor(const QColor &colour);
    QColor getBgColor() const { return m_bgColor; }
    void setTextColor(const QColor &colour);
    QColor getTextColor() const { return m_textColor; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void recomputeBox();

    QFont m_font;
    QColor m_bgColor = QColor(0, 0, 0);
    QColor m_textColor = QColor(103, 0, 46);
    QString m_strText;
    QString m_strShortText;
};

class MapBadgeItem : public BaseGraphicsObjcet
{
    Q_OBJECT
public:
    explicit MapBadgeItem(QGraphicsItem *parent = nullptr);

    void setText(const QString &text);
    QString getText() const { return m_strText; }
    void setFont(const QFont &font);
    void calcTextSize();
    void setBgColor(const QColor &colour);
    QColor getBgColor() const { return m_bgColor; }
    void setTextColor(const QColor &colour);
    QColor getTextColor() const { return m_textColor; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QFont m_font;
    QColor m_bgColor = QColor(233, 162, 26);
    QColor m_textColor = QColor(255, 255, 255);
    QString m_strText;
    double m_dTextWidth = 0;
    double m_dTextHeight = 0;
};

// A 2 x 2 light square; kept for callers that mark a point.
class SquareDotItem : public BaseGraphicsObjcet
{
    Q_OBJECT
public:
    explicit SquareDotItem(QGraphicsItem *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

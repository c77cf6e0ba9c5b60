#pragma once

#include "GraphicsBases.h"

#include <QColor>
#include <QPointF>

// The angle arithmetic of the fields of view on the map and in the properties preview.
namespace RangeAngles {
// The angle of point about centre in degrees, [0, 360), counter-clockwise from 3 o'clock on screen.
double angleAbout(const QPointF &centre, const QPointF &point);
// The opening (a whole number of degrees, 0 to 360) whose edge lies at pointAngle from direction;
// a point angle of exactly 0 counts as 1.
double openingToward(double direction, double pointAngle);
} // namespace RangeAngles

// A camera's field of view: a disc with a pie that opens `angle` degrees around `direction`
// (0 points right, angles grow counter-clockwise on screen). With the modify flag the operator turns
// it by pressing or dragging; with the handle flag two handles widen the opening shown (pre angle).
class MapDeviceRangeItem : public BaseGraphicsObjcet
{
    Q_OBJECT
public:
    explicit MapDeviceRangeItem(QGraphicsItem *parent = nullptr);

    void setRadius(double radius);
    double getRadius() const { return m_dRadius; }
    void setDirection(double degrees);
    double getDirection() const { return m_dDirection; }
    void setAngle(double angle);
    double getAngle() const { return m_dAngle; }
    void setPreAngle(double angle);
    double getPreAngle() const { return m_dPreAngle; }
    void setColor(QColor pie, QColor disc);
    QColor getPieColor() const { return m_pieColor; }
    QColor getEllipesColor() const { return m_discColor; }
    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }
    void setModify(bool modify) { m_bModify = modify; }
    bool isModify() const { return m_bModify; }
    void showHandleItem(bool show);

    // The angle of a point about the figure's centre, in degrees, 0 to 360.
    double angleOf(const QPointF &point) const;
    // Turn the figure, or widen the opening shown, towards a point (item coordinates).
    void directionFromPoint(const QPointF &point);
    void preAngleFromPoint(const QPointF &point);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void slotDirectionChange(double degrees);
    void slotNeedColorChange(QColor clr);

signals:
    void signalDirectionChange(double degrees);
    void signalPreAngleChange(double angle);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointF handlePoint(double degrees) const;
    // Nothing is defined at the centre, so a press or drag exactly there changes nothing.
    bool isCentre(const QPointF &point) const;

    double m_dRadius = 80;
    double m_dAngle = 45;
    double m_dPreAngle = 45;
    double m_dDirection = 0;
    QColor m_discColor = QColor(0, 72, 184, 51);
    QColor m_pieColor = QColor(0, 72, 184, 102);
    QColor m_guideColor = QColor(255, 183, 71);
    bool m_bHandle = false;
    QRectF m_handleA;
    QRectF m_handleB;
    bool m_bDragA = false;
    bool m_bDragB = false;
    bool m_bModify = false;
    bool m_bVisible = false;
};

#pragma once

// The properties dock's preview of a camera: its icon turned by the direction on a coloured square
// over the field of view. A press or drag points the camera at the mouse; the two handles at the
// opening's edges widen or narrow it. Every change is signalled for the dock to store.
#include "GraphicsBases.h"

#include <QColor>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmap>

class DeviceRangeItem : public DefaultGraphicsObjcet
{
    Q_OBJECT
public:
    explicit DeviceRangeItem(QGraphicsItem *parent = nullptr);

    void setDirection(double d);
    void setOriginalAngle(double a);
    void setPreAngle(double a);
    double getPreAngle() const { return m_dPreAngle; }
    double getAngle() const { return m_dAngle; }
    double getDirection() const { return m_dDirection; }
    double getRadius() const { return m_dRadius; }
    void showHandleItem(bool on) { m_bHandle = on; }
    QColor discColor() const { return m_discColor; }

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
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointF centre() const { return m_rect.center(); }
    QPointF edgePoint(double degrees) const;
    // The centre defines no angle: a press or drag exactly there changes nothing.
    void directionFromPoint(const QPointF &p);
    void preAngleFromPoint(const QPointF &p);

    double m_dRadius = 0; // 0 until the first paint computes it
    double m_dAngle = 45;
    double m_dPreAngle = 45;
    double m_dDirection = 0;
    QColor m_discColor = QColor(0, 72, 184, 51);
    QColor m_sectorColor = QColor(0, 72, 184, 102);
    QColor m_lineColor = QColor(255, 183, 71);
    bool m_bHandle = false;
    QRectF m_firstHandle;
    QRectF m_secondHandle;
    bool m_bDragFirst = false;
    bool m_bDragSecond = false;
};

class DeviceImageItem : public DefaultGraphicsObjcet
{
    Q_OBJECT
public:
    explicit DeviceImageItem(QGraphicsItem *parent = nullptr);

    void setImage(const QString &path);
    QString imagePath() const { return m_strPath; }
    void setDirection(double d);
    void setAngle(double a);
    void updateRect(const QRectF &) override { }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    double m_dDirection = 0;
    double m_dAngle = 0;
    QString m_strPath;
    QPixmap m_pixmap;
};

class DeviceBkItem : public DefaultGraphicsItem
{
public:
    explicit DeviceBkItem(QGraphicsItem *parent = nullptr);

    void setColor(const QColor &colour);
    QColor color() const { return m_color; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QColor m_color = QColor(0, 72, 184);
};

class DevicePropertyScene : public QGraphicsScene
{
    Q_OBJECT
public:
    DevicePropertyScene();

    void setDirection(double d);
    void setAngle(double a);
    double getAngle() const;
    void setDeviceColor(QColor colour);
    void setEnableMouseHandle(bool on);
    void setImage(QString const &path);

    DeviceRangeItem *rangeItem() const { return m_pRange; }
    DeviceImageItem *imageItem() const { return m_pImage; }
    DeviceBkItem *backgroundItem() const { return m_pBackground; }

signals:
    void sigDirectionChange(qreal degree);
    void sigAngleChange(qreal angle);

public slots:
    void sltDirectionChange(qreal degree);
    void sltAngleChange(qreal angle);

private:
    void layOut(const QRectF &rect);

    DeviceImageItem *m_pImage;
    DeviceBkItem *m_pBackground;
    DeviceRangeItem *m_pRange;
};

class DevicePropertyView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit DevicePropertyView(QWidget *parent = nullptr);

    void setDirection(double d) { m_scene.setDirection(d); }
    void setAngle(double a) { m_scene.setAngle(a); }
    double getAngle() const { return m_scene.getAngle(); }
    void setDeviceColor(QColor colour) { m_scene.setDeviceColor(colour); }
    void setEnableMouseHandle(bool on) { m_scene.setEnableMouseHandle(on); }
    void setImage(QString const &path) { m_scene.setImage(path); }
    DevicePropertyScene *propertyScene() { return &m_scene; }

signals:
    void sigDirectionChange(qreal degree);
    void sigAngleChange(qreal angle);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    DevicePropertyScene m_scene;
};

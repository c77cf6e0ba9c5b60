#pragma once

#include <QGraphicsScene>

// The scene a map view keeps its picture, items and overlays in.
class MapGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit MapGraphicsScene(QObject *parent = nullptr);
    MapGraphicsScene(const QRectF &rect, QObject *parent = nullptr);
    MapGraphicsScene(qreal x, qreal y, qreal width, qreal height, QObject *parent = nullptr);

private:
    QObject *m_pParent = nullptr;
};

/*
 * The constructors only forward their arguments to QGraphicsScene; the first one also keeps the
 * parent pointer in m_pParent.
 */
#include "MapGraphicsScene.h"

MapGraphicsScene::MapGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
    , m_pParent(parent)
{ }

MapGraphicsScene::MapGraphicsScene(const QRectF &rect, QObject *parent)
    : QGraphicsScene(rect, parent)
{ }

MapGraphicsScene::MapGraphicsScene(qreal x, qreal y, qreal width, qreal height, QObject *parent)
    : QGraphicsScene(x, y, width, height, parent)
{ }

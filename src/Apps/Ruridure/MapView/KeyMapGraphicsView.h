#pragma once

#include "EMap/MapRecords.h"
#include "KeyMapItems.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMutex>

class MapCommander;

// The mini-map's scene: the fitted map picture and the crop frame. Dragging the frame or turning the
// wheel over it moves or zooms the main view; the main view's notices move the frame. Positions and
// sizes cross to the main view in pixels of the full map picture.
class KeyMapGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit KeyMapGraphicsScene(QObject *parent = nullptr);

    KeyMapGraphicsItem &mapItem() { return m_mapItem; }
    KeyMapCropItem *cropItem() const { return m_pCropItem; }

public slots:
    void sltAssignedMap(tySpMap spMap);
    void sltClearMap();
    void sltMiniMapCropChange(QPointF pos, QSizeF size);
    void slotCropRectChangeFromKeyMap(QRectF rect, bool bToKeymap, int nZoom);
    void slotZoomRect(int nZoom);
    void rectChange(const QRectF &rect);

signals:
    void sigZoomIn();
    void sigZoomOut();
    void sigCropMove(QPointF pt, QSizeF size);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QMutex m_mutex; // serialises a drag step
    KeyMapGraphicsItem m_mapItem;
    KeyMapCropItem *m_pCropItem = nullptr;
    QPointF m_dragOffset;
    bool m_bDragging = false;
};

class KeyMapGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    KeyMapGraphicsView(MapCommander *commander, QWidget *parent = nullptr);

    void assignedMap(const tySpMap &map);
    void clearMap();
    KeyMapGraphicsScene *keyMapScene() const { return m_pScene; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    KeyMapGraphicsScene *m_pScene = nullptr;
    MapCommander *m_pCommander = nullptr;
};

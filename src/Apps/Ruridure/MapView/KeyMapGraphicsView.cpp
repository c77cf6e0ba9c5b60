/*
 * Runs the mini-map: a scene with the fitted map picture and the crop frame over it, in a view
 * that keeps the scene rectangle at its own pixel size. A notice from the main view arrives in
 * pixels of the full picture and is scaled and shifted into the drawn picture; a drag of the frame
 * takes the same path backwards. Both directions meet in the MapCommander, whose signals are wired
 * to the scene when the view is built. While a drag runs, incoming notices are ignored.
 */
#include "KeyMapGraphicsView.h"

#include "MapCommander.h"
#include "MapImageLimits.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMutexLocker>
#include <QResizeEvent>

#include <algorithm>

KeyMapGraphicsScene::KeyMapGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
    QPixmap fallback(QCoreApplication::applicationDirPath() + QStringLiteral("/images/video_loss_logo.png"));
    m_mapItem.setDefaultImage(&fallback);
    setBackgroundBrush(QColor(8, 23, 35));
    // A member, destroyed before the QGraphicsScene base: it takes itself out of the scene, which
    // therefore never deletes it.
    addItem(&m_mapItem);
    m_pCropItem = new KeyMapCropItem;
    m_pCropItem->updateRect(QRectF(0, 0, 80, 30));
    addItem(m_pCropItem);
    m_pCropItem->setFlags(QGraphicsItem::ItemIsFocusable);
    m_pCropItem->hide();
    connect(m_pCropItem, &KeyMapCropItem::changeRect, this, &KeyMapGraphicsScene::slotCropRectChangeFromKeyMap);
    connect(m_pCropItem, &KeyMapCropItem::ZoomRect, this, &KeyMapGraphicsScene::slotZoomRect);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &KeyMapGraphicsScene::rectChange);
}

void KeyMapGraphicsScene::sltAssignedMap(tySpMap map)
{
    if (!map)
        return;
    QPixmap picture = MapImageLimits::Decode(map->_filedata);
    m_mapItem.changeKeyMap(&picture);
    m_mapItem.updateRect(sceneRect());
    m_pCropItem->setKeyMapDrawRect(QRectF(QPointF(0, 0), picture.size()));
    m_pCropItem->setKeyMapDrawRatio(1, 1);
}

void KeyMapGraphicsScene::sltClearMap()
{
    // An empty pixmap, not the default picture: both rates become 0 and mouseMoveEvent stops
    // moving the frame.
    QPixmap none;
    m_mapItem.changeKeyMap(&none);
    m_pCropItem->setKeyMapDrawRect(QRectF());
    m_pCropItem->setKeyMapDrawRatio(1, 1);
}

void KeyMapGraphicsScene::rectChange(const QRectF &rect)
{
    m_mapItem.updateRect(rect);
    m_pCropItem->setKeyMapDrawRect(m_mapItem.KeyMapDrawRect());
}

void KeyMapGraphicsScene::sltMiniMapCropChange(QPointF pos, QSizeF size)
{
    if (m_bDragging)
        return;
    const QRectF draw = m_mapItem.KeyMapDrawRect();
    const double wr = m_mapItem.KeyMapWidthRate();
    const double hr = m_mapItem.KeyMapHeightRate();
    // A 1000x500 picture in a 200x200 scene is drawn at (0, 50) with both rates 0.2, so pos (100,
    // 50) and size 400x200 put an 80x40 frame at (20, 60).
    m_pCropItem->setPos(draw.x() + pos.x() * wr, draw.y() + pos.y() * hr);
    m_pCropItem->updateRect(QRectF(0, 0, size.width() * wr, size.height() * hr));
    update();
}

void KeyMapGraphicsScene::slotCropRectChangeFromKeyMap(QRectF, bool, int)
{
    // Shows the frame, hidden since construction, once its rectangle first changes.
    m_pCropItem->show();
}

void KeyMapGraphicsScene::slotZoomRect(int zoom)
{
    if (zoom > 0)
        emit sigZoomIn();
    else
        emit sigZoomOut();
}

void KeyMapGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pCropItem->isVisible() && m_pCropItem->sceneBoundingRect().contains(event->scenePos())) {
        // Keeps the grabbed point of the frame under the mouse; without it the frame's corner
        // would jump there.
        m_dragOffset = event->scenePos() - m_pCropItem->pos();
        m_bDragging = true;
    }
    event->accept();
}

void KeyMapGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (!m_bDragging)
        return;
    // Still held while sigCropMove runs its direct receivers, so none of them may start another
    // drag step; sltMiniMapCropChange does not take it.
    QMutexLocker locker(&m_mutex);
    const double wr = m_mapItem.KeyMapWidthRate();
    const double hr = m_mapItem.KeyMapHeightRate();
    // Without a picture there is nothing to scroll to.
    if (wr <= 0 || hr <= 0)
        return;
    const QRectF draw = m_mapItem.KeyMapDrawRect();
    const QRectF crop = m_pCropItem->boundingRect();
    QPointF p = event->scenePos() - m_dragOffset;
    // The upper limit goes first so that the left and top edges win when the frame is larger than
    // the drawn picture: with x 0, width 200 and a frame of 250, min gives -50 or less and max
    // brings it back to 0.
    p.setX(std::min(p.x(), draw.x() + draw.width() - crop.width()));
    p.setY(std::min(p.y(), draw.y() + draw.height() - crop.height()));
    p.setX(std::max(p.x(), draw.x()));
    p.setY(std::max(p.y(), draw.y()));
    m_pCropItem->setPos(p);
    emit sigCropMove(QPointF((p.x() - draw.x()) / wr, (p.y() - draw.y()) / hr),
                     QSizeF(crop.width() / wr, crop.height() / hr));
}

void KeyMapGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_bDragging = false;
    event->accept();
}

KeyMapGraphicsView::KeyMapGraphicsView(MapCommander *commander, QWidget *parent)
    : QGraphicsView(parent)
    , m_pCommander(commander)
{
    m_pScene = new KeyMapGraphicsScene(this);
    setScene(m_pScene);
    setContentsMargins(0, 0, 0, 0);
    m_pScene->setSceneRect(QRectF());
    setFrameShape(QFrame::NoFrame);
    setCacheMode(QGraphicsView::CacheBackground);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (commander) {
        connect(commander, &MapCommander::sigMiniMapCropChangeByView, m_pScene,
                &KeyMapGraphicsScene::sltMiniMapCropChange, Qt::DirectConnection);
        connect(m_pScene, &KeyMapGraphicsScene::sigZoomIn, commander, &MapCommander::sigZoomInByMiniMap,
                Qt::DirectConnection);
        connect(m_pScene, &KeyMapGraphicsScene::sigZoomOut, commander, &MapCommander::sigZoomOutByMiniMap,
                Qt::DirectConnection);
        connect(m_pScene, &KeyMapGraphicsScene::sigCropMove, commander, &MapCommander::sigMiniMapCropChangeByMiniMap,
                Qt::DirectConnection);
    }
}

void KeyMapGraphicsView::assignedMap(const tySpMap &map)
{
    m_pScene->sltAssignedMap(map);
}

void KeyMapGraphicsView::clearMap()
{
    m_pScene->sltClearMap();
}

void KeyMapGraphicsView::resizeEvent(QResizeEvent *event)
{
    const QRectF rect(0, 0, event->size().width(), event->size().height());
    m_pScene->setSceneRect(rect);
    // setSceneRect signals only a changed rectangle; this call refits the picture in either case.
    m_pScene->rectChange(rect);
    QGraphicsView::resizeEvent(event);
}

// Zoom, overlays, access modes and input of the map view.
#include "Config/GlobalConfig.h"
#include "MapGraphicsItems.h"
#include "MapGraphicsScene.h"
#include "MapGraphicsView.h"
#include "MapViewLog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

// The clicks leave this widget as sigZoomIn and sigZoomOut; nothing here changes a scale.
MapGraphicsViewZoomWidget::MapGraphicsViewZoomWidget(MapCommander *commander, QWidget *view, QWidget *parent)
    : QWidget(parent)
    , m_pCommander(commander)
    , m_pView(view)
{
    init();
}

void MapGraphicsViewZoomWidget::init()
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent, Qt::SolidPattern));
    setPalette(palette);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Created without a parent: the addWidget calls below hand both buttons and the line to this
    // widget, which then deletes them.
    m_pZoomIn = CreateOrviaButton(8, QSize(24, 23), QString(), 105, eImgType_ButtonImage, nullptr);
    m_pZoomIn->setToolTip(tr("Zoom in"));
    connect(m_pZoomIn, &QAbstractButton::clicked, this, &MapGraphicsViewZoomWidget::sigZoomIn);
    auto *line = new QLabel;
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    // The skin or its picture may be missing; the label between the buttons then stays without a
    // pixmap.
    GUI_SKIN::ButtonImages *images = skin ? skin->get_button_image(106) : nullptr;
    if (images && images->normal) {
        line->setPixmap(*images->normal);
        line->setFixedSize(images->normal->size());
    }
    m_pZoomOut = CreateOrviaButton(8, QSize(24, 23), QString(), 107, eImgType_ButtonImage, nullptr);
    m_pZoomOut->setToolTip(tr("Zoom out"));
    connect(m_pZoomOut, &QAbstractButton::clicked, this, &MapGraphicsViewZoomWidget::sigZoomOut);
    layout->addWidget(m_pZoomIn);
    layout->addWidget(line, 0, Qt::AlignCenter);
    layout->addWidget(m_pZoomOut);
    // Two buttons of 23 px leave 47 - 46 = 1 px for the line between them.
    setFixedSize(24, 47);
}

// Factor 1.0 means "the whole scene fits the viewport", not one scene unit per pixel: fitInView
// drops the former scaling and computes a new one. Every other factor is relative to this fit.
void MapGraphicsView::resetScale()
{
    m_dZoomFactor = 1.0;
    scale(1.0, 1.0);
    fitInView(m_pScene->sceneRect(), Qt::KeepAspectRatio);
    emit sigScaleChange();
    emit sigScaleChange();
}

void MapGraphicsView::reapplyCurScale()
{
    // Saved first because resetScale sets the factor to 1.0; zoom then multiplies it back, for
    // example 1.0 * 2.25 = 2.25.
    const double z = m_dZoomFactor;
    resetScale();
    zoom(+1, z);
}

// Only the sign of direction counts, and anything not above zero zooms out. The transform and
// m_dZoomFactor have to change together, or reapplyCurScale would restore another scale than the
// one on screen.
void MapGraphicsView::zoom(int direction, double factor)
{
    if (direction > 0) {
        if (m_dZoomFactor < m_dMaxZoom) {
            scale(factor, factor);
            m_dZoomFactor *= factor;
        }
    } else if (m_dZoomFactor > m_dMinZoom) {
        m_dZoomFactor /= factor;
        // A step that would pass the minimum ends in the full fit instead. With a minimum of 1.0
        // and a step of 1.5, factor 1.2 becomes 0.8, so resetScale sets it to 1.0.
        if (m_dZoomFactor < m_dMinZoom)
            resetScale();
        else
            scale(1 / factor, 1 / factor);
    } else {
        resetScale();
    }
    emit sigScaleChange();
    adjustProxyWidget(true);
    // At 1.0 the whole scene is in view and the mini map is hidden. The exact comparison works
    // after resetScale, which assigns 1.0 literally.
    if (m_pMiniMapProxy)
        m_pMiniMapProxy->setVisible(m_dZoomFactor != 1.0);
    collide();
}

void MapGraphicsView::sltZoomIn()
{
    zoom(+1, m_dZoomStep);
}

void MapGraphicsView::sltZoomOut()
{
    zoom(-1, m_dZoomStep);
}

void MapGraphicsView::sltZoomInByMiniMap()
{
    zoom(+1, m_dZoomStep);
}

void MapGraphicsView::sltZoomOutByMiniMap()
{
    zoom(-1, m_dZoomStep);
}

// The new mode's value is not used; the scene is fitted again and the operator's zoom factor kept.
void MapGraphicsView::sltViewModeChange(eMapViewMode)
{
    reapplyCurScale();
}

// The overlays are scene items, so a zoom or scroll would carry them away; mapToScene turns their
// wanted viewport place into scene coordinates again. With report set, the commander also learns
// which part of the scene is visible.
void MapGraphicsView::adjustProxyWidget(bool report)
{
    const int w = viewport()->width();
    const int h = viewport()->height();
    const QPoint own = pos();
    if (m_pZoomProxy)
        m_pZoomProxy->setPos(mapToScene(QPoint(own.x() + 12, own.y() + 12)));
    if (m_pMiniMapProxy) {
        if (QWidget *mini = m_pMiniMapProxy->widget())
            mini->setFixedSize(208, 117);
        // Bottom right corner: in a viewport of 800 x 600 the mini map starts at 800 - 1 - 208 =
        // 591 and 600 - 1 - 117 = 482.
        m_pMiniMapProxy->setPos(mapToScene(QPoint(w - 1 - 208, h - 1 - 117)));
    }
    if (report && m_pCommander) {
        const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
        emit m_pCommander->sigMiniMapCropChangeByView(visible.topLeft(), visible.size());
    }
}

void MapGraphicsView::sltMiniMapCropChangeByMiniMap(QPointF pos, QSizeF size)
{
    qCDebug(lcMap) << "sltMiniMapCropChangeByMiniMap : " << QRectF(pos, size);
    setInteractive(false);
    fitInView(QRectF(pos, size), Qt::KeepAspectRatio);
    emit sigScaleChange();
    // No report here: the crop came in from the mini map, and sending it out again would answer
    // its own change.
    adjustProxyWidget(false);
    setInteractive(true);
}

void MapGraphicsView::sltAccessModeChange(eMapAccessMode mode)
{
    acceptAccessMode(mode);
}

void MapGraphicsView::SetSelectMode()
{
    setDragMode(QGraphicsView::RubberBandDrag);
    setInteractive(true);
    SetAllItemMoveable(true);
}

void MapGraphicsView::SetDragMode()
{
    setDragMode(m_bHandDragKey ? QGraphicsView::ScrollHandDrag : QGraphicsView::RubberBandDrag);
    setInteractive(true);
    SetAllItemMoveable(false);
}

// Also called with the mode already in force, as mouseReleaseEvent does to get the drag mode back;
// the items are stored only on the step from edit to view.
void MapGraphicsView::acceptAccessMode(eMapAccessMode mode)
{
    if (mode == MAP_ACCESS_EDIT) {
        SetSelectMode();
    } else if (mode == MAP_ACCESS_VIEW) {
        // m_eAppliedMode still holds the former mode here, so it must not be assigned before this
        // test.
        if (m_eAppliedMode == MAP_ACCESS_EDIT)
            storeItems();
        SetDragMode();
    }
    m_eAppliedMode = mode;
    collide();
}

// Writes each item's current state into the hub's record and stores it. A refused item does not
// stop the loop: the others are still tried, and the operator gets one message for all refusals.
void MapGraphicsView::storeItems()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    bool refused = false;
    {
        // The inner block releases the lock before the operator is warned, so the list is not held
        // while the message is shown.
        QReadLocker locker(&m_itemLock);
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            const tySpMapItem record = hub->GetMapItem(it.key());
            if (!record)
                continue;
            const QString previous = record->_ext_info;
            record->_ext_info = it.value()->toXml();
            if (!hub->UpsertMapItem(record, true)) {
                // The cached record must keep what the database holds.
                record->_ext_info = previous;
                refused = true;
            }
        }
    }
    if (refused) {
        qCWarning(lcMap) << "the map items' places were not all stored";
        warnOperator(tr("The map items could not be saved."));
    }
}

// Cameras have a range that can be edited as well, and it follows the same switch. The cast relies
// on the type() test before it.
void MapGraphicsView::SetAllItemMoveable(bool moveable)
{
    QReadLocker locker(&m_itemLock);
    for (MapGraphicsBaseItem *item : qAsConst(m_items)) {
        item->SetMoveable(moveable);
        if (item->type() == MapGraphicsBaseItem::KindCamera)
            static_cast<MapGraphicsCamItem *>(item)->SetRangeModify(moveable);
    }
    if (m_pBackgroundItem) {
        m_pBackgroundItem->setFlag(QGraphicsItem::ItemIsSelectable, false);
        m_pBackgroundItem->setFlag(QGraphicsItem::ItemIsFocusable, false);
    }
}

// The base handler is not called, so the wheel zooms and does not scroll. The event is accepted
// even for a sideways turn.
void MapGraphicsView::wheelEvent(QWheelEvent *event)
{
    QMutexLocker locker(&m_wheelMutex);
    const int delta = event->angleDelta().y();
    event->accept();
    // A sideways scroll carries no vertical turn.
    if (delta == 0)
        return;
    // Keeps the scene point under the cursor in place while the scale changes.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    zoom(delta, event->modifiers() & Qt::ControlModifier ? m_dFineZoomStep : m_dZoomStep);
}

// The fit depends on the viewport's size, so a pending fit waits until the view is shown.
void MapGraphicsView::showEvent(QShowEvent *event)
{
    if (m_bFitPending) {
        resetScale();
        m_bFitPending = false;
    }
    QGraphicsView::showEvent(event);
}

void MapGraphicsView::resizeEvent(QResizeEvent *event)
{
    // An old size of -1 marks the first resize, when there is no earlier scale to restore.
    if (event->oldSize().width() == -1 || event->oldSize().height() == -1)
        return;
    reapplyCurScale();
    adjustProxyWidget(true);
    collide();
}

// drawOnImage works in scene coordinates, drawInViewPort in viewport pixels. The save and restore
// give the base class the scene transform back.
void MapGraphicsView::drawForeground(QPainter *painter, const QRectF &rect)
{
    drawOnImage(painter, QSize(m_nImageWidth, m_nImageHeight));
    painter->save();
    painter->resetTransform();
    drawInViewPort(painter, viewport()->size());
    painter->restore();
    QGraphicsView::drawForeground(painter, rect);
}

// Judges by the event type alone. Paint is in the list, so the callers have to exclude it
// themselves.
bool MapGraphicsView::isHandDragEvent(QEvent *event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Create:
    case QEvent::Show:
    case QEvent::Wheel:
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneContextMenu:
    case QEvent::GraphicsSceneHoverEnter:
    case QEvent::GraphicsSceneHoverMove:
    case QEvent::GraphicsSceneHoverLeave:
    case QEvent::GraphicsSceneHelp:
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove:
    case QEvent::GraphicsSceneDragLeave:
    case QEvent::GraphicsSceneDrop:
    case QEvent::GraphicsSceneWheel:
    case QEvent::GraphicsSceneResize:
    case QEvent::GraphicsSceneMove:
        return true;
    default:
        return false;
    }
}

bool MapGraphicsView::eventFilter(QObject *watched, QEvent *event)
{
    // A paint here would place the overlays while the viewport paints; they follow the next event.
    if ((watched == this || watched == viewport()) && isHandDragEvent(event) && event->type() != QEvent::Paint)
        adjustProxyWidget(true);
    return QGraphicsView::eventFilter(watched, event);
}

// The overlays are placed before the event is handled, so mousePressEvent tests the mini map at
// its current place.
bool MapGraphicsView::viewportEvent(QEvent *event)
{
    if (isHandDragEvent(event) && event->type() != QEvent::Paint)
        adjustProxyWidget(true);
    return QGraphicsView::viewportEvent(event);
}

// Any key pressed together with Ctrl counts, not just Ctrl itself. The flag is kept in every mode,
// but the drag mode changes only in view mode; SetDragMode reads the flag when view mode is
// entered later.
void MapGraphicsView::keyPressEvent(QKeyEvent *event)
{
    if ((event->modifiers() & Qt::ControlModifier) || event->key() == Qt::Key_Control) {
        m_bHandDragKey = true;
        if (m_eAppliedMode == MAP_ACCESS_VIEW) {
            setDragMode(QGraphicsView::ScrollHandDrag);
            setInteractive(true);
            SetAllItemMoveable(false);
        }
    }
    QGraphicsView::keyPressEvent(event);
}

void MapGraphicsView::keyReleaseEvent(QKeyEvent *event)
{
    if ((event->modifiers() & Qt::ControlModifier) || event->key() == Qt::Key_Control) {
        m_bHandDragKey = false;
        if (m_eAppliedMode == MAP_ACCESS_VIEW) {
            setDragMode(QGraphicsView::RubberBandDrag);
            setInteractive(true);
            SetAllItemMoveable(false);
        }
    }
    QGraphicsView::keyReleaseEvent(event);
}

void MapGraphicsView::mousePressEvent(QMouseEvent *event)
{
    m_bMouseHeld = true;
    if (event->button() == Qt::LeftButton) {
        // The overlay ignores the view's zoom: where it is on screen is what counts.
        const QRectF onScreen = m_pMiniMapProxy
            ? m_pMiniMapProxy->deviceTransform(viewportTransform()).mapRect(m_pMiniMapProxy->boundingRect())
            : QRectF();
        // Without a mini map the rectangle is empty and contains no point. On a hit the view's own
        // dragging is switched off, so the press neither scrolls nor opens a rubber band.
        if (onScreen.contains(event->pos())) {
            m_bPressOnMiniMap = true;
            setDragMode(QGraphicsView::NoDrag);
        }
    } else if (dragMode() == QGraphicsView::RubberBandDrag) {
        // Other buttons end here in rubber band mode: neither the base class nor the parent gets
        // them.
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
    if (QObject *owner = parent()) {
        // sendEvent delivers at once, so a copy on the stack is enough. Its positions stay
        // relative to the viewport, not to the parent.
        QMouseEvent copy(event->type(), event->localPos(), event->windowPos(), event->screenPos(), event->button(),
                         event->buttons(), event->modifiers(), Qt::MouseEventSynthesizedByApplication);
        QCoreApplication::sendEvent(owner, &copy);
    }
}

void MapGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    // Read from the event on each move, so the flag recovers when a Ctrl press or release went to
    // another widget.
    m_bHandDragKey = event->modifiers() & Qt::ControlModifier;
    // A press on the mini map set NoDrag, which has to last until the button is released.
    if (m_eAppliedMode == MAP_ACCESS_VIEW && !m_bPressOnMiniMap) {
        setDragMode(m_bHandDragKey ? QGraphicsView::ScrollHandDrag : QGraphicsView::RubberBandDrag);
        setInteractive(true);
        SetAllItemMoveable(false);
    }
    if (m_bMouseHeld) {
        m_bDragging = true;
        const int x = event->pos().x();
        const int y = event->pos().y();
        const int w = width();
        const int h = height();
        const QPoint topLeft = mapToGlobal(QPoint(0, 0));
        const QPoint bottomRight = mapToGlobal(QPoint(w - 1, h - 1));
        const QPoint global = mapToGlobal(QPoint(x, y));
        // While a button is held the cursor is kept inside the view. For a view of 400 x 300 at
        // global (100, 100), a pointer at x = 450, y = 50 is put back to (100 + 399, 150) = (499,
        // 150), and one at x = -5 to 101.
        const int newX = x < 0 ? topLeft.x() + 1 : (x > w ? bottomRight.x() : global.x());
        bool moved = false;
        if (y < 0) {
            QCursor::setPos(newX, topLeft.y() + 1);
            moved = true;
        } else {
            const int newY = y > h ? bottomRight.y() : global.y();
            if (x < 0 || x > w || y > h) {
                QCursor::setPos(newX, newY);
                moved = true;
            }
        }
        // The base class does not see the outside position.
        if (moved) {
            event->ignore();
            return;
        }
    } else {
        m_bDragging = false;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void MapGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    m_bMouseHeld = false;
    if (m_bPressOnMiniMap) {
        // Brings back the drag mode replaced by NoDrag at the press. The mode does not change, so
        // nothing is stored.
        acceptAccessMode(m_eAppliedMode);
        m_bPressOnMiniMap = false;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

#include "PxFramelessHelper.h"

#include "PxFramelessHelperPrivate.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

int PxCursorPosCalculator::mBorderWidth = 5;

void PxCursorPosCalculator::reset()
{
    *this = PxCursorPosCalculator();
}

void PxCursorPosCalculator::recalculate(const QPoint &globalPos, const QRect &frame)
{
    const int x = globalPos.x();
    const int y = globalPos.y();
    const int b = mBorderWidth;
    // Each test looks at one coordinate only, and the pixel just past the right or bottom edge
    // still counts, so a cursor a little outside a thin frame still grabs it.
    mIsOnLeftEdge = x >= frame.left() && x <= frame.left() + b;
    mIsOnRightEdge = x >= frame.right() + 1 - b && x <= frame.right() + 1;
    mIsOnTopEdge = y >= frame.top() && y <= frame.top() + b;
    mIsOnBottomEdge = y >= frame.bottom() + 1 - b && y <= frame.bottom() + 1;
    mIsOnTopLeftEdge = mIsOnTopEdge && mIsOnLeftEdge;
    mIsOnBottomLeftEdge = mIsOnBottomEdge && mIsOnLeftEdge;
    mIsOnTopRightEdge = mIsOnTopEdge && mIsOnRightEdge;
    mIsOnBottomRightEdge = mIsOnBottomEdge && mIsOnRightEdge;
    mIsOnEdges = mIsOnLeftEdge || mIsOnRightEdge || mIsOnTopEdge || mIsOnBottomEdge;
}

QRubberBandEx::QRubberBandEx(QRubberBand::Shape shape, QWidget *parent)
    : QRubberBand(shape, parent)
{
}

QRubberBandEx::~QRubberBandEx() = default;

void QRubberBandEx::moveEvent(QMoveEvent *event)
{
    QRubberBand::moveEvent(event);
    emit sigHeartbeat();
}

void QRubberBandEx::resizeEvent(QResizeEvent *event)
{
    QRubberBand::resizeEvent(event);
    emit sigHeartbeat();
}

void QRubberBandEx::showEvent(QShowEvent *event)
{
    QRubberBand::showEvent(event);
    emit sigHeartbeat();
}

PxWidgetData::PxWidgetData(PxFramelessHelperImpl *impl, QWidget *topLevelWidget)
    : d(impl)
    , m_pWidget(topLevelWidget)
    , m_windowFlags(topLevelWidget->windowFlags())
{
    const bool visible = m_pWidget->isVisible();
    m_pWidget->setMouseTracking(true);
    // Only the hints are replaced: dropping the window type as well would turn a dialog or any
    // other window that has a parent into a child widget drawn inside that parent.
    m_pWidget->setWindowFlags((m_windowFlags & Qt::WindowType_Mask) | Qt::CustomizeWindowHint
                              | Qt::FramelessWindowHint);
    m_pWidget->setAttribute(Qt::WA_Hover);
    updateRubberBandStatus();
    m_pWidget->setVisible(visible);
}

PxWidgetData::~PxWidgetData()
{
    if (m_pWidget) {
        const bool visible = m_pWidget->isVisible();
        m_pWidget->setMouseTracking(false);
        m_pWidget->setWindowFlags(m_windowFlags);
        m_pWidget->setAttribute(Qt::WA_Hover, false);
        m_pWidget->setVisible(visible);
    }
    delete m_pRubberBand;
}

bool PxWidgetData::isFullOrMaximized() const
{
    return m_pWidget->isFullScreen() || m_pWidget->isMaximized();
}

void PxWidgetData::handleWidgetEvent(QEvent *event)
{
    if (!m_pWidget)
        return;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        handleMousePressEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        handleMouseReleaseEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        handleMouseMoveEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::Leave:
        handleLeaveEvent(event);
        break;
    case QEvent::HoverMove:
        handleHoverMoveEvent(static_cast<QHoverEvent *>(event));
        break;
    default:
        break;
    }
}

void PxWidgetData::updateRubberBandStatus()
{
    if (d->m_bRubberBandOnMove || d->m_bRubberBandOnResize) {
        if (!m_pRubberBand) {
            m_pRubberBand = new QRubberBandEx(QRubberBand::Rectangle);
            m_pRubberBand->setWindowOpacity(0.3);
            connect(m_pRubberBand, &QRubberBandEx::sigHeartbeat, this, &PxWidgetData::sltRubberHandHeartBeat);
        }
    } else {
        delete m_pRubberBand;
        m_pRubberBand = nullptr;
    }
}

bool PxWidgetData::isVisibleRubberBand() const
{
    return m_pRubberBand && m_pRubberBand->isVisible();
}

void PxWidgetData::sltRubberHandHeartBeat()
{
    if (m_pWidget)
        m_pWidget->update();
}

void PxWidgetData::updateCursorShape(const QPoint &globalPos)
{
    if (isFullOrMaximized()) {
        if (m_bCursorShapeChanged)
            m_pWidget->unsetCursor();
        return;
    }
    m_moveMousePos.recalculate(globalPos, m_pWidget->frameGeometry());
    const PxCursorPosCalculator &p = m_moveMousePos;
    if (p.mIsOnTopLeftEdge || p.mIsOnBottomRightEdge) {
        m_pWidget->setCursor(Qt::SizeFDiagCursor);
    } else if (p.mIsOnTopRightEdge || p.mIsOnBottomLeftEdge) {
        m_pWidget->setCursor(Qt::SizeBDiagCursor);
    } else if (p.mIsOnLeftEdge || p.mIsOnRightEdge) {
        m_pWidget->setCursor(Qt::SizeHorCursor);
    } else if (p.mIsOnTopEdge || p.mIsOnBottomEdge) {
        m_pWidget->setCursor(Qt::SizeVerCursor);
    } else {
        if (m_bCursorShapeChanged) {
            m_pWidget->unsetCursor();
            m_bCursorShapeChanged = false;
        }
        return;
    }
    m_bCursorShapeChanged = true;
}

void PxWidgetData::resizeWidget(const QPoint &globalPos)
{
    if (isFullOrMaximized())
        return;
    // The band's own geometry, not its frame: a window system may give the band a frame of its own.
    const QRect origRect = d->m_bRubberBandOnResize && m_pRubberBand ? m_pRubberBand->geometry()
                                                                       : m_pWidget->frameGeometry();
    const int minWidth = m_pWidget->minimumWidth();
    const int minHeight = m_pWidget->minimumHeight();
    QRect rect = origRect;
    const PxCursorPosCalculator &p = m_pressedMousePos;
    if (p.mIsOnTopLeftEdge) {
        rect.setTopLeft(globalPos);
    } else if (p.mIsOnBottomLeftEdge) {
        rect.setBottomLeft(globalPos);
    } else if (p.mIsOnTopRightEdge) {
        rect.setTopRight(globalPos);
    } else if (p.mIsOnBottomRightEdge) {
        rect.setBottomRight(globalPos);
    } else if (p.mIsOnLeftEdge) {
        rect.setLeft(globalPos.x());
    } else if (p.mIsOnRightEdge) {
        rect.setRight(globalPos.x());
    } else if (p.mIsOnTopEdge) {
        rect.setTop(globalPos.y());
    } else if (p.mIsOnBottomEdge) {
        rect.setBottom(globalPos.y());
    }
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        return; // turned inside out: skip this step
    if (rect.width() < minWidth) {
        if (rect.left() == origRect.left())
            rect.setRight(origRect.right());
        else
            rect.setLeft(origRect.left());
    }
    if (rect.height() < minHeight) {
        if (rect.top() == origRect.top())
            rect.setBottom(origRect.bottom());
        else
            rect.setTop(origRect.top());
    }
    if (d->m_bRubberBandOnResize && m_pRubberBand)
        m_pRubberBand->setGeometry(rect);
    else
        m_pWidget->setGeometry(rect);
}

void PxWidgetData::moveWidget(const QPoint &globalPos)
{
    if (d->m_bRubberBandOnMove && m_pRubberBand)
        m_pRubberBand->setGeometry(QRect(globalPos - m_ptDragPos, m_pRubberBand->size()));
    else
        m_pWidget->move(globalPos - m_ptDragPos);
}

void PxWidgetData::handleMousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bLeftButtonPressed = true;
    if (isFullOrMaximized())
        return;
    const QRect frameRect = m_pWidget->frameGeometry();
    m_pressedMousePos.recalculate(event->globalPos(), frameRect);
    m_ptDragPos = event->globalPos() - frameRect.topLeft();
    const bool band = m_pressedMousePos.mIsOnEdges ? d->m_bRubberBandOnResize : d->m_bRubberBandOnMove;
    if (band && m_pRubberBand) {
        m_pRubberBand->setGeometry(frameRect);
        m_pRubberBand->show();
    }
}

void PxWidgetData::release()
{
    m_bLeftButtonPressed = false;
    m_pressedMousePos.reset();
    if (isVisibleRubberBand()) {
        m_pRubberBand->hide();
        m_pWidget->setGeometry(m_pRubberBand->geometry());
    }
}

void PxWidgetData::handleMouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        release();
}

void PxWidgetData::forceSetMouseRelease()
{
    if (m_pWidget)
        release();
}

void PxWidgetData::handleMouseMoveEvent(QMouseEvent *event)
{
    if (m_bLeftButtonPressed) {
        if (d->m_bWidgetResizable && m_pressedMousePos.mIsOnEdges)
            resizeWidget(event->globalPos());
        else if (d->m_bWidgetMovable)
            moveWidget(event->globalPos());
    } else if (d->m_bWidgetResizable) {
        updateCursorShape(event->globalPos());
    }
}

void PxWidgetData::handleLeaveEvent(QEvent *)
{
    if (!m_bLeftButtonPressed)
        m_pWidget->unsetCursor();
}

void PxWidgetData::handleHoverMoveEvent(QHoverEvent *event)
{
    if (d->m_bWidgetResizable)
        updateCursorShape(m_pWidget->mapToGlobal(event->pos()));
}

PxFramelessHelper::PxFramelessHelper(QObject *parent)
    : QObject(parent)
    , d(new PxFramelessHelperImpl)
{
}

PxFramelessHelper::~PxFramelessHelper()
{
    const QList<PxWidgetData *> records = d->m_widgetDataHash.values();
    d->m_widgetDataHash.clear();
    qDeleteAll(records);
    delete d;
}

void PxFramelessHelper::activateOn(QWidget *widget)
{
    if (!widget || d->m_widgetDataHash.contains(widget))
        return;
    d->m_widgetDataHash.insert(widget, new PxWidgetData(d, widget));
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, &PxFramelessHelper::widgetDestroyed);
}

void PxFramelessHelper::removeFrom(QWidget *widget)
{
    PxWidgetData *record = d->m_widgetDataHash.take(widget);
    if (!record)
        return;
    widget->removeEventFilter(this);
    disconnect(widget, &QObject::destroyed, this, &PxFramelessHelper::widgetDestroyed);
    delete record;
}

void PxFramelessHelper::widgetDestroyed(QObject *object)
{
    // The widget is gone by now: its record must neither restore it nor handle its events.
    for (auto it = d->m_widgetDataHash.begin(); it != d->m_widgetDataHash.end(); ++it) {
        if (static_cast<QObject *>(it.key()) == object) {
            PxWidgetData *record = it.value();
            d->m_widgetDataHash.erase(it);
            record->forgetWidget();
            delete record;
            break;
        }
    }
}

bool PxFramelessHelper::isActivatedOn(const QWidget *widget) const
{
    return d->m_widgetDataHash.contains(const_cast<QWidget *>(widget));
}

void PxFramelessHelper::setWidgetMovable(bool movable)
{
    d->m_bWidgetMovable = movable;
}

bool PxFramelessHelper::isWidgetMovable() const
{
    return d->m_bWidgetMovable;
}

void PxFramelessHelper::setWidgetResizable(bool resizable)
{
    d->m_bWidgetResizable = resizable;
}

bool PxFramelessHelper::isWidgetResizable() const
{
    return d->m_bWidgetResizable;
}

void PxFramelessHelper::useRubberBandOnMove(bool use)
{
    d->m_bRubberBandOnMove = use;
    for (PxWidgetData *record : qAsConst(d->m_widgetDataHash))
        record->updateRubberBandStatus();
}

bool PxFramelessHelper::isUsingRubberBandOnMove() const
{
    return d->m_bRubberBandOnMove;
}

void PxFramelessHelper::useRubberBandOnResize(bool use)
{
    d->m_bRubberBandOnResize = use;
    for (PxWidgetData *record : qAsConst(d->m_widgetDataHash))
        record->updateRubberBandStatus();
}

bool PxFramelessHelper::isUsingRubberBandOnResisze() const
{
    return d->m_bRubberBandOnResize;
}

void PxFramelessHelper::setBorderWidth(int width)
{
    if (width >= 0)
        PxCursorPosCalculator::mBorderWidth = width;
}

int PxFramelessHelper::borderWidth() const
{
    return PxCursorPosCalculator::mBorderWidth;
}

bool PxFramelessHelper::isCurrentRubberBandStatus() const
{
    return m_bRubberBandStatus;
}

bool PxFramelessHelper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::HoverMove:
        if (watched->isWidgetType()) {
            if (PxWidgetData *record = d->m_widgetDataHash.value(static_cast<QWidget *>(watched))) {
                record->handleWidgetEvent(event);
                m_bRubberBandStatus = record->isVisibleRubberBand();
            }
        }
        break;
    default:
        break;
    }
    // A release that never reached the window (the button came up over another one) ends the
    // band at the next event the filter sees.
    if (m_bRubberBandStatus && !(QApplication::mouseButtons() & Qt::LeftButton)) {
        bool anyVisible = false;
        for (PxWidgetData *record : qAsConst(d->m_widgetDataHash)) {
            record->forceSetMouseRelease();
            anyVisible = anyVisible || record->isVisibleRubberBand();
        }
        m_bRubberBandStatus = anyVisible;
    }
    return false;
}

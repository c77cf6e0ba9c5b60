/*
 * Maps the recorded range onto a horizontal bar and turns mouse movement on it into a new visible
 * range. The times live in the manager; the scene keeps just the bar's rectangle and the drag
 * reference. Mouse handlers and step slots compute a start time and pass it to setViewTime, and
 * the thumb is placed by updateTimeRange when the manager signals changeViewRange or the bar is
 * resized. Two scales are in use: the flag's spreads the recorded range over the full width, the
 * thumb's spreads the possible view starts over the width the thumb leaves free.
 */
#include "ScrollGraphicsView.h"

#include "PlayBackCtrlManager.h"
#include "TimeLineItems.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Widgets/PxFramelessHelper.h"
#include "skin/SkinEntry.h"

#include <QGraphicsSceneMouseEvent>
#include <QLoggingCategory>
#include <QMouseEvent>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcPlaybackControl)

namespace {

using ull = unsigned long long;

QColor DefineColor(ZUDPlayBackCtrlManager *manager, unsigned short id, QColor fallback)
{
    if (manager && manager->m_skin) {
        if (const QColor *colour = manager->m_skin->get_define_color(id))
            return *colour;
    }
    return fallback;
}

} // namespace

ScrollGraphicsScene::ScrollGraphicsScene(ZUDPlayBackCtrlManager *manager)
    : m_thumb(new Scroll)
    , m_flag(new Flag)
    , m_manager(manager)
{
    // A provisional size; updateTimeRange sets the real one. addItem below hands both items to the
    // scene, which deletes them.
    m_thumb->setRect(QRectF(0, 0, 30, 18));
    m_thumb->color = DefineColor(manager, 7, QColor(90, 90, 90));
    m_flag->setRect(QRectF(0, 0, 1, 18));
    m_flag->color = QColor(59, 135, 192);
    setBackgroundBrush(DefineColor(manager, 18, QColor(40, 40, 40)));
    addItem(m_thumb);
    addItem(m_flag);
    connect(manager, &ZUDPlayBackCtrlManager::changeViewRange, this, &ScrollGraphicsScene::updateTimeRange);
    connect(manager, &ZUDPlayBackCtrlManager::changePlayTime, this, &ScrollGraphicsScene::setPlayFlag);
    // The view's resizeEvent sets the scene rectangle, and this connection makes that recompute
    // thumb and flag.
    connect(this, &QGraphicsScene::sceneRectChanged, this, &ScrollGraphicsScene::rectChange);
}

double ScrollGraphicsScene::thumbWidth() const
{
    return m_thumb->width();
}

// Full-width scale: with a range of 10000 on a bar 500 wide, 2500 after the start lies at 125.
// Both times become double before the subtraction, so a time before the recording gives a negative
// position instead of wrapping round.
double ScrollGraphicsScene::timeToPos(unsigned long long t) const
{
    const ull range = m_manager->recEnd() - m_manager->recStart();
    if (range == 0)
        return 0;
    return (double(t) - double(m_manager->recStart())) * (m_rect.width() / double(range));
}

// Inverse of timeToPos. Positions left of the bar count as 0; to the right there is no limit, so
// an x beyond the width gives a time after recEnd. A bar without width or range gives recStart and
// avoids a division by zero.
unsigned long long ScrollGraphicsScene::posToTime(double x) const
{
    const ull range = m_manager->recEnd() - m_manager->recStart();
    if (range == 0 || m_rect.width() <= 0)
        return m_manager->recStart();
    return m_manager->recStart() + ull(std::max(0.0, x) / (m_rect.width() / double(range)));
}

// Needs t at or after recStart; the subtraction is unsigned and would wrap.
unsigned long long ScrollGraphicsScene::fromStartTime(unsigned long long t) const
{
    return t - m_manager->recStart();
}

// The visible span on the full-width scale, but at least 10 wide so that a short span in a long
// recording can still be grabbed.
QRectF ScrollGraphicsScene::calculateScrollRect() const
{
    const double width = timeToPos(m_manager->viewEnd()) - timeToPos(m_manager->viewStart());
    return QRectF(0, 0, std::max(10.0, width), 18);
}

double ScrollGraphicsScene::scrollMaxPos() const
{
    return m_rect.width() - thumbWidth();
}

// Thumb scale: range 10000, span 1000, bar 1000 and thumb 100 give (1000 - 100) / 9000 = 0.1 per
// unit, so a view starting 4500 in puts the thumb at 450. Leaving out the thumb's width lets it
// reach the right end exactly, even when widened to the minimum. A view that covers the whole
// range stays at 0.
double ScrollGraphicsScene::timeToScrollPos(unsigned long long t) const
{
    const ull range = m_manager->recEnd() - m_manager->recStart();
    const ull span = m_manager->viewEnd() - m_manager->viewStart();
    if (range <= span)
        return 0;
    const double m = (m_rect.width() - thumbWidth()) / double(range - span);
    return (double(t) - double(m_manager->recStart())) * m;
}

unsigned long long ScrollGraphicsScene::posToScrollTime(double x) const
{
    const ull rs = m_manager->recStart();
    const ull re = m_manager->recEnd();
    const ull span = m_manager->viewEnd() - m_manager->viewStart();
    // The right end is answered directly, without rounding: the last start that still shows a full
    // span. The min() keeps it from falling before recStart when the span exceeds the range.
    if (x >= m_rect.width() - thumbWidth())
        return re - std::min(span, re - rs);
    // Also guards the division below, where re - rs - span would otherwise be zero or wrap.
    if (x <= 0 || re - rs <= span)
        return rs;
    const double m = (m_rect.width() - thumbWidth()) / double(re - rs - span);
    return rs + ull(x / m);
}

void ScrollGraphicsScene::updateTimeRange(qulonglong, qulonglong)
{
    // Size before position: timeToScrollPos uses the thumb's current width. The signal's arguments
    // are ignored in favour of the manager's values.
    m_thumb->setRect(calculateScrollRect());
    m_thumb->setPos(timeToScrollPos(m_manager->viewStart()), 0);
}

void ScrollGraphicsScene::setPlayFlag(qulonglong val)
{
    m_flag->setPos(int(timeToPos(val)), 0);
    update();
}

void ScrollGraphicsScene::rectChange(QRectF rect)
{
    // Stored first, because the calls below compute their positions from m_rect.
    m_rect = rect;
    updateTimeRange(m_manager->viewStart(), m_manager->viewEnd());
    setPlayFlag(m_manager->playTime());
    update();
}

bool ScrollGraphicsScene::windowIsRubberBanding() const
{
    QGlobalConfig *hub = m_manager->config();
    VxContainer *container = hub ? hub->GetVxContainer() : nullptr;
    return container && container->m_pFramelessHelper && container->m_pFramelessHelper->isCurrentRubberBandStatus();
}

void ScrollGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (windowIsRubberBanding())
        return;
    // A press on the thumb leaves the view where it is; the first move then takes the drag
    // reference.
    if (m_thumb->sceneBoundingRect().contains(event->scenePos())) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    m_dragReference = event->scenePos();
    // Centres the thumb on the click and keeps it inside the bar: with a bar of 1000 and a thumb
    // of 100, a click at 300 gives 250, at 30 gives 0 and at 980 gives 900.
    const double cx = event->scenePos().x();
    const double half = thumbWidth() / 2;
    double x = cx - half;
    if (cx < half)
        x = 0;
    else if (cx > m_rect.width() - thumbWidth())
        x = m_rect.width() - thumbWidth();
    const ull span = m_manager->viewEnd() - m_manager->viewStart();
    const ull start = posToScrollTime(x);
    m_manager->setViewTime(start, start + span, false);
    QGraphicsScene::mousePressEvent(event);
}

void ScrollGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (windowIsRubberBanding())
        return;
    // An x of 0 means no reference yet. A pointer at exactly 0 reads the same way, and the next
    // move simply takes a new reference.
    if (m_dragReference.x() == 0) {
        m_dragReference = event->scenePos();
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    const double mouse = event->scenePos().x();
    // Adds the travel since the last event to the thumb's present position: thumb at 200,
    // reference 250, pointer 262 gives 212. This relies on the thumb having followed the previous
    // setViewTime.
    const double candidate = m_thumb->pos().x() + (mouse - m_dragReference.x());
    const double last = m_rect.width() - thumbWidth();
    double x = std::min(candidate, last);
    // A pointer beyond either end snaps the thumb to that end, however far the last event jumped.
    if (mouse > m_rect.width())
        x = last;
    else if (mouse <= 0 || posToScrollTime(candidate) <= m_manager->recStart())
        x = 0;
    m_dragReference.setX(mouse);
    const ull span = m_manager->viewEnd() - m_manager->viewStart();
    const ull start = posToScrollTime(x);
    m_manager->setViewTime(start, start + span, false);
    QGraphicsScene::mouseMoveEvent(event);
}

void ScrollGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Runs at each release, also after a click that moved nothing.
    const ull span = m_manager->viewEnd() - m_manager->viewStart();
    m_manager->requestDeviceRecInfo(m_manager->viewStart(), span);
    if (m_manager->isShowThumbnail())
        m_manager->requestThumbnail(m_manager->viewStart(), m_manager->viewEnd(), -1);
    // Cleared so that the next drag does not measure from where this one ended.
    m_dragReference = QPointF();
    QGraphicsScene::mouseReleaseEvent(event);
}

void ScrollGraphicsScene::moveLeftOneStep()
{
    qCDebug(lcPlaybackControl) << "moveLeftOneStep";
    const ull rs = m_manager->recStart();
    const ull vs = m_manager->viewStart();
    const ull span = m_manager->viewEnd() - vs;
    ull start = vs - span;
    // Compared as a sum because vs - span can wrap below zero; such a start is replaced here. With
    // rs 1000, vs 1300 and span 500 the view becomes 1000 to 1500.
    if (vs < rs + span)
        start = rs;
    m_manager->setViewTime(start, start + span, false);
    m_manager->requestDeviceRecInfo(m_manager->viewStart(), span);
}

void ScrollGraphicsScene::moveRightOneStep()
{
    qCDebug(lcPlaybackControl) << "moveRightOneStep";
    const ull re = m_manager->recEnd();
    const ull ve = m_manager->viewEnd();
    const ull span = ve - m_manager->viewStart();
    ull end = ve + span;
    if (end > re)
        end = re;
    // The span is kept by deriving the start from the limited end: a view of 4000 to 4700 with
    // recEnd 5000 becomes 4300 to 5000. No mouse release follows a step, so the recording
    // information is requested here.
    m_manager->setViewTime(end - span, end, false);
    m_manager->requestDeviceRecInfo(m_manager->viewStart(), span);
}

ScrollGraphicsView::ScrollGraphicsView(ZUDPlayBackCtrlManager *manager, QWidget *parent)
    : QGraphicsView(parent)
    , m_scene(manager)
{
    setScene(&m_scene);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    setBackgroundBrush(DefineColor(manager, 11, QColor(30, 30, 30)));
    setCacheMode(QGraphicsView::CacheBackground);
    // Without scroll bars and aligned to the top left, scene positions equal view pixels, as the
    // scene's mapping expects.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ScrollGraphicsView::resizeEvent(QResizeEvent *event)
{
    // Triggers rectChange through sceneRectChanged; a view 801 wide gives a bar of 800.
    m_scene.setSceneRect(0, 0, event->size().width() - 1, event->size().height());
    QGraphicsView::resizeEvent(event);
}

void ScrollGraphicsView::forward(QMouseEvent *event)
{
    QMouseEvent rounded(event->type(), QPointF(event->localPos().toPoint()), event->windowPos(), event->screenPos(),
                        event->button(), event->buttons(), event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        QGraphicsView::mousePressEvent(&rounded);
        break;
    case QEvent::MouseMove:
        QGraphicsView::mouseMoveEvent(&rounded);
        break;
    default:
        QGraphicsView::mouseReleaseEvent(&rounded);
        break;
    }
    // The base view handled the copy; ignoring the original is what makes Qt pass it on to the
    // parent widget.
    event->ignore();
}

void ScrollGraphicsView::mousePressEvent(QMouseEvent *event)
{
    forward(event);
}

void ScrollGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    forward(event);
}

void ScrollGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    forward(event);
}

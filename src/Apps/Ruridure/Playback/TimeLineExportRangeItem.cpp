/*
 * Draws the export range as a frame with a draggable handle at each end. The times m_start and
 * m_end are authoritative, and handle positions are recomputed from them through the manager's
 * mapping whenever the view, the rectangle or the range changes. In a drag it runs the other way:
 * ExportHandle limits its own position and emits xChanged, and the matching slot turns that into a
 * time, keeps the minimum span and announces the new range.
 */
#include "TimeLineExportRangeItem.h"

#include "PlayBackCtrlManager.h"
#include "skin/SkinEntry.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

QPixmap HandlePixmap(GUI_SKIN::CSkinEntry *skin)
{
    if (GUI_SKIN::PixmapImages *image = skin ? skin->get_pixmap_image(9) : nullptr)
        if (image->image && !image->image->isNull())
            return *image->image;
    QPixmap fallback(9, 21);
    fallback.fill(QColor(221, 142, 29));
    return fallback;
}

} // namespace

ExportHandle::ExportHandle(const QPixmap &pixmap, QGraphicsItem *parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
}

void ExportHandle::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class moves the handle freely in both directions; the lines below then pin it to
    // the top edge and inside the parent.
    QGraphicsPixmapItem::mouseMoveEvent(event);
    const QGraphicsItem *range = parentItem();
    const double parentWidth = range ? range->boundingRect().width() : 0;
    const double x = std::max(0.0, std::min(parentWidth - boundingRect().width(), pos().x()));
    // Set before the signal, because the slot may move the handle again to hold the minimum span.
    setPos(x, 0);
    emit xChanged(x);
}

TimeLineExportRangeItem::TimeLineExportRangeItem(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin)
    : m_manager(manager)
    , m_skin(skin)
{
    setObjectName(QStringLiteral("TimeLineExportRangeItem"));
    const QPixmap pixmap = HandlePixmap(skin);
    // Siblings stack in order of creation, so the left handle lies on top where the two overlap.
    m_right = new ExportHandle(pixmap, this);
    m_left = new ExportHandle(pixmap, this);
    m_handleWidth = int(m_left->boundingRect().width());
    m_handleHeight = int(m_left->boundingRect().height());
    m_start = manager->viewStart();
    m_end = manager->viewEnd();
    connect(manager, &ZUDPlayBackCtrlManager::changeViewRange, this, &TimeLineExportRangeItem::adjustRangeHandle);
    connect(m_right, &ExportHandle::xChanged, this, &TimeLineExportRangeItem::rightHandleItemMove);
    connect(m_left, &ExportHandle::xChanged, this, &TimeLineExportRangeItem::leftHandleItemMove);
}

double TimeLineExportRangeItem::timeToPos(quint64 t) const
{
    return m_manager->timeToPos(m_rect, t);
}

quint64 TimeLineExportRangeItem::posToTime(double x) const
{
    return m_manager->posToTime(m_rect, x);
}

// The current range is left alone; the limits apply at the next setExportRangeChange.
void TimeLineExportRangeItem::setMaxRange(quint64 start, quint64 end)
{
    m_limitStart = start;
    m_limitEnd = end;
}

void TimeLineExportRangeItem::updateRect(const QRectF &rect)
{
    prepareGeometryChange();
    m_rect = rect;
    adjustRangeHandle();
}

QRectF TimeLineExportRangeItem::boundingRect() const
{
    return m_rect;
}

// The signal's arguments are ignored and the view is read from the manager. A handle outside the
// view is hidden, but its time is kept.
void TimeLineExportRangeItem::adjustRangeHandle(qulonglong, qulonglong)
{
    if (m_manager->viewContain(m_start)) {
        m_left->setPos(timeToPos(m_start), 0);
        m_left->show();
    } else {
        m_left->hide();
    }
    if (m_manager->viewContain(m_end)) {
        // The right handle's right edge marks the end time, hence the width taken off here and
        // added back in rightHandleItemMove.
        m_right->setPos(timeToPos(m_end) - m_handleWidth, 0);
        m_right->show();
    } else {
        m_right->hide();
    }
    update();
}

// Clamps to the limits first, then compares, so a request that changes nothing after clamping is
// dropped. It emits no signal, which keeps a caller from getting its own change back.
void TimeLineExportRangeItem::setExportRangeChange(qulonglong start, qulonglong end)
{
    start = std::max<quint64>(start, m_limitStart);
    end = std::min<quint64>(end, m_limitEnd);
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    adjustRangeHandle();
}

// A drag held at the five-second minimum announces the range it left, so that the export dialog
// shows what the frame shows.
void TimeLineExportRangeItem::rightHandleItemMove(double xPos)
{
    const quint64 t = posToTime(xPos + m_handleWidth);
    // With a start of 1000, a drag to 1003 sets the end to 1005 and puts the handle back there.
    if (t < m_start + kMinimumSpan) {
        m_end = m_start + kMinimumSpan;
        m_right->setPos(timeToPos(m_end) - m_handleWidth, 0);
    } else {
        m_end = t;
    }
    emit changeExportTimeRange(m_start, m_end);
    update();
}

void TimeLineExportRangeItem::leftHandleItemMove(double xPos)
{
    const quint64 t = posToTime(xPos);
    // The first test protects the unsigned subtraction. With an end of 1000, a drag to 998 sets
    // the start to 995.
    if (m_end < kMinimumSpan || t > m_end - kMinimumSpan) {
        m_start = m_end >= kMinimumSpan ? m_end - kMinimumSpan : 0;
        m_left->setPos(timeToPos(m_start), 0);
    } else {
        m_start = t;
    }
    emit changeExportTimeRange(m_start, m_end);
    update();
}

bool TimeLineExportRangeItem::frameEdges(double *left, double *right) const
{
    const quint64 vs = m_manager->viewStart();
    const quint64 ve = m_manager->viewEnd();
    // A zero time means no range. An edge outside the view is reported one pixel beyond the
    // rectangle, which paint's inset turns into 0 or the full width.
    if (m_start == 0 || m_start > ve || m_end == 0 || m_end < vs)
        return false;
    *left = m_manager->viewContain(m_start) ? timeToPos(m_start) : -1;
    *right = m_manager->viewContain(m_end) ? timeToPos(m_end) : m_rect.width() + 1;
    return true;
}

void TimeLineExportRangeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    double x1 = 0;
    double x2 = 0;
    if (!frameEdges(&x1, &x2))
        return;
    painter->setPen(QPen(QColor(221, 142, 29), 1));
    painter->setBrush(Qt::NoBrush);
    // The frame sits one pixel inside the edges: 100 and 300 give a rectangle from 101 to 299.
    painter->drawRect(QRectF(int(x1 + 1), 0, int(x2 - x1 - 2), m_handleHeight - 1));
}

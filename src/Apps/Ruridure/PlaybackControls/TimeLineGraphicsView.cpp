/*
 * Draws the manager's visible time range as a horizontal band and turns mouse input on it into a
 * new play time or a new range. The scene keeps no times of its own apart from the export range;
 * relayout reads view and play time from the manager and places every item afresh. The manager's
 * signals lead to relayout, and input handlers write to the manager instead of moving items.
 * bandRect is the one scale for both directions, time to position and position to time. The view
 * fits the scene to its viewport on each resize, which must happen before the band has any width.
 */
#include "TimeLineGraphicsView.h"

#include "PlayBackCtrlManager.h"
#include "SkinValues.h"
#include "TimeLineItems.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsSimpleTextItem>
#include <QResizeEvent>

#include <algorithm>

namespace {

const QColor kBandColour(12, 23, 34);
const QColor kRecordedColour(24, 114, 188);
// Partly transparent, so the recorded stretches under the export range stay visible.
const QColor kExportColour(120, 170, 60, 110);
constexpr int kSideMargin = 8;

} // namespace

TimeLineGraphicsScene::TimeLineGraphicsScene(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin,
                                             QObject *parent)
    : QGraphicsScene(parent)
    , m_pManager(manager)
    , m_pSkin(skin)
{
    m_pBand = new CFilledRectItem(kBandColour);
    addItem(m_pBand);
    m_pExportRange = new CFilledRectItem(kExportColour);
    m_pExportRange->setZValue(2);
    m_pExportRange->hide();
    addItem(m_pExportRange);
    m_pPlayLine = new LineGraphicItem;
    m_pPlayLine->setZValue(3);
    addItem(m_pPlayLine);
    const QFont font = PlaybackSkin::Font(skin, 36);
    const QColor text = PlaybackSkin::Define(skin, 8, QColor(170, 190, 206));
    for (QGraphicsSimpleTextItem **item : {&m_pStartText, &m_pEndText}) {
        *item = addSimpleText(QString(), font);
        (*item)->setBrush(text);
    }
    connect(manager, &ZUDPlayBackCtrlManager::changeViewRange, this, &TimeLineGraphicsScene::relayout);
    connect(manager, &ZUDPlayBackCtrlManager::changePlayTime, this, &TimeLineGraphicsScene::relayout);
    connect(manager, &ZUDPlayBackCtrlManager::updateRecInfo, this, &TimeLineGraphicsScene::relayout);
    connect(manager, &ZUDPlayBackCtrlManager::changeExportRange, this, &TimeLineGraphicsScene::prepareExport);
    connect(manager, &ZUDPlayBackCtrlManager::getThumbnailTimeoffset, this,
            &TimeLineGraphicsScene::thumbnailTimeoffset);
}

// A view 800 pixels wide gives a band from x = 8 to 792, so 784 pixels stand for the visible
// range. Below 16 pixels the width stays at 0 instead of going negative; drawRecorded tests for
// that.
QRectF TimeLineGraphicsScene::bandRect() const
{
    return QRectF(kSideMargin, kBandTop, qMax(0.0, m_size.width() - 2 * kSideMargin), kBandHeight);
}

// Formats in UTC, so the seconds are shown as they are, without a shift by this computer's time
// zone.
QString TimeLineGraphicsScene::timeText(unsigned long long t) const
{
    return QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC).toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

QString TimeLineGraphicsScene::startText() const
{
    return m_pStartText->text();
}

QString TimeLineGraphicsScene::endText() const
{
    return m_pEndText->text();
}

bool TimeLineGraphicsScene::exportRangeShown() const
{
    return m_pExportRange->isVisible();
}

// Returns -1 when the play time lies outside the view. Otherwise it is the line's left edge, one
// pixel left of the exact time position.
double TimeLineGraphicsScene::playLineX() const
{
    return m_pPlayLine->isVisible() ? m_pPlayLine->rect().x() : -1;
}

// The size is stored first because bandRect, and through it relayout, depends on it. The signal
// goes out last, with the new band, so that listeners line up with what is drawn.
void TimeLineGraphicsScene::layoutFor(QSizeF size)
{
    m_size = size;
    setSceneRect(QRectF(QPointF(0, 0), size));
    relayout();
    emit scenechangeRect(bandRect());
}

// Safe to repeat at any time, since nothing is carried over from the previous layout. A negative
// result of timeToPos is treated as outside the view.
void TimeLineGraphicsScene::relayout()
{
    const QRectF band = bandRect();
    m_pBand->setRect(band);
    m_pStartText->setText(timeText(m_pManager->viewStart()));
    m_pEndText->setText(timeText(m_pManager->viewEnd()));
    m_pStartText->setPos(band.left(), 4);
    // Right-aligned by its measured width, so the text has to be set before this line.
    m_pEndText->setPos(band.right() - m_pEndText->boundingRect().width(), 4);
    drawRecorded();
    const double x = m_pManager->timeToPos(band, m_pManager->playTime());
    m_pPlayLine->setVisible(x >= 0);
    if (x >= 0)
        m_pPlayLine->setRect(QRectF(band.left() + x - 1, band.top() - 6, 2, band.height() + 12));
    // The export range is cut to the view. With a view of 100 to 200 and an export of 300 to 400,
    // start becomes 300 and end 200; such a crossed pair gives an empty rectangle. The item itself
    // stays visible, so it is drawn again once the view moves back.
    if (m_pExportRange->isVisible()) {
        const unsigned long long start = std::max(m_exportStart, m_pManager->viewStart());
        const unsigned long long end = std::min(m_exportEnd, m_pManager->viewEnd());
        const double left = m_pManager->timeToPos(band, start);
        const double right = m_pManager->timeToPos(band, end);
        m_pExportRange->setRect(left >= 0 && right >= left
                                    ? QRectF(band.left() + left, band.top(), right - left, band.height())
                                    : QRectF());
    }
    update();
}

// Joins neighbouring recorded time steps into runs and makes one rectangle for each run. Deleting
// the old items also takes them out of the scene. m_recorded holds the same rectangles as the
// items, in the same order.
void TimeLineGraphicsScene::drawRecorded()
{
    qDeleteAll(m_recordedItems);
    m_recordedItems.clear();
    m_recorded.clear();
    const QRectF band = bandRect();
    const unsigned long long start = m_pManager->viewStart();
    const unsigned long long end = m_pManager->viewEnd();
    // Also protects the unsigned subtraction below from wrapping round.
    if (end <= start || band.width() <= 0)
        return;
    // Read at the grain the manager asks the device for the visible span.
    const unsigned long long grain = ZUDPlayBackCtrlManager::grainOf(end - start);
    const auto recorded = [this, grain](unsigned long long t) {
        if (grain == 60)
            return m_pManager->getDevice1MinRecInfo(-1, t, nullptr) != 0;
        if (grain == 1800)
            return m_pManager->getDevice30MinRecInfo(-1, t);
        return m_pManager->getDevice1DayRecInfo(-1, t) != 0;
    };
    unsigned long long runStart = 0;
    bool inRun = false;
    // Steps start on a multiple of the grain and go one step past the end, where the result is
    // forced to off so that an open run gets closed. With grain 60 and a view of 90 to 250, t
    // takes 60, 120, 180, 240 and 300; if all is recorded, the run goes from 90 to 250.
    for (unsigned long long t = start - start % grain; t < end + grain; t += grain) {
        const bool on = t < end && recorded(t);
        if (on && !inRun) {
            runStart = std::max(t, start);
            inRun = true;
        } else if (!on && inRun) {
            const double left = m_pManager->timeToPos(band, runStart);
            const double right = m_pManager->timeToPos(band, std::min(t, end));
            // A right edge reported as outside counts as the band's end, and a run is at least one
            // pixel wide so that short recordings do not vanish in a long view.
            const QRectF rect(band.left() + qMax(0.0, left), band.top() + 6,
                              qMax(1.0, (right < 0 ? band.width() : right) - qMax(0.0, left)), band.height() - 12);
            auto *item = new CFilledRectItem(kRecordedColour);
            item->setZValue(1);
            item->setRect(rect);
            addItem(item);
            m_recordedItems << item;
            m_recorded << rect;
            inRun = false;
        }
    }
}

void TimeLineGraphicsScene::addBookMark()
{
    // Bookmark pins arrive with the full time line; its button stays hidden until then.
}

void TimeLineGraphicsScene::prepareExport(quint64 start, quint64 end)
{
    m_exportStart = start;
    m_exportEnd = end;
    // Shown before relayout, which skips a hidden export range and would leave the old rectangle.
    m_pExportRange->show();
    relayout();
}

void TimeLineGraphicsScene::prepareEndExport()
{
    m_pExportRange->hide();
}

// Puts the play time in the middle: play time 1000 and span 600 give a view of 700 to 1300. A play
// time within half a span of zero starts the view at 0, as the unsigned difference would wrap.
void TimeLineGraphicsScene::applySpan(unsigned long long span)
{
    const unsigned long long play = m_pManager->playTime();
    const unsigned long long start = play > span / 2 ? play - span / 2 : 0;
    m_pManager->setViewTime(start, start + span);
    relayout();
}

void TimeLineGraphicsScene::updateViewRange(int index)
{
    const unsigned long long span = m_pManager->viewRange(index);
    // A view the manager set with this span already stays: a day picked in the calendar arrives
    // here before the manager moves the play time into it, and centring the span on the old play
    // time would throw the picked day away.
    if (m_pManager->viewEnd() - m_pManager->viewStart() == span)
        return;
    applySpan(span);
}

// Wheel up goes one preset down, wheel down one up, within 0 to 3. At either end the span stays
// but the view is still centred on the play time, because this path does not go through
// updateViewRange. The event is unused and may be null.
void TimeLineGraphicsScene::zoomStart(int delta, QGraphicsSceneWheelEvent *)
{
    if (delta == 0)
        return;
    const int index = std::clamp(int(m_pManager->rangeIndex()) + (delta > 0 ? -1 : 1), 0, 3);
    applySpan(m_pManager->viewRange(index));
}

// The sensitive area reaches 24 pixels above and below the band, from y = 0 to 78, so the time
// texts and the ends of the play line react too. The drag flag is set before the first move, so
// that the manager already sees a drag.
void TimeLineGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton
        || !bandRect().adjusted(0, -kBandTop, 0, kBandTop).contains(event->scenePos()))
        return;
    m_bDragging = true;
    m_pManager->m_playHandleDrag = true;
    m_pManager->setCurrPlayTime(m_pManager->posToTime(bandRect(), event->scenePos().x() - bandRect().left()));
    event->accept();
}

void TimeLineGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_bDragging)
        return;
    // The mouse may leave the band during a drag; the offset is passed on as it is, below 0 or
    // beyond the band's width.
    m_pManager->setCurrPlayTime(m_pManager->posToTime(bandRect(), event->scenePos().x() - bandRect().left()));
}

void TimeLineGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    // The drag flag goes before the last move, so that this one jumps.
    m_pManager->m_playHandleDrag = false;
    m_pManager->setCurrPlayTime(m_pManager->posToTime(bandRect(), event->scenePos().x() - bandRect().left()));
}

void TimeLineGraphicsScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    zoomStart(event->delta(), event);
    event->accept();
}

TimeLineGraphicsView::TimeLineGraphicsView(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent)
    : QGraphicsView(parent)
    , m_pScene(new TimeLineGraphicsScene(manager, skin, this))
{
    setScene(m_pScene);
    setFixedHeight(kHeight);
    setFrameShape(QFrame::NoFrame);
    // With no scroll bars and alignment to the top left, scene and viewport coordinates agree as
    // long as both have the same size, which resizeEvent sees to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(PlaybackSkin::Define(skin, 10, QColor(17, 33, 48)));
}

void TimeLineGraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    m_pScene->layoutFor(QSizeF(viewport()->size()));
}

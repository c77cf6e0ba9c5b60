/*
 * Turns mouse, wheel and resize events into calls on the manager, and turns the manager's signals
 * back into item positions. The scene stores no times of its own except the aim of a running zoom:
 * timeToPos and posToTime read the manager's current view on every call, so a change made through
 * the manager takes effect once its signal reaches moveTimeRange or playHandleFlagMove. Layout
 * starts in the view's resizeEvent, whose new scene rectangle triggers rectChange; until then the
 * stored width is 0 and the conversions fall back to the left edge. Two QTimeLines pace the work,
 * one stepping the zoom, the other holding thumbnail requests back until the layout has settled.
 */
#include "TimeLineGraphicsView.h"

#include "BookMarkRegisterWidget.h"
#include "BookmarkItem.h"
#include "PlayBackCtrlManager.h"
#include "SkinValues.h"
#include "ThumbnailItem.h"
#include "TimeLineBKGraphicsItem.h"
#include "TimeLineExportRangeItem.h"
#include "TimeLineItems.h"

#include <QAction>
#include <QDateTime>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>

Q_DECLARE_LOGGING_CATEGORY(lcPlaybackControl)

namespace {

constexpr int kZoomMs = 1000;
// Age in milliseconds that a running zoom must reach before another step may restart it.
constexpr int kZoomRetargetMs = 500;
constexpr int kThumbnailDelayMs = 300;
// Taller than the view in either of its heights, 83 or 83 + 81 = 164, so the play line reaches the
// bottom edge with or without thumbnails.
constexpr int kPlayLineHeight = 200;
constexpr int kSeekBandTop = 61;
// The thumbnail row lies between the scale and the seek band, so showing it moves the band's top
// from 61 to 139 and the export frame from 60 to 141.
constexpr int kSeekBandTopWithThumbnails = 139;
constexpr int kExportTopWithThumbnails = 141;

// A negative double cast to an unsigned integer is undefined: held at 0 (and at the top) first.
quint64 ToSeconds(double t)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 0.
    if (!(t > 0))
        return 0;
    // The literal rounds to 2^64 as a double, one more than the type holds, so equality has to be
    // caught here too.
    if (t >= 18446744073709551615.0)
        return std::numeric_limits<quint64>::max();
    // The fraction is dropped: 12.9 gives 12.
    return quint64(t);
}

} // namespace

TimeLineGraphicsScene::TimeLineGraphicsScene(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin)
    : m_manager(manager)
    , m_skin(skin)
    , m_zoomAnimation(kZoomMs)
    , m_thumbnailDelay(kThumbnailDelayMs)
{
    // Frames 0 to 100 serve as percent of the zoom in zoomChange. With a tick every 20 ms the view
    // moves about 50 times in the second.
    m_zoomAnimation.setFrameRange(0, 100);
    m_zoomAnimation.setUpdateInterval(20);
    m_thumbnailDelay.setFrameRange(0, 100);
    // The interval equals the duration because just the finished signal is used; ticks in between
    // would be idle.
    m_thumbnailDelay.setUpdateInterval(kThumbnailDelayMs);
    // 3600 is also the limit viewZoom tests for narrowing, so a fresh scene refuses to zoom in
    // until it has been widened or given another range.
    m_zoomTarget = 3600;

    m_newBookmarkImage = skinPixmap(6);
    m_bookmarkImage = skinPixmap(5);
    setBackgroundBrush(QBrush(PlaybackSkin::Define(skin, 11, QColor(17, 33, 48)), Qt::SolidPattern));

    m_background = new TimeLineBKGraphicsItem(manager, skin, manager->viewStart(), manager->viewEnd());
    m_background->setZValue(0);
    addItem(m_background);
    m_playHandle = new PixmapGraphicItem(skinPixmap(4));
    m_playHandle->setPos(0, 11);
    m_playHandle->setZValue(3);
    addItem(m_playHandle);
    m_playLine = new LineGraphicItem;
    m_playLine->setRect(QRectF(0, 0, 1, kPlayLineHeight));
    m_playLine->setPos(int(m_playHandle->boundingRect().width()) / 2, int(m_playHandle->boundingRect().height()) + 11);
    m_playLine->setZValue(4);
    addItem(m_playLine);
    m_exportRange = new TimeLineExportRangeItem(manager, skin);
    m_exportRange->setPos(0, 60);
    m_exportRange->setZValue(2);
    m_exportRange->hide();
    addItem(m_exportRange);

    m_bookmarkDialog = new BookMarkRegisterWidget(skin, manager->m_ownerWidget);
    m_bookmarkMenu = new QMenu;
    QAction *remove = m_bookmarkMenu->addAction(tr("&Delete"));

    connect(&m_zoomAnimation, &QTimeLine::frameChanged, this, &TimeLineGraphicsScene::zoomChange);
    connect(&m_zoomAnimation, &QTimeLine::finished, this, &TimeLineGraphicsScene::zoomChangeFinish);
    connect(&m_thumbnailDelay, &QTimeLine::finished, this, &TimeLineGraphicsScene::slotRequestThumbnailData);
    connect(remove, &QAction::triggered, this, &TimeLineGraphicsScene::deleteBookmark);
    // Queued because deleteBookmark runs while the flag still reports its context menu as shown.
    // The actual deletion waits until that handler has returned to the event loop.
    connect(this, &TimeLineGraphicsScene::removeBookmarkItem, this, &TimeLineGraphicsScene::slotDeleteBookmarkItem,
            Qt::QueuedConnection);
    connect(manager, &ZUDPlayBackCtrlManager::changeViewRange, this, &TimeLineGraphicsScene::moveTimeRange);
    connect(manager, &ZUDPlayBackCtrlManager::changePlayTime, this, &TimeLineGraphicsScene::playHandleFlagMove);
    connect(manager, &ZUDPlayBackCtrlManager::updateRecInfo, this, &TimeLineGraphicsScene::recinfoUpdate);
    // The export range is linked both ways: a handle drag goes to the manager, and a range set at
    // the manager comes back to the handles.
    connect(m_exportRange, &TimeLineExportRangeItem::changeExportTimeRange, manager,
            &ZUDPlayBackCtrlManager::setExportRange);
    connect(manager, &ZUDPlayBackCtrlManager::changeExportRange, m_exportRange,
            &TimeLineExportRangeItem::setExportRangeChange);
    connect(manager, qOverload<TySpDeviceInfo>(&ZUDPlayBackCtrlManager::changeDevice), this, [this] { update(); });
    connect(manager, &ZUDPlayBackCtrlManager::receviceThumbnailData, this,
            &TimeLineGraphicsScene::receviceThumbnailData);
    connect(manager, &ZUDPlayBackCtrlManager::getThumbnailTimeoffset, this,
            &TimeLineGraphicsScene::getThumbnailTimeoffset);
    connect(manager, &ZUDPlayBackCtrlManager::clearThumbnail, this, &TimeLineGraphicsScene::clearThumbnailItem);

    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    // The items stay hidden until rectChange finds thumbnails switched on.
    for (ThumbnailItem *&item : m_thumbnails) {
        item = new ThumbnailItem(manager);
        item->setPos(0, kThumbnailTop);
        item->hide();
        addItem(item);
    }
    // The scene filters its own events, which lets eventFilter pick the cursor before the mouse
    // handlers run.
    installEventFilter(this);
}

// Reads the manager's bookmark map, so the manager must still exist here. The order matters as
// well: QGraphicsScene's destructor deletes whatever items are left in the scene, hence the stored
// flags have to be taken out in this body.
TimeLineGraphicsScene::~TimeLineGraphicsScene()
{
    qCDebug(lcPlaybackControl) << "scene distroy";
    for (ThumbnailItem *item : m_thumbnails)
        delete item;
    // Flags of stored bookmarks belong to the manager's map and outlive the scene.
    for (stBookMarkItem *bookmark : m_manager->m_bookmarks)
        if (bookmark->item->scene() == this)
            removeItem(bookmark->item);
    delete m_bookmarkMenu;
    delete m_bookmarkDialog;
}

// Falls back to a plain 14 by 14 square when there is no skin or no usable image, so the result is
// not a null pixmap. bookMarkFlagMove depends on that, since it takes a null pixmap as the sign of
// a flag not yet set up.
QPixmap TimeLineGraphicsScene::skinPixmap(unsigned int id) const
{
    if (GUI_SKIN::PixmapImages *image = m_skin ? m_skin->get_pixmap_image(id) : nullptr)
        if (image->image && !image->image->isNull())
            return *image->image;
    QPixmap fallback(14, 14);
    fallback.fill(QColor(59, 135, 192));
    return fallback;
}

double TimeLineGraphicsScene::timeToPos(const quint64 &t) const
{
    const quint64 vs = m_manager->viewStart();
    const quint64 ve = m_manager->viewEnd();
    // Before the first resize, or over an empty view, everything falls on the left edge.
    if (m_rect.width() <= 0 || ve <= vs)
        return 0;
    // Pixels per second. With a width of 1800 and a view of 3600 s this is 0.5, so a time 900 s
    // into the view lands at x = 450. Times outside the view are clamped to its edges.
    const double p = m_rect.width() / double(ve - vs);
    return double(std::clamp(t, vs, ve) - vs) * p;
}

quint64 TimeLineGraphicsScene::posToTime(const qreal &x) const
{
    const quint64 vs = m_manager->viewStart();
    const quint64 ve = m_manager->viewEnd();
    if (m_rect.width() <= 0 || ve <= vs)
        return vs;
    const double p = m_rect.width() / double(ve - vs);
    // The inverse of timeToPos, cut to whole seconds: at 0.5 pixels per second x = 450 gives 900 s
    // after the view's start. Clamping x keeps a drag beyond the window's edge within the view.
    return vs + quint64(std::clamp(x, 0.0, m_rect.width()) / p);
}

bool TimeLineGraphicsScene::exportRangeShown() const
{
    return m_exportRange->isVisible();
}

// --- Layout ----------------------------------------------------------------------------------

void TimeLineGraphicsScene::rectChange(QRectF rect)
{
    // Stored first, because the placement calls below convert times through this width.
    m_rect = rect;
    bookMarkFlagMove();
    playHandleFlagMove(m_manager->playTime());
    adjustThumbnailPos();
    m_background->updateRect(rect);
    m_exportRange->updateRect(rect);
    const bool shown = m_manager->isShowThumbnail();
    for (ThumbnailItem *item : m_thumbnails) {
        // Visibility is settled after adjustThumbnailPos, so items are already in place when they
        // appear. Items being hidden also drop their picture.
        if (shown) {
            item->show();
        } else if (item->isVisible()) {
            item->hide();
            item->clear();
        }
    }
    emit scenechangeRect(rect);
}

void TimeLineGraphicsScene::moveTimeRange(qulonglong start, qulonglong end)
{
    // These three calls read the view back from the manager; just the background is handed the new
    // range directly.
    bookMarkFlagMove();
    playHandleFlagMove(m_manager->playTime());
    adjustThumbnailPos();
    m_background->updateTimeRange(start, end);
    m_exportRange->update();
}

void TimeLineGraphicsScene::recinfoUpdate(qulonglong, qulonglong)
{
    update();
}

void TimeLineGraphicsScene::playHandleFlagMove(qulonglong time)
{
    if (!m_manager->viewContain(time)) {
        // The manager is told as well, so that its flag and the two items agree on whether the
        // play position is in view.
        m_manager->m_handleVisible = false;
        m_playHandle->hide();
        m_playLine->hide();
        return;
    }
    m_manager->m_handleVisible = true;
    m_playHandle->show();
    m_playLine->show();
    const double x = timeToPos(time);
    m_playLine->setPos(int(x), m_playHandle->boundingRect().height() + kHandleTop);
    // Subtracting 7 centres a handle 14 pixels wide, the fallback's size, on the line. Both
    // positions are cut to whole pixels.
    m_playHandle->setPos(int(x - 7), kHandleTop);
}

void TimeLineGraphicsScene::bookMarkFlagMove()
{
    if (m_manager->m_bookmarks.isEmpty())
        return;
    const auto bookmarks = m_manager->m_bookmarks;
    for (auto it = bookmarks.cbegin(); it != bookmarks.cend(); ++it) {
        BookmarkGraphicsItem *flag = it.value()->item;
        if (!m_manager->viewContain(it.key())) {
            flag->hide();
            continue;
        }
        // A null pixmap marks a bookmark whose flag has not been in view yet. It gets its image
        // and menu and joins the scene once; later passes merely move it.
        if (flag->pixmap().isNull()) {
            flag->setPixmap(m_bookmarkImage);
            flag->setContextMenu(m_bookmarkMenu);
            addItem(flag);
        }
        flag->setPos(timeToPos(it.key()) - flag->boundingRect().width() / 2, kBookmarkTop);
        flag->show();
    }
}

// --- Mouse -----------------------------------------------------------------------------------

bool TimeLineGraphicsScene::onHandle(const QPointF &at) const
{
    // The handle's last place counts also while it is hidden.
    return m_playHandle->sceneBoundingRect().contains(QPointF(at.x(), m_playHandle->y()));
}

bool TimeLineGraphicsScene::inSeekBand(double y) const
{
    // The comparison is strict, and the scale ends below 60, so a press in the gap between the two
    // bands starts neither a pan nor a seek. With thumbnails shown that gap is the whole row from
    // 60 to 139.
    return y > (m_manager->isShowThumbnail() ? kSeekBandTopWithThumbnails : kSeekBandTop);
}

void TimeLineGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    bool started = false;
    if (event->button() == Qt::LeftButton) {
        const QPointF at = event->scenePos();
        if (at.y() < kScaleBandBottom) {
            if (onHandle(at)) {
                m_manager->m_playHandleDrag = true;
                // An x of 0 stands for no pan in progress; mouseReleaseEvent puts the origin back
                // to (0, 0).
                started = true;
            } else if (m_dragOrigin.x() == 0) {
                m_manager->m_viewDrag = true;
                m_dragOrigin = at;
                started = true;
            }
        } else if (inSeekBand(at.y())) {
            m_manager->m_playHandleDrag = true;
            m_manager->setCurrPlayTime(posToTime(at.x()));
            started = true;
        }
    }
    // The base call comes before the accept because it leaves the event ignored when no item takes
    // the press.
    QGraphicsScene::mousePressEvent(event);
    // Keeps the moves and the release coming to the scene when no item took the press.
    if (started)
        event->accept();
}

void TimeLineGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF at = event->scenePos();
    if (m_manager->m_playHandleDrag) {
        m_manager->setCurrPlayTime(posToTime(at.x()));
    } else if (m_manager->m_viewDrag) {
        // A move to the right gives a "negative" step that wraps; the manager shifts by it.
        const quint64 d = posToTime(m_dragOrigin.x()) - posToTime(at.x());
        // Set after the step is computed and before the view shifts, so each move covers just the
        // distance since the last one. At 0.5 pixels per second, 10 pixels to the left shift the
        // view by 20 s.
        m_dragOrigin = at;
        m_manager->shiftView(quint64(d));
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void TimeLineGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_manager->m_playHandleDrag) {
            // Cleared before the last seek, so that this call, unlike those made on press and
            // move, reaches the manager with no drag in progress.
            m_manager->m_playHandleDrag = false;
            m_manager->setCurrPlayTime(posToTime(event->scenePos().x()));
        } else if (m_manager->m_viewDrag) {
            m_manager->m_viewDrag = false;
            // Recording information is requested once, when the pan ends, rather than for each
            // step of the drag.
            m_manager->requestDeviceRecInfo(m_manager->viewStart(), m_manager->viewEnd() - m_manager->viewStart());
        }
    }
    m_dragOrigin = QPointF(0, 0);
    QGraphicsScene::mouseReleaseEvent(event);
}

void TimeLineGraphicsScene::setViewCursor(Qt::CursorShape shape)
{
    // The shape is remembered so that the move handling in eventFilter can skip setting a cursor
    // that is already in place.
    m_cursorShape = shape;
    if (!views().isEmpty())
        views().first()->setCursor(shape);
}

bool TimeLineGraphicsScene::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::Enter:
            setViewCursor(Qt::OpenHandCursor);
            break;
        case QEvent::Leave:
            m_cursorShape = Qt::ArrowCursor;
            break;
        case QEvent::GraphicsSceneMouseMove: {
            const QPointF at = static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos();
            if (at.y() < kScaleBandBottom && onHandle(at)) {
                if (m_cursorShape != Qt::PointingHandCursor)
                    setViewCursor(Qt::PointingHandCursor);
            } else if (at.y() < kScaleBandBottom) {
                // A closed hand is left alone, as it shows a pan in progress; the release turns it
                // back into an open one.
                if (m_cursorShape != Qt::OpenHandCursor && m_cursorShape != Qt::ClosedHandCursor)
                    setViewCursor(Qt::OpenHandCursor);
            } else if (m_cursorShape != Qt::PointingHandCursor) {
                setViewCursor(Qt::PointingHandCursor);
            }
            break;
        }
        case QEvent::GraphicsSceneMousePress: {
            const QPointF at = static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos();
            if (at.y() < kScaleBandBottom)
                setViewCursor(onHandle(at) ? Qt::PointingHandCursor : Qt::ClosedHandCursor);
            else
                setViewCursor(Qt::PointingHandCursor);
            break;
        }
        case QEvent::GraphicsSceneMouseRelease:
            setViewCursor(m_cursorShape == Qt::PointingHandCursor ? Qt::PointingHandCursor : Qt::OpenHandCursor);
            break;
        default:
            break;
        }
    }
    // The filter only sets cursors; events go on to the base class and are not consumed here.
    return QGraphicsScene::eventFilter(watched, event);
}

// --- Zoom ------------------------------------------------------------------------------------

void TimeLineGraphicsScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    zoomStart(event->delta(), event);
}

void TimeLineGraphicsScene::zoomStart(int delta, QGraphicsSceneWheelEvent *mev)
{
    if (delta == 0)
        return;
    // Without a wheel event the zoom is centred on the middle of the scene. A negative delta
    // widens the view, a positive one narrows it.
    const double x = mev ? mev->scenePos().x() : m_rect.width() / 2;
    viewZoom(delta < 0, x);
}

void TimeLineGraphicsScene::aimZoom(double ratio, quint64 target)
{
    // The origin is frozen here because zoomChange moves the manager's view on every frame and has
    // to interpolate from a fixed start.
    m_zoomOriginStart = m_manager->viewStart();
    m_zoomOriginEnd = m_manager->viewEnd();
    m_zoomRatio = ratio;
    m_zoomTarget = target;
}

void TimeLineGraphicsScene::viewZoom(bool widen, double x)
{
    const quint64 span = m_manager->viewEnd() - m_manager->viewStart();
    // Widening ends at a target of 86400 s or once the view spans the whole recording. The tests
    // use the target rather than the current span, since the span is in between while a zoom runs.
    if (widen && (m_zoomTarget == 86400 || span == m_manager->recEnd() - m_manager->recStart()))
        return;
    if (!widen && m_zoomTarget == 3600)
        return;
    const bool running = m_zoomAnimation.state() == QTimeLine::Running;
    // Steps within the first half second of a running zoom are dropped: one turn, one step.
    if (running && m_zoomAnimation.currentTime() < kZoomRetargetMs)
        return;
    const quint64 anchor = posToTime(x);
    // Where the anchor sits in the view, from 0 at the left edge to 1 at the right. An empty view
    // takes the middle and avoids a division by zero.
    const double ratio = span == 0 ? 0.5 : double(anchor - m_manager->viewStart()) / double(span);
    m_zoomIndex += widen ? 1 : -1;
    const quint64 target = widen ? m_manager->nextViewRange() : m_manager->preViewRange();
    // The aim must be set before the start, as the first frame already reads it. Stopping a
    // running time line does not emit finished, so an interrupted zoom sends no requests from
    // zoomChangeFinish.
    aimZoom(ratio, target);
    if (running)
        m_zoomAnimation.stop();
    m_zoomAnimation.start();
}

void TimeLineGraphicsScene::updateViewRange(int rangeindex)
{
    // m_zoomIndex also follows the wheel's steps in viewZoom, so choosing the index already
    // reached does nothing.
    if (rangeindex == m_zoomIndex)
        return;
    aimZoom(0.5, m_manager->viewRange(rangeindex));
    m_zoomIndex = rangeindex;
    if (m_zoomAnimation.state() != QTimeLine::Running) {
        m_zoomAnimation.start();
    } else if (m_zoomAnimation.currentTime() > kZoomRetargetMs) {
        // Restarted only after the first half second. Before that the running animation continues
        // with the new aim, whereas viewZoom drops such a step altogether.
        m_zoomAnimation.stop();
        m_zoomAnimation.start();
    }
}

void TimeLineGraphicsScene::zoomChange(int frame)
{
    const double originSpan = double(m_zoomOriginEnd - m_zoomOriginStart);
    // Seconds removed from the span so far; negative when widening. From 3600 to 7200 s the last
    // frame gives -3600. With a ratio of 0.25 the start moves back 900 s and the end forward 2700
    // s, so the time a quarter into the view stays at a quarter.
    const double D = frame * (originSpan - double(m_zoomTarget)) / 100.0;
    // Whole seconds as the device counts them, but kept in double until the view is pushed inside
    // the recording: near 1970 the frame's start goes below 0, which no unsigned type holds.
    const double s = std::trunc(m_zoomRatio * D + double(m_zoomOriginStart));
    const double e = std::trunc(double(m_zoomOriginEnd) - (1 - m_zoomRatio) * D);
    const double recStart = double(m_manager->recStart());
    const double recEnd = double(m_manager->recEnd());
    // Pushes the frame inside the recording without changing its length where it fits. With a
    // recording from 10000 to 20000, a frame of 9000 to 16200 becomes 10000 to 17200. A frame
    // longer than the recording ends up as the whole recording.
    double s2 = std::max(s, recStart);
    double e2 = s2 - s + e;
    if (e2 > recEnd) {
        s2 = std::max(s2 + recEnd - e2, recStart);
        e2 = recEnd;
    }
    m_manager->setViewTime(ToSeconds(s2), ToSeconds(e2), false);
}

void TimeLineGraphicsScene::zoomChangeFinish()
{
    // Requests go out here, once per completed zoom, and not for the intermediate frames. The
    // range is taken from the background, which moveTimeRange keeps up to date.
    m_manager->requestDeviceRecInfo(m_background->viewStartTime(), m_background->viewSecRange());
    m_manager->setViewTime(m_background->viewStartTime(), m_background->viewEndTime(), false);
    if (m_manager->isShowThumbnail())
        m_manager->requestThumbnail(m_manager->viewStart(), m_manager->viewEnd(), -1);
}

// --- Bookmarks -------------------------------------------------------------------------------

void TimeLineGraphicsScene::addBookMark()
{
    if (m_manager->IsStop())
        return;
    // Read once before the dialog opens. The dialog runs its own event loop, so playback may move
    // on meanwhile, but the bookmark keeps the moment it was asked for.
    const quint64 t = m_manager->playTime();
    qCDebug(lcPlaybackControl) << QDateTime::fromSecsSinceEpoch(qint64(t), Qt::LocalTime)
                               << QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
    if (m_manager->m_bookmarks.contains(t))
        return;
    auto *bookmark = new stBookMarkItem;
    BookmarkGraphicsItem *flag = bookmark->item;
    // The flag is shown with the image for new bookmarks while the name is being entered, and gets
    // the regular image and the menu only after the manager has accepted it.
    flag->setPixmap(m_newBookmarkImage);
    addItem(flag);
    flag->setPos(timeToPos(t) - flag->boundingRect().width() / 2, kBookmarkTop);
    flag->setZValue(1);

    // Numbered from the current count: with two bookmarks stored the suggestion is #3.
    m_bookmarkDialog->setDefaultName(tr("Bookmark #%1").arg(m_manager->m_bookmarks.size() + 1));
    if (QWidget *parent = m_manager->m_ownerWidget)
        m_bookmarkDialog->move(parent->mapToGlobal(
            QPoint((parent->width() - 1) / 2 - m_bookmarkDialog->width() / 2, parent->height() / 3)));
    m_bookmarkDialog->setModal(true);
    if (m_bookmarkDialog->exec() != QDialog::Accepted) {
        delete bookmark;
        return;
    }
    bookmark->name = m_bookmarkDialog->name();
    // The manager can still refuse after the dialog was accepted; the bookmark is then dropped
    // just as on cancel.
    if (!m_manager->insertBookMark(t, bookmark)) {
        delete bookmark;
        return;
    }
    bookmark->time = t;
    flag->setContextMenu(m_bookmarkMenu);
    flag->setPixmap(m_bookmarkImage);
}

void TimeLineGraphicsScene::deleteBookmark()
{
    const auto bookmarks = m_manager->m_bookmarks;
    for (stBookMarkItem *bookmark : bookmarks) {
        // The menu is shared by the flags, so the one it was opened on is found by asking which
        // flag reports it as shown.
        if (!bookmark->item->isMenuShown())
            continue;
        // The flag disappears at once; slotDeleteBookmarkItem puts it back if the manager refuses.
        removeItem(bookmark->item);
        m_pendingDeletion = bookmark;
        emit removeBookmarkItem();
        return;
    }
}

void TimeLineGraphicsScene::slotDeleteBookmarkItem()
{
    stBookMarkItem *bookmark = m_pendingDeletion;
    m_pendingDeletion = nullptr;
    // The bookmark may have left the map since the signal was queued. The pointer is compared with
    // the stored ones before it is dereferenced.
    if (!bookmark || !m_manager->m_bookmarks.values().contains(bookmark))
        return;
    // A refused deletion keeps the row: the flag comes back with it.
    if (!m_manager->deleteBookMark(bookmark->time, bookmark->index)) {
        addItem(bookmark->item);
        bookMarkFlagMove();
    }
}

// --- Thumbnails ------------------------------------------------------------------------------

qulonglong TimeLineGraphicsScene::getThumbnailTimeoffset()
{
    const quint64 vs = m_manager->viewStart();
    const quint64 ve = m_manager->viewEnd();
    if (m_rect.width() <= 0 || ve <= vs)
        return 0;
    const double p = m_rect.width() / double(ve - vs);
    // Seconds covered by one thumbnail slot: at 0.5 pixels per second, 126 pixels are 252 s. A
    // scene narrower than a slot counts its own width. The result is 0 without a layout or when a
    // slot covers less than a second, and callers must check for that before dividing by it.
    return ToSeconds(double(vs) + std::clamp(m_rect.width(), 0.0, double(kThumbnailSlot)) / p) - vs;
}

void TimeLineGraphicsScene::adjustThumbnailPos()
{
    // The 100 tells the two heights of the view apart: 83 without the thumbnail row, 164 with it.
    if (m_manager->recStart() == 0 || m_rect.height() < 100 || !m_manager->isShowThumbnail())
        return;
    const quint64 g = getThumbnailTimeoffset();
    if (g == 0)
        return;
    const quint64 vs = m_manager->viewStart();
    const quint64 ve = m_manager->viewEnd();
    const double p = m_rect.width() / double(ve - vs);
    // Slots are numbered from time 0, not from the view's start. While the slot length is
    // unchanged, a given slot thus maps to the same item modulo 32, and its picture survives a
    // pan.
    const quint64 k = vs / g;
    const quint64 b = std::clamp(k * g + g, vs, ve);
    // 189 is one and a half slots. With vs = 1000000, g = 252 and 0.5 pixels per second, k is 3968
    // and b is 1000188, so x0 = 94 - 189 = -95. That is exactly where base = 999810 falls, 190 s
    // before the view.
    const double x0 = p * double(b - vs) - 189;
    const quint64 base = k * g - g / 2;
    const bool bound = !m_manager->getXDIManagePtr().isNull();
    for (quint64 i = 0; i < quint64(kThumbnailCount); ++i) {
        ThumbnailItem *item = m_thumbnails[size_t((k + i) % kThumbnailCount)];
        // Tests the range from the previous layout, so it has to come before setRange: a picture
        // that has left the view is cleared before its item takes on a new range.
        const bool inView = m_manager->viewContain(item->rangeStart()) || m_manager->viewContain(item->rangeEnd());
        if (!inView || !bound)
            item->clear();
        item->setPos(x0 + double(kThumbnailSlot * i), kThumbnailTop);
        item->setRange(base + i * g, base + (i + 1) * g);
    }
    if (m_thumbnailDelay.state() != QTimeLine::Running && bound) {
        m_thumbnailDelay.start();
    } else {
        // Every layout while the delay runs pushes the request back.
        m_thumbnailDelay.setCurrentTime(0);
    }
}

void TimeLineGraphicsScene::slotRequestThumbnailData()
{
    // Checked again because thumbnails may have been switched off during the delay.
    if (m_manager->isShowThumbnail())
        m_manager->requestThumbnail(m_manager->viewStart(), m_manager->viewEnd(), -1);
}

void TimeLineGraphicsScene::receviceThumbnailData(qulonglong time, uchar *raw, int size)
{
    const quint64 g = getThumbnailTimeoffset();
    const quint64 vs = m_manager->viewStart();
    const quint64 ve = m_manager->viewEnd();
    // Pictures up to one slot outside the view are still taken, since the slots at the edges reach
    // beyond it.
    if (g == 0 || time + g < vs || time > ve + g)
        return;
    const quint64 first = time / g;
    for (quint64 n = 0; n < quint64(kThumbnailCount); ++n) {
        ThumbnailItem *item = m_thumbnails[size_t((first + n) % kThumbnailCount)];
        // Ranges are shifted by half a slot, so the match may be the next item. With g = 252, time
        // 1000100 gives first = 3968, whose range ends at 1000062; the following item, 1000062 to
        // 1000314, takes the picture.
        if (item->isContainTime(time)) {
            item->setPixmapData(raw, size);
            item->m_pictureTime = time;
            return;
        }
        // A picture time of 0 marks an item that has not received a picture; it is cleared on the
        // way past.
        if (item->m_pictureTime == 0)
            item->clear();
    }
}

void TimeLineGraphicsScene::clearThumbnailItem()
{
    for (ThumbnailItem *item : m_thumbnails)
        item->set_defaultPixmap();
}

// --- Export ----------------------------------------------------------------------------------

void TimeLineGraphicsScene::prepareExport(qulonglong start, qulonglong end)
{
    if (m_manager->IsStop())
        return;
    // The limits go first, as the range set next is cut to them.
    m_exportRange->setMaxRange(m_manager->recStart(), m_manager->recEnd());
    m_exportRange->setExportRangeChange(start, end);
    m_exportRange->setPos(0, m_manager->isShowThumbnail() ? kExportTopWithThumbnails : 60);
    m_exportRange->show();
    qCDebug(lcPlaybackControl) << "prepareExport";
}

void TimeLineGraphicsScene::prepareEndExport()
{
    m_exportRange->hide();
}

// --- View ------------------------------------------------------------------------------------

TimeLineGraphicsView::TimeLineGraphicsView(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent)
    : QGraphicsView(parent)
    , m_scene(new TimeLineGraphicsScene(manager, skin))
{
    setFixedHeight(kHeight);
    setContentsMargins(0, 0, 0, 0);
    m_scene->setSceneRect(QRectF());
    setScene(m_scene);
    setFrameShape(QFrame::NoFrame);
    setCacheMode(QGraphicsView::CacheBackground);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // All layout hangs on this link: resizeEvent just sets the scene rectangle, and rectChange
    // does the placing.
    connect(m_scene, &QGraphicsScene::sceneRectChanged, m_scene, &TimeLineGraphicsScene::rectChange);
}

TimeLineGraphicsView::~TimeLineGraphicsView()
{
    qCDebug(lcPlaybackControl) << "distroy";
    // The scene has no parent and setScene does not pass ownership, so the view deletes it itself.
    delete m_scene;
}

void TimeLineGraphicsView::resizeEvent(QResizeEvent *event)
{
    // Laid out by the scene's own rectangle change; the base handler would only move scroll bars.
    m_scene->setSceneRect(QRectF(0, 0, event->size().width() - 1, event->size().height()));
}

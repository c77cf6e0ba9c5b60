/*
 * Shows one thumbnail in a graphics scene, zooms it under the mouse and turns a click into a
 * playback jump. Hover events only steer a single QTimeLine: its frames drive setFrame, which sets
 * the transform, and its end drives updateItemPosition, which settles the stacking order. A
 * picture time of 0 stands for the default picture and disables the click, so the time has to be
 * written separately after setPixmapData.
 */
#include "ThumbnailItem.h"

#include "PlayBackCtrlManager.h"
#include "ThumbnailDecoder.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcPlaybackControl)

ThumbnailItem::ThumbnailItem(ZUDPlayBackCtrlManager *manager)
    : m_animation(100)
    , m_normalPen(QColor(6, 65, 114), 1)
    , m_hoverPen(QColor(10, 133, 235), 2)
    , m_buffer(size_t(ThumbnailDecoder::kBytes))
    , m_manager(manager)
{
    m_animation.setFrameRange(0, 100);
    connect(&m_animation, &QTimeLine::frameChanged, this, &ThumbnailItem::setFrame);
    connect(&m_animation, &QTimeLine::finished, this, &ThumbnailItem::updateItemPosition);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setPixmap(defaultPixmap());
}

const QPixmap &ThumbnailItem::defaultPixmap()
{
    // Loaded and scaled once, on the first call, then shared by all items.
    static const QPixmap picture = QPixmap(QStringLiteral(":/RezeziveD2/images/thumbnail_no_image.png"))
                                       .scaled(125, 78, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return picture;
}

QRectF ThumbnailItem::boundingRect() const
{
    return m_rect;
}

void ThumbnailItem::setRange(qulonglong start, qulonglong end)
{
    m_rangeStart = start;
    m_rangeEnd = end;
}

bool ThumbnailItem::isContainTime(qulonglong time) const
{
    // Both ends count, so a time on the border of two touching ranges matches both items.
    return m_rangeStart <= time && time <= m_rangeEnd;
}

void ThumbnailItem::setPixmapData(uchar *data, int size)
{
    if (!data || size != ThumbnailDecoder::kBytes)
        return;
    // QImage only wraps this memory; QPixmap::fromImage then makes the copy that is shown.
    std::memcpy(m_buffer.data(), data, m_buffer.size());
    const QImage image(m_buffer.data(), ThumbnailDecoder::kWidth, ThumbnailDecoder::kHeight, QImage::Format_RGB32);
    setPixmap(QPixmap::fromImage(image));
}

void ThumbnailItem::clear()
{
    m_rangeStart = 0;
    m_rangeEnd = 0;
    set_defaultPixmap();
}

void ThumbnailItem::set_defaultPixmap()
{
    m_pictureTime = 0;
    setPixmap(defaultPixmap());
}

void ThumbnailItem::updateRect(const QRectF &rect)
{
    prepareGeometryChange();
    m_rect = rect;
    update();
}

void ThumbnailItem::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    m_hovered = true;
    m_animation.setDirection(QTimeLine::Forward);
    // Raised at once so that the growing picture covers its neighbours; on leaving, the lower
    // value waits until the shrink has finished.
    if (m_targetZ != 1) {
        m_targetZ = 1;
        setZValue(1);
    }
    // A running animation simply turns round at its current frame, whereas start() would begin
    // from an end.
    if (m_animation.state() != QTimeLine::Running)
        m_animation.start();
    update();
}

void ThumbnailItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    m_hovered = false;
    m_animation.setDirection(QTimeLine::Backward);
    m_targetZ = 0;
    if (m_animation.state() != QTimeLine::Running)
        m_animation.start();
    update();
}

void ThumbnailItem::setFrame(int frame)
{
    m_frame = frame;
    const QPointF centre = boundingRect().center();
    // Frame 100 gives about 1.30, so a picture 125 wide grows to about 163.
    const double scale = 1.0 + double(frame) / 330.0;
    QTransform transform;
    // Points pass through these in reverse order: centre to origin, scale, then back, which keeps
    // the centre fixed.
    transform.translate(centre.x(), centre.y());
    transform.scale(scale, scale);
    transform.translate(-centre.x(), -centre.y());
    setTransform(transform);
}

void ThumbnailItem::updateItemPosition()
{
    setZValue(m_targetZ);
}

void ThumbnailItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    qCDebug(lcPlaybackControl) << "Item time :" << m_pictureTime;
    // Accepting the press makes this item the mouse grabber; without it the release would not
    // arrive.
    event->accept();
}

void ThumbnailItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (m_pictureTime == 0 || !m_manager)
        return;
    m_manager->setCurrPlayTime(m_pictureTime);
    qCDebug(lcPlaybackControl) << "Item time :" << m_pictureTime;
}

void ThumbnailItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsPixmapItem::paint(painter, option, widget);
    painter->setPen(m_hovered ? m_hoverPen : m_normalPen);
    painter->drawRect(m_rect);
}

/*
 * Draws the two items of the mini-map: the map picture, scaled to fit, and the translucent crop
 * frame. A new picture or rectangle recomputes the drawn rectangle under the write lock, and
 * painting and the rate getters read the result under the read lock. The frame reports its own
 * size changes and wheel turns by signal and leaves the reaction to the scene.
 */
#include "KeyMapItems.h"

#include <QGraphicsSceneWheelEvent>
#include <QPainter>

#include <cmath>

KeyMapGraphicsItem::KeyMapGraphicsItem(QGraphicsItem *parent)
    : DefaultGraphicsObjcet(parent)
{ }

void KeyMapGraphicsItem::setDefaultImage(QPixmap *picture)
{
    QWriteLocker locker(&m_lock);
    m_defaultPicture = picture ? *picture : QPixmap();
    m_picture = m_defaultPicture;
    m_bDefault = true;
    computeDrawRect();
}

bool KeyMapGraphicsItem::changeKeyMap(QPixmap *picture)
{
    {
        // The block ends the write lock before update(); m_lock is not recursive and paint takes
        // it too.
        QWriteLocker locker(&m_lock);
        m_picture = picture ? *picture : QPixmap();
        m_bDefault = false;
        computeDrawRect();
    }
    update();
    return picture && !picture->isNull();
}

bool KeyMapGraphicsItem::changeKeyMap(QString path)
{
    // A file that cannot be loaded gives a null pixmap: the old map is still replaced and the
    // result is false.
    QPixmap picture(path);
    return changeKeyMap(&picture);
}

void KeyMapGraphicsItem::updateRect(const QRectF &rect)
{
    // Qt needs this call before the bounding rectangle changes, or its scene index goes stale.
    prepareGeometryChange();
    m_rect = rect;
    {
        QWriteLocker locker(&m_lock);
        computeDrawRect();
    }
    update();
}

void KeyMapGraphicsItem::computeDrawRect()
{
    if (m_picture.isNull() || m_picture.width() <= 0 || m_picture.height() <= 0) {
        m_drawRect = QRectF();
        return;
    }
    const double w = m_rect.width();
    const double h = m_rect.height();
    const double pw = m_picture.width();
    const double ph = m_picture.height();
    // The smaller of the two scales wins. 1000x500 in 200x200 compares 0.2 with 0.4 and takes the
    // other branch: height 100, drawn at (0, 50). The offset of m_rect is not added, so the
    // rectangle has to start at (0, 0).
    if (w / pw > h / ph) {
        const double d = pw * h / ph;
        m_drawRect = QRectF(w / 2 - d / 2, 0, d, h);
    } else {
        const double e = ph * w / pw;
        m_drawRect = QRectF(0, h / 2 - e / 2, w, e);
    }
}

QSizeF KeyMapGraphicsItem::KeyMapRealSize()
{
    QReadLocker locker(&m_lock);
    return m_picture.isNull() ? QSizeF(0, 0) : QSizeF(m_picture.size());
}

double KeyMapGraphicsItem::KeyMapWidthRate()
{
    QReadLocker locker(&m_lock);
    // 0 means no picture; callers must test for it before dividing.
    return m_picture.isNull() || m_picture.width() == 0 ? 0 : m_drawRect.width() / m_picture.width();
}

double KeyMapGraphicsItem::KeyMapHeightRate()
{
    QReadLocker locker(&m_lock);
    return m_picture.isNull() || m_picture.height() == 0 ? 0 : m_drawRect.height() / m_picture.height();
}

void KeyMapGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QReadLocker locker(&m_lock);
    if (m_picture.isNull())
        return;
    const QRectF &d = m_drawRect;
    if (m_bDefault) {
        const QPixmap small = m_picture.scaled(145, 52, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        painter->drawPixmap(int(std::trunc((2 * d.x() + d.width() - 145) / 2)),
                            int(std::trunc((2 * d.y() + d.height() - 52) / 2)), small);
        return;
    }
    const QPixmap scaled
        = m_picture.scaled(int(d.width()), int(d.height()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter->drawPixmap(int(d.x()), int(d.y()), scaled);
}

KeyMapCropItem::KeyMapCropItem(QGraphicsItem *parent)
    : DefaultGraphicsObjcet(parent)
{ }

void KeyMapCropItem::updateRect(const QRectF &rect)
{
    // An equal rectangle emits nothing, so mere moves of the frame do not raise changeRect.
    if (rect == m_rect)
        return;
    prepareGeometryChange();
    m_rect = rect;
    emit changeRect(rect, false, 0);
    update();
}

void KeyMapCropItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(10, 133, 235), 2));
    painter->setBrush(QColor(10, 133, 235, 180));
    painter->drawRect(m_rect);
}

void KeyMapCropItem::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    emit ZoomRect(event->delta() > 0 ? 1 : -1);
    event->accept();
}

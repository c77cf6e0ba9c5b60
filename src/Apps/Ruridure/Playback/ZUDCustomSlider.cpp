/*
 * Paints a slider from the style's own geometry: groove rectangle, a line across it, then one of
 * four handle pictures. The mouse handlers keep the grabbed flag, which paintEvent reads together
 * with the enabled and hover states to pick the picture. Values and dragging stay with QSlider, to
 * which each mouse event is passed on.
 */
#include "ZUDCustomSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionSlider>

ZUDCustomSlider::ZUDCustomSlider(QPixmap *normal, QPixmap *grabbed, QPixmap *hover, QPixmap *disabled, QColor groove,
                                 QColor line, QWidget *parent)
    : QSlider(parent)
    , m_pNormal(normal)
    , m_pGrabbed(grabbed)
    , m_pHover(hover)
    , m_pDisabled(disabled)
    , m_groove(groove)
    , m_line(line)
{
    // Without tracking, moves arrive only while a button is held, and the hover picture would not
    // follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
}

QRect ZUDCustomSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void ZUDCustomSlider::mousePressEvent(QMouseEvent *event)
{
    // Tested before the base class handles the press, which may move the handle.
    m_bGrabbed = handleRect().contains(event->localPos().toPoint());
    QSlider::mousePressEvent(event);
}

void ZUDCustomSlider::mouseMoveEvent(QMouseEvent *event)
{
    QSlider::mouseMoveEvent(event);
    update();
}

void ZUDCustomSlider::mouseReleaseEvent(QMouseEvent *event)
{
    m_bGrabbed = false;
    QSlider::mouseReleaseEvent(event);
    emit SliderThumbMouseRelease();
    update();
}

void ZUDCustomSlider::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter painter(this);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    painter.fillRect(groove, m_groove);
    // Integer centre of the groove: top 10, bottom 19 and thickness 1 give 14 - 0 + 1 = 15.
    const int y = (groove.top() + groove.bottom()) / 2 - m_nThickness / 2 + 1;
    painter.fillRect(QRect(0, y, groove.right() - groove.left() + 1, m_nThickness), m_line);

    QPixmap *picture = m_pNormal;
    if (!isEnabled())
        picture = m_pDisabled;
    else if (m_bGrabbed)
        picture = m_pGrabbed;
    else if (underMouse())
        picture = m_pHover;
    // Without a picture for the state, only groove and line show.
    if (!picture || picture->isNull())
        return;
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    painter.drawPixmap((handle.left() + handle.right()) / 2 - picture->width() / 2,
                       (handle.top() + handle.bottom()) / 2 - picture->height() / 2 + 1, *picture);
}

/*
 * Keeps pressed, hover and slider-grabbed flags up to date from mouse and enter/leave events, and
 * picks one groove and one slider pixmap from them at each paint. Scrolling stays with QScrollBar,
 * which is handed a copy of each mouse event. The slider's place is asked from the widget's style,
 * so what is painted follows the range, value and thickness the style works with. Pixmaps are read
 * through the stored pointers at paint time, so they must stay alive as long as the bar can paint.
 */
#include "PxScrollBar.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace UI {

namespace {

// Taking the array by reference makes the compiler check its length of three. drawPixmap() relies
// on this slot order.
void store(QPixmap *(&table)[3], QPixmap *normal, QPixmap *hover, QPixmap *pressed)
{
    table[0] = normal;
    table[1] = hover;
    table[2] = pressed;
}

// The same event with its position on whole pixels, for the standard scroll-bar handling; the
// received one stays ignored so that the parent sees it too.
QMouseEvent copyOf(const QMouseEvent *event)
{
    return QMouseEvent(event->type(), QPointF(event->localPos().toPoint()), event->windowPos(), event->screenPos(),
                       event->button(), event->buttons(), event->modifiers());
}

} // namespace

QPxScrollBar::QPxScrollBar(QWidget *parent)
    : QScrollBar(parent)
{
    init();
}

QPxScrollBar::QPxScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    init();
}

void QPxScrollBar::init()
{
    // QScrollBar turns this attribute on for itself. It is cleared because translucent pixmaps
    // leave pixels uncovered, and whatever lies behind the bar has to show there.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowFlags(Qt::FramelessWindowHint);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::transparent));
    setPalette(palette);
}

void QPxScrollBar::setPixmapBG(QPixmap *normal, QPixmap *hover, QPixmap *pressed)
{
    store(m_bg, normal, hover, pressed);
}

void QPxScrollBar::setPixmapAddLine(QPixmap *normal, QPixmap *hover, QPixmap *pressed)
{
    store(m_addLine, normal, hover, pressed);
}

void QPxScrollBar::setPixmapSubLine(QPixmap *normal, QPixmap *hover, QPixmap *pressed)
{
    store(m_subLine, normal, hover, pressed);
}

void QPxScrollBar::setPixmapSlider(QPixmap *normal, QPixmap *hover, QPixmap *pressed)
{
    store(m_slider, normal, hover, pressed);
}

void QPxScrollBar::setDrawOpacity(double opacity)
{
    m_opacity = opacity;
}

void QPxScrollBar::setSliderAdjustMargin(QMargins margins)
{
    m_sliderMargins = margins;
}

QRect QPxScrollBar::styleSliderRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

// The margins are added to the edges, so a negative right margin shrinks the slider: with the
// default (2, 0, -2, 0), a style rectangle covering x 0 to 13 is drawn from 2 to 11.
QRect QPxScrollBar::drawnSliderRect() const
{
    return styleSliderRect().adjusted(m_sliderMargins.left(), m_sliderMargins.top(), m_sliderMargins.right(),
                                      m_sliderMargins.bottom());
}

void QPxScrollBar::drawPixmap()
{
    QPainter painter(this);
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setOpacity(m_opacity);
    // Pressed wins over hover. A null pointer in the chosen slot means nothing is drawn; there is
    // no fallback to the normal look.
    QPixmap *groove = m_pressed ? m_bg[2] : m_hover ? m_bg[1] : m_bg[0];
    if (groove)
        painter.drawPixmap(QRectF(0, 0, width(), height()), *groove, QRectF(groove->rect()));
    const QRect slider = drawnSliderRect();
    // The grabbed flag keeps the slider highlighted while a drag carries the cursor off it. A
    // press on the groove alone leaves the slider in its normal look.
    const bool onSlider = slider.contains(mapFromGlobal(QCursor::pos())) || m_sliderGrabbed;
    QPixmap *handle = onSlider ? (m_pressed ? m_slider[2] : m_slider[1]) : m_slider[0];
    if (handle)
        painter.drawPixmap(QRectF(slider), *handle, QRectF(handle->rect()));
    painter.restore();
}

void QPxScrollBar::paintEvent(QPaintEvent *)
{
    drawPixmap();
}

void QPxScrollBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    // Judged by the press itself, which is where the cursor was when the button went down.
    m_sliderGrabbed = styleSliderRect().contains(event->pos());
    QMouseEvent copy = copyOf(event);
    QScrollBar::mousePressEvent(&copy);
    event->ignore();
    update();
}

void QPxScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    m_sliderGrabbed = false;
    QMouseEvent copy = copyOf(event);
    QScrollBar::mouseReleaseEvent(&copy);
    event->ignore();
    update();
}

void QPxScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    QMouseEvent copy = copyOf(event);
    QScrollBar::mouseMoveEvent(&copy);
    event->ignore();
}

void QPxScrollBar::enterEvent(QEvent *event)
{
    m_hover = true;
    update();
    QScrollBar::enterEvent(event);
}

void QPxScrollBar::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QScrollBar::leaveEvent(event);
}

// QProxyStyle takes ownership of a style passed in; with null it falls back to the default style.
QPxScrollBarStyle::QPxScrollBarStyle(QStyle *style)
    : QProxyStyle(style)
{ }

QPxScrollBarStyle::QPxScrollBarStyle(const QString &key)
    : QProxyStyle(key)
{ }

int QPxScrollBarStyle::pixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                   const QWidget *widget) const
{
    // The widget and option are not looked at, so every scroll bar using this style gets the same
    // thickness, horizontal or vertical.
    if (metric == QStyle::PM_ScrollBarExtent)
        return m_extent;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void QPxScrollBarStyle::setPM_ScrollBarExtent(int extent)
{
    // Bars already laid out keep their old thickness until something makes them ask the style
    // again.
    m_extent = extent;
}

} // namespace UI

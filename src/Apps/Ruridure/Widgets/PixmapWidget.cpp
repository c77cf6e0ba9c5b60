#include "PixmapWidget.h"
#include "WidgetPaint.h"

#include <QPainter>
#include <QStyle>

namespace UI {

PixmapWidget::PixmapWidget(QWidget *parent, QString name)
    : QWidget(parent)
    , m_name(std::move(name))
{
    setAttribute(Qt::WA_MouseTracking);
}

void PixmapWidget::setPixmap(QPixmap *pixmap, signed char mode)
{
    setPixmap(pixmap, pixmap, pixmap, pixmap, pixmap, mode);
}

void PixmapWidget::setColors(QColor color)
{
    setColors(color, color, color, color, color);
}

void PixmapWidget::setPixmap(QPixmap *normal, QPixmap *pressed, QPixmap *hover, QPixmap *disabled, QPixmap *selected,
                             signed char mode)
{
    m_skin.setPixmaps(normal, pressed, hover, disabled, selected);
    m_drawMode = mode;
    update();
}

void PixmapWidget::setColors(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected)
{
    m_skin.setColors(normal, pressed, hover, disabled, selected);
}

void PixmapWidget::setBorderColor(QColor color)
{
    setBorderColor(color, color, color, color, color);
}

void PixmapWidget::setBorderColor(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected)
{
    m_skin.setBorderColors(normal, pressed, hover, disabled, selected);
}

void PixmapWidget::setBorderWidth(int width)
{
    m_borderWidth = width;
}

void PixmapWidget::setForceSelect(bool on)
{
    m_forceSelect = on;
}

void PixmapWidget::setBGRectAdjusted(int dx1, int dy1, int dx2, int dy2)
{
    m_dx1 = dx1;
    m_dy1 = dy1;
    m_dx2 = dx2;
    m_dy2 = dy2;
}

void PixmapWidget::setPixmapAlignment(int alignment)
{
    m_pixmapAlignment = alignment;
    update();
}

void PixmapWidget::SetOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

int PixmapWidget::currentStateIndex() const
{
    const bool selected = m_focus || m_forceSelect;
    if (!isEnabled())
        return 3;
    if (m_pressed)
        return selected ? 4 : 1;
    if (selected)
        return 4;
    return m_hover ? 2 : 0;
}

QPixmap *PixmapWidget::getCurrentPixmap() const
{
    return m_skin.pixmaps[currentStateIndex()];
}

QColor PixmapWidget::getCurrentColor() const
{
    return m_skin.colors[currentStateIndex()];
}

QColor PixmapWidget::getCurrentBorderColor() const
{
    return m_skin.borderColors[currentStateIndex()];
}

QSize PixmapWidget::GetSize() const
{
    if (m_drawMode == 1)
        return size();
    const QPixmap *pixmap = getCurrentPixmap();
    if (m_drawMode == 0 && pixmap && !pixmap->isNull())
        return pixmap->size();
    return QSize(0, 0);
}

void PixmapWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        m_bgRect = rect().adjusted(m_dx1, m_dy1, m_dx2, m_dy2);
        const QColor color = getCurrentColor();
        painter.fillRect(m_bgRect, color.isValid() ? color : QColor(Qt::transparent));
        if (QPixmap *pixmap = getCurrentPixmap()) {
            if (m_drawMode == 1)
                painter.drawPixmap(m_bgRect, *pixmap);
            else if (m_drawMode == 0)
                style()->drawItemPixmap(&painter, m_bgRect, m_pixmapAlignment, *pixmap);
        }
    }
    QWidget::paintEvent(event);
    const QColor border = getCurrentBorderColor();
    if (!border.isValid() || m_borderWidth <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    drawInnerBorder(painter, rect(), border, m_borderWidth);
}

void PixmapWidget::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    m_pressed = true;
    QWidget::mousePressEvent(event);
}

void PixmapWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void PixmapWidget::focusInEvent(QFocusEvent *event)
{
    m_focus = true;
    update();
    QWidget::focusInEvent(event);
}

void PixmapWidget::focusOutEvent(QFocusEvent *event)
{
    m_focus = false;
    m_pressed = false;
    update();
    QWidget::focusOutEvent(event);
}

void PixmapWidget::enterEvent(QEvent *event)
{
    if (!m_focus)
        m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void PixmapWidget::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void PixmapWidget::resizeEvent(QResizeEvent *event)
{
    emit signalResizeEvent(event);
    QWidget::resizeEvent(event);
}

} // namespace UI

#include "Widgets/PxLabel.h"

#include "Widgets/WidgetPaint.h"
#include "Widgets/WidgetPalette.h"

#include <QPainter>

namespace UI {

QPxLabel::QPxLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{ }

QPxLabel::QPxLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{ }

void QPxLabel::setPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    if (!color.isValid())
        return;
    setPaletteBrushIfChanged(this, role, QBrush(color));
}

void QPxLabel::setNormalTextColor(const QColor &color)
{
    m_normalTextColor = color;
    setPaletteColor(QPalette::WindowText, color);
}

void QPxLabel::setOverTextColor(const QColor &color)
{
    m_overTextColor = color;
}

void QPxLabel::setSelectedTextColor(const QColor &color)
{
    m_selectedTextColor = color;
}

void QPxLabel::setTextColor(const QColor &color)
{
    m_normalTextColor = m_overTextColor = m_selectedTextColor = color;
    setPaletteColor(QPalette::WindowText, color);
}

void QPxLabel::setDrawBorder(bool on, const QColor &color)
{
    m_bDrawBorder = on;
    m_borderColor = color;
}

void QPxLabel::setDrawBackGround(bool on)
{
    m_bDrawBackground = on;
    setAutoFillBackground(on);
}

void QPxLabel::setBackGroundColor(const QColor &color)
{
    setBackGroundColor(color, color, color, color);
}

void QPxLabel::setBackGroundColor(QColor normal, QColor over, QColor selected, QColor disabled)
{
    m_bgColors[0] = normal;
    m_bgColors[1] = over;
    m_bgColors[2] = selected;
    m_bgColors[3] = disabled;
    update();
}

QColor QPxLabel::GetCurrentBackGroundColor() const
{
    if (!isEnabled())
        return m_bgColors[3];
    if (m_bSelected || m_bPressed)
        return m_bgColors[2];
    return m_bHover ? m_bgColors[1] : m_bgColors[0];
}

void QPxLabel::setSelect(bool bSel)
{
    m_bSelected = bSel;
    m_bPressed = bSel;
    update();
}

void QPxLabel::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = true;
    update();
    QLabel::mousePressEvent(event);
}

void QPxLabel::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    emit clicked();
    QLabel::mouseReleaseEvent(event);
    update();
}

void QPxLabel::focusInEvent(QFocusEvent *event)
{
    m_bSelected = true;
    update();
    QLabel::focusInEvent(event);
}

void QPxLabel::focusOutEvent(QFocusEvent *event)
{
    m_bSelected = false;
    m_bPressed = false;
    update();
    QLabel::focusOutEvent(event);
}

void QPxLabel::enterEvent(QEvent *event)
{
    if (!m_bSelected) {
        m_bHover = true;
        update();
    }
    QLabel::enterEvent(event);
}

void QPxLabel::leaveEvent(QEvent *event)
{
    m_bHover = false;
    update();
    QLabel::leaveEvent(event);
}

void QPxLabel::paintEvent(QPaintEvent *event)
{
    const QColor text = (m_bSelected || m_bPressed) ? m_selectedTextColor
        : m_bHover                                  ? m_overTextColor
                                                    : m_normalTextColor;
    setPaletteColor(QPalette::WindowText, text);
    const QColor background = GetCurrentBackGroundColor();
    if (m_bDrawBackground && background.isValid()) {
        setPaletteColor(QPalette::Window, background);
        // The automatic fill ran before this paint with the old role; this paint shows the new one.
        QPainter painter(this);
        painter.fillRect(rect(), background);
    }
    QLabel::paintEvent(event);
    if (m_bDrawBorder && m_borderColor.isValid()) {
        QPainter painter(this);
        drawInnerBorder(painter, rect(), m_borderColor, 1);
    }
}

} // namespace UI

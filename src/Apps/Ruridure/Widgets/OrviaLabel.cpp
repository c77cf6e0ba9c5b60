/*
 * Shows a text label whose background, text colour, border and font depend on its state. The
 * setters fill tables with one value per state, and mouse events change flags and ask for a
 * repaint. paintEvent gets the state from GetCurState, copies that state's values under m_lock,
 * applies them to palette and font, draws the border and leaves the text to QLabel. The hover and
 * pressed flags are used without the lock and belong to the GUI thread.
 */
#include "OrviaLabel.h"

#include "StateTable.h"
#include "WidgetPalette.h"

#include <QPainter>

namespace {
// The label numbers its states in the order its setters take them.
const int kSetterOrder[5] {QOrviaLabel::eLabelState_Normal, QOrviaLabel::eLabelState_Hover,
                           QOrviaLabel::eLabelState_Pressed, QOrviaLabel::eLabelState_Selected,
                           QOrviaLabel::eLabelState_Disabled};
} // namespace

QOrviaLabel::QOrviaLabel(QWidget *parent, QFlags<eLabelAttribute> attributes, QFlags<Qt::WindowType> flags)
    : QLabel(parent, flags)
{
    init(attributes);
}

QOrviaLabel::QOrviaLabel(const QString &text, QWidget *parent, QFlags<eLabelAttribute> attributes,
                         QFlags<Qt::WindowType> flags)
    : QLabel(text, parent, flags)
{
    init(attributes);
}

void QOrviaLabel::init(QFlags<eLabelAttribute> attributes)
{
    m_attributes = attributes;
    setObjectName(QStringLiteral("QOrviaLabel"));
}

void QOrviaLabel::SetTextColor(const QColor &color)
{
    SetTextColor(color, color, color, color, color);
}

void QOrviaLabel::SetTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    UI::storeStates(m_lock, m_textColors, kSetterOrder, normal, hover, pressed, selected, disabled);
    // Applies the normal colour at once; paintEvent later puts in the colour of the actual state.
    SetPaletteColor(QPalette::WindowText, normal);
    update();
}

void QOrviaLabel::SetBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    UI::storeStates(m_lock, m_bgColors, kSetterOrder, normal, hover, pressed, selected, disabled);
    update();
}

void QOrviaLabel::SetBorderColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    UI::storeStates(m_lock, m_borderColors, kSetterOrder, normal, hover, pressed, selected, disabled);
    update();
}

void QOrviaLabel::SetFont(QFont *font)
{
    SetFont(font, font, font, font, font);
}

// Keeps the pointers, and paintEvent reads through them, so the fonts must live as long as the
// label may paint with them. The indexes are written out here and must match the state numbering.
void QOrviaLabel::SetFont(QFont *normal, QFont *hover, QFont *pressed, QFont *selected, QFont *disabled)
{
    {
        QWriteLocker locker(&m_lock);
        m_fonts[0] = normal;
        m_fonts[1] = hover;
        m_fonts[2] = pressed;
        m_fonts[3] = selected;
        m_fonts[4] = disabled;
    }
    update();
}

void QOrviaLabel::SetBorderWidth(int width)
{
    QWriteLocker locker(&m_lock);
    m_borderWidth = width;
}

void QOrviaLabel::SetAttribute(QFlags<eLabelAttribute> attributes)
{
    QWriteLocker locker(&m_lock);
    m_attributes = attributes;
}

QFlags<QOrviaLabel::eLabelAttribute> QOrviaLabel::GetAttribute()
{
    QReadLocker locker(&m_lock);
    return m_attributes;
}

// Stores the flag even on a label that is not selectable, where GetCurState ignores it. It emits
// nothing and requests no repaint.
void QOrviaLabel::SetSelect(bool on)
{
    QWriteLocker locker(&m_lock);
    m_selected = on;
}

void QOrviaLabel::DeSelect()
{
    SetSelect(false);
}

bool QOrviaLabel::IsSelected()
{
    QReadLocker locker(&m_lock);
    return m_selected;
}

void QOrviaLabel::SetShowOnlySelectStatusTextColor(bool on)
{
    QWriteLocker locker(&m_lock);
    // Without the selectable attribute the call is ignored, for on and off alike, so set the
    // attribute first.
    if (m_attributes.testFlag(eLabelAttr_Selectable))
        m_showOnlySelectStatusTextColor = on;
}

// The first match wins: disabled, pressed, selected, hover, normal. A selected label under the
// mouse thus keeps its selected look until it is pressed.
QOrviaLabel::eLabelState QOrviaLabel::GetCurState()
{
    if (!isEnabled())
        return eLabelState_Disabled;
    if (m_pressed)
        return eLabelState_Pressed;
    {
        QReadLocker locker(&m_lock);
        if (m_attributes.testFlag(eLabelAttr_Selectable) && m_selected)
            return eLabelState_Selected;
    }
    return m_hover ? eLabelState_Hover : eLabelState_Normal;
}

// Like the getters below, gives an empty result for a state outside 0 to 4: an invalid colour or a
// null font.
QColor QOrviaLabel::GetDrawBGColor(eLabelState state)
{
    QReadLocker locker(&m_lock);
    return state >= 0 && state < 5 ? m_bgColors[state] : QColor();
}

QColor QOrviaLabel::GetDrawTextColor(eLabelState state)
{
    QReadLocker locker(&m_lock);
    return state >= 0 && state < 5 ? m_textColors[state] : QColor();
}

QColor QOrviaLabel::GetDrawBorderColor(eLabelState state)
{
    QReadLocker locker(&m_lock);
    return state >= 0 && state < 5 ? m_borderColors[state] : QColor();
}

QFont *QOrviaLabel::GetDrawFont(eLabelState state)
{
    QReadLocker locker(&m_lock);
    return state >= 0 && state < 5 ? m_fonts[state] : nullptr;
}

void QOrviaLabel::SetPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    // An invalid colour leaves the palette as it was.
    if (color.isValid())
        UI::setPaletteBrushIfChanged(this, role, QBrush(color));
}

void QOrviaLabel::enterEvent(QEvent *event)
{
    m_hover = true;
    QWidget::enterEvent(event);
    update();
}

void QOrviaLabel::leaveEvent(QEvent *event)
{
    m_hover = false;
    QWidget::leaveEvent(event);
    update();
}

void QOrviaLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    QLabel::mousePressEvent(event);
    update();
}

void QOrviaLabel::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    {
        // The flag flips before the signal, so a slot reads the new value from IsSelected(). The
        // lock is released by then, so a slot may call SetSelect() without blocking on it.
        QWriteLocker locker(&m_lock);
        if (m_attributes.testFlag(eLabelAttr_Selectable))
            m_selected = !m_selected;
    }
    // The label is still used after this, so a slot must not delete it directly; deleteLater()
    // works.
    emit sigClicked();
    QLabel::mouseReleaseEvent(event);
    update();
}

void QOrviaLabel::paintEvent(QPaintEvent *event)
{
    const eLabelState state = GetCurState();
    QColor bg, textColor, border;
    QFont *font;
    QFlags<eLabelAttribute> attributes;
    int borderWidth;
    {
        // One lock for the whole set keeps a setter on another thread from mixing old and new
        // values. GetCurState returns only the five states, so the tables are indexed without a
        // range check.
        QReadLocker locker(&m_lock);
        attributes = m_attributes;
        bg = m_bgColors[state];
        font = m_fonts[state];
        textColor = m_textColors[state];
        // In this mode selection alone decides the text colour; hover, pressed and disabled do not
        // affect it.
        if (m_showOnlySelectStatusTextColor)
            textColor = m_selected ? m_textColors[eLabelState_Selected] : m_textColors[eLabelState_Normal];
        border = m_borderColors[state];
        borderWidth = m_borderWidth;
    }
    if (attributes.testFlag(eLabelAttr_BgColor))
        UI::setPaletteBrushIfChanged(this, QPalette::Window, QBrush(bg.isValid() ? bg : QColor(Qt::transparent)));
    // setFont asks for another paint, so calling it on every paint would keep the label
    // repainting.
    if (font && this->font() != *font)
        setFont(*font);
    SetPaletteColor(QPalette::WindowText, textColor);
    // Leaving this block ends the painter before QLabel::paintEvent opens its own on the same
    // widget. The text is drawn over the border.
    if (border.isValid()) {
        QPainter painter(this);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setPen(QPen(border, borderWidth));
        // For a label of 100 by 20 with a border width of 1, the right line runs at x = 98 and the
        // bottom one at y = 18.
        const int w = width() - 1 - borderWidth;
        const int h = height() - 1 - borderWidth;
        if (attributes.testFlag(eLabelAttr_BorderLeft))
            painter.drawLine(0, 0, 0, h);
        if (attributes.testFlag(eLabelAttr_BorderTop))
            painter.drawLine(0, 0, w, 0);
        if (attributes.testFlag(eLabelAttr_BorderRight))
            painter.drawLine(w, 0, w, h);
        if (attributes.testFlag(eLabelAttr_BorderBottom))
            painter.drawLine(0, h, w, h);
    }
    QLabel::paintEvent(event);
}

/*
 * Runs a line edit whose colours, images and fonts are looked up by state each time it paints.
 * Setters store five values per table under m_lock, and the focus, enter and leave handlers keep
 * two flags. GetCurState turns those flags, the enabled state and the text into one state.
 * paintEvent copies that state's values under the lock, draws the background, lets QLineEdit draw
 * the text and then adds the borders. The lock is not recursive, so it is released before any call
 * that may come back into the class.
 */
#include "OrviaLineEdit.h"

#include "StateTable.h"
#include "WidgetPalette.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

// Answers the cursor width itself and leaves the other metrics to QCommonStyle.
int QOrviaLineEditStyle::pixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                     const QWidget *widget) const
{
    if (metric == QStyle::PM_TextCursorWidth)
        return m_textCursorWidth;
    return QCommonStyle::pixelMetric(metric, option, widget);
}

QOrviaLineEdit::QOrviaLineEdit(QWidget *parent, QFlags<eLineEditAttribute> attributes)
    : QLineEdit(parent)
    , m_attributes(attributes)
{
    init();
}

void QOrviaLineEdit::init()
{
    setObjectName(QStringLiteral("QOrviaLineEdit"));
    // QWidget::setStyle does not take ownership, so the field is made the parent of the style and
    // deletes it along with itself.
    if (!m_style) {
        m_style = new QOrviaLineEditStyle;
        m_style->setParent(this);
    }
    m_style->SetTextCursorWidth(m_textCursorWidth);
    setStyle(m_style);
    setFrame(false);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    // Window opacity affects top-level windows only. For a field inside another widget, the
    // opacity set on the painters in paintEvent is what shows.
    setWindowOpacity(m_opacity);
    setAlignment(m_textAlign);
}

// Maps argument order to table index. The positions come to 0, 2, 1, 3, 4, because empty is state
// 1 and hover is state 2: the second argument, hover, belongs in table[2] and the third in
// table[1]. Changing the enum values needs no change here.
template<typename T>
void QOrviaLineEdit::storeFive(T (&table)[5], T normal, T hover, T empty, T focus, T disabled)
{
    // The empty state stands in the pressed position of the five values, focus in the selected one.
    static const int positions[5] {eLineEditState_Normal, eLineEditState_Hover, eLineEditState_Empty,
                                   eLineEditState_Focus, eLineEditState_Disabled};
    UI::storeStates(m_lock, table, positions, normal, hover, empty, focus, disabled);
}

// Returns a copy of the entry. For images and fonts that is the pointer, so the object behind it
// must still be alive when the caller uses it.
template<typename T>
T QOrviaLineEdit::readState(const T (&table)[5], eLineEditState state)
{
    return UI::readStates(m_lock, table, state);
}

void QOrviaLineEdit::SetTextColor(const QColor &color)
{
    SetTextColor(color, color, color, color, color);
}

void QOrviaLineEdit::SetTextColor(QColor normal, QColor hover, QColor empty, QColor focus, QColor disabled)
{
    storeFive(m_textColors, normal, hover, empty, focus, disabled);
    // The palette gets the normal colour at once; paintEvent replaces it with the colour of the
    // current state.
    SetPaletteColor(QPalette::Text, normal);
    update();
}

void QOrviaLineEdit::SetBackgroundColors(QColor normal, QColor hover, QColor empty, QColor focus, QColor disabled)
{
    storeFive(m_bgColors, normal, hover, empty, focus, disabled);
    SetPaletteColor(QPalette::Base, normal);
    update();
}

// Borders have no palette role. paintEvent draws them from the table, and an invalid colour means
// no border in that state.
void QOrviaLineEdit::SetBorderColors(QColor normal, QColor hover, QColor empty, QColor focus, QColor disabled)
{
    storeFive(m_borderColors, normal, hover, empty, focus, disabled);
    update();
}

void QOrviaLineEdit::SetBackgroundImage(QPixmap *normal, QPixmap *hover, QPixmap *empty, QPixmap *focus,
                                        QPixmap *disabled)
{
    // Just the pointers are stored, and paintEvent dereferences them later, so the images must
    // outlive their place in the table. Null means no image for that state.
    storeFive(m_bgImages, normal, hover, empty, focus, disabled);
    update();
}

void QOrviaLineEdit::SetFont(QFont *font)
{
    SetFont(font, font, font, font, font);
}

void QOrviaLineEdit::SetFont(QFont *normal, QFont *hover, QFont *empty, QFont *focus, QFont *disabled)
{
    storeFive(m_fonts, normal, hover, empty, focus, disabled);
    update();
}

// The new set is read at the next paint; no repaint is requested here.
void QOrviaLineEdit::SetAttribute(QFlags<eLineEditAttribute> attributes)
{
    QWriteLocker locker(&m_lock);
    m_attributes = attributes;
}

QFlags<QOrviaLineEdit::eLineEditAttribute> QOrviaLineEdit::GetAttribute()
{
    QReadLocker locker(&m_lock);
    return m_attributes;
}

void QOrviaLineEdit::SetOpacity(double opacity)
{
    {
        // The inner block ends the write lock before the widget calls below, since a paint they
        // lead to would lock again.
        QWriteLocker locker(&m_lock);
        m_opacity = opacity;
    }
    setWindowOpacity(opacity);
    update();
}

void QOrviaLineEdit::SetTextAlign(QFlags<Qt::AlignmentFlag> alignment)
{
    {
        QWriteLocker locker(&m_lock);
        m_textAlign = alignment;
    }
    setAlignment(alignment);
}

void QOrviaLineEdit::SetHilightColor(const QColor &color)
{
    SetPaletteColor(QPalette::Highlight, color);
}

void QOrviaLineEdit::SetHilightTextColor(const QColor &color)
{
    SetPaletteColor(QPalette::HighlightedText, color);
}

void QOrviaLineEdit::SetTextCursorWidth(int width)
{
    {
        QWriteLocker locker(&m_lock);
        m_textCursorWidth = width;
    }
    // The constructor has already created m_style through init, so it is not null here.
    m_style->SetTextCursorWidth(width);
    update();
}

void QOrviaLineEdit::SetBorderWidth(int width)
{
    QWriteLocker locker(&m_lock);
    m_borderWidth = width;
}

// The first match wins: disabled, focus, hover, then the text. A focused field under the pointer
// reports focus, and an empty field under the pointer reports hover, not empty.
QOrviaLineEdit::eLineEditState QOrviaLineEdit::GetCurState()
{
    if (!isEnabled())
        return eLineEditState_Disabled;
    QReadLocker locker(&m_lock);
    if (m_focus)
        return eLineEditState_Focus;
    if (m_hover)
        return eLineEditState_Hover;
    return text().isEmpty() ? eLineEditState_Empty : eLineEditState_Normal;
}

QColor QOrviaLineEdit::GetDrawBGColor(eLineEditState state)
{
    return readState(m_bgColors, state);
}

QColor QOrviaLineEdit::GetDrawTextColor(eLineEditState state)
{
    return readState(m_textColors, state);
}

QColor QOrviaLineEdit::GetDrawBorderColor(eLineEditState state)
{
    return readState(m_borderColors, state);
}

QPixmap *QOrviaLineEdit::GetDrawBGPixmap(eLineEditState state)
{
    return readState(m_bgImages, state);
}

QFont *QOrviaLineEdit::GetDrawFont(eLineEditState state)
{
    return readState(m_fonts, state);
}

void QOrviaLineEdit::SetPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    UI::setPaletteBrushIfChanged(this, role, QBrush(color));
}

void QOrviaLineEdit::SetPaletteBrush(QPalette::ColorRole role, const QBrush &brush)
{
    UI::setPaletteBrushIfChanged(this, role, brush);
}

// Return and Enter do not reach QLineEdit, which would hold back returnPressed while a validator
// rejects the text. Here the signal goes out whatever the text is, so receivers must check the
// value themselves. With Shift held, sigShiftReturnPressed is emitted instead. Accepting the event
// keeps it from travelling on to the parent.
void QOrviaLineEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ShiftModifier)
            emit sigShiftReturnPressed();
        else
            emit returnPressed();
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        emit sigEscPressed();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Delivers the same event object synchronously, after which it still belongs to the caller. Mouse
// positions in it stay relative to the field.
void QOrviaLineEdit::sendToParent(QEvent *event)
{
    if (m_sendEventsToParent && parentWidget())
        QCoreApplication::sendEvent(parentWidget(), event);
}

void QOrviaLineEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    sendToParent(event);
}

void QOrviaLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    sendToParent(event);
}

void QOrviaLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    sendToParent(event);
}

void QOrviaLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The signal comes before QLineEdit's own handling, so a slot can change the field first, as
    // QOrviaPageNavi does when it makes the page number editable.
    emit sigDoubleClicked();
    sendToParent(event);
    QLineEdit::mouseDoubleClickEvent(event);
}

void QOrviaLineEdit::focusInEvent(QFocusEvent *event)
{
    {
        QWriteLocker locker(&m_lock);
        // The flag is set before the base class and the parent see the event, so GetCurState
        // already reports focus to them.
        m_focus = true;
    }
    QLineEdit::focusInEvent(event);
    sendToParent(event);
}

void QOrviaLineEdit::focusOutEvent(QFocusEvent *event)
{
    {
        QWriteLocker locker(&m_lock);
        m_focus = false;
    }
    QLineEdit::focusOutEvent(event);
    sendToParent(event);
}

void QOrviaLineEdit::enterEvent(QEvent *event)
{
    {
        QWriteLocker locker(&m_lock);
        // Entering while focused leaves the hover flag alone.
        if (!m_focus)
            m_hover = true;
    }
    update();
    QWidget::enterEvent(event);
}

void QOrviaLineEdit::leaveEvent(QEvent *event)
{
    {
        QWriteLocker locker(&m_lock);
        m_hover = false;
    }
    update();
    QWidget::leaveEvent(event);
}

void QOrviaLineEdit::paintEvent(QPaintEvent *event)
{
    // Taken before the lock below, because GetCurState locks m_lock itself.
    const eLineEditState state = GetCurState();
    QFlags<eLineEditAttribute> attributes;
    QColor bg, textColor, border;
    QPixmap *image;
    QFont *font;
    double opacity;
    int borderWidth;
    {
        QReadLocker locker(&m_lock);
        attributes = m_attributes;
        bg = m_bgColors[state];
        textColor = m_textColors[state];
        border = m_borderColors[state];
        image = m_bgImages[state];
        font = m_fonts[state];
        opacity = m_opacity;
        borderWidth = m_borderWidth;
    }
    {
        // The block ends this painter before QLineEdit::paintEvent opens its own; two painters
        // cannot be active on one widget.
        QPainter painter(this);
        painter.setOpacity(opacity);
        painter.setBackgroundMode(Qt::TransparentMode);
        // Without the attribute or a valid colour the brush is transparent, so QLineEdit does not
        // cover the image with a base colour.
        const QBrush background(attributes.testFlag(eLineEditAttr_BgColor) && bg.isValid() ? bg
                                                                                           : QColor(Qt::transparent));
        UI::setPaletteBrushIfChanged(this, QPalette::Base, background);
        UI::setPaletteBrushIfChanged(this, backgroundRole(), background);
        if (attributes.testFlag(eLineEditAttr_BgImage) && image && !image->isNull())
            painter.drawPixmap(QRect(0, 0, width(), height()), *image);
    }
    // The comparison matters because setFont requests a repaint: setting the same font on each
    // paint would be needless work.
    if (font && this->font() != *font)
        setFont(*font);
    UI::setPaletteBrushIfChanged(this, QPalette::Text, QBrush(textColor));
    QLineEdit::paintEvent(event);
    if (!border.isValid())
        return;
    QPainter painter(this);
    painter.setOpacity(opacity);
    painter.setPen(QPen(border, borderWidth));
    // A field of 100 by 28 with a border width of 1 gives w = 98 and h = 26, the positions of the
    // right and bottom lines.
    const int w = width() - 1 - borderWidth;
    const int h = height() - 1 - borderWidth;
    if (attributes.testFlag(eLineEditAttr_BorderLeft))
        painter.drawLine(0, 0, 0, h);
    if (attributes.testFlag(eLineEditAttr_BorderTop))
        painter.drawLine(0, 0, w, 0);
    if (attributes.testFlag(eLineEditAttr_BorderRight))
        painter.drawLine(w, 0, w, h);
    if (attributes.testFlag(eLineEditAttr_BorderBottom))
        painter.drawLine(0, h, w, h);
}

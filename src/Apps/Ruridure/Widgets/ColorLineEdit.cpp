/*
 * Edits whose colours follow their state. The event handlers of the base class set flags for
 * hover, focus and press and ask for a repaint; paintEvent() then picks one colour per set, writes
 * it to the palette and lets QLineEdit draw with it. Both concrete edits pass their keys through
 * handleKey(). One of them adds a button at its right end, the other a validator for dotted
 * addresses.
 */
#include "ColorLineEdit.h"

#include "Widgets/PsButton.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegExpValidator>
#include <QTimer>

// ---- shared ----

QColorEditBase::QColorEditBase(QWidget *parent)
    : QLineEdit(parent)
{
    setWindowOpacity(1.0);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrame(false);
}

// The order of the tests is the rule: disabled beats focus or press, which beats hover. A focused
// field under the mouse gets colors[2], a disabled one colors[3] whatever its flags say.
QColor QColorEditBase::pick(const QColor (&colors)[4]) const
{
    if (!isEnabled())
        return colors[3];
    if (m_bFocus || m_bPressed)
        return colors[2];
    if (m_bHover)
        return colors[1];
    return colors[0];
}

void QColorEditBase::setTextColor(const QColor &color)
{
    for (QColor &c : m_textColors)
        c = color;
    setPaletteColor(QPalette::Text, color);
    update();
}

void QColorEditBase::setTextColor(QColor normal, QColor hover, QColor focus, QColor disabled)
{
    m_textColors[0] = normal;
    m_textColors[1] = hover;
    m_textColors[2] = focus;
    m_textColors[3] = disabled;
    // The palette takes the normal colour at once, whatever the state; the paint asked for below
    // puts in the colour the state calls for, if that one is valid.
    setPaletteColor(QPalette::Text, normal);
    update();
}

void QColorEditBase::setBackGroundColor(const QColor &color)
{
    for (QColor &c : m_bgColors)
        c = color;
    setPaletteColor(QPalette::Base, color);
    update();
}

void QColorEditBase::setBackGroundColor(QColor normal, QColor hover, QColor focus, QColor disabled)
{
    m_bgColors[0] = normal;
    m_bgColors[1] = hover;
    m_bgColors[2] = focus;
    m_bgColors[3] = disabled;
    setPaletteColor(QPalette::Base, normal);
    update();
}

void QColorEditBase::setBorderColors(QColor normal, QColor hover, QColor focus, QColor disabled)
{
    m_borderColors[0] = normal;
    m_borderColors[1] = hover;
    m_borderColors[2] = focus;
    m_borderColors[3] = disabled;
    update();
}

void QColorEditBase::setHilightColor(const QColor &color)
{
    setPaletteColor(QPalette::Highlight, color);
}

void QColorEditBase::setHilightTextColor(const QColor &color)
{
    setPaletteColor(QPalette::HighlightedText, color);
}

void QColorEditBase::setDrawBorder(bool draw, int width)
{
    m_bDrawBorder = draw;
    m_nBorderWidth = width;
}

void QColorEditBase::setDrawOpacity(double opacity)
{
    m_dOpacity = opacity;
    setWindowOpacity(opacity);
    update();
}

void QColorEditBase::setPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    QPalette p = palette();
    p.setBrush(role, QBrush(color));
    setPalette(p);
}

void QColorEditBase::enterEvent(QEvent *event)
{
    // A focused field shows its focus colours anyway. As focusOutEvent() clears the flag too, a
    // field that loses focus under the mouse shows normal colours until the mouse enters again.
    if (!hasFocus()) {
        m_bHover = true;
        update();
    }
    QLineEdit::enterEvent(event);
}

void QColorEditBase::leaveEvent(QEvent *event)
{
    m_bHover = false;
    update();
    QLineEdit::leaveEvent(event);
}

void QColorEditBase::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = !m_bPressed;
    update();
    // The parent gets the press before the field acts on it, but hears of focus changes
    // afterwards. It is the same event, so its pos() still counts from this field's corner.
    if (parent())
        QCoreApplication::sendEvent(parent(), event);
    QLineEdit::mousePressEvent(event);
}

void QColorEditBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (parent())
        QCoreApplication::sendEvent(parent(), event);
    QLineEdit::mouseReleaseEvent(event);
}

void QColorEditBase::mouseMoveEvent(QMouseEvent *event)
{
    if (parent())
        QCoreApplication::sendEvent(parent(), event);
    QLineEdit::mouseMoveEvent(event);
}

void QColorEditBase::focusInEvent(QFocusEvent *event)
{
    m_bFocus = true;
    QLineEdit::focusInEvent(event);
    if (parent())
        QCoreApplication::sendEvent(parent(), event);
}

void QColorEditBase::focusOutEvent(QFocusEvent *event)
{
    m_bFocus = false;
    m_bHover = false;
    m_bPressed = false;
    QLineEdit::focusOutEvent(event);
    if (parent())
        QCoreApplication::sendEvent(parent(), event);
}

void QColorEditBase::paintEvent(QPaintEvent *event)
{
    // A palette change asks for another paint, so the palette is written only where a colour
    // differs from it. The paint that follows finds them equal and the matter settles.
    const QColor background = GetCurrentBackGroundColor();
    const QColor text = GetCurrentTextColor();
    // Unset colours leave the palette as it is.
    if (background.isValid() && palette().color(QPalette::Base) != background)
        setPaletteColor(QPalette::Base, background);
    if (text.isValid() && palette().color(QPalette::Text) != text)
        setPaletteColor(QPalette::Text, text);
    QLineEdit::paintEvent(event);
    if (m_bDrawBorder) {
        const QColor border = GetCurrentBorderColor();
        if (border.isValid()) {
            QPainter painter(this);
            painter.setPen(QPen(border, m_nBorderWidth));
            painter.drawRect(0, 0, width(), height());
        }
    }
}

// Return and Escape end here without reaching QLineEdit. So returnPressed() comes even when a
// validator does not accept the text yet, and editingFinished() does not come with it. The event
// stays accepted, which keeps a dialog around the field from pressing its default button or
// closing.
void QColorEditBase::handleKey(QKeyEvent *event, bool enterIsReturn)
{
    const int key = event->key();
    if (key == Qt::Key_Return || (enterIsReturn && key == Qt::Key_Enter)) {
        if (event->modifiers() & Qt::ShiftModifier)
            emit shiftReturnPressed();
        else
            emit returnPressed();
        return;
    }
    if (key == Qt::Key_Escape) {
        emit escPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- general edit ----

QColorLineEdit::QColorLineEdit(QWidget *parent)
    : QColorEditBase(parent)
{
    setAlignment(Qt::AlignVCenter);
    setTextMargins(10, 0, 10, 0);
}

void QColorLineEdit::init()
{
    setAlignment(Qt::AlignVCenter);
    setTextMargins(10, 0, 10, 0);
}

void QColorLineEdit::setBorderColors(QColor color)
{
    QColorEditBase::setBorderColors(color, color, color, color);
}

void QColorLineEdit::setButtonImages(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                                     QPixmap *disabled)
{
    delete m_pButton;
    m_pButton = new UI::PsButton(this, 0, QStringLiteral("Edit tool button"));
    m_pButton->LoadImageEx(normal, hover, pressed, selected, disabled, 5);
    connect(m_pButton, &QPushButton::clicked, this, &QColorLineEdit::signalSearchStart);
    connect(m_pButton, &UI::PsButton::signalMouseOver, this, &QColorLineEdit::slotButtonMouseOver);
    // Six pixels from the right end, centred in height: in a 200 by 30 field a 20 by 20 button
    // goes to (174, 5). resizeEvent() repeats the sum.
    m_pButton->move(width() - m_pButton->width() - 6, (height() - m_pButton->height()) / 2);
    m_pButton->show();
}

void QColorLineEdit::slotButtonMouseOver(bool bOver)
{
    if (bOver) {
        // The arrow is set on the edit itself, so its own cursor is kept first. Calls must
        // alternate: a second `true` in a row would save the arrow instead.
        m_savedCursor = cursor();
        setCursor(Qt::ArrowCursor);
    } else {
        setCursor(m_savedCursor);
    }
}

void QColorLineEdit::keyPressEvent(QKeyEvent *event)
{
    handleKey(event, true);
}

void QColorLineEdit::resizeEvent(QResizeEvent *event)
{
    if (m_pButton)
        m_pButton->move(width() - m_pButton->width() - 6, (height() - m_pButton->height()) / 2);
    QColorEditBase::resizeEvent(event);
}

// ---- address edit ----

QColorIpEdit::QColorIpEdit(QWidget *parent)
    : QColorEditBase(parent)
{
    init();
}

void QColorIpEdit::init()
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The alternatives cover 0 to 199 (leading zeros allowed, as in 007), 200 to 249 and 250 to
    // 255. After 25 a 5 still matches, but a 6 fits none and the validator refuses it.
    const QString octet = QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
    const QString pattern = "^" + octet + "\\." + octet + "\\." + octet + "\\." + octet + "$";
    setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), this));
    // No input mask: its blanks and literals came back in text(), it made the validator refuse
    // every masked text (so any octet passed), and a dot typed after a full group skipped a group.
}

void QColorIpEdit::focusInEvent(QFocusEvent *event)
{
    QColorEditBase::focusInEvent(event);
    // A click into an address selects all of it, so that what is typed replaces it: a cursor left
    // inside an address took the digits that still made one ("127.012.0.255" from "127.0.0.255").
    // Selected once the press has placed the cursor.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

// QLineEdit's handler is left out, so a double click selects no word and only reports itself.
void QColorIpEdit::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

// Keypad Enter is left to QLineEdit, which emits returnPressed() only for an acceptable address;
// the main Return key emits it for any text.
void QColorIpEdit::keyPressEvent(QKeyEvent *event)
{
    handleKey(event, false);
}

/*
 * Draws a push button by hand from tables of colours and images indexed by state. The mouse
 * handlers and Select or DeSelect change the flags, stateIndex turns these into a table index, and
 * DrawItem paints background, image, text and line with it. The attribute word steers both the
 * layout and the toggling, and several setters add bits to it as a side effect, so their calls
 * change how the button is drawn.
 */
#include "TextColorButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace UI {

namespace {

// Parameters come in the setters' order, slots follow the numbering of stateIndex: the third
// argument, pressed, lands in slot 1 and the fifth, disabled, in slot 3. Changing either order
// means changing both places.
template<typename T>
void storeFive(T (&table)[5], T normal, T hover, T pressed, T selected, T disabled)
{
    table[0] = normal;
    table[1] = pressed;
    table[2] = hover;
    table[3] = disabled;
    table[4] = selected;
}

} // namespace

// Members are initialised in declaration order, m_pPen before m_pOwnPen, so the second can copy
// the first. Only the low 16 bits of the attribute are kept.
QTextColorButton::QTextColorButton(QWidget *parent, unsigned int attribute, QString name)
    : QPushButton(parent)
    , m_name(std::move(name))
    , m_pPen(new QPen)
    , m_pOwnPen(m_pPen)
    , m_attribute(static_cast<unsigned short>(attribute & 0xFFFF))
{
    setObjectName(m_name);
    setFlat(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
}

// The button frees the pen it made; one handed in by SetPen stays its caller's.
QTextColorButton::~QTextColorButton()
{
    delete m_pOwnPen;
}

void QTextColorButton::setBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected,
                                           QColor disabled)
{
    storeFive(m_bgColors, normal, hover, pressed, selected, disabled);
}

void QTextColorButton::setTextColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    storeFive(m_textColors, normal, hover, pressed, selected, disabled);
}

void QTextColorButton::setLineColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    storeFive(m_lineColors, normal, hover, pressed, selected, disabled);
}

void QTextColorButton::setImages(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                                 QPixmap *disabled)
{
    storeFive(m_images, normal, hover, pressed, selected, disabled);
    // DrawItem shows an image only with this bit or when the word is exactly eAttr_ImageRight,
    // which must therefore stay unchanged. An attribute of 0x08 becomes 0x28 here.
    if (m_attribute != eAttr_ImageRight)
        m_attribute |= eAttr_ImageText;
}

void QTextColorButton::SetPen(QPen *pen)
{
    m_pPen = pen;
    m_attribute |= eAttr_Underline;
}

void QTextColorButton::SetLineInfo(int width, QColor color)
{
    if (!m_pPen) {
        m_pPen = m_pOwnPen ? m_pOwnPen : (m_pOwnPen = new QPen);
    }
    // Writes into whichever pen is current, so after SetPen the caller's own pen is changed.
    // DrawItem takes the colour from m_lineColors, leaving the width as what this pen contributes.
    m_pPen->setWidth(width);
    m_pPen->setColor(color);
    m_attribute |= eAttr_Border;
}

void QTextColorButton::SetTextColor(const QColor &color)
{
    m_textColor = color;
    m_palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(color));
    setPalette(m_palette);
}

void QTextColorButton::SetOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void QTextColorButton::setDrawOpacity(double opacity)
{
    m_opacity = opacity;
    setWindowOpacity(opacity);
    update();
}

void QTextColorButton::ActiveTooltip(QString text, int msec)
{
    // The first non-empty text is kept for good; later calls change only the duration.
    if (m_tooltip.isEmpty())
        m_tooltip = std::move(text);
    setToolTip(m_tooltip);
    setToolTipDuration(msec);
}

void QTextColorButton::InActiveTooltip()
{
    // m_tooltip keeps its text, so that a later press can bring the tooltip back.
    setToolTip(QString());
    setToolTipDuration(0);
}

void QTextColorButton::Select()
{
    m_bSelected = true;
    update();
}

void QTextColorButton::DeSelect()
{
    m_bSelected = false;
    update();
}

void QTextColorButton::SetSize(QSize size)
{
    m_size = size;
    // This also moves the button to its parent's origin, so a caller must position it after this
    // call, not before.
    setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);
    update();
}

// The first match decides: a selected button that is held down gives 1, not 4, and hover shows
// only on a button that is neither down nor selected.
int QTextColorButton::stateIndex() const
{
    if (!isEnabled())
        return 3;
    if (isDown())
        return 1;
    if (m_bSelected)
        return 4;
    if (m_bHover)
        return 2;
    return 0;
}

void QTextColorButton::DrawItem(QPainter *painter)
{
    if (!painter)
        return;
    m_paintRect = rect();
    painter->setOpacity(m_opacity);
    const int state = stateIndex();
    if (m_bgColors[state].isValid())
        painter->fillRect(m_paintRect, m_bgColors[state]);
    painter->setPen(m_textColors[state]);
    QPixmap *image = m_images[state];
    const QFontMetrics metrics = fontMetrics();
    // A reference: the layouts below narrow m_paintRect itself, and the underline at the end then
    // spans only the narrowed part.
    QRect &r = m_paintRect;
    if (!image || (!(m_attribute & eAttr_ImageText) && m_attribute != eAttr_ImageRight)) {
        painter->drawText(r, Qt::AlignCenter, text());
    } else if (m_attribute == eAttr_ImageRight) {
        const int oldRight = r.right();
        r.setLeft(r.left() + 13);
        r.setRight(r.right() - 13);
        // With a button 120 wide and an image 16 wide, r runs from 13 to 106 and the image starts
        // at 106 - 16 - 1 = 89.
        painter->drawPixmap(r.right() - image->width() - 1, r.top() + (r.height() - image->height()) / 2, *image);
        if (!text().isEmpty()) {
            const int width = oldRight - 13 - metrics.horizontalAdvance(QStringLiteral("...")) - image->width();
            const QString elided = metrics.elidedText(text(), Qt::ElideRight, width);
            painter->drawText(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - image->width(), r.bottom())),
                              Qt::AlignLeft | Qt::AlignVCenter, elided);
        }
    } else if (text().isEmpty()) {
        painter->drawPixmap(r.left() + (r.width() - image->width()) / 2, r.top() + (r.height() - image->height()) / 2,
                            *image);
    } else {
        const int tw = metrics.horizontalAdvance(text());
        // Centres image and text as one block. In a button 100 wide, with text 40 and image 16,
        // this is (99 - 40 - 16 - 6) / 2 = 18, so r becomes 18 to 81. Content too wide makes it
        // negative, and r grows past both edges.
        const int off = (r.right() - r.left() - tw - image->width() - 6) / 2;
        r.setLeft(r.left() + off);
        r.setRight(r.right() - off);
        painter->drawPixmap(r.left(), r.top() + (r.height() - image->height()) / 2, *image);
        painter->drawText(QRect(QPoint(r.left() + image->width(), r.top()), r.bottomRight()), Qt::AlignCenter,
                          text());
    }
    if (!m_pPen)
        return;
    // A border rules out the underline. Both work on a copy of the pen, so a pen shared by its
    // caller keeps its colour.
    if (m_attribute & eAttr_Border) {
        painter->save();
        QPen pen = *m_pPen;
        pen.setColor(isDown() ? m_lineColors[1] : m_lineColors[0]);
        painter->setPen(pen);
        painter->drawRect(rect());
        painter->restore();
    } else if ((m_attribute & eAttr_Underline) && m_bSelected) {
        painter->save();
        QPen pen = *m_pPen;
        pen.setColor(isDown() ? m_lineColors[1] : m_lineColors[4]);
        painter->setPen(pen);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
}

void QTextColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    DrawItem(&painter);
}

void QTextColorButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    // The switch happens on the press, so clicked(), which comes with the release, already finds
    // the new selection. eAttr_ImageRight contains this bit as well, so such buttons toggle too.
    if (m_attribute & eAttr_Toggle) {
        m_bSelected = !m_bSelected;
        emit signalSelectChange(m_bSelected);
    }
    if (m_bSelected) {
        InActiveTooltip();
    } else {
        setToolTip(m_tooltip);
        setToolTipDuration(1000);
    }
    QPushButton::mousePressEvent(event);
}

void QTextColorButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

void QTextColorButton::enterEvent(QEvent *event)
{
    // A button deselected under the mouse gets its hover look only when the mouse enters again.
    if (!m_bSelected && !isDown())
        m_bHover = true;
    QPushButton::enterEvent(event);
}

void QTextColorButton::leaveEvent(QEvent *event)
{
    m_bHover = false;
    QPushButton::leaveEvent(event);
}

} // namespace UI

/*
 * Paints a dialog's background and border from a table of five looks, chosen afresh at each paint.
 * The event handlers keep three flags, for press, focus and hover; currentStateIndex folds them
 * with the enabled state into one index, and the getters and paintEvent read the skin through it.
 * Colour and border setters only store their values, which show at the next repaint.
 */
#include "SkinDialog.h"

#include "WidgetPaint.h"

#include <QPainter>
#include <QStyle>

namespace UI {

QSkinDialog::QSkinDialog(QWidget *parent, QString name, QFlags<Qt::WindowType> flags)
    : QDialog(parent, flags)
    , m_name(std::move(name))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

// Goes through the virtual five-pixmap overload, so a subclass overriding that one sees this call
// too. All five slots share the one pointer, which must stay valid while the dialog can paint.
void QSkinDialog::setPixmap(QPixmap *pixmap, signed char mode)
{
    setPixmap(pixmap, pixmap, pixmap, pixmap, pixmap, mode);
}

void QSkinDialog::setColors(QColor color)
{
    setColors(color, color, color, color, color);
}

void QSkinDialog::setPixmap(QPixmap *normal, QPixmap *pressed, QPixmap *hover, QPixmap *disabled, QPixmap *selected,
                            signed char mode)
{
    m_skin.setPixmaps(normal, pressed, hover, disabled, selected);
    m_pixmapMode = mode;
    update();
}

void QSkinDialog::setColors(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected)
{
    m_skin.setColors(normal, pressed, hover, disabled, selected);
}

void QSkinDialog::setBorderColor(QColor color)
{
    setBorderColor(color, color, color, color, color);
}

void QSkinDialog::setBorderColor(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected)
{
    m_skin.setBorderColors(normal, pressed, hover, disabled, selected);
}

void QSkinDialog::setBorderWidth(int width)
{
    m_borderWidth = width;
}

void QSkinDialog::SetOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void QSkinDialog::setPixmapAlignment(int alignment)
{
    m_pixmapAlignment = alignment;
    update();
}

// Disabled wins over everything, and focus wins over a press: a dialog both pressed and focused
// gives 4, so 1 needs a press without focus. Hover counts only when neither is set.
int QSkinDialog::currentStateIndex() const
{
    if (!isEnabled())
        return 3;
    if (m_pressed || m_focus)
        return m_focus ? 4 : 1;
    return m_hover ? 2 : 0;
}

QPixmap *QSkinDialog::getCurrentPixmap() const
{
    return m_skin.pixmaps[currentStateIndex()];
}

QColor QSkinDialog::getCurrentColor() const
{
    return m_skin.colors[currentStateIndex()];
}

QColor QSkinDialog::getCurrentBorderColor() const
{
    return m_skin.borderColors[currentStateIndex()];
}

// Follows paintEvent: mode 1 stretches the pixmap over the dialog, so the answer is the dialog's
// size; mode 0 draws it unscaled, so it is the pixmap's. Another mode draws no pixmap and gives 0
// x 0.
QSize QSkinDialog::GetSize() const
{
    const QPixmap *pixmap = getCurrentPixmap();
    if (!pixmap || pixmap->isNull())
        return QSize(0, 0);
    if (m_pixmapMode == 1)
        return size();
    if (m_pixmapMode == 0)
        return pixmap->size();
    return QSize(0, 0);
}

void QSkinDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    m_paintRect = rect();
    const QColor color = getCurrentColor();
    painter.fillRect(m_paintRect, color.isValid() ? color : QColor(Qt::transparent));
    if (QPixmap *pixmap = getCurrentPixmap()) {
        if (m_pixmapMode == 1)
            painter.drawPixmap(QRectF(0, 0, width(), height()), *pixmap, QRectF(pixmap->rect()));
        else if (m_pixmapMode == 0)
            style()->drawItemPixmap(&painter, rect(), m_pixmapAlignment, *pixmap);
    }
    QDialog::paintEvent(event);
    // Laid inside: a pen's outline of rect() would leave the right and bottom sides unseen.
    drawInnerBorder(painter, rect(), getCurrentBorderColor(), m_borderWidth);
}

void QSkinDialog::mousePressEvent(QMouseEvent *event)
{
    // Sent on the press, for any mouse button, and before m_pressed is set: a directly connected
    // slot still sees the earlier state.
    emit clicked();
    m_pressed = true;
    QDialog::mousePressEvent(event);
}

void QSkinDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QDialog::mouseReleaseEvent(event);
}

void QSkinDialog::focusInEvent(QFocusEvent *event)
{
    m_focus = true;
    update();
    QDialog::focusInEvent(event);
}

void QSkinDialog::focusOutEvent(QFocusEvent *event)
{
    m_focus = false;
    m_pressed = false;
    update();
    QDialog::focusOutEvent(event);
}

void QSkinDialog::enterEvent(QEvent *event)
{
    // Entering while focused leaves hover off, so losing focus under the mouse shows normal until
    // the next enter.
    if (!m_focus)
        m_hover = true;
    update();
    QDialog::enterEvent(event);
}

void QSkinDialog::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QDialog::leaveEvent(event);
}

} // namespace UI

#include "Widgets/SearchLineEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

namespace UI {

SearchLineEdit::SearchLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    init();
}

void SearchLineEdit::init()
{
    setWindowOpacity(m_opacity);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrame(false);
    m_paintRect = rect();
}

void SearchLineEdit::setTextColor(const QColor &color)
{
    m_textColor = color;
    if (!m_hintTextColor.isValid())
        setPaletteColor(QPalette::Text, color);
}

void SearchLineEdit::setHintTextColor(const QColor &color)
{
    m_hintTextColor = color;
    setPaletteColor(QPalette::Text, color);
}

void SearchLineEdit::setHilightColor(const QColor &color)
{
    setPaletteColor(QPalette::Highlight, color);
}

void SearchLineEdit::setHilightTextColor(const QColor &color)
{
    setPaletteColor(QPalette::HighlightedText, color);
}

void SearchLineEdit::setBackGroundColor(const QColor &color)
{
    setPaletteColor(QPalette::Base, color);
}

void SearchLineEdit::setPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    QPalette copy = palette();
    copy.setBrush(QPalette::All, role, QBrush(color));
    setPalette(copy);
}

void SearchLineEdit::setDrawOpacity(double opacity)
{
    m_opacity = opacity;
    setWindowOpacity(opacity);
    update();
}

void SearchLineEdit::setBackImagePixmap(QPixmap *pixmap)
{
    m_pBackImage = pixmap;
}

// The parent's handler may ignore the event; it must not then travel up to the parent a second
// time after the field's own handling, so the field's acceptance is kept.
void SearchLineEdit::sendToParent(QEvent *event)
{
    if (!parentWidget())
        return;
    const bool accepted = event->isAccepted();
    QCoreApplication::sendEvent(parentWidget(), event);
    event->setAccepted(accepted);
}

void SearchLineEdit::mousePressEvent(QMouseEvent *event)
{
    sendToParent(event);
    QLineEdit::mousePressEvent(event);
}

void SearchLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    sendToParent(event);
    QLineEdit::mouseReleaseEvent(event);
}

void SearchLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    sendToParent(event);
    QLineEdit::mouseMoveEvent(event);
}

void SearchLineEdit::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

void SearchLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return) {
        if (event->modifiers() & Qt::ShiftModifier)
            emit shiftReturnPressed();
        else
            emit returnPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit escPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SearchLineEdit::focusInEvent(QFocusEvent *event)
{
    if (m_textColor.isValid())
        setPaletteColor(QPalette::Text, m_textColor);
    QLineEdit::focusInEvent(event);
    sendToParent(event);
}

void SearchLineEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_hintTextColor.isValid() && text().isEmpty())
        setPaletteColor(QPalette::Text, m_hintTextColor);
    QLineEdit::focusOutEvent(event);
    sendToParent(event);
}

void SearchLineEdit::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_pBackImage && !m_pBackImage->isNull())
            painter.drawPixmap(QRectF(0, 0, width(), height()), *m_pBackImage, QRectF(m_pBackImage->rect()));
    }
    QLineEdit::paintEvent(event);
}

void SearchLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
}

} // namespace UI

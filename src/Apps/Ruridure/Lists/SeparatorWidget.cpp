#include "SeparatorWidget.h"

#include <QPainter>

SeparatorWidget::SeparatorWidget(QColor upper, QColor lower, QWidget *parent)
    : QWidget(parent)
    , m_upper(upper)
    , m_lower(lower)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SeparatorWidget::paintEvent(QPaintEvent *)
{
    // An odd height leaves its last row unpainted, as the halves are whole rows.
    const int half = height() / 2;
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), half), m_upper);
    painter.fillRect(QRect(0, half, width(), half), m_lower);
}

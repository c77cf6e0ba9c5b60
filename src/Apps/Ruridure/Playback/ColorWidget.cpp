#include "ColorWidget.h"

ColorWidget::ColorWidget(QWidget *parent, QColor background, QColor text)
    : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, background);
    palette.setColor(QPalette::All, QPalette::WindowText, text);
    setPalette(palette);
    setAutoFillBackground(true);
}

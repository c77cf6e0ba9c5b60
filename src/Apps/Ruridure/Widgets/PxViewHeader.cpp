#include "PxViewHeader.h"

#include "Widgets/PsButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalMapper>
#include <QSpacerItem>

namespace UI {

QPxViewHeader::QPxViewHeader(QWidget *parent)
    : QWidget(parent)
    , m_mainLayout(new QHBoxLayout)
    , m_buttonLayout(new QHBoxLayout)
    , m_label(new QLabel(this))
    , m_spacer(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Expanding))
    , m_mapper(new QSignalMapper(this))
{
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setContentsMargins(5, 5, 5, 5);
    m_mainLayout->addSpacing(5);
    m_mainLayout->addWidget(m_label);
    m_mainLayout->addItem(m_spacer);
    m_mainLayout->addLayout(m_buttonLayout);
    setLayout(m_mainLayout);
    connect(m_mapper, &QSignalMapper::mappedString, this, &QPxViewHeader::clicked);
}

void QPxViewHeader::setHeaderLabelText(const QString &text)
{
    m_label->setText(text);
}

bool QPxViewHeader::addButton(const QString &name, PsButton *button)
{
    if (!button || m_buttons.contains(name))
        return false;
    m_buttons.insert(name, button);
    connect(button, &QAbstractButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
    m_mapper->setMapping(button, name);
    m_buttonLayout->addWidget(button);
    return true;
}

bool QPxViewHeader::removeButton(const QString &name)
{
    PsButton *button = m_buttons.value(name, nullptr);
    if (!button)
        return false;
    m_buttonLayout->removeWidget(button);
    disconnect(button, &QAbstractButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
    m_mapper->removeMappings(button);
    m_buttons.remove(name);
    return true;
}

void QPxViewHeader::setDrawOpacity(double opacity)
{
    m_opacity = opacity;
    setWindowOpacity(opacity);
    update();
}

void QPxViewHeader::setBackImagePixmap(QPixmap *pixmap)
{
    m_background = pixmap;
}

QSize QPxViewHeader::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), 25);
}

void QPxViewHeader::paintEvent(QPaintEvent *)
{
    if (!m_background)
        return;
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setOpacity(m_opacity);
    // Stretched over the whole header and clipped to what needs painting: a partial repaint (under
    // a button that changes its look) shows the same part of the picture as a full one.
    painter.drawPixmap(QRectF(rect()), *m_background, QRectF(m_background->rect()));
}

} // namespace UI

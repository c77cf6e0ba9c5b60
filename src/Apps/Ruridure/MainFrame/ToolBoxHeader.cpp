/*
 * Lays out a section header as three areas side by side, for the icon, the labels and the buttons,
 * and reports clicks on it. Sizes and colours come from the container's skin, with fixed fallbacks
 * when there is none. Button clicks pass through a signal mapper and leave as the button's name,
 * while a click on the header itself toggles its selected look. Hover and focus events are handed
 * on to the icon and labels so that they change together with the header.
 */
#include "ToolBoxHeader.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PxLabel.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalMapper>

namespace UI {

namespace {

// Without a skin the fallback counts: id 12 then gives a header height of 36.
int skinMetric(GUI_SKIN::CSkinEntry *skin, unsigned short id, int fallback)
{
    return skin ? int(skin->get_coordinate_size(id)) : fallback;
}

// Makes a one-pixel-wide vertical line; with a null colour it keeps the palette it has.
QLabel *filledLabel(QWidget *parent, const QColor *colour, int height)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(1, height);
    label->setAutoFillBackground(true);
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, *colour);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

QPxToolBoxHeader::QPxToolBoxHeader(QWidget *parent, VxContainer *container, bool noIcon)
    : PixmapWidget(parent, QString())
    , m_pContainer(container)
    , m_bNoIcon(noIcon)
{
    m_pSkin = container ? container->GetSkinEntry() : nullptr;
    const int height = skinMetric(m_pSkin, 12, 36);
    setMinimumHeight(height);
    setMaximumHeight(height);
    m_pMapper = new QSignalMapper(this);

    QPixmap *hover = nullptr;
    if (m_pSkin)
        if (GUI_SKIN::StaticImages *images = m_pSkin->get_static_image(3))
            hover = images->image3;
    // Stretched mode; only the hover and selected looks have a picture.
    setPixmap(nullptr, nullptr, hover, nullptr, hover, 1);
    setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    setPalette(palette);

    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);

    if (!m_bNoIcon) {
        m_pIconArea = new QWidget(this);
        m_pIconLayout = new QHBoxLayout(m_pIconArea);
        m_pIconLayout->setSpacing(0);
        m_pIconLayout->setContentsMargins(skinMetric(m_pSkin, 16, 8), 0, skinMetric(m_pSkin, 16, 8), 0);
        m_pMainLayout->addWidget(m_pIconArea);
    }

    m_pLabelArea = new QWidget(this);
    // The expanding label area takes the spare width, which pushes the buttons to the right end.
    m_pLabelArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pLabelLayout = new QHBoxLayout(m_pLabelArea);
    m_pLabelLayout->setSpacing(skinMetric(m_pSkin, 19, 6));
    // Without an icon area the labels need a left margin of their own, 12 pixels.
    m_pLabelLayout->setContentsMargins(m_bNoIcon ? 12 : 0, 0, 0, 0);
    // Right to left behind a leading spacer: labels added later line up from the left, the title
    // before the count.
    m_pLabelLayout->setDirection(QBoxLayout::RightToLeft);
    m_pLabelLayout->addStretch(1);
    m_pMainLayout->addWidget(m_pLabelArea);

    m_pButtonArea = new QWidget(this);
    m_pButtonLayout = new QHBoxLayout(m_pButtonArea);
    m_pButtonLayout->setSpacing(0);
    m_pButtonLayout->setContentsMargins(skinMetric(m_pSkin, 17, 4), 0, skinMetric(m_pSkin, 18, 8), 0);
    m_pMainLayout->addWidget(m_pButtonArea);

    // The clicked(QString) declared here hides the base's clicked(), so each connection names the
    // class whose signal it means.
    connect(m_pMapper, &QSignalMapper::mappedString, this, &QPxToolBoxHeader::clicked);
    connect(this, &PixmapWidget::clicked, this, &QPxToolBoxHeader::slotClicked);
}

void QPxToolBoxHeader::setICon(QPixmap *normal, QPixmap *selected)
{
    // Without an icon there is no icon area or layout, and the code below would use null pointers.
    if (m_bNoIcon)
        return;
    if (!m_pIcon) {
        m_pIcon = new PixmapWidget(m_pIconArea, QString());
        // Lets presses on the icon reach the header, which handles the click.
        m_pIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pIconLayout->addWidget(m_pIcon);
    }
    // The selected picture serves for both the hover and the selected look.
    m_pIcon->setPixmap(normal, normal, selected, normal, selected, 0);
    if (normal && !normal->isNull())
        m_pIcon->setFixedSize(normal->size());
}

void QPxToolBoxHeader::addLabel(QPxLabel *label)
{
    if (!label || m_labels.contains(label))
        return;
    label->setParent(m_pLabelArea);
    // Index 0 is the spacer, so a new label goes between it and the earlier ones. Adding the title
    // and then the count gives spacer, count, title, which reads as title, count from the left.
    m_pLabelLayout->insertWidget(1, label);
    m_labels.append(label);
}

void QPxToolBoxHeader::addButton(QOrviaButton *button)
{
    if (!button || m_buttons.contains(button))
        return;
    button->setParent(m_pButtonArea);
    // Dividers stand only between buttons: three buttons get two. Each takes 7 + 1 + 1 + 7 = 16
    // pixels and the height the new button has now, so size a button before adding it.
    if (!m_buttons.isEmpty()) {
        const int height = button->height();
        m_pButtonLayout->addSpacing(7);
        m_pButtonLayout->addWidget(
            filledLabel(m_pButtonArea, m_pSkin ? m_pSkin->get_define_color(17) : nullptr, height));
        m_pButtonLayout->addWidget(
            filledLabel(m_pButtonArea, m_pSkin ? m_pSkin->get_define_color(10) : nullptr, height));
        m_pButtonLayout->addSpacing(7);
    }
    m_pButtonLayout->addWidget(button);
    m_buttons.append(button);
    connect(button, SIGNAL(clicked()), m_pMapper, SLOT(map()));
    // The name is read once, here. After a later rename clicked() would still carry the old name,
    // while getOrviaBtnWidget() would look for the new one.
    m_pMapper->setMapping(button, button->objectName());
}

QPxLabel *QPxToolBoxHeader::getLabelWidget(const QString &identity) const
{
    for (QPxLabel *label : m_labels)
        if (label->getIdentity() == identity)
            return label;
    return nullptr;
}

QOrviaButton *QPxToolBoxHeader::getOrviaBtnWidget(const QString &name) const
{
    for (QOrviaButton *button : m_buttons)
        if (button->objectName() == name)
            return button;
    return nullptr;
}

void QPxToolBoxHeader::slotClicked()
{
    // An unfolded section's header stays drawn as selected.
    m_bSelected = !m_bSelected;
    setForceSelect(m_bSelected);
}

// sendEvent() delivers at once and does not take the event over, so the callers can still pass the
// same event to the base class. Buttons are left out.
void QPxToolBoxHeader::forward(QEvent *event)
{
    if (m_pIcon)
        QCoreApplication::sendEvent(m_pIcon, event);
    for (QPxLabel *label : qAsConst(m_labels))
        QCoreApplication::sendEvent(label, event);
}

void QPxToolBoxHeader::enterEvent(QEvent *event)
{
    forward(event);
    PixmapWidget::enterEvent(event);
}

void QPxToolBoxHeader::leaveEvent(QEvent *event)
{
    forward(event);
    PixmapWidget::leaveEvent(event);
}

void QPxToolBoxHeader::focusInEvent(QFocusEvent *event)
{
    forward(event);
    PixmapWidget::focusInEvent(event);
}

void QPxToolBoxHeader::focusOutEvent(QFocusEvent *event)
{
    forward(event);
    PixmapWidget::focusOutEvent(event);
}

void QPxToolBoxHeader::mousePressEvent(QMouseEvent *event)
{
    // The icon and labels are transparent for the mouse and a press handed to them would travel
    // back up to this header: only the header handles it.
    PixmapWidget::mousePressEvent(event);
}

} // namespace UI

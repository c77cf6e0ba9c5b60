#include "ColorBoxes.h"

#include "Widgets/WidgetSkin.h"
#include "Container/VxContainer.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>

namespace UI {

namespace {

void setAllGroups(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    palette.setBrush(role, QBrush(color));
}

GUI_SKIN::ButtonImages *buttonImage(GUI_SKIN::CSkinEntry *skin, unsigned int id)
{
    return skin ? skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(id)) : nullptr;
}

} // namespace

// ---- check box ----

QColorCheckBox::QColorCheckBox(QWidget *parent, VxContainer *container)
    : QCheckBox(parent)
    , m_pContainer(container)
    , m_pSkin(container ? container->m_pSkinEntry : nullptr)
{
    setText(QString());
    QPalette p = palette();
    p.setBrush(backgroundRole(), QBrush(Qt::NoBrush));
    p.setBrush(QPalette::Text, QBrush(Qt::white));
    setPalette(p);
    GUI_SKIN::ButtonImages *off = buttonImage(m_pSkin, 79);
    GUI_SKIN::ButtonImages *on = buttonImage(m_pSkin, 80);
    if (off && on) {
        m_pStyle = new QFlatStyle(style(), this);
        m_pStyle->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
        setStyle(m_pStyle);
    }
}

void QColorCheckBox::setBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    m_bgColors[0] = normal;
    m_bgColors[1] = hover;
    m_bgColors[2] = pressed;
    m_bgColors[3] = selected;
    m_bgColors[4] = disabled;
    QPalette p = palette();
    setAllGroups(p, QPalette::Window, normal);
    setAllGroups(p, QPalette::Base, normal);
    setPalette(p);
}

void QColorCheckBox::setTextColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    m_textColors[0] = normal;
    m_textColors[1] = hover;
    m_textColors[2] = pressed;
    m_textColors[3] = selected;
    m_textColors[4] = disabled;
    QPalette p = palette();
    setAllGroups(p, QPalette::Text, normal);
    setAllGroups(p, QPalette::WindowText, normal);
    setPalette(p);
}

void QColorCheckBox::SetTextColor(const QColor &color)
{
    m_textColor = color;
    setAllGroups(m_palette, QPalette::ButtonText, color);
    setPalette(m_palette);
}

void QColorCheckBox::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    update();
}

void QColorCheckBox::setDrawOpacity(double opacity)
{
    m_dOpacity = opacity;
    setWindowOpacity(opacity);
    update();
}

void QColorCheckBox::SetSize(QSize size)
{
    m_size = size;
    setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);
    update();
}

void QColorCheckBox::enterEvent(QEvent *event)
{
    QCheckBox::enterEvent(event);
}

void QColorCheckBox::leaveEvent(QEvent *event)
{
    QCheckBox::leaveEvent(event);
}

void QColorCheckBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    QCheckBox::mousePressEvent(event);
}

void QColorCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    QCheckBox::mouseReleaseEvent(event);
}

void QColorCheckBox::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setOpacity(m_dOpacity);
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
}

// ---- drop-down row painter ----

ComboBoxDelegate::ComboBoxDelegate(QColorComboBox *combo, QFlatStyle *style)
    : QItemDelegate(combo)
    , m_pCombo(combo)
    , m_pStyle(style)
{ }

void ComboBoxDelegate::setTextColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    m_textColors[0] = normal;
    m_textColors[1] = hover;
    m_textColors[2] = pressed;
    m_textColors[3] = selected;
    m_textColors[4] = disabled;
}

QSize ComboBoxDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(1, 34);
}

void ComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    opt.text = m_pCombo->itemText(index.row());
    const QColor &normal = m_textColors[0];
    const QColor &selected = m_textColors[3];
    const QColor &disabled = m_textColors[4];
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        opt.palette.setColor(QPalette::Active, role, normal);
        opt.palette.setColor(QPalette::Inactive, role, disabled);
        opt.palette.setColor(QPalette::Disabled, role, disabled);
    }
    opt.palette.setColor(QPalette::Active, QPalette::HighlightedText, selected);
    opt.palette.setColor(QPalette::Inactive, QPalette::HighlightedText, disabled);
    opt.palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabled);
    opt.palette.setBrush(QPalette::Window, QBrush(m_bgColor));
    QStyle *style = m_pStyle ? static_cast<QStyle *>(m_pStyle) : m_pCombo->style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_pCombo);
}

// ---- combo box ----

QColorComboBox::QColorComboBox(QWidget *parent, VxContainer *container)
    : QComboBox(parent)
    , m_pContainer(container)
    , m_pSkin(UI::CurrentSkin())
{
    setEditable(false);
    m_pScrollBar = new QPxScrollBar(Qt::Vertical, this);
    if (GUI_SKIN::ButtonImages *groove = buttonImage(m_pSkin, 35))
        m_pScrollBar->setPixmapBG(groove->normal, groove->normal, groove->normal);
    if (GUI_SKIN::ButtonImages *down = buttonImage(m_pSkin, 31))
        m_pScrollBar->setPixmapAddLine(down->normal, down->over, down->pressed);
    if (GUI_SKIN::ButtonImages *up = buttonImage(m_pSkin, 32))
        m_pScrollBar->setPixmapSubLine(up->normal, up->over, up->pressed);
    if (GUI_SKIN::ButtonImages *slider = buttonImage(m_pSkin, 36))
        m_pScrollBar->setPixmapSlider(slider->normal, slider->over, slider->pressed);
    if (m_pSkin) {
        const int m = int(m_pSkin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(26)));
        m_pScrollBar->setSliderAdjustMargin(QMargins(m, 0, -m, 0));
    }
    if (GUI_SKIN::ButtonImages *arrow = buttonImage(m_pSkin, 43)) {
        m_pStyle = new QFlatStyle(style(), this);
        m_pStyle->setArrowImage(arrow->normal, arrow->over, arrow->disabled);
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view()->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        view()->setVerticalScrollBar(m_pScrollBar);
        setStyle(m_pStyle);
        setMaxVisibleItems(7);
        m_pDelegate = new ComboBoxDelegate(this, m_pStyle);
        setItemDelegate(m_pDelegate);
        m_pOutlinePen = new QPen(QColor(0, 0, 0), 1);
    }
}

QColorComboBox::~QColorComboBox()
{
    delete m_pOutlinePen;
}

void QColorComboBox::setBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled,
                                         QColor listBackground)
{
    m_bgColors[0] = normal;
    m_bgColors[1] = hover;
    m_bgColors[2] = pressed;
    m_bgColors[3] = selected;
    m_bgColors[4] = disabled;
    QPalette p = palette();
    setAllGroups(p, QPalette::Window, normal);
    setAllGroups(p, QPalette::Base, normal);
    setAllGroups(p, QPalette::Button, normal);
    setAllGroups(p, QPalette::Light, hover);
    setAllGroups(p, QPalette::Highlight, selected);
    setAllGroups(p, QPalette::Dark, disabled);
    setPalette(p);
    if (m_pDelegate)
        m_pDelegate->setBgColor(listBackground);
}

void QColorComboBox::setTextColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    m_textColors[0] = normal;
    m_textColors[1] = hover;
    m_textColors[2] = pressed;
    m_textColors[3] = selected;
    m_textColors[4] = disabled;
    QPalette p = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        p.setColor(QPalette::Active, role, normal);
        p.setColor(QPalette::Inactive, role, disabled);
        p.setColor(QPalette::Disabled, role, disabled);
    }
    p.setColor(QPalette::Active, QPalette::HighlightedText, selected);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, disabled);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabled);
    setPalette(p);
    if (m_pDelegate)
        m_pDelegate->setTextColors(normal, hover, pressed, selected, disabled);
}

void QColorComboBox::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    update();
}

void QColorComboBox::setDrawOpacity(double opacity)
{
    m_dOpacity = opacity;
    setWindowOpacity(opacity);
    update();
}

void QColorComboBox::SetSize(QSize size)
{
    m_size = size;
    setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);
    update();
}

void QColorComboBox::enterEvent(QEvent *event)
{
    QComboBox::enterEvent(event);
}

void QColorComboBox::leaveEvent(QEvent *event)
{
    QComboBox::leaveEvent(event);
}

void QColorComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (m_bForceSelected)
        option.state |= QStyle::State_Selected;
    if (m_bDrawLine && m_pOutlinePen) {
        painter.save();
        painter.setPen(*m_pOutlinePen);
        painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter.restore();
        option.rect.adjust(1, 1, -1, -1);
    }
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
    if (m_bAddMore) {
        GUI_SKIN::PixmapImages *record
            = m_pSkin ? m_pSkin->get_pixmap_image(GUI_SKIN::CSkinEntry::PIXMAP_IMAGE_ID(31)) : nullptr;
        if (record && record->image && !record->image->isNull()) {
            const QPixmap &image = *record->image;
            m_addMoreRect = QRect(QPoint(width() - 27 - image.width(), 0), QPoint(width() - 28, height() - 1));
            style()->drawItemPixmap(&painter, m_addMoreRect, Qt::AlignVCenter, image);
        }
    }
}

void QColorComboBox::mousePressEvent(QMouseEvent *event)
{
    emit signalComboClicked();
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    if (m_bAddMore && m_addMoreRect.contains(event->localPos().toPoint())) {
        emit signalClickedAddMoreBtn(this);
        return;
    }
    QComboBox::mousePressEvent(event);
}

void QColorComboBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    QComboBox::mouseReleaseEvent(event);
}

void QColorComboBox::showPopup()
{
    QComboBox::showPopup();
    if (count() <= maxVisibleItems())
        return;
    QFrame *popup = findChild<QFrame *>();
    if (!popup)
        return;
    popup->hide();
    popup->setGeometry(0, 0, width(), height() * maxVisibleItems());
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    popup->move(topLeft);
    // The screen that holds the box, through QScreen.
    QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    if (!screen)
        screen = this->screen();
    const QRect available = screen ? screen->geometry() : QRect();
    QRect r = popup->geometry();
    if (available.isValid() && !available.contains(r)) {
        const QRect inside = r.intersected(available);
        const int dx = r.width() - inside.width();
        const int dy = r.height() - inside.height();
        int x = r.left();
        int y = r.top();
        if (!available.contains(r.topLeft()))
            x = r.left() + dx;
        if (!available.contains(r.topRight()))
            x = r.left() - dx;
        if (!available.contains(r.bottomLeft()) || !available.contains(r.bottomRight()))
            y = r.top() - dy;
        popup->move(x, y);
    }
    popup->show();
}

} // namespace UI

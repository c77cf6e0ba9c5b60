#include "NavBar.h"

#include "Widgets/WidgetsLog.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

// ---- ClickableLabel ----

ClickableLabel::ClickableLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{ }

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{ }

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    event->accept();
    emit clicked();
    emit clicked(this);
}

// ---- SelectableWidget ----

SelectableWidget::SelectableWidget(QWidget *parent)
    : QWidget(parent)
{ }

void SelectableWidget::select()
{
    if (m_selected)
        return;
    m_selected = true;
    emit selected();
    emit selected(this);
    update();
}

void SelectableWidget::select(bool isSelected)
{
    if (isSelected == m_selected)
        return;
    m_selected = isSelected;
    if (m_selected) {
        emit selected();
        emit selected(this);
    }
    update();
}

void SelectableWidget::unselect()
{
    if (!m_selected)
        return;
    m_selected = false;
    update();
}

void SelectableWidget::over(bool isOvered)
{
    if (isOvered == m_overed)
        return;
    m_overed = isOvered;
    if (m_overed)
        emit over(this);
    update();
}

void SelectableWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_overed) {
        m_overed = true;
        emit over(this);
        update();
    }
}

void SelectableWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_overed) {
        m_overed = false;
        update();
    }
}

void SelectableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_selected = !m_selected;
    if (m_selected) {
        emit selected();
        emit selected(this);
    }
    update();
}

// ---- NavBarItem ----

NavBarItem::NavBarItem(QWidget *parent, uint menuIdx)
    : SelectableWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
    , m_menuIdx(menuIdx)
{
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_icon->setFixedWidth(18);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = m_text->font();
    font.setPixelSize(10);
    m_text->setFont(font);
    m_layout->addWidget(m_icon);
    m_layout->addWidget(m_text);
}

NavBarItem::NavBarItem(const QString &text, QWidget *parent, uint menuIdx)
    : NavBarItem(parent, menuIdx)
{
    setText(text);
}

NavBarItem::NavBarItem(const QPixmap &icon, const QString &text, QWidget *parent, uint menuIdx)
    : NavBarItem(parent, menuIdx)
{
    setIcon(icon);
    setText(text);
}

QString NavBarItem::text() const
{
    return m_text->text();
}

void NavBarItem::setText(const QString &text)
{
    m_text->setText(text);
}

QPixmap NavBarItem::icon() const
{
    return m_icon->pixmap(Qt::ReturnByValue);
}

void NavBarItem::setIcon(const QPixmap &icon)
{
    m_icon->setPixmap(icon.height() > 20 ? icon.scaledToHeight(20, Qt::SmoothTransformation) : icon);
}

void NavBarItem::setTextColor(const QColor &color)
{
    QPalette p = m_text->palette();
    p.setColor(QPalette::WindowText, color);
    m_text->setPalette(p);
}

void NavBarItem::addSpacing(int size)
{
    m_layout->addSpacing(size);
}

void NavBarItem::addWidget(QWidget *widget, int stretch)
{
    m_layout->addWidget(widget, stretch);
}

void NavBarItem::insertSpacing(int index, int size)
{
    m_layout->insertSpacing(index, size);
}

void NavBarItem::insertWidget(int index, QWidget *widget, int stretch)
{
    m_layout->insertWidget(index, widget, stretch);
}

// ---- NavBarGroup ----

NavBarGroup::NavBarGroup(QWidget *parent)
    : QWidget(parent)
    , m_title(new ClickableLabel(this))
    , m_layout(new QVBoxLayout)
{
    QFont font = m_title->font();
    font.setWeight(75);
    font.setPixelSize(10);
    m_title->setFont(font);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_title, qOverload<>(&ClickableLabel::clicked), this, &NavBarGroup::onTitleClicked);
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The title heads the column, so that a click on it collapses the group; the items' own
    // layout holds only the items.
    auto *column = new QVBoxLayout(this);
    column->setSpacing(1);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title);
    column->addLayout(m_layout);
}

NavBarGroup::NavBarGroup(const QString &title, QWidget *parent)
    : NavBarGroup(parent)
{
    setTitle(title);
}

void NavBarGroup::addItem(NavBarItem *item)
{
    item->insertSpacing(0, 10);
    m_items.append(item);
    m_layout->addWidget(item);
    connect(item, qOverload<SelectableWidget *>(&SelectableWidget::selected), this, &NavBarGroup::onItemSelected);
    connect(item, qOverload<SelectableWidget *>(&SelectableWidget::over), this, &NavBarGroup::onItemOvered);
}

NavBarItem *NavBarGroup::addItem(const QString &text, uint menuIdx)
{
    auto *item = new NavBarItem(text, this, menuIdx);
    addItem(item);
    return item;
}

NavBarItem *NavBarGroup::addItem(const QPixmap &icon, const QString &text, uint menuIdx)
{
    auto *item = new NavBarItem(icon, text, this, menuIdx);
    addItem(item);
    return item;
}

void NavBarGroup::addItem(NavBarItem *item, uint index)
{
    item->insertSpacing(0, 20);
    const int at = int(qMin<uint>(index, uint(m_items.size())));
    m_items.insert(at, item);
    m_layout->insertWidget(at, item);
    connect(item, qOverload<SelectableWidget *>(&SelectableWidget::selected), this, &NavBarGroup::onItemSelected);
}

NavBarItem *NavBarGroup::addItem(const QPixmap &icon, const QString &text, int index, uint menuIdx)
{
    auto *item = new NavBarItem(icon, text, this, menuIdx);
    addItem(item, uint(qMax(0, index)));
    return item;
}

QString NavBarGroup::title() const
{
    return m_title->text();
}

void NavBarGroup::setTitle(const QString &title)
{
    m_title->setText(title);
}

void NavBarGroup::setTitleColor(const QColor &color)
{
    QPalette p = m_title->palette();
    p.setColor(QPalette::WindowText, color);
    m_title->setPalette(p);
}

void NavBarGroup::expand(bool expand)
{
    if (expand == m_expanded)
        return;
    for (NavBarItem *item : qAsConst(m_items)) {
        if (expand) {
            m_layout->addWidget(item);
            item->show();
        } else {
            m_layout->removeWidget(item);
            item->hide();
        }
    }
    m_expanded = expand;
    emit expanded(this);
}

void NavBarGroup::onItemSelected(SelectableWidget *item)
{
    emit selected(this, static_cast<NavBarItem *>(item));
}

void NavBarGroup::onItemOvered(SelectableWidget *item)
{
    emit over(this, static_cast<NavBarItem *>(item));
}

void NavBarGroup::onTitleClicked()
{
    expand(!isExpanded());
}

// ---- NavBar ----

QColor navBarShade(const QColor &color, int amount)
{
    return QColor(qMax(0, color.red() - amount), qMax(0, color.green() - amount), qMax(0, color.blue() - amount));
}

NavBar::NavBar(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_layout->addStretch(2);
}

void NavBar::addGroup(NavBarGroup *group)
{
    group->setTitleColor(QColor(101, 113, 128));
    connect(group, &NavBarGroup::selected, this, &NavBar::onItemSelected);
    connect(group, &NavBarGroup::over, this, &NavBar::onItemOvered);
    m_layout->insertWidget(m_layout->count() - 1, group);
}

NavBarGroup *NavBar::addGroup(const QString &title)
{
    auto *group = new NavBarGroup(title, this);
    addGroup(group);
    return group;
}

bool NavBar::containsGroup(NavBarGroup *group) const
{
    for (int i = 0; i < m_layout->count(); ++i) {
        if (m_layout->itemAt(i)->widget() == group)
            return true;
    }
    return false;
}

void NavBar::addItem(NavBarGroup *group, NavBarItem *item)
{
    group->addItem(item);
}

NavBarItem *NavBar::addItem(NavBarGroup *group, const QString &text, uint menuIdx)
{
    return group->addItem(text, menuIdx);
}

NavBarItem *NavBar::addItem(NavBarGroup *group, const QPixmap &icon, const QString &text, uint menuIdx)
{
    return group->addItem(icon, text, menuIdx);
}

void NavBar::highlight(NavBarGroup *group, NavBarItem *item, NavBarGroup **keptGroup, NavBarItem **keptItem)
{
    if (*keptItem && *keptItem != item) {
        (*keptItem)->textLabel()->setFont(item->textLabel()->font());
        (*keptItem)->setTextColor(Qt::black);
        (*keptItem)->unselect();
    }
    *keptGroup = group;
    *keptItem = item;
    QFont font = item->textLabel()->font();
    font.setPixelSize(9);
    font.setWeight(75);
    item->textLabel()->setFont(font);
    item->setTextColor(Qt::white);
}

void NavBar::onItemSelected(NavBarGroup *group, NavBarItem *item)
{
    highlight(group, item, &m_selectedGroup, &m_selectedItem);
    emit menu_click(item->getMenuIdx());
    update();
}

void NavBar::onItemOvered(NavBarGroup *group, NavBarItem *item)
{
    highlight(group, item, &m_overedGroup, &m_overedItem);
    update();
}

void NavBar::onGroupExpanded(NavBarGroup *)
{
    update();
}

void NavBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        qCDebug(lcWidgets) << "exit popup menu";
        emit menu_click(999);
    }
}

void NavBar::drawBand(QPainter &painter, NavBarGroup *group, NavBarItem *item) const
{
    const int top = group->y() + item->y();
    const int w = width();
    painter.setPen(navBarShade(m_selection, 38));
    // Through the middle of row top - 1, so that antialiasing keeps it one crisp pixel high.
    painter.drawLine(QLineF(0, top - 0.5, w, top - 0.5));
    QLinearGradient gradient(0, top, 0, top + item->height());
    gradient.setColorAt(0, m_selection);
    gradient.setColorAt(1, navBarShade(m_selection, 59));
    painter.fillRect(QRect(0, top, w, item->height()), gradient);
}

void NavBar::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (event->rect().x() > 0 || event->rect().y() > 0)
        update();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(event->rect(), m_background);
    if (m_overedGroup && m_overedGroup->isExpanded() && m_overedItem && m_overedItem->isOvered())
        drawBand(painter, m_overedGroup, m_overedItem);
    if (m_selectedGroup && m_selectedGroup->isExpanded() && m_selectedItem)
        drawBand(painter, m_selectedGroup, m_selectedItem);
}

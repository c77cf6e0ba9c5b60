/*
 * Draws the tab strip by hand from the skin's fonts and colours. QSetupTab looks up the skin,
 * replaces Qt's tab bar with a QSetupTabBar and hands it fonts and cell colours; from then on
 * every paint works out a cell's look afresh from the current index, the cursor position and the
 * window's active state. Without a container or skin the widget keeps Qt's own bar, setupTabBar()
 * answers null and the setters pass over it.
 */
#include "SetupTab.h"

#include "Container/VxContainer.h"
#include "skin/SkinEntry.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

QSetupTabBar::QSetupTabBar(QWidget *parent, VxContainer *container, int)
    : QTabBar(parent)
    , m_pContainer(container)
{
    setMinimumHeight(m_extraSize.height());
    setMaximumHeight(m_extraSize.height());
    Initialize();
}

// Without a container it stops before the first setting, so only the height set by the constructor
// applies.
bool QSetupTabBar::Initialize()
{
    if (!m_pContainer)
        return false;
    setAcceptDrops(true);
    setDocumentMode(true);
    setTabsClosable(false);
    setUsesScrollButtons(true);
    // The bar filters its own events, so eventFilter sees them before QTabBar does.
    installEventFilter(this);
    setMouseTracking(true);
    QPalette palette = this->palette();
    // With no brush in the three colour groups Qt fills nothing behind the cells, and the colour
    // painted by QSetupTab shows through.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, backgroundRole(), QBrush(Qt::NoBrush));
    setPalette(palette);
    return true;
}

// A null font keeps the present one. The font is also set on the widget because QTabBar measures
// tabs with the widget's font while paintEvent draws with m_font; if they differed, captions would
// not fit their cells.
void QSetupTabBar::SetFont(QFont *font, QColor normalText, QColor secondText, QColor selectedText)
{
    if (font)
        m_font = *font;
    m_normalText = normalText;
    m_secondText = secondText;
    m_selectedText = selectedText;
    setFont(m_font);
}

// Only stores the colours; they show at the next paint. An invalid colour leaves its cells
// unfilled.
void QSetupTabBar::SetBackgroundColors(QColor normal, QColor hover, QColor selected, QColor inactiveWindow)
{
    m_normalBackground = normal;
    m_hoverBackground = hover;
    m_selectedBackground = selected;
    m_inactiveBackground = inactiveWindow;
}

void QSetupTabBar::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    update();
}

// Hover is worked out while painting, so the cell the pointer left needs this repaint to lose its
// hover colour. Returning false lets the event go on to QTabBar.
bool QSetupTabBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::HoverLeave)
        update();
    return false;
}

// Widens Qt's hint by 2 * 20 = 40 pixels, which gives paintEvent its side margins and the gap
// before the caption.
QSize QSetupTabBar::tabSizeHint(int index) const
{
    return QTabBar::tabSizeHint(index) + QSize(2 * m_extraSize.width(), 9);
}

void QSetupTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setOpacity(m_dOpacity);
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    const bool activeWindow = window() && window()->isActiveWindow();
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const QRect rect = option.rect;
        const bool current = i == currentIndex();
        const bool hover = underMouse() && rect.contains(mouse);
        QColor fill;
        // The current tab keeps its selected colour under the mouse, and an inactive window
        // changes only cells that are neither current nor hovered.
        if (hover && !current)
            fill = m_hoverBackground;
        else if (current)
            fill = m_selectedBackground;
        else if (activeWindow)
            fill = m_normalBackground;
        else
            fill = m_inactiveBackground;
        if (fill.isValid())
            painter.fillRect(rect, fill);

        painter.setFont(m_font);
        painter.setPen(current || hover ? m_selectedText : m_normalText);
        const int width = rect.width();
        const int textWidth = QFontMetrics(m_font).horizontalAdvance(tabText(i));
        const int iconWidth = m_iconSize.width();
        // Centres icon, a 10 pixel gap and caption as one block. With a 200 wide cell, an 80 wide
        // caption and a 20 wide icon the offset is (200 - 10 - 80 - 20) / 2 = 45: the icon takes
        // 45 to 64, the text rectangle 65 to 154, and right alignment leaves the gap before the
        // caption. A tab without an icon still reserves the icon's width.
        const int offset = (width - 10 - textWidth - iconWidth) / 2;
        const QIcon icon = tabIcon(i);
        if (!icon.isNull()) {
            const QPixmap pixmap = icon.pixmap(m_iconSize, QIcon::Normal, QIcon::Off);
            const QRect iconRect(QPoint(rect.left() + offset, rect.top()),
                                 QPoint(rect.left() + offset + iconWidth - 1, rect.bottom()));
            style()->drawItemPixmap(&painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter, pixmap);
        }
        const QRect textRect(QPoint(rect.left() + offset + iconWidth, rect.top()),
                             QPoint(rect.right() - offset, rect.bottom()));
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, tabText(i));
    }
}

QSetupCorner::QSetupCorner(QWidget *parent, int first, int second)
    : QPushButton(QString(), parent)
    , m_nFirst(first)
    , m_nSecond(second)
{
    setAcceptDrops(false);
    setMouseTracking(true);
}

void QSetupCorner::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    update();
}

void QSetupCorner::SetPixmap(QPixmap *normal, QPixmap *hover)
{
    m_pNormal = normal;
    m_pHover = hover;
}

QSize QSetupCorner::sizeHint() const
{
    return QSize(20, 40);
}

void QSetupCorner::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    update();
}

void QSetupCorner::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    update();
}

void QSetupCorner::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setOpacity(m_dOpacity);
    painter.fillRect(rect(), Qt::red);
}

void QSetupCorner::paintCornerPixmapWidget(QStylePainter &painter)
{
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    QPixmap *pixmap = m_pHover ? m_pHover : m_pNormal;
    if (pixmap)
        painter.drawPixmap(rect(), *pixmap);
}

QSetupTab::QSetupTab(QWidget *parent, VxContainer *container)
    : QTabWidget(parent)
    , m_pContainer(container)
{
    Initialize();
}

// Runs from the constructor, which ignores the result. A missing button image returns false late:
// the new bar is then already in place with its font, but has no cell colours.
bool QSetupTab::Initialize()
{
    m_pSkinEntry = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    if (!m_pSkinEntry)
        return false;
    setColors();
    setAcceptDrops(false);
    auto *bar = new QSetupTabBar(this, m_pContainer, 20);
    // Qt requires the bar to be replaced before the first tab is added.
    setTabBar(bar);
    setMovable(false);
    auto color = [this](int id) {
        const QColor *c = m_pSkinEntry->get_skin_text_color(id);
        return c ? *c : QColor();
    };
    bar->SetFont(m_pSkinEntry->get_font(22), color(15), color(16), color(17));
    GUI_SKIN::ButtonImages *image = m_pSkinEntry->get_button_image(1);
    if (!image)
        return false;
    if ((image->flags & 0x20) && image->colors) {
        // The same skin colour fills the widget itself in an inactive window, so there the
        // ordinary cells blend into the strip.
        const QColor *inactive = m_pSkinEntry->get_define_color(10);
        bar->SetBackgroundColors(image->colors->normal, image->colors->hover, image->colors->selected,
                                 inactive ? *inactive : QColor());
    }
    auto *corner = new QSetupCorner(this, 20, 1);
    setCornerWidget(corner, Qt::TopLeftCorner);
    corner->hide();
    return true;
}

// The bar holds one icon size for painting, so the size given last applies to all tabs.
int QSetupTab::addTab(QWidget *page, const QIcon &icon, QSize iconSize, const QString &caption)
{
    if (QSetupTabBar *bar = setupTabBar())
        bar->SetIconSize(iconSize);
    return QTabWidget::addTab(page, icon, caption);
}

void QSetupTab::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    if (QSetupTabBar *bar = setupTabBar())
        bar->SetOpacity(opacity);
    update();
}

// A colour the skin lacks keeps its earlier value. Only the widget's own fill is refreshed, not
// the bar's cell colours.
void QSetupTab::setColors()
{
    if (!m_pSkinEntry)
        return;
    if (const QColor *active = m_pSkinEntry->get_define_color(11))
        m_activeColor = *active;
    if (const QColor *inactive = m_pSkinEntry->get_define_color(10))
        m_inactiveColor = *inactive;
}

void QSetupTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_dOpacity);
    const QColor fill = window() && window()->isActiveWindow() ? m_activeColor : m_inactiveColor;
    if (fill.isValid())
        painter.fillRect(rect(), fill);
}

#include "PxMenu.h"

#include "Widgets/WidgetSkin.h"
#include "Container/VxContainer.h"
#include "WidgetsLog.h"
#include "skin/SkinEntry.h"

#include <QPainter>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

using Skin = GUI_SKIN::CSkinEntry;

namespace {

QColor definedColor(Skin *skin, int id)
{
    QColor *color = skin ? skin->get_define_color(Skin::DEFINE_COLOR_ID(id)) : nullptr;
    return color ? *color : QColor();
}

void applyPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, role, QBrush(color));
    widget->setPalette(palette);
}

} // namespace

QPxStyleProxyMenu::QPxStyleProxyMenu(QStyle *style)
    : QProxyStyle(style)
{
}

QPxStyleProxyMenu::QPxStyleProxyMenu(const QString &key)
    : QProxyStyle(key)
{
}

QPxStyleProxyMenu::~QPxStyleProxyMenu() = default;

void QPxStyleProxyMenu::SetPixArrow(QPixmap *normal, QPixmap *selected)
{
    m_pNormalArrow = normal;
    m_pSelectedArrow = selected;
}

void QPxStyleProxyMenu::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    // The base style's menu panel is opaque and would cover the menu's own, translucent background.
    if (element == PE_PanelMenu)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void QPxStyleProxyMenu::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    drawPxStyleControl(element, option, painter, widget);
}

void QPxStyleProxyMenu::drawPxStyleControl(QStyle::ControlElement, const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    const auto *menuItem = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!menuItem)
        return;
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setBackground(Qt::transparent);
    painter->setOpacity(m_dOpacity);

    const QRect &rect = menuItem->rect;
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const int tab = menuItem->tabWidth;
    const bool enabled = menuItem->state & State_Enabled;
    const bool selected = menuItem->state & State_Selected;
    const bool checked = menuItem->checkType != QStyleOptionMenuItem::NotCheckable && menuItem->checked;
    const int checkcol = qMax(menuItem->maxIconWidth, 12);
    const QPalette &pal = menuItem->palette;
    const QBrush noRole = pal.brush(QPalette::NoRole);

    painter->fillRect(rect, selected ? pal.brush(QPalette::Highlight) : noRole);

    if (menuItem->menuItemType == QStyleOptionMenuItem::Separator) {
        if (m_bContextStyle) {
            painter->setPen(QColor(32, 48, 72));
            painter->drawLine(x, y + h / 2, x + w, y + h / 2);
        } else {
            painter->setPen(QColor(0, 0, 0, 51));
            painter->drawLine(x, y + h / 2, x + w, y + h / 2);
            painter->setPen(QColor(250, 250, 250, 25));
            painter->drawLine(x, y + h / 2 + 1, x + w, y + h / 2 + 1);
        }
        return;
    }

    const QRect checkRect = visualRect(menuItem->direction, rect, QRect(x, y, checkcol, h));
    if (!menuItem->icon.isNull() && checked) {
        if (selected)
            qDrawShadePanel(painter, checkRect, pal, true, 1, &noRole);
        else {
            const QBrush fill(pal.light().color(), Qt::Dense4Pattern);
            qDrawShadePanel(painter, checkRect, pal, true, 1, &fill);
        }
    } else if (!selected) {
        painter->fillRect(checkRect, noRole);
    }

    if (menuItem->icon.isNull()) {
        if (checked) {
            QStyleOptionMenuItem mark = *menuItem;
            mark.rect = visualRect(menuItem->direction, rect, QRect(x + 2, y + 2, checkcol - 4, h - 4));
            mark.state = enabled ? State_Enabled : State_None;
            if (!m_bContextStyle || selected)
                mark.state |= State_On;
            proxy()->drawPrimitive(PE_IndicatorMenuCheckMark, &mark, painter, widget);
        }
    } else {
        QIcon::Mode mode = !enabled ? QIcon::Disabled : (selected ? QIcon::Active : QIcon::Normal);
        const int s = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
        const QPixmap pixmap = menuItem->icon.pixmap(QSize(s, s), mode, checked ? QIcon::On : QIcon::Off);
        if (selected && enabled && !checked)
            qDrawShadePanel(painter, checkRect, pal, false, 1, &noRole);
        painter->setPen(pal.text().color());
        if (!pixmap.isNull()) {
            const int pw = int(pixmap.width() / pixmap.devicePixelRatio());
            const int ph = int(pixmap.height() / pixmap.devicePixelRatio());
            const QPoint at((checkRect.left() + checkRect.right()) / 2 - (pw - 1) / 2,
                            (checkRect.top() + checkRect.bottom()) / 2 - (ph - 1) / 2);
            painter->drawPixmap(at, pixmap);
        }
    }

    QColor textColor = selected ? pal.highlightedText().color() : pal.buttonText().color();
    if (!enabled)
        textColor = pal.text().color();
    painter->setPen(textColor);

    const QRect textRect
        = visualRect(menuItem->direction, rect, QRect(x + checkcol + 5, y + 2, w - checkcol - 19 - tab, h - 4));
    if (!menuItem->text.isEmpty()) {
        painter->save();
        QString text = menuItem->text;
        const int t = text.indexOf(QLatin1Char('\t'));
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        if (!proxy()->styleHint(SH_UnderlineShortcut, menuItem, widget))
            flags |= Qt::TextHideMnemonic;
        const bool etch = !enabled && !selected && proxy()->styleHint(SH_EtchDisabledText, option, widget);
        if (t >= 0) {
            const QRect shortcutRect = visualRect(menuItem->direction, rect,
                                                  QRect(textRect.topRight(), QPoint(rect.right(), textRect.bottom())));
            const QString shortcut = text.mid(t + 1);
            if (etch) {
                painter->setPen(pal.light().color());
                painter->drawText(shortcutRect.adjusted(1, 1, 1, 1), flags, shortcut);
                painter->setPen(textColor);
            }
            painter->drawText(shortcutRect, flags, shortcut);
            text = text.left(t);
        }
        QFont font = menuItem->font;
        if (menuItem->menuItemType == QStyleOptionMenuItem::DefaultItem)
            font.setWeight(75);
        painter->setFont(font);
        if (etch) {
            painter->setPen(pal.light().color());
            painter->drawText(textRect.adjusted(1, 1, 1, 1), flags, text);
            painter->setPen(textColor);
        }
        painter->drawText(textRect, flags, text);
        painter->restore();
    }

    if (menuItem->menuItemType == QStyleOptionMenuItem::SubMenu) {
        if (!m_bContextStyle && m_pNormalArrow && m_pSelectedArrow) {
            const QPixmap &arrow = selected ? *m_pSelectedArrow : *m_pNormalArrow;
            const QRect box(rect.right() - rect.left() - 11 - arrow.width(), y, arrow.width(), h);
            proxy()->drawItemPixmap(painter, box, Qt::AlignCenter, arrow);
        } else {
            const int dim = (h - 4) / 2;
            QStyleOptionMenuItem arrowOption = *menuItem;
            arrowOption.rect
                = visualRect(menuItem->direction, rect, QRect(x + w - 8 - dim, y + h / 2 - dim / 2, dim, dim));
            arrowOption.state = enabled ? State_Enabled : State_None;
            if (selected)
                arrowOption.palette.setColor(QPalette::ButtonText, pal.highlightedText().color());
            const PrimitiveElement arrowElement
                = menuItem->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight;
            proxy()->drawPrimitive(arrowElement, &arrowOption, painter, widget);
        }
    }
}

int QPxStyleProxyMenu::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuScrollerHeight:
        return 28;
    case PM_MenuVMargin:
        return 4;
    case PM_MenuHMargin:
    case PM_MenuPanelWidth:
    case PM_MenuDesktopFrameWidth:
    case PM_MenuBarItemSpacing:
    case PM_SmallIconSize:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize QPxStyleProxyMenu::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                          const QWidget *widget) const
{
    if (type != CT_MenuItem)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto *menuItem = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!menuItem)
        return size;
    const bool separator = menuItem->menuItemType == QStyleOptionMenuItem::Separator;
    const int height = separator ? 8 : 28;
    int width = size.width();
    if (!separator && menuItem->icon.isNull())
        width -= 6;
    if (menuItem->text.contains(QLatin1Char('\t'))) {
        width += 20;
    } else if (menuItem->menuItemType == QStyleOptionMenuItem::DefaultItem) {
        QFont bold = menuItem->font;
        bold.setWeight(75);
        width += QFontMetrics(bold).horizontalAdvance(menuItem->text)
                 - QFontMetrics(menuItem->font).horizontalAdvance(menuItem->text);
    } else if (menuItem->menuItemType == QStyleOptionMenuItem::SubMenu) {
        width += 12;
    }
    width += qMax(menuItem->maxIconWidth, 12) + 25;
    return QSize(width, height);
}

int QPxStyleProxyMenu::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_Scrollable)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QPxStyleProxyContextMenu::QPxStyleProxyContextMenu(QStyle *style)
    : QPxStyleProxyMenu(style)
{
    m_bContextStyle = true;
}

QPxStyleProxyContextMenu::QPxStyleProxyContextMenu(const QString &key)
    : QPxStyleProxyMenu(key)
{
    m_bContextStyle = true;
}

int QPxStyleProxyContextMenu::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                        QStyleHintReturn *returnData) const
{
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QPxMenu::QPxMenu(QWidget *parent)
    : QMenu(parent)
{
    init();
}

QPxMenu::QPxMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    init();
}

QPxMenu::~QPxMenu()
{
    setStyle(nullptr);
    delete m_pStyle;
}

void QPxMenu::init()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    if (!m_pStyle) {
        m_pStyle = new QPxStyleProxyMenu(static_cast<QStyle *>(nullptr));
        setStyle(m_pStyle);
    }
    setContentsMargins(0, 0, 0, 0);
    Skin *skin = UI::CurrentSkin();
    if (!skin)
        qCWarning(lcWidgets) << "menu built without a skin: its colours stay unset";
    if (skin) {
        if (QFont *font = skin->get_font(Skin::FONT_ID(21)))
            setFont(*font);
        if (GUI_SKIN::ButtonImages *arrows = skin->get_button_image(78))
            m_pStyle->SetPixArrow(arrows->normal, arrows->over);
        if (GUI_SKIN::LineInfos *line = skin->get_skin_line_info(Skin::LINE_ID(2)))
            m_borderColor = line->color;
    }
    m_bgColor = definedColor(skin, 4);
    setPaletteColor(QPalette::WindowText, definedColor(skin, 15));
    setPaletteColor(QPalette::ButtonText, definedColor(skin, 15));
    setPaletteColor(QPalette::Highlight, definedColor(skin, 2));
    setMinimumWidth(185);
}

void QPxMenu::setTextColor(const QColor &color)
{
    setPaletteColor(QPalette::WindowText, color);
    setPaletteColor(QPalette::ButtonText, color);
}

void QPxMenu::setPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    applyPaletteColor(this, role, color);
}

void QPxMenu::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    if (m_pStyle)
        m_pStyle->SetOpacity(opacity);
}

QAction *QPxMenu::addPxMenu(QPxMenu *menu)
{
    menu->SetOpacity(0.9);
    return QMenu::addMenu(menu);
}

QPxMenu *QPxMenu::addPxMenu(const QString &title)
{
    auto *menu = new QPxMenu(title, this);
    menu->SetOpacity(0.9);
    QMenu::addMenu(menu);
    return menu;
}

QPxMenu *QPxMenu::addPxMenu(const QIcon &icon, const QString &title)
{
    auto *menu = new QPxMenu(title, this);
    menu->SetOpacity(0.9);
    menu->setIcon(icon);
    QMenu::addMenu(menu);
    return menu;
}

bool QPxMenu::event(QEvent *event)
{
    return QWidget::event(event);
}

void QPxMenu::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_dOpacity);
        painter.fillRect(QRect(0, 0, width(), height()), m_bgColor.isValid() ? m_bgColor : QColor(Qt::transparent));
        painter.setPen(QPen(m_borderColor.isValid() ? m_borderColor : QColor(Qt::transparent), 1));
        painter.drawRect(rect());
    }
    QMenu::paintEvent(event);
}

QPxContextMenu::QPxContextMenu(QWidget *parent, VxContainer *container)
    : QMenu(parent)
    , m_pContainer(container)
{
    init();
}

QPxContextMenu::QPxContextMenu(const QString &title, QWidget *parent, VxContainer *container)
    : QMenu(title, parent)
    , m_pContainer(container)
{
    init();
}

QPxContextMenu::~QPxContextMenu()
{
    setStyle(nullptr);
    delete m_pStyle;
}

void QPxContextMenu::init()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    if (!m_pStyle) {
        m_pStyle = new QPxStyleProxyContextMenu(static_cast<QStyle *>(nullptr));
        setStyle(m_pStyle);
    }
    setContentsMargins(0, 0, 0, 0);
    Skin *skin = m_pContainer ? m_pContainer->m_pSkinEntry : nullptr;
    if (!skin)
        qCWarning(lcWidgets) << "context menu built without a skin: its colours stay unset";
    if (skin)
        if (QFont *font = skin->get_font(Skin::FONT_ID(10)))
            setFont(*font);
    m_bgColor = definedColor(skin, 4);
    setPaletteColor(QPalette::WindowText, definedColor(skin, 15));
    setPaletteColor(QPalette::ButtonText, definedColor(skin, 15));
    setPaletteColor(QPalette::Highlight, definedColor(skin, 2));
    setMinimumWidth(185);
}

void QPxContextMenu::setTextColor(const QColor &color)
{
    setPaletteColor(QPalette::WindowText, color);
    setPaletteColor(QPalette::ButtonText, color);
}

void QPxContextMenu::setPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    applyPaletteColor(this, role, color);
}

void QPxContextMenu::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    if (m_pStyle)
        m_pStyle->SetOpacity(opacity);
}

QAction *QPxContextMenu::addPxMenu(QPxContextMenu *menu)
{
    menu->SetOpacity(0.9);
    return QMenu::addMenu(menu);
}

QPxContextMenu *QPxContextMenu::addPxMenu(const QString &title)
{
    auto *menu = new QPxContextMenu(title, this, m_pContainer);
    menu->SetOpacity(0.9);
    QMenu::addMenu(menu);
    return menu;
}

QPxContextMenu *QPxContextMenu::addPxMenu(const QIcon &icon, const QString &title)
{
    auto *menu = new QPxContextMenu(title, this, m_pContainer);
    menu->SetOpacity(0.9);
    menu->setIcon(icon);
    QMenu::addMenu(menu);
    return menu;
}

bool QPxContextMenu::event(QEvent *event)
{
    return QWidget::event(event);
}

void QPxContextMenu::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_dOpacity);
        painter.fillRect(QRect(0, 0, width(), height()), m_bgColor.isValid() ? m_bgColor : QColor(Qt::transparent));
    }
    QMenu::paintEvent(event);
}

/*
 * Paints check boxes, push buttons, combo boxes, item view cells and arrows in a flat look on top
 * of a standard Qt style. The constructor creates its own instance of that base style and takes
 * arrow and check box pictures from the current skin, which the setters can replace. Widgets ask
 * for sizes and rectangles as well as for painting, and both answers must agree: the unchecked
 * picture, for one, sets the indicator's size. Many nested steps go through proxy(), so a style
 * wrapped around this one can still change them, and unhandled elements go to QProxyStyle.
 */
#include "FlatStyle.h"

#include "Widgets/WidgetSkin.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// A check box or radio button with exactly this text gets no label painted. The text still counts
// as present, so a check box indicator stays at the leading edge and is not centred as it is for
// an empty text.
const QString kEmptyLabel = QStringLiteral("empty");

bool tooSmall(const QRect &r)
{
    return r.width() < 2 || r.height() < 2;
}

// Options that are neither a button nor a view item give an empty text, which callers treat as an
// indicator standing alone.
QString optionText(const QStyleOption *option)
{
    if (auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
        return button->text;
    if (auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option))
        return item->version >= 4 ? item->text : QString();
    return QString();
}

} // namespace

// Unwraps proxy styles to the plain style below, so a proxy set on the application is not itself
// used as a base. The name is compared without case, as object names of styles are usually lower
// case. An empty or unknown name becomes Fusion, because QStyleFactory::create() returns null for
// a key it does not know.
QString QFlatStyle::baseStyleKey(const QStyle *base)
{
    const QStyle *style = base ? base : QApplication::style();
    while (auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    QString key = style ? style->objectName() : QString();
    if (key.isEmpty() || !QStyleFactory::keys().contains(key, Qt::CaseInsensitive))
        key = QStringLiteral("Fusion");
    return key;
}

// QProxyStyle takes ownership of the style it receives. A fresh instance is created for that
// reason: handing over base itself would take it from its owner.
QFlatStyle::QFlatStyle(QStyle *base, QObject *parent)
    : QProxyStyle(QStyleFactory::create(baseStyleKey(base)))
{
    setParent(parent);
    GUI_SKIN::CSkinEntry *skin = UI::CurrentSkin();
    // Without a skin the pictures have to come through setArrowImage() and setCheckBoxImage().
    if (!skin)
        return;
    if (GUI_SKIN::ButtonImages *arrow = skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(43))) {
        m_pArrowNormal = arrow->normal;
        m_pArrowHover = arrow->over;
        m_pArrowDisabled = arrow->disabled;
    }
    GUI_SKIN::ButtonImages *off = skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(79));
    GUI_SKIN::ButtonImages *on = skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(80));
    // Taken only as a pair, so that ticked and unticked boxes come from the same skin. The pressed
    // pictures serve as the hover look.
    if (off && on) {
        m_pUnchecked = off->normal;
        m_pUncheckedHover = off->pressed;
        m_pChecked = on->normal;
        m_pCheckedHover = on->pressed;
    }
}

QFlatStyle::~QFlatStyle() = default;

void QFlatStyle::setArrowImage(QPixmap *normal, QPixmap *hover, QPixmap *disabled)
{
    m_pArrowNormal = normal;
    m_pArrowHover = hover;
    m_pArrowDisabled = disabled;
}

// Only the pointers are kept, so the pixmaps must outlive their use here. offNormal also sets the
// indicator size for all states, and no widget is told to lay itself out again.
void QFlatStyle::setCheckBoxImage(QPixmap *offNormal, QPixmap *offHover, QPixmap *onNormal, QPixmap *onHover)
{
    m_pUnchecked = offNormal;
    m_pUncheckedHover = offHover;
    m_pChecked = onNormal;
    m_pCheckedHover = onHover;
}

int QFlatStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_CheckBoxLabelSpacing:
        return 8;
    case PM_IndicatorWidth:
        // The unchecked picture gives the size for the ticked and hover states too; without a
        // usable one, 16 pixels are reserved.
        return m_pUnchecked && !m_pUnchecked->isNull() ? m_pUnchecked->width() : 16;
    case PM_IndicatorHeight:
        return m_pUnchecked && !m_pUnchecked->isNull() ? m_pUnchecked->height() : 16;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect QFlatStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    switch (element) {
    // The box is centred vertically and starts at the left when there is text, but is centred both
    // ways without it. In an option of 100 by 30 at the origin, a 16 by 16 box gets y = (30 - 16)
    // / 2 = 7 and x = 0 with text or (100 - 16) / 2 = 42 without. visualRect() mirrors the result
    // for right-to-left layouts.
    case SE_CheckBoxIndicator: {
        const int w = proxy()->pixelMetric(PM_IndicatorWidth, option, widget);
        const int h = proxy()->pixelMetric(PM_IndicatorHeight, option, widget);
        const QRect &r = option->rect;
        const int y = r.top() + (r.height() - h) / 2;
        const int x = optionText(option).isEmpty() ? r.left() + (r.width() - w) / 2 : r.left();
        return visualRect(option->direction, r, QRect(x, y, w, h));
    }
    case SE_CheckBoxContents: {
        // The indicator rectangle arrives already mirrored for right-to-left. A second
        // visualRect() undoes that, so the sum below can work left to right and be mirrored once
        // at the end.
        const QRect ir
            = visualRect(option->direction, option->rect, subElementRect(SE_CheckBoxIndicator, option, widget));
        const int spacing = proxy()->pixelMetric(PM_CheckBoxLabelSpacing, option, widget);
        // In an option 100 wide with a 16 wide box at x 0, right() is 15, so the label starts at
        // 15 + 8 = 23 and is 100 - 16 - 8 = 76 wide.
        const QRect r(ir.right() + spacing, option->rect.y(), option->rect.width() - ir.width() - spacing,
                      option->rect.height());
        return visualRect(option->direction, option->rect, r);
    }
    case SE_CheckBoxFocusRect: {
        auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button)
            return QRect();
        // With neither icon nor text there is no label to frame, so the focus mark lies one pixel
        // inside the box.
        if (button->icon.isNull() && button->text.isEmpty())
            return subElementRect(SE_CheckBoxIndicator, option, widget).adjusted(1, 1, -1, -1);
        const QRect contents = subElementRect(SE_CheckBoxContents, option, widget);
        // The frame follows the text as drawn, not the whole label area. It is widened to take in
        // the icon, given a border of 3 by 2 pixels and cut at the option's edge so it does not
        // paint outside.
        QRect r = option->fontMetrics.boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                                   button->text);
        if (!button->icon.isNull())
            r = r.united(QRect(contents.topLeft(), button->iconSize));
        return r.adjusted(-3, -2, 3, 2).intersected(option->rect);
    }
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

void QFlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const QRect &r = option->rect;
    switch (element) {
    // One set of pictures serves the four directions and is not rotated.
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp: {
        if (tooSmall(r))
            return;
        QPixmap *image = m_pArrowNormal;
        // Disabled is tested first, so a disabled arrow does not react to the mouse.
        if (!(option->state & State_Enabled))
            image = m_pArrowDisabled;
        else if (option->state & State_MouseOver)
            image = m_pArrowHover;
        if (!image || image->isNull() || !m_pArrowNormal)
            return;
        // The normal picture's size centres the others as well, so the arrow does not jump on
        // hover. A 10 by 6 arrow in a rectangle of 14 by 22 is drawn 2 pixels from the left and 8
        // from the top.
        const int w = qMin(m_pArrowNormal->width(), r.height());
        const int h = qMin(m_pArrowNormal->height(), r.height());
        painter->drawPixmap(r.left() + (r.width() - w) / 2, r.top() + (r.height() - h) / 2, *image);
        return;
    }
    case PE_IndicatorCheckBox: {
        auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (tooSmall(r) || !button || !m_pUnchecked)
            return;
        const int w = qMin(m_pUnchecked->width(), r.height());
        const int h = qMin(m_pUnchecked->height(), r.height());
        const int dx = button->text.isEmpty() ? (r.width() - w) / 2 : 0;
        const int dy = (r.height() - h) / 2;
        QPixmap *image = nullptr;
        const bool over = option->state & State_MouseOver;
        // State_On wins over State_NoChange, and an option with neither is drawn unticked. There
        // is no disabled picture, so a disabled box looks like an enabled one.
        if (option->state & State_On)
            image = over ? m_pCheckedHover : m_pChecked;
        else if (!(option->state & State_NoChange))
            image = over ? m_pUncheckedHover : m_pUnchecked;
        // A partial state has no picture of its own: it shows the checked one.
        else
            image = m_pChecked;
        if (!image || image->isNull())
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawPixmap(r.left() + dx, r.top() + dy, *image);
        painter->restore();
        return;
    }
    // A cell draws only its bottom line, which also serves as the top line of the cell below. A
    // cell at y 0 has no neighbour above to supply one and draws its own.
    case PE_PanelItemViewItem: {
        if (tooSmall(r))
            return;
        painter->save();
        painter->setPen(QColor(28, 45, 63));
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        if (r.top() == 0)
            painter->drawLine(r.left(), 0, r.right(), 0);
        painter->restore();
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void QFlatStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    switch (element) {
    case CE_PushButton: {
        auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button)
            return;
        proxy()->drawControl(CE_PushButtonBevel, option, painter, widget);
        // The option is const, so a copy carries the narrower rectangle for the label. The bevel
        // comes first because it would paint over the text.
        QStyleOptionButton sub(*button);
        sub.rect = subElementRect(SE_PushButtonContents, option, widget);
        proxy()->drawControl(CE_PushButtonLabel, &sub, painter, widget);
        return;
    }
    case CE_PushButtonLabel: {
        auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button)
            return;
        QRect textRect = button->rect;
        int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
        // When the platform hides shortcut underlines, "&OK" is drawn as a plain "OK".
        if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget))
            flags |= Qt::TextHideMnemonic;
        if (!button->icon.isNull()) {
            QIcon::Mode mode = (button->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
            if (mode == QIcon::Normal && (button->state & State_HasFocus))
                mode = QIcon::Active;
            const QIcon::State state = (button->state & State_On) ? QIcon::On : QIcon::Off;
            const QPixmap pixmap = button->icon.pixmap(button->iconSize, mode, state);
            // A pixmap for a screen with ratio 2 has 32 pixels for an icon 16 wide; the division
            // brings it back to the units of the layout.
            const int pixmapWidth = int(pixmap.width() / pixmap.devicePixelRatio());
            const int pixmapHeight = int(pixmap.height() / pixmap.devicePixelRatio());
            int labelWidth = pixmapWidth;
            // Icon and text are centred as one block. On a button 100 wide at x 0, an icon of 16
            // and a text of 40 make 16 + 2 + 40 = 58, so the icon starts at 50 - 29 = 21 and the
            // text rectangle at 21 + 16 = 37.
            if (!button->text.isEmpty())
                labelWidth += 2 + button->fontMetrics.boundingRect(button->rect, flags, button->text).width();
            QPoint at(textRect.x() + textRect.width() / 2 - labelWidth / 2,
                      textRect.y() + textRect.height() / 2 - pixmapHeight / 2);
            // visualPos() mirrors a point, not a rectangle. Moving the point to the icon's far
            // edge first makes the mirrored point the icon's left edge, where drawPixmap() starts.
            if (button->direction == Qt::RightToLeft)
                at.rx() += pixmapWidth;
            painter->drawPixmap(visualPos(button->direction, button->rect, at), pixmap);
            if (button->direction == Qt::RightToLeft)
                textRect.translate(-(2 + at.x()) + textRect.x(), 0);
            else
                textRect.translate(at.x() + pixmapWidth - textRect.x(), 0);
            flags |= Qt::AlignLeft;
        } else {
            flags |= Qt::AlignHCenter;
        }
        // Keeps the text clear of the menu arrow at the right of the button.
        if (button->features & QStyleOptionButton::HasMenu)
            textRect.adjust(0, 0, -proxy()->pixelMetric(PM_MenuButtonIndicator, button, widget), 0);
        proxy()->drawItemText(painter, textRect, flags, button->palette, button->state & State_Enabled, button->text,
                              QPalette::ButtonText);
        return;
    }
    // Both kinds share one sequence: indicator, label, then the focus frame on top. One copied
    // option is reused, and its rectangle is reset before each part.
    case CE_CheckBox:
    case CE_RadioButton: {
        auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button)
            return;
        const bool check = element == CE_CheckBox;
        QStyleOptionButton sub(*button);
        sub.rect = subElementRect(check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, button, widget);
        proxy()->drawPrimitive(check ? PE_IndicatorCheckBox : PE_IndicatorRadioButton, &sub, painter, widget);
        sub.rect = subElementRect(check ? SE_CheckBoxContents : SE_RadioButtonContents, button, widget);
        proxy()->drawControl(check ? CE_CheckBoxLabel : CE_RadioButtonLabel, &sub, painter, widget);
        if (button->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            // The qualified call copies only the part common to all options, such as state,
            // palette and direction; the rectangle is replaced next.
            focus.QStyleOption::operator=(*button);
            focus.rect = subElementRect(check ? SE_CheckBoxFocusRect : SE_RadioButtonFocusRect, button, widget);
            proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
        return;
    }
    case CE_CheckBoxLabel:
    case CE_RadioButtonLabel: {
        auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button)
            return;
        int alignment = visualAlignment(button->direction, Qt::AlignLeft | Qt::AlignVCenter);
        if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget))
            alignment |= Qt::TextHideMnemonic;
        QRect textRect = button->rect;
        if (!button->icon.isNull()) {
            const QPixmap pixmap = button->icon.pixmap(
                button->iconSize, (button->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled);
            proxy()->drawItemPixmap(painter, button->rect, alignment, pixmap);
            // The text gives way by the icon's width plus 4 pixels on the side where the icon
            // stands, which is the right in right-to-left layouts.
            const int shift = button->iconSize.width() + 4;
            if (button->direction == Qt::RightToLeft)
                textRect.setRight(textRect.right() - shift);
            else
                textRect.setLeft(textRect.left() + shift);
        }
        if (!button->text.isEmpty() && button->text != kEmptyLabel)
            proxy()->drawItemText(painter, textRect, alignment | Qt::TextShowMnemonic, button->palette,
                                  button->state & State_Enabled, button->text, QPalette::WindowText);
        return;
    }
    case CE_ComboBoxLabel: {
        auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (!combo)
            return;
        QRect editRect = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
        painter->save();
        // The icon shift below moves the rectangle without narrowing it, so the clip keeps the
        // fill and text inside the field.
        painter->setClipRect(editRect);
        if (!combo->currentIcon.isNull()) {
            const QIcon::Mode mode = (combo->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
            const QPixmap pixmap = combo->currentIcon.pixmap(combo->iconSize, mode);
            QRect iconRect(editRect);
            iconRect.setWidth(combo->iconSize.width() + 4);
            iconRect = alignedRect(combo->direction, Qt::AlignLeft | Qt::AlignVCenter, iconRect.size(), editRect);
            if (combo->editable)
                painter->fillRect(iconRect, combo->palette.brush(QPalette::Base));
            proxy()->drawItemPixmap(painter, iconRect, Qt::AlignCenter, pixmap);
            if (combo->direction == Qt::RightToLeft)
                editRect.translate(-4 - combo->iconSize.width(), 0);
            else
                editRect.translate(combo->iconSize.width() + 4, 0);
        }
        if (!combo->currentText.isEmpty() && !combo->editable) {
            // Palette roles stand for states here: Dark is disabled, Light hover, Highlight
            // focused or selected and Base the rest, tested in that order. A palette used with
            // this style has to fill these roles to suit. drawComplexControl() picks the frame
            // colour alike, but without the Highlight case.
            QPalette::ColorRole role = QPalette::Base;
            if (!(combo->state & State_Enabled))
                role = QPalette::Dark;
            else if (combo->state & State_MouseOver)
                role = QPalette::Light;
            else if (combo->state & (State_HasFocus | State_Selected))
                role = QPalette::Highlight;
            painter->fillRect(editRect, combo->palette.brush(role));
            // Together with the next line this insets the text by 11 pixels a side, so a combo 120
            // wide without an icon leaves 98. No pen is set, so the text takes the colour the
            // painter comes with.
            editRect.adjust(10, 0, -10, 0);
            painter->drawText(editRect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, combo->currentText);
        }
        painter->restore();
        // The arrow comes after the fill because the edit field spans the whole combo: the fill
        // covers an arrow that drawComplexControl() painted before.
        QStyleOption arrow(*combo);
        arrow.rect = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
        // The state is rebuilt without State_MouseOver, so drawPrimitive() picks the normal or the
        // disabled arrow here, not the hover one.
        arrow.state = State_None;
        if (combo->state & State_Enabled) {
            arrow.state |= State_Enabled;
            if (combo->state & State_HasFocus)
                arrow.state |= State_HasFocus;
        }
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
        return;
    }
    case CE_ItemViewItem: {
        auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        if (!item)
            return;
        painter->save();
        painter->setClipRect(item->rect);
        // The Window colour fills the cell, selected or not; the selection shows in the icon mode
        // and text colour below.
        painter->fillRect(item->rect, item->palette.brush(QPalette::Window));
        proxy()->drawPrimitive(PE_PanelItemViewItem, item, painter, widget);
        if (item->features & QStyleOptionViewItem::HasCheckIndicator) {
            QStyleOptionViewItem check(*item);
            check.rect = proxy()->subElementRect(SE_ItemViewItemCheckIndicator, item, widget);
            // The focus belongs to the cell as a whole, so the check mark is drawn without it. The
            // model's check state is then translated into the style flags that a check primitive
            // reads.
            check.state &= ~State_HasFocus;
            if (item->checkState == Qt::Checked)
                check.state |= State_On;
            else if (item->checkState == Qt::PartiallyChecked)
                check.state |= State_NoChange;
            else
                check.state |= State_Off;
            proxy()->drawPrimitive(PE_IndicatorItemViewItemCheck, &check, painter, widget);
        }
        if (!item->icon.isNull()) {
            const QRect iconRect = proxy()->subElementRect(SE_ItemViewItemDecoration, item, widget);
            QIcon::Mode mode = QIcon::Normal;
            if (!(item->state & State_Enabled))
                mode = QIcon::Disabled;
            else if (item->state & State_Selected)
                mode = QIcon::Selected;
            // The icon's On picture is used for an open item, such as an expanded tree branch.
            item->icon.paint(painter, iconRect, item->decorationAlignment, mode,
                             (item->state & State_Open) ? QIcon::On : QIcon::Off);
        }
        if (!item->text.isEmpty()) {
            // Disabled comes before inactive, so a disabled item keeps its disabled colours in a
            // window without focus.
            QPalette::ColorGroup group = QPalette::Active;
            if (!(item->state & State_Enabled))
                group = QPalette::Disabled;
            else if (!(item->state & State_Active))
                group = QPalette::Inactive;
            painter->setPen(item->palette.color(
                group, (item->state & State_Selected) ? QPalette::HighlightedText : QPalette::Text));
            QRect textRect = proxy()->subElementRect(SE_ItemViewItemText, item, widget);
            textRect.setLeft(textRect.left() + 10);
            // QPalette::NoRole makes drawItemText() keep the pen set above; a real role would
            // replace the colour chosen for selection and group.
            proxy()->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, item->palette,
                                  item->state & State_Enabled, item->text, QPalette::NoRole);
        }
        painter->restore();
        return;
    }
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

QRect QFlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                 const QWidget *widget) const
{
    if (control != CC_ComboBox)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (!combo)
        return QRect();
    const QRect &r = combo->rect;
    QRect result;
    switch (sub) {
    // Frame, edit field and pop-up share the full rectangle, so the edit field also lies under the
    // arrow. Code that fills it has to draw the arrow afterwards.
    case SC_ComboBoxFrame:
    case SC_ComboBoxEditField:
    case SC_ComboBoxListBoxPopup:
        result = r;
        break;
    case SC_ComboBoxArrow:
        // The arrow area is 14 pixels wide and ends 10 before the edge: in a combo covering x 0 to
        // 119 it runs from 96 to 109. visualRect() below moves it to the left side for
        // right-to-left layouts.
        result = QRect(QPoint(r.right() - 23, r.top()), QPoint(r.right() - 10, r.bottom()));
        break;
    default:
        break;
    }
    return visualRect(combo->direction, r, result);
}

void QFlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    // The cast gives null for other option types, so other controls, and a combo request with a
    // foreign option, go to the base style.
    if (control != CC_ComboBox || !combo) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The frame is a plain fill of the whole combo and must come before the arrow and the focus
    // mark, which it would cover.
    if (combo->subControls & SC_ComboBoxFrame) {
        QPalette::ColorRole role = QPalette::Base;
        if (!(combo->state & State_Enabled))
            role = QPalette::Dark;
        else if (combo->state & State_MouseOver)
            role = QPalette::Light;
        painter->fillRect(combo->rect, combo->palette.brush(role));
    }
    if (combo->subControls & SC_ComboBoxArrow) {
        QStyleOption arrow(*combo);
        arrow.rect = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
        // Hover is left out, as in the label's arrow, so the two drawings of the arrow use the
        // same picture. Sunken is added only while the arrow part itself is pressed.
        arrow.state = combo->state & (State_Enabled | State_HasFocus);
        if (combo->activeSubControls == SC_ComboBoxArrow && (combo->state & State_Sunken))
            arrow.state |= State_Sunken;
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    // The focus mark needs both the edit field among the requested parts and the keyboard focus.
    if ((combo->subControls & SC_ComboBoxEditField) && (combo->state & State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*combo);
        focus.rect = proxy()->subElementRect(SE_ComboBoxFocusRect, combo, widget);
        focus.state |= State_FocusAtBorder;
        focus.backgroundColor = combo->palette.highlight().color();
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

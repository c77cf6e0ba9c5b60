/*
 * Paints the cells of the device tree from the skin's colours, fonts and icons, and turns mouse
 * events into expanding or collapsing a row. The base painter fills a cell by selection and mark
 * and rules its lower edge; the device painter calls it first and then draws the content over it,
 * chosen by the column's type. For type 0 the model's StatusImage value brings icons and label,
 * and its ImageState number picks the icon. The hot spot that editorEvent tests decides whether a
 * press or a double click does the toggling, so that one gesture does not toggle twice.
 */
#include "DeviceTreeItemDelegate.h"

#include "Container/VxContainer.h"
#include "skin/SkinEntry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTreeView>

namespace {

// A missing skin or a missing entry gives an invalid QColor, so callers can store the result
// without a null test.
QColor defineColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(id) : nullptr;
    return colour ? *colour : QColor();
}

QColor textColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_skin_text_color(id) : nullptr;
    return colour ? *colour : QColor();
}

// Null has three causes: no skin, no entry, or an entry without an icon. The constructor below
// treats them alike.
QIcon *skinIcon(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    GUI_SKIN::IconImages *images = skin ? skin->get_icon_image(id) : nullptr;
    return images ? images->icon : nullptr;
}

// The skin's icons of the two rows by image state: device or channel, then recorder.
constexpr unsigned short kStateIcons[2][QTreeStatusImageItem::kStates] = {{6, 6, 14, 6, 49}, {25, 25, 33, 25, 48}};

} // namespace

// --- QTreeStatusImageItem ---------------------------------------------------------------------

QTreeStatusImageItem::QTreeStatusImageItem(VxContainer *container, QString label, unsigned char kind)
    : m_pContainer(container)
    , m_strLabel(std::move(label))
    , m_byKind(kind)
{
    m_pSkin = container ? container->GetSkinEntry() : nullptr;
    if (!m_pSkin)
        return;
    // Collected apart from m_icons, so that the early return on a missing icon leaves m_icons all
    // null and iconOf gives null for each state.
    QIcon *found[2][kStates] = {};
    for (int row = 0; row < 2; ++row) {
        for (int state = 0; state < kStates; ++state) {
            found[row][state] = skinIcon(m_pSkin, kStateIcons[row][state]);
            if (!found[row][state])
                return; // all ten or none
        }
    }
    std::copy(&found[0][0], &found[0][0] + 2 * kStates, &m_icons[0][0]);
    // The size of entry 6 serves both rows and each state: paintState asks for pixmaps of this
    // size, and draws no icon while it is still (-1, -1).
    if (GUI_SKIN::IconImages *device = m_pSkin->get_icon_image(6))
        m_sizeIcon = device->size;
}

bool QTreeStatusImageItem::LoadImageEx(QIcon *i1, QIcon *i2, QIcon *i3, QIcon *i4, QIcon *i5, QIcon *i6, QIcon *i7,
                                       QIcon *i8, QIcon *i9, QIcon *i10)
{
    QIcon *given[] = {i1, i2, i3, i4, i5, i6, i7, i8, i9, i10};
    // Checked before the first write, so a null among the ten leaves the old set whole.
    for (QIcon *icon : given) {
        if (!icon)
            return false;
    }
    // Each row is given as states 1, 0, 2, 3, 4.
    static constexpr int kOrder[kStates] = {1, 0, 2, 3, 4};
    // Traced: i1 lands in row 0 state 1, i2 in row 0 state 0, and i6 (index 1 * 5 + 0) in row 1
    // state 1.
    for (int row = 0; row < 2; ++row) {
        for (int at = 0; at < kStates; ++at)
            m_icons[row][kOrder[at]] = given[row * kStates + at];
    }
    return true;
}

QIcon *QTreeStatusImageItem::iconOf(int state) const
{
    // The state comes from model data, so a value outside 0 to 4 is answered with null and the
    // painter draws the label alone.
    if (state < 0 || state >= kStates)
        return nullptr;
    return m_icons[m_byKind ? 1 : 0][state];
}

void QTreeStatusImageItem::paintState(QPainter *painter, const QStyleOptionViewItem &option, int, int, int state,
                                      int alignment, QFont font) const
{
    // The font argument only measures the label. drawText uses the painter's own font, so the
    // caller has to set the same font on the painter first, or the label is cut at the wrong
    // width.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QRect rect = option.rect;
    QIcon *icon = iconOf(state);
    if (icon && m_sizeIcon.isValid()) {
        // In the first icon row states 0, 1 and 3 share icon 6, so the disabled look is what sets
        // 0 and 3 apart from 1.
        const QIcon::Mode mode = (state == 0 || state == 3) ? QIcon::Disabled : QIcon::Normal;
        const QPixmap pixmap = icon->pixmap(m_sizeIcon, mode, QIcon::Off);
        // A pixmap counts device pixels, the rectangle logical ones: 48 px at ratio 2 is 24 high,
        // and in a 33 px row it starts (33 - 24) / 2 = 4 px down.
        const int height = pixmap.height() / int(qMax<qreal>(1, pixmap.devicePixelRatio()));
        const int width = pixmap.width() / int(qMax<qreal>(1, pixmap.devicePixelRatio()));
        painter->drawPixmap(rect.left(), rect.top() + (rect.height() - height) / 2, pixmap);
        // Narrowed before the label is cut, so the elided width allows for the icon and its 16 px
        // gap.
        rect.setLeft(rect.left() + width + 16);
    }
    const QString label = QFontMetrics(font).elidedText(m_strLabel, option.textElideMode, rect.width());
    painter->drawText(rect, alignment, label);
    painter->restore();
}

// --- QCustomTreeStyledItemDelegate ------------------------------------------------------------

QCustomTreeStyledItemDelegate::QCustomTreeStyledItemDelegate(QTreeView *view, bool noText, VxContainer *container)
    : QStyledItemDelegate(view)
    , m_pView(view)
    , m_bNoText(noText)
    , m_pContainer(container)
{
    // A false result is not acted on: members not yet filled keep their defaults, and
    // SetBackgroundColors and SetFontEx can still set colours and font later.
    initialize();
}

bool QCustomTreeStyledItemDelegate::initialize()
{
    if (!m_pContainer)
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    if (!m_pSkin)
        return false;
    if (QFont *font = m_pSkin->get_font(19))
        m_font = *font;
    m_colorText = textColour(m_pSkin, 21);
    m_colorTextAlt = textColour(m_pSkin, 22);
    m_colorTextSelected = textColour(m_pSkin, 23);
    // Normal and marked both start from entry 10, so a marked cell looks like the others until
    // SetBackgroundColors gives the two different colours.
    m_colorNormal = defineColour(m_pSkin, 10);
    m_colorMarked = defineColour(m_pSkin, 10);
    m_colorSelected = defineColour(m_pSkin, 2);
    GUI_SKIN::LineInfos *line = m_pSkin->get_skin_line_info(1);
    if (!line)
        return false;
    m_penLine.setWidth(line->width);
    m_penLine.setColor(defineColour(m_pSkin, 9));
    return true;
}

void QCustomTreeStyledItemDelegate::SetBackgroundColors(QColor normal, QColor marked, QColor selected)
{
    m_colorNormal = normal;
    m_colorMarked = marked;
    m_colorSelected = selected;
}

void QCustomTreeStyledItemDelegate::SetFontEx(QFont *font, QColor *text, QColor *textAlt, QColor *textSelected)
{
    // A null argument keeps the current value, so one colour can be changed alone. The values are
    // copied and the pointers are not kept.
    if (font)
        m_font = *font;
    if (text)
        m_colorText = *text;
    if (textAlt)
        m_colorTextAlt = *textAlt;
    if (textSelected)
        m_colorTextSelected = *textSelected;
}

void QCustomTreeStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus;
    const QPalette palette = option.palette;

    // Saved and restored around the background, so that opacity and line pen do not leak into what
    // a derived painter draws afterwards.
    painter->save();
    painter->setOpacity(m_dOpacity);
    painter->setPen(m_penLine);
    QRect fill = opt.rect;
    if (index.column() == 0)
        fill.setLeft(0); // covers the tree's indentation and branch area too
    // Selection wins over the mark: a marked cell shows m_colorSelected while it is selected.
    if (opt.state & QStyle::State_Selected)
        painter->fillRect(fill, m_colorSelected);
    else
        painter->fillRect(fill, index.data(DeviceTreeRole::Marked).toBool() ? m_colorMarked : m_colorNormal);
    // Ruled along opt.rect and not along fill, so in column 0 the line leaves out the indentation
    // that the fill covers.
    painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
    painter->restore();
    if (m_bNoText)
        return;

    const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    QColor pen = palette.color(group, QPalette::Text);
    if (opt.state & QStyle::State_Selected) {
        // The text changes to the highlighted colour only against a strongly coloured highlight. A
        // lightened highlight of saturation 200 with white text (saturation 0) gives 200 > 127 and
        // white is used; a grey highlight gives 0 and the normal text colour stays.
        const QColor lit = palette.color(group, QPalette::Highlight).lighter(160);
        const QColor litText = palette.color(group, QPalette::HighlightedText);
        if (lit.saturation() - litText.saturation() > 127)
            pen = litText;
    }
    painter->save();
    painter->setPen(pen);
    if (opt.icon.isNull()) {
        painter->drawText(opt.rect, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, opt.rect.width()));
    } else {
        // The icon takes 18 px after a 1 px margin, which is why the text starts 19 px in.
        painter->drawPixmap(QRect(opt.rect.left() + 1, opt.rect.top() + 2, 18, 18),
                            opt.icon.pixmap(QSize(18, 18), QIcon::Normal, QIcon::Off));
        const QRect text = opt.rect.adjusted(19, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, opt.rect.width()));
    }
    painter->restore();
}

// --- QDeviceTreeItemDelegate ------------------------------------------------------------------

QDeviceTreeItemDelegate::QDeviceTreeItemDelegate(QTreeView *view, VxContainer *container)
    : QCustomTreeStyledItemDelegate(view, true, container)
{
    setColumeMapper(0);
}

void QDeviceTreeItemDelegate::setColumeMapper(unsigned char)
{
    // The argument has no effect: columns 0 to 9 map to their own numbers, so column 0 gets arrow
    // and status image, and 1 to 9 get padded text.
    m_mapColumeType.clear();
    for (unsigned char column = 0; column < 10; ++column)
        m_mapColumeType.insert(column, column);
}

unsigned char QDeviceTreeItemDelegate::getColumeToType(int column)
{
    const auto key = static_cast<unsigned char>(column);
    auto it = m_mapColumeType.find(key);
    // A lookup here adds the unknown column to the map, so the method cannot be const. paint uses
    // value() with a default instead and reaches the same type without adding.
    if (it == m_mapColumeType.end())
        it = m_mapColumeType.insert(key, 0);
    return it.value();
}

QSize QDeviceTreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
}

void QDeviceTreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = m_pView;
    QStyle *style = m_pView ? m_pView->style() : QApplication::style();
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const bool rtl = opt.direction == Qt::RightToLeft;
    // Moves the content edge (the left one, the right one in a right-to-left layout) inwards.
    auto inset = [rtl](QRect &rect, int by) {
        if (rtl)
            rect.setRight(rect.right() - by);
        else
            rect.setLeft(rect.left() + by);
    };
    // This painter draws the decoration itself: the text rectangle takes back its place.
    if (m_pView && m_pView->header()->logicalIndex(0) == index.column() && opt.decorationSize.width() > 0)
        inset(text, -20);

    painter->save();
    painter->setFont(m_font);
    const bool selected = opt.state & QStyle::State_Selected;
    const QIcon::Mode mode = selected ? QIcon::Selected : QIcon::Normal;

    QStyleOptionViewItem back(opt);
    back.rect = text;
    // Comes before the content because it fills the whole rectangle and would cover anything drawn
    // earlier. The pen set next reaches the texts because drawItemText with NoRole keeps the
    // painter's pen instead of taking a palette colour.
    QCustomTreeStyledItemDelegate::paint(painter, back, index);
    painter->setPen(selected ? m_colorTextSelected : m_colorText);

    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    const unsigned char type = m_mapColumeType.value(static_cast<unsigned char>(index.column()), 0);
    const QFontMetrics metrics(m_font);
    if (type >= 1 && type <= 9) {
        const QString elided = metrics.elidedText(opt.text, opt.textElideMode, text.width() - 5);
        inset(text, 10);
        style->drawItemText(painter, text, alignment, opt.palette, true, elided, QPalette::NoRole);
        painter->restore();
        return;
    }
    // A type above 9 shows the background and the line alone.
    if (type != 0) {
        painter->restore();
        return;
    }
    inset(text, 12);
    int decoration = 0;
    if (!opt.icon.isNull()) {
        inset(text, 4);
        // A row without children skips the arrow but keeps its space, so the labels line up: with
        // a 16 px decoration the content starts 12 + 4 + 16 + 4 = 36 px in.
        if (index.model() && index.model()->hasChildren(index)) {
            const bool open = m_pView && m_pView->isExpanded(index);
            const QPixmap arrow = opt.icon.pixmap(opt.decorationSize, mode, open ? QIcon::On : QIcon::Off);
            style->drawItemPixmap(painter, text, Qt::AlignLeft | Qt::AlignVCenter, arrow);
        }
        decoration = opt.decorationSize.width();
        inset(text, decoration + 4);
    }
    const QVariant image = index.data(DeviceTreeRole::StatusImage);
    // The userType test demands the exact type; a cell holding anything else falls through to its
    // plain text. A missing ImageState reads as 0.
    if (image.canConvert<QTreeStatusImageItem>() && image.userType() == qMetaTypeId<QTreeStatusImageItem>()) {
        QStyleOptionViewItem stateOption(opt);
        stateOption.rect = text;
        image.value<QTreeStatusImageItem>().paintState(
            painter, stateOption, 0, 0, index.data(DeviceTreeRole::ImageState).toInt(), alignment, m_font);
    } else {
        const QString elided = metrics.elidedText(opt.text, opt.textElideMode, text.width() - 10 - decoration);
        style->drawItemText(painter, text, alignment, opt.palette, true, elided, QPalette::NoRole);
    }
    painter->restore();
}

QRect QDeviceTreeItemDelegate::hotSpot(const QStyleOptionViewItem &option) const
{
    // The style is asked where a check box indicator would sit in this cell, 10 px further in, and
    // that square serves as the arrow's area. Its size thus follows the style and not the arrow's
    // pixmap.
    QStyleOptionButton box;
    // Copies just the shared QStyleOption part, such as rectangle, state and direction, because a
    // view item option is no button option.
    box.QStyleOption::operator=(option);
    box.text = QStringLiteral("empty");
    box.rect.setLeft(box.rect.left() + 10);
    QStyle *style = m_pView ? m_pView->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pView);
}

void QDeviceTreeItemDelegate::toggle(const QModelIndex &index) const
{
    if (!m_pView)
        return;
    // The tree keeps a row's expansion on its first cell, whichever cell was clicked.
    const QModelIndex row = index.sibling(index.row(), 0);
    if (m_pView->isExpanded(row))
        m_pView->collapse(row);
    else
        m_pView->expand(row);
}

bool QDeviceTreeItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    if (!model || !(model->flags(index) & Qt::ItemIsEnabled))
        return false;
    // True marks an event as handled, false leaves it to the view. A double click on the arrow
    // arrives as press, release, double click and release: the first press toggles and the rest
    // change nothing.
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    const QPoint at = static_cast<QMouseEvent *>(event)->pos();
    const bool inHotSpot = hotSpot(option).contains(at);
    switch (type) {
    case QEvent::MouseButtonPress:
        // The view still handles the press (selection).
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && getColumeToType(index.column()) == 0
            && inHotSpot)
            toggle(index);
        return false;
    case QEvent::MouseButtonRelease:
        return inHotSpot;
    default:
        if (inHotSpot)
            return false; // the press toggled already
        // Outside the hot spot no press has toggled yet, so the double click does, in any column.
        // Returning true also keeps the tree's own expanding on double click from undoing it.
        toggle(index);
        return true;
    }
}

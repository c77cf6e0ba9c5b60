/*
 * Turns a model index into cells and then into pixels. paint() sends a row that holds an animation
 * to drawAnimate, which lays a label over it, and an ordinary row to drawTree, which takes its
 * rectangles from rowCells and its arrow from arrowFor. rowCells places the parts from left to
 * right, so a wider part shifts whatever follows it. The arrow and badge pixmaps are borrowed
 * pointers and are not deleted here. Editing relies on the base delegate and adds a dark field and
 * an item that stops being editable once its editor is filled.
 */
#include "TreeItemDelegate.h"

#include "TreeItem.h"

#include "Config/GlobalConfig.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

namespace UI {

namespace {

// The colour is written for all three palette groups, so the widget looks the same when it is
// disabled or its window is inactive.
void setSolidBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, widget->backgroundRole(), QBrush(colour));
    widget->setPalette(palette);
}

} // namespace

QPxTreeViewStyledItemDelegate::QPxTreeViewStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_pView(qobject_cast<QTreeView *>(parent))
{
    // Without a skin, or without image 72 in it, the badge pointer stays null until
    // setBadgePixmap, and rowCells lays out a channel row as if it had no number.
    if (GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary())
        if (GUI_SKIN::PixmapImages *images = skin->get_pixmap_image(72))
            m_pBadge = images->image;
}

QPxTreeViewStyledItemDelegate::~QPxTreeViewStyledItemDelegate() = default;

void QPxTreeViewStyledItemDelegate::setArrowICon(QPixmap *collapsed, QPixmap *collapsedSelected, QPixmap *expanded,
                                                 QPixmap *expandedSelected)
{
    m_pArrowCollapsed = collapsed;
    m_pArrowCollapsedSelected = collapsedSelected;
    m_pArrowExpanded = expanded;
    m_pArrowExpandedSelected = expandedSelected;
}

void QPxTreeViewStyledItemDelegate::setIConTextLMargin(int iconMargin, int textMargin)
{
    m_nIconLeftMargin = iconMargin;
    m_nTextLeftMargin = textMargin;
}

// Null as long as setArrowICon has not supplied a pixmap. Selection is read from the view's
// selection model and not from the style option, so rowCells and drawTree get the same arrow for
// the same index.
QPixmap *QPxTreeViewStyledItemDelegate::arrowFor(const QModelIndex &index) const
{
    const bool expanded = m_pView && m_pView->isExpanded(index);
    const bool selected = m_pView && m_pView->selectionModel() && m_pView->selectionModel()->isSelected(index);
    if (expanded)
        return selected ? m_pArrowExpandedSelected : m_pArrowExpanded;
    return selected ? m_pArrowCollapsedSelected : m_pArrowCollapsed;
}

QPxTreeViewStyledItemDelegate::RowCells QPxTreeViewStyledItemDelegate::rowCells(const QStyleOptionViewItem &given,
                                                                                const QModelIndex &index) const
{
    // The copy is filled with the row's text, icon and features by initStyleOption; the tests on
    // features below depend on that step.
    QStyleOptionViewItem option(given);
    initStyleOption(&option, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect r = option.rect;
    const QRect checkRect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);

    RowCells cells;
    QPixmap *arrow = arrowFor(index);
    const int arrowWidth = arrow ? arrow->width() : 0;
    // QRect::right() is left + width - 1, hence the + 1 wherever a next cell starts. A 16 wide
    // arrow at left 0 has right() 15; in other columns the width is 0, right() is left - 1, and
    // the next cell starts at the row's own left edge.
    cells.arrow = QRect(r.left(), r.top(), index.column() == 0 ? arrowWidth : 0, r.height());
    int right = cells.arrow.right();
    if (option.features & QStyleOptionViewItem::HasCheckIndicator) {
        // Built from two corner points: with right 15, margin 2 and an 18 wide indicator the cell
        // runs from x 18 to 35, which is 18 pixels.
        cells.check = QRect(QPoint(right + 1 + m_nCheckLeftMargin, r.top()),
                            QPoint(right + m_nCheckLeftMargin + checkRect.width(), checkRect.bottom()));
        right = cells.check.right();
    }
    const int iconLeft = right + 1 + m_nIconLeftMargin;
    if (option.features & QStyleOptionViewItem::HasDecoration) {
        // The first size the icon lists sets the cell's width; an icon that lists none gets the
        // option's decoration size.
        const QList<QSize> sizes = option.icon.availableSizes(QIcon::Normal, QIcon::Off);
        const QSize size = sizes.isEmpty() ? option.decorationSize : sizes.first();
        cells.icon = QRect(iconLeft, r.top(), size.width(), r.height() < size.height() ? size.height() : r.height());
    } else {
        // A row without an icon still keeps both margins: with right 15 and the defaults the cell
        // covers 16 to 19 and the text starts at 28.
        cells.icon = QRect(right + 1, r.top(), m_nIconLeftMargin, r.height());
    }
    const QVariant number = index.data(kTreeBadgeRole);
    const QVariant sub = index.data(kTreeSubBadgeRole);
    if (m_pBadge && !m_pBadge->isNull() && (number.isValid() || sub.isValid())) {
        // The stored number counts from zero: 0 reads "01" and 11 reads "12". A row holding both
        // roles shows the number.
        cells.badgeText = number.isValid() ? QStringLiteral("%1").arg(number.toUInt() + 1, 2, 10, QLatin1Char('0'))
                                           : QStringLiteral("SUB");
        const int top = textRect.top() + (textRect.height() - m_pBadge->height()) / 2;
        // The badge is placed before the icon cell is widened to include its width; the other way
        // round it would slide right by its own width. drawTree takes that width off again before
        // it paints the icon.
        cells.badge = QRect(cells.icon.right() + 1 + 5, top, m_pBadge->width(), m_pBadge->height());
        cells.icon.setWidth(cells.icon.width() + m_pBadge->width());
    }
    // With default margins, no check box and row left 0, a 16 wide arrow and a 16 wide icon put
    // the icon at 20 to 35, a 20 wide badge at 41 to 60 and the text at 69. Without the badge the
    // text starts at 44.
    const int textLeft = (cells.badge.isValid() ? cells.badge.right() : cells.icon.right()) + 1 + m_nTextLeftMargin;
    cells.text = QRect(textLeft, textRect.top(), textRect.width(), textRect.height());
    return cells;
}

void QPxTreeViewStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (!index.isValid() || !index.model()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (index.data(kTreeAnimateRole).value<QObject *>()) {
        drawAnimate(option, index);
        return;
    }
    drawTree(painter, option, index);
}

void QPxTreeViewStyledItemDelegate::drawAnimate(const QStyleOptionViewItem &given, const QModelIndex &index) const
{
    QStyleOptionViewItem option(given);
    initStyleOption(&option, index);
    if (!m_pView)
        return;
    // Each repaint of the row comes through here, so an existing label is only moved to the row's
    // current rectangle and its animation is not started again.
    if (auto *label = qobject_cast<QLabel *>(m_pView->indexWidget(index))) {
        label->setGeometry(option.rect);
        return;
    }
    QObject *animation = index.data(kTreeAnimateRole).value<QObject *>();
    auto *label = new QLabel;
    setSolidBackground(label, Qt::transparent);
    label->setGeometry(option.rect);
    // Signal and slot are matched by name because the animation is known here only as a QObject.
    // Connecting before "start" lets the label receive a frame sent from within that call.
    connect(animation, SIGNAL(frameChanged(const QPixmap &)), label, SLOT(setPixmap(const QPixmap &)));
    QMetaObject::invokeMethod(animation, "start");
    // The view takes ownership of the label and deletes it when another widget replaces it or the
    // view goes.
    m_pView->setIndexWidget(index, label);
}

void QPxTreeViewStyledItemDelegate::drawTree(QPainter *painter, const QStyleOptionViewItem &given,
                                             const QModelIndex &index) const
{
    QStyleOptionViewItem option(given);
    initStyleOption(&option, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, nullptr);

    QPixmap *arrow = arrowFor(index);
    // With no arrow set the row ends at its background panel; the painter's save has to be undone
    // on this path too.
    if (!arrow) {
        painter->restore();
        return;
    }
    const RowCells cells = rowCells(given, index);
    if (index.column() == 0 && index.model()->hasChildren(index) && !arrow->isNull()) {
        const QPoint at(cells.arrow.left() + (cells.arrow.width() - arrow->width()) / 2,
                        cells.arrow.top() + (cells.arrow.height() - arrow->height()) / 2);
        painter->drawPixmap(at, *arrow);
    }
    if (cells.check.isValid()) {
        QStyleOptionViewItem check(option);
        check.rect = cells.check;
        check.state &= ~QStyle::State_HasFocus;
        // Exactly one of the three check flags may remain, so all are cleared before the one that
        // matches checkState is set.
        check.state &= ~(QStyle::State_Off | QStyle::State_NoChange | QStyle::State_On);
        check.state |= option.checkState == Qt::Checked ? QStyle::State_On
            : option.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                        : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    }
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool selected = option.state & QStyle::State_Selected;
    if (option.features & QStyleOptionViewItem::HasDecoration) {
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : (selected ? QIcon::Selected : QIcon::Normal);
        // An expanded row asks for the icon's On picture, so one icon can carry an open and a
        // closed look.
        const QIcon::State state = (m_pView && m_pView->isExpanded(index)) ? QIcon::On : QIcon::Off;
        QRect iconCell = cells.icon;
        if (cells.badge.isValid())
            iconCell.setWidth(iconCell.width() - cells.badge.width());
        option.icon.paint(painter, iconCell, option.decorationAlignment, mode, state);
    }
    // Disabled is tested first: a disabled row in an inactive window takes the Disabled colours.
    const QPalette::ColorGroup group = !enabled  ? QPalette::Disabled
        : !(option.state & QStyle::State_Active) ? QPalette::Inactive
                                                 : QPalette::Active;
    const QColor pen = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const bool editing = option.state & QStyle::State_Editing;
    if (cells.badge.isValid()) {
        painter->drawPixmap(cells.badge, *m_pBadge);
        QFont font = painter->font();
        font.setPixelSize(10);
        painter->setFont(font);
        painter->setPen(pen);
        painter->drawText(cells.badge, Qt::AlignCenter, cells.badgeText);
    }
    if (!option.text.isEmpty()) {
        if (editing) {
            painter->setPen(option.palette.color(group, QPalette::Text));
            // An outline drawn with drawRect reaches one pixel past the rectangle's width and
            // height, so the box is shrunk by one to stay inside the text cell.
            painter->drawRect(cells.text.adjusted(0, 0, -1, -1));
        }
        // Given a text role, drawItemText takes its colour from the palette and not from the
        // painter's pen, so the colour of a selected row has to be written into a palette copy.
        QPalette palette = option.palette;
        palette.setColor(group, QPalette::Text, pen);
        palette.setColor(group, QPalette::WindowText, pen);
        painter->setPen(pen);
        style->drawItemText(painter, cells.text, int(option.displayAlignment), palette, true, option.text,
                            QPalette::Text);
    }
    painter->restore();
}

QSize QPxTreeViewStyledItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The base measures the width from the content; its height is dropped in favour of the fixed
    // one.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_nRowHeight);
}

QWidget *QPxTreeViewStyledItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                     const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Other kinds of editor, and a null one, fail the cast and are returned as the base made them.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        setSolidBackground(line, Qt::darkGray);
    return editor;
}

void QPxTreeViewStyledItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    // An in-place edit is granted once: the first editor data request ends the item's editability.
    QModelIndex source = index;
    const QAbstractItemModel *model = index.model();
    // Proxies can be stacked and each maps only its own indexes, so the index is mapped before the
    // model moves one step down. If the bottom model is not a QStandardItemModel, no item is
    // changed.
    while (auto *proxy = qobject_cast<const QSortFilterProxyModel *>(model)) {
        source = proxy->mapToSource(source);
        model = proxy->sourceModel();
    }
    if (auto *items = qobject_cast<const QStandardItemModel *>(model))
        if (QStandardItem *item = items->itemFromIndex(source))
            item->setEditable(false);
}

} // namespace UI

/*
 * Keeps device groups as a tree of standard items, each carrying its record in a data role, and
 * shows them with an optional text filter and a painter of its own. The view turns a group into an
 * item by GUID, or by name and GUID, lets the model change it, and maps indexes between the model
 * and the filter where a filter exists. Check marks live in a role of the item, which the painter
 * reads and a mouse release flips. The base view sets up the look and leaves its header null when
 * the skin is lacking, and the derived view then creates no model.
 */
#include "GroupTreeView.h"

#include "CmnSetupTreeHeaderView.h"
#include "Container/VxContainer.h"
#include "SetupRoles.h"
#include "ViewRepaint.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>

namespace {
constexpr int Alignment = Qt::AlignLeft | Qt::AlignVCenter; // 129

// A missing item, or one that holds another kind of record, gives an empty record, so callers need
// to test only the result.
TySpDeviceGroupInfo recordOf(const QStandardItem *item)
{
    return item ? item->data(SetupRole::Record).value<TySpDeviceGroupInfo>() : TySpDeviceGroupInfo();
}

// The result is a plain value, so a default one cannot be told from a stored one; callers have to
// check the type first.
_DEVICE_GROUP_INFO_EX exOf(const QStandardItem *item)
{
    return item ? item->data(SetupRole::Record).value<_DEVICE_GROUP_INFO_EX>() : _DEVICE_GROUP_INFO_EX();
}

// The fifth frame of a skin button image: the skin keeps it as the selected picture.
QPixmap frame(GUI_SKIN::ButtonImages *image, bool fifth)
{
    QPixmap *picture = fifth ? image->selected : image->normal;
    return picture ? *picture : QPixmap();
}
} // namespace

// Stores the closed picture under Off and the open one under On, each in a normal and a selected
// mode. The painter picks by the same pair. Without a skin the icon stays null.
QIcon GroupTreeBranchIcon(VxContainer *container)
{
    QIcon icon;
    GUI_SKIN::CSkinEntry *skin = container ? container->GetSkinEntry() : nullptr;
    if (!skin)
        return icon;
    if (GUI_SKIN::ButtonImages *closed = skin->get_button_image(37)) {
        icon.addPixmap(frame(closed, false), QIcon::Normal, QIcon::Off);
        icon.addPixmap(frame(closed, true), QIcon::Selected, QIcon::Off);
    }
    if (GUI_SKIN::ButtonImages *open = skin->get_button_image(40)) {
        icon.addPixmap(frame(open, false), QIcon::Normal, QIcon::On);
        icon.addPixmap(frame(open, true), QIcon::Selected, QIcon::On);
    }
    return icon;
}

// --- model ---------------------------------------------------------------------------------------

QGroupTreeListModel::QGroupTreeListModel(QObject *parent, int columns, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
    , m_branchIcon(GroupTreeBranchIcon(container))
{
    // Registration by name lets queued signals carry these records.
    qRegisterMetaType<TySpDeviceGroupInfo>("TySpDeviceGroupInfo");
    qRegisterMetaType<_DEVICE_GROUP_INFO_EX>("DEVICE_GROUP_INFO_EX");
}

// Without a check box the role is not set at all and reads as 0, which is unchecked. The caller
// owns the item until it is appended to a parent.
QStandardItem *NewGroupItem(const QString &name, const QVariant &record, const QIcon &branch, bool checkBox)
{
    auto *item = new QStandardItem(name);
    if (checkBox)
        item->setData(0, SetupRole::CheckState);
    item->setData(branch, Qt::DecorationRole);
    item->setData(record, SetupRole::Record);
    item->setData(Alignment, Qt::TextAlignmentRole);
    item->setEditable(false);
    return item;
}

QStandardItem *QGroupTreeListModel::newItem(const QString &name, const QVariant &record) const
{
    return NewGroupItem(name, record, m_branchIcon, showCheckBox);
}

// A parent that is null, has no GUID or is not found puts the group at the top level, so parents
// must be inserted before their children. Duplicates are not looked for: inserting a group twice
// gives two rows.
void QGroupTreeListModel::insertItem(TySpDeviceGroupInfo parent, TySpDeviceGroupInfo group)
{
    if (!group)
        return;
    QStandardItem *parentItem = nullptr;
    if (parent && !parent->strGuid.isEmpty())
        parentItem = findItem(parent);
    if (!parentItem)
        parentItem = invisibleRootItem();
    parentItem->appendRow(newItem(group->strName, QVariant::fromValue(group)));
}

void QGroupTreeListModel::insertItem(_DEVICE_GROUP_INFO_EX parent, _DEVICE_GROUP_INFO_EX item)
{
    QStandardItem *parentItem = parent.strKey.isEmpty() ? nullptr : findItem(parent);
    if (!parentItem)
        parentItem = invisibleRootItem();
    parentItem->appendRow(newItem(item.strName, QVariant::fromValue(item)));
}

// Searches the displayed text of column 0 at every depth. Names need not be unique, so the callers
// also compare a key.
QList<QStandardItem *> QGroupTreeListModel::named(const QString &name) const
{
    return findItems(name, Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive, 0);
}

QStandardItem *QGroupTreeListModel::findItem(TySpDeviceGroupInfo group) const
{
    return group ? findItem(group, group->strName) : nullptr;
}

// The name is separate from the record so that a renamed group can still be found under the text
// its item shows now.
QStandardItem *QGroupTreeListModel::findItem(TySpDeviceGroupInfo group, QString name) const
{
    return group ? FindNamedGroupItem<TySpDeviceGroupInfo>(*this, name, group->strGuid, &_DEVICE_GROUP_INFO::strGuid)
                 : nullptr;
}

QStandardItem *QGroupTreeListModel::findItem(_DEVICE_GROUP_INFO_EX item) const
{
    return findItem(item, item.strName);
}

QStandardItem *QGroupTreeListModel::findItem(_DEVICE_GROUP_INFO_EX wanted, QString name) const
{
    // The type test must come first: an item with another kind of record would read as a default
    // value, whose key could equal an empty wanted key.
    for (QStandardItem *item : named(name))
        if (item->data(SetupRole::Record).canConvert<_DEVICE_GROUP_INFO_EX>() && exOf(item).strKey == wanted.strKey)
            return item;
    return nullptr;
}

// Searches depth first and returns the first match; a child is tested before its own subtree.
// Displayed names play no part, and an item without a matching record type is passed over while
// its children are still searched.
QStandardItem *QGroupTreeListModel::findChildItemEx(QString groupId, QStandardItem *item) const
{
    for (int row = 0; item && row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row, 0);
        const TySpDeviceGroupInfo stored = recordOf(child);
        if (stored && stored->strGuid == groupId)
            return child;
        if (QStandardItem *deeper = findChildItemEx(groupId, child))
            return deeper;
    }
    return nullptr;
}

QStandardItem *QGroupTreeListModel::findItemEx(QString groupId) const
{
    return findChildItemEx(groupId, invisibleRootItem());
}

TySpDeviceGroupInfo QGroupTreeListModel::findChildItem(QString groupId, QStandardItem *item) const
{
    return recordOf(findChildItemEx(groupId, item));
}

TySpDeviceGroupInfo QGroupTreeListModel::findItem(QString groupId) const
{
    return recordOf(findItemEx(groupId));
}

// Writes to out only on success, so the caller's index is unchanged when the answer is false.
bool QGroupTreeListModel::findIitemModel(TySpDeviceGroupInfo group, QModelIndex &out) const
{
    QStandardItem *item = group ? findItemEx(group->strGuid) : nullptr;
    if (!item)
        return false;
    out = item->index();
    return true;
}

bool QGroupTreeListModel::findIitemModel(_DEVICE_GROUP_INFO_EX wanted, QModelIndex &out) const
{
    QStandardItem *item = findItem(wanted);
    if (!item)
        return false;
    out = item->index();
    return true;
}

// The value 2 is the checked state, the same one UpdateItem and the painter's editorEvent store.
// An unknown group counts as unchecked.
bool QGroupTreeListModel::isCheckItem(TySpDeviceGroupInfo group) const
{
    QStandardItem *item = group ? findItemEx(group->strGuid) : nullptr;
    return item && item->data(SetupRole::CheckState).toInt() == 2;
}

bool QGroupTreeListModel::isExistItem(TySpDeviceGroupInfo group) const
{
    return group && findItemEx(group->strGuid);
}

// Looks for the old name together with the new record's GUID, so both records must describe the
// same group. When "Lab" becomes "Office", the item still shows "Lab" at the time of the search.
bool QGroupTreeListModel::UpdateItem(TySpDeviceGroupInfo oldGroup, TySpDeviceGroupInfo newGroup)
{
    if (!oldGroup || !newGroup)
        return false;
    QStandardItem *item = findItem(newGroup, oldGroup->strName);
    if (!item)
        return false;
    // Record and text must change together: findItem searches the text by the record's name and
    // would miss an item whose text was left behind.
    item->setData(QVariant::fromValue(newGroup), SetupRole::Record);
    item->setText(newGroup->strName);
    return true;
}

bool QGroupTreeListModel::UpdateItem(_DEVICE_GROUP_INFO_EX oldGroup, _DEVICE_GROUP_INFO_EX newGroup)
{
    QStandardItem *item = findItem(newGroup, oldGroup.strName);
    if (!item)
        return false;
    item->setData(QVariant::fromValue(newGroup), SetupRole::Record);
    item->setText(newGroup.strName);
    return true;
}

// Finds the item by GUID alone, so the caller need not know the old name.
bool QGroupTreeListModel::UpdateItem(TySpDeviceGroupInfo group)
{
    QStandardItem *item = group ? findItemEx(group->strGuid) : nullptr;
    if (!item)
        return false;
    item->setData(QVariant::fromValue(group), SetupRole::Record);
    item->setText(group->strName);
    return true;
}

// Changes the mark of this one item; parents and children keep theirs, and signalCheckClicked is
// not sent.
bool QGroupTreeListModel::UpdateItem(TySpDeviceGroupInfo group, bool check)
{
    QStandardItem *item = group ? findItemEx(group->strGuid) : nullptr;
    if (!item)
        return false;
    item->setData(check ? 2 : 0, SetupRole::CheckState);
    return true;
}

void QGroupTreeListModel::removeItem(const QModelIndex &index)
{
    if (index.isValid())
        removeRow(index.row(), index.parent());
}

// Removes the rows only. QStandardItemModel::clear would also drop the columns and the header
// captions.
void QGroupTreeListModel::clear()
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

// --- filter --------------------------------------------------------------------------------------

QGroupTreeItemProxyModel::QGroupTreeItemProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

bool QGroupTreeItemProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // A shown group shows its whole subtree.
    if (sourceParent.isValid())
        return true;
    // Only top-level rows reach this test, so a match deeper down does not bring up its top-level
    // group. An empty pattern matches every row, while an invalid one matches none and hides the
    // whole tree.
    const QRegularExpression expression = filterRegularExpression();
    for (int column = 0; column < sourceModel()->columnCount(); ++column) {
        const QModelIndex cell = sourceModel()->index(sourceRow, column, sourceParent);
        if (!cell.isValid())
            return false;
        if (expression.isValid() && expression.match(cell.data().toString()).hasMatch()) {
            // The signal carries a source index, which a receiver must map before using it on the
            // view. The method is const, hence the cast.
            emit const_cast<QGroupTreeItemProxyModel *>(this)->signalExpandIndex(cell, true);
            return true;
        }
    }
    return false;
}

bool QGroupTreeItemProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QSortFilterProxyModel::lessThan(left, right);
}

// --- painter -------------------------------------------------------------------------------------

QGroupTreeItemDelegate::QGroupTreeItemDelegate(QTreeView *view, VxContainer *container, int rowHeight, bool rowLines)
    : QCmnSetupTreeStyledItemDelegate(view, true, container, rowLines)
    , m_nRowHeight(rowHeight)
{ }

// Gives the area a click must hit: the style's indicator in a box that starts 13 pixels into the
// cell. The text only makes it a labelled box for the style and is not painted.
QRect QGroupTreeItemDelegate::checkRect(const QStyleOptionViewItem &option) const
{
    QStyleOptionButton box;
    box.rect = option.rect.adjusted(13, 0, 0, 0);
    box.text = QStringLiteral("Dummy");
    QStyle *style = m_pView ? m_pView->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pView);
}

// The base class paints just the background here, since this painter is built with customDraw on.
// Check box, branch arrow and name are then laid out from left to right by moving the left edge of
// one rectangle.
void QGroupTreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    QStyle *style = m_pView ? m_pView->style() : QApplication::style();
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, m_pView);
    const bool first = m_pView && m_pView->header()->visualIndex(index.column()) == 0;
    // Takes back the tree's indentation and the room for the icon. A text rectangle starting at 40
    // with indentation 10 moves to 30, and with an icon to 14.
    if (first) {
        text.setLeft(text.left() - (m_pView ? m_pView->indentation() : 0));
        if (cell.decorationSize.width() > 0)
            text.setLeft(text.left() - 16);
    }
    painter->save();
    painter->setFont(m_font);
    QCmnSetupTreeStyledItemDelegate::paint(painter, cell, index);
    const bool selected = cell.state & QStyle::State_Selected;
    painter->setPen(selected ? m_text3 : m_text1);
    const QIcon::Mode mode = selected ? QIcon::Selected : QIcon::Normal;
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    if (index.column() == 0) {
        if (showCheckBox) {
            QStyleOptionButton box;
            box.rect = text.adjusted(13, 0, 0, 0);
            box.palette = cell.palette;
            box.palette.setColor(QPalette::WindowText, m_text1);
            box.state = QStyle::State_Enabled
                | (index.data(SetupRole::CheckState).toInt() == 2 ? QStyle::State_On : QStyle::State_Off);
            if (cell.state & QStyle::State_MouseOver)
                box.state |= QStyle::State_MouseOver;
            box.text = QStringLiteral("empty");
            style->drawControl(QStyle::CE_CheckBox, &box, painter, m_pView);
            // Continuing from 14 with an indicator 16 wide, the left edge moves to 14 + 16 + 18 =
            // 48; without a check box it moves to 20.
            text.setLeft(text.left() + style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pView).width() + 18);
        } else {
            text.setLeft(text.left() + 6);
        }
        // Only groups with children get an arrow, but its width is added below for the others too,
        // so names on one level line up.
        if (index.model()->hasChildren(index)) {
            const bool open = m_pView && m_pView->isExpanded(index);
            const QPixmap arrow = cell.icon.pixmap(cell.decorationSize, mode, open ? QIcon::On : QIcon::Off);
            style->drawItemPixmap(painter, text, Qt::AlignLeft | Qt::AlignVCenter, arrow);
        }
        text.setLeft(text.left() + cell.decorationSize.width() + 3);
        const QString shown = QFontMetrics(m_font).elidedText(cell.text, cell.textElideMode, text.width() - 5);
        // NoRole makes the style draw with the pen set above, so the selected and normal text
        // colours take effect.
        style->drawItemText(painter, text, alignment, cell.palette, true, shown, QPalette::NoRole);
    }
    painter->restore();
}

// The height is the same for all rows, which the view's uniform row heights setting requires.
QSize QGroupTreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_nRowHeight);
}

// Flips the mark on release inside the check area. The answer is false even after a flip, so the
// view goes on with its normal handling of the click.
bool QGroupTreeItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    if (!(index.flags() & Qt::ItemIsEnabled) || !showCheckBox || event->type() != QEvent::MouseButtonRelease)
        return false;
    const QPoint at = static_cast<QMouseEvent *>(event)->localPos().toPoint();
    if (!checkRect(option).contains(at))
        return false;
    const bool check = index.data(SetupRole::CheckState).toInt() != 2;
    // The model is changed before the signal, so a receiver that reads it finds the new state.
    // With a filter in use, this model and index are the filter's.
    model->setData(index, check ? 2 : 0, SetupRole::CheckState);
    emit signalCheckClicked(index, check);
    return false;
}

// --- the views' common part ----------------------------------------------------------------------

QGroupTreeViewBase::QGroupTreeViewBase(QWidget *parent, VxContainer *container, int rowHeight, bool checkBoxes,
                                       const QString &caption)
    : QTreeView(parent)
    , m_pContainer(container)
    , m_pSkinEntry(container ? container->GetSkinEntry() : nullptr)
    , m_pVScrollBar(new UI::QPxScrollBar(Qt::Vertical, this))
    , m_pHScrollBar(new UI::QPxScrollBar(Qt::Horizontal, this))
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    setAcceptDrops(false);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // QTreeView then measures one row and uses its height for the rest, so the delegate must not
    // vary the height.
    setUniformRowHeights(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The painter reads this value back to undo the shift.
    setIndentation(10);

    setScrollbarImage();
    // Past this point the skin entry is known to be set. On the early return header and delegate
    // stay null, and the derived view reads the null header as the sign to stop.
    if (!m_pSkinEntry || !m_pSkinEntry->get_skin_line_info(1))
        return;

    m_pHeader = new QCmnSetupTreeHeaderView(this, container, false);
    m_pHeader->SetHeaderStringList({caption});
    m_pHeader->setDefaultSectionSize(rowHeight);
    setHeader(m_pHeader);
    setHorizontalScrollBar(m_pHScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBar(m_pVScrollBar);

    m_pDelegate = new QGroupTreeItemDelegate(this, container, rowHeight, false);
    m_pDelegate->showCheckBox = checkBoxes;
    setItemDelegate(m_pDelegate);
    if (QColor *colour = m_pSkinEntry->get_define_color(10))
        m_viewColor = *colour;
}

void QGroupTreeViewBase::setScrollbarImage()
{
    if (!m_pSkinEntry)
        return;
    UI::SetScrollBarPictures(m_pVScrollBar, m_pSkinEntry, 31, 32, true);
    UI::SetScrollBarPictures(m_pHScrollBar, m_pSkinEntry, 33, 34, true);
}

void QGroupTreeViewBase::RepaintWithSliders()
{
    SetupViews::RepaintWithSliders(this, m_pVScrollBar, m_pHScrollBar, m_pHeader);
}

// Gives column 0 the width beside the scroll bar: a view 260 wide with a visible bar of 8 gives
// 252. An unchanged width ends the call early.
void QGroupTreeViewBase::columnWidthResize()
{
    if (!m_pHeader)
        return;
    int available = width();
    if (verticalScrollBar() && verticalScrollBar()->isVisible())
        available -= verticalScrollBar()->width();
    if (available == m_nLastWidth)
        return;
    m_nLastWidth = available;
    if (!isColumnHidden(0))
        setColumnWidth(0, available);
}

void QGroupTreeViewBase::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        QTreeView::mouseMoveEvent(event);
}

void QGroupTreeViewBase::wheelEvent(QWheelEvent *event)
{
    QTreeView::wheelEvent(event);
    // The fill and the edges are fixed to the viewport, so a scroll needs a full repaint and not
    // just the newly exposed strip.
    viewport()->update();
}

void QGroupTreeViewBase::paintEvent(QPaintEvent *event)
{
    {
        // The block ends this painter before the base class opens its own on the same viewport.
        QPainter painter(viewport());
        painter.fillRect(QRect(QPoint(0, 0), size()), m_viewColor);
    }
    // m_pRows is set by the derived view. While it is null or empty, only the background is
    // painted.
    if (m_pRows && m_pRows->rowCount() > 0)
        QTreeView::paintEvent(event);
    QPainter edges(viewport());
    // Drawn last in the background colour, so the edges cover the outermost pixels of the rows.
    // The bottom edge is left out while the horizontal scroll bar shows.
    edges.setPen(QPen(m_viewColor, 1));
    const int edge = isRightToLeft() ? viewport()->width() - 1 : 0;
    edges.drawLine(edge, 0, edge, viewport()->height() - 1);
    if (!horizontalScrollBar()->isVisible())
        edges.drawLine(0, viewport()->height() - 1, viewport()->width() - 1, viewport()->height() - 1);
}

void QGroupTreeViewBase::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTreeView::resizeEvent(event);
}

void QGroupTreeViewBase::showEvent(QShowEvent *event)
{
    columnWidthResize();
    QTreeView::showEvent(event);
}

void QGroupTreeViewBase::currentChanged(const QModelIndex &current, const QModelIndex &)
{
    // The base's handling (scrolling to the row) is left out on purpose.
    viewport()->update();
    if (!current.isValid())
        return;
    // Reads column 0 whatever column is current. A cell without a record gives no value and no
    // signal.
    if (const std::optional<QString> guid = GroupGuid(current.sibling(current.row(), 0)))
        emit signalCurrentChanged(*guid);
}

// --- view ----------------------------------------------------------------------------------------

QGroupTreeView::QGroupTreeView(QWidget *parent, VxContainer *container, int rowHeight, bool checkBoxes, bool filter)
    : QGroupTreeViewBase(parent, container, rowHeight, checkBoxes, tr("GROUP LIST"))
    , m_nRowHeight(rowHeight)
    , m_bCheckBox(checkBoxes)
    , m_bFilter(filter)
{
    // A null header means the base constructor stopped early. The models then stay null, which is
    // why the methods below test m_pSourceModel.
    if (!m_pHeader)
        return;
    // A parent without the slot gets no notification.
    if (parent && parent->metaObject()->indexOfSlot("slotCheckClicked(QModelIndex,bool)") >= 0)
        connect(m_pDelegate, SIGNAL(signalCheckClicked(QModelIndex, bool)), parent,
                SLOT(slotCheckClicked(QModelIndex, bool)));

    m_pSourceModel = new QGroupTreeListModel(this, 1, container);
    m_pSourceModel->showCheckBox = checkBoxes;
    // Tells the base view which rows to count when painting. It is the source model, so rows
    // hidden by the filter count as well.
    m_pRows = m_pSourceModel;
    if (filter) {
        m_pFilterModel = new QGroupTreeItemProxyModel(this);
        m_pFilterModel->setSourceModel(m_pSourceModel);
        setModel(m_pFilterModel);
    } else {
        setModel(m_pSourceModel);
    }

    GUI_SKIN::ButtonImages *off = m_pSkinEntry->get_button_image(79);
    GUI_SKIN::ButtonImages *on = m_pSkinEntry->get_button_image(80);
    // Without both pictures the tree still has its models and delegate, but keeps its former
    // style, and the connections below are not made.
    if (!off || !on)
        return;
    auto *style = new QFlatStyle(this->style(), this);
    style->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    setStyle(style);
    RepaintWithSliders();
    connect(this, &QTreeView::expanded, this, &QGroupTreeView::slotExpanded);
    connect(this, &QTreeView::collapsed, this, &QGroupTreeView::slotCollapsed);
}

QGroupTreeView::~QGroupTreeView() = default;

// A group hidden by the filter maps to an invalid index. Without a filter the index passes through
// unchanged.
QModelIndex QGroupTreeView::toShown(const QModelIndex &source) const
{
    return m_pFilterModel ? m_pFilterModel->mapFromSource(source) : source;
}

// The model test lets an index that already belongs to the source through, since mapToSource
// accepts only the filter's own.
QModelIndex QGroupTreeView::toSource(const QModelIndex &shown) const
{
    return m_pFilterModel && shown.model() == m_pFilterModel ? m_pFilterModel->mapToSource(shown) : shown;
}

void QGroupTreeView::insertItem(TySpDeviceGroupInfo parent, TySpDeviceGroupInfo group)
{
    if (!m_pSourceModel || !group)
        return;
    m_pSourceModel->insertItem(parent, group);
    // The new row may have brought up the vertical scroll bar, which narrows the column.
    columnWidthResize();
}

void QGroupTreeView::insertItem(_DEVICE_GROUP_INFO_EX parent, _DEVICE_GROUP_INFO_EX item)
{
    if (!m_pSourceModel)
        return;
    m_pSourceModel->insertItem(parent, item);
    columnWidthResize();
}

bool QGroupTreeView::isCheckitem(TySpDeviceGroupInfo group) const
{
    return m_pSourceModel && m_pSourceModel->isCheckItem(group);
}

bool QGroupTreeView::isExistItem(TySpDeviceGroupInfo group) const
{
    return m_pSourceModel && m_pSourceModel->isExistItem(group);
}

void QGroupTreeView::setExpanded(TySpDeviceGroupInfo group, bool expand)
{
    QModelIndex index;
    // The qualified call is needed because this overload hides the one QTreeView has.
    if (m_pSourceModel && m_pSourceModel->findIitemModel(group, index))
        QTreeView::setExpanded(toShown(index), expand);
}

TySpDeviceGroupInfo QGroupTreeView::findItem(QString groupId) const
{
    return m_pSourceModel ? m_pSourceModel->findItem(groupId) : TySpDeviceGroupInfo();
}

// Removes the item's whole subtree and then the item itself, which is deleted, so the caller's
// pointer must not be used afterwards.
bool QGroupTreeView::removeChildItem(QStandardItem *item)
{
    if (!item)
        return false;
    // Counts down because each call removes its row. Of rows 0 to 2, going up would remove row 0,
    // move the others down and skip one.
    for (int row = item->rowCount() - 1; row >= 0; --row) {
        removeChildItem(item->child(row, 0));
    }
    // A top-level item has no parent of its own; its row belongs to the invisible root.
    QStandardItem *parent = item->parent() ? item->parent() : m_pSourceModel->invisibleRootItem();
    parent->removeRow(item->row());
    return true;
}

// Searches by name and GUID, so the record must carry the name the item shows now.
bool QGroupTreeView::removeItem(TySpDeviceGroupInfo group)
{
    QStandardItem *item = m_pSourceModel ? m_pSourceModel->findItem(group) : nullptr;
    if (!item)
        return false;
    return removeChildItem(item);
}

// Removes the current group and answers the GUID of the sibling that takes its place. Of A, B and
// C, removing B at row 1 answers C; removing C answers an empty string, as no sibling follows.
QString QGroupTreeView::removeItem()
{
    const QModelIndex current = toSource(currentIndex());
    QStandardItem *item = m_pSourceModel ? m_pSourceModel->itemFromIndex(current) : nullptr;
    if (!item)
        return QString();
    // Parent and row must be read first, because the item no longer exists after the removal.
    QStandardItem *parent = item->parent() ? item->parent() : m_pSourceModel->invisibleRootItem();
    const int row = item->row();
    removeChildItem(item);
    const TySpDeviceGroupInfo next = recordOf(parent->child(row, 0));
    return next ? next->strGuid : QString();
}

// Reads through the index's own model, so shown and source indexes both work, and any column leads
// to the record in column 0.
TySpDeviceGroupInfo QGroupTreeView::getSelectIndexInfo(QModelIndex index) const
{
    if (!index.isValid())
        return {};
    const QModelIndex cell = index.model()->index(index.row(), 0, index.parent());
    return cell.data(SetupRole::Record).value<TySpDeviceGroupInfo>();
}

TySpDeviceGroupInfo QGroupTreeView::getSelectIndexInfo() const
{
    if (!selectionModel())
        return {};
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    return rows.isEmpty() ? TySpDeviceGroupInfo() : getSelectIndexInfo(rows.first());
}

// The row is a top-level row as shown, so a filter shifts it against the numbers of the source
// model.
TySpDeviceGroupInfo QGroupTreeView::getSelectIndexInfo(int row) const
{
    return model() ? getSelectIndexInfo(model()->index(row, 0)) : TySpDeviceGroupInfo();
}

// The argument is not read; the answer depends on the selection alone. A selected top-level group
// has no parent and gives an empty record.
TySpDeviceGroupInfo QGroupTreeView::getSelectParentIndexInfo(TySpDeviceGroupInfo &) const
{
    if (!selectionModel())
        return {};
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    if (rows.isEmpty() || !rows.first().parent().isValid())
        return {};
    return getSelectIndexInfo(rows.first().parent());
}

// Appends to the caller's list, parents before their children, and returns a copy of it. The
// recursive calls rely on the shared list and ignore the copy.
QList<TySpDeviceGroupInfo> QGroupTreeView::getGroupChildList(QList<TySpDeviceGroupInfo> &list,
                                                             QStandardItem *item) const
{
    for (int row = 0; item && row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row, 0);
        if (const TySpDeviceGroupInfo record = recordOf(child))
            list.append(record);
        getGroupChildList(list, child);
    }
    return list;
}

// Puts the group itself first. For A with children B and C, where B holds D, the order is A, B, D,
// C.
QList<TySpDeviceGroupInfo> QGroupTreeView::getGroupList(TySpDeviceGroupInfo group) const
{
    QList<TySpDeviceGroupInfo> list;
    QStandardItem *item = (m_pSourceModel && group) ? m_pSourceModel->findItemEx(group->strGuid) : nullptr;
    if (!item)
        return list;
    if (const TySpDeviceGroupInfo record = recordOf(item))
        list.append(record);
    return getGroupChildList(list, item);
}

// Reads the source model, so groups hidden by the filter are listed too.
QList<TySpDeviceGroupInfo> QGroupTreeView::getRootGroupList() const
{
    QList<TySpDeviceGroupInfo> list;
    for (int row = 0; m_pSourceModel && row < m_pSourceModel->rowCount(); ++row)
        if (const TySpDeviceGroupInfo record = recordOf(m_pSourceModel->item(row, 0)))
            list.append(record);
    return list;
}

QList<TySpDeviceGroupInfo> QGroupTreeView::getGroupAllList(bool skipFirst)
{
    if (!m_pSourceModel)
        return {};
    return NumberGroupItems(*m_pSourceModel, skipFirst, &_DEVICE_GROUP_INFO::nIndex, &_DEVICE_GROUP_INFO::nParentIndex,
                            &_DEVICE_GROUP_INFO::lstChildGroups);
}

// Whether the group was found is not reported to the caller; the model's answer is dropped here
// and in the other updateItem overloads.
void QGroupTreeView::updateItem(TySpDeviceGroupInfo oldGroup, TySpDeviceGroupInfo newGroup)
{
    if (m_pSourceModel)
        m_pSourceModel->UpdateItem(oldGroup, newGroup);
}

void QGroupTreeView::updateItem(_DEVICE_GROUP_INFO_EX oldGroup, _DEVICE_GROUP_INFO_EX newGroup)
{
    if (m_pSourceModel)
        m_pSourceModel->UpdateItem(oldGroup, newGroup);
}

void QGroupTreeView::updateItem(TySpDeviceGroupInfo group)
{
    if (m_pSourceModel)
        m_pSourceModel->UpdateItem(group);
}

void QGroupTreeView::updateItem(TySpDeviceGroupInfo group, bool check)
{
    if (m_pSourceModel)
        m_pSourceModel->UpdateItem(group, check);
}

void QGroupTreeView::setCurrentItem(TySpDeviceGroupInfo group)
{
    QModelIndex index;
    if (!m_pSourceModel || !m_pSourceModel->findIitemModel(group, index))
        return;
    // Setting the index leads to currentChanged and so to signalCurrentChanged, just as a click
    // would. A group that is already current is left alone.
    const QModelIndex shown = toShown(index);
    if (shown != currentIndex())
        setCurrentIndex(shown);
}

// Counts the top-level rows of the source, including hidden ones, so with a filter it can exceed
// the rows getSelectIndexInfo can reach by number.
int QGroupTreeView::getRowCount() const
{
    return m_pSourceModel ? m_pSourceModel->rowCount() : 0;
}

void QGroupTreeView::SetBackgroundColor(QColor color)
{
    m_viewColor = color;
    viewport()->update();
}

// A top-level index has depth 0, its child 1 and its grandchild 2.
int QGroupTreeView::GetModelDepth(QAbstractItemModel *, const QModelIndex &index)
{
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return depth;
}

// The text is used as a regular expression, not literally: "lab|office" finds either word, in
// upper or lower case. Without a filter model the call does nothing.
void QGroupTreeView::slotKeyboardSearch(QString search)
{
    if (m_pFilterModel)
        m_pFilterModel->setFilterRegularExpression(
            QRegularExpression(search, QRegularExpression::CaseInsensitiveOption));
}

// Keeps "no record" apart from a record with an empty GUID: the base view stays silent for the
// first and sends its signal for the second.
std::optional<QString> QGroupTreeView::GroupGuid(const QModelIndex &cell) const
{
    if (const TySpDeviceGroupInfo record = cell.data(SetupRole::Record).value<TySpDeviceGroupInfo>())
        return record->strGuid;
    return std::nullopt;
}

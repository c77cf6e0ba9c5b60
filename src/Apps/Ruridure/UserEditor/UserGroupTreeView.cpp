/*
 * Shows user groups as a tree whose items carry the shared record of their group under
 * SetupRole::Record, and finds, updates, removes and lists groups through those records. The model
 * owns the items and offers two lookups, one by name and guid and one by guid alone. The view
 * forwards changes to it and answers which group is selected, current or below another. Parents
 * have to be inserted before their children, since a row gets its place at the moment it is
 * inserted.
 */
#include "UserGroupTreeView.h"

#include "SetupKit/Views/SetupRoles.h"
#include "Widgets/FlatStyle.h"

namespace {
constexpr int RowHeight = 33;

// A null item, or one without a record such as the model's invisible root, gives a null pointer,
// so callers can test the result alone.
TySpUserGroupInfo recordOf(const QStandardItem *item)
{
    return item ? item->data(SetupRole::Record).value<TySpUserGroupInfo>() : TySpUserGroupInfo();
}
} // namespace

// --- model ---------------------------------------------------------------------------------------

QUserGroupTreeListModel::QUserGroupTreeListModel(QObject *parent, int columns, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_branchIcon(GroupTreeBranchIcon(container))
{
    qRegisterMetaType<TySpUserGroupInfo>("TySpUserGroupInfo");
}

void QUserGroupTreeListModel::insertItem(TySpUserGroupInfo parent, TySpUserGroupInfo group)
{
    if (!group)
        return;
    QStandardItem *parentItem = nullptr;
    // A parent that is null, has an empty guid or is not in the tree yet puts the group at the top
    // level, and inserting that parent later does not move it.
    if (parent && !parent->guid.isEmpty())
        parentItem = findItem(parent);
    if (!parentItem)
        parentItem = invisibleRootItem();
    parentItem->appendRow(NewGroupItem(group->user_group_name, QVariant::fromValue(group), m_branchIcon, false));
}

bool QUserGroupTreeListModel::UpdateItem(TySpUserGroupInfo previous, TySpUserGroupInfo group)
{
    if (!group)
        return false;
    // The item still shows the old name, so a rename from "A" to "B" is looked up as "A" with the
    // guid of the new record. This needs `previous` to be a separate record that still holds the
    // old name; without one, the guid alone decides.
    QStandardItem *item = previous ? findItem(group, previous->user_group_name) : findItemEx(group);
    if (!item)
        return false;
    item->setData(QVariant::fromValue(group), SetupRole::Record);
    item->setText(group->user_group_name);
    return true;
}

QStandardItem *QUserGroupTreeListModel::findItem(TySpUserGroupInfo group) const
{
    return group ? findItem(group, group->user_group_name) : nullptr;
}

QStandardItem *QUserGroupTreeListModel::findItem(TySpUserGroupInfo group, QString name) const
{
    return group ? FindNamedGroupItem<TySpUserGroupInfo>(*this, name, group->guid, &tagUserGroupStruct::guid) : nullptr;
}

// The group must not be null; findItemEx checks that. With top-level rows A and B, where B holds
// C, the visit order is B, C, A, so if a guid occurs twice among siblings the lower row wins. A
// null item simply ends the search.
QStandardItem *QUserGroupTreeListModel::findChildItemEx(QStandardItem *item, TySpUserGroupInfo group) const
{
    // From the last row to the first, each item before its descendants.
    for (int row = item ? item->rowCount() - 1 : -1; row >= 0; --row) {
        QStandardItem *child = item->child(row, 0);
        const TySpUserGroupInfo stored = recordOf(child);
        if (stored && stored->guid == group->guid)
            return child;
        if (QStandardItem *deeper = findChildItemEx(child, group))
            return deeper;
    }
    return nullptr;
}

QStandardItem *QUserGroupTreeListModel::findItemEx(TySpUserGroupInfo group) const
{
    return group ? findChildItemEx(invisibleRootItem(), group) : nullptr;
}

// True means only that a group was given. If it is not in the tree, the result is still true and
// the index is invalid.
bool QUserGroupTreeListModel::findIitemModel(TySpUserGroupInfo group, QModelIndex &index) const
{
    if (!group)
        return false;
    QStandardItem *item = findItemEx(group);
    index = item ? item->index() : QModelIndex();
    return true;
}

// --- view ----------------------------------------------------------------------------------------

QUserGroupTreeView::QUserGroupTreeView(QWidget *parent, VxContainer *container)
    : QGroupTreeViewBase(parent, container, RowHeight, false, tr("GROUP LIST"))
{
    // Without a header the view stays without a model, which is why the methods below test
    // m_pModel first.
    if (!m_pHeader)
        return;
    m_pModel = new QUserGroupTreeListModel(this, 1, container);
    m_pRows = m_pModel;
    setModel(m_pModel);
    setStyle(new QFlatStyle(style(), this));
    RepaintWithSliders();
    connect(this, &QTreeView::expanded, this, &QUserGroupTreeView::slotExpanded);
    connect(this, &QTreeView::collapsed, this, &QUserGroupTreeView::slotCollapsed);
}

void QUserGroupTreeView::insertItem(TySpUserGroupInfo parent, TySpUserGroupInfo group)
{
    if (!m_pModel || !group)
        return;
    m_pModel->insertItem(parent, group);
    columnWidthResize();
}

void QUserGroupTreeView::updateItem(TySpUserGroupInfo previous, TySpUserGroupInfo group)
{
    if (m_pModel)
        m_pModel->UpdateItem(previous, group);
}

// Takes the row's whole subtree out with it. Other holders of the shared records keep them alive.
void QUserGroupTreeView::removeItem()
{
    const QModelIndex current = currentIndex();
    if (!m_pModel || !current.isValid())
        return;
    const QModelIndex cell = current.sibling(current.row(), 0);
    m_pModel->removeRow(cell.row(), cell.parent());
}

void QUserGroupTreeView::setCurrentItem(TySpUserGroupInfo group)
{
    QModelIndex index;
    // A group that is not in the tree yields an invalid index, which clears the current row; a
    // null group leaves it as it is. Skipping an equal index avoids selecting the same row again.
    if (m_pModel && m_pModel->findIitemModel(group, index) && index != currentIndex())
        setCurrentIndex(index);
}

TySpUserGroupInfo QUserGroupTreeView::getSelectIndexInfo() const
{
    if (!selectionModel())
        return {};
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    return rows.isEmpty() ? TySpUserGroupInfo() : rows.first().data(SetupRole::Record).value<TySpUserGroupInfo>();
}

// Goes by the current index, not the selection, so it can return a group while getSelectIndexInfo
// returns null.
TySpUserGroupInfo QUserGroupTreeView::currentGroup() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.sibling(current.row(), 0).data(SetupRole::Record).value<TySpUserGroupInfo>()
                             : TySpUserGroupInfo();
}

// Walks from the first row down, so with a duplicate guid it returns the first match in tree
// order, whereas findItemEx searches from the last row. Each call builds the full list.
TySpUserGroupInfo QUserGroupTreeView::groupOf(const QString &guid) const
{
    QList<TySpUserGroupInfo> all;
    if (m_pModel)
        getGroupChildList(all, m_pModel->invisibleRootItem());
    for (const TySpUserGroupInfo &group : qAsConst(all)) {
        if (group->guid == guid)
            return group;
    }
    return TySpUserGroupInfo();
}

// Appends the item's own record, then its descendants depth first, so a parent comes before its
// children. The item must not be null. A child without a record is skipped together with
// everything below it.
void QUserGroupTreeView::getGroupChildList(QList<TySpUserGroupInfo> &list, QStandardItem *item) const
{
    if (const TySpUserGroupInfo self = recordOf(item))
        list.append(self);
    for (int row = 0; row < item->rowCount(); ++row)
        if (recordOf(item->child(row, 0)))
            getGroupChildList(list, item->child(row, 0));
}

// The group itself comes first in the result, followed by its descendants; a group that is not
// found gives an empty list.
QList<TySpUserGroupInfo> QUserGroupTreeView::getGroupList(TySpUserGroupInfo group) const
{
    QList<TySpUserGroupInfo> list;
    if (QStandardItem *item = m_pModel ? m_pModel->findItem(group) : nullptr)
        getGroupChildList(list, item);
    return list;
}

QList<TySpUserGroupInfo> QUserGroupTreeView::getGroupAllList(bool skipFirst)
{
    if (!m_pModel)
        return {};
    // The member pointers tell the shared helper which fields of this record type hold the index,
    // the parent's index and the children.
    return NumberGroupItems(*m_pModel, skipFirst, &tagUserGroupStruct::user_group_index,
                            &tagUserGroupStruct::parent_user_group_index, &tagUserGroupStruct::child_groups);
}

// An empty optional means the cell has no record, which keeps it apart from a group whose guid is
// an empty string.
std::optional<QString> QUserGroupTreeView::GroupGuid(const QModelIndex &cell) const
{
    if (const TySpUserGroupInfo group = cell.data(SetupRole::Record).value<TySpUserGroupInfo>())
        return group->guid;
    return std::nullopt;
}

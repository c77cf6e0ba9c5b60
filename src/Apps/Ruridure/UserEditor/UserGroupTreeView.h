#pragma once

// The user-group tree of the users page: one column "GROUP LIST", one item per group holding the
// page's shared group record (role 266), child groups as child items. Lookups "by name" first
// match the shown text, so a record renamed before its item is not found that way; the "Ex" lookups
// compare the guid alone. getGroupAllList is the one call that writes into the records (numbers and
// child lists). GUI thread only.
#include "Policy/UserGroupStruct.h"
#include "SetupKit/Views/GroupTreeView.h"

#include <QIcon>
#include <QStandardItemModel>

class VxContainer;

class QUserGroupTreeListModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QUserGroupTreeListModel(QObject *parent, int columns, VxContainer *container);

    void insertItem(TySpUserGroupInfo parent, TySpUserGroupInfo group);
    bool UpdateItem(TySpUserGroupInfo previous, TySpUserGroupInfo group);
    QStandardItem *findItem(TySpUserGroupInfo group) const;
    QStandardItem *findItem(TySpUserGroupInfo group, QString name) const;
    QStandardItem *findItemEx(TySpUserGroupInfo group) const;
    QStandardItem *findChildItemEx(QStandardItem *item, TySpUserGroupInfo group) const;
    bool findIitemModel(TySpUserGroupInfo group, QModelIndex &index) const;

private:
    QIcon m_branchIcon;
};

class QUserGroupTreeView : public QGroupTreeViewBase
{
    Q_OBJECT
public:
    QUserGroupTreeView(QWidget *parent, VxContainer *container);

    void insertItem(TySpUserGroupInfo parent, TySpUserGroupInfo group);
    void updateItem(TySpUserGroupInfo previous, TySpUserGroupInfo group);
    void removeItem();
    void setCurrentItem(TySpUserGroupInfo group);
    TySpUserGroupInfo getSelectIndexInfo() const;
    // The group of the current row. A mouse click makes its row current before it selects it: the
    // current row is the one the page's buttons act on.
    TySpUserGroupInfo currentGroup() const;
    // The group whose guid is `guid`, wherever it hangs; null when the tree has none.
    TySpUserGroupInfo groupOf(const QString &guid) const;
    // The group and everything below it, in pre-order; numbers untouched.
    QList<TySpUserGroupInfo> getGroupList(TySpUserGroupInfo group) const;
    // Every group in pre-order, renumbered 1, 2, ... with parents' new numbers and rebuilt child lists.
    QList<TySpUserGroupInfo> getGroupAllList(bool skipFirst);

    QUserGroupTreeListModel *sourceModel() const { return m_pModel; }

private slots:
    void slotExpanded(QModelIndex) { viewport()->update(); }
    void slotCollapsed(QModelIndex) { viewport()->update(); }

protected:
    std::optional<QString> GroupGuid(const QModelIndex &cell) const override;

private:
    void getGroupChildList(QList<TySpUserGroupInfo> &list, QStandardItem *item) const;

    QUserGroupTreeListModel *m_pModel = nullptr;
};

#pragma once

// The user-group tree of the users page: one column "GROUP LIST", one item per group holding the
// page's shared group record (role 266), child groups as child items. Lookups "by name" first
// match the shown text, so a record renamed before its item is not found that way; the "Ex" lookups
// compare the guid alone. getGroupAllList is the one call that writes into the records (numbers and
// child lists). GUI thread only.
#include "Policy/UserGroupStruct.h"

#include <QColor>
#include <QIcon>
#include <QStandardItemModel>
#include <QTreeView>

class QCmnSetupTreeHeaderView;
class QGroupTreeItemDelegate;
class VxContainer;
namespace UI {
class QPxScrollBar;
}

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

class QUserGroupTreeView : public QTreeView
{
    Q_OBJECT
public:
    QUserGroupTreeView(QWidget *parent, VxContainer *container);

    void insertItem(TySpUserGroupInfo parent, TySpUserGroupInfo group);
    void updateItem(TySpUserGroupInfo previous, TySpUserGroupInfo group);
    void removeItem();
    void setCurrentItem(TySpUserGroupInfo group);
    TySpUserGroupInfo getSelectIndexInfo() const;
    // The group and everything below it, in pre-order; numbers untouched.
    QList<TySpUserGroupInfo> getGroupList(TySpUserGroupInfo group) const;
    // Every group in pre-order, renumbered 1, 2, ... with parents' new numbers and rebuilt child lists.
    QList<TySpUserGroupInfo> getGroupAllList(bool skipFirst);
    void columnWidthResize();

    QUserGroupTreeListModel *sourceModel() const { return m_pModel; }

signals:
    void signalCurrentChanged(QString sGuid);

private slots:
    void slotExpanded(QModelIndex) { viewport()->update(); }
    void slotCollapsed(QModelIndex) { viewport()->update(); }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void getGroupChildList(QList<TySpUserGroupInfo> &list, QStandardItem *item) const;
    void getGroupChildList(QList<TySpUserGroupInfo> &list, QStandardItem *item, int &next);

    VxContainer *m_pContainer;
    UI::QPxScrollBar *m_pVScrollBar;
    UI::QPxScrollBar *m_pHScrollBar;
    QCmnSetupTreeHeaderView *m_pHeader = nullptr;
    QGroupTreeItemDelegate *m_pDelegate = nullptr;
    QUserGroupTreeListModel *m_pModel = nullptr;
    int m_nLastWidth = 0;
    QColor m_viewColor;
};

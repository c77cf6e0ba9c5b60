#pragma once

// The device-group tree: one column "GROUP LIST", one item per group holding the shared group
// record (role 266), child groups as child items. Lookups by id compare exactly; the lookups "by
// name and id" first match the shown name, so an item whose name no longer matches its record is
// not found that way. The tree never creates or frees a record; getGroupAllList is the one
// operation that writes into records (numbering and child lists). GUI thread only.
#include "CmnSetupTreeStyledItemDelegate.h"
#include "Device/DeviceGroupInfo.h"
#include "SetupRoles.h"

#include <QColor>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <optional>

class QCmnSetupTreeHeaderView;
class VxContainer;
namespace UI {
class QPxScrollBar;
}

// The branch arrow of a group item, closed and open, normal and selected (skin buttons 37 and 40);
// empty without the skin.
QIcon GroupTreeBranchIcon(VxContainer *container);

// A new group item: `name` shown, `record` under role 266, the branch arrow, left-aligned, not
// editable; with `checkBox` an unchecked box (role 257).
QStandardItem *NewGroupItem(const QString &name, const QVariant &record, const QIcon &branch, bool checkBox);

// The item of `model` shown as `name` (exactly, at any depth) whose record, a shared pointer of
// type Record under role 266, holds `guid` in `guidField`; null when there is none.
template<class Record, class Struct>
QStandardItem *FindNamedGroupItem(const QStandardItemModel &model, const QString &name, const QString &guid,
                                  QString Struct::*guidField)
{
    const Qt::MatchFlags exact = Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive;
    for (QStandardItem *item : model.findItems(name, exact, 0)) {
        const Record stored = item->data(SetupRole::Record).template value<Record>();
        if (stored && stored.data()->*guidField == guid)
            return item;
    }
    return nullptr;
}

// Every group of `model` in pre-order, the first top-level row and its subtree left out with
// `skipFirst`: numbered 1, 2, ... in that order in `index`, each pointing to its parent's number
// in `parentIndex` (0 at the top), and each parent's `children` rebuilt from the tree, since what
// the hub or an earlier call put there would keep groups moved away or removed. Records are
// shared pointers of type Record under role 266; an item without one passes its children on as
// top-level groups.
template<class Record, class Struct, class Index>
QList<Record> NumberGroupItems(const QStandardItemModel &model, bool skipFirst, Index Struct::*index,
                               Index Struct::*parentIndex, QList<Record> Struct::*children)
{
    const auto recordOf = [](const QStandardItem *item) {
        return item ? item->data(SetupRole::Record).template value<Record>() : Record();
    };
    QList<QStandardItem *> tops;
    for (int row = skipFirst ? 1 : 0; row < model.rowCount(); ++row)
        tops << model.item(row, 0);
    for (QList<QStandardItem *> pending = tops; !pending.isEmpty();) {
        QStandardItem *item = pending.takeLast();
        if (const Record record = recordOf(item))
            (record.data()->*children).clear();
        for (int row = 0; row < item->rowCount(); ++row)
            pending << item->child(row, 0);
    }
    QList<Record> list;
    Index next = 1;
    QList<QStandardItem *> pending(tops.crbegin(), tops.crend());
    while (!pending.isEmpty()) {
        QStandardItem *item = pending.takeLast();
        if (const Record record = recordOf(item)) {
            const Record parent = recordOf(item->parent());
            record.data()->*parentIndex = parent ? parent.data()->*index : 0;
            record.data()->*index = next++;
            if (!list.contains(record))
                list << record;
            if (parent && !(parent.data()->*children).contains(record))
                parent.data()->*children << record;
        }
        for (int row = item->rowCount() - 1; row >= 0; --row)
            pending << item->child(row, 0);
    }
    return list;
}

// The lighter item record of a tree that holds only a key and a name.
struct _DEVICE_GROUP_INFO_EX
{
    QString strKey;
    QString strName;
};
Q_DECLARE_METATYPE(_DEVICE_GROUP_INFO_EX)

class QGroupTreeListModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QGroupTreeListModel(QObject *parent, int columns, VxContainer *container);

    void insertItem(TySpDeviceGroupInfo parent, TySpDeviceGroupInfo group);
    void insertItem(_DEVICE_GROUP_INFO_EX parent, _DEVICE_GROUP_INFO_EX item);
    QStandardItem *findItem(TySpDeviceGroupInfo group) const;
    QStandardItem *findItem(TySpDeviceGroupInfo group, QString name) const;
    QStandardItem *findItem(_DEVICE_GROUP_INFO_EX item) const;
    QStandardItem *findItem(_DEVICE_GROUP_INFO_EX item, QString name) const;
    QStandardItem *findItemEx(QString groupId) const;
    QStandardItem *findChildItemEx(QString groupId, QStandardItem *item) const;
    TySpDeviceGroupInfo findItem(QString groupId) const;
    TySpDeviceGroupInfo findChildItem(QString groupId, QStandardItem *item) const;
    bool findIitemModel(TySpDeviceGroupInfo group, QModelIndex &out) const;
    bool findIitemModel(_DEVICE_GROUP_INFO_EX item, QModelIndex &out) const;
    bool isCheckItem(TySpDeviceGroupInfo group) const;
    bool isExistItem(TySpDeviceGroupInfo group) const;
    bool isExistItem(_DEVICE_GROUP_INFO_EX) const { return false; }
    bool UpdateItem(TySpDeviceGroupInfo oldGroup, TySpDeviceGroupInfo newGroup);
    bool UpdateItem(_DEVICE_GROUP_INFO_EX oldGroup, _DEVICE_GROUP_INFO_EX newGroup);
    bool UpdateItem(TySpDeviceGroupInfo group);
    bool UpdateItem(TySpDeviceGroupInfo group, bool check);
    void removeItem(const QModelIndex &index);
    void clear();

    bool showCheckBox = false;

private:
    QStandardItem *newItem(const QString &name, const QVariant &record) const;
    QList<QStandardItem *> named(const QString &name) const;

    VxContainer *m_pContainer;
    QIcon m_branchIcon;
};

class QGroupTreeItemProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QGroupTreeItemProxyModel(QObject *parent);

signals:
    void signalExpandIndex(QModelIndex index, bool expand);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

class QGroupTreeItemDelegate : public QCmnSetupTreeStyledItemDelegate
{
    Q_OBJECT
public:
    QGroupTreeItemDelegate(QTreeView *view, VxContainer *container, int rowHeight, bool rowLines);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    bool showCheckBox = false;

signals:
    void signalCheckClicked(QModelIndex selectIndex, bool bCheck);

private:
    QRect checkRect(const QStyleOptionViewItem &option) const;
    int m_nRowHeight;
};

// What the device-group tree and the user-group tree share as views: the flags, palette and
// skinned scroll bars; with the skin's frame line the one-column header, the group painter and
// the view colour (without it no header, and the tree makes no model); the column filling the
// width; the background and edge painting; the current group's guid. Records, models and
// look-ups are each tree's own.
class QGroupTreeViewBase : public QTreeView
{
    Q_OBJECT
public:
    void columnWidthResize();
    void setScrollbarImage();

signals:
    void signalCurrentChanged(QString guid);

protected:
    // `caption` is the header's text, translated in the tree's own context.
    QGroupTreeViewBase(QWidget *parent, VxContainer *container, int rowHeight, bool checkBoxes, const QString &caption);

    // The guid of the group on `cell`'s row (column 0); nothing for a row without a record.
    virtual std::optional<QString> GroupGuid(const QModelIndex &cell) const = 0;
    // Call once the model is set: the sliders repaint the viewport and the header.
    void RepaintWithSliders();

    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry;
    UI::QPxScrollBar *m_pVScrollBar;
    UI::QPxScrollBar *m_pHScrollBar;
    QCmnSetupTreeHeaderView *m_pHeader = nullptr;
    QGroupTreeItemDelegate *m_pDelegate = nullptr;
    QStandardItemModel *m_pRows = nullptr; // the tree's own rows (the tree sets it); none or empty: no tree painted
    QColor m_viewColor;

private:
    int m_nLastWidth = 0;
};

class QGroupTreeView : public QGroupTreeViewBase
{
    Q_OBJECT
public:
    QGroupTreeView(QWidget *parent, VxContainer *container, int rowHeight, bool checkBoxes, bool filter);
    ~QGroupTreeView() override;

    void insertItem(TySpDeviceGroupInfo parent, TySpDeviceGroupInfo group);
    void insertItem(_DEVICE_GROUP_INFO_EX parent, _DEVICE_GROUP_INFO_EX item);
    bool isCheckitem(TySpDeviceGroupInfo group) const;
    bool isExistItem(TySpDeviceGroupInfo group) const;
    void setExpanded(TySpDeviceGroupInfo group, bool expand);
    TySpDeviceGroupInfo findItem(QString groupId) const;
    bool removeItem(TySpDeviceGroupInfo group);
    QString removeItem();
    bool removeChildItem(QStandardItem *item);
    TySpDeviceGroupInfo getSelectIndexInfo(QModelIndex index) const;
    TySpDeviceGroupInfo getSelectIndexInfo() const;
    TySpDeviceGroupInfo getSelectIndexInfo(int row) const;
    TySpDeviceGroupInfo getSelectParentIndexInfo(TySpDeviceGroupInfo &) const;
    QList<TySpDeviceGroupInfo> getGroupList(TySpDeviceGroupInfo group) const;
    QList<TySpDeviceGroupInfo> getRootGroupList() const;
    QList<TySpDeviceGroupInfo> getGroupAllList(bool skipFirst);
    QList<TySpDeviceGroupInfo> getGroupChildList(QList<TySpDeviceGroupInfo> &list, QStandardItem *item) const;
    void updateItem(TySpDeviceGroupInfo oldGroup, TySpDeviceGroupInfo newGroup);
    void updateItem(_DEVICE_GROUP_INFO_EX oldGroup, _DEVICE_GROUP_INFO_EX newGroup);
    void updateItem(TySpDeviceGroupInfo group);
    void updateItem(TySpDeviceGroupInfo group, bool check);
    void setCurrentItem(TySpDeviceGroupInfo group);
    int getRowCount() const;
    void setCurrentRow(int) { }
    void autoResize() { columnWidthResize(); }
    void SetBackgroundColor(QColor color);
    static int GetModelDepth(QAbstractItemModel *model, const QModelIndex &index);

    QGroupTreeListModel *sourceModel() const { return m_pSourceModel; }

private slots:
    void slotExpanded(QModelIndex) { }
    void slotCollapsed(QModelIndex) { }
    void slotKeyboardSearch(QString search);

protected:
    std::optional<QString> GroupGuid(const QModelIndex &cell) const override;

private:
    QModelIndex toShown(const QModelIndex &source) const;
    QModelIndex toSource(const QModelIndex &shown) const;

    int m_nRowHeight;
    bool m_bCheckBox;
    bool m_bFilter;
    QGroupTreeListModel *m_pSourceModel = nullptr;
    QGroupTreeItemProxyModel *m_pFilterModel = nullptr;
};

#pragma once

// The common base of the side panel's content views: the filter proxy over the view's item model
// (the tree's own or a model shared by every tree of its kind), the skinned look, the count the
// section header shows, the operator messages, and the rules every drop into a tree follows.
#include "TreeItem.h"

#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Widgets/PxTreeView.h"

#include <QList>

#include <functional>

class VxContainer;

namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

class QPxLabel;
class QPxToolBoxHeader;
class QPxTreeViewStyledItemDelegate;

class PxSideContentView : public QPxTreeView
{
    Q_OBJECT

public:
    static constexpr int KindRole = kTreeKindRole;
    static constexpr int RecordRole = kTreeRecordRole;
    enum ItemKind {
        KindGroup = TREE_DATA_DEVICE_GROUP,
        KindDevice = TREE_DATA_DEVICE,
        KindChannel = TREE_DATA_CHANNEL
    };

    // With a null model the view makes a model of its own.
    PxSideContentView(QWidget *parent, VxContainer *container, QPxTreeItemModel *model = nullptr);

    // The header is kept for the side panel only; the count goes to the label it hands over.
    void setToolBoxHeader(QPxToolBoxHeader *header) { m_pHeader = header; }
    QPxToolBoxHeader *toolBoxHeader() const { return m_pHeader; }
    void setCountLabel(QPxLabel *label);
    QPxTreeItemModel *itemModel() const { return m_pModel; }
    QPxTreeItemProxyModel *proxyModel() const { return m_pProxy; }
    // The number the header shows; 0 shows an empty count.
    virtual int headerCount() const { return 0; }
    // Reads the hub again.
    virtual void reload() { }
    bool isEditMode() const { return m_bEditBtnSelected; }

    // Operator messages go through this hook when one is set (and it answers true), so that
    // tests can read them instead of a modal box.
    using MessageHook = std::function<bool(int icon, const QString &text)>;
    static void setMessageHook(MessageHook hook);

public slots:
    virtual void slotHeaderButtonClicked(const QString &name);
    void updateHeaderCount();

protected:
    // Drops are taken only in edit mode from a logged-in user of permission level 0.
    bool dropsAllowed() const;
    // The model's item behind a view (proxy) index, or null.
    QStandardItem *itemAt(const QModelIndex &viewIndex) const;
    QStandardItem *itemAtPoint(const QPoint &pos) const;
    // Where a drop at pos lands: on a row, above or below it, or the empty area.
    enum DropPlace { DropOnItem, DropAbove, DropBelow, DropOnViewport };
    DropPlace dropPlaceAt(const QPoint &pos, QStandardItem **target) const;
    // Where rows dropped at `place` of `target` land: its last child row, or the row above or below
    // it. False when `target` is one of `items` or below one (rows may lag the records).
    static bool dropLanding(const QList<QStandardItem *> &items, QStandardItem *target, DropPlace place,
                            QStandardItem **parent, int *row);
    // Takes the items out of their parents and inserts them, in order, under parent from row on
    // (null parent: the top level); rows keep every role and their connections.
    void moveItems(const QList<QStandardItem *> &items, QStandardItem *parent, int row);
    // The same for the top rows of a drag only (those no other dragged row holds): a row moves
    // with its children.
    void moveTopRows(const QList<QStandardItem *> &items, QStandardItem *parent, int row);
    // Drags carry the model's drag data only; the rows are moved by the tree's own drop handler,
    // never removed by the view after the drag.
    void startDrag(Qt::DropActions supportedActions) override;
    // A row that waits for its device's first status (disabled) can still be dragged onto a tile,
    // which connects it; the view itself starts drags of selected rows only.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void notePress(const QMouseEvent *event);
    void startDragOf(const QModelIndexList &sources, Qt::DropActions supportedActions);
    void showMessage(int icon, const QString &text);
    // The skin's look of the trees; deviceColours picks the device tree's colour set.
    void applySkinLook(bool deviceColours);
    // The open rows, each by the texts of its row and its parents, and opening them again after
    // the rows were made anew: a reload (after Setup, at a login) keeps what the operator opened.
    // The view does it by itself around a reset of its model.
    QStringList expandedRowKeys() const;
    void expandRowKeys(const QStringList &keys);

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QPxToolBoxHeader *m_pHeader = nullptr;
    QPxLabel *m_pCountLabel = nullptr;
    QPxTreeItemModel *m_pModel = nullptr;
    QPxTreeItemProxyModel *m_pProxy = nullptr;
    QPxTreeViewStyledItemDelegate *m_pDelegate = nullptr;
    QPersistentModelIndex m_dragFrom; // a disabled row under the last left press (view index)
    QPoint m_dragPos;
    QStringList m_expandedBeforeReset; // expandedRowKeys() while the model resets
};

// The views that ask the current display panel to show or close what they hold (device, group
// and decoder trees).
class PxConnectableTreeView : public PxSideContentView
{
    Q_OBJECT

public:
    PxConnectableTreeView(QWidget *parent, VxContainer *container, QPxTreeItemModel *model = nullptr);

    // The hub's groups and devices of the selected rows, in selection order (a channel counts as a
    // device); the walk stops at a row the hub no longer knows.
    void selectedRecords(QList<TySpDeviceGroupInfo> &groups, QList<TySpDeviceInfo> &devices) const;
    void getSelectedItems(QList<TySpDeviceGroupInfo> &groups, QList<TySpDeviceInfo> &devices) const
    {
        selectedRecords(groups, devices);
    }
    // Emits signalDeviceItemConnect for the selection from the first free tile.
    void connectSelection();

    // The hub's record behind a row, or null.
    static TySpDeviceInfo hubDevice(const QStandardItem *item);
    static TySpDeviceGroupInfo hubGroup(const QStandardItem *item);

signals:
    void signalDeviceItemConnect(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                 int nChannel);
    void signalDeviceItemDisconnect(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                    int nChannel);

public slots:
    void slotActDeviceConnect();
    void slotActDeviceDisconnect();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A left press right of the indentation is handed on shifted by it, so a click on the arrow
    // cell of a row selects that row.
    void mousePressEvent(QMouseEvent *event) override;
    // A device or channel row: disabled until its status says otherwise, repainted from the
    // record's signalUpdate().
    static QPxStandardItem *deviceItem(const TySpDeviceInfo &device, int kind);
};

} // namespace UI

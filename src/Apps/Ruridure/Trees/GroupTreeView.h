#pragma once

// The "Group" section: the device groups the logged-in user may use, nested as stored, each with
// its member devices (a recorder with its channels). Connect by double click or menu; in edit mode
// an operator of permission level 0 builds groups by dragging devices in from another tree and
// arranges groups and members inside the tree; every move is stored.
#include "SideContentView.h"

class QAction;
class QPxMenu;

namespace UI {

class PxGroupTreeView : public PxConnectableTreeView
{
    Q_OBJECT

public:
    // Channels the display panels take from one group before the operator is warned.
    static constexpr int kPanelMaxChannels = 64;

    PxGroupTreeView(QWidget *parent, VxContainer *container);

    int getGroupCount() const { return m_pModel ? m_pModel->GetCount() : 0; }
    int headerCount() const override { return getGroupCount(); }
    void reload() override { loadModelData(); }
    void loadModelData();
    PxGroupTreeItemModel *GetModel() const { return m_pGroupModel; }

    // What a device counts toward kPanelMaxChannels: a recorder its channels, anything else 1.
    static int channelMeasure(const TySpDeviceInfo &device);
    // Adds the devices to the group as a drop from another tree does: true when the group changed
    // and was stored. A failed write undoes the change and reloads the tree.
    bool addDevicesToGroup(const TySpDeviceGroupInfo &group, QStandardItem *groupRow,
                           const QList<TySpDeviceInfo> &devices);

    // A drop of rows at pos (view coordinates), in edit mode for a user of permission level 0:
    // rows of this tree move (then the arrangement is stored, after signalReorderItems), device
    // rows of another tree become members of the group row they land on. True when it was taken.
    bool dropRows(const QList<QStandardItem *> &items, const QPoint &pos, bool fromThisTree);

    QAction *connectAction() const { return m_pActConnect; }
    QAction *disconnectAction() const { return m_pActDisconnect; }

signals:
    void signalReorderItems();

public slots:
    void slotExpandIndex(const QModelIndex &index, bool expand);
    void showContextMenu(QPoint point, QModelIndex index);
    void slotGroupCountChange(int nGroupCount);
    void slotChangeLoginStatus(bool bLogin);
    void slotChangeConfig(bool);
    void slotReorderItems();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void addGroupItem(QStandardItem *parent, const TySpDeviceGroupInfo &group, QSet<QString> &placed);
    void addItem(QStandardItem *parent, const TySpDeviceInfo &device, int kind);
    // The known groups and devices among the rows a drag carries.
    void getMimeDataToInfo(const QList<QStandardItem *> &items, QList<TySpDeviceGroupInfo> &groups,
                           QList<TySpDeviceInfo> &devices) const;
    // Whether a move inside the tree may land at pos; where it goes: under parent at row.
    bool acceptsMove(const QList<QStandardItem *> &items, const QPoint &pos, QStandardItem **parent, int *row) const;
    // Whether a drag from another tree may land at pos; the group row it lands on.
    QStandardItem *foreignTarget(const QList<QStandardItem *> &items, const QPoint &pos) const;
    void getRecursiveDeviceGroupInfo(QStandardItem *item, QList<TySpDeviceGroupInfo> &groups, int &sequence);

    PxGroupTreeItemModel *m_pGroupModel = nullptr;
    QPxMenu *m_pMenu = nullptr;
    QAction *m_pActConnect = nullptr;
    QAction *m_pActDisconnect = nullptr;
};

} // namespace UI

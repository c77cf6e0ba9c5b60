#pragma once

// The setup device tree: one row model per key (device groups on the registration page, a
// "dummy_model" everywhere), one of them shown through the filter, one of them the all-devices
// model. Mode 0 is the registration list (five columns, several rows, context menu), mode 2 the
// event editors' list with check marks, mode 3 their single-device picker. GUI thread only.
#include "Device/DeviceInfo.h"
#include "Device/DeviceStreamInfo.h"

#include <QColor>
#include <QMap>
#include <QPen>
#include <QTreeView>

class QAction;
class QCmnSetupTreeHeaderView;
class QPxContextMenu;
class QSetupDeviceTreeItemDelegate;
class QSetupDeviceTreeListModel;
class QSetupDeviceTreeListProxyModel;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QPxScrollBar;
}

class QSetupDeviceTreeView : public QTreeView
{
    Q_OBJECT
public:
    QSetupDeviceTreeView(QWidget *parent, unsigned char mode, VxContainer *container);
    ~QSetupDeviceTreeView() override;

    void SetBackgroundColor(QColor color);
    void setScrollbarImage();
    void columnWidthResize();
    void autoResize() { columnWidthResize(); }
    void SetMultiItemContext(bool multi);
    unsigned char mode() const { return m_nMode; }

    // Models by key; a look-up never adds one.
    bool AddModel(QString key, bool allDevices);
    bool ChangeModel(QString key);
    QSetupDeviceTreeListModel *GetModel(QString key) const;
    bool RemoveModel(QString key);
    QSetupDeviceTreeListModel *GetSelectModel() const { return m_pCurrentModel; }
    QString SelectModelKey() const;

    void insertItem(TySpDeviceInfo device, int state);
    void insertItem(TySpDeviceInfo parent, TySpDeviceInfo child);
    void insertItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream);
    void insertDeviceAllItem(TySpDeviceInfo device, int state);
    void insertDeviceAllItem(TySpDeviceInfo parent, TySpDeviceInfo child);
    void insertDeviceAllItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream);
    void removeItem(TySpDeviceInfo device);
    void removeItem(QModelIndex index);
    void removeItem();
    void removeDeviceAllItem(TySpDeviceInfo device);
    void clear();
    bool UpdateItem(TySpDeviceInfo device);
    bool UpdateItem(TySpDeviceInfo device, unsigned char state);
    bool UpdateDeviceAllItem(TySpDeviceInfo device);
    bool UpdateDeviceAllItem(TySpDeviceInfo device, unsigned char state);
    void UpdateDeviceListCheck(TySpDeviceInfo device, bool check);
    void SelectAllCheckBox(bool check);

    bool isExistItem(TySpDeviceInfo device) const;
    bool isExistItem(QString key, TySpDeviceInfo device) const;
    int getExistItemCount(QString key, TySpDeviceInfo device) const;
    bool isExistItemFromGroups(TySpDeviceInfo device) const;
    int getExistItemCountFromGroups(TySpDeviceInfo device) const;
    int getRowCount() const;
    static int GetModelDepth(QAbstractItemModel *model, const QModelIndex &index);

    QList<QModelIndex> selectedRowsToUser(bool withChildren, bool orSelected) const;
    TySpDeviceInfo getSelectIndexInfoEx(QModelIndex index) const;
    TySpDeviceInfo getSelectIndexInfoEx() const;
    bool SelectModelList(QString key, QList<TySpDeviceInfo> &devices) const;
    bool SelectModelList(QMap<int, TySpDeviceInfo> &devices) const;
    bool DeviceAllModelList(QList<TySpDeviceInfo> &devices) const;
    // The device of `guid` in the all-devices model, found by its row without a walk of the others
    // (null when no row has it); false without an all-devices model.
    bool DeviceAllModelDevice(const QString &guid, TySpDeviceInfo &device) const;

    // The context menu, for tests and owners that want to see its entries; null outside mode 0.
    QPxContextMenu *contextMenu() const { return m_pContextMenu; }
    QPxContextMenu *maintenanceMenu() const { return m_pSubMenu; }
    // The action carrying a menu number, null when there is none.
    QAction *menuAction(int number) const;
    // Prepares the menu for the rows chosen now, as a right-click does; false when no menu opens.
    bool prepareContextMenu();
    // The numbers the owner carries out; the other entries are not shown. All are shown until
    // an owner says otherwise.
    void SetHandledMenuNumbers(const QList<int> &numbers);

signals:
    void signalPopupMenu(int menuType);
    void selectionHasChanged(bool isEmpty);

public slots:
    void slotSelectAllCheckBox(bool bCheck);
    void slotPopupMenu(int menuType);
    void slotExpandIndex(QModelIndex index, bool expand);
    void slotKeyboardSearch(QString search);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Built once at set-up in mode 0.
    void createContextMenu();
    QList<int> weights() const;
    QModelIndex toCurrent(const QModelIndex &index) const;

    QSetupDeviceTreeListModel *m_pCurrentModel = nullptr;
    QSetupDeviceTreeListModel *m_pAllModel = nullptr;
    QPxContextMenu *m_pContextMenu = nullptr;
    QPxContextMenu *m_pSubMenu = nullptr;
    QAction *m_pSubMenuAction = nullptr;
    QMap<int, QAction *> m_actions;
    int m_nRowPitch = 33;
    QPen m_gridPen;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    UI::QPxScrollBar *m_pVScrollBar;
    UI::QPxScrollBar *m_pHScrollBar;
    int m_nLastWidth = 0;
    QColor m_backgroundColor;
    unsigned char m_nMode;
    QSetupDeviceTreeListProxyModel *m_pProxyModel = nullptr;
    QMap<QString, QSetupDeviceTreeListModel *> m_models;
    QCmnSetupTreeHeaderView *m_pHeader = nullptr;
    QSetupDeviceTreeItemDelegate *m_pDelegate = nullptr;
    QStringList m_captions;
    bool m_bMultiItemContext = false;
    bool m_bComplete = false; // the set-up ran to its end (check-box images present)
};

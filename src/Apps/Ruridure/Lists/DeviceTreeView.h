#pragma once

// The device status list: a skinned tree of devices and their channels in ten columns. It keeps
// its models by name and shows the current one through the search filter; inserts, updates and
// removals go to the current model (or to all), the column widths follow fixed weights, a row
// grid is painted also over an empty list, and the rows become CSV lines whose cells are quoted
// and defused as the other lists' CSV files are.
#include "Device/DeviceInfo.h"
#include "Device/DeviceStreamInfo.h"
#include "devfinder/DeviceInfo.h"

#include <QColor>
#include <QMap>
#include <QPen>
#include <QStringList>
#include <QTreeView>

class QAction;
class QCommonTreeHeaderView;
class QDeviceTreeItemDelegate;
class QDeviceTreeItemProxyModel;
class QDeviceTreeListModel;
class QPxMenu;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QPxScrollBar;
}

class QDeviceTreeView : public QTreeView
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 33;
    static const QList<int> kColumnWeights; // 24, 20, 13, 15, 8, 5, 10, 9, 9, 8

    QDeviceTreeView(QWidget *parent, unsigned char kind, VxContainer *container);
    ~QDeviceTreeView() override;

    // Models by name. Removing the current (or last) model first points the view, the filter and
    // the header at the next model, else at a fresh "dummy_model".
    bool AddModel(QString name, bool deviceAll);
    QDeviceTreeListModel *GetModel(QString name) const;
    bool RemoveModel(QString name);
    bool ChangeModel(QString name);
    QString SelectModelKey() const;
    QDeviceTreeListModel *GetSelectModel() const { return m_pCurrentModel; }
    bool UpdateDeviceAllItem(TySpDeviceInfo device);
    bool UpdateDeviceAllItem(TySpDeviceInfo device, unsigned char treeStatus);
    bool isExistItemFromGroups(TySpDeviceInfo device) const;
    int getExistItemCountFromGroups(TySpDeviceInfo device) const;
    bool isExistItem(QString name, TySpDeviceInfo device) const;
    int getExistItemCount(QString name, TySpDeviceInfo device) const;
    bool SelectModelList(QMap<int, TySpDeviceInfo> &devices) const;
    bool SelectModelList(QString name, QList<TySpDeviceInfo> &devices) const;
    // Renumbers the all-devices model's devices from 1 (channels after their recorder) and lists them.
    bool DeviceAllModelList(QList<TySpDeviceInfo> &devices);

    // Rows of the current model.
    void insertItem(TySpDeviceInfo device, int status);
    void insertItem(TySpDeviceInfo parent, TySpDeviceInfo child);
    bool UpdateItem(TySpDeviceInfo device);
    bool UpdateItem(TySpDeviceInfo device, unsigned char treeStatus);
    bool isExistItem(TySpDeviceInfo device) const;
    void removeItem(const QModelIndex &index);
    void removeItem(TySpDeviceInfo device);
    void removeItem();
    void removeAllItem();
    int getRowCount() const;

    // Stream profiles and discovered devices, routed to the current model (which makes no rows of
    // them); the inserts then lay the columns out. The updates answer false without a model.
    void insertItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream);
    void insertItem(const _DEVICE_INFO_T &record, bool flag);
    // The pair, then each stream of `info` by its number; nothing for a null `info`.
    void insertItem(QDeviceInfo *parent, QDeviceInfo *info);
    bool UpdateItem(QDeviceInfo *info);
    bool UpdateItem(const _DEVICE_INFO_T &record);
    // The all-devices model is filled by its owner, not through these.
    void insertDeviceAllItem(TySpDeviceInfo, int) { }
    void insertDeviceAllItem(TySpDeviceInfo, TySpDeviceInfo) { }
    void insertDeviceAllItem(TySpDeviceInfo, _DEVICE_STREAM_INFO) { }
    void removeDeviceAllItem(TySpDeviceInfo) { }
    // The flag of a context menu for several rows; the list has no such menu, so it only keeps it.
    void SetMultiItemContext(bool multi) { m_bMultiItemContext = multi; }
    bool isMultiItemContext() const { return m_bMultiItemContext; }

    QList<QModelIndex> selectedRowsToUser() const;
    TySpDeviceInfo getSelectIndexInfoEx(const QModelIndex &index) const;
    TySpDeviceInfo getSelectIndexInfoEx() const;
    static int GetModelDepth(QAbstractItemModel *model, const QModelIndex &index);
    // The parameter record (not owned) or the discovery record of the index's row; null or a
    // default record when the row holds none of that kind.
    QDeviceInfo *getSelectIndexInfo(const QModelIndex &index) const;
    QDeviceInfo *getSelectIndexInfo() const; // of the first selected row
    _DEVICE_INFO_T getSelectDiscoveryIndexInfo(const QModelIndex &index) const;
    // The header line, then each device's line followed by its channels' lines; every cell ends
    // with "," and every line with "\n". Cells are CSV cells (quoted when needed, a leading "=",
    // "+", "-" or "@" defused); the lone "-" of an empty figure stays as it is.
    QStringList itemStringList() const;

    void columnWidthResize();
    void autoResize() { columnWidthResize(); }
    void SetBackgroundColor(QColor colour) { m_colorBackground = colour; }
    void setScrollbarImage();
    void drawItems(QPaintEvent *) { }
    void setFullScreen(bool on) { m_bFullScreen = on; }
    bool isFullScreen() const { return m_bFullScreen; }

    QCommonTreeHeaderView *treeHeader() const { return m_pHeader; }
    QDeviceTreeItemProxyModel *filterModel() const { return m_pFilterModel; }
    QDeviceTreeItemDelegate *cellPainter() const { return m_pDelegate; }
    QPxMenu *contextMenu() const { return m_pMenu; }
    QAction *closeFullScreenAction() const { return m_pCloseFullScreen; }

signals:
    void signalPopupMenu(int menuType);
    void signalCloseFullScreen();

public slots:
    void slotChangeLoginStatus(bool bLogin);

private slots:
    void slotExpanded(const QModelIndex &) { }
    void slotCollapsed(const QModelIndex &) { }
    void slotPopupMenu(int menuType) { emit signalPopupMenu(menuType); }
    void slotSelectAllCheckBox(bool bCheck);
    void slotDoubleClicked(const QModelIndex &) { }
    void slotExpandIndex(const QModelIndex &index, bool expand);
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
    void setCurrent(QDeviceTreeListModel *model);

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // the container's
    VxContainer *m_pContainer; // not owned
    unsigned char m_byKind;
    QDeviceTreeListModel *m_pCurrentModel = nullptr;
    QDeviceTreeListModel *m_pAllModel = nullptr;
    QMap<QString, QDeviceTreeListModel *> m_models; // children of the view
    QDeviceTreeItemProxyModel *m_pFilterModel = nullptr;
    QCommonTreeHeaderView *m_pHeader = nullptr;
    QDeviceTreeItemDelegate *m_pDelegate = nullptr;
    QStringList m_captions;
    QPen m_penLine;
    QColor m_colorBackground;
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    int m_nLastWidth = 0;
    QPxMenu *m_pMenu = nullptr;
    QAction *m_pCloseFullScreen = nullptr;
    bool m_bFullScreen = false;
    bool m_bMultiItemContext = false;
};

#pragma once

// The Device Search table: discovered devices with a check box each, the device menu on a right
// click, a select-all box in the header, and column widths that follow the table's width by fixed
// weights. Owns its model, header, painter, scroll bars and menus. GUI thread only.
#include "devfinder/DevFinderTypes.h"

#include <QPen>
#include <QTableView>

class QDeviceListModel;
class QDeviceListHeaderView;
class QDeviceItemDelegate;
class QMenu;
class QPxContextMenu;
class VxContainer;
namespace UI {
class QPxScrollBar;
}
namespace GUI_SKIN {
class CSkinEntry;
}

class QDeviceTblView : public QTableView
{
    Q_OBJECT
public:
    QDeviceTblView(QWidget *parent, unsigned char mode, VxContainer *container);
    ~QDeviceTblView() override;

    unsigned char tableMode() const { return m_nMode; }
    QDeviceListModel *deviceModel() const { return m_pModel; }
    QDeviceListHeaderView *deviceHeader() const { return m_pHeader; }
    QPxContextMenu *deviceMenu() const { return m_pDeviceMenu; }

    void insertDiscovery(int row, const _DEVICE_INFO_T &record);
    void updateDiscovery(const _DEVICE_INFO_T &record);
    void removeAllDiscovery();
    int getRowCount() const;
    // The checked rows (column 0), or the selected rows when none is checked, in row order.
    QList<QModelIndex> selectedRowsToUser(int column) const;
    _DEVICE_INFO_T getSelectIndexInfo(QModelIndex index) const;

    // The column widths for an available width, by the columns' weights.
    static QList<int> ColumnWidths(int width);

signals:
    void signalPopupMenu(int menuType);
    void selectionHasChanged(bool isEmpty);

public slots:
    void slotPopupMenu(int menuType);
    void slotSelectAllCheckBox(bool bCheck);
    void slotClicked(const QModelIndex &) { }
    void slotDoubleClicked(const QModelIndex &) { }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *) override { }
    void startDrag(Qt::DropActions) override { }

private:
    // After a row or a width change: spreads the available width over the columns.
    void resizeColumns(bool force);
    void buildMenus();
    void addEntry(QMenu *menu, const char *entry, int id);

    unsigned char m_nMode;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QDeviceListModel *m_pModel = nullptr;
    QDeviceListHeaderView *m_pHeader = nullptr;
    QDeviceItemDelegate *m_pDelegate = nullptr;
    QPxContextMenu *m_pDeviceMenu = nullptr;
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    int m_nRowHeight = 34;
    QColor m_backgroundColor;
    QPen m_gridPen;
    int m_nLastWidth = 0;
    int m_nHoverRow = -1;
    const QModelIndex *m_pDropTarget = nullptr;
};

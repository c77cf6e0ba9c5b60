#pragma once

#include "Device/DeviceInfo.h"
#include "Lists/CommonTblListModel.h"

#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>

class QCommonTblHeaderView;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QPxScrollBar;
}

// Paints one row of the device picker: the device's name and address on the row's background,
// "None" for the placeholder device (MAC address "NONE").
class SelectTblDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SelectTblDelegate(QAbstractItemView *table);

    void SetBackgroundColors(QColor normal, QColor selected);
    void SetItemFont(QFont *font, QColor colour);
    // The text a row shows for the device.
    static QString RowText(const TySpDeviceInfo &device);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void initialize();

    QAbstractItemView *m_pTable;
    double m_dOpacity = 1.0;
    QFont m_textFont;
    QColor m_textColor {170, 190, 206};
    QColor m_normalBackground {8, 24, 40};
    QColor m_selectedBackground;
};

// The one-column table in which the operator picks one device: the common model's device rows
// (view mode 12), each carrying its device record (role 266, TySpDeviceInfo), under a hidden
// "LPR SEARCH" header. A double-click on a row picks it at once.
class SelectDeviceTblView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kViewMode = 12;
    static constexpr int kDeviceRole = QCommonTblListModel::RecordRole; // 266

    explicit SelectDeviceTblView(QWidget *parent);

    QCommonTblListModel *tableModel() const { return m_pModel; }
    QCommonTblHeaderView *tableHeader() const { return m_pHeader; }
    // Appends a row at the end; an empty device pointer adds none.
    void AddItem(QSharedPointer<DEVICE_INFO> device);
    // The device of the first selected row; an empty device pointer when no row is selected.
    QVariant GetSelectItem();
    QVariant GetSelectItem(QModelIndex index);
    void RemoveAllItem();
    void SetBackgroundColor(QColor colour);
    void SetScrollImage();
    void columnWidthResize();

signals:
    void sigDoubleClickedItems(TySpDeviceInfo spDevice);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // the hub's, not owned
    QCommonTblListModel *m_pModel = nullptr; // child of the table
    QCommonTblHeaderView *m_pHeader = nullptr;
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    int m_nRowHeight = 32;
    int m_nLastWidth = -1;
    QColor m_backgroundColor {8, 24, 40};
};

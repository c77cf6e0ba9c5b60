#pragma once

// The three-column table of the firmware upgrade window: device name, address and a progress
// cell that paints a bar, then "Completed" or "Failed". One row per device GUID; the table only
// shows what the window hands it. GUI thread only.
#include "CmnSetupItemDelegates.h"
#include "Device/DeviceInfo.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QPen>
#include <QStandardItemModel>
#include <QTableView>

class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QPxScrollBar;
}

// One device of an upgrade, keyed by sGuid.
struct _UPGRADE_INFO_T
{
    QString sAddress = QStringLiteral("");
    QString sZeroConfAddress = QStringLiteral("");
    QString sName = QStringLiteral("");
    QString sGuid = QStringLiteral("");
    int nProgress = 0;
    bool bSuccess = false;
    TySpDeviceInfo spDevice;
    QString sFirmwareFile;
};
Q_DECLARE_METATYPE(_UPGRADE_INFO_T)

// Paints one progress cell; each row owns one. A finished cell shows "Completed" only while the
// upgrade counts as successful: a failure reported after completion wins.
class QUpgradeProgressItem
{
public:
    explicit QUpgradeProgressItem(VxContainer *container);

    void setPercent(int percent, bool success);
    int percent() const { return m_nPercent; }
    bool success() const { return m_bSuccess; }
    // What the cell shows: empty below 100, else "Completed" or "Failed".
    QString resultText() const;
    void paintProgress(QPainter *painter, const QStyleOptionViewItem &option);
    bool LoadImageEx(QPixmap *completed, QPixmap *failed);
    bool SetColors(QColor completedText, QColor failedText, QColor barBackground, QColor barFill);
    int GetSize() const { return 0; }

private:
    QPixmap *m_pCompleted = nullptr; // the skin's
    QPixmap *m_pFailed = nullptr;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QColor m_completedText;
    QColor m_failedText;
    QColor m_barBackground;
    QColor m_barFill;
    QFont m_font;
    int m_nPercent = 0;
    bool m_bSuccess = false;
};
Q_DECLARE_METATYPE(QUpgradeProgressItem *)

class QUpgradeListModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QUpgradeListModel(QObject *parent, int columns, VxContainer *container);
    ~QUpgradeListModel() override;

    void insertUpgradeItem(int row, _UPGRADE_INFO_T info);
    void insertRow(int row, const QList<QStandardItem *> &items);
    bool findUpdateItem(_UPGRADE_INFO_T &info, QModelIndex &index) const;
    bool isExistUpdateItem(_UPGRADE_INFO_T info) const;
    bool UpdateUpgradeItem(_UPGRADE_INFO_T info);
    void removeUpgradeItem(const QModelIndex &index);
    void clear();
    QList<QModelIndex> selectedRowsToUser(int column) const;
    void SetFontEx(QFont *font, QColor *, QColor *);
    bool initialize();
    // The progress item of a row, null for an invalid index.
    QUpgradeProgressItem *progressItem(int row) const;

private:
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QFont m_font;
    // The rows' progress items, owned here: rows are not removed while the window lives, and a
    // removed row's item goes with it.
    QList<QUpgradeProgressItem *> m_items;
};

class QUpgradeTblView;

class QUpgradeItemDelegate : public QCmnSetupTableStyledItemDelegate
{
    Q_OBJECT
public:
    QUpgradeItemDelegate(QUpgradeTblView *view, VxContainer *container);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QUpgradeTblView *m_pView;
};

class QUpgradeTblView : public QTableView
{
    Q_OBJECT
public:
    QUpgradeTblView(QWidget *parent, VxContainer *container);
    ~QUpgradeTblView() override;

    void insertUpgradeItem(int row, const _UPGRADE_INFO_T &info);
    void updateUpgradeItem(const _UPGRADE_INFO_T &info);
    void removeUpgradeItem(QModelIndex index);
    _UPGRADE_INFO_T getSelectIndexInfo(QModelIndex index) const;
    int getRowCount() const;
    void autoResize() { columnWidthResize(); }
    void SetBackgroundColor(QColor color);
    QUpgradeListModel *upgradeModel() const { return m_pModel; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

public:
    void columnWidthResize();

private:
    void setScrollbarImage();

    QUpgradeListModel *m_pModel = nullptr;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    UI::QPxScrollBar *m_pVScrollBar;
    UI::QPxScrollBar *m_pHScrollBar;
    int m_nLastWidth = 0;
    int m_nRowHeight = 34;
    QColor m_backgroundColor;
    QPen m_gridPen;
};

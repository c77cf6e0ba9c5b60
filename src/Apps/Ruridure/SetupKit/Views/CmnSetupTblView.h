#pragma once

// The one-column picking list of the setup pages ("NAME"), optionally with a check box per row, over
// its own model through a literal, case-insensitive search filter. Every row number the table takes
// or gives is a row as shown (through the filter), so counting, reading marks and reading records
// name the same device while a search hides rows. Rows are found again by their record's key.
// Without skin line 1 the table has no header, painter or model, and every operation answers 0,
// false or null.
#include "SetupKit/Views/CmnSetupListModel.h"

#include <QColor>
#include <QPen>
#include <QTableView>

class QCmnHeaderView;
class QCmnSetupTblItemDelegate;
namespace UI {
class QPxScrollBar;
}

class QCmnSetupTblView : public QTableView
{
    Q_OBJECT
public:
    QCmnSetupTblView(QWidget *parent, VxContainer *container, bool showCheckBox);
    ~QCmnSetupTblView() override;

    void SetBackgroundColor(QColor color);
    bool setItemBackgroundColor(QColor normal, QColor highlighted, QColor selected, QColor fourth);

    void insertItem(int row, QDeviceInfo *info);
    void insertItem(int row, const TySpDeviceInfo &device);
    void insertItem(int row, const TySpFavoriteInfo &favorite);
    bool isExistFavoriteItem(const TySpFavoriteInfo &favorite) const;
    void updateItem(QDeviceInfo *info, bool bCheck);
    void updateItem(const TySpDeviceInfo &device, bool bCheck);
    void updateItem(const TySpFavoriteInfo &favorite, bool bCheck);
    void updateAllItem(bool bCheck);
    void updateItem(QDeviceInfo *info);
    void updateItem(const TySpDeviceInfo &device);
    void updateItem(const TySpFavoriteInfo &favorite);
    void removeItem(QDeviceInfo *info);
    void removeItem(const TySpDeviceInfo &device);
    void removeItem(const TySpFavoriteInfo &favorite);
    void removeItem(const QModelIndex &index);
    void clear();

    QDeviceInfo *getSelectIndexInfo(const QModelIndex &index) const;
    TySpDeviceInfo getSelectIndexInfoEx(const QModelIndex &index) const;
    TySpFavoriteInfo getFavoriteFromSelectIndex(const QModelIndex &index) const;
    QDeviceInfo *getSelectIndexInfo(int row) const;
    TySpDeviceInfo getSelectIndexInfoEx(int row) const;
    TySpFavoriteInfo getFavoriteFromSelectIndex(int row) const;
    int getRowCount() const;
    bool getChecked(int row) const;
    void autoResize();

    QCmnSetupListModel *sourceModel() const { return m_pSourceModel; }
    QCmnSetupListProxyModel *proxyModel() const { return m_pProxyModel; }
    QCmnHeaderView *cmnHeader() const { return m_pHeader; }
    QCmnSetupTblItemDelegate *itemPainter() const { return m_pDelegate; }
    int rowHeight() const { return m_nRowHeight; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize minimumSizeHint() const override;

signals:
    void selectionAll();

public slots:
    void slotKeyboardSearch(QString search);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    int sizeHintForColumn(int column) const override;

private:
    // At every resize, show, insertion and autoResize: the column spans the available width.
    void columnWidthResize();
    // The source cell of a shown row, or an invalid index.
    QModelIndex sourceOfRow(int row) const;
    QModelIndex sourceOf(const QModelIndex &index) const;
    void fitAfterInsert(int rowsBefore);

    QCmnSetupListModel *m_pSourceModel = nullptr;
    QCmnSetupListProxyModel *m_pProxyModel = nullptr;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    UI::QPxScrollBar *m_pVScrollBar;
    UI::QPxScrollBar *m_pHScrollBar;
    QColor m_backgroundColor;
    int m_nLastWidth = 0;
    int m_nRowHeight = 34;
    QPen m_linePen;
    QCmnSetupTblItemDelegate *m_pDelegate = nullptr;
    QCmnHeaderView *m_pHeader = nullptr;
    QStringList m_captions;
};

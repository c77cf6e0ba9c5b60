/*
 * Divides the rights list into a model that stores the ticks, a delegate that draws and flips
 * them, and a view that is the only part its users need to call. The view's row methods are thin:
 * each tests for the model and passes the call on.
 */
#pragma once

// The rights list of the "Authority" tab: one row per offered right (check box, "FUNCTION",
// "DESCRIBED", which English shows as "DESCRIPTION"), the row's bit in column 1 under role 266.
// A disabled row is shown greyed and keeps its mark against the select-all box and clicks. GUI
// thread only.
#include "SetupKit/Views/CmnSetupItemDelegates.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QStandardItemModel>
#include <QTableView>

class QCmnHeaderView;
class VxContainer;
namespace UI {
class QPxScrollBar;
}

class QAuthListModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QAuthListModel(QObject *parent, int columns, VxContainer *container);

    void insertItem(int row, unsigned long long bit, bool check);
    void insertRow(int row, QList<QStandardItem *> items);
    bool findItem(unsigned long long bit, QModelIndex &index) const;
    bool isCheckItem(int row) const;
    void enableItem(unsigned long long bit, bool enable);
    bool updateItem(unsigned long long bit, bool check);
    // Isolated by argument count from the overload that takes a bit. Ticks are read from column 0
    // only, so callers pass 0 as `column`.
    void updateItem(int row, int column, bool check);

private:
    VxContainer *m_pContainer;
    QFont m_font;
};

class QAuthTblView;

class QAuthItemDelegate : public QCmnSetupTableStyledItemDelegate
{
    Q_OBJECT
public:
    QAuthItemDelegate(QAuthTblView *view, VxContainer *container);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QRect checkRect(const QStyleOptionViewItem &option) const;
    // Lends its style for measuring and drawing the box.
    QAuthTblView *m_pTable;
};

class QAuthTblView : public QTableView
{
    Q_OBJECT
public:
    QAuthTblView(QWidget *parent, VxContainer *container);

    void insertItem(int row, unsigned long long bit, bool check);
    // Also clears the row's mark, so call it before updateItem().
    bool enableItem(unsigned long long bit, bool enable);
    bool updateItem(unsigned long long bit, bool check);
    unsigned long long getSelectPermission(int row) const;
    bool isCheckitem(int row) const;
    bool isEnabledItem(int row) const;
    int getRowCount() const;
    void columnWidthResize();

    // Null when the skin has no line entry; test it before connecting.
    QCmnHeaderView *header() const { return m_pHeader; }

signals:
    void selectionHasChanged(bool isEmpty);

public slots:
    void slotSelectAllCheckBox(bool bCheck);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Null until the constructor has found the skin's line entry, and a child of the view from
    // then on.
    QAuthListModel *m_pModel = nullptr;
    QCmnHeaderView *m_pHeader = nullptr;
    QModelIndex *m_pDropIndex = nullptr; // set only while a drag move repaints
    int m_nLastWidth = 0;
    VxContainer *m_pContainer;
    UI::QPxScrollBar *m_pVScrollBar;
    UI::QPxScrollBar *m_pHScrollBar;
    // Both the default height of a row and the distance between the rules in paintEvent(), so rows
    // and rules line up as long as both use it.
    int m_nRowHeight = 34;
    QColor m_viewColor;
    QPen m_gridPen;
};

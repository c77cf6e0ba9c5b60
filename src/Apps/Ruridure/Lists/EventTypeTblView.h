#pragma once

// The event-kind chooser: a one-column table of event kinds with a check box in every row and an
// "All Event" row on top that stays consistent with the kind rows. It reports the ticked kinds as
// one text (for display) and as numeric ids (for a search request). Seventeen kinds share the id
// 1024: separate rows, one id. No window of the program opens it yet.
#include "Lists/CommonTblDelegate.h"
#include "Lists/CommonTblRecords.h"

#include <QDialog>
#include <QPen>
#include <QTableView>

#include <vector>

class QCommonTblHeaderView;
class QCommonTblListModel;
class QEventTypeTblView;
namespace UI {
class QPxScrollBar;
}

// Draws a row's check box and kind name (indented under "All Event") and flips the check on a
// mouse release anywhere in the cell.
class QEventTypeTblDelegate : public QCommonTblDelegate
{
    Q_OBJECT
public:
    QEventTypeTblDelegate(QEventTypeTblView *table, int viewMode, GUI_SKIN::CSkinEntry *skin);
    void setCheckBox(bool on) { m_bCheckBox = on; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void signalCheckClicked(int selectRow, bool bCheck);

private:
    QEventTypeTblView *m_pTable;
    int m_nViewMode;
    bool m_bCheckBox = false;
};

class QEventTypeTblView : public QTableView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 34;

    QEventTypeTblView(QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool checkBoxes, int viewMode);

    QCommonTblListModel *tableModel() const { return m_pModel; }
    // Row -1 appends; a row whose text is listed already is not added. New rows are ticked.
    void InsertItem(int row, commonIndexData data);
    void RemoveItem(const QModelIndex &index);
    void RemoveItem(commonIndexData data);
    int getRowCount() const;
    // True when at least one kind row exists and every kind row is ticked.
    bool IsItemCheckAll() const;
    // Appends the ids of the ticked kind rows in row order (the vector is not cleared).
    void getCheckEvents(std::vector<int> &events) const;
    // The texts of the ticked kind rows; one empty text when none.
    QStringList getCheckStringList() const;
    void autoResize() { columnWidthResize(); }
    void SetBackgroundColor(QColor colour);

signals:
    void selectEventString(QString str);

public slots:
    void slotSelectAllCheckBox(bool bCheck);
    void slotCheckClicked(int nRow, bool bCheck);

protected:
    QSize minimumSizeHint() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    int sizeHintForColumn(int column) const override;

private:
    void columnWidthResize();
    commonIndexData recordAt(int row) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool on);

    QCommonTblListModel *m_pModel = nullptr; // child of the table
    GUI_SKIN::CSkinEntry *m_pSkin;
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    QCommonTblHeaderView *m_pHeader = nullptr;
    QEventTypeTblDelegate *m_pDelegate = nullptr;
    int m_nLastWidth = 0;
    QColor m_backgroundColor {8, 24, 40};
    QPen m_linePen;
    const int m_nViewMode;
};

// The chooser: a frameless pop-up holding the table with every kind ticked; it passes the table's
// selection text on. It has no parent: its creator owns and places it.
class EventTypeSelectorWidget : public QDialog
{
    Q_OBJECT
public:
    // The kinds in row order: text (translated when shown), id (-1 the "All Event" row).
    struct Kind
    {
        const char *text;
        int id;
    };
    static const std::vector<Kind> &Kinds();

    EventTypeSelectorWidget(GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    QEventTypeTblView *table() const { return m_pTable; }
    void getCheckEvents(std::vector<int> &events) const { m_pTable->getCheckEvents(events); }

signals:
    void signalEventSelectChange(QString str);

public slots:
    void slotEventSelectChange(QString str) { emit signalEventSelectChange(str); }

private:
    QEventTypeTblView *m_pTable = nullptr;
};

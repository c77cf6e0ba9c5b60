#pragma once

// The weekly schedule grid: 7 days (rows, Monday first) by 24 hours (columns). It edits the schedule
// record inside the current policy in place, and after each finished gesture (release, header or
// corner click) copies the whole schedule to the other policies selected in the event table.
#include "Policy/EventPolicyStruct.h"
#include "Widgets/PxTableView.h"

#include <QModelIndex>
#include <QPoint>

class QAbstractItemView;
class QRubberBand;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

class QEventScheduleTableViewHeader;
class QEventScheduleTableViewStyledItemDelegate;
class QPxScrollBar;
class QPxScrollBarStyle;
class QPxTableViewItemModel;
class QPxTableViewItemProxyModel;

// The role under which the event table's model keeps each row's policy (TySpEventPolicy).
constexpr int kEventTablePolicyRole = Qt::UserRole + 3;

class QEventScheduleTableView : public QPxTableView
{
    Q_OBJECT
public:
    explicit QEventScheduleTableView(QWidget *parent = nullptr);
    ~QEventScheduleTableView() override;

    // Shows and edits the schedule (borrowed; it lives in a policy record). Null clears the grid
    // and ignores input until a schedule is set again. A schedule lacking days or hours is first
    // filled up with hours that are off.
    void SetEventScheduleData(tagEventPolicyScheduleStruct *schedule);
    // The same for a policy's own schedule, holding the policy while it is shown: a row deleted from
    // the table must not leave the grid writing into a freed record.
    void SetEventSchedulePolicy(const TySpEventPolicy &policy);
    tagEventPolicyScheduleStruct *GetEventScheduleData() const { return m_pSchedule; }
    TySpEventPolicy GetEventSchedulePolicy() const { return m_spPolicy; }
    QAbstractButton *cornerButton() const { return m_pCornerButton; }

public slots:
    // The table whose selected rows receive copies: any view over a filter proxy whose source
    // model keeps the row's policy under kEventTablePolicyRole.
    void SetEventTableView(QAbstractItemView *pTableView);
    void slotHorizontalHeaderClicked(int logicalIndex);
    void slotVerticalHeaderClicked(int logicalIndex);
    void slotClickedCornerButton();
    void applyOtherSelectedItems();
    void showContextMenu(QPoint point, QModelIndex index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    void init(); // once, from the constructor
    void buildCells(); // after init: headers and 168 cells, all off
    QStandardItem *cell(int day, int hour) const;
    // Sets the cell and the schedule's flag at once, clearing the drag mark.
    void setHour(int day, int hour, bool on);
    void invert(int day, int hour);
    bool allOn(int firstDay, int lastDay, int firstHour, int lastHour) const;
    void setRange(int firstDay, int lastDay, int firstHour, int lastHour, bool on);

    QEventScheduleTableViewHeader *m_pHorizontalHeader = nullptr;
    QEventScheduleTableViewHeader *m_pVerticalHeader = nullptr;
    QPxTableViewItemModel *m_pModel = nullptr;
    QPxTableViewItemProxyModel *m_pProxyModel = nullptr;
    QEventScheduleTableViewStyledItemDelegate *m_pDelegate = nullptr;
    QPxScrollBarStyle *m_pScrollBarStyle = nullptr; // no Qt parent: deleted with the view
    QPxScrollBar *m_pVerticalScrollBar = nullptr;
    QPxScrollBar *m_pHorizontalScrollBar = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QRubberBand *m_pRubberBand = nullptr;
    QPoint m_dragOrigin;
    tagEventPolicyScheduleStruct *m_pSchedule = nullptr;
    TySpEventPolicy m_spPolicy; // owner of m_pSchedule when set through SetEventSchedulePolicy
    QAbstractItemView *m_pEventTable = nullptr;
    QStyle *m_pViewStyle = nullptr; // no Qt parent: deleted with the view
    QAbstractButton *m_pCornerButton = nullptr;
};

} // namespace UI

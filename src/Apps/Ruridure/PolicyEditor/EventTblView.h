#pragma once

// The event-policy table: one row per policy of the Setup window's configuration copy, five
// columns (check box, event-in kind, its source devices, event-out action, its target). Every row
// holds the copy's own policy record, so an edit here is an edit of the copy. Kinds and actions
// change through the cells' combo boxes; the add-more buttons of the DEVICE and TARGET cells and of
// the option kinds ask for the dialogs that choose sources, targets and options.
#include "Basis/Common/EnumString.h"
#include "Policy/EventPolicyStruct.h"

#include <QMap>
#include <QPen>
#include <QTableView>

class QDialog;
class VxContainer;
class QEventTblModel;
class QEventTblProxyModel;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QPxScrollBar;
}

class QEventTblView : public QTableView
{
    Q_OBJECT
public:
    // The editor's own numbering of the kinds; the same numbers as eEventInType and eEventOutType.
    enum eEventInIndex : int {
        EVENTIN_INDEX_ALARM1 = 0,
        EVENTIN_INDEX_ALARM2 = 1,
        EVENTIN_INDEX_MOTION = 2,
        EVENTIN_INDEX_TRIGGER = 3,
        EVENTIN_INDEX_DISCONNECT = 4,
        EVENTIN_INDEX_VIDEOLOSS = 5,
        EVENTIN_INDEX_AUDIO = 7,
        EVENTIN_INDEX_VA_LINE = 8,
        EVENTIN_INDEX_VA_FIELD = 9,
        EVENTIN_INDEX_VA_ABSENT = 10,
        EVENTIN_INDEX_VA_MOTION = 11,
        EVENTIN_INDEX_VA_INTRUSION = 12,
        EVENTIN_INDEX_VA_LOITERING = 13,
        EVENTIN_INDEX_VA_HUMAN = 14,
        EVENTIN_INDEX_FLAME = 15,
        EVENTIN_INDEX_HDD_ERROR = 16,
        EVENTIN_INDEX_TAMPERING = 17,
        EVENTIN_INDEX_ALARM3 = 18,
        EVENTIN_INDEX_ALARM4 = 19,
        EVENTIN_INDEX_RECORDER_ALARM = 20,
    };
    enum eEventOutIndex : int {
        EVENTOUT_INDEX_PTZ = 0,
        EVENTOUT_INDEX_POPUP = 1,
        EVENTOUT_INDEX_EVENT_SPOT = 2,
        EVENTOUT_INDEX_TRIGGER = 3,
        EVENTOUT_INDEX_SOUND = 4,
        EVENTOUT_INDEX_EMERGENCY_RECORD = 5,
        EVENTOUT_INDEX_MESSAGE_POPUP = 6,
    };

    QEventTblView(QWidget *parent, VxContainer *container);

    eEventInIndex GetEventInIndexFromType(eEventInType type) const;
    eEventOutIndex GetEventOutIndexFromType(eEventOutType type) const;
    eEventInType GetEventInTypeFromIndex(eEventInIndex index) const;
    eEventOutType GetEventOutTypeFromIndex(eEventOutIndex index) const;
    // Whether the kind is one of the seven actions the table offers (a stored row may hold another).
    bool IsKnownEventOutType(eEventOutType type) const;
    // Whether the event-in kind has an option dialog (its combo shows the add-more button).
    static bool HasEventInOption(int kind);

    void insertEventItem(int row, TySpEventPolicy policy);
    // Removes the selected and the checked rows with their policies in the configuration copy.
    void deleteEventItem();
    static QString CreateEventDeviceString(QList<TySpDeviceInfo> devices);
    static QString CreateEventOutDeviceString(TySpEventPolicy policy);
    QModelIndexList GetSelectedIndexes() const;

    QEventTblModel *sourceModel() const { return m_pSourceModel; }
    QEventTblProxyModel *proxyModel() const { return m_pProxyModel; }
    VxContainer *container() const { return m_pContainer; }

signals:
    void selectionHasChanged(bool isEmpty);

public slots:
    void slotClickedAddMoreButton(const QModelIndex &index);
    void slotEventInIndexChanged(int index);
    void slotEventOutIndexChanged(int index);
    void slotEventComboClicked();
    void slotSelectAllCheckBox(bool check);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    void initMapIndexToType();
    void init(); // once, from the constructor
    void setScrollbarImage();
    void columnWidthResize();
    void placeDialog(QDialog *dialog, int extraHeight);
    void editEventInOption(const TySpEventPolicy &policy); // the option dialog of the row's event-in kind
    void editTarget(const TySpEventPolicy &policy, int row); // the target dialog of the row's action
    // The source item of the cell whose combo box sent the signal, or null.
    QStandardItem *senderItem();

    QEventTblModel *m_pSourceModel = nullptr;
    QEventTblProxyModel *m_pProxyModel = nullptr;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    UI::QPxScrollBar *m_pVerticalScrollBar = nullptr;
    UI::QPxScrollBar *m_pHorizontalScrollBar = nullptr;
    int m_nLastWidth = 0;
    int m_nRowHeight = 34;
    QColor m_backgroundColor;
    QPen m_gridPen;
    QMap<int, int> m_mapEventIn; // eEventInIndex -> eEventInType
    QMap<int, int> m_mapEventOut; // eEventOutIndex -> eEventOutType
};

// The editor's names of the kinds, translated in the context QObject on first use.
template<>
struct EnumString<QEventTblView::eEventInIndex> : EnumStringBase<QEventTblView::eEventInIndex>
{
    static void RegisterEnumerators();
};
template<>
struct EnumString<QEventTblView::eEventOutIndex> : EnumStringBase<QEventTblView::eEventOutIndex>
{
    static void RegisterEnumerators();
};

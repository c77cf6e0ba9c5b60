#pragma once

// The row store of the event-policy table: cells with a kind (role 257), a check state (258) and the
// row's policy (259); the registry of the combo boxes that sit in cells; and the filter proxy.
#include <QMap>
#include <QPersistentModelIndex>
#include <QReadWriteLock>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>

class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QColorComboBox;
}

// Item roles and cell kinds of the table.
constexpr int kEventCellKindRole = Qt::UserRole + 1;
constexpr int kEventCheckStateRole = Qt::UserRole + 2; // 2 checked, 0 not
constexpr int kEventPolicyRole = Qt::UserRole + 3;
enum eEventCellKind : int {
    EVENT_CELL_TEXT = 1,
    EVENT_CELL_CHECK = 2,
    EVENT_CELL_COMBO = 4,
    EVENT_CELL_ADD_MORE = 8,
};

class QEventTblItem : public QStandardItem
{
public:
    QEventTblItem() = default;
    explicit QEventTblItem(const QString &text);
    QEventTblItem(const QIcon &icon, const QString &text);
    QEventTblItem(int rows, int columns);

    void SetComboBoxPtr(UI::QColorComboBox *combo) { m_pComboBox = combo; }
    // Makes the model the item sits in ask for the add-more action of this cell.
    void emitClickedAddMoreButton();

    UI::QColorComboBox *m_pComboBox = nullptr; // the cell's combo box, owned by the view
};

class QEventTblModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QEventTblModel(QObject *parent, int columns, VxContainer *container);

    void insertRow(int row, const QList<QStandardItem *> &items);
    void SetItemChecked(int row, int column, bool checked);
    QModelIndexList GetCheckSelectedRows() const;

    void InsertMapComboPtrToIndex(UI::QColorComboBox *combo, QModelIndex &sourceIndex);
    void RemoveMapComboPtrToIndex(UI::QColorComboBox *combo);
    UI::QColorComboBox *GetComboPtrFromIndex(QModelIndex &sourceIndex);
    QModelIndex GetModelIndexFromComboPtr(UI::QColorComboBox *combo) const;

signals:
    // A source-model index; the view takes it by a queued connection.
    void signalClickedAddMoreButton(const QModelIndex &index);

private slots:
    void slotClickedComboBoxAdddMoreButton(UI::QColorComboBox *box);

private:
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QFont m_font;
    mutable QReadWriteLock m_lock; // guards m_combos
    QMap<UI::QColorComboBox *, QPersistentModelIndex> m_combos;
};

// Keeps the rows one of whose cells' texts the filter finds; the text is matched literally.
class QEventTblProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QEventTblProxyModel(QObject *parent = nullptr);

signals:
    void signalExpandIndex(const QModelIndex &index, bool expand);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

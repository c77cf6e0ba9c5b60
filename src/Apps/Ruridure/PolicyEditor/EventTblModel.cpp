#include "PolicyEditor/EventTblModel.h"

#include "Container/VxContainer.h"
#include "Widgets/ColorBoxes.h"
#include "skin/SkinEntry.h"

#include <QReadLocker>
#include <QWriteLocker>

QEventTblItem::QEventTblItem(const QString &text)
    : QStandardItem(text)
{ }

QEventTblItem::QEventTblItem(const QIcon &icon, const QString &text)
    : QStandardItem(icon, text)
{ }

QEventTblItem::QEventTblItem(int rows, int columns)
    : QStandardItem(rows, columns)
{ }

void QEventTblItem::emitClickedAddMoreButton()
{
    if (auto *owner = qobject_cast<QEventTblModel *>(model()))
        emit owner->signalClickedAddMoreButton(index());
}

QEventTblModel::QEventTblModel(QObject *parent, int columns, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
{
    m_pSkinEntry = container ? container->GetSkinEntry() : nullptr;
    if (QFont *font = m_pSkinEntry ? m_pSkinEntry->get_font(11) : nullptr)
        m_font = *font;
}

void QEventTblModel::insertRow(int row, const QList<QStandardItem *> &items)
{
    for (QStandardItem *item : items) {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
        item->setData(m_font, Qt::FontRole);
    }
    QStandardItemModel::insertRow(row, items);
}

void QEventTblModel::SetItemChecked(int row, int column, bool checked)
{
    QStandardItem *cell = item(row, column);
    if (cell && cell->isEnabled())
        cell->setData(checked ? 2 : 0, kEventCheckStateRole);
}

QModelIndexList QEventTblModel::GetCheckSelectedRows() const
{
    QModelIndexList rows;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, 0);
        if (cell.data(kEventCheckStateRole).toInt() == 2)
            rows << cell;
    }
    return rows;
}

void QEventTblModel::InsertMapComboPtrToIndex(UI::QColorComboBox *combo, QModelIndex &sourceIndex)
{
    if (!combo)
        return;
    QWriteLocker locker(&m_lock);
    if (m_combos.contains(combo))
        return;
    m_combos.insert(combo, QPersistentModelIndex(sourceIndex));
    connect(combo, &UI::QColorComboBox::signalClickedAddMoreBtn, this,
            &QEventTblModel::slotClickedComboBoxAdddMoreButton);
}

void QEventTblModel::RemoveMapComboPtrToIndex(UI::QColorComboBox *combo)
{
    QWriteLocker locker(&m_lock);
    m_combos.remove(combo);
}

UI::QColorComboBox *QEventTblModel::GetComboPtrFromIndex(QModelIndex &sourceIndex)
{
    QReadLocker locker(&m_lock);
    for (auto it = m_combos.cbegin(); it != m_combos.cend(); ++it) {
        if (it.value() == sourceIndex)
            return it.key();
    }
    return nullptr;
}

QModelIndex QEventTblModel::GetModelIndexFromComboPtr(UI::QColorComboBox *combo) const
{
    if (!combo || !combo->m_pOwnerItem)
        return QModelIndex();
    return combo->m_pOwnerItem->index();
}

void QEventTblModel::slotClickedComboBoxAdddMoreButton(UI::QColorComboBox *box)
{
    QModelIndex cell;
    {
        QReadLocker locker(&m_lock);
        const auto it = m_combos.constFind(box);
        if (it == m_combos.cend())
            return;
        // The registered index follows inserted and removed rows, so it names the box's row now.
        cell = it.value();
    }
    if (cell.isValid())
        emit signalClickedAddMoreButton(cell);
}

QEventTblProxyModel::QEventTblProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

bool QEventTblProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return true;
    const QAbstractItemModel *source = sourceModel();
    const QRegExp pattern = filterRegExp();
    for (int column = 0; column < source->columnCount(sourceParent); ++column) {
        const QModelIndex cell = source->index(sourceRow, column, sourceParent);
        if (!cell.isValid())
            return false;
        if (pattern.indexIn(cell.data(Qt::DisplayRole).toString()) != -1) {
            emit const_cast<QEventTblProxyModel *>(this)->signalExpandIndex(cell, true);
            return true;
        }
    }
    return false;
}

bool QEventTblProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QSortFilterProxyModel::lessThan(left, right);
}

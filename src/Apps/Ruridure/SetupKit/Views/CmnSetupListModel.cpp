/*
 * Stores setup records as rows and finds them again by key, with a proxy that filters the rows by
 * text. Each inserted record becomes one item holding its display text, its record in a QVariant
 * and, when boxes are on, a check mark. The findItem overloads compute a key and scan the rows for
 * it; the record-based exist, update and remove methods all go through them. No insert looks for
 * duplicates, so a caller that wants unique rows has to ask isExistItem first.
 */
#include "CmnSetupListModel.h"

#include "Container/VxContainer.h"
#include "SetupRoles.h"
#include "devfinder/DeviceInfo.h"

namespace {
// The second parameter is never read; its type lets findByKey choose the overload for its record
// kind. A row holding another type yields a default value, null for this pointer, whose key is
// empty and matches nothing.
QString recordKey(const QVariant &record, const QDeviceInfo *)
{
    return QCmnSetupListModel::keyOf(record.value<QDeviceInfo *>());
}
QString recordKey(const QVariant &record, const TySpDeviceInfo *)
{
    return QCmnSetupListModel::keyOf(record.value<TySpDeviceInfo>());
}
QString recordKey(const QVariant &record, const TySpFavoriteInfo *)
{
    return QCmnSetupListModel::keyOf(record.value<TySpFavoriteInfo>());
}
} // namespace

QCmnSetupListModel::QCmnSetupListModel(QObject *parent, int columns, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
{
    // Registering the names lets these types travel through queued connections.
    qRegisterMetaType<QDeviceInfo *>("QDeviceInfo*");
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    qRegisterMetaType<TySpFavoriteInfo>("TySpFavoriteInfo");
    if (m_pContainer)
        m_pSkinEntry = m_pContainer->GetSkinEntry();
}

// Only the font is used, and it reaches only rows inserted afterwards, because insertRow stamps it
// on the items.
void QCmnSetupListModel::SetFontEx(QFont *font, QColor *, QColor *)
{
    if (font)
        m_font = *font;
}

QString QCmnSetupListModel::keyOf(const QDeviceInfo *info)
{
    if (!info)
        return QString();
    // Names are not unique among discovered devices; the MAC is, when the device reports one.
    return info->macAddress.isEmpty() ? QStringLiteral("name:") + info->deviceName
                                      : QStringLiteral("mac:") + info->macAddress;
}

QString QCmnSetupListModel::keyOf(const TySpDeviceInfo &device)
{
    // A null record gets an empty key, which findByKey treats as not found.
    return device ? device->GetGuid() : QString();
}

QString QCmnSetupListModel::keyOf(const TySpFavoriteInfo &favorite)
{
    return favorite ? favorite->favorite_key : QString();
}

QStandardItem *QCmnSetupListModel::makeItem(const QString &text, const QVariant &record) const
{
    auto *item = new QStandardItem(text);
    item->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    // The mark is created only if boxes are already on, so setShowCheckBox belongs before the
    // inserts. An item without the role reads as 0, unchecked.
    if (m_bShowCheckBox)
        item->setData(0, SetupRole::CheckState);
    item->setData(record, SetupRole::Record);
    return item;
}

void QCmnSetupListModel::insertItem(int row, QDeviceInfo *info)
{
    if (!info)
        return;
    insertRow(row, {makeItem(info->deviceName, QVariant::fromValue(info))});
}

void QCmnSetupListModel::insertItem(int row, const TySpDeviceInfo &device)
{
    if (!device)
        return;
    insertRow(row, {makeItem(device->GetDeviceName(true), QVariant::fromValue(device))});
}

void QCmnSetupListModel::insertItem(int row, const TySpFavoriteInfo &favorite)
{
    if (!favorite)
        return;
    insertRow(row, {makeItem(favorite->favorite_name, QVariant::fromValue(favorite))});
}

// Hides the base class's insertRow so that each row gets the same flags and font. The flags leave
// out editing and dragging. The model takes ownership of the items.
void QCmnSetupListModel::insertRow(int row, const QList<QStandardItem *> &items)
{
    for (QStandardItem *item : items) {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(m_font, Qt::FontRole);
    }
    // A row out of range is appended: with 3 rows, both -1 and 7 become 3.
    if (row < 0 || row > rowCount())
        row = rowCount();
    QStandardItemModel::insertRow(row, items);
}

// A linear scan over column 0, where the record is kept; the first match wins. Keys are computed
// from the stored records on each search, so nothing has to be kept in step with them. `found` is
// left untouched when the result is false.
template<class Record>
bool QCmnSetupListModel::findByKey(const QString &key, QModelIndex &found) const
{
    if (key.isEmpty())
        return false;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, 0);
        if (recordKey(cell.data(SetupRole::Record), static_cast<const Record *>(nullptr)) == key) {
            found = cell;
            return true;
        }
    }
    return false;
}

bool QCmnSetupListModel::findItem(QDeviceInfo *info, QModelIndex &found) const
{
    // The match is by key, so a different QDeviceInfo object describing the same device finds the
    // row too.
    return findByKey<QDeviceInfo>(keyOf(info), found);
}

bool QCmnSetupListModel::findItem(const TySpDeviceInfo &device, QModelIndex &found) const
{
    return findByKey<TySpDeviceInfo>(keyOf(device), found);
}

bool QCmnSetupListModel::findItem(const TySpFavoriteInfo &favorite, QModelIndex &found) const
{
    return findByKey<TySpFavoriteInfo>(keyOf(favorite), found);
}

bool QCmnSetupListModel::isExistItem(QDeviceInfo *info) const
{
    QModelIndex found;
    return findItem(info, found);
}

bool QCmnSetupListModel::isExistItem(const TySpDeviceInfo &device) const
{
    QModelIndex found;
    return findItem(device, found);
}

bool QCmnSetupListModel::isExistItem(const TySpFavoriteInfo &favorite) const
{
    QModelIndex found;
    return findItem(favorite, found);
}

bool QCmnSetupListModel::UpdateItem(const QModelIndex &cell, bool bCheck)
{
    // An index from the proxy is refused, since its row numbers can differ from the ones here; map
    // it to this model first.
    return cell.isValid() && cell.model() == this && setData(cell, bCheck ? 2 : 0, SetupRole::CheckState);
}

bool QCmnSetupListModel::UpdateItem(QDeviceInfo *info, bool bCheck)
{
    QModelIndex found;
    return findItem(info, found) && UpdateItem(found, bCheck);
}

bool QCmnSetupListModel::UpdateItem(const TySpDeviceInfo &device, bool bCheck)
{
    QModelIndex found;
    return findItem(device, found) && UpdateItem(found, bCheck);
}

bool QCmnSetupListModel::UpdateItem(const TySpFavoriteInfo &favorite, bool bCheck)
{
    QModelIndex found;
    return findItem(favorite, found) && UpdateItem(found, bCheck);
}

bool QCmnSetupListModel::UpdateAllItem(bool bCheck)
{
    // Stops at the first row that fails, with the rows before it already changed. An empty model
    // returns true.
    for (int row = 0; row < rowCount(); ++row) {
        if (!UpdateItem(index(row, 0), bCheck))
            return false;
    }
    return true;
}

bool QCmnSetupListModel::updateText(const QModelIndex &cell, const QString &text, const QVariant &record)
{
    if (!setData(cell, text, Qt::DisplayRole))
        return false;
    // Announces the whole row, not just the changed cell. The new record is stored after this, so
    // a listener still reads the old one here.
    emit dataChanged(index(cell.row(), 0), index(cell.row(), columnCount() - 1));
    return setData(cell, record, SetupRole::Record);
}

bool QCmnSetupListModel::UpdateItem(QDeviceInfo *info)
{
    QModelIndex found;
    // A device without a MAC is looked up by name: a new object named "Lobby" does not find the
    // row stored as "Hall", and the result is false. With a MAC the row is found and renamed.
    return findItem(info, found) && updateText(found, info->deviceName, QVariant::fromValue(info));
}

bool QCmnSetupListModel::UpdateItem(const TySpDeviceInfo &device)
{
    QModelIndex found;
    return findItem(device, found) && updateText(found, device->GetDeviceName(true), QVariant::fromValue(device));
}

bool QCmnSetupListModel::UpdateItem(const TySpFavoriteInfo &favorite)
{
    QModelIndex found;
    return findItem(favorite, found) && updateText(found, favorite->favorite_name, QVariant::fromValue(favorite));
}

bool QCmnSetupListModel::removeItem(QDeviceInfo *info)
{
    QModelIndex found;
    // Removing the row destroys the item but not the QDeviceInfo it points to.
    return findItem(info, found) && removeRow(found.row());
}

bool QCmnSetupListModel::removeItem(const TySpDeviceInfo &device)
{
    QModelIndex found;
    return findItem(device, found) && removeRow(found.row());
}

bool QCmnSetupListModel::removeItem(const TySpFavoriteInfo &favorite)
{
    QModelIndex found;
    return findItem(favorite, found) && removeRow(found.row());
}

bool QCmnSetupListModel::removeItem(const QModelIndex &cell)
{
    // Only the row number is used, so a proxy index has to be mapped to this model before the
    // call.
    return cell.isValid() && cell.row() < rowCount() && removeRow(cell.row());
}

// Removes the rows but keeps the columns, unlike QStandardItemModel::clear(), which it hides. That
// method is not virtual, so a call through a base pointer runs the base version.
void QCmnSetupListModel::clear()
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

bool QCmnSetupListModel::getChecked(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    return index(row, 0).data(SetupRole::CheckState).toInt() != 0;
}

// Goes by check marks, not by the view's selection. UpdateItem by record and UpdateAllItem write
// the mark in column 0. The indexes are not persistent: a caller that removes several rows should
// work from the last one up.
QList<QModelIndex> QCmnSetupListModel::selectedRowsToUser(int column) const
{
    QList<QModelIndex> rows;
    if (column < 0 || column >= columnCount())
        return rows;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, column);
        if (cell.data(SetupRole::CheckState).toInt() != 0)
            rows.append(cell);
    }
    return rows;
}

QCmnSetupListProxyModel::QCmnSetupListProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Rows are filtered and sorted again when the source changes, so a renamed record can appear
    // or disappear under the current search.
    setDynamicSortFilter(true);
}

void QCmnSetupListProxyModel::setSearchText(const QString &text)
{
    // Plain text: a name with "(" or "." is searched for as written, never read as a pattern.
    m_searchText = text;
    // Runs filterAcceptsRow again; without it the rows of the previous search would stay.
    invalidateFilter();
}

bool QCmnSetupListProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_searchText.isEmpty())
        return true;
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    // One matching column is enough: "hall" keeps a row showing "Main Hall (2)".
    for (int column = 0; column < source->columnCount(sourceParent); ++column) {
        const QString text = source->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString();
        if (text.contains(m_searchText, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool QCmnSetupListProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The order is the base class's, which compares the sort role's data, the display text by
    // default.
    return QSortFilterProxyModel::lessThan(left, right);
}

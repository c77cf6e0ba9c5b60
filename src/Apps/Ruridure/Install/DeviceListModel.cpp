/*
 * Keeps one row per discovered device, with the visible texts in the cells and the whole record in
 * the MAC cell under StateRole. The check cell uses the same role for its tick. Updates find their
 * row by comparing a record with the stored ones, so the stored record, not the displayed text,
 * identifies a device. Rows of registered devices are disabled, and updateDevice refuses to tick a
 * disabled cell.
 */
#include "Install/DeviceListModel.h"

#include "Container/VxContainer.h"
#include "skin/SkinEntry.h"

#include <QMutexLocker>

using namespace DevFinderRecords;

namespace {
// The two sets differ only in ItemIsEnabled, the flag that updateDevice tests.
const Qt::ItemFlags EnabledRow = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
const Qt::ItemFlags DisabledRow = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
const int LeftCentred = Qt::AlignLeft | Qt::AlignVCenter;
const int Centred = Qt::AlignHCenter | Qt::AlignVCenter;

QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}
} // namespace

QDeviceListModel::QDeviceListModel(QObject *parent, int columns, unsigned char mode, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
    , m_nMode(mode)
{
    // Registering the type by name lets records travel as arguments of queued signals.
    qRegisterMetaType<DEVICE_INFO_T>("DEVICE_INFO_T");
    initialize();
}

bool QDeviceListModel::initialize()
{
    if (!m_pContainer)
        return false;
    m_pSkinEntry = m_pContainer->GetSkinEntry();
    if (m_pSkinEntry) {
        // The font is copied, so the rows don't depend on the skin's object afterwards. Without a
        // container or a font the default one is used.
        if (QFont *font = m_pSkinEntry->get_font(11))
            m_rowFont = *font;
    }
    return true;
}

QString QDeviceListModel::AddressText(const _DEVICE_INFO_T &record)
{
    const QString address = text(FieldText(record.ipAddress));
    const QString zeroConf = text(FieldText(record.zeroConfAddress));
    if (zeroConf.isEmpty())
        return address;
    return QStringLiteral("%1%2%3").arg(address, QStringLiteral(" , "), zeroConf);
}

// Puts "-" in place of an empty MAC address or version. This is more than display text: the stored
// record carries it too, and findDiscoveryItem treats a MAC of "-" as no identity of its own.
void QDeviceListModel::amend(_DEVICE_INFO_T &record)
{
    if (FieldText(record.macAddress).isEmpty())
        CopyText(record.macAddress, QByteArrayLiteral("-"));
    if (FieldText(record.firmwareVersion).isEmpty())
        CopyText(record.firmwareVersion, QByteArrayLiteral("-"));
}

QString QDeviceListModel::statusText(const _DEVICE_INFO_T &record) const
{
    return record.registered ? tr("Registered") : tr("Not Registered");
}

void QDeviceListModel::applyFlags(QStandardItem *item, bool enabled)
{
    item->setFlags(enabled ? EnabledRow : DisabledRow);
}

void QDeviceListModel::insertRow(int row, const QList<QStandardItem *> &items, bool enabled)
{
    // Flags and font are set before the base class takes over the items, so the row is complete
    // when views hear of it.
    for (QStandardItem *item : items) {
        applyFlags(item, enabled);
        item->setData(m_rowFont, Qt::FontRole);
    }
    QStandardItemModel::insertRow(row, items);
}

void QDeviceListModel::insertDiscoveryInfo(int row, _DEVICE_INFO_T record)
{
    const QString address = AddressText(record);
    amend(record);
    QList<QStandardItem *> items;
    for (int c = 0; c < columnCount(); ++c)
        items << new QStandardItem();
    items[ColCheck]->setData(0, StateRole);
    // A model built with too few columns gets only its check cell filled and stores no record, so
    // such rows are never found again.
    if (items.size() > ColStatus) {
        items[ColModel]->setText(text(FieldText(record.modelName)));
        items[ColName]->setText(text(FieldText(record.deviceName)));
        items[ColAddress]->setText(address);
        items[ColMac]->setText(text(FieldText(record.macAddress)));
        items[ColMac]->setData(QVariant::fromValue(record), StateRole);
        const QString version = text(FieldText(record.firmwareVersion));
        items[ColVersion]->setText(version);
        items[ColStatus]->setText(statusText(record));
        for (int c : {int(ColModel), int(ColName), int(ColAddress), int(ColStatus)})
            items[c]->setData(LeftCentred, Qt::TextAlignmentRole);
        items[ColMac]->setData(Centred, Qt::TextAlignmentRole);
        items[ColVersion]->setData(version == QLatin1String("-") ? Centred : LeftCentred, Qt::TextAlignmentRole);
    }
    QMutexLocker lock(&m_lock);
    // A row outside the table means append: with five rows, both -1 and 9 insert at 5, while 2
    // inserts at 2. A registered device goes in disabled.
    insertRow(row < 0 || row > rowCount() ? rowCount() : row, items, !record.registered);
}

// A real MAC address decides alone, ignoring case. Devices without one all carry "-", so for them
// reserved1 must match as well. The first matching row wins, and index is left untouched when
// there is none.
bool QDeviceListModel::findDiscoveryItem(_DEVICE_INFO_T record, QModelIndex &index) const
{
    const QString mac = text(FieldText(record.macAddress));
    const QString scope = text(FieldText(record.reserved1));
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = this->index(row, ColMac);
        const QVariant stored = cell.data(StateRole);
        if (!stored.canConvert<DEVICE_INFO_T>())
            continue;
        const DEVICE_INFO_T kept = stored.value<DEVICE_INFO_T>();
        const QString keptMac = text(FieldText(kept.macAddress));
        if (keptMac.compare(mac, Qt::CaseInsensitive) != 0)
            continue;
        if (keptMac != QLatin1String("-") || text(FieldText(kept.reserved1)).compare(scope, Qt::CaseInsensitive) == 0) {
            index = cell;
            return true;
        }
    }
    return false;
}

bool QDeviceListModel::UpdateDiscoveryItem(_DEVICE_INFO_T record)
{
    QModelIndex found;
    if (!findDiscoveryItem(record, found))
        return false;
    const int row = found.row();
    item(row, ColModel)->setText(text(FieldText(record.modelName)));
    item(row, ColName)->setText(text(FieldText(record.deviceName)));
    item(row, ColAddress)->setText(AddressText(record));
    // The record is amended before it is stored, so the MAC cell holds the same form as after an
    // insert. The closing call looks the row up again using this amended record.
    amend(record);
    item(row, ColMac)->setData(QVariant::fromValue(record), StateRole);
    item(row, ColMac)->setText(text(FieldText(record.macAddress)));
    item(row, ColVersion)->setText(text(FieldText(record.firmwareVersion)));
    return UpdateDiscoveryStatus(record);
}

bool QDeviceListModel::UpdateDiscoveryStatus(_DEVICE_INFO_T record)
{
    QModelIndex found;
    if (!findDiscoveryItem(record, found))
        return false;
    const int row = found.row();
    // Enables or disables the whole row and removes its tick, so a device must be ticked again
    // after each update. Called directly, this changes flags and status text but not the record in
    // the MAC cell.
    for (int c = 0; c < columnCount(); ++c) {
        if (QStandardItem *cell = item(row, c))
            applyFlags(cell, !record.registered);
    }
    item(row, ColCheck)->setData(0, StateRole);
    if (QStandardItem *status = item(row, ColStatus))
        status->setText(statusText(record));
    return true;
}

void QDeviceListModel::clear()
{
    QMutexLocker lock(&m_lock);
    // Removes only the rows; the columns and their headers stay, unlike with the base class's
    // clear().
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

void QDeviceListModel::updateDevice(int row, int column, bool checked)
{
    QStandardItem *cell = item(row, column);
    if (!cell || !(cell->flags() & Qt::ItemIsEnabled))
        return;
    // 2 and 0 are the values of Qt::Checked and Qt::Unchecked; selectedRowsToUser counts anything
    // non-zero as ticked.
    cell->setData(checked ? 2 : 0, StateRole);
}

// Returns the ticked cells from top to bottom. The column should be the check column, because
// StateRole holds the record in the MAC column. The indexes are not persistent, so they must be
// used before rows are inserted or removed.
QList<QModelIndex> QDeviceListModel::selectedRowsToUser(int column) const
{
    QList<QModelIndex> rows;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, column);
        if (cell.data(StateRole).toBool())
            rows << cell;
    }
    return rows;
}

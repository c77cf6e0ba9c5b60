// The device list's operations on stream profiles and discovered devices: those of the model, and
// the view's routing of them to its current model and its reading of them from a row.
#include "DeviceTreeListModel.h"
#include "DeviceTreeView.h"

#include "Lists/DeviceTreeItemDelegate.h"

#include <QItemSelectionModel>

namespace {

QString macTextOf(const _DEVICE_INFO_T &record)
{
    return QString::fromUtf8(DevFinderRecords::FieldText(record.macAddress));
}

} // namespace

// --- the model ---------------------------------------------------------------------------------

bool QDeviceTreeListModel::DiscoveryRecordOf(const QStandardItem *item, _DEVICE_INFO_T *record)
{
    if (!item)
        return false;
    const QVariant value = item->data(DeviceTreeRole::Record);
    if (value.userType() != qMetaTypeId<_DEVICE_INFO_T>())
        return false;
    *record = value.value<_DEVICE_INFO_T>();
    return true;
}

QDeviceInfo *QDeviceTreeListModel::ParameterRecordOf(const QStandardItem *item)
{
    if (!item)
        return nullptr;
    const QVariant value = item->data(DeviceTreeRole::Record);
    return value.userType() == qMetaTypeId<QDeviceInfo *>() ? value.value<QDeviceInfo *>() : nullptr;
}

bool QDeviceTreeListModel::StreamProfileOf(const QStandardItem *item, _DEVICE_STREAM_INFO *stream)
{
    if (!item)
        return false;
    const QVariant value = item->data(DeviceTreeRole::Record);
    if (value.userType() != qMetaTypeId<_DEVICE_STREAM_INFO>())
        return false;
    *stream = value.value<_DEVICE_STREAM_INFO>();
    return true;
}

bool QDeviceTreeListModel::isExistItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream) const
{
    QStandardItem *found = findItem(device);
    for (int row = 0; found && row < found->rowCount(); ++row) {
        // Only a cell that holds a profile is one: a channel row's record read as a profile would
        // be stream 0 of channel 0, and answer for a profile the device does not have.
        _DEVICE_STREAM_INFO held;
        if (StreamProfileOf(found->child(row, Mac), &held) && held.nStreamID == stream.nStreamID
            && held.nChannelID == stream.nChannelID)
            return true;
    }
    return false;
}

QStandardItem *QDeviceTreeListModel::findItem(const _DEVICE_INFO_T &record) const
{
    const QString mac = macTextOf(record);
    for (QStandardItem *cell : findItems(mac, Qt::MatchExactly | Qt::MatchRecursive, Model)) {
        _DEVICE_INFO_T held;
        if (DiscoveryRecordOf(cell, &held) && macTextOf(held) == mac)
            return cell;
    }
    return nullptr;
}

bool QDeviceTreeListModel::UpdateItem(const _DEVICE_INFO_T &record)
{
    QStandardItem *found = findItem(record);
    if (!found)
        return false;
    found->setData(QVariant::fromValue(record), DeviceTreeRole::Record);
    return true;
}

QStandardItem *QDeviceTreeListModel::findItem(QDeviceInfo *info) const
{
    if (!info)
        return nullptr;
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem *first = item(row, Model);
        QDeviceInfo *held = ParameterRecordOf(first);
        if (held && held->macAddress == info->macAddress)
            return first;
    }
    return nullptr;
}

bool QDeviceTreeListModel::isExistItem(QDeviceInfo *info) const
{
    if (!info)
        return false;
    for (QStandardItem *cell : findItems(info->macText, Qt::MatchExactly | Qt::MatchRecursive, Model)) {
        QDeviceInfo *held = ParameterRecordOf(cell);
        if (held && held->macAddress == info->macAddress)
            return true;
    }
    return false;
}

bool QDeviceTreeListModel::UpdateItem(QDeviceInfo *info)
{
    QStandardItem *found = findItem(info);
    if (!found)
        return false;
    found->setData(QVariant::fromValue(info), DeviceTreeRole::Record);
    return true;
}

// --- the view ----------------------------------------------------------------------------------

void QDeviceTreeView::insertItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream)
{
    if (!m_pCurrentModel)
        return;
    m_pCurrentModel->insertItem(device, stream);
    columnWidthResize();
}

void QDeviceTreeView::insertItem(const _DEVICE_INFO_T &record, bool flag)
{
    if (!m_pCurrentModel)
        return;
    m_pCurrentModel->insertItem(record, flag);
    columnWidthResize();
}

void QDeviceTreeView::insertItem(QDeviceInfo *parent, QDeviceInfo *info)
{
    if (!m_pCurrentModel || !info)
        return;
    m_pCurrentModel->insertItem(parent, info);
    // Streams are numbered over all channels from 0; a number the record lacks passes nothing.
    for (int number = 0; number < info->streams.size(); ++number) {
        _STREAMINFO stream;
        if (info->getStreamInfo(static_cast<unsigned char>(number), stream))
            m_pCurrentModel->insertItem(info, stream);
    }
    columnWidthResize();
}

bool QDeviceTreeView::UpdateItem(QDeviceInfo *info)
{
    if (!m_pCurrentModel)
        return false;
    m_pCurrentModel->UpdateItem(info);
    return true;
}

bool QDeviceTreeView::UpdateItem(const _DEVICE_INFO_T &record)
{
    if (!m_pCurrentModel)
        return false;
    m_pCurrentModel->UpdateItem(record);
    return true;
}

QDeviceInfo *QDeviceTreeView::getSelectIndexInfo(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    const QVariant value = index.sibling(index.row(), QDeviceTreeListModel::Mac).data(DeviceTreeRole::Record);
    return value.userType() == qMetaTypeId<QDeviceInfo *>() ? value.value<QDeviceInfo *>() : nullptr;
}

QDeviceInfo *QDeviceTreeView::getSelectIndexInfo() const
{
    if (!selectionModel())
        return nullptr;
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    return rows.isEmpty() ? nullptr : getSelectIndexInfo(rows.first());
}

_DEVICE_INFO_T QDeviceTreeView::getSelectDiscoveryIndexInfo(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const QVariant value = index.sibling(index.row(), QDeviceTreeListModel::Mac).data(DeviceTreeRole::Record);
    return value.userType() == qMetaTypeId<_DEVICE_INFO_T>() ? value.value<_DEVICE_INFO_T>() : _DEVICE_INFO_T();
}

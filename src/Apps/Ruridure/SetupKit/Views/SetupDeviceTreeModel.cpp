#include "SetupDeviceTreeModel.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Device/DeviceType.h"
#include "SetupDeviceTreeImageItem.h"
#include "SetupRoles.h"
#include "VxSetupContainer.h"
#include "skin/SkinEntry.h"

namespace {
constexpr int AlignLeft = Qt::AlignLeft | Qt::AlignVCenter; // 0x81
constexpr int AlignCentre = Qt::AlignHCenter | Qt::AlignVCenter; // 0x84
constexpr Qt::ItemFlags RowFlags
    = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;

QString guidOf(const QStandardItem *item)
{
    if (!item)
        return QString();
    const TySpDeviceInfo device = item->data(SetupRole::Record).value<TySpDeviceInfo>();
    return device ? device->GetGuid() : QString();
}

QString codecText(int codec)
{
    switch (codec) {
    case 1:
        return QStringLiteral("MJPEG");
    case 2:
        return QStringLiteral("MPEG4");
    case 3:
        return QStringLiteral("H264");
    case 4:
        return QStringLiteral("H265");
    default:
        return QString();
    }
}
} // namespace

QSetupDeviceTreeListModel::QSetupDeviceTreeListModel(QObject *parent, int columns, unsigned char mode, QString key,
                                                     VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
    , m_sKey(std::move(key))
    , m_nMode(mode)
{
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    qRegisterMetaType<_DEVICE_STREAM_INFO>("DEVICE_STREAM_INFO");
    qRegisterMetaType<QSetupDeviceTreeImageItem>("QSetupDeviceTreeImageItem");
    connect(this, &QAbstractItemModel::rowsRemoved, this, &QSetupDeviceTreeListModel::reindex);
    connect(this, &QAbstractItemModel::modelReset, this, &QSetupDeviceTreeListModel::reindex);
    initialize();
}

bool QSetupDeviceTreeListModel::initialize()
{
    if (!m_pContainer)
        return false;
    m_pSkinEntry = m_pContainer->GetSkinEntry();
    if (!m_pSkinEntry)
        return true;
    m_branchIcon = QIcon();
    // Closed arrow for a collapsed row (Off), open for an expanded one (On); the selected frames on a selected row.
    if (GUI_SKIN::ButtonImages *closed = m_pSkinEntry->get_button_image(37)) {
        if (closed->normal)
            m_branchIcon.addPixmap(*closed->normal, QIcon::Normal, QIcon::Off);
        if (closed->selected)
            m_branchIcon.addPixmap(*closed->selected, QIcon::Selected, QIcon::Off);
    }
    if (GUI_SKIN::ButtonImages *open = m_pSkinEntry->get_button_image(40)) {
        if (open->normal)
            m_branchIcon.addPixmap(*open->normal, QIcon::Normal, QIcon::On);
        if (open->selected)
            m_branchIcon.addPixmap(*open->selected, QIcon::Selected, QIcon::On);
    }
    return true;
}

QStandardItem *QSetupDeviceTreeListModel::newItem(const QString &text, int alignment) const
{
    auto *item = new QStandardItem(text);
    item->setData(alignment, Qt::TextAlignmentRole);
    item->setFlags(RowFlags);
    return item;
}

QList<QStandardItem *> QSetupDeviceTreeListModel::deviceRow(const TySpDeviceInfo &device, int state) const
{
    const QVariant record = QVariant::fromValue(device);
    const QString modelName = modelNameText(device->GetModelName());
    const bool wide = m_nMode <= 1;
    QStandardItem *first = newItem(wide ? modelName : device->GetDeviceName(true), AlignLeft);
    first->setData(record, SetupRole::Record);
    if (!m_branchIcon.isNull())
        first->setData(m_branchIcon, Qt::DecorationRole);
    if (wide) {
        unsigned char kind = QSetupDeviceTreeImageItem::Camera;
        if (HasChildDevice(device->GetDeviceType()))
            kind = QSetupDeviceTreeImageItem::Recorder;
        else if (device->IsSupportPtz())
            kind = QSetupDeviceTreeImageItem::PtzCamera;
        first->setData(0, SetupRole::CheckState);
        first->setData(QVariant::fromValue(QSetupDeviceTreeImageItem(m_pContainer, modelName, kind)),
                       SetupRole::ImageItem);
        first->setData(state, SetupRole::DeviceState);
        first->setData(true, SetupRole::DrawCheckBox);
    } else if (m_nMode == 2) {
        first->setData(true, SetupRole::DrawCheckBox);
    }
    if (!wide)
        return {first};

    const QString address = device->GetAddress();
    const QString firmware = dashText(device->GetFirmwareVersion());
    QStandardItem *mac = newItem(dashText(device->GetMACAddress()), AlignCentre);
    mac->setData(record, SetupRole::Record);
    QList<QStandardItem *> row {
        first, newItem(device->GetDeviceName(true), AlignLeft),
        newItem(address.isEmpty() ? QStringLiteral("-") : address, address.isEmpty() ? AlignCentre : AlignLeft), mac,
        newItem(firmware, firmware == QLatin1String("-") ? AlignCentre : AlignLeft)};
    while (row.size() < columnCount())
        row.append(newItem(QString(), AlignLeft));
    return row;
}

void QSetupDeviceTreeListModel::insertItem(TySpDeviceInfo device, int state)
{
    if (!device || isExistItem(device))
        return;
    const QList<QStandardItem *> row = deviceRow(device, state);
    appendRow(row);
    if (!device->GetGuid().isEmpty())
        m_guidIndex.insert(device->GetGuid(), row.first());
}

void QSetupDeviceTreeListModel::insertItem(TySpDeviceInfo parent, TySpDeviceInfo child)
{
    if (!child || isExistItem(child))
        return;
    QStandardItem *holder = parent ? findItem(parent) : nullptr;
    // A channel of a recorder that has no row (yet) stands alone at the top level.
    const bool marked = holder != nullptr;
    const unsigned int number = static_cast<unsigned int>(child->GetDeviceChannel()) + 1;
    const QString caption = marked && IsDecoderDevice(child->GetDeviceType()) ? tr("- Monitor #%1").arg(number)
                                                                              : tr("- CH #%1").arg(number);
    const unsigned char kind
        = child->IsSupportPtz() ? QSetupDeviceTreeImageItem::PtzCamera : QSetupDeviceTreeImageItem::Camera;
    const QVariant record = QVariant::fromValue(child);
    const QString name = child->GetDeviceName(true);

    QStandardItem *first = newItem(name, AlignLeft);
    first->setData(record, SetupRole::Record);
    if (!m_branchIcon.isNull())
        first->setData(m_branchIcon, Qt::DecorationRole);
    if (m_nMode <= 1) {
        first->setData(2, SetupRole::CheckState);
        first->setData(QVariant::fromValue(QSetupDeviceTreeImageItem(m_pContainer, caption, kind)),
                       SetupRole::ImageItem);
        first->setData(0, SetupRole::DeviceState);
    } else if (m_nMode == 2) {
        first->setData(true, SetupRole::DrawCheckBox);
    }
    QList<QStandardItem *> row {first};
    if (m_nMode <= 1) {
        QStandardItem *deviceCell = newItem(QString(), AlignCentre);
        deviceCell->setData(record, SetupRole::Record);
        row << newItem(name, AlignLeft) << newItem(QStringLiteral("H264 / H265 / MPEG4 / MJPEG"), AlignLeft)
            << deviceCell << newItem(QString(), AlignLeft);
        while (row.size() < columnCount())
            row.append(newItem(QString(), AlignLeft));
    }
    for (QStandardItem *item : qAsConst(row))
        item->setData(marked, SetupRole::Marked);

    if (marked)
        holder->appendRow(row);
    else
        appendRow(row);
    if (!child->GetGuid().isEmpty())
        m_guidIndex.insert(child->GetGuid(), first);
}

void QSetupDeviceTreeListModel::insertItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream)
{
    QStandardItem *holder = findItem(device);
    if (!holder)
        return;
    const int streamNumber = stream.nStreamID + 1;
    QStandardItem *first = newItem(QString(), AlignLeft);
    first->setData(2, SetupRole::CheckState);
    first->setData(QVariant::fromValue(QSetupDeviceTreeImageItem(
                       m_pContainer, tr("Ch #%1 - Strm #%2").arg(stream.nChannelID).arg(streamNumber),
                       QSetupDeviceTreeImageItem::Camera)),
                   SetupRole::ImageItem);
    first->setData(0, SetupRole::DeviceState);
    if (!m_branchIcon.isNull())
        first->setData(m_branchIcon, Qt::DecorationRole);
    const QString format = stream.strResolution.isEmpty() && stream.nFps == 0
        ? QString()
        : QStringLiteral("%1 @ %2 fps").arg(stream.strResolution).arg(stream.nFps);
    QStandardItem *profile = newItem(format, AlignCentre);
    profile->setData(QVariant::fromValue(stream), SetupRole::Record);
    QList<QStandardItem *> row {first, newItem(tr("Stream%1").arg(streamNumber), AlignLeft),
                                newItem(codecText(stream.nCodecID), AlignLeft), profile,
                                newItem(QString(), AlignCentre)};
    for (QStandardItem *item : qAsConst(row))
        item->setData(true, SetupRole::Marked);
    holder->appendRow(row);
}

QStandardItem *QSetupDeviceTreeListModel::search(const QString &guid, bool ex) const
{
    if (guid.isEmpty())
        return nullptr;
    // The index answers what the walk over the top-level rows and their children would: each GUID
    // has at most one row, since insertItem refuses a device that has one.
    QStandardItem *first = m_guidIndex.value(guid);
    if (!first)
        return nullptr;
    QStandardItem *parentItem = first->parent();
    const int row = first->row();
    QStandardItem *cell = parentItem ? parentItem->child(row, deviceColumn()) : item(row, deviceColumn());
    if (!cell || guidOf(cell) != guid)
        return nullptr;
    if (!parentItem)
        return ex ? cell : first;
    return cell;
}

QStandardItem *QSetupDeviceTreeListModel::findItem(TySpDeviceInfo device) const
{
    return device ? search(device->GetGuid(), false) : nullptr;
}

QStandardItem *QSetupDeviceTreeListModel::findItemEx(TySpDeviceInfo device) const
{
    return device ? search(device->GetGuid(), true) : nullptr;
}

TySpDeviceInfo QSetupDeviceTreeListModel::deviceOfGuid(const QString &guid) const
{
    const QStandardItem *cell = search(guid, true);
    return cell ? cell->data(SetupRole::Record).value<TySpDeviceInfo>() : TySpDeviceInfo();
}

bool QSetupDeviceTreeListModel::isExistItem(TySpDeviceInfo device) const
{
    return findItem(device) != nullptr;
}

bool QSetupDeviceTreeListModel::isExistItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream) const
{
    QStandardItem *holder = findItem(device);
    if (!holder)
        return false;
    for (int i = 0; i < holder->rowCount(); ++i) {
        QStandardItem *cell = holder->child(i, 3);
        if (!cell)
            continue;
        const QVariant value = cell->data(SetupRole::Record);
        if (!value.canConvert<_DEVICE_STREAM_INFO>())
            continue;
        const auto profile = value.value<_DEVICE_STREAM_INFO>();
        if (profile.nChannelID == stream.nChannelID && profile.nStreamID == stream.nStreamID)
            return true;
    }
    return false;
}

int QSetupDeviceTreeListModel::getExistItemCount(TySpDeviceInfo device) const
{
    if (!device || device->GetGuid().isEmpty())
        return 0;
    int count = 0;
    for (int r = 0; r < rowCount(); ++r) {
        if (guidOf(item(r, deviceColumn())) == device->GetGuid())
            ++count;
    }
    return count;
}

bool QSetupDeviceTreeListModel::UpdateItem(TySpDeviceInfo device)
{
    QStandardItem *cell = findItemEx(device);
    if (!cell)
        return false;
    QStandardItem *holder = nullptr;
    if (IsNvrCamera(device->GetDeviceType())) {
        VxSetupContainer *record = VxSetupContainer::instance();
        if (record->m_pConfig)
            holder = findItem(record->m_pConfig->GetDevice(device->GetParentGuid()));
    }
    cell->setData(QVariant::fromValue(device), SetupRole::Record);
    const int row = cell->row();
    // Without its recorder's row the name cell is taken from where the device was found.
    QStandardItem *parentItem = holder ? holder : cell->parent();
    QStandardItem *name = parentItem ? parentItem->child(row, 1) : item(row, 1);
    if (name && columnCount() > 1)
        name->setText(device->GetDeviceName(true));
    if (!cell->parent() && columnCount() >= 5) {
        const QString address = device->GetAddress();
        if (QStandardItem *cellAddress = item(row, 2)) {
            cellAddress->setText(address.isEmpty() ? QStringLiteral("-") : address);
            cellAddress->setData(address.isEmpty() ? AlignCentre : AlignLeft, Qt::TextAlignmentRole);
        }
        if (QStandardItem *mac = item(row, 3))
            mac->setText(dashText(device->GetMACAddress()));
        if (QStandardItem *firmware = item(row, 4)) {
            const QString version = device->GetFirmwareVersion();
            firmware->setText(dashText(version));
            firmware->setData(version.isEmpty() || version == QLatin1String("-") ? AlignCentre : AlignLeft,
                              Qt::TextAlignmentRole);
        }
    }
    return true;
}

bool QSetupDeviceTreeListModel::UpdateItem(TySpDeviceInfo device, unsigned char state)
{
    QStandardItem *cell = findItem(device);
    if (!cell)
        return false;
    cell->setData(QVariant::fromValue(state), SetupRole::DeviceState);
    return true;
}

bool QSetupDeviceTreeListModel::UpdateCheckItem(TySpDeviceInfo device, bool check)
{
    QStandardItem *cell = findItem(device);
    if (!cell)
        return false;
    cell->setData(check ? 2 : 0, SetupRole::CheckState);
    return true;
}

bool QSetupDeviceTreeListModel::UpdateCheckAllItem(QModelIndex index, bool check)
{
    QStandardItem *cell = index.model() == this ? itemFromIndex(index) : nullptr;
    if (!cell)
        return false;
    cell->setData(check ? 2 : 0, SetupRole::CheckState);
    return true;
}

QList<QModelIndex> QSetupDeviceTreeListModel::selectedRowsToUser(bool withChildren) const
{
    QList<QModelIndex> rows;
    for (int r = 0; r < rowCount(); ++r) {
        QStandardItem *top = item(r, 0);
        if (!top)
            continue;
        if (top->data(SetupRole::CheckState).toInt() == 2)
            rows.append(top->index());
        if (!withChildren)
            continue;
        for (int c = 0; c < top->rowCount(); ++c) {
            QStandardItem *child = top->child(c, 0);
            if (child && child->data(SetupRole::CheckState).toInt() == 2)
                rows.append(child->index());
        }
    }
    return rows;
}

void QSetupDeviceTreeListModel::reindex()
{
    m_guidIndex.clear();
    const int column = deviceColumn();
    // The first match wins, as the walk from the top would find it.
    for (int r = 0; r < rowCount(); ++r) {
        QStandardItem *top = item(r, 0);
        const QString guid = guidOf(item(r, column));
        if (guid.isEmpty())
            continue; // a row without a device hides its children from look-ups too
        if (!m_guidIndex.contains(guid))
            m_guidIndex.insert(guid, top);
        for (int c = 0; top && c < top->rowCount(); ++c) {
            const QString childGuid = guidOf(top->child(c, column));
            if (!childGuid.isEmpty() && !m_guidIndex.contains(childGuid))
                m_guidIndex.insert(childGuid, top->child(c, 0));
        }
    }
}

void QSetupDeviceTreeListModel::removeItem(TySpDeviceInfo device)
{
    QStandardItem *cell = findItem(device);
    if (!cell)
        return;
    if (QStandardItem *parentItem = cell->parent())
        parentItem->removeRow(cell->row());
    else
        removeRow(cell->row());
}

void QSetupDeviceTreeListModel::removeItem(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != this)
        return;
    removeRow(index.row(), index.parent());
}

void QSetupDeviceTreeListModel::clear()
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

QSetupDeviceTreeListProxyModel::QSetupDeviceTreeListProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void QSetupDeviceTreeListProxyModel::setSearchText(const QString &text)
{
    // Plain text, never a pattern.
    m_searchText = text;
    invalidateFilter();
}

bool QSetupDeviceTreeListProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return true;
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    for (int column = 0; column < source->columnCount(sourceParent); ++column) {
        const QModelIndex cell = source->index(sourceRow, column, sourceParent);
        if (!cell.isValid())
            return false;
        if (cell.data(Qt::DisplayRole).toString().contains(m_searchText, Qt::CaseInsensitive)) {
            emit const_cast<QSetupDeviceTreeListProxyModel *>(this)->signalExpandIndex(cell, true);
            return true;
        }
    }
    return false;
}

bool QSetupDeviceTreeListProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QSortFilterProxyModel::lessThan(left, right);
}

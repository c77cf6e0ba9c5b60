#include "DeviceTreeListModel.h"

#include "Container/VxContainer.h"
#include "Device/DevStatus.h"
#include "Device/DeviceType.h"
#include "Events/DeviceEventManager.h"
#include "Lists/DeviceTreeItemDelegate.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>

namespace {

constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled; // 0x25
const QString kDash = QStringLiteral("-");
const QString kNoModel = QStringLiteral("   -");

QSharedPointer<_DEVSTATUS> statusOf(const TySpDeviceInfo &device)
{
    QSharedPointer<_DEVSTATUS> status;
    if (device)
        QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status);
    return status;
}

QString orDash(const QString &text, const QString &dash = kDash)
{
    return text.isEmpty() ? dash : text;
}

QString yesOrNo(bool yes)
{
    return QCoreApplication::translate("QStandardItemModel", yes ? "Yes" : "No");
}

bool sameDevice(const TySpDeviceInfo &a, const TySpDeviceInfo &b)
{
    return a && b && a->GetGuid() == b->GetGuid();
}

QStandardItem *cell(const QString &text, int column)
{
    auto *item = new QStandardItem(text);
    item->setFlags(kCellFlags);
    item->setData(int(column <= 1 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter), Qt::TextAlignmentRole);
    return item;
}

} // namespace

QDeviceTreeListModel::QDeviceTreeListModel(QObject *parent, int columns, unsigned char, QString name,
                                           VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
    , m_strName(std::move(name))
{
    initialize();
}

bool QDeviceTreeListModel::initialize()
{
    if (!m_pContainer)
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    if (!m_pSkin)
        return true;
    // 37 the closed arrow, 40 the open one; frame 4 is the selected picture.
    if (GUI_SKIN::ButtonImages *closed = m_pSkin->get_button_image(37)) {
        if (closed->normal)
            m_iconArrow.addPixmap(*closed->normal, QIcon::Normal, QIcon::Off);
        if (closed->selected)
            m_iconArrow.addPixmap(*closed->selected, QIcon::Selected, QIcon::Off);
    }
    if (GUI_SKIN::ButtonImages *open = m_pSkin->get_button_image(40)) {
        if (open->normal)
            m_iconArrow.addPixmap(*open->normal, QIcon::Normal, QIcon::On);
        if (open->selected)
            m_iconArrow.addPixmap(*open->selected, QIcon::Selected, QIcon::On);
    }
    return true;
}

int QDeviceTreeListModel::ImageStateOf(int treeStatus, bool channelInsertion)
{
    switch (treeStatus) {
    case 1:
    case 6:
    case 9:
    case 10:
        return 1;
    case 2:
        return channelInsertion ? 2 : 0;
    case 3:
        return channelInsertion ? 3 : 0;
    case 4:
    case 5:
    case 7:
        return 4;
    default:
        return 0;
    }
}

TySpDeviceInfo QDeviceTreeListModel::RecordOf(const QStandardItem *item)
{
    if (!item)
        return {};
    const QVariant value = item->data(DeviceTreeRole::Record);
    return value.userType() == qMetaTypeId<TySpDeviceInfo>() ? value.value<TySpDeviceInfo>() : TySpDeviceInfo();
}

QString QDeviceTreeListModel::GetResolution(QString text)
{
    static const struct
    {
        const char *size;
        const char *name;
    } kNames[] = {{"2592X1944", "1944P"}, {"2048X1536", "QXGA"},   {"1920X1080", "1080P"}, {"1600X1200", "UXGA"},
                  {"1280X1024", "SXGA"},  {"1280X960", "QUADVGA"}, {"1280X720", "720P"},   {"1024X768", "XGA"},
                  {"704X576", "576P"},    {"704X480", "480P"},     {"640X480", "VGA"},     {"640X360", "VGAWIDE"},
                  {"352X288", "CIFP"},    {"352X240", "CIFN"},     {"320X240", "QVGA"}};
    for (const auto &entry : kNames) {
        if (text == QLatin1String(entry.size) || text == QLatin1String(entry.name))
            return QLatin1String(entry.size);
    }
    return text;
}

QStandardItem *QDeviceTreeListModel::walk(const TySpDeviceInfo &device, Walk match) const
{
    if (!device)
        return nullptr;
    const QString guid = device->GetGuid();
    for (int row = 0; row < rowCount(); ++row) {
        const TySpDeviceInfo top = RecordOf(item(row, Mac));
        if (!top)
            continue;
        if (top->GetGuid() == guid)
            return match == Walk::FirstCell ? item(row, Model) : item(row, Mac);
        QStandardItem *first = item(row, Model);
        for (int child = 0; first && child < first->rowCount(); ++child) {
            QStandardItem *mac = first->child(child, Mac);
            const TySpDeviceInfo channel = RecordOf(mac);
            if (channel && channel->GetGuid() == guid)
                return mac;
        }
    }
    return nullptr;
}

QStandardItem *QDeviceTreeListModel::findItem(TySpDeviceInfo device) const
{
    return walk(device, Walk::FirstCell);
}

QStandardItem *QDeviceTreeListModel::findItemEx(TySpDeviceInfo device) const
{
    return walk(device, Walk::RecordCell);
}

bool QDeviceTreeListModel::isExistItem(TySpDeviceInfo device) const
{
    return walk(device, Walk::FirstCell) != nullptr;
}

int QDeviceTreeListModel::getExistItemCount(TySpDeviceInfo device) const
{
    int count = 0;
    for (int row = 0; device && row < rowCount(); ++row) {
        if (sameDevice(RecordOf(item(row, Mac)), device))
            ++count;
    }
    return count;
}

QList<QStandardItem *> QDeviceTreeListModel::makeRow(const TySpDeviceInfo &device,
                                                     const QSharedPointer<_DEVSTATUS> &status) const
{
    QList<QStandardItem *> row;
    row << cell(QString(), Model) << cell(device->GetDeviceName(true), Name) << cell(device->GetAddress(), Address)
        << cell(orDash(device->GetMACAddress()), Mac);
    const bool live = !status.isNull();
    row << cell(live && status->GetBPSMon() != 0 ? QString::number(status->GetBPSMon()) : kDash, Bps);
    row << cell(live && status->GetFPSMon() != 0 ? QString::number(status->GetFPSMon()) : kDash, Fps);
    row << cell(live && !status->GetResolutionStr().isEmpty() ? GetResolution(status->GetResolutionStr()) : kDash,
                Resolution);
    row << cell(live && !status->GetVideoCodec().isEmpty() ? status->GetVideoCodec() : kDash, Codec);
    row << cell(kDash, Record) << cell(QString(), Ver);
    row.at(Model)->setData(m_iconArrow, Qt::DecorationRole);
    row.at(Mac)->setData(QVariant::fromValue(device), DeviceTreeRole::Record);
    return row;
}

void QDeviceTreeListModel::insertItem(TySpDeviceInfo device, int)
{
    if (!device || isExistItem(device))
        return;
    const QSharedPointer<_DEVSTATUS> status = statusOf(device);
    QList<QStandardItem *> row = makeRow(device, status);
    row.at(Ver)->setText(orDash(device->GetFirmwareVersion()));
    int state = ImageStateOf(device->GetDeviceStatus(), false);
    if (status && !status->bLoginAccepted)
        state = 2;
    const QString model = orDash(device->GetModelName(), kNoModel);
    const QTreeStatusImageItem image(m_pContainer, model, HasChildDevice(device->GetDeviceType()) ? 1 : 0);
    row.at(Model)->setText(model);
    row.at(Model)->setData(QVariant::fromValue(image), DeviceTreeRole::StatusImage);
    row.at(Model)->setData(state, DeviceTreeRole::ImageState);
    appendRow(row);
}

void QDeviceTreeListModel::insertItem(TySpDeviceInfo recorder, TySpDeviceInfo channel)
{
    if (!channel)
        return;
    if (isExistItem(channel)) {
        if (recorder)
            UpdateItem(recorder, channel);
        return;
    }
    QStandardItem *parent = recorder ? findItem(recorder) : nullptr;
    const bool underRecorder = parent != nullptr;
    if (!parent)
        parent = invisibleRootItem();
    const QSharedPointer<_DEVSTATUS> status = statusOf(channel);
    QList<QStandardItem *> row = makeRow(channel, status);
    row.at(Ver)->setText(kDash);
    int state = ImageStateOf(channel->GetDeviceStatus(), true);
    if (status && !status->bLoginAccepted)
        state = 2;
    const QTreeStatusImageItem image(m_pContainer, QStringLiteral(" - CH #%1").arg(channel->GetDeviceChannel() + 1), 0);
    row.at(Model)->setText(channel->GetDeviceName(true));
    row.at(Model)->setData(QVariant::fromValue(image), DeviceTreeRole::StatusImage);
    row.at(Model)->setData(state, DeviceTreeRole::ImageState);
    for (int column = 0; column < row.size(); ++column) {
        const bool live = column >= Bps && column <= Record;
        row.at(column)->setData(live || underRecorder, DeviceTreeRole::Marked);
    }
    parent->appendRow(row);
}

void QDeviceTreeListModel::setText(QStandardItem *parent, int row, int column, const QString &text) const
{
    if (QStandardItem *target = parent->child(row, column))
        target->setText(text);
}

void QDeviceTreeListModel::fillLive(QStandardItem *parent, int row, const QSharedPointer<_DEVSTATUS> &status) const
{
    const bool live = !status.isNull();
    // The bit rate shows when the record reports one (not when it reports a frame rate).
    setText(parent, row, Bps, live && status->GetBPSMon() != 0 ? QString::number(status->GetBPSMon()) : kDash);
    setText(parent, row, Fps, live && status->GetFPSMon() != 0 ? QString::number(status->GetFPSMon()) : kDash);
    setText(parent, row, Resolution,
            live && !status->GetResolutionStr().isEmpty() ? GetResolution(status->GetResolutionStr()) : kDash);
    setText(parent, row, Codec, live && !status->GetVideoCodec().isEmpty() ? status->GetVideoCodec() : kDash);
    setText(parent, row, Record, yesOrNo(live && status->IsRecording()));
}

bool QDeviceTreeListModel::UpdateItem(TySpDeviceInfo recorder, TySpDeviceInfo channel)
{
    QStandardItem *found = findItemEx(channel);
    if (!found)
        return false;
    found->setData(QVariant::fromValue(channel), DeviceTreeRole::Record);
    int recorderRow = 0;
    for (int row = 0; row < rowCount(); ++row) {
        if (sameDevice(RecordOf(item(row, Mac)), recorder)) {
            recorderRow = row;
            break;
        }
    }
    QStandardItem *first = item(recorderRow, Model);
    for (int child = 0; first && child < first->rowCount(); ++child) {
        const TySpDeviceInfo device = RecordOf(first->child(child, Mac));
        if (!sameDevice(device, channel))
            continue;
        const int state = ImageStateOf(device->GetDeviceStatus(), false);
        const QSharedPointer<_DEVSTATUS> status = statusOf(channel);
        QStandardItem *model = first->child(child, Model);
        model->setText(channel->GetDeviceName(true));
        model->setData(status && state == 1 && status->IsRecording() ? 4 : state, DeviceTreeRole::ImageState);
        setText(first, child, Name, channel->GetDeviceName(true));
        setText(first, child, Address, QString());
        setText(first, child, Mac, QString());
        first->child(child, Mac)->setData(QVariant::fromValue(channel), DeviceTreeRole::Record);
        fillLive(first, child, status);
        setText(first, child, Ver, QString());
    }
    return true;
}

bool QDeviceTreeListModel::UpdateItem(TySpDeviceInfo device)
{
    QStandardItem *found = findItemEx(device);
    if (!found)
        return false;
    found->setData(QVariant::fromValue(device), DeviceTreeRole::Record);
    QStandardItem *parent = found->parent() ? found->parent() : invisibleRootItem();
    const int row = found->row();
    const int treeState = ImageStateOf(device->GetDeviceStatus(), false);
    const QSharedPointer<_DEVSTATUS> status = statusOf(device);
    int state = status && treeState == 1 && status->IsRecording() ? 4 : treeState;
    if (status && !status->bLoginAccepted)
        state = 2;
    parent->child(row, Model)->setData(state, DeviceTreeRole::ImageState);
    setText(parent, row, Name, device->GetDeviceName(true));
    setText(parent, row, Address, orDash(device->GetAddress()));
    setText(parent, row, Mac, orDash(device->GetMACAddress()));
    fillLive(parent, row, status);
    setText(parent, row, Ver, orDash(device->GetFirmwareVersion()));
    return true;
}

bool QDeviceTreeListModel::UpdateItem(TySpDeviceInfo device, unsigned char treeStatus)
{
    QStandardItem *found = findItem(device);
    if (!found)
        return false;
    QStandardItem *parent = found->parent() ? found->parent() : invisibleRootItem();
    const int row = found->row();
    const QSharedPointer<_DEVSTATUS> status = statusOf(device);
    int state = ImageStateOf(treeStatus > 10 ? 0 : treeStatus, false);
    if (status && !status->bLoginAccepted)
        state = 2;
    found->setData(state, DeviceTreeRole::ImageState);
    setText(parent, row, Name, device->GetDeviceName(true));
    setText(parent, row, Address, orDash(device->GetAddress()));
    setText(parent, row, Mac, orDash(device->GetMACAddress()));
    fillLive(parent, row, status);
    setText(parent, row, Ver, orDash(device->GetFirmwareVersion()));
    return true;
}

void QDeviceTreeListModel::removeItem(TySpDeviceInfo device)
{
    if (QStandardItem *found = findItem(device)) {
        const QModelIndex index = found->index();
        removeRow(index.row(), index.parent());
    }
}

void QDeviceTreeListModel::removeItem(const QModelIndex &index)
{
    removeRow(index.row(), index.parent());
}

void QDeviceTreeListModel::clear()
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

// --- QDeviceTreeItemProxyModel ----------------------------------------------------------------

QDeviceTreeItemProxyModel::QDeviceTreeItemProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

bool QDeviceTreeItemProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return true; // a channel stands or falls with its recorder's row
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    const QRegExp expression = filterRegExp();
    for (int column = 0; column < source->columnCount(); ++column) {
        const QModelIndex index = source->index(sourceRow, column, sourceParent);
        if (!index.isValid())
            return false;
        if (expression.indexIn(index.data(Qt::DisplayRole).toString()) != -1) {
            emit signalExpandIndex(index, true);
            return true;
        }
    }
    return false;
}

bool QDeviceTreeItemProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QSortFilterProxyModel::lessThan(left, right);
}

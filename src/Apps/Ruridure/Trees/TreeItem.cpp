#include "TreeItem.h"
#include "TreesLog.h"

#include "Config/GlobalConfig.h"
#include "Device/DevStatus.h"
#include "Device/DeviceInfo.h"
#include "Events/DeviceEventManager.h"
#include "skin/SkinEntry.h"

#include <QHash>
#include <QVector>
#include <QWeakPointer>

#include <algorithm>
#include <functional>

namespace UI {

namespace {

// The rows that follow each device, and one queued connection per device to the GUI thread.
// GUI thread only. A device pointer is only a key: a row holds its record, so a device with rows
// lives. Entries stay when their last row goes (a reload brings the rows back at once, and a
// shrinking and growing table would cost more than the rows); the entry of a device that died
// (its weak pointer is null) is connected again when a new device takes its address.
class CTreeRowWatch : public QObject
{
public:
    struct Entry;

    // The device's entry, which lives as long as the process (the row keeps it for its removal).
    Entry *add(QPxStandardItem *row, const TySpDeviceInfo &device)
    {
        const DEVICE_INFO *key = device.data();
        Entry &entry = m_entries[key];
        if (entry.device.isNull()) {
            QObject::connect(
                device.data(), &DEVICE_INFO::signalUpdate, this, [this, key]() { deliver(key); }, Qt::QueuedConnection);
            entry.device = device.toWeakRef();
        }
        if (!entry.first)
            entry.first = row;
        else
            entry.more.append(row);
        return &entry;
    }

    static void remove(QPxStandardItem *row, Entry *entry)
    {
        if (entry->first == row)
            entry->first = entry->more.isEmpty() ? nullptr : entry->more.takeFirst();
        else
            entry->more.removeOne(row);
    }

    struct Entry
    {
        QWeakPointer<DEVICE_INFO> device; // connected while it lives
        QPxStandardItem *first = nullptr; // most devices have one row per tree
        QVector<QPxStandardItem *> more;
    };

private:
    QVector<QPxStandardItem *> rowsOf(const DEVICE_INFO *key) const
    {
        const auto found = m_entries.constFind(key);
        if (found == m_entries.constEnd() || !found.value().first)
            return {};
        QVector<QPxStandardItem *> rows {found.value().first};
        rows += found.value().more;
        return rows;
    }

    void deliver(const DEVICE_INFO *key)
    {
        const QVector<QPxStandardItem *> rows = rowsOf(key);
        for (QPxStandardItem *row : rows) {
            // A row that went during an earlier row's update is not touched.
            if (rows.size() == 1 || rowsOf(key).contains(row))
                row->slotUpdate();
        }
    }

    QHash<const DEVICE_INFO *, Entry> m_entries;
};

CTreeRowWatch &rowWatch()
{
    // Lives as long as the process: devices stay connected to it between tree reloads.
    static CTreeRowWatch *watch = new CTreeRowWatch;
    return *watch;
}

} // namespace

namespace {

enum IconSet { SetNormal, SetLogout, SetWarning, SetRecording };

int iconOf(IconSet set, bool recorder, bool ptz)
{
    static const int table[4][3] = {
        {TREE_ICON_CAMERA, TREE_ICON_PTZ, TREE_ICON_NVR},
        {TREE_ICON_CAMERA_LOGOUT, TREE_ICON_PTZ_LOGOUT, TREE_ICON_NVR_LOGOUT},
        {TREE_ICON_CAMERA_WARNING, TREE_ICON_PTZ_WARNING, TREE_ICON_NVR_WARNING},
        {TREE_ICON_CAMERA_REC, TREE_ICON_PTZ_REC, TREE_ICON_NVR_REC},
    };
    return table[set][recorder ? 2 : (ptz ? 1 : 0)];
}

// A status pass mostly finds rows as they are: only a change touches the row (and its views).
void setItemEnabled(QStandardItem *item, bool enabled)
{
    if (item->isEnabled() != enabled) {
        item->setEnabled(enabled);
        qCDebug(lcTrees).noquote() << "row" << item->text() << (enabled ? "enabled" : "disabled");
    }
}

// The hub's current record behind a row, or null.
TySpDeviceInfo hubDevice(const QStandardItem *item)
{
    const TySpDeviceInfo held = QPxStandardItem::heldDevice(item);
    if (!held)
        return {};
    return QGlobalConfig::GetInstance()->GetDevice(held->GetGuid());
}

// hubDevice() through the records a tree has just taken from the hub, where they hold the row.
TySpDeviceInfo knownDevice(const QStandardItem *item, const QPxStandardItem::CKnownRecords *known)
{
    if (!known)
        return hubDevice(item);
    TySpDeviceInfo held = QPxStandardItem::heldDevice(item);
    if (!held || known->contains(held.data()))
        return held;
    return QGlobalConfig::GetInstance()->GetDevice(held->GetGuid());
}

QSharedPointer<_DEVSTATUS> liveStatus(const TySpDeviceInfo &device)
{
    QSharedPointer<_DEVSTATUS> status;
    if (device && QDeviceEventManager::HasInstance())
        QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status);
    return status;
}

bool loginAccepted(const QSharedPointer<_DEVSTATUS> &status)
{
    return status && status->bLoginAccepted.load();
}

// Each child row whose device the hub knows gets the camera icon of the set and the state.
void setChildRows(QStandardItem *item, IconSet set, bool enabled, const QPxStandardItem::CKnownRecords *known)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row, 0);
        const TySpDeviceInfo device = knownDevice(child, known);
        if (!device)
            continue;
        setTreeItemIcon(child, iconOf(set, false, device->IsSupportPtz()));
        setItemEnabled(child, enabled);
    }
}

// A channel's recorder row lights up while the channel records.
void lightParentRecorder(QStandardItem *item)
{
    QStandardItem *parent = item->parent();
    const TySpDeviceInfo recorder = hubDevice(parent);
    if (!recorder || !HasChildDevice(recorder->GetDeviceType()))
        return;
    setTreeItemIcon(parent, TREE_ICON_NVR_REC);
    setItemEnabled(parent, true);
}

} // namespace

void setTreeItemIcon(QStandardItem *item, int iconId)
{
    if (!item)
        return;
    if (treeItemIconId(item) == iconId)
        return;
    item->setData(iconId, kTreeIconIdRole);
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    GUI_SKIN::IconImages *images = skin ? skin->get_icon_image(static_cast<unsigned short>(iconId)) : nullptr;
    if (images && images->icon)
        item->setIcon(*images->icon);
}

int treeItemIconId(const QStandardItem *item)
{
    const QVariant id = item ? item->data(kTreeIconIdRole) : QVariant();
    return id.isValid() ? id.toInt() : -1;
}

QPxStandardItem::QPxStandardItem() = default;
QPxStandardItem::QPxStandardItem(const QString &text)
    : QStandardItem(text)
{ }
QPxStandardItem::QPxStandardItem(const QIcon &icon, const QString &text)
    : QStandardItem(icon, text)
{ }
QPxStandardItem::QPxStandardItem(int rows, int columns)
    : QStandardItem(rows, columns)
{ }
QPxStandardItem::QPxStandardItem(const QStandardItem &prototype)
    : QStandardItem(prototype)
{ }
QPxStandardItem::~QPxStandardItem()
{
    if (m_pWatch)
        CTreeRowWatch::remove(this, static_cast<CTreeRowWatch::Entry *>(m_pWatch));
}

void QPxStandardItem::watchDevice(const TySpDeviceInfo &device)
{
    if (!device || m_pWatch)
        return;
    m_pWatch = rowWatch().add(this, device);
}

TySpDeviceInfo QPxStandardItem::heldDevice(const QStandardItem *item)
{
    if (!item)
        return {};
    const auto *row = dynamic_cast<const QPxStandardItem *>(item);
    if (row && row->m_pWatch)
        return static_cast<CTreeRowWatch::Entry *>(row->m_pWatch)->device.toStrongRef();
    return item->data(kTreeRecordRole).value<TySpDeviceInfo>();
}

QPxStandardItem::CKnownRecords::CKnownRecords(const QList<TySpDeviceInfo> &records)
{
    m_records.reserve(size_t(records.size()));
    for (const TySpDeviceInfo &record : records)
        if (record)
            m_records.push_back(record.data());
    std::sort(m_records.begin(), m_records.end(), std::less<const DEVICE_INFO *>());
}

bool QPxStandardItem::CKnownRecords::contains(const DEVICE_INFO *record) const
{
    return std::binary_search(m_records.begin(), m_records.end(), record, std::less<const DEVICE_INFO *>());
}

void QPxStandardItem::slotUpdate()
{
    const int kind = data(kTreeKindRole).toInt();
    if (kind != TREE_DATA_DEVICE && kind != TREE_DATA_CHANNEL)
        return;
    const TySpDeviceInfo device = hubDevice(this);
    if (device)
        updateAs(kind, device, nullptr);
}

void QPxStandardItem::updateFrom(const TySpDeviceInfo &device, const CKnownRecords *known)
{
    const int kind = data(kTreeKindRole).toInt();
    if (device && (kind == TREE_DATA_DEVICE || kind == TREE_DATA_CHANNEL))
        updateAs(kind, device, known);
}

void QPxStandardItem::updateAs(int kind, const TySpDeviceInfo &device, const CKnownRecords *known)
{
    const QString name = device->GetDeviceName(true);
    if (text() != name)
        setText(name);

    const PX_DEVICE_TYPE type = device->GetDeviceType();
    const bool recorder = HasChildDevice(type);
    const bool ptz = device->IsSupportPtz();
    const QSharedPointer<_DEVSTATUS> status = liveStatus(device);
    const bool accepted = loginAccepted(status);
    int icon = -1;

    if (status && status->IsConnected()) {
        setItemEnabled(this, true);
        if (status->IsRecording()) {
            icon = iconOf(accepted ? SetRecording : SetLogout, recorder, ptz);
            if (kind == TREE_DATA_CHANNEL)
                lightParentRecorder(this);
            else
                setChildRows(this, accepted ? SetNormal : SetLogout, true, known);
        } else if (!recorder) {
            icon = iconOf(accepted ? SetNormal : SetLogout, false, ptz);
        } else if (!accepted) {
            icon = TREE_ICON_NVR_LOGOUT;
        } else {
            bool childRecording = false;
            for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
                const QSharedPointer<_DEVSTATUS> childStatus = liveStatus(child);
                if (childStatus && childStatus->IsRecording()) {
                    childRecording = true;
                    break;
                }
            }
            icon = childRecording ? TREE_ICON_NVR_REC : TREE_ICON_NVR;
        }
    } else if (status && IsNvrCamera(type)) {
        const TySpDeviceInfo parent = QGlobalConfig::GetInstance()->GetDevice(device->GetParentGuid());
        const QSharedPointer<_DEVSTATUS> parentStatus = liveStatus(parent);
        if (!parent || !parentStatus)
            return;
        setItemEnabled(this, parentStatus->IsConnected());
        icon = iconOf(loginAccepted(parentStatus) ? SetNormal : SetLogout, false, ptz);
    } else if (status) {
        setItemEnabled(this, !accepted);
        icon = iconOf(accepted ? SetNormal : SetLogout, recorder, ptz);
        if (recorder)
            setChildRows(this, accepted ? SetNormal : SetLogout, false, known);
    } else {
        switch (int(device->GetDeviceStatus())) {
        case 0:
            setItemEnabled(this, false);
            icon = iconOf(SetNormal, recorder, ptz);
            if (recorder)
                setChildRows(this, SetNormal, false, known);
            break;
        case 1:
            setItemEnabled(this, true);
            icon = iconOf(SetNormal, recorder, ptz);
            if (recorder)
                setChildRows(this, SetNormal, true, known);
            break;
        case 2:
            setItemEnabled(this, false);
            icon = iconOf(SetLogout, recorder, ptz);
            if (recorder)
                setChildRows(this, SetWarning, false, known);
            break;
        case 3:
            setItemEnabled(this, false);
            icon = iconOf(SetWarning, recorder, ptz);
            if (recorder)
                setChildRows(this, SetWarning, false, known);
            break;
        case 4:
        case 5:
        case 7:
            setItemEnabled(this, true);
            icon = iconOf(SetRecording, recorder, ptz);
            if (kind == TREE_DATA_CHANNEL)
                lightParentRecorder(this);
            break;
        default: // 6 and above 7 leave the row as it is
            break;
        }
    }
    if (icon >= 0)
        setTreeItemIcon(this, icon);
}

PxDeviceTreeItemModel::PxDeviceTreeItemModel(QObject *parent)
    : QPxTreeItemModel(parent)
{ }

void PxDeviceTreeItemModel::beginReplaceRows()
{
    beginResetModel();
    // Inside the reset nobody may hear row signals; the reset tells every listener at once.
    m_bWasBlocked = blockSignals(true);
    removeRows(0, rowCount());
}

void PxDeviceTreeItemModel::endReplaceRows(const QList<QStandardItem *> &rows)
{
    // Row by row: a list insertion (appendRows) would not give the rows' children the model.
    for (QStandardItem *row : rows)
        appendRow(row);
    blockSignals(m_bWasBlocked);
    endResetModel();
}

PxGroupTreeItemModel::PxGroupTreeItemModel(QObject *parent)
    : QPxTreeItemModel(parent)
{ }

PxMapTreeItemModel::PxMapTreeItemModel(QObject *parent)
    : QPxTreeItemModel(parent)
{ }

PxFavoriteTreeItemModel::PxFavoriteTreeItemModel(QObject *parent)
    : QPxTreeItemModel(parent)
{ }

} // namespace UI

// What a drop on a panel's tiles names. Only the views' reader touches the item addresses a drag
// carries: it answers nothing for a drag that did not start in this process or that names items
// its source model does not hold.
#include "DispPanel.h"

#include "Config/GlobalConfig.h"
#include "MainFrameCallback.h"
#include "Widgets/PxDragData.h"

#include <QApplication>
#include <QDropEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QStandardItem>
#include <QStandardItemModel>

Q_LOGGING_CATEGORY(lcPanelDrops, "ruridure.mainframe.drops", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

constexpr int kItemKindRole = Qt::UserRole + 1;
constexpr int kItemRecordRole = Qt::UserRole + 2;
constexpr int kTableRecordRole = Qt::UserRole + 1;
constexpr int kKindGroup = 0;
constexpr int kKindDevice = 1;
constexpr int kKindChannel = 2;

// The GUID of the device record a drag item carries, as a shared record, as the object, or as the
// GUID text itself (the live event list's rows, which outlive their devices).
QString deviceKeyOf(const QVariant &value)
{
    if (value.userType() == QMetaType::QString)
        return value.toString();
    if (value.canConvert<TySpDeviceInfo>())
        if (const TySpDeviceInfo device = value.value<TySpDeviceInfo>())
            return device->GetGuid();
    if (const auto *device = qobject_cast<const DEVICE_INFO *>(value.value<QObject *>()))
        return device->GetGuid();
    return QString();
}

// The GUID of the group record a tree item carries, shared or under its pointer type's name.
QString groupKeyOf(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<TySpDeviceGroupInfo>())
        if (const TySpDeviceGroupInfo group = value.value<TySpDeviceGroupInfo>())
            return group->strGuid;
    if (value.isValid() && qstrcmp(value.typeName(), "LPDEVICE_GROUP_INFO") == 0)
        if (const auto *group = *static_cast<_DEVICE_GROUP_INFO *const *>(value.constData()))
            return group->strGuid;
    return QString();
}

} // namespace

const QStandardItemModel *DispPanel::DropSourceModel(QObject *source)
{
    // The drop reaches the panel through the event loop, after the drag ended: the event itself
    // no longer knows its source, and the pointer the surface took at drop time may name a
    // widget deleted since. It is used only when it is, as a number, one of the live widgets.
    if (!source)
        return nullptr;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        if (static_cast<QObject *>(widget) == source)
            return UI::pxDragSourceModel(widget);
    return nullptr;
}

bool DispPanel::ReadDroppedDevices(QDropEvent *event, QObject *source, QList<TySpDeviceGroupInfo> &groups,
                                   QList<TySpDeviceInfo> &devices)
{
    if (!event || !m_pCallback || !m_pCallback->getSidePanelWidget() || !m_pConfig)
        return false;
    const QMimeData *mime = event->mimeData();
    if (!mime)
        return false;
    // A drag of another program has no source here: its item addresses are never read.
    const QStandardItemModel *model = DropSourceModel(source ? source : event->source());
    if (!model)
        return false;
    if (mime->hasFormat(UI::kPxTreeDragFormat)) {
        qCDebug(lcPanelDrops) << "QDropEvent From DeviceTree or GroupTree";
        const QList<QStandardItem *> items = UI::readPxDragItems(mime, UI::kPxTreeDragFormat, model);
        if (items.isEmpty())
            return false;
        QList<TySpDeviceInfo> channels;
        for (QStandardItem *item : items) {
            const int kind = item->data(kItemKindRole).toInt();
            const QVariant record = item->data(kItemRecordRole);
            if (kind == kKindGroup) {
                const QString key = groupKeyOf(record);
                if (key.isEmpty())
                    continue;
                if (const TySpDeviceGroupInfo group = m_pConfig->GetDeviceGroup(key))
                    groups.append(group);
            } else if (kind == kKindDevice || kind == kKindChannel) {
                const QString key = deviceKeyOf(record);
                if (key.isEmpty())
                    continue;
                if (const TySpDeviceInfo device = m_pConfig->GetDevice(key))
                    (kind == kKindDevice ? devices : channels).append(device);
            }
        }
        // A channel whose recorder is dropped too comes with the recorder.
        for (auto it = channels.begin(); it != channels.end();) {
            bool withParent = false;
            if ((*it)->GetParentDeviceIndex() != 0)
                if (const TySpDeviceInfo parent = m_pConfig->GetDevice((*it)->GetParentGuid()))
                    for (const TySpDeviceInfo &device : devices)
                        if (device->GetGuid() == parent->GetGuid())
                            withParent = true;
            it = withParent ? channels.erase(it) : it + 1;
        }
        devices.append(channels);
        // A device of a dropped group comes with the group.
        for (auto it = devices.begin(); it != devices.end();) {
            bool inGroup = false;
            const QList<QSharedPointer<_DEVICE_GROUP_INFO>> memberOf = (*it)->GetAllGroup();
            for (const TySpDeviceGroupInfo &group : groups)
                if (memberOf.contains(group))
                    inGroup = true;
            it = inGroup ? devices.erase(it) : it + 1;
        }
        return true;
    }
    if (mime->hasFormat(UI::kPxDeviceKeysDragFormat)) {
        // The rows' devices as the drag began: the list's cells may show other events by now.
        const QList<QByteArray> keys = mime->data(UI::kPxDeviceKeysDragFormat).split('\n');
        const TySpDeviceInfo device
            = keys.first().isEmpty() ? TySpDeviceInfo() : m_pConfig->GetDevice(QString::fromUtf8(keys.first()));
        if (!device)
            return false;
        devices.append(device);
        return true;
    }
    if (mime->hasFormat(UI::kPxTableDragFormat)) {
        const QList<QStandardItem *> items = UI::readPxDragItems(mime, UI::kPxTableDragFormat, model);
        if (items.isEmpty())
            return false;
        const QString key = deviceKeyOf(items.first()->data(kTableRecordRole));
        const TySpDeviceInfo device = key.isEmpty() ? TySpDeviceInfo() : m_pConfig->GetDevice(key);
        if (!device)
            return false;
        devices.append(device);
        return true;
    }
    return false;
}

} // namespace REZEZIVED2

// Drops from the side panel's trees on the map view: maps open or are linked, devices are placed.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "MapGraphicsScene.h"
#include "MapGraphicsView.h"
#include "MapViewLog.h"
#include "Trees/TreeItem.h"
#include "Widgets/PxDragData.h"

#include <QDragEnterEvent>
#include <QStandardItem>

using namespace UI;

namespace {

// Room kept free at the right and bottom edges. inMapArea() and the clamping of placed devices
// must use the same value, or a drop could pass the test and still be moved.
constexpr double kPlaceSize = 36;

// The key of the shared record an item of the map tree carries.
template<class Shared>
QString recordKey(const QVariant &value)
{
    // A variant of the right type can still hold a null pointer, so both the type and the pointer
    // are tested before the key is read. Either failure gives an empty key.
    if (value.canConvert<Shared>())
        if (const Shared shared = value.value<Shared>())
            return shared->_key;
    return QString();
}

// The tree's data may hold a device as a shared pointer or as a plain QObject. The second test
// needs no check of its own, since a variant without a QObject yields null and qobject_cast passes
// null through.
QString deviceGuid(const QVariant &value)
{
    if (value.canConvert<TySpDeviceInfo>())
        if (const TySpDeviceInfo device = value.value<TySpDeviceInfo>())
            return device->GetGuid();
    if (const auto *device = qobject_cast<const DEVICE_INFO *>(value.value<QObject *>()))
        return device->GetGuid();
    return QString();
}

QString deviceGroupGuid(const QVariant &value)
{
    if (value.canConvert<TySpDeviceGroupInfo>())
        if (const TySpDeviceGroupInfo group = value.value<TySpDeviceGroupInfo>())
            return group->strGuid;
    return QString();
}

} // namespace

// Accepted without a look at the source, because dropEvent() decides what is taken.
void MapGraphicsView::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

// QGraphicsView would pass the move on to the scene, which ignores it where no item accepts drops,
// and the drop would then never arrive. Hence the override.
void MapGraphicsView::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void MapGraphicsView::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

// Takes scene coordinates and measures from 0, so it fits a scene rectangle that starts at (0, 0).
// In a scene 800 wide, x = 764 is still inside and 765 is not.
bool MapGraphicsView::inMapArea(const QPointF &p) const
{
    const QRectF scene = m_pScene->sceneRect();
    return p.x() >= 0 && p.x() <= scene.width() - kPlaceSize && p.y() >= 0 && p.y() <= scene.height() - kPlaceSize;
}

// The object name of the source widget decides how a drop is read, so renaming one of the two
// trees would make its drops be ignored. After a handled drop collide() runs, as new items may
// overlap old ones.
void MapGraphicsView::dropEvent(QDropEvent *event)
{
    // A drag from another program carries addresses of that program: ignored whole.
    QObject *source = event->source();
    if (!source)
        return;
    const QString name = source->objectName();
    qCDebug(lcMap) << "MapGraphicsView::dropEvent - from : " << name;
    QList<tySpMap> maps;
    QList<tySpMapGroup> mapGroups;
    QList<TySpDeviceGroupInfo> deviceGroups;
    QList<TySpDeviceInfo> devices;
    if (name == QLatin1String("PxMapTreeView")) {
        cvtDropItem(event, maps, mapGroups, deviceGroups, devices);
        dropEvtFromMapTree(event, maps, mapGroups);
    } else if (name == QLatin1String("PxDeviceTreeView")) {
        cvtDropItem(event, maps, mapGroups, deviceGroups, devices);
        dropEvtFromDeviceTree(event, devices);
    } else {
        return;
    }
    event->acceptProposedAction();
    collide();
}

// Sorts the dragged tree items by kind and then drops what another dragged item already covers. A
// recorder dragged together with two of its channels leaves just the recorder, and a map dragged
// with its group leaves the group.
void MapGraphicsView::cvtDropItem(QDropEvent *event, QList<tySpMap> &maps, QList<tySpMapGroup> &mapGroups,
                                  QList<TySpDeviceGroupInfo> &deviceGroups, QList<TySpDeviceInfo> &devices)
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QList<TySpDeviceInfo> children;
    for (QStandardItem *item : UI::readPxDragItems(event, UI::kPxTreeDragFormat)) {
        const QVariant object = item->data(kTreeRecordRole);
        switch (item->data(kTreeKindRole).toInt()) {
        case TREE_DATA_DEVICE_GROUP:
            // Only the key is taken from the tree; the record itself comes from the hub. If the
            // hub has none, the item is left out, and the other kinds below work the same way.
            if (const TySpDeviceGroupInfo group = hub->GetDeviceGroup(deviceGroupGuid(object)))
                deviceGroups << group;
            break;
        case TREE_DATA_DEVICE:
            if (const TySpDeviceInfo device = hub->GetDevice(deviceGuid(object)))
                devices << device;
            break;
        case TREE_DATA_CHANNEL:
            // Channels wait in a list of their own, because a channel may be read before its
            // recorder. The two can be compared only after the loop has seen every item.
            if (const TySpDeviceInfo device = hub->GetDevice(deviceGuid(object)))
                children << device;
            break;
        case TREE_DATA_MAP:
            if (const tySpMap map = hub->GetMap(recordKey<tySpMap>(object)))
                maps << map;
            break;
        case TREE_DATA_MAP_GROUP:
            if (const tySpMapGroup group = hub->GetMapGroup(recordKey<tySpMapGroup>(object)))
                mapGroups << group;
            break;
        default:
            break;
        }
    }
    // A channel whose recorder is dragged too comes with the recorder.
    for (auto it = children.begin(); it != children.end();) {
        bool withParent = false;
        // An index of 0 means there is no parent to look for. Such a channel stays, and so does
        // one whose parent the hub can't find.
        if ((*it)->GetParentDeviceIndex() != 0)
            if (const TySpDeviceInfo parent = hub->GetDevice((*it)->GetParentGuid()))
                for (const TySpDeviceInfo &device : qAsConst(devices))
                    withParent = withParent || device->GetGuid() == parent->GetGuid();
        it = withParent ? children.erase(it) : it + 1;
    }
    devices << children;
    // Runs after the channels have joined the list, so they are tested against the dragged groups
    // as well.
    for (auto it = devices.begin(); it != devices.end();) {
        bool inGroup = false;
        for (const TySpDeviceGroupInfo &group : (*it)->GetAllGroup())
            inGroup = inGroup || deviceGroups.contains(group);
        it = inGroup ? devices.erase(it) : it + 1;
    }
    // These maps aren't lost, since dropEvtFromMapTree() collects them again from their group
    // through GetMaps().
    for (auto it = maps.begin(); it != maps.end();) {
        bool inGroup = false;
        for (const QString &key : QStringList((*it)->_map_group_keys))
            if (const tySpMapGroup group = hub->GetMapGroup(key))
                inGroup = inGroup || mapGroups.contains(group);
        it = inGroup ? maps.erase(it) : it + 1;
    }
}

// Collects depth first, child groups before the group's own maps, and skips maps already listed. A
// group with maps m1 and m2 and a child with m2 and m3 gives m2, m3, m1. The recursion stops at
// groups without children, so the groups must form a tree without loops.
void MapGraphicsView::GetMaps(tySpMapGroup const &group, QList<tySpMap> &list)
{
    if (!group)
        return;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // Loops over a copy of the keys, so a change to the record's own list can't disturb the walk.
    for (const QString &key : QStringList(group->_child_keys))
        if (const tySpMapGroup child = hub->GetMapGroup(key))
            GetMaps(child, list);
    for (const QString &key : QStringList(group->_map_keys))
        if (const tySpMap map = hub->GetMap(key))
            if (!list.contains(map))
                list << map;
}

// The same drop means two things: in view mode the maps are opened, in edit mode each becomes a
// link on the current map. In any other mode nothing happens.
void MapGraphicsView::dropEvtFromMapTree(QDropEvent *event, const QList<tySpMap> &maps,
                                         const QList<tySpMapGroup> &mapGroups)
{
    if (!m_pCommander)
        return;
    QList<tySpMap> list = maps;
    for (const tySpMapGroup &group : mapGroups)
        GetMaps(group, list);
    const eMapAccessMode mode = m_pCommander->accessMode();
    if (mode == MAP_ACCESS_VIEW) {
        m_pCommander->assigned(list);
        return;
    }
    if (mode != MAP_ACCESS_EDIT)
        return;
    QPointF place = mapToScene(event->pos());
    // A drop outside the area falls back to the scene's origin instead of being refused. The links
    // of one drop all get the same place.
    if (!inMapArea(place))
        place = QPointF(0, 0);
    for (const tySpMap &map : qAsConst(list))
        m_pCommander->addMapLinkDevice(map, place);
}

void MapGraphicsView::dropEvtFromDeviceTree(QDropEvent *event, const QList<TySpDeviceInfo> &devices)
{
    if (!m_pCommander || m_pCommander->accessMode() != MAP_ACCESS_EDIT)
        return;
    // Kept in view pixels and mapped to the scene for each device, so the step between devices
    // looks the same at any zoom. A drop at (100, 100) puts the next devices at (102, 102) and
    // (104, 104) in the view, which at double scale is one scene unit apart.
    QPoint running = event->pos();
    if (!inMapArea(mapToScene(running)))
        running = mapFromScene(QPointF(0, 0));
    const QRectF scene = m_pScene->sceneRect();
    auto place = [&](const TySpDeviceInfo &device) {
        const QPointF at = mapToScene(running);
        // The running point can leave the map after many devices, although the first one was
        // inside. In a scene 800 wide, x = 770 is pulled back to 764.
        const QPointF clamped(qBound(0.0, at.x(), scene.width() - kPlaceSize),
                              qBound(0.0, at.y(), scene.height() - kPlaceSize));
        m_pCommander->addDevice(device, clamped);
        running += QPoint(2, 2);
    };
    for (const TySpDeviceInfo &device : devices) {
        // A device that has child devices is not placed itself; its children are, one after the
        // other.
        if (!HasChildDevice(device->GetDeviceType())) {
            place(device);
            continue;
        }
        for (const TySpDeviceInfo &child : QList<TySpDeviceInfo>(device->childDevices))
            place(child);
    }
}

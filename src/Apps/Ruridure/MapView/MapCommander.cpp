/*
 * Keeps the state of one map window and turns requests into stored records and signals. Setters of
 * locked state write under m_lock, let go and then emit, because receivers may read the state back
 * through getters that take the same lock. New cameras and map links are built as an XML document
 * in the item's _ext_info, stored through QGlobalConfig, and announced only if that succeeded. The
 * hub's own notices come in later through queued slots; with no current map they raise no signal.
 */
#include "MapCommander.h"

#include "Config/GlobalConfig.h"
#include "EMap/MapItemDocument.h"
#include "MapViewLog.h"
#include "Trees/MapTreeView.h"

#include <QReadLocker>
#include <QWriteLocker>

Q_LOGGING_CATEGORY(lcMap, "ruridure.map", QtWarningMsg)

namespace {

using namespace MapItemDocument;

// Both values are stored as _type in new items and compared in containsItem, so changing one would
// hide the items already stored from the duplicate check.
constexpr int kCameraType = 1;
constexpr int kLinkMapType = 3;
constexpr double kIconSide = 16.8;
constexpr double kBackgroundSide = 25.2;

QString Rgba(int r, int g, int b, int a = 255)
{
    return Colour(qRgba(r, g, b, a));
}

// The look every new item gets, whatever its kind: icon and background sizes, colours.
void SetCommonLook(QDomDocument &document, const QString &root, const QPointF &point, QRgb background)
{
    // QDomElement is a handle to a shared node: setting attributes on these local copies changes
    // the document itself.
    QDomElement pos = GetDomElementByPath(document, root + QStringLiteral("/pos"));
    pos.setAttribute(QStringLiteral("x"), Number(point.x()));
    pos.setAttribute(QStringLiteral("y"), Number(point.y()));
    pos.setAttribute(QStringLiteral("width"), Number(kIconSide));
    pos.setAttribute(QStringLiteral("height"), Number(kIconSide));
    QDomElement bg = GetDomElementByPath(document, root + QStringLiteral("/bg"));
    bg.setAttribute(QStringLiteral("type"), QStringLiteral("rect"));
    bg.setAttribute(QStringLiteral("border_rgba"), Rgba(16, 168, 42));
    QDomElement rect = GetDomElementByPath(document, root + QStringLiteral("/bg/rect"));
    rect.setAttribute(QStringLiteral("width"), Number(kBackgroundSide));
    rect.setAttribute(QStringLiteral("height"), Number(kBackgroundSide));
    rect.setAttribute(QStringLiteral("rgba"), Colour(background));
    QDomElement text = GetDomElementByPath(document, root + QStringLiteral("/text"));
    text.setAttribute(QStringLiteral("bg_rgba"), Rgba(8, 8, 8));
    text.setAttribute(QStringLiteral("rgba"), Rgba(180, 0, 8));
}

} // namespace

MapCommander::MapCommander()
{
    qRegisterMetaType<eMapAccessMode>("eMapAccessMode");
    qRegisterMetaType<eMapViewMode>("eMapViewMode");
    // The types are registered first because a queued connection can carry only registered
    // argument types.
    RegisterMapRecordTypes();
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    connect(hub, &QGlobalConfig::sigUpsertMap, this, &MapCommander::sltUpsertMap, Qt::QueuedConnection);
    connect(hub, &QGlobalConfig::sigDeleteMap, this, &MapCommander::sltDeleteMap, Qt::QueuedConnection);
    connect(hub, &QGlobalConfig::sigUpsertMapGroup, this, &MapCommander::sltUpsertMapGroup, Qt::QueuedConnection);
    connect(hub, &QGlobalConfig::sigDeleteMapGroup, this, &MapCommander::sltDeleteMapGroup, Qt::QueuedConnection);
    connect(hub, &QGlobalConfig::sigUpsertMapItem, this, &MapCommander::sltUpsertMapItem, Qt::QueuedConnection);
    connect(hub, &QGlobalConfig::sigDeleteMapItem, this, &MapCommander::sltDeleteMapItem, Qt::QueuedConnection);
    connect(hub, &QGlobalConfig::sigUpsertMapItemGroup, this, &MapCommander::sltUpsertMapItemGroup,
            Qt::QueuedConnection);
    connect(hub, &QGlobalConfig::sigDeleteMapItemGroup, this, &MapCommander::sltDeleteMapItemGroup,
            Qt::QueuedConnection);
}

MapCommander::~MapCommander()
{
    disconnect();
    // The call above cuts this object's own signals, this one the hub's signals to it. Calls
    // already queued are dropped by the QObject destructor.
    QObject::disconnect(QGlobalConfig::GetInstance(), nullptr, this, nullptr);
}

void MapCommander::assigned(const QList<tySpMap> &maps)
{
    // An empty list leaves the current map as it is.
    if (maps.isEmpty())
        return;
    // Selection, filter and edit mode of the previous map end here, so receivers see sigClearMap
    // before sigAssignedMap.
    clear();
    // Copied out so that the signal goes out without the lock; a receiver calling getCurrentMap
    // under a held write lock would deadlock.
    tySpMap current;
    {
        QWriteLocker locker(&m_lock);
        m_assignedMaps = maps;
        m_currentMap = maps.first();
        current = m_currentMap;
    }
    emit sigAssignedMap(current);
}

void MapCommander::clear()
{
    // Goes out while the old map is still current; the signals after it find getCurrentMap null.
    // The group filter is emptied without sigShowItemGroupFilter, so receivers have to reset it on
    // sigClearMap.
    setSelectMapItem(tySpMapItem());
    {
        QWriteLocker locker(&m_lock);
        m_currentMap.reset();
        m_itemGroupFilter.clear();
    }
    setAccessMode(MAP_ACCESS_VIEW);
    emit sigClearMap();
}

tySpMap MapCommander::getCurrentMap()
{
    return readLocked(m_currentMap);
}

tySpMapItem MapCommander::getSelectMapItem()
{
    return readLocked(m_selectedItem);
}

void MapCommander::setSelectMapItem(const tySpMapItem &item)
{
    writeLocked(m_selectedItem, item);
    // Emitted even when the item is already selected; a null item means no selection.
    emit sigSelectMapItem(item);
}

eMapAccessMode MapCommander::accessMode()
{
    return readLocked(m_accessMode);
}

bool MapCommander::MayEdit()
{
    return UI::PxMapTreeView::userMayEditMaps();
}

void MapCommander::setAccessMode(eMapAccessMode mode)
{
    if (accessMode() == mode)
        return;
    // Placing, moving and deleting items needs the map right, whoever asks for edit mode.
    if (mode == MAP_ACCESS_EDIT && !MayEdit()) {
        qCDebug(lcMap) << "edit mode refused: the user holds no map right";
        return;
    }
    writeLocked(m_accessMode, mode);
    emit sigAccessModeChange(mode);
}

eMapViewMode MapCommander::viewMode()
{
    return readLocked(m_viewMode);
}

void MapCommander::setViewMode(eMapViewMode mode)
{
    if (viewMode() == mode)
        return;
    writeLocked(m_viewMode, mode);
    emit sigViewModeChange(mode);
}

void MapCommander::setShowGroupColor(bool show)
{
    // No test for an equal value: sltUpsertMapItemGroup sets the current one again just to raise
    // the signal.
    writeLocked(m_bShowGroupColor, show);
    emit sigShowGroupColorChanged(show);
}

bool MapCommander::getShowGroupColor()
{
    return readLocked(m_bShowGroupColor);
}

void MapCommander::setShowName(bool show)
{
    writeLocked(m_bShowName, show);
    emit sigShowNameChanged(show);
}

bool MapCommander::getShowName()
{
    return readLocked(m_bShowName);
}

void MapCommander::setShowItemGroupFilter(const QStringList &groupKeys)
{
    writeLocked(m_itemGroupFilter, groupKeys);
    emit sigShowItemGroupFilter(groupKeys);
}

QStringList MapCommander::getShowItemGroupFilter()
{
    return readLocked(m_itemGroupFilter);
}

void MapCommander::setShowSide(bool show)
{
    m_bShowSide = show;
    emit sigShowSideChange(show);
}

void MapCommander::setShowBottom(bool show)
{
    m_bShowBottom = show;
    emit sigShowBottomChange(show);
}

void MapCommander::addDevice(const QSharedPointer<DEVICE_INFO> &device, const QPointF &point)
{
    const tySpMap map = getCurrentMap();
    // The duplicate test covers the current map only; the same device may stand on other maps.
    if (!map || !device || isContainDevice(device))
        return;
    tySpMapItem item(new _st_map_item);
    item->_order = -1;
    item->_map_key = map->_key;
    item->_key = QGlobalConfig::CreateGUID();
    item->_type = kCameraType;
    item->_name = device->GetDeviceName(true);

    QDomDocument document = Parse(DefaultCameraDocument(), CameraRoot());
    SetCommonLook(document, CameraRoot(), point, qRgba(0, 72, 184, 255));
    QDomElement cam = GetDomElementByPath(document, QStringLiteral("cam/device"));
    cam.setAttribute(QStringLiteral("direction"), Number(0));
    cam.setAttribute(QStringLiteral("radius"), Number(80));
    cam.setAttribute(QStringLiteral("angle"), Number(45));
    cam.setAttribute(QStringLiteral("range_rgba"), Rgba(0, 72, 184, 51));
    cam.setAttribute(QStringLiteral("pie_rgba"), Rgba(0, 72, 184, 102));
    const _PREFERENCE_DATA preferences = QGlobalConfig::GetInstance()->GetPreferenceData();
    // The alert settings are copied into the item as they stand at placement.
    QDomElement event = GetDomElementByPath(document, QStringLiteral("cam/event"));
    event.setAttribute(QStringLiteral("use_alert"), preferences.event_alert ? 1 : 0);
    event.setAttribute(QStringLiteral("alert_sec"), preferences.event_alert_sec);
    // The text of this element identifies the device; isContainDevice compares it with
    // GetUniqueKey.
    ReplaceText(cam, device->GetUniqueKey());
    ReplaceText(GetDomElementByPath(document, QStringLiteral("cam/image")),
                device->IsSupportPtz() ? QStringLiteral(":/RezeziveD2/images/ic_menu_list_ptz_press.png")
                                       : QStringLiteral(":/RezeziveD2/images/ic_menu_list_device_press.png"));
    item->_ext_info = Serialise(document);
    storeNewItem(item);
}

void MapCommander::addMapLinkDevice(const tySpMap &linked, const QPointF &point)
{
    const tySpMap map = getCurrentMap();
    if (!map || !linked || isContainMap(linked))
        return;
    tySpMapItem item(new _st_map_item);
    item->_order = -1;
    item->_map_key = map->_key;
    item->_key = QGlobalConfig::CreateGUID();
    item->_type = kLinkMapType;
    item->_name = linked->_name;

    QDomDocument document = Parse(DefaultLinkMapDocument(), LinkMapRoot());
    SetCommonLook(document, LinkMapRoot(), point, qRgba(248, 184, 0, 255));
    ReplaceText(GetDomElementByPath(document, QStringLiteral("linkmap/linkmap")), linked->_key);
    ReplaceText(GetDomElementByPath(document, QStringLiteral("linkmap/image")),
                QStringLiteral(":/RezeziveD2/images/map_ic_region_nor.png"));
    item->_ext_info = Serialise(document);
    storeNewItem(item);
}

void MapCommander::storeNewItem(const tySpMapItem &item)
{
    // Storing comes before announcing, so a refused item never shows up through sigAddMapItem.
    if (!QGlobalConfig::GetInstance()->UpsertMapItem(item, true)) {
        qCWarning(lcMap) << "the map item" << item->_key << "was not stored";
        emit sigStoreRefused(tr("The item could not be saved."));
        return;
    }
    emit sigAddMapItem(item);
}

bool MapCommander::containsItem(int type, const QString &path, const QString &content)
{
    const tySpMap map = getCurrentMap();
    if (!map)
        return false;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const QString root = type == kCameraType ? CameraRoot() : LinkMapRoot();
    // Walks a copy of the key list, so the loop stays valid if the map's list changes meanwhile.
    // Each item of the wanted type is parsed anew, so the cost grows with the number of items on
    // the map.
    for (const QString &key : QStringList(map->_item_keys)) {
        const tySpMapItem item = hub->GetMapItem(key);
        if (!item || item->_type != type)
            continue;
        const QDomDocument document = Parse(item->_ext_info, root);
        if (ReadText(GetDomElementByPath(document, path)) == content)
            return true;
    }
    return false;
}

bool MapCommander::isContainDevice(const QSharedPointer<DEVICE_INFO> &device)
{
    return device && containsItem(kCameraType, QStringLiteral("cam/device"), device->GetUniqueKey());
}

bool MapCommander::isContainMap(const tySpMap &map)
{
    return map && containsItem(kLinkMapType, QStringLiteral("linkmap/linkmap"), map->_key);
}

void MapCommander::deleteItems(const QStringList &keys)
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    bool refused = false;
    // One refusal does not stop the rest, and many give a single message. With three keys, one
    // unknown to the hub and one refused, receivers get one sigDeleteMapItem and one
    // sigStoreRefused; the unknown key counts as neither.
    for (const QString &key : keys) {
        const tySpMapItem item = hub->GetMapItem(key);
        if (!item)
            continue;
        if (!hub->DeleteMapItem(item, true)) {
            qCWarning(lcMap) << "the map item" << key << "was not deleted";
            refused = true;
            continue;
        }
        emit sigDeleteMapItem(item);
    }
    if (refused)
        emit sigStoreRefused(tr("The item could not be deleted."));
}

bool MapCommander::createMapItemGroup(QString name, QColor colour)
{
    const tySpMap map = getCurrentMap();
    if (!map)
        return false;
    tySpMapItemGroup group(new _st_map_item_group);
    group->_order = -1;
    group->_map_key = map->_key;
    group->_key = QGlobalConfig::CreateGUID();
    group->_name = name;
    group->_rgba = colour.rgba();
    // Unlike storeNewItem, a refusal raises no signal here; the caller learns of it from the
    // result alone.
    if (!QGlobalConfig::GetInstance()->UpsertMapItemGroup(group, true))
        return false;
    emit sigCreateMapItemGroup(group);
    return true;
}

bool MapCommander::isValidEvent(const int &eventType) const
{
    // Also keeps the shift below within 0 to 21.
    if (eventType < 2 || eventType > 23)
        return false;
    // Bit n stands for event type n + 2. The clear bits 2, 3, 8 and 12 refuse types 4, 5, 10 and
    // 14; the other types from 2 to 23 pass. Type 10 shifts by 8 to 0x3FEE, whose lowest bit is 0;
    // type 11 shifts by 9 to 0x1FF7, whose lowest bit is 1.
    return (0x3FEEF3u >> (eventType - 2)) & 1u;
}

bool MapCommander::isCurrent(const QString &mapKey)
{
    const tySpMap map = getCurrentMap();
    // Compared by key, since a notice may carry another record object for the same map.
    return map && map->_key == mapKey;
}

void MapCommander::sltUpsertMap(const tySpMap &map)
{
    qCDebug(lcMap) << "sltUpsertMap";
    if (map && isCurrent(map->_key))
        emit sigChangeMap(getCurrentMap());
}

void MapCommander::sltDeleteMap(const tySpMap &map)
{
    qCDebug(lcMap) << "sltDeleteMap";
    // Deleting the shown map empties the window; nothing from the assigned list takes its place.
    if (map && isCurrent(map->_key))
        clear();
}

void MapCommander::sltUpsertMapGroup(const tySpMapGroup &)
{
    qCDebug(lcMap) << "sltUpsertMapGroup";
}

void MapCommander::sltDeleteMapGroup(const tySpMapGroup &)
{
    qCDebug(lcMap) << "sltDeleteMapGroup";
}

void MapCommander::sltUpsertMapItem(const tySpMapItem &item)
{
    qCDebug(lcMap) << "sltUpsertMapItem";
    const tySpMap map = getCurrentMap();
    // The key list decides whether the item belongs here; a notice for another map's item is
    // dropped.
    if (item && map && map->_item_keys.contains(item->_key))
        emit sigChangeMapItem(item);
}

void MapCommander::sltDeleteMapItem(const tySpMapItem &item)
{
    qCDebug(lcMap) << "sltDeleteMapItem";
    // Not tested against the current map's keys, so receivers can hear of an item they do not
    // show, or of one deleteItems has already announced, and must ignore it.
    if (item && getCurrentMap())
        emit sigDeleteMapItem(item);
}

void MapCommander::sltUpsertMapItemGroup(const tySpMapItemGroup &group)
{
    qCDebug(lcMap) << "sltUpsertMapItemGroup";
    const tySpMap map = getCurrentMap();
    if (!group || !map || !map->_item_group_keys.contains(group->_key))
        return;
    emit sigChangeMapItemGroup(group);
    // Sets the same value again to raise sigShowGroupColorChanged after the group's change.
    setShowGroupColor(getShowGroupColor());
}

void MapCommander::sltDeleteMapItemGroup(const tySpMapItemGroup &group)
{
    qCDebug(lcMap) << "sltDeleteMapItemGroup";
    // As with items, the group may belong to another map.
    if (group && getCurrentMap())
        emit sigDeleteMapItemGroup(group);
}

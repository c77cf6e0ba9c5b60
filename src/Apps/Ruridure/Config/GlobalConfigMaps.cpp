#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"

#include <algorithm>

// The map records hold their relations as key lists. An upsert appends the record's key to the
// holders its fields name and, when the record moved, takes it out of the holders that still list
// it; a delete takes the record out of its index first and then works through its dependants, so
// no cascade comes back to a record it is handling. The lock is held only for one index change at
// a time; nested operations run after it is released and announce themselves before the
// operation that caused them.

namespace {

template<class Hash>
typename Hash::mapped_type Lookup(QReadWriteLock &lock, const Hash &hash, const QString &key)
{
    if (key.isEmpty())
        return typename Hash::mapped_type();
    QReadLocker locker(&lock);
    return hash.value(key);
}

// The records of an index other than `except` whose list (picked by `list`) holds `key`.
template<class Hash, class List>
QList<typename Hash::mapped_type> FormerHolders(QReadWriteLock &lock, const Hash &hash, const QString &key,
                                                const QString &except, List list)
{
    QList<typename Hash::mapped_type> holders;
    QReadLocker locker(&lock);
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        if (it.key() != except && list(*it.value()).contains(key))
            holders << it.value();
    }
    return holders;
}

template<class T>
void SortByOrder(QList<QSharedPointer<T>> &records)
{
    std::sort(records.begin(), records.end(),
              [](const QSharedPointer<T> &a, const QSharedPointer<T> &b) { return a->_order < b->_order; });
}

} // namespace

tySpMap QGlobalConfig::GetMap(QString const &key)
{
    return Lookup(m_lock, m_hashMaps, key);
}

tySpMapGroup QGlobalConfig::GetMapGroup(QString const &key)
{
    return Lookup(m_lock, m_hashMapGroups, key);
}

tySpMapItem QGlobalConfig::GetMapItem(QString const &key)
{
    return Lookup(m_lock, m_hashMapItems, key);
}

tySpMapItemGroup QGlobalConfig::GetMapItemGroup(QString const &key)
{
    return Lookup(m_lock, m_hashMapItemGroups, key);
}

QList<tySpMap> QGlobalConfig::GetAllMap()
{
    QReadLocker locker(&m_lock);
    QList<tySpMap> maps = m_hashMaps.values();
    SortByOrder(maps);
    return maps;
}

QList<tySpMapGroup> QGlobalConfig::GetAllMapGroup()
{
    QReadLocker locker(&m_lock);
    QList<tySpMapGroup> groups = m_hashMapGroups.values();
    SortByOrder(groups);
    return groups;
}

QList<tySpMapItem> QGlobalConfig::GetAllMapItem()
{
    QReadLocker locker(&m_lock);
    QList<tySpMapItem> items = m_hashMapItems.values();
    SortByOrder(items);
    return items;
}

bool QGlobalConfig::UpsertMap(QSharedPointer<_st_map> const &map, bool db)
{
    if (!map)
        return false;
    if (map->_key.isEmpty())
        map->_key = CreateGUID();
    if (db && !Database::QConfigDatabase::GetInstance()->upsertTblMap(map))
        return false;
    {
        QWriteLocker locker(&m_lock);
        m_hashMaps.insert(map->_key, map);
    }
    const tySpMap parent = GetMap(map->_parent_key);
    if (parent && parent != map && !parent->_child_keys.contains(map->_key)) {
        parent->_child_keys.append(map->_key);
        UpsertMap(parent, true);
    }
    for (const QString &groupKey : QStringList(map->_map_group_keys)) {
        const tySpMapGroup group = GetMapGroup(groupKey);
        if (group && !group->_map_keys.contains(map->_key)) {
            group->_map_keys.append(map->_key);
            UpsertMapGroup(group, true);
        }
    }
    // A map that moved to another parent leaves the former one.
    const QList<tySpMap> former = FormerHolders(m_lock, m_hashMaps, map->_key, map->_parent_key,
                                                [](const _st_map &m) { return m._child_keys; });
    for (const tySpMap &holder : former) {
        if (holder == map)
            continue;
        holder->_child_keys.removeAll(map->_key);
        UpsertMap(holder, true);
    }
    emit sigUpsertMap(map);
    return true;
}

bool QGlobalConfig::UpsertMapGroup(QSharedPointer<_st_map_group> const &group, bool db)
{
    if (!group)
        return false;
    if (group->_key.isEmpty())
        group->_key = CreateGUID();
    if (db && !Database::QConfigDatabase::GetInstance()->upsertTblMapGroup(group))
        return false;
    {
        QWriteLocker locker(&m_lock);
        m_hashMapGroups.insert(group->_key, group);
    }
    const tySpMapGroup parent = GetMapGroup(group->_parent_key);
    if (parent && parent != group && !parent->_child_keys.contains(group->_key)) {
        parent->_child_keys.append(group->_key);
        UpsertMapGroup(parent, true);
    }
    const QList<tySpMapGroup> former = FormerHolders(m_lock, m_hashMapGroups, group->_key, group->_parent_key,
                                                     [](const _st_map_group &g) { return g._child_keys; });
    for (const tySpMapGroup &holder : former) {
        if (holder == group)
            continue;
        holder->_child_keys.removeAll(group->_key);
        UpsertMapGroup(holder, true);
    }
    emit sigUpsertMapGroup(group);
    return true;
}

bool QGlobalConfig::UpsertMapItem(QSharedPointer<_st_map_item> const &item, bool db)
{
    if (!item)
        return false;
    if (item->_key.isEmpty())
        item->_key = CreateGUID();
    if (db && !Database::QConfigDatabase::GetInstance()->upsertTblMapItem(item))
        return false;
    {
        QWriteLocker locker(&m_lock);
        m_hashMapItems.insert(item->_key, item);
    }
    const tySpMapItemGroup itemGroup = GetMapItemGroup(item->_group_key);
    if (itemGroup && !itemGroup->_item_keys.contains(item->_key)) {
        itemGroup->_item_keys.append(item->_key);
        UpsertMapItemGroup(itemGroup, true);
    }
    const tySpMap map = GetMap(item->_map_key);
    if (map && !map->_item_keys.contains(item->_key)) {
        map->_item_keys.append(item->_key);
        UpsertMap(map, true);
    }
    // An item belongs to one item group and one map; those that still list it after a move let
    // it go.
    const QList<tySpMapItemGroup> formerGroups
        = FormerHolders(m_lock, m_hashMapItemGroups, item->_key, item->_group_key,
                        [](const _st_map_item_group &g) { return g._item_keys; });
    for (const tySpMapItemGroup &holder : formerGroups) {
        holder->_item_keys.removeAll(item->_key);
        UpsertMapItemGroup(holder, true);
    }
    const QList<tySpMap> formerMaps
        = FormerHolders(m_lock, m_hashMaps, item->_key, item->_map_key, [](const _st_map &m) { return m._item_keys; });
    for (const tySpMap &holder : formerMaps) {
        holder->_item_keys.removeAll(item->_key);
        UpsertMap(holder, true);
    }
    emit sigUpsertMapItem(item);
    return true;
}

bool QGlobalConfig::UpsertMapItemGroup(QSharedPointer<_st_map_item_group> const &itemGroup, bool db)
{
    if (!itemGroup)
        return false;
    if (itemGroup->_key.isEmpty())
        itemGroup->_key = CreateGUID();
    if (db && !Database::QConfigDatabase::GetInstance()->upsertTblMapItemGroup(itemGroup))
        return false;
    {
        QWriteLocker locker(&m_lock);
        m_hashMapItemGroups.insert(itemGroup->_key, itemGroup);
    }
    const tySpMap map = GetMap(itemGroup->_map_key);
    if (map && !map->_item_group_keys.contains(itemGroup->_key)) {
        map->_item_group_keys.append(itemGroup->_key);
        UpsertMap(map, true);
    }
    const QList<tySpMap> former = FormerHolders(m_lock, m_hashMaps, itemGroup->_key, itemGroup->_map_key,
                                                [](const _st_map &m) { return m._item_group_keys; });
    for (const tySpMap &holder : former) {
        holder->_item_group_keys.removeAll(itemGroup->_key);
        UpsertMap(holder, true);
    }
    emit sigUpsertMapItemGroup(itemGroup);
    return true;
}

bool QGlobalConfig::DeleteMap(QSharedPointer<_st_map> const &map, bool db)
{
    if (!map)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblMap(map->_key, true))
        return false;
    {
        QWriteLocker locker(&m_lock);
        m_hashMaps.remove(map->_key);
    }
    for (const QString &key : QStringList(map->_item_group_keys)) {
        if (const tySpMapItemGroup itemGroup = GetMapItemGroup(key))
            DeleteMapItemGroup(itemGroup, true);
    }
    for (const QString &key : QStringList(map->_item_keys)) {
        if (const tySpMapItem item = GetMapItem(key))
            DeleteMapItem(item, true);
    }
    const tySpMap parent = GetMap(map->_parent_key);
    if (parent && parent->_child_keys.contains(map->_key)) {
        parent->_child_keys.removeOne(map->_key);
        UpsertMap(parent, true);
    }
    for (const QString &key : QStringList(map->_map_group_keys)) {
        const tySpMapGroup group = GetMapGroup(key);
        if (group && group->_map_keys.contains(map->_key)) {
            group->_map_keys.removeOne(map->_key);
            UpsertMapGroup(group, true);
        }
    }
    for (const QString &key : QStringList(map->_child_keys)) {
        if (const tySpMap child = GetMap(key))
            DeleteMap(child, true);
    }
    emit sigDeleteMap(map);
    return true;
}

bool QGlobalConfig::DeleteMapGroup(QSharedPointer<_st_map_group> const &group, bool db)
{
    if (!group)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblMapGroup(group->_key, true))
        return false;
    {
        QWriteLocker locker(&m_lock);
        m_hashMapGroups.remove(group->_key);
    }
    for (const QString &key : QStringList(group->_map_keys)) {
        if (const tySpMap map = GetMap(key))
            DeleteMap(map, true);
    }
    const tySpMapGroup parent = GetMapGroup(group->_parent_key);
    if (parent && parent->_child_keys.contains(group->_key)) {
        parent->_child_keys.removeOne(group->_key);
        UpsertMapGroup(parent, true);
    }
    for (const QString &key : QStringList(group->_child_keys)) {
        if (const tySpMapGroup child = GetMapGroup(key))
            DeleteMapGroup(child, true);
    }
    emit sigDeleteMapGroup(group);
    return true;
}

bool QGlobalConfig::DeleteMapItem(QSharedPointer<_st_map_item> const &item, bool db)
{
    if (!item)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblMapItem(item->_key, true))
        return false;
    {
        QWriteLocker locker(&m_lock);
        m_hashMapItems.remove(item->_key);
    }
    const tySpMapItemGroup itemGroup = GetMapItemGroup(item->_group_key);
    if (itemGroup && itemGroup->_item_keys.contains(item->_key)) {
        itemGroup->_item_keys.removeOne(item->_key);
        UpsertMapItemGroup(itemGroup, true);
    }
    const tySpMap map = GetMap(item->_map_key);
    if (map && map->_item_keys.contains(item->_key)) {
        map->_item_keys.removeOne(item->_key);
        UpsertMap(map, true);
    }
    emit sigDeleteMapItem(item);
    return true;
}

bool QGlobalConfig::DeleteMapItemGroup(QSharedPointer<_st_map_item_group> const &itemGroup, bool db)
{
    if (!itemGroup)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblMapItemGroup(itemGroup->_key, true))
        return false;
    {
        QWriteLocker locker(&m_lock);
        m_hashMapItemGroups.remove(itemGroup->_key);
    }
    const tySpMap map = GetMap(itemGroup->_map_key);
    if (map && map->_item_group_keys.contains(itemGroup->_key)) {
        map->_item_group_keys.removeOne(itemGroup->_key);
        UpsertMap(map, true);
    }
    for (const QString &key : QStringList(itemGroup->_item_keys)) {
        if (const tySpMapItem item = GetMapItem(key))
            DeleteMapItem(item, true);
    }
    emit sigDeleteMapItemGroup(itemGroup);
    return true;
}

bool QGlobalConfig::StoreMapArrangement(const QList<tySpMapGroup> &groups, const QList<tySpMap> &maps)
{
    if (!Database::QConfigDatabase::GetInstance()->storeMapArrangement(groups, maps))
        return false;
    for (const tySpMapGroup &group : groups)
        emit sigUpsertMapGroup(group);
    for (const tySpMap &map : maps)
        emit sigUpsertMap(map);
    return true;
}

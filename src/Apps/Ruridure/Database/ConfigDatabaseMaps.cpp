// The map tables: maps, map groups, items placed on maps and item groups, each named by a text key
// and kept in a display order, and six relation tables of key pairs.
//
// An operation that changes several rows (an upsert with its relations, a delete with what depends
// on it) is one transaction: when any of its statements fails, nothing of it is kept.
#include "ConfigDatabase.h"
#include "Database/DatabaseLog.h"

#include "EMap/MapRecords.h"

#include <QDebug>
#include <QSqlError>

Q_LOGGING_CATEGORY(lcConfigTables, "ruridure.database.tables", QtInfoMsg)

namespace Database {

namespace {

// The CASE keeps the order of a row that already has the key and appends a new key after the
// current number of rows.
const QString kUpsertMap = QStringLiteral(
    "INSERT OR REPLACE INTO tbl_map ( _key, _parent_key, _name, _filepath, _filename, _filedata, _order ) VALUES ( "
    ":_key, :_parent_key, :_name, :_filepath, :_filename, :_filedata, CASE WHEN EXISTS( SELECT 1 FROM tbl_map WHERE "
    "_key = :_key LIMIT 1 ) THEN (SELECT _order FROM tbl_map WHERE _key = :_key ) ELSE ( ( SELECT COALESCE( "
    "COUNT(*), 0 ) FROM tbl_map ) + 1 ) END );");
const QString kUpsertMapGroup = QStringLiteral(
    "INSERT OR REPLACE INTO tbl_map_group ( _key, _parent_key, _name, _order ) VALUES ( :_key, :_parent_key, :_name, "
    "CASE WHEN EXISTS( SELECT 1 FROM tbl_map_group WHERE _key = :_key LIMIT 1 ) THEN (SELECT _order FROM "
    "tbl_map_group WHERE _key = :_key ) ELSE ( ( SELECT COALESCE( COUNT(*), 0 ) FROM tbl_map_group ) + 1 ) END );");
const QString kUpsertMapItem = QStringLiteral(
    "INSERT OR REPLACE INTO tbl_map_item ( _key, _map_key, _type, _name, _group_key, _ext_info, _order ) VALUES ( "
    ":_key, :_map_key, :_type, :_name, :_group_key, :_ext_info, CASE WHEN EXISTS( SELECT 1 FROM tbl_map_item WHERE "
    "_key = :_key LIMIT 1 ) THEN (SELECT _order FROM tbl_map_item WHERE _key = :_key ) ELSE ( ( SELECT COALESCE( "
    "COUNT(*), 0 ) FROM tbl_map_item ) + 1 ) END );");
const QString kUpsertMapItemGroup = QStringLiteral(
    "INSERT OR REPLACE INTO tbl_map_item_group ( _key, _map_key, _name, _rgba, _order ) VALUES ( :_key, :_map_key, "
    ":_name, :_rgba, CASE WHEN EXISTS( SELECT 1 FROM tbl_map_item_group WHERE _key = :_key LIMIT 1 ) THEN (SELECT "
    "_order FROM tbl_map_item_group WHERE _key = :_key ) ELSE ( ( SELECT COALESCE( COUNT(*), 0 ) FROM "
    "tbl_map_item_group ) + 1 ) END );");

const QString kSelectMaps = QStringLiteral("SELECT * FROM tbl_map WHERE 1 = 1 ORDER BY _order ASC;");
const QString kSelectMapGroups = QStringLiteral("SELECT * FROM tbl_map_group WHERE 1 = 1 ORDER BY _order ASC;");
const QString kSelectMapItems = QStringLiteral("SELECT * FROM tbl_map_item WHERE 1 = 1 ORDER BY _order ASC;");
const QString kSelectMapItemsOfMap
    = QStringLiteral("SELECT * FROM tbl_map_item WHERE _map_key = :_map_key ORDER BY _order ASC;");
const QString kSelectMapItemGroups
    = QStringLiteral("SELECT * FROM tbl_map_item_group WHERE 1 = 1 ORDER BY _order ASC;");

const QString kKey = QStringLiteral(":_key");
const QString kSetMapOrder = QStringLiteral("UPDATE tbl_map SET _order = :_order WHERE _key = :_key;");
const QString kSetMapGroupOrder = QStringLiteral("UPDATE tbl_map_group SET _order = :_order WHERE _key = :_key;");
const QString kChildKey = QStringLiteral(":_child_key");
const QString kMapKey = QStringLiteral(":_map_key");
const QString kGroupKey = QStringLiteral(":_group_key");
const QString kItemKey = QStringLiteral(":_item_key");
const QString kItemGroupKey = QStringLiteral(":_map_item_group_key");
const QString kParentKey = QStringLiteral(":_parent_key");

} // namespace

// ---- Statement helpers ----

bool QConfigDatabase::mapKeyStatement(const QString &sql, const QString &placeholder, const QString &key,
                                      bool ownTransaction, bool logFailure)
{
    const CLedgerixBinding::Binder bind = [&](QSqlQuery &query) { query.bindValue(placeholder, key); };
    const bool ok = ownTransaction ? m_binding.guardedWrite(sql, bind) : m_binding.execute(sql, bind);
    if (!ok && logFailure)
        qCDebug(lcConfigTables).noquote() << "Configuration database:" << m_binding.lastError();
    return ok;
}

bool QConfigDatabase::mapPairStatement(const QString &sql, const QString &firstPlaceholder, const QString &firstKey,
                                       const QString &secondPlaceholder, const QString &secondKey, bool ownTransaction)
{
    const CLedgerixBinding::Binder bind = [&](QSqlQuery &query) {
        query.bindValue(firstPlaceholder, firstKey);
        query.bindValue(secondPlaceholder, secondKey);
    };
    return ownTransaction ? m_binding.guardedWrite(sql, bind) : m_binding.execute(sql, bind);
}

bool QConfigDatabase::selectMapKeys(const QString &sql, const QString &placeholder, const QString &key,
                                    const QString &column, QStringList &keys)
{
    keys.clear();
    QStringList rows;
    const bool ok = m_binding.read(
        sql, [&](QSqlQuery &query) { query.bindValue(placeholder, key); },
        [&](QSqlQuery &query) { rows << m_binding.value(query, column).toString(); });
    if (ok)
        keys = rows;
    return ok;
}

// ---- Relation writes ----

bool QConfigDatabase::deleteTblMapChildByKey(const QString &mapKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_child WHERE _key = :_key;"), kKey, mapKey,
                           ownTransaction, true);
}

bool QConfigDatabase::upsertTblRelationMapChild(const QString &mapKey, const QString &childKey, bool ownTransaction)
{
    return mapPairStatement(
        QStringLiteral(
            "INSERT OR REPLACE INTO tbl_relation_map_child ( _key, _child_key ) VALUES ( :_key, :_child_key );"),
        kKey, mapKey, kChildKey, childKey, ownTransaction);
}

bool QConfigDatabase::deleteTblMapToItemByMap(const QString &mapKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_to_map_item WHERE _map_key = :_map_key;"),
                           kMapKey, mapKey, ownTransaction, true);
}

bool QConfigDatabase::upsertTblRelationMapToItem(const QString &mapKey, const QString &itemKey, bool ownTransaction)
{
    return mapPairStatement(QStringLiteral("INSERT OR REPLACE INTO tbl_relation_map_to_map_item ( _map_key, _item_key "
                                           ") VALUES ( :_map_key, :_item_key );"),
                            kMapKey, mapKey, kItemKey, itemKey, ownTransaction);
}

bool QConfigDatabase::deleteTblMapToGroupByMap(const QString &mapKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_to_group WHERE _map_key = :_map_key;"), kMapKey,
                           mapKey, ownTransaction, true);
}

bool QConfigDatabase::upsertTblRelationMapToGroup(const QString &mapKey, const QString &groupKey, bool ownTransaction)
{
    return mapPairStatement(QStringLiteral("INSERT OR REPLACE INTO tbl_relation_map_to_group ( _map_key, _group_key ) "
                                           "VALUES ( :_map_key, :_group_key );"),
                            kMapKey, mapKey, kGroupKey, groupKey, ownTransaction);
}

bool QConfigDatabase::deleteTblMapToMapItemGroupByMap(const QString &mapKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_to_map_item_group WHERE _map_key = :_map_key;"),
                           kMapKey, mapKey, ownTransaction, true);
}

bool QConfigDatabase::upsertTblRelationMapToMapItemGroup(const QString &mapKey, const QString &itemGroupKey,
                                                         bool ownTransaction)
{
    return mapPairStatement(QStringLiteral("INSERT OR REPLACE INTO tbl_relation_map_to_map_item_group ( _map_key, "
                                           "_map_item_group_key ) VALUES ( :_map_key, :_map_item_group_key );"),
                            kMapKey, mapKey, kItemGroupKey, itemGroupKey, ownTransaction);
}

bool QConfigDatabase::deleteTblMapGroupChildByKey(const QString &groupKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_group_child WHERE _key = :_key;"), kKey,
                           groupKey, ownTransaction, true);
}

bool QConfigDatabase::upsertTblRelationMapGroupChild(const QString &groupKey, const QString &childKey,
                                                     bool ownTransaction)
{
    return mapPairStatement(QStringLiteral("INSERT OR REPLACE INTO tbl_relation_map_group_child ( _key, _child_key ) "
                                           "VALUES ( :_key, :_child_key );"),
                            kKey, groupKey, kChildKey, childKey, ownTransaction);
}

bool QConfigDatabase::deleteTblMapToGroupByGroup(const QString &groupKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_to_group WHERE _group_key = :_group_key;"),
                           kGroupKey, groupKey, ownTransaction, true);
}

bool QConfigDatabase::deleteTblMapItemToGroupByItem(const QString &itemKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_item_to_group WHERE _item_key = :_item_key;"),
                           kItemKey, itemKey, ownTransaction, true);
}

bool QConfigDatabase::upsertTblRelationMapItemToGroup(const QString &itemKey, const QString &groupKey,
                                                      bool ownTransaction)
{
    return mapPairStatement(QStringLiteral("INSERT OR REPLACE INTO tbl_relation_map_item_to_group ( _item_key, "
                                           "_group_key ) VALUES ( :_item_key, :_group_key );"),
                            kItemKey, itemKey, kGroupKey, groupKey, ownTransaction);
}

bool QConfigDatabase::deleteTblMapItemToGroupByGroup(const QString &itemGroupKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_item_to_group WHERE _group_key = :_group_key;"),
                           kGroupKey, itemGroupKey, ownTransaction, true);
}

bool QConfigDatabase::deleteTblMapToItemByItem(const QString &itemKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_to_map_item WHERE _item_key = :_item_key;"),
                           kItemKey, itemKey, ownTransaction, true);
}

bool QConfigDatabase::deleteTblMapChildByChildKey(const QString &childKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_child WHERE _child_key = :_child_key;"),
                           kChildKey, childKey, ownTransaction, true);
}

bool QConfigDatabase::deleteTblMapGroupChildByChildKey(const QString &childKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_group_child WHERE _child_key = :_child_key;"),
                           kChildKey, childKey, ownTransaction, true);
}

bool QConfigDatabase::deleteTblMapToMapItemGroupByMapItemGroup(const QString &itemGroupKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_relation_map_to_map_item_group WHERE _map_item_group_key = "
                                          ":_map_item_group_key;"),
                           kItemGroupKey, itemGroupKey, ownTransaction, true);
}

// ---- Entity upserts ----

bool QConfigDatabase::rewriteMapRelations(const _st_map &map)
{
    if (!deleteTblMapChildByKey(map._key, false))
        return false;
    for (const QString &child : map._child_keys) {
        if (!upsertTblRelationMapChild(map._key, child, false))
            return false;
    }
    if (!deleteTblMapToItemByMap(map._key, false))
        return false;
    for (const QString &item : map._item_keys) {
        if (!upsertTblRelationMapToItem(map._key, item, false))
            return false;
    }
    if (!deleteTblMapToGroupByMap(map._key, false))
        return false;
    for (const QString &group : map._map_group_keys) {
        if (!upsertTblRelationMapToGroup(map._key, group, false))
            return false;
    }
    if (!deleteTblMapToMapItemGroupByMap(map._key, false))
        return false;
    for (const QString &itemGroup : map._item_group_keys) {
        if (!upsertTblRelationMapToMapItemGroup(map._key, itemGroup, false))
            return false;
    }
    return true;
}

bool QConfigDatabase::rewriteMapGroupRelations(const _st_map_group &group)
{
    if (!deleteTblMapGroupChildByKey(group._key, false))
        return false;
    for (const QString &child : group._child_keys) {
        if (!upsertTblRelationMapGroupChild(group._key, child, false))
            return false;
    }
    if (!deleteTblMapToGroupByGroup(group._key, false))
        return false;
    for (const QString &map : group._map_keys) {
        if (!upsertTblRelationMapToGroup(map, group._key, false))
            return false;
    }
    return true;
}

bool QConfigDatabase::rewriteMapItemRelations(const _st_map_item &item)
{
    // An item is on one map: a move to another map drops the relation to the old one.
    if (!deleteTblMapToItemByItem(item._key, false) || !upsertTblRelationMapToItem(item._map_key, item._key, false))
        return false;
    if (!deleteTblMapItemToGroupByItem(item._key, false))
        return false;
    return item._group_key.isEmpty() || upsertTblRelationMapItemToGroup(item._key, item._group_key, false);
}

bool QConfigDatabase::rewriteMapItemGroupRelations(const _st_map_item_group &itemGroup)
{
    if (!deleteTblMapItemToGroupByGroup(itemGroup._key, false))
        return false;
    for (const QString &item : itemGroup._item_keys) {
        if (!upsertTblRelationMapItemToGroup(item, itemGroup._key, false))
            return false;
    }
    // An item group is on one map, like an item.
    return deleteTblMapToMapItemGroupByMapItemGroup(itemGroup._key, false)
        && upsertTblRelationMapToMapItemGroup(itemGroup._map_key, itemGroup._key, false);
}

bool QConfigDatabase::upsertTblMap(QSharedPointer<_st_map> map)
{
    CTransactionScope transaction(m_binding);
    if (!map || !transaction.isActive())
        return false;
    const bool ok = m_binding.execute(kUpsertMap, [&map](QSqlQuery &query) {
        query.bindValue(kKey, map->_key);
        query.bindValue(kParentKey, map->_parent_key);
        query.bindValue(QStringLiteral(":_name"), map->_name);
        query.bindValue(QStringLiteral(":_filepath"), map->_filepath);
        query.bindValue(QStringLiteral(":_filename"), map->_filename);
        query.bindValue(QStringLiteral(":_filedata"), map->_filedata, QSql::ParamType(QSql::In | QSql::Binary));
    });
    return ok && rewriteMapRelations(*map) && transaction.commit();
}

bool QConfigDatabase::upsertTblMapGroup(QSharedPointer<_st_map_group> group)
{
    CTransactionScope transaction(m_binding);
    if (!group || !transaction.isActive())
        return false;
    const bool ok = m_binding.execute(kUpsertMapGroup, [&group](QSqlQuery &query) {
        query.bindValue(kKey, group->_key);
        query.bindValue(kParentKey, group->_parent_key);
        query.bindValue(QStringLiteral(":_name"), group->_name);
    });
    return ok && rewriteMapGroupRelations(*group) && transaction.commit();
}

bool QConfigDatabase::upsertTblMapItem(QSharedPointer<_st_map_item> item)
{
    CTransactionScope transaction(m_binding);
    if (!item || !transaction.isActive())
        return false;
    const bool ok = m_binding.execute(kUpsertMapItem, [&item](QSqlQuery &query) {
        query.bindValue(kKey, item->_key);
        query.bindValue(kMapKey, item->_map_key);
        query.bindValue(QStringLiteral(":_type"), item->_type);
        query.bindValue(QStringLiteral(":_name"), item->_name);
        query.bindValue(kGroupKey, item->_group_key);
        query.bindValue(QStringLiteral(":_ext_info"), item->_ext_info);
    });
    return ok && rewriteMapItemRelations(*item) && transaction.commit();
}

bool QConfigDatabase::upsertTblMapItemGroup(QSharedPointer<_st_map_item_group> itemGroup)
{
    CTransactionScope transaction(m_binding);
    if (!itemGroup || !transaction.isActive())
        return false;
    const bool ok = m_binding.execute(kUpsertMapItemGroup, [&itemGroup](QSqlQuery &query) {
        query.bindValue(kKey, itemGroup->_key);
        query.bindValue(kMapKey, itemGroup->_map_key);
        query.bindValue(QStringLiteral(":_name"), itemGroup->_name);
        query.bindValue(QStringLiteral(":_rgba"), itemGroup->_rgba);
    });
    return ok && rewriteMapItemGroupRelations(*itemGroup) && transaction.commit();
}

bool QConfigDatabase::storeMapArrangement(const QList<QSharedPointer<_st_map_group>> &groups,
                                          const QList<QSharedPointer<_st_map>> &maps)
{
    // The upserts keep a row's order, so the orders are set beside them; all or nothing.
    COuterTransaction transaction(this);
    if (!transaction.isActive())
        return false;
    for (const tySpMapGroup &group : groups) {
        if (!group || !upsertTblMapGroup(group))
            return false;
        const bool ok = m_binding.execute(kSetMapGroupOrder, [&group](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":_order"), group->_order);
            query.bindValue(kKey, group->_key);
        });
        if (!ok)
            return false;
    }
    for (const tySpMap &map : maps) {
        if (!map || !upsertTblMap(map))
            return false;
        const bool ok = m_binding.execute(kSetMapOrder, [&map](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":_order"), map->_order);
            query.bindValue(kKey, map->_key);
        });
        if (!ok)
            return false;
    }
    return transaction.commit();
}

// ---- Selects ----

bool QConfigDatabase::selectTblMap(QList<QSharedPointer<_st_map>> &maps)
{
    maps.clear();
    QList<tySpMap> rows;
    const bool ok = m_binding.read(kSelectMaps, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        tySpMap map(new _st_map());
        map->_key = value("_key").toString();
        map->_parent_key = value("_parent_key").toString();
        map->_name = value("_name").toString();
        map->_filepath = value("_filepath").toString();
        map->_filename = value("_filename").toString();
        map->_filedata = value("_filedata").toByteArray();
        map->_order = value("_order").toInt();
        // A failed look-up leaves its list empty and does not stop the select.
        selectChildMapKeys(map->_child_keys, map->_key);
        selectMapToMapItemByMap(map->_item_keys, map->_key);
        selectMapToMapGroupByMap(map->_map_group_keys, map->_key);
        selectMapToMapItemGroupByMap(map->_item_group_keys, map->_key);
        rows << map;
    });
    if (ok)
        maps = rows;
    return ok;
}

bool QConfigDatabase::selectTblMapGroup(QList<QSharedPointer<_st_map_group>> &groups)
{
    groups.clear();
    QList<tySpMapGroup> rows;
    const bool ok = m_binding.read(kSelectMapGroups, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        tySpMapGroup group(new _st_map_group());
        group->_key = value("_key").toString();
        group->_parent_key = value("_parent_key").toString();
        group->_name = value("_name").toString();
        group->_order = value("_order").toInt();
        selectChildMapGroupKeys(group->_child_keys, group->_key);
        selectMapToMapGroupByGroup(group->_map_keys, group->_key);
        rows << group;
    });
    if (ok)
        groups = rows;
    return ok;
}

namespace {

tySpMapItem readMapItem(const CLedgerixBinding &binding, QSqlQuery &query)
{
    auto value = [&](const char *column) { return binding.value(query, QLatin1String(column)); };
    tySpMapItem item(new _st_map_item());
    item->_map_key = value("_map_key").toString();
    item->_key = value("_key").toString();
    item->_type = value("_type").toInt();
    item->_name = value("_name").toString();
    item->_group_key = value("_group_key").toString();
    item->_ext_info = value("_ext_info").toString();
    item->_order = value("_order").toInt();
    return item;
}

} // namespace

bool QConfigDatabase::selectTblMapItem(QList<QSharedPointer<_st_map_item>> &items)
{
    items.clear();
    QList<tySpMapItem> rows;
    const bool ok
        = m_binding.read(kSelectMapItems, nullptr, [&](QSqlQuery &query) { rows << readMapItem(m_binding, query); });
    if (ok)
        items = rows;
    return ok;
}

bool QConfigDatabase::selectTblMapItem(QList<QSharedPointer<_st_map_item>> &items, const QString &mapKey)
{
    items.clear();
    QList<tySpMapItem> rows;
    const bool ok = m_binding.read(
        kSelectMapItemsOfMap, [&](QSqlQuery &query) { query.bindValue(kMapKey, mapKey); },
        [&](QSqlQuery &query) { rows << readMapItem(m_binding, query); });
    if (ok)
        items = rows;
    return ok;
}

bool QConfigDatabase::selectTblMapItemGroup(QList<QSharedPointer<_st_map_item_group>> &itemGroups)
{
    itemGroups.clear();
    QList<tySpMapItemGroup> rows;
    const bool ok = m_binding.read(kSelectMapItemGroups, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        tySpMapItemGroup itemGroup(new _st_map_item_group());
        itemGroup->_map_key = value("_map_key").toString();
        itemGroup->_name = value("_name").toString();
        itemGroup->_key = value("_key").toString();
        itemGroup->_rgba = value("_rgba").toUInt();
        itemGroup->_order = value("_order").toInt();
        selectMapItemToMapItemGroupByGroup(itemGroup->_item_keys, itemGroup->_key);
        rows << itemGroup;
    });
    if (ok)
        itemGroups = rows;
    return ok;
}

// ---- Relation look-ups ----

bool QConfigDatabase::selectChildMapKeys(QStringList &keys, const QString &mapKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_child WHERE _key = :_key;"), kKey, mapKey,
                         QStringLiteral("_child_key"), keys);
}

bool QConfigDatabase::selectMapToMapItemByMap(QStringList &keys, const QString &mapKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_to_map_item WHERE _map_key = :_map_key;"),
                         kMapKey, mapKey, QStringLiteral("_item_key"), keys);
}

bool QConfigDatabase::selectMapToMapGroupByMap(QStringList &keys, const QString &mapKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_to_group WHERE _map_key = :_map_key;"), kMapKey,
                         mapKey, QStringLiteral("_group_key"), keys);
}

bool QConfigDatabase::selectMapToMapItemGroupByMap(QStringList &keys, const QString &mapKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_to_map_item_group WHERE _map_key = :_map_key;"),
                         kMapKey, mapKey, QStringLiteral("_map_item_group_key"), keys);
}

bool QConfigDatabase::selectChildMapGroupKeys(QStringList &keys, const QString &groupKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_group_child WHERE _key = :_key;"), kKey,
                         groupKey, QStringLiteral("_child_key"), keys);
}

bool QConfigDatabase::selectMapToMapGroupByGroup(QStringList &keys, const QString &groupKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_to_group WHERE _group_key = :_group_key;"),
                         kGroupKey, groupKey, QStringLiteral("_map_key"), keys);
}

bool QConfigDatabase::selectMapItemToMapItemGroupByGroup(QStringList &keys, const QString &itemGroupKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_item_to_group WHERE _group_key = :_group_key;"),
                         kGroupKey, itemGroupKey, QStringLiteral("_item_key"), keys);
}

bool QConfigDatabase::selectParentMapKeys(QStringList &keys, const QString &childKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_child WHERE _child_key = :_child_key;"),
                         kChildKey, childKey, QStringLiteral("_key"), keys);
}

bool QConfigDatabase::selectParentMapGroupKeys(QStringList &keys, const QString &childKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_group_child WHERE _child_key = :_child_key;"),
                         kChildKey, childKey, QStringLiteral("_key"), keys);
}

bool QConfigDatabase::selectMapToMapItemByItem(QStringList &keys, const QString &itemKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_to_map_item WHERE _item_key = :_item_key;"),
                         kItemKey, itemKey, QStringLiteral("_map_key"), keys);
}

bool QConfigDatabase::selectMapItemToMapItemGroupByItem(QStringList &keys, const QString &itemKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_item_to_group WHERE _item_key = :_item_key;"),
                         kItemKey, itemKey, QStringLiteral("_group_key"), keys);
}

bool QConfigDatabase::selectMapToMapItemGroupByGroup(QStringList &keys, const QString &itemGroupKey)
{
    return selectMapKeys(QStringLiteral("SELECT * FROM tbl_relation_map_to_map_item_group WHERE _map_item_group_key = "
                                        ":_map_item_group_key;"),
                         kItemGroupKey, itemGroupKey, QStringLiteral("_map_key"), keys);
}

// ---- Deletes ----
//
// Each runs its steps in the caller's transaction when the flag is clear, else in one of its own;
// the first failing step fails the whole operation, so no half-deleted map is ever committed.

bool QConfigDatabase::updateTblMapResetParentKey(const QString &parentKey, bool ownTransaction)
{
    return mapKeyStatement(QStringLiteral("UPDATE tbl_map SET _parent_key = '' WHERE _parent_key = :_parent_key;"),
                           kParentKey, parentKey, ownTransaction, false);
}

bool QConfigDatabase::updateTblMapGroupResetParentKey(const QString &parentKey, bool ownTransaction)
{
    return mapKeyStatement(
        QStringLiteral("UPDATE tbl_map_group SET _parent_key = '' WHERE _parent_key = :_parent_key;"), kParentKey,
        parentKey, ownTransaction, false);
}

bool QConfigDatabase::deleteTblMapItemByMapKeySteps(const QString &mapKey)
{
    QList<tySpMapItem> items;
    if (!selectTblMapItem(items, mapKey))
        return false;
    if (!mapKeyStatement(QStringLiteral("DELETE FROM tbl_map_item WHERE _map_key = :_map_key;"), kMapKey, mapKey, false,
                         false))
        return false;
    for (const tySpMapItem &item : qAsConst(items)) {
        if (!deleteTblMapItemToGroupByItem(item->_key, false))
            return false;
    }
    return true;
}

bool QConfigDatabase::deleteTblMapSteps(const QString &mapKey)
{
    // The map's item groups stay: the configuration hub deletes them one by one after the map.
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_map WHERE _key = :_key;"), kKey, mapKey, false, false)
        && updateTblMapResetParentKey(mapKey, false) // child maps become top-level maps
        && deleteTblMapChildByKey(mapKey, false) && deleteTblMapToItemByMap(mapKey, false)
        && deleteTblMapToGroupByMap(mapKey, false) && deleteTblMapToMapItemGroupByMap(mapKey, false)
        && deleteTblMapItemByMapKeySteps(mapKey);
}

bool QConfigDatabase::deleteTblMapGroupSteps(const QString &groupKey)
{
    // The maps in the group stay; child groups become top-level groups.
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_map_group WHERE _key = :_key;"), kKey, groupKey, false,
                           false)
        && deleteTblMapGroupChildByKey(groupKey, false) && deleteTblMapToGroupByGroup(groupKey, false)
        && updateTblMapGroupResetParentKey(groupKey, false);
}

bool QConfigDatabase::deleteTblMapItemSteps(const QString &itemKey)
{
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_map_item WHERE _key = :_key;"), kKey, itemKey, false, false)
        && deleteTblMapItemToGroupByItem(itemKey, false) && deleteTblMapToItemByItem(itemKey, false);
}

bool QConfigDatabase::deleteTblMapItemGroupSteps(const QString &itemGroupKey)
{
    // The items of the group stay, now in no group.
    return mapKeyStatement(QStringLiteral("DELETE FROM tbl_map_item_group WHERE _key = :_key;"), kKey, itemGroupKey,
                           false, false)
        && deleteTblMapItemToGroupByGroup(itemGroupKey, false);
}

namespace {

// Runs the steps in the caller's transaction, or in one of its own that is kept only on success.
template<typename Steps>
bool runCascade(const CLedgerixBinding &binding, bool ownTransaction, Steps steps)
{
    if (!ownTransaction)
        return steps();
    CTransactionScope transaction(binding);
    return transaction.isActive() && steps() && transaction.commit();
}

} // namespace

bool QConfigDatabase::deleteTblMap(const QString &mapKey, bool ownTransaction)
{
    return runCascade(m_binding, ownTransaction, [&] { return deleteTblMapSteps(mapKey); });
}

bool QConfigDatabase::deleteTblMapItemByMapKey(const QString &mapKey, bool ownTransaction)
{
    return runCascade(m_binding, ownTransaction, [&] { return deleteTblMapItemByMapKeySteps(mapKey); });
}

bool QConfigDatabase::deleteTblMapGroup(const QString &groupKey, bool ownTransaction)
{
    return runCascade(m_binding, ownTransaction, [&] { return deleteTblMapGroupSteps(groupKey); });
}

bool QConfigDatabase::deleteTblMapItem(const QString &itemKey, bool ownTransaction)
{
    return runCascade(m_binding, ownTransaction, [&] { return deleteTblMapItemSteps(itemKey); });
}

bool QConfigDatabase::deleteTblMapItemGroup(const QString &itemGroupKey, bool ownTransaction)
{
    return runCascade(m_binding, ownTransaction, [&] { return deleteTblMapItemGroupSteps(itemGroupKey); });
}

} // namespace Database

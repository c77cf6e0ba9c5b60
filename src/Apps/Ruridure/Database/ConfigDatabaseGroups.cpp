// tbl_device_groups: the operator's groups of devices, which may nest.
#include "ConfigDatabase.h"
#include "ConfigTableSupport.h"

#include "Device/DeviceGroupInfo.h"

namespace Database {

namespace {

// The statement works out sequence itself as the row count before the insert plus one, so no
// caller binds a value for it. An empty table gives 1, a table of three rows gives 4.
const QString kInsert = QStringLiteral(
    "INSERT INTO tbl_device_groups ( parent_device_group_index, device_group_name, device_list, unique_key, "
    "sequence ) VALUES ( :parent_device_group_index, :device_group_name, :device_list, :unique_key, ( SELECT "
    "COALESCE( COUNT(*), 0 ) FROM tbl_device_groups ) + 1 );");
const QString kSelectAll = QStringLiteral("SELECT * FROM tbl_device_groups WHERE 1 = 1;");
// unique_key is left out of the SET list, so a group keeps the key it was given at insert however
// often it is edited.
const QString kUpdate = QStringLiteral(
    "UPDATE tbl_device_groups SET parent_device_group_index = :parent_device_group_index, device_group_name = "
    ":device_group_name, device_list = :device_list, sequence = :sequence WHERE device_group_index = "
    ":device_group_index;");
const QString kDeleteOne
    = QStringLiteral("DELETE FROM tbl_device_groups WHERE device_group_index = :device_group_index;");
const QString kDeleteAll = QStringLiteral("DELETE FROM tbl_device_groups WHERE 1 = 1;");

// Binds only the columns that kInsert and kUpdate share. Each caller adds what is left: the insert
// its unique key, the update its row index and sequence. A placeholder renamed in one statement
// must be renamed in the other and here.
void bindGroupColumns(QSqlQuery &query, const _DEVICE_GROUP_INFO &group)
{
    query.bindValue(QStringLiteral(":parent_device_group_index"), QVariant(qlonglong(group.nParentIndex)));
    query.bindValue(QStringLiteral(":device_group_name"), group.strName);
    query.bindValue(QStringLiteral(":device_list"), group.strDeviceList);
}

} // namespace

// Opens no transaction of its own. Both insertTblDeviceGroups overloads call it inside their
// scope, which lets the list form write many rows as one unit. Any unique key already in the
// record is replaced.
bool QConfigDatabase::insertDeviceGroupRow(_DEVICE_GROUP_INFO &group)
{
    group.strUniqueKey = TableSupport::NewUniqueKey();
    qint64 rowId = 0;
    const bool ok = insertRow(
        kInsert,
        [&group](QSqlQuery &query) {
            bindGroupColumns(query, group);
            query.bindValue(QStringLiteral(":unique_key"), group.strUniqueKey);
        },
        &rowId);
    if (!ok)
        return false;
    // Written back at once because the list insert looks up parents by nIndex while later groups
    // are still waiting to be stored.
    group.nIndex = qint32(rowId);
    group.nSequence = qint32(rowId);
    return true;
}

// nParentIndex is stored as the caller set it; no guid lookup takes place here. The record
// receives its index before the commit, so rely on it only when the call returns true.
bool QConfigDatabase::insertTblDeviceGroups(QSharedPointer<_DEVICE_GROUP_INFO> group)
{
    CTransactionScope transaction(m_binding);
    if (!group || !transaction.isActive())
        return false;
    return insertDeviceGroupRow(*group) && transaction.commit();
}

// Here nesting comes from strGuid and strParentGuid, and whatever nParentIndex held is
// overwritten. If A is stored as row 7 and B follows with A's guid as its parent guid, B is
// written with parent 7.
bool QConfigDatabase::insertTblDeviceGroups(QList<QSharedPointer<_DEVICE_GROUP_INFO>> groups)
{
    CTransactionScope transaction(m_binding);
    if (!transaction.isActive())
        return false;
    // Null entries are skipped, so an empty list or one of nulls alone leaves this false; the call
    // then fails without a commit.
    bool wrote = false;
    for (const TySpDeviceGroupInfo &group : qAsConst(groups)) {
        if (!group)
            continue;
        group->strUniqueKey = TableSupport::NewUniqueKey();
        // A parent earlier in the list already carries its new index; a later one still has its
        // old one. A parent outside the list makes the group a top-level one.
        qint64 parentIndex = 0;
        for (const TySpDeviceGroupInfo &candidate : qAsConst(groups)) {
            // The test for an empty parent guid keeps a top-level group from matching a candidate
            // whose own guid is empty. The first match wins.
            if (candidate && !group->strParentGuid.isEmpty() && candidate->strGuid == group->strParentGuid) {
                parentIndex = candidate->nIndex;
                break;
            }
        }
        group->nParentIndex = parentIndex;
        if (!insertDeviceGroupRow(*group))
            return false; // the scope rolls every row of the call back
        wrote = true;
    }
    return wrote && transaction.commit();
}

// The list is emptied first and filled only after a complete read, so a failed read never hands
// out part of the table. The query sets no order; sort by nSequence where order matters. The guids
// are not filled from the row.
bool QConfigDatabase::selectTblDeviceGroups(QList<QSharedPointer<_DEVICE_GROUP_INFO>> &groups)
{
    groups.clear();
    QList<TySpDeviceGroupInfo> rows;
    const bool ok = m_binding.read(kSelectAll, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO());
        group->nIndex = value("device_group_index").toUInt();
        group->nParentIndex = value("parent_device_group_index").toInt();
        group->strName = value("device_group_name").toString();
        group->strDeviceList = value("device_list").toString();
        group->strUniqueKey = value("unique_key").toString();
        group->nSequence = value("sequence").toInt();
        rows << group;
    });
    if (ok)
        groups = rows;
    return ok;
}

// The row is found by nIndex, and all four other bound columns are overwritten, so pass a fully
// filled record rather than only the changed fields.
bool QConfigDatabase::updateTblDeviceGroups(QSharedPointer<_DEVICE_GROUP_INFO> group)
{
    if (!group)
        return false;
    return m_binding.guardedWrite(kUpdate, [&group](QSqlQuery &query) {
        bindGroupColumns(query, *group);
        query.bindValue(QStringLiteral(":device_group_index"), QVariant(qlonglong(group->nIndex)));
        query.bindValue(QStringLiteral(":sequence"), QVariant(quint32(group->nSequence)));
    });
}

// The statement addresses the group's own row only, not the groups that name it as their parent.
bool QConfigDatabase::deleteTblDeviceGroups(int groupIndex)
{
    return m_binding.guardedWrite(kDeleteOne, [groupIndex](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":device_group_index"), groupIndex);
    });
}

bool QConfigDatabase::deleteAllTblDeviceGroups()
{
    return m_binding.guardedWrite(kDeleteAll, nullptr);
}

} // namespace Database

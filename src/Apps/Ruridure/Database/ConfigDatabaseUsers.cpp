// tbl_users and tbl_user_groups: the operator accounts and their groups.
#include "ConfigDatabase.h"
#include "ConfigTableSupport.h"
#include "DatabaseLog.h"

#include "Basis/Common/PasswordVerifier.h"
#include "Basis/Common/StoredPassword.h"
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"

namespace Database {

namespace {

const QString kInsertGroup = QStringLiteral(
    "INSERT INTO tbl_user_groups ( parent_user_group_index, user_group_name, permission_level, authority, "
    "allow_device, allow_favorite, allow_device_group, unique_key ) VALUES ( :parent_user_group_index, "
    ":user_group_name, :permission_level, :authority, :allow_device, :allow_favorite, :allow_device_group, "
    ":unique_key );");
const QString kInsertUser = QStringLiteral(
    "INSERT INTO tbl_users ( id, password, user_name, user_group_index, permission_level, authority, allow_device, "
    "allow_favorite, allow_device_group, unique_key ) VALUES ( :id, :password, :user_name, :user_group_index, "
    ":permission_level, :authority, :allow_device, :allow_favorite, :allow_device_group, :unique_key );");
const QString kUpdateGroup
    = QStringLiteral("UPDATE tbl_user_groups SET parent_user_group_index = :parent_user_group_index, user_group_name = "
                     ":user_group_name, permission_level = :permission_level, authority = :authority, allow_device = "
                     ":allow_device, allow_favorite = :allow_favorite, allow_device_group = :allow_device_group WHERE "
                     "user_group_index = :user_group_index;");
const QString kUpdateUser = QStringLiteral(
    "UPDATE tbl_users SET id = :id, password = :password, user_name = :user_name, user_group_index = "
    ":user_group_index, permission_level = :permission_level, authority = :authority, allow_device = "
    ":allow_device, allow_favorite = :allow_favorite, allow_device_group = :allow_device_group WHERE user_index "
    "= :user_index;");
const QString kUpdatePassword
    = QStringLiteral("UPDATE tbl_users SET password = :password WHERE user_index = :user_index;");
const QString kDeleteUser = QStringLiteral("DELETE FROM tbl_users WHERE user_index = :user_index;");
const QString kDeleteGroup = QStringLiteral("DELETE FROM tbl_user_groups WHERE user_group_index = :user_group_index;");
const QString kDeleteAllUsers = QStringLiteral("DELETE FROM tbl_users WHERE 1 = 1;");
const QString kDeleteAllGroups = QStringLiteral("DELETE FROM tbl_user_groups WHERE 1 = 1;");
const QString kSelectUsers = QStringLiteral("SELECT * FROM tbl_users WHERE 1 = 1;");
const QString kSelectGroups = QStringLiteral("SELECT * FROM tbl_user_groups WHERE 1 = 1;");

// The name under which the built-in group is stored; it is stored untranslated, so it is found by
// that name whatever language the program shows.
const QString kAdministratorGroupName = QStringLiteral("Administrator");

// The user whose row was stored first: the built-in administrator.
constexpr int kAdministratorUserIndex = 1;

// The authority bits are bound as SQLite's signed 64-bit integer with the same bits (an unsigned
// value would be bound as text) and read back as unsigned 64-bit.
void bindGroupColumns(QSqlQuery &query, const tagUserGroupStruct &group)
{
    query.bindValue(QStringLiteral(":parent_user_group_index"), group.parent_user_group_index);
    query.bindValue(QStringLiteral(":user_group_name"), group.user_group_name);
    query.bindValue(QStringLiteral(":permission_level"), group.permission_level);
    query.bindValue(QStringLiteral(":authority"), QVariant(qlonglong(group.authority)));
    query.bindValue(QStringLiteral(":allow_device"), group.allow_device);
    query.bindValue(QStringLiteral(":allow_favorite"), group.allow_favorite);
    query.bindValue(QStringLiteral(":allow_device_group"), group.allow_device_group);
}

// Only a verifier is ever written; the hub hands one, and anything else is made one here. Empty when
// none could be made: the row is then not written at all, rather than with an empty password.
QString StoredPassword(const _PX_USER_INFO &user)
{
    if (PasswordVerifier::IsVerifier(user.password))
        return user.password;
    const QString made = PasswordVerifier::Make(user.password);
    if (made.isEmpty())
        qCWarning(lcConfigDb) << "user" << user.user_index << "not stored: no password verifier could be made";
    return made;
}

void bindUserColumns(QSqlQuery &query, const _PX_USER_INFO &user, const QString &password)
{
    query.bindValue(QStringLiteral(":id"), user.id);
    query.bindValue(QStringLiteral(":password"), password);
    query.bindValue(QStringLiteral(":user_name"), user.user_name);
    query.bindValue(QStringLiteral(":user_group_index"), user.user_group_index);
    query.bindValue(QStringLiteral(":permission_level"), user.permission_level);
    query.bindValue(QStringLiteral(":authority"), QVariant(qlonglong(user.authority)));
    query.bindValue(QStringLiteral(":allow_device"), user.allow_device);
    query.bindValue(QStringLiteral(":allow_favorite"), user.allow_favorite);
    query.bindValue(QStringLiteral(":allow_device_group"), user.allow_device_group);
}

} // namespace

bool QConfigDatabase::insertUserGroupRow(tagUserGroupStruct &group)
{
    qint64 rowId = 0;
    const bool ok = insertRow(
        kInsertGroup,
        [&group](QSqlQuery &query) {
            bindGroupColumns(query, group);
            query.bindValue(QStringLiteral(":unique_key"), group.unique_key);
        },
        &rowId);
    if (ok)
        group.user_group_index = qint32(rowId);
    return ok;
}

bool QConfigDatabase::insertUserRow(_PX_USER_INFO &user)
{
    const QString password = StoredPassword(user);
    if (password.isEmpty())
        return false;
    qint64 rowId = 0;
    const bool ok = insertRow(
        kInsertUser,
        [&user, &password](QSqlQuery &query) {
            bindUserColumns(query, user, password);
            query.bindValue(QStringLiteral(":unique_key"), user.unique_key);
        },
        &rowId);
    if (ok)
        user.user_index = qint32(rowId);
    return ok;
}

bool QConfigDatabase::insertTblUserGroups(QSharedPointer<tagUserGroupStruct> group)
{
    CTransactionScope transaction(m_binding);
    if (!group || !transaction.isActive())
        return false;
    group->unique_key = TableSupport::NewUniqueKey();
    return insertUserGroupRow(*group) && transaction.commit();
}

bool QConfigDatabase::insertTblUserGroups(QList<QSharedPointer<tagUserGroupStruct>> groups)
{
    CTransactionScope transaction(m_binding);
    if (!transaction.isActive())
        return false;
    bool wrote = false;
    for (const TySpUserGroupInfo &group : qAsConst(groups)) {
        if (!group)
            continue;
        group->unique_key = TableSupport::NewUniqueKey();
        // A parent earlier in the list already carries its new index; a later one its old one.
        qint32 parentIndex = 0;
        for (const TySpUserGroupInfo &candidate : qAsConst(groups)) {
            if (candidate && !group->parent_guid.isEmpty() && candidate->guid == group->parent_guid) {
                parentIndex = candidate->user_group_index;
                break;
            }
        }
        group->parent_user_group_index = parentIndex;
        if (!insertUserGroupRow(*group))
            return false; // the scope rolls every row of the call back
        wrote = true;
    }
    return wrote && transaction.commit();
}

bool QConfigDatabase::insertTblUsers(QSharedPointer<_PX_USER_INFO> user)
{
    CTransactionScope transaction(m_binding);
    if (!user || !transaction.isActive())
        return false;
    user->unique_key = TableSupport::NewUniqueKey();
    return insertUserRow(*user) && transaction.commit();
}

bool QConfigDatabase::insertTblUsers(QList<QSharedPointer<_PX_USER_INFO>> users)
{
    CTransactionScope transaction(m_binding);
    if (!transaction.isActive())
        return false;
    bool wrote = false;
    for (const TySpUserInfo &user : qAsConst(users)) {
        if (!user)
            continue;
        user->unique_key = TableSupport::NewUniqueKey();
        if (!insertUserRow(*user))
            return false;
        wrote = true;
    }
    return wrote && transaction.commit();
}

bool QConfigDatabase::updateTblUserGroups(QSharedPointer<tagUserGroupStruct> group)
{
    if (!group)
        return false;
    return m_binding.guardedWrite(kUpdateGroup, [&group](QSqlQuery &query) {
        bindGroupColumns(query, *group);
        query.bindValue(QStringLiteral(":user_group_index"), group->user_group_index);
    });
}

bool QConfigDatabase::updateTblUsers(QSharedPointer<_PX_USER_INFO> user)
{
    if (!user)
        return false;
    const QString password = StoredPassword(*user);
    if (password.isEmpty())
        return false;
    return m_binding.guardedWrite(kUpdateUser, [&user, &password](QSqlQuery &query) {
        bindUserColumns(query, *user, password);
        query.bindValue(QStringLiteral(":user_index"), user->user_index);
    });
}

bool QConfigDatabase::deleteTblUsers(int userIndex)
{
    return m_binding.guardedWrite(
        kDeleteUser, [userIndex](QSqlQuery &query) { query.bindValue(QStringLiteral(":user_index"), userIndex); });
}

bool QConfigDatabase::deleteTblUserGroups(int groupIndex)
{
    return m_binding.guardedWrite(kDeleteGroup, [groupIndex](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":user_group_index"), groupIndex);
    });
}

bool QConfigDatabase::deleteAllTblUsers()
{
    return m_binding.guardedWrite(kDeleteAllUsers, nullptr);
}

bool QConfigDatabase::deleteAllTblUserGroups()
{
    return m_binding.guardedWrite(kDeleteAllGroups, nullptr);
}

bool QConfigDatabase::selectTblUsers(QList<QSharedPointer<_PX_USER_INFO>> &users)
{
    users.clear();
    QList<TySpUserInfo> rows;
    QList<TySpUserInfo> converted;
    const bool ok = m_binding.read(kSelectUsers, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        TySpUserInfo user(new _PX_USER_INFO());
        user->user_index = value("user_index").toInt();
        user->id = value("id").toString();
        // Rows of earlier releases hold the enciphered password: it becomes a verifier here, so that
        // the clear text is never kept nor compared. One that cannot be deciphered logs nobody in.
        const QString stored = value("password").toString();
        if (PasswordVerifier::IsVerifier(stored)) {
            user->password = stored;
        } else {
            const QString plain = DecryptStrBySEED(stored);
            user->password = plain.isEmpty() ? QString() : PasswordVerifier::Make(plain);
            if (!user->password.isEmpty())
                converted << user;
        }
        user->user_name = value("user_name").toString();
        user->user_group_index = value("user_group_index").toInt();
        user->permission_level = value("permission_level").toInt();
        user->authority = value("authority").toULongLong();
        user->allow_device = value("allow_device").toString();
        user->allow_favorite = value("allow_favorite").toString();
        user->allow_device_group = value("allow_device_group").toString();
        user->unique_key = value("unique_key").toString();
        rows << user;
    });
    if (!ok)
        return false;
    // The enciphered form leaves the file too; a row that cannot be written now is converted again
    // at the next load.
    for (const TySpUserInfo &user : qAsConst(converted)) {
        const bool rewritten = m_binding.guardedWrite(kUpdatePassword, [&user](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":password"), user->password);
            query.bindValue(QStringLiteral(":user_index"), user->user_index);
        });
        if (!rewritten)
            qCWarning(lcConfigDb) << "user" << user->user_index
                                  << "keeps the earlier password form in the file: the row could not be rewritten";
    }
    users = rows;
    return true;
}

bool QConfigDatabase::selectTblUserGroups(QList<QSharedPointer<tagUserGroupStruct>> &groups)
{
    groups.clear();
    QList<TySpUserGroupInfo> rows;
    const bool ok = m_binding.read(kSelectGroups, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        TySpUserGroupInfo group(new tagUserGroupStruct());
        group->user_group_index = value("user_group_index").toInt();
        group->parent_user_group_index = value("parent_user_group_index").toInt();
        group->user_group_name = value("user_group_name").toString();
        group->permission_level = value("permission_level").toInt();
        group->authority = value("authority").toULongLong();
        group->allow_device = value("allow_device").toString();
        group->allow_favorite = value("allow_favorite").toString();
        group->allow_device_group = value("allow_device_group").toString();
        group->unique_key = value("unique_key").toString();
        rows << group;
    });
    if (ok)
        groups = rows;
    return ok;
}

bool QConfigDatabase::isExistAdminAccount()
{
    QList<TySpUserInfo> users;
    if (!selectTblUsers(users))
        return false;
    for (const TySpUserInfo &user : qAsConst(users)) {
        if (user->user_index == kAdministratorUserIndex)
            return true;
    }
    return false;
}

int QConfigDatabase::GetExistAdminGroupIndex()
{
    QList<TySpUserGroupInfo> groups;
    if (!selectTblUserGroups(groups))
        return -1;
    for (const TySpUserGroupInfo &group : qAsConst(groups)) {
        if (group->user_group_name == kAdministratorGroupName)
            return group->user_group_index;
    }
    return -1;
}

} // namespace Database

#include "Basis/Common/PasswordVerifier.h"
#include "Config/ConfigLog.h"
#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"

#include <QSet>

#include <algorithm>

namespace {

// What the hub keeps of a password is its verifier; a record that still holds clear text gets one
// (the user editor hands verifiers already). False when none could be made: the record is then
// refused, never kept with an empty password.
bool KeepVerifier(_PX_USER_INFO &user)
{
    if (!PasswordVerifier::IsVerifier(user.password)) {
        user.password = PasswordVerifier::Make(user.password);
        if (user.password.isEmpty())
            return false;
    }
    if (!user.previous_password.isEmpty() && !PasswordVerifier::IsVerifier(user.previous_password)) {
        user.previous_password = PasswordVerifier::Make(user.previous_password);
        if (user.previous_password.isEmpty())
            return false;
    }
    return true;
}

// A login that names no user gets this: no rights at all, neither the previous user's nor the
// all-rights record the hub starts with.

_PX_USER_INFO NoRightsLogin()
{
    _PX_USER_INFO info;
    info.authority = 0;
    return info;
}

} // namespace

quint64 QGlobalConfig::EffectiveAuthority(quint64 stored)
{
    return stored | kGrantedAuthority;
}

TySpUserInfo QGlobalConfig::GetUserByID(QString const &id)
{
    QReadLocker locker(&m_lock);
    for (const TySpUserInfo &user : qAsConst(m_mapUsers)) {
        if (user->id == id)
            return user;
    }
    return TySpUserInfo();
}

TySpUserInfo QGlobalConfig::GetUserByIndex(int const &userIndex)
{
    QReadLocker locker(&m_lock);
    for (const TySpUserInfo &user : qAsConst(m_mapUsers)) {
        if (user->user_index == userIndex)
            return user;
    }
    return TySpUserInfo();
}

TySpUserInfo QGlobalConfig::GetUserByUniqueKey(QString const &uniqueKey)
{
    QReadLocker locker(&m_lock);
    for (const TySpUserInfo &user : qAsConst(m_mapUsers)) {
        if (user->unique_key == uniqueKey)
            return user;
    }
    return TySpUserInfo();
}

TySpUserInfo QGlobalConfig::GetUserByGuid(QString const &guid)
{
    QReadLocker locker(&m_lock);
    return m_mapUsers.value(guid);
}

TySpUserGroupInfo QGlobalConfig::GetUserGroup(int const &groupIndex)
{
    QReadLocker locker(&m_lock);
    for (const TySpUserGroupInfo &group : qAsConst(m_mapUserGroups)) {
        if (group->user_group_index == groupIndex)
            return group;
    }
    return TySpUserGroupInfo();
}

TySpUserGroupInfo QGlobalConfig::GetUserGroup(QString const &guid)
{
    QReadLocker locker(&m_lock);
    return m_mapUserGroups.value(guid);
}

TySpUserGroupInfo QGlobalConfig::GetUserGroupByUniqueKey(QString const &uniqueKey)
{
    if (uniqueKey.isEmpty())
        return TySpUserGroupInfo();
    QReadLocker locker(&m_lock);
    for (const TySpUserGroupInfo &group : qAsConst(m_mapUserGroups)) {
        if (group->unique_key == uniqueKey)
            return group;
    }
    return TySpUserGroupInfo();
}

QList<TySpUserInfo> QGlobalConfig::GetAllUser(bool)
{
    QList<TySpUserInfo> users;
    {
        QReadLocker locker(&m_lock);
        users = m_mapUsers.values();
    }
    std::sort(users.begin(), users.end(),
              [](const TySpUserInfo &a, const TySpUserInfo &b) { return a->user_index < b->user_index; });
    return users;
}

QList<TySpUserGroupInfo> QGlobalConfig::GetAllUserGroup(bool)
{
    QList<TySpUserGroupInfo> groups;
    {
        QReadLocker locker(&m_lock);
        groups = m_mapUserGroups.values();
    }
    std::sort(groups.begin(), groups.end(), [](const TySpUserGroupInfo &a, const TySpUserGroupInfo &b) {
        const bool topA = a->parent_user_group_index == 0;
        const bool topB = b->parent_user_group_index == 0;
        if (topA != topB)
            return topA;
        return a->user_group_index < b->user_group_index;
    });
    return groups;
}

bool QGlobalConfig::IsLogined() const
{
    QMutexLocker locker(&m_loginMutex);
    return !m_strLoginID.isEmpty();
}

QString QGlobalConfig::Get_LoginUser() const
{
    QMutexLocker locker(&m_loginMutex);
    return m_strLoginID;
}

_PX_USER_INFO QGlobalConfig::Get_LoginInfo() const
{
    QMutexLocker locker(&m_loginMutex);
    return m_loginInfo;
}

void QGlobalConfig::Set_LoginUser(QString const &id, bool notify)
{
    const TySpUserInfo user = id.isEmpty() ? TySpUserInfo() : GetUserByID(id);
    {
        QMutexLocker locker(&m_loginMutex);
        m_strLoginID = id;
        m_strLoginPassword.clear();
        if (user) {
            m_loginInfo = *user;
            m_loginInfo.authority = EffectiveAuthority(user->authority);
        } else {
            m_loginInfo = NoRightsLogin();
        }
    }
    if (!notify)
        return;

    const bool loggedIn = !id.isEmpty();
    IConfigShellServices *services = GetShellServices();
    if (services) {
        services->StatusManagerLoginChanged(loggedIn);
        services->EventManagerLoginChanged(loggedIn);
    }
    emit ChangeLogginStatus(loggedIn);
    if (loggedIn) {
        if (services)
            services->ExportExecuterStart();
        ConnectDevices();
    } else {
        if (services)
            services->ExportExecuterStop();
        DisconnectDevices();
    }
}

void QGlobalConfig::SetLoginPassword(QString const &typed)
{
    QMutexLocker locker(&m_loginMutex);
    m_strLoginPassword = typed;
}

QString QGlobalConfig::Get_LoginPassword() const
{
    QMutexLocker locker(&m_loginMutex);
    return m_strLoginPassword;
}

bool QGlobalConfig::MapAdmitsDevice(const QMap<QString, TySpDeviceInfo> &allowed, const TySpDeviceInfo &device,
                                    QString const &deviceGuid)
{
    if (device && IsNvrCamera(device->GetDeviceType()) && allowed.contains(device->GetParentGuid()))
        return true;
    return allowed.contains(deviceGuid);
}

bool QGlobalConfig::IsUserDevice(QString const &userId, QString const &deviceGuid)
{
    const TySpUserInfo user = GetUserByID(userId);
    if (!user)
        return false;
    if (user->full_access || user->all_devices)
        return true;
    // The user's own list decides; the user's group does not narrow it. The first-run
    // Administrator group has no device list at all, and its members must still see theirs.
    return MapAdmitsDevice(user->device_map, GetDevice(deviceGuid), deviceGuid);
}

bool QGlobalConfig::IsUserDeviceGroup(QString const &userId, QString const &groupGuid)
{
    const TySpUserInfo user = GetUserByID(userId);
    if (!user)
        return false;
    if (user->full_access || user->all_device_groups)
        return true;
    return user->device_group_map.contains(groupGuid);
}

bool QGlobalConfig::GetUserDevice(TySpDeviceInfo &device, QString const &userId, QString const &deviceGuid)
{
    const TySpUserInfo user = GetUserByID(userId);
    if (!user)
        return false;
    if (user->full_access || user->all_devices) {
        device = GetDevice(deviceGuid);
        return !device.isNull();
    }
    if (!IsUserDevice(userId, deviceGuid))
        return false;
    const TySpDeviceInfo found = GetDevice(deviceGuid);
    if (found && IsNvrCamera(found->GetDeviceType()) && user->device_map.contains(found->GetParentGuid())) {
        device = user->device_map.value(found->GetParentGuid());
        return true;
    }
    if (user->device_map.contains(deviceGuid)) {
        device = user->device_map.value(deviceGuid);
        return true;
    }
    return false;
}

void QGlobalConfig::LinkUserGroup(TySpUserInfo &user)
{
    if (!user->group_guid.isEmpty())
        return;
    if (const TySpUserGroupInfo group = GetUserGroup(user->user_group_index)) {
        user->group_guid = group->guid;
        user->user_group_name = group->user_group_name;
    }
}

bool QGlobalConfig::CreateUser(QSharedPointer<_PX_USER_INFO> &user, bool db)
{
    if (!user || GetUserByID(user->id))
        return false;
    if (!KeepVerifier(*user)) {
        qCWarning(lcHub) << "user" << user->user_index << "not created: no password verifier could be made";
        return false;
    }
    if (user->guid.isEmpty())
        user->guid = CreateGUID();
    LinkUserGroup(user);
    if (db && !Database::QConfigDatabase::GetInstance()->insertTblUsers(user))
        return false;
    QWriteLocker locker(&m_lock);
    m_mapUsers.insert(user->guid, user);
    return true;
}

bool QGlobalConfig::CreateUser(QList<QSharedPointer<_PX_USER_INFO>> users, bool db)
{
    // All or nothing: a list that names a login ID already in use (or twice) creates no user.
    QSet<QString> ids;
    for (const TySpUserInfo &user : qAsConst(users)) {
        if (!user || ids.contains(user->id) || GetUserByID(user->id))
            return false;
        ids.insert(user->id);
    }
    for (TySpUserInfo &user : users) {
        if (!KeepVerifier(*user)) {
            qCWarning(lcHub) << "users not created: no password verifier could be made";
            return false;
        }
    }
    for (TySpUserInfo &user : users) {
        if (user->guid.isEmpty())
            user->guid = CreateGUID();
        LinkUserGroup(user);
    }
    if (db && !users.isEmpty() && !Database::QConfigDatabase::GetInstance()->insertTblUsers(users))
        return false;
    for (const TySpUserInfo &user : qAsConst(users)) {
        QWriteLocker locker(&m_lock);
        m_mapUsers.insert(user->guid, user);
    }
    return true;
}

bool QGlobalConfig::CheckUserPassword(QString const &id, QString const &typed)
{
    TySpUserInfo user = GetUserByID(id);
    if (!user)
        return false;
    // Every record holds a verifier (rows of an earlier release are converted at load), and the
    // verifier's check compares in constant time; anything else logs nobody in.
    return PasswordVerifier::Matches(user->password, typed);
}

bool QGlobalConfig::CreateUserGroup(QSharedPointer<tagUserGroupStruct> &group, bool db)
{
    if (!group)
        return false;
    if (group->guid.isEmpty())
        group->guid = CreateGUID();
    if (GetUserGroup(group->guid))
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->insertTblUserGroups(group))
        return false;
    QWriteLocker locker(&m_lock);
    m_mapUserGroups.insert(group->guid, group);
    return true;
}

bool QGlobalConfig::UpdateUser(QSharedPointer<_PX_USER_INFO> &user, bool db)
{
    // Outside the lock: the digest takes a while.
    if (user && !KeepVerifier(*user)) {
        qCWarning(lcHub) << "user" << user->user_index << "not updated: no password verifier could be made";
        return false;
    }
    QWriteLocker locker(&m_lock);
    if (!user || !m_mapUsers.contains(user->guid))
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->updateTblUsers(user))
        return false;
    m_mapUsers.insert(user->guid, user);
    return true;
}

bool QGlobalConfig::UpdateUserGroup(QSharedPointer<tagUserGroupStruct> &group, bool db)
{
    QWriteLocker locker(&m_lock);
    if (!group || !m_mapUserGroups.contains(group->guid))
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->updateTblUserGroups(group))
        return false;
    m_mapUserGroups.insert(group->guid, group);
    return true;
}

bool QGlobalConfig::DeleteUser(QString const &guid, bool db)
{
    QWriteLocker locker(&m_lock);
    const TySpUserInfo user = m_mapUsers.value(guid);
    if (!user)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblUsers(user->user_index))
        return false;
    m_mapUsers.remove(guid);
    return true;
}

bool QGlobalConfig::DeleteUserGroup(QString const &guid, bool db)
{
    QWriteLocker locker(&m_lock);
    const TySpUserGroupInfo group = m_mapUserGroups.value(guid);
    if (!group)
        return false;
    if (db && !Database::QConfigDatabase::GetInstance()->deleteTblUserGroups(group->user_group_index))
        return false;
    m_mapUserGroups.remove(guid);
    return true;
}

bool QGlobalConfig::DeleteUserAll(bool db)
{
    QWriteLocker locker(&m_lock);
    if (db && !Database::QConfigDatabase::GetInstance()->deleteAllTblUsers())
        return false;
    m_mapUsers.clear();
    return true;
}

bool QGlobalConfig::DeleteAllUserGroup(bool db)
{
    QWriteLocker locker(&m_lock);
    if (db && !Database::QConfigDatabase::GetInstance()->deleteAllTblUserGroups())
        return false;
    m_mapUserGroups.clear();
    return true;
}

void QGlobalConfig::ChangeConfig(int flags)
{
    if (flags <= 0) {
        const bool loggedIn = IsLogined();
        IConfigShellServices *services = GetShellServices();
        if (services) {
            services->StatusManagerLoginChanged(loggedIn);
            services->EventManagerLoginChanged(loggedIn);
        }
        emit ChangeLogginStatus(loggedIn);
        QList<TySpDeviceInfo> devices = GetAllDevice(false);
        if (services) {
            for (TySpDeviceInfo &device : devices)
                services->AddDeviceStatus(device);
            services->ConnectDeviceAll();
        }
    } else {
        Set_LoginUser(QString(), true);
        emit signalChangeUserConfig(flags);
    }
    emit SignalMapTreeUpdate();
}

void QGlobalConfig::ReloadConfigData()
{
    {
        QWriteLocker locker(&m_lock);
        m_mapUsers.clear();
        m_mapUserGroups.clear();
        m_mapDeviceGroups.clear();
        m_mapDevices.clear();
        m_mapEventPolicies.clear();
    }
    initLoadDevices();
    initLoadDeviceGroups();
    initLoadUserGroups();
    initLoadUsers();
    initLoadEventPolicy();
}

// The apply of the Setup window's copy to the live user groups, users and event policies. Every
// reference is carried over by unique key to the records as they will be live (the device and
// device-group steps ran before, in the same transaction), and the index texts are rebuilt from
// those records' indexes. A kept record is written only when it changed, so an equal copy writes
// nothing; the live records change only once the transaction has committed.
#include "MainFrameLog.h"
#include "MainPanel.h"
#include "SetupStage.h"

#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "Policy/EventPolicyStruct.h"
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"

#include <algorithm>

namespace REZEZIVED2 {

namespace {

// The devices that the copy's stand for once the apply is live, by unique key; ordered by device
// index when asked.
QList<TySpDeviceInfo> LiveDevices(const SetupStage &stage, const QList<TySpDeviceInfo> &devices, bool byIndex)
{
    QList<TySpDeviceInfo> found;
    for (const TySpDeviceInfo &device : devices) {
        if (!device || device->GetUniqueKey().isEmpty())
            continue;
        const TySpDeviceInfo target = stage.device(device->GetUniqueKey());
        if (target && !found.contains(target))
            found << target;
    }
    if (byIndex)
        std::stable_sort(found.begin(), found.end(), [](const TySpDeviceInfo &a, const TySpDeviceInfo &b) {
            return a->GetDeviceIndex() < b->GetDeviceIndex();
        });
    return found;
}

QList<TySpDeviceGroupInfo> LiveDeviceGroups(const SetupStage &stage, const QList<TySpDeviceGroupInfo> &groups)
{
    QList<TySpDeviceGroupInfo> found;
    for (const TySpDeviceGroupInfo &group : groups) {
        if (!group || group->strUniqueKey.isEmpty())
            continue;
        const TySpDeviceGroupInfo target = stage.group(group->strUniqueKey);
        if (target && !found.contains(target))
            found << target;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const TySpDeviceGroupInfo &a, const TySpDeviceGroupInfo &b) { return a->nIndex < b->nIndex; });
    return found;
}

// Favourites are not edited in setup: the live favourite of the same index, dropped when gone.
QList<QSharedPointer<tagFavoriteStruct>> LiveFavorites(QGlobalConfig *live,
                                                       const QList<QSharedPointer<tagFavoriteStruct>> &favorites)
{
    QList<QSharedPointer<tagFavoriteStruct>> sorted = favorites;
    sorted.removeAll(QSharedPointer<tagFavoriteStruct>());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QSharedPointer<tagFavoriteStruct> &a, const QSharedPointer<tagFavoriteStruct> &b) {
                         return a->favorite_index < b->favorite_index;
                     });
    QList<QSharedPointer<tagFavoriteStruct>> found;
    for (const QSharedPointer<tagFavoriteStruct> &favorite : qAsConst(sorted)) {
        const QSharedPointer<tagFavoriteStruct> target = live->GetFavorite(int(favorite->favorite_index));
        if (target && !found.contains(target))
            found << target;
    }
    return found;
}

QMap<QString, TySpDeviceInfo> ByGuid(const QList<TySpDeviceInfo> &devices)
{
    QMap<QString, TySpDeviceInfo> map;
    for (const TySpDeviceInfo &device : devices)
        map.insert(device->GetGuid(), device);
    return map;
}

QMap<QString, QSharedPointer<tagFavoriteStruct>> ByGuid(const QList<QSharedPointer<tagFavoriteStruct>> &favorites)
{
    QMap<QString, QSharedPointer<tagFavoriteStruct>> map;
    for (const QSharedPointer<tagFavoriteStruct> &favorite : favorites)
        map.insert(favorite->favorite_key, favorite);
    return map;
}

// The user group that the copy's group of this GUID (or, without one, this index) stands for once
// the apply is live.
TySpUserGroupInfo LiveUserGroupOf(const SetupStage &stage, QGlobalConfig *copy, const QString &copyGuid, int copyIndex)
{
    TySpUserGroupInfo edited;
    if (!copyGuid.isEmpty())
        edited = copy->GetUserGroup(copyGuid);
    else if (copyIndex != 0)
        edited = copy->GetUserGroup(copyIndex);
    if (!edited || edited->unique_key.isEmpty())
        return {};
    return stage.userGroup(edited->unique_key);
}

// New records whose parent is new as well come after that parent.
template<typename Record, typename ParentOf>
QList<Record> ParentsFirst(QList<Record> records, ParentOf parentOf)
{
    QList<Record> ordered;
    while (!records.isEmpty()) {
        bool moved = false;
        for (int i = 0; i < records.size(); ++i) {
            const Record parent = parentOf(records.at(i));
            if (parent && records.contains(parent) && parent != records.at(i))
                continue;
            ordered << records.takeAt(i--);
            moved = true;
        }
        // A loop of parents: the rest in list order.
        if (!moved) {
            ordered += records;
            records.clear();
        }
    }
    return ordered;
}

} // namespace

QStringList MainPanel::StageUserGroupConfigData(QGlobalConfig *copy, SetupStage &stage)
{
    QStringList failures;
    QGlobalConfig *live = stage.live;
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();
    const QList<TySpUserGroupInfo> copyGroups = copy->GetAllUserGroup(true);

    auto carry = [&stage, copy](const tagUserGroupStruct &source, tagUserGroupStruct &target) {
        const TySpUserGroupInfo parent = LiveUserGroupOf(stage, copy, source.parent_guid_key, 0);
        target.parent_user_group_index = parent ? parent->user_group_index : 0;
        target.parent_guid_key = parent ? parent->guid_key : QString();
        const QList<TySpDeviceInfo> devices = LiveDevices(stage, source.allowed_devices.values(), true);
        const QList<QSharedPointer<tagFavoriteStruct>> favorites
            = LiveFavorites(stage.live, source.allowed_favorites.values());
        target.allow_device = QGlobalConfig::DeviceListToString(devices, false);
        target.allow_favorite = QGlobalConfig::FavoriteListToString(favorites);
        target.allowed_devices = ByGuid(devices);
        target.allowed_favorites = ByGuid(favorites);
    };

    // Removed first: a new group may take the name of one that goes.
    for (const TySpUserGroupInfo &group : live->GetAllUserGroup(true)) {
        if (!group || (!group->unique_key.isEmpty() && copy->GetUserGroupByUniqueKey(group->unique_key)))
            continue;
        if (!database->deleteTblUserGroups(int(group->user_group_index))) {
            failures << tr("user group %1 could not be removed").arg(group->user_group_name);
            continue;
        }
        stage.removedUserGroups.insert(group->unique_key);
        const QString guid = group->guid_key;
        stage.afterCommit << [live, guid] { live->DeleteUserGroup(guid, false); };
    }

    QList<TySpUserGroupInfo> fresh;
    for (const TySpUserGroupInfo &group : copyGroups) {
        if (group && group->unique_key.isEmpty())
            fresh << group;
    }
    fresh = ParentsFirst(fresh, [copy](const TySpUserGroupInfo &group) {
        return group->parent_guid_key.isEmpty() ? TySpUserGroupInfo() : copy->GetUserGroup(group->parent_guid_key);
    });
    for (TySpUserGroupInfo group : qAsConst(fresh)) {
        carry(*group, *group);
        if (group->guid_key.isEmpty())
            group->guid_key = QGlobalConfig::CreateGUID();
        const qint64 index = group->user_group_index;
        stage.onRollback << [group, index] {
            group->user_group_index = decltype(group->user_group_index)(index);
            group->unique_key.clear();
        };
        if (!database->insertTblUserGroups(group)) {
            failures << tr("user group %1 could not be stored").arg(group->user_group_name);
            continue;
        }
        stage.newUserGroups.insert(group->unique_key, group);
        stage.afterCommit << [live, group]() mutable { live->CreateUserGroup(group, false); };
    }

    for (TySpUserGroupInfo target : live->GetAllUserGroup(true)) {
        if (!target || target->unique_key.isEmpty() || stage.removedUserGroups.contains(target->unique_key))
            continue;
        const TySpUserGroupInfo edited = copy->GetUserGroupByUniqueKey(target->unique_key);
        if (!edited)
            continue;
        TySpUserGroupInfo updated(new tagUserGroupStruct(*target));
        updated->user_group_name = edited->user_group_name;
        updated->permission_level = edited->permission_level;
        updated->authority = edited->authority;
        updated->allow_device_group = edited->allow_device_group;
        carry(*edited, *updated);
        if (live->IsEqualUserGroupInfo(target, updated)
            && updated->parent_user_group_index == target->parent_user_group_index)
            continue;
        if (!database->updateTblUserGroups(updated)) {
            failures << tr("user group %1 could not be stored").arg(target->user_group_name);
            continue;
        }
        stage.afterCommit << [live, target, updated]() mutable {
            *target = *updated;
            live->UpdateUserGroup(target, false);
        };
    }
    return failures;
}

QStringList MainPanel::StageUserConfigData(QGlobalConfig *copy, SetupStage &stage)
{
    QStringList failures;
    QGlobalConfig *live = stage.live;
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();

    auto carry = [&stage, copy](const _PX_USER_INFO &source, _PX_USER_INFO &target) {
        // The group the user has in setup, even when the group it had before was removed.
        const TySpUserGroupInfo group = LiveUserGroupOf(stage, copy, source.group_guid_key,
                                                        source.group_guid_key.isEmpty() ? source.user_group_index : 0);
        target.user_group_index = group ? group->user_group_index : 0;
        target.group_guid_key = group ? group->guid_key : QString();
        target.user_group_name = group ? group->user_group_name : QString();
        const QList<TySpDeviceInfo> devices = LiveDevices(stage, source.allowed_devices.values(), true);
        const QList<TySpDeviceGroupInfo> groups = LiveDeviceGroups(stage, source.allowed_device_groups.values());
        const QList<QSharedPointer<tagFavoriteStruct>> favorites
            = LiveFavorites(stage.live, source.allowed_favorites.values());
        target.allow_device = QGlobalConfig::DeviceListToString(devices, false);
        target.allow_device_group = QGlobalConfig::DeviceGroupListToString(groups);
        target.allow_favorite = QGlobalConfig::FavoriteListToString(favorites);
        target.allowed_devices = ByGuid(devices);
        target.allowed_device_groups.clear();
        for (const TySpDeviceGroupInfo &deviceGroup : groups)
            target.allowed_device_groups.insert(deviceGroup->strGuid, deviceGroup);
        target.allowed_favorites = ByGuid(favorites);
    };

    // Removed first: a new user may take the login ID of one that goes.
    QSet<QString> removed;
    for (const TySpUserInfo &user : live->GetAllUser(true)) {
        if (!user || (!user->unique_key.isEmpty() && copy->GetUserByUniqueKey(user->unique_key)))
            continue;
        if (!database->deleteTblUsers(int(user->user_index))) {
            failures << tr("user %1 could not be removed").arg(user->id);
            continue;
        }
        removed.insert(user->guid_key);
        const QString guid = user->guid_key;
        stage.afterCommit << [live, guid] { live->DeleteUser(guid, false); };
    }

    for (TySpUserInfo user : copy->GetAllUser(true)) {
        if (!user || !user->unique_key.isEmpty())
            continue;
        // The login ID of a user who stays is refused here: the live hub would refuse it after the
        // commit, when the row is stored already.
        const TySpUserInfo holder = live->GetUserByID(user->id);
        if (holder && !removed.contains(holder->guid_key)) {
            failures << tr("user %1 could not be stored").arg(user->id);
            continue;
        }
        carry(*user, *user);
        if (user->guid_key.isEmpty())
            user->guid_key = QGlobalConfig::CreateGUID();
        const qint64 index = user->user_index;
        stage.onRollback << [user, index] {
            user->user_index = decltype(user->user_index)(index);
            user->unique_key.clear();
        };
        if (!database->insertTblUsers(user)) {
            failures << tr("user %1 could not be stored").arg(user->id);
            continue;
        }
        stage.afterCommit << [live, user]() mutable { live->CreateUser(user, false); };
    }

    for (TySpUserInfo target : live->GetAllUser(true)) {
        if (!target || target->unique_key.isEmpty() || removed.contains(target->guid_key))
            continue;
        const TySpUserInfo edited = copy->GetUserByUniqueKey(target->unique_key);
        if (!edited)
            continue;
        TySpUserInfo updated(new _PX_USER_INFO(*edited));
        updated->unique_key = target->unique_key;
        updated->guid_key = target->guid_key;
        updated->user_index = target->user_index;
        // Made in memory for a new database, never stored: the live hub's word counts.
        updated->full_access = target->full_access;
        carry(*edited, *updated);
        if (live->IsEqualUserInfo(target, updated) && target->allow_device_group == updated->allow_device_group
            && target->group_guid_key == updated->group_guid_key)
            continue;
        // The database may refuse it (a login ID another user holds); the live record changes only
        // once everything is stored.
        if (!database->updateTblUsers(updated)) {
            failures << tr("user %1 could not be stored").arg(updated->id);
            continue;
        }
        // The live object is the one the rest of the program holds: it takes the stored values back.
        stage.afterCommit << [live, target, updated]() mutable {
            *target = *updated;
            live->UpdateUser(target, false);
        };
    }
    return failures;
}

QStringList MainPanel::StageEventPolicyConfigData(QGlobalConfig *copy, SetupStage &stage)
{
    QStringList failures;
    QGlobalConfig *live = stage.live;
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();

    auto carry = [&stage](const tagEventPolicyStruct &source, tagEventPolicyStruct &target) {
        target.eventInDevices = LiveDevices(stage, source.eventInDevices, false);
        target.eventOutDevices = LiveDevices(stage, source.eventOutDevices, false);
        // Channels of recorders are event sources and targets of their own.
        target.eventInDeviceList = QGlobalConfig::DeviceListToString(target.eventInDevices, true);
        target.eventOutDeviceList = QGlobalConfig::DeviceListToString(target.eventOutDevices, true);
    };

    QSet<QString> removed;
    for (const TySpEventPolicy &policy : live->GetAllEventPolicy(true)) {
        if (!policy || (!policy->uniqueKey.isEmpty() && copy->GetEventPolicyByUniqueKey(policy->uniqueKey)))
            continue;
        if (!database->deleteTblEventPolicy(int(policy->policyIndex))) {
            failures << tr("an event policy could not be removed");
            continue;
        }
        removed.insert(policy->guidKey);
        const QString guid = policy->guidKey;
        stage.afterCommit << [live, guid] { live->DeleteEventPolicy(guid, false); };
    }

    for (TySpEventPolicy policy : copy->GetAllEventPolicy(true)) {
        if (!policy || !policy->uniqueKey.isEmpty())
            continue;
        carry(*policy, *policy);
        // The database write serialises the schedule again.
        policy->scheduleData.clear();
        const qint64 index = policy->policyIndex;
        stage.onRollback << [policy, index] {
            policy->policyIndex = decltype(policy->policyIndex)(index);
            policy->uniqueKey.clear();
        };
        if (!database->insertTblEventPolicy(policy)) {
            failures << tr("an event policy could not be stored");
            continue;
        }
        stage.afterCommit << [live, policy] { live->CreateEventPolicy(policy, false); };
    }

    for (TySpEventPolicy target : live->GetAllEventPolicy(true)) {
        if (!target || target->uniqueKey.isEmpty() || removed.contains(target->guidKey))
            continue;
        const TySpEventPolicy edited = copy->GetEventPolicyByUniqueKey(target->uniqueKey);
        if (!edited)
            continue;
        TySpEventPolicy updated(new tagEventPolicyStruct(*target));
        updated->eventInType = edited->eventInType;
        updated->eventInValueData = edited->eventInValueData;
        updated->eventInValues = edited->eventInValues;
        updated->eventOutType = edited->eventOutType;
        updated->eventOutValueData = edited->eventOutValueData;
        updated->eventOutValues = edited->eventOutValues;
        updated->schedule = edited->schedule;
        carry(*edited, *updated);
        if (live->IsEqualEventPolicyInfo(target, updated) && target->eventInDeviceList == updated->eventInDeviceList
            && target->eventOutDeviceList == updated->eventOutDeviceList)
            continue;
        updated->scheduleData.clear();
        if (!database->updateTblEventPolicy(updated)) {
            failures << tr("an event policy could not be stored");
            continue;
        }
        stage.afterCommit << [live, target, updated] {
            *target = *updated;
            live->UpdateEventPolicy(target, false);
        };
    }
    return failures;
}

} // namespace REZEZIVED2

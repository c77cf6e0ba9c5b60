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
#include "Policy/UserSaveOrder.h"

#include <QSet>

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

// A live user as the Setup copy names him: the copy's group, devices, device groups and favourites
// of the same unique keys (favourites by index), and the GUID of the copy's user of his key, or a
// new one when the copy has none. Items the copy lacks are left out.
TySpUserInfo InCopyTerms(QGlobalConfig *copy, const _PX_USER_INFO &live)
{
    TySpUserInfo user(new _PX_USER_INFO(live));
    const TySpUserInfo held = copy->GetUserByUniqueKey(live.unique_key);
    user->guid = held ? held->guid : QGlobalConfig::CreateGUID();
    const TySpUserGroupInfo liveGroup = QGlobalConfig::GetInstance()->GetUserGroup(live.group_guid);
    const TySpUserGroupInfo group
        = liveGroup ? copy->GetUserGroupByUniqueKey(liveGroup->unique_key) : TySpUserGroupInfo();
    user->group_guid = group ? group->guid : QString();
    user->user_group_index = group ? group->user_group_index : 0;
    user->user_group_name = group ? group->user_group_name : QString();
    user->device_map.clear();
    for (const TySpDeviceInfo &device : live.device_map) {
        if (const TySpDeviceInfo own = device ? copy->GetDeviceByUniqueKey(device->GetUniqueKey()) : TySpDeviceInfo())
            user->device_map.insert(own->GetGuid(), own);
    }
    user->device_group_map.clear();
    for (const TySpDeviceGroupInfo &deviceGroup : live.device_group_map) {
        const TySpDeviceGroupInfo own
            = deviceGroup ? copy->GetDeviceGroupByUniqueKey(deviceGroup->strUniqueKey) : TySpDeviceGroupInfo();
        if (own)
            user->device_group_map.insert(own->strGuid, own);
    }
    user->favorite_map.clear();
    for (const QSharedPointer<tagFavoriteStruct> &favorite : live.favorite_map) {
        if (const TySpFavoriteInfo own
            = favorite ? copy->GetFavorite(int(favorite->favorite_index)) : TySpFavoriteInfo())
            user->favorite_map.insert(own->favorite_key, own);
    }
    return user;
}

} // namespace

QStringList MainPanel::StageUserGroupConfigData(QGlobalConfig *copy, SetupStage &stage)
{
    QStringList failures;
    QGlobalConfig *live = stage.live;
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();
    const QList<TySpUserGroupInfo> copyGroups = copy->GetAllUserGroup(true);

    auto carry = [&stage, copy](const tagUserGroupStruct &source, tagUserGroupStruct &target) {
        const TySpUserGroupInfo parent = LiveUserGroupOf(stage, copy, source.parent_guid, 0);
        target.parent_user_group_index = parent ? parent->user_group_index : 0;
        target.parent_guid = parent ? parent->guid : QString();
        const QList<TySpDeviceInfo> devices = LiveDevices(stage, source.device_map.values(), true);
        const QList<QSharedPointer<tagFavoriteStruct>> favorites
            = LiveFavorites(stage.live, source.favorite_map.values());
        target.allow_device = QGlobalConfig::DeviceListToString(devices, false);
        target.allow_favorite = QGlobalConfig::FavoriteListToString(favorites);
        target.device_map = ByGuid(devices);
        target.favorite_map = ByGuid(favorites);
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
        const QString guid = group->guid;
        stage.afterCommit << [live, guid] { live->DeleteUserGroup(guid, false); };
    }

    QList<TySpUserGroupInfo> fresh;
    for (const TySpUserGroupInfo &group : copyGroups) {
        if (group && group->unique_key.isEmpty())
            fresh << group;
    }
    fresh = ParentsFirst(fresh, [copy](const TySpUserGroupInfo &group) {
        return group->parent_guid.isEmpty() ? TySpUserGroupInfo() : copy->GetUserGroup(group->parent_guid);
    });
    for (const TySpUserGroupInfo &wanted : qAsConst(fresh)) {
        // A record of its own naming the live hub's devices and favourites, as a new user's: the
        // copy's group is the users page's, whose device picks go on naming the copy's devices.
        TySpUserGroupInfo group(new tagUserGroupStruct(*wanted));
        carry(*wanted, *group);
        if (group->guid.isEmpty())
            group->guid = QGlobalConfig::CreateGUID();
        if (!database->insertTblUserGroups(group)) {
            failures << tr("user group %1 could not be stored").arg(group->user_group_name);
            continue;
        }
        // The copy's group is the stored row from now on: a later Save updates it by its key.
        const auto index = wanted->user_group_index;
        wanted->user_group_index = group->user_group_index;
        wanted->unique_key = group->unique_key;
        stage.onRollback << [wanted, index] {
            wanted->user_group_index = index;
            wanted->unique_key.clear();
        };
        stage.newUserGroups.insert(group->unique_key, group);
        // The live hub gets a record of its own, as a new policy does: sharing the copy's would let
        // later edits in the same Setup window change the live record behind the next comparison.
        stage.afterCommit << [live, group] {
            TySpUserGroupInfo own(new tagUserGroupStruct(*group));
            live->CreateUserGroup(own, false);
        };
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
        const TySpUserGroupInfo group = LiveUserGroupOf(stage, copy, source.group_guid,
                                                        source.group_guid.isEmpty() ? source.user_group_index : 0);
        target.user_group_index = group ? group->user_group_index : 0;
        target.group_guid = group ? group->guid : QString();
        target.user_group_name = group ? group->user_group_name : QString();
        const QList<TySpDeviceInfo> devices = LiveDevices(stage, source.device_map.values(), true);
        const QList<TySpDeviceGroupInfo> groups = LiveDeviceGroups(stage, source.device_group_map.values());
        const QList<QSharedPointer<tagFavoriteStruct>> favorites
            = LiveFavorites(stage.live, source.favorite_map.values());
        target.allow_device = QGlobalConfig::DeviceListToString(devices, false);
        target.allow_device_group = QGlobalConfig::DeviceGroupListToString(groups);
        target.allow_favorite = QGlobalConfig::FavoriteListToString(favorites);
        target.device_map = ByGuid(devices);
        target.device_group_map.clear();
        for (const TySpDeviceGroupInfo &deviceGroup : groups)
            target.device_group_map.insert(deviceGroup->strGuid, deviceGroup);
        target.favorite_map = ByGuid(favorites);
    };

    // Users match by their unique key; a copy's user without one is new.
    const CUserSaveOrder order(live->GetAllUser(true), copy->GetAllUser(true),
                               [](const _PX_USER_INFO &stored, const _PX_USER_INFO &wanted) {
                                   return !stored.unique_key.isEmpty() && stored.unique_key == wanted.unique_key;
                               });
    // The login IDs that users whose write was refused still hold in this transaction. A write that
    // takes one is refused because of that user's refusal, not for a cause of its own: it is not
    // offered to be taken back (it may well be stored once the other is mended or taken back).
    QSet<QString> heldByRefused;
    QSet<QString> parkedKeys;
    const auto remove = [&](const TySpUserInfo &user) {
        if (!database->deleteTblUsers(int(user->user_index))) {
            failures << tr("user %1 could not be removed").arg(user->id);
            stage.refusedUserKeys << user->unique_key;
            heldByRefused << user->id;
            return;
        }
        const QString guid = user->guid;
        stage.afterCommit << [live, guid] { live->DeleteUser(guid, false); };
    };
    const auto update = [&](const TySpUserInfo &target, const TySpUserInfo &edited) {
        TySpUserInfo updated(new _PX_USER_INFO(*edited));
        updated->unique_key = target->unique_key;
        updated->guid = target->guid;
        updated->user_index = target->user_index;
        // Made in memory for a new database, never stored: the live hub's word counts.
        updated->full_access = target->full_access;
        carry(*edited, *updated);
        if (live->IsEqualUserInfo(target, updated) && target->allow_device_group == updated->allow_device_group
            && target->group_guid == updated->group_guid)
            return;
        // The database may refuse it (a login ID another user holds); the live record changes only
        // once everything is stored.
        if (!database->updateTblUsers(updated)) {
            failures << tr("user %1 could not be stored").arg(updated->id);
            if (!heldByRefused.contains(updated->id))
                stage.refusedUserKeys << target->unique_key;
            // A parked user gave his ID up already.
            if (!parkedKeys.contains(target->unique_key))
                heldByRefused << target->id;
            return;
        }
        // The live object is the one the rest of the program holds: it takes the stored values back.
        TySpUserInfo record = target;
        stage.afterCommit << [live, record, updated]() mutable {
            *record = *updated;
            live->UpdateUser(record, false);
        };
    };
    const auto create = [&](const TySpUserInfo &wanted) {
        // A copy's user with a key the live hub no longer holds is left alone.
        if (!wanted->unique_key.isEmpty())
            return;
        // The login ID of a user who stays is refused here: the live hub would refuse it after the
        // commit, when the row is stored already.
        if (order.HeldAfter(wanted->id)) {
            failures << tr("user %1 could not be stored").arg(wanted->id);
            stage.refusedNewUsers << wanted->guid;
            return;
        }
        // The row and the live hub take a record of their own, naming the live hub's group, devices
        // and favourites: the copy's user is the users page's, which goes on naming the copy's (a
        // user whose group became the live one was no member of any group the page shows).
        TySpUserInfo user(new _PX_USER_INFO(*wanted));
        carry(*wanted, *user);
        if (user->guid.isEmpty())
            user->guid = QGlobalConfig::CreateGUID();
        if (!database->insertTblUsers(user)) {
            failures << tr("user %1 could not be stored").arg(user->id);
            if (!heldByRefused.contains(user->id))
                stage.refusedNewUsers << wanted->guid;
            return;
        }
        // The copy's user is the stored row from now on: a later Save updates it by its key.
        const auto index = wanted->user_index;
        wanted->user_index = user->user_index;
        wanted->unique_key = user->unique_key;
        stage.onRollback << [wanted, index] {
            wanted->user_index = index;
            wanted->unique_key.clear();
        };
        stage.afterCommit << [live, user] {
            TySpUserInfo own(new _PX_USER_INFO(*user));
            live->CreateUser(own, false);
        };
    };
    // A user of a ring of renames leaves his ID for a placeholder first, in this transaction only:
    // his own update later in it stores his new ID, and the live record never sees the placeholder.
    const auto park = [&](const TySpUserInfo &target, const QString &placeholder) {
        TySpUserInfo parked(new _PX_USER_INFO(*target));
        parked->id = placeholder;
        if (!database->updateTblUsers(parked)) {
            failures << tr("user %1 could not be stored").arg(target->id);
            stage.refusedUserKeys << target->unique_key;
            heldByRefused << target->id;
            return;
        }
        parkedKeys << target->unique_key;
    };
    order.Run(remove, update, create, park);
    return failures;
}

SetupRefusedUsers MainPanel::RefusedSetupUsers()
{
    SetupRefusedUsers refused;
    QGlobalConfig *copy = nullptr;
    {
        QMutexLocker locker(&m_setupMutex);
        copy = m_pSetupConfig;
    }
    if (!copy)
        return refused;
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    for (const QString &key : m_refusedUserKeys) {
        const TySpUserInfo stored = live->GetUserByUniqueKey(key);
        if (stored)
            refused.stored << InCopyTerms(copy, *stored);
    }
    refused.created = m_refusedNewUsers;
    return refused;
}

QStringList MainPanel::StageEventPolicyConfigData(QGlobalConfig *copy, SetupStage &stage)
{
    QStringList failures;
    QGlobalConfig *live = stage.live;
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();

    auto carry = [&stage](const tagEventPolicyStruct &source, tagEventPolicyStruct &target) {
        target.eventin_devices = LiveDevices(stage, source.eventin_devices, false);
        target.eventout_devices = LiveDevices(stage, source.eventout_devices, false);
        // Channels of recorders are event sources and targets of their own.
        target.eventin_device_list = QGlobalConfig::DeviceListToString(target.eventin_devices, true);
        target.eventout_device_list = QGlobalConfig::DeviceListToString(target.eventout_devices, true);
    };

    QSet<QString> removed;
    for (const TySpEventPolicy &policy : live->GetAllEventPolicy(true)) {
        if (!policy || (!policy->unique_key.isEmpty() && copy->GetEventPolicyByUniqueKey(policy->unique_key)))
            continue;
        if (!database->deleteTblEventPolicy(int(policy->event_policy_index))) {
            failures << tr("an event policy could not be removed");
            continue;
        }
        removed.insert(policy->guid);
        const QString guid = policy->guid;
        stage.afterCommit << [live, guid] { live->DeleteEventPolicy(guid, false); };
    }

    for (TySpEventPolicy policy : copy->GetAllEventPolicy(true)) {
        if (!policy || !policy->unique_key.isEmpty())
            continue;
        // The row and the live hub take a record of their own, naming the live hub's devices: the
        // copy's policy keeps the copy's, which later edits in the same Setup window go on with,
        // and sharing one record would let those edits change the live one behind the next
        // Save's comparison, which would then find nothing to store.
        TySpEventPolicy stored(new tagEventPolicyStruct(*policy));
        carry(*policy, *stored);
        // The database write serialises the schedule again.
        stored->event_schedule.blob.clear();
        if (!database->insertTblEventPolicy(stored)) {
            failures << tr("an event policy could not be stored");
            continue;
        }
        // The copy's policy is the stored row from now on: a later Save updates it by its key.
        const auto index = policy->event_policy_index;
        policy->event_policy_index = stored->event_policy_index;
        policy->unique_key = stored->unique_key;
        stage.onRollback << [policy, index] {
            policy->event_policy_index = index;
            policy->unique_key.clear();
        };
        stage.afterCommit << [live, stored] { live->CreateEventPolicy(stored, false); };
    }

    for (TySpEventPolicy target : live->GetAllEventPolicy(true)) {
        if (!target || target->unique_key.isEmpty() || removed.contains(target->guid))
            continue;
        const TySpEventPolicy edited = copy->GetEventPolicyByUniqueKey(target->unique_key);
        if (!edited)
            continue;
        TySpEventPolicy updated(new tagEventPolicyStruct(*target));
        updated->eventin_type = edited->eventin_type;
        updated->eventin_values_blob = edited->eventin_values_blob;
        updated->eventin_values = edited->eventin_values;
        updated->eventout_type = edited->eventout_type;
        updated->eventout_values_blob = edited->eventout_values_blob;
        updated->eventout_values = edited->eventout_values;
        updated->event_schedule.day_hours = edited->event_schedule.day_hours;
        carry(*edited, *updated);
        if (live->IsEqualEventPolicyInfo(target, updated) && target->eventin_device_list == updated->eventin_device_list
            && target->eventout_device_list == updated->eventout_device_list)
            continue;
        updated->event_schedule.blob.clear();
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

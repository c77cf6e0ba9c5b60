#pragma once

// One apply of the Setup copy between its database writes and its commit. The writes run first,
// all inside one transaction, and leave the live hub as it was; what the live records, sessions
// and tiles must do to follow is queued here and runs only once the transaction has committed.
// When it does not commit, the queued undo steps give the copy's records back what the writes set
// on them (indexes, keys), so that the next Save stores them as new again.
//
// While the writes run, the live hub still holds the records as they were: the look-ups below
// see the records this apply stores anew and leave out those it removes.
#include "Config/GlobalConfig.h"
#include "Policy/UserGroupStruct.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace REZEZIVED2 {

struct SetupStage
{
    explicit SetupStage(QGlobalConfig *hub)
        : live(hub)
    { }

    QGlobalConfig *live;
    // Stored anew by this apply, by the unique key the database gave them; removed, by key.
    QHash<QString, TySpDeviceInfo> newDevices;
    QSet<QString> removedDevices;
    QHash<QString, TySpDeviceGroupInfo> newGroups;
    QSet<QString> removedGroups;
    QHash<QString, TySpUserGroupInfo> newUserGroups;
    QSet<QString> removedUserGroups;
    // Users whose own write was refused: stored ones by unique key, the copy's new ones by GUID.
    QStringList refusedUserKeys;
    QStringList refusedNewUsers;
    // In order, after the commit.
    QList<std::function<void()>> afterCommit;
    // Last first, when the transaction did not commit.
    QList<std::function<void()>> onRollback;

    // The device, group or user group that the key will name once the apply is live.
    TySpDeviceInfo device(const QString &key) const
    {
        if (key.isEmpty() || removedDevices.contains(key))
            return {};
        const TySpDeviceInfo stored = newDevices.value(key);
        return stored ? stored : live->GetDeviceByUniqueKey(key);
    }
    TySpDeviceInfo deviceByIndex(qint64 index) const
    {
        for (const TySpDeviceInfo &device : newDevices) {
            if (device && device->GetDeviceIndex() == index)
                return device;
        }
        const TySpDeviceInfo found = live->GetDevice(int(index));
        return found && !removedDevices.contains(found->GetUniqueKey()) ? found : TySpDeviceInfo();
    }
    TySpDeviceGroupInfo group(const QString &key) const
    {
        if (key.isEmpty() || removedGroups.contains(key))
            return {};
        const TySpDeviceGroupInfo stored = newGroups.value(key);
        return stored ? stored : live->GetDeviceGroupByUniqueKey(key);
    }
    TySpUserGroupInfo userGroup(const QString &key) const
    {
        if (key.isEmpty() || removedUserGroups.contains(key))
            return {};
        const TySpUserGroupInfo stored = newUserGroups.value(key);
        return stored ? stored : live->GetUserGroupByUniqueKey(key);
    }
};

} // namespace REZEZIVED2

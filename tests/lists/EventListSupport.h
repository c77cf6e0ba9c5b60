#pragma once

// What the live event list's tests share: configured devices and users in the process-wide hub
// (kept in memory, no database), event notices, and a batch fed the way the GUI thread gets one.
#include "Config/GlobalConfig.h"
#include "Lists/EventTableItemModel.h"
#include "Policy/UserInfo.h"

#include <QDateTime>
#include <QSharedPointer>

inline TySpDeviceInfo AddHubDevice(PX_DEVICE_TYPE type, const QString &name, qint64 index, qint64 parentIndex = 0)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(type);
    device->SetDeviceName(name);
    device->SetDeviceIndex(index);
    device->SetParentDeviceIndex(parentIndex);
    device->SetAddress(QStringLiteral("127.0.0.%1").arg(index % 250 + 1));
    if (!QGlobalConfig::GetInstance()->CreateDevice(device, false, false))
        return TySpDeviceInfo();
    return device;
}

// A user holding the authority bits and, unless it may use every device, only `devices`.
inline QSharedPointer<_PX_USER_INFO> AddHubUser(const QString &id, quint64 authority, bool allDevices,
                                                const QList<TySpDeviceInfo> &devices = {})
{
    QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
    user->id = id;
    user->password = QStringLiteral("pw");
    user->authority = authority;
    user->all_devices = allDevices;
    for (const TySpDeviceInfo &device : devices)
        user->device_map.insert(device->GetGuid(), device);
    if (!QGlobalConfig::GetInstance()->CreateUser(user, false))
        return {};
    return user;
}

inline NOTIFY_DEVICE_EVENT Notice(const TySpDeviceInfo &device, int type, const QDateTime &time, int number = -1,
                                  const QStringList &policies = {})
{
    NOTIFY_DEVICE_EVENT notice;
    notice.dtTime = time;
    notice.nType = type;
    notice.strGuid = device ? device->GetGuid() : QStringLiteral("{no-such-device}");
    notice.nChannel = number;
    notice.lstPolicyGuids = policies;
    return notice;
}

// A batch as the batching thread hands it over, delivered synchronously.
inline void FeedBatch(UI::PxEventTableItemModel &model, const QList<NOTIFY_DEVICE_EVENT> &events)
{
    model.slotAddItems(events, model.ClearNumber());
}

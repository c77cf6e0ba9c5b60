#pragma once

// The trees' tests share this: the process's hub on a configuration database in a temporary
// data folder, skinned, with the administrator (permission level 0) logged in (SkinnedHub), and record makers.
#include "SkinnedHub.h"

#include "Device/DeviceInfo.h"

namespace TreesTest {

using SkinnedHub::run;
using SkinnedHub::setUpHub;

inline TySpDeviceInfo makeDevice(PX_DEVICE_TYPE type, const QString &name)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(type);
    device->SetDeviceName(name);
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetMACAddress(QStringLiteral("00:11:22:33:44:55"));
    return device;
}

// A recorder of that kind with `channels` channel records of the channel kind.
inline TySpDeviceInfo makeRecorder(PX_DEVICE_TYPE type, PX_DEVICE_TYPE channelType, const QString &name, int channels)
{
    TySpDeviceInfo recorder = makeDevice(type, name);
    recorder->SetDeviceMaxChannel(static_cast<unsigned int>(channels));
    for (int i = 0; i < channels; ++i) {
        TySpDeviceInfo channel = makeDevice(channelType, QStringLiteral("%1 ch%2").arg(name).arg(i + 1));
        channel->SetDeviceChannel(i);
        recorder->childDevices.append(channel);
    }
    return recorder;
}

inline QString databasePath()
{
    return QGlobalConfig::GetInstance()->GetWorkDir() + QStringLiteral("/configDatabase.db3");
}

} // namespace TreesTest

#pragma once

// What the Device Search window needs of the page that opens it: the addresses of the devices the
// page lists, to mark discovered devices without a MAC as registered. The page implements it.
#include "Device/DeviceInfo.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class IDiscoveryHost
{
public:
    virtual QStringList GetRegisterIPList(QString) = 0;
    // Whether the page took a device handed to it (it refuses one whose address is in use); a
    // window that hands a device over closes only then.
    virtual bool HoldsDevice(const QSharedPointer<DEVICE_INFO> &) { return true; }

protected:
    ~IDiscoveryHost() = default;
};

#pragma once

// What the Device Search and manual registration windows need of the page that opens them: the
// addresses of the devices the page lists, to mark discovered devices without a MAC as registered;
// whether the page would refuse a record, so that the window can say so and stay open with what was
// typed; and whether it took a device handed over. The page implements it.
#include "Device/DeviceInfo.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class IDiscoveryHost
{
public:
    virtual QStringList GetRegisterIPList(QString) = 0;
    // Why the page would not take `device` (its message), empty when it would.
    virtual QString RegistrationRefusal(const TySpDeviceInfo &device)
    {
        Q_UNUSED(device);
        return QString();
    }
    // Whether the page took a device handed to it (it refuses one whose address is in use); a
    // window that hands a device over closes only then.
    virtual bool HoldsDevice(const QSharedPointer<DEVICE_INFO> &) { return true; }

protected:
    ~IDiscoveryHost() = default;
};

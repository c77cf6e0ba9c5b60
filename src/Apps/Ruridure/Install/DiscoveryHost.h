#pragma once

// What the Device Search and manual registration windows need of the page that opens them: the
// addresses of the devices the page lists, to mark discovered devices without a MAC as registered,
// and whether the page would refuse a record, so that the window can say so and stay open with what
// was typed. The page implements it.
#include "Device/DeviceInfo.h"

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

protected:
    ~IDiscoveryHost() = default;
};

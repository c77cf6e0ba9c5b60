#pragma once

// What the Device Search window needs of the page that opens it: the addresses of the devices the
// page lists, to mark discovered devices without a MAC as registered. The page implements it.
#include <QString>
#include <QStringList>

class IDiscoveryHost
{
public:
    virtual QStringList GetRegisterIPList(QString) = 0;

protected:
    ~IDiscoveryHost() = default;
};

#pragma once

#include "Config/HubServices.h"

// The shell's managers as the configuration hub reaches them at log-in, log-out and device
// creation. Parts this build does not have (the clip-export executer) do
// nothing here.
class CShellServicesAdapter : public IConfigShellServices
{
public:
    void AddDeviceStatus(TySpDeviceInfo &device) override;
    void RemoveDeviceStatusAll() override;
    void EventManagerLoginChanged(bool loggedIn) override;
    void StatusManagerLoginChanged(bool loggedIn) override;
    void ReconnectEnable(bool enable) override;
    void ReconnectClearDevices() override;
    void ExportExecuterStart() override;
    void ExportExecuterStop() override;
    void ConnectDeviceAll() override;
};

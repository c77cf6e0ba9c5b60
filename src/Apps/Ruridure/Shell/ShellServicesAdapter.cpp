/*
 * Passes each call on to the singleton manager that does the work and keeps no state of its own.
 * Calls that clear something or report a login change first ask HasInstance() and do nothing when
 * that manager does not exist. Enabling reconnection, adding a device and the export calls go to
 * the instance without asking.
 */
#include "ShellServicesAdapter.h"

#include "DeviceStatusManager.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "Playback/ExportExecuter.h"
#include "Ruridure.h"

void CShellServicesAdapter::AddDeviceStatus(TySpDeviceInfo &device)
{
    QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
}

void CShellServicesAdapter::RemoveDeviceStatusAll()
{
    if (QDeviceEventManager::HasInstance())
        QDeviceEventManager::GetInstance()->RemoveDeviceStatusAll();
}

// The same login flag reaches the status manager through StatusManagerLoginChanged(); neither call
// triggers the other, so the caller makes both and sets their order.
void CShellServicesAdapter::EventManagerLoginChanged(bool loggedIn)
{
    if (QDeviceEventManager::HasInstance())
        QDeviceEventManager::GetInstance()->slotChangeLogginStatus(loggedIn);
}

void CShellServicesAdapter::StatusManagerLoginChanged(bool loggedIn)
{
    if (QDeviceStatusManager::HasInstance())
        QDeviceStatusManager::GetInstance()->slotChangeLogginStatus(loggedIn);
}

void CShellServicesAdapter::ReconnectEnable(bool enable)
{
    QReconnectManager::GetInstance()->Enable(enable);
}

void CShellServicesAdapter::ReconnectClearDevices()
{
    if (QReconnectManager::HasInstance())
        QReconnectManager::GetInstance()->ClearDevices();
}

void CShellServicesAdapter::ExportExecuterStart()
{
    CExportExecuter::instance()->Start();
}

void CShellServicesAdapter::ExportExecuterStop()
{
    CExportExecuter::instance()->Stop();
}

void CShellServicesAdapter::ConnectDeviceAll()
{
    Ruridure::ConnectDeviceAll();
}

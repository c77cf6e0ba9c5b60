#pragma once

// The process's session registry joined to a test's hub, and the process's services let go
// again at the end.
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "Session/AppServices.h"
#include "Session/XDIManager.h"

// The hub reaches the devices' sessions through the registry, whose sessions the reconnection
// manager retries.
inline void JoinSessionRegistry(QGlobalConfig *hub)
{
    CXDIManager *registry = GetXDIManager();
    registry->SetGlobalConfig(hub);
    hub->SetXDIManager(registry->GetHubInterface());
    QReconnectManager::GetInstance()->SetSessions(registry->GetReconnectInterface());
}

// Every session gone, the managers and services after them, and what the activity log was
// still writing written out. `hub` may be null (a test whose set-up ended early).
inline void LeaveSessionRegistry(QGlobalConfig *hub)
{
    GetXDIManager()->DeleteAll();
    QReconnectManager::GetInstance()->SetSessions(nullptr);
    if (hub)
        hub->SetXDIManager(nullptr);
    QReconnectManager::DestroyInstance();
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
    if (Database::QActiveLogDatabase::GetInstance())
        Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
}

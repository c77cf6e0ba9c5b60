#pragma once

// The process's hub a live-panel benchmark draws on: the skin, the configuration and the session
// registry wired together, the reconnect manager and the media timer running, and a user with
// every right logged in. The benchmark links live_panel and session_registry.
//
//     GUI_SKIN::CSkinEntry *skin = startBenchLiveHub(); // null: state.SkipWithError(...)
#include "SkinLoader.h"

#include "Config/GlobalConfig.h"
#include "Events/ReconnectManager.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManager.h"

// The loaded skin; null when the skin or the configuration cannot be loaded (the rest cannot fail).
inline GUI_SKIN::CSkinEntry *startBenchLiveHub()
{
    QString skinError;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &skinError);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    if (!skin || !hub->init())
        return nullptr;
    hub->SetSkinLibrary(skin);
    hub->m_PreferenceData.live_stream = LIVE_STREAM_FIRST;
    CXDIManager *registry = GetXDIManager();
    registry->SetGlobalConfig(hub);
    hub->SetXDIManager(registry->GetHubInterface());
    QReconnectManager::GetInstance()->SetSessions(registry->GetReconnectInterface());
    CAppServices::GetInstance()->GetMMTimer()->Start();
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("bench");
    user->authority = 8191;
    hub->CreateUser(user, false);
    hub->Set_LoginUser(user->id, false);
    return skin;
}

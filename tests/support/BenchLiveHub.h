#pragma once

// The process's hub a live-panel benchmark draws on: the skin, the configuration and the session
// registry wired together, the reconnect manager and the media timer running, and a user with
// every right logged in. The benchmark links live_panel and session_registry.
//
//     GUI_SKIN::CSkinEntry *skin = startBenchLiveHub(); // null: state.SkipWithError(...)
//     TySpDeviceInfo camera = benchCamera(QStringLiteral("wall 1"), httpPort, rtspPort, url);
//     connectBenchCamera(camera);
#include "SkinLoader.h"

#include "Config/GlobalConfig.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "MainFrame/MainFrameCallback.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"

#include <QWidget>

// The main frame of a live panel that stands alone: no full screen, a side panel of its own.
class BenchMainFrame : public MainFrame_callback
{
public:
    void callFullScreen(bool) override { }
    QWidget *getSidePanelWidget() override { return &side; }
    QWidget side;
};

// A camera of the camera plug-in's model (6) at the loopback servers: its configuration from
// `httpPort`, its first stream `url` on `rtspPort` and its second `secondUrl` there (`url` as
// well when none is given), the tests' admin account.
inline TySpDeviceInfo benchCamera(const QString &name, int httpPort, int rtspPort, const QString &url,
                                  const QString &secondUrl = QString())
{
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetXDIModelID(6);
    camera->SetDeviceName(name);
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(unsigned(httpPort));
    camera->SetStreamPort(unsigned(rtspPort));
    camera->SetEnableSSL(false);
    camera->SetLoginID(QStringLiteral("admin"));
    camera->SetLoginPassword(QStringLiteral("secret"));
    camera->SetProtocolType(2);
    _DEVICE_STREAM_INFO profile;
    profile.strUrl = url;
    camera->streamProfiles.insert(0, profile);
    if (!secondUrl.isEmpty())
        profile.strUrl = secondUrl;
    camera->streamProfiles.insert(1, profile);
    camera->SetHighStream(0);
    camera->SetLowStream(1);
    return camera;
}

// Stores the camera in the hub with a status record, gives it a session and connects it.
inline void connectBenchCamera(TySpDeviceInfo &camera)
{
    QGlobalConfig::GetInstance()->CreateDevice(camera, true, false);
    QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);
    const int model = int(camera->GetXDIModelID());
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_DOROZE_CAMERA, camera->GetGuid(), model, false);
    camera->SetManagerID(unsigned(session->GetManagerID()));
    session->Connect(camera->GetAddress(), int(camera->GetStreamPort()), int(camera->GetHTTPPort()),
                     camera->GetLoginID(), camera->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, false);
}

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

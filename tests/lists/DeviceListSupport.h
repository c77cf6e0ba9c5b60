#pragma once

// What the device status list's tests share: a live status record of the test's own for a device,
// in the process-wide device event manager the list reads.
#include "Device/DevStatus.h"
#include "Device/DeviceInfo.h"
#include "Events/DeviceEventManager.h"

struct LiveStatus
{
    bool connected = false;
    bool loggedIn = false;
    bool recording = false;
    int bps = 0;
    int fps = 0;
    QString resolution;
    QString codec;
};

inline QSharedPointer<_DEVSTATUS> SetLiveStatus(TySpDeviceInfo device, const LiveStatus &live)
{
    QSharedPointer<_DEVSTATUS> status = QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
    if (!status)
        return status;
    status->SetConnected(live.connected);
    status->bLoginAccepted = live.loggedIn;
    status->SetRecordVideo(live.recording);
    status->SetBPSMon(live.bps);
    status->SetFPSMon(live.fps);
    status->SetResolutionStr(live.resolution);
    status->SetVideoCodec(live.codec);
    return status;
}

#pragma once

#include "Device/DeviceInfo.h"
#include "Device/DeviceType.h"

#include <QList>
#include <QString>

// What the configuration hub asks of subsystems that sit above it: the device-session registry
// and the shell's managers (device status, status poller, reconnection, clip export, the main
// window). The hub is built and tested before them, so it reaches them only through these two
// interfaces, which those subsystems implement with small adapters; a hub without them does none
// of that work.

// The device-session registry as the hub uses it: a recorder and each stand-alone camera get one
// session, whose manager id the hub writes into the device records.
class IXDIManager
{
public:
    static constexpr quint32 kNoSession = 0xFFFFFFFFu;

    struct Session
    {
        quint32 managerId = kNoSession;
        QString deviceGuid;
    };

    virtual ~IXDIManager() = default;
    // Creates a session for (kind, device GUID, catalogue model id, events-at-connect) and answers
    // its manager id; kNoSession when the registry made none.
    virtual quint32 Add(PX_DEVICE_TYPE type, const QString &guid, int modelId, bool eventsAtConnect) = 0;
    // The sessions in registry order.
    virtual QList<Session> GetAllManage() const = 0;
    // Why the session `managerId` cannot reach its device (it has no plug-in for it); empty when
    // it can, as far as the registry knows.
    virtual QString ConnectProblem(quint32 /*managerId*/) const { return QString(); }
    virtual void Disconnect(quint32 managerId) = 0;
    virtual void DeleteAll() = 0;
};

// The process-wide services of the application shell that log-in, log-out and device creation
// drive.
class IConfigShellServices
{
public:
    virtual ~IConfigShellServices() = default;
    // The device event manager.
    virtual void AddDeviceStatus(TySpDeviceInfo &device) = 0;
    virtual void RemoveDeviceStatusAll() = 0;
    virtual void EventManagerLoginChanged(bool loggedIn) = 0;
    // The device status poller; a log-out waits for its current pass to end.
    virtual void StatusManagerLoginChanged(bool loggedIn) = 0;
    // The reconnection manager.
    virtual void ReconnectEnable(bool enable) = 0;
    virtual void ReconnectClearDevices() = 0;
    // The clip-export executer.
    virtual void ExportExecuterStart() = 0;
    virtual void ExportExecuterStop() = 0;
    // The main window connects every device session.
    virtual void ConnectDeviceAll() = 0;
};

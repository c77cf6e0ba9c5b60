#pragma once

#include "XDIExportAdapter.h"
#include "Framework/XDIInterfaceTypes.h"
#include "XDILiveAdapter.h"
#include "XDISearchAdapter.h"
#include "XDISetupAdapter.h"

#include "Device/DeviceInfo.h"
#include "Device/DeviceType.h"

#include <QMutex>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QString>

// The transport a caller asks for when it connects a device; -1 leaves it to the device record.
enum LiveProtocol : int { LIVE_PROTOCOL_DEFAULT = -1 };

// The panel a view-layout change is meant for.
enum REQ_PANEL : int { REQ_PANEL_LIVE = 0, REQ_PANEL_PLAYBACK = 1 };

namespace DeviceSession {

// The root of a device session: the connection data of one device and the four bindings of its
// device-protocol plug-in (live, search, export, setup). Every operation here is a do-nothing
// default; the session below fills them in.
//
// It lives in a namespace because the plug-in framework's object root has the same name, and the
// program compiles framework headers (the decoder adapter's) beside the session's.
//
// Sessions are only ever destroyed as CXDIManage, which is why the destructor is protected.
class CXDIBase
{
public:
    CXDIBase(int sessionId, PX_DEVICE_TYPE kind, const QString &deviceKey);

    CXDIBase(const CXDIBase &) = delete;
    CXDIBase &operator=(const CXDIBase &) = delete;

    virtual bool Connect(const QString &address, int port, int webPort, const QString &id, const QString &password,
                         LiveProtocol protocol, bool option);
    virtual void Disconnect() { }
    virtual bool Reconnect() { return false; }
    virtual bool IsConnected();
    virtual void DisconnectStream(QString &) { }
    virtual void DisconnectStreamAll() { }
    virtual bool UpdateRelayStream(QString &, unsigned long long) { return false; }
    virtual bool DoPTZ(const char *) { return false; }
    virtual bool DoManualTrigger(int, int) { return false; }
    virtual void ClearStreamAll() { }
    virtual void UpdateStatus() { }
    virtual void SetViewLayout(int) { }
    virtual void SetStreamType(XDI_LIVE_STREAM_TYPE) { }
    virtual void SetEventChannel(QSharedPointer<DEVICE_INFO>) { }
    virtual bool IsSupportLocrly() { return false; }
    virtual void SetSupportLocrly(bool, QString, QString, QString) { }

    // The registry's id of this session; the registry renumbers it when a session before it goes.
    int GetManagerID() const { return m_nSessionId.loadRelaxed(); }
    void SetManagerID(int id) { m_nSessionId.storeRelaxed(id); }
    PX_DEVICE_TYPE GetDeviceType() const { return m_eDeviceType; }
    // The GUID of the device record; fixed for the life of the session.
    QString GetDeviceKey() const { return m_strDeviceKey; }

    // The connection data the next connect or reconnect uses.
    QString GetAddress() const;
    QString GetLoginID() const;
    QString GetLoginPassword() const;
    int GetStreamPort() const;
    int GetWebPort() const;

protected:
    virtual ~CXDIBase();

    QAtomicInt m_nSessionId;
    // Guards the five connection fields below against the registry's and the device tree's writers.
    mutable QReadWriteLock m_connectionLock;
    QString m_strAddress;
    int m_nStreamPort = 0;
    int m_nWebPort = 0;
    QString m_strLoginID;
    QString m_strLoginPassword;

    // Between the plug-in's connected and disconnected messages; the lock is held while the
    // activity-log entry of a change is written, so two messages log one change.
    bool m_bConnected = false;
    QMutex m_connectedLock;

    LiveProtocol m_eLiveProtocol = LIVE_PROTOCOL_DEFAULT;
    bool m_bConnectOption = false;
    const PX_DEVICE_TYPE m_eDeviceType;
    const QString m_strDeviceKey;

    CXDILiveAdapter m_liveAdapter;
    CXDISearchAdapter m_searchAdapter;
    CXDIExportAdapter m_exportAdapter;
    CXDISetupAdapter m_setupAdapter;
};

} // namespace DeviceSession

#include "XDIManageBase.h"

namespace DeviceSession {

CXDIBase::CXDIBase(int sessionId, PX_DEVICE_TYPE kind, const QString &deviceKey)
    : m_nSessionId(sessionId)
    , m_eDeviceType(kind)
    , m_strDeviceKey(deviceKey)
{ }

CXDIBase::~CXDIBase() = default;

bool CXDIBase::Connect(const QString &, int, int, const QString &, const QString &, LiveProtocol, bool)
{
    return true;
}

bool CXDIBase::IsConnected()
{
    QMutexLocker locker(&m_connectedLock);
    return m_bConnected;
}

QString CXDIBase::GetAddress() const
{
    QReadLocker locker(&m_connectionLock);
    return m_strAddress;
}

QString CXDIBase::GetLoginID() const
{
    QReadLocker locker(&m_connectionLock);
    return m_strLoginID;
}

QString CXDIBase::GetLoginPassword() const
{
    QReadLocker locker(&m_connectionLock);
    return m_strLoginPassword;
}

int CXDIBase::GetStreamPort() const
{
    QReadLocker locker(&m_connectionLock);
    return m_nStreamPort;
}

int CXDIBase::GetWebPort() const
{
    QReadLocker locker(&m_connectionLock);
    return m_nWebPort;
}

} // namespace DeviceSession

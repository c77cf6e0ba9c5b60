// The setup side of a device session: the plug-in's setup object, connected on demand, through
// which the firmware window upgrades a device; its progress and status come back as signals of
// the device record.
#include "SessionLog.h"
#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"

#include <QFile>
#include <QFileInfo>

bool CXDIManage::ConnectSetupSession(QString address, int port, int, QString id, QString password, QString,
                                     bool isAsync, int waitTime)
{
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    QMutexLocker locker(&m_setupLock);
    const unsigned int oemCode = m_pConfig ? m_pConfig->GetLogoInfo()->model_code : 0;
    const int webAuth = device ? device->webAuthMode : 0;
    const int apiAuth = device ? device->apiAuthMode : 2;
    LookUpZovero(device, &address, &port);
    // The setup object takes no catalogue parameters.
    return m_setupAdapter.Connect(address, port, device && device->GetEnableSSL(), webAuth, apiAuth, id, password,
                                  QString(), int(oemCode), isAsync, waitTime)
        != 0;
}

void CXDIManage::DisconnectSetupSession()
{
    QMutexLocker locker(&m_setupLock);
    m_setupAdapter.Disconnect();
}

bool CXDIManage::IsConnectSetupSession()
{
    QMutexLocker locker(&m_setupLock);
    return m_setupAdapter.IsConnected() != 0;
}

bool CXDIManage::ShowSetup()
{
    QMutexLocker locker(&m_setupLock);
    return m_setupAdapter.ShowSetup() != 0;
}

bool CXDIManage::OpenSetup(QString address, int port, QString id, QString password)
{
    QMutexLocker locker(&m_setupLock);
    return m_setupAdapter.OpenSetup(address, port, id, password) != 0;
}

bool CXDIManage::UpgradeFirmware()
{
    QMutexLocker locker(&m_setupLock);
    return m_setupAdapter.UpgradeFirmware() != 0;
}

bool CXDIManage::UpgradeFirmware(QWidget *parent, unsigned int option, QString path)
{
    // A device given a missing, empty or unreadable image would be told to flash nothing, or
    // half of something: refuse before the plug-in is asked.
    const QFileInfo image(path);
    QFile file(path);
    if (path.isEmpty() || !image.isFile() || image.size() <= 0 || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSession) << "firmware image refused:" << path;
        return false;
    }
    file.close();
    QMutexLocker locker(&m_setupLock);
    return m_setupAdapter.UpgradeFirmware(parent, option, path) != 0;
}

void CXDIManage::OnXDISetupMessage(unsigned long long handle, _XDINOTIFYMSG *msg, void *context)
{
    if (context && msg)
        static_cast<CXDIManage *>(context)->OnXDISetupMessageCore(handle, msg);
}

void CXDIManage::OnXDISetupMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg)
{
    if (handle != m_setupAdapter.GetHandle())
        return;
    // A device that left the configuration has nobody listening for its firmware.
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    if (!device)
        return;
    const auto value = uint32_t(msg->param1 & 0xFFFFFFFFu);
    if (msg->type == XDI_MSG_FWUPGRADE_PROGRESS)
        emit device->signalFWUpdateProgress(m_strDeviceKey, value);
    else if (msg->type == XDI_MSG_FWUPGRADE_STATUS)
        emit device->signalFWUpdateStatus(m_strDeviceKey, XDI_FWUPGRADE_REASON_TYPE(value));
}

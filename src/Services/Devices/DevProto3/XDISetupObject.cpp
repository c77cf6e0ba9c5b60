#include "XDISetupObject.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

CXDISetup::CXDISetup()
    : m_session(new CRztSetupUIThread(this))
    , m_manager(m_session->Manager())
{ }

CXDISetup::~CXDISetup()
{
    // Detached first: the read the disconnection cancels may end on a network thread later.
    // A delivery on this very thread holds the object, which then goes only after it.
    m_session->Disconnect();
    m_manager->Detach();
    m_manager->SetCallback(nullptr);
    m_manager.reset();
    m_session.reset();
}

void CXDISetup::Initialize()
{
    // A handler may close this object, or another, while its delivery runs: the delivery keeps
    // it until it ends.
    m_manager->KeepOwnerAlive(weak_from_this());
}

void CXDISetup::Uninitialize()
{
    // Once XDIClose returns nothing reaches the program's handlers.
    m_session->Disconnect();
    m_manager->Detach();
    UnregisterAllMessageHandlers();
    UnregisterAllStreamHandlers();
}

bool CXDISetup::Connect(const QString &xml)
{
    CXDISetupConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    return m_session->Connect(param.Address, param.Port, param.User, param.Password, param.ApiAuthType,
                              param.WebAuthType, param.OemCode);
}

void CXDISetup::Disconnect()
{
    m_session->Disconnect();
}

bool CXDISetup::IsConnected()
{
    return m_session->IsConnected();
}

bool CXDISetup::OpenSetup(const QString &xml)
{
    CXDISetupConnParam param;
    CXmlSerializer::FromXml(xml, &param);
    return true;
}

bool CXDISetup::UpgradeFirmware(QWidget *parent, unsigned int value, const QString &path)
{
    return m_session->UpgradeFirmware(parent, value, path);
}

void CXDISetup::OnProgress(int value)
{
    NotifyMessage(handle(), XDI_MSG_FWUPGRADE_PROGRESS, (unsigned long long)(long long)value, 0);
}

void CXDISetup::OnStatus(XDI_FWUPGRADE_REASON_TYPE reason)
{
    NotifyMessage(handle(), XDI_MSG_FWUPGRADE_STATUS, (unsigned long long)(long long)reason, 0);
}

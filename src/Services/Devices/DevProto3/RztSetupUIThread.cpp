#include "RztSetupUIThread.h"

CRztSetupUIThread::CRztSetupUIThread(QXDIFWUpgradeStatusCallback *callback)
    : m_manager(std::make_shared<CRztSetupCmdManager>(callback))
    , m_callback(callback)
    , m_waits(SessionWaits())
{ }

CRztSetupUIThread::~CRztSetupUIThread()
{
    m_manager->Disconnect();
}

bool CRztSetupUIThread::Connect(QString address, int port, QString user, QString password, int loginKind,
                                int authOption, int oemCode)
{
    m_address = address;
    m_port = port;
    m_user = user;
    m_password = password;
    m_oemCode = oemCode;
    m_manager->SetOemCode(uint32_t(oemCode));
    m_manager->ClearAnswer();
    // A connect that started nothing has no answer to wait for.
    if (!m_manager->Connect(address, port, user, password, loginKind, authOption))
        return false;
    return m_manager->blockWait(m_waits.setupLoginMs) && m_manager->LoginAccepted();
}

bool CRztSetupUIThread::Disconnect()
{
    m_manager->Disconnect();
    return true;
}

bool CRztSetupUIThread::IsConnected() const
{
    return m_manager->IsLoggedIn();
}

bool CRztSetupUIThread::UpgradeFirmware(QWidget *, unsigned int value, QString path)
{
    m_path = path;
    m_value = value;
    return m_manager->UpgradeFirmware(nullptr, value, path);
}

bool CRztSetupUIThread::Reconnect()
{
    Connect(m_address, m_port, m_user, m_password, m_manager->LoginKind(), m_manager->AuthOption(), m_oemCode);
    return true;
}

#include "XDISetupAdapter.h"

#include "Framework/XDIParams.h"

#include "Basis/Common/XmlSerializer.h"

namespace {

const char *const kFormat = CXDISetupNames::Format;

enum Key {
    KeyConnect = 110,
    KeyDisconnect,
    KeyIsConnected,
    KeyShowSetup,
    KeyUpgradeFirmware,
    KeyUpgradeFirmware2,
    KeyOpenSetup,
};

} // namespace

int CXDISetupAdapter::Connect(QString address, int port, bool ssl, int webAuthType, int apiAuthType, QString user,
                              QString password, QString modelParam, int oemCode, bool isAsync, int asyncWaitTime)
{
    if (!IsReady())
        return 0;
    CXDISetupConnParam param;
    SetConnection(param, address, port, ssl, webAuthType, apiAuthType, user, password, modelParam, oemCode, isAsync,
                  asyncWaitTime);
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISETUP_Connect_t>(kFormat, "Connect", KeyConnect, "XDISETUP_Connect", 0, xml);
}

void CXDISetupAdapter::Disconnect()
{
    GuardedVoid<XDISETUP_Disconnect_t>(kFormat, "Disconnect", KeyDisconnect, "XDISETUP_Disconnect");
}

int CXDISetupAdapter::IsConnected()
{
    return Guarded<XDISETUP_IsConnected_t>(kFormat, "IsConnected", KeyIsConnected, "XDISETUP_IsConnected", 0);
}

int CXDISetupAdapter::ShowSetup()
{
    return Guarded<XDISETUP_ShowSetup_t>(kFormat, "ShowSetup", KeyShowSetup, "XDISETUP_ShowSetup", 0);
}

int CXDISetupAdapter::UpgradeFirmware()
{
    return Guarded<XDISETUP_UpgradeFirmware_t>(kFormat, "UpgradeFirmware", KeyUpgradeFirmware,
                                               "XDISETUP_UpgradeFirmware", 0);
}

int CXDISetupAdapter::UpgradeFirmware(QWidget *parent, unsigned int a, const QString &text)
{
    return Guarded<XDISETUP_UpgradeFirmware2_t>(kFormat, "UpgradeFirmware2", KeyUpgradeFirmware2,
                                                "XDISETUP_UpgradeFirmware2", 0, parent, a, text);
}

int CXDISetupAdapter::OpenSetup(QString address, int port, QString user, QString password)
{
    if (!IsReady())
        return 0;
    CXDISetupConnParam param;
    param.Address = address;
    param.Port = port;
    param.User = user;
    param.Password = password;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDISETUP_OpenSetup_t>(kFormat, "OpenSetup", KeyOpenSetup, "XDISETUP_OpenSetup", 0, xml);
}

#pragma once

#include "XDIAdapterBase.h"

#include "Framework/XDIRecords.h"
#include "Framework/XDISetupFunctions.h"

class QWidget;

struct CXDISetupNames
{
    XDI_HANDLER_EXPORTS(XDISETUP, XDI_SETUP_HANDLER_TYPE, CXDISetupAdapter)
};

// The setup family of a device-protocol plug-in (the XDISETUP_ exports), for one plug-in
// object of kind 4.
class CXDISetupAdapter : public CXDIHandlerFamily<CXDISetupNames>
{
public:
    int GetKind() override { return 4; }

    int Connect(QString address, int port, bool ssl, int webAuthType, int apiAuthType, QString user, QString password,
                QString modelParam, int oemCode, bool isAsync, int asyncWaitTime);
    void Disconnect();
    int IsConnected();
    int ShowSetup();
    int UpgradeFirmware();
    int UpgradeFirmware(QWidget *parent, unsigned int a, const QString &text);
    int OpenSetup(QString address, int port, QString user, QString password);
};

#pragma once

#include "XDIAdapterBase.h"

#include "Framework/XDIRecords.h"
#include "Framework/XDISetupFunctions.h"

class QWidget;

// The setup family of a device-protocol plug-in (the XDISETUP_ exports), for one plug-in
// object of kind 4.
class CXDISetupAdapter : public CXDIAdapterBase
{
public:
    int GetKind() override { return 4; }

    void RegisterHandler(XDI_SETUP_HANDLER_TYPE type, void *function, void *context);
    void UnregisterHandler(XDI_SETUP_HANDLER_TYPE type, void *function, void *context);
    void UnregisterAllHandlers(XDI_SETUP_HANDLER_TYPE type);

    int Connect(QString address, int port, bool ssl, int webAuthType, int apiAuthType, QString user, QString password,
                QString modelParam, int oemCode, bool isAsync, int asyncWaitTime);
    void Disconnect();
    int IsConnected();
    int ShowSetup();
    int UpgradeFirmware();
    int UpgradeFirmware(QWidget *parent, unsigned int a, const QString &text);
    int OpenSetup(QString address, int port, QString user, QString password);
};

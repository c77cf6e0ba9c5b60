#pragma once

// The setup object: SDK devices have no setup session, page or firmware upgrade through this
// plug-in, so every setup operation fails at once and changes nothing. Its handler registry
// works, and firmware-upgrade progress and status reach the message handlers as 80 and 81.
#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"
#include "Framework/XdiFwUpgradeStatus.h"

class QWidget;

class CXDISetup : public CXDISetupBase, public CCameraHandlerManager, public QXDIFWUpgradeStatusCallback
{
public:
    CXDISetup() = default;

    bool Connect(const QString &) override { return false; }
    void Disconnect() override { }
    bool IsConnected() override { return false; }
    bool ShowSetup() override { return false; }
    void OnProgress(int value) override;
    void OnStatus(XDI_FWUPGRADE_REASON_TYPE reason) override;

    bool Connect(const QString &, unsigned int, const QString &, const QString &) { return false; }
    bool OpenSetup(const QString &) { return false; }
    bool UpgradeFirmware() { return false; }
    bool UpgradeFirmware(QWidget *, unsigned int, const QString &) { return false; }
};

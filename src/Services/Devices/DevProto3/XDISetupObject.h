#pragma once

// The plug-in's setup object (kind 4): connects a setup session with the connection record and
// upgrades the recorder's firmware from a file, forwarding the upload's progress and status to
// the message handlers as notifications 80 and 81 under this object's handle (on a network
// thread). It opens no setup page.
#include "RztSetupUIThread.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"
#include "Framework/XdiFwUpgradeStatus.h"

#include <QString>

#include <memory>

class QWidget;

class CXDISetup : public CXDISetupBase, public CCameraHandlerManager, public QXDIFWUpgradeStatusCallback
{
public:
    CXDISetup();
    ~CXDISetup() override;

    void Initialize() override;
    void Uninitialize() override;
    bool Connect(const QString &xml) override;
    void Disconnect() override;
    bool IsConnected() override;
    bool ShowSetup() override { return false; }
    void OnProgress(int value) override;
    void OnStatus(XDI_FWUPGRADE_REASON_TYPE reason) override;

    // Reads the record; opens nothing.
    bool OpenSetup(const QString &xml);
    bool UpgradeFirmware(QWidget *parent, unsigned int value, const QString &path);
    CRztSetupUIThread *Session() { return m_session.get(); }

private:
    unsigned long long handle() { return reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)); }

    std::unique_ptr<CRztSetupUIThread> m_session;
    std::shared_ptr<CRztSetupCmdManager> m_manager;
};

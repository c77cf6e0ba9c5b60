#pragma once

// One setup object's session: owns the setup connection, keeps the values of the last Connect
// for a reconnection and waits (RztSessionWaits, 5000 ms) for the first login answer. Connect is
// true only when the recorder accepted the login within the wait.
#include "RztSessionWaits.h"
#include "RztSetupCmdManager.h"

#include <QString>

#include <memory>

class QWidget;

class CRztSetupUIThread
{
public:
    explicit CRztSetupUIThread(QXDIFWUpgradeStatusCallback *callback);
    ~CRztSetupUIThread();

    CRztSetupUIThread(const CRztSetupUIThread &) = delete;
    CRztSetupUIThread &operator=(const CRztSetupUIThread &) = delete;

    const std::shared_ptr<CRztSetupCmdManager> &Manager() const { return m_manager; }

    bool Connect(QString address, int port, QString user, QString password, int loginKind, int authOption,
                 int oemCode);
    bool Disconnect();
    bool IsConnected() const;
    bool UpgradeFirmware(QWidget *parent, unsigned int value, QString path);
    // Connects again with the last Connect's values and the connection's login kind.
    bool Reconnect();

private:
    std::shared_ptr<CRztSetupCmdManager> m_manager;
    QXDIFWUpgradeStatusCallback *m_callback = nullptr;
    RztSessionWaits m_waits;
    QString m_path;
    unsigned int m_value = 0;
    QString m_address;
    int m_port = 0;
    QString m_user;
    QString m_password;
    int m_oemCode = 0;
};

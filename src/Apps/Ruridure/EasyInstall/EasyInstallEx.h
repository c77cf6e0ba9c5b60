#pragma once

// The easy-install engine of the program: a found device becomes a provisional record for the
// device tree and gets a login task; a device that answered the login becomes its full record,
// with channel and monitor records or with stream profiles.
#include "EasyInstall.h"

class QEasyInstallEx : public QEasyInstall
{
    Q_OBJECT

public:
    explicit QEasyInstallEx(QObject *parent);

    // Discovery library threads.
    void insertDiscoveryItem(QSharedPointer<_DEVICE_INFO_T> record) override;
    // A login task, or the GUI thread after a retry.
    void insertDeviceInfoItem(QSharedPointer<QDeviceInfo> info) override;

    // The family that easy install leaves to the device SDK.
    static bool isNotSupportPTI(const QString &modelName);

    // The full record of a parameter record under `oemCode`, or null when easy install drops the
    // device (it stays an untyped row).
    static TySpDeviceInfo makeDeviceRecord(const QDeviceInfo &info, quint32 oemCode);
    // The codec id of a stream's codec text.
    static int codecId(const QString &codec);
};

#pragma once

// The search page's part in the search tests: copies each report of the device finder and hands
// it to the discovery window on the GUI thread.
#include "Install/DiscoveryDlg.h"
#include "devfinder/DevFinder.h"

#include <QMetaObject>

class Relay : public IDeviceInfoCallback
{
public:
    explicit Relay(QDiscoveryDlg *window)
        : m_window(window)
    { }
    void onDeviceInfo(unsigned char, QDeviceInfo *info) override { delete info; }
    void onDiscovery(_DEVICE_INFO_T *record) override
    {
        const DEVICE_INFO_T copy = *record;
        QMetaObject::invokeMethod(m_window, "slotDiscovery", Qt::QueuedConnection, Q_ARG(DEVICE_INFO_T, copy));
    }

private:
    QDiscoveryDlg *m_window;
};

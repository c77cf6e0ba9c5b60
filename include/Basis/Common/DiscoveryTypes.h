#pragma once

#include <QString>

// Records shared with the device discovery library: how to reach a device's web server and
// what kind of device a discovery reported.

// A device connection record used for web requests and maintenance; owned by the caller.
struct _CONNECTION_INFO_T
{
    QString address;         // host name or IP address, without port
    QString zeroConfAddress; // zero-configuration address
    unsigned short webPort = 80;
    unsigned short sslPort = 443;
    QString loginId;
    QString loginPassword;
    QString macAddress;
    bool enableSsl = false; // use HTTPS
};

// The device type a discovery reports.
enum _DISCOVERY_DEV_TYPE : int {
    DISCOVERY_DEV_CAMERA = 0,
    DISCOVERY_DEV_NVR = 1,
    DISCOVERY_DEV_DVR = 2,
    DISCOVERY_DEV_HYBRID = 3,
    DISCOVERY_DEV_NAS = 4,
    DISCOVERY_DEV_MATRIX = 5,
    DISCOVERY_DEV_ENCODER = 6,
    DISCOVERY_DEV_SATELLITE = 7,
    DISCOVERY_DEV_DECODER = 8,
};

// Which discovery found a device.
enum _DEVICE_VENDOR : int {
    DEVICE_VENDOR_DOROZE = 0,
    DEVICE_VENDOR_ONVIF = 1,
    DEVICE_VENDOR_SDK = 2,
};

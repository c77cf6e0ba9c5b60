#pragma once

#include <QMetaType>

#include <cstdint>

// End state of a firmware upgrade as a device-protocol plug-in reports it: the plug-in's own
// reasons below, or a refusal in the device's own code (XdiFwUpgradeDeviceRefusal), kept apart so
// that a device's code never reads as one of the plug-in's reasons.
enum XDI_FWUPGRADE_REASON_TYPE : int {
    XDI_FWUPGRADE_REASON_OK = 0, // the last step succeeded (also sent before every progress step)
    XDI_FWUPGRADE_REASON_NOT_SUPPORTED = 1, // the device answered outside the upgrade's exchange
    XDI_FWUPGRADE_REASON_INVALID_VERSION = 2,
    XDI_FWUPGRADE_REASON_NOT_ENOUGH_SPACE = 3,
    XDI_FWUPGRADE_REASON_DISCONNECTED = 4,
    XDI_FWUPGRADE_REASON_LOGIN_REFUSED = 5,
    XDI_FWUPGRADE_REASON_FILE_UNREADABLE = 6, // the local image read short
    // This bit marks a device's refusal; its code is in the bits below.
    XDI_FWUPGRADE_REASON_DEVICE_REFUSAL = int(0x80000000u),
};

// The largest device code a reason carries.
constexpr uint32_t kXdiFwUpgradeMaxDeviceCode = 0x7FFFFFFFu;

// The device's refusal with `code`, at most kXdiFwUpgradeMaxDeviceCode.
constexpr XDI_FWUPGRADE_REASON_TYPE XdiFwUpgradeDeviceRefusal(uint32_t code)
{
    return XDI_FWUPGRADE_REASON_TYPE(int(0x80000000u | (code & kXdiFwUpgradeMaxDeviceCode)));
}

constexpr bool XdiFwUpgradeIsDeviceRefusal(int reason)
{
    return (uint32_t(reason) & 0x80000000u) != 0;
}

// The device's own code of a refusal.
constexpr uint32_t XdiFwUpgradeDeviceCode(int reason)
{
    return uint32_t(reason) & kXdiFwUpgradeMaxDeviceCode;
}

Q_DECLARE_METATYPE(XDI_FWUPGRADE_REASON_TYPE)

#pragma once

#include <QMetaType>

// End state of a firmware upgrade as a device-protocol plug-in reports it. Plug-ins pass on other
// codes that a device returns unchanged, so the type holds any 32-bit value, not only these.
enum XDI_FWUPGRADE_REASON_TYPE : int {
    XDI_FWUPGRADE_REASON_OK = 0, // the last step succeeded (also sent before every progress step)
    XDI_FWUPGRADE_REASON_NOT_SUPPORTED = 1,
    XDI_FWUPGRADE_REASON_INVALID_VERSION = 2,
    XDI_FWUPGRADE_REASON_NOT_ENOUGH_SPACE = 3,
    XDI_FWUPGRADE_REASON_DISCONNECTED = 4,
    XDI_FWUPGRADE_REASON_LOGIN_REFUSED = 5,
    // A device's refusal coded 0, which would read as a step's success; a device's own code of
    // this value reads as 0 too.
    XDI_FWUPGRADE_REASON_REFUSED_WITH_OK = int(0x80000000u),
};

Q_DECLARE_METATYPE(XDI_FWUPGRADE_REASON_TYPE)

#pragma once

#include "Basis/Common/XdiFwUpgradeReason.h"

// The observer of a firmware upload: a status before each progress step (0 when the step
// succeeded) and the progress in percent.
class QXDIFWUpgradeStatusCallback
{
public:
    virtual ~QXDIFWUpgradeStatusCallback() = default;
    virtual void OnProgress(int value) = 0;
    virtual void OnStatus(XDI_FWUPGRADE_REASON_TYPE reason) = 0;
};

#include "XDISetup.h"

void CXDISetup::OnProgress(int value)
{
    NotifyMessage(reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)), XDI_MSG_FWUPGRADE_PROGRESS,
                  (unsigned long long)(long long)value, 0);
}

void CXDISetup::OnStatus(XDI_FWUPGRADE_REASON_TYPE reason)
{
    NotifyMessage(reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)), XDI_MSG_FWUPGRADE_STATUS,
                  (unsigned long long)(long long)reason, 0);
}

// The skeleton plug-in with one export more: how many bytes of encoded microphone audio its live
// object took, so that a test can check what two-way audio sent.

#include "SkeletonObjects.h"

#include "Framework/XDIExport.h"

extern "C" XDI_EXPORT int XDITALKTEST_GetMicBytes(unsigned long long handle)
{
    const std::shared_ptr<CSkeletonLive> live
        = XDIObject<CSkeletonLive>(handle, XDI_KIND_LIVE, "XDITALKTEST_GetMicBytes");
    return live ? live->MicBytes() : -1;
}

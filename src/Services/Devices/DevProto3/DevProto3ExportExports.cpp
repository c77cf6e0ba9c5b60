// The export family's 17 exports: each finds its export object by handle and forwards to the
// member of the same name; a handle that is not a live export object answers false, 0 or
// nothing. Locrly, OpenStreamEx and CalcExportDataSize are not exported, so the program offers
// none of them for these recorders.

#include "XDIExportObject.h"

#include "Framework/XDIExport.h"

namespace {

std::shared_ptr<CXDIExport> exporter(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDIExport>(handle, XDI_KIND_EXPORT, caller);
}

} // namespace

XDI_DECLARE_EXPORT_FAMILY_EXPORTS(exporter)

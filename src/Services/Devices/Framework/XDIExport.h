#pragma once

// What a device-protocol plug-in exports. The program resolves every function by its plain
// name at run time; the names and signatures are declared once, in the family headers included
// below, which the program's adapters include too, so an export that strays from its
// declaration does not compile. The plug-in's entry file writes the exports with the macros
// and include files below:
//
//   XDI_DECLARE_LIFECYCLE_EXPORTS(protocol, factory)   Required: XDIGetProtocolID, XDICreate,
//                                                      XDIClose; `factory(kind)` returns a new
//                                                      object of the kind, or null.
//   XDI_DECLARE_HANDLER_EXPORTS(XDILIVE_, XDI_KIND_LIVE) and the same for XDISEARCH_,
//                                                      XDIEXPORT_, XDISETUP_: Required, the
//                                                      three handler functions of a family.
//   #include "Framework/XDIDecoderExports.inc"         Required: the decoder family.
//   #include "Framework/XDIEncoderExports.inc"         Optional: the audio-encoder family.
//
// The family forwarders of the live, search, export and setup operations are the plug-in's
// own, written with XDIObject<T>() so that a handle that is not a live object of the family
// answers the failure value instead of being followed.

#include "Framework/XDIDecoderFunctions.h"
#include "Framework/XDIEncoderFunctions.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIExportFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIObjectTable.h"
#include "Framework/XDISearchFunctions.h"
#include "Framework/XDISetupFunctions.h"

// The live object of `handle` as T when it is of `kind`, else null (logged with `caller`).
template<class T>
std::shared_ptr<T> XDIObject(unsigned long long handle, int kind, const char *caller)
{
    return CXDIObjectTable::Instance().FindAs<T>(handle, kind, caller);
}

// The bodies of the handler functions: handle 0, an object without a handler registry, an
// object of another family and a type other than 0 (message) or 1 (stream) change nothing.
void XDIRegisterHandler(unsigned long long handle, int kind, int type, void *handler, void *context,
                        const char *caller);
void XDIUnregisterHandler(unsigned long long handle, int kind, int type, void *handler, void *context,
                          const char *caller);
void XDIUnregisterAllHandlers(unsigned long long handle, int kind, int type, const char *caller);

#define XDI_DECLARE_LIFECYCLE_EXPORTS(PROTOCOL_ID, FACTORY) \
    extern "C" XDI_EXPORT unsigned int XDIGetProtocolID() \
    { \
        return (PROTOCOL_ID); \
    } \
    extern "C" XDI_EXPORT unsigned long long XDICreate(unsigned int kind) \
    { \
        return CXDIObjectTable::Instance().Create(FACTORY(kind)); \
    } \
    extern "C" XDI_EXPORT void XDIClose(unsigned long long *handle) \
    { \
        CXDIObjectTable::Instance().Close(handle); \
    }

#define XDI_DECLARE_HANDLER_EXPORTS(PREFIX, KIND) \
    extern "C" XDI_EXPORT void PREFIX##RegisterHandler(unsigned long long handle, int type, void *handler, \
                                                       void *context) \
    { \
        XDIRegisterHandler(handle, KIND, type, handler, context, #PREFIX "RegisterHandler"); \
    } \
    extern "C" XDI_EXPORT void PREFIX##UnregisterHandler(unsigned long long handle, int type, void *handler, \
                                                         void *context) \
    { \
        XDIUnregisterHandler(handle, KIND, type, handler, context, #PREFIX "UnregisterHandler"); \
    } \
    extern "C" XDI_EXPORT void PREFIX##UnregisterAllHandlers(unsigned long long handle, int type) \
    { \
        XDIUnregisterAllHandlers(handle, KIND, type, #PREFIX "UnregisterAllHandlers"); \
    }

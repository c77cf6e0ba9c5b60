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
//                                                      three handler functions of a family
//                                                      (XDI_DECLARE_MESSAGE_HANDLER_EXPORTS:
//                                                      message handlers only).
//   #include "Framework/XDIDecoderExports.inc"         Required: the decoder family.
//   #include "Framework/XDIEncoderExports.inc"         Optional: the audio-encoder family.
//
//   XDI_DECLARE_CONNECTION_EXPORTS(XDISEARCH_, search) Optional: Connect, Disconnect and
//                                                      IsConnected of a family, forwarded to the
//                                                      object `search(handle, caller)` finds.
//   XDI_DECLARE_STREAM_EXPORTS(XDISEARCH_, search)     Optional: OpenStream, CloseStream,
//                                                      CloseStreamAll, IsStreamOpened likewise.
//   XDI_DECLARE_FAMILY_CORE_EXPORTS(XDISEARCH_, XDI_KIND_SEARCH, search)
//                                                      Optional: the handler, connection and
//                                                      stream exports of a family together.
//   XDI_DECLARE_P2P_EXPORTS(XDILIVE_, live)            Optional: IsEnableP2P and SetP2PInfo.
//   XDI_DECLARE_DXAU_EXPORTS(XDISEARCH_, search)       Optional: SetDXAULoginInfo.
//   XDI_DECLARE_EXPORT_FAMILY_EXPORTS(exporter)        Optional: the export family's handler,
//                                                      connection and stream exports and its
//                                                      Start, Stop, IsStarted, CalcDataSize,
//                                                      IsEnableP2P, SetP2PInfo, SetDXAULoginInfo
//                                                      forwarded likewise.
//   XDI_DECLARE_LIVE_FAMILY_EXPORTS(live)              Optional: the live family's handler,
//                                                      connection, stream and PTZ exports and its
//                                                      GetChannelStatus, SetEventChannel,
//                                                      IsSupportLocrly.
//   XDI_DECLARE_SEARCH_FAMILY_EXPORTS(search)          Optional: the search family's handler,
//                                                      connection and stream exports, its
//                                                      playback controls, event queries and
//                                                      SetDXAULoginInfo.
//
// The other family forwarders of the live, search, export and setup operations are the
// plug-in's own, written with XDIObject<T>() so that a handle that is not a live object of the
// family answers the failure value instead of being followed.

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

// The handler functions of a family whose objects have only notifications (the setup family):
// type 0 (message) alone; any other type changes nothing.
#define XDI_DECLARE_MESSAGE_HANDLER_EXPORTS(PREFIX, KIND) \
    extern "C" XDI_EXPORT void PREFIX##RegisterHandler(unsigned long long handle, int type, void *handler, \
                                                       void *context) \
    { \
        if (type == 0) \
            XDIRegisterHandler(handle, KIND, type, handler, context, #PREFIX "RegisterHandler"); \
    } \
    extern "C" XDI_EXPORT void PREFIX##UnregisterHandler(unsigned long long handle, int type, void *handler, \
                                                         void *context) \
    { \
        if (type == 0) \
            XDIUnregisterHandler(handle, KIND, type, handler, context, #PREFIX "UnregisterHandler"); \
    } \
    extern "C" XDI_EXPORT void PREFIX##UnregisterAllHandlers(unsigned long long handle, int type) \
    { \
        if (type == 0) \
            XDIUnregisterAllHandlers(handle, KIND, type, #PREFIX "UnregisterAllHandlers"); \
    }

// Forwarders to the members of the same name of the object FIND(handle, caller) returns (a
// shared pointer, null for a handle that is not a live object of the family): false or nothing
// for a null object.
#define XDI_DECLARE_CONNECTION_EXPORTS(PREFIX, FIND) \
    extern "C" XDI_EXPORT int PREFIX##Connect(unsigned long long handle, const QString &connection) \
    { \
        const auto object = FIND(handle, #PREFIX "Connect"); \
        return object && object->Connect(connection) ? 1 : 0; \
    } \
    extern "C" XDI_EXPORT void PREFIX##Disconnect(unsigned long long handle) \
    { \
        if (const auto object = FIND(handle, #PREFIX "Disconnect")) \
            object->Disconnect(); \
    } \
    extern "C" XDI_EXPORT int PREFIX##IsConnected(unsigned long long handle) \
    { \
        const auto object = FIND(handle, #PREFIX "IsConnected"); \
        return object && object->IsConnected() ? 1 : 0; \
    }

// PTZ forwarders in the same way: 0 or nothing for a null object or a null action.
#define XDI_DECLARE_PTZ_EXPORTS(PREFIX, FIND) \
    extern "C" XDI_EXPORT int PREFIX##DoPTZAction(unsigned long long handle, _XDIPTZBASE *action) \
    { \
        const auto object = FIND(handle, #PREFIX "DoPTZAction"); \
        return object && action ? object->DoPTZAction(action) : 0; \
    } \
    extern "C" XDI_EXPORT void PREFIX##DoPTZActions(unsigned long long handle, _XDIPTZACTIONS *actions) \
    { \
        if (const auto object = FIND(handle, #PREFIX "DoPTZActions"); object && actions) \
            object->DoPTZActions(actions); \
    } \
    extern "C" XDI_EXPORT int PREFIX##SetPTZAction(unsigned long long handle, _XDIPTZBASE *action) \
    { \
        const auto object = FIND(handle, #PREFIX "SetPTZAction"); \
        return object && action ? object->SetPTZAction(action) : 0; \
    }

#define XDI_DECLARE_STREAM_EXPORTS(PREFIX, FIND) \
    extern "C" XDI_EXPORT int PREFIX##OpenStream(unsigned long long handle, const QString &stream) \
    { \
        const auto object = FIND(handle, #PREFIX "OpenStream"); \
        return object && object->OpenStream(stream) ? 1 : 0; \
    } \
    extern "C" XDI_EXPORT void PREFIX##CloseStream(unsigned long long handle, const QString &stream) \
    { \
        if (const auto object = FIND(handle, #PREFIX "CloseStream")) \
            object->CloseStream(stream); \
    } \
    extern "C" XDI_EXPORT void PREFIX##CloseStreamAll(unsigned long long handle, const QString &stream) \
    { \
        if (const auto object = FIND(handle, #PREFIX "CloseStreamAll")) \
            object->CloseStreamAll(stream); \
    } \
    extern "C" XDI_EXPORT int PREFIX##IsStreamOpened(unsigned long long handle, const QString &stream) \
    { \
        const auto object = FIND(handle, #PREFIX "IsStreamOpened"); \
        return object && object->IsStreamOpened(stream) ? 1 : 0; \
    }

// What every family with connections and streams has: its handler, connection and stream exports.
#define XDI_DECLARE_FAMILY_CORE_EXPORTS(PREFIX, KIND, FIND) \
    XDI_DECLARE_HANDLER_EXPORTS(PREFIX, KIND) \
    XDI_DECLARE_CONNECTION_EXPORTS(PREFIX, FIND) \
    XDI_DECLARE_STREAM_EXPORTS(PREFIX, FIND)

// Peer-to-peer forwarders: 0 or nothing for a null object.
#define XDI_DECLARE_P2P_EXPORTS(PREFIX, FIND) \
    extern "C" XDI_EXPORT int PREFIX##IsEnableP2P(unsigned long long handle) \
    { \
        const auto object = FIND(handle, #PREFIX "IsEnableP2P"); \
        return object && object->IsEnableP2P(); \
    } \
    extern "C" XDI_EXPORT void PREFIX##SetP2PInfo(unsigned long long handle, bool enable, QString peerId, \
                                                  QString suffix, QString address) \
    { \
        if (const auto object = FIND(handle, #PREFIX "SetP2PInfo")) \
            object->SetP2PInfo(enable, peerId, suffix, address); \
    }

// The DXAU login forwarder: nothing for a null object.
#define XDI_DECLARE_DXAU_EXPORTS(PREFIX, FIND) \
    extern "C" XDI_EXPORT void PREFIX##SetDXAULoginInfo(unsigned long long handle, QString id, QString password) \
    { \
        if (const auto object = FIND(handle, #PREFIX "SetDXAULoginInfo")) \
            object->SetDXAULoginInfo(id, password); \
    }

// The export family as every plug-in with one writes it; what a plug-in adds (OpenStreamEx,
// Locrly, ...) is its own. False, 0 or nothing for a null object.
#define XDI_DECLARE_EXPORT_FAMILY_EXPORTS(FIND) \
    XDI_DECLARE_FAMILY_CORE_EXPORTS(XDIEXPORT_, XDI_KIND_EXPORT, FIND) \
    XDI_DECLARE_P2P_EXPORTS(XDIEXPORT_, FIND) \
    XDI_DECLARE_DXAU_EXPORTS(XDIEXPORT_, FIND) \
    extern "C" XDI_EXPORT int XDIEXPORT_Start(unsigned long long handle, const QString &exportInfo) \
    { \
        const auto object = FIND(handle, "XDIEXPORT_Start"); \
        return object && object->Start(exportInfo); \
    } \
    extern "C" XDI_EXPORT void XDIEXPORT_Stop(unsigned long long handle) \
    { \
        if (const auto object = FIND(handle, "XDIEXPORT_Stop")) \
            object->Stop(); \
    } \
    extern "C" XDI_EXPORT int XDIEXPORT_IsStarted(unsigned long long handle) \
    { \
        const auto object = FIND(handle, "XDIEXPORT_IsStarted"); \
        return object && object->IsStarted(); \
    } \
    extern "C" XDI_EXPORT unsigned long long XDIEXPORT_CalcDataSize(unsigned long long handle, const QString &range) \
    { \
        const auto object = FIND(handle, "XDIEXPORT_CalcDataSize"); \
        return object ? (unsigned long long)object->CalcDataSize(range) : 0; \
    }

// The live family as both recorder plug-ins write it; relays, recording, Locrly's address,
// sound, logs and the rest differ between them and stay each plug-in's own. 0 or nothing for a
// null object.
#define XDI_DECLARE_LIVE_FAMILY_EXPORTS(FIND) \
    XDI_DECLARE_FAMILY_CORE_EXPORTS(XDILIVE_, XDI_KIND_LIVE, FIND) \
    XDI_DECLARE_PTZ_EXPORTS(XDILIVE_, FIND) \
    extern "C" XDI_EXPORT int XDILIVE_GetChannelStatus(unsigned long long handle, const QString &request, \
                                                       QString *answer) \
    { \
        const auto object = FIND(handle, "XDILIVE_GetChannelStatus"); \
        return object ? object->ChannelStatus(request, answer) : 0; \
    } \
    extern "C" XDI_EXPORT void XDILIVE_SetEventChannel(unsigned long long handle, unsigned long long channels) \
    { \
        if (const auto object = FIND(handle, "XDILIVE_SetEventChannel")) \
            object->SetEventChannel(channels); \
    } \
    extern "C" XDI_EXPORT int XDILIVE_IsSupportLocrly(unsigned long long handle) \
    { \
        const auto object = FIND(handle, "XDILIVE_IsSupportLocrly"); \
        return object && object->IsSupportLocrly(); \
    }

// The search family as both recorder plug-ins write it: playback controls, the event queries
// (QueryEventCount and QueryEvents answer 0 without asking) and the DXAU login; record status,
// overlaps, sizes, thumbnails and channel switches differ and stay each plug-in's own. False, 0
// or nothing for a null object.
#define XDI_DECLARE_SEARCH_FAMILY_EXPORTS(FIND) \
    XDI_DECLARE_FAMILY_CORE_EXPORTS(XDISEARCH_, XDI_KIND_SEARCH, FIND) \
    XDI_DECLARE_DXAU_EXPORTS(XDISEARCH_, FIND) \
    extern "C" XDI_EXPORT int XDISEARCH_SelectOverlappedSection(unsigned long long handle, const QString &section) \
    { \
        const auto object = FIND(handle, "XDISEARCH_SelectOverlappedSection"); \
        return object && object->SelectOverlappedSection(section); \
    } \
    extern "C" XDI_EXPORT void XDISEARCH_DoPlayback(unsigned long long handle, const QString &command) \
    { \
        if (const auto object = FIND(handle, "XDISEARCH_DoPlayback")) \
            object->DoPlayback(command); \
    } \
    extern "C" XDI_EXPORT void XDISEARCH_SetViewLayout(unsigned long long handle, int layout) \
    { \
        if (const auto object = FIND(handle, "XDISEARCH_SetViewLayout")) \
            object->SetViewLayout(layout); \
    } \
    extern "C" XDI_EXPORT void XDISEARCH_SetStreamType(unsigned long long handle, XDI_PLAYBACK_STREAM_TYPE type) \
    { \
        if (const auto object = FIND(handle, "XDISEARCH_SetStreamType")) \
            object->SetStreamType(type); \
    } \
    extern "C" XDI_EXPORT void XDISEARCH_SetChannelChange(unsigned long long handle, std::list<int> channels) \
    { \
        if (const auto object = FIND(handle, "XDISEARCH_SetChannelChange")) \
            object->SetChannelChange(channels); \
    } \
    extern "C" XDI_EXPORT int XDISEARCH_QueryEventCount(unsigned long long, const QString &) \
    { \
        return 0; \
    } \
    extern "C" XDI_EXPORT int XDISEARCH_QueryEvents(unsigned long long, const QString &, QString *) \
    { \
        return 0; \
    } \
    XDI_DECLARE_EVENT_QUERY_EXPORT(FIND, GetEventCount, int &) \
    XDI_DECLARE_EVENT_QUERY_EXPORT(FIND, GetEvents, QString &) \
    XDI_DECLARE_EVENT_QUERY_EXPORT(FIND, GetVAEventCount, int &) \
    XDI_DECLARE_EVENT_QUERY_EXPORT(FIND, GetVAEvents, QString &) \
    XDI_DECLARE_EVENT_QUERY_EXPORT(FIND, GetPosEventCount, int &) \
    XDI_DECLARE_EVENT_QUERY_EXPORT(FIND, GetPosEvents, QString &)

// One event query of the search family: the query text in, the count or the answer out.
#define XDI_DECLARE_EVENT_QUERY_EXPORT(FIND, NAME, OUT) \
    extern "C" XDI_EXPORT int XDISEARCH_##NAME(unsigned long long handle, const QString &query, OUT result) \
    { \
        const auto object = FIND(handle, "XDISEARCH_" #NAME); \
        return object && object->NAME(query, result); \
    }

/*
 * Fixes the C names and exact signatures of the search exports and derives a function pointer type
 * from each, so a caller's pointer types follow the declarations by themselves. Calls go in with
 * an object handle; what cannot be answered at once comes back through the registered handlers, as
 * messages or stream records. C linkage leaves the parameter types out of the symbol name, so a
 * plug-in built with another signature would still be found by name and then read its arguments
 * wrongly. A changed declaration therefore needs both sides rebuilt together.
 */
#pragma once

// The search and playback family of the plug-in interface (objects of kind 1), declared once
// for the plug-ins and the program's search adapter (see XDIEntryFunctions.h). Record
// arguments are the XML text of the records in XDIParams.h; truth values travel as int.

#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIInterfaceTypes.h"

#include <QDateTime>
#include <QString>

#include <list>

extern "C" {

// The linkage is C, but QString, QDateTime and std::list cross as C++ objects, so plug-in and
// program need a Qt and a standard library with the same binary layout.
XDI_EXPORT int XDISEARCH_Connect(unsigned long long handle, const QString &connection);
XDI_EXPORT void XDISEARCH_Disconnect(unsigned long long handle);
XDI_EXPORT int XDISEARCH_IsConnected(unsigned long long handle);
// Functions with C linkage cannot be overloaded, which is why the form with a channel list needs a
// name of its own.
XDI_EXPORT int XDISEARCH_OpenStream(unsigned long long handle, const QString &stream);
// Optional (no plug-in has it yet): the streams of several channels at once.
XDI_EXPORT int XDISEARCH_OpenStreamEx(unsigned long long handle, const QString &stream, std::list<int> channels);
XDI_EXPORT void XDISEARCH_CloseStream(unsigned long long handle, const QString &stream);
// Returns nothing, like XDISEARCH_CloseStream; a caller that needs the resulting state has to ask
// XDISEARCH_IsStreamOpened.
XDI_EXPORT void XDISEARCH_CloseStreamAll(unsigned long long handle, const QString &stream);
XDI_EXPORT int XDISEARCH_IsStreamOpened(unsigned long long handle, const QString &stream);
// Type 0 message handlers, type 1 stream handlers (XDI_SEARCH_HANDLER_TYPE).
XDI_EXPORT void XDISEARCH_RegisterHandler(unsigned long long handle, int type, void *handler, void *context);
// Takes the same type, handler and context as XDISEARCH_RegisterHandler. Both pointers are
// untyped, so the compiler cannot notice a handler passed with the wrong type number.
XDI_EXPORT void XDISEARCH_UnregisterHandler(unsigned long long handle, int type, void *handler, void *context);
// One call names one type: clearing message and stream handlers takes two calls, one with 0 and
// one with 1.
XDI_EXPORT void XDISEARCH_UnregisterAllHandlers(unsigned long long handle, int type);
XDI_EXPORT int XDISEARCH_GetRecordStatus(unsigned long long handle, const QString &request, QString *answer);
XDI_EXPORT int XDISEARCH_GetOverlappedInfo(unsigned long long handle, const QString &request, QString *answer);
XDI_EXPORT int XDISEARCH_SelectOverlappedSection(unsigned long long handle, const QString &section);
XDI_EXPORT void XDISEARCH_DoPlayback(unsigned long long handle, const QString &command);
// There is no output parameter, so the int is the only way back for the count;
// XDISEARCH_GetEventCount returns an int and fills `count` separately.
XDI_EXPORT int XDISEARCH_QueryEventCount(unsigned long long handle, const QString &query);
XDI_EXPORT int XDISEARCH_QueryEvents(unsigned long long handle, const QString &query, QString *answer);
// 64 bits wide because an export can pass the 32-bit limit: 5 GiB is 5368709120 bytes, above
// 4294967295. Being unsigned, the result has no negative value to signal an error.
XDI_EXPORT unsigned long long XDISEARCH_CalcExportDataSize(unsigned long long handle, const QString &range);
XDI_EXPORT int XDISEARCH_GetEventCount(unsigned long long handle, const QString &query, int &count);
XDI_EXPORT int XDISEARCH_GetEvents(unsigned long long handle, const QString &query, QString &answer);
// The position and VA pairs have the same signatures as XDISEARCH_GetEventCount and
// XDISEARCH_GetEvents, so their pointer types are identical too. A pointer stored under the wrong
// one of these names still compiles.
XDI_EXPORT int XDISEARCH_GetPosEventCount(unsigned long long handle, const QString &query, int &count);
XDI_EXPORT int XDISEARCH_GetPosEvents(unsigned long long handle, const QString &query, QString &answer);
XDI_EXPORT int XDISEARCH_GetVAEventCount(unsigned long long handle, const QString &query, int &count);
XDI_EXPORT int XDISEARCH_GetVAEvents(unsigned long long handle, const QString &query, QString &answer);
// The picture arrives later as a stream record of data kind 32.
XDI_EXPORT int XDISEARCH_GetThumbnail(unsigned long long handle, int channel, QDateTime time, unsigned long long a,
                                      int b);
XDI_EXPORT void XDISEARCH_SetViewLayout(unsigned long long handle, int layout);
// The enumeration is passed by value, so its underlying type and numbering belong to the binary
// interface.
XDI_EXPORT void XDISEARCH_SetStreamType(unsigned long long handle, XDI_PLAYBACK_STREAM_TYPE type);
XDI_EXPORT int XDISEARCH_IsSupportLocrly(unsigned long long handle);
// `enable` is a real bool here, not an int as for the truth values returned.
XDI_EXPORT void XDISEARCH_SetSupportLocrly(unsigned long long handle, bool enable, const QString &a, const QString &b,
                                           const QString &c);
XDI_EXPORT int XDISEARCH_GetLocrlyAddress(unsigned long long handle, QString &address);
XDI_EXPORT int XDISEARCH_IsEnableP2P(unsigned long long handle);
// Takes its strings by value, unlike XDISEARCH_SetSupportLocrly, so the two pointer types are not
// interchangeable.
XDI_EXPORT void XDISEARCH_SetP2PInfo(unsigned long long handle, bool enable, QString a, QString b, QString c);
// The list is passed by value: the callee works on its own copy, and later changes to the caller's
// list do not reach it.
XDI_EXPORT void XDISEARCH_SetChannelChange(unsigned long long handle, std::list<int> channels);
XDI_EXPORT int XDISEARCH_SetChannelEnable(unsigned long long handle, int channel);
XDI_EXPORT int XDISEARCH_SetChannelDisable(unsigned long long handle, int channel);
// Both strings have one type, so swapped arguments compile; the id goes first.
XDI_EXPORT void XDISEARCH_SetDXAULoginInfo(unsigned long long handle, QString id, QString password);

} // extern "C"

using XDISEARCH_Connect_t = decltype(&XDISEARCH_Connect);
using XDISEARCH_Disconnect_t = decltype(&XDISEARCH_Disconnect);
using XDISEARCH_IsConnected_t = decltype(&XDISEARCH_IsConnected);
using XDISEARCH_OpenStream_t = decltype(&XDISEARCH_OpenStream);
using XDISEARCH_OpenStreamEx_t = decltype(&XDISEARCH_OpenStreamEx);
using XDISEARCH_CloseStream_t = decltype(&XDISEARCH_CloseStream);
using XDISEARCH_CloseStreamAll_t = decltype(&XDISEARCH_CloseStreamAll);
using XDISEARCH_IsStreamOpened_t = decltype(&XDISEARCH_IsStreamOpened);
using XDISEARCH_RegisterHandler_t = decltype(&XDISEARCH_RegisterHandler);
using XDISEARCH_UnregisterHandler_t = decltype(&XDISEARCH_UnregisterHandler);
using XDISEARCH_UnregisterAllHandlers_t = decltype(&XDISEARCH_UnregisterAllHandlers);
using XDISEARCH_GetRecordStatus_t = decltype(&XDISEARCH_GetRecordStatus);
using XDISEARCH_GetOverlappedInfo_t = decltype(&XDISEARCH_GetOverlappedInfo);
using XDISEARCH_SelectOverlappedSection_t = decltype(&XDISEARCH_SelectOverlappedSection);
using XDISEARCH_DoPlayback_t = decltype(&XDISEARCH_DoPlayback);
using XDISEARCH_QueryEventCount_t = decltype(&XDISEARCH_QueryEventCount);
using XDISEARCH_QueryEvents_t = decltype(&XDISEARCH_QueryEvents);
using XDISEARCH_CalcExportDataSize_t = decltype(&XDISEARCH_CalcExportDataSize);
using XDISEARCH_GetEventCount_t = decltype(&XDISEARCH_GetEventCount);
using XDISEARCH_GetEvents_t = decltype(&XDISEARCH_GetEvents);
using XDISEARCH_GetPosEventCount_t = decltype(&XDISEARCH_GetPosEventCount);
using XDISEARCH_GetPosEvents_t = decltype(&XDISEARCH_GetPosEvents);
using XDISEARCH_GetVAEventCount_t = decltype(&XDISEARCH_GetVAEventCount);
using XDISEARCH_GetVAEvents_t = decltype(&XDISEARCH_GetVAEvents);
using XDISEARCH_GetThumbnail_t = decltype(&XDISEARCH_GetThumbnail);
using XDISEARCH_SetViewLayout_t = decltype(&XDISEARCH_SetViewLayout);
using XDISEARCH_SetStreamType_t = decltype(&XDISEARCH_SetStreamType);
using XDISEARCH_IsSupportLocrly_t = decltype(&XDISEARCH_IsSupportLocrly);
using XDISEARCH_SetSupportLocrly_t = decltype(&XDISEARCH_SetSupportLocrly);
using XDISEARCH_GetLocrlyAddress_t = decltype(&XDISEARCH_GetLocrlyAddress);
using XDISEARCH_IsEnableP2P_t = decltype(&XDISEARCH_IsEnableP2P);
using XDISEARCH_SetP2PInfo_t = decltype(&XDISEARCH_SetP2PInfo);
using XDISEARCH_SetChannelChange_t = decltype(&XDISEARCH_SetChannelChange);
using XDISEARCH_SetChannelEnable_t = decltype(&XDISEARCH_SetChannelEnable);
using XDISEARCH_SetChannelDisable_t = decltype(&XDISEARCH_SetChannelDisable);
using XDISEARCH_SetDXAULoginInfo_t = decltype(&XDISEARCH_SetDXAULoginInfo);

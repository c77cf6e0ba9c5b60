#pragma once

// The export family of the plug-in interface (objects of kind 3), declared once for the
// plug-ins and the program's export adapter (see XDIEntryFunctions.h). Record arguments are
// the XML text of the records in XDIParams.h; truth values travel as int.

#include "Framework/XDIEntryFunctions.h"

#include <QString>

#include <list>

extern "C" {

XDI_EXPORT int XDIEXPORT_Connect(unsigned long long handle, const QString &connection);
XDI_EXPORT void XDIEXPORT_Disconnect(unsigned long long handle);
XDI_EXPORT int XDIEXPORT_IsConnected(unsigned long long handle);
XDI_EXPORT int XDIEXPORT_OpenStream(unsigned long long handle, const QString &stream);
XDI_EXPORT int XDIEXPORT_OpenStreamEx(unsigned long long handle, const QString &stream, std::list<int> channels);
XDI_EXPORT void XDIEXPORT_CloseStream(unsigned long long handle, const QString &stream);
XDI_EXPORT void XDIEXPORT_CloseStreamAll(unsigned long long handle, const QString &stream);
XDI_EXPORT int XDIEXPORT_IsStreamOpened(unsigned long long handle, const QString &stream);
// Type 0 message handlers, type 1 stream handlers (XDI_EXPORT_HANDLER_TYPE).
XDI_EXPORT void XDIEXPORT_RegisterHandler(unsigned long long handle, int type, void *handler, void *context);
XDI_EXPORT void XDIEXPORT_UnregisterHandler(unsigned long long handle, int type, void *handler, void *context);
XDI_EXPORT void XDIEXPORT_UnregisterAllHandlers(unsigned long long handle, int type);
XDI_EXPORT int XDIEXPORT_Start(unsigned long long handle, const QString &exportInfo);
XDI_EXPORT void XDIEXPORT_Stop(unsigned long long handle);
XDI_EXPORT int XDIEXPORT_IsStarted(unsigned long long handle);
XDI_EXPORT unsigned long long XDIEXPORT_CalcDataSize(unsigned long long handle, const QString &range);
XDI_EXPORT unsigned long long XDIEXPORT_CalcExportDataSize(unsigned long long handle, const QString &range);
XDI_EXPORT int XDIEXPORT_IsSupportLocrly(unsigned long long handle);
XDI_EXPORT void XDIEXPORT_SetSupportLocrly(unsigned long long handle, int enable, const QString &a, const QString &b,
                                           const QString &c);
XDI_EXPORT int XDIEXPORT_GetLocrlyAddress(unsigned long long handle, QString &address);
XDI_EXPORT int XDIEXPORT_IsEnableP2P(unsigned long long handle);
XDI_EXPORT void XDIEXPORT_SetP2PInfo(unsigned long long handle, bool enable, QString a, QString b, QString c);
XDI_EXPORT void XDIEXPORT_SetDXAULoginInfo(unsigned long long handle, QString id, QString password);

} // extern "C"

using XDIEXPORT_Connect_t = decltype(&XDIEXPORT_Connect);
using XDIEXPORT_Disconnect_t = decltype(&XDIEXPORT_Disconnect);
using XDIEXPORT_IsConnected_t = decltype(&XDIEXPORT_IsConnected);
using XDIEXPORT_OpenStream_t = decltype(&XDIEXPORT_OpenStream);
using XDIEXPORT_OpenStreamEx_t = decltype(&XDIEXPORT_OpenStreamEx);
using XDIEXPORT_CloseStream_t = decltype(&XDIEXPORT_CloseStream);
using XDIEXPORT_CloseStreamAll_t = decltype(&XDIEXPORT_CloseStreamAll);
using XDIEXPORT_IsStreamOpened_t = decltype(&XDIEXPORT_IsStreamOpened);
using XDIEXPORT_RegisterHandler_t = decltype(&XDIEXPORT_RegisterHandler);
using XDIEXPORT_UnregisterHandler_t = decltype(&XDIEXPORT_UnregisterHandler);
using XDIEXPORT_UnregisterAllHandlers_t = decltype(&XDIEXPORT_UnregisterAllHandlers);
using XDIEXPORT_Start_t = decltype(&XDIEXPORT_Start);
using XDIEXPORT_Stop_t = decltype(&XDIEXPORT_Stop);
using XDIEXPORT_IsStarted_t = decltype(&XDIEXPORT_IsStarted);
using XDIEXPORT_CalcDataSize_t = decltype(&XDIEXPORT_CalcDataSize);
using XDIEXPORT_CalcExportDataSize_t = decltype(&XDIEXPORT_CalcExportDataSize);
using XDIEXPORT_IsSupportLocrly_t = decltype(&XDIEXPORT_IsSupportLocrly);
using XDIEXPORT_SetSupportLocrly_t = decltype(&XDIEXPORT_SetSupportLocrly);
using XDIEXPORT_GetLocrlyAddress_t = decltype(&XDIEXPORT_GetLocrlyAddress);
using XDIEXPORT_IsEnableP2P_t = decltype(&XDIEXPORT_IsEnableP2P);
using XDIEXPORT_SetP2PInfo_t = decltype(&XDIEXPORT_SetP2PInfo);
using XDIEXPORT_SetDXAULoginInfo_t = decltype(&XDIEXPORT_SetDXAULoginInfo);

/*
 * Declares the C exports through which the program connects a setup object, opens its setup and
 * starts a firmware upgrade, with a function pointer type derived from each declaration. Each call
 * names its object by handle, and handlers are registered per type.
 */
#pragma once

// The setup family of the plug-in interface (objects of kind 4), declared once for the
// plug-ins and the program's setup adapter (see XDIEntryFunctions.h). Truth values travel as
// int.

#include "Framework/XDIEntryFunctions.h"

#include <QString>

// A forward declaration is enough for a pointer parameter and spares includers the widget headers.
class QWidget;

extern "C" {

XDI_EXPORT int XDISETUP_Connect(unsigned long long handle, const QString &connection);
// The connection in separate parts instead of one text; the 2 in the name is needed because C
// linkage allows no overloads.
XDI_EXPORT int XDISETUP_Connect2(unsigned long long handle, const QString &address, unsigned int port,
                                 const QString &user, const QString &password);
XDI_EXPORT void XDISETUP_Disconnect(unsigned long long handle);
XDI_EXPORT int XDISETUP_IsConnected(unsigned long long handle);
XDI_EXPORT int XDISETUP_ShowSetup(unsigned long long handle);
// Brings its own connection text, while XDISETUP_ShowSetup has only the handle to go by.
XDI_EXPORT int XDISETUP_OpenSetup(unsigned long long handle, const QString &connection);
XDI_EXPORT int XDISETUP_UpgradeFirmware(unsigned long long handle);
XDI_EXPORT int XDISETUP_UpgradeFirmware2(unsigned long long handle, QWidget *parent, unsigned int value,
                                         const QString &file);
// Type 0 message handlers, type 1 stream handlers (XDI_SETUP_HANDLER_TYPE).
XDI_EXPORT void XDISETUP_RegisterHandler(unsigned long long handle, int type, void *handler, void *context);
// Takes the same three values as the registration, so a caller must keep the context as well as
// the handler.
XDI_EXPORT void XDISETUP_UnregisterHandler(unsigned long long handle, int type, void *handler, void *context);
XDI_EXPORT void XDISETUP_UnregisterAllHandlers(unsigned long long handle, int type);

} // extern "C"

using XDISETUP_Connect_t = decltype(&XDISETUP_Connect);
using XDISETUP_Connect2_t = decltype(&XDISETUP_Connect2);
using XDISETUP_Disconnect_t = decltype(&XDISETUP_Disconnect);
using XDISETUP_IsConnected_t = decltype(&XDISETUP_IsConnected);
using XDISETUP_ShowSetup_t = decltype(&XDISETUP_ShowSetup);
using XDISETUP_OpenSetup_t = decltype(&XDISETUP_OpenSetup);
using XDISETUP_UpgradeFirmware_t = decltype(&XDISETUP_UpgradeFirmware);
using XDISETUP_UpgradeFirmware2_t = decltype(&XDISETUP_UpgradeFirmware2);
using XDISETUP_RegisterHandler_t = decltype(&XDISETUP_RegisterHandler);
using XDISETUP_UnregisterHandler_t = decltype(&XDISETUP_UnregisterHandler);
using XDISETUP_UnregisterAllHandlers_t = decltype(&XDISETUP_UnregisterAllHandlers);

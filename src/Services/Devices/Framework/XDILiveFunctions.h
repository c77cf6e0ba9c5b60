/*
 * Declares the C-linkage functions through which the program drives a live object in a plug-in,
 * and derives one pointer type from each of them. Calls cover the connection, its streams and
 * handlers, camera commands, settings, logs and channel layout, and results come back as return
 * values or through reference and pointer arguments. Since every _t alias is taken with decltype
 * from its declaration, a changed signature changes the pointer type with it and no second list of
 * signatures has to be kept in step. A new function needs its declaration inside the extern "C"
 * block and its alias below.
 */
#pragma once

// The live family of the plug-in interface (objects of kind 0), declared once for the plug-ins
// that define it and the program's live adapter that resolves it (see XDIEntryFunctions.h).
// The first argument is always the object's handle. Record arguments are the XML text of the
// records in XDIParams.h; truth values travel as int (0 or 1). A plug-in defines what it
// serves; the program treats a missing function as "not offered".

#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIInterfaceTypes.h"
#include "Framework/XDIRecords.h"

#include <QDateTime>
#include <QString>

#include <list>
#include <string>
#include <vector>

extern "C" {

// C linkage gives each function a plain symbol name without its parameter types. Two functions
// therefore cannot share a name, and a plug-in built against an older parameter list still
// resolves by name, so a signature can change only when the program and the plug-ins are rebuilt
// together. Qt and standard library types cross here as C++ objects, which also requires both
// sides to use compatible compilers, runtimes and Qt builds.
XDI_EXPORT int XDILIVE_Connect(unsigned long long handle, const QString &connection);
XDI_EXPORT void XDILIVE_Disconnect(unsigned long long handle);
XDI_EXPORT int XDILIVE_IsConnected(unsigned long long handle);
XDI_EXPORT int XDILIVE_OpenStream(unsigned long long handle, const QString &stream);
XDI_EXPORT void XDILIVE_CloseStream(unsigned long long handle, const QString &stream);
XDI_EXPORT void XDILIVE_CloseStreamAll(unsigned long long handle, const QString &stream);
XDI_EXPORT int XDILIVE_IsStreamOpened(unsigned long long handle, const QString &stream);
// Type 0 message handlers, type 1 stream handlers (XDI_LIVE_HANDLER_TYPE).
XDI_EXPORT void XDILIVE_RegisterHandler(unsigned long long handle, int type, void *handler, void *context);
// Takes the same four arguments as the registration. The handler travels as void *, so the
// compiler cannot check it against `type`: a stream handler passed with type 0 compiles without
// complaint.
XDI_EXPORT void XDILIVE_UnregisterHandler(unsigned long long handle, int type, void *handler, void *context);
XDI_EXPORT void XDILIVE_UnregisterAllHandlers(unsigned long long handle, int type);
// The record is passed as its base; CXDILiveCamera::DoPTZAction picks the real kind from
// actionType and checks m_size first, so the caller must fill in both before the call.
XDI_EXPORT int XDILIVE_DoPTZAction(unsigned long long handle, _XDIPTZBASE *action);
// Nothing is returned for the batch as a whole. With CXDILiveCamera the outcome of each action is
// found in the result field of its own record afterwards.
XDI_EXPORT void XDILIVE_DoPTZActions(unsigned long long handle, _XDIPTZACTIONS *actions);
// Stores instead of moving: CXDILiveCamera::SetPTZAction passes on preset records only, and any
// other kind gets 0.
XDI_EXPORT int XDILIVE_SetPTZAction(unsigned long long handle, _XDIPTZBASE *action);
XDI_EXPORT int XDILIVE_ToggleRelay(unsigned long long handle, const QString &relay);
// The answer's length in characters, 0 when nothing was answered.
XDI_EXPORT int XDILIVE_GetChannelStatus(unsigned long long handle, const QString &request, QString *answer);
// A zero-terminated UCS-4 text owned by the plug-in, or null.
XDI_EXPORT unsigned int *XDILIVE_GetStreamName(unsigned long long handle, unsigned long long channel);
XDI_EXPORT int XDILIVE_ToggleManualRecording(unsigned long long handle, const QString &recording);
// 0 for a view of one to four tiles, 1 for any other.
XDI_EXPORT void XDILIVE_SetViewLayout(unsigned long long handle, int largeLayout);
// The enum crosses the boundary by value, so its numbering and its underlying type are part of the
// interface.
XDI_EXPORT void XDILIVE_SetStreamType(unsigned long long handle, XDI_LIVE_STREAM_TYPE type);
XDI_EXPORT void XDILIVE_SetEventChannel(unsigned long long handle, unsigned long long channels);
XDI_EXPORT int XDILIVE_IsSupportLocrly(unsigned long long handle);
XDI_EXPORT void XDILIVE_SetSupportLocrly(unsigned long long handle, int enable, const QString &a, const QString &b,
                                         const QString &c);
XDI_EXPORT int XDILIVE_GetLocrlyAddress(unsigned long long handle, QString &address);
// The extent of `data` is known only from `length`, since a bare pointer carries no size.
XDI_EXPORT int XDILIVE_SetMicData(unsigned long long handle, char *data, int length);
XDI_EXPORT int XDILIVE_EnableAudioTwoWay(unsigned long long handle, int on);
// The three results come back through references, which cannot be null: the caller passes real
// variables even for answers it does not need.
XDI_EXPORT int XDILIVE_GetCameraConfig(unsigned long long handle, int channel, bool &a, QString &text, bool &b);
// The log lists take the first entry's index before the two times: (a, b, start, from, to,
// count, text) and (a, start, from, to, count, text).
XDI_EXPORT int XDILIVE_GetEventLogCount(unsigned long long handle, int first, int second, QDateTime from, QDateTime to,
                                        int pageSize);
// Takes the same two selectors and time range as XDILIVE_GetEventLogCount, but a start index and a
// count where that one takes a page size. Three int arguments stand side by side before the times,
// so swapping them is not caught by the compiler.
XDI_EXPORT int XDILIVE_GetEventLog(unsigned long long handle, int first, int second, int start, QDateTime from,
                                   QDateTime to, int count, QString &result);
XDI_EXPORT int XDILIVE_GetSystemLogCount(unsigned long long handle, int filter, QDateTime from, QDateTime to,
                                         int pageSize);
XDI_EXPORT int XDILIVE_GetSystemLog(unsigned long long handle, int filter, int start, QDateTime from, QDateTime to,
                                    int count, QString &result);
XDI_EXPORT int XDILIVE_IsEnableP2P(unsigned long long handle);
XDI_EXPORT void XDILIVE_SetP2PInfo(unsigned long long handle, bool enable, QString a, QString b, QString c);
XDI_EXPORT int XDILIVE_SetChannel(unsigned long long handle, int channel, bool shown, bool secondStream, bool apply);
XDI_EXPORT int XDILIVE_RemoveChannel(unsigned long long handle, int channel);
XDI_EXPORT int XDILIVE_RemoveAllChannel(unsigned long long handle);
// The meaning of the five numbers is not carried by their types; they are plain ints that go along
// with `command`, and their order is all that tells them apart.
XDI_EXPORT int XDILIVE_SetDivisionControl(unsigned long long handle, XDI_CMD_DIVISON_CTRL command, int a, int b, int c,
                                          int d, int e, const std::vector<unsigned int> &values);
XDI_EXPORT int XDILIVE_SetChannelConfig(unsigned long long handle, unsigned short a,
                                        const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int b, int c, int d);
// The vector belongs to the caller but grows inside the plug-in, so memory allocated on one side
// may be released on the other. Both sides must share the same heap and the same layout of
// _XDI_PATH.
XDI_EXPORT int XDILIVE_GetPath(unsigned long long handle, const std::string &key, std::vector<_XDI_PATH> &path);
XDI_EXPORT int XDILIVE_GetSatelliteState(unsigned long long handle, _XDI_SATELLITE_STATE &state);
XDI_EXPORT int XDILIVE_GetAlarmCount(unsigned long long handle, int &inputs, int &outputs);
XDI_EXPORT int XDILIVE_RequestVCAMeta(unsigned long long handle, int a, int b);
// The list is passed by value, so the plug-in works on its own copy and the caller's list stays as
// it was.
XDI_EXPORT void XDILIVE_Pause(unsigned long long handle, std::list<int> channels);
XDI_EXPORT void XDILIVE_Resume(unsigned long long handle, std::list<int> channels);
// As with the PTZ actions, CXDILiveCamera both returns the outcome and stores it in the record's
// result field.
XDI_EXPORT int XDILIVE_DoManualTrigger(unsigned long long handle, _XDITRIGGERBASE *trigger);

} // extern "C"

using XDILIVE_Connect_t = decltype(&XDILIVE_Connect);
using XDILIVE_Disconnect_t = decltype(&XDILIVE_Disconnect);
using XDILIVE_IsConnected_t = decltype(&XDILIVE_IsConnected);
using XDILIVE_OpenStream_t = decltype(&XDILIVE_OpenStream);
using XDILIVE_CloseStream_t = decltype(&XDILIVE_CloseStream);
using XDILIVE_CloseStreamAll_t = decltype(&XDILIVE_CloseStreamAll);
using XDILIVE_IsStreamOpened_t = decltype(&XDILIVE_IsStreamOpened);
using XDILIVE_RegisterHandler_t = decltype(&XDILIVE_RegisterHandler);
using XDILIVE_UnregisterHandler_t = decltype(&XDILIVE_UnregisterHandler);
using XDILIVE_UnregisterAllHandlers_t = decltype(&XDILIVE_UnregisterAllHandlers);
using XDILIVE_DoPTZAction_t = decltype(&XDILIVE_DoPTZAction);
using XDILIVE_DoPTZActions_t = decltype(&XDILIVE_DoPTZActions);
using XDILIVE_SetPTZAction_t = decltype(&XDILIVE_SetPTZAction);
using XDILIVE_ToggleRelay_t = decltype(&XDILIVE_ToggleRelay);
using XDILIVE_GetChannelStatus_t = decltype(&XDILIVE_GetChannelStatus);
using XDILIVE_GetStreamName_t = decltype(&XDILIVE_GetStreamName);
using XDILIVE_ToggleManualRecording_t = decltype(&XDILIVE_ToggleManualRecording);
using XDILIVE_SetViewLayout_t = decltype(&XDILIVE_SetViewLayout);
using XDILIVE_SetStreamType_t = decltype(&XDILIVE_SetStreamType);
using XDILIVE_SetEventChannel_t = decltype(&XDILIVE_SetEventChannel);
using XDILIVE_IsSupportLocrly_t = decltype(&XDILIVE_IsSupportLocrly);
using XDILIVE_SetSupportLocrly_t = decltype(&XDILIVE_SetSupportLocrly);
using XDILIVE_GetLocrlyAddress_t = decltype(&XDILIVE_GetLocrlyAddress);
using XDILIVE_SetMicData_t = decltype(&XDILIVE_SetMicData);
using XDILIVE_EnableAudioTwoWay_t = decltype(&XDILIVE_EnableAudioTwoWay);
using XDILIVE_GetCameraConfig_t = decltype(&XDILIVE_GetCameraConfig);
using XDILIVE_GetEventLogCount_t = decltype(&XDILIVE_GetEventLogCount);
using XDILIVE_GetEventLog_t = decltype(&XDILIVE_GetEventLog);
using XDILIVE_GetSystemLogCount_t = decltype(&XDILIVE_GetSystemLogCount);
using XDILIVE_GetSystemLog_t = decltype(&XDILIVE_GetSystemLog);
using XDILIVE_IsEnableP2P_t = decltype(&XDILIVE_IsEnableP2P);
using XDILIVE_SetP2PInfo_t = decltype(&XDILIVE_SetP2PInfo);
using XDILIVE_SetChannel_t = decltype(&XDILIVE_SetChannel);
using XDILIVE_RemoveChannel_t = decltype(&XDILIVE_RemoveChannel);
using XDILIVE_RemoveAllChannel_t = decltype(&XDILIVE_RemoveAllChannel);
using XDILIVE_SetDivisionControl_t = decltype(&XDILIVE_SetDivisionControl);
using XDILIVE_SetChannelConfig_t = decltype(&XDILIVE_SetChannelConfig);
using XDILIVE_GetPath_t = decltype(&XDILIVE_GetPath);
using XDILIVE_GetSatelliteState_t = decltype(&XDILIVE_GetSatelliteState);
using XDILIVE_GetAlarmCount_t = decltype(&XDILIVE_GetAlarmCount);
using XDILIVE_RequestVCAMeta_t = decltype(&XDILIVE_RequestVCAMeta);
using XDILIVE_Pause_t = decltype(&XDILIVE_Pause);
using XDILIVE_Resume_t = decltype(&XDILIVE_Resume);
using XDILIVE_DoManualTrigger_t = decltype(&XDILIVE_DoManualTrigger);

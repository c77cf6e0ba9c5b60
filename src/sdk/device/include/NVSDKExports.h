#pragma once

// The device SDK's exported functions, as its users resolve them by name after loading
// libNVSDK.so at run time (nothing links against them). The handle comes first, the device id
// second; failure shows only as false, -1 or null. Key/value lists are the caller's: the SDK
// copies them (the first of repeated keys counts) and keeps nothing. A request payload is a
// byte array (array new) that belongs to the SDK from the call on, whatever the result. The
// function objects are copied; the caller's may go after the call.
#include "KeyToValues.h"

#include <functional>

class clsNVSDK;

#ifndef NVSDK_EXPORT
#define NVSDK_EXPORT __attribute__((visibility("default")))
#endif

using NVSDKResponseFunction = std::function<void(_KeyToValues &, void *)>;
using NVSDKNoticeFunction = std::function<void(_KeyToValues &)>;

extern "C" {

NVSDK_EXPORT clsNVSDK *CreateSDK();
// 0 threads: the hardware's count, at least 2. Null when the handle cannot be made.
NVSDK_EXPORT clsNVSDK *CreateSDKEx(int thread_count);
// Always true; a null handle does nothing. The last call on a handle.
NVSDK_EXPORT bool DeleteSDK(clsNVSDK *handle);
// The new device's id (0, 1, ..., never given twice), or -1.
NVSDK_EXPORT int CreateDevice(clsNVSDK *handle, _KeyToValues *connection);
NVSDK_EXPORT bool DeleteDevice(clsNVSDK *handle, int id);
NVSDK_EXPORT void SetResponseFunction(clsNVSDK *handle, int id, const NVSDKResponseFunction &function, void *user_data);
// True when queued; the payload is the SDK's in every case.
NVSDK_EXPORT bool RequestCmd(clsNVSDK *handle, int id, _KeyToValues *request, void *payload, void *extra);
// Empty text clears the session; null changes nothing.
NVSDK_EXPORT void SetDeviceSessionID(clsNVSDK *handle, int id, const char *session_id);
NVSDK_EXPORT void SetConnectNotify(clsNVSDK *handle, int id, const NVSDKNoticeFunction &function);
NVSDK_EXPORT void SetDisconnectNotify(clsNVSDK *handle, int id, const NVSDKNoticeFunction &function);
// Before the first CreateDevice: 0 raw packets, 1 typed requests and converted answers.
NVSDK_EXPORT void SetSDKType(clsNVSDK *handle, int type);
// "0.0.1.0", the network library's own text; null for a null handle.
NVSDK_EXPORT const char *GetSDKVersion(clsNVSDK *handle);

} // extern "C"

using CreateSDK_t = decltype(&CreateSDK);
using CreateSDKEx_t = decltype(&CreateSDKEx);
using DeleteSDK_t = decltype(&DeleteSDK);
using CreateDevice_t = decltype(&CreateDevice);
using DeleteDevice_t = decltype(&DeleteDevice);
using SetResponseFunction_t = decltype(&SetResponseFunction);
using RequestCmd_t = decltype(&RequestCmd);
using SetDeviceSessionID_t = decltype(&SetDeviceSessionID);
using SetConnectNotify_t = decltype(&SetConnectNotify);
using SetDisconnectNotify_t = decltype(&SetDisconnectNotify);
using SetSDKType_t = decltype(&SetSDKType);
using GetSDKVersion_t = decltype(&GetSDKVersion);

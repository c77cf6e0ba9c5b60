#pragma once

// The device SDK as this plug-in reaches it: libNVSDK.so, loaded at run time by absolute path
// from the folder this plug-in was loaded from (never through the library search path, which
// could hand us another copy), its handle functions resolved by name, and one SDK handle for the
// process. Nothing is unloaded or deleted before the process ends: devices and their network
// threads may still run callbacks into this plug-in.
#include "NVSDKExports.h"

#include <QString>

// True when the SDK is loaded and its handle exists; later calls answer at once.
bool InitDorozeSDK();
// Where InitDorozeSDK looks for the library (the plug-in's own folder).
QString DorozeSDKPath();

// Set once under the binding's lock before InitDorozeSDK returns true, only read after that.
// A function that did not resolve stays null; callers test what they call.
extern clsNVSDK *g_handleSDK;
extern CreateSDK_t g_pfnCreateSDK;
extern CreateSDKEx_t g_pfnCreateSDKEx;
extern DeleteSDK_t g_pfnDeleteSDK;
extern CreateDevice_t g_pfnCreateDevice;
extern DeleteDevice_t g_pfnDeleteDevice;
extern SetResponseFunction_t g_pfnSetResponseFunction;
extern RequestCmd_t g_pfnRequestCmd;
extern SetDeviceSessionID_t g_pfnSetDeviceSessionID;
extern SetConnectNotify_t g_pfnSetConnectNotify;
extern SetDisconnectNotify_t g_pfnSetDisconnectNotify;
extern SetSDKType_t g_pfnSetSDKType;

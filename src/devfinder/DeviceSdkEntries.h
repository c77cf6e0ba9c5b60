#pragma once

// The six entry points of the device SDK (libNVSDK) that the SDK searcher resolves by name: the
// SDK's own declarations, so that a changed export fails the build here instead of a call.
//
// The contract the searcher relies on: the key/value lists are the caller's (copied); a request
// payload is an array-new byte array that belongs to the SDK from the call on, refused or not.
// The SDK answers raw packets (its default type): an answer carries "COMMAND", "DEVICE_ID",
// "RESULT" and "SDK_TYPE" but no "PKT_SIZE"; its data is the network library's, valid during the
// call only, and holds the whole packet (the 36-byte header and the body length its 32-bit word
// at 4 gives) or, for discovery, a datagram the SDK checked to hold at least 580 bytes. A failed
// answer may come without data.
#include "sdk/device/include/NVSDKExports.h"

namespace DeviceSdk {

using ResponseFunction = NVSDKResponseFunction;

using CreateSDKEx = CreateSDKEx_t;
using DeleteSDK = DeleteSDK_t;
using CreateDevice = CreateDevice_t;
using DeleteDevice = DeleteDevice_t;
using SetResponseFunction = SetResponseFunction_t;
using RequestCmd = RequestCmd_t;

} // namespace DeviceSdk

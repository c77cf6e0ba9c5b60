#pragma once

// The six entry points of the device SDK (libNVSDK) that the SDK searcher resolves by name. They
// have C linkage (resolved by QLibrary) and C++ argument types: the key/value list of the network
// SDK core and a std::function for answers.
#include "sdk/network/include/KeyToValues.h"

#include <cstdint>
#include <functional>

namespace DeviceSdk {

// Called on the SDK's network threads with the answer's keys ("COMMAND", "DEVICE_ID", "RESULT",
// and "PKT_SIZE", the bytes `answer` holds) and the answer as received, valid during the call.
using ResponseFunction = std::function<void(_KeyToValues &, void *)>;

using CreateSDKEx = void *(*)(uint32_t threads);
using DeleteSDK = int (*)(void *sdk);
using CreateDevice = int (*)(void *sdk, _KeyToValues *connect);
using DeleteDevice = bool (*)(void *sdk, int id);
using SetResponseFunction = void (*)(void *sdk, int id, ResponseFunction function, void *userData);
// `payload` is an array made with new[], which the SDK frees.
using RequestCmd = bool (*)(void *sdk, int id, _KeyToValues *request, char *payload, void *extra);

} // namespace DeviceSdk

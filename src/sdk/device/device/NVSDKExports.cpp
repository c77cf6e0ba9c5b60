#include "NVSDKExports.h"

#include "Converters.h"
#include "NVSDK.h"

#include <new>

namespace {

// The first occurrence of a key counts; keys compare byte for byte.
clsNVSDK::Settings toSettings(const _KeyToValues &list)
{
    clsNVSDK::Settings settings;
    for (int i = 0; i < list.useCount(); ++i) {
        const char *key = list.key(i);
        const char *value = list.value(i);
        if (key)
            settings.emplace(key, value ? value : "");
    }
    return settings;
}

} // namespace

// Nothing may throw across this boundary: a failure to allocate reads as the function's failure
// value, and a refused request still frees its payload.
extern "C" {

NVSDK_EXPORT clsNVSDK *CreateSDK()
{
    return CreateSDKEx(0);
}

NVSDK_EXPORT clsNVSDK *CreateSDKEx(int thread_count)
{
    try {
        return new clsNVSDK(thread_count > 0 ? unsigned(thread_count) : 0u);
    } catch (...) {
        return nullptr;
    }
}

NVSDK_EXPORT bool DeleteSDK(clsNVSDK *handle)
{
    delete handle;
    return true;
}

NVSDK_EXPORT int CreateDevice(clsNVSDK *handle, _KeyToValues *connection)
{
    if (!handle || !connection)
        return -1;
    try {
        return handle->CreateDevice(toSettings(*connection));
    } catch (...) {
        return -1;
    }
}

NVSDK_EXPORT bool DeleteDevice(clsNVSDK *handle, int id)
{
    if (!handle || id < 0)
        return false;
    try {
        return handle->DeleteDevice(id);
    } catch (...) {
        return false;
    }
}

NVSDK_EXPORT void SetResponseFunction(clsNVSDK *handle, int id, const NVSDKResponseFunction &function, void *user_data)
{
    if (!handle || !function)
        return;
    try {
        handle->SetResponseFunction(id, function, user_data);
    } catch (...) { }
}

NVSDK_EXPORT bool RequestCmd(clsNVSDK *handle, int id, _KeyToValues *request, void *payload, void *extra)
{
    if (!handle || !request) {
        cvt::delete_nv_pkt(payload);
        return false;
    }
    clsNVSDK::Settings settings;
    try {
        settings = toSettings(*request);
    } catch (...) {
        cvt::delete_nv_pkt(payload);
        return false;
    }
    try {
        // From here the handle frees a refused payload and the network library a queued one.
        return handle->RequestCmd(id, std::move(settings), payload, extra);
    } catch (...) {
        return false;
    }
}

NVSDK_EXPORT void SetDeviceSessionID(clsNVSDK *handle, int id, const char *session_id)
{
    if (!handle || !session_id)
        return;
    try {
        handle->SetDeviceSessionID(id, session_id);
    } catch (...) { }
}

NVSDK_EXPORT void SetConnectNotify(clsNVSDK *handle, int id, const NVSDKNoticeFunction &function)
{
    if (!handle || !function)
        return;
    try {
        handle->SetConnectNotify(id, function);
    } catch (...) { }
}

NVSDK_EXPORT void SetDisconnectNotify(clsNVSDK *handle, int id, const NVSDKNoticeFunction &function)
{
    if (!handle || !function)
        return;
    try {
        handle->SetDisconnectNotify(id, function);
    } catch (...) { }
}

NVSDK_EXPORT void SetSDKType(clsNVSDK *handle, int type)
{
    if (handle)
        handle->SetSDKType(_sdk_type(unsigned(type)));
}

NVSDK_EXPORT const char *GetSDKVersion(clsNVSDK *handle)
{
    return handle ? handle->GetSDKVersion() : nullptr;
}

} // extern "C"

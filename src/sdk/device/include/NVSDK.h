#pragma once

// The device SDK's handle: devices from connection settings, their answer, connect and disconnect
// receivers, raw and typed requests. One handle owns one network manager (with its I/O and sender
// threads) and one device table.
//
// Ownership at this boundary:
// - A request payload is a byte array allocated with array new; the caller gives it up with the
//   call, on every path (refused requests free it at once, queued ones after sending).
// - The data an answer receiver gets (the raw packet, or the converted record in style 1) stays the
//   network library's and is valid only during the call; no receiver frees it, a receiver copies
//   what it keeps.
// - Receivers run on the network library's threads; none may destroy the handle.
#include "KeyToValues.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class clsDeviceManager;
class clsDorozeNetworkMgrIF;
struct _st_req_frame_list;
struct apiRequestFrame_;

// How answers are delivered and which requests a device accepts (fixed per device at creation):
// 0 raw packets and raw requests, 1 converted records and typed requests, any other value raw
// packets and no request at all.
enum _sdk_type : uint32_t {
    SDK_TYPE_PKT = 0,
    SDK_TYPE_FUNC = 1,
};

// The device's login form selector, passed through to the login payload unchanged.
enum _login_type : uint32_t {
    LOGIN_TYPE_DEFAULT = 0,
};

class clsNVSDK
{
public:
    using ResponseFunction = std::function<void(_KeyToValues &, void *)>;
    using NoticeFunction = std::function<void(_KeyToValues &)>;
    using Settings = std::map<std::string, std::string>;

    // 0 threads: the processor's hardware concurrency, at least 2.
    explicit clsNVSDK(unsigned int thread_count);
    // Releases the devices and their connections, then stops the network threads. Not from a
    // receiver, and not while another thread is inside an operation of this handle.
    ~clsNVSDK();
    clsNVSDK(const clsNVSDK &) = delete;
    clsNVSDK &operator=(const clsNVSDK &) = delete;

    // The new device's id (0, 1, ... never reused), or -1 when its settings are refused.
    int CreateDevice(Settings settings);
    bool DeleteDevice(int id);
    void SetResponseFunction(int id, ResponseFunction function, void *user_data);
    void SetConnectNotify(int id, NoticeFunction function);
    void SetDisconnectNotify(int id, NoticeFunction function);
    // True when queued; the answer arrives through the response functions.
    bool RequestCmd(int id, Settings request, void *payload, void *extra);
    void SetDeviceSessionID(int id, const std::string &session_id);
    // Before the first CreateDevice: devices take the style when they are created.
    void SetSDKType(_sdk_type type);
    // The network library's static text; not to be freed.
    const char *GetSDKVersion();

    // Typed requests (accepted by devices created after SetSDKType(1)); true when queued.
    bool req_discovery(int id, unsigned int oem_code, unsigned int device_type);
    bool req_login(int id, const std::string &login_id, const std::string &password, _login_type type,
                   unsigned int value, bool flag);
    bool req_device_info(int id);
    bool req_media_info(int id);
    bool req_start_live_stream(int id, _st_req_frame_list *list);
    bool req_stop_live_stream(int id);
    bool req_pause_live_stream(int id, _st_req_frame_list *list);
    bool req_resume_live_stream(int id, _st_req_frame_list *list);
    bool req_change_live_stream(int id, _st_req_frame_list *list);
    bool req_start_play_stream(int id, _st_req_frame_list *list);
    bool req_stop_play_stream(int id);
    bool req_pause_play_stream(int id, _st_req_frame_list *list);
    bool req_resume_play_stream(int id, _st_req_frame_list *list);
    bool req_change_play_stream(int id, _st_req_frame_list *list);
    bool req_start_export_stream(int id, _st_req_frame_list *list);
    bool req_stop_export_stream(int id);
    bool req_pause_export_stream(int id, _st_req_frame_list *list);
    bool req_resume_export_stream(int id, _st_req_frame_list *list);
    bool req_change_export_stream(int id, _st_req_frame_list *list);

private:
    using FrameConverter = apiRequestFrame_ *(*)(_st_req_frame_list *);
    using StopConverter = apiRequestFrame_ *(*)();

    void init(unsigned int thread_count);
    bool frameRequest(int id, _st_req_frame_list *list, const char *mode, FrameConverter convert, bool startLive);
    bool frameStop(int id, const char *mode, StopConverter convert);

    clsDeviceManager *m_deviceManager = nullptr; // owned
    clsDorozeNetworkMgrIF *m_networkManager = nullptr; // owned, released with delete_network_mgr
    _sdk_type m_sdkType = SDK_TYPE_PKT;
};

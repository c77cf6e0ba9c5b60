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
struct _st_push_control;
struct _st_req_2way_audio;
struct _st_req_alarm_out_control;
struct _st_req_alert_confirm;
struct _st_req_backup_control;
struct _st_req_backup_data;
struct _st_req_backup_size;
struct _st_req_cam_config;
struct _st_req_cam_status;
struct _st_req_disk_info;
struct _st_req_event_list;
struct _st_req_event_trigger;
struct _st_req_live_event;
struct _st_req_meta_search;
struct _st_req_overlap_info;
struct _st_req_play_control;
struct _st_req_ptz_control;
struct _st_req_system_log;
struct _st_req_thumbnail;
struct _st_req_timeline;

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
    // The typed requests of one record each: the record stays the caller's.
    bool req_timeline(int id, _st_req_timeline *record);
    bool req_pb_start(int id, _st_req_play_control *record);
    bool req_pb_stop(int id, _st_req_play_control *record);
    bool req_pb_pause(int id, _st_req_play_control *record);
    bool req_pb_resume(int id, _st_req_play_control *record);
    bool req_pb_time_change(int id, _st_req_play_control *record);
    bool req_pb_dir_change(int id, _st_req_play_control *record);
    bool req_pb_speed_change(int id, _st_req_play_control *record);
    bool req_pb_media_change(int id, _st_req_play_control *record);
    bool req_pb_audio_on(int id, _st_req_play_control *record);
    bool req_pb_audio_off(int id, _st_req_play_control *record);
    bool req_pb_goto_first(int id, _st_req_play_control *record);
    bool req_pb_goto_last(int id, _st_req_play_control *record);
    bool req_pb_step_change(int id, _st_req_play_control *record);
    bool req_pb_preview(int id, _st_req_play_control *record);
    bool req_backup_size(int id, _st_req_backup_size *record);
    bool req_backup_control(int id, _st_req_backup_control *record);
    bool req_event_list(int id, _st_req_event_list *record);
    bool req_thumbnali_image(int id, _st_req_thumbnail *record);
    bool req_disk_info(int id, _st_req_disk_info *record);
    bool req_live_event(int id, _st_req_live_event *record);
    bool req_alarm_status(int id, bool on);
    bool req_record_status(int id, bool on);
    bool req_event_trigger(int id, _st_req_event_trigger *record);
    bool req_alarm_out_control(int id, _st_req_alarm_out_control *record);
    bool req_alert_confirm(int id, _st_req_alert_confirm *record);
    bool req_ptz_control(int id, _st_req_ptz_control *record);
    bool req_overlap_info(int id, _st_req_overlap_info *record);
    bool req_push_control(int id, _st_push_control *record);
    bool req_2way_audio(int id, _st_req_2way_audio *record);
    bool req_cam_status(int id, _st_req_cam_status *record);
    bool req_cam_config(int id, _st_req_cam_config *record);
    bool req_text_search(int id, _st_req_meta_search *record);
    bool req_va_event_search(int id, _st_req_meta_search *record);
    bool req_backup_data(int id, _st_req_backup_data *record);
    bool req_system_log(int id, _st_req_system_log *record);

private:
    // The common steps of a typed request: device, record, list, converted payload, send.
    template<class Record, class Payload>
    bool typedRequest(int id, unsigned int command, Record *record, Payload *(*convert)(Record *));
    using FrameConverter = apiRequestFrame_ *(*)(_st_req_frame_list *);
    using StopConverter = apiRequestFrame_ *(*)();

    void init(unsigned int thread_count);
    bool frameRequest(int id, _st_req_frame_list *list, const char *mode, FrameConverter convert, bool startLive);
    bool frameStop(int id, const char *mode, StopConverter convert);

    clsDeviceManager *m_deviceManager = nullptr; // owned
    clsDorozeNetworkMgrIF *m_networkManager = nullptr; // owned, released with delete_network_mgr
    _sdk_type m_sdkType = SDK_TYPE_PKT;
};

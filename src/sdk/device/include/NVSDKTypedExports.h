#pragma once
// The device SDK's typed request functions (exported beside NVSDKExports.h): one per device
// request, taking a typed record instead of a ready payload. Each answers false for a null
// handle, an unknown device, a null record or one it cannot convert, and a device not made in
// function style (SetSDKType(1) before CreateDevice); otherwise whether the request was queued.
// The record stays the caller's; the converted payload is the SDK's on every path.
#include "NVSDKExports.h"

#include <cstdint>

struct _st_push_control;
struct _st_req_frame_list;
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

extern "C" {
NVSDK_EXPORT bool req_discovery(clsNVSDK *handle, int id, unsigned int oem_code, unsigned int device_type);
NVSDK_EXPORT bool req_login(clsNVSDK *handle, int id, const char *login_id, const char *password, int login_type,
                            unsigned int value, bool flag);
NVSDK_EXPORT bool req_device_info(clsNVSDK *handle, int id);
NVSDK_EXPORT bool req_media_info(clsNVSDK *handle, int id);
NVSDK_EXPORT bool req_start_live_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_stop_live_stream(clsNVSDK *handle, int id);
NVSDK_EXPORT bool req_pause_live_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_resume_live_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_change_live_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_start_play_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_stop_play_stream(clsNVSDK *handle, int id);
NVSDK_EXPORT bool req_pause_play_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_resume_play_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_change_play_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_start_export_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_stop_export_stream(clsNVSDK *handle, int id);
NVSDK_EXPORT bool req_pause_export_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_resume_export_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_change_export_stream(clsNVSDK *handle, int id, _st_req_frame_list *list);
NVSDK_EXPORT bool req_timeline(clsNVSDK *handle, int id, _st_req_timeline *record);
NVSDK_EXPORT bool req_play_control_start(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_stop(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_pause(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_resume(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_time_change(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_dir_change(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_speed_change(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_media_change(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_audio_on(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_audio_off(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_goto_first(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_goto_last(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_step_change(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_play_control_preview(clsNVSDK *handle, int id, _st_req_play_control *record);
NVSDK_EXPORT bool req_backup_size(clsNVSDK *handle, int id, _st_req_backup_size *record);
NVSDK_EXPORT bool req_backup_control(clsNVSDK *handle, int id, _st_req_backup_control *record);
NVSDK_EXPORT bool req_event_list(clsNVSDK *handle, int id, _st_req_event_list *record);
NVSDK_EXPORT bool req_thumbnali_image(clsNVSDK *handle, int id, _st_req_thumbnail *record);
NVSDK_EXPORT bool req_disk_info(clsNVSDK *handle, int id, _st_req_disk_info *record);
NVSDK_EXPORT bool req_live_event(clsNVSDK *handle, int id, _st_req_live_event *record);
NVSDK_EXPORT bool req_alarm_status(clsNVSDK *handle, int id, int flag);
NVSDK_EXPORT bool req_record_status(clsNVSDK *handle, int id, int flag);
NVSDK_EXPORT bool req_event_trigger(clsNVSDK *handle, int id, _st_req_event_trigger *record);
NVSDK_EXPORT bool req_alarm_out_control(clsNVSDK *handle, int id, _st_req_alarm_out_control *record);
NVSDK_EXPORT bool req_alert_confirm(clsNVSDK *handle, int id, _st_req_alert_confirm *record);
NVSDK_EXPORT bool req_ptz_control(clsNVSDK *handle, int id, _st_req_ptz_control *record);
NVSDK_EXPORT bool req_overlap_info(clsNVSDK *handle, int id, _st_req_overlap_info *record);
NVSDK_EXPORT bool req_push_control(clsNVSDK *handle, int id, _st_push_control *record);
NVSDK_EXPORT bool req_2way_audio(clsNVSDK *handle, int id, _st_req_2way_audio *record);
NVSDK_EXPORT bool req_cam_status(clsNVSDK *handle, int id, _st_req_cam_status *record);
NVSDK_EXPORT bool req_cam_config(clsNVSDK *handle, int id, _st_req_cam_config *record);
NVSDK_EXPORT bool req_text_search(clsNVSDK *handle, int id, _st_req_meta_search *record);
NVSDK_EXPORT bool req_va_event_search(clsNVSDK *handle, int id, _st_req_meta_search *record);
} // extern "C"

using req_discovery_t = decltype(&req_discovery);
using req_login_t = decltype(&req_login);
using req_device_info_t = decltype(&req_device_info);
using req_media_info_t = decltype(&req_media_info);
using req_start_live_stream_t = decltype(&req_start_live_stream);
using req_stop_live_stream_t = decltype(&req_stop_live_stream);
using req_pause_live_stream_t = decltype(&req_pause_live_stream);
using req_resume_live_stream_t = decltype(&req_resume_live_stream);
using req_change_live_stream_t = decltype(&req_change_live_stream);
using req_start_play_stream_t = decltype(&req_start_play_stream);
using req_stop_play_stream_t = decltype(&req_stop_play_stream);
using req_pause_play_stream_t = decltype(&req_pause_play_stream);
using req_resume_play_stream_t = decltype(&req_resume_play_stream);
using req_change_play_stream_t = decltype(&req_change_play_stream);
using req_start_export_stream_t = decltype(&req_start_export_stream);
using req_stop_export_stream_t = decltype(&req_stop_export_stream);
using req_pause_export_stream_t = decltype(&req_pause_export_stream);
using req_resume_export_stream_t = decltype(&req_resume_export_stream);
using req_change_export_stream_t = decltype(&req_change_export_stream);
using req_timeline_t = decltype(&req_timeline);
using req_play_control_start_t = decltype(&req_play_control_start);
using req_play_control_stop_t = decltype(&req_play_control_stop);
using req_play_control_pause_t = decltype(&req_play_control_pause);
using req_play_control_resume_t = decltype(&req_play_control_resume);
using req_play_control_time_change_t = decltype(&req_play_control_time_change);
using req_play_control_dir_change_t = decltype(&req_play_control_dir_change);
using req_play_control_speed_change_t = decltype(&req_play_control_speed_change);
using req_play_control_media_change_t = decltype(&req_play_control_media_change);
using req_play_control_audio_on_t = decltype(&req_play_control_audio_on);
using req_play_control_audio_off_t = decltype(&req_play_control_audio_off);
using req_play_control_goto_first_t = decltype(&req_play_control_goto_first);
using req_play_control_goto_last_t = decltype(&req_play_control_goto_last);
using req_play_control_step_change_t = decltype(&req_play_control_step_change);
using req_play_control_preview_t = decltype(&req_play_control_preview);
using req_backup_size_t = decltype(&req_backup_size);
using req_backup_control_t = decltype(&req_backup_control);
using req_event_list_t = decltype(&req_event_list);
using req_thumbnali_image_t = decltype(&req_thumbnali_image);
using req_disk_info_t = decltype(&req_disk_info);
using req_live_event_t = decltype(&req_live_event);
using req_alarm_status_t = decltype(&req_alarm_status);
using req_record_status_t = decltype(&req_record_status);
using req_event_trigger_t = decltype(&req_event_trigger);
using req_alarm_out_control_t = decltype(&req_alarm_out_control);
using req_alert_confirm_t = decltype(&req_alert_confirm);
using req_ptz_control_t = decltype(&req_ptz_control);
using req_overlap_info_t = decltype(&req_overlap_info);
using req_push_control_t = decltype(&req_push_control);
using req_2way_audio_t = decltype(&req_2way_audio);
using req_cam_status_t = decltype(&req_cam_status);
using req_cam_config_t = decltype(&req_cam_config);
using req_text_search_t = decltype(&req_text_search);
using req_va_event_search_t = decltype(&req_va_event_search);

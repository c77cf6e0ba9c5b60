// The typed request functions: each tests the handle and forwards to the member of its name.
#include "NVSDKTypedExports.h"

#include "NVSDK.h"
#include "SdkRecords.h"

#include <string>

extern "C" {

NVSDK_EXPORT bool req_discovery(clsNVSDK *handle, int id, unsigned int oem_code, unsigned int device_type)
{
    return handle && handle->req_discovery(id, oem_code, device_type);
}

NVSDK_EXPORT bool req_login(clsNVSDK *handle, int id, const char *login_id, const char *password, int login_type,
                            unsigned int value, bool flag)
{
    return handle
        && handle->req_login(id, login_id ? std::string(login_id) : std::string(),
                             password ? std::string(password) : std::string(), _login_type(login_type), value, flag);
}

NVSDK_EXPORT bool req_device_info(clsNVSDK *handle, int id)
{
    return handle && handle->req_device_info(id);
}

NVSDK_EXPORT bool req_media_info(clsNVSDK *handle, int id)
{
    return handle && handle->req_media_info(id);
}

NVSDK_EXPORT bool req_start_live_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_start_live_stream(id, list);
}

NVSDK_EXPORT bool req_stop_live_stream(clsNVSDK *handle, int id)
{
    return handle && handle->req_stop_live_stream(id);
}

NVSDK_EXPORT bool req_pause_live_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_pause_live_stream(id, list);
}

NVSDK_EXPORT bool req_resume_live_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_resume_live_stream(id, list);
}

NVSDK_EXPORT bool req_change_live_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_change_live_stream(id, list);
}

NVSDK_EXPORT bool req_start_play_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_start_play_stream(id, list);
}

NVSDK_EXPORT bool req_stop_play_stream(clsNVSDK *handle, int id)
{
    return handle && handle->req_stop_play_stream(id);
}

NVSDK_EXPORT bool req_pause_play_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_pause_play_stream(id, list);
}

NVSDK_EXPORT bool req_resume_play_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_resume_play_stream(id, list);
}

NVSDK_EXPORT bool req_change_play_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_change_play_stream(id, list);
}

NVSDK_EXPORT bool req_start_export_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_start_export_stream(id, list);
}

NVSDK_EXPORT bool req_stop_export_stream(clsNVSDK *handle, int id)
{
    return handle && handle->req_stop_export_stream(id);
}

NVSDK_EXPORT bool req_pause_export_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_pause_export_stream(id, list);
}

NVSDK_EXPORT bool req_resume_export_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_resume_export_stream(id, list);
}

NVSDK_EXPORT bool req_change_export_stream(clsNVSDK *handle, int id, _st_req_frame_list *list)
{
    return handle && handle->req_change_export_stream(id, list);
}

NVSDK_EXPORT bool req_timeline(clsNVSDK *handle, int id, _st_req_timeline *record)
{
    return handle && handle->req_timeline(id, record);
}

NVSDK_EXPORT bool req_play_control_start(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_start(id, record);
}

NVSDK_EXPORT bool req_play_control_stop(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_stop(id, record);
}

NVSDK_EXPORT bool req_play_control_pause(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_pause(id, record);
}

NVSDK_EXPORT bool req_play_control_resume(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_resume(id, record);
}

NVSDK_EXPORT bool req_play_control_time_change(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_time_change(id, record);
}

NVSDK_EXPORT bool req_play_control_dir_change(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_dir_change(id, record);
}

NVSDK_EXPORT bool req_play_control_speed_change(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_speed_change(id, record);
}

NVSDK_EXPORT bool req_play_control_media_change(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_media_change(id, record);
}

NVSDK_EXPORT bool req_play_control_audio_on(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_audio_on(id, record);
}

NVSDK_EXPORT bool req_play_control_audio_off(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_audio_off(id, record);
}

NVSDK_EXPORT bool req_play_control_goto_first(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_goto_first(id, record);
}

NVSDK_EXPORT bool req_play_control_goto_last(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_goto_last(id, record);
}

NVSDK_EXPORT bool req_play_control_step_change(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_step_change(id, record);
}

NVSDK_EXPORT bool req_play_control_preview(clsNVSDK *handle, int id, _st_req_play_control *record)
{
    return handle && handle->req_pb_preview(id, record);
}

NVSDK_EXPORT bool req_backup_size(clsNVSDK *handle, int id, _st_req_backup_size *record)
{
    return handle && handle->req_backup_size(id, record);
}

NVSDK_EXPORT bool req_backup_control(clsNVSDK *handle, int id, _st_req_backup_control *record)
{
    return handle && handle->req_backup_control(id, record);
}

NVSDK_EXPORT bool req_event_list(clsNVSDK *handle, int id, _st_req_event_list *record)
{
    return handle && handle->req_event_list(id, record);
}

NVSDK_EXPORT bool req_thumbnali_image(clsNVSDK *handle, int id, _st_req_thumbnail *record)
{
    return handle && handle->req_thumbnali_image(id, record);
}

NVSDK_EXPORT bool req_disk_info(clsNVSDK *handle, int id, _st_req_disk_info *record)
{
    return handle && handle->req_disk_info(id, record);
}

NVSDK_EXPORT bool req_live_event(clsNVSDK *handle, int id, _st_req_live_event *record)
{
    return handle && handle->req_live_event(id, record);
}

NVSDK_EXPORT bool req_alarm_status(clsNVSDK *handle, int id, int flag)
{
    return handle && handle->req_alarm_status(id, (flag & 1) != 0);
}

NVSDK_EXPORT bool req_record_status(clsNVSDK *handle, int id, int flag)
{
    return handle && handle->req_record_status(id, (flag & 1) != 0);
}

NVSDK_EXPORT bool req_event_trigger(clsNVSDK *handle, int id, _st_req_event_trigger *record)
{
    return handle && handle->req_event_trigger(id, record);
}

NVSDK_EXPORT bool req_alarm_out_control(clsNVSDK *handle, int id, _st_req_alarm_out_control *record)
{
    return handle && handle->req_alarm_out_control(id, record);
}

NVSDK_EXPORT bool req_alert_confirm(clsNVSDK *handle, int id, _st_req_alert_confirm *record)
{
    return handle && handle->req_alert_confirm(id, record);
}

NVSDK_EXPORT bool req_ptz_control(clsNVSDK *handle, int id, _st_req_ptz_control *record)
{
    return handle && handle->req_ptz_control(id, record);
}

NVSDK_EXPORT bool req_overlap_info(clsNVSDK *handle, int id, _st_req_overlap_info *record)
{
    return handle && handle->req_overlap_info(id, record);
}

NVSDK_EXPORT bool req_push_control(clsNVSDK *handle, int id, _st_push_control *record)
{
    return handle && handle->req_push_control(id, record);
}

NVSDK_EXPORT bool req_2way_audio(clsNVSDK *handle, int id, _st_req_2way_audio *record)
{
    return handle && handle->req_2way_audio(id, record);
}

NVSDK_EXPORT bool req_cam_status(clsNVSDK *handle, int id, _st_req_cam_status *record)
{
    return handle && handle->req_cam_status(id, record);
}

NVSDK_EXPORT bool req_cam_config(clsNVSDK *handle, int id, _st_req_cam_config *record)
{
    return handle && handle->req_cam_config(id, record);
}

NVSDK_EXPORT bool req_text_search(clsNVSDK *handle, int id, _st_req_meta_search *record)
{
    return handle && handle->req_text_search(id, record);
}

NVSDK_EXPORT bool req_va_event_search(clsNVSDK *handle, int id, _st_req_meta_search *record)
{
    return handle && handle->req_va_event_search(id, record);
}

} // extern "C"

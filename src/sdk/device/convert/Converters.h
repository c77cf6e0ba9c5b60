#pragma once

// Typed request records into the protocol's request payloads (the bytes after the 36-byte packet
// header). Each converter allocates a fresh zero-filled payload that belongs to the caller (it goes
// with the request, and the device or the connection frees it), copies the record's fields
// unchanged and keeps nothing. A null record gives null, except `make_req_frame` (the bare head).
// A payload that would exceed what the receiving side takes gives null; a negative entry count is
// taken as no entries.
#include "Payloads.h"
#include "SdkRecords.h"

namespace cvt {

// 0x00500100: the bytes 00 01 50 00 that follow the two-way audio head.
extern const uint32_t g_audio_user_data;

namespace SdkToPacket {

apiRequestFrame_ *make_req_frame(_st_req_frame_list *list);
apiRequestFrame_ *live_start(_st_req_frame_list *list);
apiRequestFrame_ *live_stop();
apiRequestFrame_ *live_pause(_st_req_frame_list *list);
apiRequestFrame_ *live_resume(_st_req_frame_list *list);
apiRequestFrame_ *live_change(_st_req_frame_list *list);
apiRequestFrame_ *play_start(_st_req_frame_list *list);
apiRequestFrame_ *play_stop();
apiRequestFrame_ *play_pause(_st_req_frame_list *list);
apiRequestFrame_ *play_resume(_st_req_frame_list *list);
apiRequestFrame_ *play_change(_st_req_frame_list *list);
apiRequestFrame_ *export_start(_st_req_frame_list *list);
apiRequestFrame_ *export_stop();
apiRequestFrame_ *export_pause(_st_req_frame_list *list);
apiRequestFrame_ *export_resume(_st_req_frame_list *list);
apiRequestFrame_ *export_change(_st_req_frame_list *list);

apiRequestTimeLine_ *timeline(_st_req_timeline *record);

apiRequetPlaybackControl_ *pb_ctl_start(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_stop(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_pause(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_resume(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_time_change(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_dir_change(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_speed_change(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_media_change(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_audio_on(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_audio_off(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_goto_first(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_goto_last(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_step_change(_st_req_play_control *record);
apiRequetPlaybackControl_ *pb_ctl_preview(_st_req_play_control *record);

apiRequetBackupSize_ *backup_size(_st_req_backup_size *record);
apiRequestBackupControl_ *backup_control(_st_req_backup_control *record);
apiRequestBackupData_ *backup_data(_st_req_backup_data *record);
apiRequestEventList_ *event_list(_st_req_event_list *record);
apiRequestThumbnail_ *thumbnail(_st_req_thumbnail *record);
apiRequestSystemLog_ *system_log(_st_req_system_log *record);
apiRequestDiskInfo_ *disk_info(_st_req_disk_info *record);
apiRequestLiveEvent_ *live_event(_st_req_live_event *record);
apiRequestAlarmInOutStatus_ *alarm_status(bool on);
apiRequestRecordStatus_ *record_status(bool on);
apiRequestEventTrigger_ *event_trigger(_st_req_event_trigger *record);
apiRequestAlarmOutControl_ *alarm_out_ctl(_st_req_alarm_out_control *record);
apiRequestAlertConfirm_ *alert_confirm(_st_req_alert_confirm *record);
apiRequestPTZControl_ *ptz_ctl(_st_req_ptz_control *record);
apiRequestOverlapInfo_ *overlap_info(_st_req_overlap_info *record);
apiPushControl_ *push_control(_st_push_control *record);
apiRequestTwoWayAudio_ *twoway_audio(_st_req_2way_audio *record);
apiRequestCamStatus_ *cam_status(_st_req_cam_status *record);
apiRequestCamConfig_ *cam_config(_st_req_cam_config *record);
apiRequestMetaSearch_ *meta_search(_st_req_meta_search *record);

} // namespace SdkToPacket
} // namespace cvt

// The typed requests of the device SDK that take one record (or a flag): each converts its record
// into the protocol's payload and hands it to the device marked as a typed request, which only a
// device made in function style accepts. The SDK frees the payload on every path once it exists.
#include "NVSDK.h"

#include "Converters.h"
#include "Device.h"
#include "DeviceManager.h"
#include "SdkRecords.h"

using namespace cvt;

template<class Record, class Payload>
bool clsNVSDK::typedRequest(int id, unsigned int command, Record *record, Payload *(*convert)(Record *))
{
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device || !record)
        return false;
    Payload *payload = convert(record);
    if (!payload)
        return false;
    return device->requestCommand({{"SDK_TYPE", "SDK_TYPE_FUNC"}, {"COMMAND", StdUtil::getStdString(command)}}, payload,
                                  nullptr);
}

bool clsNVSDK::req_timeline(int id, _st_req_timeline *record)
{
    return typedRequest(id, 0x2000u, record, &SdkToPacket::timeline);
}

bool clsNVSDK::req_pb_start(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_start);
}

bool clsNVSDK::req_pb_stop(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_stop);
}

bool clsNVSDK::req_pb_pause(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_pause);
}

bool clsNVSDK::req_pb_resume(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_resume);
}

bool clsNVSDK::req_pb_time_change(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_time_change);
}

bool clsNVSDK::req_pb_dir_change(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_dir_change);
}

bool clsNVSDK::req_pb_speed_change(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_speed_change);
}

bool clsNVSDK::req_pb_media_change(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_media_change);
}

bool clsNVSDK::req_pb_audio_on(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_audio_on);
}

bool clsNVSDK::req_pb_audio_off(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_audio_off);
}

bool clsNVSDK::req_pb_goto_first(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_goto_first);
}

bool clsNVSDK::req_pb_goto_last(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_goto_last);
}

bool clsNVSDK::req_pb_step_change(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_step_change);
}

bool clsNVSDK::req_pb_preview(int id, _st_req_play_control *record)
{
    return typedRequest(id, 0x3000u, record, &SdkToPacket::pb_ctl_preview);
}

bool clsNVSDK::req_backup_size(int id, _st_req_backup_size *record)
{
    return typedRequest(id, 0x4000u, record, &SdkToPacket::backup_size);
}

bool clsNVSDK::req_backup_control(int id, _st_req_backup_control *record)
{
    return typedRequest(id, 0x4001u, record, &SdkToPacket::backup_control);
}

bool clsNVSDK::req_event_list(int id, _st_req_event_list *record)
{
    return typedRequest(id, 0x2100u, record, &SdkToPacket::event_list);
}

bool clsNVSDK::req_thumbnali_image(int id, _st_req_thumbnail *record)
{
    return typedRequest(id, 0x2200u, record, &SdkToPacket::thumbnail);
}

bool clsNVSDK::req_disk_info(int id, _st_req_disk_info *record)
{
    return typedRequest(id, 0x4100u, record, &SdkToPacket::disk_info);
}

bool clsNVSDK::req_live_event(int id, _st_req_live_event *record)
{
    return typedRequest(id, 0x5000u, record, &SdkToPacket::live_event);
}

bool clsNVSDK::req_alarm_status(int id, bool on)
{
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device)
        return false;
    auto *payload = SdkToPacket::alarm_status(on);
    if (!payload)
        return false;
    return device->requestCommand({{"SDK_TYPE", "SDK_TYPE_FUNC"}, {"COMMAND", StdUtil::getStdString(0x5001u)}}, payload,
                                  nullptr);
}

bool clsNVSDK::req_record_status(int id, bool on)
{
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device)
        return false;
    auto *payload = SdkToPacket::record_status(on);
    if (!payload)
        return false;
    return device->requestCommand({{"SDK_TYPE", "SDK_TYPE_FUNC"}, {"COMMAND", StdUtil::getStdString(0x5002u)}}, payload,
                                  nullptr);
}

bool clsNVSDK::req_event_trigger(int id, _st_req_event_trigger *record)
{
    return typedRequest(id, 0x5003u, record, &SdkToPacket::event_trigger);
}

bool clsNVSDK::req_alarm_out_control(int id, _st_req_alarm_out_control *record)
{
    return typedRequest(id, 0x5200u, record, &SdkToPacket::alarm_out_ctl);
}

bool clsNVSDK::req_alert_confirm(int id, _st_req_alert_confirm *record)
{
    return typedRequest(id, 0x5201u, record, &SdkToPacket::alert_confirm);
}

bool clsNVSDK::req_ptz_control(int id, _st_req_ptz_control *record)
{
    return typedRequest(id, 0x6000u, record, &SdkToPacket::ptz_ctl);
}

bool clsNVSDK::req_overlap_info(int id, _st_req_overlap_info *record)
{
    return typedRequest(id, 0x7000u, record, &SdkToPacket::overlap_info);
}

bool clsNVSDK::req_push_control(int id, _st_push_control *record)
{
    return typedRequest(id, 0x8000u, record, &SdkToPacket::push_control);
}

bool clsNVSDK::req_2way_audio(int id, _st_req_2way_audio *record)
{
    return typedRequest(id, 0x1100u, record, &SdkToPacket::twoway_audio);
}

bool clsNVSDK::req_cam_status(int id, _st_req_cam_status *record)
{
    return typedRequest(id, 0x9000u, record, &SdkToPacket::cam_status);
}

bool clsNVSDK::req_cam_config(int id, _st_req_cam_config *record)
{
    return typedRequest(id, 0x9001u, record, &SdkToPacket::cam_config);
}

bool clsNVSDK::req_text_search(int id, _st_req_meta_search *record)
{
    return typedRequest(id, 0x2300u, record, &SdkToPacket::meta_search);
}

bool clsNVSDK::req_va_event_search(int id, _st_req_meta_search *record)
{
    return typedRequest(id, 0x2102u, record, &SdkToPacket::meta_search);
}

bool clsNVSDK::req_backup_data(int id, _st_req_backup_data *record)
{
    return typedRequest(id, 0x4002u, record, &SdkToPacket::backup_data);
}

bool clsNVSDK::req_system_log(int id, _st_req_system_log *record)
{
    return typedRequest(id, 0x2400u, record, &SdkToPacket::system_log);
}

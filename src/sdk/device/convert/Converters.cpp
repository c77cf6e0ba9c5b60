/*
 * Turns the SDK's request records into packet payloads, each field written at a fixed byte offset.
 * A converter checks its record, allocates the payload with new_nv_pkt(), sized for the entries
 * that follow the head where there are any, and fills it through the put helpers. The live,
 * playback and export requests all go through frame() or frameStop(), and the playback controls
 * through playHead() or playWithEntries(). A null record gives a null payload, except in
 * make_req_frame(), which then builds one without entries. The offsets are the wire format, so
 * they must change together with the receiving side.
 */
#include "Converters.h"

#include "Random.h"

#include <cstring>

namespace cvt {

// The word that twoway_audio() puts before the audio data; written little-endian, it goes out as
// the bytes 00 01 50 00.
const uint32_t g_audio_user_data = 0x00500100u;

namespace {

// Every field is written little-endian at its wire offset, whatever the host's byte order.
void put8(void *payload, size_t offset, uint32_t value)
{
    // Only the low 8 bits are sent: 0x1FF goes out as 0xFF.
    static_cast<uint8_t *>(payload)[offset] = uint8_t(value);
}
// Sends the low 16 bits, lowest byte first: 0x1234 becomes 34 12, and higher bits are dropped.
void put16(void *payload, size_t offset, uint32_t value)
{
    uint8_t *at = static_cast<uint8_t *>(payload) + offset;
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}
// Writing byte by byte also means the offset need not be aligned for a 32-bit store.
void put32(void *payload, size_t offset, uint32_t value)
{
    uint8_t *at = static_cast<uint8_t *>(payload) + offset;
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
    at[2] = uint8_t(value >> 16);
    at[3] = uint8_t(value >> 24);
}
void putBytes(void *payload, size_t offset, const void *from, size_t size)
{
    // memcpy() must not be given a null pointer even for zero bytes, so an empty block is skipped
    // and its pointer is never used.
    if (size)
        memcpy(static_cast<uint8_t *>(payload) + offset, from, size);
}

// A negative count is taken as no entries. A bare cast would turn -1 into 4294967295 and ask for
// that many.
uint32_t entryCount(int32_t count)
{
    return count < 0 ? 0u : uint32_t(count);
}

// One 96-byte media entry of a frame, backup-size or backup-control request.
void putMediaEntry(void *payload, size_t offset, const _st_req_frame_entry &entry)
{
    // Writes the channel at 0, the stream byte at 4 and the value at 8 within the entry; the other
    // bytes of the 96 are not written here.
    put32(payload, offset, entry.channel);
    put8(payload, offset + 4, entry.stream);
    put32(payload, offset + 8, entry.value);
}

// What a frame request asks for, sent as the word at offset 8.
enum FrameAction : uint32_t { kStart = 0, kStop = 1, kPause = 2, kResume = 4, kChange = 8 };
// Which kind of stream the request is about, sent as the word at offset 12. The actions are the
// same for all three.
enum FrameMode : uint32_t { kLive = 0, kPlayback = 1, kExport = 2 };

// Builds any frame request that has a list. make_req_frame() fills the fields common to all of
// them and the entries; the action, the mode and the count are added here.
apiRequestFrame_ *frame(_st_req_frame_list *list, FrameAction action, FrameMode mode)
{
    if (!list)
        return nullptr;
    apiRequestFrame_ *payload = SdkToPacket::make_req_frame(list);
    if (!payload)
        return nullptr;
    put32(payload, 0, list->request_id);
    put32(payload, 8, action);
    put32(payload, 12, mode);
    // The count passes through entryCount() here just as it does when the payload is sized, so the
    // number sent agrees with the entries present, also for a negative count, which gives 0 in
    // both places.
    put32(payload, 52, entryCount(list->count));
    return payload;
}

// Builds a stop request, which has no list to draw on: it makes its own request id and names no
// channels, with an entry count of 0.
apiRequestFrame_ *frameStop(FrameMode mode)
{
    // A null list is allowed here and yields a payload with the head alone.
    apiRequestFrame_ *payload = SdkToPacket::make_req_frame(nullptr);
    put32(payload, 0, clsRandom::GetInstance()->make_uuid());
    put32(payload, 4, 0);
    put32(payload, 8, kStop);
    put32(payload, 12, mode);
    put32(payload, 52, 0);
    return payload;
}

// Playback control codes: 0 the start, one bit for each other control.
enum PlayCode : uint32_t {
    kPbStart = 0,
    kPbPause = 0x1,
    kPbResume = 0x2,
    kPbTimeChange = 0x4,
    kPbDirChange = 0x8,
    kPbSpeedChange = 0x10,
    kPbMediaChange = 0x20,
    kPbAudioOn = 0x40,
    kPbAudioOff = 0x80,
    kPbStepChange = 0x100,
    kPbPreview = 0x200,
    // The bits between kPbPreview and this one, 0x400 to 0x1000, have no name here.
    kPbGotoFirst = 0x2000,
    kPbGotoLast = 0x4000,
    kPbStop = 0x8000,
};

// The head alone, with the request id and the code.
apiRequetPlaybackControl_ *playHead(const _st_req_play_control *record, PlayCode code)
{
    if (!record)
        return nullptr;
    // The words from offset 8 on are left to the caller, which adds the fields its own control
    // needs.
    auto *payload = new_nv_pkt<apiRequetPlaybackControl_>();
    put32(payload, 0, record->request_id);
    put32(payload, 4, code);
    return payload;
}

// The head with the record's packed channel entries.
apiRequetPlaybackControl_ *playWithEntries(const _st_req_play_control *record, PlayCode code)
{
    if (!record)
        return nullptr;
    const uint32_t n = record->count;
    // Sized for one 32-bit word per channel, which follows the head at offset 36.
    auto *payload = new_nv_pkt<apiRequetPlaybackControl_, uint32_t>(n);
    if (!payload)
        return nullptr;
    put32(payload, 0, record->request_id);
    put32(payload, 4, code);
    put32(payload, 32, n);
    for (uint32_t i = 0; i < n; ++i) {
        const _st_req_play_entry *entry = record->entry(i);
        // One word per channel: bits 0 to 15 hold the channel, bits 16 to 19 the stream and bit 20
        // the flag. Channel 5, stream 2 with the flag set gives 0x120005. The masks keep a value
        // that is too large from spilling into its neighbour; stream 17 would be sent as 1.
        const uint32_t packed
            = (entry->channel & 0xFFFFu) | ((entry->stream << 16) & 0xF0000u) | ((entry->flag & 1u) ? 0x100000u : 0u);
        // The first word is at 36, the third at 44. The index is widened before it is added, so
        // the offset is computed in size_t.
        put32(payload, 36 + 4 * size_t(i), packed);
    }
    return payload;
}

// Writes the time fields shared by the start, time-change and preview controls. field5 fills both
// words at 16 and 20, just as make_req_frame() writes its own field5 twice.
void playTimes(void *payload, const _st_req_play_control *record)
{
    put32(payload, 8, record->field3);
    put32(payload, 12, record->field4);
    put32(payload, 16, record->field5);
    put32(payload, 20, record->field5);
}

} // namespace

namespace SdkToPacket {

// Allocates a frame request and fills the parts that do not depend on the action or mode. The
// words at 8, 12 and 52 are left to frame() and frameStop(), so a payload straight from here is
// not yet complete.
apiRequestFrame_ *make_req_frame(_st_req_frame_list *list)
{
    const uint32_t n = list ? entryCount(list->count) : 0u;
    auto *payload = new_nv_pkt<apiRequestFrame_, apiMediaFrame_>(n);
    // Without a list the empty payload itself is returned, which frameStop() relies on; null comes
    // back only when the allocation gave null.
    if (!payload || !list)
        return payload;
    put32(payload, 0, list->request_id);
    put32(payload, 4, list->field2);
    put32(payload, 16, list->field3);
    put32(payload, 20, list->field4);
    put32(payload, 24, list->field5);
    put32(payload, 28, list->field5);
    // The entries follow the 56-byte head at steps of 96 bytes: the first at 56, the second at
    // 152.
    for (uint32_t i = 0; i < n; ++i)
        putMediaEntry(payload, 56 + 96 * size_t(i), *list->entry(i));
    return payload;
}

// This and the following live, playback and export functions differ only in the action and mode
// they pass on. The stops take no list; the others return null for a null one.
apiRequestFrame_ *live_start(_st_req_frame_list *list)
{
    return frame(list, kStart, kLive);
}
apiRequestFrame_ *live_stop()
{
    return frameStop(kLive);
}
apiRequestFrame_ *live_pause(_st_req_frame_list *list)
{
    return frame(list, kPause, kLive);
}
apiRequestFrame_ *live_resume(_st_req_frame_list *list)
{
    return frame(list, kResume, kLive);
}
apiRequestFrame_ *live_change(_st_req_frame_list *list)
{
    return frame(list, kChange, kLive);
}
apiRequestFrame_ *play_start(_st_req_frame_list *list)
{
    return frame(list, kStart, kPlayback);
}
apiRequestFrame_ *play_stop()
{
    return frameStop(kPlayback);
}
apiRequestFrame_ *play_pause(_st_req_frame_list *list)
{
    return frame(list, kPause, kPlayback);
}
apiRequestFrame_ *play_resume(_st_req_frame_list *list)
{
    return frame(list, kResume, kPlayback);
}
apiRequestFrame_ *play_change(_st_req_frame_list *list)
{
    return frame(list, kChange, kPlayback);
}
apiRequestFrame_ *export_start(_st_req_frame_list *list)
{
    return frame(list, kStart, kExport);
}
apiRequestFrame_ *export_stop()
{
    return frameStop(kExport);
}
apiRequestFrame_ *export_pause(_st_req_frame_list *list)
{
    return frame(list, kPause, kExport);
}
apiRequestFrame_ *export_resume(_st_req_frame_list *list)
{
    return frame(list, kResume, kExport);
}
apiRequestFrame_ *export_change(_st_req_frame_list *list)
{
    return frame(list, kChange, kExport);
}

apiRequestTimeLine_ *timeline(_st_req_timeline *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestTimeLine_>();
    put32(payload, 0, record->request_id);
    put32(payload, 4, record->field3);
    // Another selector leaves the interval 0 and the request goes all the same.
    const uint32_t seconds = record->interval == 0 ? 60u
        : record->interval == 1                    ? 1800u
        : record->interval == 2                    ? 86400u
                                                   : 0u;
    // The wire carries the interval in seconds and not the selector: selector 0 is sent as 60, 1
    // as 1800 and 2 as 86400.
    put32(payload, 8, seconds);
    put32(payload, 12, record->start_time);
    put32(payload, 16, record->end_time);
    // The overlap id is sent twice, in the words at 20 and 24.
    put32(payload, 20, record->overlap_id);
    put32(payload, 24, record->overlap_id);
    return payload;
}

// The fullest of the playback controls: it carries the channels, the times, the direction and the
// speeds together. The later controls each resend just a part of this, at the same offsets.
apiRequetPlaybackControl_ *pb_ctl_start(_st_req_play_control *record)
{
    apiRequetPlaybackControl_ *payload = playWithEntries(record, kPbStart);
    if (!payload)
        return nullptr;
    playTimes(payload, record);
    put32(payload, 24, record->field6);
    // Any direction other than 0 is sent as 1, so the byte is 0 or 1 whatever the record holds.
    put8(payload, 28, record->direction != 0 ? 1u : 0u);
    put8(payload, 29, record->speed1);
    put8(payload, 30, record->speed2);
    return payload;
}
apiRequetPlaybackControl_ *pb_ctl_stop(_st_req_play_control *record)
{
    return playHead(record, kPbStop);
}
apiRequetPlaybackControl_ *pb_ctl_pause(_st_req_play_control *record)
{
    return playHead(record, kPbPause);
}
apiRequetPlaybackControl_ *pb_ctl_resume(_st_req_play_control *record)
{
    return playHead(record, kPbResume);
}
// Sends new times only; the channels are not repeated.
apiRequetPlaybackControl_ *pb_ctl_time_change(_st_req_play_control *record)
{
    apiRequetPlaybackControl_ *payload = playHead(record, kPbTimeChange);
    if (payload)
        playTimes(payload, record);
    return payload;
}
// The record's numbered fields change meaning with the control. field3 is the direction here and
// goes to byte 28, while the time change sends it at 8, the speed change at 29 and audio on at 24.
apiRequetPlaybackControl_ *pb_ctl_dir_change(_st_req_play_control *record)
{
    apiRequetPlaybackControl_ *payload = playHead(record, kPbDirChange);
    if (payload)
        put8(payload, 28, record->field3 != 0 ? 1u : 0u);
    return payload;
}
apiRequetPlaybackControl_ *pb_ctl_speed_change(_st_req_play_control *record)
{
    apiRequetPlaybackControl_ *payload = playHead(record, kPbSpeedChange);
    if (payload) {
        // The same two bytes that pb_ctl_start() fills from speed1 and speed2.
        put8(payload, 29, record->field3);
        put8(payload, 30, record->field4);
    }
    return payload;
}
// Sends a new set of channels without times, direction or speed.
apiRequetPlaybackControl_ *pb_ctl_media_change(_st_req_play_control *record)
{
    return playWithEntries(record, kPbMediaChange);
}
apiRequetPlaybackControl_ *pb_ctl_audio_on(_st_req_play_control *record)
{
    apiRequetPlaybackControl_ *payload = playHead(record, kPbAudioOn);
    // Goes to the word that pb_ctl_start() fills from field6.
    if (payload)
        put32(payload, 24, record->field3);
    return payload;
}
apiRequetPlaybackControl_ *pb_ctl_audio_off(_st_req_play_control *record)
{
    return playHead(record, kPbAudioOff);
}
apiRequetPlaybackControl_ *pb_ctl_goto_first(_st_req_play_control *record)
{
    return playHead(record, kPbGotoFirst);
}
apiRequetPlaybackControl_ *pb_ctl_goto_last(_st_req_play_control *record)
{
    return playHead(record, kPbGotoLast);
}
apiRequetPlaybackControl_ *pb_ctl_step_change(_st_req_play_control *record)
{
    apiRequetPlaybackControl_ *payload = playHead(record, kPbStepChange);
    // A step needs a direction too, and it goes in the same byte as for a direction change, again
    // as 0 or 1.
    if (payload)
        put8(payload, 28, record->field3 != 0 ? 1u : 0u);
    return payload;
}
// Carries channels and times as a start does, but neither direction nor speeds.
apiRequetPlaybackControl_ *pb_ctl_preview(_st_req_play_control *record)
{
    apiRequetPlaybackControl_ *payload = playWithEntries(record, kPbPreview);
    if (payload)
        playTimes(payload, record);
    return payload;
}

apiRequetBackupSize_ *backup_size(_st_req_backup_size *record)
{
    if (!record)
        return nullptr;
    const uint32_t n = entryCount(record->count);
    auto *payload = new_nv_pkt<apiRequetBackupSize_, apiMediaFrame_>(n);
    if (!payload)
        return nullptr;
    // Six words from offset 0 to 20; the last field is then repeated at 24.
    for (size_t i = 0; i < 6; ++i)
        put32(payload, 4 * i, record->fields[i]);
    put32(payload, 24, record->fields[5]);
    put32(payload, 60, n);
    // The entries start at 64, right after the count, so the second is at 160. They have the same
    // layout as those of a frame request.
    for (uint32_t i = 0; i < n; ++i)
        putMediaEntry(payload, 64 + 96 * size_t(i), *record->entry(i));
    return payload;
}

apiRequestBackupControl_ *backup_control(_st_req_backup_control *record)
{
    if (!record)
        return nullptr;
    const uint32_t n = entryCount(record->count);
    auto *payload = new_nv_pkt<apiRequestBackupControl_, apiMediaFrame_>(n);
    if (!payload)
        return nullptr;
    // Eight words from offset 0 to 28; the eighth field is then repeated at 32.
    for (size_t i = 0; i < 8; ++i)
        put32(payload, 4 * i, record->fields[i]);
    put32(payload, 32, record->fields[7]);
    // The block lies between 36 and field9 at 164, so it has room for 128 bytes. A larger block in
    // the record would be partly overwritten by the next line.
    putBytes(payload, 36, record->block, sizeof record->block);
    put32(payload, 164, record->field9);
    put32(payload, 200, n);
    // The entries start at 204, the second at 300.
    for (uint32_t i = 0; i < n; ++i)
        putMediaEntry(payload, 204 + 96 * size_t(i), *record->entry(i));
    return payload;
}

apiRequestBackupData_ *backup_data(_st_req_backup_data *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestBackupData_>();
    put32(payload, 0, record->field1);
    put32(payload, 4, record->field2);
    return payload;
}

// Builds an event list request with a varying number of 32-bit values. A kind other than 0 or 1
// still gives a request, with a count of 0 and no values.
apiRequestEventList_ *event_list(_st_req_event_list *record)
{
    if (!record)
        return nullptr;
    // The kind chooses the count (and, for kind 1, the extra fields); it is not sent itself.
    const uint32_t n = record->kind == 0 ? record->count0 : record->kind == 1 ? record->count1 : 0u;
    auto *payload = new_nv_pkt<apiRequestEventList_, uint32_t>(n);
    if (!payload)
        return nullptr;
    put32(payload, 0, record->request_id);
    put32(payload, 4, record->field3);
    put32(payload, 8, record->field4);
    put32(payload, 12, record->field5);
    put32(payload, 16, record->field6);
    put32(payload, 20, record->field6);
    put32(payload, 24, record->field7);
    // Only kind 1 has the pair and the block, which take bytes 28 to 159. The block starts at 32
    // and must end before the count at 160, so it too has room for 128 bytes. For other kinds this
    // stretch is not written here.
    if (record->kind == 1) {
        put16(payload, 28, record->pair.value1);
        put16(payload, 30, record->pair.value2);
        putBytes(payload, 32, record->block, sizeof record->block);
    }
    put32(payload, 160, n);
    // The values follow the count from 164 on, four bytes each, so the third is at 172.
    for (uint32_t i = 0; i < n; ++i)
        put32(payload, 164 + 4 * size_t(i), *record->value(i));
    return payload;
}

apiRequestThumbnail_ *thumbnail(_st_req_thumbnail *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestThumbnail_>();
    for (size_t i = 0; i < 5; ++i)
        put32(payload, 4 * i, record->fields[i]);
    // Three blocks of 128 bytes, at 20, 148 and 276. Each is copied whole, including whatever
    // follows a terminating zero within it.
    for (size_t i = 0; i < 3; ++i)
        putBytes(payload, 20 + 128 * i, record->blocks[i], 128);
    return payload;
}

apiRequestSystemLog_ *system_log(_st_req_system_log *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestSystemLog_>();
    for (size_t i = 0; i < 4; ++i)
        put32(payload, 4 * i, record->fields[i]);
    // fields[3] is sent twice, at 12 and 16, so the fields after it sit one word further on than
    // their index suggests: fields[4] at 20 and not 16.
    put32(payload, 16, record->fields[3]);
    put32(payload, 20, record->fields[4]);
    put32(payload, 24, record->fields[5]);
    return payload;
}

apiRequestDiskInfo_ *disk_info(_st_req_disk_info *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestDiskInfo_>();
    put32(payload, 0, record->field1);
    return payload;
}

apiRequestLiveEvent_ *live_event(_st_req_live_event *record)
{
    if (!record)
        return nullptr;
    const uint32_t n = record->count;
    auto *payload = new_nv_pkt<apiRequestLiveEvent_, uint32_t>(n);
    if (!payload)
        return nullptr;
    put32(payload, 0, record->field1);
    put32(payload, 4, record->field2);
    put32(payload, 8, n);
    // The values are copied as one block of 4 * n bytes. With a count of 0 putBytes() copies
    // nothing, whatever value(0) gives.
    putBytes(payload, 12, record->value(0), 4 * size_t(n));
    return payload;
}

apiRequestAlarmInOutStatus_ *alarm_status(bool on)
{
    auto *payload = new_nv_pkt<apiRequestAlarmInOutStatus_>();
    // The switch is sent as a full 32-bit word, 1 or 0, as in record_status().
    put32(payload, 0, on ? 1u : 0u);
    return payload;
}

apiRequestRecordStatus_ *record_status(bool on)
{
    auto *payload = new_nv_pkt<apiRequestRecordStatus_>();
    put32(payload, 0, on ? 1u : 0u);
    return payload;
}

apiRequestEventTrigger_ *event_trigger(_st_req_event_trigger *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestEventTrigger_>();
    put32(payload, 0, record->field1);
    // Only the lowest bit of the flag counts: 3 is sent as 1 but 2 as 0. This differs from the
    // playback direction, where any value other than 0 gives 1.
    put8(payload, 4, record->flag & 1u);
    put32(payload, 8, record->field2);
    return payload;
}

apiRequestAlarmOutControl_ *alarm_out_ctl(_st_req_alarm_out_control *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestAlarmOutControl_>();
    // The head is packed tightly: a 16-bit field at 0, one flag byte each at 2 and 3, then a full
    // word at 4.
    put16(payload, 0, record->field1);
    put8(payload, 2, record->flag1 & 1u);
    put8(payload, 3, record->flag2 & 1u);
    put32(payload, 4, record->field2);
    return payload;
}

apiRequestAlertConfirm_ *alert_confirm(_st_req_alert_confirm *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestAlertConfirm_>();
    put8(payload, 0, record->flag1 & 1u);
    put8(payload, 1, record->flag2 & 1u);
    return payload;
}

// Builds a PTZ request. The command number decides how the parameters are laid out from offset 8:
// ten bytes, one byte, one 32-bit word or none at all.
apiRequestPTZControl_ *ptz_ctl(_st_req_ptz_control *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestPTZControl_>();
    put32(payload, 0, record->field2);
    put32(payload, 4, record->command);
    // Compared as a signed number, so a command of 0x80000000 or more becomes negative and falls
    // outside every range below. Such a command, like 8 to 10 or 22 to 26, is sent without
    // parameters.
    const int32_t command = int32_t(record->command);
    if (command >= 0 && command <= 7) {
        // Five pairs of direction and speed: pan, tilt, zoom, focus, iris.
        for (size_t i = 0; i < 10; ++i)
            put8(payload, 8 + i, record->params[i]);
    } else if ((command >= 11 && command <= 15) || command == 20 || command == 21 || command == 27 || command == 28) {
        // These commands take one parameter, of which only the low byte is sent.
        put8(payload, 8, record->params[0]);
    } else if (command >= 16 && command <= 19) {
        // Commands 16 to 19 also take one parameter, but as a whole 32-bit word, so it is not cut
        // to a byte.
        put32(payload, 8, record->params[0]);
    }
    return payload;
}

apiRequestOverlapInfo_ *overlap_info(_st_req_overlap_info *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestOverlapInfo_>();
    put32(payload, 0, record->field1);
    return payload;
}

apiPushControl_ *push_control(_st_push_control *record)
{
    if (!record)
        return nullptr;
    const uint32_t n = record->length;
    auto *payload = new_nv_pkt<apiPushControl_, uint8_t>(n);
    if (!payload)
        return nullptr;
    put32(payload, 0, record->field1);
    // The length at 20 tells how many bytes follow from 24 on; it is the same number the payload
    // was sized with.
    put32(payload, 20, n);
    putBytes(payload, 24, record->data(), n);
    return payload;
}

apiRequestTwoWayAudio_ *twoway_audio(_st_req_2way_audio *record)
{
    if (!record)
        return nullptr;
    // The size below is added in 64 bits, because in 32 bits a length close to the maximum would
    // wrap round to a small number and the payload would be sized far too short.
    const uint32_t n = record->length;
    // Room for the 4-byte constant and the audio: the builder sends 64 + (n + 4) bytes.
    auto *payload = new_nv_pkt<apiRequestTwoWayAudio_, uint8_t>(uint64_t(n) + 4);
    if (!payload)
        return nullptr;
    put32(payload, 0, record->field1);
    put32(payload, 4, record->field3);
    put32(payload, 8, record->field4);
    put32(payload, 12, record->field5);
    put32(payload, 16, record->field6);
    put8(payload, 20, 1);
    put8(payload, 21, record->field2);
    put32(payload, 24, 4);
    // Counts the constant as well as the audio: 160 bytes of audio give 164 here, with the
    // constant at 64 to 67 and the audio at 68 to 227.
    put32(payload, 28, n + 4);
    put32(payload, 64, g_audio_user_data);
    putBytes(payload, 68, record->data(), n);
    return payload;
}

apiRequestCamStatus_ *cam_status(_st_req_cam_status *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestCamStatus_>();
    put32(payload, 0, record->field1);
    put32(payload, 4, record->field2);
    return payload;
}

apiRequestCamConfig_ *cam_config(_st_req_cam_config *record)
{
    if (!record)
        return nullptr;
    auto *payload = new_nv_pkt<apiRequestCamConfig_>();
    put32(payload, 0, record->field1);
    put32(payload, 4, record->field2);
    return payload;
}

// Builds a search request with one 1080-byte entry for each record entry. A negative count is
// treated as no entries.
apiRequestMetaSearch_ *meta_search(_st_req_meta_search *record)
{
    if (!record)
        return nullptr;
    const uint32_t n = entryCount(record->count);
    auto *payload = new_nv_pkt<apiRequestMetaSearch_, apiMetaLog_>(n);
    if (!payload)
        return nullptr;
    for (size_t i = 0; i < 5; ++i)
        put32(payload, 4 * i, record->fields[i]);
    // The last of the five fields is sent twice, at 16 and 20.
    put32(payload, 20, record->fields[4]);
    put32(payload, 56, n);
    for (uint32_t i = 0; i < n; ++i) {
        const _st_req_meta_entry *entry = record->entry(i);
        // The entries start at 60, the second at 1140. Within an entry the text begins at 56, and
        // its 1024 bytes end exactly at 1080, so a longer text field would run into the next
        // entry.
        const size_t at = 60 + 1080 * size_t(i);
        put32(payload, at, entry->field1);
        put32(payload, at + 12, entry->field2);
        put32(payload, at + 52, entry->field3);
        // A text of 1024 bytes or more fills the field without a terminating zero.
        putBytes(payload, at + 56, entry->text, strnlen(entry->text, sizeof entry->text));
    }
    return payload;
}

} // namespace SdkToPacket
} // namespace cvt

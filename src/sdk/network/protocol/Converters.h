#pragma once

// Answers as typed records (delivery style 1): one converter per answer kind reads the answer's
// payload field by field into a packed, zero-filled record; toSdk picks the converter by the
// answer code. Functions over bytes that never touch a socket.
//
// Every converter checks the counts and lengths an answer announces against the payload it
// carries before it reads: an answer lacking what it announces (more than 8 network or interface
// entries, a length below the fixed part, a cell block beyond 32 bits, a frame longer than its
// packet) gets no record, (null, 0), and nothing past its end is read. The payload length is the
// one the packet header states, which the frame cutter guaranteed is there. A discovery answer is
// a datagram of its own: the socket accepted it with at least 580 bytes received, and the length
// word at offset 8 must say so too.
#include "Records.h"

#include <cstdint>
#include <utility>

// Record sizes (fixed part; entries follow in the same block).
constexpr uint32_t kResDiscoverySize = 586;
constexpr uint32_t kResLoginSize = 48;
constexpr uint32_t kResDeviceInfoSize = 774;
constexpr uint32_t kResDeviceInfoCameraSize = 14;
constexpr uint32_t kResMediaInfoSize = 4;
constexpr uint32_t kResMediaSize = 435;
constexpr uint32_t kResEventListSize = 16;
constexpr uint32_t kResEventAreaLogSize = 144;
constexpr uint32_t kResEventLogSize = 24;
constexpr uint32_t kResMetaSearchSize = 16;
constexpr uint32_t kResMetaDataSize = 1048;

// The event-list record's entry i: 16 + 144 i (area logs) or 16 + 24 i bytes from its start, or
// null when i is not below its count (u32 at 12). `size` is the record's size, so nothing past it
// is returned.
const uint8_t *event_list_entry(const uint8_t *record, uint32_t size, uint32_t i, bool area);

namespace cvt {

using Record = std::pair<void *, uint32_t>;

class PacketToSdk
{
public:
    // `packet` starts with its 36-byte header (the discovery datagram with its own 16-byte one).
    // The record is freed with delete_nv_pkt (array delete), except for frame answers, whose
    // record is the packet's own payload.
    static Record toSdk(unsigned int code, char *packet);

    static Record discovery(char *packet);
    static Record login(char *packet);
    static Record device_info(char *packet);
    static Record media_info(char *packet);
    static Record keep_alive(char *packet);
    static Record frame(char *packet);
    static Record twoway_audio(char *packet);
    static Record timeline(char *packet);
    static Record event_list(char *packet);
    static Record thumbnail(char *packet);
    static Record meta_search(char *packet);
    static Record system_log(char *packet);
    static Record pb_status(char *packet);
    static Record backup_size(char *packet);
    static Record backup_control(char *packet);
    static Record backup_data(char *packet);
    static Record disk_info(char *packet);
    static Record live_event(char *packet);
    static Record alarm_inout_status(char *packet);
    static Record record_status(char *packet);
    static Record overlap_info(char *packet);
    static Record push_control(char *packet);
    static Record cam_status(char *packet);
    static Record cam_config(char *packet);
};

} // namespace cvt

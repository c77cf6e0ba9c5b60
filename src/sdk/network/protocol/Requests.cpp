#include "Requests.h"
#include "Framing.h"

namespace doroze {

#define ROW_FIXED(name, code, n, kind) \
    { \
        name, code, n, 0, 0, 0, kind \
    }
#define ROW_COUNT(name, code, f, off, width, e, kind) \
    { \
        name, code, f, off, width, e, kind \
    }

const CommandRow kCommandTable[] = {
    ROW_FIXED("device_info", 0x2, 32, SOCKET_TYPE_COMMAND),
    ROW_FIXED("media_info", 0x3, 32, SOCKET_TYPE_COMMAND),
    ROW_FIXED("satellite_state", 0x5, 32, SOCKET_TYPE_COMMAND),
    ROW_COUNT("channel_config", 0x7, 32, 2, 2, 368, SOCKET_TYPE_COMMAND),
    ROW_COUNT("device_config", 0x8, 40, 4, 4, 3184, SOCKET_TYPE_COMMAND),
    ROW_COUNT("division_control", 0x9, 48, 12, 4, 4, SOCKET_TYPE_COMMAND),
    ROW_COUNT("filelist", 0xa, 2116, 2112, 4, 1, SOCKET_TYPE_COMMAND),
    // File control grows by its own rule (payloadLength).
    ROW_FIXED("file_control", kFileControlCode, kFileControlFixed, SOCKET_TYPE_COMMAND),
    ROW_FIXED("Dxau_Login", 0xc, 96, SOCKET_TYPE_COMMAND),
    ROW_FIXED("Arm_Status", 0xd, 1028, SOCKET_TYPE_COMMAND),
    ROW_FIXED("Arm_Ctrl", 0xe, 1032, SOCKET_TYPE_COMMAND),
    ROW_COUNT("frame", 0x1000, 56, 52, 4, 96, SOCKET_TYPE_LIVE),
    ROW_COUNT("2way_audio", 0x1100, 64, 28, 4, 1, SOCKET_TYPE_EVENT),
    ROW_FIXED("timeline", 0x2000, 60, SOCKET_TYPE_COMMAND),
    ROW_COUNT("eventlist", 0x2100, 164, 160, 4, 4, SOCKET_TYPE_EVENT),
    ROW_COUNT("eventcount", 0x2101, 176, 172, 4, 4, SOCKET_TYPE_EVENT),
    ROW_COUNT("va_event_search", 0x2102, 60, 56, 4, 1080, SOCKET_TYPE_EVENT),
    ROW_FIXED("thumbnail", 0x2200, 452, SOCKET_TYPE_THUMBNAIL),
    ROW_COUNT("pos_text_search", 0x2300, 60, 56, 4, 1080, SOCKET_TYPE_EVENT),
    ROW_FIXED("system_log", 0x2400, 28, SOCKET_TYPE_EVENT),
    ROW_COUNT("playback_control", 0x3000, 36, 32, 4, 4, SOCKET_TYPE_SEARCH),
    ROW_COUNT("backup_size", 0x4000, 64, 60, 4, 96, SOCKET_TYPE_EXPORT),
    ROW_COUNT("backup_control", 0x4001, 204, 200, 4, 96, SOCKET_TYPE_EXPORT),
    ROW_FIXED("backup_data", 0x4002, 40, SOCKET_TYPE_EXPORT),
    ROW_FIXED("disk_info", 0x4100, 64, SOCKET_TYPE_COMMAND),
    ROW_FIXED("disk_control", 0x4101, 64, SOCKET_TYPE_COMMAND),
    ROW_COUNT("live_event", 0x5000, 12, 8, 4, 4, SOCKET_TYPE_EVENT),
    ROW_FIXED("alarm_inout_status", 0x5001, 64, SOCKET_TYPE_EVENT),
    ROW_FIXED("record_status", 0x5002, 64, SOCKET_TYPE_EVENT),
    ROW_FIXED("event_trigger", 0x5003, 32, SOCKET_TYPE_EVENT),
    ROW_FIXED("alarmout_control", 0x5200, 8, SOCKET_TYPE_EVENT),
    ROW_FIXED("alert_confirm", 0x5201, 16, SOCKET_TYPE_EVENT),
    ROW_FIXED("update_firmware", 0x5800, 64, SOCKET_TYPE_COMMAND),
    ROW_FIXED("ptz_control", 0x6000, 88, SOCKET_TYPE_EVENT),
    ROW_FIXED("overlap_info", 0x7000, 20, SOCKET_TYPE_COMMAND),
    ROW_COUNT("push_control", 0x8000, 24, 20, 4, 1, SOCKET_TYPE_COMMAND),
    ROW_FIXED("cam_status", 0x9000, 40, SOCKET_TYPE_COMMAND),
    ROW_FIXED("cam_config", 0x9001, 24, SOCKET_TYPE_COMMAND),
    ROW_COUNT("config_import", 0x10000, 336, 332, 4, 1, SOCKET_TYPE_COMMAND),
    ROW_FIXED("config_export", 0x10001, 300, SOCKET_TYPE_COMMAND),
    ROW_FIXED("cam_list", 0x20000, 36, SOCKET_TYPE_COMMAND),
    ROW_COUNT("cam_register", 0x20001, 40, 4, 4, 2736, SOCKET_TYPE_COMMAND),
    ROW_FIXED("shell_cmd", 0x30000, 1076, SOCKET_TYPE_COMMAND),
};
const size_t kCommandTableSize = sizeof kCommandTable / sizeof kCommandTable[0];

#undef ROW_FIXED
#undef ROW_COUNT

const CommandRow *findCommand(uint32_t code)
{
    for (const CommandRow &row : kCommandTable) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

uint32_t payloadLength(const CommandRow &row, const uint8_t *payload)
{
    if (row.code == kFileControlCode) {
        uint32_t n = kFileControlFixed;
        const int32_t selector = static_cast<int32_t>(readU32(payload + 136));
        if (readU32(payload + 4) == 2 && selector > 0)
            n += readU32(payload + 276);
        return n;
    }
    uint32_t count = 0;
    if (row.countWidth == 2)
        count = readU16(payload + row.countOffset);
    else if (row.countWidth == 4)
        count = readU32(payload + row.countOffset);
    return row.fixed + count * row.entrySize;
}

} // namespace doroze

// Reads arbitrary overlap, event, VA, POS and backup answers: lists stop at the payload, so a
// count that promises more than the packet holds is refused, never followed.
#include "SdkRecordedWire.h"
#include "SdkWire.h"

#include <cstdlib>
#include <vector>

using namespace SdkWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    const size_t whole = size >= kPacketHeader ? kPacketHeader + size_t(u32(bytes.data() + 4)) : 0;
    std::vector<int> ids;
    if (readOverlapIds(bytes.data(), bytes.size(), ids) && ids.size() > (whole - 60) / 4)
        abort();
    uint32_t count = 0;
    (void)readEventCount(bytes.data(), bytes.size(), count);
    std::vector<EventEntry> entries;
    if (readEventList(bytes.data(), bytes.size(), entries) && entries.size() > (whole - 52) / 40)
        abort();
    for (bool text : {false, true}) {
        entries.clear();
        if (readMetaAnswer(bytes.data(), bytes.size(), count, &entries, text)) {
            if (entries.size() != count || entries.size() > (whole - 84) / 1080)
                abort();
            for (const EventEntry &e : entries)
                if (e.text.size() > 1024)
                    abort();
        }
    }
    (void)readBackupSize(bytes.data(), bytes.size(), count);
    BackupState backup;
    (void)readBackupState(bytes.data(), bytes.size(), backup);
    for (const EventEntry &e : entries)
        (void)eventCodeOf(e.bits), (void)vaCodeOf(e.bits);
    return 0;
}

#include "SdkLiveWire.h"

#include "SdkWire.h"

#include <cstring>

namespace SdkWire {

namespace {

int32_t i32(const uint8_t *at)
{
    return int32_t(u32(at));
}

} // namespace

bool readCameraStatus(const uint8_t *payload, size_t length, std::vector<CameraStatus> &entries)
{
    entries.clear();
    if (!payload || length < 12)
        return false;
    const uint32_t claimed = u32(payload + 8);
    const size_t room = length >= kCamStatusHead ? (length - kCamStatusHead) / kCamStatusEntry : 0;
    const size_t count = std::min<size_t>(claimed, room);
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t *e = payload + kCamStatusHead + kCamStatusEntry * i;
        CameraStatus status;
        status.channel = u32(e);
        status.item2 = i32(e + 4);
        status.text = textAt(e, kCamStatusEntry, 8, 64);
        status.firmware = textAt(e, kCamStatusEntry, 92, 64);
        status.recording = i32(e + 156);
        status.frameRate = i32(e + 160);
        status.bitRate = i32(e + 164);
        status.width = u32(e + 168);
        status.height = u32(e + 172);
        status.codec = u32(e + 180);
        status.ptz = e[200] || e[201] || e[202];
        status.item10 = int8_t(e[204]);
        status.item20 = i32(e + 208);
        status.flags = u32(e + 212);
        entries.push_back(std::move(status));
    }
    return true;
}

int connectionState(uint32_t flags)
{
    if (flags & (1u << 15))
        return 1;
    if (flags & (1u << 12))
        return 2;
    if (flags & (1u << 14))
        return 3;
    return 1;
}

const char *codecName(uint32_t codec)
{
    switch (codec) {
    case 1:
        return "H264";
    case 2:
        return "H265";
    case 4:
        return "MJPEG";
    case 8:
        return "MPEG4";
    default:
        return "Unknown";
    }
}

bool readLiveEvent(const uint8_t *payload, size_t length, LiveEvent &event)
{
    if (!payload || length < 16)
        return false;
    event.bits = u32(payload);
    event.word4 = u32(payload + 4);
    event.time = i32(payload + 8);
    event.channel = u32(payload + 12);
    return true;
}

std::vector<ListingEntry> parseListing(const uint8_t *payload, size_t length)
{
    std::vector<ListingEntry> entries;
    if (!payload || length <= kListingOffset)
        return entries;
    const char *text = reinterpret_cast<const char *>(payload + kListingOffset);
    const std::string listing(text, strnlen(text, length - kListingOffset));
    size_t start = 0;
    while (start <= listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        const size_t firstTab = line.find('\t');
        const std::string kind = line.substr(0, firstTab);
        const size_t lastTab = line.rfind('\t');
        ListingEntry entry;
        entry.name = lastTab == std::string::npos ? line : line.substr(lastTab + 1);
        entry.folder = kind == "d";
        entry.file = kind == "f";
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool isSafeListCommand(const std::string &command)
{
    static const char kPrefix[] = "ls\t";
    // An absolute path: nothing that the device's shell could take for an option or a second
    // word (a space would let "/x -la" through).
    if (command.size() <= 3 || command.compare(0, 3, kPrefix) != 0 || command[3] != '/')
        return false;
    static const char kForbidden[] = " `$;&|<>(){}[]*?!~#\\'\"\t\n\r";
    for (size_t i = 3; i < command.size(); ++i) {
        const auto c = static_cast<unsigned char>(command[i]);
        if (c < 0x20 || c == 0x7F || strchr(kForbidden, c))
            return false;
    }
    return true;
}

} // namespace SdkWire

#pragma once

// Readers of the live object's answers: camera status, live event frames and the shell
// command's folder listing. Like SdkWire they take bytes and their length, read nothing past
// them, and touch no device (the fuzz targets drive them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SdkWire {

constexpr size_t kCamStatusHead = 28;
constexpr size_t kCamStatusEntry = 228;
constexpr size_t kListingOffset = 1084;

// One camera entry of a camera-status answer, as far as it is read.
struct CameraStatus
{
    uint32_t channel = 0;
    int32_t item2 = 0;
    std::string text; // offset 8, UTF-8, up to its NUL within 64 bytes
    std::string firmware; // offset 92, likewise
    int32_t recording = 0;
    int32_t frameRate = 0;
    int32_t bitRate = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t codec = 0;
    bool ptz = false;
    int8_t item10 = 0;
    int32_t item20 = 0;
    uint32_t flags = 0;
};

// The entries the payload holds: as many as N at 8 claims, but only while 28 + 228 x (i + 1)
// fits. False for a payload too short for its head (12 bytes).
bool readCameraStatus(const uint8_t *payload, size_t length, std::vector<CameraStatus> &entries);
// The connection state item: 1 for bit 15, else 2 for bit 12, else 3 for bit 14, else 1.
int connectionState(uint32_t flags);
const char *codecName(uint32_t codec);

// A live event frame: bits at 0, a word that must be 0 at 4, time at 8, channel at 12.
struct LiveEvent
{
    uint32_t bits = 0;
    uint32_t word4 = 0;
    int32_t time = 0;
    uint32_t channel = 0;
};
// False for a payload under 16 bytes.
bool readLiveEvent(const uint8_t *payload, size_t length, LiveEvent &event);

struct ListingEntry
{
    std::string name; // UTF-8
    bool folder = false;
    bool file = false;
};
// The listing text at 1084 up to its NUL or the payload's end: one entry a non-empty line
// ("\n"), fields split at tabs, the first "d" or "f", the name the last.
std::vector<ListingEntry> parseListing(const uint8_t *payload, size_t length);

// Whether a folder-listing command may go to the device: "ls", a tab and an absolute path
// without control characters, quotes or shell metacharacters.
bool isSafeListCommand(const std::string &command);

} // namespace SdkWire

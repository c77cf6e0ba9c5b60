#pragma once

// The command table of the device protocol: each request code with the length rule of its
// payload and the connection kind that sends it. The builders put the headers in front of the
// caller's payload; nothing here touches a socket.
#include "NVNetwork.h"

#include <cstddef>
#include <cstdint>

namespace doroze {

struct CommandRow
{
    const char *name;
    uint32_t code;
    uint32_t fixed; // F: the whole length of a fixed-size payload
    uint32_t countOffset; // where the entry count sits in the payload
    uint8_t countWidth; // 0 (fixed size), 2 or 4 bytes
    uint32_t entrySize; // E
    eSocketType kind; // the connection kind that sends it
};

// Every request with a payload, login and keep-alive excepted (they have builders of their own).
extern const CommandRow kCommandTable[];
extern const size_t kCommandTableSize;

const CommandRow *findCommand(uint32_t code);

constexpr uint32_t kFileControlCode = 0xb;
constexpr uint32_t kFileControlFixed = 2684;

// N for `row` from the payload's count field (32-bit unsigned arithmetic, as the devices do).
// The caller guarantees the payload holds N bytes.
uint32_t payloadLength(const CommandRow &row, const uint8_t *payload);

} // namespace doroze

#pragma once

// MD5 (RFC 1321) with the reference interface and context layout, exported under plain names.
#include "NVNetwork.h"

#include <cstdint>

struct MD5_CTX
{
    uint32_t state[4];
    uint32_t count[2]; // bit count, low word first
    unsigned char buffer[64];
};
static_assert(sizeof(MD5_CTX) == 88, "reference MD5 context layout");

extern "C" {
NVNETWORK_EXPORT void MD5Init(MD5_CTX *context);
NVNETWORK_EXPORT void MD5Update(MD5_CTX *context, const unsigned char *input, uint32_t length);
// Writes the 16-byte digest, then zeroes the whole context.
NVNETWORK_EXPORT void MD5Final(unsigned char digest[16], MD5_CTX *context);
}

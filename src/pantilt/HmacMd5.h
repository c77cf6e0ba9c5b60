#pragma once

#include "PanTiltExport.h"

// HMAC-MD5 of RFC 2104 (64-byte block; a key longer than the block is first replaced by its MD5).
// Writes 16 bytes to `digest`. Negative lengths count as 0.
extern "C" PANTILT_EXPORT void hmac_md5(const unsigned char *text, int textLength, const unsigned char *key,
                                        int keyLength, unsigned char *digest);

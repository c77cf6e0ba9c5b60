#pragma once

// Protocol values both ends share, not secrets of ours. The scrambled login XORs the 8-byte user
// and 12-byte password fields with kCredentialMask (the user field with its first 8 bytes), and
// the 16-byte user field with kUserMask; the digest login XORs its user field with kUserMask too.
// Recorders that announce "GDPR_ENC=1" XOR the first 50 bytes of each key frame with kVideoMask.
// All depend only on the byte's position. The true sequences are not known here: these
// placeholders work with the test recorder (tests/peers/rzt_recorder.py keeps its own copy, so a
// drift fails the tests), and real recorders need the true values put here.
//
// The scrambled login is a fixed mask: a listener on the path reads the password as easily as a
// plain one. Only the digest login keeps the password off the wire.
#include <cstddef>
#include <cstdint>

namespace rzt {

constexpr size_t kCredentialMaskLength = 12;
constexpr uint8_t kCredentialMask[kCredentialMaskLength]
    = {0x6b, 0x2f, 0xd1, 0x48, 0x9e, 0x03, 0xb7, 0x5c, 0xe4, 0x31, 0x8a, 0x76};

constexpr size_t kUserMaskLength = 16;
constexpr uint8_t kUserMask[kUserMaskLength]
    = {0x17, 0xc8, 0x5e, 0xa3, 0x3b, 0xf6, 0x0d, 0x92, 0x64, 0xe9, 0x25, 0x7a, 0xbf, 0x40, 0xd5, 0x8c};

constexpr size_t kVideoMaskLength = 50;
constexpr uint8_t kVideoMask[kVideoMaskLength]
    = {0xa4, 0x1d, 0x73, 0xe8, 0x2c, 0x95, 0x4f, 0xb0, 0x06, 0xdb, 0x68, 0x31, 0xfa, 0x87, 0x12, 0xcd, 0x59,
       0xa0, 0x3e, 0xf4, 0x0b, 0x76, 0xc9, 0x24, 0x8d, 0x52, 0xe7, 0x1a, 0xb3, 0x6f, 0x08, 0x9d, 0x41, 0xe6,
       0x35, 0xca, 0x7b, 0x10, 0xaf, 0x54, 0xf9, 0x2e, 0x83, 0x67, 0xdc, 0x19, 0xb8, 0x4a, 0xf3, 0x0e};

} // namespace rzt

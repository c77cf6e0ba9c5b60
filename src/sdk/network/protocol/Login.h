#pragma once

// The login payload and the in-place changes the login builders make to it. Pure functions over
// bytes; the builders in the base socket put the headers around them.
#include <cstddef>
#include <cstdint>

struct apiRequestLogin_
{
    uint32_t login_type;
    char id[32]; // zero-padded, not necessarily zero-terminated
    char password[32];
    uint32_t caller_value;
    uint8_t reserved72;
    uint8_t probe; // 1 in the probe
    uint8_t reserved74[22];
};
static_assert(sizeof(apiRequestLogin_) == 96, "login payload is 96 bytes");
static_assert(offsetof(apiRequestLogin_, id) == 4, "login id at 4");
static_assert(offsetof(apiRequestLogin_, password) == 36, "password at 36");
static_assert(offsetof(apiRequestLogin_, caller_value) == 68, "caller value at 68");
static_assert(offsetof(apiRequestLogin_, probe) == 73, "probe flag at 73");

namespace doroze {

constexpr uint32_t kLoginCode = 1;
constexpr uint32_t kLoginPayloadLength = 96;
constexpr uint32_t kDigestBlockLength = 324;
constexpr uint32_t kDigestRecordLength = 104;
constexpr uint32_t kNonceLength = 20;

// Blanks id and password (bytes 4-67) and sets the probe flag.
void prepareProbe(uint8_t *payload);
// Masks both credential fields.
void prepareZoveroLogin(uint8_t *payload);
// Fills the 324-byte digest block from the payload as the caller gave it: the nonce (the given
// 20 bytes, or 20 letters a-z when `nonce` is null) and the lowercase hex MD5 of
// "id:nonce:password", each text bounded by its field (32, 20, 32) since none needs a zero.
// Then masks the id field and blanks the password field.
void prepareDigestLogin(uint8_t *payload, const uint8_t *nonce, uint8_t block[kDigestBlockLength]);

} // namespace doroze

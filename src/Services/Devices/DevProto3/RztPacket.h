#pragma once

// The framing every RZT connection shares: the 76-byte packet header, the login requests and
// answer, the packed request time, the frame record handed to callbacks and key-frame
// unmasking. Functions over bytes that never touch a socket. Every field is little-endian.
#include <QByteArray>
#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace rzt {

constexpr size_t kHeaderSize = 76;
constexpr size_t kDigestLoginSize = 204;
constexpr uint8_t kMagic[8] = {1, 2, 3, 4, 5, 6, 7, 8};

enum PacketType : uint32_t {
    kLogin = 1,
    kVideo = 2,
    kAudio = 3,
    kPtz = 4,
    kDvrControl = 5,
    kRecordedMedia = 16,
    kFirmware = 17,
    kAudio2 = 18,
    kThumbnail = 19,
    kDigestLogin = 20,
};

constexpr uint32_t kLoginAccepted = 4097;
constexpr uint32_t kGrantMarker = 99;
// Byte 73 of a refused scrambled or digest login: the recorder knew the form and refused the
// credentials (any other value: it does not know the scrambled form).
constexpr uint8_t kKnowsLoginForm = 11;

// Bounds of what one packet may make us buffer; past them the connection fails.
constexpr uint32_t kMaxMediaPayload = 16u << 20;
constexpr size_t kMaxControlAnswer = 1u << 20;

inline uint32_t ReadU32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void WriteU32(uint8_t *p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}
inline uint32_t ReadU32(const QByteArray &bytes, int offset)
{
    return ReadU32(reinterpret_cast<const uint8_t *>(bytes.constData()) + offset);
}
inline void WriteU32(QByteArray &bytes, int offset, uint32_t value)
{
    WriteU32(reinterpret_cast<uint8_t *>(bytes.data()) + offset, value);
}

bool HasMagic(const uint8_t *bytes);
// The types whose word at 12 is a payload length that follows the header.
bool IsMediaType(uint32_t type);

// A zeroed header of `size` bytes (at least 76) with the magic, the type and the word at 12.
QByteArray Packet(uint32_t type, uint32_t word12, int size = int(kHeaderSize));
// A DVR control request (type 5): the code at 12, then `params` as 32-bit values from 16.
QByteArray ControlRequest(uint32_t code, std::initializer_list<uint32_t> params = {});

enum class LoginForm { Plain, Scrambled, Digest };

struct LoginCredentials
{
    QByteArray user; // UTF-8
    QByteArray password; // UTF-8
    uint32_t purpose = 0; // offset 40: which connection this is
    uint32_t oemCode = 0;
    uint32_t word44 = 1; // 1 on the live connections, 0 on the event connection
};

// 20 lower-case letters drawn with getRandomNumber(97, 122).
QByteArray MakeNonce();
// The login request of `form`: 76 bytes (plain, scrambled) or 204 (digest, with `nonce`).
QByteArray BuildLogin(LoginForm form, const LoginCredentials &credentials, const QByteArray &nonce = QByteArray());
// The text whose MD5 the digest login carries: user as placed in its 16-byte field (all 16
// bytes when it fills the field, which then has no terminating zero), nonce and password.
QByteArray DigestText(const QByteArray &user, const QByteArray &nonce, const QByteArray &password);

// The grant data of an accepted login; the defaults when the answer has no marker 99.
struct LoginGrant
{
    bool fromAnswer = false;
    uint8_t flags[4] = {1, 1, 1, 1};
    uint8_t flag = 1;
    uint64_t masks[3] = {~0ull, ~0ull, ~0ull};
};

struct LoginAnswer
{
    bool accepted = false;
    uint8_t refusal = 0; // byte 73
    LoginGrant grant;
};

// The first 76 bytes the recorder sends after a login.
LoginAnswer ParseLoginAnswer(const uint8_t *header);

// The time argument of requests: the caller's date and time as they stand.
struct _DATETIME_PARAM
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};
static_assert(sizeof(_DATETIME_PARAM) == 24, "six signed 32-bit values");

_DATETIME_PARAM DateTimeParam(const QDateTime &time);
// Bits 0-5 year - 2000, 6-9 month, 10-14 day, 15-19 hour, 20-25 minute, 26-31 second.
uint32_t PackTime(const _DATETIME_PARAM &time);

// The fields of a video header (type 2).
struct VideoFields
{
    uint32_t payloadLength = 0;
    uint32_t frameType = 0; // 0 key frame, 1 other
    uint32_t channel = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t flagWord = 0;
    int64_t wallClock = -1; // bytes 56-59, 72, 73 read as UTC: seconds since 1970, -1 for no date
    uint32_t micros = 0;
    uint8_t codecByte = 0;
};

// The date and time of a video header (bytes 56-59, 72 and 73) read as UTC, in seconds since
// 1970: -1 when they are no valid date, midnight of the date when they are no valid time.
// Worked out from the fields, with no date object made for each frame.
int64_t WallClockSeconds(const uint8_t *header);

// The fields of an audio header (types 3 and 18); the payload starts with a 4-byte prefix.
struct AudioFields
{
    uint32_t payloadLength = 0;
    uint32_t channel = 0;
    uint32_t seconds = 0;
    uint32_t micros = 0;
};

// The frame record a connection fills for each media packet and hands to its callback. It
// points into the receive buffer: valid only during the callback, which copies what it keeps.
struct RECEIVE_BUF
{
    uint8_t header[kHeaderSize] = {};
    uint8_t *payload = nullptr;

    uint32_t type() const { return ReadU32(header + 8); }
    uint32_t payloadLength() const { return ReadU32(header + 12); }
    VideoFields video() const;
    AudioFields audio() const;
    void clear() { *this = RECEIVE_BUF(); }
};

// XORs the first 50 bytes of a masked key frame (all of it when shorter) in place.
void UnmaskKeyFrame(uint8_t *payload, size_t length);

} // namespace rzt

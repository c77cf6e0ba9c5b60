#include "RztPacket.h"

#include "EventTypeMap.h"
#include "RztMasks.h"

#include "Framework/Digest.h"

#include <algorithm>
#include <cstring>

namespace rzt {

namespace {

constexpr int kUserShortOffset = 16;
constexpr int kPasswordOffset = 24;
constexpr int kUserLongOffset = 48;
constexpr int kUserLongLength = 16;
constexpr int kNonceLength = 20;
constexpr int kDigestHexOffset = 76;

void place(QByteArray &packet, int offset, const QByteArray &text, int width)
{
    std::memcpy(packet.data() + offset, text.constData(), size_t(std::min(text.size(), width)));
}

void xorWith(QByteArray &packet, int offset, const uint8_t *mask, int length)
{
    for (int i = 0; i < length; ++i)
        packet[offset + i] = char(uint8_t(packet[offset + i]) ^ mask[i]);
}

} // namespace

bool HasMagic(const uint8_t *bytes)
{
    return std::memcmp(bytes, kMagic, sizeof kMagic) == 0;
}

bool IsMediaType(uint32_t type)
{
    switch (type) {
    case kVideo:
    case kAudio:
    case kRecordedMedia:
    case kAudio2:
    case kThumbnail:
        return true;
    default:
        return false;
    }
}

QByteArray Packet(uint32_t type, uint32_t word12, int size)
{
    QByteArray packet(std::max(size, int(kHeaderSize)), '\0');
    std::memcpy(packet.data(), kMagic, sizeof kMagic);
    WriteU32(packet, 8, type);
    WriteU32(packet, 12, word12);
    return packet;
}

QByteArray ControlRequest(uint32_t code, std::initializer_list<uint32_t> params)
{
    QByteArray packet = Packet(kDvrControl, code);
    int offset = 16;
    for (const uint32_t value : params) {
        if (offset + 4 > int(kHeaderSize))
            break;
        WriteU32(packet, offset, value);
        offset += 4;
    }
    return packet;
}

QByteArray MakeNonce()
{
    QByteArray nonce(kNonceLength, '\0');
    for (char &letter : nonce)
        letter = char(getRandomNumber(97, 122));
    return nonce;
}

QByteArray DigestText(const QByteArray &user, const QByteArray &nonce, const QByteArray &password)
{
    return user.left(kUserLongLength) + ':' + nonce + ':' + password;
}

QByteArray BuildLogin(LoginForm form, const LoginCredentials &credentials, const QByteArray &nonce)
{
    const bool digest = form == LoginForm::Digest;
    QByteArray packet = Packet(digest ? kDigestLogin : kLogin, 1, digest ? int(kDigestLoginSize) : int(kHeaderSize));
    if (!digest) {
        place(packet, kUserShortOffset, credentials.user, 8);
        place(packet, kPasswordOffset, credentials.password, 12);
    }
    WriteU32(packet, 40, credentials.purpose);
    WriteU32(packet, 44, credentials.word44);
    place(packet, kUserLongOffset, credentials.user, kUserLongLength);
    std::memcpy(packet.data() + 64, "OEM", 4);
    packet[69] = char(credentials.oemCode >> 24);
    packet[70] = char(credentials.oemCode);
    packet[72] = char(form == LoginForm::Plain ? 0 : kKnowsLoginForm);

    if (form == LoginForm::Scrambled) {
        xorWith(packet, kUserShortOffset, kCredentialMask, 8);
        xorWith(packet, kPasswordOffset, kCredentialMask, 12);
    }
    if (digest) {
        const QByteArray letters = nonce.left(kNonceLength);
        place(packet, kUserShortOffset, letters, kNonceLength);
        MD5Context context;
        MD5Init(&context);
        const QByteArray text = DigestText(credentials.user, letters, credentials.password);
        MD5Update(&context, text.constData(), unsigned(text.size()));
        HASH hash;
        MD5Final(hash, &context);
        HASHHEX hex;
        CvtHex(hash, hex);
        std::memcpy(packet.data() + kDigestHexOffset, hex, 32);
    }
    if (form != LoginForm::Plain)
        xorWith(packet, kUserLongOffset, kUserMask, kUserLongLength);
    return packet;
}

LoginAnswer ParseLoginAnswer(const uint8_t *header)
{
    LoginAnswer answer;
    answer.accepted = ReadU32(header + 12) == kLoginAccepted;
    answer.refusal = header[73];
    if (ReadU32(header + 64) == kGrantMarker) {
        answer.grant.fromAnswer = true;
        for (int i = 0; i < 3; ++i)
            answer.grant.masks[i] = ReadU32(header + 48 + 4 * i);
        std::memcpy(answer.grant.flags, header + 68, 4);
        answer.grant.flag = header[72];
    }
    return answer;
}

_DATETIME_PARAM DateTimeParam(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
}

uint32_t PackTime(const _DATETIME_PARAM &time)
{
    return (uint32_t(time.year - 2000) & 0x3f) | (uint32_t(time.month) & 0xf) << 6 | (uint32_t(time.day) & 0x1f) << 10
        | (uint32_t(time.hour) & 0x1f) << 15 | (uint32_t(time.minute) & 0x3f) << 20
        | (uint32_t(time.second) & 0x3f) << 26;
}

int64_t WallClockSeconds(const uint8_t *header)
{
    const int year = 2000 + header[56];
    const int month = header[57];
    const int day = header[58];
    if (!QDate::isValid(year, month, day))
        return -1;
    // A time that is none stands for midnight, as the date object took it.
    const bool timeValid = QTime::isValid(header[59], header[72], header[73]);
    // Days since 1970-01-01 of the Gregorian date, counted in 400-year eras from March.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int64_t days = int64_t(era) * 146097 + dayOfEra - 719468;
    return days * 86400 + (timeValid ? header[59] * 3600 + header[72] * 60 + header[73] : 0);
}

VideoFields RECEIVE_BUF::video() const
{
    VideoFields fields;
    fields.payloadLength = ReadU32(header + 12);
    fields.frameType = ReadU32(header + 16);
    fields.channel = ReadU32(header + 32);
    fields.width = ReadU32(header + 36);
    fields.height = ReadU32(header + 40);
    fields.flagWord = ReadU32(header + 44);
    fields.wallClock = WallClockSeconds(header);
    fields.micros = ReadU32(header + 64);
    fields.codecByte = header[75];
    return fields;
}

AudioFields RECEIVE_BUF::audio() const
{
    return {ReadU32(header + 12), ReadU32(header + 16), ReadU32(header + 20), ReadU32(header + 24)};
}

void UnmaskKeyFrame(uint8_t *payload, size_t length)
{
    const size_t count = std::min(length, kVideoMaskLength);
    for (size_t i = 0; i < count; ++i)
        payload[i] ^= kVideoMask[i];
}

} // namespace rzt

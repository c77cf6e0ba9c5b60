/*
 * Turns recorded-data packets into plain structs and translates their flag words into status and
 * event codes. Each packet reader first gets the packet's whole length from packetLength, then
 * checks its fixed fields and any table against that length before reading them. Thumbnail and
 * TimeLine keep pointers into the packet, so the packet must outlive them; the list readers append
 * copies to the caller's vector.
 */
#include "SdkRecordedWire.h"

#include "SdkWire.h"

#include <QStringList>

namespace SdkWire {

namespace {

constexpr size_t kEventEntry = 40;
constexpr size_t kMetaEntry = 1080;
constexpr size_t kMetaText = 1024;
constexpr uint32_t kMaxTimeLineChannels = 512;

uint16_t u16(const uint8_t *at)
{
    return uint16_t(at[0] | at[1] << 8);
}

// Whether `size` bytes from `offset` lie within the packet's `whole` bytes.
bool within(size_t whole, size_t offset, size_t size)
{
    // The first test keeps the subtraction from wrapping, and no sum is formed that could
    // overflow: whole 100, offset 76 leaves 24, so a size of 25 is refused.
    return offset <= whole && size <= whole - offset;
}

} // namespace

// `whole` receives header plus payload: a length word of 40 gives 76, even if more bytes are
// available. It is left alone on failure.
bool packetLength(const uint8_t *packet, size_t available, size_t &whole)
{
    if (!packet || available < kPacketHeader)
        return false;
    const size_t length = u32(packet + 4);
    if (length > available - kPacketHeader)
        return false;
    whole = kPacketHeader + length;
    return true;
}

bool readThumbnail(const uint8_t *packet, size_t available, Thumbnail &thumbnail)
{
    size_t whole = 0;
    if (!packetLength(packet, available, whole) || !within(whole, 0, 76))
        return false;
    thumbnail.channel = u32(packet + 48);
    thumbnail.dataLength = u32(packet + 52);
    thumbnail.time = u32(packet + 56);
    thumbnail.width = u32(packet + 60);
    thumbnail.height = u32(packet + 64);
    thumbnail.codec = u32(packet + 68);
    thumbnail.frameByte = packet[72];
    // The other fields are filled in by now, so false here means `thumbnail` must not be used.
    if (!within(whole, 76, thumbnail.dataLength))
        return false;
    thumbnail.data = packet + 76;
    return true;
}

uint16_t TimeLine::flag(uint32_t channel, uint32_t item) const
{
    // No bounds check: channel and item must be below the counts readTimeLine accepted. With 1440
    // items per channel, item 5 of channel 1 lies at byte 2 * (1440 + 5) = 2890.
    return u16(flags + 2 * (size_t(channel) * items + item));
}

bool readTimeLine(const uint8_t *packet, size_t available, TimeLine &line)
{
    size_t whole = 0;
    if (!packetLength(packet, available, whole) || !within(whole, 0, 92))
        return false;
    line.unit = u32(packet + 40);
    line.start = int32_t(u32(packet + 44));
    line.end = int32_t(u32(packet + 48));
    line.items = u32(packet + 60);
    line.channels = u32(packet + 64);
    // No recorder has more channels than the plug-in's channel sets hold; a line claiming more
    // (with no items, its table is empty) would cost one list per claimed channel.
    if (line.channels > kMaxTimeLineChannels)
        return false;
    // At two bytes per item and at most 512 channels the product stays below 2^42, so 64 bits hold
    // it for every item count.
    const unsigned long long table = 2ull * line.channels * line.items;
    if (table > whole - 92)
        return false;
    line.flags = packet + 92;
    return true;
}

// The order of the tests is the priority when several bits are set: 0x21 gives 23, not 22, and
// 0x06 gives 20, not 21.
int timeLineStatus(uint16_t flags)
{
    if (flags & 0x20)
        return 23;
    if (flags & 0x04)
        return 20;
    if (flags & 0x18)
        return 22;
    if (flags & 0x02)
        return 21;
    if (flags & 0x01)
        return 22;
    return 0;
}

TimeLineCodes timeLineCodes(const TimeLine &line, bool dst, int64_t dstStart, int64_t dstEnd)
{
    TimeLineCodes codes;
    const uint32_t u = line.unit;
    // Leaves message 0 and empty lists, which tells the caller there is nothing to report.
    if (u > 86400)
        return codes;
    const bool minutes = u <= 60;
    codes.message = minutes ? 57 : u <= 1800 ? 58 : 59;
    const int64_t S = line.start;
    const int64_t H = (int64_t(line.end) - int64_t(line.start)) / 3600;
    codes.count = codes.message == 59 ? (int64_t(line.end) - int64_t(line.start)) / 86400 : H;
    int64_t first = 0;
    int64_t last = 0;
    if (minutes && dst) {
        const int64_t E = S + H * 3600;
        // Both ends become minutes from the span's start. In a 24-hour span with dstStart 7200 s
        // and dstEnd 10800 s after S, first is 120 and last 180. A start outside the span counts
        // as minute 0; an end past the span becomes 1440 if first is not 0.
        first = S <= dstStart && dstStart <= E ? (dstStart - S) / 60 : 0;
        last = S <= dstEnd && dstEnd <= E ? (dstEnd - S) / 60 : (dstEnd > E && first != 0 ? 1440 : 0);
    }
    codes.status.resize(line.channels);
    if (minutes)
        codes.overlap.resize(line.channels);
    for (uint32_t c = 0; c < line.channels; ++c) {
        codes.status[c].reserve(line.items);
        for (uint32_t i = 0; i < line.items; ++i)
            codes.status[c].push_back(timeLineStatus(line.flag(c, i)));
        if (minutes) {
            codes.overlap[c].reserve(line.items);
            // Both ends are included, so 120 to 180 marks 61 items. Equal ends mark none, which
            // also covers the case without `dst`.
            for (uint32_t i = 0; i < line.items; ++i)
                codes.overlap[c].push_back(first != last && first <= i && i <= last ? 1 : 0);
        }
    }
    return codes;
}

bool readOverlapIds(const uint8_t *packet, size_t available, std::vector<int> &ids)
{
    size_t whole = 0;
    if (!packetLength(packet, available, whole) || !within(whole, 0, 60))
        return false;
    const unsigned long long count = u32(packet + 40);
    // Dividing the room instead of multiplying the count avoids an overflow. A packet of 72 bytes
    // has room for 3 ids; a count of 4 refuses the answer before anything is appended.
    if (count > (whole - 60) / 4)
        return false;
    for (size_t i = 0; i < count; ++i)
        ids.push_back(int32_t(u32(packet + 60 + 4 * i)));
    return true;
}

bool readEventCount(const uint8_t *packet, size_t available, uint32_t &count)
{
    size_t whole = 0;
    if (!packetLength(packet, available, whole) || !within(whole, 0, 64))
        return false;
    count = u32(packet + 60);
    return true;
}

bool readEventList(const uint8_t *packet, size_t available, std::vector<EventEntry> &entries)
{
    size_t whole = 0;
    if (!packetLength(packet, available, whole) || !within(whole, 0, 52))
        return false;
    if (u32(packet + 44) == 1) // area results carry no events
        return true;
    const unsigned long long count = u32(packet + 48);
    if (count > (whole - 52) / kEventEntry)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t *entry = packet + 52 + kEventEntry * i;
        EventEntry e;
        e.channel = u32(entry);
        e.time = u32(entry + 4);
        e.bits = u32(entry + 8);
        entries.push_back(std::move(e));
    }
    return true;
}

bool readMetaAnswer(const uint8_t *packet, size_t available, uint32_t &count, std::vector<EventEntry> *entries,
                    bool withText)
{
    size_t whole = 0;
    if (!packetLength(packet, available, whole) || !within(whole, 0, 84))
        return false;
    count = u32(packet + 80);
    // Without a list only the count is wanted, and it is not compared with the entries present.
    // With a list, `count` is already set even if the next check fails.
    if (!entries)
        return true;
    if (count > (whole - 84) / kMetaEntry)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t *entry = packet + 84 + kMetaEntry * i;
        EventEntry e;
        e.channel = u32(entry);
        e.time = u32(entry + 4);
        e.bits = u32(entry + 12);
        // The text fills the entry's tail exactly: 56 + 1024 = 1080.
        if (withText)
            e.text = textAt(entry, kMetaEntry, 56, kMetaText);
        entries->push_back(std::move(e));
    }
    return true;
}

bool readBackupSize(const uint8_t *packet, size_t available, uint32_t &mebibytes)
{
    size_t whole = 0;
    if (!packetLength(packet, available, whole) || !within(whole, 0, 48))
        return false;
    mebibytes = u32(packet + 44);
    return true;
}

bool readBackupState(const uint8_t *packet, size_t available, BackupState &backup)
{
    size_t whole = 0;
    if (!packetLength(packet, available, whole) || !within(whole, 0, 44))
        return false;
    backup.state = int32_t(u32(packet + 40));
    // Optional field: an answer of 44 to 51 bytes still gives its state, with progress 0.
    backup.progress = within(whole, 48, 4) ? u32(packet + 48) : 0;
    return true;
}

QString filterKeyword(const QString &filter)
{
    QString keyword;
    for (const QString &piece : filter.split(QLatin1Char(','))) {
        const QStringList pair = piece.split(QLatin1Char('='));
        if (pair.size() > 2)
            continue;
        // A bare "Keyword" clears an earlier value: "Keyword=a,Keyword" gives an empty text, while
        // "Keyword=a,Keyword=b=c" keeps "a". The name must match exactly, including case and
        // spaces.
        if (pair.at(0) == QLatin1String("Keyword"))
            keyword = pair.size() == 2 ? pair.at(1) : QString();
    }
    return keyword;
}

int eventCodeOf(uint32_t bits)
{
    // Table order decides, not bit order: 0x03 gives 0 because 0x02 is tested before 0x01, and
    // 0x30 gives 3. Code 0 stands both for bit 0x02 and for no known bit.
    static const uint32_t order[][2] = {{0x02, 0}, {0x01, 1}, {0x08, 2}, {0x20, 3}, {0x10, 4}};
    for (const auto &o : order)
        if (bits & o[0])
            return int(o[1]);
    return 0;
}

int vaCodeOf(uint32_t bits)
{
    // Here too the first match wins: 0x22 gives 11, since 0x02 comes before 0x20. Real codes start
    // at 6, so 0 can only mean that no bit matched.
    static const uint32_t order[][2]
        = {{0x01, 6}, {0x04, 7}, {0x08, 8}, {0x10, 9}, {0x40, 10}, {0x02, 11}, {0x80, 12}, {0x20, 13}};
    for (const auto &o : order)
        if (bits & o[0])
            return int(o[1]);
    return 0;
}

} // namespace SdkWire

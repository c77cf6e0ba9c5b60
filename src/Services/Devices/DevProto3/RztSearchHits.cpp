/*
 * Builds the request packets of the event, VA-event and POS searches and turns the hit records of
 * their answers into text. The event and VA requests share one header builder, while the POS
 * request fills a block of its own. A count request and a data request differ in their index
 * window, or for POS in a kind word. On the way back, HitAnswerLayout gives the number of hits and
 * the byte length, and the text functions then walk the records at that fixed stride. Nothing is
 * kept between calls.
 */
#include "RztSearchHits.h"

#include "EventTypeMap.h"
#include "RztSearchWire.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace rzt {

namespace {

constexpr uint32_t kDstMark = 99; // a time in the hour repeated at the end of daylight saving
constexpr uint32_t kPosCountKind = 1;
constexpr uint32_t kPosDataKind = 777;
constexpr int kPosRequestSize = 360;
constexpr int kPosBlock = 76;
constexpr size_t kMaxVaTypeBytes = 100;

// Fills the words up to offset 75, so `size` must be at least the 76 header bytes. A count request
// ignores the query's own indices and asks for 0 to 0xFFFFFFFF. An overlapId of -1 goes out as all
// ones.
QByteArray searchHead(uint32_t code, const HitQuery &query, uint32_t word24, int size)
{
    QByteArray request = Packet(kDvrControl, code, size);
    WriteU32(request, 16, uint32_t(query.overlapId));
    WriteU32(request, 20, query.channelMask);
    WriteU32(request, 24, word24);
    WriteU32(request, 28, PackTime(query.start));
    WriteU32(request, 32, PackTime(query.end));
    WriteU32(request, 36, query.count ? 0 : query.startIndex);
    WriteU32(request, 40, query.count ? 0xFFFFFFFFu : query.endIndex);
    // The end's mark comes first, at 68, and the start's after it at 72, the reverse of the times
    // at 28 and 32.
    WriteU32(request, 68, query.endDst ? kDstMark : 0);
    WriteU32(request, 72, query.startDst ? kDstMark : 0);
    return request;
}

// The calendar record (second, minute, hour, day, month 0-11, years since 1900) at `at`.
QString dateText(const uint8_t *at, const char *between)
{
    // Fields 5, 30, 14, 9, 0, 124 with "|" between give "2024-01-09|14:30:05": the month counts
    // from 0 and the year from 1900.
    int32_t field[6];
    for (int i = 0; i < 6; ++i)
        field[i] = int32_t(ReadU32(at + 4 * i));
    // 64 bits: a recorder's year near the 32-bit limit must not overflow.
    const qint64 year = qint64(field[5]) + 1900;
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3%4%5:%6:%7")
        .arg(QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')), two(qint64(field[4]) + 1), two(field[3]),
             QLatin1String(between), two(field[2]), two(field[1]), two(field[0]));
}

// The program's value of an event hit's recorder type: the inverse of its search filter.
int eventValue(uint32_t recorderType)
{
    // The mapped value is renumbered a second time, so 2 becomes 1 and 6 becomes 0. A value
    // without a case passes through unchanged.
    switch (Rzt2DorozeEventType(recorderType)) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 6:
        return 0;
    case 12:
        return 3;
    case 13:
        return 4;
    default:
        return int(Rzt2DorozeEventType(recorderType));
    }
}

} // namespace

QByteArray EventSearchRequest(const HitQuery &query, uint32_t typeMask)
{
    return searchHead(kEventSearchData, query, typeMask, int(kHeaderSize));
}

QByteArray VaEventSearchRequest(const HitQuery &query, const std::list<int> &types)
{
    // The word at 24 is a fixed 64 here, where the event search has its type mask; the wanted
    // types follow the header as single bytes.
    QByteArray request = searchHead(kVaEventSearchData, query, 64, int(kHeaderSize + types.size()));
    WriteU32(request, 44, 1);
    WriteU32(request, 48, uint32_t(types.size()));
    size_t at = 0;
    for (const int type : types) {
        if (at == kMaxVaTypeBytes)
            break;
        // Keeps the low byte, so type 300 would go out as 44. The first type lands at offset 76.
        request[int(kHeaderSize + at++)] = char(uint8_t(type));
    }
    return request;
}

bool ParsePosFilter(const QString &filter, PosFilter &parsed)
{
    const QStringList parts = filter.split(QLatin1Char(','));
    // A missing part reads as empty text and so as 0: "Keyword=milk,CaseSensitive=1" gives
    // wholeWord 0.
    const auto part = [&parts](int index) { return index < parts.size() ? parts.at(index) : QString(); };
    parsed.keyword = QString(part(0)).remove(QStringLiteral("Keyword=")).toUtf8();
    parsed.caseSensitive = QString(part(1)).remove(QStringLiteral("CaseSensitive=")).toInt();
    parsed.wholeWord = QString(part(2)).remove(QStringLiteral("WholeWord=")).toInt();
    // Cut to fit, the recorder would search for another word than the one asked.
    return size_t(parsed.keyword.size()) < kPosKeywordSize;
}

// The window sits in the POS block, not at 36 and 40, and is a start index plus a page size;
// query.endIndex and query.overlapId are not sent.
QByteArray PosSearchRequest(const HitQuery &query, const PosFilter &filter, int pageSize)
{
    QByteArray request = Packet(kDvrControl, kPosSearch, kPosRequestSize);
    WriteU32(request, 20, query.channelMask);
    WriteU32(request, 28, PackTime(query.start));
    WriteU32(request, 32, PackTime(query.end));
    WriteU32(request, 68, query.endDst ? kDstMark : 0);
    WriteU32(request, 72, query.startDst ? kDstMark : 0);
    // Copies at most 255 bytes, so an overlong keyword cannot run into the case flag at 332 and
    // the field's last byte is left for the terminator.
    std::memcpy(request.data() + kPosBlock, filter.keyword.constData(),
                std::min(size_t(filter.keyword.size()), kPosKeywordSize - 1));
    WriteU32(request, kPosBlock + 256, uint32_t(filter.caseSensitive));
    WriteU32(request, kPosBlock + 260, uint32_t(filter.wholeWord));
    WriteU32(request, kPosBlock + 264, query.count ? kPosCountKind : kPosDataKind);
    WriteU32(request, kPosBlock + 268, query.count ? 0 : query.startIndex);
    WriteU32(request, kPosBlock + 276, query.count ? kFirstPageHits : uint32_t(pageSize));
    return request;
}

// Reads the hit count at 76 for POS or at 80 otherwise, so the caller must already hold 80 or 84
// bytes. An event count answer announcing 500 hits gives hits 30 and length 84 + 30 * 96 = 2964,
// while `announced` stays 500.
HitAnswer HitAnswerLayout(uint32_t code, const uint8_t *packet, bool countMode)
{
    HitAnswer answer;
    const bool pos = code == kPosSearch;
    answer.announced = ReadU32(packet + (pos ? 76 : 80));
    answer.hits = countMode ? std::min(answer.announced, kFirstPageHits) : answer.announced;
    answer.length = pos ? 80 + uint64_t(answer.hits) * kPosHitSize : 84 + uint64_t(answer.hits) * kEventHitSize;
    return answer;
}

QString EventHitsText(const HitList &hits)
{
    QStringList entries;
    for (uint32_t i = 0; i < hits.count; ++i) {
        const uint8_t *hit = hits.records.data() + i * kEventHitSize;
        // The channel is widened before 1 is added, so the largest 32-bit value cannot overflow.
        entries << QStringLiteral("%1|%2|%3")
                       .arg(QString::number(qint64(int32_t(ReadU32(hit))) + 1),
                            QString::number(eventValue(ReadU32(hit + 4))), dateText(hit + 8, "|"));
    }
    return entries.join(QLatin1Char(','));
}

QString VaEventHitsText(const HitList &hits)
{
    QStringList entries;
    for (uint32_t i = 0; i < hits.count; ++i) {
        const uint8_t *hit = hits.records.data() + i * kEventHitSize;
        const int type = Rzt2DorozeVAEventType(ReadU32(hit + 4));
        // Types 15 to 22 become 6 to 13. Because others are skipped, the text can hold fewer
        // entries than hits.count.
        if (type < 15 || type > 22)
            continue;
        entries << QStringLiteral("%1|%2|%3")
                       .arg(QString::number(qint64(int32_t(ReadU32(hit))) + 1), QString::number(type - 9),
                            dateText(hit + 8, "|"));
    }
    return entries.join(QLatin1Char(','));
}

QString PosHitsText(const HitList &hits)
{
    QStringList entries;
    for (uint32_t i = 0; i < hits.count; ++i) {
        const uint8_t *hit = hits.records.data() + i * kPosHitSize;
        const char *text = reinterpret_cast<const char *>(hit + 4);
        // Line breaks inside a record would part it into records of their own: they read as spaces.
        QString line = QString::fromUtf8(text, int(strnlen(text, kPosKeywordSize)));
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // One arg call: a "%1" inside the recorder's text is not a place holder.
        entries
            << QStringLiteral("%1;%2;%3").arg(QString::number(int32_t(ReadU32(hit))), line, dateText(hit + 260, " "));
    }
    return entries.join(QStringLiteral("\r\n"));
}

} // namespace rzt

#pragma once

// The event, VA-event and POS searches of the search connection as bytes: their requests, the
// sizes of their answers, the POS filter text, and the hit lists turned into the texts the
// program parses. Functions that never touch a socket.
#include "RztPacket.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <list>
#include <vector>

namespace rzt {

enum HitCode : uint32_t {
    kEventSearchCount = 67,
    kEventSearchData = 68,
    kPosSearch = 73,
    kVaEventSearchData = 101,
};

constexpr size_t kEventHitSize = 96;
constexpr size_t kPosHitSize = 304;
constexpr size_t kPosKeywordSize = 256;
constexpr uint32_t kFirstPageHits = 30; // a count answer brings at most this many hits

// One search's time span and window as the requests carry them.
struct HitQuery
{
    uint32_t channelMask = 0;
    _DATETIME_PARAM start;
    _DATETIME_PARAM end;
    bool startDst = false;
    bool endDst = false;
    int overlapId = -1;
    bool count = true; // a count request (indices 0 and all ones) or a data request
    uint32_t startIndex = 0;
    uint32_t endIndex = 0;
};

// Code 68: the event-type mask at 24.
QByteArray EventSearchRequest(const HitQuery &query, uint32_t typeMask);
// Code 101: the VA types' low bytes from 76, at most 100 filled, the request 76 + their count.
QByteArray VaEventSearchRequest(const HitQuery &query, const std::list<int> &types);

// The POS filter "Keyword=...,CaseSensitive=n,WholeWord=n".
struct PosFilter
{
    QByteArray keyword; // UTF-8
    int32_t caseSensitive = 0;
    int32_t wholeWord = 0;
};
// False when the keyword does not fit its 256-byte field with its terminating zero.
bool ParsePosFilter(const QString &filter, PosFilter &parsed);
// Code 73, 360 bytes: kind 1 (count, 30 hits) or 777 (data, from `startIndex`, `pageSize` hits).
QByteArray PosSearchRequest(const HitQuery &query, const PosFilter &filter, int pageSize);

// How many hits an answer of `code` carries and the bytes it occupies: event and VA answers
// 84 + 96 per hit, POS answers 80 + 304 per hit; a count answer brings at most 30. Sized in
// 64 bits so a hostile count cannot wrap.
struct HitAnswer
{
    uint32_t announced = 0; // n as the answer states it
    uint32_t hits = 0; // the hits the answer holds
    uint64_t length = 0;
};
HitAnswer HitAnswerLayout(uint32_t code, const uint8_t *packet, bool countMode);

// The hits as received, one record per hit.
struct HitList
{
    std::vector<uint8_t> records;
    uint32_t count = 0;
};

// "channel+1|type|YYYY-MM-DD|HH:MM:SS" per event hit, joined by ","; the recorder's type mapped
// to the program's value.
QString EventHitsText(const HitList &hits);
// As the event text for VA hits; hits whose type has no program value are left out.
QString VaEventHitsText(const HitList &hits);
// "channel;text;YYYY-MM-DD HH:MM:SS" per POS hit, joined by "\r\n".
QString PosHitsText(const HitList &hits);

} // namespace rzt

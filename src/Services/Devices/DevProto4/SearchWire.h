#pragma once

#include "Framework/XDISearchRecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

// The wire side of the recorded-data search client, in functions that never touch a socket:
// framing of the CGI's HTTP replies, the readers of its "key=value&..." bodies, the query
// texts and the walks that turn calendar answers into presence records. Every captured camera
// reply can be fed to these as a test file.

// The date and time of a query, sent as the fields stand.
struct MCX_PARAM_DATETIME
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// A calendar answer. The lists hold '1' (recordings) or '0' per day, hour and minute, not
// terminated.
struct MCX_PARAM_CALENDAR
{
    int16_t year = 0;
    int8_t month = 0;
    int8_t day = 0;
    int8_t hour = 0;
    int8_t minute = 0;
    char day_list[31] = {};
    char hour_list[24] = {};
    char minute_list[60] = {};
};

// A first/last answer; the camera reports no seconds.
struct MCX_PARAM_FL
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t time_index = 0;
};

// One recorded event: the camera's event code, the entry's fourth field, and its time (UTC).
struct _EVENT_RECORD_DATA
{
    int32_t type = 0;
    int32_t value = 0;
    QDateTime time;
};

namespace SearchWire {

// Bounds on what a reply may hold. A header block that has not ended within MaxHeaderBlock
// bytes, or a body announced above MaxBody, is a failure rather than a reason to keep reading.
constexpr unsigned long MaxHeaderBlock = 16 * 1024;
constexpr unsigned long MaxBody = 8 * 1024 * 1024;
constexpr unsigned long MaxReply = MaxHeaderBlock + MaxBody;
// A chunk's size line, extensions included, is at most this long.
constexpr unsigned long MaxChunkLine = 1024;

// What the framing learnt of a reply.
struct ReplyInfo
{
    int status = 0; // 0 when no status line was read
    unsigned long headerLength = 0; // up to and including the blank line
    unsigned long bodyLength = 0; // the body's length as the readers get it (a chunked body decoded)
    bool chunked = false; // the body came in chunked transfer coding
    bool untilClose = false; // the body had no length and ran to the connection's close
    bool malformed = false; // a framing the client does not take (see RecvCheck)
};

// Judges the bytes of a reply received so far: 1 when more are needed, 0 when the reply is
// complete with status 200, -1 when it is complete with another status or cannot be taken (a
// zero byte or an overlong header block, a body over MaxBody, a Content-Length that is not a
// number, a transfer coding other than chunked, a broken chunk, an interim 1xx answer, a status
// line without a status). `closed` tells that the camera has closed the connection behind
// these bytes.
//
// The body is delimited as RFC 7230 3.3.3 says: none for 204 and 304; chunked transfer coding
// (which overrides a Content-Length); the Content-Length; or else it runs to the connection's
// close, so without `closed` such a reply is never complete. A reply that the close cuts short
// is refused.
int RecvCheck(const char *data, unsigned long size, ReplyInfo *info = nullptr, bool closed = false);

// Decodes the chunked body that starts at `data`: 1 when more bytes are needed, 0 when the
// last chunk and the trailer section have arrived (`body` gets the data, `bodyLength` its
// length, `consumed` the bytes the coding took), -1 for a broken coding or data over MaxBody.
// Chunk extensions and trailer fields are read over and dropped. `body` may be null to judge
// only.
int DecodeChunked(const char *data, unsigned long size, QByteArray *body, unsigned long *bodyLength,
                  unsigned long *consumed);

// The reply as the readers take it: the header block, then the body (decoded when chunked).
// `info` comes from a RecvCheck that answered 0 or -1 with a complete framing.
QByteArray ReplyOf(const char *data, unsigned long size, const ReplyInfo &info);

// Every "WWW-Authenticate" value of a header block, in order.
QList<QByteArray> AuthenticateValues(const char *data, unsigned long headerLength);

// The request for a query; `authLine` is empty or a whole "Authorization: ..." line with CR LF.
QByteArray RequestText(const QString &query, const QString &host, const QByteArray &authLine);
// The request URI of that request (what a Digest response covers).
QByteArray RequestUri(const QString &query);

// The pieces of a reply text: (key, value) in order, by the readers' common rules.
QVector<QPair<QString, QString>> SplitPieces(const QString &text);
// A signed decimal number with surrounding white space; 0 when the text is not one.
qint64 ReadNumber(const QString &text);

// The readers. Each returns false for an empty text and changes nothing then, true otherwise.
bool ParseCalendar(MCX_PARAM_CALENDAR *calendar, const QString &reply);
bool ParseNumber(const QString &key, unsigned long long &value, const QString &reply);
bool ParseFirstLast(MCX_PARAM_FL *answer, const QString &reply);
// Appends the entries of every `key` piece whose code is in `codes` and whose time lies within
// [start, end] (both ends included) to `events`.
bool ParseEvents(const QList<int> &codes, const QDateTime &start, const QDateTime &end, const QString &key,
                 const QString &reply, QList<_EVENT_RECORD_DATA> *events);
// The thumbnail reader over the raw reply bytes. `picture` and `pictureLength` get the bytes
// after "stream=" (within the reply, cut to what it holds) when a "stream" piece is read;
// `found` tells whether one was. False without data.
bool ParseThumbnail(MCX_PARAM_CALENDAR *calendar, const char *data, int size, const char **picture, int *pictureLength,
                    bool *found);

// The queries.
QString MonthQuery(const MCX_PARAM_DATETIME &date);
QString HourQuery(const MCX_PARAM_DATETIME &date);
QString ThumbnailQuery(const MCX_PARAM_DATETIME &date);
QString FirstLastQuery(int direction);
QString ExportSizeQuery(const QDateTime &start, const QDateTime &end, bool audio);
QString EventQuery(const QDateTime &start, const QDateTime &end);

// Asked event kind to the camera's event code; 0 when the kind has none.
int EventCodeOfKind(int kind);
// The codes to search for, in the order of the asked kinds (duplicates kept).
QList<int> EventCodesOfKinds(const QList<int> &kinds);
// The event text of records first..last (or up to the end).
QString EventText(const QList<_EVENT_RECORD_DATA> &events, unsigned long long first, unsigned long long last);

// After a month or hour answer: a calendar that names another month (hour) than asked is reset
// to the asked date with all lists cleared.
void CheckMonthAnswer(MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date);
void CheckHourAnswer(MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date);

// A calendar query as the walks use it: fills the (cleared) calendar for the date, 0 on
// success, -1 on failure (which ends the walk).
using CalendarQuery = std::function<int(MCX_PARAM_CALENDAR *calendar, MCX_PARAM_DATETIME *date)>;

// The walks. Each zeroes the record, fills row 0 and returns 0, or -2 (count over its limit),
// -3 (start or end invalid), -4 (a position inside the walk invalid); `slotCount` gets the number
// of slotCount the period has (what the extended record carries).
int WalkMinuteList(const QDateTime &start, int hours, REC_RANGE_1MIN_INFO *record, int *slotCount,
                   const CalendarQuery &hourQuery);
int Walk30MinuteList(const QDateTime &start, int hours, REC_RANGE_30MIN_INFO *record, int *slotCount,
                     const CalendarQuery &hourQuery);
int Walk1DayList(const QDateTime &start, int days, REC_RANGE_1DAY_INFO *record, int *slotCount,
                 const CalendarQuery &monthQuery);

// The fields of a date-time as a query date; seconds zero when `withSeconds` is false.
MCX_PARAM_DATETIME DateOf(const QDateTime &time, bool withSeconds = true);
// A first/last answer as a date-time (seconds 0) in the given time zone kind.
QDateTime TimeOfAnswer(const MCX_PARAM_FL &answer, Qt::TimeSpec timeSpec = Qt::LocalTime);

} // namespace SearchWire

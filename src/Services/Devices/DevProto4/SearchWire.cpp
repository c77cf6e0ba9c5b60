#include "SearchWire.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace SearchWire {

namespace {

bool StartsWithNoCase(const char *line, unsigned long length, const char *word)
{
    const unsigned long n = std::strlen(word);
    if (length < n)
        return false;
    for (unsigned long i = 0; i < n; ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        char w = word[i];
        if (w >= 'A' && w <= 'Z')
            w = char(w - 'A' + 'a');
        if (c != w)
            return false;
    }
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The run of digits at `from` (none reads as 0). More than 12 digits is more than any bound
// here; `overflow` tells so instead of wrapping.
unsigned long long DigitsAt(const char *line, unsigned long length, unsigned long from, bool *overflow)
{
    unsigned long long value = 0;
    int count = 0;
    for (unsigned long i = from; i < length && IsDigit(line[i]); ++i) {
        if (++count > 12) {
            *overflow = true;
            return 0;
        }
        value = value * 10 + static_cast<unsigned long long>(line[i] - '0');
    }
    return value;
}

int8_t Cut8(qint64 n)
{
    return static_cast<int8_t>(static_cast<uint8_t>(n & 0xFF));
}
int16_t Cut16(qint64 n)
{
    return static_cast<int16_t>(static_cast<uint16_t>(n & 0xFFFF));
}
int32_t Cut32(qint64 n)
{
    return static_cast<int32_t>(static_cast<uint32_t>(n & 0xFFFFFFFF));
}

void SetListChars(char *list, int length, const QString &value)
{
    const QStringList items = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int n = std::min(int(items.size()), length);
    for (int i = 0; i < n; ++i)
        list[i] = ReadNumber(items.at(i)) > 0 ? '1' : '0';
}

bool CalendarField(MCX_PARAM_CALENDAR *calendar, const QString &key, const QString &value)
{
    if (key == QLatin1String("year"))
        calendar->year = Cut16(ReadNumber(value));
    else if (key == QLatin1String("month"))
        calendar->month = Cut8(ReadNumber(value));
    else if (key == QLatin1String("day"))
        calendar->day = Cut8(ReadNumber(value));
    else if (key == QLatin1String("hour"))
        calendar->hour = Cut8(ReadNumber(value));
    else if (key == QLatin1String("minute"))
        calendar->minute = Cut8(ReadNumber(value));
    else
        return false;
    return true;
}

void ResetCalendar(MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date)
{
    *calendar = MCX_PARAM_CALENDAR();
    calendar->year = Cut16(date.year);
    calendar->month = Cut8(date.month);
    calendar->day = Cut8(date.day);
    calendar->hour = Cut8(date.hour);
    calendar->minute = Cut8(date.minute);
}

QDateTime AsUtc(const QDateTime &time)
{
    return QDateTime(time.date(), time.time(), Qt::UTC);
}

quint64 StartSeconds(const QDateTime &start)
{
    return quint64(quint32(start.toSecsSinceEpoch()));
}

} // namespace

int DecodeChunked(const char *data, unsigned long size, QByteArray *body, unsigned long *bodyLength,
                  unsigned long *consumed)
{
    if (body)
        body->clear();
    unsigned long pos = 0;
    unsigned long total = 0;
    // The end of the line that starts at `from` (past its LF), 0 when it has not arrived yet
    // and -1 when it runs longer than `limit`.
    const auto lineEnd = [data, size](unsigned long from, unsigned long limit, unsigned long *end) {
        const unsigned long window = std::min(size - from, limit);
        const void *lf = window ? std::memchr(data + from, '\n', window) : nullptr;
        if (!lf)
            return size - from >= limit ? -1 : 0;
        *end = static_cast<unsigned long>(static_cast<const char *>(lf) - data) + 1;
        return 1;
    };
    for (;;) {
        unsigned long end = 0;
        int found = lineEnd(pos, MaxChunkLine, &end);
        if (found <= 0)
            return found < 0 ? -1 : 1;
        unsigned long length = end - 1 - pos;
        if (length > 0 && data[pos + length - 1] == '\r')
            --length;
        const char *line = data + pos;
        unsigned long chunk = 0;
        unsigned long i = 0;
        for (; i < length; ++i) {
            const char c = line[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                break;
            chunk = chunk * 16 + static_cast<unsigned long>(digit);
            if (chunk > MaxBody)
                return -1;
        }
        if (i == 0)
            return -1;
        while (i < length && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i < length && line[i] != ';')
            return -1; // what follows a size is an extension or nothing
        pos = end;
        if (chunk == 0)
            break;
        if (total + chunk > MaxBody)
            return -1;
        if (size - pos < chunk)
            return 1;
        if (body)
            body->append(data + pos, int(chunk));
        total += chunk;
        pos += chunk;
        // The data ends with a line end of its own.
        if (pos >= size)
            return 1;
        if (data[pos] == '\r') {
            if (pos + 1 >= size)
                return 1;
            if (data[pos + 1] != '\n')
                return -1;
            pos += 2;
        } else if (data[pos] == '\n') {
            pos += 1;
        } else {
            return -1;
        }
    }
    // The trailer section, up to its blank line.
    const unsigned long trailers = pos;
    for (;;) {
        unsigned long end = 0;
        const unsigned long used = pos - trailers;
        if (used >= MaxHeaderBlock)
            return -1;
        const int found = lineEnd(pos, MaxHeaderBlock - used, &end);
        if (found <= 0)
            return found < 0 ? -1 : 1;
        const unsigned long length = end - pos;
        pos = end;
        if (length == 1 || (length == 2 && data[end - 2] == '\r'))
            break;
    }
    if (bodyLength)
        *bodyLength = total;
    if (consumed)
        *consumed = pos;
    return 0;
}

int RecvCheck(const char *data, unsigned long size, ReplyInfo *info, bool closed)
{
    ReplyInfo local;
    ReplyInfo &out = info ? *info : local;
    out = ReplyInfo();
    const auto refuse = [&out]() {
        out.malformed = true;
        return -1;
    };
    if (!data || size == 0)
        return closed ? refuse() : 1;

    const unsigned long window = std::min(size, MaxHeaderBlock);
    unsigned long headerLength = 0;
    for (unsigned long i = 0; i + 4 <= window; ++i) {
        if (data[i] == '\r' && data[i + 1] == '\n' && data[i + 2] == '\r' && data[i + 3] == '\n') {
            headerLength = i + 4;
            break;
        }
    }
    if (std::memchr(data, 0, headerLength ? headerLength : window))
        return refuse();
    if (headerLength == 0)
        return size >= MaxHeaderBlock || closed ? refuse() : 1;
    out.headerLength = headerLength;

    bool haveLength = false;
    unsigned long length = 0;
    bool overflow = false;
    QList<QByteArray> codings;
    unsigned long lineStart = 0;
    bool first = true;
    while (lineStart < headerLength) {
        unsigned long lineEnd = lineStart;
        while (lineEnd < headerLength && data[lineEnd] != '\n')
            ++lineEnd;
        unsigned long lineLength = lineEnd - lineStart;
        if (lineLength > 0 && data[lineStart + lineLength - 1] == '\r')
            --lineLength;
        const char *line = data + lineStart;
        if (first && StartsWithNoCase(line, lineLength, "HTTP")) {
            unsigned long i = 0;
            while (i < lineLength && line[i] != ' ')
                ++i;
            while (i < lineLength && !IsDigit(line[i]))
                ++i;
            const unsigned long long status = DigitsAt(line, lineLength, i, &overflow);
            out.status = status > 999 ? 0 : int(status);
        } else if (StartsWithNoCase(line, lineLength, "Content-Length:")) {
            unsigned long i = 15;
            while (i < lineLength && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            const unsigned long digits = i;
            const unsigned long long value = DigitsAt(line, lineLength, i, &overflow);
            while (i < lineLength && IsDigit(line[i]))
                ++i;
            const bool number = i > digits;
            while (i < lineLength && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            if (!number || i != lineLength || overflow || value > MaxBody || (haveLength && value != length))
                return refuse();
            haveLength = true;
            length = static_cast<unsigned long>(value);
        } else if (StartsWithNoCase(line, lineLength, "Transfer-Encoding:")) {
            for (const QByteArray &coding : QByteArray(line + 18, int(lineLength - 18)).split(',')) {
                const QByteArray name = coding.trimmed().toLower();
                if (!name.isEmpty() && name != "identity")
                    codings << name;
            }
        }
        first = false;
        lineStart = lineEnd + 1;
    }
    if (out.status == 0)
        return refuse();
    // An interim answer would put the real one behind it; no request here asks for one.
    if (out.status < 200)
        return refuse();

    if (!codings.isEmpty()) {
        // Only chunked can be undone here, and it must be the last coding.
        if (codings.size() != 1 || codings.first() != "chunked")
            return refuse();
        out.chunked = true;
        const int result = DecodeChunked(data + headerLength, size - headerLength, nullptr, &out.bodyLength, nullptr);
        if (result < 0 || (result == 1 && closed))
            return refuse();
        if (result == 1)
            return 1;
    } else if (out.status == 204 || out.status == 304) {
        out.bodyLength = 0;
    } else if (haveLength) {
        if (headerLength + length > size)
            return closed ? refuse() : 1;
        out.bodyLength = length;
    } else {
        if (!closed)
            return 1;
        if (size - headerLength > MaxBody)
            return refuse();
        out.untilClose = true;
        out.bodyLength = size - headerLength;
    }
    return out.status == 200 ? 0 : -1;
}

QByteArray ReplyOf(const char *data, unsigned long size, const ReplyInfo &info)
{
    if (!data || info.headerLength == 0 || info.headerLength > size)
        return QByteArray();
    QByteArray reply(data, int(info.headerLength));
    if (info.chunked) {
        QByteArray body;
        if (DecodeChunked(data + info.headerLength, size - info.headerLength, &body, nullptr, nullptr) == 0)
            reply += body;
        return reply;
    }
    reply.append(data + info.headerLength, int(std::min(info.bodyLength, size - info.headerLength)));
    return reply;
}

QList<QByteArray> AuthenticateValues(const char *data, unsigned long headerLength)
{
    QList<QByteArray> values;
    const QByteArray block = QByteArray::fromRawData(data, int(std::min(headerLength, MaxHeaderBlock)));
    for (const QByteArray &raw : block.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (StartsWithNoCase(line.constData(), static_cast<unsigned long>(line.size()), "WWW-Authenticate:"))
            values << line.mid(17).trimmed();
    }
    return values;
}

QByteArray RequestUri(const QString &query)
{
    return "/playback/search.php?" + query.toUtf8();
}

QByteArray RequestText(const QString &query, const QString &host, const QByteArray &authLine)
{
    // A query or host that could end a header line would let a reply's text choose headers.
    for (const QString *text : {&query, &host}) {
        if (text->contains(QLatin1Char('\r')) || text->contains(QLatin1Char('\n')) || text->contains(QLatin1Char(' ')))
            return QByteArray();
    }
    if (query.isEmpty())
        return QByteArray();
    QByteArray hostText = host.toUtf8();
    if (hostText.contains(':') && !hostText.startsWith('['))
        hostText = '[' + hostText + ']';
    QByteArray text = "GET " + RequestUri(query)
        + " HTTP/1.1\r\n"
          "Accept: text/html, application/xhtml+xml, */*\r\n"
          "User-Agent: ZUD V2.0\r\n"
          "Host: "
        + hostText + "\r\n";
    text += authLine;
    text += "Connection: Keep-Alive\r\n\r\n";
    return text;
}

QVector<QPair<QString, QString>> SplitPieces(const QString &text)
{
    QVector<QPair<QString, QString>> pieces;
    const QStringList split = text.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &piece : split) {
        if (piece == QLatin1String("="))
            continue;
        const QStringList parts = piece.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        pieces.append(qMakePair(parts.at(0), parts.size() > 1 ? parts.at(1) : QString()));
    }
    return pieces;
}

qint64 ReadNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}

bool ParseCalendar(MCX_PARAM_CALENDAR *calendar, const QString &reply)
{
    if (reply.isEmpty() || !calendar)
        return false;
    for (const auto &piece : SplitPieces(reply)) {
        if (CalendarField(calendar, piece.first, piece.second))
            continue;
        if (piece.first == QLatin1String("day_list"))
            SetListChars(calendar->day_list, int(sizeof(calendar->day_list)), piece.second);
        else if (piece.first == QLatin1String("hour_list"))
            SetListChars(calendar->hour_list, int(sizeof(calendar->hour_list)), piece.second);
        else if (piece.first == QLatin1String("minute_list"))
            SetListChars(calendar->minute_list, int(sizeof(calendar->minute_list)), piece.second);
    }
    return true;
}

bool ParseNumber(const QString &key, unsigned long long &value, const QString &reply)
{
    if (reply.isEmpty())
        return false;
    for (const auto &piece : SplitPieces(reply)) {
        if (piece.first != key)
            continue;
        if (piece.second == QLatin1String("-1")) {
            value = 0;
            return false;
        }
        value = static_cast<unsigned long long>(ReadNumber(piece.second));
    }
    return true;
}

bool ParseFirstLast(MCX_PARAM_FL *answer, const QString &reply)
{
    if (reply.isEmpty() || !answer)
        return false;
    for (const auto &piece : SplitPieces(reply)) {
        const QString &key = piece.first;
        int32_t *field = nullptr;
        if (key == QLatin1String("year"))
            field = &answer->year;
        else if (key == QLatin1String("month"))
            field = &answer->month;
        else if (key == QLatin1String("day"))
            field = &answer->day;
        else if (key == QLatin1String("hour"))
            field = &answer->hour;
        else if (key == QLatin1String("minute"))
            field = &answer->minute;
        else if (key == QLatin1String("time_index"))
            field = &answer->time_index;
        if (field)
            *field = Cut32(ReadNumber(piece.second));
    }
    return true;
}

bool ParseEvents(const QList<int> &codes, const QDateTime &start, const QDateTime &end, const QString &key,
                 const QString &reply, QList<_EVENT_RECORD_DATA> *events)
{
    if (reply.isEmpty())
        return false;
    const qint64 from = start.toMSecsSinceEpoch();
    const qint64 to = end.toMSecsSinceEpoch();
    for (const auto &piece : SplitPieces(reply)) {
        if (piece.first != key)
            continue;
        for (const QString &entry : piece.second.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList parts = entry.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            if (parts.size() < 2)
                continue;
            const QDate date = QDate::fromString(parts.at(1), QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                continue;
            QTime time;
            if (parts.size() > 2)
                time = QTime::fromString(parts.at(2), QStringLiteral("hh:mm:ss"));
            if (!time.isValid())
                time = QTime(0, 0);
            _EVENT_RECORD_DATA event;
            event.type = Cut32(ReadNumber(parts.at(0)));
            event.value = parts.size() > 3 ? Cut32(ReadNumber(parts.at(3))) : 0;
            event.time = QDateTime(date, time, Qt::UTC);
            const qint64 at = event.time.toMSecsSinceEpoch();
            if (at < from || at > to || !codes.contains(event.type))
                continue;
            if (events)
                events->append(event);
        }
    }
    return true;
}

bool ParseThumbnail(MCX_PARAM_CALENDAR *calendar, const char *data, int size, const char **picture, int *pictureLength,
                    bool *found)
{
    if (found)
        *found = false;
    if (!data || size <= 0)
        return false;
    const char *zero = static_cast<const char *>(std::memchr(data, 0, size_t(size)));
    const int textLength = zero ? int(zero - data) : size;
    const QString text = QString::fromLatin1(data, textLength);
    qint64 streamLength = 0;
    for (const auto &piece : SplitPieces(text)) {
        if (calendar && CalendarField(calendar, piece.first, piece.second))
            continue;
        if (piece.first == QLatin1String("stream_len")) {
            streamLength = ReadNumber(piece.second);
        } else if (piece.first == QLatin1String("stream")) {
            const QByteArray head = QByteArray::fromRawData(data, textLength);
            const int at = head.indexOf("stream=");
            if (at < 0)
                return true;
            const int offset = at + 7;
            const qint64 available = qint64(size) - offset;
            const qint64 length = std::max<qint64>(0, std::min(streamLength, available));
            if (picture)
                *picture = data + offset;
            if (pictureLength)
                *pictureLength = int(length);
            if (found)
                *found = true;
            // What follows the picture's start is picture, not pieces.
            return true;
        }
    }
    return true;
}

QString MonthQuery(const MCX_PARAM_DATETIME &date)
{
    return QStringLiteral("method=get_month&year=%1&month=%2").arg(date.year).arg(date.month);
}

QString HourQuery(const MCX_PARAM_DATETIME &date)
{
    return QStringLiteral("method=get_hour&year=%1&month=%2&day=%3&hour=%4&minute=0")
        .arg(date.year)
        .arg(date.month)
        .arg(date.day)
        .arg(date.hour);
}

QString ThumbnailQuery(const MCX_PARAM_DATETIME &date)
{
    return QStringLiteral("method=thumbnail&year=%1&month=%2&day=%3&hour=%4&minute=%5&second=%6")
        .arg(date.year)
        .arg(date.month)
        .arg(date.day)
        .arg(date.hour)
        .arg(date.minute)
        .arg(date.second);
}

QString FirstLastQuery(int direction)
{
    return QStringLiteral("method=%1").arg(direction < 0 ? QStringLiteral("gotofirst") : QStringLiteral("gotolast"));
}

QString ExportSizeQuery(const QDateTime &start, const QDateTime &end, bool audio)
{
    const MCX_PARAM_DATETIME s = DateOf(start);
    const MCX_PARAM_DATETIME e = DateOf(end);
    QString query = QStringLiteral("method=get_clipcopy&audio=%1").arg(audio ? 1 : 0);
    query += QStringLiteral("&start_year=%1&start_month=%2&start_day=%3&start_hour=%4&start_minute=%5&start_second=%6")
                 .arg(s.year)
                 .arg(s.month)
                 .arg(s.day)
                 .arg(s.hour)
                 .arg(s.minute)
                 .arg(s.second);
    query += QStringLiteral("&end_year=%1&end_month=%2&end_day=%3&end_hour=%4&end_minute=%5&end_second=%6")
                 .arg(e.year)
                 .arg(e.month)
                 .arg(e.day)
                 .arg(e.hour)
                 .arg(e.minute)
                 .arg(e.second);
    return query;
}

QString EventQuery(const QDateTime &start, const QDateTime &end)
{
    return QStringLiteral("method=get_event&event_type=0&start_date=%1&end_date=%2")
        .arg(start.date().toString(QStringLiteral("yyyy-MM-dd")), end.date().toString(QStringLiteral("yyyy-MM-dd")));
}

int EventCodeOfKind(int kind)
{
    switch (kind) {
    case 2:
        return 4;
    case 3:
        return 5;
    case 6:
        return 2;
    case 7:
        return 3;
    case 8:
        return 1;
    default:
        return 0;
    }
}

QList<int> EventCodesOfKinds(const QList<int> &kinds)
{
    QList<int> codes;
    for (int kind : kinds) {
        if (const int code = EventCodeOfKind(kind))
            codes << code;
    }
    return codes;
}

QString EventText(const QList<_EVENT_RECORD_DATA> &events, unsigned long long first, unsigned long long last)
{
    QString text;
    const unsigned long long count = static_cast<unsigned long long>(events.size());
    if (count == 0 || count <= first)
        return text;
    for (unsigned long long i = first; i < count && i <= last; ++i) {
        const _EVENT_RECORD_DATA &event = events.at(int(i));
        int code = 0;
        switch (event.type) {
        case 1:
            code = 32;
            break;
        case 2:
            code = 64;
            break;
        case 3:
            code = 128;
            break;
        case 4:
            code = 256;
            break;
        case 5:
            code = 512;
            break;
        default:
            break;
        }
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QStringLiteral("1|%1%2").arg(code).arg(event.time.toString(QStringLiteral("|yyyy-MM-dd|HH:mm:ss")));
    }
    return text;
}

void CheckMonthAnswer(MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date)
{
    const QDate answered(calendar->year, calendar->month, 1);
    const QDate asked(date.year, date.month, 1);
    if (answered != asked)
        ResetCalendar(calendar, date);
}

void CheckHourAnswer(MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date)
{
    const QDateTime answered(QDate(calendar->year, calendar->month, calendar->day), QTime(calendar->hour, 1, 1),
                             Qt::UTC);
    const QDateTime asked(QDate(date.year, date.month, date.day), QTime(date.hour, 1, 1), Qt::UTC);
    const bool same = answered.isValid() == asked.isValid() && (!asked.isValid() || answered == asked);
    if (!same)
        ResetCalendar(calendar, date);
}

MCX_PARAM_DATETIME DateOf(const QDateTime &time, bool withSeconds)
{
    MCX_PARAM_DATETIME date;
    date.year = time.date().year();
    date.month = time.date().month();
    date.day = time.date().day();
    date.hour = time.time().hour();
    date.minute = withSeconds ? time.time().minute() : 0;
    date.second = withSeconds ? time.time().second() : 0;
    return date;
}

QDateTime TimeOfAnswer(const MCX_PARAM_FL &answer, Qt::TimeSpec timeSpec)
{
    return QDateTime(QDate(answer.year, answer.month, answer.day), QTime(answer.hour, answer.minute, 0), timeSpec);
}

int WalkMinuteList(const QDateTime &given, int hours, REC_RANGE_1MIN_INFO *record, int *slotCount,
                   const CalendarQuery &hourQuery)
{
    if (slotCount)
        *slotCount = 0;
    if (qint64(hours) * 60 > 1440)
        return -2;
    std::memset(record, 0, sizeof(*record));
    const QDateTime start = AsUtc(given);
    record->start_time = StartSeconds(start);
    record->count = hours;
    const QDateTime end = start.addSecs(qint64(hours) * 3600);
    if (!start.isValid() || !end.isValid())
        return -3;
    const int wanted = hours > 0 ? hours * 60 : 0;
    if (slotCount)
        *slotCount = wanted;
    QDateTime cur = start;
    int offset = cur.time().minute();
    int slot = 0;
    while (slot < wanted && cur <= end) {
        if (!cur.isValid())
            return -4;
        MCX_PARAM_CALENDAR calendar;
        MCX_PARAM_DATETIME date = DateOf(cur, false);
        if (hourQuery(&calendar, &date) != 0)
            break;
        for (int m = offset; m < 60 && slot < wanted; ++m)
            record->flags[0][slot++] = calendar.minute_list[m] == '1' ? 1 : 0;
        cur = cur.addSecs(3600);
        offset = 0;
    }
    return 0;
}

int Walk30MinuteList(const QDateTime &given, int hours, REC_RANGE_30MIN_INFO *record, int *slotCount,
                     const CalendarQuery &hourQuery)
{
    if (slotCount)
        *slotCount = 0;
    if (hours > 744)
        return -2;
    std::memset(record, 0, sizeof(*record));
    const QDateTime start = AsUtc(given);
    record->start_time = StartSeconds(start);
    record->count = hours;
    const QDateTime end = start.addSecs(qint64(hours) * 3600);
    if (!start.isValid() || !end.isValid())
        return -3;
    QDateTime cur = start;
    int offset = cur.time().minute();
    int slot = -1;
    bool done = false;
    while (!done && cur <= end) {
        if (!cur.isValid())
            return -4;
        MCX_PARAM_CALENDAR calendar;
        MCX_PARAM_DATETIME date = DateOf(cur, false);
        if (hourQuery(&calendar, &date) != 0)
            break;
        for (int m = offset; m < 60; ++m) {
            if (slot == -1 || m == 0 || m == 30)
                ++slot;
            if (slot < REC_RANGE_30MIN_INFO::Slots && calendar.minute_list[m] == '1')
                record->flags[0][slot] = 1;
            if (slot == 2 * hours) {
                done = true;
                break;
            }
        }
        cur = cur.addSecs(3600);
        offset = 0;
    }
    if (slotCount)
        *slotCount = std::min(slot + 1, int(REC_RANGE_30MIN_INFO::Slots));
    return 0;
}

int Walk1DayList(const QDateTime &given, int days, REC_RANGE_1DAY_INFO *record, int *slotCount,
                 const CalendarQuery &monthQuery)
{
    if (slotCount)
        *slotCount = 0;
    if (days > 186)
        return -2;
    std::memset(record, 0, sizeof(*record));
    const QDateTime start = AsUtc(given);
    record->start_time = StartSeconds(start);
    record->count = days;
    const QDateTime end = start.addDays(days);
    if (!start.isValid() || !end.isValid())
        return -3;
    const int wanted = days > 0 ? days : 0;
    if (slotCount)
        *slotCount = wanted;
    QDateTime cur = start;
    int offset = cur.date().day() - 1;
    int slot = 0;
    while (slot < wanted && cur.isValid()) {
        MCX_PARAM_CALENDAR calendar;
        MCX_PARAM_DATETIME date = DateOf(cur, false);
        if (monthQuery(&calendar, &date) != 0)
            break;
        const int lastDay = std::min(cur.date().daysInMonth(), int(sizeof(calendar.day_list)));
        for (int i = offset; i < lastDay && slot < wanted; ++i)
            record->flags[0][slot++] = calendar.day_list[i] == '1' ? 1 : 0;
        cur = cur.addMonths(1);
        offset = 0;
    }
    return 0;
}

} // namespace SearchWire

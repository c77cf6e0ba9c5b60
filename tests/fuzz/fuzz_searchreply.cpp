// Drives the recorded-data client's reply framing and every body reader with arbitrary bytes:
// nothing may be read outside the bytes given, a picture must lie inside the reply, and the
// framing's lengths must agree with what it was given.
#include "SearchWire.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    const char *bytes = reinterpret_cast<const char *>(data);

    // Framing over every prefix length a socket could deliver (a few of them).
    for (size_t n : {size, size / 2, size / 3}) {
        SearchWire::ReplyInfo info;
        const int result = SearchWire::RecvCheck(bytes, n, &info);
        if (result < -1 || result > 1)
            abort();
        if (result == 0 && info.headerLength + info.bodyLength > n)
            abort();
        if (result != 1 && info.headerLength > n)
            abort();
        if (info.bodyLength > SearchWire::MaxBody)
            abort();
        if (info.headerLength)
            SearchWire::AuthenticateValues(bytes, info.headerLength);
    }

    const QString text = QString::fromLatin1(bytes, int(qMin(size, size_t(1) << 20)));
    MCX_PARAM_CALENDAR calendar;
    SearchWire::ParseCalendar(&calendar, text);
    unsigned long long value = 0;
    SearchWire::ParseNumber(QStringLiteral("clipcopy_size"), value, text);
    MCX_PARAM_FL answer;
    SearchWire::ParseFirstLast(&answer, text);
    QList<_EVENT_RECORD_DATA> events;
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime end(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC);
    SearchWire::ParseEvents({1, 2, 3, 4, 5}, start, end, QStringLiteral("event_list"), text, &events);
    SearchWire::EventText(events, 0, 1000);
    SearchWire::CheckMonthAnswer(&calendar, SearchWire::DateOf(start));
    SearchWire::CheckHourAnswer(&calendar, SearchWire::DateOf(end));

    const char *picture = nullptr;
    int length = -1;
    bool found = false;
    SearchWire::ParseThumbnail(&calendar, bytes, int(qMin(size, size_t(1) << 24)), &picture, &length, &found);
    if (found) {
        if (!picture || length < 0 || picture < bytes || picture + length > bytes + size)
            abort();
        volatile char sink = 0;
        for (int i = 0; i < length; ++i)
            sink = char(sink ^ picture[i]);
        (void)sink;
    }
    return 0;
}

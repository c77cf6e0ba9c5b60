// The wire side of the recorded-data client without a socket: reply framing, the body readers,
// the query texts and the walks that turn calendar answers into presence records.
#include "SearchWire.h"

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QTime>

#include <cstring>
#include <memory>

using namespace SearchWire;

// A literal with its zero bytes.
#define BYTES(text) QByteArray(text, int(sizeof(text) - 1))

namespace {

// Stands in front of the bodies given to the text readers, which take a whole reply with its
// header block. Bodies here mostly open with "res=0&", because the pair right behind the blank
// line shares its piece with the headers and is not found under its own name.
const QString Head = QStringLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");

// A calendar answer source for the walks: per queried date, its minute or day list, and a
// record of the dates asked.
struct FakeCamera
{
    // In the order of the walk's queries. A query refused through failAfter is not recorded, so
    // the size is the number of answered queries.
    QVector<MCX_PARAM_DATETIME> asked;
    // Writes the answer for one queried date. Left empty, the query still succeeds and hands the
    // calendar back as it came.
    std::function<void(MCX_PARAM_CALENDAR *, const MCX_PARAM_DATETIME &)> fill;
    // Number of queries answered before the source starts to fail; a negative value means it never
    // does. With 2, the first two queries return 0 and the third returns -1.
    int failAfter = -1;

    // The returned function holds a pointer to this object, so the camera must outlive the walk it
    // is passed to. It reads failAfter and fill at call time, so both may still be set after
    // query() was called.
    CalendarQuery query()
    {
        return [this](MCX_PARAM_CALENDAR *calendar, MCX_PARAM_DATETIME *date) {
            // Tested before the date is recorded and before fill runs, so a failing query leaves
            // neither a trace in asked nor data in the calendar.
            if (failAfter >= 0 && asked.size() >= failAfter)
                return -1;
            asked.append(*date);
            if (fill)
                fill(calendar, *date);
            return 0;
        };
    }
};

// UTC keeps the expected times independent of the machine's time zone: no daylight saving change
// can shift a slot or the seconds since the epoch that the walk tests compare.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

// Runs the SearchWire functions on literal replies and on FakeCamera answers, so no case needs a
// connection. Qt Test finds the private slots by itself; where a slot has a partner ending in
// _data, it builds the table first and then runs the slot once per row, with QFETCH picking that
// row's columns by name. The tests share no members, so their order does not matter.
class tst_SearchWire : public QObject
{
    Q_OBJECT

private slots:
    void recvCheck_data();
    void recvCheck();
    void recvCheckAcrossPieces();
    void requestText();
    void pieces();
    void calendarReader();
    void calendarReaderHeadersHidePair();
    void numberReader_data();
    void numberReader();
    void eventReader();
    void eventText();
    void thumbnailReader_data();
    void thumbnailReader();
    void queries();
    void answerChecks();
    void minuteWalk_data();
    void minuteWalk();
    void minuteWalkFailsPartway();
    void thirtyMinuteWalk_data();
    void thirtyMinuteWalk();
    void dayWalk_data();
    void dayWalk();
    void dayWalkForeignMonth();
    void walkLimits();
};

// The result column holds what RecvCheck returns: 0 for a complete usable reply, 1 when more bytes
// are needed, -1 when the reply is refused. Several rows repeat the same bytes with the closed
// flag turned, since bytes that are merely unfinished on an open connection are a failure on a
// closed one.
void tst_SearchWire::recvCheck_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("closed"); // the camera has closed the connection behind these bytes
    QTest::addColumn<int>("result");
    // Stays 0 where no status was taken from the reply, as with a header block that is broken or
    // never ends.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body"); // what the readers get behind the header block

    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // The header block itself is unfinished, so no status is known yet. The last row sends the
    // same bytes with the connection closed and expects -1.
    QTest::newRow("no blank line") << ok + "Content-Length: 3\r\n" << false << 1 << 0 << QByteArray();
    QTest::newRow("body complete") << ok + "Content-Length: 3\r\n\r\nabc" << false << 0 << 200 << QByteArray("abc");
    QTest::newRow("short body") << ok + "Content-Length: 100\r\n\r\nabc" << false << 1 << 200 << QByteArray();
    QTest::newRow("short body cut by the close")
        << ok + "Content-Length: 100\r\n\r\nabc" << true << -1 << 200 << QByteArray();
    QTest::newRow("lower-case names") << QByteArray("http/1.1 200 OK\r\ncontent-length: 2\r\n\r\nab") << false << 0
                                      << 200 << QByteArray("ab");
    // The value may follow the colon without a blank (optional white space).
    QTest::newRow("length without blank")
        << ok + "Content-Length:5\r\n\r\nabcde" << false << 0 << 200 << QByteArray("abcde");
    // A length that cannot be read refuses the reply; it is not treated as zero or as a missing
    // length, which would leave the client waiting for the close.
    QTest::newRow("length without digits") << ok + "Content-Length: x\r\n\r\n" << false << -1 << 200 << QByteArray();
    // Without a length or a chunked coding the body runs to the connection's close.
    QTest::newRow("no length waits for the close") << ok + "\r\nres=0&a" << false << 1 << 200 << QByteArray();
    QTest::newRow("no length ends at the close") << ok + "\r\nres=0&a" << true << 0 << 200 << QByteArray("res=0&a");
    QTest::newRow("no length, empty body") << ok + "\r\n" << true << 0 << 200 << QByteArray();
    // The cap holds for a body without an announced length too. One byte more than MaxBody is
    // refused although the close would otherwise make the reply complete.
    QTest::newRow("no length over cap") << ok + "\r\n" + QByteArray(int(MaxBody) + 1, 'x') << true << -1 << 200
                                        << QByteArray();
    // Judged at once although the connection is open and no length is given, where a 200 with the
    // same headers would wait for the close. The status is still reported beside the refusal.
    QTest::newRow("204 has no body") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << -1 << 204
                                     << QByteArray();
    QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno") << false << -1 << 404
                         << QByteArray();
    // An error reply is refused only once its announced body is in: two of nine bytes have arrived
    // here, so the result is 1, while the complete 404 above gives -1.
    QTest::newRow("404 incomplete") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nno") << false << 1
                                    << 404 << QByteArray();
    QTest::newRow("chunked") << chunked + "3\r\nabc\r\n0\r\n\r\n" << false << 0 << 200 << QByteArray("abc");
    // Sizes are hexadecimal and may carry a leading zero: 06 covers "res=0&" and f covers the 15
    // characters of "clipcopy_size=5". The pieces must be joined without a gap, or the pair behind
    // the ampersand would not be readable.
    QTest::newRow("chunked in pieces, as lighttpd sends")
        << chunked + "06\r\nres=0&\r\nf\r\nclipcopy_size=5\r\n0\r\n\r\n"
        << false << 0 << 200 << QByteArray("res=0&clipcopy_size=5");
    // What follows a semicolon on a size line is skipped, on the last chunk as well, and the
    // trailer line after that chunk does not become part of the body.
    QTest::newRow("chunked with extension and trailer")
        << chunked + "3;name=\"v\"\r\nabc\r\n0;x\r\nX-Trailer: 1\r\n\r\n"
        << false << 0 << 200 << QByteArray("abc");
    QTest::newRow("chunked with bare line feeds") << chunked + "3\nabc\n0\n\n"
                                                  << false << 0 << 200 << QByteArray("abc");
    QTest::newRow("chunked without its last chunk") << chunked + "3\r\nabc\r\n" << false << 1 << 200 << QByteArray();
    QTest::newRow("chunked without its last chunk, closed") << chunked + "3\r\nabc\r\n"
                                                            << true << -1 << 200 << QByteArray();
    // The zero chunk alone does not end the reply, as trailer lines may follow it. Only the blank
    // line does, so one more line end is awaited.
    QTest::newRow("chunked without the blank line after the last chunk") << chunked + "3\r\nabc\r\n0\r\n"
                                                                         << false << 1 << 200 << QByteArray();
    QTest::newRow("chunk size not hex") << chunked + "zz\r\nabc\r\n0\r\n\r\n" << false << -1 << 200 << QByteArray();
    QTest::newRow("chunk size empty") << chunked + "\r\nabc\r\n0\r\n\r\n" << false << -1 << 200 << QByteArray();
    // The chunk announces three bytes but a fourth, "d", stands where the line end belongs. Size
    // and data disagree, so more bytes could not repair it and the answer is -1 instead of 1.
    QTest::newRow("chunk data not ended by a line end") << chunked + "3\r\nabcd\r\n0\r\n\r\n"
                                                        << false << -1 << 200 << QByteArray();
    // The announced size alone decides. Waiting for the data would mean collecting close to 4 GiB
    // before the refusal.
    QTest::newRow("chunk over cap") << chunked + "FFFFFFFF\r\nabc" << false << -1 << 200 << QByteArray();
    // Cut down to its low 64 bits this size would be 1, which the single byte behind it would
    // satisfy. The digits must therefore be checked for overflow while they are read.
    QTest::newRow("chunk size overflow") << chunked + "1000000000000000000000001\r\na" << false << -1 << 200
                                         << QByteArray();
    // A size line that never ends is refused after a bounded length, otherwise a stream of blanks
    // would be answered with 1 for as long as it lasted.
    QTest::newRow("chunk line without end")
        << chunked + "3" + QByteArray(2000, ' ') << false << -1 << 200 << QByteArray();
    // RFC 7230 3.3.3: the transfer coding overrides a Content-Length.
    QTest::newRow("chunked wins over a length")
        << ok + "Content-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"
        << false << 0 << 200 << QByteArray("abc");
    // Refused even though the close marks the end of the body: the bytes are still encoded, and
    // the readers would take them for text.
    QTest::newRow("coding the client cannot undo")
        << ok + "Transfer-Encoding: gzip\r\n\r\nabc" << true << -1 << 200 << QByteArray();
    // With another coding applied after the chunking, the chunk borders cannot be found in the
    // bytes, so the header block is enough for a refusal.
    QTest::newRow("chunked not last") << ok + "Transfer-Encoding: chunked, gzip\r\n\r\n"
                                      << false << -1 << 200 << QByteArray();
    QTest::newRow("chunked 404") << QByteArray("HTTP/1.1 404 Not Found\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                                 << false << -1 << 404 << QByteArray();
    QTest::newRow("length over cap") << ok + "Content-Length: 99999999\r\n\r\n" << false << -1 << 200 << QByteArray();
    QTest::newRow("length overflow") << ok + "Content-Length: 99999999999999999999999\r\n\r\n"
                                     << false << -1 << 200 << QByteArray();
    // The two values contradict each other, so neither is used, although the two bytes present
    // would satisfy the second.
    QTest::newRow("two lengths") << ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab" << false << -1 << 200
                                 << QByteArray();
    // BYTES is needed here, because a QByteArray built from a plain literal stops at the first
    // zero byte and would drop the part under test.
    QTest::newRow("zero byte in headers")
        << BYTES("HTTP/1.1 200 OK\r\nX: a\0b\r\n\r\n") << false << -1 << 0 << QByteArray();
    // The zero byte is noticed while the header block is still incomplete, so the result is -1
    // where other unfinished headers give 1.
    QTest::newRow("zero byte before blank line") << BYTES("HTTP/1.1 200\0") << false << -1 << 0 << QByteArray();
    QTest::newRow("no status") << QByteArray("garbage\r\n\r\n") << false << -1 << 0 << QByteArray();
    // An interim status is refused like any status other than 200 in this table; the client does
    // not go on to look for a final reply behind it.
    QTest::newRow("interim answer") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << false << -1 << 100
                                    << QByteArray();
    // No blank line within some 20000 bytes: the header block has a size limit of its own, and
    // past it the reply is refused, not awaited.
    QTest::newRow("overlong header block")
        << (QByteArray("HTTP/1.1 200 OK\r\nX: ") + QByteArray(20000, 'a')) << false << -1 << 0 << QByteArray();
    QTest::newRow("header block cut by the close") << ok + "Content-Length: 3\r\n" << true << -1 << 0 << QByteArray();
}

void tst_SearchWire::recvCheck()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, closed);
    QFETCH(int, result);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    ReplyInfo info;
    QCOMPARE(RecvCheck(reply.constData(), static_cast<unsigned long>(reply.size()), &info, closed), result);
    // A reply that wants more may have no status yet, and its row then says 0, which is not
    // compared. Rows that want more behind a finished header block name 200 or 404 and are
    // checked.
    if (result != 1 || status)
        QCOMPARE(info.status, status);
    if (result == 0) {
        // The body length counts decoded bytes, so for a chunked reply the sum stays below the
        // bytes received: "3 abc 0" with its line ends takes 13 bytes and yields a body of 3.
        QVERIFY(info.headerLength + info.bodyLength <= static_cast<unsigned long>(reply.size()));
        QCOMPARE(info.bodyLength, static_cast<unsigned long>(body.size()));
        // ReplyOf keeps the header block byte for byte and puts the decoded body behind it, so the
        // readers see one form whether the reply was chunked or not.
        const QByteArray whole = ReplyOf(reply.constData(), static_cast<unsigned long>(reply.size()), info);
        QCOMPARE(whole.left(int(info.headerLength)), reply.left(int(info.headerLength)));
        QCOMPARE(whole.mid(int(info.headerLength)), body);
    }
}

// Checks that the verdict depends only on the bytes gathered so far: the caller appends what
// arrives and asks again from the start, with no state kept between calls.
void tst_SearchWire::recvCheckAcrossPieces()
{
    // A body of 100 announced, 40 there: more wanted; 60 more complete it.
    QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(40, 'x');
    QCOMPARE(RecvCheck(reply.constData(), static_cast<unsigned long>(reply.size())), 1);
    reply += QByteArray(60, 'y');
    ReplyInfo info;
    QCOMPARE(RecvCheck(reply.constData(), static_cast<unsigned long>(reply.size()), &info), 0);
    QCOMPARE(info.bodyLength, 100ul);
    // Every prefix of a complete reply wants more, never misjudges; a chunked one as well, and
    // cut by a close it is refused.
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                               "5\r\nres=0\r\n11;x=y\r\n&clipcopy_size=77\r\n0\r\nT: 1\r\n\r\n";
    for (const QByteArray &whole : {reply, chunked}) {
        // Cutting at each position covers the awkward places, such as between the two digits of
        // the size 11. That is hexadecimal for 17, the length of "&clipcopy_size=77", and a lone 1
        // there must not pass for a finished size.
        for (int n = 1; n < whole.size(); ++n) {
            QCOMPARE(RecvCheck(whole.constData(), static_cast<unsigned long>(n)), 1);
            QCOMPARE(RecvCheck(whole.constData(), static_cast<unsigned long>(n), nullptr, true), -1);
        }
    }
    QCOMPARE(RecvCheck(chunked.constData(), static_cast<unsigned long>(chunked.size()), &info), 0);
    QCOMPARE(ReplyOf(chunked.constData(), static_cast<unsigned long>(chunked.size()), info).mid(int(info.headerLength)),
             QByteArray("res=0&clipcopy_size=77"));
}

void tst_SearchWire::requestText()
{
    // With no authorization given, no line and no stray blank line appears between Host and
    // Connection. A blank line there would end the header block early.
    QCOMPARE(RequestText(QStringLiteral("method=gotofirst"), QStringLiteral("127.0.0.1"), QByteArray()),
             QByteArray("GET /playback/search.php?method=gotofirst HTTP/1.1\r\n"
                        "Accept: text/html, application/xhtml+xml, */*\r\n"
                        "User-Agent: ZUD V2.0\r\n"
                        "Host: 127.0.0.1\r\n"
                        "Connection: Keep-Alive\r\n\r\n"));
    // The authorization text is a finished header line that brings its own line end and is
    // inserted as it is. An IPv6 address gets square brackets in the Host line, since its colons
    // would otherwise read as a port separator.
    const QByteArray withAuth
        = RequestText(QStringLiteral("method=gotolast"), QStringLiteral("::1"), "Authorization: Basic eDp5\r\n");
    QVERIFY(withAuth.contains("Host: [::1]\r\nAuthorization: Basic eDp5\r\nConnection: Keep-Alive\r\n\r\n"));
    // Nothing from outside can end a header line.
    QVERIFY(RequestText(QStringLiteral("a\r\nX: y"), QStringLiteral("h"), QByteArray()).isEmpty());
    // A bare line feed is enough for a refusal, in the host as well as in the query. The refusal
    // is an empty request, so a caller has to test for that before sending.
    QVERIFY(RequestText(QStringLiteral("a"), QStringLiteral("h\nX"), QByteArray()).isEmpty());
    QVERIFY(RequestText(QString(), QStringLiteral("h"), QByteArray()).isEmpty());
}

void tst_SearchWire::pieces()
{
    // Empty parts are skipped on both levels. "&&" and the lone "=" leave nothing, "=d" becomes
    // the name d without a value, "e=2=3" keeps only 2, and "f==4" still finds 4 because the gap
    // between the two signs does not count.
    const auto p = SplitPieces(QStringLiteral("a=1&&=&b&c=&=d&e=2=3&f==4"));
    QCOMPARE(p.size(), 6);
    QCOMPARE(p.at(0), qMakePair(QStringLiteral("a"), QStringLiteral("1")));
    QCOMPARE(p.at(1), qMakePair(QStringLiteral("b"), QString()));
    QCOMPARE(p.at(2), qMakePair(QStringLiteral("c"), QString()));
    QCOMPARE(p.at(3), qMakePair(QStringLiteral("d"), QString()));
    QCOMPARE(p.at(4), qMakePair(QStringLiteral("e"), QStringLiteral("2")));
    QCOMPARE(p.at(5), qMakePair(QStringLiteral("f"), QStringLiteral("4")));
    // White space and line ends around a number are ignored, but a stray character inside spoils
    // it entirely: "4x" gives 0, not 4.
    QCOMPARE(ReadNumber(QStringLiteral(" \r\n-42\r\n")), qint64(-42));
    QCOMPARE(ReadNumber(QStringLiteral("4x")), qint64(0));
}

void tst_SearchWire::calendarReader()
{
    MCX_PARAM_CALENDAR calendar;
    // A marker that no list item produces. It must survive both parses below, as neither reply
    // contains an hour list.
    std::memset(calendar.hour_list, 'k', sizeof(calendar.hour_list));
    QVERIFY(!ParseCalendar(&calendar, QString()));
    // Six items give five characters: the empty one takes no place, so the later ones move up.
    // Values above zero become '1' and the others, unreadable text included, become '0': 1, 0, 5,
    // -2, x turn into 10100.
    QVERIFY(ParseCalendar(&calendar, Head + QStringLiteral("res=0&day_list=1,,0,5,-2,x&year=2021&month=13")));
    QCOMPARE(QByteArray(calendar.day_list, 5), QByteArray("10100"));
    QCOMPARE(calendar.day_list[5], '\0'); // no item reached it
    QCOMPARE(int(calendar.year), 2021);
    QCOMPARE(int(calendar.month), 13); // stored as sent; the month check resets it
    // 75 items: 60 characters set, nothing else touched.
    QStringList items;
    // Items alternate between 0 and 1, so index 59 must hold '1'. The 15 items past the end of the
    // minute list have to be dropped, or they would be written beyond the array.
    for (int i = 0; i < 75; ++i)
        items << QString::number(i % 2);
    QVERIFY(ParseCalendar(&calendar, Head + QStringLiteral("res=0&minute_list=") + items.join(QLatin1Char(','))));
    QCOMPARE(calendar.minute_list[0], '0');
    QCOMPARE(calendar.minute_list[59], '1');
    QCOMPARE(QByteArray(calendar.hour_list, 24), QByteArray(24, 'k'));
}

void tst_SearchWire::calendarReaderHeadersHidePair()
{
    MCX_PARAM_CALENDAR calendar;
    QVERIFY(ParseCalendar(&calendar, Head + QStringLiteral("year=2020&month=5")));
    // The year's piece begins with the header text, so its name is not "year" and the value stays
    // 0. The month, behind an ampersand, is read normally.
    QCOMPARE(int(calendar.year), 0);
    QCOMPARE(int(calendar.month), 5);
}

// The result and the value tell different things. A negative number returns false and sets the
// value to 0; a missing name returns true and leaves the value alone; an empty reply returns false
// and leaves it alone too.
void tst_SearchWire::numberReader_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<qulonglong>("value");
    QTest::newRow("minus one") << Head + "res=0&clipcopy_size=-1" << false << qulonglong(0);
    // Needs more than 32 bits, so the number must not pass through an int on its way.
    QTest::newRow("twelve digits") << Head + "res=0&clipcopy_size=123456789012" << true << qulonglong(123456789012);
    QTest::newRow("absent") << Head + "res=0&other=5" << true << qulonglong(77);
    QTest::newRow("empty") << QString() << false << qulonglong(77);
}

void tst_SearchWire::numberReader()
{
    QFETCH(QString, reply);
    QFETCH(bool, result);
    QFETCH(qulonglong, value);
    // Preset to a value that no reply contains, which separates "left untouched" from "set to 0".
    // A caller that has to tell a missing number apart needs such a preset too, since the return
    // value is true in that case.
    unsigned long long v = 77;
    QCOMPARE(ParseNumber(QStringLiteral("clipcopy_size"), v, reply), result);
    QCOMPARE(qulonglong(v), value);
}

void tst_SearchWire::eventReader()
{
    // Entries are separated by commas and their parts by bars: code, date, time, value. The list
    // covers a code that was not asked for, a surplus part, a missing time, a missing date and a
    // bad time, and the name occurs twice so that both pieces must be read.
    const QString reply = Head
        + QStringLiteral("res=0&event_list=4|2021-01-02|03:04:05|9,1|2021-01-02|03:04:06,"
                         "4|2021-01-02|23:59:59|1|extra,4|2021-01-03,4,4|2021-01-02| 03:00:00"
                         "&event_list=4|2021-01-02|00:00:00&x=1");
    const QDateTime start = at(2021, 1, 2, 0, 0, 0);
    const QDateTime end = at(2021, 1, 2, 23, 59, 59);
    QList<_EVENT_RECORD_DATA> events;
    // Kinds 2 and 9: code 4 only; kind 2 twice still lists each entry once.
    QVERIFY(ParseEvents(EventCodesOfKinds({2, 9, 2}), start, end, QStringLiteral("event_list"), reply, &events));
    // Kinds are translated in order, duplicates are kept and a kind without a code is left out.
    // The repeated 4 must therefore not make ParseEvents list an entry twice.
    QCOMPARE(EventCodesOfKinds({2, 9, 2}), (QList<int> {4, 4}));
    // 03:04:05 (value 9), 23:59:59 (end included, fifth part ignored), " 03:00:00" unreadable
    // time gives midnight, the second piece's midnight (start included); 2021-01-03 outside.
    QCOMPARE(events.size(), 4);
    // The type is the code from the reply, not the kind that was asked for. Events keep the order
    // of the reply and are not sorted: the midnight entries come after 23:59:59.
    QCOMPARE(events.at(0).type, 4);
    QCOMPARE(events.at(0).value, 9);
    QCOMPARE(events.at(0).time, at(2021, 1, 2, 3, 4, 5));
    QCOMPARE(events.at(1).time, end);
    QCOMPARE(events.at(1).value, 1);
    QCOMPARE(events.at(2).time, start);
    QCOMPARE(events.at(2).value, 0);
    QCOMPARE(events.at(3).time, start);
    // Nothing asked that has a code: the list stays empty.
    events.clear();
    QVERIFY(ParseEvents(EventCodesOfKinds({1, 9}), start, end, QStringLiteral("event_list"), reply, &events));
    QVERIFY(events.isEmpty());
    QVERIFY(!ParseEvents({4}, start, end, QStringLiteral("event_list"), QString(), &events));
}

// Covers the way back from records to text. The second field depends on the type: 1 gives 32, 3
// gives 128, and 6 falls through to 0.
void tst_SearchWire::eventText()
{
    QList<_EVENT_RECORD_DATA> events;
    _EVENT_RECORD_DATA a;
    a.type = 1;
    a.time = at(2020, 3, 4, 5, 6, 7);
    _EVENT_RECORD_DATA b;
    b.type = 3;
    b.time = at(2020, 3, 4, 17, 0, 0);
    _EVENT_RECORD_DATA c;
    c.type = 6;
    c.time = at(2020, 3, 5, 0, 0, 0);
    events << a << b << c;
    // The two numbers are the first and last index, both included, so 0 and 1 give two entries. A
    // last index past the end is cut to the list, and a first index past the end gives an empty
    // text.
    QCOMPARE(EventText(events, 0, 1), QStringLiteral("1|32|2020-03-04|05:06:07,1|128|2020-03-04|17:00:00"));
    QCOMPARE(EventText(events, 2, 99), QStringLiteral("1|0|2020-03-05|00:00:00"));
    QCOMPARE(EventText(events, 3, 5), QString());
    QCOMPARE(EventText({}, 0, 0), QString());
}

// The reply is part text, part binary. The pairs are read as text up to the stream, and the
// picture behind it is cut by the length found before, not by its content.
void tst_SearchWire::thumbnailReader_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("picture");

    const QByteArray head = "HTTP/1.1 200 OK\r\n\r\n";
    QTest::newRow("length 5 before stream")
        << head + "res=0&stream_len=5&stream=ABCDEFGH" << true << QByteArray("ABCDE");
    // The length has to be known when the stream begins. Here it comes too late, so the stream
    // counts as found but the picture is empty.
    QTest::newRow("stream before length") << head + "res=0&stream=ABCDEFGH&stream_len=5" << true << QByteArray();
    // Zero bytes inside the picture do not end it; the announced six bytes are all returned.
    QTest::newRow("picture starts with a zero byte")
        << head + BYTES("res=0&stream_len=6&stream=\0\0\0\1\x65\x88") << true << BYTES("\0\0\0\1\x65\x88");
    // The announced length is cut to the two bytes present, so the picture cannot reach past the
    // buffer. A negative or unreadably long number gives an empty picture instead, as the next two
    // rows show.
    QTest::newRow("length over what arrived") << head + "res=0&stream_len=500&stream=AB" << true << QByteArray("AB");
    QTest::newRow("negative length") << head + "res=0&stream_len=-5&stream=AB" << true << QByteArray();
    QTest::newRow("overlong length") << head + "res=0&stream_len=99999999999999999999&stream=AB" << true
                                     << QByteArray();
    // In front of the stream a zero byte does end the text, so the length and the stream behind it
    // are not seen.
    QTest::newRow("zero byte hides the rest")
        << head + BYTES("res=0&x=\0&stream_len=2&stream=AB") << false << QByteArray();
    QTest::newRow("no stream") << head + "res=0&stream_len=2" << false << QByteArray();
}

void tst_SearchWire::thumbnailReader()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, found);
    QFETCH(QByteArray, picture);
    MCX_PARAM_CALENDAR calendar;
    const char *data = nullptr;
    // The presets are values that a correct call has to overwrite, so an output that was never
    // written shows up as a failure.
    int length = -1;
    bool wasFound = true;
    // Returns true for a readable reply even when it holds no picture; only the found flag tells.
    // The call at the end, without any data, returns false.
    QVERIFY(ParseThumbnail(&calendar, reply.constData(), reply.size(), &data, &length, &wasFound));
    QCOMPARE(wasFound, found);
    if (found) {
        // The picture is not copied: the pointer leads into the reply, which must stay alive and
        // unchanged for as long as the picture is used.
        QVERIFY(data >= reply.constData() && data + length <= reply.constData() + reply.size());
        QCOMPARE(QByteArray(data, length), picture);
    }
    QVERIFY(!ParseThumbnail(&calendar, nullptr, 0, &data, &length, &wasFound));
}

void tst_SearchWire::queries()
{
    // Numbers go out without leading zeros, in contrast to the dates of the event query.
    QCOMPARE(ExportSizeQuery(at(2021, 1, 2, 3, 4, 5), at(2021, 1, 2, 3, 14, 5), true),
             QStringLiteral("method=get_clipcopy&audio=1&start_year=2021&start_month=1&start_day=2&start_hour=3"
                            "&start_minute=4&start_second=5&end_year=2021&end_month=1&end_day=2&end_hour=3"
                            "&end_minute=14&end_second=5"));
    QCOMPARE(ThumbnailQuery(DateOf(at(2021, 3, 4, 5, 6, 7))),
             QStringLiteral("method=thumbnail&year=2021&month=3&day=4&hour=5&minute=6&second=7"));
    QCOMPARE(FirstLastQuery(0), QStringLiteral("method=gotolast"));
    QCOMPARE(FirstLastQuery(-1), QStringLiteral("method=gotofirst"));
    QCOMPARE(MonthQuery(DateOf(at(2021, 1, 31))), QStringLiteral("method=get_month&year=2021&month=1"));
    // The minute is sent as 0 although the time says 10:15, since an answer covers the whole clock
    // hour.
    QCOMPARE(HourQuery(DateOf(at(2021, 1, 31, 10, 15))),
             QStringLiteral("method=get_hour&year=2021&month=1&day=31&hour=10&minute=0"));
    // Only the days are sent; the hours 3 and 4 are lost. The answer can thus hold events outside
    // the wanted span, which ParseEvents sorts out by start and end.
    QCOMPARE(EventQuery(at(2021, 1, 2, 3), at(2021, 1, 5, 4)),
             QStringLiteral("method=get_event&event_type=0&start_date=2021-01-02&end_date=2021-01-05"));
}

void tst_SearchWire::answerChecks()
{
    MCX_PARAM_CALENDAR calendar;
    calendar.year = 2021;
    calendar.month = 2;
    calendar.day_list[0] = '1';
    CheckMonthAnswer(&calendar, DateOf(at(2021, 2, 10)));
    QCOMPARE(calendar.day_list[0], '1');
    // On a mismatch the check puts the asked month into the calendar and clears the day list, so
    // another month's days cannot be shown under the asked one. A matching answer, as above, stays
    // untouched.
    CheckMonthAnswer(&calendar, DateOf(at(2021, 3, 10)));
    QCOMPARE(int(calendar.month), 3);
    QCOMPARE(calendar.day_list[0], '\0');

    MCX_PARAM_CALENDAR hour;
    hour.year = 2021;
    hour.month = 3;
    hour.day = 4;
    hour.hour = 5;
    hour.minute_list[1] = '1';
    CheckHourAnswer(&hour, DateOf(at(2021, 3, 4, 5)));
    QCOMPARE(hour.minute_list[1], '1');
    // One differing field is enough: the date agrees and only the hour is 5 instead of 6, yet the
    // minutes are cleared and the hour is replaced.
    CheckHourAnswer(&hour, DateOf(at(2021, 3, 4, 6)));
    QCOMPARE(int(hour.hour), 6);
    QCOMPARE(hour.minute_list[1], '\0');
}

void tst_SearchWire::minuteWalk_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("queries");
    QTest::addColumn<int>("slotCount");
    QTest::newRow("24 h from minute 0") << at(2021, 5, 6, 0, 0) << 24 << 24 << 1440;
    // A start inside an hour touches one clock hour more: 45 minutes of the first, 23 full hours
    // and 15 minutes of the last add up to 1440 slots from 25 queries.
    QTest::newRow("24 h from minute 15") << at(2021, 5, 6, 0, 15) << 24 << 25 << 1440;
    QTest::newRow("one hour at 10:15") << at(2021, 5, 6, 10, 15) << 1 << 2 << 60;
    // An empty span is no error: the walk returns 0, asks nothing and reports no slots.
    QTest::newRow("zero hours") << at(2021, 5, 6, 10, 15) << 0 << 0 << 0;
}

void tst_SearchWire::minuteWalk()
{
    QFETCH(QDateTime, start);
    QFETCH(int, hours);
    QFETCH(int, queries);
    QFETCH(int, slotCount);
    FakeCamera camera;
    // Minute m of hour h holds recordings when (h + m) is odd.
    camera.fill = [](MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date) {
        calendar->year = int16_t(date.year);
        for (int m = 0; m < 60; ++m)
            calendar->minute_list[m] = (date.hour + m) % 2 ? '1' : '0';
    };
    auto record = std::make_unique<REC_RANGE_1MIN_INFO>();
    // Preset to -1, so the row with zero hours also proves that the walk writes the count.
    int slotsOut = -1;
    QCOMPARE(WalkMinuteList(start, hours, record.get(), &slotsOut, camera.query()), 0);
    QCOMPARE(camera.asked.size(), queries);
    QCOMPARE(slotsOut, slotCount);
    QCOMPARE(record->count, qint64(hours));
    QCOMPARE(record->start_time, quint64(start.toSecsSinceEpoch()));
    // Slot i is the minute i after the start, not after the full hour. Starting at 0:15, slot 45
    // is 1:00 and must be 1; a slip of one minute or one hour would turn the pattern around and
    // fail.
    for (int i = 0; i < slotCount; ++i) {
        const QDateTime minute = start.addSecs(60 * i);
        QCOMPARE(record->flags[0][i], (minute.time().hour() + minute.time().minute()) % 2);
    }
    for (int i = slotCount; i < REC_RANGE_1MIN_INFO::Slots; ++i)
        QCOMPARE(record->flags[0][i], 0);
    // Queries are made for full hours even when the walk starts at minute 15.
    for (const MCX_PARAM_DATETIME &d : camera.asked)
        QCOMPARE(d.minute, 0);
}

void tst_SearchWire::minuteWalkFailsPartway()
{
    FakeCamera camera;
    camera.fill = [](MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &) {
        std::memset(calendar->minute_list, '1', sizeof(calendar->minute_list));
    };
    // Hours 0 and 1 are answered and the query for hour 2 fails. That fills slots 0 to 119 and
    // leaves slot 120 at zero.
    camera.failAfter = 2;
    auto record = std::make_unique<REC_RANGE_1MIN_INFO>();
    int slotCount = 0;
    // A failure partway still returns 0 and keeps what was read, so this return value does not
    // tell a caller that the record is incomplete.
    QCOMPARE(WalkMinuteList(at(2021, 5, 6, 0, 0), 5, record.get(), &slotCount, camera.query()), 0);
    QCOMPARE(record->flags[0][119], 1);
    QCOMPARE(record->flags[0][120], 0);
}

void tst_SearchWire::thirtyMinuteWalk_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("recorded"); // minutes of hours 10 and 11 with recordings
    QTest::addColumn<QVector<int>>("expected");
    // From 10:15 for one hour: slot 0 = 10:15-10:29, slot 1 = 10:30-10:59, slot 2 = 11:00 only.
    QTest::newRow("10:15, 10:20 recorded") << at(2021, 5, 6, 10, 15) << "10:20" << QVector<int> {1, 0, 0};
    QTest::newRow("10:15, 10:10 not in slot 0") << at(2021, 5, 6, 10, 15) << "10:10" << QVector<int> {0, 0, 0};
    QTest::newRow("10:15, 10:45") << at(2021, 5, 6, 10, 15) << "10:45" << QVector<int> {0, 1, 0};
    QTest::newRow("10:15, 11:00") << at(2021, 5, 6, 10, 15) << "11:00" << QVector<int> {0, 0, 1};
    QTest::newRow("10:15, 11:01 past the end") << at(2021, 5, 6, 10, 15) << "11:01" << QVector<int> {0, 0, 0};
    // Slots follow the clock's half hours and not the start time, so a start at 10:00 makes slot 0
    // a full half hour, 10:00 to 10:29.
    QTest::newRow("10:00, 10:00") << at(2021, 5, 6, 10, 0) << "10:00" << QVector<int> {1, 0, 0};
    QTest::newRow("10:00, 10:30") << at(2021, 5, 6, 10, 0) << "10:30" << QVector<int> {0, 1, 0};
}

void tst_SearchWire::thirtyMinuteWalk()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, recorded);
    QFETCH(QVector<int>, expected);
    const QTime mark = QTime::fromString(recorded, QStringLiteral("hh:mm"));
    FakeCamera camera;
    camera.fill = [mark](MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date) {
        std::memset(calendar->minute_list, '0', sizeof(calendar->minute_list));
        // A single recorded minute in one hour is enough to set its slot, and the other slots must
        // stay 0, which shows exactly where the slot borders lie.
        if (date.hour == mark.hour())
            calendar->minute_list[mark.minute()] = '1';
    };
    auto record = std::make_unique<REC_RANGE_30MIN_INFO>();
    int slotCount = 0;
    QCOMPARE(Walk30MinuteList(start, 1, record.get(), &slotCount, camera.query()), 0);
    // One hour gives two half hours plus one slot for the end, even with a start on the full hour,
    // and therefore needs the answers for both hours 10 and 11.
    QCOMPARE(slotCount, 3);
    QCOMPARE(camera.asked.size(), 2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(record->flags[0][i], expected.at(i));
    QCOMPARE(record->flags[0][3], 0);
}

void tst_SearchWire::dayWalk_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<QVector<int>>("months"); // months queried
    // Each number is month times 100 plus day, so 131 is 31 January and 201 is 1 February.
    QTest::addColumn<QVector<int>>("dayOfSlot");
    QTest::newRow("31 January + 3") << at(2021, 1, 31) << 3 << QVector<int> {1, 2} << QVector<int> {131, 201, 202};
    // 2021 is not a leap year, so the slot after 28 February has to be 1 March, read from the
    // second query.
    QTest::newRow("28 February + 3") << at(2021, 2, 28) << 3 << QVector<int> {2, 3} << QVector<int> {228, 301, 302};
    QTest::newRow("one day") << at(2021, 6, 10) << 1 << QVector<int> {6} << QVector<int> {610};
}

void tst_SearchWire::dayWalk()
{
    QFETCH(QDateTime, start);
    QFETCH(int, days);
    QFETCH(QVector<int>, months);
    QFETCH(QVector<int>, dayOfSlot);
    // The camera marks the days whose (month * 100 + day) it is asked about through a code:
    // day d of month m recorded when (m + d) is odd; each slot then tells which day it read.
    FakeCamera camera;
    // The month takes part in the pattern, so reading a day from the wrong month's list is
    // noticed: 1 February gives 3, odd, recorded, while 1 January gives 2, even, not recorded.
    camera.fill = [](MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date) {
        calendar->year = int16_t(date.year);
        calendar->month = int8_t(date.month);
        for (int d = 1; d <= 31; ++d)
            calendar->day_list[d - 1] = (date.month + d) % 2 ? '1' : '0';
    };
    auto record = std::make_unique<REC_RANGE_1DAY_INFO>();
    int slotCount = 0;
    QCOMPARE(Walk1DayList(start, days, record.get(), &slotCount, camera.query()), 0);
    QCOMPARE(slotCount, days);
    // One query per calendar month touched, not one per day.
    QCOMPARE(camera.asked.size(), months.size());
    for (int i = 0; i < months.size(); ++i)
        QCOMPARE(camera.asked.at(i).month, months.at(i));
    for (int i = 0; i < dayOfSlot.size(); ++i) {
        const int m = dayOfSlot.at(i) / 100;
        const int d = dayOfSlot.at(i) % 100;
        QCOMPARE(record->flags[0][i], (m + d) % 2);
    }
}

void tst_SearchWire::dayWalkForeignMonth()
{
    // A camera that answers for another month: the checked answer reads as nothing recorded.
    FakeCamera camera;
    camera.fill = [](MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &date) {
        calendar->year = int16_t(date.year);
        // The answer names May when April was asked, with all days marked. The check then resets
        // the month and clears the list, and the cleared characters count as not recorded.
        calendar->month = int8_t(date.month + 1);
        std::memset(calendar->day_list, '1', sizeof(calendar->day_list));
        CheckMonthAnswer(calendar, date);
    };
    auto record = std::make_unique<REC_RANGE_1DAY_INFO>();
    int slotCount = 0;
    QCOMPARE(Walk1DayList(at(2021, 4, 1), 30, record.get(), &slotCount, camera.query()), 0);
    for (int i = 0; i < 30; ++i)
        QCOMPARE(record->flags[0][i], 0);
}

void tst_SearchWire::walkLimits()
{
    FakeCamera camera;
    auto minutes = std::make_unique<REC_RANGE_1MIN_INFO>();
    auto halves = std::make_unique<REC_RANGE_30MIN_INFO>();
    auto days = std::make_unique<REC_RANGE_1DAY_INFO>();
    int slotCount = 0;
    // Spans longer than the record can hold give -2, an invalid start gives -3. Both are found
    // before the first query, which the empty list of asked dates confirms.
    QCOMPARE(WalkMinuteList(at(2021, 1, 1), 25, minutes.get(), &slotCount, camera.query()), -2);
    QCOMPARE(Walk30MinuteList(at(2021, 1, 1), 745, halves.get(), &slotCount, camera.query()), -2);
    QCOMPARE(Walk1DayList(at(2021, 1, 1), 187, days.get(), &slotCount, camera.query()), -2);
    QCOMPARE(WalkMinuteList(QDateTime(), 1, minutes.get(), &slotCount, camera.query()), -3);
    QCOMPARE(Walk1DayList(QDateTime(), 1, days.get(), &slotCount, camera.query()), -3);
    QVERIFY(camera.asked.isEmpty());
    // 744 hours: the slot past the row is not written.
    camera.fill = [](MCX_PARAM_CALENDAR *calendar, const MCX_PARAM_DATETIME &) {
        std::memset(calendar->minute_list, '1', sizeof(calendar->minute_list));
    };
    QCOMPARE(Walk30MinuteList(at(2021, 1, 1), 744, halves.get(), &slotCount, camera.query()), 0);
    // 744 hours are 1488 half hours, and the extra slot for the end would be the 1489th. The count
    // is held at the row's size and the extra slot is dropped, otherwise it would appear as the
    // first slot of the next row.
    QCOMPARE(slotCount, REC_RANGE_30MIN_INFO::Slots);
    QCOMPARE(halves->flags[0][1487], 1);
    QCOMPARE(halves->flags[1][0], 0);
}

// Supplies main() with an application object that needs no display. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_SearchWire)
#include "tst_searchwire.moc"

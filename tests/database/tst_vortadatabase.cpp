// The parking-gate database reader against a real MariaDB of the test's own, loaded with the
// fixture fixtures/vorta_pms.sql and reached as its read-only user over 127.0.0.1.
#include "Database/VortaDatabase.h"

#include "MariaDbPeer.h"
#include "TestRequire.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using Database::QVortaDatabase;

namespace {

// Holds both kinds of quote, so a connection that mishandles either of them cannot log in.
const QString kPassword = QStringLiteral("gate'pass\"word");

// Parsing gives local time; setTimeSpec() then relabels it as UTC without moving the clock fields,
// so "10:20" stays 10:20 in whatever zone the test runs.
QDateTime at(const char *text)
{
    QDateTime value = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    value.setTimeSpec(Qt::UTC);
    return value;
}

// Keeps the order of the hits, so comparing the result with a list checks the sorting as well as
// the selection.
QStringList carNumbers(const QList<_VortaExEnInfo> &hits)
{
    QStringList numbers;
    for (const _VortaExEnInfo &hit : hits)
        numbers << hit.CarNo;
    return numbers;
}

} // namespace

// One server, started in initTestCase(), serves the whole run, while each test makes its own
// reader. Links and lists set in one reader therefore never reach another test.
class tst_VortaDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsListedGatesAndKinds();
    void searches_data();
    void searches();
    void passageCarriesGateAndWallClockTime();
    void carNumberReachesServerOnlyAsBoundValue();
    void reloadKeepsLinksOfRemainingGates();
    void refusedLoginAndClosedConnectionFail();
    void withoutLibraryEveryCallFails();
    void aServerThatNeverAnswersFailsTheOpenInTime();

private:
    std::unique_ptr<QVortaDatabase> connectedReader(const QString &password = kPassword);

    // Declared before the server that is started in it: members are destroyed in reverse order, so
    // the folder outlives the server object.
    QTemporaryDir m_dir;
    MariaDbPeer m_server;
    bool m_started = false;
};

void tst_VortaDatabase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    m_started
        = m_server.start(m_dir.path(), QStringLiteral(TEST_SOURCE_DIR "/fixtures/vorta_pms.sql"), kPassword, &error);
    RURIDURE_REQUIRE(m_started, error);
}

// Only fills in the connection data. The caller still has to call initLedgerix(), which lets a
// test work with a reader that was never opened or that has a wrong password.
std::unique_ptr<QVortaDatabase> tst_VortaDatabase::connectedReader(const QString &password)
{
    auto reader = std::make_unique<QVortaDatabase>(QStringLiteral("libLedgerix.so"));
    reader->SetDBInfo(QString(), QStringLiteral("QMYSQL"), QStringLiteral("127.0.0.1"),
                      QString::number(m_server.port()), QStringLiteral("vorta"), password);
    return reader;
}

void tst_VortaDatabase::loadsListedGatesAndKinds()
{
    auto reader = connectedReader();
    QVERIFY(reader->initLedgerix());
    QVERIFY(reader->selectTblEnExType());
    QVERIFY(reader->selectTblEqInfo());
    reader->CloseLedgerix();

    // Read after CloseLedgerix(): the loaded lists belong to the reader and do not need the
    // connection any more.
    const QList<_VortaEnExType> kinds = reader->GetExEnTypeList();
    QCOMPARE(kinds.size(), 2);
    QCOMPARE(kinds.at(1).ID, 2);
    QCOMPARE(kinds.at(1).Name, QStringLiteral("Exit"));
    // The gate of location kind 3 is not one the operator links.
    const QList<_VortaEqInfo> gates = reader->GetEqInfoList();
    QCOMPARE(gates.size(), 2);
    QCOMPARE(gates.at(0).EqNo, QStringLiteral("1"));
    QCOMPARE(gates.at(0).Name, QStringLiteral("North Gate"));
    QCOMPARE(gates.at(0).EqLocTypeID, 1);
    QCOMPARE(gates.at(0).SEqTypeID, 5);
    QCOMPARE(gates.at(0).Used, 1);
    QCOMPARE(gates.at(1).EqLocTypeID, 2);
    // A gate fresh from the server has no recorder key; that is set on the reader's side with
    // SetLinkNVR().
    QVERIFY(gates.at(1).strNvrKey.isEmpty());
}

void tst_VortaDatabase::searches_data()
{
    // A sum of bits that selects the conditions: 1 time, 2 car number, 4 gate, 8 kind. So 12 is
    // kind and gate, and 15 is all four.
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("carNo");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("gate");
    QTest::addColumn<QStringList>("expected");

    const QDateTime dayStart = at("2026-03-02 00:00:00.000");
    const QDateTime dayEnd = at("2026-03-02 23:59:59.999");
    const QDateTime none;
    // Passages of kind -1, at gate 9 (unknown), at an empty gate and at gate 3 (not listed) are
    // in the range too and never returned.
    QTest::newRow("time alone: oldest first")
        << 1u << dayStart << dayEnd << QString() << 0 << QString() << QStringList {"O'12AB", "O12", "XO'123"};
    // O'12AB passed at exactly 10:20:00.000 and XO'123 at exactly 12:00:00.000. The next row moves
    // each bound inwards by one millisecond and loses both, leaving O12.
    QTest::newRow("time: both bounds belong") << 1u << at("2026-03-02 10:20:00.000") << at("2026-03-02 12:00:00.000")
                                              << QString() << 0 << QString() << QStringList {"O'12AB", "O12", "XO'123"};
    QTest::newRow("time: a millisecond inside") << 1u << at("2026-03-02 10:20:00.001") << at("2026-03-02 11:59:59.999")
                                                << QString() << 0 << QString() << QStringList {"O12"};
    // A reversed range is not an error: the search still returns true, with no hits.
    QTest::newRow("time: start after end") << 1u << dayEnd << dayStart << QString() << 0 << QString() << QStringList();
    // With no bit set all listed passages come back. AB%CD lies outside the day used above and,
    // being the oldest, comes first.
    QTest::newRow("no condition") << 0u << none << none << QString() << 0 << QString()
                                  << QStringList {"AB%CD", "O'12AB", "O12", "XO'123"};
    // 3 is time and number together. The text may stand anywhere in the number, so XO'123 matches
    // too, while O12 has no quote and does not.
    QTest::newRow("number with a quote, in the day")
        << 3u << dayStart << dayEnd << QStringLiteral("O'12") << 0 << QString() << QStringList {"O'12AB", "XO'123"};
    QTest::newRow("number at the start") << 2u << none << none << QStringLiteral("XO") << 0 << QString()
                                         << QStringList {"XO'123"};
    QTest::newRow("number at the end") << 2u << none << none << QStringLiteral("2AB") << 0 << QString()
                                       << QStringList {"O'12AB"};
    // If this text became part of the statement, its condition would be true for every row; as a
    // value it matches no number.
    QTest::newRow("injection is text") << 2u << none << none << QStringLiteral("' OR '1'='1") << 0 << QString()
                                       << QStringList();
    // As a LIKE wildcard this would return all four numbers, so the reader has to escape it.
    QTest::newRow("percent is a character")
        << 2u << none << none << QStringLiteral("%") << 0 << QString() << QStringList {"AB%CD"};
    // As a wildcard for one character the underscore would match the quote in O'12AB and XO'123.
    QTest::newRow("underscore is a character")
        << 2u << none << none << QStringLiteral("O_12") << 0 << QString() << QStringList();
    // Trimming the text would leave an empty pattern that matches every passage; no number holds
    // two spaces, so nothing is expected.
    QTest::newRow("spaces are searched as typed")
        << 2u << none << none << QStringLiteral("  ") << 0 << QString() << QStringList();
    QTest::newRow("gate") << 4u << none << none << QString() << 0 << QStringLiteral("2")
                          << QStringList {"AB%CD", "O12"};
    QTest::newRow("kind") << 8u << none << none << QString() << 2 << QString() << QStringList {"AB%CD", "XO'123"};
    QTest::newRow("kind and gate") << 12u << none << none << QString() << 1 << QStringLiteral("1")
                                   << QStringList {"O'12AB"};
    // The day leaves O'12AB, O12 and XO'123, and "12" is in all three. Kind 2 keeps only XO'123,
    // which passed gate 1.
    QTest::newRow("all four") << 15u << dayStart << dayEnd << QStringLiteral("12") << 2 << QStringLiteral("1")
                              << QStringList {"XO'123"};
}

void tst_VortaDatabase::searches()
{
    QFETCH(quint32, flags);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, carNo);
    QFETCH(int, kind);
    QFETCH(QString, gate);
    QFETCH(QStringList, expected);

    auto reader = connectedReader();
    QVERIFY(reader->initLedgerix());
    QVERIFY(reader->selectTblEnExType());
    QVERIFY(reader->selectTblEqInfo());
    _VortaReqQuery query;
    query.nFlags = flags;
    query.dtFrom = from;
    query.dtTo = to;
    query.strCarNo = carNo;
    query.EnExType.ID = kind;
    query.EqInfo.EqNo = gate;
    // Starts with a stale entry, so a search that appended to the list instead of replacing it
    // would fail the comparison, even in the rows that expect no hits.
    QList<_VortaExEnInfo> hits {_VortaExEnInfo()};
    QVERIFY(reader->selectTblEnExInfo(query, hits));
    reader->CloseLedgerix();
    QCOMPARE(carNumbers(hits), expected);
}

void tst_VortaDatabase::passageCarriesGateAndWallClockTime()
{
    auto reader = connectedReader();
    QVERIFY(reader->initLedgerix());
    QVERIFY(reader->selectTblEnExType());
    QVERIFY(reader->selectTblEqInfo());
    // The link is made only in this reader, whose database user may just read. Finding the key in
    // the hit below shows that its gate comes from the reader's own list.
    QVERIFY(reader->SetLinkNVR(QStringLiteral("1"), QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("10.0.0.5")));
    _VortaReqQuery query;
    query.nFlags = _VortaReqQuery::ByCarNo;
    query.strCarNo = QStringLiteral("O'12AB");
    QList<_VortaExEnInfo> hits;
    QVERIFY(reader->selectTblEnExInfo(query, hits));
    QCOMPARE(hits.size(), 1);
    // The fields stay as the parking system wrote them, whatever this process's time zone.
    QCOMPARE(hits.at(0).EnExDT, QDateTime(QDate(2026, 3, 2), QTime(10, 20), Qt::UTC));
    QCOMPARE(hits.at(0).EnExDT.timeSpec(), Qt::UTC);
    QCOMPARE(hits.at(0).EnExType.Name, QStringLiteral("Entry"));
    QCOMPARE(hits.at(0).EqInfo.Name, QStringLiteral("North Gate"));
    QCOMPARE(hits.at(0).EqInfo.strNvrKey, QStringLiteral("00:1A:2B:3C:4D:5E"));
}

// The statement goes to the server with placeholders; the car number arrives only as a value of
// its execution.
void tst_VortaDatabase::carNumberReachesServerOnlyAsBoundValue()
{
    auto reader = connectedReader();
    QVERIFY(reader->initLedgerix());
    QVERIFY(reader->selectTblEnExType());
    QVERIFY(reader->selectTblEqInfo());
    _VortaReqQuery query;
    query.nFlags = _VortaReqQuery::ByCarNo;
    // No passage has this number; "7Z" is there to be recognised in the server's log. The check
    // looks for it rather than for the quote, which may be logged in escaped form.
    query.strCarNo = QStringLiteral("Q'7Z");
    QList<_VortaExEnInfo> hits;
    QVERIFY(reader->selectTblEnExInfo(query, hits));
    reader->CloseLedgerix();

    bool prepared = false;
    bool executed = false;
    const QList<QByteArray> lines = m_server.generalLog().split('\n');
    for (const QByteArray &line : lines) {
        // Skips the log lines of logins and of the other selects.
        if (!line.contains("enexinfo"))
            continue;
        if (line.contains("Prepare")) {
            QVERIFY2(!line.contains("7Z"), line.constData());
            // Keeps an earlier match when a later Prepare line does not have the placeholder.
            prepared = prepared || line.contains("CarNo LIKE ?");
        }
        if (line.contains("Execute") && line.contains("7Z"))
            executed = true;
    }
    // Without these two checks a log with no matching line at all would pass the test.
    QVERIFY(prepared);
    QVERIFY(executed);
}

void tst_VortaDatabase::reloadKeepsLinksOfRemainingGates()
{
    auto reader = connectedReader();
    QVERIFY(reader->initLedgerix());
    QVERIFY(reader->selectTblEqInfo());
    QVERIFY(reader->SetLinkNVR(QStringLiteral("1"), QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("10.0.0.5")));
    // Linking a gate number that is not in the list returns false.
    QVERIFY(!reader->SetLinkNVR(QStringLiteral("9"), QStringLiteral("AA"), QStringLiteral("BB")));
    // Gate 7 exists in the reader but not on the server, so the reload has to drop it, link
    // included.
    _VortaEqInfo vanished;
    vanished.EqNo = QStringLiteral("7");
    vanished.strNvrKey = QStringLiteral("00:00:00:00:00:07");
    reader->PushVortaInfo(vanished);
    // Gate 2 came from the settings file with a link of its own under another number.
    reader->SetLinkNVR(QStringLiteral("2"), QString(), QString());

    // The second load takes the gates from the server but carries over the links by gate number:
    // gate 1 keeps its key and name.
    QVERIFY(reader->selectTblEqInfo());
    reader->CloseLedgerix();
    const QList<_VortaEqInfo> gates = reader->GetEqInfoList();
    QCOMPARE(gates.size(), 2);
    QCOMPARE(gates.at(0).strNvrKey, QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(gates.at(0).strNvrName, QStringLiteral("10.0.0.5"));
    QVERIFY(gates.at(1).strNvrKey.isEmpty());
    _VortaEqInfo gone;
    QVERIFY(!reader->GetEqInfo(QStringLiteral("7"), gone));
}

void tst_VortaDatabase::refusedLoginAndClosedConnectionFail()
{
    // The server is running and the rest of the connection data is right, so only the password can
    // cause this failure.
    auto refused = connectedReader(QStringLiteral("wrong"));
    QVERIFY(!refused->initLedgerix());

    // Selects on a connection that was never opened fail and leave their lists empty.
    auto reader = connectedReader();
    // The lists are filled by hand first; otherwise finding them empty after the failed selects
    // would prove nothing. The single entry in hits serves the same purpose.
    reader->PushVortaEnExType(_VortaEnExType {QStringLiteral("Entry"), 1});
    reader->PushVortaInfo(_VortaEqInfo {QStringLiteral("1"), {}, {}, QStringLiteral("North"), -1, 0, 0});
    QVERIFY(!reader->selectTblEnExType());
    QVERIFY(reader->GetExEnTypeList().isEmpty());
    QVERIFY(!reader->selectTblEqInfo());
    QVERIFY(reader->GetEqInfoList().isEmpty());
    QList<_VortaExEnInfo> hits {_VortaExEnInfo()};
    QVERIFY(!reader->selectTblEnExInfo(_VortaReqQuery(), hits));
    QVERIFY(hits.isEmpty());
}

void tst_VortaDatabase::withoutLibraryEveryCallFails()
{
    QVortaDatabase reader(QStringLiteral("libNoSuchLedgerix.so"));
    // Port and password are those of the running server, which leaves the missing library as the
    // only reason to fail.
    reader.SetDBInfo(QString(), QStringLiteral("QMYSQL"), QStringLiteral("127.0.0.1"), QString::number(m_server.port()),
                     QStringLiteral("vorta"), kPassword);
    QVERIFY(!reader.initLedgerix());
    QVERIFY(!reader.selectTblEnExType());
    QVERIFY(!reader.selectTblEqInfo());
    QList<_VortaExEnInfo> hits;
    QVERIFY(!reader.selectTblEnExInfo(_VortaReqQuery(), hits));
    QVERIFY(!reader.CloseLedgerix());
}

// A gate server that accepts the connection and never sends its greeting: the open fails within
// the connect time-out instead of holding its caller for ever.
void tst_VortaDatabase::aServerThatNeverAnswersFailsTheOpenInTime()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    // -1 means the open is still running, 0 that it failed and 1 that it succeeded. It runs in its
    // own thread so that a hanging open cannot block the test.
    std::atomic<int> result {-1};
    std::atomic<qint64> took {0};
    std::thread opener([&] {
        QVortaDatabase reader(QStringLiteral("libLedgerix.so"));
        reader.SetDBInfo(QString(), QStringLiteral("QMYSQL"), QStringLiteral("127.0.0.1"),
                         QString::number(silent.serverPort()), QStringLiteral("vorta"), kPassword);
        QElapsedTimer clock;
        clock.start();
        result = reader.initLedgerix() ? 1 : 0;
        took = clock.elapsed();
    });
    // The connection is taken by the system's backlog; nothing answers it.
    if (!QTest::qWaitFor([&] { return result >= 0; }, 60000)) {
        opener.detach();
        QFAIL("the open of a silent server never returned");
    }
    // The wait above ends as soon as result is set, which happens before took is stored; joining
    // first makes sure that took holds the measured time.
    opener.join();
    QCOMPARE(result.load(), 0);
    // Stricter than the 60-second wait: an open that gave up after 40 seconds would get past the
    // wait and fail here.
    QVERIFY2(took < 30000, qPrintable(QString::number(took)));
}

QTEST_GUILESS_MAIN(tst_VortaDatabase)
#include "tst_vortadatabase.moc"

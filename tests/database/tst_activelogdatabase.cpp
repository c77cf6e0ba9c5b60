#include "Database/ActiveLogDatabase.h"

#include "DatabaseTestTools.h"
#include "MessageRecorder.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTime>

#include <memory>
#include <vector>

using Database::QActiveLogDatabase;

namespace {

std::unique_ptr<QActiveLogDatabase> OpenLog(const QString &file, bool startWriter = true)
{
    auto log = std::make_unique<QActiveLogDatabase>();
    log->initLedgerix(file, QStringLiteral("QSQLITE"), {}, {}, {}, {});
    log->createTable();
    if (startWriter)
        log->start();
    return log;
}

tagActiveLogStruct Entry(QActiveLogDatabase::ActiveLogCategory category, int kind, const QDateTime &dt,
                         const QString &etc = QString())
{
    tagActiveLogStruct entry;
    entry.category = category;
    entry.log = kind;
    entry.dt = dt;
    entry.etc = etc;
    return entry;
}

QStringList EtcOf(const std::list<tagActiveLogStruct> &rows)
{
    QStringList etc;
    for (const tagActiveLogStruct &row : rows)
        etc << row.etc;
    return etc;
}

} // namespace

class tst_ActiveLogDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void queuingNeverTouchesTheDatabaseTheWriterDoes();
    void entriesFromManyThreadsAreStoredInAppendOrder();
    void entriesQueuedBeforeOpeningAreWrittenOnceOpen();
    void reopeningWhileTheWriterHoldsItsConnectionWarnsNothing();
    void entriesKeepTheirFields();
    void retentionDeletesOnlyWhatIsOlderThanThePeriod_data();
    void retentionDeletesOnlyWhatIsOlderThanThePeriod();
    void searchesFindWhatTheyShould();
    void batchThatKeepsFailingIsDroppedAndTheWriterGoesOn();
    void writesRefusedForUnderASecondAtALoginAreInAfterTheWait();
    void searchBoundsOutsideTheStoredRangeAreClamped_data();
    void searchBoundsOutsideTheStoredRangeAreClamped();
    void batchPutBackKeepsTheQueueWithinItsCap();

private:
    QString file() const { return m_dir->filePath(QActiveLogDatabase::kFileName); }
    int rowCount();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ActiveLogDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

int tst_ActiveLogDatabase::rowCount()
{
    return RunSqliteCli(file(), QStringLiteral("SELECT count(*) FROM tlb_log;")).output.toInt();
}

void tst_ActiveLogDatabase::queuingNeverTouchesTheDatabaseTheWriterDoes()
{
    auto log = OpenLog(file(), false);
    log->addSystemLog(SYSTEM_LOG_START, QString());
    log->addDeviceLog(DEVICE_LOG_CONNECT, "Lobby", "admin", QString());
    QCOMPARE(log->pendingCount(), 2);
    QString output;
    SQLITE_CLI(file(), "SELECT count(*) FROM tlb_log;", &output);
    QCOMPARE(output, QStringLiteral("0"));

    log->waitForAllLogWrite(-1); // no writer: returns instead of waiting forever
    log->start();
    log->waitForAllLogWrite(-1);
    QCOMPARE(log->pendingCount(), 0);
    SQLITE_CLI(file(), "SELECT count(*) FROM tlb_log;", &output);
    QCOMPARE(output, QStringLiteral("2"));
}

// Producers append under a lock of the test's own, so the order they appended in is known.
void tst_ActiveLogDatabase::entriesFromManyThreadsAreStoredInAppendOrder()
{
    auto log = OpenLog(file());
    constexpr int kThreads = 8;
    constexpr int kPerThread = 250;
    QMutex orderLock;
    int next = 0;
    std::vector<std::unique_ptr<QThread>> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back(QThread::create([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                QMutexLocker locker(&orderLock);
                log->addUserLog(USER_LOG_LAYOUT_CHANGED, QStringLiteral("thread%1").arg(t), QString(),
                                QString::number(next++));
            }
        }));
    }
    for (auto &producer : producers)
        producer->start();
    for (auto &producer : producers)
        QVERIFY(producer->wait(30000));
    log->waitForAllLogWrite(-1);

    QString output;
    SQLITE_CLI(file(),
               "SELECT count(*), count(DISTINCT user) FROM tlb_log; SELECT group_concat(etc, ',') FROM "
               "(SELECT etc FROM tlb_log ORDER BY seq);",
               &output);
    QStringList expected;
    for (int i = 0; i < kThreads * kPerThread; ++i)
        expected << QString::number(i);
    QCOMPARE(output, QStringLiteral("%1|%2\n").arg(kThreads * kPerThread).arg(kThreads) + expected.join(','));
}

void tst_ActiveLogDatabase::entriesQueuedBeforeOpeningAreWrittenOnceOpen()
{
    QActiveLogDatabase log;
    log.start();
    log.addSystemLog(SYSTEM_LOG_START, "before open");
    QTest::qWait(700); // at least one pass of the writer finds the database closed
    QCOMPARE(log.pendingCount(), 1);
    QVERIFY(log.initLedgerix(file(), "QSQLITE", {}, {}, {}, {}));
    log.createTable();
    log.waitForAllLogWrite(-1);
    QString output;
    SQLITE_CLI(file(), "SELECT etc FROM tlb_log;", &output);
    QCOMPARE(output, QStringLiteral("before open"));
}

// What a second configuration hub in the same process does: it opens the shared log again.
void tst_ActiveLogDatabase::reopeningWhileTheWriterHoldsItsConnectionWarnsNothing()
{
    auto log = OpenLog(file());
    log->addSystemLog(SYSTEM_LOG_START, "first");
    log->waitForAllLogWrite(-1); // the writer has its own connection now
    QCOMPARE(rowCount(), 1);

    CMessageRecorder recorder;
    QVERIFY(log->initLedgerix(file(), "QSQLITE", {}, {}, {}, {}));
    log->addSystemLog(SYSTEM_LOG_START, "second");
    log->waitForAllLogWrite(-1);
    log.reset(); // the writer ends with the connection it had before
    QCOMPARE(recorder.matching(CMessageRecorder::threadMisuseTexts()), QStringList());
    QCOMPARE(rowCount(), 2);
}

void tst_ActiveLogDatabase::entriesKeepTheirFields()
{
    auto log = OpenLog(file());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    log->addUserLog(USER_LOG_FAVORITE_ADD, "alice", "Night shift", "it's \"quoted\"");
    log->addDeviceLog(DEVICE_LOG_EXPORT_FAILED, "Gate", "bob", "disk full");
    tagActiveLogStruct custom = Entry(QActiveLogDatabase::CATEGORY_SYSTEM, SYSTEM_LOG_LOCK, QDateTime(), "mine");
    custom.device_idx = 7;
    log->addLog(custom);
    QVERIFY(custom.dt.isValid()); // the caller's entry is stamped too
    log->waitForAllLogWrite(-1);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    QString output;
    SQLITE_CLI(file(),
               "SELECT typeof(category), category, user, device_idx, device_name, log, etc FROM tlb_log ORDER "
               "BY seq;",
               &output);
    QCOMPARE(output,
             QStringLiteral("text|1|alice|-1|Night shift|21|it's \"quoted\"\n"
                            "text|2|bob|-1|Gate|6|disk full\n"
                            "text|0||7||7|mine"));
    std::list<tagActiveLogStruct> rows;
    QVERIFY(log->selectLog(before, after, QActiveLogDatabase::CATEGORY_USER, -1, rows));
    QCOMPARE(int(rows.size()), 1);
    QVERIFY(rows.front().seq > 0);
    QVERIFY(rows.front().dt >= before && rows.front().dt <= after);
    QCOMPARE(rows.front().device_idx, -1);
}

void tst_ActiveLogDatabase::retentionDeletesOnlyWhatIsOlderThanThePeriod_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("kept");
    QTest::newRow("three months") << 3 << "3 months less an hour,yesterday";
    QTest::newRow("none") << -1 << "4 months,3 months and an hour,3 months less an hour,yesterday";
}

void tst_ActiveLogDatabase::retentionDeletesOnlyWhatIsOlderThanThePeriod()
{
    QFETCH(int, months);
    QFETCH(QString, kept);
    auto log = OpenLog(file());
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime threeMonths = now.addMonths(-3);
    const auto category = QActiveLogDatabase::CATEGORY_SYSTEM;
    QVERIFY(log->insertActiveLog(Entry(category, 0, now.addMonths(-4), "4 months")));
    QVERIFY(log->insertActiveLog(Entry(category, 0, threeMonths.addSecs(-3600), "3 months and an hour")));
    QVERIFY(log->insertActiveLog(Entry(category, 0, threeMonths.addSecs(3600), "3 months less an hour")));
    QVERIFY(log->insertActiveLog(Entry(category, 0, now.addDays(-1), "yesterday")));

    log->SetDeletePeriod(months);
    QCOMPARE(log->GetDeletePeriod(), months);
    const int expected = kept.split(',').size();
    if (months == -1)
        QTest::qWait(1200); // two passes of the writer, which must delete nothing
    QTRY_COMPARE_WITH_TIMEOUT(rowCount(), expected, 10000);

    QString output;
    SQLITE_CLI(file(), "SELECT group_concat(etc, ',') FROM (SELECT etc FROM tlb_log ORDER BY seq);", &output);
    QCOMPARE(output, kept);
}

void tst_ActiveLogDatabase::searchesFindWhatTheyShould()
{
    auto log = OpenLog(file(), false);
    const QDateTime base = QDateTime::currentDateTime().addDays(-10);
    const auto user = QActiveLogDatabase::CATEGORY_USER;
    QVERIFY(log->insertActiveLog(Entry(user, USER_LOG_FAVORITE_ADD, base, "add")));
    QVERIFY(log->insertActiveLog(Entry(user, USER_LOG_FAVORITE_DELETE, base.addSecs(60), "delete")));
    QVERIFY(log->insertActiveLog(Entry(user, USER_LOG_FAVORITE_MODIFY, base.addSecs(120), "modify")));
    QVERIFY(log->insertActiveLog(Entry(user, USER_LOG_LOGIN, base.addSecs(7200), "later")));
    QVERIFY(log->insertActiveLog(Entry(QActiveLogDatabase::CATEGORY_DEVICE, DEVICE_LOG_LOGIN, base, "device")));
    const QDateTime end = base.addSecs(120);

    std::list<tagActiveLogStruct> rows {Entry(user, 0, base, "stale")};
    QVERIFY(log->selectLog(base, end, user, -1, rows));
    QCOMPARE(EtcOf(rows), QStringList({"add", "delete", "modify"}));
    QVERIFY(log->selectLog(base, end, user, 2, rows));
    QCOMPARE(EtcOf(rows), QStringList({"add", "delete"}));
    // The form with kinds gives the newest first, so that a cap keeps the newest.
    QVERIFY(log->selectLog(base, end, user, {USER_LOG_FAVORITE_ADD, USER_LOG_FAVORITE_MODIFY}, 100, rows));
    QCOMPARE(EtcOf(rows), QStringList({"modify", "add"}));
    QVERIFY(log->selectLog(base, base.addDays(1), user, {}, -1, rows));
    QCOMPARE(EtcOf(rows), QStringList({"later", "modify", "delete", "add"}));
    QVERIFY(log->selectLog(base, base.addDays(1), user, {}, 2, rows));
    QCOMPARE(EtcOf(rows), QStringList({"later", "modify"}));
    QVERIFY(log->selectLog(end, base, user, {}, -1, rows)); // start after end
    QVERIFY(rows.empty());

    // The log panel searches from its own thread on the same connection name.
    std::list<tagActiveLogStruct> fromThread;
    bool ok = false;
    std::unique_ptr<QThread> searcher(QThread::create(
        [&] { ok = log->selectLog(base, end, QActiveLogDatabase::CATEGORY_DEVICE, {}, -1, fromThread); }));
    searcher->start();
    QVERIFY(searcher->wait(30000));
    QVERIFY(ok);
    QCOMPARE(EtcOf(fromThread), QStringList({"device"}));
    QCOMPARE(fromThread.front().dt.toSecsSinceEpoch(), base.toSecsSinceEpoch());
}

// A batch the database keeps refusing is tried again, then dropped with a warning, and the entries
// queued after it are written as usual.
void tst_ActiveLogDatabase::batchThatKeepsFailingIsDroppedAndTheWriterGoesOn()
{
    auto log = OpenLog(file(), false);
    QString output;
    SQLITE_CLI(file(),
               "CREATE TRIGGER refuse BEFORE INSERT ON tlb_log WHEN NEW.etc = 'refused' BEGIN SELECT RAISE(ABORT, "
               "'refused'); END;",
               &output);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dropping 2 entries after 3 failed writes"));
    log->addSystemLog(SYSTEM_LOG_START, "refused");
    log->addSystemLog(SYSTEM_LOG_CLOSE, "with it");
    log->start();
    log->waitForAllLogWrite(-1);
    QCOMPARE(log->pendingCount(), 0);
    log->addSystemLog(SYSTEM_LOG_START, "after");
    log->waitForAllLogWrite(-1);
    SQLITE_CLI(file(), "SELECT group_concat(etc) FROM tlb_log;", &output);
    QCOMPARE(output, QStringLiteral("after"));
}

// The Log tab waits for the writer at a login while the database refuses writes for a moment (a
// locked file, a busy disk): the wait woke the writer every millisecond, the batch's three tries
// came within milliseconds, and the logout and login rows were dropped. They are in the file once
// the wait returns.
void tst_ActiveLogDatabase::writesRefusedForUnderASecondAtALoginAreInAfterTheWait()
{
    auto log = OpenLog(file());
    // Refused for 0.9 s from now, by the database's clock: tries kept about half a second apart
    // reach past it on their third.
    QString output;
    SQLITE_CLI(file(),
               "CREATE TABLE refused_until AS SELECT julianday('now') + 0.9 / 86400.0 AS t; CREATE TRIGGER refuse "
               "BEFORE INSERT ON tlb_log WHEN julianday('now') < (SELECT t FROM refused_until) BEGIN SELECT "
               "RAISE(ABORT, 'busy'); END;",
               &output);
    log->addUserLog(USER_LOG_LOGOUT, "admin", QString(), "logout");
    log->addSystemLog(SYSTEM_LOG_LOGOUT, "logout");
    log->addSystemLog(SYSTEM_LOG_LOGIN, "login");
    log->addUserLog(USER_LOG_LOGIN, "admin", QString(), "login");
    log->waitForAllLogWrite(-1);
    SQLITE_CLI(file(), "SELECT group_concat(etc) FROM (SELECT etc FROM tlb_log ORDER BY seq);", &output);
    QCOMPARE(output, QStringLiteral("logout,logout,login,login"));
}

void tst_ActiveLogDatabase::searchBoundsOutsideTheStoredRangeAreClamped_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    const QDateTime now = QDateTime::currentDateTime();
    QTest::newRow("from 1969") << QDateTime(QDate(1969, 6, 1), QTime(0, 0), Qt::UTC) << now.addDays(1);
    QTest::newRow("until 2200") << now.addDays(-1) << QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("1969 until 2200") << QDateTime(QDate(1969, 12, 31), QTime(23, 59), Qt::UTC)
                                     << QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC);
}

// The stored seconds are an unsigned 32-bit count: a bound before 1970 or after 2106 is the
// nearest end of that range, not a number wrapped round to the other end.
void tst_ActiveLogDatabase::searchBoundsOutsideTheStoredRangeAreClamped()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    auto log = OpenLog(file(), false);
    const auto user = QActiveLogDatabase::CATEGORY_USER;
    QVERIFY(log->insertActiveLog(Entry(user, USER_LOG_LOGIN, QDateTime::currentDateTime(), "today")));
    std::list<tagActiveLogStruct> rows;
    QVERIFY(log->selectLog(start, end, user, -1, rows));
    QCOMPARE(EtcOf(rows), QStringList({"today"}));
    QVERIFY(log->selectLog(start, end, user, {USER_LOG_LOGIN}, -1, rows));
    QCOMPARE(EtcOf(rows), QStringList({"today"}));
}

// The writer takes 1000 entries while another connection holds the write lock, so that its
// transaction waits (the busy time-out, 5 s) and fails; meanwhile the queue fills to its cap.
// Putting the failed batch back must not take the queue past the cap: the oldest go, and once the
// lock is released exactly the cap's worth is written, all of it from the later entries.
void tst_ActiveLogDatabase::batchPutBackKeepsTheQueueWithinItsCap()
{
    auto log = OpenLog(file(), false);
    QProcess holder;
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file()});
    QVERIFY(holder.waitForStarted(10000));
    holder.write("BEGIN IMMEDIATE;\nSELECT 'locked';\n");
    QByteArray said;
    while (!said.contains("locked") && holder.waitForReadyRead(10000))
        said += holder.readAll();
    QVERIFY2(said.contains("locked"), said.constData());

    for (int i = 0; i < 1000; ++i)
        log->addSystemLog(SYSTEM_LOG_START, QStringLiteral("early"));
    log->start();
    QTRY_COMPARE_WITH_TIMEOUT(log->pendingCount(), 0, 10000); // the writer holds the batch
    for (int i = 0; i < QActiveLogDatabase::kMaxPending; ++i)
        log->addSystemLog(SYSTEM_LOG_CLOSE, QStringLiteral("late"));
    QVERIFY(log->pendingCount() <= QActiveLogDatabase::kMaxPending);
    // The failed batch is put back, and the writer's next pass takes the queue again.
    QTRY_COMPARE_WITH_TIMEOUT(log->pendingCount(), 0, 60000);

    holder.write("COMMIT;\n.quit\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    log->waitForAllLogWrite(-1);
    QString output;
    SQLITE_CLI(file(), "SELECT count(*), total(etc = 'early') FROM tlb_log;", &output);
    QCOMPARE(output, QStringLiteral("%1|0.0").arg(QActiveLogDatabase::kMaxPending));
}

QTEST_GUILESS_MAIN(tst_ActiveLogDatabase)
#include "tst_activelogdatabase.moc"

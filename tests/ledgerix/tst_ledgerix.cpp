/*
 * Tests the SQLite connection manager in libLedgerix.so through factory functions looked up at run
 * time, so the exported names are tested along with the behaviour. The library is bound once, then
 * each test gets a new manager and a new temporary folder, and names passed to the manager stand
 * for database files in that folder. Work done through the manager is mostly checked from outside,
 * by the sqlite3 command line or by reading the file's bytes. The threaded tests rely on a
 * connection belonging to the thread that asked for it, and pass their results back in locals that
 * are read after the worker has ended.
 */
#include "Ledgerix.h"

#include "MessageRecorder.h"
#include "SqliteCli.h"

#include <QFile>
#include <QLibrary>
#include <QSemaphore>
#include <QSqlError>
#include <QTemporaryDir>
#include <QThread>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// The library as its callers bind it: by bare file name, factories resolved by name.
struct CBoundLibrary
{
    // A bare file name leaves the search to the system loader. Destroying a QLibrary does not
    // unload it, so the pointers below stay callable once bind() has succeeded.
    QLibrary library {QStringLiteral("libLedgerix.so")};
    FnCreateLedgerix createLedgerix = nullptr;
    FnCreateDBTransactionGuard basicGuard = nullptr;
    FnCreateDBTransactionGuard immediateGuard = nullptr;
    FnCreateDBTransaction basicTransaction = nullptr;

    // Must succeed before a factory pointer is called. A failed load stops here and leaves the
    // reason in library.errorString(); a name that is not found resolves to null, which turns the
    // final result false.
    bool bind()
    {
        if (!library.load())
            return false;
        // resolve() returns an untyped function pointer, so nothing checks these casts: each
        // exported function must keep the exact signature its Fn type declares.
        createLedgerix = reinterpret_cast<FnCreateLedgerix>(library.resolve("CreateLedgerix"));
        basicGuard = reinterpret_cast<FnCreateDBTransactionGuard>(library.resolve("CreateDBBasicTransactionGuard"));
        immediateGuard
            = reinterpret_cast<FnCreateDBTransactionGuard>(library.resolve("CreateDBImmediateTransactionGuard"));
        basicTransaction = reinterpret_cast<FnCreateDBTransaction>(library.resolve("CreateDBBasicTransaction"));
        return createLedgerix && basicGuard && immediateGuard && basicTransaction;
    }
};

// A file that cannot be opened and a file without content both come back as an empty array.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around each test function, and
// around each row where a _data slot supplies rows. No test sees another's files or names.
class tst_Ledgerix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exportsExactlyTheFiveFactories();
    void newFileIsCreatedAsAValidDatabase();
    void refusesAFileItCannotUseAndLeavesItAsItWas_data();
    void refusesAFileItCannotUseAndLeavesItAsItWas();
    void guardCommitsOnceAndRollsBackWhenDeletedOpen_data();
    void guardCommitsOnceAndRollsBackWhenDeletedOpen();
    void transactionCanBeginAgainAfterCommit();
    void getValueReadsByColumnNameOrGivesTheDefault();
    void eachThreadGetsItsOwnConnectionToTheSameFile();
    void reopeningLeavesAnotherThreadsConnectionToThatThread();
    void namesBelongToTheirManager();
    void closedOrUnknownNamesFailWithoutTouchingAnything();

private:
    // Lends the pointer without giving up ownership; it is valid from init() until cleanup().
    ILedgerix *manager() { return m_manager.get(); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    CBoundLibrary m_lib;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ILedgerix> m_manager;
};

void tst_Ledgerix::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs with null
    // factories.
    QVERIFY2(m_lib.bind(), qPrintable(m_lib.library.errorString()));
}

void tst_Ledgerix::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_manager.reset(m_lib.createLedgerix());
    QVERIFY(m_manager);
}

void tst_Ledgerix::cleanup()
{
    // The manager goes first, while the files it may still hold open exist; resetting the folder
    // then deletes them.
    m_manager.reset();
    m_dir.reset();
}

void tst_Ledgerix::exportsExactlyTheFiveFactories()
{
    QProcess nm;
    // Lists the dynamic symbols the library itself defines, leaving out those it imports.
    // CreateDBImmediateTransaction is checked by this list alone, since bind() does not resolve
    // it.
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(TEST_BIN_DIR "/libLedgerix.so")});
    QVERIFY(nm.waitForFinished(30000));
    QCOMPARE(nm.exitCode(), 0);
    QStringList symbols;
    // An nm line holds address, type and name, so "0000000000001a20 T CreateLedgerix" yields
    // "CreateLedgerix". A C++ symbol that slips out of the library also lands in this list and
    // fails the comparison.
    for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        symbols << line.section(' ', -1);
    symbols.sort();
    QCOMPARE(symbols,
             QStringList({"CreateDBBasicTransaction", "CreateDBBasicTransactionGuard", "CreateDBImmediateTransaction",
                          "CreateDBImmediateTransactionGuard", "CreateLedgerix"}));
}

void tst_Ledgerix::newFileIsCreatedAsAValidDatabase()
{
    const QString file = path("new.db3");
    QVERIFY(manager()->OpenDatabase("db", file, "QSQLITE", {}, {}, {}, {}));
    QVERIFY(manager()->IsOpen("db"));
    QVERIFY(manager()->ExecuteDirect("db", "CREATE TABLE t ( a INTEGER );"));
    QVERIFY(QFileInfo(file).size() > 0);

    QString output;
    SQLITE_CLI(file, "PRAGMA integrity_check; PRAGMA journal_mode;", &output);
    QCOMPARE(output, QStringLiteral("ok\ndelete"));

    // A file that was created and never given a table still has its header: it is not "empty".
    const QString bare = path("bare.db3");
    QVERIFY(manager()->OpenDatabase("bare", bare, "QSQLITE", {}, {}, {}, {}));
    manager()->CloseDatabase("bare");
    // This passes only if the first open left bytes in the file: a file of zero bytes is refused,
    // as the "empty file" row below shows.
    QVERIFY(manager()->OpenDatabase("bare", bare, "QSQLITE", {}, {}, {}, {}));
}

void tst_Ledgerix::refusesAFileItCannotUseAndLeavesItAsItWas_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    // 38 bytes repeated 200 times make 7600, well beyond SQLite's 100-byte header, so the file is
    // not refused for being too short.
    QTest::newRow("text file") << QByteArray("these are not the pages of a database\n").repeated(200) << false
                               << "not an SQLite database";
    QTest::newRow("empty file") << QByteArray() << false << "empty";
    // "valid" is a marker, not file content: the test builds a real database when it sees it.
    QTest::newRow("read-only database") << QByteArray("valid") << true << "read-only";
}

// Each case keeps the file's bytes and permissions and leaves no journal beside it.
void tst_Ledgerix::refusesAFileItCannotUseAndLeavesItAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    const QString file = path("target.db3");
    if (content == "valid") {
        QString output;
        SQLITE_CLI(file, "CREATE TABLE kept ( a ); INSERT INTO kept VALUES (1);", &output);
    } else {
        // Closed at the end of this block, which flushes the content before ReadFile() takes its
        // snapshot.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    if (readOnly)
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Taken after the permissions are set and right before the open, so a later difference can
    // only come from the manager.
    const QByteArray before = ReadFile(file);
    const QFileDevice::Permissions permissions = QFile::permissions(file);

    // Has to be set before the open that warns. It also demands the warning: the test fails if no
    // matching message arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open"));
    QVERIFY(!manager()->OpenDatabase("db", file, "QSQLITE", {}, {}, {}, {}));
    QVERIFY(!manager()->IsOpen("db"));
    QVERIFY2(manager()->GetLastError("db").contains(reason), qPrintable(manager()->GetLastError("db")));
    QVERIFY(!manager()->ExecuteDirect("db", "CREATE TABLE t ( a );"));
    // Even for a refused name GetConnection() returns an object that can be dereferenced; the
    // failure shows when a query is prepared on its database.
    QSqlQuery query(manager()->GetConnection("db", 0)->GetDatabase());
    QVERIFY(!manager()->PrepareQuery(query, "SELECT 1"));

    QCOMPARE(ReadFile(file), before);
    QCOMPARE(QFile::permissions(file), permissions);
    QVERIFY(!QFile::exists(file + "-journal"));
}

void tst_Ledgerix::guardCommitsOnceAndRollsBackWhenDeletedOpen_data()
{
    QTest::addColumn<bool>("immediate");
    QTest::newRow("basic") << false;
    QTest::newRow("immediate") << true;
}

void tst_Ledgerix::guardCommitsOnceAndRollsBackWhenDeletedOpen()
{
    QFETCH(bool, immediate);
    const FnCreateDBTransactionGuard makeGuard = immediate ? m_lib.immediateGuard : m_lib.basicGuard;
    const QString file = path("guard.db3");
    QVERIFY(manager()->OpenDatabase("db", file, "QSQLITE", {}, {}, {}, {}));
    QVERIFY(manager()->ExecuteDirect("db", "CREATE TABLE t ( a INTEGER );"));

    // Asks the manager for the connection anew, yet the row lands in the guard's transaction,
    // because the same thread gets the same connection. bindValue() returns nothing, so the comma
    // operator lets the result of ExecQuery() decide, and && keeps both from running after a
    // failed prepare. The query dies on return, leaving no open statement when the guard ends.
    auto insert = [this](int value) {
        QSqlQuery query(manager()->GetConnection("db", 0)->GetDatabase());
        return manager()->PrepareQuery(query, "INSERT INTO t ( a ) VALUES ( :a )")
            && (query.bindValue(":a", value), manager()->ExecQuery(query));
    };
    {
        // The factory returns a guard whose transaction has already begun, so there is no separate
        // begin step.
        std::unique_ptr<ILedgerixTransactionGuard> guard(makeGuard(manager()->GetConnection("db", 0)));
        QVERIFY(guard->IsActive());
        QVERIFY(insert(1));
        QVERIFY(guard->Commit());
        QVERIFY(!guard->Commit());
        QVERIFY(!guard->IsActive());
    }
    {
        std::unique_ptr<ILedgerixTransactionGuard> guard(makeGuard(manager()->GetConnection("db", 0)));
        QVERIFY(insert(2));
    } // deleted without Commit
    {
        std::unique_ptr<ILedgerixTransactionGuard> guard(makeGuard(manager()->GetConnection("db", 0)));
        QVERIFY(insert(3));
        QVERIFY(guard->Rollback());
    }
    QString output;
    SQLITE_CLI(file, "SELECT group_concat(a) FROM t;", &output);
    // Of the three inserted rows only the committed one may remain; had the deleted guard kept its
    // row, this would read "1,2".
    QCOMPARE(output, QStringLiteral("1"));
}

void tst_Ledgerix::transactionCanBeginAgainAfterCommit()
{
    QVERIFY(manager()->OpenDatabase("db", path("tx.db3"), "QSQLITE", {}, {}, {}, {}));
    std::unique_ptr<ILedgerixTransaction> transaction(m_lib.basicTransaction(manager()->GetConnection("db", 0)));
    QVERIFY(transaction->IsActive());
    // The factory already began the transaction, so Begin() is refused until Commit() or
    // Rollback() has ended it.
    QVERIFY(!transaction->Begin()); // already begun
    QVERIFY(transaction->Commit());
    QVERIFY(transaction->Begin());
    QVERIFY(transaction->Rollback());
}

void tst_Ledgerix::getValueReadsByColumnNameOrGivesTheDefault()
{
    QVERIFY(manager()->OpenDatabase("db", path("value.db3"), "QSQLITE", {}, {}, {}, {}));
    QVERIFY(manager()->ExecuteDirect("db", "CREATE TABLE t ( name VARCHAR, n INTEGER );"));
    QVERIFY(manager()->ExecuteDirect("db", "INSERT INTO t VALUES ( 'x', NULL );"));
    QSqlQuery query(manager()->GetConnection("db", 0)->GetDatabase());
    QVERIFY(manager()->PrepareQuery(query, "SELECT * FROM t"));
    QVERIFY(manager()->ExecQuery(query));
    QVERIFY(query.next());
    QCOMPARE(manager()->GetValue(query, "name", QVariant()).toString(), QStringLiteral("x"));
    QCOMPARE(manager()->GetValue(query, "n", QVariant()).toInt(), 0); // NULL reads as 0
    // The default passed by the caller stands in for a column the result lacks; an invalid default
    // comes back invalid.
    QCOMPARE(manager()->GetValue(query, "missing", QVariant(7)).toInt(), 7);
    QVERIFY(!manager()->GetValue(query, "missing", QVariant()).isValid());

    // The same query object on other statements: the names follow the statement now run, whether
    // it went through the manager or not.
    QVERIFY(manager()->PrepareQuery(query, "SELECT 5 AS extra, n AS name, name AS n FROM t"));
    QVERIFY(manager()->ExecQuery(query));
    QCOMPARE(manager()->GetValue(query, "name", QVariant(9)).toInt(), 9); // no row yet
    QVERIFY(query.next());
    QCOMPARE(manager()->GetValue(query, "n", QVariant()).toString(), QStringLiteral("x"));
    QCOMPARE(manager()->GetValue(query, "extra", QVariant()).toInt(), 5);
    // Run directly on the query, so the manager gets no call that announces the new statement.
    // "extra" must now give 'x' instead of 5, and "n" is gone, so its default 3 comes back.
    QVERIFY(query.exec("SELECT name AS extra FROM t") && query.next());
    QCOMPARE(manager()->GetValue(query, "extra", QVariant()).toString(), QStringLiteral("x"));
    QCOMPARE(manager()->GetValue(query, "n", QVariant(3)).toInt(), 3);
}

// The activity log writes from its own thread and is searched from another with one name.
void tst_Ledgerix::eachThreadGetsItsOwnConnectionToTheSameFile()
{
    const QString file = path("threads.db3");
    QVERIFY(manager()->OpenDatabase("db", file, "QSQLITE", {}, {}, {}, {}));
    QVERIFY(manager()->ExecuteDirect("db", "CREATE TABLE t ( a INTEGER );"));
    // The list covers the whole process and already holds this thread's connection, so afterwards
    // it must match exactly.
    const QStringList before = QSqlDatabase::connectionNames();

    bool workerWrote = false;
    QString workerConnection;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // Requested inside the worker because Qt allows a database connection to be used only in
        // the thread that created it.
        QSharedPointer<ILedgerixConnection> connection = manager()->GetConnection("db", 0);
        workerConnection = connection->GetDatabase().connectionName();
        std::unique_ptr<ILedgerixTransactionGuard> guard(m_lib.basicGuard(connection));
        // Declared after the guard and the connection, so it is destroyed before them.
        QSqlQuery query(connection->GetDatabase());
        workerWrote = manager()->PrepareQuery(query, "INSERT INTO t VALUES ( 42 )") && manager()->ExecQuery(query);
        // Releases the statement so that it is no longer active when the guard commits.
        query.finish();
        workerWrote = workerWrote && guard->Commit();
    }));
    worker->start();
    QVERIFY(worker->wait(30000));
    QVERIFY(workerWrote);
    QVERIFY(!workerConnection.isEmpty());
    QVERIFY(workerConnection != manager()->GetConnection("db", 0)->GetDatabase().connectionName());
    // The worker's connection went with its thread.
    QCOMPARE(QSqlDatabase::connectionNames(), before);

    QSqlQuery query(manager()->GetConnection("db", 0)->GetDatabase());
    QVERIFY(manager()->PrepareQuery(query, "SELECT a FROM t") && manager()->ExecQuery(query) && query.next());
    QCOMPARE(query.value(0).toInt(), 42);
}

// A second user re-opens the name while a worker is in the middle of a transaction on it.
void tst_Ledgerix::reopeningLeavesAnotherThreadsConnectionToThatThread()
{
    QVERIFY(manager()->OpenDatabase("db", path("first.db3"), "QSQLITE", {}, {}, {}, {}));
    QVERIFY(manager()->ExecuteDirect("db", "CREATE TABLE t ( a INTEGER );"));
    const QStringList before = QSqlDatabase::connectionNames();

    // Both start at zero and force the order: the worker inserts and releases inTransaction, this
    // thread re-opens the name and releases reopened, then the worker commits.
    QSemaphore inTransaction;
    QSemaphore reopened;
    bool oldCommitted = false;
    bool newWritten = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        {
            QSharedPointer<ILedgerixConnection> connection = manager()->GetConnection("db", 0);
            std::unique_ptr<ILedgerixTransactionGuard> guard(m_lib.basicGuard(connection));
            QSqlQuery query(connection->GetDatabase());
            oldCommitted = manager()->PrepareQuery(query, "INSERT INTO t VALUES ( 1 )") && manager()->ExecQuery(query);
            query.finish();
            inTransaction.release();
            reopened.acquire();
            oldCommitted = oldCommitted && guard->Commit();
        }
        // The block above has dropped the old query, guard and connection, so this request gets a
        // connection to second.db3.
        QSqlQuery query(manager()->GetConnection("db", 0)->GetDatabase());
        newWritten = manager()->PrepareQuery(query, "INSERT INTO t VALUES ( 2 )") && manager()->ExecQuery(query);
    }));

    CMessageRecorder recorder;
    worker->start();
    QVERIFY(inTransaction.tryAcquire(1, 30000));
    // Kept in a variable and verified after the wait: a failing QVERIFY would return from here and
    // leave the worker blocked on reopened.
    const bool ok = manager()->OpenDatabase("db", path("second.db3"), "QSQLITE", {}, {}, {}, {})
        && manager()->ExecuteDirect("db", "CREATE TABLE t ( a INTEGER );");
    reopened.release();
    QVERIFY(worker->wait(30000));
    QVERIFY(ok);
    // Qt only warns when a connection is used from the wrong thread, so the recorded messages are
    // searched for such warnings.
    QCOMPARE(recorder.matching(CMessageRecorder::threadMisuseTexts()), QStringList());

    // The transaction ended on the file it began on; the worker then reached the new file.
    QVERIFY(oldCommitted);
    QVERIFY(newWritten);
    QString output;
    SQLITE_CLI(path("first.db3"), "SELECT group_concat(a) FROM t;", &output);
    QCOMPARE(output, QStringLiteral("1"));
    SQLITE_CLI(path("second.db3"), "SELECT group_concat(a) FROM t;", &output);
    QCOMPARE(output, QStringLiteral("2"));
    // Both of the worker's connections went with its thread; only the new owner's is left.
    QCOMPARE(QSqlDatabase::connectionNames().size(), before.size());
}

void tst_Ledgerix::namesBelongToTheirManager()
{
    std::unique_ptr<ILedgerix> other(m_lib.createLedgerix());
    QVERIFY(manager()->OpenDatabase("configDatabase", path("a.db3"), "QSQLITE", {}, {}, {}, {}));
    // Qt keeps connection names in one registry per process, where adding a name again replaces
    // the earlier connection. If the managers passed their names on unchanged, this open would
    // push out the first one.
    QVERIFY(other->OpenDatabase("configDatabase", path("b.db3"), "QSQLITE", {}, {}, {}, {}));
    QVERIFY(manager()->ExecuteDirect("configDatabase", "CREATE TABLE only_in_a ( a );"));
    QVERIFY(other->ExecuteDirect("configDatabase", "CREATE TABLE only_in_b ( b );"));
    QString output;
    SQLITE_CLI(path("a.db3"), ".tables", &output);
    QCOMPARE(output, QStringLiteral("only_in_a"));
    SQLITE_CLI(path("b.db3"), ".tables", &output);
    QCOMPARE(output, QStringLiteral("only_in_b"));
}

void tst_Ledgerix::closedOrUnknownNamesFailWithoutTouchingAnything()
{
    QVERIFY(manager()->OpenDatabase("db", path("closed.db3"), "QSQLITE", {}, {}, {}, {}));
    manager()->CloseDatabase("db");
    manager()->CloseDatabase("db"); // twice is harmless
    QVERIFY(!manager()->IsOpen("db"));
    // A name closed earlier and a name never opened must behave alike: a connection object with an
    // invalid database, and a guard that is never active and cannot commit.
    for (const QString &name : {QStringLiteral("db"), QStringLiteral("never-opened")}) {
        QSharedPointer<ILedgerixConnection> connection = manager()->GetConnection(name, 0);
        QVERIFY(!connection->GetDatabase().isValid());
        QVERIFY(!manager()->ExecuteDirect(name, "CREATE TABLE t ( a );"));
        std::unique_ptr<ILedgerixTransactionGuard> guard(m_lib.basicGuard(connection));
        QVERIFY(!guard->IsActive());
        QVERIFY(!guard->Commit());
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open"));
    // The name was open earlier, so the last error has to come from this attempt: it must contain
    // the unknown driver's name.
    QVERIFY(!manager()->OpenDatabase("db", path("x.db3"), "QNOSUCHDRIVER", {}, {}, {}, {}));
    QVERIFY(manager()->GetLastError("db").contains("QNOSUCHDRIVER"));
}

// Creates a QCoreApplication without any GUI, so the tests need no display.
QTEST_GUILESS_MAIN(tst_Ledgerix)
#include "tst_ledgerix.moc"

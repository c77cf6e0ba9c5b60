/*
 * Runs the event database class against a real SQLite file in a temporary folder that is replaced
 * before every test. The class opens the file and creates its table, and SQLITE_CLI then looks at
 * the result from outside the class, or prepares the file beforehand. The other tests cover a
 * library that cannot be loaded and two threads asking for the shared instance at once.
 */
#include "Database/EventDatabase.h"

#include "DatabaseTestTools.h"

#include <QTemporaryDir>
#include <QThread>
#include <QFile>
#include <QTest>

#include <memory>

using Database::QEventDatabase;

class tst_EventDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void createTableMakesTheEventTableOnce();
    void tableOfThatNameIsLeftAsItIs();
    void withoutTheLibraryNothingOpens();
    void getInstanceFromTwoThreadsMakesOneInstance();

private:
    QString file() const { return m_dir->filePath(QEventDatabase::kFileName); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_EventDatabase::init()
{
    // Replacing the pointer deletes the previous folder with its database, so no test sees
    // another's file.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_EventDatabase::createTableMakesTheEventTableOnce()
{
    {
        // The inner scope destroys this object before the command line tool opens the same file.
        QEventDatabase db;
        QVERIFY(db.initLedgerix(file(), "QSQLITE", {}, {}, {}, {}));
        QCOMPARE(db.driverName(), QStringLiteral("QSQLITE"));
        db.createTable();
        QCOMPARE(db.selectAllTableName().count("tbl_eventlog"), 1);
    }
    QString output;
    // The INSERT names neither seq nor device_channel, so the -1 read back is the column's
    // default.
    SQLITE_CLI(file(),
               "SELECT group_concat(name, ',') FROM pragma_table_info('tbl_eventlog'); INSERT INTO tbl_eventlog ( dt, "
               "event_type, device_key, event_value, event_text, policy_keys ) VALUES ( 1700000000, 3, '{k}', 5, "
               "'motion', '{p1},{p2}' ); SELECT device_channel FROM tbl_eventlog; PRAGMA integrity_check;",
               &output);
    QCOMPARE(output,
             QStringLiteral("seq,dt,event_type,device_key,event_value,event_text,device_channel,policy_keys\n-1\nok"));

    // Comparing bytes shows that a second createTable() on a finished file writes nothing at all,
    // not merely that the schema looks the same.
    const QByteArray before = ReadBytes(file());
    QEventDatabase again;
    QVERIFY(again.initLedgerix(file(), "QSQLITE", {}, {}, {}, {}));
    again.createTable();
    QCOMPARE(ReadBytes(file()), before);
}

void tst_EventDatabase::tableOfThatNameIsLeftAsItIs()
{
    QString output;
    // A table with a foreign layout is put there first; createTable() must neither alter nor
    // replace it.
    SQLITE_CLI(file(), "CREATE TABLE tbl_eventlog ( legacy TEXT );", &output);
    QEventDatabase db;
    QVERIFY(db.initLedgerix(file(), "QSQLITE", {}, {}, {}, {}));
    db.createTable();
    SQLITE_CLI(file(), ".schema", &output);
    QCOMPARE(output, QStringLiteral("CREATE TABLE tbl_eventlog ( legacy TEXT );"));
}

void tst_EventDatabase::withoutTheLibraryNothingOpens()
{
    QEventDatabase db(nullptr, QStringLiteral("libNoSuchLedgerix.so"));
    QVERIFY(!db.initLedgerix(file(), "QSQLITE", {}, {}, {}, {}));
    QCOMPARE(db.driverName(), QString()); // kept unchanged
    db.createTable();
    QVERIFY(db.selectAllTableName().isEmpty());
    QVERIFY(!QFile::exists(file()));
}

void tst_EventDatabase::getInstanceFromTwoThreadsMakesOneInstance()
{
    // Each thread writes its own element, and both are read only after wait() has returned, so no
    // lock is needed.
    QEventDatabase *seen[2] = {};
    std::unique_ptr<QThread> a(QThread::create([&] { seen[0] = QEventDatabase::GetInstance(); }));
    std::unique_ptr<QThread> b(QThread::create([&] { seen[1] = QEventDatabase::GetInstance(); }));
    a->start();
    b->start();
    QVERIFY(a->wait(10000) && b->wait(10000));
    QVERIFY(seen[0]);
    QCOMPARE(seen[0], seen[1]);
    QEventDatabase::ReleaseInstance();
}

QTEST_GUILESS_MAIN(tst_EventDatabase)
#include "tst_eventdatabase.moc"

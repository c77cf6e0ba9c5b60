/*
 * Feeds SQL scripts to ImportDatabase and single event-policy statements to ImportEventDatabase,
 * then lets a separate sqlite3 process show which rows the file kept. init() makes a new directory
 * for each run and puts the path in m_file, which open() and query() share. A test opens the
 * database, imports, drops the connection and only then queries. A refused import is checked from
 * two sides: the call returns false with a text in lastImportError(), and the file holds no row of
 * it.
 */
#include "Database/ConfigDatabase.h"

#include "DatabaseTestTools.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Database::QConfigDatabase;

// Imports of configuration rows given as SQL text, on real files read back with the sqlite3
// client: the text is checked before anything runs, its values are bound, and one transaction
// keeps all of it or nothing.
class tst_ConfigImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void goodImportStoresEveryRowAsWritten();
    void refusedTextRunsNothing_data();
    void refusedTextRunsNothing();
    void failureMidwayKeepsNothing_data();
    void failureMidwayKeepsNothing();
    void eventImportBindsTheThreeByteArrays();
    void eventImportRefusesOtherShapes_data();
    void eventImportRefusesOtherShapes();

private:
    std::unique_ptr<QConfigDatabase> open();
    QString query(const QString &sql);

    QString m_file;
    std::unique_ptr<QTemporaryDir> m_dir;
    QTemporaryDir m_settingsDir;
};

// Must run before any QSettings object is made: from here on, default-constructed ones use INI
// files in the temporary directory and leave the user's own settings alone.
void tst_ConfigImport::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_configimport"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
}

void tst_ConfigImport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QConfigDatabase::kFileName);
}

// Creates the file at m_file with its tables. The caller owns the connection and resets it before
// calling query(), so that the client sees what was really left in the file.
std::unique_ptr<QConfigDatabase> tst_ConfigImport::open()
{
    auto db = std::make_unique<QConfigDatabase>();
    db->initLedgerix(m_file, QStringLiteral("QSQLITE"), {}, {}, {}, {});
    db->createTable();
    return db;
}

// A failed client run comes back as a text that no expected value equals, so the comparison fails
// and prints the client's error.
QString tst_ConfigImport::query(const QString &sql)
{
    const CSqliteCliResult result = RunSqliteCli(m_file, sql);
    return result.ran && result.exitCode == 0 ? result.output
                                              : QStringLiteral("<sqlite3 failed: %1>").arg(result.error);
}

void tst_ConfigImport::goodImportStoresEveryRowAsWritten()
{
    auto db = open();
    QVERIFY(db->isUsable());
    // A text that would end the statement if it were pasted, a quote doubled inside a quote, a
    // negative number, a blob, a comment and an empty statement.
    const QString script = QStringLiteral(
        "INSERT INTO tbl_informations (_key, _value) VALUES ('a', 'x''); DROP TABLE tbl_devices; --'), ('b', 'two');\n"
        "-- the layouts\n"
        "insert or replace into \"tbl_layouts\" (view_layout, layout_name, layout_xml) VALUES (-4, 'L', "
        "X'3C6C2F3E');;\n"
        "UPDATE tbl_informations SET _value = 'second' WHERE _key = 'b' /* by key */;\n"
        "DELETE FROM tbl_informations WHERE _key IS NULL OR _key = 'none'");
    // The script also covers a lower-case keyword, a quoted table name and a last statement
    // without a semicolon. Its DELETE matches no row, which is not an error.
    QVERIFY2(db->ImportDatabase(script), qPrintable(db->lastImportError()));
    db.reset();
    // The doubled quote is stored as one, and the DROP after it stays part of the value. Row b was
    // inserted as "two" and changed by the later UPDATE, so statements run in script order.
    QCOMPARE(query("SELECT _key || '=' || _value FROM tbl_informations ORDER BY _key;"),
             QStringLiteral("a=x'); DROP TABLE tbl_devices; --\nb=second"));
    QCOMPARE(query("SELECT view_layout || ',' || layout_name || ',' || typeof(layout_xml) || ',' || hex(layout_xml) "
                   "FROM tbl_layouts;"),
             QStringLiteral("-4,L,blob,3C6C2F3E"));
    QCOMPARE(query("SELECT count(*) FROM sqlite_master WHERE name = 'tbl_devices';"), QStringLiteral("1"));
}

void tst_ConfigImport::refusedTextRunsNothing_data()
{
    QTest::addColumn<QString>("script");
    // Each starts with a good statement: a refusal anywhere runs none of the script.
    const QString good = QStringLiteral("INSERT INTO tbl_informations (_key, _value) VALUES ('kept', 'no'); ");
    // The rows up to "trigger" use kinds of statement that an import does not take; the next three
    // name a table it may not touch.
    QTest::newRow("drop") << good + "DROP TABLE tbl_devices";
    QTest::newRow("attach") << good + "ATTACH DATABASE 'other.db' AS other";
    QTest::newRow("pragma") << good + "PRAGMA writable_schema = 1";
    QTest::newRow("select") << good + "SELECT * FROM tbl_users";
    QTest::newRow("trigger") << good + "CREATE TRIGGER t AFTER INSERT ON tbl_users BEGIN DELETE FROM tbl_devices; END";
    QTest::newRow("schema-version rows") << good + "DELETE FROM tbl_system_infos";
    QTest::newRow("table outside the schema") << good + "INSERT INTO sqlite_master VALUES (1)";
    QTest::newRow("qualified table") << good + "DELETE FROM main.tbl_users";
    // From here to "parameter" the statement kind and table are fine, but a value or condition is
    // more than a plain literal: a select, a call, arithmetic or a placeholder.
    QTest::newRow("insert from a select") << good + "INSERT INTO tbl_users SELECT * FROM tbl_users";
    QTest::newRow("function call") << good + "UPDATE tbl_users SET password = lower('x')";
    QTest::newRow("sub-select in a condition")
        << good + "DELETE FROM tbl_users WHERE user_index = (SELECT max(user_index) FROM tbl_users)";
    QTest::newRow("expression") << good + "UPDATE tbl_users SET user_index = user_index + 1";
    QTest::newRow("parameter") << good + "UPDATE tbl_users SET password = :password";
    QTest::newRow("two statements without a separator") << good + "DELETE FROM tbl_users DELETE FROM tbl_devices";
    QTest::newRow("unterminated text") << good + "UPDATE tbl_users SET password = 'x";
    QTest::newRow("unterminated comment") << good + "/* DELETE FROM tbl_users";
    // No good statement in front here: a script with nothing to run is itself refused and does not
    // count as an empty success.
    QTest::newRow("nothing") << QStringLiteral(" ; -- nothing\n");
}

void tst_ConfigImport::refusedTextRunsNothing()
{
    QFETCH(QString, script);
    auto db = open();
    QVERIFY(!db->ImportDatabase(script));
    QVERIFY(!db->lastImportError().isEmpty());
    db.reset();
    QCOMPARE(query("SELECT count(*) FROM tbl_informations;"), QStringLiteral("0"));
    // 20 is the number of tables createTable() makes, so a dropped or an added table would both
    // show. The number has to follow the schema when a table is added.
    QCOMPARE(query("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl_%';"),
             QStringLiteral("20"));
    // createTable() leaves one row here, which the "schema-version rows" script tries to delete.
    QCOMPARE(query("SELECT count(*) FROM tbl_system_infos;"), QStringLiteral("1"));
}

// Statements of an accepted shape that SQLite itself refuses: a key that statement 1 has just
// inserted, a column that does not exist, and a row without its required view_layout.
void tst_ConfigImport::failureMidwayKeepsNothing_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("duplicate key") << QStringLiteral("INSERT INTO tbl_informations VALUES ('first', 'again')");
    QTest::newRow("unknown column") << QStringLiteral("UPDATE tbl_informations SET no_such_column = 1");
    QTest::newRow("not null") << QStringLiteral("INSERT INTO tbl_layouts (layout_name) VALUES ('no view')");
}

void tst_ConfigImport::failureMidwayKeepsNothing()
{
    QFETCH(QString, second);
    auto db = open();
    // This row is stored outside the import. Statement 2 changes it, so finding "stays" at the end
    // proves that updates are undone as well as inserts.
    QVERIFY(db->upsertTblInformations(QStringLiteral("before"), QStringLiteral("stays")));
    const QString script = QStringLiteral("INSERT INTO tbl_informations VALUES ('first', '1'); "
                                          "UPDATE tbl_informations SET _value = 'changed' WHERE _key = 'before'; ")
        + second + QStringLiteral("; INSERT INTO tbl_informations VALUES ('last', '3')");
    QVERIFY(!db->ImportDatabase(script));
    // Statements are counted from 1, and the tested one is third. The space after the 3 keeps a
    // number such as 30 from matching.
    QVERIFY2(db->lastImportError().startsWith(QLatin1String("statement 3 ")), qPrintable(db->lastImportError()));
    // The connection is usable after the rollback: the next import goes in.
    QVERIFY2(db->ImportDatabase(QStringLiteral("INSERT INTO tbl_informations VALUES ('after', '4')")),
             qPrintable(db->lastImportError()));
    db.reset();
    QCOMPARE(query("SELECT _key || '=' || _value FROM tbl_informations ORDER BY _key;"),
             QStringLiteral("after=4\nbefore=stays"));
    QCOMPARE(query("PRAGMA integrity_check;"), QStringLiteral("ok"));
}

void tst_ConfigImport::eventImportBindsTheThreeByteArrays()
{
    auto db = open();
    // Zero bytes and quotes: values that no pasted text could carry.
    const QByteArray in("\x00\x01'in", 5);
    // The length is passed because a QByteArray made from a bare C string would stop at the zero
    // byte. These five bytes are 6F 75 74 00 22.
    const QByteArray out("out\x00\"", 5);
    const QByteArray schedule(168, '\xff');
    // The three placeholders stand in the same order as the arrays passed to the call, and the
    // arrays all differ, so a mix-up would show in the query below. Plain literals may stand
    // beside them.
    const QString statement = QStringLiteral(
        "INSERT INTO tbl_eventpolicy (eventin_type, eventin_values, eventin_device_list, eventout_type, "
        "eventout_values, eventout_device_list, event_schedule, unique_key) VALUES (3, :eventin_values, '1,2', 5, "
        ":eventout_values, '', :event_schedule, 'k1')");
    QVERIFY2(db->ImportEventDatabase(statement, in, out, schedule), qPrintable(db->lastImportError()));
    db.reset();
    QCOMPARE(query("SELECT eventin_type || ',' || hex(eventin_values) || ',' || eventin_device_list || ',' || "
                   "hex(eventout_values) || ',' || length(event_schedule) || ',' || unique_key FROM tbl_eventpolicy;"),
             QStringLiteral("3,000127696E,1,2,6F75740022,168,k1"));
}

// Each row breaks one rule or more. The first and third have the right number of placeholders,
// three, but use another table or spread them over two statements; the second has the right table
// but one placeholder too few.
void tst_ConfigImport::eventImportRefusesOtherShapes_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("another table") << QStringLiteral("INSERT INTO tbl_informations VALUES (?, ?), ('x', ?)");
    QTest::newRow("two parameters") << QStringLiteral(
        "INSERT INTO tbl_eventpolicy (eventin_values, eventout_values) VALUES (?, ?)");
    QTest::newRow("two statements") << QStringLiteral(
        "INSERT INTO tbl_eventpolicy (eventin_values) VALUES (?); "
        "UPDATE tbl_eventpolicy SET eventout_values = ?, event_schedule = ?");
    QTest::newRow("drop") << QStringLiteral("DROP TABLE tbl_eventpolicy");
}

void tst_ConfigImport::eventImportRefusesOtherShapes()
{
    QFETCH(QString, statement);
    auto db = open();
    QVERIFY(!db->ImportEventDatabase(statement, "a", "b", "c"));
    QVERIFY(!db->lastImportError().isEmpty());
    db.reset();
    // Adds up both tables that the refused statements write to, so a stray row in either makes the
    // sum differ from 0.
    QCOMPARE(query("SELECT (SELECT count(*) FROM tbl_eventpolicy) + (SELECT count(*) FROM tbl_informations);"),
             QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(tst_ConfigImport)
#include "tst_configimport.moc"

/*
 * Checks how the configuration database creates, recognises, migrates and refuses its SQLite file,
 * and how its key/value, system-info and single-statement calls answer. The schema cases lay down
 * a file with the sqlite3 client or by hand, let the database open it and bring its tables up to
 * date, then judge the result from outside with the client or byte by byte, so that a mistake
 * shared by the library's writing and reading still shows. The database object has to be destroyed
 * before such a look, so that its connection is closed and what it does on closing is included.
 * The cases share no database file, because init makes a new folder before each run of a test
 * function, and settings are redirected once to a folder of the test's own.
 */
#include "Database/ConfigDatabase.h"

#include "DatabaseTestTools.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QCoreApplication>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using Database::QConfigDatabase;
using SchemaState = QConfigDatabase::SchemaState;

namespace {

// The migration test runs one query per name and expects one line holding 1 for each, eight in
// all, so a table added here needs another 1 in that expected text.
const QStringList kUniqueKeyTables {"tbl_devices", "tbl_device_groups", "tbl_user_groups", "tbl_users",
                                    "tbl_layouts", "tbl_favorites",     "tbl_bookmarks",   "tbl_eventpolicy"};

// Opens the file and lets createTable create or migrate the tables. The result of initLedgerix is
// not checked here: callers judge by schemaState or by what later operations return, which lets
// the refused and failed migrations go through the same helper. A caller that ignores the returned
// pointer closes the database at the end of that statement.
std::unique_ptr<QConfigDatabase> OpenConfig(const QString &file)
{
    auto db = std::make_unique<QConfigDatabase>();
    db->initLedgerix(file, QStringLiteral("QSQLITE"), {}, {}, {}, {});
    db->createTable();
    return db;
}

} // namespace

class tst_ConfigDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newFileHoldsTheTwentyTablesAtTheCurrentVersion();
    void fileAtTheCurrentVersionIsNotTouched();
    void olderVersionsReachTheCurrentVersionKeepingEveryRow_data();
    void olderVersionsReachTheCurrentVersionKeepingEveryRow();
    void versionsItCannotMigrateAreLeftUntouched_data();
    void versionsItCannotMigrateAreLeftUntouched();
    void versionThatIsNotANumberRunsEveryStep();
    void failingStepKeepsTheFileAtItsVersion();
    void unusableFileIsRefusedAndNeverChanged_data();
    void unusableFileIsRefusedAndNeverChanged();
    void missingLibraryMakesEveryOperationFail();
    void informationsAreReplacedByKey();
    void informationsListWriteKeepsNothingWhenOneRowFails();
    void informationsValuesAreBoundNotPasted();
    void excutePrepareSqlRunsEachStatementInItsOwnTransaction();
    void systemInfoSelectGivesTheLastRowOfTheKind();
    void getInstanceFromTwoThreadsMakesOneInstance();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    static QString tableColumns(const QString &file);

    // Replaced by init before each test function and each data row, which deletes the folder of
    // the run before. Databases opened by a test are local to it, so they are gone by then.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives as long as the test object, because QSettings is pointed into it once for the whole
    // run.
    QTemporaryDir m_settingsDir;
};

void tst_ConfigDatabase::initTestCase()
{
    // The two names form the path of the settings file below the folder given to setPath. All four
    // calls come before a test opens a database, since setPath has no effect on QSettings objects
    // that already exist.
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_configdatabase"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
}

void tst_ConfigDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Every table with its columns in order, one line per table, as sqlite3 reads them.
QString tst_ConfigDatabase::tableColumns(const QString &file)
{
    // The join gives one row per column and group_concat folds them into lines such as
    // "tbl_x:a,b,c". Only names and their order are compared this way, not types or defaults. The
    // name filter leaves out SQLite's own tables, such as sqlite_sequence.
    const CSqliteCliResult result = RunSqliteCli(
        file,
        QStringLiteral("SELECT m.name || ':' || group_concat(p.name, ',') FROM sqlite_master AS m, "
                       "pragma_table_info(m.name) AS p WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' "
                       "GROUP BY m.name ORDER BY m.name;"));
    return result.output;
}

// The schema is checked by the real client against the CREATE texts of the current version.
void tst_ConfigDatabase::newFileHoldsTheTwentyTablesAtTheCurrentVersion()
{
    const QString file = path(QConfigDatabase::kFileName);
    auto db = OpenConfig(file);
    QCOMPARE(db->schemaState(), SchemaState::Migrated); // a new file runs every step once
    db.reset();

    QString schema;
    // The output is split at line ends, so each CREATE text has to stay on one line, here and in
    // the fixture. Both lists are sorted because the order in which the tables were made does not
    // matter.
    SQLITE_CLI(file, ".schema", &schema);
    QStringList tables = schema.split('\n');
    // SQLite makes this table itself once a table uses AUTOINCREMENT; it is not one of the twenty.
    tables.removeAll(QStringLiteral("CREATE TABLE sqlite_sequence(name,seq);"));
    tables.sort();
    QFile expected(QStringLiteral(TEST_SOURCE_DIR "/fixtures/schema_v14.sql"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QStringList expectedTables = QString::fromUtf8(expected.readAll()).trimmed().split('\n');
    expectedTables.sort();
    QCOMPARE(tables.size(), 20);
    QCOMPARE(tables, expectedTables);

    QString output;
    SQLITE_CLI(file, "SELECT db_type, schema_ver, ifnull(etc_xml, '') FROM tbl_system_infos;", &output);
    QCOMPARE(output, QStringLiteral("SQLITE|14|"));
    // A switch to write-ahead logging is recorded in the file, so "delete" shows that the file
    // still uses the ordinary rollback journal.
    SQLITE_CLI(file, "PRAGMA integrity_check; PRAGMA journal_mode;", &output);
    QCOMPARE(output, QStringLiteral("ok\ndelete"));
}

void tst_ConfigDatabase::fileAtTheCurrentVersionIsNotTouched()
{
    const QString file = path(QConfigDatabase::kFileName);
    // The returned object is a temporary that dies at the end of this statement, so the file is
    // closed before its bytes are taken.
    OpenConfig(file);
    const QByteArray before = ReadBytes(file);
    auto db = OpenConfig(file);
    // Current rather than Migrated: the second opening finds version 14 and runs no step. The byte
    // comparison below would also catch a write that leaves the tables' content the same.
    QCOMPARE(db->schemaState(), SchemaState::Current);
    db.reset();
    QCOMPARE(ReadBytes(file), before);
}

void tst_ConfigDatabase::olderVersionsReachTheCurrentVersionKeepingEveryRow_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<QString>("etcXml");
    QTest::addColumn<QStringList>("checks"); // a statement, then what sqlite3 prints for it

    // Ten row counts in one line: devices, device groups, users, user groups, layouts, favorites,
    // bookmarks, event policies, informations, maps. "2 0 0 0 1 0 0 0 1 1" thus means two devices,
    // one layout, one information and one map. A step that loses or doubles rows changes a number
    // here, whatever the other checks of that row look at.
    const QString counts = QStringLiteral(
        "SELECT (SELECT count(*) FROM tbl_devices) || ' ' || (SELECT count(*) FROM tbl_device_groups) || ' ' || "
        "(SELECT count(*) FROM tbl_users) || ' ' || (SELECT count(*) FROM tbl_user_groups) || ' ' || "
        "(SELECT count(*) FROM tbl_layouts) || ' ' || (SELECT count(*) FROM tbl_favorites) || ' ' || "
        "(SELECT count(*) FROM tbl_bookmarks) || ' ' || (SELECT count(*) FROM tbl_eventpolicy) || ' ' || "
        "(SELECT count(*) FROM tbl_informations) || ' ' || (SELECT count(*) FROM tbl_map);");
    // Counts which of the four old map tables are still in the file; a migrated file must give 0.
    const QString legacyMaps
        = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('tbl_map_device', 'tbl_map_device_group', "
                         "'tbl_map_device_group_to_device', 'tbl_map_group_to_map');");

    // Version 0: no version row, no unique keys, no display order, old map tables.
    QTest::newRow("version 0")
        << "config_v0.sql"
        << ""
        << ""
        << QStringList {
               counts,
               "3 2 1 1 1 1 1 1 1 0",
               "SELECT device_index, device_name, device_type, password, search_port, sequence, ifnull(http_port, "
               "'-'), "
               "ifnull(https_port, '-') FROM tbl_devices ORDER BY device_index;",
               "1|Lobby|DOROZE_CAMERA|c3RvcmVk|0|1|80|-\n2|Gate|ONVIF_CAMERA|b3RoZXI=|0|2|-|443\n3|Gate "
               "ch1|CHILD_CAMERA||0|3|-|-",
               "SELECT device_group_name, device_list, sequence FROM tbl_device_groups ORDER BY device_group_index;",
               "Ground floor|1,2|1\nOutside|2|2",
               "SELECT id, password, authority FROM tbl_users; SELECT user_group_name, authority FROM tbl_user_groups;",
               "admin|YWRtaW4=|8191\nAdministrator|8191",
               "SELECT view_layout, layout_name FROM tbl_layouts; SELECT favorite_name, sequence FROM tbl_favorites;",
               "10001|VIEW 2X2\nNight|1",
               "SELECT detail, datetime FROM tbl_bookmarks; SELECT hex(eventin_values), eventout_type FROM "
               "tbl_eventpolicy;",
               "it's open|1500000000\n00000000|2",
               "SELECT _key, _value FROM tbl_informations;",
               "RESTORE_FAVORITE|<PXFavorite/>",
               legacyMaps,
               "0"};

    // Version 3: keys and order present, old map tables, an administrator to raise.
    QTest::newRow("version 3")
        << "config_v3.sql"
        << ""
        << "<etc>kept</etc>"
        << QStringList {
               counts,
               "2 0 2 2 1 1 0 0 1 0",
               "SELECT device_name, unique_key, search_port, sequence, ifnull(http_port, '-'), ifnull(https_port, '-') "
               "FROM tbl_devices ORDER BY device_index;",
               "Lobby|{11111111-1111-4111-8111-111111111111}|5000|2|8080|-\n"
               "Gate|{22222222-2222-4222-8222-222222222222}|5001|1|-|8443",
               "SELECT id, authority, unique_key FROM tbl_users ORDER BY user_index;",
               "admin|8191|{55555555-5555-4555-8555-555555555555}\nguard|7|{66666666-6666-4666-8666-666666666666}",
               "SELECT user_group_name, authority FROM tbl_user_groups ORDER BY user_group_index;",
               "Administrator|8191\nAdministrators|7",
               "SELECT view_layout, unique_key FROM tbl_layouts;",
               "10003|{77777777-7777-4777-8777-777777777777}",
               legacyMaps,
               "0"};

    // Version 9: layouts under the old ids go, maps stay.
    QTest::newRow("version 9")
        << "config_v9.sql"
        << ""
        << ""
        << QStringList {
               counts,
               "2 0 0 0 1 0 0 0 1 1",
               "SELECT device_name, ifnull(http_port, '-'), ifnull(https_port, '-'), ifnull(device_max_monitor, '-') "
               "FROM tbl_devices ORDER BY device_index;",
               "Lobby|80|-|-\nGate|-|443|-",
               "SELECT view_layout, unique_key FROM tbl_layouts;",
               "10003|{dddddddd-dddd-4ddd-8ddd-dddddddddddd}",
               "SELECT _key, _name, hex(_filedata), _order FROM tbl_map; SELECT * FROM tbl_relation_map_to_map_item;",
               "{m1}|Floor 1|89504E47|1\n{m1}|{i1}",
               "SELECT _key, _map_key, _ext_info, _order FROM tbl_map_item;",
               "{i1}|{m1}|<ext/>|1"};

    // Version 13: only the port copies run again.
    QTest::newRow("version 13")
        << "config_v13.sql"
        << ""
        << "<etc>v13</etc>"
        << QStringList {counts,
                        "2 0 0 0 0 0 0 0 1 1",
                        "SELECT device_name, http_mode, http_port, https_port FROM tbl_devices ORDER BY device_index;",
                        "Lobby|0|80|443\nGate|1|8080|8443",
                        "SELECT * FROM tbl_map_group; SELECT * FROM tbl_relation_map_to_group;",
                        "{g1}||Site|1\n{m1}|{g1}"};

    // Version 0 whose layouts table was missing: it is created in its current form, and the
    // tables after it in the key step still get their unique keys.
    QTest::newRow("version 0 without layouts")
        << "config_v0.sql"
        << "DROP TABLE tbl_layouts;"
        << ""
        << QStringList {counts, "3 2 1 1 0 1 1 1 1 0",
                        "SELECT count(*) FROM pragma_table_info('tbl_eventpolicy') WHERE name = 'unique_key';", "1"};
}

void tst_ConfigDatabase::olderVersionsReachTheCurrentVersionKeepingEveryRow()
{
    QFETCH(QString, fixture);
    QFETCH(QString, extraSql);
    QFETCH(QString, etcXml);
    QFETCH(QStringList, checks);
    const QString file = path(QConfigDatabase::kFileName);
    // The old file is written by the sqlite3 client, not by the library, so it does not depend on
    // the code being tested. The extra statements run after the script and can change what it
    // made, as the row that drops the layouts table does.
    BUILD_FIXTURE(file, fixture, extraSql);

    auto db = OpenConfig(file);
    QCOMPARE(db->schemaState(), SchemaState::Migrated);
    db.reset();

    QString output;
    SQLITE_CLI(file, "PRAGMA integrity_check;", &output);
    QCOMPARE(output, QStringLiteral("ok"));
    // The count must be 1, so each max simply gives the value of that single row. It also shows
    // that the migration replaces the version row, or adds the missing one for version 0, instead
    // of leaving two. For the version 3 fixture the line reads "1|14|<etc>kept</etc>": the version
    // moves on and the extra text stays.
    SQLITE_CLI(file, "SELECT count(*), max(schema_ver), max(ifnull(etc_xml, '')) FROM tbl_system_infos;", &output);
    QCOMPARE(output, QStringLiteral("1|14|%1").arg(etcXml));

    // Every table has exactly the columns of a new file, in the same order.
    const QString fresh = path("fresh.db3");
    // A file made from nothing serves as the reference, so the comparison follows the current
    // schema without a second list of columns to maintain.
    OpenConfig(fresh);
    const QString columns = tableColumns(file);
    // Nineteen line ends separate twenty lines, one per table. Checking this first keeps two
    // equally short or empty lists from passing as equal.
    QCOMPARE(columns.count('\n'), 19);
    QCOMPARE(columns, tableColumns(fresh));

    // Every row of the eight keyed tables has its own braced UUID.
    QString uniqueKeys;
    // A key is 38 characters long: 36 of the UUID and two braces. count(DISTINCT) skips NULL, so a
    // row without a key fails the first comparison just as a repeated key does. total() gives 0.0
    // for a table without rows, where sum() would give NULL, so an empty table still answers 1.
    for (const QString &table : kUniqueKeyTables)
        uniqueKeys += QStringLiteral("SELECT count(*) = count(DISTINCT unique_key) AND total(length(unique_key) = 38 "
                                     "AND unique_key GLOB '{*-*-*-*-*}') = count(*) FROM %1;")
                          .arg(table);
    SQLITE_CLI(file, uniqueKeys, &output);
    QCOMPARE(output, QStringLiteral("1\n1\n1\n1\n1\n1\n1\n1"));

    // The list alternates statement and expected output, hence the step of two. Expected texts
    // have no line end after the last row.
    for (int i = 0; i + 1 < checks.size(); i += 2) {
        SQLITE_CLI(file, checks.at(i), &output);
        QCOMPARE(output, checks.at(i + 1));
    }
}

void tst_ConfigDatabase::versionsItCannotMigrateAreLeftUntouched_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<SchemaState>("state");
    QTest::addColumn<QString>("extraSql");
    // 15 is one above the current version 14. "-1" is a number but no version, which is a
    // different case from text that is no number at all: that one runs every step.
    QTest::newRow("newer schema") << "15" << SchemaState::NewerSchema << QString();
    QTest::newRow("negative") << "-1" << SchemaState::UnknownVersion << QString();
    // A newer program may have dropped a table: ours is not created in its file.
    QTest::newRow("newer schema, a table fewer") << "15" << SchemaState::NewerSchema << "DROP TABLE tbl_bookmarks;";
}

// A newer program's file is not relabelled as ours, and nothing in it is changed.
void tst_ConfigDatabase::versionsItCannotMigrateAreLeftUntouched()
{
    QFETCH(QString, version);
    QFETCH(SchemaState, state);
    QFETCH(QString, extraSql);
    const QString file = path(QConfigDatabase::kFileName);
    BUILD_FIXTURE(file, "config_v13.sql",
                  QStringLiteral("UPDATE tbl_system_infos SET schema_ver = '%1';").arg(version) + extraSql);
    const QByteArray before = ReadBytes(file);

    // Has to be set before the database is opened, since the warning comes during that call. The
    // test also fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("schema version"));
    auto db = OpenConfig(file);
    QCOMPARE(db->schemaState(), state);
    QVERIFY(!db->isUsable());
    QVERIFY2(db->schemaProblem().contains(version), qPrintable(db->schemaProblem()));
    // Closed before the bytes are compared, so that a write made while closing would be noticed
    // too.
    db.reset();
    QCOMPARE(ReadBytes(file), before);
}

void tst_ConfigDatabase::versionThatIsNotANumberRunsEveryStep()
{
    const QString file = path(QConfigDatabase::kFileName);
    // The tables are already at version 13, so running every step passes over changes that are
    // there already. The steps must therefore bear being repeated: the map row and the etc_xml
    // text have to survive, and the version ends as 14.
    BUILD_FIXTURE(file, "config_v13.sql", "UPDATE tbl_system_infos SET schema_ver = 'fourteen';");
    auto db = OpenConfig(file);
    QCOMPARE(db->schemaState(), SchemaState::Migrated);
    db.reset();
    QString output;
    SQLITE_CLI(file, "SELECT schema_ver, etc_xml FROM tbl_system_infos; SELECT count(*) FROM tbl_map;", &output);
    QCOMPARE(output, QStringLiteral("14|<etc>v13</etc>\n1"));
}

// A step that fails (here the port copy of 12 to 13, refused by a trigger) stops the migration;
// the steps before it are rolled back with it and the version stays 9.
void tst_ConfigDatabase::failingStepKeepsTheFileAtItsVersion()
{
    const QString file = path(QConfigDatabase::kFileName);
    // The trigger refuses any update of a device row. The steps from 9 up to 12 get through, and
    // the one from 12 to 13 is the first to be stopped.
    BUILD_FIXTURE(file, "config_v9.sql",
                  "CREATE TRIGGER refuse_update BEFORE UPDATE ON tbl_devices BEGIN SELECT RAISE(ABORT, 'refused'); "
                  "END;");
    // Two separate warnings are expected, the database's own error text and the message naming the
    // step; each call accounts for one of them.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("step 12 to 13 failed"));
    auto db = OpenConfig(file);
    QCOMPARE(db->schemaState(), SchemaState::MigrationFailed);
    QVERIFY(!db->isUsable());
    QVERIFY2(db->schemaProblem().contains("migration step 12 to 13 failed"), qPrintable(db->schemaProblem()));
    db.reset();

    QString output;
    // Two layouts remain, where a migration that succeeds leaves one of them, so the deletion was
    // undone. Neither device_max_monitor nor http_port exists, so added columns were undone as
    // well. This works because SQLite rolls back ALTER TABLE together with the row changes of the
    // same transaction.
    SQLITE_CLI(file,
               "SELECT schema_ver FROM tbl_system_infos; SELECT count(*) FROM tbl_layouts; SELECT count(*) FROM "
               "pragma_table_info('tbl_devices') WHERE name IN ('device_max_monitor', 'http_port'); PRAGMA "
               "integrity_check;",
               &output);
    QCOMPARE(output, QStringLiteral("9\n2\n0\nok"));
}

void tst_ConfigDatabase::unusableFileIsRefusedAndNeverChanged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readOnly");
    // 35 bytes repeated 100 times make 3500, well past the 100 bytes of an SQLite header, so the
    // file is refused for its content and not for being short.
    QTest::newRow("not SQLite") << QByteArray("<?xml version=\"1.0\"?><Preference/>\n").repeated(100) << false;
    // SQLite itself takes a file of zero bytes for a new database, so this refusal has to come
    // from the library. A path without a file is a different case: there the database is created.
    QTest::newRow("empty") << QByteArray() << false;
    // "database" is only a mark that makes the test build a real version 9 file; it is not written
    // as content.
    QTest::newRow("read-only") << QByteArray("database") << true;
}

void tst_ConfigDatabase::unusableFileIsRefusedAndNeverChanged()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readOnly);
    const QString file = path(QConfigDatabase::kFileName);
    if (content == "database") {
        BUILD_FIXTURE(file, "config_v9.sql", QString());
    } else {
        // The stream is local to this block, so the bytes are flushed and the file closed before
        // the permissions change and the snapshot below.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    if (readOnly)
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = ReadBytes(file);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open configDatabase"));
    // Built here and not through OpenConfig, because the result of initLedgerix is itself under
    // test.
    QConfigDatabase db;
    QVERIFY(!db.initLedgerix(file, "QSQLITE", {}, {}, {}, {}));
    QVERIFY(!db.lastError().isEmpty());
    // Calling this after a failed open must do no harm: it creates nothing and leaves the state at
    // Unreadable.
    db.createTable();
    QCOMPARE(db.schemaState(), SchemaState::Unreadable);
    QVERIFY(!db.upsertTblInformations("key", "value"));
    // Starts with an entry so that the check below can tell a map that was cleared from one that
    // was left alone. A failed read must not leave the caller with old values.
    QMap<QString, QString> map {{"stale", "entry"}};
    QVERIFY(!db.selectTblInformations(map));
    QVERIFY(map.isEmpty());

    // ReadBytes gives an empty array for a missing file too, so for the empty file the comparison
    // alone would not notice that it had been deleted.
    QVERIFY(QFile::exists(file));
    QCOMPARE(ReadBytes(file), before);
    // SQLite keeps this file beside the database during a write transaction; one left here would
    // mean that a write had begun.
    QVERIFY(!QFile::exists(file + "-journal"));
}

void tst_ConfigDatabase::missingLibraryMakesEveryOperationFail()
{
    // The second argument names the library to load, and no such file exists. Each call below must
    // then answer with its failure value (false, an empty list, null or an empty string) instead
    // of calling into a library that is not there.
    QConfigDatabase db(nullptr, QStringLiteral("libNoSuchLedgerix.so"));
    const QString file = path(QConfigDatabase::kFileName);
    QVERIFY(!db.initLedgerix(file, "QSQLITE", {}, {}, {}, {}));
    db.createTable();
    QVERIFY(db.selectAllTableName().isEmpty());
    QVERIFY(!db.upsertTblInformations("key", "value"));
    QVERIFY(!db.excutePrepareSQL("CREATE TABLE t ( a );"));
    QVERIFY(db.selectTblSystemInfos("SQLITE").isNull());
    QCOMPARE(db.selectTblInformationsByKey("key"), QString());
    // The path was passed to initLedgerix, yet a failed load must not leave even an empty file
    // behind, which the next start would refuse as unusable.
    QVERIFY(!QFile::exists(file));
}

void tst_ConfigDatabase::informationsAreReplacedByKey()
{
    auto db = OpenConfig(path(QConfigDatabase::kFileName));
    QVERIFY(db->upsertTblInformations("RESTORE_FAVORITE", "<PXFavorite>1</PXFavorite>"));
    QVERIFY(db->upsertTblInformations("RESTORE_FAVORITE", "<PXFavorite>2</PXFavorite>"));
    QVERIFY(db->upsertTblInformations(QMap<QString, QString> {{"a", "1"}, {"b", "2"}}));
    QVERIFY(!db->upsertTblInformations(QMap<QString, QString>())); // an empty map writes nothing

    // The entry that is not in the table must be gone afterwards: a select replaces the map's
    // content and does not add to it.
    QMap<QString, QString> map {{"not in the table", "x"}};
    QVERIFY(db->selectTblInformations(map));
    QCOMPARE(map,
             (QMap<QString, QString> {{"RESTORE_FAVORITE", "<PXFavorite>2</PXFavorite>"}, {"a", "1"}, {"b", "2"}}));
    QCOMPARE(db->selectTblInformationsByKey("b"), QStringLiteral("2"));
    // A missing key gives an empty string, which QCOMPARE treats as equal to a stored empty value,
    // so this call alone does not tell the two apart.
    QCOMPARE(db->selectTblInformationsByKey("missing"), QString());

    QVERIFY(db->deleteTblInformations("a"));
    QVERIFY(db->deleteTblInformations("missing")); // matches no row, still true
    QCOMPARE(db->selectTblInformationsByKey("a"), QString());
    QVERIFY(db->deleteAllTblInformations());
    // An empty table is a successful read with an empty map. The map still held three entries
    // before this call, so the next check also proves the clearing.
    QVERIFY(db->selectTblInformations(map));
    QVERIFY(map.isEmpty());
}

// A list write is one transaction: a row the database refuses takes the rows before it along.
void tst_ConfigDatabase::informationsListWriteKeepsNothingWhenOneRowFails()
{
    const QString file = path(QConfigDatabase::kFileName);
    // This first opening only makes the tables, since the trigger needs tbl_informations to exist.
    OpenConfig(file);
    QString output;
    SQLITE_CLI(file,
               "CREATE TRIGGER refuse_b BEFORE INSERT ON tbl_informations WHEN NEW._key = 'b' BEGIN SELECT "
               "RAISE(ABORT, 'refused'); END;",
               &output);
    auto db = OpenConfig(file);
    // QMap is sorted by key, so walking it meets "a" before the refused "b". A count of 0 below
    // therefore means that "a" was taken back; with a transaction for each row it would be 1.
    QVERIFY(!db->upsertTblInformations(QMap<QString, QString> {{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    SQLITE_CLI(file, "SELECT count(*) FROM tbl_informations;", &output);
    QCOMPARE(output, QStringLiteral("0"));
}

void tst_ConfigDatabase::informationsValuesAreBoundNotPasted()
{
    auto db = OpenConfig(path(QConfigDatabase::kFileName));
    // Pasted between quotes, this text would end the literal and the statement and then drop a
    // table. Bound as a parameter it is plain data and comes back unchanged, both as key and as
    // value.
    const QString hostile = QStringLiteral("x'); DROP TABLE tbl_devices; --");
    QVERIFY(db->upsertTblInformations(hostile, hostile));
    QCOMPARE(db->selectTblInformationsByKey(hostile), hostile);
    QVERIFY(db->selectAllTableName().contains("tbl_devices"));
}

void tst_ConfigDatabase::excutePrepareSqlRunsEachStatementInItsOwnTransaction()
{
    const QString file = path(QConfigDatabase::kFileName);
    auto db = OpenConfig(file);
    // Two failures of different kinds: a statement that does not parse, and one that parses but
    // adds a column the current table already has. The two after them must still succeed, which
    // they could not if a failed statement left its transaction open.
    QVERIFY(!db->excutePrepareSQL("ALTER TABLE tbl_devices ADD COLUMN"));
    QVERIFY(!db->excutePrepareSQL("ALTER TABLE tbl_devices ADD COLUMN search_port INTEGER DEFAULT '0';"));
    QVERIFY(db->excutePrepareSQL("ALTER TABLE tbl_devices ADD COLUMN extra INTEGER;"));
    // A statement without its closing semicolon is accepted as well.
    QVERIFY(db->excutePrepareSQL("DELETE FROM tbl_layouts WHERE view_layout <= 8"));
    db.reset();
    QString output;
    // Asked from outside after closing, so the added column was committed and not just visible to
    // the connection that made it.
    SQLITE_CLI(file, "SELECT count(*) FROM pragma_table_info('tbl_devices') WHERE name = 'extra';", &output);
    QCOMPARE(output, QStringLiteral("1"));
}

void tst_ConfigDatabase::systemInfoSelectGivesTheLastRowOfTheKind()
{
    auto db = OpenConfig(path(QConfigDatabase::kFileName));
    QVERIFY(db->selectTblSystemInfos("OTHER").isNull());
    // createTable has already stored a row of this kind for version 14. The insert adds a second
    // one beside it, and the select must give the later of the two. The struct is on the stack, so
    // the callee must not take ownership of the pointer.
    tagSystemInfoStruct second {"SQLITE", "99", "<second/>"};
    QVERIFY(db->insertTblSystemInfos(&second));
    const auto last = db->selectTblSystemInfos("SQLITE");
    QVERIFY(last);
    QCOMPARE(last->schema_ver, QStringLiteral("99"));
    QCOMPARE(last->etc_xml, QStringLiteral("<second/>"));
    QVERIFY(db->deleteTblSystemInfos("SQLITE"));
    // Null here means that the delete took both rows of the kind; with only the last one removed,
    // the row of version 14 would be found.
    QVERIFY(db->selectTblSystemInfos("SQLITE").isNull());
}

void tst_ConfigDatabase::getInstanceFromTwoThreadsMakesOneInstance()
{
    // Each thread writes only its own element and the array is read after both have ended, so it
    // needs no lock.
    QConfigDatabase *seen[2] = {};
    std::unique_ptr<QThread> a(QThread::create([&] { seen[0] = QConfigDatabase::GetInstance(); }));
    std::unique_ptr<QThread> b(QThread::create([&] { seen[1] = QConfigDatabase::GetInstance(); }));
    a->start();
    b->start();
    QVERIFY(a->wait(10000) && b->wait(10000));
    // Checked first because two null pointers would pass the comparison that follows.
    QVERIFY(seen[0]);
    QCOMPARE(seen[0], seen[1]);
    QCOMPARE(QConfigDatabase::GetInstance(), seen[0]);
    QConfigDatabase::ReleaseInstance();
}

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(tst_ConfigDatabase)
#include "tst_configdatabase.moc"

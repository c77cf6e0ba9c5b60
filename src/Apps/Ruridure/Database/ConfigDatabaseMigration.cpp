// Bringing a configuration database written by an older version up to the current schema.
//
// The whole migration runs in one transaction together with the rewrite of the version row, so a
// file is either fully at the current version or left exactly as it was: a failing step stops the
// migration, rolls back every step before it and keeps the stored version. Each step states what
// the schema must have after it rather than replaying statements blindly, so a step that finds its
// column or table already in place (a file whose tables were just created in their current form,
// or a second run after an interrupted start) succeeds without changing anything.
#include "ConfigDatabase.h"
#include "Database/DatabaseLog.h"

#include "ConfigDatabaseSchema.h"

#include <QDebug>
#include <QUuid>

namespace Database {

namespace {

struct CUniqueKeyTable
{
    const char *table;
    const char *indexColumn;
};

// The tables that got their unique keys in the first step, in the order it fills them.
const CUniqueKeyTable kUniqueKeyTables[] = {
    {"tbl_devices", "device_index"},         {"tbl_device_groups", "device_group_index"},
    {"tbl_user_groups", "user_group_index"}, {"tbl_users", "user_index"},
    {"tbl_layouts", "layout_index"},         {"tbl_favorites", "favorite_index"},
    {"tbl_bookmarks", "bookmark_index"},     {"tbl_eventpolicy", "event_policy_index"},
};

// Map tables of the versions before 8, replaced by the ten of the current form. Two of them share
// their names with current tables: those are only dropped while they lack the current key column,
// so a current map table never loses its rows to a stale or missing version row.
const char *const kLegacyMapTables[] = {
    "tbl_map",       "tbl_map_device",       "tbl_map_device_group", "tbl_map_device_group_to_device",
    "tbl_map_group", "tbl_map_group_to_map",
};

} // namespace

bool QConfigDatabase::migrationStatement(const QString &sql, const CLedgerixBinding::Binder &bind)
{
    if (m_binding.execute(sql, bind))
        return true;
    qCWarning(lcConfigDb).noquote() << "Configuration database migration: statement failed:" << m_binding.lastError()
                                    << "in" << sql;
    return false;
}

bool QConfigDatabase::tableExists(const QString &table, bool *exists)
{
    *exists = false;
    return m_binding.read(
        QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name = :name;"),
        [&table](QSqlQuery &query) { query.bindValue(QStringLiteral(":name"), table); },
        [this, exists](QSqlQuery &query) { *exists = m_binding.value(query, QStringLiteral("n")).toInt() > 0; });
}

bool QConfigDatabase::columnExists(const QString &table, const QString &column, bool *exists)
{
    *exists = false;
    return m_binding.read(
        QStringLiteral("SELECT count(*) AS n FROM pragma_table_info(:table) WHERE name = :column;"),
        [&](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":table"), table);
            query.bindValue(QStringLiteral(":column"), column);
        },
        [this, exists](QSqlQuery &query) { *exists = m_binding.value(query, QStringLiteral("n")).toInt() > 0; });
}

bool QConfigDatabase::ensureColumn(const QString &table, const QString &column, const QString &definition)
{
    bool present = false;
    if (!tableExists(table, &present))
        return false;
    if (!present) {
        qCWarning(lcConfigDb).noquote() << "Configuration database migration:" << table << "is missing";
        return false;
    }
    if (!columnExists(table, column, &present))
        return false;
    if (present)
        return true;
    return migrationStatement(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;").arg(table, definition));
}

bool QConfigDatabase::createMapTablesIfMissing()
{
    for (const QString &table : ConfigSchema::MapTables()) {
        bool present = false;
        if (!tableExists(table, &present))
            return false;
        if (!present && !migrationStatement(ConfigSchema::CreateText(table)))
            return false;
    }
    return true;
}

bool QConfigDatabase::selectRowIndexesWithoutUniqueKey(const QString &table, const QString &indexColumn,
                                                       QList<qint64> *indexes)
{
    indexes->clear();
    return m_binding.read(QStringLiteral("SELECT %1 AS row_index FROM %2 WHERE unique_key IS NULL OR unique_key = '';")
                              .arg(indexColumn, table),
                          nullptr, [this, indexes](QSqlQuery &query) {
                              *indexes << m_binding.value(query, QStringLiteral("row_index")).toLongLong();
                          });
}

// Every row gets a unique key. Rows that already carry one keep it: a key is never changed.
bool QConfigDatabase::migrationDB_0To1()
{
    for (const CUniqueKeyTable &entry : kUniqueKeyTables) {
        const QString table = QLatin1String(entry.table);
        const QString indexColumn = QLatin1String(entry.indexColumn);
        if (!ensureColumn(table, QStringLiteral("unique_key"), QStringLiteral("unique_key VARCHAR")))
            return false;
        QList<qint64> indexes;
        if (!selectRowIndexesWithoutUniqueKey(table, indexColumn, &indexes))
            return false;
        const QString update
            = QStringLiteral("UPDATE %1 SET unique_key = :unique_key WHERE %2 = :%2;").arg(table, indexColumn);
        for (qint64 index : qAsConst(indexes)) {
            const bool ok = migrationStatement(update, [&](QSqlQuery &query) {
                query.bindValue(QStringLiteral(":unique_key"), QUuid::createUuid().toString());
                query.bindValue(QLatin1Char(':') + indexColumn, index);
            });
            if (!ok)
                return false;
        }
    }
    return true;
}

bool QConfigDatabase::migrationDB_1To2()
{
    return ensureColumn(QStringLiteral("tbl_devices"), QStringLiteral("search_port"),
                        QStringLiteral("search_port INTEGER DEFAULT '0'"));
}

bool QConfigDatabase::migrationDB_2To3()
{
    const QString definition = QStringLiteral("sequence INTEGER DEFAULT NULL");
    return ensureColumn(QStringLiteral("tbl_devices"), QStringLiteral("sequence"), definition)
        && ensureColumn(QStringLiteral("tbl_device_groups"), QStringLiteral("sequence"), definition)
        && ensureColumn(QStringLiteral("tbl_favorites"), QStringLiteral("sequence"), definition)
        && migrationStatement(QStringLiteral("UPDATE tbl_devices SET sequence = device_index WHERE sequence IS NULL;"))
        && migrationStatement(
               QStringLiteral("UPDATE tbl_device_groups SET sequence = device_group_index WHERE sequence IS NULL;"))
        && migrationStatement(
               QStringLiteral("UPDATE tbl_favorites SET sequence = favorite_index WHERE sequence IS NULL;"));
}

// The administrator is raised to every right (8191), the set every rights check reads as "all":
// 2047 would leave it without the map, event and decoder displays.
bool QConfigDatabase::migrationDB_3To4()
{
    const QString loginId = m_administratorLoginId;
    return migrationStatement(QStringLiteral("UPDATE tbl_users SET authority = 8191 WHERE id IS :id;"),
                              [&loginId](QSqlQuery &query) { query.bindValue(QStringLiteral(":id"), loginId); })
        && migrationStatement(
               QStringLiteral("UPDATE tbl_user_groups SET authority = 8191 WHERE user_group_name IS 'Administrator';"));
}

bool QConfigDatabase::migrationDB_4To5()
{
    const QString devices = QStringLiteral("tbl_devices");
    return ensureColumn(devices, QStringLiteral("support_fisheye"), QStringLiteral("support_fisheye BOOLEAN"))
        && ensureColumn(devices, QStringLiteral("fisheye_lens_model"), QStringLiteral("fisheye_lens_model VARCHAR"))
        && ensureColumn(devices, QStringLiteral("fisheye_lens_model_code"),
                        QStringLiteral("fisheye_lens_model_code INTEGER"));
}

bool QConfigDatabase::migrationDB_5To6()
{
    return ensureColumn(QStringLiteral("tbl_devices"), QStringLiteral("config_txt"),
                        QStringLiteral("config_txt VARCHAR"));
}

bool QConfigDatabase::migrationDB_6To7()
{
    const QString devices = QStringLiteral("tbl_devices");
    return ensureColumn(devices, QStringLiteral("enable_p2p"), QStringLiteral("enable_p2p BOOLEAN"))
        && ensureColumn(devices, QStringLiteral("p2p_peer_id"), QStringLiteral("p2p_peer_id VARCHAR"));
}

// Maps of the older versions are discarded, not converted; the map tables start empty in their
// current form.
bool QConfigDatabase::migrationDB_7To8()
{
    for (const char *name : kLegacyMapTables) {
        const QString table = QLatin1String(name);
        bool present = false;
        if (!tableExists(table, &present))
            return false;
        if (!present)
            continue;
        if (ConfigSchema::MapTables().contains(table)) {
            bool current = false;
            if (!columnExists(table, QStringLiteral("_key"), &current))
                return false;
            if (current)
                continue;
        }
        if (!migrationStatement(QStringLiteral("DROP TABLE %1;").arg(table)))
            return false;
    }
    return createMapTablesIfMissing();
}

bool QConfigDatabase::migrationDB_8To9()
{
    if (!createMapTablesIfMissing())
        return false;
    const QString definition = QStringLiteral("_order INTEGER DEFAULT NULL");
    for (const char *table : {"tbl_map", "tbl_map_group", "tbl_map_item", "tbl_map_item_group"}) {
        if (!ensureColumn(QLatin1String(table), QStringLiteral("_order"), definition))
            return false;
    }
    return true;
}

// Layouts stored under the old layout ids 8 and below are removed; the built-in layouts now live
// under 10000 to 10016.
bool QConfigDatabase::migrationDB_9To10()
{
    return migrationStatement(QStringLiteral("DELETE FROM tbl_layouts WHERE view_layout <= 8"));
}

bool QConfigDatabase::migrationDB_10To11()
{
    return ensureColumn(QStringLiteral("tbl_devices"), QStringLiteral("device_max_monitor"),
                        QStringLiteral("device_max_monitor INTEGER"));
}

bool QConfigDatabase::migrationDB_11To12()
{
    const QString devices = QStringLiteral("tbl_devices");
    return ensureColumn(devices, QStringLiteral("web_auth_mode"), QStringLiteral("web_auth_mode INTEGER"))
        && ensureColumn(devices, QStringLiteral("api_auth_mode"), QStringLiteral("api_auth_mode INTEGER"));
}

// The web port was kept in one column, the HTTPS port when SSL is on and the HTTP port otherwise;
// the two ports get their own columns, filled from it.
bool QConfigDatabase::migrationDB_12To13()
{
    const QString devices = QStringLiteral("tbl_devices");
    return ensureColumn(devices, QStringLiteral("http_mode"), QStringLiteral("http_mode INTEGER"))
        && ensureColumn(devices, QStringLiteral("http_port"), QStringLiteral("http_port INTEGER"))
        && ensureColumn(devices, QStringLiteral("https_port"), QStringLiteral("https_port INTEGER"))
        && migrationStatement(QStringLiteral("update tbl_devices set http_port = webserver_port where ssl_enable = 0"))
        && migrationStatement(
               QStringLiteral("update tbl_devices set https_port = webserver_port where ssl_enable = 1"));
}

// The same statements as the step before. On a file written at version 13 the port copies write
// the values the columns already hold, since the web port column follows the SSL flag.
bool QConfigDatabase::migrationDB_13To14()
{
    return migrationDB_12To13();
}

bool QConfigDatabase::runMigrationStep(int fromVersion)
{
    switch (fromVersion) {
    case 0:
        return migrationDB_0To1();
    case 1:
        return migrationDB_1To2();
    case 2:
        return migrationDB_2To3();
    case 3:
        return migrationDB_3To4();
    case 4:
        return migrationDB_4To5();
    case 5:
        return migrationDB_5To6();
    case 6:
        return migrationDB_6To7();
    case 7:
        return migrationDB_7To8();
    case 8:
        return migrationDB_8To9();
    case 9:
        return migrationDB_9To10();
    case 10:
        return migrationDB_10To11();
    case 11:
        return migrationDB_11To12();
    case 12:
        return migrationDB_12To13();
    case 13:
        return migrationDB_13To14();
    default:
        return false;
    }
}

void QConfigDatabase::migrationDB()
{
    m_schemaProblem.clear();
    QSharedPointer<tagSystemInfoStruct> stored;
    if (!readSystemInfo(kDbType, &stored)) {
        m_schemaState = SchemaState::Unreadable;
        m_schemaProblem = QStringLiteral("its schema version cannot be read (%1)").arg(m_binding.lastError());
        qCWarning(lcConfigDb).noquote() << "Configuration database: cannot read the schema version:" << m_binding.lastError();
        return;
    }
    int version = 0;
    if (stored) {
        bool isNumber = false;
        version = stored->schema_ver.toInt(&isNumber, 10);
        if (!isNumber)
            version = 0; // a version text that is not a number runs every step
    }
    if (version == ConfigSchema::kCurrentVersion) {
        m_schemaState = SchemaState::Current;
        return;
    }
    if (version > ConfigSchema::kCurrentVersion) {
        m_schemaState = SchemaState::NewerSchema;
        m_schemaProblem = QStringLiteral("it was written by a newer program (schema version %1; this program knows "
                                         "versions up to %2) and is left unchanged")
                              .arg(version)
                              .arg(ConfigSchema::kCurrentVersion);
        qCWarning(lcConfigDb).noquote() << "Configuration database: schema version" << version
                             << "was written by a newer program; this one knows" << ConfigSchema::kCurrentVersion
                             << "and leaves the file unchanged";
        return;
    }
    if (version < 0) {
        m_schemaState = SchemaState::UnknownVersion;
        m_schemaProblem
            = QStringLiteral("its schema version %1 is not a version; the file is left unchanged").arg(version);
        qCWarning(lcConfigDb).noquote() << "Configuration database: schema version" << version
                             << "is not a version; the file is left unchanged";
        return;
    }

    CTransactionScope transaction(m_binding);
    if (!transaction.isActive()) {
        m_schemaState = SchemaState::MigrationFailed;
        m_schemaProblem = QStringLiteral("its migration from schema version %1 cannot begin (%2)")
                              .arg(version)
                              .arg(transaction.lastError());
        qCWarning(lcConfigDb).noquote() << "Configuration database: cannot begin the migration:" << transaction.lastError();
        return;
    }
    for (int step = version; step < ConfigSchema::kCurrentVersion; ++step) {
        if (!runMigrationStep(step)) {
            m_schemaState = SchemaState::MigrationFailed;
            m_schemaProblem = QStringLiteral("migration step %1 to %2 failed (%3); the file stays at schema version %4")
                                  .arg(step)
                                  .arg(step + 1)
                                  .arg(m_binding.lastError())
                                  .arg(version);
            qCWarning(lcConfigDb).noquote() << "Configuration database: migration step" << step << "to" << step + 1
                                 << "failed; the file stays at version" << version;
            return; // the scope rolls back every step
        }
    }

    // The version row is rewritten in the same transaction: a file never lacks it afterwards.
    const QString etcXml = stored ? stored->etc_xml : QString();
    const bool rewritten
        = migrationStatement(QStringLiteral("DELETE FROM tbl_system_infos WHERE db_type = :db_type;"),
                             [](QSqlQuery &query) { query.bindValue(QStringLiteral(":db_type"), kDbType); })
        && migrationStatement(QStringLiteral("INSERT INTO tbl_system_infos ( db_type, schema_ver, etc_xml ) VALUES "
                                             "( :db_type, :schema_ver, :etc_xml );"),
                              [&etcXml](QSqlQuery &query) {
                                  query.bindValue(QStringLiteral(":db_type"), kDbType);
                                  query.bindValue(QStringLiteral(":schema_ver"),
                                                  QString::number(ConfigSchema::kCurrentVersion));
                                  query.bindValue(QStringLiteral(":etc_xml"), etcXml);
                              });
    if (!rewritten || !transaction.commit()) {
        m_schemaState = SchemaState::MigrationFailed;
        m_schemaProblem = QStringLiteral("the migrated schema could not be committed (%1); the file stays at schema "
                                         "version %2")
                              .arg(rewritten ? transaction.lastError() : m_binding.lastError())
                              .arg(version);
        qCWarning(lcConfigDb).noquote() << "Configuration database: the migrated schema could not be committed:"
                             << (rewritten ? transaction.lastError() : m_binding.lastError());
        return;
    }
    m_schemaState = SchemaState::Migrated;
}

} // namespace Database

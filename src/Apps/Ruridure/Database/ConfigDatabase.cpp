#include "ConfigDatabase.h"
#include "Database/DatabaseLog.h"

#include "ConfigDatabaseSchema.h"

#include <QDebug>
#include <QSettings>

Q_LOGGING_CATEGORY(lcConfigDb, "ruridure.database.config", QtInfoMsg)

namespace Database {

const QString QConfigDatabase::kConnectionName = QStringLiteral("configDatabase");
const QString QConfigDatabase::kFileName = QStringLiteral("configDatabase.db3");
const QString QConfigDatabase::kDbType = QStringLiteral("SQLITE");
const QString QConfigDatabase::kAdministratorLoginIdSetting = QStringLiteral("Accounts/AdministratorLoginID");

std::atomic<QConfigDatabase *> QConfigDatabase::pConfigDatabase {nullptr};
QMutex QConfigDatabase::initConfigDatabaseMutex;

QConfigDatabase *QConfigDatabase::GetInstance()
{
    QConfigDatabase *instance = pConfigDatabase.load(std::memory_order_acquire);
    if (instance)
        return instance;
    QMutexLocker locker(&initConfigDatabaseMutex);
    instance = pConfigDatabase.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new QConfigDatabase();
        pConfigDatabase.store(instance, std::memory_order_release);
    }
    return instance;
}

void QConfigDatabase::ReleaseInstance()
{
    QMutexLocker locker(&initConfigDatabaseMutex);
    delete pConfigDatabase.exchange(nullptr);
}

QConfigDatabase::QConfigDatabase(QObject *parent, const QString &libraryFileName)
    : QObject(parent)
    , m_binding(kConnectionName, libraryFileName, CLedgerixBinding::LoadLogging::Verbose)
    , m_administratorLoginId(DefaultAdministratorLoginId())
{ }

QConfigDatabase::~QConfigDatabase() = default; // the binding closes the connection and frees the manager

QString QConfigDatabase::DefaultAdministratorLoginId()
{
    QSettings settings;
    return settings.value(kAdministratorLoginIdSetting, QStringLiteral("admin")).toString();
}

bool QConfigDatabase::initLedgerix(const QString &dbName, const QString &driverName, const QString &hostName,
                                   const QString &hostPort, const QString &accountName, const QString &accountPass)
{
    if (!m_binding.hasManager())
        return false;
    return m_binding.open(dbName, driverName, hostName, hostPort, accountName, accountPass);
}

void QConfigDatabase::createTable()
{
    if (!m_binding.hasManager()) {
        m_schemaState = SchemaState::Unreadable;
        m_schemaProblem = QStringLiteral("the database access library is missing");
        return;
    }
    if (!m_binding.isOpen()) {
        // Nothing could be created or migrated; the reason was logged when opening failed.
        m_schemaState = SchemaState::Unreadable;
        m_schemaProblem = QStringLiteral("it cannot be opened (%1)").arg(m_binding.lastError());
        return;
    }
    const QStringList present = selectAllTableName();
    if (present.contains(QStringLiteral("tbl_system_infos"))) {
        // A file of a newer program may lack a table of ours; it is refused before anything is added.
        QSharedPointer<tagSystemInfoStruct> stored;
        if (readSystemInfo(kDbType, &stored) && stored) {
            bool isNumber = false;
            const int version = stored->schema_ver.toInt(&isNumber, 10);
            if (isNumber && (version > ConfigSchema::kCurrentVersion || version < 0)) {
                migrationDB(); // refuses it, says why and changes nothing
                return;
            }
        }
    }
    {
        // One transaction for all of them: a new file gets its tables with one sync to disk, and a
        // table that fails to be created does not keep the others from being created.
        CTransactionScope transaction(m_binding);
        bool created = false;
        for (const ConfigSchema::CTableDefinition &table : ConfigSchema::Tables()) {
            if (present.contains(table.name))
                continue;
            created = true;
            if (!m_binding.executeDirect(table.createText))
                qCWarning(lcConfigDb).noquote()
                    << "Configuration database: cannot create" << table.name << ":" << m_binding.lastError();
        }
        if (created && !transaction.commit())
            qCWarning(lcConfigDb).noquote()
                << "Configuration database: cannot create its tables:" << transaction.lastError();
    }
    migrationDB();
}

QStringList QConfigDatabase::selectAllTableName()
{
    return m_binding.selectAllTableName();
}

QConfigDatabase::COuterTransaction::COuterTransaction(QConfigDatabase *database)
    : m_database(database)
    , m_active(database && database->m_binding.beginOuter())
{ }

QConfigDatabase::COuterTransaction::~COuterTransaction()
{
    if (m_active)
        m_database->m_binding.rollbackOuter();
}

bool QConfigDatabase::COuterTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_database->m_binding.commitOuter();
}

QString QConfigDatabase::COuterTransaction::lastError() const
{
    return m_database ? m_database->m_binding.outerError() : QStringLiteral("no database");
}

bool QConfigDatabase::excutePrepareSQL(const QString &sql)
{
    return m_binding.guardedWrite(sql, nullptr);
}

bool QConfigDatabase::insertTblSystemInfos(tagSystemInfoStruct *info)
{
    if (!info)
        return false;
    return m_binding.guardedWrite(
        QStringLiteral("INSERT INTO tbl_system_infos ( db_type, schema_ver, etc_xml ) VALUES ( :db_type, "
                       ":schema_ver, :etc_xml );"),
        [info](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":db_type"), info->db_type);
            query.bindValue(QStringLiteral(":schema_ver"), info->schema_ver);
            query.bindValue(QStringLiteral(":etc_xml"), info->etc_xml);
        });
}

bool QConfigDatabase::readSystemInfo(const QString &dbType, QSharedPointer<tagSystemInfoStruct> *info)
{
    info->reset();
    return m_binding.read(
        QStringLiteral("SELECT * FROM tbl_system_infos WHERE db_type = :db_type;"),
        [&dbType](QSqlQuery &query) { query.bindValue(QStringLiteral(":db_type"), dbType); },
        [this, info](QSqlQuery &query) {
            // With several rows of the kind the last one read wins.
            auto row = QSharedPointer<tagSystemInfoStruct>::create();
            row->db_type = m_binding.value(query, QStringLiteral("db_type")).toString();
            row->schema_ver = m_binding.value(query, QStringLiteral("schema_ver")).toString();
            row->etc_xml = m_binding.value(query, QStringLiteral("etc_xml")).toString();
            *info = row;
        });
}

QSharedPointer<tagSystemInfoStruct> QConfigDatabase::selectTblSystemInfos(const QString &dbType)
{
    QSharedPointer<tagSystemInfoStruct> info;
    if (!readSystemInfo(dbType, &info))
        return {};
    return info;
}

bool QConfigDatabase::deleteTblSystemInfos(const QString &dbType)
{
    return m_binding.guardedWrite(QStringLiteral("DELETE FROM tbl_system_infos WHERE db_type = :db_type;"),
                                  [&dbType](QSqlQuery &query) { query.bindValue(QStringLiteral(":db_type"), dbType); });
}

} // namespace Database

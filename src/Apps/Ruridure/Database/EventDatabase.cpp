#include "EventDatabase.h"
#include "Database/DatabaseLog.h"

#include <QDebug>

Q_LOGGING_CATEGORY(lcEventDb, "ruridure.database.event", QtInfoMsg)

namespace Database {

const QString QEventDatabase::kConnectionName = QStringLiteral("EventDatabase");
const QString QEventDatabase::kFileName = QStringLiteral("EventDatabase.db3");
const QString QEventDatabase::kTableName = QStringLiteral("tbl_eventlog");
// One row per event notice: when it happened (seconds since 1970 UTC), its kind, the device's
// unique key, its value and text, the channel (-1 for the device itself) and the unique keys of the
// policies that acted on it, joined by ",".
const QString QEventDatabase::kCreateText = QStringLiteral(
    "CREATE TABLE tbl_eventlog ( seq INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, dt INT, event_type INTEGER, "
    "device_key VARCHAR, event_value INTEGER, event_text VARCHAR, device_channel INTEGER DEFAULT -1, policy_keys "
    "VARCHAR );");

std::atomic<QEventDatabase *> QEventDatabase::pEventDatabase {nullptr};
QMutex QEventDatabase::initEventDatabaseMutex;

QEventDatabase *QEventDatabase::GetInstance()
{
    QEventDatabase *instance = pEventDatabase.load(std::memory_order_acquire);
    if (instance)
        return instance;
    QMutexLocker locker(&initEventDatabaseMutex);
    instance = pEventDatabase.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new QEventDatabase();
        pEventDatabase.store(instance, std::memory_order_release);
    }
    return instance;
}

void QEventDatabase::ReleaseInstance()
{
    QMutexLocker locker(&initEventDatabaseMutex);
    delete pEventDatabase.exchange(nullptr);
}

QEventDatabase::QEventDatabase(QObject *parent, const QString &libraryFileName)
    : QObject(parent)
    , m_binding(kConnectionName, libraryFileName, CLedgerixBinding::LoadLogging::Silent)
{ }

QEventDatabase::~QEventDatabase() = default; // the binding closes the connection

bool QEventDatabase::initLedgerix(const QString &dbName, const QString &driverName, const QString &hostName,
                                  const QString &hostPort, const QString &accountName, const QString &accountPass)
{
    if (!m_binding.hasManager())
        return false;
    return m_binding.open(dbName, driverName, hostName, hostPort, accountName, accountPass);
}

void QEventDatabase::createTable()
{
    if (!m_binding.hasManager() || !m_binding.isOpen())
        return;
    if (selectAllTableName().contains(kTableName))
        return;
    if (!m_binding.executeDirect(kCreateText))
        qCWarning(lcEventDb).noquote() << "Event database: cannot create" << kTableName << ":" << m_binding.lastError();
}

QStringList QEventDatabase::selectAllTableName()
{
    return m_binding.selectAllTableName();
}

} // namespace Database

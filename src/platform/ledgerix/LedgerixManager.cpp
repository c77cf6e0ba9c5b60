#include "LedgerixManager.h"

#include "SqliteFileCheck.h"

#include <QAtomicInteger>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

Q_LOGGING_CATEGORY(lcLedgerix, "ruridure.ledgerix")

namespace Ledgerix {

namespace {

const QString kSqliteDriver = QStringLiteral("QSQLITE");
// Other connections of the same file (the activity log's writer and its searches) wait this long
// for a lock instead of failing at once.
const QString kSqliteOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");

QAtomicInteger<quint64> g_managerSerial;

class CLedgerixConnection final : public ILedgerixConnection
{
public:
    CLedgerixConnection(QString connectionName, QString qtName)
        : m_connectionName(std::move(connectionName))
        , m_qtName(std::move(qtName))
    { }

    QSqlDatabase GetDatabase() override
    {
        if (m_qtName.isEmpty())
            return QSqlDatabase();
        return QSqlDatabase::database(m_qtName, false);
    }

    QString GetConnectionName() const override { return m_connectionName; }

private:
    QString m_connectionName;
    QString m_qtName; // empty: the name was not open, and every statement on it fails
};

void DropQtConnection(const QString &qtName)
{
    if (qtName.isEmpty() || !QSqlDatabase::contains(qtName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(qtName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(qtName);
}

// Checks what the driver cannot tell at open time: that the file is an SQLite database and that
// it can be written. Neither check changes the file.
QString VerifySqlite(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return QStringLiteral("not an SQLite database: %1").arg(query.lastError().text());
    query.finish();
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return QStringLiteral("cannot be written: %1").arg(query.lastError().text());
    query.exec(QStringLiteral("ROLLBACK"));
    // Backups copy the database file by bytes, which is only complete with the rollback journal:
    // a write-ahead log would hold committed pages outside the file.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !query.next()
        || query.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("cannot use the rollback journal: %1").arg(query.lastError().text());
    query.finish();
    return QString();
}

} // namespace

CLedgerixManager::CLedgerixManager()
    : m_state(QSharedPointer<CManagerState>::create())
{
    m_state->prefix = QStringLiteral("ledgerix-%1").arg(++g_managerSerial);
}

CLedgerixManager::~CLedgerixManager()
{
    QStringList names;
    {
        QMutexLocker locker(&m_state->lock);
        names = m_state->entries.keys();
    }
    for (const QString &name : qAsConst(names))
        CloseDatabase(name);
}

bool CLedgerixManager::OpenDatabase(const QString &connectionName, const QString &dbName, const QString &driverName,
                                    const QString &hostName, const QString &hostPort, const QString &accountName,
                                    const QString &accountPass)
{
    CloseDatabase(connectionName);

    auto fail = [&](const QString &error) {
        qCWarning(lcLedgerix).noquote() << "cannot open" << connectionName << ":" << error;
        QMutexLocker locker(&m_state->lock);
        CManagerState::Entry &entry = m_state->entries[connectionName];
        entry.open = false;
        entry.lastError = error;
        return false;
    };

    if (!QSqlDatabase::isDriverAvailable(driverName))
        return fail(QStringLiteral("the Qt SQL driver \"%1\" is not available").arg(driverName));

    const bool sqlite = driverName == kSqliteDriver;
    CSqliteFileCheck fileCheck;
    if (sqlite) {
        fileCheck = CSqliteFileCheck::Inspect(dbName);
        if (!fileCheck.ok)
            return fail(fileCheck.error);
    }

    QString qtName;
    {
        QMutexLocker locker(&m_state->lock);
        qtName = QStringLiteral("%1/%2/%3").arg(m_state->prefix, connectionName).arg(++m_state->serial);
    }
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driverName, qtName);
        db.setDatabaseName(dbName);
        db.setHostName(hostName);
        if (!hostPort.isEmpty())
            db.setPort(hostPort.toInt());
        db.setUserName(accountName);
        db.setPassword(accountPass);
        if (sqlite)
            db.setConnectOptions(kSqliteOptions);
        if (!db.open()) {
            error = db.lastError().text();
        } else if (sqlite) {
            error = VerifySqlite(db);
            // A file made here gets its header at once, so it is never left behind empty (which a
            // later open would refuse).
            if (error.isEmpty() && !fileCheck.existed) {
                QSqlQuery init(db);
                if (!init.exec(QStringLiteral("PRAGMA user_version = 0")))
                    error = init.lastError().text();
            }
        }
    }
    if (!error.isEmpty()) {
        DropQtConnection(qtName);
        return fail(error);
    }

    QMutexLocker locker(&m_state->lock);
    CManagerState::Entry &entry = m_state->entries[connectionName];
    entry = CManagerState::Entry();
    entry.driverName = driverName;
    entry.qtName = qtName;
    entry.ownerThread = QThread::currentThread();
    entry.open = true;
    return true;
}

bool CLedgerixManager::IsOpen(const QString &connectionName) const
{
    QMutexLocker locker(&m_state->lock);
    auto it = m_state->entries.constFind(connectionName);
    return it != m_state->entries.constEnd() && it->open;
}

QString CLedgerixManager::GetLastError(const QString &connectionName) const
{
    QMutexLocker locker(&m_state->lock);
    auto it = m_state->entries.constFind(connectionName);
    if (it == m_state->entries.constEnd())
        return QStringLiteral("%1 has not been opened").arg(connectionName);
    return it->lastError;
}

void CLedgerixManager::setLastError(const QString &connectionName, const QString &error)
{
    QMutexLocker locker(&m_state->lock);
    auto it = m_state->entries.find(connectionName);
    if (it != m_state->entries.end())
        it->lastError = error;
}

void CLedgerixManager::CloseDatabase(const QString &connectionName)
{
    CManagerState::Entry entry;
    {
        QMutexLocker locker(&m_state->lock);
        auto it = m_state->entries.find(connectionName);
        if (it == m_state->entries.end())
            return;
        entry = it.value();
        m_state->entries.erase(it);
    }
    for (const QMetaObject::Connection &hook : qAsConst(entry.threadHooks))
        QObject::disconnect(hook);
    // The other threads' connections are closed here too; their threads are expected to have
    // finished with them, as a database object is closed after its users.
    for (const QString &qtName : qAsConst(entry.threadNames))
        DropQtConnection(qtName);
    DropQtConnection(entry.qtName);
}

QString CLedgerixManager::threadConnectionName(const QString &connectionName)
{
    QThread *thread = QThread::currentThread();
    QMutexLocker locker(&m_state->lock);
    auto it = m_state->entries.find(connectionName);
    if (it == m_state->entries.end() || !it->open)
        return QString();
    CManagerState::Entry &entry = it.value();
    if (thread == entry.ownerThread)
        return entry.qtName;
    const QString known = entry.threadNames.value(thread);
    if (!known.isEmpty())
        return known;

    const QString qtName = QStringLiteral("%1@%2").arg(entry.qtName).arg(++m_state->serial);
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(entry.qtName, qtName);
        if (!db.open()) {
            entry.lastError = db.lastError().text();
            qCWarning(lcLedgerix).noquote()
                << "cannot open" << connectionName << "on another thread:" << entry.lastError;
            locker.unlock();
            DropQtConnection(qtName);
            return QString();
        }
    }
    entry.threadNames.insert(thread, qtName);
    // Qt's connections die with their thread; the hook runs on that thread as it finishes.
    QWeakPointer<CManagerState> weakState = m_state;
    entry.threadHooks.insert(thread,
                             QObject::connect(thread, &QThread::finished, [weakState, connectionName, thread]() {
                                 QString name;
                                 if (QSharedPointer<CManagerState> state = weakState.toStrongRef()) {
                                     QMutexLocker hookLocker(&state->lock);
                                     auto found = state->entries.find(connectionName);
                                     if (found != state->entries.end()) {
                                         name = found->threadNames.take(thread);
                                         QObject::disconnect(found->threadHooks.take(thread));
                                     }
                                 }
                                 DropQtConnection(name);
                             }));
    return qtName;
}

QSharedPointer<ILedgerixConnection> CLedgerixManager::GetConnection(const QString &connectionName, int reserved)
{
    Q_UNUSED(reserved)
    return QSharedPointer<CLedgerixConnection>::create(connectionName, threadConnectionName(connectionName));
}

QVariant CLedgerixManager::GetValue(QSqlQuery &query, const QString &columnName, const QVariant &defaultValue)
{
    const int column = query.record().indexOf(columnName);
    if (column < 0 || !query.isValid())
        return defaultValue;
    return query.value(column);
}

bool CLedgerixManager::ExecuteDirect(const QString &connectionName, const QString &sql)
{
    const QString qtName = threadConnectionName(connectionName);
    if (qtName.isEmpty()) {
        setLastError(connectionName, QStringLiteral("%1 is not open").arg(connectionName));
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(qtName, false));
    if (!query.exec(sql)) {
        const QString error = query.lastError().text();
        qCDebug(lcLedgerix).noquote() << connectionName << "statement failed:" << error << "in" << sql;
        setLastError(connectionName, error);
        return false;
    }
    return true;
}

namespace {

// A query on a connection that is not open fails here, before Qt warns about it.
bool HasOpenDriver(const QSqlQuery &query)
{
    return query.driver() && query.driver()->isOpen();
}

} // namespace

bool CLedgerixManager::ExecQuery(QSqlQuery &query)
{
    if (!HasOpenDriver(query))
        return false;
    if (!query.exec()) {
        qCDebug(lcLedgerix).noquote() << "statement failed:" << query.lastError().text() << "in" << query.lastQuery();
        return false;
    }
    return true;
}

bool CLedgerixManager::PrepareQuery(QSqlQuery &query, const QString &sql)
{
    if (!HasOpenDriver(query))
        return false;
    if (!query.prepare(sql)) {
        qCDebug(lcLedgerix).noquote() << "cannot prepare:" << query.lastError().text() << "in" << sql;
        return false;
    }
    return true;
}

} // namespace Ledgerix

#include "LedgerixBinding.h"
#include "Database/DatabaseLog.h"

#include <QDebug>
#include <QSqlError>
#include <QThread>

Q_LOGGING_CATEGORY(lcDbLibrary, "ruridure.database.library", QtInfoMsg)

namespace Database {

const QString CLedgerixBinding::kDefaultLibraryFileName = QStringLiteral("libLedgerix.so");

CLedgerixBinding::CLedgerixBinding(QString connectionName, const QString &libraryFileName, LoadLogging logging)
    : m_connectionName(std::move(connectionName))
{
    if (!m_library.isLoaded()) {
        // A bare file name: the platform's library search (the program's RPATH) finds it.
        m_library.setFileName(libraryFileName);
        if (logging == LoadLogging::Verbose)
            qCDebug(lcDbLibrary) << m_library.fileName();
        if (!m_library.load() && logging == LoadLogging::Verbose)
            qCDebug(lcDbLibrary) << "DB Lib Load Failed" << m_library.errorString();
    }
    if (!m_library.isLoaded())
        return;
    m_createLedgerix = reinterpret_cast<FnCreateLedgerix>(m_library.resolve("CreateLedgerix"));
    if (!m_manager && m_createLedgerix)
        m_manager.reset(m_createLedgerix());
    m_createBasicTransaction = reinterpret_cast<FnCreateDBTransaction>(m_library.resolve("CreateDBBasicTransaction"));
    m_createImmediateTransaction
        = reinterpret_cast<FnCreateDBTransaction>(m_library.resolve("CreateDBImmediateTransaction"));
    m_createBasicTransactionGuard
        = reinterpret_cast<FnCreateDBTransactionGuard>(m_library.resolve("CreateDBBasicTransactionGuard"));
    m_createImmediateTransactionGuard
        = reinterpret_cast<FnCreateDBTransactionGuard>(m_library.resolve("CreateDBImmediateTransactionGuard"));
}

CLedgerixBinding::~CLedgerixBinding()
{
    if (m_manager) {
        m_manager->CloseDatabase(m_connectionName);
        m_manager.reset();
    }
}

bool CLedgerixBinding::open(const QString &dbName, const QString &driverName, const QString &hostName,
                            const QString &hostPort, const QString &accountName, const QString &accountPass)
{
    if (!m_manager) {
        setLastError(QStringLiteral("the database access library is not loaded"));
        return false;
    }
    m_driverName = driverName;
    const bool ok
        = m_manager->OpenDatabase(m_connectionName, dbName, driverName, hostName, hostPort, accountName, accountPass);
    if (!ok)
        setLastError(m_manager->GetLastError(m_connectionName));
    return ok;
}

bool CLedgerixBinding::isOpen() const
{
    return m_manager && m_manager->IsOpen(m_connectionName);
}

void CLedgerixBinding::close()
{
    if (m_manager)
        m_manager->CloseDatabase(m_connectionName);
}

QString CLedgerixBinding::lastError() const
{
    QMutexLocker locker(&m_errorLock);
    return m_lastError;
}

void CLedgerixBinding::setLastError(const QString &error) const
{
    QMutexLocker locker(&m_errorLock);
    m_lastError = error;
}

QSharedPointer<ILedgerixConnection> CLedgerixBinding::connection() const
{
    if (!m_manager)
        return {};
    return m_manager->GetConnection(m_connectionName, 0);
}

std::unique_ptr<ILedgerixTransactionGuard> CLedgerixBinding::createGuard() const
{
    if (!m_manager || !m_createBasicTransactionGuard)
        return nullptr;
    return std::unique_ptr<ILedgerixTransactionGuard>(m_createBasicTransactionGuard(connection()));
}

QVariant CLedgerixBinding::value(QSqlQuery &query, const QString &column) const
{
    if (!m_manager)
        return QVariant();
    return m_manager->GetValue(query, column, QVariant());
}

bool CLedgerixBinding::executeDirect(const QString &sql) const
{
    if (!m_manager)
        return false;
    if (m_manager->ExecuteDirect(m_connectionName, sql))
        return true;
    setLastError(m_manager->GetLastError(m_connectionName));
    return false;
}

bool CLedgerixBinding::prepareAndExec(QSqlQuery &query, const QString &sql, const Binder &bind) const
{
    if (!m_manager->PrepareQuery(query, sql)) {
        setLastError(query.lastError().isValid() ? query.lastError().text()
                                                 : QStringLiteral("%1 is not open").arg(m_connectionName));
        return false;
    }
    if (bind)
        bind(query);
    if (!m_manager->ExecQuery(query)) {
        setLastError(query.lastError().isValid() ? query.lastError().text()
                                                 : QStringLiteral("%1 is not open").arg(m_connectionName));
        return false;
    }
    return true;
}

bool CLedgerixBinding::read(const QString &sql, const Binder &bind, const RowReader &row) const
{
    if (!m_manager)
        return false;
    QSharedPointer<ILedgerixConnection> conn = connection();
    QSqlQuery query(conn->GetDatabase());
    if (!prepareAndExec(query, sql, bind))
        return false;
    while (query.next()) {
        if (row)
            row(query);
    }
    query.finish();
    query.clear();
    return true;
}

bool CLedgerixBinding::execute(const QString &sql, const Binder &bind) const
{
    if (!m_manager)
        return false;
    QSharedPointer<ILedgerixConnection> conn = connection();
    QSqlQuery query(conn->GetDatabase());
    if (!prepareAndExec(query, sql, bind))
        return false;
    query.finish();
    query.clear();
    return true;
}

bool CLedgerixBinding::guardedWrite(const QString &sql, const Binder &bind) const
{
    CTransactionScope transaction(*this);
    if (!transaction.isActive()) {
        setLastError(transaction.lastError());
        return false;
    }
    // The statement is gone before the transaction ends.
    if (!execute(sql, bind))
        return false;
    if (!transaction.commit()) {
        setLastError(transaction.lastError());
        return false;
    }
    return true;
}

QStringList CLedgerixBinding::selectAllTableName() const
{
    QStringList names;
    const bool ok = read(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table';"), nullptr,
                         [&](QSqlQuery &query) { names << value(query, QStringLiteral("name")).toString(); });
    return ok ? names : QStringList();
}

bool CLedgerixBinding::beginOuter()
{
    QMutexLocker locker(&m_outerLock);
    if (m_outer) {
        m_outerError = QStringLiteral("an outer transaction is open already");
        return false;
    }
    std::unique_ptr<ILedgerixTransactionGuard> guard = createGuard();
    if (!guard || !guard->IsActive()) {
        m_outerError = guard ? guard->GetLastError() : QStringLiteral("the database access library is not loaded");
        return false;
    }
    m_outer = std::move(guard);
    m_outerThread = QThread::currentThreadId();
    m_outerDoomed = false;
    m_outerError.clear();
    return true;
}

bool CLedgerixBinding::commitOuter()
{
    QMutexLocker locker(&m_outerLock);
    std::unique_ptr<ILedgerixTransactionGuard> guard = std::move(m_outer);
    m_outerThread = nullptr;
    if (!guard) {
        m_outerError = QStringLiteral("no outer transaction to commit");
        return false;
    }
    if (m_outerDoomed) {
        m_outerError = QStringLiteral("an operation inside the transaction failed");
        guard->Rollback();
        return false;
    }
    if (!guard->Commit()) {
        m_outerError = guard->GetLastError();
        return false;
    }
    return true;
}

void CLedgerixBinding::rollbackOuter()
{
    QMutexLocker locker(&m_outerLock);
    std::unique_ptr<ILedgerixTransactionGuard> guard = std::move(m_outer);
    m_outerThread = nullptr;
    if (guard && guard->IsActive())
        guard->Rollback();
}

bool CLedgerixBinding::joinsOuter() const
{
    QMutexLocker locker(&m_outerLock);
    return m_outer && m_outerThread == QThread::currentThreadId();
}

void CLedgerixBinding::doomOuter() const
{
    QMutexLocker locker(&m_outerLock);
    if (m_outer && m_outerThread == QThread::currentThreadId())
        m_outerDoomed = true;
}

QString CLedgerixBinding::outerError() const
{
    QMutexLocker locker(&m_outerLock);
    return m_outerError;
}

CTransactionScope::CTransactionScope(const CLedgerixBinding &binding)
    : m_binding(&binding)
    , m_joined(binding.joinsOuter())
    , m_guard(m_joined ? nullptr : binding.createGuard())
{ }

CTransactionScope::~CTransactionScope()
{
    rollback();
}

bool CTransactionScope::isActive() const
{
    if (m_joined)
        return !m_joinedDone && m_binding->joinsOuter();
    return m_guard && m_guard->IsActive();
}

bool CTransactionScope::commit()
{
    if (m_joined) {
        const bool ran = isActive();
        m_joinedDone = true;
        return ran;
    }
    return isActive() && m_guard->Commit();
}

void CTransactionScope::rollback()
{
    if (m_joined) {
        // What this scope wrote cannot be taken back alone: nothing of the outer one is kept.
        if (!m_joinedDone)
            m_binding->doomOuter();
        m_joinedDone = true;
        return;
    }
    if (isActive())
        m_guard->Rollback();
}

QString CTransactionScope::lastError() const
{
    if (m_joined)
        return m_binding->outerError();
    if (!m_guard)
        return QStringLiteral("the database access library is not loaded");
    return m_guard->GetLastError();
}

} // namespace Database

#include "LedgerixBinding.h"
#include "Database/DatabaseLog.h"

#include <QDebug>
#include <QSqlError>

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

CTransactionScope::CTransactionScope(const CLedgerixBinding &binding)
    : m_guard(binding.createGuard())
{ }

CTransactionScope::~CTransactionScope()
{
    rollback();
}

bool CTransactionScope::isActive() const
{
    return m_guard && m_guard->IsActive();
}

bool CTransactionScope::commit()
{
    return isActive() && m_guard->Commit();
}

void CTransactionScope::rollback()
{
    if (isActive())
        m_guard->Rollback();
}

QString CTransactionScope::lastError() const
{
    if (!m_guard)
        return QStringLiteral("the database access library is not loaded");
    return m_guard->GetLastError();
}

} // namespace Database

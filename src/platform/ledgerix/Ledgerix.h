#pragma once

#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The database access library: named connections over Qt SQL, per-thread connection handles,
// statement helpers and transaction guards. Callers load the library by file name and resolve the
// five factories below by name; every object it hands out is used only through virtual calls, so
// no class crosses the boundary by symbol.
//
// Everything in the library is built with hidden visibility; only the factories carry this macro.
#define LEDGERIX_EXPORT __attribute__((visibility("default")))

namespace Ledgerix {
// The bounds of a network database (Qt's MySQL driver): the connect, greeting included, and each
// read or write after it.
constexpr int kConnectTimeoutSeconds = 5;
constexpr int kReadTimeoutSeconds = 10;
} // namespace Ledgerix

// One named connection as seen from the thread that asked for it. Qt SQL connections belong to the
// thread that opened them, so the manager hands each thread its own connection to the same
// database; the handle is valid only on the thread that got it.
class ILedgerixConnection
{
public:
    virtual ~ILedgerixConnection() = default;
    // The connection's database; an invalid QSqlDatabase when the name is not open.
    virtual QSqlDatabase GetDatabase() = 0;
    virtual QString GetConnectionName() const = 0;
};

// A transaction begun on a connection at construction. Commit or Rollback ends it once; a guard
// deleted while its transaction is still open rolls it back, so leaving a scope early never
// leaves changes half-applied.
class ILedgerixTransactionGuard
{
public:
    virtual ~ILedgerixTransactionGuard() = default;
    // True only when the transaction had begun and its changes are now in the database file.
    virtual bool Commit() = 0;
    virtual bool Rollback() = 0;
    virtual bool IsActive() const = 0; // begun and not yet ended
    virtual QString GetLastError() const = 0;
};

// A transaction that can be begun again after it ended; deleting it while open rolls back.
class ILedgerixTransaction
{
public:
    virtual ~ILedgerixTransaction() = default;
    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual bool Rollback() = 0;
    virtual bool IsActive() const = 0;
    virtual QString GetLastError() const = 0;
};

// The manager: one per database object. Connection names are its own (two managers may both open
// "configDatabase" on different files).
class ILedgerix
{
public:
    virtual ~ILedgerix() = default;

    // Opens the connection under the name; all later calls with that name reach this database.
    // For "QSQLITE" only dbName (the file path) is used. "QMYSQL" connects, reads and writes within
    // the time-outs above. A file that exists but is empty, is not an
    // SQLite database or cannot be written is refused (false, reason in GetLastError) and left
    // exactly as it was; a missing file is created. Opening a name that is open closes it first.
    virtual bool OpenDatabase(const QString &connectionName, const QString &dbName, const QString &driverName,
                              const QString &hostName, const QString &hostPort, const QString &accountName,
                              const QString &accountPass)
        = 0;
    virtual bool IsOpen(const QString &connectionName) const = 0;
    // Why the last OpenDatabase, ExecuteDirect, PrepareQuery or ExecQuery of that name failed.
    virtual QString GetLastError(const QString &connectionName) const = 0;
    virtual void CloseDatabase(const QString &connectionName) = 0;
    // A connection usable on the calling thread; the integer selects nothing and is 0.
    virtual QSharedPointer<ILedgerixConnection> GetConnection(const QString &connectionName, int reserved) = 0;
    // The named column of the query's current row, or defaultValue when there is no such column.
    virtual QVariant GetValue(QSqlQuery &query, const QString &columnName, const QVariant &defaultValue) = 0;
    // Runs one statement once on the calling thread's connection (table and index creation).
    virtual bool ExecuteDirect(const QString &connectionName, const QString &sql) = 0;
    virtual bool ExecQuery(QSqlQuery &query) = 0;
    virtual bool PrepareQuery(QSqlQuery &query, const QString &sql) = 0;
};

// The exports, resolved by name.
extern "C" {
LEDGERIX_EXPORT ILedgerix *CreateLedgerix();
// Deferred (BEGIN) and immediate (BEGIN IMMEDIATE, takes the write lock at once) transactions.
LEDGERIX_EXPORT ILedgerixTransaction *CreateDBBasicTransaction(QSharedPointer<ILedgerixConnection> connection);
LEDGERIX_EXPORT ILedgerixTransaction *CreateDBImmediateTransaction(QSharedPointer<ILedgerixConnection> connection);
LEDGERIX_EXPORT ILedgerixTransactionGuard *
CreateDBBasicTransactionGuard(QSharedPointer<ILedgerixConnection> connection);
LEDGERIX_EXPORT ILedgerixTransactionGuard *
CreateDBImmediateTransactionGuard(QSharedPointer<ILedgerixConnection> connection);
}

// The factories' types, for callers that resolve them.
using FnCreateLedgerix = ILedgerix *(*)();
using FnCreateDBTransaction = ILedgerixTransaction *(*)(QSharedPointer<ILedgerixConnection>);
using FnCreateDBTransactionGuard = ILedgerixTransactionGuard *(*)(QSharedPointer<ILedgerixConnection>);

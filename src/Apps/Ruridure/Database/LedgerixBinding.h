#pragma once

#include "Ledgerix.h"

#include <QLibrary>
#include <QMutex>
#include <QStringList>

#include <functional>
#include <memory>

namespace Database {

// One database object's hold on the database access library: the library loaded by file name,
// the resolved factories, its own manager and the connection name it works on. Every operation
// fails cleanly (false, empty) when the library or the manager is missing; none calls a factory
// that was not resolved.
//
// Statements follow three patterns: a read (no transaction), a guarded write (a transaction of its
// own, true only when committed) and a statement inside the caller's transaction. Values are always
// bound to named placeholders; nothing from a record or the operator is pasted into a statement.
class CLedgerixBinding
{
public:
    static const QString kDefaultLibraryFileName; // "libLedgerix.so"

    enum class LoadLogging {
        Silent,
        Verbose, // logs the file name and "DB Lib Load Failed"
    };

    CLedgerixBinding(QString connectionName, const QString &libraryFileName, LoadLogging logging);
    // Closes the connection and frees the manager; the library stays loaded, since objects it
    // made may still be referenced by Qt's SQL machinery until the process ends.
    ~CLedgerixBinding();

    CLedgerixBinding(const CLedgerixBinding &) = delete;
    CLedgerixBinding &operator=(const CLedgerixBinding &) = delete;

    bool hasManager() const { return m_manager != nullptr; }
    ILedgerix *manager() const { return m_manager.get(); } // null without the library
    bool isLibraryLoaded() const { return m_library.isLoaded(); }
    const QString &connectionName() const { return m_connectionName; }
    QString driverName() const { return m_driverName; }

    // Opens the connection with the six settings; false without a manager. Keeps the driver name.
    bool open(const QString &dbName, const QString &driverName, const QString &hostName, const QString &hostPort,
              const QString &accountName, const QString &accountPass);
    bool isOpen() const;
    void close();
    QString lastError() const; // why the last open or statement failed

    QSharedPointer<ILedgerixConnection> connection() const;
    // A basic (deferred) transaction guard on the connection; null without the factory.
    std::unique_ptr<ILedgerixTransactionGuard> createGuard() const;

    using Binder = std::function<void(QSqlQuery &)>;
    using RowReader = std::function<void(QSqlQuery &)>;

    // The named column of the current row (invalid QVariant when absent).
    QVariant value(QSqlQuery &query, const QString &column) const;
    // Runs one statement text once (table and index creation).
    bool executeDirect(const QString &sql) const;
    // A read: prepare, bind, execute, then row() for every result row. No transaction.
    bool read(const QString &sql, const Binder &bind, const RowReader &row) const;
    // One statement inside whatever transaction the caller holds on this connection.
    bool execute(const QString &sql, const Binder &bind) const;
    // One statement in a transaction of its own: true only when it ran and was committed.
    bool guardedWrite(const QString &sql, const Binder &bind) const;
    // The names of the tables of the database, in the order SQLite lists them.
    QStringList selectAllTableName() const;

    // One transaction over many operations (one apply of the Setup copy). SQLite transactions do
    // not nest: while this one is open, every CTransactionScope begun on the thread that opened it
    // joins it instead of beginning its own, and a scope left without commit() dooms it. Scopes on
    // other threads begin their own on their own connections, as always.
    bool beginOuter(); // false when one is open already or the transaction cannot begin
    // True only when no joined scope failed and the changes are now in the file; otherwise all is
    // rolled back.
    bool commitOuter();
    void rollbackOuter();
    bool joinsOuter() const; // one is open and the calling thread opened it
    void doomOuter() const;
    QString outerError() const;

private:
    bool prepareAndExec(QSqlQuery &query, const QString &sql, const Binder &bind) const;
    void setLastError(const QString &error) const;

    QLibrary m_library;
    QString m_connectionName;
    QString m_driverName;
    std::unique_ptr<ILedgerix> m_manager;
    mutable QMutex m_errorLock; // guards m_lastError: statements run on several threads
    mutable QString m_lastError; // for the log only
    // The outer transaction; guarded by m_outerLock, since scopes on every thread ask about it.
    mutable QMutex m_outerLock;
    std::unique_ptr<ILedgerixTransactionGuard> m_outer;
    Qt::HANDLE m_outerThread = nullptr;
    mutable bool m_outerDoomed = false;
    QString m_outerError;

    FnCreateLedgerix m_createLedgerix = nullptr;
    FnCreateDBTransaction m_createBasicTransaction = nullptr; // resolved, not used
    FnCreateDBTransaction m_createImmediateTransaction = nullptr; // resolved, not used
    FnCreateDBTransactionGuard m_createBasicTransactionGuard = nullptr;
    FnCreateDBTransactionGuard m_createImmediateTransactionGuard = nullptr; // resolved, not used
};

// A transaction as a scope: constructing it begins a basic transaction on the binding's
// connection, commit() ends it, and leaving the scope without commit() rolls it back. Inside the
// binding's outer transaction it joins that one instead: commit() only says that its statements
// ran, and leaving it without commit() dooms the outer transaction.
class CTransactionScope
{
public:
    explicit CTransactionScope(const CLedgerixBinding &binding);
    ~CTransactionScope();

    CTransactionScope(const CTransactionScope &) = delete;
    CTransactionScope &operator=(const CTransactionScope &) = delete;

    bool isActive() const;
    bool commit(); // true only when the changes are now in the file
    void rollback();
    QString lastError() const;

private:
    const CLedgerixBinding *m_binding;
    bool m_joined;
    bool m_joinedDone = false;
    std::unique_ptr<ILedgerixTransactionGuard> m_guard;
};

} // namespace Database

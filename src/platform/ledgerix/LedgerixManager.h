#pragma once

#include "Ledgerix.h"

#include <QHash>
#include <QMutex>
#include <QSharedPointer>

class QThread;

namespace Ledgerix {

// What the manager knows of its open names. Shared with the connection handles and with the
// clean-up hooks of the threads that were given connections, which may run after the manager is gone.
//
// Qt SQL connections belong to the thread that opened them and may only be closed there. A name
// closed (or opened again) on one thread therefore cannot drop the other threads' connections at
// once: they are retired, and each thread drops its own retired connections when none of its
// handles uses them any more - at its next request, when its last handle goes, or as it finishes.
struct CManagerState
{
    struct Entry
    {
        QString driverName;
        QString qtName; // the connection opened on ownerThread
        QThread *ownerThread = nullptr;
        QHash<QThread *, QString> threadNames; // connections of the other threads
        bool open = false;
        QString lastError;
    };

    mutable QMutex lock; // guards everything below
    QHash<QString, Entry> entries;
    QHash<QThread *, QStringList> retired; // closed connections still to be dropped on their thread
    QHash<QThread *, QMetaObject::Connection> threadHooks; // one finished-hook per thread with connections
    QHash<QString, int> handles; // live handles per Qt connection name
    QString prefix; // makes Qt's process-wide connection names unique per manager
    quint64 serial = 0;
};

// The manager behind CreateLedgerix.
class CLedgerixManager final : public ILedgerix
{
public:
    CLedgerixManager();
    ~CLedgerixManager() override;

    CLedgerixManager(const CLedgerixManager &) = delete;
    CLedgerixManager &operator=(const CLedgerixManager &) = delete;

    bool OpenDatabase(const QString &connectionName, const QString &dbName, const QString &driverName,
                      const QString &hostName, const QString &hostPort, const QString &accountName,
                      const QString &accountPass) override;
    bool IsOpen(const QString &connectionName) const override;
    QString GetLastError(const QString &connectionName) const override;
    void CloseDatabase(const QString &connectionName) override;
    QSharedPointer<ILedgerixConnection> GetConnection(const QString &connectionName, int reserved) override;
    QVariant GetValue(QSqlQuery &query, const QString &columnName, const QVariant &defaultValue) override;
    bool ExecuteDirect(const QString &connectionName, const QString &sql) override;
    bool ExecQuery(QSqlQuery &query) override;
    bool PrepareQuery(QSqlQuery &query, const QString &sql) override;

private:
    void setLastError(const QString &connectionName, const QString &error);
    // The Qt connection name for the calling thread, made on first use; empty when not open.
    QString threadConnectionName(const QString &connectionName);

    QSharedPointer<CManagerState> m_state;
};

} // namespace Ledgerix

#pragma once

#include "Ledgerix.h"

#include <QHash>
#include <QMutex>
#include <QSharedPointer>

class QThread;

namespace Ledgerix {

// What the manager knows of its open names. Shared with the clean-up hooks of the threads that
// were given connections, which may run after the manager is gone.
struct CManagerState
{
    struct Entry
    {
        QString driverName;
        QString qtName; // the connection opened on ownerThread
        QThread *ownerThread = nullptr;
        QHash<QThread *, QString> threadNames; // connections of the other threads
        QHash<QThread *, QMetaObject::Connection> threadHooks;
        bool open = false;
        QString lastError;
    };

    mutable QMutex lock; // guards everything below
    QHash<QString, Entry> entries;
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

#pragma once

#include "Ledgerix.h"

namespace Ledgerix {

// Begins, commits and rolls back one transaction on a connection; shared by the guard and the
// reusable transaction, which differ only in when they begin.
class CTransactionCore
{
public:
    enum class Kind { Deferred, Immediate };

    CTransactionCore(QSharedPointer<ILedgerixConnection> connection, Kind kind);

    bool begin();
    bool commit();
    bool rollback();
    bool isActive() const { return m_active; }
    QString lastError() const { return m_lastError; }

private:
    QSharedPointer<ILedgerixConnection> m_connection;
    Kind m_kind;
    bool m_active = false;
    QString m_lastError;
};

class CLedgerixTransactionGuard final : public ILedgerixTransactionGuard
{
public:
    CLedgerixTransactionGuard(QSharedPointer<ILedgerixConnection> connection, CTransactionCore::Kind kind);
    ~CLedgerixTransactionGuard() override;

    bool Commit() override { return m_core.commit(); }
    bool Rollback() override { return m_core.rollback(); }
    bool IsActive() const override { return m_core.isActive(); }
    QString GetLastError() const override { return m_core.lastError(); }

private:
    CTransactionCore m_core;
};

class CLedgerixTransaction final : public ILedgerixTransaction
{
public:
    CLedgerixTransaction(QSharedPointer<ILedgerixConnection> connection, CTransactionCore::Kind kind);
    ~CLedgerixTransaction() override;

    bool Begin() override { return m_core.begin(); }
    bool Commit() override { return m_core.commit(); }
    bool Rollback() override { return m_core.rollback(); }
    bool IsActive() const override { return m_core.isActive(); }
    QString GetLastError() const override { return m_core.lastError(); }

private:
    CTransactionCore m_core;
};

} // namespace Ledgerix

#include "LedgerixTransaction.h"
#include "LedgerixLog.h"

#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>

namespace Ledgerix {

CTransactionCore::CTransactionCore(QSharedPointer<ILedgerixConnection> connection, Kind kind)
    : m_connection(std::move(connection))
    , m_kind(kind)
{ }

bool CTransactionCore::begin()
{
    if (m_active) {
        m_lastError = QStringLiteral("the transaction has already begun");
        return false;
    }
    QSqlDatabase db = m_connection ? m_connection->GetDatabase() : QSqlDatabase();
    if (!db.isValid() || !db.isOpen()) {
        m_lastError = QStringLiteral("the connection is not open");
        return false;
    }
    bool ok = false;
    if (m_kind == Kind::Immediate && db.driverName() == QLatin1String("QSQLITE")) {
        // Takes the write lock now, so the statements that follow cannot fail for a lock that
        // another connection took between them.
        QSqlQuery query(db);
        ok = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!ok)
            m_lastError = query.lastError().text();
    } else {
        ok = db.transaction();
        if (!ok)
            m_lastError = db.lastError().text();
    }
    if (!ok)
        qCDebug(lcLedgerix).noquote() << "cannot begin a transaction:" << m_lastError;
    m_active = ok;
    return ok;
}

bool CTransactionCore::commit()
{
    if (!m_active) {
        m_lastError = QStringLiteral("no transaction to commit");
        return false;
    }
    QSqlDatabase db = m_connection->GetDatabase();
    m_active = false;
    if (db.commit())
        return true;
    // A commit that fails (a lock held elsewhere past the busy timeout, a full disk) leaves the
    // transaction open in SQLite; end it so the connection is usable again and report failure.
    m_lastError = db.lastError().text();
    qCWarning(lcLedgerix).noquote() << "commit failed, rolling back:" << m_lastError;
    db.rollback();
    return false;
}

bool CTransactionCore::rollback()
{
    if (!m_active) {
        m_lastError = QStringLiteral("no transaction to roll back");
        return false;
    }
    m_active = false;
    QSqlDatabase db = m_connection->GetDatabase();
    if (db.rollback())
        return true;
    m_lastError = db.lastError().text();
    return false;
}

CLedgerixTransactionGuard::CLedgerixTransactionGuard(QSharedPointer<ILedgerixConnection> connection,
                                                     CTransactionCore::Kind kind)
    : m_core(std::move(connection), kind)
{
    m_core.begin();
}

CLedgerixTransactionGuard::~CLedgerixTransactionGuard()
{
    if (m_core.isActive())
        m_core.rollback();
}

CLedgerixTransaction::CLedgerixTransaction(QSharedPointer<ILedgerixConnection> connection, CTransactionCore::Kind kind)
    : m_core(std::move(connection), kind)
{
    m_core.begin();
}

CLedgerixTransaction::~CLedgerixTransaction()
{
    if (m_core.isActive())
        m_core.rollback();
}

} // namespace Ledgerix

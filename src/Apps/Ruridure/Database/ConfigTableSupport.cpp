// Helpers shared by the table operations.
#include "ConfigTableSupport.h"
#include "ConfigDatabase.h"

namespace Database {

bool QConfigDatabase::insertRow(const QString &sql, const CLedgerixBinding::Binder &bind, qint64 *rowId)
{
    if (!m_binding.execute(sql, bind))
        return false;
    // The statement is finished by the time execute() returns, so the id is asked of the
    // connection, inside the same transaction.
    bool found = false;
    const bool ok = m_binding.read(TableSupport::LastInsertIdStatement(), nullptr, [&](QSqlQuery &query) {
        *rowId = m_binding.value(query, QStringLiteral("row_id")).toLongLong();
        found = true;
    });
    return ok && found;
}

} // namespace Database

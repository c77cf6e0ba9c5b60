// tbl_informations: one text value per text key.
#include "ConfigDatabase.h"

namespace Database {

namespace {

// Replacing relies on a uniqueness constraint covering _key; without one, a second write of a key
// would add a row. SQLite removes the old row and inserts a new one.
const QString kUpsert
    = QStringLiteral("INSERT OR REPLACE INTO tbl_informations ( _key, _value ) VALUES ( :_key, :_value );");

} // namespace

// The rows are gathered aside, so after a failed read the caller's map is empty, not half filled.
bool QConfigDatabase::selectTblInformations(QMap<QString, QString> &map)
{
    map.clear();
    QMap<QString, QString> rows;
    const bool ok = m_binding.read(QStringLiteral("SELECT * FROM tbl_informations WHERE 1 = 1;"), nullptr,
                                   [this, &rows](QSqlQuery &query) {
                                       rows.insert(m_binding.value(query, QStringLiteral("_key")).toString(),
                                                   m_binding.value(query, QStringLiteral("_value")).toString());
                                   });
    if (ok)
        map = rows;
    return ok;
}

// An empty result can mean a missing key, a failed read or a stored empty text, as the outcome of
// the read is not passed on. Use the map form where the difference matters.
QString QConfigDatabase::selectTblInformationsByKey(QString key)
{
    QString value;
    m_binding.read(
        QStringLiteral("SELECT * FROM tbl_informations WHERE _key = :_key;"),
        [&key](QSqlQuery &query) { query.bindValue(QStringLiteral(":_key"), key); },
        [this, &value](QSqlQuery &query) { value = m_binding.value(query, QStringLiteral("_value")).toString(); });
    return value;
}

// Stores all entries or none: if the second of three fails, the first is undone too. Keys absent
// from the map keep their rows, as nothing is deleted beforehand.
bool QConfigDatabase::upsertTblInformations(QMap<QString, QString> map)
{
    CTransactionScope transaction(m_binding);
    if (!transaction.isActive() || map.isEmpty())
        return false; // an empty map rolls back
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Runs inside the scope opened above, so the rows written here last only once the commit
        // at the end succeeds.
        const bool ok = m_binding.execute(kUpsert, [&it](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":_key"), it.key());
            query.bindValue(QStringLiteral(":_value"), it.value());
        });
        if (!ok)
            return false; // the scope rolls every row of the call back
    }
    return transaction.commit();
}

// Suits a single value; for several that must change together, use the map form, which puts them
// in one transaction.
bool QConfigDatabase::upsertTblInformations(QString key, QString value)
{
    return m_binding.guardedWrite(kUpsert, [&key, &value](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":_key"), key);
        query.bindValue(QStringLiteral(":_value"), value);
    });
}

bool QConfigDatabase::deleteTblInformations(QString key)
{
    return m_binding.guardedWrite(QStringLiteral("DELETE FROM tbl_informations WHERE _key = :_key;"),
                                  [&key](QSqlQuery &query) { query.bindValue(QStringLiteral(":_key"), key); });
}

// Removes the rows but leaves the table itself, so later upserts still work.
bool QConfigDatabase::deleteAllTblInformations()
{
    return m_binding.guardedWrite(QStringLiteral("DELETE FROM tbl_informations WHERE 1 = 1;"), nullptr);
}

} // namespace Database

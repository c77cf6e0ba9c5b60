/*
 * Runs a script of SQL statements against the configuration database, either all of it or none.
 * Both public entry points lead to runImport, which first has the script parsed and checked
 * against a list of permitted tables, and only then opens a transaction and executes the parsed
 * statements in order. The reason for a refusal or failure is kept in m_importError, which every
 * run clears at its start.
 */
#include "ConfigDatabase.h"
#include "Database/DatabaseLog.h"

#include "ConfigDatabaseSchema.h"
#include "ConfigImportScript.h"

#include <QSqlQuery>

namespace Database {

namespace {

const QString kEventPolicyTable = QStringLiteral("tbl_eventpolicy");

// The tables an import may write: the configuration's own, not its schema-version rows, which
// say what the migration has done to the file.
QStringList ImportTables()
{
    // Built from the schema definition, so a table added there becomes importable without a change
    // here.
    QStringList tables;
    for (const ConfigSchema::CTableDefinition &table : ConfigSchema::Tables()) {
        if (table.name != QLatin1String("tbl_system_infos"))
            tables << table.name;
    }
    return tables;
}

} // namespace

bool QConfigDatabase::ImportDatabase(QString statement)
{
    return runImport(statement, false, {});
}

// The order of the three byte arrays matters: parsed slots refer to them by position, 0 for
// eventIn, 1 for eventOut and 2 for schedule.
bool QConfigDatabase::ImportEventDatabase(QString statement, QByteArray eventIn, QByteArray eventOut,
                                          QByteArray schedule)
{
    return runImport(statement, true, {eventIn, eventOut, schedule});
}

bool QConfigDatabase::runImport(const QString &script, bool eventImport, const QVariantList &parameters)
{
    m_importError.clear();
    QList<CImportStatement> statements;
    QString why;
    // The checks run as one chain, so the first reason found is the one reported. The event check
    // comes last because it needs the parsed statements.
    if (!isUsable()) {
        m_importError = QStringLiteral("the configuration database cannot be written");
    } else if (!ParseImportScript(script, eventImport ? QStringList {kEventPolicyTable} : ImportTables(), eventImport,
                                  &statements, &why)) {
        m_importError = why;
    } else if (eventImport && (statements.size() != 1 || statements.first().parameterCount != parameters.size())) {
        m_importError = QStringLiteral("an event import is one statement with %1 parameters").arg(parameters.size());
    }
    // The error text doubles as the refusal flag, so every refusing branch above has to leave a
    // non-empty reason.
    if (!m_importError.isEmpty()) {
        // The text itself may carry passwords of users: only the reason is logged.
        qCWarning(lcConfigDb).noquote() << "Configuration database: import refused:" << m_importError;
        return false;
    }

    CTransactionScope transaction(m_binding);
    if (!transaction.isActive()) {
        m_importError = transaction.lastError();
        qCWarning(lcConfigDb).noquote() << "Configuration database: import cannot begin:" << m_importError;
        return false;
    }
    for (int at = 0; at < statements.size(); ++at) {
        const CImportStatement &statement = statements.at(at);
        const bool ran = m_binding.execute(statement.text, [&statement, &parameters](QSqlQuery &query) {
            // Values are bound by position, so the slots must stand in the order of the
            // statement's placeholders. A slot with parameter 1 takes the caller's second value; a
            // negative one carries its own value from the script.
            for (const CImportStatement::Slot &slot : statement.bindings)
                query.addBindValue(slot.parameter >= 0 ? parameters.value(slot.parameter) : slot.value);
        });
        // Statements are counted from 1 in the message. Table and error text go in through one
        // two-argument call, so a percent sign in the first is not taken for a placeholder.
        if (!ran) {
            // Leaving the scope rolls back what the earlier statements wrote.
            m_importError = QStringLiteral("statement %1 on %2 failed: %3")
                                .arg(at + 1)
                                .arg(statement.table, m_binding.lastError());
            qCWarning(lcConfigDb).noquote() << "Configuration database: import failed, nothing kept:" << m_importError;
            return false;
        }
    }
    if (!transaction.commit()) {
        m_importError = transaction.lastError();
        qCWarning(lcConfigDb).noquote() << "Configuration database: import not committed:" << m_importError;
        return false;
    }
    qCDebug(lcConfigDb) << "Configuration database: imported" << statements.size() << "statements";
    return true;
}

} // namespace Database

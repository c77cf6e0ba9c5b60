#include "Config/ConfigBackupCheck.h"

#include "Database/ConfigDatabaseSchema.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

bool Check(QSqlDatabase &db, QString *why)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA integrity_check;"))) {
        *why = QStringLiteral("integrity check could not run: %1").arg(query.lastError().text());
        return false;
    }
    QStringList problems;
    while (query.next())
        problems << query.value(0).toString();
    if (problems != QStringList {QStringLiteral("ok")}) {
        *why = QStringLiteral("integrity check failed: %1").arg(problems.mid(0, 3).join(QStringLiteral("; ")));
        return false;
    }
    query.finish();

    if (!query.prepare(QStringLiteral("SELECT schema_ver FROM tbl_system_infos WHERE db_type = :db_type;"))) {
        *why = QStringLiteral("no version row: %1").arg(query.lastError().text());
        return false;
    }
    query.bindValue(QStringLiteral(":db_type"), QStringLiteral("SQLITE"));
    if (!query.exec()) {
        *why = QStringLiteral("no version row: %1").arg(query.lastError().text());
        return false;
    }
    QString version;
    bool found = false;
    while (query.next()) {
        version = query.value(0).toString();
        found = true;
    }
    if (!found) {
        *why = QStringLiteral("no version row");
        return false;
    }
    bool ok = false;
    const int number = version.trimmed().toInt(&ok, 10);
    if (!ok || number < 0 || number > Database::ConfigSchema::kCurrentVersion) {
        *why = QStringLiteral("unknown schema version \"%1\"").arg(version.left(32));
        return false;
    }
    return true;
}

} // namespace

bool CConfigBackupCheck::IsRestorable(const QString &path, QString *why)
{
    QString reason;
    if (!why)
        why = &reason;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0) {
        *why = QStringLiteral("not a database file");
        return false;
    }
    static QAtomicInt counter;
    const QString connection = QStringLiteral("configBackupCheck-%1").arg(counter.fetchAndAddRelaxed(1));
    bool restorable = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            *why = QStringLiteral("cannot be opened: %1").arg(db.lastError().text());
        else
            restorable = Check(db, why);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return restorable;
}

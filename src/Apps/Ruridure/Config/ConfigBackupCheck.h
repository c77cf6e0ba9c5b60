#pragma once

#include <QString>

// Decides whether a backup copy of the configuration database may replace the database: it must
// be an SQLite file that passes "PRAGMA integrity_check" and whose version row ("SQLITE" in
// tbl_system_infos) names a schema version this program reads (0 to the current one; older
// versions are migrated when the database is opened). The copy is opened read-only on a
// connection of its own and is not changed.
class CConfigBackupCheck
{
public:
    static bool IsRestorable(const QString &path, QString *why);
};

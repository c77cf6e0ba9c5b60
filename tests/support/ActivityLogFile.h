#pragma once

// The process's activity log on a SQLite file of the test's own, its tables made.
#include "Database/ActiveLogDatabase.h"

#include <QString>

inline bool OpenActivityLog(const QString &file)
{
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    if (!log->initLedgerix(file, QStringLiteral("QSQLITE"), QString(), QString(), QString(), QString()))
        return false;
    log->createTable();
    return true;
}

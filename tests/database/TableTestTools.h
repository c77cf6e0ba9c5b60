#pragma once

#include "Database/ConfigDatabase.h"
#include "SqliteCli.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// The configuration database with its statement frame in reach, so that a test can hold a
// transaction around operations that run inside their caller's.
class CTableDatabase : public Database::QConfigDatabase
{
public:
    using Database::QConfigDatabase::binding;
};

// A configuration database on a fresh file in its own temporary folder, with every table made.
struct CTableFixture
{
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<CTableDatabase> db;

    bool open()
    {
        if (!dir.isValid())
            return false;
        file = dir.filePath(Database::QConfigDatabase::kFileName);
        db = std::make_unique<CTableDatabase>();
        if (!db->initLedgerix(file, QStringLiteral("QSQLITE"), {}, {}, {}, {}))
            return false;
        db->createTable();
        return db->selectAllTableName().size() >= 20;
    }
};

// Settings (the stored-password key, the administrator login) are read from a folder of the test's
// own, never from the user's.
inline void UseTestSettings(const QTemporaryDir &settingsDir, const char *application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QLatin1String(application));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

// What the real sqlite3 client prints for the statements, into a QString variable named `var`.
#define SQL_OUTPUT(var, file, sql) \
    QString var; \
    SQLITE_CLI((file), QStringLiteral(sql), &var)

#pragma once

// The configuration database of a ProgramDriver home, opened by a test to write rows before the
// program starts there. The test links database_core.
//
//     Database::QConfigDatabase db; // its connection closes when it goes, before the program opens the file
//     if (!openProgramConfig(driver, db, &error)) ...
#include "ProgramDriver.h"

#include "Basis/Common/StoredPassword.h"
#include "Database/ConfigDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>

// Opens (creating when missing) the configuration database file in `driver`'s home with every table
// made, and checks it is usable; false with the file and the reason in `error` otherwise.
inline bool openProgramConfig(const ProgramDriver &driver, Database::QConfigDatabase &db, QString *error)
{
    const QString file = driver.dataDir() + QLatin1Char('/') + Database::QConfigDatabase::kFileName;
    if (!db.initLedgerix(file, QStringLiteral("QSQLITE"), {}, {}, {}, {})) {
        *error = QStringLiteral("cannot open %1: %2").arg(file, db.lastError());
        return false;
    }
    db.createTable();
    if (!db.isUsable()) {
        *error = QStringLiteral("%1 is not usable: %2").arg(file, db.schemaProblem());
        return false;
    }
    return true;
}

#ifdef RURIDURE_ORGANIZATION
// This process reads and writes settings as the program in `driver`'s home does, so that passwords
// stored from here are under the stored-password key of that home.
inline void useProgramSettings(const ProgramDriver &driver)
{
    QCoreApplication::setOrganizationName(QStringLiteral(RURIDURE_ORGANIZATION));
    QCoreApplication::setApplicationName(QStringLiteral("Ruridure"));
    const QString config = driver.homePath(QStringLiteral("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    CStoredPasswordSecret::Reload();
}

// Makes the data folder of `driver`'s home and points this process's settings at the home's
// configuration folder, so that passwords it stores are enciphered under the key the program reads
// there (taken from, or made in, that folder). False with the reason in `error`.
inline bool useProgramPasswordKey(const ProgramDriver &driver, QString *error)
{
    if (!QDir().mkpath(driver.dataDir())) {
        *error = QStringLiteral("cannot make the data folder ") + driver.dataDir();
        return false;
    }
    useProgramSettings(driver);
    return true;
}
#endif

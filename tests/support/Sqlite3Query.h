#pragma once

// Reads a database the code under test wrote with the sqlite3 command, as a user would, rather
// than through the code's own connection. A test names "sqlite3" among the tools it requires.
#include <QProcess>
#include <QString>

// The trimmed output of `statement` on `database`, or "sqlite3 failed: " and its error, which no
// expected value matches.
inline QString Sqlite3Query(const QString &database, const QString &statement)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database, statement});
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        return QStringLiteral("sqlite3 failed: ") + QString::fromLocal8Bit(sqlite.readAllStandardError());
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

// The real sqlite3 command-line client, the independent reader of the files the tests make.
struct CSqliteCliResult
{
    bool ran = false;
    int exitCode = -1;
    QString output;
    QString error;
};

inline CSqliteCliResult RunSqliteCli(const QString &file, const QString &sql)
{
    CSqliteCliResult result;
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        result.error = QStringLiteral("sqlite3 is not installed");
        return result;
    }
    QProcess process;
    // -bail stops at the first error, so a script that builds a fixture cannot half-succeed.
    process.start(sqlite3, {QStringLiteral("-bail"), QStringLiteral("-batch"), file});
    if (!process.waitForStarted(10000)) {
        result.error = process.errorString();
        return result;
    }
    process.write(sql.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        result.error = QStringLiteral("sqlite3 did not finish");
        return result;
    }
    result.ran = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    result.error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return result;
}

// Runs sql on file with sqlite3 and stores its trimmed output in *output. Under CI a missing
// client is a failure; on a developer's machine the case is skipped.
#define SQLITE_CLI(file, sql, outputPtr) \
    do { \
        const CSqliteCliResult cli_ = RunSqliteCli((file), (sql)); \
        if (!cli_.ran && QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL("sqlite3 is not installed"); \
            QSKIP("sqlite3 is not installed"); \
        } \
        if (!cli_.ran || cli_.exitCode != 0) \
            QFAIL(qPrintable(QStringLiteral("sqlite3 failed: ") + cli_.error)); \
        *(outputPtr) = cli_.output; \
    } while (false)

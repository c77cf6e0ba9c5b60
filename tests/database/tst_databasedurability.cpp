// What a crash leaves behind: a writer process is killed with SIGKILL in the middle of its writes,
// and the files must still be sound databases that hold every row whose write had returned true.
#include "Database/ActiveLogDatabase.h"
#include "Database/ConfigDatabase.h"

#include "DatabaseTestTools.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

using Database::QActiveLogDatabase;
using Database::QConfigDatabase;

namespace {

const char kWriterOption[] = "--write-until-killed";

// The child: writes rows for ever and prints the number of each one whose write returned true,
// flushing every line, so the parent knows which writes were reported as done.
int WriteUntilKilled(const QString &folder)
{
    QConfigDatabase config;
    config.initLedgerix(folder + "/" + QConfigDatabase::kFileName, "QSQLITE", {}, {}, {}, {});
    config.createTable();
    QActiveLogDatabase log;
    log.initLedgerix(folder + "/" + QActiveLogDatabase::kFileName, "QSQLITE", {}, {}, {}, {});
    log.createTable();
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        const QString number = QString::number(i);
        const bool configWritten = config.upsertTblInformations("key" + number, QString(64, QLatin1Char('x')));
        tagActiveLogStruct entry;
        entry.dt = QDateTime::currentDateTime();
        entry.etc = number;
        const bool logWritten = log.insertActiveLog(entry);
        std::printf("%d %d %d\n", i, configWritten ? 1 : 0, logWritten ? 1 : 0);
        std::fflush(stdout);
    }
}

} // namespace

class tst_DatabaseDurability : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNothingThatWasReportedWritten();
};

void tst_DatabaseDurability::killedWriterLosesNothingThatWasReportedWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess writer;
    writer.setProcessChannelMode(QProcess::SeparateChannels);
    writer.start(QCoreApplication::applicationFilePath(), {kWriterOption, dir.path()});
    QVERIFY(writer.waitForStarted(10000));

    // Let it get well into its loop, then kill it without warning.
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (output.count('\n') < 150 && waited.elapsed() < 60000) {
        writer.waitForReadyRead(1000);
        output += writer.readAllStandardOutput();
    }
    QVERIFY2(output.count('\n') >= 150, output.left(200).constData());
    writer.kill(); // SIGKILL
    QVERIFY(writer.waitForFinished(10000));
    output += writer.readAllStandardOutput();
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    QSet<QString> configRows, logRows;
    const QList<QByteArray> lines = output.split('\n');
    for (int i = 1; i + 1 < lines.size(); ++i) { // the first line is "ready", the last may be cut short
        const QList<QByteArray> fields = lines.at(i).split(' ');
        QCOMPARE(fields.size(), 3);
        if (fields.at(1) == "1")
            configRows << QString::fromLatin1(fields.at(0));
        if (fields.at(2) == "1")
            logRows << QString::fromLatin1(fields.at(0));
    }
    QVERIFY(configRows.size() >= 140);
    QVERIFY(logRows.size() >= 140);

    const QString configFile = dir.filePath(QConfigDatabase::kFileName);
    const QString logFile = dir.filePath(QActiveLogDatabase::kFileName);
    QString check;
    SQLITE_CLI(configFile, "PRAGMA integrity_check;", &check);
    QCOMPARE(check, QStringLiteral("ok"));
    SQLITE_CLI(logFile, "PRAGMA integrity_check;", &check);
    QCOMPARE(check, QStringLiteral("ok"));

    QString stored;
    SQLITE_CLI(configFile, "SELECT substr(_key, 4) FROM tbl_informations;", &stored);
    const QStringList storedConfig = stored.split('\n');
    const QSet<QString> configKeys(storedConfig.begin(), storedConfig.end());
    for (const QString &row : qAsConst(configRows))
        QVERIFY2(configKeys.contains(row), qPrintable("configuration row lost: " + row));
    SQLITE_CLI(logFile, "SELECT etc FROM tlb_log;", &stored);
    const QStringList storedLog = stored.split('\n');
    const QSet<QString> logKeys(storedLog.begin(), storedLog.end());
    for (const QString &row : qAsConst(logRows))
        QVERIFY2(logKeys.contains(row), qPrintable("log row lost: " + row));

    // Both files open again as usual afterwards.
    QConfigDatabase config;
    QVERIFY(config.initLedgerix(configFile, "QSQLITE", {}, {}, {}, {}));
    config.createTable();
    QCOMPARE(config.schemaState(), QConfigDatabase::SchemaState::Current);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kWriterOption) == 0)
        return WriteUntilKilled(QString::fromLocal8Bit(argv[2]));
    tst_DatabaseDurability test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_databasedurability.moc"

// How the program tests tell the way a program ended: the exit code or the signal, and the last
// lines it wrote on its standard error. A shell script stands in for the program.
#include "ProgramDriver.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class tst_ProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void endSaysHowAndWhat_data();
    void endSaysHowAndWhat();
};

void tst_ProgramEnd::endSaysHowAndWhat_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("notSaid");
    QTest::newRow("exit code") << "echo early >&2; echo 'last words' >&2; exit 3"
                               << "exit code 3; the last lines of its standard error:\nearly\nlast words" << QString()
                               << QString();
    QTest::newRow("signal") << "echo 'going down' >&2; kill -SEGV $$"
                            << QStringLiteral("killed by signal %1 (").arg(SIGSEGV) << "going down" << QString();
    // Only the tail: the first of 40 lines is left out, the last 30 are there.
    QTest::newRow("long") << "i=1; while [ $i -le 40 ]; do echo line$i >&2; i=$((i+1)); done; exit 1"
                          << "exit code 1; the last lines of its standard error:\nline11\n"
                          << "line40"
                          << "line10\n";
    QTest::newRow("silent") << "exit 0"
                            << "exit code 0; nothing on its standard error" << QString() << QString();
}

void tst_ProgramEnd::endSaysHowAndWhat()
{
    QFETCH(QString, script);
    QFETCH(QString, how);
    QFETCH(QString, said);
    QFETCH(QString, notSaid);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("program"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script.toUtf8() + "\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    ProgramDriver driver(QStringLiteral("tst_programend"));
    QVERIFY(driver.prepareHome(QStringLiteral("admin"), QStringLiteral("secret")));
    QProcess process;
    QVERIFY(driver.start(process, path));
    QVERIFY(process.waitForFinished(60000));
    const QString end = driver.endOf(process, true);
    QVERIFY2(end.startsWith(how), qPrintable(end));
    if (!said.isEmpty())
        QVERIFY2(end.contains(said), qPrintable(end));
    if (!notSaid.isEmpty())
        QVERIFY2(!end.contains(notSaid), qPrintable(end));
}

QTEST_GUILESS_MAIN(tst_ProgramEnd)
#include "tst_programend.moc"

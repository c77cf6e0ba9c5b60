#include <QProcess>
#include <QCoreApplication>
#include <QTest>

// A host without an application object: the camera plug-in refuses to make objects there and
// says why, instead of handing out a live object whose close never returns.
class tst_HostWithoutApp : public QObject
{
    Q_OBJECT

private slots:
    void createIsRefusedWithAReasonAndTheHostExits();
};

void tst_HostWithoutApp::createIsRefusedWithAReasonAndTheHostExits()
{
    QProcess host;
    host.setProgram(QStringLiteral(HOST_WITHOUT_APP));
    host.setArguments({QStringLiteral(DEVPROTO4_PLUGIN)});
    host.start();
    QVERIFY2(host.waitForStarted(30000), qPrintable(host.errorString()));
    // Generous: the mended plug-in returns at once; the faulty one never does.
    const bool finished = host.waitForFinished(60000);
    if (!finished) {
        host.kill();
        host.waitForFinished(10000);
    }
    QVERIFY2(finished, "the host hung closing a live object made without an application object");
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    const QString log = QString::fromLocal8Bit(host.readAllStandardError());
    QVERIFY2(log.contains(QLatin1String("XDICreate(0) refused")) && log.contains(QLatin1String("QCoreApplication")),
             qPrintable(log));
}

QTEST_GUILESS_MAIN(tst_HostWithoutApp)
#include "tst_hostwithoutapp.moc"

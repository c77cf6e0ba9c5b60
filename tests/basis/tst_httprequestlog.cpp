#include "Basis/Common/HttpRequest.h"

#include <QtNetwork>
#include <QMessageLogContext>
#include <QRegularExpression>
#include <QTest>

// What the request object writes to the log when a device keeps silent: the time-out line must
// say where it went, but never the credentials that some devices take in the query string.
namespace {

QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_lines << QStringLiteral("%1 %2").arg(QLatin1String(context.category ? context.category : ""), message);
    if (type != QtDebugMsg && g_previous)
        g_previous(type, context, message);
}

} // namespace

class tst_HttpRequestLog : public QObject
{
    Q_OBJECT

private slots:
    void timeOutLineLeavesQueryCredentialsOut();
};

void tst_HttpRequestLog::timeOutLineLeavesQueryCredentialsOut()
{
    QTcpServer silent; // accepts, never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T info;
    info.address = QStringLiteral("127.0.0.1");
    info.webPort = silent.serverPort();
    info.loginId = QStringLiteral("operator");
    info.loginPassword = QStringLiteral("Hidden-Pass-1");

    QHttpRequest request(nullptr, 0, 300);
    request.setConnectInfo(&info);
    g_lines.clear();
    g_previous = qInstallMessageHandler(record);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("webfile::open\\(\\): timeout"));
    const bool answered = request.startHttpRequest(QStringLiteral("/cgi-bin/snap.cgi?user=operator&pwd=Hidden-Pass-2"));
    qInstallMessageHandler(g_previous);

    QVERIFY(!answered);
    const QString all = g_lines.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QLatin1String("ruridure.http ")), qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("/cgi-bin/snap.cgi")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("Hidden-Pass")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("pwd=")), qPrintable(all));
}

QTEST_GUILESS_MAIN(tst_HttpRequestLog)
#include "tst_httprequestlog.moc"

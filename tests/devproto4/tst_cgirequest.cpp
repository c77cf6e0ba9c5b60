// The one-shot CGI helper: where the query travels for GET and POST, the headers, the status
// and answer it reports (-1 without one, after a time-out too), logins only after a 401
// (Digest against lighttpd, Basic only with a password), and replies released after use.
#include "CgiRequest.h"
#include "LighttpdPeer.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

// A scripted HTTP server in the test's thread: logs each request whole, answers from a list
// (the last entry repeats); an empty answer is silence.
class ScriptedServer : public QObject
{
public:
    QList<QByteArray> answers;
    // Whole requests, headers and body, in order of arrival over all connections. Its size also
    // picks the next answer, so with two answers listed, a third request gets the second one
    // again.
    QList<QByteArray> requests;

    ScriptedServer()
    {
        // Port 0 lets the system choose a free port. Listening starts here, so url() can be used
        // as soon as the object exists.
        m_server.listen(QHostAddress::LocalHost, 0);
        // These handlers run in the test's own event loop: the server accepts and answers only
        // while a test waits, as in spy.wait().
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                // One buffer per connection, kept alive by the lambda's copy of the pointer, since
                // a request may arrive over several readyRead signals.
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    const int end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    // Stays 0 without a Content-Length header, so a GET is complete at its blank
                    // line.
                    int length = 0;
                    // Splitting at \n leaves a \r on each line, which trimmed() drops:
                    // "Content-Length: 17\r" gives " 17\r" after its first 15 characters, then 17.
                    for (const QByteArray &line : buffer->left(end).split('\n')) {
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toInt();
                    }
                    if (buffer->size() < end + 4 + length)
                        return;
                    // Logged before the answer is chosen, so size() - 1 is this request's own
                    // index: 0 for the first.
                    requests << buffer->left(end + 4 + length);
                    buffer->remove(0, end + 4 + length);
                    const QByteArray answer
                        = answers.isEmpty() ? QByteArray() : answers.value(requests.size() - 1, answers.last());
                    // With no answer the connection stays open, so the client sees neither data
                    // nor a close.
                    if (!answer.isEmpty())
                        socket->write(answer);
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }

private:
    QTcpServer m_server;
};

// The length tells the client where the body ends, as the server does not close the connection. It
// counts zero bytes in the body too.
QByteArray ok(const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Serialises in insertion order as action=set&name=A, which the GET and POST tests compare byte
// for byte.
QUrlQuery query()
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("action"), QStringLiteral("set"));
    q.addQueryItem(QStringLiteral("name"), QStringLiteral("A"));
    return q;
}

} // namespace

class tst_CgiRequest : public QObject
{
    Q_OBJECT

private slots:
    void getQueryInUrlOnly();
    void postQueryInBodyOnly();
    void answerCutAtZeroByte();
    void refusedPortIsMinusOne();
    void silenceTimesOut();
    void basicNeverEmpty();
    void basicWhenAlone();
    void digestAgainstLighttpd();
    void repliesReleased();
    void refusesBadArguments();
};

void tst_CgiRequest::getQueryInUrlOnly()
{
    ScriptedServer server;
    server.answers << ok("res=0");
    QCgiRequest cgi;
    // The spy must exist before the request is sent. The call's return value says only that the
    // request was taken; the signal brings the status (argument 0) and the answer (argument 1).
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    QVERIFY(cgi.SendCgiRequest(server.url("/cgi-bin/a.cgi"), "admin", "pw", query(), QCgiRequest::GET));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toInt(), 200);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("res=0"));
    // value(0) gives an empty array when nothing was logged, so the checks below fail instead of
    // reading past the list.
    const QByteArray request = server.requests.value(0);
    QVERIFY2(request.startsWith("GET /cgi-bin/a.cgi?action=set&name=A HTTP/1.1\r\n"), request.constData());
    QVERIFY(request.contains("\r\nAccept: */*\r\n"));
    QVERIFY(request.contains("\r\nApplication: text/html\r\n"));
    QVERIFY(request.contains("\r\nUser-Agent: ZUD v2 Agent\r\n"));
    QVERIFY(!request.toLower().contains("content-type"));
    QVERIFY(!request.toLower().contains("authorization")); // nothing was asked for
    // Nothing follows the blank line: the GET has no body.
    QVERIFY(request.endsWith("\r\n\r\n"));
}

void tst_CgiRequest::postQueryInBodyOnly()
{
    ScriptedServer server;
    server.answers << ok("done");
    QCgiRequest cgi;
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    QVERIFY(cgi.SendCgiRequest(server.url("/cgi-bin/a.cgi"), "admin", "pw", query(), QCgiRequest::POST));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toInt(), 200);
    const QByteArray request = server.requests.value(0);
    QVERIFY2(request.startsWith("POST /cgi-bin/a.cgi HTTP/1.1\r\n"), request.constData());
    QVERIFY(request.contains("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
    // The body comes right after the blank line and is the query alone, while the request line
    // above carries no "?".
    QVERIFY(request.endsWith("\r\n\r\naction=set&name=A"));
}

void tst_CgiRequest::answerCutAtZeroByte()
{
    ScriptedServer server;
    // The size is given because a plain C string would end at the zero byte, and the server would
    // then send only "before". 6 + 1 + 5 makes 12.
    server.answers << ok(QByteArray("before\0after", 12));
    QCgiRequest cgi;
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    QVERIFY(cgi.SendCgiRequest(server.url("/x"), "a", "b", QUrlQuery(), QCgiRequest::GET));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("before"));
}

void tst_CgiRequest::refusedPortIsMinusOne()
{
    const int port = freePort();
    QCgiRequest cgi;
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    // Still true with nobody listening: the refusal is known only later and comes through the
    // signal.
    QVERIFY(
        cgi.SendCgiRequest(QStringLiteral("http://127.0.0.1:%1/x").arg(port), "a", "b", QUrlQuery(), QCgiRequest::GET));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toInt(), -1);
}

void tst_CgiRequest::silenceTimesOut()
{
    ScriptedServer server; // answers nothing
    QCgiRequest cgi;
    // Far below the 15 s the spy waits, so the request's own limit is what ends it.
    cgi.SetTimeout(500);
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    QVERIFY(cgi.SendCgiRequest(server.url("/x"), "a", "b", QUrlQuery(), QCgiRequest::GET));
    QVERIFY(spy.wait(15000));
    QCOMPARE(spy.at(0).at(0).toInt(), -1);
}

void tst_CgiRequest::basicNeverEmpty()
{
    ScriptedServer server;
    // The only entry, so it repeats: a second attempt with a login would be logged as well and
    // caught by the loop below.
    server.answers << "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cam\"\r\nContent-Length: 0\r\n\r\n";
    QCgiRequest cgi;
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    QVERIFY(cgi.SendCgiRequest(server.url("/x"), "admin", QString(), QUrlQuery(), QCgiRequest::GET));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toInt(), 401);
    for (const QByteArray &request : server.requests)
        QVERIFY(!request.toLower().contains("authorization"));
}

void tst_CgiRequest::basicWhenAlone()
{
    ScriptedServer server;
    server.answers << "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cam\"\r\nContent-Length: 0\r\n\r\n"
                   << ok("in");
    QCgiRequest cgi;
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    QVERIFY(cgi.SendCgiRequest(server.url("/x"), "admin", "pw", QUrlQuery(), QCgiRequest::GET));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toInt(), 200);
    // Exactly one retry. The 401 in between is not reported: the first signal already carries the
    // 200.
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(!server.requests.at(0).toLower().contains("authorization"));
    QVERIFY(server.requests.at(1).contains("Authorization: Basic " + QByteArray("admin:pw").toBase64() + "\r\n"));
}

void tst_CgiRequest::digestAgainstLighttpd()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir().mkpath(dir.filePath("docroot/cgi-bin"));
    QFile page(dir.filePath("docroot/cgi-bin/page.cgi"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("res=0&ok=1");
    // Closed before the server starts, so that the whole page is on disk when it is served.
    page.close();
    LighttpdPeer peer;
    QString error;
    // Without a usable lighttpd the test is skipped on a developer's machine but fails on CI,
    // where a skip could go unnoticed.
    if (!peer.start(QStringLiteral("lighttpd-device.sh"), dir.path(), 1, &error)) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(error));
        QSKIP(qPrintable(error));
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/cgi-bin/page.cgi").arg(peer.port());
    QCgiRequest cgi;
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    QVERIFY(cgi.SendCgiRequest(url, "admin", "secret", QUrlQuery(), QCgiRequest::GET));
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toInt(), 200);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("res=0&ok=1"));
    // A separate object, so that nothing the first one may keep from its login can serve the wrong
    // password.
    QCgiRequest wrong;
    QSignalSpy wrongSpy(&wrong, &QCgiRequest::signalRequestFinished);
    QVERIFY(wrong.SendCgiRequest(url, "admin", "nope", QUrlQuery(), QCgiRequest::GET));
    QVERIFY(wrongSpy.wait(10000));
    QCOMPARE(wrongSpy.at(0).at(0).toInt(), 401);
}

void tst_CgiRequest::repliesReleased()
{
    ScriptedServer server;
    server.answers << ok("a");
    QCgiRequest cgi;
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    // All five are sent before the event loop runs again, so they overlap on one object, and each
    // must still report once.
    for (int i = 0; i < 5; ++i)
        QVERIFY(cgi.SendCgiRequest(server.url("/x"), "a", "b", QUrlQuery(), QCgiRequest::GET));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 5, 10000);
    // Polled, since a reply may be deleted only after its signal. The search is recursive, so it
    // also finds replies held by a child of the object.
    QTRY_COMPARE_WITH_TIMEOUT(cgi.findChildren<QNetworkReply *>().size(), 0, 5000);
}

void tst_CgiRequest::refusesBadArguments()
{
    QCgiRequest cgi;
    QSignalSpy spy(&cgi, &QCgiRequest::signalRequestFinished);
    QVERIFY(!cgi.SendCgiRequest(QString(), "a", "b", QUrlQuery(), QCgiRequest::GET));
    // The address is well formed, so the refusal here is due to the method value.
    QVERIFY(!cgi.SendCgiRequest(QStringLiteral("http://127.0.0.1:1/x"), "a", "b", QUrlQuery(),
                                QCgiRequest::HTTP_METHOD(2)));
    // Gives a signal sent late the time to arrive; without running the event loop a count of 0
    // would prove less.
    QTest::qWait(100);
    QCOMPARE(spy.count(), 0);
}

QTEST_GUILESS_MAIN(tst_CgiRequest)
#include "tst_cgirequest.moc"

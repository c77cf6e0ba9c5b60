/*
 * Drives QHttpRequest against two kinds of peer: a small in-process server that records what it
 * received, and a lighttpd instance for real logins, redirect chains, TLS and large bodies. A
 * network test fills a connection record, hands it to a request, calls startHttpRequest(), then
 * reads the status, the reason and the body. The in-process server runs on the test's own thread,
 * so its answers depend on startHttpRequest() running an event loop until it returns. Expected
 * warnings have to be announced before the call that logs them, and one that never comes fails the
 * test. The lighttpd instance and its temporary folder are shared by the whole run, while
 * cleanup() undoes changes to the TLS defaults and the body limit.
 */
#include "Basis/Common/HttpRequest.h"

#include "LighttpdPeer.h"
#include <QtNetwork>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

// One request as a test server saw it.
struct SeenRequest
{
    QByteArray method;
    QByteArray target;
    QMap<QByteArray, QByteArray> headers; // names in lower case; the last of a repeated name
    QList<QByteArray> headerLines; // every header line as it was sent, in order
    QByteArray body;

    // The values of every line of the header, in the order sent: a repeated header shows twice.
    QList<QByteArray> values(const QByteArray &lowerName) const
    {
        // Reads the raw lines because the headers map keeps only one value per name. The cut is at
        // the first colon, so "Host: cam:8080" yields "cam:8080". The caller passes the name in
        // lower case, since only the line's side is lowered here.
        QList<QByteArray> found;
        for (const QByteArray &line : headerLines) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == lowerName)
                found << line.mid(colon + 1).trimmed();
        }
        return found;
    }
};

// A loopback HTTP server whose answers the test writes by hand, for what a real server cannot
// be made to do: never answer, answer late, redirect anywhere, or show what the client sent.
class CannedHttpServer : public QTcpServer
{
public:
    // What a handler returns for one request. The bytes go to the socket exactly as given, so they
    // must hold the status line, the headers and the body; reply() builds such a block.
    struct Answer
    {
        QByteArray bytes; // empty: never answer
        // Counted from the moment the whole request has been read. With 0 the write still goes
        // through a timer, so it happens on a later turn of the event loop and not inside
        // readFrom().
        int delayMs = 0;
    };
    using Handler = std::function<Answer(const SeenRequest &)>;

    explicit CannedHttpServer(Handler handler)
        : m_handler(std::move(handler))
    {
        // Sockets are taken in a loop until none is pending. Each gets its own readyRead
        // connection, so requests on parallel connections are collected apart from each other.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readFrom(socket); });
                // The socket deletes itself once the client hangs up, which can come before a
                // delayed answer is due; readFrom() guards its write for that case.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // Each line in `headers` must end with "\r\n", because Content-Length is appended straight
    // after it. For example, reply("200 OK", {}, "x") gives "HTTP/1.1 200 OK\r\nContent-Length:
    // 1\r\n\r\nx". The length always comes from the body, so a client on a kept-open connection
    // knows where the answer ends.
    static Answer reply(const QByteArray &statusLine, const QByteArray &headers = {}, const QByteArray &body = {})
    {
        return {"HTTP/1.1 " + statusLine + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
                    + "\r\n\r\n" + body,
                0};
    }

    // Needs a listening server, as the port is known only then. The path is appended as it stands:
    // url("/login") needs its own slash, and url({}) gives the bare address that recordFor()
    // takes.
    QString url(const QString &path) const
    {
        return QStringLiteral("http://%1:%2%3").arg(serverAddress().toString()).arg(serverPort()).arg(path);
    }

    // Whole requests in the order they were completed, over all connections. A request is added
    // before its handler runs, so one that is never answered counts too.
    QList<SeenRequest> seen;

    // Bytes received after the last whole request, on every connection.
    QByteArray leftover() const
    {
        QByteArray bytes;
        for (const QByteArray &buffer : m_buffers)
            bytes += buffer;
        return bytes;
    }

private:
    // Collects bytes per connection and takes out as many whole requests as they hold. A partial
    // request stays in the buffer and is parsed again from its start when more bytes arrive. The
    // body is measured by Content-Length alone.
    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const int headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            SeenRequest request;
            // Splitting at '\n' leaves a '\r' on the lines, which the trimming below removes. "GET
            // /config.txt HTTP/1.1" then splits into the method, the target and the version;
            // value() gives an empty array if a part is absent.
            const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (int i = 1; i < lines.size(); ++i) {
                request.headerLines << lines.at(i).trimmed();
                const int colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                           lines.at(i).mid(colon + 1).trimmed());
            }
            // A request without the header, such as a plain GET, counts as having no body.
            const int length = request.headers.value("content-length", "0").toInt();
            // The 4 is the blank line's "\r\n\r\n". A head of 120 bytes with a length of 11 needs
            // 135 bytes in the buffer; until then nothing is removed and nothing is recorded.
            if (buffer.size() < headEnd + 4 + length)
                return;
            request.body = buffer.mid(headEnd + 4, length);
            // Taken out before the handler runs, so what stays in the buffer is only what came
            // after this request. leftover() relies on that.
            buffer.remove(0, headEnd + 4 + length);
            seen.append(request);

            const Answer answer = m_handler(request);
            // Goes on with the loop instead of leaving it, because the buffer may already hold
            // another request.
            if (answer.bytes.isEmpty())
                continue;
            // A client that timed out may have closed the connection by the time the timer fires,
            // and the socket is then deleted. The QPointer turns null in that case and the answer
            // is dropped. With the server as the timer's context, nothing fires after the server
            // itself is gone.
            QPointer<QTcpSocket> target(socket);
            QTimer::singleShot(answer.delayMs, this, [target, bytes = answer.bytes] {
                if (target)
                    target->write(bytes);
            });
        }
    }

    Handler m_handler;
    // The socket serves only as a key here. An entry outlives its connection, so leftover() also
    // counts bytes from connections that have closed.
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Fills a connection record for a server at `url`.
_CONNECTION_INFO_T recordFor(const QUrl &url, const QString &password = QStringLiteral("secret"))
{
    _CONNECTION_INFO_T info;
    info.address = url.host();
    info.webPort = quint16(url.port(80));
    info.sslPort = quint16(url.port(443));
    info.loginId = QStringLiteral("admin");
    info.loginPassword = password;
    return info;
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds each function from the slot of
// the same name ending in _data. Tests on lighttpd use its port(0) for plain HTTP and port(1) for
// TLS, and start with REQUIRE_LIGHTTPD().
class tst_HttpRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void parseUrl_data();
    void parseUrl();

    void getSendsTheDeviceHeaders();
    void postSendsTheBodyAsAForm_data();
    void postSendsTheBodyAsAForm();
    void ipv6AddressIsBracketed();
    void laterRequestsKeepTheFirstUrlAndTheFifthSendsNothing();
    void silentServerTimesOutWithoutStatus();
    void zeroTimeoutWaitsForALateAnswer();
    void closeDuringTheWaitIsNoAnswer();
    void refusedConnectionHasNoStatus();
    void redirectToAnotherHostGetsNoCredentials();
    void redirectOutOfHttpIsRefused();

    void loginOnEachScheme_data();
    void loginOnEachScheme();
    void basicOverPlainHttpIsWithheld_data();
    void basicOverPlainHttpIsWithheld();
    void notFoundKeepsItsPage();
    void redirectChains_data();
    void redirectChains();
    void redirectOnTheSameDeviceKeepsTheLogin();
    void redirectToTlsListenerGetsNoCredentials();
    void httpsVerifiesTheDeviceCertificate_data();
    void httpsVerifiesTheDeviceCertificate();
    void timedOutReplyCannotEndTheNextRequest();
    void bodyOverTheLimitFails_data();
    void bodyOverTheLimitFails();

private:
    // Holds the settings, the served pages under "docroot" and the test certificate "cert.pem". It
    // is declared before m_lighttpd and so is destroyed after it, which keeps the folder in place
    // for as long as the server object exists.
    QTemporaryDir m_dir;
    LighttpdPeer m_lighttpd;
    bool m_haveLighttpd = false;
    // Filled by start() in initTestCase() and shown as the reason when a lighttpd test is skipped
    // or failed.
    QString m_lighttpdError;
    QSslConfiguration m_defaultSsl;
};

// A macro and not a function, because QFAIL and QSKIP return from the function they stand in;
// inside a helper they would leave only the helper and the test would run on. With CI set to
// "true" a missing server is a failure, so a build machine cannot pass by skipping these tests.
#define REQUIRE_LIGHTTPD() \
    do { \
        if (!m_haveLighttpd) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL(qPrintable(m_lighttpdError)); \
            QSKIP(qPrintable(m_lighttpdError)); \
        } \
    } while (0)

void tst_HttpRequest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Kept before any test adds a certificate, so that cleanup() has an unchanged configuration to
    // go back to.
    m_defaultSsl = QSslConfiguration::defaultConfiguration();
    // The body limit is a setting; the tests' settings live in the temporary folder.
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    // The organization and application names decide which store a QSettings() without arguments
    // opens, here and in the tests.
    QCoreApplication::setApplicationName(QStringLiteral("httprequest"));
    // Has to come before the first QSettings object is made, since setPath() does not affect
    // existing ones. Otherwise the tests would read and write the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    m_haveLighttpd = m_lighttpd.start(QStringLiteral("lighttpd.sh"), m_dir.path(), 2, &m_lighttpdError);
    // A failure here stops the whole run, including the tests that need no lighttpd. Elsewhere the
    // run goes on and only the lighttpd tests are skipped.
    if (!m_haveLighttpd && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_lighttpdError));
}

void tst_HttpRequest::cleanupTestCase()
{
    m_lighttpd.stop();
}

// Qt Test calls this after every data row, also after one that failed and returned early. Without
// it the certificate trusted in one row of httpsVerifiesTheDeviceCertificate() would still be
// trusted in the next, which expects a failed handshake, and a body limit set in one row would
// hold in later ones.
void tst_HttpRequest::cleanup()
{
    QSslConfiguration::setDefaultConfiguration(m_defaultSsl);
    QSettings().remove(QLatin1String(QHttpRequest::kMaxBodyBytesKey));
}

void tst_HttpRequest::parseUrl_data()
{
    QTest::addColumn<QString>("text");
    // The expected return value of ParseUrl(). The other columns are compared in refused rows as
    // well, so they also fix what is left in the result when parsing fails.
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("https");
    QTest::addColumn<bool>("bracketed");
    // The scheme is matched in any case, and the slash that ends a longer path is dropped: "/a/b/"
    // becomes "/a/b". The row below shows that a path of just "/" stays.
    QTest::newRow("https with port and query") << "HTTPS://cam:8443/a/b/?x=1" << true << "cam" << 8443 << "/a/b"
                                               << "x=1" << true << false;
    // The brackets are taken off the host and remembered in a flag, so the colons of the address
    // are not read as the start of a port. A text without a scheme counts as http on port 80.
    QTest::newRow("bracketed ipv6") << "[fe80::1]/" << true << "fe80::1" << 80 << "/" << QString() << false << true;
    QTest::newRow("bracketed ipv6 with port")
        << "http://[::1]:8080/cgi-bin/x.cgi" << true << "::1" << 8080 << "/cgi-bin/x.cgi" << QString() << false << true;
    // Only a colon before the first slash starts a port.
    QTest::newRow("colon after the first slash")
        << "http://cam/a:b" << true << "cam" << 80 << "/a:b" << QString() << false << false;
    QTest::newRow("host only") << "http://10.0.0.5" << true << "10.0.0.5" << 80 << QString() << QString() << false
                               << false;
    // A colon with nothing after it gives port 0 and not the default 80, and parsing still
    // succeeds.
    QTest::newRow("no digits after the colon") << "cam:/x" << true << "cam" << 0 << "/x" << QString() << false << false;
    // 70000 does not fit in 16 bits. The result is 0, not the 4464 that plain truncation would
    // give.
    QTest::newRow("port too large") << "cam:70000/x" << true << "cam" << 0 << "/x" << QString() << false << false;
    // Refused for its empty host, yet the port and the path are filled in all the same.
    QTest::newRow("no host") << "http:///config.txt" << false << QString() << 80 << "/config.txt" << QString() << false
                             << false;
    QTest::newRow("empty") << QString() << false << QString() << 80 << QString() << QString() << false << false;
}

void tst_HttpRequest::parseUrl()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(bool, https);
    QFETCH(bool, bracketed);
    _http_url url;
    QCOMPARE(QHttpRequest::ParseUrl(text, url), ok);
    QCOMPARE(url.strHost, host);
    QCOMPARE(int(url.usPort), port);
    QCOMPARE(url.strPath, path);
    QCOMPARE(url.strQuery, query);
    QCOMPARE(url.bHttps, https);
    QCOMPARE(url.bBracketed, bracketed);
}

void tst_HttpRequest::getSendsTheDeviceHeaders()
{
    CannedHttpServer server([](const SeenRequest &) {
        return CannedHttpServer::reply("200 OK", "Content-Type: text/plain\r\n", "title=Lobby\r\n");
    });
    QVERIFY(server.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T info = recordFor(server.url({}));
    // Flags of 0 make it a GET, and the last argument is the time limit in milliseconds.
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    QVERIFY(request.startHttpRequest(QStringLiteral("/config.txt")));

    int code = 0;
    QString reason;
    QVERIFY(request.GetResponseCode(code, reason));
    QCOMPARE(code, 200);
    QCOMPARE(reason, QStringLiteral("OK"));
    QCOMPARE(request.responseData(), QByteArray("title=Lobby\r\n"));

    QCOMPARE(server.seen.size(), 1);
    const SeenRequest &seen = server.seen.first();
    QCOMPARE(seen.method, QByteArray("GET"));
    QCOMPARE(seen.target, QByteArray("/config.txt"));
    // The server listens on a port the system picked, yet the Host header carries the address
    // alone, with no port.
    QCOMPARE(seen.headers.value("host"), QByteArray("127.0.0.1"));
    QCOMPARE(seen.headers.value("accept"), QByteArray("*/*"));
    QCOMPARE(seen.headers.value("application"), QByteArray("text/html"));
    QCOMPARE(seen.headers.value("user-agent"), QByteArray("Ruridure-HTTP Client"));
    QCOMPARE(seen.headers.value("connection").toLower(), QByteArray("keep-alive"));
    // The record holds a login, but this server never asks for one, so none may be sent.
    QVERIFY(!seen.headers.contains("authorization"));
}

void tst_HttpRequest::postSendsTheBodyAsAForm_data()
{
    QTest::addColumn<QString>("body");
    // The accented letter takes two bytes in UTF-8: the text has 14 characters but 15 bytes, so a
    // length counted in characters would show up in the checks on the length.
    QTest::newRow("form") << QStringLiteral("title=Caf\u00e9&x=1");
    QTest::newRow("empty") << QString();
}

void tst_HttpRequest::postSendsTheBodyAsAForm()
{
    QFETCH(QString, body);
    CannedHttpServer server([](const SeenRequest &) { return CannedHttpServer::reply("200 OK"); });
    QVERIFY(server.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T info = recordFor(server.url({}));
    QHttpRequest request(nullptr, QHttpRequest::HTTP_REQUEST_FLAG_POST, 3000);
    request.setConnectInfo(&info);
    QVERIFY(request.startHttpRequest(QStringLiteral("/cgi-bin/title.cgi"), body));

    QCOMPARE(server.seen.size(), 1);
    const SeenRequest &seen = server.seen.first();
    QCOMPARE(seen.method, QByteArray("POST"));
    QCOMPARE(seen.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(seen.body, body.toUtf8());
    // What the device receives: one length, the body's own, and no byte beyond the body. Qt 5.15
    // itself states "Content-Length: 0" for an empty POST, so the device always gets a length.
    QCOMPARE(seen.values("content-length"), QList<QByteArray>({QByteArray::number(body.toUtf8().size())}));
    // Compared as a list so that a header sent twice fails; the map used above would hide the
    // repetition.
    QCOMPARE(seen.values("content-type"), QList<QByteArray>({"application/x-www-form-urlencoded"}));
    QCOMPARE(server.leftover(), QByteArray());
}

void tst_HttpRequest::ipv6AddressIsBracketed()
{
    CannedHttpServer server([](const SeenRequest &) { return CannedHttpServer::reply("200 OK", {}, "v6"); });
    if (!server.listen(QHostAddress::LocalHostIPv6))
        QSKIP("no IPv6 loopback on this machine");
    // Filled by hand because url() puts no brackets around the address, and an IPv6 host in a URL
    // needs them. The record takes the bare "::1", and the brackets have to be added by the
    // request.
    _CONNECTION_INFO_T info;
    info.address = QStringLiteral("::1");
    info.webPort = server.serverPort();
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    QVERIFY(request.startHttpRequest(QStringLiteral("/")));
    QCOMPARE(request.responseData(), QByteArray("v6"));
    QCOMPARE(server.seen.value(0).headers.value("host"), QByteArray("[::1]"));
}

void tst_HttpRequest::laterRequestsKeepTheFirstUrlAndTheFifthSendsNothing()
{
    CannedHttpServer server([](const SeenRequest &) { return CannedHttpServer::reply("200 OK", {}, "x"); });
    QVERIFY(server.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T info = recordFor(server.url({}));
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    QVERIFY(request.startHttpRequest(QStringLiteral("/first")));
    // With the first request this makes four, the most one object sends. Each of them goes to
    // "/first"; the new path is ignored.
    for (int i = 0; i < 3; ++i)
        QVERIFY(request.startHttpRequest(QStringLiteral("/other")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("request refused: object spent"));
    QVERIFY(!request.startHttpRequest(QStringLiteral("/other")));

    // Runs the event loop a little longer, so that a fifth request sent by mistake would reach the
    // server before the count.
    QTest::qWait(100);
    QCOMPARE(server.seen.size(), 4);
    for (const SeenRequest &seen : qAsConst(server.seen))
        QCOMPARE(seen.target, QByteArray("/first"));
}

void tst_HttpRequest::silentServerTimesOutWithoutStatus()
{
    CannedHttpServer server([](const SeenRequest &) { return CannedHttpServer::Answer(); });
    QVERIFY(server.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T info = recordFor(server.url({}));
    QHttpRequest request(nullptr, 0, 300);
    request.setConnectInfo(&info);

    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("webfile::open\\(\\): timeout"));
    QVERIFY(!request.startHttpRequest(QStringLiteral("/config.txt")));
    QVERIFY(clock.elapsed() >= 250); // a coarse timer may fire a little early
    QCOMPARE(server.seen.size(), 1);

    // Starts at a value other than the expected 0, so the check below shows that GetResponseCode()
    // really writes the code even when it returns false.
    int code = -1;
    QString reason = QStringLiteral("untouched");
    QVERIFY(!request.GetResponseCode(code, reason));
    QCOMPARE(code, 0);
    QVERIFY(request.responseData().isEmpty());
}

void tst_HttpRequest::zeroTimeoutWaitsForALateAnswer()
{
    CannedHttpServer server([](const SeenRequest &) {
        CannedHttpServer::Answer answer = CannedHttpServer::reply("200 OK", {}, "late");
        // If a limit of 0 were taken as zero milliseconds, the request would give up well before
        // this answer. It has to mean no limit.
        answer.delayMs = 600;
        return answer;
    });
    QVERIFY(server.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T info = recordFor(server.url({}));
    QHttpRequest request(nullptr, 0, 0);
    request.setConnectInfo(&info);
    QVERIFY(request.startHttpRequest(QStringLiteral("/slow")));
    QCOMPARE(request.responseData(), QByteArray("late"));
}

void tst_HttpRequest::closeDuringTheWaitIsNoAnswer()
{
    CannedHttpServer server([](const SeenRequest &) { return CannedHttpServer::Answer(); });
    QVERIFY(server.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T info = recordFor(server.url({}));
    QHttpRequest request(nullptr, 0, 5000);
    request.setConnectInfo(&info);
    // Armed beforehand, because startHttpRequest() does not return while it waits; the timer fires
    // inside its event loop. At 100 ms of a 5000 ms limit, the close and not the timeout ends the
    // wait.
    QTimer::singleShot(100, &request, &QHttpRequest::close);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("closed before an answer"));
    QVERIFY(!request.startHttpRequest(QStringLiteral("/config.txt")));
    int code = -1;
    QString reason;
    QVERIFY(!request.GetResponseCode(code, reason));
    QCOMPARE(code, 0);
}

void tst_HttpRequest::refusedConnectionHasNoStatus()
{
    _CONNECTION_INFO_T info;
    info.address = QStringLiteral("127.0.0.1");
    // Nothing is expected to listen on this port, so the connection is refused at once and there
    // is never a status to report.
    info.webPort = quint16(freePort());
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("replyerror ConnectionRefusedError"));
    QVERIFY(!request.startHttpRequest(QStringLiteral("/config.txt")));
    int code = -1;
    QString reason;
    QVERIFY(!request.GetResponseCode(code, reason));
    QCOMPARE(code, 0);
}

// A device that sends its client elsewhere must not collect the login meant for the device.
void tst_HttpRequest::redirectToAnotherHostGetsNoCredentials()
{
    // Asks for a Basic login and answers 200 only if it gets one. A leaked login would therefore
    // show as a 200 in the test as well as in the recorded headers.
    CannedHttpServer elsewhere([](const SeenRequest &seen) {
        if (seen.headers.contains("authorization"))
            return CannedHttpServer::reply("200 OK", {}, "got them");
        return CannedHttpServer::reply("401 Unauthorized", "WWW-Authenticate: Basic realm=\"device\"\r\n");
    });
    // A second loopback address makes the redirect lead to a different host, not just to another
    // port. Not every system has it set up.
    if (!elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.2"))))
        QSKIP("127.0.0.2 is not a loopback address here");
    CannedHttpServer device([&elsewhere](const SeenRequest &) {
        return CannedHttpServer::reply("302 Found", "Location: " + elsewhere.url("/login").toLatin1() + "\r\n");
    });
    QVERIFY(device.listen(QHostAddress::LocalHost));

    _CONNECTION_INFO_T info = recordFor(device.url({}));
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("credentials withheld"));
    // True even though the login fails: a 401 is an answer, and false is kept for requests that
    // got none or were refused.
    QVERIFY(request.startHttpRequest(QStringLiteral("/config.txt")));
    int code = 0;
    QString reason;
    QVERIFY(request.GetResponseCode(code, reason));
    QCOMPARE(code, 401);

    // Gives a late retry that carries the login time to arrive before the recorded requests are
    // checked.
    QTest::qWait(100);
    QVERIFY(!elsewhere.seen.isEmpty());
    for (const SeenRequest &seen : qAsConst(elsewhere.seen)) {
        QVERIFY(!seen.headers.contains("authorization"));
        // The Host header names the redirect's target and not the device first asked.
        QCOMPARE(seen.headers.value("host"), QByteArray("127.0.0.2"));
    }
}

void tst_HttpRequest::redirectOutOfHttpIsRefused()
{
    CannedHttpServer device(
        [](const SeenRequest &) { return CannedHttpServer::reply("302 Found", "Location: file:///etc/passwd\r\n"); });
    QVERIFY(device.listen(QHostAddress::LocalHost));
    _CONNECTION_INFO_T info = recordFor(device.url({}));
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("redirect to file:///etc/passwd refused"));
    QVERIFY(!request.startHttpRequest(QStringLiteral("/config.txt")));
    // Neither the redirect's own answer nor the contents of the local file may appear as the
    // response.
    QVERIFY(request.responseData().isEmpty());
}

void tst_HttpRequest::loginOnEachScheme_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("code");
    const char *paths[] = {"/basic/ok.html", "/digest/ok.html", "/digest-either/ok.html"};
    for (const char *path : paths) {
        QTest::addRow("%s right", path) << path << "secret" << 3000 << 200;
        QTest::addRow("%s wrong", path) << path << "guess" << 3000 << 401;
        // Without a time limit nothing else would end the wait, so a client that kept answering
        // the repeated challenge would hang here. The refused login itself has to end the request.
        QTest::addRow("%s wrong, no time limit", path) << path << "guess" << 0 << 401;
    }
    // Qt 5.15 answers Digest with MD5 only: a device that offers nothing but SHA-256 refuses the
    // login, and that must read as refused, never as success.
    QTest::newRow("sha-256 only") << "/digest-sha256/ok.html"
                                  << "secret" << 3000 << 401;
}

void tst_HttpRequest::loginOnEachScheme()
{
    REQUIRE_LIGHTTPD();
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFETCH(int, timeout);
    QFETCH(int, code);
    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))), password);
    QHttpRequest request(nullptr, 0, quint64(timeout));
    request.setConnectInfo(&info);
    QVERIFY(request.startHttpRequest(path));
    int got = 0;
    QString reason;
    QVERIFY(request.GetResponseCode(got, reason));
    QCOMPARE(got, code);
    // The served page names its own path: "/basic/ok.html" holds "ok basic/ok.html" and a line
    // end. This shows that the right page came back, not just any 200.
    if (code == 200)
        QCOMPARE(request.responseData(), "ok " + path.mid(1).toUtf8() + "\n");
}

void tst_HttpRequest::basicOverPlainHttpIsWithheld_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("noPlainBasic");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withheld");
    // The right account, never sent: the 401 stands, and the request says it came of the withholding.
    QTest::newRow("basic, withheld") << "/basic/ok.html"
                                     << "secret" << true << 401 << true;
    QTest::newRow("basic, allowed") << "/basic/ok.html"
                                    << "secret" << false << 200 << false;
    QTest::newRow("digest, taken") << "/digest/ok.html"
                                   << "secret" << true << 200 << false;
    // A Digest login the device refused is a refusal.
    QTest::newRow("digest, refused") << "/digest/ok.html"
                                     << "guess" << true << 401 << false;
}

void tst_HttpRequest::basicOverPlainHttpIsWithheld()
{
    REQUIRE_LIGHTTPD();
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFETCH(bool, noPlainBasic);
    QFETCH(int, code);
    QFETCH(bool, withheld);
    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))), password);
    QHttpRequest request(nullptr, noPlainBasic ? QHttpRequest::HTTP_REQUEST_FLAG_NO_PLAIN_BASIC : 0ull, 3000);
    request.setConnectInfo(&info);
    if (withheld)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("credentials withheld from .* \\(Basic without TLS\\)"));
    QVERIFY(request.startHttpRequest(path));
    int got = 0;
    QString reason;
    QVERIFY(request.GetResponseCode(got, reason));
    QCOMPARE(got, code);
    // This is what tells the two kinds of 401 apart: a login held back by the flag, and one that
    // was sent and refused.
    QCOMPARE(request.plainBasicWithheld(), withheld);
}

void tst_HttpRequest::notFoundKeepsItsPage()
{
    REQUIRE_LIGHTTPD();
    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))));
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    QVERIFY(request.startHttpRequest(QStringLiteral("/cgi-bin/missing.cgi")));
    int code = 0;
    QString reason;
    QVERIFY(request.GetResponseCode(code, reason));
    QCOMPARE(code, 404);
    QCOMPARE(reason, QStringLiteral("Not Found"));
    // An error page is still a response body, so it has to be readable after a 404. On failure the
    // check prints the page it got.
    QVERIFY2(request.responseData().contains("404"), request.responseData().constData());
}

void tst_HttpRequest::redirectChains_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("answered");
    // Redirects use up the same allowance as repeated calls. Three of them make four requests,
    // which is the limit; a fourth redirect would need a fifth request, and that is refused.
    QTest::newRow("three redirects") << "/hop/3" << true;
    QTest::newRow("four redirects") << "/hop/4" << false;
}

void tst_HttpRequest::redirectChains()
{
    REQUIRE_LIGHTTPD();
    QFETCH(QString, path);
    QFETCH(bool, answered);
    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))));
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    if (!answered)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("request refused: object spent"));
    QCOMPARE(request.startHttpRequest(path), answered);
    int code = 0;
    QString reason;
    // The refused chain still has a status, because the last redirect was answered: 302 stays
    // readable although startHttpRequest() returned false.
    QVERIFY(request.GetResponseCode(code, reason));
    if (answered) {
        QCOMPARE(code, 200);
        QCOMPARE(request.responseData(), QByteArray("ok ok.html\n"));
    } else {
        QCOMPARE(code, 302);
    }
}

void tst_HttpRequest::redirectOnTheSameDeviceKeepsTheLogin()
{
    REQUIRE_LIGHTTPD();
    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))));
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    // The redirect stays on the same address, port and scheme, so the login may be used at the new
    // path. A 401 here would mean the rule on withholding was applied too widely.
    QVERIFY(request.startHttpRequest(QStringLiteral("/to-basic")));
    int code = 0;
    QString reason;
    QVERIFY(request.GetResponseCode(code, reason));
    QCOMPARE(code, 200);
    QCOMPARE(request.responseData(), QByteArray("ok basic/ok.html\n"));
}

// Another port and scheme on the same address may be another service: it gets no login either.
void tst_HttpRequest::redirectToTlsListenerGetsNoCredentials()
{
    REQUIRE_LIGHTTPD();
    // The certificate is trusted first so that the handshake succeeds. Otherwise the request would
    // fail before the listener could ask for a login, and the test would show nothing about
    // credentials.
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    QVERIFY(trusted.addCaCertificates(m_dir.filePath(QStringLiteral("cert.pem"))));
    QSslConfiguration::setDefaultConfiguration(trusted);

    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))));
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("credentials withheld from https://127.0.0.1"));
    QVERIFY(request.startHttpRequest(QStringLiteral("/to-tls-basic")));
    int code = 0;
    QString reason;
    QVERIFY(request.GetResponseCode(code, reason));
    QCOMPARE(code, 401);
}

void tst_HttpRequest::httpsVerifiesTheDeviceCertificate_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::newRow("trusted test certificate") << true;
    QTest::newRow("unknown certificate") << false;
}

void tst_HttpRequest::httpsVerifiesTheDeviceCertificate()
{
    REQUIRE_LIGHTTPD();
    QFETCH(bool, trusted);
    if (trusted) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        QVERIFY(ssl.addCaCertificates(m_dir.filePath(QStringLiteral("cert.pem"))));
        QSslConfiguration::setDefaultConfiguration(ssl);
    }
    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))));
    // recordFor() put the plain HTTP port into both fields; with TLS switched on, the request
    // needs the TLS listener's port.
    info.sslPort = quint16(m_lighttpd.port(1));
    info.enableSsl = true;
    QHttpRequest request(nullptr, 0, 3000);
    request.setConnectInfo(&info);
    if (!trusted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("replyerror SslHandshakeFailedError"));
    // A failed handshake counts as no answer at all: the call returns false and the code is 0, not
    // an HTTP error.
    QCOMPARE(request.startHttpRequest(QStringLiteral("/basic/ok.html")), trusted);
    int code = -1;
    QString reason;
    QCOMPARE(request.GetResponseCode(code, reason), trusted);
    QCOMPARE(code, trusted ? 200 : 0);
    if (trusted)
        QCOMPARE(request.responseData(), QByteArray("ok basic/ok.html\n"));
}

// The first request gives up before its slow page answers; the second, on the same object, gets a
// page that sends its status at once and the rest of its body 2 s later. The first page's late
// answer arrives in between: it must neither end the second wait nor pass a half body as the answer.
void tst_HttpRequest::timedOutReplyCannotEndTheNextRequest()
{
    REQUIRE_LIGHTTPD();
    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))));
    // Shorter than the page takes to answer, so the first request is certain to time out.
    QHttpRequest request(nullptr, QHttpRequest::HTTP_REQUEST_FLAG_POST, 500);
    request.setConnectInfo(&info);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("webfile::open\\(\\): timeout"));
    QVERIFY(!request.startHttpRequest(QStringLiteral("/cgi-bin/slow.cgi"), QStringLiteral("slow")));
    int code = -1;
    QString reason;
    QVERIFY(!request.GetResponseCode(code, reason));
    QCOMPARE(code, 0);
    QVERIFY(request.responseData().isEmpty());

    // Long enough that the time limit cannot end the second wait. If it ends early, the leftover
    // answer to the first request did it.
    request.setTimeout(30000);
    QVERIFY(request.startHttpRequest(QStringLiteral("/cgi-bin/slow.cgi"), QStringLiteral("second")));
    QVERIFY(request.GetResponseCode(code, reason));
    QCOMPARE(code, 200);
    // Both lines must be there. Only the first would mean the wait ended on a body still being
    // received.
    QCOMPARE(request.responseData(), QByteArray("answer second begins\nanswer second ends\n"));
}

void tst_HttpRequest::bodyOverTheLimitFails_data()
{
    QTest::addColumn<qint64>("setting"); // 0: not set
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("answered");
    const qint64 mib16 = 16 * 1024 * 1024;
    // The limit is inclusive: 16777216 bytes pass and 16777217 fail. The rows with a set limit
    // check the same edge at 1000 and 1001.
    QTest::newRow("16 MiB by default") << qint64(0) << mib16 << true;
    QTest::newRow("a byte over 16 MiB by default") << qint64(0) << mib16 + 1 << false;
    QTest::newRow("at the limit set") << qint64(1000) << qint64(1000) << true;
    QTest::newRow("a byte over the limit set") << qint64(1000) << qint64(1001) << false;
    QTest::newRow("far over the limit set") << qint64(1000) << qint64(4 * 1024 * 1024) << false;
    // A negative limit is ignored rather than taken as "nothing allowed" or "no limit", so 4 MiB
    // passes under the default of 16 MiB.
    QTest::newRow("an unusable setting keeps the default") << qint64(-5) << qint64(4 * 1024 * 1024) << true;
}

void tst_HttpRequest::bodyOverTheLimitFails()
{
    REQUIRE_LIGHTTPD();
    QFETCH(qint64, setting);
    QFETCH(qint64, size);
    QFETCH(bool, answered);
    // Written before the request is made. The 0 rows leave the key out altogether, which is the
    // only way to see the default at work.
    if (setting != 0)
        QSettings().setValue(QLatin1String(QHttpRequest::kMaxBodyBytesKey), setting);

    const QString name = QStringLiteral("/body-%1.bin").arg(size);
    QFile page(m_dir.filePath(QStringLiteral("docroot") + name));
    QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray content(int(size), 'b');
    // Marking both ends lets the comparison catch a body that lost its start or its end, or was
    // shifted, even if its length is right. The sizes in the table are all large enough for both
    // writes.
    content[0] = 'a';
    content[int(size) - 1] = 'z';
    QCOMPARE(page.write(content), size);
    // Closing flushes the data to disk; before that the server could serve a shorter page.
    page.close();

    _CONNECTION_INFO_T info = recordFor(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_lighttpd.port(0))));
    // A generous limit, so that the size of the body and not the time it takes decides the
    // outcome.
    QHttpRequest request(nullptr, 0, 60000);
    request.setConnectInfo(&info);
    if (!answered)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("webfile::open\\(\\): body larger than"));
    QCOMPARE(request.startHttpRequest(name), answered);
    int code = -1;
    QString reason;
    QCOMPARE(request.GetResponseCode(code, reason), answered);
    // A body over the limit leaves no status either, although the server did send one; the caller
    // sees the same as after a timeout.
    QCOMPARE(code, answered ? 200 : 0);
    if (answered)
        QVERIFY(request.responseData() == content);
    else
        QVERIFY(request.responseData().isEmpty());
    // Not reached if a check above failed. The page then stays until the temporary folder is
    // removed at the end of the run.
    QFile::remove(page.fileName());
}

// Creates a QCoreApplication without a GUI, which is enough for the sockets and timers used here.
// The include after it brings in the generated code for the Q_OBJECT class, needed because that
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_HttpRequest)
#include "tst_httprequest.moc"

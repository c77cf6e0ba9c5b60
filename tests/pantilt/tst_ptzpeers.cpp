// The CGI controller over TLS (openssl s_server) and through an HTTP proxy (tinyproxy with
// BasicAuth), with the recording listener of tests/peers as the device behind the proxy.
#include "LighttpdPeer.h"
#include "PeerProcess.h"
#include "TestCertificates.h"

#include "pantilt/QHttpProxyClient.h"
#include "pantilt/QPanTiltV2.h"
#include "pantilt/SslClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Finds out whether a peer is ready by connecting to its port, since the peers used here need not
// print anything. The peer sees the successful probe as a real connection that closes at once.
// Gives false if the process does not start within 5 s, ends early, or does not listen within 15
// s.
bool waitListening(int port, QProcess &process)
{
    if (!process.waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(15000);
    // Checking the process state ends the wait as soon as the peer exits, so a missing tool or bad
    // argument does not cost the full 15 s.
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (probe.waitForConnected(200))
            return true;
        // qWait runs the event loop, which lets QProcess notice that the peer has ended; a plain
        // sleep would leave state() at Running.
        QTest::qWait(100);
    }
    return false;
}

// A record for a plain device on this machine. Tests change single fields afterwards: protocol 999
// for TLS, the proxy fields, the channel or the password.
_PTZ_CONNECT_PARAM deviceRecord(int port)
{
    _PTZ_CONNECT_PARAM param;
    param.strAddress = QStringLiteral("127.0.0.1");
    param.nPort = port;
    param.strUser = QStringLiteral("admin");
    param.strPassword = QStringLiteral("secret");
    param.bPtzEnabled = true;
    param.nConnectTimeout = 5000;
    return param;
}

// Gives an empty array when the file cannot be opened, so the polling checks below can start
// before the peer has written it.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_PtzPeers : public QObject
{
    Q_OBJECT

private slots:
    void proxyRequestText();
    void tlsNeedsTrustedCertificate();
    void throughProxy();
    void lighttpdAnswers();
    void sslClientPort();
    void sslClientAsksAboutEachCertificate();
};

// Needs no network: Init fixes the text that request() returns, and ProcessRecv judges a reply
// handed to it as bytes.
void tst_PtzPeers::proxyRequestText()
{
    QHttpProxyClient proxy;
    proxy.Init("camera", 80, "proxy", 3128, "u", "p");
    // The CONNECT line names the device, camera:80, and not the proxy. The user and password given
    // to Init go in the Basic header as user, colon, password in Base64.
    const QByteArray expected = "CONNECT camera:80 HTTP/1.0\r\nUser-Agent: Ruridure-HTTP Proxy/1.0\r\n"
                                "Proxy-Connection: Keep-Alive\r\nContent-Length: 0\r\nPragma: no-cache\r\n"
                                "Proxy-Authorization: Basic dTpw\r\n\r\n";
    QCOMPARE(proxy.request(), expected);
    // Init takes its values together or not at all: with the port refused, the new host "other"
    // and port 81 are dropped too and the text still names camera:80.
    proxy.Init("other", 81, "proxy", 0, "u", "p"); // a zero port changes nothing
    QCOMPARE(proxy.request(), expected);
    // 256 characters is one above the limit, and the other arguments are valid, so the length
    // alone causes the refusal.
    proxy.Init(QByteArray(256, 'h').constData(), 81, "proxy", 3128, "u", "p"); // nor a host above 255 bytes
    QCOMPARE(proxy.request(), expected);
    const QByteArray refused = "HTTP/1.0 407 Proxy Authentication Required\r\n\r\n";
    // A 407 reply gives -1 and a 200 reply gives 0.
    QCOMPARE(proxy.ProcessRecv(refused.constData(), refused.size()), -1);
    const QByteArray accepted = "HTTP/1.0 200 Connection established\r\n\r\n";
    QCOMPARE(proxy.ProcessRecv(accepted.constData(), accepted.size()), 0);
}

void tst_PtzPeers::tlsNeedsTrustedCertificate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    const QString caKey = dir.filePath(QStringLiteral("ca.key")), caCert = dir.filePath(QStringLiteral("ca.pem"));
    const QString key = dir.filePath(QStringLiteral("server.key")), cert = dir.filePath(QStringLiteral("server.pem"));
    QVERIFY2(TestCertificates::makeSelfSigned(QStringLiteral("/CN=PTZ test authority"), caKey, caCert, &error),
             qPrintable(error));
    QVERIFY2(TestCertificates::makeSignedFor(QStringLiteral("127.0.0.1"), caCert, caKey, key, cert, &error),
             qPrintable(error));

    const int port = freePort();
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    // -www answers every GET with a status page, so a reply shows the request was decrypted.
    server.start(QStringLiteral("openssl"),
                 {QStringLiteral("s_server"), QStringLiteral("-accept"), QStringLiteral("127.0.0.1:%1").arg(port),
                  QStringLiteral("-cert"), cert, QStringLiteral("-key"), key, QStringLiteral("-www")});
    QVERIFY(waitListening(port, server));

    _PTZ_CONNECT_PARAM param = deviceRecord(port);
    // The other tests in this class leave the protocol at its default; this value makes the
    // controller speak TLS to the same kind of address.
    param.nProtocol = 999;
    {
        // The platform does not know the test authority: no connection, whatever the wait gave.
        QPanTiltV2 ptz;
        QVERIFY(!ptz.Connect(param, false));
        QVERIFY(!ptz.IsConnected());
    }

    // The default TLS configuration belongs to the whole process, so the original is kept here to
    // be put back after the trusted connection.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusted = original;
    trusted.addCaCertificates(caCert);
    QSslConfiguration::setDefaultConfiguration(trusted);
    // Created after the default was changed, because a Qt TLS socket takes its configuration when
    // it is constructed. The controller of the block above could not be reused for this.
    QPanTiltV2 ptz;
    // Both spies must exist before Connect, since the signals are emitted during the handshake.
    QSignalSpy cipher(&ptz, &QPanTiltV2::cipherChanged);
    QSignalSpy chain(&ptz, &QPanTiltV2::certificateChainChanged);
    QVERIFY(ptz.Connect(param, false));
    QCOMPARE(cipher.count(), 1);
    QCOMPARE(chain.count(), 1);
    QVERIFY(!ptz.cipher().isEmpty());
    _EnumPtzAction up = PTZ_TILT_UP;
    QCOMPARE(ptz.DoPtzControl(up, 0), 0);
    QCOMPARE(ptz.replyStatus(), 200);
    // Both speeds are 0 because this test sets none. The action itself becomes the last parameter,
    // move=up.
    QVERIFY(ptz.lastRequest().startsWith(QLatin1String("GET /ptz/control.php?ch=1&pspd=0&tspd=0&move=up HTTP/1.1")));
    QSslConfiguration::setDefaultConfiguration(original);
    ptz.Disconnect();
    stopPeer(server);
}

// Runs the same record twice through a proxy that wants a login, first with a wrong password and
// then with the right one. The device and the proxy are separate processes, so what they saw is
// read from their files.
void tst_PtzPeers::throughProxy()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess device;
    QByteArray out;
    int devicePort = 0;
    QString error;
    QVERIFY2(startPythonPeer(
                 device, QStringLiteral("recording_http.py"), {dir.path()},
                 [&] {
                     // Output may arrive in pieces, so it is gathered across calls until the whole
                     // line is there.
                     out += device.readAllStandardOutput();
                     // Without waiting for the line end, "listening 40" could be read as port 40
                     // when the full line is "listening 40123".
                     if (!out.startsWith("listening ") || !out.contains('\n'))
                         return false;
                     // "listening " is 10 characters long, so "listening 40123" followed by a line
                     // end gives 40123. Text that is not a number gives 0, which counts as not
                     // ready. Further output in the same read would also make the conversion fail.
                     devicePort = out.mid(10).trimmed().toInt();
                     return devicePort > 0;
                 },
                 &error),
             qPrintable(error));

    const int proxyPort = freePort();
    const QString proxyDir = dir.filePath(QStringLiteral("proxy"));
    QProcess proxy;
    proxy.setProcessChannelMode(QProcess::MergedChannels);
    proxy.start(QStringLiteral(TEST_PEERS_DIR "/tinyproxy.sh"),
                {proxyDir, QString::number(proxyPort), QStringLiteral("u"), QStringLiteral("p")});
    QVERIFY(proxy.waitForStarted(5000));
    if (!waitListening(proxyPort, proxy)) {
        // Exit code 3 is taken to mean that the proxy program is missing. That skips the test on a
        // developer's machine, but with CI set to "true" it is a failure, so the test cannot drop
        // out there unnoticed.
        if (proxy.exitCode() == 3 && qgetenv("CI") != "true")
            QSKIP("tinyproxy is not installed");
        QFAIL(qPrintable(QString::fromLocal8Bit(proxy.readAll())));
    }

    _PTZ_CONNECT_PARAM param = deviceRecord(devicePort);
    param.strProxyAddress = QStringLiteral("127.0.0.1");
    param.nProxyPort = proxyPort;
    param.strProxyUser = QStringLiteral("u");
    param.strProxyPassword = QStringLiteral("wrong");
    {
        // The 407 is read as it comes, not after the 5 s wait.
        QPanTiltV2 ptz;
        // The record allows 5000 ms to connect. Ending below 4000 ms shows that the refusal itself
        // stopped the attempt and not the timeout.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!ptz.Connect(param, false));
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
    }

    param.strProxyPassword = QStringLiteral("p");
    QPanTiltV2 ptz;
    QVERIFY(ptz.Connect(param, false));
    _EnumPtzAction preset = PTZ_PRESET_GOTO;
    // The second argument is the preset number and appears in the request as preset=3.
    QCOMPARE(ptz.DoPtzControl(preset, 3), 0);
    QCOMPARE(ptz.replyStatus(), 200);
    // The device runs in another process and may write its file after the reply has been read, so
    // the file is polled.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(dir.filePath(QStringLiteral("conn-1.bin")))
                                 .startsWith("GET /ptz/control.php?ch=1&preset=3 HTTP/1.1\r\n"),
                             10000);
    // The device's file shows that the request arrived; this line shows that it came by way of the
    // proxy, which a direct connection would not leave in the log.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(proxyDir + QStringLiteral("/tinyproxy.log"))
                                 .contains(QStringLiteral("CONNECT 127.0.0.1:%1").arg(devicePort).toLatin1()),
                             10000);
    ptz.Disconnect();
    stopPeer(proxy);
    stopPeer(device);
}

void tst_PtzPeers::lighttpdAnswers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LighttpdPeer server;
    QString error;
    if (!server.start(QStringLiteral("lighttpd.sh"), dir.path(), 2, &error)) {
        // An empty error text stands for a server that is not installed. A start that failed with
        // a message fails the test everywhere.
        if (qgetenv("CI") != "true" && error.isEmpty())
            QSKIP("lighttpd is not installed");
        QFAIL(qPrintable(error));
    }
    QPanTiltV2 ptz;
    _PTZ_CONNECT_PARAM param = deviceRecord(server.port(0));
    // A channel other than 1 shows that the number in the record reaches the request as ch=2.
    param.nChannel = 2;
    QVERIFY(ptz.Connect(param, false));
    const int actions[] = {PTZ_TILT_UP, PTZ_STOP, PTZ_ZOOM_TELE};
    for (int action : actions) {
        _EnumPtzAction a = _EnumPtzAction(action);
        QCOMPARE(ptz.DoPtzControl(a, 0), 0);
        QCOMPARE(ptz.replyStatus(), 200);
    }
    const QString log = dir.filePath(QStringLiteral("access.log"));
    // The wait is for the last of the three requests; once it is logged the two earlier ones are
    // there too and can be checked without polling.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("GET /ptz/control.php?ch=2&zoom=tele&zspd=4 HTTP/1.1"), 10000);
    QVERIFY(readFile(log).contains("GET /ptz/control.php?ch=2&pspd=0&tspd=0&move=up HTTP/1.1"));
    QVERIFY(readFile(log).contains("GET /ptz/control.php?ch=2&move=stop HTTP/1.1"));

    // lighttpd holds back the 401 of a failed login on a kept-alive connection by about 1 s, the
    // controller's whole quiet wait: either the refusal is read, or the request fails and its
    // connection is closed. Never a success.
    QPanTiltV2 wrong;
    param.strPassword = QStringLiteral("wrong");
    QVERIFY(wrong.Connect(param, false));
    _EnumPtzAction up = PTZ_TILT_UP;
    const int result = wrong.DoPtzControl(up, 0);
    // A result of 0 means that a reply was read, not that the device obeyed; the status tells the
    // two apart.
    if (result == 0)
        QCOMPARE(wrong.replyStatus(), 401);
    else
        QVERIFY(!wrong.IsConnected());
    // Holds for both outcomes above and shows that the wrong password really reached the server.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(dir.filePath(QStringLiteral("error.log"))).contains("password doesn't match"),
                             10000);
}

// Covers the client without a connection: its starting values, and setPort, which ignores text
// that is not a number and signals just real changes.
void tst_PtzPeers::sslClientPort()
{
    SslClient client;
    QCOMPARE(client.hostName(), QStringLiteral("localhost"));
    QCOMPARE(client.cipher(), QStringLiteral("<none>"));
    QSignalSpy port(&client, &SslClient::portChanged);
    client.setPort(QStringLiteral("abc"));
    QCOMPARE(port.count(), 0);
    client.setPort(QStringLiteral("8443"));
    client.setPort(QStringLiteral("8443"));
    // Three calls give one signal: "abc" was refused and the second "8443" changed nothing.
    QCOMPARE(port.count(), 1);
    QCOMPARE(client.port(), QStringLiteral("8443"));
    // With no session open the data goes nowhere, and the response stays empty.
    client.sendData(QStringLiteral("nothing to send it on"));
    QVERIFY(client.response().isEmpty());
}

void tst_PtzPeers::sslClientAsksAboutEachCertificate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QProcess servers[2];
    int ports[2];
    for (int i = 0; i < 2; ++i) {
        const QString key = dir.filePath(QStringLiteral("s%1.key").arg(i));
        const QString cert = dir.filePath(QStringLiteral("s%1.pem").arg(i));
        // Both certificates carry the same name and differ in key, so accepting the first cannot
        // be mistaken for knowing the second.
        QVERIFY2(TestCertificates::makeSelfSigned(QStringLiteral("/CN=127.0.0.1"), key, cert, &error),
                 qPrintable(error));
        ports[i] = freePort();
        servers[i].setProcessChannelMode(QProcess::MergedChannels);
        // Started without -www, s_server prints the data it decrypts to its output, which is where
        // the test later looks for the text it sent.
        servers[i].start(QStringLiteral("openssl"),
                         {QStringLiteral("s_server"), QStringLiteral("-accept"),
                          QStringLiteral("127.0.0.1:%1").arg(ports[i]), QStringLiteral("-cert"), cert,
                          QStringLiteral("-key"), key});
        QVERIFY(waitListening(ports[i], servers[i]));
    }

    SslClient client;
    SslErrorControl *control = client.sslErrorControl();
    bool choose_ignore = false;
    int asked = 0;
    QString message;
    // The signal comes when the question is shown and again when it is hidden. Counting just the
    // first keeps one question at one, and the handler reads choose_ignore at that moment, so the
    // flag must be set before secureConnect.
    connect(control, &SslErrorControl::visibleChanged, this, [&] {
        if (!control->visible())
            return;
        ++asked;
        message = control->message();
        // The answer is posted to the event loop, so the control is not told to hide while it is
        // still emitting the signal that it became visible.
        QTimer::singleShot(0, control, choose_ignore ? &SslErrorControl::ignore : &SslErrorControl::cancel);
    });
    QSignalSpy cipher(&client, &SslClient::cipherChanged);
    client.setHostName(QStringLiteral("127.0.0.1"));
    client.setPort(QString::number(ports[0]));

    // Cancel: the handshake fails and the cipher goes back to "<none>".
    client.secureConnect();
    QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(cipher.count() >= 1, 15000);
    QVERIFY(!message.isEmpty());
    QCOMPARE(client.cipher(), QStringLiteral("<none>"));
    QVERIFY(!client.sessionActive());

    // Ignore: exactly these errors, and the session opens.
    choose_ignore = true;
    client.secureConnect();
    QTRY_COMPARE_WITH_TIMEOUT(asked, 2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sessionActive(), 15000);
    QVERIFY(client.cipher() != QStringLiteral("<none>"));
    client.sendData(QStringLiteral("hello device"));
    QByteArray seen;
    // readAll empties the buffer, so the pieces are added up across polls; otherwise text split
    // between two reads would not be found.
    QTRY_VERIFY_WITH_TIMEOUT((seen += servers[0].readAll()).contains("hello device"), 15000);

    // Nothing is remembered: another server with another certificate is asked about again.
    SslClient second;
    SslErrorControl *secondControl = second.sslErrorControl();
    int secondAsked = 0;
    connect(secondControl, &SslErrorControl::visibleChanged, this, [&] {
        if (secondControl->visible()) {
            ++secondAsked;
            QTimer::singleShot(0, secondControl, &SslErrorControl::cancel);
        }
    });
    second.setHostName(QStringLiteral("127.0.0.1"));
    second.setPort(QString::number(ports[1]));
    second.secureConnect();
    QTRY_COMPARE_WITH_TIMEOUT(secondAsked, 1, 15000);
    for (QProcess &server : servers)
        stopPeer(server);
}

QTEST_GUILESS_MAIN(tst_PtzPeers)
#include "tst_ptzpeers.moc"

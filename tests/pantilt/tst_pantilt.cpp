// The PTZ library: the facade's choice of controller, HMAC-MD5, and the CGI controller byte for
// byte against a loopback listener that records what arrives and answers from a script.
#include "PeerProcess.h"
#include "RecordingListener.h"

#include "pantilt/HmacMd5.h"
#include "pantilt/PTZInterface.h"
#include "pantilt/QPanTilt.h"
#include "pantilt/QPanTiltOnvif.h"
#include "pantilt/QPanTiltV2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Reads exactly 16 bytes, the size of an MD5 digest, and gives 32 lower-case hex digits.
QByteArray hex(const unsigned char *digest)
{
    return QByteArray(reinterpret_cast<const char *>(digest), 16).toHex();
}

// Connection record for the loopback listener. Fields not set here keep their defaults, and the
// expected requests rely on that: "ch=1", "pspd=0" and "tspd=0" come from a channel and speeds
// that no one set. Changing the user or password also changes the Authorization line in getText().
_PTZ_CONNECT_PARAM recordFor(int port)
{
    _PTZ_CONNECT_PARAM param;
    param.strAddress = QStringLiteral("127.0.0.1");
    param.nPort = port;
    param.strUser = QStringLiteral("admin");
    param.strPassword = QStringLiteral("secret");
    param.strPtzType = QStringLiteral("PTZ");
    param.bPtzEnabled = true;
    param.nConnectTimeout = 3000;
    return param;
}

// The complete GET the controller must send, in its exact header order and spacing. The Host line
// carries no port although the listener's port is passed in the record, and the Authorization
// value is the Base64 form of the credentials in recordFor().
QByteArray getText(const QByteArray &path, const QByteArray &query)
{
    return "GET " + path + "?" + query
        + " HTTP/1.1\r\nAccept: */*\r\nUser-Agent: ZUD v2 Agent\r\nHost: 127.0.0.1\r\n"
          "Authorization: Basic YWRtaW46c2VjcmV0\r\nConnection: Keep-Alive\r\n\r\n";
}

// Takes the action as int so that tests can keep actions in a plain array. The result is 0 when
// the request was answered, even by a refusal, or when there was nothing to send, and -1 when the
// action failed.
int act(PTZInterface &ptz, int action, int value = 0)
{
    _EnumPtzAction a = _EnumPtzAction(action);
    return ptz.DoPtzControl(a, value);
}

} // namespace

// QtTest runs the slots in the order declared and calls a slot once per row of its _data partner.
// Each CGI test that talks to a device starts its own listener first, because the port goes into
// the record. The listener's script is used up one reply per request, across connections; requests
// beyond it, or with an empty script, are still answered. received(n) holds the bytes of the n-th
// connection, counted from 1.
class tst_PanTilt : public QObject
{
    Q_OBJECT

private slots:
    void facadeChoosesController_data();
    void facadeChoosesController();
    void facadeCreatesWithoutInstalling();
    void baseUrlFromType_data();
    void baseUrlFromType();
    void authorizationLine();
    void connectInfoKeepsDerivedFlag();
    void hmacRfc2104();
    void hmacMatchesOpenssl_data();
    void hmacMatchesOpenssl();
    void replyCompleteness_data();
    void replyCompleteness();

    void cgiRequestBytes();
    void cgiFiveActionsOneConnection();
    void cgiPathsAndPost();
    void cgiSmartFocusFallsBack();
    void cgiAutoFocusMode();
    void cgiUnfinishedReplyClosesConnection();
    void cgiSplitBodyAndRefusals();
    void cgiReplyWithoutEndIsRefused_data();
    void cgiReplyWithoutEndIsRefused();
    void cgiTlsConnectsKeepOneSocket();
    void cgiNotEnabledTouchesNothing();
    void cgiLogHidesCredentials();
    void facadeKeepAliveInterval();
};

void tst_PanTilt::facadeChoosesController_data()
{
    // A row with both flags false stands for a protocol that gets no controller at all.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("cgi");
    QTest::addColumn<bool>("onvif");
    QTest::newRow("plain CGI") << 998 << true << false;
    QTest::newRow("TLS CGI") << 999 << true << false;
    QTest::newRow("ONVIF") << 1000 << false << true;
    QTest::newRow("serial 600") << 600 << false << false;
    QTest::newRow("serial 1") << 1 << false << false;
}

void tst_PanTilt::facadeChoosesController()
{
    QFETCH(int, protocol);
    QFETCH(bool, cgi);
    QFETCH(bool, onvif);
    // The facade starts as PANTILT_V1 in every row, so the versions checked below can only come
    // from the protocol number given to InitializePtz().
    std::unique_ptr<QPanTilt> facade(QPanTilt::createNew(nullptr, PANTILT_V1));
    _PTZ_CONNECT_PARAM param;
    param.nProtocol = protocol;
    // Initialization succeeds for the serial protocols too, so a true result does not mean that a
    // controller exists.
    QVERIFY(facade->InitializePtz(param));
    QVERIFY(facade->isInitialized());
    QCOMPARE(qobject_cast<QPanTiltV2 *>(facade->controller()) != nullptr, cgi);
    QCOMPARE(qobject_cast<QPanTiltOnvif *>(facade->controller()) != nullptr, onvif);
    if (onvif) {
        QCOMPARE(facade->version(), PANTILT_ONVIF);
    } else if (!cgi) {
        // Without a controller the facade itself must answer: -1 for an action and false for the
        // connection calls, with no null pointer followed.
        QVERIFY(!facade->controller());
        _EnumPtzAction action = PTZ_TILT_UP;
        QCOMPARE(facade->DoPtzControl(action, 0), -1);
        QVERIFY(!facade->Connect(param, false));
        QVERIFY(!facade->Reconnect());
        QVERIFY(!facade->IsConnected());
    } else {
        QCOMPARE(facade->version(), PANTILT_V2);
    }
}

// CreatePtzInterface() hands back a controller without making it the facade's current one. An
// unknown version gives null, and PANTILT_V1 gives the same class as V2.
void tst_PanTilt::facadeCreatesWithoutInstalling()
{
    QPanTilt facade(nullptr, PANTILT_V2);
    QVERIFY(!facade.CreatePtzInterface(PANTILT_VERSION(5)));
    // The controller is also a child of the facade. Declared later, the unique_ptr is destroyed
    // first, and deleting a child removes it from its parent, so it is not deleted twice.
    std::unique_ptr<PTZInterface> created(facade.CreatePtzInterface(PANTILT_V1));
    QVERIFY(qobject_cast<QPanTiltV2 *>(created.get()));
    QCOMPARE(created->parent(), &facade);
    QVERIFY(!facade.controller());
}

void tst_PanTilt::baseUrlFromType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("smartFocus");
    // The type is a list of words. M_PTZ selects the /mptz path next to PTZ but not next to
    // BUILTIN_PTZ, and matching is case-sensitive. The empty word between two blanks must not hide
    // SMART_FOCUS, and an empty type falls back to the /ptz path.
    QTest::newRow("PTZ") << "PTZ"
                         << "/ptz/control.php" << false;
    QTest::newRow("PTZ M_PTZ") << "PTZ M_PTZ"
                               << "/mptz/control.php" << false;
    QTest::newRow("M_PTZ BUILTIN_PTZ") << "M_PTZ BUILTIN_PTZ"
                                       << "/ptz/control.php" << false;
    QTest::newRow("lower case") << "m_ptz"
                                << "/ptz/control.php" << false;
    QTest::newRow("two blanks") << "PTZ  SMART_FOCUS"
                                << "/ptz/control.php" << true;
    QTest::newRow("empty") << ""
                           << "/ptz/control.php" << false;
}

void tst_PanTilt::baseUrlFromType()
{
    QFETCH(QString, type);
    QFETCH(QString, url);
    QFETCH(bool, smartFocus);
    QPanTiltV2 ptz;
    _PTZ_CONNECT_PARAM param;
    param.strPtzType = type;
    // The record has to be stored first, because SetBaseUrl() takes no argument and works out the
    // path and the smart-focus flag from the stored type.
    ptz.SetConnectInfo(param);
    ptz.SetBaseUrl();
    QCOMPARE(ptz.connectInfo().strBaseUrl, url);
    QCOMPARE(ptz.connectInfo().bSmartFocus, smartFocus);
}

void tst_PanTilt::authorizationLine()
{
    QPanTiltV2 ptz;
    // With no earlier line to keep, an empty password leaves the Authorization line empty.
    ptz.SetBase64String(QStringLiteral("admin"), QString());
    QVERIFY(ptz.connectInfo().strAuthorization.isEmpty());
    ptz.SetBase64String(QStringLiteral("admin"), QStringLiteral("secret"));
    QCOMPARE(ptz.connectInfo().strAuthorization, QStringLiteral("Authorization: Basic YWRtaW46c2VjcmV0\r\n"));
    // An empty password keeps the previous line; a non-ASCII one is encoded over its UTF-8 bytes.
    ptz.SetBase64String(QStringLiteral("u"), QString());
    QCOMPARE(ptz.connectInfo().strAuthorization, QStringLiteral("Authorization: Basic YWRtaW46c2VjcmV0\r\n"));
    // The two escapes are the UTF-8 bytes of one accented letter. The encoded text is thus four
    // bytes, 75 3a c3 a9, which gives eight Base64 characters ending in "=="; a Latin-1 encoding
    // would be three bytes without padding.
    ptz.SetBase64String(QStringLiteral("u"), QString::fromUtf8("\xc3\xa9"));
    QCOMPARE(ptz.connectInfo().strAuthorization, QStringLiteral("Authorization: Basic dTrDqQ==\r\n"));
}

// SetConnectInfo() takes over the ports but not bSmartFocus: that flag is derived from the type,
// so a true value from the caller must not survive.
void tst_PanTilt::connectInfoKeepsDerivedFlag()
{
    QPanTiltV2 ptz;
    _PTZ_CONNECT_PARAM param;
    param.nPort = 8080;
    param.nProxyPort = 3128;
    param.bSmartFocus = true;
    ptz.SetConnectInfo(param);
    QCOMPARE(ptz.connectInfo().nPort, 8080);
    QCOMPARE(ptz.connectInfo().nProxyPort, 3128);
    QVERIFY(!ptz.connectInfo().bSmartFocus);
}

// The three test vectors printed in RFC 2104. Lengths are passed explicitly, so the terminating
// zero of a literal is not hashed: "Hi There" counts as 8 bytes.
void tst_PanTilt::hmacRfc2104()
{
    unsigned char digest[16];
    const QByteArray key1(16, '\x0b');
    hmac_md5(reinterpret_cast<const unsigned char *>("Hi There"), 8,
             reinterpret_cast<const unsigned char *>(key1.constData()), key1.size(), digest);
    QCOMPARE(hex(digest), QByteArray("9294727a3638bb1c13f48ef8158bfc9d"));
    hmac_md5(reinterpret_cast<const unsigned char *>("what do ya want for nothing?"), 28,
             reinterpret_cast<const unsigned char *>("Jefe"), 4, digest);
    QCOMPARE(hex(digest), QByteArray("750c783e6ab0b503eaa86e310a5db738"));
    const QByteArray key3(16, '\xaa');
    const QByteArray data3(50, '\xdd');
    hmac_md5(reinterpret_cast<const unsigned char *>(data3.constData()), data3.size(),
             reinterpret_cast<const unsigned char *>(key3.constData()), key3.size(), digest);
    QCOMPARE(hex(digest), QByteArray("56be34521d144c88dbb8c733f0e8b3f6"));
}

// HMAC-MD5 works on 64-byte blocks. A 10-byte key is padded with zeros, while an 80-byte key is
// first reduced to its 16-byte MD5 digest; the two rows cover both branches.
void tst_PanTilt::hmacMatchesOpenssl_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::newRow("10-byte key") << 10;
    QTest::newRow("80-byte key, hashed first") << 80;
}

void tst_PanTilt::hmacMatchesOpenssl()
{
    QFETCH(int, keyLength);
    QByteArray key;
    // Repeats the lower-case alphabet, so the key can be passed as a command-line argument
    // unchanged. For 80 bytes that is three alphabets (78) and then "ab".
    for (int i = 0; i < keyLength; ++i)
        key += char('a' + i % 26);
    const QByteArray text = "The quick brown fox jumps over the lazy dog";
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-hmac"), QString::fromLatin1(key),
                   QStringLiteral("-r")});
    // A machine without the openssl program fails this test rather than skipping it.
    QVERIFY2(openssl.waitForStarted(10000), "openssl is needed");
    openssl.write(text);
    // openssl reads standard input to its end before printing, so without this close the wait
    // below would run into its timeout.
    openssl.closeWriteChannel();
    QVERIFY(openssl.waitForFinished(30000));
    // With -r the digest comes first on the line, followed by the input name; 32 hex digits are
    // the 16 bytes.
    const QByteArray expected = openssl.readAllStandardOutput().left(32);
    unsigned char digest[16];
    hmac_md5(reinterpret_cast<const unsigned char *>(text.constData()), text.size(),
             reinterpret_cast<const unsigned char *>(key.constData()), key.size(), digest);
    QCOMPARE(hex(digest), expected);
}

// ProcessRecv() gives 1 while more bytes are needed, 0 for a complete reply and -1 for one to
// refuse. The status column means something only where the result is 0.
void tst_PanTilt::replyCompleteness_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("status");
    // The header lines are whole, but the empty line that ends the header is still to come.
    QTest::newRow("no blank line yet") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n") << 1 << 0;
    QTest::newRow("two of five body bytes") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab") << 1 << 0;
    QTest::newRow("five of five") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabcde") << 0 << 200;
    // Without Content-Length the reply counts as complete at the end of the header, so the
    // controller does not wait for a body or for the peer to close.
    QTest::newRow("no length: header ends it") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n") << 0 << 404;
    QTest::newRow("lower-case names") << QByteArray("http/1.1 401 X\r\ncontent-length: 1\r\n\r\nz") << 0 << 401;
    // One byte over the limit: 1 MiB is 1048576. The length is refused from the header alone,
    // before any body arrives.
    QTest::newRow("length above 1 MiB") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1048577\r\n\r\n") << -1 << 0;
    // Thirty digits do not fit in 64 bits. The value must be refused, not wrapped or cut to a
    // small length that would look complete.
    QTest::newRow("length of 30 digits") << QByteArray(
        "HTTP/1.1 200 OK\r\nContent-Length: 999999999999999999999999999999\r\n\r\n")
                                         << -1 << 0;
    // A header without a status line still ends the reply; the status is then 0.
    QTest::newRow("no status line") << QByteArray("Server: x\r\n\r\n") << 0 << 0;
}

void tst_PanTilt::replyCompleteness()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(int, status);
    // A new controller for each row, so no status or gathered bytes carry over from the row
    // before.
    QPanTiltV2 ptz;
    QCOMPARE(ptz.ProcessRecv(reply.constData(), reply.size()), result);
    if (result == 0)
        QCOMPARE(ptz.replyStatus(), status);
}

void tst_PanTilt::cgiRequestBytes()
{
    RecordingListener listener;
    QVERIFY(listener.start({}));
    QPanTiltV2 ptz;
    _PTZ_CONNECT_PARAM param = recordFor(listener.port());
    param.nPanSpeed = 3;
    param.nTiltSpeed = 5;
    QVERIFY(ptz.Connect(param, false));
    QCOMPARE(act(ptz, PTZ_TILT_UP), 0);
    // The speeds come from the record, the move from the action; the value passed to act() does
    // not appear for a move.
    const QByteArray first = getText("/ptz/control.php", "ch=1&pspd=3&tspd=5&move=up");
    QTRY_COMPARE_WITH_TIMEOUT(listener.received(1), first, 10000);

    // The second Connect() opens a new connection, so received(2) holds the preset request alone.
    // For this action the value 7 is the preset number, and no speeds are sent.
    _PTZ_CONNECT_PARAM second = param;
    second.nChannel = 2;
    QVERIFY(ptz.Connect(second, false));
    QCOMPARE(act(ptz, PTZ_PRESET_GOTO, 7), 0);
    QTRY_COMPARE_WITH_TIMEOUT(listener.received(2), getText("/ptz/control.php", "ch=2&preset=7"), 10000);
}

void tst_PanTilt::cgiFiveActionsOneConnection()
{
    RecordingListener listener;
    QVERIFY(listener.start({}));
    QPanTiltV2 ptz;
    QVERIFY(ptz.Connect(recordFor(listener.port()), false));
    const int actions[] = {PTZ_PAN_LEFT, PTZ_STOP, PTZ_ZOOM_TELE, PTZ_ZOOM_STOP, PTZ_HOME};
    // Each call returns only after its reply, so the five requests follow each other in this order
    // on the same connection.
    for (int action : actions)
        QCOMPARE(act(ptz, action), 0);
    // The requests are compared as one run of bytes, so a stray byte between two of them would
    // fail the test. The zoom speed of 4 appears although the record sets none.
    const QByteArray expected = getText("/ptz/control.php", "ch=1&pspd=0&tspd=0&move=left")
        + getText("/ptz/control.php", "ch=1&move=stop") + getText("/ptz/control.php", "ch=1&zoom=tele&zspd=4")
        + getText("/ptz/control.php", "ch=1&zoom=stop") + getText("/ptz/control.php", "ch=1&move=home");
    QTRY_COMPARE_WITH_TIMEOUT(listener.received(1), expected, 10000);
    QCOMPARE(listener.connections(), 1);
}

void tst_PanTilt::cgiPathsAndPost()
{
    RecordingListener listener;
    QVERIFY(listener.start({}));
    QPanTiltV2 ptz;
    _PTZ_CONNECT_PARAM param = recordFor(listener.port());
    param.strPtzType = QStringLiteral("PTZ M_PTZ");
    QVERIFY(ptz.Connect(param, false));
    QCOMPARE(act(ptz, PTZ_MENU_CAMERA), 0);
    // The text overload sends the query as the body of a POST and leaves the URL without it.
    // Content-Length is 14, the length of "ch=1&move=stop".
    QCOMPARE(ptz.DoPtzControl("ch=1&move=stop", QPanTiltV2::POST), 0);
    // 7 is not a known method: the call fails, and the expected bytes below show that nothing is
    // sent for it.
    QCOMPARE(ptz.DoPtzControl("ch=1&move=stop", 7), -1);
    const QByteArray expected = getText("/mptz/control.php", "ch=1&menu=camera")
        + "POST /mptz/control.php HTTP/1.1\r\nAccept: */*\r\nUser-Agent: ZUD v2 Agent\r\nHost: 127.0.0.1\r\n"
          "Authorization: Basic YWRtaW46c2VjcmV0\r\nContent-Length: 14\r\nConnection: Keep-Alive\r\n\r\n"
          "ch=1&move=stop";
    QTRY_COMPARE_WITH_TIMEOUT(listener.received(1), expected, 10000);
}

void tst_PanTilt::cgiSmartFocusFallsBack()
{
    // The first request learns the type; the smart-focus start is refused with 404, so the
    // controller asks the live-control script on a new connection.
    RecordingListener listener;
    // One reply per request: 200 for the stop, 404 for the smart-focus start, 200 for the fallback
    // on the second connection.
    QVERIFY(listener.start({QStringLiteral("200"), QStringLiteral("404"), QStringLiteral("200")}));
    QPanTiltV2 ptz;
    _PTZ_CONNECT_PARAM param = recordFor(listener.port());
    param.strPtzType = QStringLiteral("PTZ SMART_FOCUS");
    QVERIFY(ptz.Connect(param, false));
    QCOMPARE(act(ptz, PTZ_SMART_FOCUS), 0); // before any request: nothing is known, nothing sent
    QCOMPARE(act(ptz, PTZ_STOP), 0);
    QCOMPARE(act(ptz, PTZ_SMART_FOCUS), 0);
    QTRY_COMPARE_WITH_TIMEOUT(listener.connections(), 2, 10000);
    QCOMPARE(listener.received(1),
             getText("/ptz/control.php", "ch=1&move=stop") + getText("/ptz/control.php", "ch=1&smartfocus=start"));
    // Written out because this request does not have the getText() form: it has a blank after
    // Keep-Alive and an extra Content-Type line, and both are part of the comparison.
    QTRY_COMPARE_WITH_TIMEOUT(
        listener.received(2),
        QByteArray("GET /live/live_control.php?smart_focus=1 HTTP/1.1\r\nAccept: */*\r\nUser-Agent: ZUD v2 "
                   "Agent\r\nHost: 127.0.0.1\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\nConnection: Keep-Alive "
                   "\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"),
        10000);
}

void tst_PanTilt::cgiAutoFocusMode()
{
    RecordingListener listener;
    // In script order the three queries must give 1 for "af0", 0 for a plain 200 and -1 for a 404.
    QVERIFY(listener.start({QStringLiteral("af0"), QStringLiteral("200"), QStringLiteral("404")}));
    QPanTiltV2 ptz;
    QVERIFY(ptz.Connect(recordFor(listener.port()), false));
    ptz.SetBase64String(QStringLiteral("admin"), QStringLiteral("secret"));
    QCOMPARE(ptz.GetAFMode(), 1);
    QCOMPARE(ptz.GetAFMode(), 0);
    QCOMPARE(ptz.GetAFMode(), -1);
    // Each query opens a connection of its own.
    QTRY_COMPARE_WITH_TIMEOUT(listener.connections(), 4, 10000);
    // Connect() opened the first connection and sent nothing on it; the three queries use
    // connections 2 to 4, so the last one is found at 4.
    QVERIFY(listener.received(1).isEmpty());
    QVERIFY(listener.received(4).startsWith("GET /video/auto_focus.php?app=get HTTP/1.1\r\n"));
}

void tst_PanTilt::cgiUnfinishedReplyClosesConnection()
{
    // A reply that never completes fails the action and closes the connection, so its late bytes
    // cannot be taken for the next reply; the next action opens a new connection.
    RecordingListener listener;
    QVERIFY(listener.start({QStringLiteral("hang")}));
    QPanTiltV2 ptz;
    QVERIFY(ptz.Connect(recordFor(listener.port()), false));
    QCOMPARE(act(ptz, PTZ_TILT_DOWN), -1);
    QVERIFY(!ptz.IsConnected());
    // No Connect() in between: the action itself opens the new connection from the stored record.
    QCOMPARE(act(ptz, PTZ_STOP), 0);
    QTRY_COMPARE_WITH_TIMEOUT(listener.received(2), getText("/ptz/control.php", "ch=1&move=stop"), 10000);
}

void tst_PanTilt::cgiSplitBodyAndRefusals()
{
    RecordingListener listener;
    QVERIFY(listener.start({QStringLiteral("200split"), QStringLiteral("401"), QStringLiteral("200")}));
    QPanTiltV2 ptz;
    QVERIFY(ptz.Connect(recordFor(listener.port()), false));
    QCOMPARE(act(ptz, PTZ_FOCUS_FAR), 0);
    // The reply must end with all ten digits, which shows that the action waited for the whole
    // body instead of returning after its first part.
    QVERIFY(ptz.lastReply().endsWith(QLatin1String("0123456789")));
    // A refusal is an answer: the request went out, and the next one follows on the same connection.
    QCOMPARE(act(ptz, PTZ_FOCUS_NEAR), 0);
    // The return value is 0 for a refusal as well, so replyStatus() is where a caller sees the
    // 401.
    QCOMPARE(ptz.replyStatus(), 401);
    QCOMPARE(act(ptz, PTZ_FOCUS_STOP), 0);
    QCOMPARE(ptz.replyStatus(), 200);
    QCOMPARE(listener.connections(), 1);
}

void tst_PanTilt::cgiReplyWithoutEndIsRefused_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("header lines without end") << QStringLiteral("endless");
    QTest::newRow("a byte every 100 ms") << QStringLiteral("trickle");
}

// A device whose reply never ends, in a flood or a trickle that each read wait sees as alive: the
// action fails once the header passes its bound or the reply its deadline, and the connection is
// closed, instead of gathering (and scanning again at every chunk) for as long as the device sends.
void tst_PanTilt::cgiReplyWithoutEndIsRefused()
{
    // "endless" is meant to run into the bound on the header, "trickle" into the deadline for the
    // reply: a byte every 100 ms satisfies each single read wait, so a timeout per read would not
    // end it.
    QFETCH(QString, reply);
    RecordingListener listener;
    QVERIFY(listener.start({reply}));
    QPanTiltV2 ptz;
    QVERIFY(ptz.Connect(recordFor(listener.port()), false));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(act(ptz, PTZ_TILT_DOWN), -1);
    // The time is checked as well as the result, since an action that gathers for minutes and then
    // fails would also return -1. On failure the message shows the milliseconds taken.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!ptz.IsConnected());
}

// Each TLS connect made a socket of its own and only the plain one was ever deleted: the device's
// sockets piled up as children of the controller for as long as it lived.
void tst_PanTilt::cgiTlsConnectsKeepOneSocket()
{
    quint16 closedPort = 0;
    {
        // Finds a port with no listener: the system picks a free one, and the server closes at the
        // end of this block, so the connects below are refused quickly instead of timing out.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    QPanTiltV2 ptz;
    _PTZ_CONNECT_PARAM param = recordFor(closedPort);
    param.nProtocol = PTZ_PROTOCOL_CGI_TLS;
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!ptz.Connect(param, false));
        // After a failed connect the controller may keep its socket or have deleted it; what must
        // not happen is that the count grows with the loop.
        QVERIFY(ptz.findChildren<QSslSocket *>().size() <= 1);
    }
    ptz.Disconnect();
    // QSslSocket derives from QTcpSocket, so this search finds plain and TLS sockets alike.
    QCOMPARE(ptz.findChildren<QTcpSocket *>().size(), 0);
}

void tst_PanTilt::cgiNotEnabledTouchesNothing()
{
    RecordingListener listener;
    QVERIFY(listener.start({}));
    QPanTiltV2 ptz;
    _PTZ_CONNECT_PARAM param = recordFor(listener.port());
    param.bPtzEnabled = false;
    // Only the record is stored, without Connect(). Any connection could then come only from the
    // action or the keep-alive, and both must return -1 before opening one.
    ptz.SetConnectInfo(param);
    QCOMPARE(act(ptz, PTZ_TILT_UP), -1);
    QCOMPARE(ptz.DoKeepAlive(), -1);
    // Give a stray connection time to show before saying none came.
    QTest::qWait(300);
    QCOMPARE(listener.connections(), 0);
}

namespace {
// A message handler is a plain function without state, so it reaches the test's list through this
// pointer. The list is a local variable, so the pointer is set only while capturing.
QStringList *capturedLines = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// A filter rather than filter rules: the test runner's QT_LOGGING_RULES would override rules.
void cgiDebugOn(QLoggingCategory *category)
{
    // Qt runs a new filter over the known categories before installFilter() returns, when
    // previousFilter is still null, hence the check. Later calls go to the earlier filter first,
    // so other categories keep its settings and the CGI category is switched on last.
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "ruridure.pantilt.cgi") == 0)
        category->setEnabled(QtDebugMsg, true);
}
// Collects messages instead of printing them; while it is installed, nothing reaches the earlier
// handler.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (capturedLines)
        capturedLines->append(message);
}
} // namespace

void tst_PanTilt::cgiLogHidesCredentials()
{
    // The request is logged with debug on, but neither Authorization value reaches the line.
    RecordingListener listener;
    QVERIFY(listener.start({}));
    QPanTiltV2 ptz;
    QVERIFY(ptz.Connect(recordFor(listener.port()), false));
    QStringList lines;
    // The target is set before the handler goes in, so no message finds it null. Connecting above
    // came earlier and is not captured.
    capturedLines = &lines;
    previousFilter = QLoggingCategory::installFilter(cgiDebugOn);
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    // The result is kept and checked only after handler, filter and pointer are restored: a
    // failing QCOMPARE returns at once and would leave the handler writing to a list that is gone.
    const int result = act(ptz, PTZ_TILT_UP);
    qInstallMessageHandler(previous);
    QLoggingCategory::installFilter(previousFilter);
    capturedLines = nullptr;
    QCOMPARE(result, 0);
    const QString all = lines.join(QLatin1Char('\n'));
    // Shows that the request was logged at all; on an empty log the check for the missing
    // credentials would pass without proving anything.
    QVERIFY(all.contains(QLatin1String("ptz cmd: GET /ptz/control.php?ch=1")));
    QVERIFY(all.contains(QLatin1String("Authorization: ***")));
    QVERIFY(!all.contains(QLatin1String("YWRtaW46c2VjcmV0")));
}

void tst_PanTilt::facadeKeepAliveInterval()
{
    RecordingListener listener;
    QVERIFY(listener.start({}));
    QPanTilt facade(nullptr, PANTILT_V2);
    _PTZ_CONNECT_PARAM param = recordFor(listener.port());
    QVERIFY(facade.InitializePtz(param));
    // Set only after InitializePtz(), so the timer can get the 250 ms only from the record passed
    // to Connect().
    param.nKeepAliveInterval = 250;
    QVERIFY(facade.Connect(param, false));
    QCOMPARE(facade.keepAliveTimer()->interval(), 250);
    QVERIFY(facade.keepAliveTimer()->isActive());
    // The keep-alive goes out on the open connection.
    QTRY_VERIFY_WITH_TIMEOUT(listener.received(1).startsWith("GET /ptz/control.php?keepalive="), 10000);
    // Reconnect uses the stored record and keeps its interval.
    QVERIFY(facade.Reconnect());
    QCOMPARE(facade.keepAliveTimer()->interval(), 250);
    QTRY_VERIFY_WITH_TIMEOUT(listener.connections() >= 2, 10000);
}

QTEST_GUILESS_MAIN(tst_PanTilt)
#include "tst_pantilt.moc"

#include "OnvifTestDevice.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char kReportedHost[] = "192.0.2.10";
const char kRealm[] = "onvif-test";
const char kNonce[] = "dcd98b7102dd2f0e8b11d0f600bfb0c093";
const char kSubscriptionId[] = "42";
constexpr int kPullHoldMs = 200;

QString Envelope(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\""
                          " xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\""
                          " xmlns:tt=\"http://www.onvif.org/ver10/schema\""
                          " xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\""
                          " xmlns:tev=\"http://www.onvif.org/ver10/events/wsdl\""
                          " xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\""
                          " xmlns:wsa=\"http://www.w3.org/2005/08/addressing\""
                          " xmlns:tns=\"http://www.onvif.org/ver10/topics\""
                          " xmlns:ter=\"http://www.onvif.org/ver10/error\""
                          " xmlns:dn=\"http://example.com/ruridure-test\">"
                          "<SOAP-ENV:Body>%1</SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(body);
}

QString Fault(const QString &code, const QString &subcode, const QString &reason)
{
    return QStringLiteral("<SOAP-ENV:Fault><SOAP-ENV:Code><SOAP-ENV:Value>%1</SOAP-ENV:Value>"
                          "<SOAP-ENV:Subcode><SOAP-ENV:Value>%2</SOAP-ENV:Value></SOAP-ENV:Subcode></SOAP-ENV:Code>"
                          "<SOAP-ENV:Reason><SOAP-ENV:Text xml:lang=\"en\">%3</SOAP-ENV:Text></SOAP-ENV:Reason>"
                          "</SOAP-ENV:Fault>")
        .arg(code, subcode, reason);
}

QString XmlTime(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QByteArray Md5Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

// What the device reads out of a request body.
struct Parsed
{
    QString action;
    QString user;
    QString passwordType;
    QString password;
    QString nonce;
    QString created;
    QString wsaTo;
    QString subscriptionId;
};

Parsed ParseRequest(const QByteArray &body)
{
    Parsed parsed;
    QXmlStreamReader reader(body);
    bool inBody = false;
    QString element;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            element = reader.name().toString();
            if (inBody && parsed.action.isEmpty())
                parsed.action = element;
            if (element == QLatin1String("Body"))
                inBody = true;
            if (element == QLatin1String("Password"))
                parsed.passwordType = reader.attributes().value(QLatin1String("Type")).toString();
        } else if (token == QXmlStreamReader::Characters && !inBody) {
            const QString text = reader.text().toString();
            if (element == QLatin1String("Username"))
                parsed.user += text;
            else if (element == QLatin1String("Password"))
                parsed.password += text;
            else if (element == QLatin1String("Nonce"))
                parsed.nonce += text;
            else if (element == QLatin1String("Created"))
                parsed.created += text;
            else if (element == QLatin1String("To"))
                parsed.wsaTo += text;
            else if (element == QLatin1String("SubscriptionId"))
                parsed.subscriptionId += text;
        } else if (token == QXmlStreamReader::EndElement) {
            element.clear();
        }
    }
    return parsed;
}

QMap<QString, QString> ParseDigestHeader(const QByteArray &header)
{
    QMap<QString, QString> params;
    static const QRegularExpression pair(QStringLiteral("(\\w+)=(?:\"((?:[^\"\\\\]|\\\\.)*)\"|([^,\\s]*))"));
    auto it = pair.globalMatch(QString::fromUtf8(header.mid(7)));
    while (it.hasNext()) {
        const auto m = it.next();
        QString value = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
        value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        params.insert(m.captured(1).toLower(), value);
    }
    return params;
}

} // namespace

class COnvifTestServer : public QObject
{
public:
    // Guarded by mutex: written by the test thread, read by the server thread.
    mutable QMutex mutex;
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("secret");
    bool requireToken = true;
    bool requireDigest = false;
    bool silent = false;
    int terminationSeconds = 60;
    QHash<QString, COnvifTestDevice::Behavior> behaviors;
    QList<COnvifTestDevice::Event> events;
    QList<COnvifTestDevice::Request> requests;

    QString listenAddress = QStringLiteral("127.0.0.1");
    QString mac = QStringLiteral("00:1A:2B:3C:4D:5E");
    QString networkAddress = QStringLiteral("127.0.0.1");
    QString streamUriBase = QStringLiteral("rtsp://127.0.0.1:554/");

    QTcpServer *server = nullptr;
    QHash<QTcpSocket *, QByteArray> buffers;
    // Connections handed on to the RTSP port; each owns its upstream connection.
    QList<QPointer<QTcpSocket>> tunnels;

    bool listen(quint16 port)
    {
        if (!server) {
            server = new QTcpServer(this);
            connect(server, &QTcpServer::newConnection, this, [this]() {
                while (QTcpSocket *socket = server->nextPendingConnection()) {
                    buffers.insert(socket, QByteArray());
                    connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
                    connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
                        buffers.remove(socket);
                        socket->deleteLater();
                    });
                }
            });
        }
        QString address;
        {
            QMutexLocker lock(&mutex);
            address = listenAddress;
        }
        return server->listen(QHostAddress(address), port);
    }

    // Closes the listener and every connection but keeps the port in a socket bound to it that
    // does not listen (connections are refused) and has no SO_REUSEADDR (no one else can bind
    // it). It had the option while it bound, or the closed connections' sockets, which linger
    // with it, would refuse the bind.
    bool suspend()
    {
        const quint16 port = server ? server->serverPort() : 0;
        if (!port || held >= 0)
            return false;
        close();
        held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (held < 0 || ::setsockopt(held, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
            || ::bind(held, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            release();
            return false;
        }
        int off = 0;
        ::setsockopt(held, SOL_SOCKET, SO_REUSEADDR, &off, sizeof off);
        return true;
    }

    // Listens on the held socket again.
    bool resume()
    {
        int on = 1;
        if (held < 0 || ::setsockopt(held, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 || ::listen(held, 50) != 0
            || !server->setSocketDescriptor(held)) {
            release();
            return false;
        }
        held = -1; // the server's now
        return true;
    }

    void release()
    {
        if (held >= 0)
            ::close(held);
        held = -1;
    }

    int held = -1;

    void close()
    {
        if (server)
            server->close();
        const auto sockets = buffers.keys();
        for (QTcpSocket *socket : sockets) {
            buffers.remove(socket);
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
        for (const QPointer<QTcpSocket> &socket : qAsConst(tunnels)) {
            if (socket)
                socket->abort();
        }
        tunnels.clear();
    }

    void onReadyRead(QTcpSocket *socket)
    {
        QByteArray &buffer = buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const int headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            QHash<QByteArray, QByteArray> headers;
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines[i].indexOf(':');
                if (colon > 0)
                    headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            // RTSP tunnelled in HTTP, as cameras serve it on their web port: the GET and POST
            // halves go on to the device's RTSP port, which pairs them by their session cookie.
            if (headers.value("accept") == "application/x-rtsp-tunnelled"
                || headers.value("content-type") == "application/x-rtsp-tunnelled") {
                tunnel(socket, requestLine.value(0), QString::fromLatin1(requestLine.value(1)));
                return;
            }
            const int length = headers.value("content-length").toInt();
            if (length < 0)
                return;
            if (buffer.size() < headerEnd + 4 + length)
                return;
            const QByteArray body = buffer.mid(headerEnd + 4, length);
            buffer.remove(0, headerEnd + 4 + length);
            handle(socket, requestLine.value(0), QString::fromLatin1(requestLine.value(1)), headers, body);
            if (!buffers.contains(socket))
                return;
        }
    }

    // Hands `socket`, with what it has sent so far, to a connection of its own to the host and
    // port of the stream URI base, and copies both ways until either side closes.
    void tunnel(QTcpSocket *socket, const QByteArray &method, const QString &path)
    {
        QUrl target;
        {
            QMutexLocker lock(&mutex);
            target = QUrl(streamUriBase);
            COnvifTestDevice::Request record;
            record.action = QStringLiteral("Tunnel") + QString::fromLatin1(method);
            record.path = path;
            requests.append(record);
        }
        const QByteArray sent = buffers.take(socket);
        socket->disconnect(this);
        tunnels.append(socket);
        auto *upstream = new QTcpSocket(socket);
        auto pending = std::make_shared<QByteArray>(sent);
        connect(socket, &QTcpSocket::readyRead, socket, [socket, upstream, pending]() {
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(socket->readAll());
            else
                *pending += socket->readAll();
        });
        connect(upstream, &QTcpSocket::connected, upstream, [upstream, pending]() {
            upstream->write(*pending);
            pending->clear();
        });
        connect(upstream, &QTcpSocket::readyRead, socket, [socket, upstream]() { socket->write(upstream->readAll()); });
        connect(upstream, &QTcpSocket::disconnected, socket, [socket]() { socket->disconnectFromHost(); });
        connect(upstream, &QAbstractSocket::errorOccurred, socket, [socket]() { socket->disconnectFromHost(); });
        connect(socket, &QTcpSocket::disconnected, socket, [socket, upstream]() {
            upstream->disconnectFromHost();
            socket->deleteLater();
        });
        upstream->connectToHost(target.host(), quint16(target.port(554)));
    }

    static void respond(QTcpSocket *socket, int status, const QByteArray &body, const QByteArray &extraHeaders = {},
                        const char *contentType = "application/soap+xml; charset=utf-8")
    {
        const char *reason = status == 200 ? "OK"
            : status == 401                ? "Unauthorized"
            : status == 400                ? "Bad Request"
                                           : "Error";
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + contentType
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n";
        socket->write(head + body);
    }

    bool digestOk(const QMap<QString, QString> &p, const QByteArray &method, const QString &user, const QString &pass)
    {
        if (p.value("username") != user || p.value("realm") != QLatin1String(kRealm)
            || p.value("nonce") != QLatin1String(kNonce))
            return false;
        const QByteArray ha1 = Md5Hex(user.toUtf8() + ':' + kRealm + ':' + pass.toUtf8());
        const QByteArray ha2 = Md5Hex(method + ':' + p.value("uri").toUtf8());
        const QByteArray expected = Md5Hex(ha1 + ':' + kNonce + ':' + p.value("nc").toUtf8() + ':'
                                           + p.value("cnonce").toUtf8() + ':' + p.value("qop").toUtf8() + ':' + ha2);
        return p.value("qop") == QLatin1String("auth") && p.value("response").toUtf8() == expected;
    }

    void handle(QTcpSocket *socket, const QByteArray &method, const QString &path,
                const QHash<QByteArray, QByteArray> &headers, const QByteArray &body)
    {
        const Parsed parsed = ParseRequest(body);
        QMutexLocker lock(&mutex);
        COnvifTestDevice::Request record;
        record.action = parsed.action;
        record.path = path;
        record.wsaTo = parsed.wsaTo;
        record.subscriptionId = parsed.subscriptionId;
        {
            const int open = body.indexOf("Body");
            const int close = body.lastIndexOf("Body");
            record.body = QString::fromUtf8(open >= 0 && close > open ? body.mid(open, close - open) : body);
        }
        record.hasToken = !parsed.user.isEmpty();
        if (record.hasToken) {
            QCryptographicHash sha1(QCryptographicHash::Sha1);
            sha1.addData(QByteArray::fromBase64(parsed.nonce.toLatin1()));
            sha1.addData(parsed.created.toUtf8());
            sha1.addData(password.toUtf8());
            record.tokenOk = parsed.user == user && parsed.passwordType.endsWith(QLatin1String("#PasswordDigest"))
                && QString::fromLatin1(sha1.result().toBase64()) == parsed.password && !parsed.created.isEmpty();
        }
        const QByteArray authorization = headers.value("authorization");
        record.hasDigest = authorization.startsWith("Digest ");
        record.digestOk = record.hasDigest && digestOk(ParseDigestHeader(authorization), method, user, password);
        requests.append(record);
        if (silent)
            return;

        const bool preAuth = parsed.action == QLatin1String("GetSystemDateAndTime");
        if (requireDigest && !preAuth && !record.digestOk) {
            const QByteArray challenge = QByteArray("WWW-Authenticate: Digest realm=\"") + kRealm
                + "\", qop=\"auth\", nonce=\"" + kNonce + "\", algorithm=MD5\r\n";
            respond(socket, 401, "<html><body>401 Unauthorized</body></html>", challenge, "text/html");
            return;
        }
        const COnvifTestDevice::Behavior behavior = behaviors.value(parsed.action, COnvifTestDevice::Normal);
        if (requireToken && !preAuth && !record.tokenOk && behavior != COnvifTestDevice::Silent) {
            respond(socket, 400,
                    Envelope(Fault(QStringLiteral("SOAP-ENV:Sender"), QStringLiteral("ter:NotAuthorized"),
                                   QStringLiteral("Sender not Authorized")))
                        .toUtf8());
            return;
        }
        switch (behavior) {
        case COnvifTestDevice::Normal:
            break;
        case COnvifTestDevice::AuthFault:
            respond(socket, 400,
                    Envelope(Fault(QStringLiteral("SOAP-ENV:Sender"), QStringLiteral("ter:NotAuthorized"),
                                   QStringLiteral("Sender not Authorized")))
                        .toUtf8());
            return;
        case COnvifTestDevice::ReceiverFault:
            respond(socket, 500,
                    Envelope(Fault(QStringLiteral("SOAP-ENV:Receiver"), QStringLiteral("ter:Action"),
                                   QStringLiteral("Device busy")))
                        .toUtf8());
            return;
        case COnvifTestDevice::NotSupported:
            respond(socket, 500,
                    Envelope(Fault(QStringLiteral("SOAP-ENV:Receiver"), QStringLiteral("ter:ActionNotSupported"),
                                   QStringLiteral("Optional action not implemented")))
                        .toUtf8());
            return;
        case COnvifTestDevice::Malformed:
            respond(socket, 200,
                    Envelope(QStringLiteral("<tds:GetDeviceInformationResponse><tds:Model>TC-1</tds:Mod"))
                        .left(900)
                        .toUtf8());
            return;
        case COnvifTestDevice::NotSoap:
            respond(socket, 200, "<html><body><h1>Welcome</h1></body></html>", {}, "text/html");
            return;
        case COnvifTestDevice::Oversized: {
            const QByteArray envelope
                = Envelope(QStringLiteral("<tds:GetDeviceInformationResponse><tds:FirmwareVersion>"
                                          "%1</tds:FirmwareVersion></tds:GetDeviceInformationResponse>"))
                      .toUtf8();
            const int at = envelope.indexOf("%1");
            respond(socket, 200, envelope.left(at) + QByteArray(5 * 1024 * 1024, 'A') + envelope.mid(at + 2));
            return;
        }
        case COnvifTestDevice::OversizedUnsized: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml\r\nConnection: close\r\n\r\n");
            const QByteArray chunk(64 * 1024, 'A');
            for (int i = 0; i < 80; ++i)
                socket->write(chunk);
            socket->disconnectFromHost();
            return;
        }
        case COnvifTestDevice::EntityBomb: {
            QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
            bomb += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
            for (int i = 2; i <= 9; ++i) {
                bomb += "<!ENTITY lol" + QByteArray::number(i) + " \"";
                for (int j = 0; j < 10; ++j)
                    bomb += "&lol" + QByteArray::number(i - 1) + ';';
                bomb += "\">";
            }
            bomb += "]><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\">"
                    "<SOAP-ENV:Body><tds:GetDeviceInformationResponse "
                    "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\">"
                    "<tds:FirmwareVersion>&lol9;</tds:FirmwareVersion></tds:GetDeviceInformationResponse>"
                    "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
            respond(socket, 200, bomb);
            return;
        }
        case COnvifTestDevice::Silent:
            return;
        }
        answer(socket, parsed.action);
    }

    // Called with the mutex held.
    void answer(QTcpSocket *socket, const QString &action)
    {
        const QString base = QStringLiteral("http://%1").arg(QLatin1String(kReportedHost));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QString body;
        if (action == QLatin1String("GetSystemDateAndTime")) {
            body = QStringLiteral(
                       "<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime>"
                       "<tt:DateTimeType>NTP</tt:DateTimeType><tt:DaylightSavings>false</tt:DaylightSavings>"
                       "<tt:TimeZone><tt:TZ>UTC0</tt:TZ></tt:TimeZone><tt:UTCDateTime>"
                       "<tt:Time><tt:Hour>%1</tt:Hour><tt:Minute>%2</tt:Minute><tt:Second>%3</tt:Second></tt:Time>"
                       "<tt:Date><tt:Year>%4</tt:Year><tt:Month>%5</tt:Month><tt:Day>%6</tt:Day></tt:Date>"
                       "</tt:UTCDateTime></tds:SystemDateAndTime></tds:GetSystemDateAndTimeResponse>")
                       .arg(now.time().hour())
                       .arg(now.time().minute())
                       .arg(now.time().second())
                       .arg(now.date().year())
                       .arg(now.date().month())
                       .arg(now.date().day());
        } else if (action == QLatin1String("GetDeviceInformation")) {
            body = QStringLiteral(
                "<tds:GetDeviceInformationResponse><tds:Manufacturer>Ruridure Test</tds:Manufacturer>"
                "<tds:Model>TC-1</tds:Model><tds:FirmwareVersion>V2.5.1 build 240101</tds:FirmwareVersion>"
                "<tds:SerialNumber>SN0001</tds:SerialNumber><tds:HardwareId>HW1</tds:HardwareId>"
                "</tds:GetDeviceInformationResponse>");
        } else if (action == QLatin1String("GetServices")) {
            body = QStringLiteral("<tds:GetServicesResponse>"
                                  "<tds:Service><tds:Namespace>http://www.onvif.org/ver10/device/wsdl</tds:Namespace>"
                                  "<tds:XAddr>%1/onvif/device_service</tds:XAddr><tds:Version><tt:Major>2</tt:Major>"
                                  "<tt:Minor>60</tt:Minor></tds:Version></tds:Service>"
                                  "<tds:Service><tds:Namespace>http://www.onvif.org/ver10/media/wsdl</tds:Namespace>"
                                  "<tds:XAddr>%1/onvif/media_service</tds:XAddr><tds:Version><tt:Major>2</tt:Major>"
                                  "<tt:Minor>60</tt:Minor></tds:Version></tds:Service>"
                                  "<tds:Service><tds:Namespace>http://www.onvif.org/ver10/events/wsdl</tds:Namespace>"
                                  "<tds:XAddr>%1/onvif/event_service</tds:XAddr><tds:Version><tt:Major>2</tt:Major>"
                                  "<tt:Minor>60</tt:Minor></tds:Version></tds:Service>"
                                  "<tds:Service><tds:Namespace>http://www.onvif.org/ver20/ptz/wsdl</tds:Namespace>"
                                  "<tds:XAddr>%1/onvif/ptz_service</tds:XAddr><tds:Version><tt:Major>2</tt:Major>"
                                  "<tt:Minor>60</tt:Minor></tds:Version></tds:Service>"
                                  "</tds:GetServicesResponse>")
                       .arg(base);
        } else if (action == QLatin1String("GetCapabilities")) {
            body = QStringLiteral("<tds:GetCapabilitiesResponse><tds:Capabilities>"
                                  "<tt:Device><tt:XAddr>%1/onvif/device_service</tt:XAddr></tt:Device>"
                                  "<tt:Events><tt:XAddr>%1/onvif/event_service</tt:XAddr>"
                                  "<tt:WSSubscriptionPolicySupport>false</tt:WSSubscriptionPolicySupport>"
                                  "<tt:WSPullPointSupport>true</tt:WSPullPointSupport></tt:Events>"
                                  "<tt:Media><tt:XAddr>%1/onvif/media_service</tt:XAddr></tt:Media>"
                                  "<tt:PTZ><tt:XAddr>%1/onvif/ptz_service</tt:XAddr></tt:PTZ>"
                                  "</tds:Capabilities></tds:GetCapabilitiesResponse>")
                       .arg(base);
        } else if (action == QLatin1String("GetProfiles")) {
            body = QStringLiteral(
                "<trt:GetProfilesResponse>"
                "<trt:Profiles token=\"Profile_1\" fixed=\"true\"><tt:Name>mainStream</tt:Name>"
                "<tt:VideoEncoderConfiguration token=\"VideoEncoder_1\"><tt:Name>VideoEncoder_1</tt:Name>"
                "<tt:UseCount>1</tt:UseCount><tt:Encoding>H264</tt:Encoding>"
                "<tt:Resolution><tt:Width>1920</tt:Width><tt:Height>1080</tt:Height></tt:Resolution>"
                "<tt:Quality>5</tt:Quality><tt:RateControl><tt:FrameRateLimit>25</tt:FrameRateLimit>"
                "<tt:EncodingInterval>1</tt:EncodingInterval><tt:BitrateLimit>4096</tt:BitrateLimit></tt:RateControl>"
                "</tt:VideoEncoderConfiguration></trt:Profiles>"
                "<trt:Profiles token=\"Profile_2\" fixed=\"true\"><tt:Name>subStream</tt:Name>"
                "<tt:VideoEncoderConfiguration token=\"VideoEncoder_2\"><tt:Encoding>JPEG</tt:Encoding>"
                "<tt:Resolution><tt:Width>640</tt:Width><tt:Height>480</tt:Height></tt:Resolution>"
                "<tt:RateControl><tt:FrameRateLimit>10</tt:FrameRateLimit><tt:BitrateLimit>1024</tt:BitrateLimit>"
                "</tt:RateControl></tt:VideoEncoderConfiguration></trt:Profiles>"
                "</trt:GetProfilesResponse>");
        } else if (action == QLatin1String("GetNetworkInterfaces")) {
            body = QStringLiteral("<tds:GetNetworkInterfacesResponse><tds:NetworkInterfaces token=\"eth0\">"
                                  "<tt:Enabled>true</tt:Enabled><tt:Info><tt:Name>eth0</tt:Name>"
                                  "<tt:HwAddress>%1</tt:HwAddress><tt:MTU>1500</tt:MTU></tt:Info>"
                                  "<tt:IPv4><tt:Enabled>true</tt:Enabled><tt:Config><tt:Manual>"
                                  "<tt:Address>%2</tt:Address><tt:PrefixLength>24</tt:PrefixLength></tt:Manual>"
                                  "<tt:DHCP>false</tt:DHCP></tt:Config></tt:IPv4></tds:NetworkInterfaces>"
                                  "</tds:GetNetworkInterfacesResponse>")
                       .arg(mac, networkAddress);
        } else if (action == QLatin1String("GetNetworkProtocols")) {
            // The RTSP port is that of the stream addresses it hands out.
            const quint16 http = server ? server->serverPort() : 0;
            body = QStringLiteral("<tds:GetNetworkProtocolsResponse>"
                                  "<tds:NetworkProtocols><tt:Name>HTTP</tt:Name><tt:Enabled>true</tt:Enabled>"
                                  "<tt:Port>%1</tt:Port></tds:NetworkProtocols>"
                                  "<tds:NetworkProtocols><tt:Name>RTSP</tt:Name><tt:Enabled>true</tt:Enabled>"
                                  "<tt:Port>%2</tt:Port></tds:NetworkProtocols>"
                                  "</tds:GetNetworkProtocolsResponse>")
                       .arg(http)
                       .arg(QUrl(streamUriBase).port(554));
        } else if (action == QLatin1String("GetStreamUri")) {
            const int open = requests.last().body.indexOf(QLatin1String("ProfileToken>"));
            const int close = requests.last().body.indexOf(QLatin1Char('<'), open + 13);
            const QString token = open >= 0 ? requests.last().body.mid(open + 13, close - open - 13) : QString();
            body = QStringLiteral("<trt:GetStreamUriResponse><trt:MediaUri><tt:Uri>%1%2</tt:Uri>"
                                  "<tt:InvalidAfterConnect>false</tt:InvalidAfterConnect>"
                                  "<tt:InvalidAfterReboot>false</tt:InvalidAfterReboot><tt:Timeout>PT0S</tt:Timeout>"
                                  "</trt:MediaUri></trt:GetStreamUriResponse>")
                       .arg(streamUriBase, token);
        } else if (action == QLatin1String("ContinuousMove")) {
            // The ONVIF PTZ service (ver20/ptz/wsdl); token and velocities stay in the request's body.
            body = QStringLiteral("<tptz:ContinuousMoveResponse xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\"/>");
        } else if (action == QLatin1String("Stop")) {
            body = QStringLiteral("<tptz:StopResponse xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\"/>");
        } else if (action == QLatin1String("SystemReboot")) {
            body = QStringLiteral("<tds:SystemRebootResponse><tds:Message>Rebooting</tds:Message>"
                                  "</tds:SystemRebootResponse>");
        } else if (action == QLatin1String("SetSystemFactoryDefault")) {
            body = QStringLiteral("<tds:SetSystemFactoryDefaultResponse/>");
        } else if (action == QLatin1String("SetNetworkInterfaces")) {
            body = QStringLiteral("<tds:SetNetworkInterfacesResponse><tds:RebootNeeded>false</tds:RebootNeeded>"
                                  "</tds:SetNetworkInterfacesResponse>");
        } else if (action == QLatin1String("SetNetworkDefaultGateway")) {
            body = QStringLiteral("<tds:SetNetworkDefaultGatewayResponse/>");
        } else if (action == QLatin1String("CreatePullPointSubscription")) {
            body = QStringLiteral("<tev:CreatePullPointSubscriptionResponse><tev:SubscriptionReference>"
                                  "<wsa:Address>%1/onvif/pullpoint/1</wsa:Address><wsa:ReferenceParameters>"
                                  "<dn:SubscriptionId>%2</dn:SubscriptionId></wsa:ReferenceParameters>"
                                  "</tev:SubscriptionReference><wsnt:CurrentTime>%3</wsnt:CurrentTime>"
                                  "<wsnt:TerminationTime>%4</wsnt:TerminationTime>"
                                  "</tev:CreatePullPointSubscriptionResponse>")
                       .arg(base, QLatin1String(kSubscriptionId), XmlTime(now),
                            XmlTime(now.addSecs(terminationSeconds)));
        } else if (action == QLatin1String("Renew")) {
            body = QStringLiteral("<wsnt:RenewResponse><wsnt:TerminationTime>%1</wsnt:TerminationTime>"
                                  "<wsnt:CurrentTime>%2</wsnt:CurrentTime></wsnt:RenewResponse>")
                       .arg(XmlTime(now.addSecs(terminationSeconds)), XmlTime(now));
        } else if (action == QLatin1String("Unsubscribe")) {
            body = QStringLiteral("<wsnt:UnsubscribeResponse/>");
        } else if (action == QLatin1String("PullMessages")) {
            if (events.isEmpty()) {
                // Nothing to say: hold the long poll a little, as a device does.
                QPointer<QTcpSocket> guard(socket);
                const QString empty = pullResponse(now, QString());
                QTimer::singleShot(kPullHoldMs, this, [this, guard, empty]() {
                    QMutexLocker held(&mutex);
                    if (guard && buffers.contains(guard.data()) && !silent)
                        respond(guard.data(), 200, Envelope(empty).toUtf8());
                });
                return;
            }
            QString messages;
            for (const COnvifTestDevice::Event &event : qAsConst(events)) {
                QString source, data;
                for (const auto &item : event.source)
                    source += QStringLiteral("<tt:SimpleItem Name=\"%1\" Value=\"%2\"/>").arg(item.first, item.second);
                for (const auto &item : event.data)
                    data += QStringLiteral("<tt:SimpleItem Name=\"%1\" Value=\"%2\"/>").arg(item.first, item.second);
                messages += QStringLiteral("<wsnt:NotificationMessage><wsnt:Topic "
                                           "Dialect=\"http://www.onvif.org/ver10/tev/topicExpression/"
                                           "ConcreteSet\">%1</wsnt:Topic><wsnt:Message><tt:Message UtcTime=\"%2\"%3>"
                                           "<tt:Source>%4</tt:Source><tt:Data>%5</tt:Data></tt:Message></wsnt:Message>"
                                           "</wsnt:NotificationMessage>")
                                .arg(event.topic, event.utcTime,
                                     event.operation.isEmpty()
                                         ? QString()
                                         : QStringLiteral(" PropertyOperation=\"%1\"").arg(event.operation),
                                     source, data);
            }
            events.clear();
            body = pullResponse(now, messages);
        } else {
            body = Fault(QStringLiteral("SOAP-ENV:Receiver"), QStringLiteral("ter:ActionNotSupported"),
                         QStringLiteral("Unknown action"));
            respond(socket, 500, Envelope(body).toUtf8());
            return;
        }
        respond(socket, 200, Envelope(body).toUtf8());
    }

    QString pullResponse(const QDateTime &now, const QString &messages) const
    {
        return QStringLiteral("<tev:PullMessagesResponse><tev:CurrentTime>%1</tev:CurrentTime>"
                              "<tev:TerminationTime>%2</tev:TerminationTime>%3</tev:PullMessagesResponse>")
            .arg(XmlTime(now), XmlTime(now.addSecs(terminationSeconds)), messages);
    }
};

COnvifTestDevice::COnvifTestDevice()
    : m_server(std::make_unique<COnvifTestServer>())
{
    m_thread.setObjectName(QStringLiteral("OnvifTestDevice"));
    m_server->moveToThread(&m_thread);
    m_thread.start();
}

COnvifTestDevice::~COnvifTestDevice()
{
    // The server object is destroyed here, so it goes back to this thread once its sockets are gone.
    QThread *home = QThread::currentThread();
    QMetaObject::invokeMethod(
        m_server.get(),
        [this, home]() {
            m_server->close();
            m_server->release();
            delete m_server->server;
            m_server->server = nullptr;
            m_server->moveToThread(home);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool COnvifTestDevice::suspend()
{
    bool ok = false;
    QMetaObject::invokeMethod(
        m_server.get(), [this, &ok]() { ok = m_server->suspend(); }, Qt::BlockingQueuedConnection);
    return ok;
}

bool COnvifTestDevice::resume()
{
    bool ok = false;
    QMetaObject::invokeMethod(
        m_server.get(), [this, &ok]() { ok = m_server->resume(); }, Qt::BlockingQueuedConnection);
    return ok;
}

bool COnvifTestDevice::start(quint16 port)
{
    bool ok = false;
    QMetaObject::invokeMethod(
        m_server.get(), [this, port, &ok]() { ok = m_server->listen(port); }, Qt::BlockingQueuedConnection);
    return ok;
}

void COnvifTestDevice::stop()
{
    QMetaObject::invokeMethod(
        m_server.get(), [this]() { m_server->close(); }, Qt::BlockingQueuedConnection);
}

quint16 COnvifTestDevice::port() const
{
    quint16 port = 0;
    QMetaObject::invokeMethod(
        m_server.get(), [this, &port]() { port = m_server->server ? m_server->server->serverPort() : 0; },
        Qt::BlockingQueuedConnection);
    return port;
}

QString COnvifTestDevice::serviceUrl() const
{
    QString address;
    {
        QMutexLocker lock(&m_server->mutex);
        address = m_server->listenAddress;
    }
    return QStringLiteral("http://%1:%2/onvif/device_service").arg(address).arg(port());
}

void COnvifTestDevice::setListenAddress(const QString &address)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->listenAddress = address;
}

void COnvifTestDevice::setNetwork(const QString &mac, const QString &address)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->mac = mac;
    m_server->networkAddress = address;
}

void COnvifTestDevice::setStreamUriBase(const QString &base)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->streamUriBase = base;
}

void COnvifTestDevice::setCredentials(const QString &user, const QString &password)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->user = user;
    m_server->password = password;
}

void COnvifTestDevice::setRequireToken(bool require)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->requireToken = require;
}

void COnvifTestDevice::setRequireDigest(bool require)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->requireDigest = require;
}

void COnvifTestDevice::setBehavior(const QString &action, Behavior behavior)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->behaviors.insert(action, behavior);
}

void COnvifTestDevice::setSilent(bool silent)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->silent = silent;
}

void COnvifTestDevice::setTerminationSeconds(int seconds)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->terminationSeconds = seconds;
}

void COnvifTestDevice::queueEvent(const Event &event)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->events.append(event);
}

QList<COnvifTestDevice::Request> COnvifTestDevice::requests() const
{
    QMutexLocker lock(&m_server->mutex);
    return m_server->requests;
}

int COnvifTestDevice::count(const QString &action) const
{
    QMutexLocker lock(&m_server->mutex);
    int n = 0;
    for (const Request &r : qAsConst(m_server->requests))
        n += r.action == action ? 1 : 0;
    return n;
}

COnvifTestDevice::Event COnvifTestDevice::MotionEvent()
{
    Event event;
    event.topic = QStringLiteral("tns:VideoSource/MotionAlarm");
    event.operation = QStringLiteral("Changed");
    event.source = {{QStringLiteral("Source"), QStringLiteral("VideoSource_1")}};
    event.data = {{QStringLiteral("State"), QStringLiteral("true")}};
    event.utcTime = QStringLiteral("2024-05-01T10:00:00Z");
    return event;
}

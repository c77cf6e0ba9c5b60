// The tests' ONVIF device as a program of its own, for a device namespace (tests/peers/netns.sh):
// the device service of COnvifTestDevice on an address and port, and a WS-Discovery responder
// that answers Probes for NetworkVideoTransmitter (unicast, to the sender) and announces a Hello
// when it starts. Its port also carries RTSP tunnelled in HTTP on to the stream URI base's port.
//
//   onvif_device_runner --address A --port P [--user U --password W] [--mac M] [--mac-scope S]
//                       [--stream-uri BASE]
//
// Standard output, one line each, flushed: "LISTENING" once both listen, "PROBE <sender>" for
// each Probe answered, "REQUEST <action> [<factory default kind>]" for each request the device
// service received. Ends on SIGTERM (the test stops it by its process id) or when standard input
// closes.
#include "OnvifTestDevice.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <QUdpSocket>
#include <QUuid>

#include <cstdio>

namespace {

// The IPv4 multicast group and UDP port of WS-Discovery: Probes come in on this pair and the Hello
// goes out to it.
const QHostAddress kGroup(QStringLiteral("239.255.255.250"));
constexpr quint16 kPort = 3702;

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    // Standard output into a pipe is buffered in blocks, so without the flush a script waiting for
    // a line would not see it while the program runs.
    std::fflush(stdout);
}

QString option(const QStringList &arguments, const QString &name, const QString &fallback = QString())
{
    // The first occurrence of the name wins. A name standing last, with no argument after it,
    // gives the fallback.
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

// `relatesTo` picks the header and `body` picks the content, independently of each other, so
// callers must pass a matching pair: "Hello" with an empty `relatesTo`, "ProbeMatches" with the id
// of the Probe being answered.
QByteArray announcement(const char *body, const QString &relatesTo, const QString &scopes, const QString &xaddr)
{
    const QString header = relatesTo.isEmpty()
        ? QStringLiteral("<a:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/Hello</a:Action>"
                         "<a:To>urn:schemas-xmlsoap-org:ws:2005:04:discovery</a:To>")
        : QStringLiteral("<a:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches</a:Action>"
                         "<a:RelatesTo>%1</a:RelatesTo>"
                         "<a:To>http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous</a:To>")
              .arg(relatesTo);
    // The endpoint address is fixed, so the Hello and the ProbeMatches name one and the same
    // device, while the MessageID below is new for each message.
    const QString entry = QStringLiteral("<a:EndpointReference><a:Address>urn:uuid:5f5a2f0e-0000-4000-8000-"
                                         "00000000d011</a:Address></a:EndpointReference>"
                                         "<d:Types>dn:NetworkVideoTransmitter</d:Types><d:Scopes>%1</d:Scopes>"
                                         "<d:XAddrs>%2</d:XAddrs><d:MetadataVersion>1</d:MetadataVersion>")
                              .arg(scopes, xaddr);
    const QString content = QLatin1String(body) == QLatin1String("Hello")
        ? QStringLiteral("<d:Hello>%1</d:Hello>").arg(entry)
        : QStringLiteral("<d:ProbeMatches><d:ProbeMatch>%1</d:ProbeMatch></d:ProbeMatches>").arg(entry);
    // One arg() call takes all three values and does not search the text it has inserted, so a
    // percent sign in the scopes or in the sender's id stays as it is.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
                          "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
                          "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
                          "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\"><s:Header>"
                          "<a:MessageID>urn:uuid:%1</a:MessageID>%2</s:Header><s:Body>%3</s:Body></s:Envelope>")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), header, content)
        .toUtf8();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString address = option(arguments, QStringLiteral("--address"), QStringLiteral("127.0.0.1"));
    const quint16 port = quint16(option(arguments, QStringLiteral("--port"), QStringLiteral("8080")).toUInt());
    const QString mac = option(arguments, QStringLiteral("--mac"), QStringLiteral("00:1A:2B:3C:4D:5E"));
    // Separate from --mac so that the MAC announced in the scopes can differ from the one
    // GetNetworkInterfaces reports.
    const QString macScope = option(arguments, QStringLiteral("--mac-scope"), mac);

    COnvifTestDevice device;
    device.setListenAddress(address);
    device.setCredentials(option(arguments, QStringLiteral("--user"), QStringLiteral("admin")),
                          option(arguments, QStringLiteral("--password"), QStringLiteral("secret")));
    device.setNetwork(mac, address);
    device.setStreamUriBase(option(arguments, QStringLiteral("--stream-uri"), QStringLiteral("rtsp://127.0.0.1:554/")));
    if (!device.start(port)) {
        std::fprintf(stderr, "cannot listen on %s:%u\n", qPrintable(address), unsigned(port));
        return 1;
    }
    // arg() fills the lowest-numbered marker, here %1, so the %20 in the name survives as an
    // escaped space.
    const QString scopes = QStringLiteral("onvif://www.onvif.org/type/video_encoder onvif://www.onvif.org/name/"
                                          "Ruridure%20Test onvif://www.onvif.org/hardware/TC-1 "
                                          "onvif://www.onvif.org/MAC/%1")
                               .arg(macScope);
    const QString xaddr = device.serviceUrl();

    QUdpSocket discovery;
    // Sharing the port lets another discovery program on the same host keep its own socket on it.
    // The bind is to AnyIPv4 because Qt cannot join an IPv4 group on a dual-mode socket.
    if (!discovery.bind(QHostAddress::AnyIPv4, kPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        std::fprintf(stderr, "cannot bind the discovery port: %s\n", qPrintable(discovery.errorString()));
        return 1;
    }
    // Group membership belongs to an interface, so the group is joined on each one that is up,
    // loopback excepted. The result is not checked: an interface that cannot join does not stop
    // the program.
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if ((interface.flags() & QNetworkInterface::IsUp) && !(interface.flags() & QNetworkInterface::IsLoopBack))
            discovery.joinMulticastGroup(kGroup, interface);
    }
    // Takes the id whatever the namespace prefix or attributes: from
    // "<a:MessageID>urn:uuid:1</a:MessageID>" it captures "urn:uuid:1".
    static const QRegularExpression messageId(QStringLiteral("MessageID[^>]*>\\s*([^<\\s]+)\\s*<"));
    QObject::connect(&discovery, &QUdpSocket::readyRead, &discovery, [&]() {
        while (discovery.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = discovery.receiveDatagram();
            const QByteArray data = datagram.data();
            // The group also carries Hellos and other devices' answers. A Hello has no "Probe>",
            // and a ProbeMatches message is dropped by its name, so neither gets a reply.
            if (!data.contains("Probe>") || data.contains("ProbeMatches") || !data.contains("NetworkVideoTransmitter"))
                continue;
            const QRegularExpressionMatch id = messageId.match(QString::fromUtf8(data));
            // Without an id there is nothing to relate the answer to, and an empty one would make
            // announcement() write the Hello header.
            if (!id.hasMatch())
                continue;
            QUdpSocket reply;
            // Bound to the device's own address, so the answer comes from there and not from
            // whichever address the system would choose.
            reply.bind(QHostAddress(address), 0);
            reply.writeDatagram(announcement("ProbeMatches", id.captured(1), scopes, xaddr), datagram.senderAddress(),
                                quint16(datagram.senderPort()));
            reply.waitForBytesWritten(1000);
            say(QStringLiteral("PROBE %1:%2").arg(datagram.senderAddress().toString()).arg(datagram.senderPort()));
        }
    });

    QUdpSocket hello;
    hello.bind(QHostAddress(address), 0);
    // Set after bind(), which creates the socket the option applies to. A TTL of 1 keeps the Hello
    // on the local link.
    hello.setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
    hello.writeDatagram(announcement("Hello", QString(), scopes, xaddr), kGroup, kPort);

    int reported = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&]() {
        const QList<COnvifTestDevice::Request> requests = device.requests();
        // The outer SetSystemFactoryDefault tag ends in the same text but is not followed by a
        // word, so only the inner element matches, giving for example "REQUEST
        // SetSystemFactoryDefault Soft".
        static const QRegularExpression kind(QStringLiteral("FactoryDefault>(\\w+)<"));
        // `reported` is the index of the first request not yet printed: with 3 printed and 5
        // recorded, this prints entries 3 and 4 and leaves it at 5.
        for (; reported < requests.size(); ++reported) {
            const COnvifTestDevice::Request &request = requests.at(reported);
            const QRegularExpressionMatch factory = kind.match(request.body);
            say(QStringLiteral("REQUEST %1%2")
                    .arg(request.action, factory.hasMatch() ? QLatin1Char(' ') + factory.captured(1) : QString()));
        }
    });
    poll.start(50);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&]() {
        char buffer[256];
        // Lines that arrive are read and dropped; a null result means end of input or an error,
        // and ends the program.
        if (std::fgets(buffer, sizeof buffer, stdin) == nullptr)
            app.quit();
    });
    // Printed last: both sockets are bound by now, so what a script sends on seeing this line
    // waits in them until exec() runs.
    say(QStringLiteral("LISTENING"));
    return app.exec();
}

// WS-Discovery datagrams as the discovery side reads them: which matches count, and from whom.
#include "OnvifDiscoveryMessages.h"

#include <QtTest>

namespace {

// The one probe id the reader is told about: envelope() writes it into RelatesTo and the test
// passes it to Read(), so the ProbeMatches rows differ only in sender and addresses.
const QString kProbe = QStringLiteral("urn:uuid:00000000-0000-4000-8000-000000000001");

// Builds one datagram around a single device entry. A body of "Hello" gives an announcement
// without RelatesTo, since it answers no probe; other text gives a ProbeMatches. xaddrs goes in
// unescaped, so it has to be valid XML text; several addresses are separated by a blank.
QByteArray envelope(const QString &body, const QString &xaddrs)
{
    const QString entry
        = QStringLiteral("<a:EndpointReference><a:Address>urn:uuid:dev</a:Address></a:EndpointReference>"
                         "<d:Types>dn:NetworkVideoTransmitter</d:Types>"
                         "<d:Scopes>onvif://www.onvif.org/name/Maker onvif://www.onvif.org/MAC/001a2b3c4d5e"
                         "</d:Scopes><d:XAddrs>%1</d:XAddrs>")
              .arg(xaddrs);
    const bool hello = body == QLatin1String("Hello");
    // The two-argument arg() fills both places in one pass, so a percent sequence inside the
    // inserted entry is not taken for a placeholder.
    return QStringLiteral("<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
                          "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
                          "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
                          "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\"><s:Header>"
                          "<a:MessageID>urn:uuid:2</a:MessageID>%1</s:Header><s:Body>%2</s:Body></s:Envelope>")
        .arg(hello ? QString() : QStringLiteral("<a:RelatesTo>%1</a:RelatesTo>").arg(kProbe),
             hello ? QStringLiteral("<d:Hello>%1</d:Hello>").arg(entry)
                   : QStringLiteral("<d:ProbeMatches><d:ProbeMatch>%1</d:ProbeMatch></d:ProbeMatches>").arg(entry))
        .toUtf8();
}

} // namespace

// Each row is one datagram plus the address it came from; the test reads it once and checks both
// the verdict and the match filled in.
class tst_OnvifDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void matchMustNameItsSender_data();
    void matchMustNameItsSender();
};

void tst_OnvifDiscovery::matchMustNameItsSender_data()
{
    // An empty "address" means Read() must return false. "misdirected" says whether the list of
    // dropped addresses must then hold something.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("xaddrs");
    QTest::addColumn<QString>("address"); // empty: dropped
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("misdirected");

    const QString own = QStringLiteral("http://192.0.2.10:8080/onvif/device_service");
    const QString elsewhere = QStringLiteral("http://198.51.100.7/onvif/device_service");
    // Both message kinds go through the same six cases, twelve rows in all, so a Hello is held to
    // the same sender rule as an answer to a probe.
    for (const QString &body : {QStringLiteral("ProbeMatches"), QStringLiteral("Hello")}) {
        const QByteArray tag = body.toLatin1() + ": ";
        QTest::newRow(tag + "own address") << body << "192.0.2.10" << own << "192.0.2.10:8080"
                                           << "" << false;
        QTest::newRow(tag + "another host") << body << "192.0.2.10" << elsewhere << ""
                                            << "" << true;
        // A host name does not count as the sender's address, so this row expects the same outcome
        // as a foreign address.
        QTest::newRow(tag + "a name, not an address") << body << "192.0.2.10"
                                                      << "http://camera.example/onvif/device_service"
                                                      << ""
                                                      << "" << true;
        // A device with two interfaces may list the other first.
        QTest::newRow(tag + "own address second")
            << body << "192.0.2.10" << (elsewhere + QLatin1Char(' ') + own) << "192.0.2.10:8080"
            << "198.51.100.7" << false;
        // A dual-stack socket reports an IPv4 sender in this form, which QHostAddress does not
        // treat as equal to the plain IPv4 address by default.
        QTest::newRow(tag + "IPv4-mapped sender") << body << "::ffff:192.0.2.10" << own << "192.0.2.10:8080"
                                                  << "" << false;
        // The brackets belong to the URL only; the expected address comes without them.
        QTest::newRow(tag + "IPv6") << body << "2001:db8::5"
                                    << "https://[2001:db8::5]/onvif/device_service"
                                    << "2001:db8::5"
                                    << "" << false;
    }
}

// Anyone on the link may answer a probe or announce a Hello, and the search logs in to the
// address a match names: a match counts only when that address is its sender's.
void tst_OnvifDiscovery::matchMustNameItsSender()
{
    QFETCH(QString, body);
    QFETCH(QString, sender);
    QFETCH(QString, xaddrs);
    QFETCH(QString, address);
    QFETCH(QString, second);
    QFETCH(bool, misdirected);

    QVector<ParamScanMatch> matches;
    QString error;
    QStringList dropped;
    const bool read = OnvifDiscoveryMessages::Read(envelope(body, xaddrs), QHostAddress(sender), {kProbe}, &matches,
                                                   &error, &dropped);
    QCOMPARE(read, !address.isEmpty());
    QCOMPARE(!dropped.isEmpty(), misdirected);
    if (!read) {
        // A refused datagram must leave no match behind and must give a reason. The return also
        // keeps at(0) below from being reached with an empty vector.
        QVERIFY(matches.isEmpty());
        QVERIFY(!error.isEmpty());
        return;
    }
    // QCOMPARE leaves the function on a mismatch, so the lines below run only with exactly one
    // match, even when the datagram lists two addresses.
    QCOMPARE(matches.size(), 1);
    QCOMPARE(QString::fromStdString(matches.at(0).strAddress), address);
    QCOMPARE(QString::fromStdString(matches.at(0).strAddress2), second);
    QCOMPARE(int(matches.at(0).bHello), body == QLatin1String("Hello") ? 1 : 0);
}

QTEST_GUILESS_MAIN(tst_OnvifDiscovery)
#include "tst_onvifdiscovery.moc"

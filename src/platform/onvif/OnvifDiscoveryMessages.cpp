/*
 * Builds the Probe message and turns a received datagram into scan matches. Read() works as a
 * chain of filters: the XML must be an envelope with header and body, the body must answer one of
 * our probes or be a Hello, and each entry must be a video transmitter with a service address on
 * the sender itself. The helpers above it pick values out of scope URIs and compare address hosts.
 * No state is kept between calls; the caller supplies the known probe ids.
 */
#include "OnvifDiscoveryMessages.h"

#include "OnvifXml.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

QString scopeValue(const QStringList &scopes, const QStringList &names)
{
    for (const QString &scope : scopes) {
        const QString prefix = QStringLiteral("onvif://www.onvif.org/");
        if (!scope.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = scope.mid(prefix.size());
        const int slash = rest.indexOf(QLatin1Char('/'));
        // Skips a scope without a value (no slash, -1) and one with an empty category (slash at
        // 0).
        if (slash <= 0)
            continue;
        if (names.contains(rest.left(slash), Qt::CaseInsensitive))
            return QUrl::fromPercentEncoding(rest.mid(slash + 1).toUtf8());
    }
    return QString();
}

// host or host:port of a service address; empty when it is not an http(s) URL with a host.
QString hostPort(const QUrl &url)
{
    // Comparing with lower case is enough, as QUrl lowers the scheme when it parses.
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QString();
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host();
}

// Whether the service address names the sender by its numeric address. A name would need a
// look-up that the sender may answer itself, so it does not count.
bool isSender(const QUrl &url, const QHostAddress &sender)
{
    const QHostAddress host(url.host());
    return !host.isNull() && host.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4);
}

} // namespace

namespace OnvifDiscoveryMessages {

// The id is put into the XML as it is, without escaping, so it must hold no markup characters; a
// urn:uuid id has none.
QByteArray Probe(const QString &messageId)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
               "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
               "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
               "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\"><s:Header>"
               "<a:Action s:mustUnderstand=\"1\">http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe</a:Action>"
               "<a:MessageID>%1</a:MessageID><a:ReplyTo><a:Address>"
               "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous</a:Address></a:ReplyTo>"
               "<a:To s:mustUnderstand=\"1\">urn:schemas-xmlsoap-org:ws:2005:04:discovery</a:To></s:Header>"
               "<s:Body><d:Probe><d:Types>dn:NetworkVideoTransmitter</d:Types></d:Probe></s:Body></s:Envelope>")
        .arg(messageId)
        .toUtf8();
}

bool Read(const QByteArray &datagram, const QHostAddress &sender, const QSet<QString> &probes,
          QVector<ParamScanMatch> *matches, QString *error, QStringList *misdirected)
{
    // Cleared before the first return, so a failed call never leaves the results of an earlier
    // datagram.
    matches->clear();
    misdirected->clear();
    // `document` owns the whole tree. The header, body and entry pointers below point into it and
    // end with this call.
    const std::unique_ptr<OnvifXml::Element> document = OnvifXml::Parse(datagram, error);
    if (!document)
        return false;
    if (document->name != QLatin1String("Envelope")) {
        *error = QStringLiteral("not a SOAP envelope");
        return false;
    }
    const OnvifXml::Element *header = document->child(QStringLiteral("Header"));
    const OnvifXml::Element *body = document->child(QStringLiteral("Body"));
    if (!header || !body) {
        *error = QStringLiteral("envelope without header or body");
        return false;
    }
    std::vector<const OnvifXml::Element *> entries;
    bool hello = false;
    if (const OnvifXml::Element *probeMatches = body->child(QStringLiteral("ProbeMatches"))) {
        // Only answers to our own probes: another client's answers are not ours to report.
        if (!probes.contains(header->childText(QStringLiteral("RelatesTo")))) {
            *error = QStringLiteral("ProbeMatches that relate to no probe of ours");
            return false;
        }
        entries = probeMatches->childrenNamed(QStringLiteral("ProbeMatch"));
    } else if (const OnvifXml::Element *announcement = body->child(QStringLiteral("Hello"))) {
        // A Hello is unsolicited and relates to no probe, so there is no id to check; the sender
        // test below still applies to it.
        entries.push_back(announcement);
        hello = true;
    } else {
        *error = QStringLiteral("neither ProbeMatches nor Hello");
        return false;
    }
    for (const OnvifXml::Element *entry : entries) {
        const QString types = entry->childText(QStringLiteral("Types"));
        // A substring test, because the namespace prefix before the name is the device's own
        // choice. Other types may stand in the same list.
        if (!types.contains(QLatin1String("NetworkVideoTransmitter")))
            continue;
        const QStringList addresses = entry->childText(QStringLiteral("XAddrs"))
                                          .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QStringList scopes = entry->childText(QStringLiteral("Scopes"))
                                       .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        ParamScanMatch match;
        QUrl service;
        QString other;
        for (const QString &address : addresses) {
            const QUrl url(address);
            if (hostPort(url).isEmpty())
                continue;
            if (service.isEmpty() && isSender(url, sender))
                service = url;
            else if (other.isEmpty())
                other = hostPort(url);
        }
        // Without a usable address at all the entry is dropped silently; only one that names other
        // hosts is reported as misdirected.
        if (service.isEmpty()) {
            if (!other.isEmpty())
                // The addresses are the sender's own text: cut for the log.
                misdirected->append(QStringLiteral("service address %1 is not the sender %2")
                                        .arg(addresses.join(QLatin1Char(' ')).left(200), sender.toString()));
            continue;
        }
        match.strAddress = hostPort(service).toStdString();
        match.bSecure = service.scheme() == QLatin1String("https") ? 1 : 0;
        match.strAddress2 = other.toStdString();
        match.strManufacturer = scopeValue(scopes, {QStringLiteral("name")}).toStdString();
        match.strModel = scopeValue(scopes, {QStringLiteral("hardware")}).toStdString();
        const OnvifXml::Element *reference = entry->child(QStringLiteral("EndpointReference"));
        match.strEndpoint = (reference ? reference->childText(QStringLiteral("Address")) : QString()).toStdString();
        // The key is not always a MAC: a device without such a scope gets its endpoint address in
        // strMacAddress.
        QString key = scopeValue(scopes, {QStringLiteral("mac"), QStringLiteral("macaddress")});
        if (key.isEmpty())
            key = QString::fromStdString(match.strEndpoint);
        match.strMacAddress = key.toStdString();
        match.strScopes = scopes.join(QLatin1Char(' ')).toStdString();
        match.bHello = hello ? 1 : 0;
        matches->append(match);
    }
    // One good entry is enough for true, even when others were dropped. `misdirected` is therefore
    // filled independently of the return value.
    if (matches->isEmpty()) {
        *error = misdirected->isEmpty() ? QStringLiteral("no NetworkVideoTransmitter with a service address")
                                        : QStringLiteral("no service address on the sender");
        return false;
    }
    return true;
}

} // namespace OnvifDiscoveryMessages

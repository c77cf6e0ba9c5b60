#include "OnvifSoap.h"

#include "onvif/OnvifTypes.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace OnvifSoap {

const QString kNsEnvelope = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kNsEnvelope11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kNsDevice = QStringLiteral("http://www.onvif.org/ver10/device/wsdl");
const QString kNsSchema = QStringLiteral("http://www.onvif.org/ver10/schema");
const QString kNsMedia = QStringLiteral("http://www.onvif.org/ver10/media/wsdl");
const QString kNsEvents = QStringLiteral("http://www.onvif.org/ver10/events/wsdl");
const QString kNsNotification = QStringLiteral("http://docs.oasis-open.org/wsn/b-2");
const QString kNsAddressing = QStringLiteral("http://www.w3.org/2005/08/addressing");
const QString kNsTopics = QStringLiteral("http://www.onvif.org/ver10/topics");

namespace {

const char kWsse[] = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
const char kWsu[] = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
const char kPasswordDigestType[]
    = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";
const char kBase64Encoding[]
    = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary";

// Fault subcodes that mean "these credentials are not accepted": ONVIF's own, and those of
// WS-Security that devices send instead (MessageExpired is what a wrong clock gives).
bool IsAuthFault(const QString &local)
{
    static const char *const names[]
        = {"NotAuthorized", "FailedAuthentication",     "InvalidSecurity", "InvalidSecurityToken",
           "FailedCheck",   "SecurityTokenUnavailable", "MessageExpired"};
    for (const char *name : names) {
        if (local.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString LocalPart(const QString &qname)
{
    const int colon = qname.lastIndexOf(QLatin1Char(':'));
    return (colon < 0 ? qname : qname.mid(colon + 1)).trimmed();
}

} // namespace

QString PasswordDigest(const QByteArray &nonce, const QString &created, const QString &password)
{
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(nonce);
    sha1.addData(created.toUtf8());
    sha1.addData(password.toUtf8());
    return QString::fromLatin1(sha1.result().toBase64());
}

UsernameToken MakeUsernameToken(const QString &password, const QDateTime &createdUtc)
{
    UsernameToken token;
    token.nonce.resize(16);
    QRandomGenerator::system()->generate(token.nonce.begin(), token.nonce.end());
    token.created = createdUtc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    token.digest = PasswordDigest(token.nonce, token.created, password);
    return token;
}

QString Escape(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return out;
}

QByteArray BuildEnvelope(const QString &body, const Security *security, const Addressing *addressing)
{
    QString xml;
    xml.reserve(1024 + body.size());
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<env:Envelope xmlns:env=\"%1\" xmlns:tds=\"%2\" xmlns:tt=\"%3\" xmlns:trt=\"%4\""
                          " xmlns:tev=\"%5\" xmlns:wsnt=\"%6\" xmlns:wsa=\"%7\">")
               .arg(kNsEnvelope, kNsDevice, kNsSchema, kNsMedia, kNsEvents, kNsNotification, kNsAddressing);
    if (security || addressing) {
        xml += QStringLiteral("<env:Header>");
        if (security) {
            const UsernameToken token = MakeUsernameToken(security->password, security->createdUtc);
            xml += QStringLiteral("<wsse:Security xmlns:wsse=\"%1\" xmlns:wsu=\"%2\" env:mustUnderstand=\"1\">"
                                  "<wsse:UsernameToken><wsse:Username>%3</wsse:Username>"
                                  "<wsse:Password Type=\"%4\">%5</wsse:Password>"
                                  "<wsse:Nonce EncodingType=\"%6\">%7</wsse:Nonce>"
                                  "<wsu:Created>%8</wsu:Created></wsse:UsernameToken></wsse:Security>")
                       .arg(QLatin1String(kWsse), QLatin1String(kWsu), Escape(security->user),
                            QLatin1String(kPasswordDigestType), token.digest, QLatin1String(kBase64Encoding),
                            QString::fromLatin1(token.nonce.toBase64()), token.created);
        }
        if (addressing) {
            xml += QStringLiteral("<wsa:Action env:mustUnderstand=\"1\">%1</wsa:Action>")
                       .arg(Escape(addressing->action));
            if (!addressing->to.isEmpty())
                xml += QStringLiteral("<wsa:To env:mustUnderstand=\"1\">%1</wsa:To>").arg(Escape(addressing->to));
            xml += addressing->referenceParameters;
        }
        xml += QStringLiteral("</env:Header>");
    }
    xml += QStringLiteral("<env:Body>");
    xml += body;
    xml += QStringLiteral("</env:Body></env:Envelope>");
    return xml.toUtf8();
}

QDateTime ParseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid())
        return QDateTime();
    if (time.timeSpec() == Qt::LocalTime)
        time.setTimeSpec(Qt::UTC);
    return time.toUTC();
}

Reply ParseReply(const QByteArray &bytes, int httpStatus, const QString &expectedName)
{
    Reply reply;
    auto fail = [&reply](int code, const QString &why) {
        reply.code = code;
        reply.error = why;
        reply.body = nullptr;
        return std::move(reply);
    };
    if (bytes.trimmed().isEmpty())
        return fail(ONVIF_ERROR_REPLY, QStringLiteral("empty reply (HTTP %1)").arg(httpStatus));

    QString xmlError;
    reply.document = OnvifXml::Parse(bytes, &xmlError);
    if (!reply.document)
        return fail(ONVIF_ERROR_REPLY, QStringLiteral("malformed reply (HTTP %1): %2").arg(httpStatus).arg(xmlError));

    const OnvifXml::Element *envelope = reply.document.get();
    const QString envNs = envelope->ns;
    if (envelope->name != QLatin1String("Envelope") || (envNs != kNsEnvelope && envNs != kNsEnvelope11))
        return fail(
            ONVIF_ERROR_REPLY,
            QStringLiteral("reply (HTTP %1) is not a SOAP envelope but <%2>").arg(httpStatus).arg(envelope->name));
    reply.header = envelope->child(QStringLiteral("Header"));
    const OnvifXml::Element *body = envelope->child(QStringLiteral("Body"));
    if (!body)
        return fail(ONVIF_ERROR_REPLY, QStringLiteral("SOAP envelope without a body (HTTP %1)").arg(httpStatus));

    const OnvifXml::Element *answer = body->children.empty() ? nullptr : body->children.front().get();
    if (answer && answer->name == QLatin1String("Fault")) {
        QStringList codes;
        if (envNs == kNsEnvelope) {
            const OnvifXml::Element *code = answer->child(QStringLiteral("Code"));
            for (const OnvifXml::Element *at = code; at; at = at->child(QStringLiteral("Subcode")))
                codes.append(LocalPart(at->childText(QStringLiteral("Value"))));
            const OnvifXml::Element *reason = answer->child(QStringLiteral("Reason"));
            reply.faultReason = reason ? reason->childText(QStringLiteral("Text")) : QString();
        } else {
            codes.append(LocalPart(answer->childText(QStringLiteral("faultcode"))));
            reply.faultReason = answer->childText(QStringLiteral("faultstring"));
        }
        reply.faultCode = codes.value(0);
        reply.faultSubcode = codes.size() > 1 ? codes.last() : QString();
        bool auth = httpStatus == 401;
        bool unsupported = false;
        for (const QString &c : codes) {
            auth = auth || IsAuthFault(c);
            unsupported = unsupported || c.compare(QLatin1String("ActionNotSupported"), Qt::CaseInsensitive) == 0;
        }
        const QString why = QStringLiteral("SOAP fault %1%2 (HTTP %3): %4")
                                .arg(reply.faultCode,
                                     reply.faultSubcode.isEmpty() ? QString() : QLatin1Char('/') + reply.faultSubcode)
                                .arg(httpStatus)
                                .arg(reply.faultReason.left(200));
        return fail(auth ? ONVIF_ERROR_AUTH : (unsupported ? ONVIF_ERROR_UNSUPPORTED : ONVIF_ERROR_FAULT), why);
    }
    if (httpStatus != 200)
        return fail(ONVIF_ERROR_REPLY, QStringLiteral("HTTP status %1 without a SOAP fault").arg(httpStatus));
    if (!answer || answer->name != expectedName)
        return fail(ONVIF_ERROR_REPLY,
                    QStringLiteral("expected <%1> in the reply, got <%2>")
                        .arg(expectedName, answer ? answer->name : QString()));
    reply.body = answer;
    reply.code = ONVIF_OK;
    return reply;
}

} // namespace OnvifSoap

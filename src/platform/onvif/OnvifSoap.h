#pragma once

#include "OnvifXml.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

// SOAP 1.2 envelopes with the WS-Security UsernameToken, and the first reading of a reply
// (envelope, body, fault). Nothing here touches a socket.
namespace OnvifSoap {

extern const QString kNsEnvelope; // SOAP 1.2
extern const QString kNsEnvelope11; // SOAP 1.1, which some old firmwares still answer with
extern const QString kNsDevice;
extern const QString kNsSchema;
extern const QString kNsMedia;
extern const QString kNsEvents;
extern const QString kNsNotification;
extern const QString kNsAddressing;
extern const QString kNsTopics;

struct UsernameToken
{
    QByteArray nonce; // raw bytes
    QString created; // xs:dateTime in UTC, as sent
    QString digest; // Base64(SHA-1(nonce + created + password))
};

// The PasswordDigest of the UsernameToken profile: Base64(SHA-1(nonce + created + password)),
// created and password as UTF-8.
QString PasswordDigest(const QByteArray &nonce, const QString &created, const QString &password);
// A token with 16 random bytes of nonce, created at `createdUtc`.
UsernameToken MakeUsernameToken(const QString &password, const QDateTime &createdUtc);

struct Security
{
    QString user;
    QString password;
    QDateTime createdUtc; // the device's clock, as far as it is known
};

// WS-Addressing headers, which the event service routes subscription requests by.
struct Addressing
{
    QString action;
    QString to;
    QString referenceParameters; // serialised header elements to echo, each marked IsReferenceParameter
};

// `body` is the XML of the request element; its prefixes may use those the envelope declares
// (env, tds, tt, trt, tev, wsnt, wsa). No Security header when `security` is null (requests
// that ONVIF allows before authentication).
QByteArray BuildEnvelope(const QString &body, const Security *security, const Addressing *addressing = nullptr);

// XML-escaped text for element content and attribute values.
QString Escape(const QString &text);

struct Reply
{
    int code = 0; // an ONVIF_RESULT
    QString error; // what went wrong, for the log; never holds request data
    std::unique_ptr<OnvifXml::Element> document;
    const OnvifXml::Element *body = nullptr; // the answer element inside the SOAP body
    const OnvifXml::Element *header = nullptr;
    QString faultCode; // local parts of the fault's code and innermost subcode
    QString faultSubcode;
    QString faultReason;
};

// Reads a reply that should hold `expectedName` (a local name) in its body. A fault gives
// ONVIF_ERROR_AUTH for a refused login (NotAuthorized and the WS-Security failures, or HTTP
// 401), ONVIF_ERROR_UNSUPPORTED for ActionNotSupported, else ONVIF_ERROR_FAULT. Malformed XML,
// something other than a SOAP envelope, a missing body or another answer than the one expected
// give ONVIF_ERROR_REPLY; so does a status other than 200 without a fault.
Reply ParseReply(const QByteArray &bytes, int httpStatus, const QString &expectedName);

// Reads an xs:dateTime; a time without a zone is taken as UTC. Invalid when it does not read.
QDateTime ParseDateTime(const QString &text);

} // namespace OnvifSoap

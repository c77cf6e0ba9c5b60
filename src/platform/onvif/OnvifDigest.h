#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// HTTP authentication challenges and the Digest answer (RFC 7616, with the older RFC 2069 form
// when the challenge has no qop). Nothing here touches a socket.
namespace OnvifDigest {

struct Challenge
{
    QByteArray scheme; // lower case: "digest", "basic", ...
    QMap<QByteArray, QByteArray> params; // lower-case names, unquoted values
};

// Every challenge of a WWW-Authenticate value; several headers arrive joined by ", ". At most
// 16 challenges and 32 parameters each are read: a longer header is not a device's.
QList<Challenge> ParseChallenges(const QByteArray &header);

// The Digest challenge to answer, strongest algorithm first (SHA-256 over MD5); null scheme
// when none is usable (unknown algorithm, no nonce, only auth-int without a body hash).
Challenge ChooseDigest(const QList<Challenge> &challenges);

// The Authorization value for `method` on `uri` (request target, "/onvif/device_service").
// `nc` is the nonce count of this use of the challenge's nonce; `cnonce` the client's nonce.
QByteArray Authorization(const Challenge &challenge, const QString &user, const QString &password,
                         const QByteArray &method, const QByteArray &uri, const QByteArray &body, quint32 nc,
                         const QByteArray &cnonce);

} // namespace OnvifDigest

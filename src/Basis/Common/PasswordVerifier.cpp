#include "Basis/Common/PasswordVerifier.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace PasswordVerifier {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// A stored count above this is refused rather than run: a tampered row must not stall a login.
constexpr int kMaxIterations = 10000000;

struct Parts
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool Split(const QString &text, Parts *parts)
{
    const QStringList fields = text.split(QLatin1Char('$'));
    if (fields.size() != 4 || fields[0] != kScheme)
        return false;
    bool number = false;
    const int iterations = fields[1].toInt(&number);
    if (!number || iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto decode = [](const QString &field, QByteArray *out) {
        const auto result = QByteArray::fromBase64Encoding(field.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        *out = result.decoded;
        return result.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
    };
    Parts read;
    read.iterations = iterations;
    if (!decode(fields[2], &read.salt) || !decode(fields[3], &read.hash) || read.salt.isEmpty()
        || read.salt.size() > 1024 || read.hash.size() != kHashLength)
        return false;
    *parts = read;
    return true;
}

QByteArray Derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray hash(kHashLength, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), secret.size(), reinterpret_cast<const unsigned char *>(salt.constData()),
                          salt.size(), iterations, EVP_sha256(), hash.size(),
                          reinterpret_cast<unsigned char *>(hash.data()))
        != 1)
        return QByteArray();
    return hash;
}

} // namespace

QString Make(const QString &password)
{
    QByteArray salt(kSaltLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), salt.size()) != 1)
        return QString();
    const QByteArray hash = Derive(password, salt, kIterations);
    if (hash.isEmpty())
        return QString();
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool IsVerifier(const QString &text)
{
    Parts parts;
    return Split(text, &parts);
}

bool Matches(const QString &verifier, const QString &password)
{
    Parts parts;
    if (!Split(verifier, &parts))
        return false;
    const QByteArray hash = Derive(password, parts.salt, parts.iterations);
    return hash.size() == parts.hash.size()
        && CRYPTO_memcmp(hash.constData(), parts.hash.constData(), hash.size()) == 0;
}

} // namespace PasswordVerifier

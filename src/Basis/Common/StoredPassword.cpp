#include "Basis/Common/StoredPassword.h"
#include "BasisLog.h"

#include "Basis/Common/SeedCbc.h"

#include <QDebug>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>

#include <vector>

Q_LOGGING_CATEGORY(lcStoredPassword, "ruridure.basis.password", QtInfoMsg)

namespace {

// The shipped default of the setting.
const char kDefaultKeyHex[] = "52757269647572652d53746f72656431"; // "Ruridure-Stored1"
const char kDefaultIvHex[] = "52757269647572652d49562d30303031"; // "Ruridure-IV-0001"

QByteArray ReadHexSetting(const QSettings &settings, const char *name, const char *fallbackHex)
{
    const QVariant stored = settings.value(QLatin1String(name));
    if (stored.isValid()) {
        const QString text = stored.toString().trimmed();
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
        if (hex.match(text).hasMatch())
            return QByteArray::fromHex(text.toLatin1());
        // The value itself is never logged: it is the key.
        qCWarning(lcStoredPassword) << "Stored-password setting" << name
                                    << "is not 32 hexadecimal digits; using the default";
    }
    return QByteArray::fromHex(fallbackHex);
}

QMutex g_currentLock;
bool g_currentLoaded = false;
CStoredPasswordSecret g_current;

bool IsUsable(const CStoredPasswordSecret &secret)
{
    return secret.key.size() == CStoredPasswordSecret::kLength && secret.iv.size() == CStoredPasswordSecret::kLength;
}

} // namespace

CStoredPasswordSecret CStoredPasswordSecret::Default()
{
    CStoredPasswordSecret secret;
    secret.key = QByteArray::fromHex(kDefaultKeyHex);
    secret.iv = QByteArray::fromHex(kDefaultIvHex);
    return secret;
}

CStoredPasswordSecret CStoredPasswordSecret::FromSettings(const QSettings &settings)
{
    CStoredPasswordSecret secret;
    secret.key = ReadHexSetting(settings, kKeySetting, kDefaultKeyHex);
    secret.iv = ReadHexSetting(settings, kIvSetting, kDefaultIvHex);
    return secret;
}

CStoredPasswordSecret CStoredPasswordSecret::Current()
{
    QMutexLocker locker(&g_currentLock);
    if (!g_currentLoaded) {
        QSettings settings;
        g_current = FromSettings(settings);
        g_currentLoaded = true;
    }
    return g_current;
}

void CStoredPasswordSecret::Reload()
{
    QMutexLocker locker(&g_currentLock);
    g_currentLoaded = false;
}

QString EncryptStrBySEED(const QString &text, const CStoredPasswordSecret &secret)
{
    if (!IsUsable(secret))
        return QString();
    const QByteArray plain = text.toLocal8Bit();
    std::vector<uint8_t> cipher(size_t(plain.size() / 16 * 16 + 16));
    const int length
        = SEED_CBC_Encrypt(reinterpret_cast<const uint8_t *>(secret.key.constData()),
                           reinterpret_cast<const uint8_t *>(secret.iv.constData()),
                           reinterpret_cast<const uint8_t *>(plain.constData()), plain.size(), cipher.data());
    if (length <= 0)
        return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(cipher.data()), length).toBase64());
}

QString DecryptStrBySEED(const QString &text, const CStoredPasswordSecret &secret)
{
    if (!IsUsable(secret))
        return QString();
    // Characters outside the Base64 alphabet are skipped, as the stored form has always been read.
    const QByteArray cipher = QByteArray::fromBase64(text.toLatin1());
    if (cipher.isEmpty() || cipher.size() % 16 != 0)
        return QString();
    QByteArray plain(cipher.size(), '\0');
    const int length = SEED_CBC_Decrypt(reinterpret_cast<const uint8_t *>(secret.key.constData()),
                                        reinterpret_cast<const uint8_t *>(secret.iv.constData()),
                                        reinterpret_cast<const uint8_t *>(cipher.constData()), cipher.size(),
                                        reinterpret_cast<uint8_t *>(plain.data()));
    if (length <= 0)
        return QString();
    plain.truncate(length);
    const int zero = plain.indexOf('\0');
    if (zero >= 0)
        plain.truncate(zero);
    return QString::fromLocal8Bit(plain);
}

QString EncryptStrBySEED(const QString &text)
{
    return EncryptStrBySEED(text, CStoredPasswordSecret::Current());
}

QString DecryptStrBySEED(const QString &text)
{
    return DecryptStrBySEED(text, CStoredPasswordSecret::Current());
}

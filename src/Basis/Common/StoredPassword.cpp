#include "Basis/Common/StoredPassword.h"
#include "BasisLog.h"

#include "Basis/Common/SeedCbc.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextCodec>

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcStoredPassword, "ruridure.basis.password", QtInfoMsg)

namespace {

// The pair of releases before the per-user key. Values stored under it are read, never written.
const char kLegacyKeyHex[] = "52757269647572652d53746f72656431"; // "Ruridure-Stored1"
const char kLegacyIvHex[] = "52757269647572652d49562d30303031"; // "Ruridure-IV-0001"

// The key file holds 64 hexadecimal digits and a line end; anything much longer is not ours.
constexpr qint64 kMaxKeyFileSize = 256;

QMutex g_currentLock; // guards g_current and g_currentLoaded
bool g_currentLoaded = false;
CStoredPasswordSecret g_current;

bool ParseKeyFile(const QByteArray &content, CStoredPasswordSecret *secret)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    const QString text = QString::fromLatin1(content).trimmed();
    if (!hex.match(text).hasMatch())
        return false;
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    secret->key = bytes.left(CStoredPasswordSecret::kLength);
    secret->iv = bytes.mid(CStoredPasswordSecret::kLength);
    return secret->isUsable();
}

bool ReadKeyFile(const QString &path, CStoredPasswordSecret *secret, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > kMaxKeyFileSize || !ParseKeyFile(file.read(kMaxKeyFileSize + 1), secret)) {
        *error = QStringLiteral("%1 is not a stored-password key file; it is left as it is").arg(path);
        return false;
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & others) {
        qCWarning(lcStoredPassword).noquote()
            << "The stored-password key file" << path << "was readable by others; it is now the user's alone";
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

// Writes a new random pair into `path` unless a file is there already (another process of the
// user may have made it meanwhile): written whole into a temporary file of mode 0600 beside it,
// then linked to its name, which fails instead of replacing an existing file.
bool MakeKeyFile(const QString &path, QString *error)
{
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        *error = QStringLiteral("cannot make a file beside %1: %2").arg(path, temporary.errorString());
        return false;
    }
    quint32 words[2 * CStoredPasswordSecret::kLength / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray pair(reinterpret_cast<const char *>(words), sizeof(words));
    std::memset(words, 0, sizeof(words));
    if (temporary.write(pair.toHex() + '\n') != 2 * pair.size() + 1 || !temporary.flush()
        || ::fsync(temporary.handle()) != 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(temporary.fileName(), temporary.errorString());
        return false;
    }
    if (::link(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) == 0
        || errno == EEXIST)
        return true;
    const int linkError = errno;
    // A file system without hard links: a rename, which also refuses an existing name.
    if ((linkError == EPERM || linkError == EOPNOTSUPP) && temporary.rename(path)) {
        temporary.setAutoRemove(false);
        return true;
    }
    if (QFileInfo::exists(path))
        return true;
    *error = QStringLiteral("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(linkError)));
    return false;
}

// Whether `plain` is text in the local encoding (every byte of it, also past a zero byte).
bool IsLocalText(const QByteArray &plain)
{
    QTextCodec *codec = QTextCodec::codecForLocale();
    if (!codec)
        return true;
    QTextCodec::ConverterState state;
    codec->toUnicode(plain.constData(), plain.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// Deciphers a stored value; false for anything that is not a ciphertext under `secret`.
bool Decipher(const QString &text, const CStoredPasswordSecret &secret, QString *result)
{
    if (!secret.isUsable())
        return false;
    // Characters outside the Base64 alphabet are skipped, as the stored form has always been read.
    const QByteArray cipher = QByteArray::fromBase64(text.toLatin1());
    if (cipher.isEmpty() || cipher.size() % 16 != 0)
        return false;
    const auto *key = reinterpret_cast<const uint8_t *>(secret.key.constData());
    const auto *iv = reinterpret_cast<const uint8_t *>(secret.iv.constData());
    QByteArray plain(cipher.size(), '\0');
    // 0 is a failure or an empty text; enciphering again below tells them apart.
    const int length = SEED_CBC_Decrypt(key, iv, reinterpret_cast<const uint8_t *>(cipher.constData()), cipher.size(),
                                        reinterpret_cast<uint8_t *>(plain.data()));
    plain.truncate(qMax(length, 0));
    // The cipher looks at the last padding byte only, so under a wrong key about one value in
    // sixteen passes it. Enciphering the result again checks the whole padding (CBC with a fixed
    // IV is deterministic); with the text check, a value under another key is refused short of a
    // chance of about one in a million.
    std::vector<uint8_t> again(size_t(plain.size() / 16 * 16 + 16));
    if (SEED_CBC_Encrypt(key, iv, reinterpret_cast<const uint8_t *>(plain.constData()), plain.size(), again.data())
            != cipher.size()
        || std::memcmp(again.data(), cipher.constData(), size_t(cipher.size())) != 0 || !IsLocalText(plain)) {
        return false;
    }
    const int zero = plain.indexOf('\0');
    if (zero >= 0)
        plain.truncate(zero);
    *result = QString::fromLocal8Bit(plain);
    return true;
}

} // namespace

bool CStoredPasswordSecret::ForFolder(const QString &folder, CStoredPasswordSecret *secret, QString *error)
{
    QString reason;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        reason = QStringLiteral("cannot make the folder \"%1\"").arg(folder);
    } else {
        const QString path = QDir(folder).filePath(QLatin1String(kFileName));
        if (QFileInfo::exists(path) || MakeKeyFile(path, &reason)) {
            if (ReadKeyFile(path, secret, &reason))
                return true;
        }
    }
    if (error)
        *error = reason;
    return false;
}

QString CStoredPasswordSecret::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

CStoredPasswordSecret CStoredPasswordSecret::Current()
{
    QMutexLocker locker(&g_currentLock);
    if (!g_currentLoaded) {
        QString error;
        CStoredPasswordSecret secret;
        if (!ForFolder(DefaultFolder(), &secret, &error)) {
            qCWarning(lcStoredPassword).noquote()
                << "No stored-password key:" << error << "- passwords cannot be stored until it is there";
            return CStoredPasswordSecret();
        }
        g_current = secret;
        g_currentLoaded = true;
    }
    return g_current;
}

void CStoredPasswordSecret::Reload()
{
    QMutexLocker locker(&g_currentLock);
    g_currentLoaded = false;
    g_current = CStoredPasswordSecret();
}

CStoredPasswordSecret CStoredPasswordSecret::Legacy()
{
    CStoredPasswordSecret secret;
    secret.key = QByteArray::fromHex(kLegacyKeyHex);
    secret.iv = QByteArray::fromHex(kLegacyIvHex);
    return secret;
}

QString EncryptStrBySEED(const QString &text, const CStoredPasswordSecret &secret)
{
    if (!secret.isUsable())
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
    QString plain;
    return Decipher(text, secret, &plain) ? plain : QString();
}

QString EncryptStrBySEED(const QString &text)
{
    return EncryptStrBySEED(text, CStoredPasswordSecret::Current());
}

QString DecryptStrBySEED(const QString &text, bool *legacy)
{
    if (legacy)
        *legacy = false;
    QString plain;
    if (Decipher(text, CStoredPasswordSecret::Current(), &plain))
        return plain;
    if (!Decipher(text, CStoredPasswordSecret::Legacy(), &plain))
        return QString();
    if (legacy)
        *legacy = true;
    return plain;
}

QString DecryptStrBySEED(const QString &text)
{
    return DecryptStrBySEED(text, nullptr);
}

#include "Basis/Common/CertificatePins.h"
#include "BasisLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcCertificatePins, "ruridure.basis.pins", QtInfoMsg)

namespace {

// Serialises the read-modify-write of a save within the process.
QMutex g_saveMutex;

bool IsHexDigest(const QByteArray &text)
{
    if (text.size() != 2 * CCertificatePins::kDigestLength)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

// Reads the whole file into `pins`. A missing file is an empty one.
bool ReadPins(const QString &path, QMap<QString, QByteArray> *pins, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > CCertificatePins::kMaxFileSize) {
        *error = QStringLiteral("%1 is larger than a pin file can be; it is left as it is").arg(path);
        return false;
    }
    const QByteArray content = file.read(CCertificatePins::kMaxFileSize + 1);
    int lineNumber = 0;
    for (const QByteArray &line : content.split('\n')) {
        ++lineNumber;
        if (line.isEmpty())
            continue;
        const int space = line.indexOf(' ');
        const QString key = space > 0 ? QString::fromUtf8(line.left(space)) : QString();
        const QByteArray hex = space > 0 ? line.mid(space + 1) : QByteArray();
        if (!CCertificatePins::IsValidKey(key) || !IsHexDigest(hex)) {
            *error = QStringLiteral("%1 line %2 is not a pin; the file is left as it is").arg(path).arg(lineNumber);
            return false;
        }
        pins->insert(key, QByteArray::fromHex(hex));
    }
    return true;
}

} // namespace

CCertificatePins::CCertificatePins(const QString &folder)
    : m_strFolder(folder)
{ }

QString CCertificatePins::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString CCertificatePins::filePath() const
{
    return QDir(m_strFolder).filePath(QLatin1String(kFileName));
}

bool CCertificatePins::IsValidKey(const QString &key)
{
    if (key.isEmpty() || key.size() > kMaxKeyLength)
        return false;
    for (const QChar c : key)
        if (c.isSpace() || !c.isPrint())
            return false;
    return true;
}

QByteArray CCertificatePins::Load(const QString &key, QString *error) const
{
    // A device without a key (not stored yet) has no pin.
    if (!IsValidKey(key))
        return QByteArray();
    QString reason;
    QMap<QString, QByteArray> pins;
    if (ReadPins(filePath(), &pins, &reason))
        return pins.value(key);
    qCWarning(lcCertificatePins).noquote() << "no certificate pin:" << reason;
    if (error)
        *error = reason;
    return QByteArray();
}

bool CCertificatePins::Save(const QString &key, const QByteArray &digest, QString *error)
{
    if (digest.size() != kDigestLength) {
        if (error)
            *error = QStringLiteral("not a SHA-256 digest");
        return false;
    }
    return write(key, digest, error);
}

bool CCertificatePins::Remove(const QString &key, QString *error)
{
    return write(key, QByteArray(), error);
}

bool CCertificatePins::write(const QString &key, const QByteArray &digest, QString *error)
{
    QString reason;
    const QString path = filePath();
    QMutexLocker lock(&g_saveMutex);
    QMap<QString, QByteArray> pins;
    if (!IsValidKey(key)) {
        reason = QStringLiteral("not a device key");
    } else if (ReadPins(path, &pins, &reason)) {
        if (digest.isEmpty())
            pins.remove(key);
        else
            pins.insert(key, digest);
        QByteArray content;
        for (auto it = pins.cbegin(); it != pins.cend(); ++it)
            content += it.key().toUtf8() + ' ' + it.value().toHex() + '\n';

        // The temporary file is made with mode 0600 and renamed over the old one, which replaces
        // it in one step.
        QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
        if (!QDir().mkpath(m_strFolder) || !temporary.open()) {
            reason = QStringLiteral("cannot make a file beside %1: %2").arg(path, temporary.errorString());
        } else if (temporary.write(content) != content.size() || !temporary.flush()
                   || ::fsync(temporary.handle()) != 0) {
            reason = QStringLiteral("cannot write %1: %2").arg(temporary.fileName(), temporary.errorString());
        } else if (!temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                   || std::rename(QFile::encodeName(temporary.fileName()).constData(),
                                  QFile::encodeName(path).constData())
                       != 0) {
            reason = QStringLiteral("cannot replace %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        } else {
            temporary.setAutoRemove(false);
            return true;
        }
    }
    qCWarning(lcCertificatePins).noquote() << "certificate pin not kept:" << reason;
    if (error)
        *error = reason;
    return false;
}

QByteArray CCertificatePins::Digest(const QSslCertificate &certificate)
{
    return certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
}

bool CCertificatePins::Matches(const QByteArray &pin, const QSslCertificate &certificate)
{
    return pin.size() == kDigestLength && Digest(certificate) == pin;
}

QString CCertificatePins::FingerprintText(const QByteArray &digest)
{
    return QString::fromLatin1(digest.toHex(':').toUpper());
}

#pragma once

#include <QByteArray>
#include <QString>

class QSslCertificate;

// The device certificates the user accepted although no known authority signed them: one SHA-256
// digest per device, keyed by the device's unique key, in the file kFileName of a folder (the
// program's data folder unless a caller names another). The file is the user's alone (mode
// 0600) and is replaced whole on every save, so a reader on another thread sees the old or the
// new content, never a part.
//
// File form: one line per device, "<key> <64 hexadecimal digits>". A key is printable text
// without spaces, at most kMaxKeyLength characters. A file that holds anything else is not read
// as pins and never overwritten: a save into it fails with the reason.
class CCertificatePins
{
public:
    static constexpr const char *kFileName = "device-certificates.pins";
    static constexpr int kDigestLength = 32;
    static constexpr int kMaxKeyLength = 128;
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

    explicit CCertificatePins(const QString &folder = DefaultFolder());

    // QStandardPaths::AppDataLocation.
    static QString DefaultFolder();
    QString filePath() const;

    // The digest kept for `key`; empty when there is none or the file cannot be read.
    QByteArray Load(const QString &key, QString *error = nullptr) const;
    // Keeps `digest` (kDigestLength bytes) for `key`, replacing an earlier one.
    bool Save(const QString &key, const QByteArray &digest, QString *error = nullptr);
    // Forgets the digest of `key`; true also when there was none.
    bool Remove(const QString &key, QString *error = nullptr);

    static bool IsValidKey(const QString &key);
    static QByteArray Digest(const QSslCertificate &certificate);
    // True when `pin` is a digest and the certificate is exactly the one it was taken from.
    static bool Matches(const QByteArray &pin, const QSslCertificate &certificate);
    // "AB:CD:..." as users compare it with the device's own display.
    static QString FingerprintText(const QByteArray &digest);

private:
    bool write(const QString &key, const QByteArray &digest, QString *error);

    QString m_strFolder;
};

#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

// The form in which passwords and login values are stored: the text's local 8-bit bytes
// enciphered with SEED-CBC (PKCS #7 padding) under the stored-password key and IV, as Base64.
// EncryptStrBySEED gives an empty text when enciphering fails; DecryptStrBySEED gives an empty
// text for anything that is not a valid ciphertext under the current key and IV, so callers
// cannot tell a failure from a stored empty password.
QString EncryptStrBySEED(const QString &text);
QString DecryptStrBySEED(const QString &text);

// The stored-password key and IV. They are an installation setting, not a secret of the code:
// every installation that must read the same stored passwords sets the same values, and one that
// sets its own keeps its configuration unreadable under the shipped defaults. Read through
// QSettings under the keys below as 32 hexadecimal digits each; a missing or malformed value
// falls back to the default with a warning.
class CStoredPasswordSecret
{
public:
    static constexpr int kLength = 16;
    static constexpr const char *kKeySetting = "StoredPassword/Key";
    static constexpr const char *kIvSetting = "StoredPassword/IV";

    static CStoredPasswordSecret Default();
    static CStoredPasswordSecret FromSettings(const QSettings &settings);

    // The values in use, read from the application's default QSettings on first use.
    static CStoredPasswordSecret Current();
    // Reads the setting again, for a caller that changed it (and for tests).
    static void Reload();

    QByteArray key; // 16 bytes
    QByteArray iv; // 16 bytes
};

// Both functions with an explicit key and IV (16 bytes each), for callers that hold their own.
QString EncryptStrBySEED(const QString &text, const CStoredPasswordSecret &secret);
QString DecryptStrBySEED(const QString &text, const CStoredPasswordSecret &secret);

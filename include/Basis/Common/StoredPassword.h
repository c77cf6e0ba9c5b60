#pragma once

#include <QByteArray>
#include <QString>

// The form in which passwords and login values are stored: the text's local 8-bit bytes
// enciphered with SEED-CBC (PKCS #7 padding) under this user's stored-password key and IV, as
// Base64. EncryptStrBySEED gives an empty text when enciphering fails (also when the user's key
// cannot be read or made); DecryptStrBySEED gives an empty text for anything that is not a valid
// ciphertext, so callers cannot tell a failure from a stored empty password.
//
// Releases before the per-user key enciphered under one key built into the program. Such a
// value is still deciphered; the form with `legacy` tells the caller so, and the caller writes
// the value again (EncryptStrBySEED) so that it is enciphered under the user's key from then on.
QString EncryptStrBySEED(const QString &text);
QString DecryptStrBySEED(const QString &text);
QString DecryptStrBySEED(const QString &text, bool *legacy);

// A stored-password key and IV (16 bytes each).
//
// The user's own pair is made from the system's cryptographic random source on first use and
// kept in the file kFileName (64 hexadecimal digits: key, then IV) of the program's
// configuration folder (QStandardPaths::AppConfigLocation), readable by the user alone (mode
// 0600). Whoever holds that file and a stored value can read the value, so it never leaves the
// user's folder; a configuration database copied to another account cannot read its passwords
// there without that account being given the file too.
class CStoredPasswordSecret
{
public:
    static constexpr int kLength = 16;
    static constexpr const char *kFileName = "stored-password.key";

    // The pair kept in `folder`, made there when the file does not exist yet. False, with the
    // reason in *error, when the folder or the file cannot be made, or the file is not one this
    // program wrote (it is then left as it is: overwriting it would lose every stored password).
    static bool ForFolder(const QString &folder, CStoredPasswordSecret *secret, QString *error);
    // The program's configuration folder, where the user's pair lives.
    static QString DefaultFolder();

    // The user's pair, read (or made) on first use and kept for the process. When it cannot be
    // had, the result is unusable (empty key), a warning says why, and the next call tries again.
    static CStoredPasswordSecret Current();
    // Forgets the kept pair, for a caller that moved the configuration folder (and for tests).
    static void Reload();

    // The pair built into releases before the per-user key. Only ever used to read their values.
    static CStoredPasswordSecret Legacy();

    bool isUsable() const { return key.size() == kLength && iv.size() == kLength; }

    QByteArray key; // 16 bytes
    QByteArray iv; // 16 bytes
};

// Both functions with an explicit key and IV, for callers that hold their own. The decipherer
// accepts only a ciphertext whose whole padding is right and whose text is valid in the local
// encoding, so that a value enciphered under another key is refused, not read as other text.
QString EncryptStrBySEED(const QString &text, const CStoredPasswordSecret &secret);
QString DecryptStrBySEED(const QString &text, const CStoredPasswordSecret &secret);

#pragma once

#include <QString>

// The stored form of an operator's login password: a salted PBKDF2-HMAC-SHA256 verifier
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in Base64), from which the password
// cannot be read back. It needs no key, so a configuration database works on any machine.
namespace PasswordVerifier {

constexpr int kIterations = 100000;
constexpr int kSaltLength = 16;
constexpr int kHashLength = 32;

// A verifier of `password` under a new random salt; empty only when the system's random source or
// the digest failed.
QString Make(const QString &password);
// Whether `text` is a well-formed verifier (and not, say, an old enciphered password).
bool IsVerifier(const QString &text);
// Whether `password` is the one `verifier` was made from; false for a malformed verifier.
bool Matches(const QString &verifier, const QString &password);

} // namespace PasswordVerifier

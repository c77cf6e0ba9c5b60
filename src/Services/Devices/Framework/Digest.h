#pragma once

#include <QCryptographicHash>

// MD5 (RFC 1321) and the HTTP Digest computation of RFC 2617 with the interfaces of that RFC's
// reference code. The hash itself is Qt's.

typedef unsigned char HASH[16];
typedef char HASHHEX[33];

// The running hash of MD5Init / MD5Update / MD5Final.
struct MD5Context
{
    QCryptographicHash hash {QCryptographicHash::Md5};
};

void MD5Init(MD5Context *context);
void MD5Update(MD5Context *context, const void *data, unsigned int length);
void MD5Final(unsigned char digest[16], MD5Context *context);

// 16 bytes to 32 lower-case hexadecimal characters and a NUL; returns 16.
int CvtHex(const HASH digest, HASHHEX text);

// H(A1) in text form. With algorithm "md5-sess" it is MD5 of the raw H(user:realm:password),
// ":", nonce, ":", cnonce. Null texts count as empty.
void DigestCalcHA1(const char *algorithm, const char *user, const char *realm, const char *password, const char *nonce,
                   const char *cnonce, HASHHEX sessionKey);

// The request digest: MD5 of HA1 ":" nonce [":" nc ":" cnonce ":" qop] ":" H(A2), where
// H(A2) = MD5 of method ":" uri [":" entity hash when qop is "auth-int"].
void DigestCalcResponse(const HASHHEX ha1, const char *nonce, const char *nonceCount, const char *cnonce,
                        const char *qop, const char *method, const char *digestUri, const HASHHEX entityHash,
                        HASHHEX response);

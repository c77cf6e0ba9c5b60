#include "Framework/Digest.h"

#include <cstring>

namespace {

void add(MD5Context *context, const char *text)
{
    if (text)
        MD5Update(context, text, unsigned(std::strlen(text)));
}

void addColon(MD5Context *context)
{
    MD5Update(context, ":", 1);
}

bool equals(const char *text, const char *word)
{
    return text && std::strcmp(text, word) == 0;
}

bool equalsIgnoreCase(const char *text, const char *word)
{
    if (!text)
        return false;
    for (; *text && *word; ++text, ++word) {
        char a = *text;
        char b = *word;
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return *text == *word;
}

} // namespace

void MD5Init(MD5Context *context)
{
    context->hash.reset();
}

void MD5Update(MD5Context *context, const void *data, unsigned int length)
{
    if (data && length)
        context->hash.addData(static_cast<const char *>(data), int(length));
}

void MD5Final(unsigned char digest[16], MD5Context *context)
{
    const QByteArray result = context->hash.result();
    std::memcpy(digest, result.constData(), 16);
    context->hash.reset();
}

int CvtHex(const HASH digest, HASHHEX text)
{
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        text[i * 2] = kHex[(digest[i] >> 4) & 0xF];
        text[i * 2 + 1] = kHex[digest[i] & 0xF];
    }
    text[32] = 0;
    return 16;
}

void DigestCalcHA1(const char *algorithm, const char *user, const char *realm, const char *password, const char *nonce,
                   const char *cnonce, HASHHEX sessionKey)
{
    MD5Context context;
    MD5Init(&context);
    add(&context, user);
    addColon(&context);
    add(&context, realm);
    addColon(&context);
    add(&context, password);
    HASH ha1;
    MD5Final(ha1, &context);
    if (equalsIgnoreCase(algorithm, "md5-sess")) {
        MD5Init(&context);
        MD5Update(&context, ha1, 16);
        addColon(&context);
        add(&context, nonce);
        addColon(&context);
        add(&context, cnonce);
        MD5Final(ha1, &context);
    }
    CvtHex(ha1, sessionKey);
}

void DigestCalcResponse(const HASHHEX ha1, const char *nonce, const char *nonceCount, const char *cnonce,
                        const char *qop, const char *method, const char *digestUri, const HASHHEX entityHash,
                        HASHHEX response)
{
    MD5Context context;
    MD5Init(&context);
    add(&context, method);
    addColon(&context);
    add(&context, digestUri);
    if (equals(qop, "auth-int")) {
        addColon(&context);
        if (entityHash)
            MD5Update(&context, entityHash, 32);
    }
    HASH ha2;
    MD5Final(ha2, &context);
    HASHHEX ha2Hex;
    CvtHex(ha2, ha2Hex);

    MD5Init(&context);
    if (ha1)
        MD5Update(&context, ha1, 32);
    addColon(&context);
    add(&context, nonce);
    addColon(&context);
    if (qop && *qop) {
        add(&context, nonceCount);
        addColon(&context);
        add(&context, cnonce);
        addColon(&context);
        add(&context, qop);
        addColon(&context);
    }
    MD5Update(&context, ha2Hex, 32);
    HASH digest;
    MD5Final(digest, &context);
    CvtHex(digest, response);
}

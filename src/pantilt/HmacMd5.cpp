#include "HmacMd5.h"

#include "Framework/Digest.h"

#include <cstring>

extern "C" void hmac_md5(const unsigned char *text, int textLength, const unsigned char *key, int keyLength,
                         unsigned char *digest)
{
    const unsigned int textSize = (text && textLength > 0) ? unsigned(textLength) : 0;
    unsigned int keySize = (key && keyLength > 0) ? unsigned(keyLength) : 0;
    unsigned char hashedKey[16];
    if (keySize > 64) {
        MD5Context context;
        MD5Init(&context);
        MD5Update(&context, key, keySize);
        MD5Final(hashedKey, &context);
        key = hashedKey;
        keySize = 16;
    }
    unsigned char innerPad[65] = {};
    unsigned char outerPad[65] = {};
    if (keySize > 0) {
        std::memcpy(innerPad, key, keySize);
        std::memcpy(outerPad, key, keySize);
    }
    for (int i = 0; i < 64; ++i) {
        innerPad[i] ^= 0x36;
        outerPad[i] ^= 0x5c;
    }
    unsigned char inner[16];
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, innerPad, 64);
    if (textSize > 0)
        MD5Update(&context, text, textSize);
    MD5Final(inner, &context);

    MD5Context outer;
    MD5Init(&outer);
    MD5Update(&outer, outerPad, 64);
    MD5Update(&outer, inner, 16);
    MD5Final(digest, &outer);
}

#include "Login.h"
#include "Framing.h"
#include "MD5.h"

#include <cstring>
#include <string>

namespace doroze {

void prepareProbe(uint8_t *payload)
{
    memset(payload + 4, 0, 64);
    payload[73] = 1;
}

void prepareZoveroLogin(uint8_t *payload)
{
    applyCredentialMask(payload + 4);
    applyCredentialMask(payload + 36);
}

void prepareDigestLogin(uint8_t *payload, const uint8_t *nonce, uint8_t block[kDigestBlockLength])
{
    memset(block, 0, kDigestBlockLength);
    if (nonce) {
        memcpy(block, nonce, kNonceLength);
    } else {
        for (uint32_t i = 0; i < kNonceLength; ++i)
            block[i] = static_cast<uint8_t>(getRandomNumber(97, 122));
    }
    const char *id = reinterpret_cast<const char *>(payload + 4);
    const char *password = reinterpret_cast<const char *>(payload + 36);
    const char *nonceText = reinterpret_cast<const char *>(block);
    std::string input;
    input.reserve(86);
    input.append(id, strnlen(id, 32));
    input.push_back(':');
    input.append(nonceText, strnlen(nonceText, kNonceLength));
    input.push_back(':');
    input.append(password, strnlen(password, 32));

    applyCredentialMask(payload + 4);
    memset(payload + 36, 0, 32);

    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char *>(input.data()), static_cast<uint32_t>(input.size()));
    unsigned char digest[16];
    MD5Final(digest, &context);
    // The digest input holds the password: do not leave it in freed memory.
    volatile char *wipe = &input[0];
    for (size_t i = 0; i < input.size(); ++i)
        wipe[i] = 0;
    static const char hex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        block[36 + i * 2] = static_cast<uint8_t>(hex[digest[i] >> 4]);
        block[37 + i * 2] = static_cast<uint8_t>(hex[digest[i] & 0xf]);
    }
}

} // namespace doroze

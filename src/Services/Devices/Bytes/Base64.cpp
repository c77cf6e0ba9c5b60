#include "Base64.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>

namespace {

bool isAlphabet(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

char *base64_encode(const void *data, unsigned int length)
{
    // QByteArray holds at most 2^31 bytes; the text is 4/3 of the input.
    if (length > 0x3FFFFFFFu)
        return nullptr;
    const size_t block = size_t(length) * 2 + 20;
    char *out = static_cast<char *>(std::malloc(block));
    if (!out)
        return nullptr;
    if (length == 0 || !data) {
        out[0] = 0;
        return out;
    }
    const QByteArray encoded = QByteArray::fromRawData(static_cast<const char *>(data), int(length)).toBase64();
    std::memcpy(out, encoded.constData(), size_t(encoded.size()));
    out[encoded.size()] = 0;
    return out;
}

int base64_decode(unsigned char *text, unsigned int length)
{
    if (!text || length > 0x7FFFFFFFu)
        return -1;
    // Find the span that forms whole groups by the rules above, then let Qt decode exactly that.
    unsigned int used = 0;
    while (used < length) {
        if (text[used] == 0)
            break;
        if (length - used < 4)
            return -1;
        const unsigned char *g = text + used;
        if (!isAlphabet(g[0]) || !isAlphabet(g[1]))
            return -1;
        if (g[2] == '=') {
            if (g[3] != '=')
                return -1;
            used += 4;
            break;
        }
        if (!isAlphabet(g[2]))
            return -1;
        if (g[3] == '=') {
            used += 4;
            break;
        }
        if (!isAlphabet(g[3]))
            return -1;
        used += 4;
    }
    if (used == 0)
        return 0;
    const QByteArray decoded
        = QByteArray::fromBase64(QByteArray::fromRawData(reinterpret_cast<char *>(text), int(used)));
    // Decoding never grows the text, so it fits in place.
    std::memcpy(text, decoded.constData(), size_t(decoded.size()));
    return decoded.size();
}

#include "Base64.h"

#include <climits>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

int CBase64::Encode(const unsigned char *data, int len, unsigned char **out)
{
    if (!out)
        return -1;
    *out = nullptr;
    if (len < 0 || (len > 0 && !data) || len > (INT_MAX / 4) * 3 - 3)
        return -1;
    const int n = (len + 2) / 3 * 4;
    auto *text = new unsigned char[size_t(n) + 1];
    int o = 0;
    for (int i = 0; i < len; i += 3) {
        const unsigned v = (unsigned(data[i]) << 16) | (i + 1 < len ? unsigned(data[i + 1]) << 8 : 0u)
            | (i + 2 < len ? unsigned(data[i + 2]) : 0u);
        text[o++] = kAlphabet[(v >> 18) & 63];
        text[o++] = kAlphabet[(v >> 12) & 63];
        text[o++] = i + 1 < len ? kAlphabet[(v >> 6) & 63] : '=';
        text[o++] = i + 2 < len ? kAlphabet[v & 63] : '=';
    }
    text[o] = 0;
    *out = text;
    return o;
}

int CBase64::Encode(const unsigned char *data, int len, QString &out)
{
    unsigned char *text = nullptr;
    const int n = Encode(data, len, &text);
    if (n >= 0)
        out = QString::fromLatin1(reinterpret_cast<const char *>(text), n);
    delete[] text;
    return n;
}

int CBase64::Decode(const char *text, int len, unsigned char **out)
{
    if (!out)
        return -1;
    *out = nullptr;
    if (len < 0 || (len > 0 && !text) || len % 4 != 0)
        return -1;
    auto *bytes = new unsigned char[size_t(len / 4) * 3 + 1];
    int o = 0;
    for (int i = 0; i < len; i += 4) {
        const bool last = i + 4 == len;
        const auto *g = reinterpret_cast<const unsigned char *>(text + i);
        const int pad = (g[3] == '=' ? 1 : 0) + (g[2] == '=' ? 1 : 0);
        int v[4];
        bool ok = last || pad == 0;
        for (int k = 0; k < 4 && ok; ++k) {
            if (k >= 4 - pad && g[k] == '=') {
                v[k] = 0;
                continue;
            }
            v[k] = Value(g[k]);
            ok = v[k] >= 0;
        }
        // "x=y=" pads only its third character: not a padding of the group's end.
        ok = ok && !(pad == 1 && g[2] == '=');
        if (!ok) {
            delete[] bytes;
            return -1;
        }
        const unsigned w = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
        bytes[o++] = static_cast<unsigned char>(w >> 16);
        if (pad < 2)
            bytes[o++] = static_cast<unsigned char>(w >> 8);
        if (pad < 1)
            bytes[o++] = static_cast<unsigned char>(w);
    }
    bytes[o] = 0;
    *out = bytes;
    return o;
}

#include "Basis/Common/SeedCbc.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kBlock = 16;
// The longest input whose output, padded or with a pending tail, still has a length an int holds.
constexpr int kMaxLength = INT_MAX - kBlock;

// The two substitution boxes of the standard.
// clang-format off
constexpr uint8_t kS1[256] = {
    0xA9, 0x85, 0xD6, 0xD3, 0x54, 0x1D, 0xAC, 0x25, 0x5D, 0x43, 0x18, 0x1E, 0x51, 0xFC, 0xCA, 0x63,
    0x28, 0x44, 0x20, 0x9D, 0xE0, 0xE2, 0xC8, 0x17, 0xA5, 0x8F, 0x03, 0x7B, 0xBB, 0x13, 0xD2, 0xEE,
    0x70, 0x8C, 0x3F, 0xA8, 0x32, 0xDD, 0xF6, 0x74, 0xEC, 0x95, 0x0B, 0x57, 0x5C, 0x5B, 0xBD, 0x01,
    0x24, 0x1C, 0x73, 0x98, 0x10, 0xCC, 0xF2, 0xD9, 0x2C, 0xE7, 0x72, 0x83, 0x9B, 0xD1, 0x86, 0xC9,
    0x60, 0x50, 0xA3, 0xEB, 0x0D, 0xB6, 0x9E, 0x4F, 0xB7, 0x5A, 0xC6, 0x78, 0xA6, 0x12, 0xAF, 0xD5,
    0x61, 0xC3, 0xB4, 0x41, 0x52, 0x7D, 0x8D, 0x08, 0x1F, 0x99, 0x00, 0x19, 0x04, 0x53, 0xF7, 0xE1,
    0xFD, 0x76, 0x2F, 0x27, 0xB0, 0x8B, 0x0E, 0xAB, 0xA2, 0x6E, 0x93, 0x4D, 0x69, 0x7C, 0x09, 0x0A,
    0xBF, 0xEF, 0xF3, 0xC5, 0x87, 0x14, 0xFE, 0x64, 0xDE, 0x2E, 0x4B, 0x1A, 0x06, 0x21, 0x6B, 0x66,
    0x02, 0xF5, 0x92, 0x8A, 0x0C, 0xB3, 0x7E, 0xD0, 0x7A, 0x47, 0x96, 0xE5, 0x26, 0x80, 0xAD, 0xDF,
    0xA1, 0x30, 0x37, 0xAE, 0x36, 0x15, 0x22, 0x38, 0xF4, 0xA7, 0x45, 0x4C, 0x81, 0xE9, 0x84, 0x97,
    0x35, 0xCB, 0xCE, 0x3C, 0x71, 0x11, 0xC7, 0x89, 0x75, 0xFB, 0xDA, 0xF8, 0x94, 0x59, 0x82, 0xC4,
    0xFF, 0x49, 0x39, 0x67, 0xC0, 0xCF, 0xD7, 0xB8, 0x0F, 0x8E, 0x42, 0x23, 0x91, 0x6C, 0xDB, 0xA4,
    0x34, 0xF1, 0x48, 0xC2, 0x6F, 0x3D, 0x2D, 0x40, 0xBE, 0x3E, 0xBC, 0xC1, 0xAA, 0xBA, 0x4E, 0x55,
    0x3B, 0xDC, 0x68, 0x7F, 0x9C, 0xD8, 0x4A, 0x56, 0x77, 0xA0, 0xED, 0x46, 0xB5, 0x2B, 0x65, 0xFA,
    0xE3, 0xB9, 0xB1, 0x9F, 0x5E, 0xF9, 0xE6, 0xB2, 0x31, 0xEA, 0x6D, 0x5F, 0xE4, 0xF0, 0xCD, 0x88,
    0x16, 0x3A, 0x58, 0xD4, 0x62, 0x29, 0x07, 0x33, 0xE8, 0x1B, 0x05, 0x79, 0x90, 0x6A, 0x2A, 0x9A,
};
constexpr uint8_t kS2[256] = {
    0x38, 0xE8, 0x2D, 0xA6, 0xCF, 0xDE, 0xB3, 0xB8, 0xAF, 0x60, 0x55, 0xC7, 0x44, 0x6F, 0x6B, 0x5B,
    0xC3, 0x62, 0x33, 0xB5, 0x29, 0xA0, 0xE2, 0xA7, 0xD3, 0x91, 0x11, 0x06, 0x1C, 0xBC, 0x36, 0x4B,
    0xEF, 0x88, 0x6C, 0xA8, 0x17, 0xC4, 0x16, 0xF4, 0xC2, 0x45, 0xE1, 0xD6, 0x3F, 0x3D, 0x8E, 0x98,
    0x28, 0x4E, 0xF6, 0x3E, 0xA5, 0xF9, 0x0D, 0xDF, 0xD8, 0x2B, 0x66, 0x7A, 0x27, 0x2F, 0xF1, 0x72,
    0x42, 0xD4, 0x41, 0xC0, 0x73, 0x67, 0xAC, 0x8B, 0xF7, 0xAD, 0x80, 0x1F, 0xCA, 0x2C, 0xAA, 0x34,
    0xD2, 0x0B, 0xEE, 0xE9, 0x5D, 0x94, 0x18, 0xF8, 0x57, 0xAE, 0x08, 0xC5, 0x13, 0xCD, 0x86, 0xB9,
    0xFF, 0x7D, 0xC1, 0x31, 0xF5, 0x8A, 0x6A, 0xB1, 0xD1, 0x20, 0xD7, 0x02, 0x22, 0x04, 0x68, 0x71,
    0x07, 0xDB, 0x9D, 0x99, 0x61, 0xBE, 0xE6, 0x59, 0xDD, 0x51, 0x90, 0xDC, 0x9A, 0xA3, 0xAB, 0xD0,
    0x81, 0x0F, 0x47, 0x1A, 0xE3, 0xEC, 0x8D, 0xBF, 0x96, 0x7B, 0x5C, 0xA2, 0xA1, 0x63, 0x23, 0x4D,
    0xC8, 0x9E, 0x9C, 0x3A, 0x0C, 0x2E, 0xBA, 0x6E, 0x9F, 0x5A, 0xF2, 0x92, 0xF3, 0x49, 0x78, 0xCC,
    0x15, 0xFB, 0x70, 0x75, 0x7F, 0x35, 0x10, 0x03, 0x64, 0x6D, 0xC6, 0x74, 0xD5, 0xB4, 0xEA, 0x09,
    0x76, 0x19, 0xFE, 0x40, 0x12, 0xE0, 0xBD, 0x05, 0xFA, 0x01, 0xF0, 0x2A, 0x5E, 0xA9, 0x56, 0x43,
    0x85, 0x14, 0x89, 0x9B, 0xB0, 0xE5, 0x48, 0x79, 0x97, 0xFC, 0x1E, 0x82, 0x21, 0x8C, 0x1B, 0x5F,
    0x77, 0x54, 0xB2, 0x1D, 0x25, 0x4F, 0x00, 0x46, 0xED, 0x58, 0x52, 0xEB, 0x7E, 0xDA, 0xC9, 0xFD,
    0x30, 0x95, 0x65, 0x3C, 0xB6, 0xE4, 0xBB, 0x7C, 0x0E, 0x50, 0x39, 0x26, 0x32, 0x84, 0x69, 0x93,
    0x37, 0xE7, 0x24, 0xA4, 0xCB, 0x53, 0x0A, 0x87, 0xD9, 0x4C, 0x83, 0x8F, 0xCE, 0x3B, 0x4A, 0xB7,
};
// clang-format on

// The G function folds each substituted byte into all four output bytes through these masks; the
// four tables below hold one input byte's whole contribution, so G is four look-ups.
constexpr uint8_t kM0 = 0xfc, kM1 = 0xf3, kM2 = 0xcf, kM3 = 0x3f;

using SsTable = std::array<uint32_t, 256>;

constexpr uint32_t Pack(uint8_t z3, uint8_t z2, uint8_t z1, uint8_t z0)
{
    return (uint32_t(z3) << 24) | (uint32_t(z2) << 16) | (uint32_t(z1) << 8) | uint32_t(z0);
}

// byteIndex 0 and 2 go through S1, 1 and 3 through S2; output byte j takes the mask m[(i + j) % 4].
constexpr SsTable MakeSs(int byteIndex)
{
    SsTable t {};
    constexpr uint8_t m[4] = {kM0, kM1, kM2, kM3};
    for (int x = 0; x < 256; ++x) {
        const uint8_t y = (byteIndex % 2 == 0) ? kS1[x] : kS2[x];
        uint8_t z[4] = {};
        for (int j = 0; j < 4; ++j)
            z[j] = uint8_t(y & m[(byteIndex + j) % 4]);
        t[x] = Pack(z[3], z[2], z[1], z[0]);
    }
    return t;
}

constexpr SsTable kSS0 = MakeSs(0);
constexpr SsTable kSS1 = MakeSs(1);
constexpr SsTable kSS2 = MakeSs(2);
constexpr SsTable kSS3 = MakeSs(3);

inline uint32_t G(uint32_t x)
{
    return kSS0[x & 0xff] ^ kSS1[(x >> 8) & 0xff] ^ kSS2[(x >> 16) & 0xff] ^ kSS3[(x >> 24) & 0xff];
}

inline uint32_t LoadBigEndian(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline void StoreBigEndian(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// The round function on the right half (r0, r1) with one round's two keys.
inline void F(uint32_t k0, uint32_t k1, uint32_t r0, uint32_t r1, uint32_t &f0, uint32_t &f1)
{
    uint32_t c = r0 ^ k0;
    uint32_t d = r1 ^ k1;
    d ^= c;
    d = G(d);
    c += d;
    c = G(c);
    d += c;
    d = G(d);
    c += d;
    f0 = c;
    f1 = d;
}

void ExpandKey(const uint8_t *key, KISA_SEED_KEY *ks)
{
    uint32_t a = LoadBigEndian(key);
    uint32_t b = LoadBigEndian(key + 4);
    uint32_t c = LoadBigEndian(key + 8);
    uint32_t d = LoadBigEndian(key + 12);
    uint32_t kc = 0x9e3779b9u; // the golden ratio; each round uses it rotated left once more
    for (int i = 0; i < 16; ++i) {
        ks->key_data[2 * i] = G(a + c - kc);
        ks->key_data[2 * i + 1] = G(b - d + kc);
        if (i % 2 == 0) { // (A || B) rotated right by 8 bits
            const uint32_t t = a;
            a = (a >> 8) | (b << 24);
            b = (b >> 8) | (t << 24);
        } else { // (C || D) rotated left by 8 bits
            const uint32_t t = c;
            c = (c << 8) | (d >> 24);
            d = (d << 8) | (t >> 24);
        }
        kc = (kc << 1) | (kc >> 31);
    }
}

void CryptBlock(const uint8_t *in, uint8_t *out, const KISA_SEED_KEY *ks, bool encrypt)
{
    uint32_t l0 = LoadBigEndian(in), l1 = LoadBigEndian(in + 4);
    uint32_t r0 = LoadBigEndian(in + 8), r1 = LoadBigEndian(in + 12);
    for (int round = 0; round < 16; ++round) {
        const int k = encrypt ? round : 15 - round;
        uint32_t f0 = 0, f1 = 0;
        F(ks->key_data[2 * k], ks->key_data[2 * k + 1], r0, r1, f0, f1);
        const uint32_t n0 = l0 ^ f0, n1 = l1 ^ f1;
        l0 = r0;
        l1 = r1;
        r0 = n0;
        r1 = n1;
    }
    // The last round does not swap the halves.
    StoreBigEndian(out, r0);
    StoreBigEndian(out + 4, r1);
    StoreBigEndian(out + 8, l0);
    StoreBigEndian(out + 12, l1);
}

inline uint8_t *Bytes(uint32_t *words)
{
    return reinterpret_cast<uint8_t *>(words);
}

inline const uint8_t *Bytes(const uint32_t *words)
{
    return reinterpret_cast<const uint8_t *>(words);
}

void XorBlock(uint8_t *target, const uint8_t *with)
{
    for (int i = 0; i < kBlock; ++i)
        target[i] ^= with[i];
}

} // namespace

extern "C" {

void KISA_SEED_Encrypt_Block_forCBC(const uint32_t *in, uint32_t *out, const KISA_SEED_KEY *ks)
{
    if (!in || !out || !ks)
        return;
    CryptBlock(Bytes(in), Bytes(out), ks, true);
}

void KISA_SEED_Decrypt_Block_forCBC(const uint32_t *in, uint32_t *out, const KISA_SEED_KEY *ks)
{
    if (!in || !out || !ks)
        return;
    CryptBlock(Bytes(in), Bytes(out), ks, false);
}

int SEED_CBC_init(KISA_SEED_INFO *pInfo, KISA_ENC_DEC enc, const uint8_t *pbszUserKey, const uint8_t *pbszIV)
{
    if (!pInfo || !pbszUserKey || !pbszIV)
        return 0;
    std::memset(pInfo, 0, sizeof(*pInfo));
    pInfo->encrypt = enc;
    std::memcpy(pInfo->ivec, pbszIV, kBlock);
    ExpandKey(pbszUserKey, &pInfo->seed_key);
    return 1;
}

int SEED_CBC_Process(KISA_SEED_INFO *pInfo, const uint32_t *in, int inLen, uint32_t *out, int *outLen)
{
    if (!pInfo || !in || !out || !outLen || inLen < 0 || inLen > kMaxLength)
        return 0;
    const uint8_t *src = Bytes(in);
    uint8_t *dst = Bytes(out);
    uint8_t *chain = Bytes(pInfo->ivec);
    int written = 0;

    if (pInfo->encrypt == KISA_ENCRYPT) {
        uint8_t *pending = Bytes(pInfo->cbc_buffer);
        int used = 0;
        while (used < inLen) {
            const int take = std::min(kBlock - pInfo->buffer_length, inLen - used);
            std::memcpy(pending + pInfo->buffer_length, src + used, size_t(take));
            pInfo->buffer_length += take;
            used += take;
            if (pInfo->buffer_length < kBlock)
                break;
            XorBlock(pending, chain);
            CryptBlock(pending, dst + written, &pInfo->seed_key, true);
            std::memcpy(chain, dst + written, kBlock);
            written += kBlock;
            pInfo->buffer_length = 0;
            pInfo->last_block_flag = 1;
        }
    } else {
        uint8_t *lastPlain = Bytes(pInfo->cbc_last_block);
        for (int pos = 0; pos + kBlock <= inLen; pos += kBlock) {
            uint8_t cipher[kBlock];
            std::memcpy(cipher, src + pos, kBlock); // in and out may overlap
            CryptBlock(cipher, dst + written, &pInfo->seed_key, false);
            XorBlock(dst + written, chain);
            std::memcpy(chain, cipher, kBlock);
            std::memcpy(lastPlain, dst + written, kBlock);
            written += kBlock;
            pInfo->last_block_flag = 1;
        }
    }
    *outLen = written;
    return 1;
}

int SEED_CBC_Close(KISA_SEED_INFO *pInfo, uint32_t *out, int *outLen)
{
    if (!outLen)
        return 0;
    *outLen = 0;
    if (!pInfo || !out)
        return 0;

    if (pInfo->encrypt == KISA_ENCRYPT) {
        uint8_t *pending = Bytes(pInfo->cbc_buffer);
        const int pad = kBlock - pInfo->buffer_length;
        std::memset(pending + pInfo->buffer_length, pad, size_t(pad));
        XorBlock(pending, Bytes(pInfo->ivec));
        CryptBlock(pending, Bytes(out), &pInfo->seed_key, true);
        std::memcpy(pInfo->ivec, out, kBlock);
        pInfo->buffer_length = 0;
        *outLen = kBlock;
        return 1;
    }

    // Only the last byte is examined: the reference routines accept any other padding bytes, and
    // ciphertext they accept must keep reading back.
    const int pad = Bytes(pInfo->cbc_last_block)[kBlock - 1];
    if (!pInfo->last_block_flag || pad < 1 || pad > kBlock)
        return 0;
    std::memset(Bytes(out) - pad, 0, size_t(pad));
    *outLen = pad;
    return 1;
}

int SEED_CBC_Encrypt(const uint8_t *pbszUserKey, const uint8_t *pbszIV, const uint8_t *pbszPlainText, int nPlainTextLen,
                     uint8_t *pbszCipherText)
{
    if (!pbszUserKey || !pbszIV || !pbszCipherText || nPlainTextLen < 0 || nPlainTextLen > kMaxLength
        || (nPlainTextLen > 0 && !pbszPlainText))
        return 0;
    const int cipherLen = (nPlainTextLen / kBlock) * kBlock + kBlock;
    std::vector<uint32_t> in(size_t((nPlainTextLen + 3) / 4) + 1, 0);
    if (nPlainTextLen > 0)
        std::memcpy(in.data(), pbszPlainText, size_t(nPlainTextLen));
    std::vector<uint32_t> out(size_t(cipherLen / 4), 0);

    KISA_SEED_INFO info;
    int processed = 0, closed = 0;
    if (!SEED_CBC_init(&info, KISA_ENCRYPT, pbszUserKey, pbszIV)
        || !SEED_CBC_Process(&info, in.data(), nPlainTextLen, out.data(), &processed)
        || !SEED_CBC_Close(&info, out.data() + processed / 4, &closed))
        return 0;
    std::memcpy(pbszCipherText, out.data(), size_t(processed + closed));
    return processed + closed;
}

int SEED_CBC_Decrypt(const uint8_t *pbszUserKey, const uint8_t *pbszIV, const uint8_t *pbszCipherText,
                     int nCipherTextLen, uint8_t *pbszPlainText)
{
    if (!pbszUserKey || !pbszIV || !pbszCipherText || !pbszPlainText || nCipherTextLen <= 0
        || nCipherTextLen % kBlock != 0)
        return 0;
    std::vector<uint32_t> in(size_t(nCipherTextLen / 4));
    std::memcpy(in.data(), pbszCipherText, size_t(nCipherTextLen));
    std::vector<uint32_t> out(in.size(), 0);

    KISA_SEED_INFO info;
    int processed = 0, pad = 0;
    if (!SEED_CBC_init(&info, KISA_DECRYPT, pbszUserKey, pbszIV)
        || !SEED_CBC_Process(&info, in.data(), nCipherTextLen, out.data(), &processed)
        || !SEED_CBC_Close(&info, out.data() + processed / 4, &pad))
        return 0;
    const int plainLen = processed - pad;
    std::memcpy(pbszPlainText, out.data(), size_t(plainLen));
    return plainLen;
}

uint32_t *chartoint32_for_SEED_CBC(const uint8_t *in, int inLen)
{
    if (inLen < 0 || (inLen > 0 && !in))
        return nullptr;
    const size_t words = (size_t(inLen) + 3) / 4;
    auto *out = static_cast<uint32_t *>(std::calloc(words ? words : 1, sizeof(uint32_t)));
    if (out && inLen > 0)
        std::memcpy(out, in, size_t(inLen));
    return out;
}

uint8_t *int32tochar_for_SEED_CBC(const uint32_t *in, int inLen)
{
    if (inLen < 0 || (inLen > 0 && !in))
        return nullptr;
    auto *out = static_cast<uint8_t *>(std::calloc(inLen ? size_t(inLen) : 1, 1));
    if (out && inLen > 0)
        std::memcpy(out, in, size_t(inLen));
    return out;
}

} // extern "C"

#pragma once

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Converts one line of 4:4:4 YUV (ITU-R BT.601, limited range: what the scaler assumes of a
// decoded picture that says nothing else) to `width` BGRA pixels, alpha opaque, writing exactly
// `width` * 4 bytes. A tile of odd width goes this way (TileConverter.h): its chroma at every pixel,
// as the scaler gives such a tile, where the scaler's own one-to-one conversion would take a
// chroma sample for each pair of pixels, and its scaling way costs several times as much.
//
// In 16-bit fixed point: the differences from black and grey times 128, their products' high
// halves with the coefficients times 2^14 (blue's 2^13, twice) are the colours times 32.
namespace ColourConversion {

constexpr int kLuma = 19077; // 1.164383 * 2^14
constexpr int kRedFromV = 26149; // 1.596027 * 2^14
constexpr int kGreenFromU = 6419; // 0.391762 * 2^14
constexpr int kGreenFromV = 13320; // 0.812968 * 2^14
constexpr int kBlueFromU = 16525; // 2.017232 * 2^13

inline uint8_t clamped(int value)
{
    return uint8_t(std::min(std::max(value, 0), 255));
}

inline void Yuv444LineToBgra(const uint8_t *y, const uint8_t *u, const uint8_t *v, uint8_t *bgra, int width)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i black = _mm_set1_epi16(16);
    const __m128i grey = _mm_set1_epi16(128);
    const __m128i luma = _mm_set1_epi16(kLuma);
    const __m128i redFromV = _mm_set1_epi16(kRedFromV);
    const __m128i greenFromU = _mm_set1_epi16(kGreenFromU);
    const __m128i greenFromV = _mm_set1_epi16(kGreenFromV);
    const __m128i blueFromU = _mm_set1_epi16(kBlueFromU);
    const __m128i half = _mm_set1_epi16(16);
    const __m128i opaque = _mm_set1_epi8(char(0xff));
    for (; x + 8 <= width; x += 8) {
        const auto load = [&](const uint8_t *plane, __m128i offset) {
            const __m128i words
                = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(plane + x)), zero);
            return _mm_slli_epi16(_mm_sub_epi16(words, offset), 7);
        };
        const __m128i yy = _mm_mulhi_epi16(load(y, black), luma);
        const __m128i uu = load(u, grey);
        const __m128i vv = load(v, grey);
        const __m128i red = _mm_add_epi16(yy, _mm_mulhi_epi16(vv, redFromV));
        const __m128i green
            = _mm_sub_epi16(yy, _mm_add_epi16(_mm_mulhi_epi16(uu, greenFromU), _mm_mulhi_epi16(vv, greenFromV)));
        const __m128i blue = _mm_add_epi16(yy, _mm_slli_epi16(_mm_mulhi_epi16(uu, blueFromU), 1));
        const auto bytes = [&](__m128i colour) {
            const __m128i rounded = _mm_srai_epi16(_mm_add_epi16(colour, half), 5);
            return _mm_packus_epi16(rounded, rounded);
        };
        const __m128i blueGreen = _mm_unpacklo_epi8(bytes(blue), bytes(green));
        const __m128i redAlpha = _mm_unpacklo_epi8(bytes(red), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(bgra + 4 * x), _mm_unpacklo_epi16(blueGreen, redAlpha));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(bgra + 4 * x + 16), _mm_unpackhi_epi16(blueGreen, redAlpha));
    }
#endif
    // The same arithmetic a pixel at a time (the high half of a product is its floor over 2^16).
    const auto high = [](int a, int b) { return (a * b) >> 16; };
    for (; x < width; ++x) {
        const int yy = high((y[x] - 16) * 128, kLuma);
        const int uu = (u[x] - 128) * 128;
        const int vv = (v[x] - 128) * 128;
        uint8_t *pixel = bgra + 4 * x;
        pixel[0] = clamped((yy + high(uu, kBlueFromU) * 2 + 16) >> 5);
        pixel[1] = clamped((yy - (high(uu, kGreenFromU) + high(vv, kGreenFromV)) + 16) >> 5);
        pixel[2] = clamped((yy + high(vv, kRedFromV) + 16) >> 5);
        pixel[3] = 0xff;
    }
}

} // namespace ColourConversion

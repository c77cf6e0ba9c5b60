#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Halves an 8-bit plane in both directions, each output pixel the rounded mean of its 2 x 2
// source block. A picture going into a tile less than half its size is halved so first: the
// scaler's horizontal pass, which runs over every source line, then sees a quarter of the
// pixels, and the pair costs less than the scaler alone at a PSNR against a bicubic tile that
// stays above 35 dB (bench_tilescale measures both). `width` and `height` are the source's; an
// odd last column or line is left out.
inline void HalvePlane(const uint8_t *source, int sourceStride, int width, int height, uint8_t *target,
                       int targetStride)
{
    const int outWidth = width / 2;
    const int outHeight = height / 2;
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t *upper = source + ptrdiff_t(2 * y) * sourceStride;
        const uint8_t *lower = upper + sourceStride;
        uint8_t *out = target + ptrdiff_t(y) * targetStride;
        int x = 0;
#if defined(__SSE2__)
        const __m128i low = _mm_set1_epi16(0x00ff);
        const __m128i two = _mm_set1_epi16(2);
        // Sixteen output pixels from 32 source bytes of each line.
        for (; x + 16 <= outWidth; x += 16) {
            const __m128i u0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(upper + 2 * x));
            const __m128i u1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(upper + 2 * x + 16));
            const __m128i l0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lower + 2 * x));
            const __m128i l1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lower + 2 * x + 16));
            __m128i first = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(u0, low), _mm_srli_epi16(u0, 8)),
                                          _mm_add_epi16(_mm_and_si128(l0, low), _mm_srli_epi16(l0, 8)));
            __m128i second = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(u1, low), _mm_srli_epi16(u1, 8)),
                                           _mm_add_epi16(_mm_and_si128(l1, low), _mm_srli_epi16(l1, 8)));
            first = _mm_srli_epi16(_mm_add_epi16(first, two), 2);
            second = _mm_srli_epi16(_mm_add_epi16(second, two), 2);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm_packus_epi16(first, second));
        }
#endif
        for (; x < outWidth; ++x)
            out[x] = uint8_t((upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1] + 2) >> 2);
    }
}

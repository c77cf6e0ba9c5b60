#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PLANE_REDUCTION_AVX2 1
#endif

#if defined(PLANE_REDUCTION_AVX2)
namespace PlaneReductionAvx2 {

// The vector steps of ShrinkLines 32 bytes at a time, for processors that have them (the build
// targets plain x86-64); each returns the first pixel it left to the narrower steps.
__attribute__((target("avx2"))) inline int AddLine(const uint8_t *in, int weight, bool start, int across,
                                                   uint16_t *sums, int outWidth)
{
    const __m256i factor = _mm256_set1_epi16(short(uint16_t(weight)));
    int x = 0;
    // Neighbours added by multiplies by one: bytes into pairs (at most 510), pairs into fours
    // (at most 1020), a step each.
    const __m256i oneBytes = _mm256_set1_epi8(1);
    if (across == 4) {
        const __m256i oneWords = _mm256_set1_epi16(1);
        for (; x + 16 <= outWidth; x += 16) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + 4 * x));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + 4 * x + 32));
            const __m256i fourA = _mm256_madd_epi16(_mm256_maddubs_epi16(a, oneBytes), oneWords);
            const __m256i fourB = _mm256_madd_epi16(_mm256_maddubs_epi16(b, oneBytes), oneWords);
            // The pack works within each half: the quarters back in order.
            const __m256i fours = _mm256_permute4x64_epi64(_mm256_packs_epi32(fourA, fourB), 0xd8);
            __m256i part = _mm256_mulhi_epu16(_mm256_slli_epi16(fours, 6), factor);
            auto *slot = reinterpret_cast<__m256i *>(sums + x);
            if (!start)
                part = _mm256_add_epi16(part, _mm256_loadu_si256(slot));
            _mm256_storeu_si256(slot, part);
        }
    } else if (across == 2) {
        for (; x + 16 <= outWidth; x += 16) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + 2 * x));
            const __m256i pairs = _mm256_maddubs_epi16(bytes, oneBytes);
            __m256i part = _mm256_mulhi_epu16(_mm256_slli_epi16(pairs, 7), factor);
            auto *slot = reinterpret_cast<__m256i *>(sums + x);
            if (!start)
                part = _mm256_add_epi16(part, _mm256_loadu_si256(slot));
            _mm256_storeu_si256(slot, part);
        }
    } else {
        for (; x + 16 <= outWidth; x += 16) {
            const __m256i words = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x)));
            __m256i part = _mm256_mulhi_epu16(_mm256_slli_epi16(words, 8), factor);
            auto *slot = reinterpret_cast<__m256i *>(sums + x);
            if (!start)
                part = _mm256_add_epi16(part, _mm256_loadu_si256(slot));
            _mm256_storeu_si256(slot, part);
        }
    }
    return x;
}

__attribute__((target("avx2"))) inline int FinishLine(const uint16_t *sums, int rounding, uint8_t *out, int outWidth)
{
    const __m256i half = _mm256_set1_epi16(short(uint16_t(rounding)));
    int x = 0;
    for (; x + 16 <= outWidth; x += 16) {
        const __m256i means = _mm256_srli_epi16(
            _mm256_adds_epu16(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(sums + x)), half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x),
                         _mm_packus_epi16(_mm256_castsi256_si128(means), _mm256_extracti128_si256(means, 1)));
    }
    return x;
}

inline bool Available()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

} // namespace PlaneReductionAvx2
#endif

// Shrinks an 8-bit plane of `sourceRows` lines to `targetRows` lines, each target line the area
// mean of the source lines it covers: line r covers source lines [r * ratio, (r + 1) * ratio), the
// lines on its edges by the part inside (a covering past the source's last line counts the part
// inside only). `ratio` is at least 1. The lines are shrunk across by `across` (1, 2 or 4): each
// target pixel the mean of that many neighbouring pixels (a last part shorter than that left out).
//
// A picture goes into a tile so: its planes shrunk to the tile's height here, and the scaler then
// scales the lines across and converts them with its vertical step at one to one
// (TileConverter.h). This pass reads the decoder's plane once, line after line, in the order the
// processor prefetches it; the scaler's own vertical step over the whole picture costs several
// times as much (bench_tilescale measures the pair against a bicubic tile).
//
// Each line adds into `sums` (an entry per target pixel, the caller's) its pixels times their weight, in
// 16-bit fixed point: a pixel v of weight w (a fraction of 65536) adds v * w / 256 rounded down, so
// a target line's sums stay below 65536 and round to its mean at the end.
//
// `fromRow` and `toRow` make target lines [fromRow, toRow) only (toRow -1: to the last): each target
// line depends on its own source lines alone, so lines made in parts are the lines made at once.
inline void ShrinkLines(const uint8_t *source, int sourceStride, int width, int sourceRows, double ratio,
                        int targetRows, int across, uint8_t *target, int targetStride, uint16_t *sums, int fromRow = 0,
                        int toRow = -1)
{
    if (width <= 0 || sourceRows <= 0 || targetRows <= 0 || !(ratio >= 1.0)
        || (across != 1 && across != 2 && across != 4))
        return;
    const int outWidth = width / across;
#if defined(PLANE_REDUCTION_AVX2)
    const bool wide = PlaneReductionAvx2::Available();
#endif
    const int endRow = toRow < 0 ? targetRows : std::min(toRow, targetRows);
    for (int row = std::max(fromRow, 0); row < endRow; ++row) {
        const double top = row * ratio;
        const double bottom = std::min((row + 1) * ratio, double(sourceRows));
        if (!(bottom > top))
            break;
        const int first = int(top);
        const int last = std::min(int(std::ceil(bottom)), sourceRows) - 1;
        // The weights from the rounded edges of each line's part, so that they add up to 65536.
        const double scale = 65536.0 / (bottom - top);
        long before = 0;
        for (int line = first; line <= last; ++line) {
            const long after = std::lround((std::min(bottom, line + 1.0) - top) * scale);
            const int weight = int(std::min(after - before, 65535L));
            before = after;
            const uint8_t *in = source + ptrdiff_t(line) * sourceStride;
            const bool start = line == first;
            int x = 0;
#if defined(PLANE_REDUCTION_AVX2)
            if (wide)
                x = PlaneReductionAvx2::AddLine(in, weight, start, across, sums, outWidth);
#endif
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128();
            const __m128i factor = _mm_set1_epi16(short(uint16_t(weight)));
            if (across == 4) {
                // Eight fours from 32 bytes: the pairs' sums added in 32-bit halves, a four's sum
                // times 64 (at most 65280) the four's mean times 256.
                const __m128i low = _mm_set1_epi16(0x00ff);
                const __m128i lowWord = _mm_set1_epi32(0x0000ffff);
                for (; x + 8 <= outWidth; x += 8) {
                    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 4 * x));
                    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 4 * x + 16));
                    const __m128i pairsA = _mm_add_epi16(_mm_and_si128(a, low), _mm_srli_epi16(a, 8));
                    const __m128i pairsB = _mm_add_epi16(_mm_and_si128(b, low), _mm_srli_epi16(b, 8));
                    const __m128i fours
                        = _mm_packs_epi32(_mm_and_si128(_mm_add_epi16(pairsA, _mm_srli_epi32(pairsA, 16)), lowWord),
                                          _mm_and_si128(_mm_add_epi16(pairsB, _mm_srli_epi32(pairsB, 16)), lowWord));
                    __m128i part = _mm_mulhi_epu16(_mm_slli_epi16(fours, 6), factor);
                    auto *slot = reinterpret_cast<__m128i *>(sums + x);
                    if (!start)
                        part = _mm_add_epi16(part, _mm_loadu_si128(slot));
                    _mm_storeu_si128(slot, part);
                }
            } else if (across == 2) {
                // Eight pairs from sixteen bytes: a pair's sum times 128 (at most 65280), whose
                // high half times the weight is the pair's mean times w / 256.
                const __m128i low = _mm_set1_epi16(0x00ff);
                for (; x + 8 <= outWidth; x += 8) {
                    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 2 * x));
                    const __m128i pairs = _mm_add_epi16(_mm_and_si128(bytes, low), _mm_srli_epi16(bytes, 8));
                    __m128i part = _mm_mulhi_epu16(_mm_slli_epi16(pairs, 7), factor);
                    auto *slot = reinterpret_cast<__m128i *>(sums + x);
                    if (!start)
                        part = _mm_add_epi16(part, _mm_loadu_si128(slot));
                    _mm_storeu_si128(slot, part);
                }
            } else {
                // Sixteen pixels at a time: each byte becomes v * 256, whose high half times the
                // weight is v * w / 256.
                for (; x + 16 <= outWidth; x += 16) {
                    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x));
                    __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, bytes), factor);
                    __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, bytes), factor);
                    auto *slot = reinterpret_cast<__m128i *>(sums + x);
                    if (!start) {
                        low = _mm_add_epi16(low, _mm_loadu_si128(slot));
                        high = _mm_add_epi16(high, _mm_loadu_si128(slot + 1));
                    }
                    _mm_storeu_si128(slot, low);
                    _mm_storeu_si128(slot + 1, high);
                }
            }
#endif
            for (; x < outWidth; ++x) {
                const uint8_t *part = in + across * x;
                const uint32_t value = across == 4 ? uint32_t(part[0] + part[1] + part[2] + part[3]) << 6
                    : across == 2                  ? uint32_t(part[0] + part[1]) << 7
                                                   : uint32_t(part[0]) << 8;
                sums[x] = uint16_t((start ? 0 : sums[x]) + (value * uint32_t(weight) >> 16));
            }
        }
        // Each part was rounded down, half a unit on average: the rounding adds that back, and
        // saturates rather than carry out of 16 bits.
        const int rounding = std::min(128 + (last - first + 1) / 2, 65535);
        uint8_t *out = target + ptrdiff_t(row) * targetStride;
        int x = 0;
#if defined(PLANE_REDUCTION_AVX2)
        if (wide)
            x = PlaneReductionAvx2::FinishLine(sums, rounding, out, outWidth);
#endif
#if defined(__SSE2__)
        const __m128i half = _mm_set1_epi16(short(uint16_t(rounding)));
        for (; x + 16 <= outWidth; x += 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sums + x));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sums + x + 8));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x),
                             _mm_packus_epi16(_mm_srli_epi16(_mm_adds_epu16(low, half), 8),
                                              _mm_srli_epi16(_mm_adds_epu16(high, half), 8)));
        }
#endif
        for (; x < outWidth; ++x)
            out[x] = uint8_t(std::min(sums[x] + rounding, 65535) >> 8);
    }
}

// The target lines of ShrinkLines from `fromRow` on whose source lines all lie in the first
// `rowsIn` lines of the source: the end of the lines it can make so far.
inline int ShrunkLinesReady(int sourceRows, double ratio, int targetRows, int rowsIn, int fromRow)
{
    int row = std::max(fromRow, 0);
    if (rowsIn >= sourceRows)
        return targetRows;
    for (; row < targetRows; ++row) {
        // The same bounds as ShrinkLines takes for the line.
        const double bottom = std::min((row + 1) * ratio, double(sourceRows));
        const int last = std::min(int(std::ceil(bottom)), sourceRows) - 1;
        if (last >= rowsIn)
            break;
    }
    return row;
}

// Narrows 8-bit lines by a little, as the shrunk lines of a tile a few pixels narrower than they
// are (ShrinkLines across by four gives 480 of a 1080p picture; the 16-tile wall's tile is 478):
// each target pixel the linear interpolation of the two source pixels around its centre, in 64ths.
// The scaler's own step across cost several times its colour conversion there; with this one the
// conversion runs at one to one. Only for lines at most a quarter wider than the target: a
// narrower target needs more than two pixels a target pixel.
//
// The plan is made once per pair of widths and serves every line of that pair. Apply reads up to
// 15 bytes past a line's last pixel (the caller's buffer has them) and writes exactly
// `targetWidth` bytes.
class CLineNarrowing
{
public:
    static bool Fits(int sourceWidth, int targetWidth)
    {
        return targetWidth > 0 && sourceWidth > targetWidth && sourceWidth * 4 <= targetWidth * 5;
    }

    // False, and the plan empty, when the widths do not fit.
    bool Plan(int sourceWidth, int targetWidth)
    {
        if (sourceWidth == m_sourceWidth && targetWidth == m_targetWidth)
            return !m_bases.empty();
        m_sourceWidth = sourceWidth;
        m_targetWidth = targetWidth;
        m_bases.clear();
        m_picks.clear();
        m_weights.clear();
        if (!Fits(sourceWidth, targetWidth))
            return false;
        const int blocks = (targetWidth + 7) / 8;
        m_bases.resize(size_t(blocks));
        m_picks.assign(size_t(blocks) * 16, 0);
        m_weights.assign(size_t(blocks) * 16, 0);
        const double ratio = double(sourceWidth) / targetWidth;
        for (int x = 0; x < targetWidth; ++x) {
            // Pixel centres line up: target x sits at source (x + 0.5) * ratio - 0.5.
            const double at = std::max(0.0, (x + 0.5) * ratio - 0.5);
            int left = int(at);
            int part = int(std::lround((at - left) * 64));
            if (part == 64) {
                ++left;
                part = 0;
            }
            left = std::min(left, sourceWidth - 1);
            const int right = std::min(left + 1, sourceWidth - 1);
            const size_t block = size_t(x / 8);
            if (x % 8 == 0)
                m_bases[block] = left;
            const size_t slot = block * 16 + size_t(x % 8) * 2;
            // Within 16 bytes of the block's first pixel: eight pixels at most 5/4 apart.
            m_picks[slot] = uint8_t(left - m_bases[block]);
            m_picks[slot + 1] = uint8_t(right - m_bases[block]);
            m_weights[slot] = int8_t(64 - part);
            m_weights[slot + 1] = int8_t(part);
        }
        return true;
    }

    void Apply(const uint8_t *in, uint8_t *out) const
    {
        int x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
        static const bool ssse3 = __builtin_cpu_supports("ssse3");
        if (ssse3)
            x = applyVector(in, out);
#endif
        for (; x < m_targetWidth; ++x) {
            const size_t slot = size_t(x / 8) * 16 + size_t(x % 8) * 2;
            const uint8_t *base = in + m_bases[size_t(x / 8)];
            out[x] = uint8_t(
                (base[m_picks[slot]] * m_weights[slot] + base[m_picks[slot + 1]] * m_weights[slot + 1] + 32) >> 6);
        }
    }

private:
#if defined(__x86_64__) && defined(__GNUC__)
    // Whole blocks of eight: the pairs picked by one shuffle, weighted and added by one multiply;
    // returns the first pixel it left.
    __attribute__((target("ssse3"))) int applyVector(const uint8_t *in, uint8_t *out) const
    {
        const __m128i half = _mm_set1_epi16(32);
        const int whole = m_targetWidth / 8;
        // Held in locals: the stores through `out` would otherwise make the compiler read the
        // vectors' pointers again for every block.
        const int *bases = m_bases.data();
        const auto *picks = reinterpret_cast<const __m128i *>(m_picks.data());
        const auto *weights = reinterpret_cast<const __m128i *>(m_weights.data());
        for (int block = 0; block < whole; ++block) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + bases[block]));
            const __m128i pairs = _mm_shuffle_epi8(bytes, _mm_loadu_si128(picks + block));
            const __m128i sums = _mm_maddubs_epi16(pairs, _mm_loadu_si128(weights + block));
            const __m128i means = _mm_srli_epi16(_mm_add_epi16(sums, half), 6);
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + block * 8), _mm_packus_epi16(means, means));
        }
        return whole * 8;
    }
#endif

    int m_sourceWidth = 0;
    int m_targetWidth = 0;
    std::vector<int> m_bases; // per block of eight target pixels, its first source pixel
    std::vector<uint8_t> m_picks; // per target pixel, its two source pixels from the block's first
    std::vector<int8_t> m_weights; // per target pixel, their weights in 64ths
};

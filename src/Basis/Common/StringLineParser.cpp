#include "Basis/Common/StringLineParser.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr unsigned kDefaultBufferSize = 8192;

inline unsigned char byteAt(const char *p)
{
    return static_cast<unsigned char>(*p);
}

// Boyer-Moore-Horspool over the first `textLength` bytes; with `fold`, every byte goes through
// the case-folding table before it is compared or looked up.
int horspool(const unsigned char *text, size_t textLength, const unsigned char *pattern, size_t patternLength,
             bool fold)
{
    const unsigned char *map = CStringLineParser::sCaseInsensitiveMask;
    auto f = [&](unsigned char c) { return fold ? map[c] : c; };

    if (patternLength == 1) {
        const unsigned char p = f(pattern[0]);
        for (size_t i = 0; i < textLength; ++i) {
            if (f(text[i]) == p)
                return static_cast<int>(i);
        }
        return -1;
    }

    size_t skip[256];
    for (size_t &s : skip)
        s = patternLength;
    for (size_t i = 0; i + 1 < patternLength; ++i)
        skip[f(pattern[i])] = patternLength - 1 - i;

    const unsigned char last = f(pattern[patternLength - 1]);
    size_t pos = patternLength - 1;
    while (pos < textLength) {
        const unsigned char c = f(text[pos]);
        if (c == last) {
            size_t k = 1;
            while (k < patternLength && f(text[pos - k]) == f(pattern[patternLength - 1 - k]))
                ++k;
            if (k == patternLength)
                return static_cast<int>(pos + 1 - patternLength);
        }
        pos += skip[c];
    }
    return -1;
}

int search(const char *text, unsigned textLength, const char *pattern, unsigned patternLength, bool fold,
           bool stopAtNul)
{
    if (!text || !pattern || patternLength == 0)
        return -1;
    // The result is an int index, so never look further than an int can say.
    size_t length = textLength > static_cast<unsigned>(INT_MAX) ? static_cast<size_t>(INT_MAX) : textLength;
    if (stopAtNul && patternLength > 1) {
        const void *nul = std::memchr(text, 0, length);
        if (nul)
            length = static_cast<size_t>(static_cast<const char *>(nul) - text);
    }
    if (patternLength > length)
        return -1;
    return horspool(reinterpret_cast<const unsigned char *>(text), length,
                    reinterpret_cast<const unsigned char *>(pattern), patternLength, fold);
}

} // namespace

// One row per 16 byte values.
// clang-format off
const unsigned char CStringLineParser::sEOLMask[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const unsigned char CStringLineParser::sWhitespaceMask[256] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

const unsigned char CStringLineParser::sEOLWhitespaceMask[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const unsigned char CStringLineParser::sDigitMask[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const unsigned char CStringLineParser::sWordMask[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1,
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

const unsigned char CStringLineParser::sCaseInsensitiveMask[256] = {
      0,   1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  15,
     16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,
     32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,
     48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,
     64,  97,  98,  99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122,  91,  92,  93,  94,  95,
     96,  97,  98,  99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
    128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143,
    144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159,
    160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175,
    176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191,
    192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207,
    208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223,
    224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
    240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255,
};
// clang-format on

CStringLineParser::CStringLineParser()
{
    Allocate(kDefaultBufferSize);
}

CStringLineParser::CStringLineParser(int size)
{
    Allocate(size > 0 ? static_cast<size_t>(size) : 1);
}

CStringLineParser::CStringLineParser(const char *text)
    : m_pCursor(text)
{
    Allocate((text ? std::strlen(text) : 0) + 2);
}

CStringLineParser::CStringLineParser(const char *text, int length)
    : m_pCursor(text)
{
    Allocate(length > 0 ? static_cast<size_t>(length) + 2 : kDefaultBufferSize + 2);
}

CStringLineParser::~CStringLineParser()
{
    std::free(m_pBuffer);
}

void CStringLineParser::Allocate(size_t size)
{
    m_pBuffer = static_cast<char *>(std::calloc(size, 1));
    if (!m_pBuffer)
        throw std::bad_alloc();
    m_uBufferSize = static_cast<unsigned>(size);
    ResetUserMask();
}

void CStringLineParser::EnsureRoom(size_t runLength)
{
    size_t size = m_uBufferSize;
    while (runLength + 1 > size)
        size *= 2;
    if (size == m_uBufferSize)
        return;
    if (size > UINT_MAX)
        throw std::bad_alloc();
    char *grown = static_cast<char *>(std::realloc(m_pBuffer, size));
    if (!grown)
        throw std::bad_alloc();
    std::memset(grown + m_uBufferSize, 0, size - m_uBufferSize);
    m_pBuffer = grown;
    m_uBufferSize = static_cast<unsigned>(size);
}

void CStringLineParser::Take(size_t count)
{
    EnsureRoom(count);
    std::memcpy(m_pBuffer, m_pCursor, count);
    m_pBuffer[count] = '\0';
    m_pCursor += count;
}

void CStringLineParser::ClearBuffer()
{
    m_pBuffer[0] = '\0';
}

size_t CStringLineParser::RunLength(const unsigned char *mask) const
{
    size_t n = 0;
    if (!m_pCursor)
        return 0;
    while (m_pCursor[n] && !(mask && mask[byteAt(m_pCursor + n)]))
        ++n;
    return n;
}

void CStringLineParser::SetString(const char *text)
{
    if (text)
        m_pCursor = text;
}

void CStringLineParser::AddUserMask(char c)
{
    m_userMask[static_cast<unsigned char>(c)] = 1;
}

void CStringLineParser::ResetUserMask()
{
    std::memset(m_userMask, 0, sizeof m_userMask);
}

bool CStringLineParser::GoNextLine()
{
    if (!m_pCursor)
        return false;
    m_pCursor += RunLength(sEOLMask);
    while (*m_pCursor == '\r' || *m_pCursor == '\n')
        ++m_pCursor;
    return *m_pCursor != '\0';
}

bool CStringLineParser::GoNextWord(char separator)
{
    if (!m_pCursor)
        return false;
    while (*m_pCursor && *m_pCursor != separator)
        ++m_pCursor;
    // A NUL separator would be the end of the text itself: never step past it.
    if (!*m_pCursor)
        return false;
    ++m_pCursor;
    return *m_pCursor != '\0';
}

bool CStringLineParser::NumEqualIgnoreCase(const char *word) const
{
    return NumEqualIgnoreCase(word, word ? static_cast<unsigned>(std::strlen(word)) : 0);
}

bool CStringLineParser::NumEqualIgnoreCase(const char *word, unsigned count) const
{
    if (!m_pCursor || !word)
        return false;
    for (unsigned i = 0; i < count && word[i]; ++i) {
        // The text's NUL differs from every byte of the word, so the loop ends before reading past it.
        if (sCaseInsensitiveMask[byteAt(m_pCursor + i)] != sCaseInsensitiveMask[byteAt(word + i)])
            return false;
    }
    return true;
}

int CStringLineParser::CopyUntil(char *out, const unsigned char *mask) const
{
    const size_t n = RunLength(mask);
    if (out) {
        if (n)
            std::memcpy(out, m_pCursor, n);
        out[n] = '\0';
    }
    return static_cast<int>(n);
}

void CStringLineParser::ConsumeLength(unsigned count)
{
    if (!m_pCursor)
        return;
    for (unsigned i = 0; i < count; ++i) {
        if (!m_pCursor[i])
            return;
    }
    Take(count);
}

int CStringLineParser::ConsumeUntil(const unsigned char *mask)
{
    const size_t n = RunLength(mask);
    if (!m_pCursor) {
        ClearBuffer();
        return 0;
    }
    Take(n);
    return static_cast<int>(n);
}

int CStringLineParser::ConsumeUntil(char stop)
{
    unsigned char mask[256] = {};
    mask[static_cast<unsigned char>(stop)] = 1;
    return ConsumeUntil(mask);
}

unsigned CStringLineParser::ConsumeInteger()
{
    if (!m_pCursor || !sDigitMask[byteAt(m_pCursor)]) {
        ClearBuffer();
        return 0;
    }
    unsigned value = 0;
    size_t n = 0;
    while (sDigitMask[byteAt(m_pCursor + n)]) {
        value = value * 10u + static_cast<unsigned>(m_pCursor[n] - '0');
        ++n;
    }
    Take(n);
    return value;
}

float CStringLineParser::ConsumeFloat()
{
    if (!m_pCursor) {
        ClearBuffer();
        return 0.0f;
    }
    const bool negative = *m_pCursor == '-';
    if (negative)
        ++m_pCursor;

    float value = 0.0f;
    size_t n = 0;
    while (sDigitMask[byteAt(m_pCursor + n)]) {
        value = value * 10.0f + static_cast<float>(m_pCursor[n] - '0');
        ++n;
    }
    if (m_pCursor[n] == '.') {
        ++n;
        float scale = 1.0f;
        while (sDigitMask[byteAt(m_pCursor + n)]) {
            scale *= 0.1f;
            value += static_cast<float>(m_pCursor[n] - '0') * scale;
            ++n;
        }
    }
    Take(n);
    return negative ? -value : value;
}

int CStringLineParser::Find(const char *text, unsigned textLength, const char *pattern, unsigned patternLength)
{
    return search(text, textLength, pattern, patternLength, false, true);
}

int CStringLineParser::FindIgnoreCase(const char *text, unsigned textLength, const char *pattern,
                                      unsigned patternLength)
{
    return search(text, textLength, pattern, patternLength, true, true);
}

int CStringLineParser::FindBinary(const char *text, unsigned textLength, const char *pattern, unsigned patternLength)
{
    return search(text, textLength, pattern, patternLength, false, false);
}

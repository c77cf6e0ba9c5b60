// Drives the text cursor with arbitrary text and an arbitrary sequence of operations, and checks
// after every step that the cursor stays inside the text, that each consumed run is exactly the
// bytes the cursor passed, and that every search agrees with a plain scan.
#include "Basis/Common/StringLineParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Abort is what the fuzzer records as a crash; the line printed first tells which check broke.
void fail(int line)
{
    std::fprintf(stderr, "invariant broken at line %d\n", line);
    std::abort();
}
// The do/while wrapper makes each use a single statement, so it can stand as the body of an
// unbraced if. `__LINE__` expands where the check is written, not here.
#define check(condition) \
    do { \
        if (!(condition)) \
            fail(__LINE__); \
    } while (0)

// Reference answer for the three searches: the first matching offset, or -1. Folding uses the
// parser's own case table, so the search is tested against that table, not the table itself.
int plainFind(const char *text, size_t length, const char *pattern, size_t patternLength, bool fold, bool stopAtNul)
{
    if (patternLength == 0)
        return -1;
    // A pattern of two or more bytes sees only the text before the first NUL, while a single byte
    // is sought across the full length. In the four bytes "a", NUL, "b", "c", the pattern "bc"
    // gives -1 but "c" gives 3.
    if (stopAtNul && patternLength > 1) {
        const void *nul = std::memchr(text, 0, length);
        if (nul)
            length = static_cast<size_t>(static_cast<const char *>(nul) - text);
    }
    const unsigned char *map = CStringLineParser::sCaseInsensitiveMask;
    // Adding on the left avoids an unsigned wrap: a NUL at offset 0 cuts the length to 0, below
    // the pattern's length.
    for (size_t i = 0; i + patternLength <= length; ++i) {
        size_t k = 0;
        while (k < patternLength) {
            // The cast keeps bytes from 0x80 up from becoming negative table indexes where char is
            // signed.
            unsigned char a = static_cast<unsigned char>(text[i + k]);
            unsigned char b = static_cast<unsigned char>(pattern[k]);
            if (fold) {
                a = map[a];
                b = map[b];
            }
            if (a != b)
                break;
            ++k;
        }
        if (k == patternLength)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first bytes choose the operations, the rest is the text.
    const size_t opCount = size < 16 ? size / 2 : 8;
    // Five input bytes give two operations and three bytes of text; from 16 bytes on there are
    // eight operations.
    const uint8_t *ops = data;
    const char *raw = reinterpret_cast<const char *>(data + opCount);
    const size_t rawLength = size - opCount;

    // The searches get the bytes as they are, NULs included, in an allocation of exactly their size.
    std::vector<char> exact(raw, raw + rawLength);
    // Two text bytes also imply at least one operation byte, so `ops[0]` exists.
    if (rawLength >= 2) {
        // The result is 1 to 4 and never exceeds the text: `ops[0]` = 7 with three text bytes
        // gives 7 % 4 = 3, 3 % 3 = 0, so length 1.
        const size_t patternLength = 1 + ops[0] % 4 % rawLength;
        // The pattern is the text's own tail, so a binary search must find a match, and reading
        // past either one leaves the allocation.
        const char *pattern = exact.data() + rawLength - patternLength;
        const unsigned textLength = static_cast<unsigned>(rawLength);
        check(CStringLineParser::Find(exact.data(), textLength, pattern, unsigned(patternLength))
              == plainFind(exact.data(), rawLength, pattern, patternLength, false, true));
        check(CStringLineParser::FindIgnoreCase(exact.data(), textLength, pattern, unsigned(patternLength))
              == plainFind(exact.data(), rawLength, pattern, patternLength, true, true));
        check(CStringLineParser::FindBinary(exact.data(), textLength, pattern, unsigned(patternLength))
              == plainFind(exact.data(), rawLength, pattern, patternLength, false, false));
    }

    // The cursor works on a NUL-terminated text: cut it at its first NUL.
    const size_t textLength = strnlen(raw, rawLength);
    // The terminator is the last byte allocated, so a read beyond it is out of bounds.
    char *text = static_cast<char *>(std::malloc(textLength + 1));
    std::memcpy(text, raw, textLength);
    text[textLength] = '\0';

    CStringLineParser parser(static_cast<int>(opCount % 3)); // tiny buffers, so that they grow
    parser.SetString(text);
    for (size_t i = 0; i < opCount; ++i) {
        const char *before = parser.GetPtr();
        const uint8_t op = ops[i];
        // `consumed` means GetString() must hold the passed bytes; a `count` of -1 means there is
        // no returned length to compare.
        bool consumed = true;
        int count = -1;
        switch (op % 12) {
        case 0: {
            const bool more = parser.GoNextLine();
            check(more == (*parser.GetPtr() != '\0'));
            consumed = false;
            break;
        }
        case 1:
            parser.GoNextWord(static_cast<char>(op >> 4));
            consumed = false;
            break;
        case 2: {
            const bool equal = parser.NumEqualIgnoreCase(text + textLength / 2);
            check(parser.GetPtr() == before);
            check(!equal || std::strlen(before) >= std::strlen(text + textLength / 2));
            consumed = false;
            break;
        }
        case 3: {
            // Room for the whole text and its NUL, the most a copy from any cursor position can
            // need.
            std::vector<char> out(textLength + 1);
            const int copied = parser.CopyUntil(out.data(), CStringLineParser::sEOLWhitespaceMask);
            check(parser.GetPtr() == before && std::strlen(out.data()) == size_t(copied));
            consumed = false;
            break;
        }
        case 4:
            // Asks for up to 15 bytes, possibly more than remain; the cursor must still stop at
            // the terminator.
            parser.ConsumeLength(op >> 4);
            break;
        case 5:
            count = parser.ConsumeUntil(CStringLineParser::sEOLMask);
            break;
        case 6:
            count = parser.ConsumeUntil(CStringLineParser::sWhitespaceMask);
            break;
        case 7:
            count = parser.ConsumeUntil(static_cast<char>(op >> 3));
            break;
        case 8:
            parser.ConsumeInteger();
            break;
        case 9:
            parser.ConsumeFloat();
            consumed = false; // the sign is passed but not kept
            break;
        case 10:
            // The operation byte is itself the stop character: 10 adds a line feed, 34 a double
            // quote. The mask is reset only in the default case.
            parser.AddUserMask(static_cast<char>(op));
            count = parser.ConsumeUntil(parser.GetUserMask());
            break;
        default:
            parser.ResetUserMask();
            count = parser.ConsumeUntil(CStringLineParser::sWordMask);
            break;
        }
        const char *after = parser.GetPtr();
        // The cursor may not move backwards, and may rest on the terminator but not beyond it.
        check(after >= before && after <= text + textLength);
        if (count >= 0)
            check(after - before == count);
        if (consumed && after != before)
            check(std::strlen(parser.GetString()) == size_t(after - before)
                  && std::memcmp(parser.GetString(), before, size_t(after - before)) == 0);
    }

    // The cursor points into this buffer, so it is freed only after the last operation.
    std::free(text);
    return 0;
}

#pragma once

#include <cstddef>

// A cursor over an 8-bit text that the caller owns and keeps alive. The text must end in a NUL
// byte: that byte is the end of the text for every operation, so the parser never reads past it.
//
// Consumed runs are copied into a work buffer owned by the parser (always NUL-terminated; it
// grows so that a run is never cut short). Stops are given by 256-entry masks indexed by the
// unsigned byte value, a non-zero entry marking a stop byte.
class CStringLineParser
{
public:
    // Stop at CR and LF.
    static const unsigned char sEOLMask[256];
    // Stop at every byte but white space: consuming up to it skips white space.
    static const unsigned char sWhitespaceMask[256];
    // Stop at white space (TAB, LF, VT, FF, CR, space): consuming up to it reads one word.
    static const unsigned char sEOLWhitespaceMask[256];
    // Stop at "0" to "9".
    static const unsigned char sDigitMask[256];
    // Stop at "-", "_" and the ASCII letters.
    static const unsigned char sWordMask[256];
    // Not a stop set: maps "A".."Z" to "a".."z" and every other byte to itself.
    static const unsigned char sCaseInsensitiveMask[256];

    CStringLineParser();
    explicit CStringLineParser(int size);
    explicit CStringLineParser(const char *text);
    CStringLineParser(const char *text, int length);
    ~CStringLineParser();

    CStringLineParser(const CStringLineParser &) = delete;
    CStringLineParser &operator=(const CStringLineParser &) = delete;

    // Moves the cursor to `text`; a null text leaves it where it is.
    void SetString(const char *text);
    const char *GetPtr() const { return m_pCursor; }
    // The last consumed run.
    const char *GetString() const { return m_pBuffer; }

    // The user mask is a stop set that the caller builds and passes to ConsumeUntil or CopyUntil.
    void AddUserMask(char c);
    void ResetUserMask();
    const unsigned char *GetUserMask() const { return m_userMask; }

    // Moving and comparing; none of these writes the buffer.
    bool GoNextLine();
    bool GoNextWord(char separator);
    bool NumEqualIgnoreCase(const char *word) const;
    bool NumEqualIgnoreCase(const char *word, unsigned count) const;
    int CopyUntil(char *out, const unsigned char *mask) const;

    // Consuming: each copies the consumed bytes into the buffer and leaves the cursor after them.
    void ConsumeLength(unsigned count);
    int ConsumeUntil(const unsigned char *mask);
    int ConsumeUntil(char stop);
    unsigned ConsumeInteger();
    float ConsumeFloat();

    // Index of the first occurrence of `pattern` in the first `textLength` bytes of `text`, or -1.
    // For patterns of two bytes or more, Find and FindIgnoreCase take a NUL byte as the end of
    // the text; FindBinary does not.
    static int Find(const char *text, unsigned textLength, const char *pattern, unsigned patternLength);
    static int FindIgnoreCase(const char *text, unsigned textLength, const char *pattern, unsigned patternLength);
    static int FindBinary(const char *text, unsigned textLength, const char *pattern, unsigned patternLength);

private:
    void Allocate(size_t size);
    void EnsureRoom(size_t runLength);
    // Copies `count` bytes from the cursor into the buffer and moves the cursor past them.
    void Take(size_t count);
    void ClearBuffer();
    size_t RunLength(const unsigned char *mask) const;

    const char *m_pCursor = nullptr;
    char *m_pBuffer = nullptr;
    unsigned m_uBufferSize = 0;
    unsigned char m_userMask[256];
};

#pragma once

#include <cstdint>

// A growable byte buffer with a read position, kept on malloc/realloc so that the held bytes
// can be handed to C-style parsers. The held bytes are always followed by one NUL byte, so the
// content can be read as text.
//
// Allocation failures are not thrown: they leave a capacity of 0, which the caller checks with
// GetCapacity(). Every size computation is checked against the 32-bit range, so a request that
// cannot be held fails the same way instead of wrapping.
class CBuffer
{
public:
    explicit CBuffer(unsigned int size);
    CBuffer(const void *data, unsigned int length);
    CBuffer(const void *a, unsigned int lengthA, const void *b, unsigned int lengthB);
    ~CBuffer();

    CBuffer(const CBuffer &) = delete;
    CBuffer &operator=(const CBuffer &) = delete;

    unsigned int GetSize() const { return m_size; }
    unsigned int GetCapacity() const { return m_capacity; }
    unsigned char *GetPtr() { return m_pData ? m_pData + m_readOffset : nullptr; }
    const unsigned char *GetPtr() const { return m_pData ? m_pData + m_readOffset : nullptr; }

    // With a null `data` only the size and the terminator are set: the caller has written the
    // bytes at GetPtr() (Assign) or at the write position (Append) itself. Such a call is
    // refused (returns false, nothing changes) when the bytes would not lie inside the block.
    bool Assign(const void *data, unsigned int length);
    bool Append(const void *data, unsigned int length);
    // `count` 0xFFFFFFFF means up to the end.
    void Erase(unsigned int position, unsigned int count);
    void SetSize(unsigned int size);
    unsigned int SetReserve(unsigned int capacity);
    unsigned char *Init(unsigned int size);

    unsigned int GetReadOffset() const { return m_readOffset; }
    unsigned int GetShrinkThreshold() const { return m_shrinkThreshold; }

private:
    // Makes room for `length` more bytes behind the write offset (and the terminator); false
    // when the block could not grow, in which case the buffer has been emptied.
    bool CheckBuffer(unsigned int length);
    void Allocate(uint64_t requested, uint64_t capacity);
    void Terminate();
    void Fail();

    unsigned char *m_pData = nullptr;
    unsigned int m_capacity = 0;
    unsigned int m_size = 0;
    unsigned int m_readOffset = 0;
    unsigned int m_writeOffset = 0;
    unsigned int m_initialCapacity = 0;
    unsigned int m_shrinkThreshold = 0;
    unsigned int m_compactThreshold = 0;
};

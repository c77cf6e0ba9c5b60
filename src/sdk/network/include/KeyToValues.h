#pragma once

// The key/value list that crosses the library boundary, and the decimal-text helpers of every map.
// Everything here is inline: the device SDK and its callers build and read these lists themselves,
// so no symbol of them has to leave the library.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// One fixed-size, zero-filled text buffer.
struct _string
{
    explicit _string(int size_)
        : size(size_)
        , buffer(size_ > 0 ? new char[size_]() : nullptr)
    { }
    ~_string()
    {
        delete[] buffer;
        buffer = nullptr;
        size = 0;
    }
    _string(const _string &) = delete;
    _string &operator=(const _string &) = delete;

    int size;
    char *buffer;
};

struct _KeyToValue
{
    explicit _KeyToValue(int size)
        : key(size ? new _string(size) : nullptr)
        , value(size ? new _string(size) : nullptr)
    { }
    ~_KeyToValue()
    {
        delete key;
        delete value;
        key = nullptr;
        value = nullptr;
    }
    _KeyToValue(const _KeyToValue &) = delete;
    _KeyToValue &operator=(const _KeyToValue &) = delete;

    _string *key;
    _string *value;
};

// Fixed-capacity list: all `capacity` pairs exist from construction on, the first `count` hold
// data, entries are never removed or reordered. Used by one thread at a time.
struct _KeyToValues
{
    _KeyToValues(int capacity_, int string_size_)
        : capacity(capacity_ > 0 ? capacity_ : 0)
        , count(0)
        , string_size(string_size_)
        , items(nullptr)
    {
        if (capacity > 0) {
            items = new _KeyToValue *[capacity];
            for (int i = 0; i < capacity; ++i)
                items[i] = new _KeyToValue(string_size);
        }
    }
    ~_KeyToValues()
    {
        if (items) {
            for (int i = 0; i < capacity; ++i)
                delete items[i];
            delete[] items;
            items = nullptr;
        }
        capacity = 0;
    }
    _KeyToValues(const _KeyToValues &) = delete;
    _KeyToValues &operator=(const _KeyToValues &) = delete;

    // Copies at most string_size - 1 bytes of each text, so every buffer keeps its terminating
    // zero; a full list, a null or empty key change nothing.
    void insert(const char *key_, const char *value_)
    {
        if (count >= capacity || !key_ || !*key_ || string_size < 1)
            return;
        _KeyToValue *pair = items[count];
        if (!pair->key || !pair->value)
            return;
        copyCut(pair->key, key_);
        if (value_)
            copyCut(pair->value, value_);
        ++count;
    }
    int useCount() const { return count; }
    const char *key(int i) const { return i >= 0 && i < count ? items[i]->key->buffer : nullptr; }
    const char *value(int i) const { return i >= 0 && i < count ? items[i]->value->buffer : nullptr; }

    int capacity;
    int count;
    int string_size;
    _KeyToValue **items;

private:
    static void copyCut(_string *target, const char *text)
    {
        const size_t room = static_cast<size_t>(target->size) - 1;
        const size_t length = strnlen(text, room);
        memcpy(target->buffer, text, length);
        target->buffer[length] = '\0';
    }
};

namespace StdUtil {

// Unsigned decimal as strtoul with base 10 reads it, kept to its low 32 bits.
inline unsigned int getStdUint(const std::string &text)
{
    return static_cast<unsigned int>(strtoul(text.c_str(), nullptr, 10));
}

inline std::string getStdString(unsigned int value)
{
    char work[128] = {};
    snprintf(work, sizeof work, "%u", value);
    return std::string(work);
}

} // namespace StdUtil

#pragma once

#include "Framework/XDIRecords.h"

#include <QMap>

#include <list>

// The latest video-analytics metadata of one channel. Unlike the other plug-in records it owns
// lists and a map, so it must never be copied by bytes: CopyTo copies member by member into
// another metadata record and does nothing for a record of any other type.
struct _XDIVCAMETA final : _XDISTRUCTUREBASE
{
    _XDIVCAMETA()
        : _XDISTRUCTUREBASE(sizeof(_XDIVCAMETA))
    { }
    _XDIVCAMETA(const _XDIVCAMETA &) = default;
    _XDIVCAMETA &operator=(const _XDIVCAMETA &) = default;
    ~_XDIVCAMETA() = default;

    void CopyTo(_XDISTRUCTUREBASE *destination) const override
    {
        auto *meta = dynamic_cast<_XDIVCAMETA *>(destination);
        if (meta && meta != this)
            meta->Copy(this);
    }

    // Deep copy of every value; the own size field stays.
    void Copy(const _XDIVCAMETA *source)
    {
        if (!source || source == this)
            return;
        value1 = source->value1;
        value2 = source->value2;
        value3 = source->value3;
        list1 = source->list1;
        list2 = source->list2;
        list3 = source->list3;
        times = source->times;
    }

    // Empties the lists and the map; the owner deletes the record afterwards.
    void Release()
    {
        list1.clear();
        list2.clear();
        list3.clear();
        times.clear();
    }

    uint64_t value1 = 0;
    int32_t value2 = -1;
    uint64_t value3 = 0;
    std::list<uint64_t> list1;
    std::list<uint64_t> list2;
    std::list<uint64_t> list3;
    QMap<int, qint64> times; // milliseconds
};

static_assert(sizeof(_XDIVCAMETA) == 120, "analytics metadata record");

#pragma once

#include "Framework/XDIRecords.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

// One analytics rule of a channel: a line, field or grid with its points in the analytics
// picture's pixels.
struct _XDI_VCA_RULE
{
    int32_t number = 0;
    QString name;
    int32_t type = 0; // the device's rule kind
    int32_t mode = 0;
    int32_t reserved = 0;
    int32_t gridColumns = 0;
    int32_t gridRows = 0;
    QString gridCells; // one character per cell, empty without a grid
    std::vector<std::pair<int32_t, int32_t>> points; // x, y in point-number order
    QVariant lineCounters; // the counter text of a line rule, as received
};

// One detected object: its outline points, classification and the analytics event it raised.
struct _XDI_VCA_OBJECT
{
    int32_t id = 0;
    std::vector<std::pair<int32_t, int32_t>> points;
    int32_t classification = 0;
    int32_t eventType = 0; // 0 none
};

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
        height = source->height;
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

    uint64_t value1 = 0; // object time, milliseconds since 1970
    int32_t value2 = -1; // analytics picture width, -1 until known
    int32_t height = -1; // analytics picture height, -1 until known
    uint64_t value3 = 0; // rule time, milliseconds since 1970
    std::list<_XDI_VCA_RULE> list1; // rules
    std::list<_XDI_VCA_OBJECT> list2; // objects but flames
    std::list<_XDI_VCA_OBJECT> list3; // flame objects
    QMap<int, qint64> times; // milliseconds
};

static_assert(sizeof(_XDIVCAMETA) == 120, "analytics metadata record");

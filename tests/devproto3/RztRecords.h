#pragma once

// Picking records out of the test recorder's log (one JSON object a line, see
// tests/peers/rzt_recorder.py): by event name, control requests by connection kind and code, a
// request's parameter words and bytes, and the last live channel mask a connection kind got.
#include "DevicePeer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>

namespace RztRecords {

inline auto isEvent(const char *name)
{
    return [name](const QJsonObject &r) { return r.value(QStringLiteral("event")).toString() == QLatin1String(name); };
}

inline auto control(const char *kind, int code)
{
    return [kind, code](const QJsonObject &r) {
        return r.value(QStringLiteral("event")).toString() == QLatin1String("control")
            && r.value(QStringLiteral("kind")).toString() == QLatin1String(kind)
            && r.value(QStringLiteral("code")).toInt() == code;
    };
}

inline uint32_t param(const QJsonObject &record, int index)
{
    return uint32_t(record.value(QStringLiteral("params")).toArray().at(index).toDouble());
}

// The bytes of a logged request, padded to the 76-byte header so that a missing record fails
// its comparisons instead of reading past the bytes.
inline QByteArray rawOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("raw")).toString().toLatin1()).leftJustified(76, '\0');
}

// The bytes of the `index`th request `match` picks, once the recorder logged it.
template<class Match>
QByteArray requestBytes(DevicePeer &recorder, Match match, int index = 0)
{
    recorder.waitFor(match, index + 1);
    return rawOf(recorder.select(match).value(index));
}

// -1 before any.
inline qint64 lastMask(DevicePeer &recorder, const char *kind)
{
    const QList<QJsonObject> masks = recorder.select(control(kind, 0));
    return masks.isEmpty() ? -1 : qint64(param(masks.last(), 0));
}

} // namespace RztRecords

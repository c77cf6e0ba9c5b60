#pragma once

// Answer packets of the device protocol as the device SDK hands them to the plug-in: a 36-byte
// header (answer code, payload length) and the payload, little-endian.
#include <QByteArray>

#include <cstdint>
#include <cstring>

inline void putWord(QByteArray &bytes, int offset, uint32_t value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (8 * i));
}

inline QByteArray packet(uint32_t code, const QByteArray &payload)
{
    QByteArray bytes(36, '\0');
    putWord(bytes, 0, code);
    putWord(bytes, 4, uint32_t(payload.size()));
    return bytes + payload;
}

inline QByteArray loginPayload(const QByteArray &session, int32_t result, bool secondUser)
{
    QByteArray payload(52, '\0');
    memcpy(payload.data(), session.constData(), size_t(qMin(session.size(), 44)));
    putWord(payload, 44, uint32_t(result));
    payload[48] = secondUser ? 1 : 0;
    return payload;
}

// A frame: the 124-byte frame header and `data`.
inline QByteArray framePayload(uint32_t kind, uint32_t codec, uint32_t usec, const QByteArray &data,
                               uint32_t audioHeader = 0)
{
    QByteArray payload(124, '\0');
    putWord(payload, 4, 1700000000u);
    putWord(payload, 8, usec);
    putWord(payload, 28, 3);
    putWord(payload, 36, kind);
    putWord(payload, 40, 640);
    putWord(payload, 44, 360);
    putWord(payload, 48, codec);
    payload[52] = 1; // video: key frame; audio: a leading header is present
    putWord(payload, 56, audioHeader);
    putWord(payload, 104, uint32_t(data.size()));
    return payload + data;
}

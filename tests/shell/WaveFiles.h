#pragma once

// WAVE files made by the tests, chunk by chunk.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>

namespace WaveFiles {

inline QByteArray le16(int value)
{
    QByteArray bytes(2, 0);
    qToLittleEndian<quint16>(quint16(value), reinterpret_cast<uchar *>(bytes.data()));
    return bytes;
}

inline QByteArray le32(qint64 value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian<quint32>(quint32(value), reinterpret_cast<uchar *>(bytes.data()));
    return bytes;
}

inline QByteArray chunk(const char *id, const QByteArray &body, qint64 declared = -1)
{
    QByteArray bytes = QByteArray(id, 4) + le32(declared < 0 ? body.size() : declared) + body;
    if (body.size() & 1)
        bytes += '\0';
    return bytes;
}

inline QByteArray fmtBody(int tag, int channels, int rate, int bits, int blockAlign = -1)
{
    const int align = blockAlign < 0 ? channels * bits / 8 : blockAlign;
    return le16(tag) + le16(channels) + le32(rate) + le32(qint64(rate) * align) + le16(align) + le16(bits);
}

inline QByteArray extensibleFmtBody(int channels, int rate, int bits, int subFormat)
{
    static const char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, char(0x80), 0x00, 0x00, char(0xAA), 0x00,
                                  0x38, char(0x9B), 0x71};
    return fmtBody(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(3) + le16(subFormat)
        + QByteArray(tail, 14);
}

inline QByteArray riff(const QByteArray &chunks)
{
    return QByteArray("RIFF", 4) + le32(4 + chunks.size()) + QByteArray("WAVE", 4) + chunks;
}

// 16-bit signed samples of a sine at `amplitude`, the same on every channel.
inline QByteArray sine16(int rate, int channels, double seconds, int amplitude, double hz = 440.0)
{
    const int frames = int(rate * seconds);
    QByteArray bytes;
    bytes.reserve(frames * channels * 2);
    for (int i = 0; i < frames; ++i) {
        const qint16 value = qint16(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c)
            bytes += le16(value);
    }
    return bytes;
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace WaveFiles

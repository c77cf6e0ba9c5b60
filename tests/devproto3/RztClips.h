/*
 * Runs ffmpeg once for each tint to write short H.264 files into the caller's folder, and cuts
 * such a file back into its access units. The two functions depend on each other: accessUnits
 * searches for the delimiters that make has ffmpeg insert.
 */
#pragma once

// Tinted H.264 clips for the test recorder (red, green, blue, yellow: channel i streams clip i
// modulo 4), each access unit behind an access unit delimiter, 30 fps, a key frame every 30.
#include "TestRequire.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace RztClips {

// Paths are appended in the order of the tints, and that order is what ties a clip to its
// channels. On failure, clips keeps the paths made so far. The error pointer is written without a
// check, so it must not be null.
inline bool make(const QTemporaryDir &folder, QStringList &clips, QString *error)
{
    static const char *tints[] = {"red", "green", "blue", "yellow"};
    for (const char *tint : tints) {
        const QString path = folder.filePath(QStringLiteral("%1.h264").arg(QLatin1String(tint)));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"),
                      QStringLiteral("error"),
                      QStringLiteral("-f"),
                      QStringLiteral("lavfi"),
                      QStringLiteral("-i"),
                      QStringLiteral("color=c=%1:size=320x240:rate=30,drawbox=x='mod(t*80,300)':y=100:w=20:h=20:"
                                     "color=white:t=fill")
                          .arg(QLatin1String(tint)),
                      QStringLiteral("-t"),
                      QStringLiteral("2"),
                      QStringLiteral("-c:v"),
                      QStringLiteral("libx264"),
                      QStringLiteral("-pix_fmt"),
                      QStringLiteral("yuv420p"),
                      QStringLiteral("-g"),
                      QStringLiteral("30"),
                      QStringLiteral("-bf"),
                      QStringLiteral("0"),
                      QStringLiteral("-bsf:v"),
                      QStringLiteral("h264_metadata=aud=insert"),
                      QStringLiteral("-f"),
                      QStringLiteral("h264"),
                      path});
        if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
            *error = QString::fromUtf8(ffmpeg.readAllStandardError());
            return false;
        }
        clips << path;
    }
    return true;
}

// The clip's access units, each from its delimiter to the next (the recorder cuts them alike).
inline QList<QByteArray> accessUnits(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    // The length is given because the bytes start with zeros; without it the array would end at
    // the first one and be empty.
    const QByteArray delimiter("\x00\x00\x00\x01\x09", 5);
    QList<int> starts;
    for (int at = data.indexOf(delimiter); at >= 0; at = data.indexOf(delimiter, at + 1))
        starts << at;
    QList<QByteArray> units;
    // The last unit runs to the end of the file: starts 0 and 900 in 1500 bytes give units of 900
    // and 600.
    for (int i = 0; i < starts.size(); ++i)
        units << data.mid(starts.at(i), (i + 1 < starts.size() ? starts.at(i + 1) : data.size()) - starts.at(i));
    return units;
}

} // namespace RztClips

#pragma once

#include "Basis/Common/LibWrapBase.h"

#include "Framework/XDIRecords.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

// The program's side of the skeleton plug-in: it is loaded by name through the library
// wrapper and every function is resolved by its plain name, as the device session does.
class SkeletonPlugin : public CLibWrapBase
{
public:
    bool load() { return LoadBy(QString(), QStringLiteral("DevProtoSkeleton"), QString()); }

    template<class T>
    T fn(const char *name)
    {
        // The name's characters give each function its own cache id.
        const int id = static_cast<int>(qHash(QByteArray(name)) & 0x7FFFFFFF);
        return reinterpret_cast<T>(GetProc(id, name));
    }

    unsigned long long create(unsigned int kind) { return fn<unsigned long long (*)(unsigned int)>("XDICreate")(kind); }
    void close(unsigned long long *handle) { fn<void (*)(unsigned long long *)>("XDIClose")(handle); }
};

// Runs a tool of the FFmpeg suite; fails the test when it is missing or fails.
inline bool runTool(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        qWarning("%s is not installed", qPrintable(tool));
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// A clip made by ffmpeg from its test source: `codec` is an encoder name, `container` the raw
// format ("h264", "hevc", "mjpeg").
inline bool makeClip(const QString &path, const QString &codec, const QString &container, int frames,
                     const QString &size = QStringLiteral("320x240"), const QStringList &options = {})
{
    QStringList arguments {"-v",
                           "error",
                           "-y",
                           "-f",
                           "lavfi",
                           "-i",
                           QStringLiteral("testsrc=size=%1:rate=25").arg(size),
                           "-frames:v",
                           QString::number(frames),
                           "-c:v",
                           codec};
    arguments << options;
    if (!options.contains(QStringLiteral("-pix_fmt")))
        arguments << "-pix_fmt"
                  << "yuv420p";
    arguments << "-f" << container << path;
    return runTool(QStringLiteral("ffmpeg"), arguments);
}

// What ffprobe counts as decoded frames of the first video stream, and its size.
inline bool probeFrames(const QString &path, int *frames, int *width, int *height)
{
    QByteArray out;
    if (!runTool(QStringLiteral("ffprobe"),
                 {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                  "stream=nb_read_frames,width,height", "-of", "default=noprint_wrappers=1", path},
                 &out))
        return false;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> pair = line.trimmed().split('=');
        if (pair.size() != 2)
            continue;
        if (pair[0] == "nb_read_frames")
            *frames = pair[1].toInt();
        else if (pair[0] == "width")
            *width = pair[1].toInt();
        else if (pair[0] == "height")
            *height = pair[1].toInt();
    }
    return true;
}

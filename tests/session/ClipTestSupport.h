#pragma once

// What the export tests share: the command-line tools that read clips and the activity log back,
// and pictures made by ffmpeg cut into the access units a device would deliver.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

// Runs a tool to its end (two minutes at most); its standard output, its exit code (-1 when it
// did not end) and, when asked, its error output.
inline QString RunTool(const QString &program, const QStringList &arguments, int *exitCode, QString *errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        *exitCode = -1;
        return QString();
    }
    *exitCode = process.exitCode();
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// True when ffmpeg decodes the whole file without a word on its error output (a cut file fails).
inline bool DecodesCleanly(const QString &path, QString *errors)
{
    int code = 0;
    RunTool(QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
             QStringLiteral("null"), QStringLiteral("-")},
            &code, errors);
    return code == 0 && errors->trimmed().isEmpty();
}

// The access units of a raw video file with their key-frame flags, as FFmpeg's parser cuts them.
inline bool ReadAccessUnits(const QString &path, QList<QPair<QByteArray, bool>> *units)
{
    AVFormatContext *context = nullptr;
    if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    AVPacket *packet = av_packet_alloc();
    while (packet && av_read_frame(context, packet) >= 0) {
        units->append({QByteArray(reinterpret_cast<const char *>(packet->data), packet->size),
                       (packet->flags & AV_PKT_FLAG_KEY) != 0});
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&context);
    return !units->isEmpty();
}

// `seconds` of ffmpeg's test picture at 160x120 and 25 fps: H.264 with a key frame (carrying its
// parameter sets) every second, or MJPEG; written to `path` and cut into access units.
inline bool MakeTestPictures(const QString &path, bool jpeg, int seconds, QList<QPair<QByteArray, bool>> *units,
                             QString *errors)
{
    QStringList arguments {QStringLiteral("-v"),
                           QStringLiteral("error"),
                           QStringLiteral("-y"),
                           QStringLiteral("-f"),
                           QStringLiteral("lavfi"),
                           QStringLiteral("-i"),
                           QStringLiteral("testsrc=size=160x120:rate=25"),
                           QStringLiteral("-t"),
                           QString::number(seconds)};
    if (jpeg)
        arguments << QStringLiteral("-c:v") << QStringLiteral("mjpeg") << QStringLiteral("-f")
                  << QStringLiteral("mjpeg");
    else
        arguments << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-g") << QStringLiteral("25")
                  << QStringLiteral("-bf") << QStringLiteral("0") << QStringLiteral("-x264-params")
                  << QStringLiteral("repeat-headers=1") << QStringLiteral("-f") << QStringLiteral("h264");
    int code = 0;
    RunTool(QStringLiteral("ffmpeg"), arguments << path, &code, errors);
    return code == 0 && ReadAccessUnits(path, units);
}

// The number of device entries of `kind` in the activity log at `file` (sqlite3), -1 when it
// cannot be read.
inline int DeviceLogRows(const QString &file, int kind, int category)
{
    int code = 0;
    const QString out = RunTool(
        QStringLiteral("sqlite3"),
        {QStringLiteral("-batch"), file,
         QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = %1 AND category = '%2';").arg(kind).arg(category)},
        &code);
    return code == 0 ? out.trimmed().toInt() : -1;
}

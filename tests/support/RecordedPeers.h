#pragma once

// The recorded test plug-in's servers: lighttpd's search CGI (tests/peers/lighttpd-search.sh) over
// a folder of the test's own, whose fixtures/ hold the CGI's answers and whose "auth" lets any
// login in, and the RTSP server's replay mount.
#include "LighttpdPeer.h"
#include "RtspPeer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

class RecordedPeers
{
public:
    // Makes the folder's fixtures/ and its "auth"; false when it cannot.
    bool prepare(const QString &folder)
    {
        m_folder = folder;
        return QDir(folder).mkpath(QStringLiteral("fixtures")) && write(QStringLiteral("auth"), "none");
    }

    // Writes `body` to `name` in the folder (a fixture is "fixtures/<request>").
    bool write(const QString &name, const QByteArray &body) const
    {
        QFile file(QDir(m_folder).filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(body) == body.size();
    }

    // Starts both servers; one that does not start leaves its flag false and its reason in its
    // error, for the functions that need it to skip (or fail under CI=true).
    void start()
    {
        haveCgi = cgi.start(QStringLiteral("lighttpd-search.sh"), m_folder, 1, &cgiError);
        haveRtsp = startReplay();
    }

    bool startReplay() { return rtsp.start({QStringLiteral("--replay")}, &rtspError); }

    // Starts both servers as start() does, the RTSP server's replay mount playing `clip`.
    void startWithClip(const QString &clip)
    {
        haveCgi = cgi.start(QStringLiteral("lighttpd-search.sh"), m_folder, 1, &cgiError);
        haveRtsp = rtsp.start({QStringLiteral("--replay"), QStringLiteral("--replay-clip"), clip}, &rtspError);
    }

    // Writes `seconds` of moving pictures to the MP4 file `clip` with ffmpeg: 320 x 240, 25 a second,
    // a key frame every second, no B-frames. False with ffmpeg's error output (or why it did not end
    // within two minutes) in `error`.
    static bool makeRecording(const QString &clip, int seconds, QString *error)
    {
        QStringList arguments
            = QStringLiteral("-v error -y -f lavfi -i testsrc2=size=320x240:rate=25 -t %1 -c:v libx264 "
                             "-preset ultrafast -crf 38 -g 25 -keyint_min 25 -bf 0 -pix_fmt yuv420p")
                  .arg(seconds)
                  .split(QLatin1Char(' '));
        arguments << clip;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
        if (!ffmpeg.waitForFinished(120000)) {
            *error = QStringLiteral("ffmpeg did not end: ") + ffmpeg.errorString();
            return false;
        }
        *error = QString::fromUtf8(ffmpeg.readAllStandardError());
        return ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    }

    void stop()
    {
        rtsp.stop();
        cgi.stop();
    }

    LighttpdPeer cgi;
    RtspPeer rtsp;
    bool haveCgi = false;
    bool haveRtsp = false;
    QString cgiError;
    QString rtspError;

private:
    QString m_folder;
};

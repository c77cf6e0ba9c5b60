#pragma once

// The recorded test plug-in's servers: lighttpd's search CGI (tests/peers/lighttpd-search.sh) over
// a folder of the test's own, whose fixtures/ hold the CGI's answers and whose "auth" lets any
// login in, and the RTSP server's replay mount.
#include "LighttpdPeer.h"
#include "RtspPeer.h"

#include <QDir>
#include <QFile>
#include <QString>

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

#pragma once

// tests/peers/recording_http.py in a temporary folder: a loopback listener that records the bytes
// of each connection it accepts and answers requests from a script; ended by its process id.
#include "PeerProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class RecordingListener
{
public:
    bool start(const QStringList &script)
    {
        if (!m_dir.isValid())
            return false;
        QString error;
        const bool ok = startPythonPeer(
            m_process, QStringLiteral("recording_http.py"), QStringList {m_dir.path()} + script,
            [this] {
                m_out += m_process.readAllStandardOutput();
                const int at = m_out.indexOf("listening ");
                if (at < 0 || !m_out.contains('\n'))
                    return false;
                m_port = m_out.mid(at + 10).trimmed().toInt();
                return m_port > 0;
            },
            &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }
    ~RecordingListener() { stopPeer(m_process); }
    int port() const { return m_port; }
    QByteArray received(int connection) const
    {
        QFile file(m_dir.filePath(QStringLiteral("conn-%1.bin").arg(connection)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The client has closed connection N.
    bool closed(int connection) const
    {
        return QFile::exists(m_dir.filePath(QStringLiteral("conn-%1.closed").arg(connection)));
    }
    int connections() const { return QDir(m_dir.path()).entryList({QStringLiteral("conn-*.bin")}, QDir::Files).size(); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_out;
    int m_port = 0;
};

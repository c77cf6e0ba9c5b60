#pragma once

// The protocol device tests/peers/doroze_device.py, started as a child of the test on a free
// loopback port and stopped by its process id. It logs one JSON object a line: each frame it
// reads or writes, each connection's open and close, its login verdicts and each request to its
// web server, which listens on a port of its own (webPort(), reported in the device information).
#include "PeerProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>

#include <functional>

class DevicePeer
{
public:
    // Another peer of the same start protocol and log may stand in for the device.
    explicit DevicePeer(QString script = QStringLiteral("doroze_device.py"))
        : m_script(std::move(script))
    { }
    ~DevicePeer() { stop(); }

    // On a free port, or on `port` again (a device that comes back where it was).
    bool start(const QStringList &options, QString *error, int port = 0)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_port = port ? port : freePort();
            m_log.clear();
            m_text.clear();
            m_listening = false;
            m_webPort = 0;
            const auto listening = [this] {
                read();
                return m_listening;
            };
            if (startPythonPeer(m_process, m_script,
                                QStringList {QStringLiteral("--port"), QString::number(m_port)} + options, listening,
                                error))
                return true;
            if (m_process.error() == QProcess::FailedToStart)
                return false;
        }
        return false;
    }

    void stop() { stopPeer(m_process); }

    // Every JSON record the peer logged before this call (see sync()).
    QList<QJsonObject> records()
    {
        sync();
        return m_log;
    }
    QList<QJsonObject> select(const std::function<bool(const QJsonObject &)> &match)
    {
        sync();
        return matching(match);
    }
    // Waits (bounded) until `count` records match; the last look sees everything logged by then.
    bool waitFor(const std::function<bool(const QJsonObject &)> &match, int count = 1, int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(timeoutMs);
        do {
            read();
            if (matching(match).size() >= count)
                return true;
            m_process.waitForReadyRead(50);
        } while (!deadline.hasExpired());
        return select(match).size() >= count;
    }

    // Reads what the peer logged up to now. A peer writes its lines through a queue of its own and
    // the pipe is read only when asked, so a record logged a moment ago may not be here yet; a
    // command's "DONE" comes after every line queued before the peer read the command, so once it
    // is here, so is everything before it. The log stays open. False when the peer does not answer.
    bool sync()
    {
        read();
        return m_process.state() == QProcess::Running && command(QStringLiteral("SYNC %1").arg(++m_syncs));
    }

    // Sends one command line and waits (bounded) for the device's "DONE <line>".
    bool command(const QString &line, int timeoutMs = 10000)
    {
        if (m_process.state() != QProcess::Running)
            return false;
        m_process.write((line + QLatin1Char('\n')).toUtf8());
        m_process.waitForBytesWritten(timeoutMs);
        const QString done = QStringLiteral("DONE ") + line;
        QDeadlineTimer deadline(timeoutMs);
        do {
            read();
            if (m_done.contains(done)) {
                m_done.removeOne(done);
                return true;
            }
            m_process.waitForReadyRead(50);
        } while (!deadline.hasExpired());
        return false;
    }

    int port() const { return m_port; }
    // The web server's port (0 for a peer that has none).
    int webPort() const { return m_webPort; }

private:
    QList<QJsonObject> matching(const std::function<bool(const QJsonObject &)> &match) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &record : m_log) {
            if (match(record))
                found << record;
        }
        return found;
    }

    void read()
    {
        m_text += QString::fromUtf8(m_process.readAllStandardOutput());
        int end;
        while ((end = m_text.indexOf(QLatin1Char('\n'))) >= 0) {
            const QString line = m_text.left(end);
            m_text.remove(0, end + 1);
            if (line.startsWith(QLatin1Char('{')))
                m_log << QJsonDocument::fromJson(line.toUtf8()).object();
            else if (line.startsWith(QStringLiteral("DONE ")))
                m_done << line;
            else if (line.startsWith(QStringLiteral("LISTENING"))) {
                // "LISTENING <port>", or "LISTENING <port> HTTP <web port>".
                const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (words.size() >= 4 && words.at(2) == QLatin1String("HTTP"))
                    m_webPort = words.at(3).toInt();
                m_listening = true;
            }
        }
    }

    QString m_script;
    QProcess m_process;
    QString m_text;
    QList<QJsonObject> m_log;
    QStringList m_done;
    bool m_listening = false;
    int m_port = 0;
    int m_webPort = 0;
    int m_syncs = 0;
};

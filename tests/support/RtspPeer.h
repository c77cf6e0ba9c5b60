#pragma once

// GStreamer's RTSP server (tests/peers/rtsp_server.py) started as a child of the test on a
// loopback port and stopped by its process id. It logs every request it receives.
//
// A camera that goes away and comes back on the same port is suspend() and resume(), not stop()
// and start(port): the server keeps the port while it refuses connections, so that a test
// running in parallel cannot take it meanwhile.
#include "PeerProcess.h"

class RtspPeer
{
public:
    ~RtspPeer() { stop(); }

    // On `port`, or on a free one when it is 0 (tried three times, in case another process
    // takes the port between the probe and the server's bind). In the network namespace `netns`
    // when one is given (with a port of its own: the probe runs in the test's namespace).
    bool start(const QStringList &options, QString *error, const QString &address = QStringLiteral("127.0.0.1"),
               int port = 0, const QString &netns = {})
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_port = port ? port : freePort();
            // The log goes on across restarts (marks stay valid): only this process's own line
            // says it listens, not the one an earlier server left in it.
            const int from = m_log.size();
            const auto listening = [this, from] {
                m_log += QString::fromUtf8(m_process.readAllStandardOutput());
                return m_log.indexOf(QStringLiteral("LISTENING"), from) >= 0;
            };
            if (startPythonPeer(m_process, QStringLiteral("rtsp_server.py"),
                                QStringList {QStringLiteral("--port"), QString::number(m_port),
                                             QStringLiteral("--address"), address}
                                    + options,
                                listening, error, netns))
                return true;
            if (m_process.error() == QProcess::FailedToStart)
                return false;
        }
        return false;
    }

    void stop() { stopPeer(m_process); }
    // For a server that must go silent without closing anything (SIGSTOP, then SIGCONT).
    qint64 processId() const { return m_process.processId(); }

    // Lines starting with `prefix` logged since `from` (an offset returned by mark()).
    QStringList linesSince(int from, const QString &prefix)
    {
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        QStringList lines;
        for (const QString &line : m_log.mid(qMax(0, from - m_forgotten)).split(QLatin1Char('\n'))) {
            if (line.startsWith(prefix))
                lines << line;
        }
        return lines;
    }
    QStringList requestsSince(int from) { return linesSince(from, QStringLiteral("REQUEST ")); }
    int mark()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_forgotten + m_log.size();
    }
    // The first line of the server's error output since the last forgetLog() that reports a GLib
    // or GStreamer critical, or an empty string: a server in such a state serves no one.
    QString firstCritical()
    {
        m_errors += QString::fromUtf8(m_process.readAllStandardError());
        for (const QString &line : m_errors.split(QLatin1Char('\n'))) {
            if (line.contains(QLatin1String("CRITICAL")))
                return line;
        }
        return {};
    }
    // Lets go of what the server logged so far (marks taken before it see nothing of it), and of
    // its error output, so that a long run does not keep either whole.
    void forgetLog()
    {
        m_process.readAllStandardError();
        m_errors = QString();
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        m_forgotten += m_log.size();
        m_log = QString();
    }
    // Waits (bounded) for a line since `from` that starts with `prefix` and holds `text`.
    bool waitForLine(int from, const QString &prefix, const QString &text, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        do {
            for (const QString &line : linesSince(from, prefix)) {
                if (line.contains(text))
                    return true;
            }
            m_process.waitForReadyRead(50);
        } while (!deadline.hasExpired());
        return false;
    }

    // Drops every client and refuses connections, holding the port; resume() serves again.
    bool suspend() { return command(QStringLiteral("SUSPEND")); }
    bool resume() { return command(QStringLiteral("RESUME")); }
    // The clients of the mount that play now keep their connection but get no more RTP.
    bool stall(const QString &path) { return command(QStringLiteral("STALL ") + path); }

    // Sends one command line and waits (bounded) for the server's "DONE <line>".
    bool command(const QString &line, int timeoutMs = 10000)
    {
        if (!running())
            return false;
        const int from = mark();
        m_process.write((line + QLatin1Char('\n')).toUtf8());
        m_process.waitForBytesWritten(timeoutMs);
        return waitForLine(from, QStringLiteral("DONE "), line, timeoutMs);
    }

    int port() const { return m_port; }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
    QString m_log;
    QString m_errors;
    int m_forgotten = 0;
    int m_port = 0;
};

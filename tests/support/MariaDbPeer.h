#pragma once

// A MariaDB server of the test's own (tests/peers/mariadb.sh) in a folder of the test, on a free
// loopback port, loaded with a fixture and a read-only user 'vorta'; stopped by its process id.
#include "PeerProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

class MariaDbPeer
{
public:
    ~MariaDbPeer() { stop(); }

    // False with `error` set when the server cannot start (exit code 3 of the script: not
    // installed, see notInstalled()). A port picked free may be taken before the server binds it:
    // tried three times.
    bool start(const QString &folder, const QString &fixture, const QString &password, QString *error)
    {
        m_folder = folder;
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_port = freePort();
            const QString dir = folder + QStringLiteral("/db%1").arg(attempt);
            m_generalLog = dir + QStringLiteral("/general.log");
            m_socket = dir + QStringLiteral("/sock");
            m_process.setProcessChannelMode(QProcess::SeparateChannels);
            m_process.start(
                QStringLiteral("/bin/bash"),
                {QStringLiteral(TEST_PEERS_DIR "/mariadb.sh"), dir, QString::number(m_port), fixture, password});
            if (!m_process.waitForStarted(5000)) {
                *error = QStringLiteral("cannot run mariadb.sh: ") + m_process.errorString();
                return false;
            }
            QByteArray out;
            QDeadlineTimer deadline(60000);
            while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
                m_process.waitForReadyRead(100);
                out += m_process.readAllStandardOutput();
                if (out.contains("LISTENING"))
                    return true;
            }
            *error
                = QStringLiteral("MariaDB did not start: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
            if (m_process.state() == QProcess::NotRunning && m_process.exitCode() == 3) {
                m_notInstalled = true;
                return false;
            }
            stop();
        }
        return false;
    }

    // SIGTERM to the script, which stops the server and waits for it (a server shuts down in a
    // few seconds; killing the script sooner would leave the server behind).
    void stop() { stopPeer(m_process, 60000); }

    // Runs `sql` as the server's root through its socket (a test's own change to the fixture).
    bool runAsRoot(const QString &sql) const
    {
        QProcess client;
        client.start(QStringLiteral("mariadb"),
                     {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + m_socket, QStringLiteral("-u"),
                      QStringLiteral("root"), QStringLiteral("-e"), sql});
        return client.waitForFinished(30000) && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
    }

    int port() const { return m_port; }
    bool notInstalled() const { return m_notInstalled; }
    QByteArray generalLog() const
    {
        QFile file(m_generalLog);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QProcess m_process;
    QString m_folder;
    QString m_generalLog;
    QString m_socket;
    int m_port = 0;
    bool m_notInstalled = false;
};

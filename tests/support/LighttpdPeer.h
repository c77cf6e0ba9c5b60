#pragma once

// lighttpd started by one of the tests' scripts (tests/peers/lighttpd.sh, lighttpd-device.sh) as a
// child of the test, on free loopback ports, and stopped by its process id.
#include "PeerProcess.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpSocket>

#include <vector>

inline bool portAccepts(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(200);
}

class LighttpdPeer
{
public:
    ~LighttpdPeer() { stop(); }

    // Runs `script` with `folder` and `portCount` distinct free ports, and waits until lighttpd
    // itself listens on every port and each accepts. A port picked free may be taken again before
    // lighttpd binds it (lighttpd then ends, while the port accepts for whoever took it): tried
    // three times.
    bool start(const QString &script, const QString &folder, int portCount, QString *error)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_ports.clear();
            QStringList arguments {QStringLiteral(TEST_PEERS_DIR "/") + script, folder};
            while (int(m_ports.size()) < portCount) {
                const int port = freePort();
                if (std::find(m_ports.begin(), m_ports.end(), port) != m_ports.end())
                    continue;
                m_ports.push_back(port);
                arguments << QString::number(port);
            }
            m_process.setProcessChannelMode(QProcess::MergedChannels);
            m_process.start(QStringLiteral("/bin/bash"), arguments);
            if (!m_process.waitForStarted(5000)) {
                *error = QStringLiteral("cannot run %1: %2").arg(script, m_process.errorString());
                return false;
            }
            QDeadlineTimer deadline(10000);
            const qint64 pid = m_process.processId(); // the script execs lighttpd
            const auto ours = [pid](int port) { return listensOn(pid, port) && portAccepts(port); };
            while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
                if (std::all_of(m_ports.begin(), m_ports.end(), ours))
                    return true;
                m_process.waitForFinished(50); // also sees lighttpd end on a bind it could not make
            }
            *error = QStringLiteral("lighttpd did not start: ") + QString::fromLocal8Bit(m_process.readAll());
            if (m_process.state() == QProcess::Running) {
                m_process.kill();
                m_process.waitForFinished(5000);
            } else if (m_process.exitCode() == 3) {
                return false; // not installed: no use trying other ports
            }
        }
        return false;
    }

    void stop() { stopPeer(m_process); }

    int port(int index = 0) const { return m_ports.at(size_t(index)); }

private:
    QProcess m_process;
    std::vector<int> m_ports;
};

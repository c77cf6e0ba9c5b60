#pragma once

// What every test peer (the servers in tests/peers) shares: a free loopback port, starting a
// Python peer and waiting until it says it listens, and ending a peer by its process id.
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>

#include <functional>

inline int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Ends a peer: asked first, killed after `graceMs` (a server that shuts down in steps needs more).
inline void stopPeer(QProcess &process, int graceMs = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Runs tests/peers/<script> with Debian's own Python (the first python3 on PATH may lack the
// GStreamer bindings) and `arguments`, and reads its output through `listening` until that says
// the peer listens: true then. False with `error` set when it cannot start, ends, or takes over
// 15 s (it is then ended). With `netns`, the peer runs in that network namespace (the device
// namespace of tests/peers/netns.sh): `ip netns exec` becomes the peer itself, so its process id
// is the peer's.
inline bool startPythonPeer(QProcess &process, const QString &script, const QStringList &arguments,
                            const std::function<bool()> &listening, QString *error, const QString &netns = {})
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const QStringList python {QStringLiteral("/usr/bin/python3"), QStringLiteral(TEST_PEERS_DIR "/") + script};
    if (netns.isEmpty())
        process.start(python.first(), python.mid(1) + arguments);
    else
        process.start(QStringLiteral("ip"),
                      QStringList {QStringLiteral("netns"), QStringLiteral("exec"), netns} + python + arguments);
    if (!process.waitForStarted(5000)) {
        *error = QStringLiteral("cannot run %1: %2").arg(script, process.errorString());
        return false;
    }
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        if (listening())
            return true;
    }
    *error = QStringLiteral("%1 did not start: ").arg(script) + QString::fromUtf8(process.readAllStandardError());
    stopPeer(process);
    return false;
}

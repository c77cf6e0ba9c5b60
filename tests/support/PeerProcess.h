#pragma once

// What every test peer (the servers in tests/peers) shares: a free loopback port, starting a
// Python peer and waiting until it says it listens, and ending a peer by its process id.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>

#include <functional>

#include <unistd.h>

inline int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A free loopback port for a peer that is stopped and started again on it (a device that comes
// back where it was). A port of the kernel's ephemeral range may meanwhile be taken as the local
// port of another test's connection, so this one comes from below that range, by chance: two
// tests running at once rarely draw the same port, and a bind tells when they do.
inline int freeReturningPort()
{
    int ephemeralLow = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        const int low = QString::fromLatin1(range.readAll()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                    Qt::SkipEmptyParts)
                            .value(0)
                            .toInt();
        if (low > 12000)
            ephemeralLow = low;
    }
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int candidate = 10000 + static_cast<int>(QRandomGenerator::global()->bounded(ephemeralLow - 10000));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, static_cast<quint16>(candidate)))
            return candidate;
    }
    return freePort();
}

// Whether process `pid` holds a socket that listens on `port` (any address, IPv4 or IPv6). That a
// port accepts does not say whose server answers: another test's server may have taken the port
// between the probe and our server's bind, which then fails, and would serve our test until it
// ends (then: "Connection refused").
inline bool listensOn(qint64 pid, int port)
{
    QStringList inodes;
    for (const QString &table : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // the column names
        while (!file.atEnd()) {
            // "sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ..."
            const QStringList fields = QString::fromLatin1(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() < 10 || fields.at(3) != QLatin1String("0A")) // 0A: listening
                continue;
            const QString local = fields.at(1);
            bool ok = false;
            if (local.mid(local.lastIndexOf(QLatin1Char(':')) + 1).toInt(&ok, 16) == port && ok)
                inodes << QStringLiteral("socket:[%1]").arg(fields.at(9));
        }
    }
    if (inodes.isEmpty() || pid <= 0)
        return false;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[64];
        const ssize_t length = ::readlink(qPrintable(fds.filePath(fd)), target, sizeof target - 1);
        if (length > 0 && inodes.contains(QString::fromLatin1(target, int(length))))
            return true;
    }
    return false;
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

#pragma once

// A maker's device web server in the device namespace of tests/peers/netns.sh: lighttpd
// (tests/peers/lighttpd-device.sh, every page behind Digest, admin / secret unless the device takes
// another account) on the device's own address, serving its configuration text and its family's
// login page. Its access log shows each request that reached the device. Stopped by its process id.
#include "PeerProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

class NamespaceWebDevice
{
public:
    ~NamespaceWebDevice() { stopPeer(m_process); }

    // Serves `config` as /config.txt and "ok" at each of `pages` from `folder` on address:port, and
    // waits (bounded) until it accepts. `users` ("id:password" lines), when given, replaces the
    // account once the server runs (lighttpd reads its users file again at each login).
    bool start(const QString &folder, const QString &address, int port, const QByteArray &config,
               const QStringList &pages, const QByteArray &users, QString *error)
    {
        m_folder = folder;
        m_address = address;
        m_port = quint16(port);
        const QString docroot = folder + QStringLiteral("/docroot");
        if (!QDir().mkpath(docroot) || !write(docroot + QStringLiteral("/config.txt"), config)) {
            *error = QStringLiteral("cannot write the pages of ") + address;
            return false;
        }
        for (const QString &page : pages) {
            const QString path = docroot + QLatin1Char('/') + page;
            if (!QDir().mkpath(QFileInfo(path).path()) || !write(path, "ok\n")) {
                *error = QStringLiteral("cannot write ") + path;
                return false;
            }
        }
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("ip"),
                        {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                         QStringLiteral("/bin/bash"), QStringLiteral(TEST_PEERS_DIR "/lighttpd-device.sh"), folder,
                         QString::number(port), address});
        QDeadlineTimer deadline(10000);
        bool listening = false;
        while (!listening && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            QTcpSocket probe;
            probe.connectToHost(address, quint16(port));
            listening = probe.waitForConnected(100);
            if (!listening)
                QThread::msleep(50);
        }
        if (!listening) {
            *error = QStringLiteral("lighttpd did not start on %1: ").arg(address)
                + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        if (!users.isEmpty() && !write(folder + QStringLiteral("/users"), users)) {
            *error = QStringLiteral("cannot write the account of ") + address;
            return false;
        }
        return true;
    }

    // Requests of `method` for `target` in the access log; with `status`, only those answered so
    // (a Digest login is a 401 and then, with the account, a 200). lighttpd writes its access log
    // in bursts, at times seconds after a request ended: see mark().
    int requests(const QByteArray &method, const QByteArray &target, int status = 0) const
    {
        QFile log(m_folder + QStringLiteral("/access.log"));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray wanted = '"' + method + ' ' + target + " HTTP/1.";
        int count = 0;
        for (const QByteArray &line : log.readAll().split('\n'))
            count += line.contains(wanted) && (!status || line.contains("\" " + QByteArray::number(status) + ' ')) ? 1
                                                                                                                   : 0;
        return count;
    }

    // Makes a request of its own that names `tag` and waits (up to `timeout` ms) until it is in
    // the access log. lighttpd logs requests in the order they end and writes its log as a whole:
    // once the mark is there, so is every request that ended before it was made.
    bool mark(const QByteArray &tag, int timeout = 20000) const
    {
        QTcpSocket socket;
        socket.connectToHost(m_address, m_port);
        if (!socket.waitForConnected(timeout))
            return false;
        socket.write("GET " + markTarget(tag) + " HTTP/1.0\r\nHost: device\r\n\r\n");
        QDeadlineTimer deadline(timeout);
        // HTTP/1.0: the server closes once it has answered (a 401: the mark needs no login).
        while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            if (socket.waitForReadyRead(100))
                socket.readAll();
        }
        while (!deadline.hasExpired()) {
            if (requests("GET", markTarget(tag)) > 0)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Requests of `method` for `target` (answered `status`, when given) logged between the marks
    // `from` and `to` (see mark()).
    int requestsBetween(const QByteArray &from, const QByteArray &to, const QByteArray &method,
                        const QByteArray &target, int status = 0) const
    {
        QFile log(m_folder + QStringLiteral("/access.log"));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray wanted = '"' + method + ' ' + target + " HTTP/1.";
        int count = 0;
        bool inside = false;
        for (const QByteArray &line : log.readAll().split('\n')) {
            if (line.contains('"' + QByteArray("GET ") + markTarget(from) + ' '))
                inside = true;
            else if (line.contains('"' + QByteArray("GET ") + markTarget(to) + ' '))
                break;
            else if (inside)
                count += line.contains(wanted) && (!status || line.contains("\" " + QByteArray::number(status) + ' '))
                    ? 1
                    : 0;
        }
        return count;
    }

private:
    static QByteArray markTarget(const QByteArray &tag) { return "/config.txt?mark=" + tag; }

    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    QProcess m_process;
    QString m_folder;
    QString m_address;
    quint16 m_port = 0;
};

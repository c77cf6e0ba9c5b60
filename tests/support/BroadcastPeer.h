/*
 * Runs the peer script through `ip netns exec` and talks to it in lines, with commands going to
 * its standard input and replies and datagram reports coming back on its standard output.
 * waitLine() does the reading for the other methods, which differ in the line they wait for. Lines
 * that do not match stay queued in m_lines, so a datagram reported while a command waits for its
 * reply can still be fetched afterwards. start() comes first, as it launches the process.
 */
#pragma once

// tests/peers/broadcast_device.py in the device namespace of tests/peers/netns.sh: the maker's
// devices answering the discovery broadcast, and a log of every datagram that reaches them.
#include "PeerProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

#include <functional>

// broadcast_device.py in the device namespace, its output read line by line.
class BroadcastPeer
{
public:
    ~BroadcastPeer() { stopPeer(m_process); }

    bool start(const QJsonArray &devices, const QString &folder, QString *error)
    {
        const QString config = folder + QStringLiteral("/devices.json");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write ") + config;
            return false;
        }
        file.write(QJsonDocument(devices).toJson());
        // Closing flushes the file, so the script finds the whole list when it opens it.
        file.close();
        // Keeps error text out of the lines waitLine() matches, and apart for the message below.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("ip"),
                        {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                         QStringLiteral("/usr/bin/python3"), QStringLiteral(TEST_PEERS_DIR "/broadcast_device.py"),
                         config});
        if (!waitLine([](const QString &line) { return line == QLatin1String("LISTENING"); }, 10000)) {
            *error = QStringLiteral("broadcast_device.py did not start: ")
                + QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
        return true;
    }

    void command(const QString &line)
    {
        m_process.write(line.toUtf8() + '\n');
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        // Only the first word comes back: "a b c" waits for exactly "DONE a".
        waitLine([&word](const QString &out) { return out == QLatin1String("DONE ") + word; }, 5000);
    }

    // Reads output until a line satisfies `match` (true, the line consumed) or `ms` run out.
    bool waitLine(const std::function<bool(const QString &)> &match, int ms, QString *found = nullptr)
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            for (int i = 0; i < m_lines.size(); ++i) {
                if (match(m_lines.at(i))) {
                    if (found)
                        *found = m_lines.at(i);
                    m_lines.removeAt(i);
                    return true;
                }
            }
            // Tested after the queue, so even with `ms` 0 the lines already held are searched.
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(50);
            m_buffer += m_process.readAllStandardOutput();
            int end;
            // Cuts whole lines only: "AB\nCD" queues "AB" and leaves "CD" for the next read.
            while ((end = m_buffer.indexOf('\n')) >= 0) {
                m_lines << QString::fromUtf8(m_buffer.left(end));
                m_buffer.remove(0, end + 1);
            }
        }
    }

    // The next datagram the devices received: its bytes and source.
    bool datagram(QByteArray *bytes, QString *source, int ms = 5000)
    {
        QString line;
        if (!waitLine([](const QString &out) { return out.startsWith(QLatin1String("DATAGRAM ")); }, ms, &line))
            return false;
        // Word 2 is the source and word 3 the bytes in hex; value() gives an empty string for a
        // missing word.
        const QStringList words = line.split(QLatin1Char(' '));
        *source = words.value(2);
        *bytes = QByteArray::fromHex(words.value(3).toLatin1());
        return true;
    }

    void dropOutput()
    {
        // Matches nothing, so output is gathered for the full 100 ms while the process runs.
        waitLine([](const QString &) { return false; }, 100);
        m_lines.clear();
    }

private:
    QProcess m_process;
    QByteArray m_buffer;
    QStringList m_lines;
};

#pragma once

// A loopback proxy in front of an RTSP server that holds the server's first answer on each
// connection until a while after the connection's first request came, then passes everything on
// both ways: a camera whose stream set-up takes that long. The hold counts from the request, not
// from the server's answer, so that a server slow on a loaded machine does not lengthen it. A hold
// below zero never lets an answer through: a camera that accepts connections and never answers.
// The hold may change while it runs; each connection keeps the one it began with.
// Muted, it passes the server's answers and drops every packet interleaved among them: a camera
// that answers PLAY and sends nothing (a hung encoder, a profile it accepts and never feeds).
// It records the request lines each connection sent ("PLAY rtsp://... RTSP/1.0"), one list a
// connection in the order they were accepted.
#include "ListenerThread.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <memory>

class HoldingProxy : public ListenerThread
{
public:
    HoldingProxy(quint16 target, int holdMs)
        : m_target(target)
        , m_holdMs(holdMs)
    { }
    ~HoldingProxy() override
    {
        // Its connections' handlers use this object: ended before it goes.
        quit();
        wait();
    }
    void setHold(int holdMs) { m_holdMs = holdMs; }
    void setMuted(bool muted) { m_muted = muted; }
    QList<QStringList> requestLines() const
    {
        QMutexLocker locker(&m_linesLock);
        return m_lines;
    }
    // The RTSP messages at the front of `bytes`, taken from it with the interleaved packets among
    // them, which are dropped; a message or packet not whole yet stays for the next read.
    static QByteArray TakeAnswers(QByteArray *bytes)
    {
        QByteArray answers;
        for (;;) {
            if (bytes->size() >= 4 && bytes->at(0) == '$') {
                const int length = (quint8(bytes->at(2)) << 8) | quint8(bytes->at(3));
                if (bytes->size() < 4 + length)
                    break;
                bytes->remove(0, 4 + length);
                continue;
            }
            const int headEnd = bytes->indexOf("\r\n\r\n");
            if (bytes->isEmpty() || bytes->at(0) == '$' || headEnd < 0)
                break;
            static const QRegularExpression contentLength(QStringLiteral("\r\nContent-Length:\\s*(\\d+)"),
                                                          QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match = contentLength.match(QString::fromLatin1(bytes->left(headEnd)));
            const int whole = headEnd + 4 + (match.hasMatch() ? match.captured(1).toInt() : 0);
            if (bytes->size() < whole)
                break;
            answers += bytes->left(whole);
            bytes->remove(0, whole);
        }
        return answers;
    }

protected:
    void serve(QTcpSocket *client) override
    {
        const int holdMs = m_holdMs.load();
        const bool muted = m_muted.load();
        int connection = 0;
        {
            QMutexLocker locker(&m_linesLock);
            connection = m_lines.size();
            m_lines.append(QStringList());
        }
        auto *upstream = new QTcpSocket(client);
        auto *held = new QTimer(client);
        held->setSingleShot(true);
        auto released = std::make_shared<bool>(false);
        auto sent = std::make_shared<QByteArray>();
        // What the client sent, its request lines noted as they pass.
        auto take = [this, client, sent, connection] {
            const QByteArray bytes = client->readAll();
            *sent += bytes;
            static const QRegularExpression requestLine(QStringLiteral("^[A-Z_]+ rtsp://\\S+ RTSP/1\\.0$"));
            int end = 0;
            while ((end = sent->indexOf("\r\n")) >= 0) {
                const QString line = QString::fromLatin1(sent->left(end));
                sent->remove(0, end + 2);
                if (requestLine.match(line).hasMatch()) {
                    QMutexLocker locker(&m_linesLock);
                    m_lines[connection].append(line);
                }
            }
            return bytes;
        };
        QObject::connect(client, &QTcpSocket::readyRead, upstream, [client, upstream, held, released, holdMs, take] {
            if (!*released && !held->isActive() && holdMs >= 0)
                held->start(holdMs);
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(take());
        });
        QObject::connect(upstream, &QTcpSocket::connected, client, [upstream, take] { upstream->write(take()); });
        // What comes while the first answer is held waits in the upstream socket.
        auto answers = std::make_shared<QByteArray>();
        auto pass = [client, upstream, answers, muted] {
            if (!muted) {
                client->write(upstream->readAll());
                return;
            }
            *answers += upstream->readAll();
            client->write(TakeAnswers(answers.get()));
        };
        QObject::connect(upstream, &QTcpSocket::readyRead, client, [released, pass] {
            if (*released)
                pass();
        });
        QObject::connect(held, &QTimer::timeout, client, [released, pass] {
            *released = true;
            pass();
        });
        QObject::connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        QObject::connect(client, &QTcpSocket::disconnected, client, [client, upstream] {
            upstream->abort();
            client->deleteLater();
        });
        upstream->connectToHost(QHostAddress::LocalHost, m_target);
    }

private:
    const quint16 m_target;
    std::atomic<int> m_holdMs;
    std::atomic<bool> m_muted {false};
    mutable QMutex m_linesLock;
    QList<QStringList> m_lines; // under m_linesLock
};

#pragma once

// A loopback proxy in front of an RTSP server that holds the server's first answer on each
// connection until a while after the connection's first request came, then passes everything on
// both ways: a camera whose stream set-up takes that long. The hold counts from the request, not
// from the server's answer, so that a server slow on a loaded machine does not lengthen it. A hold
// below zero never lets an answer through: a camera that accepts connections and never answers.
// The hold may change while it runs; each connection keeps the one it began with.
#include "ListenerThread.h"

#include <QHostAddress>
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

protected:
    void serve(QTcpSocket *client) override
    {
        const int holdMs = m_holdMs.load();
        auto *upstream = new QTcpSocket(client);
        auto *held = new QTimer(client);
        held->setSingleShot(true);
        auto released = std::make_shared<bool>(false);
        QObject::connect(client, &QTcpSocket::readyRead, upstream, [client, upstream, held, released, holdMs] {
            if (!*released && !held->isActive() && holdMs >= 0)
                held->start(holdMs);
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(client->readAll());
        });
        QObject::connect(upstream, &QTcpSocket::connected, client,
                         [client, upstream] { upstream->write(client->readAll()); });
        // What comes while the first answer is held waits in the upstream socket.
        QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream, released] {
            if (*released)
                client->write(upstream->readAll());
        });
        QObject::connect(held, &QTimer::timeout, client, [client, upstream, released] {
            *released = true;
            client->write(upstream->readAll());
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
};

#pragma once

// A camera's search CGI scripted by the test, on a free loopback port, in a thread of its own
// (the client's synchronous calls block the test's thread). Every request is logged whole with
// the client's port; the answer is what the test's handler returns for it.
#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>

#include <functional>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class LoopbackSearchCamera
{
public:
    struct Request
    {
        QByteArray bytes; // the whole request as received
        QByteArray target; // "/playback/search.php?..."
        QString method; // the query's "method"
        QUrlQuery query;
        QByteArray authorization; // the header's value, empty when none
        quint16 clientPort = 0;
    };
    // What goes back: bytes, then optionally the connection closed; silence when `bytes` is
    // empty and `close` false.
    struct Answer
    {
        QByteArray bytes;
        bool close = false;
    };
    using Handler = std::function<Answer(const Request &)>;

    static Answer ok(const QByteArray &body)
    {
        return {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                    + "\r\n\r\n" + body,
                false};
    }

    LoopbackSearchCamera()
    {
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_helper,
            [this] {
                m_server = std::make_unique<QTcpServer>();
                QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] { accept(); });
                m_server->listen(QHostAddress::LocalHost, 0);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~LoopbackSearchCamera()
    {
        QMetaObject::invokeMethod(
            &m_helper,
            [this] {
                m_server.reset();
                if (m_holder >= 0)
                    ::close(m_holder);
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }
    void setHandler(const Handler &handler)
    {
        QMutexLocker locker(&m_mutex);
        m_handler = handler;
    }
    QList<Request> requests() const
    {
        QMutexLocker locker(&m_mutex);
        return m_requests;
    }
    QStringList methods() const
    {
        QStringList out;
        for (const Request &r : requests())
            out << r.method;
        return out;
    }
    int connections() const
    {
        QMutexLocker locker(&m_mutex);
        return m_connections;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_requests.clear();
    }
    // Closes every open connection, as a camera that drops idle clients.
    void dropClients()
    {
        QMetaObject::invokeMethod(
            &m_helper,
            [this] {
                for (QTcpSocket *s : m_server->findChildren<QTcpSocket *>())
                    s->disconnectFromHost();
            },
            Qt::BlockingQueuedConnection);
    }

    // A camera that goes away and comes back on the same port: every connection is closed and
    // new ones are refused while a socket bound to the port (not listening) holds it, so that
    // no other process takes it meanwhile.
    bool suspend()
    {
        bool ok = false;
        QMetaObject::invokeMethod(
            &m_helper,
            [this, &ok] {
                for (QTcpSocket *s : m_server->findChildren<QTcpSocket *>())
                    s->abort();
                m_server->close();
                m_holder = ::socket(AF_INET, SOCK_STREAM, 0);
                const int on = 1;
                ::setsockopt(m_holder, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
                sockaddr_in address {};
                address.sin_family = AF_INET;
                address.sin_port = htons(m_port);
                address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                ok = m_holder >= 0 && ::bind(m_holder, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }
    bool resume()
    {
        bool ok = false;
        QMetaObject::invokeMethod(
            &m_helper,
            [this, &ok] {
                if (m_holder >= 0)
                    ::close(m_holder);
                m_holder = -1;
                ok = m_server->listen(QHostAddress::LocalHost, m_port);
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }

private:
    struct Helper : QObject
    {
    };

    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            socket->setParent(m_server.get());
            {
                QMutexLocker locker(&m_mutex);
                ++m_connections;
            }
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                for (;;) {
                    const int end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    Request request;
                    request.bytes = buffer->left(end + 4);
                    buffer->remove(0, end + 4);
                    request.clientPort = socket->peerPort();
                    const QList<QByteArray> lines = request.bytes.split('\n');
                    request.target = lines.value(0).split(' ').value(1);
                    const int q = request.target.indexOf('?');
                    request.query = QUrlQuery(QString::fromLatin1(q < 0 ? QByteArray() : request.target.mid(q + 1)));
                    request.method = request.query.queryItemValue(QStringLiteral("method"));
                    for (const QByteArray &line : lines) {
                        if (line.toLower().startsWith("authorization:"))
                            request.authorization = line.mid(14).trimmed();
                    }
                    Handler handler;
                    {
                        QMutexLocker locker(&m_mutex);
                        m_requests << request;
                        handler = m_handler;
                    }
                    const Answer answer = handler ? handler(request) : Answer();
                    if (!answer.bytes.isEmpty())
                        socket->write(answer.bytes);
                    if (answer.close) {
                        socket->disconnectFromHost();
                        return;
                    }
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QThread m_thread;
    Helper m_helper;
    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    Handler m_handler;
    QList<Request> m_requests;
    int m_connections = 0;
    int m_holder = -1; // the server's thread only

public:
    // The helper object lives in the server's thread, so that the lambdas above run there.
    struct Mover
    {
        Mover(QObject *o, QThread *t) { o->moveToThread(t); }
    };

private:
    Mover m_move {&m_helper, &m_thread};
};

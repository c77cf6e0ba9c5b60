#pragma once

// A loopback listener on its own thread, for tests that play a device or a proxy in front of one
// while the test's own thread drives the program or blocks in a call: each connection goes to
// serve(), run on the listener's thread.
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

class ListenerThread : public QThread
{
public:
    ~ListenerThread() override
    {
        quit();
        wait();
    }
    // Starts listening on a free loopback port; the port.
    quint16 start()
    {
        QThread::start();
        m_ready.acquire();
        return m_port;
    }
    int accepted() const { return m_accepted.load(); }

protected:
    virtual void serve(QTcpSocket *) { }

    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *client = server.nextPendingConnection()) {
                ++m_accepted;
                serve(client);
            }
        });
        m_ready.release();
        exec();
    }

private:
    QSemaphore m_ready;
    quint16 m_port = 0;
    std::atomic<int> m_accepted {0};
};

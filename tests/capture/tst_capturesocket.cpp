/*
 * Runs CSockUtil's blocking calls against Qt sockets on the loopback interface. Peer supplies the
 * far end of a TCP connection: a test listens, connects through CSockUtil and then accepts, in
 * that order, in a single thread without a running event loop. The far end therefore moves data
 * when one of its waiting calls or a QTRY macro runs. Ports are chosen by the system, so the tests
 * don't rely on a fixed number being free.
 */
#include "capture/SockUtil.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

#include <arpa/inet.h>
#include <sys/socket.h>

namespace {

// Milliseconds; an upper limit for calls expected to succeed, not a delay.
const unsigned long kWait = 10000;

// A listening peer on loopback and the one connection it accepts.
struct Peer
{
    QTcpServer server;
    // Owned by server, as nextPendingConnection makes the socket its child, so it must not be
    // deleted here or used after the Peer is gone.
    QTcpSocket *conn = nullptr;

    bool Listen() { return server.listen(QHostAddress(QHostAddress::LocalHost), 0); }
    bool Accept()
    {
        if (!server.waitForNewConnection(int(kWait)))
            return false;
        conn = server.nextPendingConnection();
        return conn != nullptr;
    }
    // Returns fewer than n bytes if the peer closes or a wait runs out. Buffered bytes are checked
    // first, because waitForReadyRead waits for new data and could time out with the wanted bytes
    // already there.
    QByteArray ReadExactly(int n)
    {
        QByteArray got;
        while (got.size() < n && (conn->bytesAvailable() > 0 || conn->waitForReadyRead(int(kWait))))
            got += conn->read(n - got.size());
        return got;
    }
};

// The pointer is valid while the array lives unchanged, so pass a named array.
const unsigned char *Bytes(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

} // namespace

class TestCaptureSocket : public QObject
{
    Q_OBJECT

private slots:
    void addresses();
    void transfer();
    void timeoutsAndClosure();
    void refusedConnect();
    void udp();
};

void TestCaptureSocket::addresses()
{
    unsigned long address = 7;
    QCOMPARE(CSockUtil::StrToAddr("127.0.0.1", &address, 1), 1);
    // The address is stored in network byte order, hence htonl.
    QCOMPARE(address, static_cast<unsigned long>(htonl(0x7f000001)));
    QCOMPARE(CSockUtil::StrToAddr("127.0.0.1", &address, 0), -1);
    QCOMPARE(CSockUtil::StrToAddr("", &address, 1), 0);
    // Cleared so that the wide-character overload can't pass on the value left by the first call.
    address = 0;
    QVERIFY(CSockUtil::StrToAddr(L"localhost", &address, 1) == 1);
    QCOMPARE(address, static_cast<unsigned long>(htonl(0x7f000001)));
    QCOMPARE(CSockUtil::GetHostByName("localhost", &address, -1), -1);
    unsigned int none = 0;
    QCOMPARE(CSockUtil::Connect(none, "127.0.0.1", 1, 100), -1);
}

void TestCaptureSocket::transfer()
{
    Peer peer;
    QVERIFY(peer.Listen());
    const unsigned int sock = CSockUtil::Connect("127.0.0.1", peer.server.serverPort(), kWait);
    QVERIFY(sock != 0);
    QVERIFY(peer.Accept());

    const QByteArray request = QByteArray("OPTIONS rtsp://127.0.0.1/1/stream1 RTSP/1.0\r\n\r\n").repeated(2000);
    // 47 bytes repeated 2000 times are 94000, sent before the peer reads anything, so the socket
    // buffers have to take them within kWait.
    QCOMPARE(CSockUtil::SendAll(sock, kWait, Bytes(request), request.size(), 0), request.size());
    QCOMPARE(peer.ReadExactly(request.size()), request);

    peer.conn->write("RTSP/1.0 200 OK\r\n");
    QVERIFY(peer.conn->waitForBytesWritten(int(kWait)));
    unsigned char buf[64] = {};
    // A peek leaves the bytes for the next read.
    QVERIFY(CSockUtil::Recv(sock, kWait, buf, 4, MSG_PEEK) > 0);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 4), QByteArray("RTSP"));
    // The status line is 17 bytes with its line end; getting it whole shows that the peek removed
    // nothing.
    QCOMPARE(CSockUtil::RecvAll(sock, kWait, buf, 17, 0), 17);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 17), QByteArray("RTSP/1.0 200 OK\r\n"));
    CSockUtil::Close(sock);
}

void TestCaptureSocket::timeoutsAndClosure()
{
    Peer peer;
    QVERIFY(peer.Listen());
    const unsigned int sock = CSockUtil::Connect(L"127.0.0.1", peer.server.serverPort(), kWait);
    QVERIFY(sock != 0);
    QVERIFY(peer.Accept());
    unsigned char buf[16];
    QElapsedTimer timer;
    timer.start();
    // A time-out is 0, while -1 is kept for a failed or closed connection.
    QCOMPARE(CSockUtil::Recv(sock, 200, buf, 16, 0), 0);
    // The margin below 200 allows for coarse timers.
    QVERIFY(timer.elapsed() >= 150);
    // Fewer bytes than asked for before the time-out: a failure, not a short read.
    peer.conn->write("abc");
    QVERIFY(peer.conn->waitForBytesWritten(int(kWait)));
    QCOMPARE(CSockUtil::RecvAll(sock, 300, buf, 8, 0), -1);
    peer.conn->close();
    int r = 0;
    // The closed peer ends every later read (the bytes written before it went out first).
    QTRY_VERIFY_WITH_TIMEOUT((r = CSockUtil::Recv(sock, 100, buf, 16, 0)) == -1, 10000);
    // Sending to a peer that is gone fails without a signal killing the process.
    const QByteArray block(65536, 'x');
    // Retried because TCP can accept data for a closed peer until its reset arrives.
    QTRY_VERIFY_WITH_TIMEOUT(CSockUtil::SendAll(sock, 500, Bytes(block), block.size(), 0) == -1, 10000);
    CSockUtil::Close(sock);
    // 0 means no socket here, although it is a valid descriptor number.
    QCOMPARE(CSockUtil::Recv(0, 10, buf, 16, 0), -1);
    QCOMPARE(CSockUtil::Send(0, 10, buf, 16, 0), -1);
}

void TestCaptureSocket::refusedConnect()
{
    // A port with no listener: its number is taken from a server that is closed again.
    quint16 port = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
        port = server.serverPort();
    }
    // This overload returns the socket, so failure is 0, not -1.
    QCOMPARE(CSockUtil::Connect("127.0.0.1", port, kWait), 0u);
    const unsigned int udp = CSockUtil::BindUDP(0);
    QVERIFY(udp != 0);
    QCOMPARE(CSockUtil::SetBlockingMode(udp, false), 0);
    QCOMPARE(CSockUtil::SetBlockingMode(udp, true), 0);
    CSockUtil::Close(udp);
}

void TestCaptureSocket::udp()
{
    const unsigned int sock = CSockUtil::BindUDP(0);
    QVERIFY(sock != 0);
    const unsigned short port = CSockUtil::LocalPort(sock);
    QVERIFY(port != 0);
    // The port is taken: a second bind fails.
    QCOMPARE(CSockUtil::BindUDP(port), 0u);
    QUdpSocket sender;
    QCOMPARE(sender.writeDatagram("rtp packet", QHostAddress(QHostAddress::LocalHost), port), qint64(10));
    unsigned char buf[32] = {};
    QCOMPARE(CSockUtil::Recv(sock, kWait, buf, sizeof(buf), 0), 10);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buf), 10), QByteArray("rtp packet"));
    CSockUtil::Close(sock);
}

QTEST_GUILESS_MAIN(TestCaptureSocket)
#include "tst_capturesocket.moc"

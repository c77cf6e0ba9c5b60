/*
 * Tests the Zovero look-up from two sides: the packet functions on bytes held in memory, and the
 * whole client over a real loopback connection. The packet tests build their input with the same
 * helpers that give the fake service its answers, so both sides share one idea of a good packet.
 * Each network test gives the fake a script, points a ZoveroService at its port, then checks the
 * return value, the output arguments and sometimes the request received. Outputs start from marker
 * values, so a test can tell an output left alone from one that was written. The return value
 * alone doesn't say an address was found: silence and a plain close give true with an empty
 * address.
 */
#include "Basis/Common/LocrlyPacket.h"
#include "ZoveroService.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

// The Zovero service is played by the test on 127.0.0.1: a listening socket on a free port
// whose thread takes one request of 4096 bytes and then follows a script.

namespace {

// An answer packet as the service sends it: header, then the payload scrambled.
QByteArray answer(int messageCode, int errorCode, QByteArray payload, int declaredLength = -1)
{
    // A negative declaredLength means the true payload size; other values let a header lie about
    // what follows. The length goes out low byte first: 300 is 0x012C and is sent as 2C 01.
    const int length = declaredLength < 0 ? payload.size() : declaredLength;
    QByteArray bytes;
    bytes.append(char(0xF1)).append(char(0x6A)).append(char(messageCode)).append(char(errorCode));
    bytes.append(char(length & 0xFF)).append(char((length >> 8) & 0xFF));
    // The payload came by value, so scrambling it in place leaves the caller's bytes as they were.
    // The header stays in clear.
    LocrlyScramble(reinterpret_cast<std::uint8_t *>(payload.data()), size_t(payload.size()));
    return bytes + payload;
}

// Seven bytes make a complete payload: four for the address, a zero, and the port low byte first,
// so 8080 (0x1F90) becomes 90 1F. The extra bytes of 0x5A only lengthen it.
QByteArray addressPayload(int a, int b, int c, int d, int port, int extra = 0)
{
    QByteArray payload;
    payload.append(char(a)).append(char(b)).append(char(c)).append(char(d)).append(char(0));
    payload.append(char(port & 0xFF)).append(char((port >> 8) & 0xFF));
    return payload + QByteArray(extra, '\x5A');
}

// One send of the script. The delay runs before the bytes go out, so a second chunk with a delay
// reaches the client as a later segment.
struct Chunk
{
    QByteArray bytes;
    int delayBefore = 0; // milliseconds
};

class FakeZovero
{
public:
    explicit FakeZovero(QList<Chunk> script, int holdAfter = 0)
        : m_script(std::move(script))
        , m_holdAfter(holdAfter)
    {
        // The port in the address is zero, so bind lets the kernel choose a free one and
        // getsockname reads it back. If a step fails, port() stays 0 and no thread is started.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(m_listener, 4) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Started last, when the socket already listens: a client may connect as soon as the
        // constructor returns, even before the thread reaches accept.
        m_thread = std::thread([this] { Serve(); });
    }
    ~FakeZovero()
    {
        // The waits of the thread check this flag every 10 or 20 ms, so a long hold ends early.
        // The join has to come before the listener is closed, because the thread may still be
        // polling it, and a std::thread destroyed while joinable ends the program.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    unsigned short port() const { return m_port; }
    QByteArray request() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_request;
    }

private:
    // Waits in slices of 20 ms so that m_stop is noticed soon. False means the limit ran out or
    // the fake is being stopped. True can also mean that the peer hung up, which the following
    // recv reports as 0 or an error.
    bool WaitReadable(int fd, int limitMs)
    {
        for (int waited = 0; waited < limitMs && !m_stop; waited += 20) {
            pollfd entry {fd, POLLIN, 0};
            if (::poll(&entry, 1, 20) > 0)
                return true;
        }
        return false;
    }

    void Serve()
    {
        if (!WaitReadable(m_listener, 20000))
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        // Without this, the kernel could hold back a small second chunk until the first is
        // acknowledged; now each chunk leaves as soon as it is sent.
        const int noDelay = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
        QByteArray received;
        // TCP may deliver the request in pieces, so they are collected until a full packet is
        // there, the client closes, or 10 s pass without data.
        while (received.size() < int(_stLocrlyPacket::Size) && WaitReadable(client, 10000)) {
            char buffer[8192];
            const ssize_t count = ::recv(client, buffer, sizeof(buffer), 0);
            if (count <= 0)
                break;
            received.append(buffer, int(count));
        }
        {
            // Stored before the first chunk is sent, so a client that has its answer can count on
            // request() being complete. The lock is released before the script runs, so request()
            // isn't blocked by its delays.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_request = received;
        }
        // MSG_NOSIGNAL matters when the client has already gone: send then returns an error where
        // it would otherwise raise SIGPIPE and end the test program.
        for (const Chunk &chunk : m_script) {
            for (int waited = 0; waited < chunk.delayBefore && !m_stop; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::send(client, chunk.bytes.constData(), size_t(chunk.bytes.size()), MSG_NOSIGNAL);
        }
        // Keeps the connection open after the script. With 0 it is closed at once, which the
        // client sees as the end of the stream.
        for (int waited = 0; waited < m_holdAfter && !m_stop; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::close(client);
    }

    QList<Chunk> m_script;
    int m_holdAfter;
    int m_listener = -1;
    unsigned short m_port = 0;
    // Written by the destructor and read by the serving thread, hence atomic.
    std::atomic<bool> m_stop {false};
    mutable std::mutex m_mutex;
    QByteArray m_request;
    std::thread m_thread;
};

// A port on which nothing listens: bound, then closed.
unsigned short closedPort()
{
    // A connect to the returned port is refused at once, as opposed to one that is accepted and
    // then left without an answer.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace

// Both types travel through test data columns, which store their values as QVariant and so need
// them known to the meta-type system.
Q_DECLARE_METATYPE(ZoveroService::AnswerResult)
Q_DECLARE_METATYPE(QList<Chunk>)

class tst_ZoveroService : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test; a slot with the suffix _data is run first, to
    // supply the rows for the test of that name.
    void answerIsReadWithinItsBounds_data();
    void answerIsReadWithinItsBounds();
    void errorCodesHaveTheirTexts_data();
    void errorCodesHaveTheirTexts();
    void scrambleIsItsOwnInverseAndKeepsToItsLength();

    void lookUpSendsOneLoginAndReadsTheAddress_data();
    void lookUpSendsOneLoginAndReadsTheAddress();
    void lookUpFailsOnABadAnswer_data();
    void lookUpFailsOnABadAnswer();
    void silentServiceGivesNoAddressAfterTheWatchdog();
    void closedConnectionGivesNoAddress();
    void unreachableServiceFails();
    void unresolvableHostFails_data();
    void unresolvableHostFails();
    void connectThatNeverCompletesIsGivenUp();
};

void tst_ZoveroService::answerIsReadWithinItsBounds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ZoveroService::AnswerResult>("result");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("errorCode");
    // Rows expecting this text, port -1 and error 0 state that the parser must leave its outputs
    // alone, since these are the values the test sets beforehand.
    const QString untouched = QStringLiteral("untouched");

    QTest::newRow("address and port") << answer(4, 0, addressPayload(192, 168, 0, 10, 80))
                                      << ZoveroService::AnswerAddress << "192.168.0.10" << 80 << 0;
    // 7 bytes of address and port plus 293 of filling. 300 needs both length bytes, and the
    // filling must not disturb the address.
    QTest::newRow("payload of 300 bytes") << answer(4, 0, addressPayload(10, 1, 2, 3, 8080, 293))
                                          << ZoveroService::AnswerAddress << "10.1.2.3" << 8080 << 0;
    QTest::newRow("nothing received") << QByteArray() << ZoveroService::AnswerEmpty << untouched << -1 << 0;
    // One byte less than the 6-byte header.
    QTest::newRow("5 bytes") << answer(4, 0, QByteArray()).left(5) << ZoveroService::AnswerMalformed << untouched << -1
                             << 0;
    QByteArray wrongMagic = answer(4, 0, addressPayload(1, 2, 3, 4, 5));
    wrongMagic[1] = 0x6B;
    QTest::newRow("wrong magic") << wrongMagic << ZoveroService::AnswerMalformed << untouched << -1 << 0;
    // The header promises 17 bytes, but only 7 follow.
    QTest::newRow("payload cut short") << answer(4, 0, addressPayload(1, 2, 3, 4, 5), 17)
                                       << ZoveroService::AnswerMalformed << untouched << -1 << 0;
    // 6 + 7 + 4083 bytes make exactly 4096, a full packet, while the header claims 65535 bytes of
    // payload.
    QByteArray huge = answer(4, 0, addressPayload(1, 2, 3, 4, 5, 4083), 0xFFFF);
    QTest::newRow("payload length beyond the packet") << huge << ZoveroService::AnswerMalformed << untouched << -1 << 0;
    // No address in a payload that ends before the port.
    QTest::newRow("header only") << answer(4, 0, QByteArray()) << ZoveroService::AnswerMalformed << untouched << -1
                                 << 0;
    // The last byte missing is the high byte of the port.
    QTest::newRow("payload of 6 bytes") << answer(4, 0, addressPayload(1, 2, 3, 4, 5).left(6))
                                        << ZoveroService::AnswerMalformed << untouched << -1 << 0;
    // The payload holds a complete address, yet the error code wins and the address is not handed
    // out.
    QTest::newRow("error 5") << answer(4, 5, addressPayload(1, 2, 3, 4, 5)) << ZoveroService::AnswerError << untouched
                             << -1 << 5;
    // The code is read as a signed byte: 200 - 256 = -56.
    QTest::newRow("error 200 reads as negative")
        << answer(4, 200, QByteArray()) << ZoveroService::AnswerError << untouched << -1 << -56;
    QTest::newRow("message code 5") << answer(5, 0, addressPayload(1, 2, 3, 4, 5)) << ZoveroService::AnswerNotLogin
                                    << untouched << -1 << 0;
}

void tst_ZoveroService::answerIsReadWithinItsBounds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ZoveroService::AnswerResult, result);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(int, errorCode);

    // Exactly the received bytes, in a buffer of their own size: a read beyond them shows
    // under the address sanitizer.
    std::vector<std::uint8_t> received(bytes.begin(), bytes.end());
    std::string gotAddress = "untouched";
    int gotPort = -1;
    int gotError = 0;
    QCOMPARE(ZoveroService::ParseAnswer(received.data(), received.size(), gotAddress, gotPort, &gotError), result);
    QCOMPARE(QString::fromStdString(gotAddress), address);
    QCOMPARE(gotPort, port);
    QCOMPARE(gotError, errorCode);
    // Parsing must leave the received bytes as they came, still scrambled.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(received.data()), int(received.size())), bytes);
}

void tst_ZoveroService::errorCodesHaveTheirTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "No error";
    QTest::newRow("5") << 5 << "Not registered dvr";
    QTest::newRow("9") << 9 << "DVR IP information is not ready.";
    QTest::newRow("10") << 10 << "Email address is not match.";
    // A code without a text leaves the string as it was, though IsError() still reports true for
    // it.
    QTest::newRow("11 is unknown") << 11 << "unchanged";
    QTest::newRow("200 is unknown") << 200 << "unchanged";
}

void tst_ZoveroService::errorCodesHaveTheirTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    auto packet = std::make_unique<_stLocrlyPacket>();
    packet->Reset();
    packet->header.errorCode = std::uint8_t(code);
    std::string got = "unchanged";
    packet->GetErrorCodeString(got);
    QCOMPARE(QString::fromStdString(got), text);
    QCOMPARE(packet->IsError(), code != 0);
}

void tst_ZoveroService::scrambleIsItsOwnInverseAndKeepsToItsLength()
{
    // Zero bytes show the key itself once scrambled. The four bytes of 0x77 behind them are a
    // guard that reveals writing past the given length.
    QByteArray bytes = QByteArray(64, '\0') + QByteArray(4, '\x77');
    auto *data = reinterpret_cast<std::uint8_t *>(bytes.data());
    LocrlyScramble(data, 64);
    QVERIFY(bytes.left(64) != QByteArray(64, '\0')); // every position has a key byte
    QCOMPARE(bytes.mid(64), QByteArray(4, '\x77'));
    for (int position = 0; position < 64; ++position)
        QCOMPARE(std::uint8_t(bytes[position]), LocrlyScrambleKey(size_t(position)));
    LocrlyScramble(data, 64);
    QCOMPARE(bytes, QByteArray(64, '\0') + QByteArray(4, '\x77'));
}

void tst_ZoveroService::lookUpSendsOneLoginAndReadsTheAddress_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("idField");
    // The explicit size of 8 is needed: without it the literal would end at its first zero byte,
    // after 5 characters.
    QTest::newRow("short id is zero-padded") << QByteArray("dvr01") << QByteArray("dvr01\0\0\0", 8);
    QTest::newRow("8 characters fill the field") << QByteArray("ABCDEFGH") << QByteArray("ABCDEFGH");
    // A full field carries no terminating zero.
    QTest::newRow("9 characters are cut to 8") << QByteArray("ABCDEFGHI") << QByteArray("ABCDEFGH");
    QTest::newRow("empty id") << QByteArray("") << QByteArray(8, '\0');
}

void tst_ZoveroService::lookUpSendsOneLoginAndReadsTheAddress()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, idField);
    FakeZovero service({{answer(4, 0, addressPayload(192, 168, 0, 10, 80))}});
    QVERIFY(service.port() != 0);

    std::string address;
    int port = 0;
    {
        ZoveroService lookUp(id.constData(), "127.0.0.1", service.port());
        QVERIFY(lookUp.GetZoveroInfo(address, port));
    }
    QCOMPARE(QString::fromStdString(address), QStringLiteral("192.168.0.10"));
    QCOMPARE(port, 80);

    const QByteArray request = service.request();
    QCOMPARE(request.size(), 4096);
    // Magic, message code 4, error code 0, then the length 0x0011 = 17, low byte first.
    QCOMPARE(request.left(6), QByteArray("\xF1\x6A\x04\x00\x11\x00", 6));
    // The 17 bytes after the header are the id field of 8 and 9 zero bytes. Scrambling them again
    // restores the clear text.
    QByteArray payload = request.mid(6, 17);
    LocrlyScramble(reinterpret_cast<std::uint8_t *>(payload.data()), 17);
    QCOMPARE(payload, idField + QByteArray(9, '\0'));
    // 6 + 17 = 23: from there on the packet is plain zeros, so the client scrambles the payload
    // and not the padding.
    QCOMPARE(request.mid(23), QByteArray(4096 - 23, '\0'));
}

void tst_ZoveroService::lookUpFailsOnABadAnswer_data()
{
    QTest::addColumn<QList<Chunk>>("script");
    const QByteArray good = answer(4, 0, addressPayload(10, 0, 0, 7, 9000));
    QByteArray wrongMagic = good;
    wrongMagic[0] = 0x00;
    QTest::newRow("wrong magic") << QList<Chunk> {{wrongMagic}};
    QTest::newRow("error code 5") << QList<Chunk> {{answer(4, 5, QByteArray())}};
    QTest::newRow("3 bytes") << QList<Chunk> {{good.left(3)}};
    // Only the first segment is read: a payload that follows later is not waited for.
    QTest::newRow("split over two segments") << QList<Chunk> {{good.left(6)}, {good.mid(6), 1000}};
}

void tst_ZoveroService::lookUpFailsOnABadAnswer()
{
    QFETCH(QList<Chunk>, script);
    // The connection stays open for 1.5 s after the script, longer than the 1 s delay of the split
    // answer, so the close doesn't come along with the bad bytes.
    FakeZovero service(script, 1500);
    std::string address = "unchanged";
    int port = -1;
    ZoveroService lookUp("dvr01", "127.0.0.1", service.port());
    QVERIFY(!lookUp.GetZoveroInfo(address, port));
    QCOMPARE(QString::fromStdString(address), QStringLiteral("unchanged"));
    QCOMPARE(port, -1);
}

void tst_ZoveroService::silentServiceGivesNoAddressAfterTheWatchdog()
{
    // Accepts, reads the request, and says nothing for longer than the client waits.
    FakeZovero service({}, 8000);
    std::string address;
    int port = -1;
    QElapsedTimer clock;
    clock.start();
    ZoveroService lookUp("dvr01", "127.0.0.1", service.port());
    // True although nothing came: a look-up that got no answer counts as done, and only the empty
    // address tells the caller so.
    QVERIFY(lookUp.GetZoveroInfo(address, port));
    const qint64 waited = clock.elapsed();
    QVERIFY(address.empty());
    QCOMPARE(port, -1);
    QCOMPARE(service.request().size(), 4096);
    // The watchdog looks 300 times, 10 ms apart: never sooner than 3 s.
    QVERIFY2(waited >= 2900, qPrintable(QString::number(waited)));
}

void tst_ZoveroService::closedConnectionGivesNoAddress()
{
    // An empty script and no hold: the fake takes the request and closes straight away. The
    // outcome matches that of a silent service.
    FakeZovero service({});
    std::string address;
    int port = -1;
    ZoveroService lookUp("dvr01", "127.0.0.1", service.port());
    QVERIFY(lookUp.GetZoveroInfo(address, port));
    QVERIFY(address.empty());
    QCOMPARE(port, -1);
}

void tst_ZoveroService::unreachableServiceFails()
{
    std::string address;
    int port = -1;
    ZoveroService lookUp("dvr01", "127.0.0.1", closedPort());
    // A refused connection gives false, unlike a service that accepts and stays silent.
    QVERIFY(!lookUp.GetZoveroInfo(address, port));
    QVERIFY(address.empty());
}

void tst_ZoveroService::unresolvableHostFails_data()
{
    // A flag of its own stands for the null pointer, because constData() of an empty QByteArray is
    // not null.
    QTest::addColumn<bool>("noHost");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("failure");
    const QString noHost = QStringLiteral("has no service host");
    const QString unresolved = QStringLiteral("failed: the host cannot be resolved");
    QTest::newRow("no host") << true << QByteArray() << noHost;
    QTest::newRow("empty host") << false << QByteArray() << noHost;
    // Names under .invalid never resolve; these two are also refused by the system's resolver
    // before it sends a query, so the test asks no name server anything.
    QTest::newRow("label of 64 characters") << false << QByteArray(64, 'a') + ".invalid" << unresolved;
    QTest::newRow("empty label") << false << QByteArray("zovero..invalid") << unresolved;
}

void tst_ZoveroService::unresolvableHostFails()
{
    QFETCH(bool, noHost);
    QFETCH(QByteArray, host);
    QFETCH(QString, failure);
    std::string address = "untouched";
    int port = -1;
    ZoveroService lookUp("dvr01", noHost ? nullptr : host.constData());
    // Has to be set before the call. It also checks the warning: the test fails if no message
    // ending in this text appears, which tells a missing host from an unresolved one.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(failure) + QStringLiteral("$")));
    QVERIFY(!lookUp.GetZoveroInfo(address, port));
    QCOMPARE(address, std::string("untouched"));
    QCOMPARE(port, -1);
}

void tst_ZoveroService::connectThatNeverCompletesIsGivenUp()
{
    // A listener that never accepts, with its queue filled: the kernel drops the next SYN, and
    // that connect would wait for the system's own time-out of minutes.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0);
    QVERIFY(::listen(listener, 0) == 0);
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0);
    // These stay open until the look-up is over, since closing them earlier could make room in the
    // queue.
    QList<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so that connect returns at once even for the fillers that find the queue
        // full.
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof(address));
        fillers << filler;
    }
    // Gives the fillers' handshakes time to settle before the client tries.
    QTest::qWait(200);

    std::string found;
    int port = -1;
    QElapsedTimer clock;
    clock.start();
    {
        ZoveroService lookUp("dvr01", "127.0.0.1", ntohs(address.sin_port));
        QVERIFY(!lookUp.GetZoveroInfo(found, port));
    }
    // Given up by the watchdog, not refused: not sooner than its 3 s, far sooner than the kernel.
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= 2900 && waited < 30000, qPrintable(QString::number(waited)));
    for (int filler : fillers)
        ::close(filler);
    ::close(listener);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_ZoveroService)
#include "tst_zoveroservice.moc"

// The relay connections end to end: tests/peers/zovero_service.py answers the look-up with the
// loopback port of tests/peers/doroze_device.py, which the connection then logs in to. Covers the
// request on the wire, each way an answer can arrive, the early ends of a failed look-up and the
// stop of a look-up in progress.
#include "RelayConnection.h"
#include "ZoveroKinds.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <vector>

namespace {

// The debug lines of the library, gathered while a test enables them.
std::mutex g_logMutex;
QStringList g_log;
void gather(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log << QString::fromLatin1(context.category) + QLatin1String(": ") + text;
}
// Debug on for the library's category, whatever the environment's rules say.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;
void networkDebugOn(QLoggingCategory *category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "ruridure.sdk.network") == 0)
        category->setEnabled(QtDebugMsg, true);
}

constexpr uint32_t kLoginAnswer = 0x80000001u;

char *loginPayload()
{
    auto *payload = new char[96]();
    payload[0] = 1;
    memcpy(payload + 4, "admin", 5);
    memcpy(payload + 36, "secret", 6);
    return payload;
}

bool isRequest(const QJsonObject &r)
{
    return isEvent(r, "request");
}
bool isLoginIn(const QJsonObject &r)
{
    return isIn(r) && commandOf(r) == 1;
}

} // namespace

class tst_ZoveroConnection : public QObject, protected RelayConnection
{
    Q_OBJECT

private:
    bool setUp(eSocketType kind, const QString &answer = QStringLiteral("normal"), bool withPort = true)
    {
        return openRelay(kind, {}, answer, withPort);
    }

    bool login()
    {
        NVKeyValueMap request {{"COMMAND", "1"}, {"USE_SSL", "FALSE"}};
        return m_manager->request_command_to_socket(m_socket->get_socket_index(), request, loginPayload(), nullptr);
    }

    // connect() with arguments it must ignore, and how long it took.
    bool timedConnect(qint64 *ms)
    {
        QElapsedTimer timer;
        timer.start();
        const bool connected = m_socket->connect("192.0.2.1", 9, NVKeyValueMap {{"ZOVERO_ID", "other"}});
        *ms = timer.elapsed();
        return connected;
    }

private slots:
    void cleanup() { closeRelay(); }

    // The look-up login on the wire, then the device's probe and login at the answered address;
    // get_address and get_port are the answered ones.
    void loginThroughLookUp()
    {
        QVERIFY(setUp(SOCKET_TYPE_LOGIN));
        QCOMPARE(m_socket->get_socket_connect_type(), SOCKET_CONNECT_ZOVERO);
        QVERIFY(login());
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(kLoginAnswer).empty(); }));
        QVERIFY(m_service.waitFor(isRequest));
        const QList<QJsonObject> requests = m_service.select(isRequest);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].value("bytes").toInt(), 4096);
        QCOMPARE(requests[0].value("header").toString(), QStringLiteral("f16a04001100"));
        QCOMPARE(QByteArray::fromHex(requests[0].value("payload").toString().toLatin1()),
                 QByteArray("dvr-0042", 8) + QByteArray(9, '\0'));
        QCOMPARE(requests[0].value("rest").toString(), QString());
        QCOMPARE(requests[0].value("rest_length").toInt(), 4073);
        QVERIFY(m_device.waitFor(isLoginIn, 2));
        QCOMPARE(m_device.select(isLoginIn)[0].value("bytes").toInt(), 208);
        QCOMPARE(m_socket->get_address(), std::string("127.0.0.1"));
        QCOMPARE(int(m_socket->get_port()), m_device.port());
        // A second login on the open connection probes again, with no look-up.
        QVERIFY(login());
        QVERIFY(m_device.waitFor(isLoginIn, 4));
        QCOMPARE(m_device.select(isLoginIn)[2].value("bytes").toInt(), 132);
        QCOMPARE(m_service.select(isRequest).size(), 1);
    }

    // Each way an answer may arrive is found and acted on at once; a look-up that cannot succeed
    // ends without waiting out the answer wait, and no device connection is tried.
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("connects");
        QTest::newRow("whole") << "normal" << true;
        QTest::newRow("after 6 stray bytes") << "stray 6" << true;
        QTest::newRow("after 7 stray bytes") << "stray 7" << true;
        QTest::newRow("behind another packet") << "behind" << true;
        QTest::newRow("split over writes") << "split" << true;
        QTest::newRow("last segment under a header") << "tail 3" << true;
        QTest::newRow("error 5") << "error 5" << false;
        QTest::newRow("error 200") << "error 200" << false;
        QTest::newRow("payload under 7 bytes") << "short" << false;
        QTest::newRow("past the queue cap") << "flood" << false;
        QTest::newRow("service closes") << "close" << false;
    }
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, connects);
        QVERIFY(setUp(SOCKET_TYPE_SEARCH, answer));
        qint64 ms = 0;
        QCOMPARE(timedConnect(&ms), connects);
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
        QVERIFY(m_service.waitFor(isRequest));
        QCOMPARE(m_service.select(isRequest).size(), 1);
        if (connects) {
            QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }));
            QCOMPARE(int(m_socket->get_port()), m_device.port());
        } else {
            QVERIFY(m_socket->get_address().empty());
            QTest::qWait(200);
            QVERIFY(m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).isEmpty());
        }
    }

    // An error answer's text is logged at debug through the library's category, without the id.
    void errorTextLogged()
    {
        QVERIFY(setUp(SOCKET_TYPE_SEARCH, QStringLiteral("error 5")));
        g_previousFilter = QLoggingCategory::installFilter(networkDebugOn);
        const QtMessageHandler previous = qInstallMessageHandler(gather);
        qint64 ms = 0;
        const bool connected = timedConnect(&ms);
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(g_previousFilter);
        QVERIFY(!connected);
        std::lock_guard<std::mutex> lock(g_logMutex);
        QVERIFY2(
            g_log.filter(QStringLiteral("ruridure.sdk.network: ")).filter(QStringLiteral("Not registered dvr")).size()
                == 1,
            qPrintable(g_log.join('\n')));
        QVERIFY(g_log.filter(QStringLiteral("dvr-0042")).isEmpty());
        g_log.clear();
    }

    // A disconnect 2 s into the answer wait ends the look-up at its next poll; the next connect
    // runs a whole new look-up. A failed step names itself, with the library's debug lines.
    void disconnectStopsLookUp()
    {
        g_previousFilter = QLoggingCategory::installFilter(networkDebugOn);
        const QtMessageHandler previous = qInstallMessageHandler(gather);
        const auto restore = qScopeGuard([&] {
            qInstallMessageHandler(previous);
            QLoggingCategory::installFilter(g_previousFilter);
            std::lock_guard<std::mutex> lock(g_logMutex);
            g_log.clear();
        });
        const auto failed = [](const char *step) {
            std::lock_guard<std::mutex> lock(g_logMutex);
            return QStringLiteral("%1; the library logged:\n%2").arg(QLatin1String(step), g_log.join('\n')).toUtf8();
        };
        QVERIFY2(setUp(SOCKET_TYPE_SEARCH, QStringLiteral("silence")), "setting up the service and the device");
        QElapsedTimer timer;
        auto connected = std::async(std::launch::async, [this] { return m_socket->connect("", 0, {}); });
        QVERIFY2(m_service.waitFor([](const QJsonObject &r) { return isEvent(r, "silent"); }),
                 failed("the service never saw the look-up").constData());
        QTest::qWait(2000);
        timer.start();
        QVERIFY(m_socket->disconnect());
        QVERIFY2(!connected.get(), failed("the stopped connect succeeded").constData());
        QVERIFY2(timer.elapsed() < 200,
                 failed(qPrintable(QStringLiteral("the stopped connect took %1 ms").arg(timer.elapsed()))).constData());
        // The next connect runs a whole new look-up on a new service connection.
        QVERIFY2(m_service.command(QStringLiteral("ANSWER normal")),
                 failed("the service took no new answer mode").constData());
        QVERIFY2(m_socket->connect("", 0, {}), failed("the connect after the stopped look-up failed").constData());
        QVERIFY2(m_service.waitFor(isRequest, 2), failed("the service saw no second request").constData());
        QCOMPARE(m_service.select([](const QJsonObject &r) { return isEvent(r, "open"); }).size(), 2);
    }

    // connect and disconnect from two threads, the disconnect landing in each stage after the
    // service connection (request, answer wait, device connect): every connect ends soon after, and
    // the connection is usable afterwards.
    void connectAgainstDisconnect()
    {
        QVERIFY(setUp(SOCKET_TYPE_SEARCH));
        for (int round = 0; round < 12; ++round) {
            QVERIFY(m_service.command(round % 2 ? QStringLiteral("ANSWER split") : QStringLiteral("ANSWER silence")));
            auto connected = std::async(std::launch::async, [this] { return m_socket->connect("", 0, {}); });
            // A disconnect before the connect began would not concern it: wait for the look-up.
            QVERIFY(m_service.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }, round + 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(round * 40));
            QElapsedTimer timer;
            timer.start();
            QVERIFY(m_socket->disconnect());
            QVERIFY(connected.wait_for(std::chrono::milliseconds(1000)) == std::future_status::ready);
            connected.get();
            QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        }
        QVERIFY(m_socket->disconnect());
        QVERIFY(m_service.command(QStringLiteral("ANSWER normal")));
        QVERIFY(m_socket->connect("", 0, {}));
    }

    // A device that never completes the handshake (a loopback listener whose accept queue is
    // full drops the client's SYN): a disconnect during the device connect ends it at its next
    // poll instead of waiting out the 10 s connect.
    void disconnectStopsDeviceConnect()
    {
        QVERIFY(setUp(SOCKET_TYPE_SEARCH));
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        std::vector<int> fillers;
        const auto closeAll = qScopeGuard([&] {
            for (int fd : fillers)
                ::close(fd);
            ::close(listener);
        });
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), length), 0);
        QCOMPARE(::listen(listener, 0), 0);
        QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
        // Fill the accept queue: a connect that no longer completes marks it full.
        for (int i = 0; i < 8; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            fillers.push_back(fd);
            ::connect(fd, reinterpret_cast<sockaddr *>(&address), length);
            pollfd wait {fd, POLLOUT, 0};
            if (::poll(&wait, 1, 300) == 0)
                break;
        }
        const int port = ntohs(address.sin_port);
        QVERIFY(m_service.command(QStringLiteral("ADDRESS 127.0.0.1 %1").arg(port)));
        auto connected = std::async(std::launch::async, [this] { return m_socket->connect("", 0, {}); });
        QVERIFY(m_service.waitFor([](const QJsonObject &r) { return isEvent(r, "answer"); }));
        QTRY_COMPARE_WITH_TIMEOUT(int(m_socket->get_port()), port, 5000);
        QTest::qWait(500);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(m_socket->disconnect());
        QVERIFY2(timer.elapsed() < 1500, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(connected.wait_for(std::chrono::milliseconds(1500)) == std::future_status::ready);
        QCOMPARE(connected.get(), false);
        QVERIFY(!m_socket->is_connected());
    }

    // A service that never answers: false after the 30 s answer wait, and one disconnect notice
    // from the receive time-out armed by the look-up's read (the two end at about the same time).
    void silentService()
    {
        QVERIFY(setUp(SOCKET_TYPE_SEARCH, QStringLiteral("silence")));
        qint64 ms = 0;
        QVERIFY(!timedConnect(&ms));
        QVERIFY2(ms >= 29000 && ms < 33000, qPrintable(QString::number(ms)));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.disconnects().empty(); }, 5000));
        QTest::qWait(500);
        QCOMPARE(int(m_collector.disconnects().size()), 1);
    }

    // Without ZOVERO_PORT the service is asked at port 0, which fails.
    void missingServicePort()
    {
        QVERIFY(setUp(SOCKET_TYPE_SEARCH, QStringLiteral("normal"), false));
        qint64 ms = 0;
        QVERIFY(!timedConnect(&ms));
        QTest::qWait(200);
        QVERIFY(m_service.select(isRequest).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ZoveroConnection)
#include "tst_zoveroconnection.moc"

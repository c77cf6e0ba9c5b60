// The command connection end to end, against tests/peers/doroze_device.py on loopback: the
// manager, the command kind, the direct TCP base, framing and unmasking as the device sees them.
#include "AsyncTcpCmdSocket.h"
#include "DevicePeer.h"
#include "Framing.h"
#include "NVNetwork.h"
#include "ProtocolMasks.h"
#include "TestRequire.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Response
{
    int callback;
    Pairs pairs;
    QByteArray data; // the packet, copied during the call
    bool hasData;
    std::string value(const std::string &key) const
    {
        for (const auto &pair : pairs) {
            if (pair.first == key)
                return pair.second;
        }
        return "<absent>";
    }
    bool has(const std::string &key) const { return value(key) != "<absent>"; }
};

// Collects what the manager's callbacks receive; they run on the library's threads.
struct Collector
{
    std::mutex mutex;
    std::vector<Response> responses;
    std::atomic<int> disconnects {0};
    std::atomic<int> connects {0};

    void add(int callback, _KeyToValues &list, void *data)
    {
        Response response {callback, {}, {}, data != nullptr};
        for (int i = 0; i < list.useCount(); ++i)
            response.pairs.emplace_back(list.key(i), list.value(i));
        if (data) {
            const auto *packet = static_cast<const uint8_t *>(data);
            response.data = QByteArray(static_cast<const char *>(data), int(36 + doroze::readU32(packet + 4)));
        }
        std::lock_guard<std::mutex> lock(mutex);
        responses.push_back(std::move(response));
    }
    std::vector<Response> snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return responses;
    }
    bool waitForCount(size_t count, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (snapshot().size() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return snapshot().size() >= count;
    }
};

char *payloadOf(int size, char fill)
{
    char *payload = new char[size_t(size)];
    for (int i = 0; i < size; ++i)
        payload[i] = char(fill + i);
    return payload;
}

QByteArray firstAccessUnit()
{
    QFile file(QStringLiteral(DOROZE_CLIP));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray data = file.readAll();
    const QByteArray aud("\x00\x00\x00\x01\x09", 5);
    const int first = data.indexOf(aud);
    const int second = data.indexOf(aud, first + 1);
    return data.mid(first, second > 0 ? second - first : -1);
}

bool isIn(const QJsonObject &r)
{
    return r.value(QStringLiteral("dir")).toString() == QStringLiteral("in");
}
bool isEvent(const QJsonObject &r, const char *event)
{
    return r.value(QStringLiteral("event")).toString() == QLatin1String(event);
}

} // namespace

class tst_CmdConnection : public QObject
{
    Q_OBJECT

private:
    DevicePeer m_device;
    clsDorozeNetworkMgrIF *m_manager = nullptr;
    std::shared_ptr<clsDorozeSocketIF> m_socket;
    Collector m_collector;

    // A device, a manager with two response callbacks for device 7 and one command socket.
    bool setUp(const QStringList &options = {}, int threads = 2, const std::string &session = "S-41")
    {
        QString error;
        if (!m_device.start(QStringList {QStringLiteral("--session"), QStringLiteral("S-41"), QStringLiteral("--clip"),
                                         QStringLiteral(DOROZE_CLIP)}
                                + options,
                            &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        m_manager = create_network_mgr(threads);
        m_manager->set_response_notify(
            7, [this](_KeyToValues &list, void *data) { m_collector.add(1, list, data); }, nullptr);
        m_manager->set_response_notify(
            7, [this](_KeyToValues &list, void *data) { m_collector.add(2, list, data); }, nullptr);
        m_manager->set_disconnect_notify(7, [this](_KeyToValues &) { ++m_collector.disconnects; });
        m_manager->set_connect_notify(7, [this](_KeyToValues &) { ++m_collector.connects; });
        m_socket = m_manager->create_socket(7, SOCKET_TYPE_COMMAND, SOCKET_CONNECT_DIRECT);
        m_socket->set_address("127.0.0.1");
        m_socket->set_port(static_cast<unsigned short>(m_device.port()));
        m_socket->set_session_id(session);
        return true;
    }

    void send(const char *command, char *payload)
    {
        NVKeyValueMap request {{"COMMAND", command}};
        m_manager->insert_send_item(int(m_socket->get_socket_index()), request, payload, nullptr);
    }

private slots:
    void initTestCase()
    {
        if (TestRequire::missingTool({QStringLiteral("ffmpeg")}).size() || !QFile::exists(QStringLiteral(DOROZE_CLIP)))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the test clip " DOROZE_CLIP " is missing (ffmpeg makes it)"));
    }

    void cleanup()
    {
        if (m_socket)
            m_socket->destroy();
        m_socket.reset();
        delete_network_mgr(m_manager);
        m_manager = nullptr;
        m_device.stop();
        std::lock_guard<std::mutex> lock(m_collector.mutex);
        m_collector.responses.clear();
        m_collector.disconnects = 0;
        m_collector.connects = 0;
    }

    // Device information for session "S-41": the wire bytes, both callbacks with one list in key
    // order, the command socket gone from the table, and a new connection for the next request.
    void deviceInformation()
    {
        QVERIFY(setUp());
        char *payload = payloadOf(32, 'a');
        const QByteArray sent(payload, 32);
        const unsigned long index = m_socket->get_socket_index();
        send("2", payload);
        QVERIFY(m_collector.waitForCount(2));

        QVERIFY(m_device.waitFor(isIn));
        const QJsonObject in = m_device.select(isIn).first();
        const QByteArray connectHeader = QByteArray::fromHex("00003fa5") + QByteArray("S-41") + QByteArray(68, '\0');
        QCOMPARE(QByteArray::fromHex(in.value("connect_header_hex").toString().toLatin1()), connectHeader);
        QCOMPARE(in.value("words").toArray(), QJsonArray({2, 32, 0, 4, 0, 0, 32, 0, 0}));
        QCOMPARE(QByteArray::fromHex(in.value("payload_hex").toString().toLatin1()), sent);

        const std::vector<Response> responses = m_collector.snapshot();
        QCOMPARE(responses.size(), size_t(2));
        QCOMPARE(responses[0].callback, 1);
        QCOMPARE(responses[1].callback, 2);
        const std::vector<std::string> keys {
            "ADDRESS", "COMMAND",  "DEVICE_ID",  "ERROR_CODE",          "ERROR_STR",    "PORT",
            "RESULT",  "SDK_TYPE", "SESSION_ID", "SOCKET_CONNECT_TYPE", "SOCKET_INDEX", "SOCKET_TYPE"};
        for (const Response &response : responses) {
            std::vector<std::string> seen;
            for (const auto &pair : response.pairs)
                seen.push_back(pair.first);
            QVERIFY(seen == keys);
            QCOMPARE(response.value("COMMAND"), std::string("2147483650"));
            QCOMPARE(response.value("RESULT"), std::string("SUCCESSED"));
            QCOMPARE(response.value("ERROR_CODE"), std::string("0"));
            QCOMPARE(response.value("SDK_TYPE"), std::string("SDK_TYPE_PKT"));
            QCOMPARE(response.value("SESSION_ID"), std::string("S-41"));
            QCOMPARE(response.value("DEVICE_ID"), std::string("7"));
            QCOMPARE(response.data.size(), 864);
            QCOMPARE(doroze::readU32(reinterpret_cast<const uint8_t *>(response.data.constData()) + 36), 2u);
        }
        QCOMPARE(responses[0].data, responses[1].data);

        QDeadlineTimer gone(10000);
        while (m_manager->get_socket(index) && !gone.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QVERIFY(!m_manager->get_socket(index));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }));
        QCOMPARE(m_collector.disconnects.load(), 0);
        QCOMPARE(m_collector.connects.load(), 0);

        // The holder of the socket can still use it: a new connection, connect header first.
        NVKeyValueMap request {{"COMMAND", "3"}};
        QVERIFY(m_socket->request_command(request, payloadOf(32, 'A'), nullptr));
        QVERIFY(m_collector.waitForCount(4));
        QVERIFY(m_device.waitFor(isIn, 2));
        const QJsonObject second = m_device.select(isIn).at(1);
        QVERIFY(second.value("conn").toInt() != in.value("conn").toInt());
        QCOMPARE(QByteArray::fromHex(second.value("connect_header_hex").toString().toLatin1()), connectHeader);
        QCOMPARE(m_collector.snapshot()[2].value("COMMAND"), std::string("2147483651"));
        QCOMPARE(m_collector.snapshot()[2].data.size(), 36 + 4 + 444 * 2);
    }

    // A keep-alive answer first leaves the connection open; two answers in one write both
    // arrive, in order, though the first closes the connection.
    void answerSequences_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("keep-alive first")
            << QStringLiteral("keepalive-first") << QStringList {"2147483652", "2147483650"};
        QTest::newRow("two in one write") << QStringLiteral("double") << QStringList {"2147483650", "2147483651"};
    }
    void answerSequences()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, commands);
        QVERIFY(setUp());
        QVERIFY(m_device.command(QStringLiteral("ANSWER ") + answer));
        send("2", payloadOf(32, 'a'));
        QVERIFY(m_collector.waitForCount(size_t(2 * commands.size())));
        const std::vector<Response> responses = m_collector.snapshot();
        QStringList seen;
        for (const Response &response : responses) {
            if (response.callback == 1)
                seen << QString::fromStdString(response.value("COMMAND"));
        }
        QCOMPARE(seen, commands);
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }));
        QCOMPARE(m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).size(), 1);
    }

    // Style 1 delivers the device information record (774 bytes for no camera entry) with its
    // size. Style 2 is raw, like 0.
    void deliveryStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("sdkType");
        QTest::addColumn<QString>("size");
        QTest::newRow("converted") << 1 << QStringLiteral("SDK_TYPE_FUNC") << QStringLiteral("774");
        QTest::newRow("style 2 is raw") << 2 << QStringLiteral("SDK_TYPE_PKT") << QString();
    }
    void deliveryStyles()
    {
        QFETCH(int, style);
        QFETCH(QString, sdkType);
        QFETCH(QString, size);
        QVERIFY(setUp());
        m_manager->set_process_type(eProcessType(style));
        send("2", payloadOf(32, 'a'));
        QVERIFY(m_collector.waitForCount(2));
        const Response response = m_collector.snapshot().front();
        QCOMPARE(response.value("SDK_TYPE"), sdkType.toStdString());
        QVERIFY(response.hasData);
        if (!size.isNull())
            QCOMPARE(response.value("PKT_SIZE"), size.toStdString());
        else
            QVERIFY(!response.has("PKT_SIZE"));
    }

    // One I/O thread: an answer's callback asks for a request on another socket of that thread
    // whose connection is not open. Opening it there would wait for a completion only that
    // thread can run (the 10 s connect wait, then a refusal); the request goes to the senders
    // and is answered.
    void requestFromAnotherSocketOfTheThread()
    {
        QVERIFY(setUp({}, 1));
        const std::shared_ptr<clsDorozeSocketIF> other
            = m_manager->create_socket(7, SOCKET_TYPE_COMMAND, SOCKET_CONNECT_DIRECT);
        other->set_address("127.0.0.1");
        other->set_port(static_cast<unsigned short>(m_device.port()));
        other->set_session_id("S-41");
        const unsigned long first = m_socket->get_socket_index();
        std::atomic<bool> asked {false};
        std::atomic<bool> accepted {false};
        m_manager->set_response_notify(
            7,
            [&, first](_KeyToValues &list, void *) {
                for (int i = 0; i < list.useCount(); ++i) {
                    if (std::string(list.key(i)) == "SOCKET_INDEX" && std::stoul(list.value(i)) != first)
                        return;
                }
                if (asked.exchange(true))
                    return;
                NVKeyValueMap request {{"COMMAND", "3"}};
                accepted = m_manager->request_command_to_socket(other->get_socket_index(), request, payloadOf(32, 'A'),
                                                                nullptr);
            },
            nullptr);
        send("2", payloadOf(32, 'a'));
        const auto answered = [this] {
            for (const Response &response : m_collector.snapshot()) {
                if (response.callback == 1 && response.value("COMMAND") == "2147483651")
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered(), 20000);
        QVERIFY(accepted);
        m_manager->remove_response_notify(7);
        other->destroy();
    }

    // Without response callbacks an answer is dropped.
    void removedCallbacksDropAnswers()
    {
        QVERIFY(setUp());
        m_manager->remove_response_notify(7);
        send("2", payloadOf(32, 'a'));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QVERIFY(m_collector.snapshot().empty());
    }

    // A request made while an answer is being delivered goes out on a new connection: the old
    // one is marked closing before the delivery, and a request written on it would go unanswered.
    void requestDuringDelivery()
    {
        QVERIFY(setUp());
        std::mutex mutex;
        std::condition_variable condition;
        bool delivering = false;
        std::atomic<int> answers {0};
        std::vector<std::string> commands;
        m_manager->remove_response_notify(7);
        m_manager->set_response_notify(
            7,
            [&](_KeyToValues &list, void *) {
                std::string command;
                for (int i = 0; i < list.useCount(); ++i) {
                    if (std::string(list.key(i)) == "COMMAND")
                        command = list.value(i);
                }
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    commands.push_back(command);
                    delivering = true;
                }
                condition.notify_all();
                if (++answers == 1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
            },
            nullptr);
        NVKeyValueMap first {{"COMMAND", "2"}};
        QVERIFY(m_socket->request_command(first, payloadOf(32, 'a'), nullptr));
        {
            std::unique_lock<std::mutex> lock(mutex);
            QVERIFY(condition.wait_for(lock, std::chrono::seconds(20), [&] { return delivering; }));
        }
        NVKeyValueMap second {{"COMMAND", "3"}};
        QVERIFY(m_socket->request_command(second, payloadOf(32, 'b'), nullptr));
        QDeadlineTimer deadline(20000);
        while (answers < 2 && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::lock_guard<std::mutex> lock(mutex);
        QCOMPARE(commands, (std::vector<std::string> {"2147483650", "2147483651"}));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }, 2));
    }

    // A response callback that sends the next request on the same connection itself, on the I/O
    // thread delivering the answer: the request goes out on a new connection at once, and no
    // connection is left open with nothing asked on it.
    void requestFromResponseCallback()
    {
        QVERIFY(setUp());
        std::mutex mutex;
        std::vector<std::string> commands;
        QElapsedTimer timer;
        qint64 secondAfter = -1;
        m_manager->remove_response_notify(7);
        m_manager->set_response_notify(
            7,
            [&](_KeyToValues &list, void *) {
                std::string command;
                for (int i = 0; i < list.useCount(); ++i) {
                    if (std::string(list.key(i)) == "COMMAND" || std::string(list.key(i)) == "RESULT")
                        command += std::string(command.empty() ? "" : " ") + list.value(i);
                }
                bool first = false;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    commands.push_back(command);
                    first = commands.size() == 1;
                    if (commands.size() == 2)
                        secondAfter = timer.elapsed();
                }
                if (first) {
                    timer.start();
                    NVKeyValueMap next {{"COMMAND", "3"}};
                    m_socket->request_command(next, payloadOf(32, 'b'), nullptr);
                }
            },
            nullptr);
        send("2", payloadOf(32, 'a'));
        QDeadlineTimer deadline(20000);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (commands.size() >= 2 || deadline.hasExpired())
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            QCOMPARE(commands, (std::vector<std::string> {"2147483650 SUCCESSED", "2147483651 SUCCESSED"}));
            QVERIFY2(secondAfter < 5000, qPrintable(QString::number(secondAfter)));
        }
        // Each connection the device saw carried a request, and each closed after its answer.
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }, 2));
        QCOMPARE(m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).size(), 2);
        QCOMPARE(m_device.select(isIn).size(), 2);
    }

    // The device emulator takes a connect header only at the start of a connection: one between
    // two frames would mis-frame a device, and the emulator refuses the connection for it.
    void emulatorTakesConnectHeaderOnlyFirst()
    {
        QVERIFY(setUp());
        QByteArray connectHeader = QByteArray::fromHex("00003fa5") + QByteArray("S-41");
        connectHeader.append(QByteArray(76 - connectHeader.size(), '\0'));
        QByteArray frame(36 + 32, '\0');
        doroze::writeU32(reinterpret_cast<uint8_t *>(frame.data()), 2);
        doroze::writeU32(reinterpret_cast<uint8_t *>(frame.data()) + 4, 32);
        doroze::writeU32(reinterpret_cast<uint8_t *>(frame.data()) + 12, 4);
        doroze::writeU32(reinterpret_cast<uint8_t *>(frame.data()) + 24, 32);
        QTcpSocket client;
        client.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_device.port()));
        QVERIFY(client.waitForConnected(10000));
        client.write(connectHeader + frame);
        QVERIFY(client.waitForBytesWritten(10000));
        QVERIFY(m_device.waitFor(isIn));
        client.write(connectHeader + frame);
        QVERIFY(client.waitForBytesWritten(10000));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) {
            return isEvent(r, "refused")
                && r.value(QStringLiteral("why")).toString() == QLatin1String("connect header mid-stream");
        }));
        QCOMPARE(m_device.select(isIn).size(), 1);
    }

    // A session id the device never gave: it refuses the connection, nothing is delivered.
    void unknownSessionRefused()
    {
        QVERIFY(setUp({}, 2, "S-99"));
        send("2", payloadOf(32, 'a'));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "refused"); }));
        QDeadlineTimer closed(10000);
        while (m_manager->get_socket(m_socket->get_socket_index()) && !closed.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QVERIFY(!m_socket->is_connected());
        QVERIFY(m_collector.snapshot().empty());
    }

    // Refusals: one failure notice without error keys or data, the payload freed (ASan).
    void refusals_data()
    {
        QTest::addColumn<bool>("withCommand");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("connects");
        QTest::newRow("no COMMAND") << false << QString() << QStringLiteral("S-41") << QStringLiteral("2147483648")
                                    << false;
        QTest::newRow("hex COMMAND") << true << QStringLiteral("0x2000") << QStringLiteral("S-41")
                                     << QStringLiteral("2147483648") << false;
        QTest::newRow("empty session id")
            << true << QStringLiteral("2") << QString() << QStringLiteral("2147483650") << false;
        QTest::newRow("keep-alive command")
            << true << QStringLiteral("4") << QStringLiteral("S-41") << QStringLiteral("2147483652") << true;
        QTest::newRow("event kind's code")
            << true << QStringLiteral("20480") << QStringLiteral("S-41") << QStringLiteral("2147504128") << true;
    }
    void refusals()
    {
        QFETCH(bool, withCommand);
        QFETCH(QString, command);
        QFETCH(QString, session);
        QFETCH(QString, reported);
        QFETCH(bool, connects);
        QVERIFY(setUp({}, 2, session.toStdString()));
        NVKeyValueMap request;
        if (withCommand)
            request["COMMAND"] = command.toStdString();
        QVERIFY(
            !m_manager->request_command_to_socket(m_socket->get_socket_index(), request, payloadOf(32, 'a'), nullptr));
        QVERIFY(m_collector.waitForCount(2));
        const Response response = m_collector.snapshot().front();
        QCOMPARE(response.value("COMMAND"), reported.toStdString());
        QCOMPARE(response.value("RESULT"), std::string("FAILED"));
        QVERIFY(!response.has("ERROR_CODE"));
        QVERIFY(!response.has("ERROR_STR"));
        QVERIFY(!response.hasData);
        if (connects) {
            QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }));
            QVERIFY(m_socket->is_connected());
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            QVERIFY(m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).isEmpty());
        }
        QVERIFY(m_device.select(isIn).isEmpty());
    }

    // No device: "FAILED" once the attempt has ended.
    void deviceStopped()
    {
        QVERIFY(setUp());
        m_device.stop();
        NVKeyValueMap request {{"COMMAND", "2"}};
        QVERIFY(!m_socket->request_command(request, payloadOf(32, 'a'), nullptr));
        QVERIFY(m_collector.waitForCount(2));
        QCOMPARE(m_collector.snapshot().front().value("COMMAND"), std::string("2147483650"));
        QCOMPARE(m_collector.snapshot().front().value("RESULT"), std::string("FAILED"));
    }

    // An item queued for a socket that has left the table is dropped, its payload freed (ASan).
    void itemForDeletedSocket()
    {
        QVERIFY(setUp());
        const int index = int(m_socket->get_socket_index());
        m_manager->delete_socket(m_socket->get_socket_index());
        NVKeyValueMap request {{"COMMAND", "2"}};
        m_manager->insert_send_item(index, request, payloadOf(32, 'a'), nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        QVERIFY(m_collector.snapshot().empty());
        QVERIFY(m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).isEmpty());
    }

    // Bytes of a frame cut off by a disconnect do not come in front of the next connection's
    // data: the next answer is read whole and right.
    void cutOffBytesDropped()
    {
        QVERIFY(setUp());
        QVERIFY(m_device.command(QStringLiteral("SILENCE")));
        NVKeyValueMap request {{"COMMAND", "2"}};
        QVERIFY(m_socket->request_command(request, payloadOf(32, 'a'), nullptr));
        QVERIFY(m_device.waitFor(isIn));
        QVERIFY(m_device.command(QStringLiteral("SEND 02000080600300000000000004000000")));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QVERIFY(m_device.command(QStringLiteral("CLOSE")));
        QDeadlineTimer closed(10000);
        while (m_socket->is_connected() && !closed.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QVERIFY(!m_socket->is_connected());
        QVERIFY(m_device.command(QStringLiteral("RESUME")));
        QVERIFY(m_socket->request_command(request, payloadOf(32, 'b'), nullptr));
        QVERIFY(m_collector.waitForCount(2));
        const Response response = m_collector.snapshot().front();
        QCOMPARE(response.value("COMMAND"), std::string("2147483650"));
        QCOMPARE(response.data.size(), 864);
    }

    // A 9.5 MB device configuration that the device resets after 1,000 bytes: the write fails
    // and is reported with the plain code and a non-zero error.
    void resetDuringLargeWrite()
    {
        QVERIFY(setUp());
        QVERIFY(m_device.command(QStringLiteral("RESET 1000")));
        const int size = 40 + 3184 * 3000;
        char *payload = new char[size_t(size)]();
        doroze::writeU32(reinterpret_cast<uint8_t *>(payload) + 4, 3000);
        send("8", payload);
        QVERIFY(m_collector.waitForCount(2, 30000));
        const Response response = m_collector.snapshot().front();
        QCOMPARE(response.value("COMMAND"), std::string("8"));
        QCOMPARE(response.value("RESULT"), std::string("FAILED"));
        QVERIFY(response.value("ERROR_CODE") != "0");
        QVERIFY(!response.hasData);
    }

    // A header announcing more than the 10 MiB receive buffer closes the connection at once,
    // not after the 30 s receive time-out, and nothing is delivered.
    void oversizeHeaderCloses()
    {
        QVERIFY(setUp());
        QVERIFY(m_device.command(QStringLiteral("ANSWER oversize")));
        send("2", payloadOf(32, 'a'));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return r.value("label").toString() == "oversize"; }));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }, 1, 10000));
        QVERIFY(m_collector.snapshot().empty());
    }

    // The same oversize header on a socket outside the manager: its disconnect notice carries
    // the error set when the frame was refused.
    void oversizeSetsLastError()
    {
        QVERIFY(setUp());
        QVERIFY(m_device.command(QStringLiteral("ANSWER oversize")));
        asio::io_service io;
        auto work = asio::make_work_guard(io);
        std::thread runner([&io] { io.run(); });
        auto socket = std::make_shared<clsDorozeAsyncTcpCmdSocket>(9, SOCKET_TYPE_COMMAND, io, 0);
        socket->set_address("127.0.0.1");
        socket->set_port(static_cast<unsigned short>(m_device.port()));
        socket->set_session_id("S-41");
        std::mutex mutex;
        std::vector<std::string> messages;
        socket->set_disconnect_notify([&](int, unsigned long, eSocketType, eSocketConnectType,
                                          const std::string &message, const NVKeyValueMap &) {
            std::lock_guard<std::mutex> lock(mutex);
            messages.push_back(message);
        });
        NVKeyValueMap request {{"COMMAND", "2"}};
        QVERIFY(socket->request_command(request, payloadOf(32, 'a'), nullptr));
        QDeadlineTimer deadline(10000);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!messages.empty() || deadline.hasExpired())
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        socket->destroy();
        socket.reset();
        work.reset();
        io.stop();
        runner.join();
        std::lock_guard<std::mutex> lock(mutex);
        QVERIFY(!messages.empty());
        QCOMPARE(messages.front(), std::error_code(asio::error::message_size).message());
    }

    // Masked frame and thumbnail answers reach both callbacks unmasked once, the marker kept and
    // every other byte as sent; a short payload and marker 0 change nothing.
    void unmasking_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("stretch"); // payload offset of the unmasked bytes, -1 none
        QTest::newRow("masked frame") << QStringList {"--mask-frames"} << QStringLiteral("frame") << 124;
        QTest::newRow("marker 0") << QStringList() << QStringLiteral("frame") << -1;
        QTest::newRow("thumbnail") << QStringList() << QStringLiteral("thumbnail") << 40;
        QTest::newRow("150-byte masked payload") << QStringList() << QStringLiteral("short") << -1;
    }
    void unmasking()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, answer);
        QFETCH(int, stretch);
        QVERIFY(setUp(options));
        QVERIFY(m_device.command(QStringLiteral("ANSWER ") + answer));
        send("2", payloadOf(32, 'a'));
        QVERIFY(m_collector.waitForCount(2));
        const std::vector<Response> responses = m_collector.snapshot();
        QCOMPARE(responses[0].data, responses[1].data);
        QByteArray payload = responses[0].data.mid(36);
        if (answer == QLatin1String("frame")) {
            const QByteArray unit = firstAccessUnit();
            QVERIFY(unit.size() > 50);
            QCOMPARE(payload.mid(124), unit);
            QCOMPARE(int(payload[108]), stretch >= 0 ? 1 : 0);
        } else if (answer == QLatin1String("thumbnail")) {
            for (int i = 40; i < 90; ++i)
                QCOMPARE(uint8_t(payload[i]), uint8_t(i % 251));
            QCOMPARE(int(payload[37]), 1);
        }
        // Masked again, the bytes are those the device sent.
        if (stretch >= 0)
            doroze::applyFrameHeaderMask(reinterpret_cast<uint8_t *>(payload.data()) + stretch);
        QVERIFY(m_device.waitFor([&](const QJsonObject &r) { return r.value("label").toString() == answer; }));
        const QJsonObject out
            = m_device.select([&](const QJsonObject &r) { return r.value("label").toString() == answer; }).first();
        const QByteArray sentHash = out.contains("sha256")
            ? out.value("sha256").toString().toLatin1()
            : QCryptographicHash::hash(QByteArray::fromHex(out.value("payload_hex").toString().toLatin1()),
                                       QCryptographicHash::Sha256)
                  .toHex();
        QCOMPARE(QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex(), sentHash);
    }

    // A silent device: by the device's clock, a 36-byte keep-alive 9-12 s after the connection
    // opened, the close at 29-33 s, and no response map.
    void silentDevice()
    {
        QVERIFY(setUp());
        QVERIFY(m_device.command(QStringLiteral("SILENCE")));
        send("2", payloadOf(32, 'a'));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }, 1, 60000));
        const QJsonObject open = m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).first();
        const QJsonObject close = m_device.select([](const QJsonObject &r) { return isEvent(r, "close"); }).first();
        const QList<QJsonObject> keepAlives = m_device.select(
            [](const QJsonObject &r) { return isIn(r) && r.value("words").toArray().first().toInt() == 4; });
        QVERIFY(!keepAlives.isEmpty());
        QCOMPARE(keepAlives.first().value("bytes").toInt(), 36);
        const double opened = open.value("time").toDouble();
        const double keepAlive = keepAlives.first().value("time").toDouble() - opened;
        const double closed = close.value("time").toDouble() - opened;
        QVERIFY2(keepAlive >= 9 && keepAlive <= 12, qPrintable(QString::number(keepAlive)));
        QVERIFY2(closed >= 29 && closed <= 33, qPrintable(QString::number(closed)));
        QVERIFY(m_collector.snapshot().empty());
    }

    // A one-thread manager deleted while its sender is held in a response callback and 499
    // items wait: once released, no further callback, and the 499 payloads are freed (ASan).
    void deleteWhileSenderHeld()
    {
        QVERIFY(setUp({}, 1, std::string()));
        std::mutex mutex;
        std::condition_variable condition;
        bool entered = false;
        bool release = false;
        std::atomic<int> calls {0};
        m_manager->remove_response_notify(7);
        m_manager->set_response_notify(
            7,
            [&](_KeyToValues &, void *) {
                ++calls;
                std::unique_lock<std::mutex> lock(mutex);
                entered = true;
                condition.notify_all();
                condition.wait(lock, [&] { return release; });
            },
            nullptr);
        send("2", payloadOf(32, 'a'));
        {
            std::unique_lock<std::mutex> lock(mutex);
            QVERIFY(condition.wait_for(lock, std::chrono::seconds(20), [&] { return entered; }));
        }
        for (int i = 0; i < 499; ++i)
            send("2", payloadOf(32, 'b'));
        m_socket.reset();
        std::thread deleter([this] { delete_network_mgr(m_manager); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
            condition.notify_all();
        }
        deleter.join();
        m_manager = nullptr;
        QCOMPARE(calls.load(), 1);
    }

    // Sender threads and request_command_to_socket on one socket at once (ASan).
    void hammerOneSocket()
    {
        QVERIFY(setUp({}, 4));
        const unsigned long index = m_socket->get_socket_index();
        const int perThread = 150;
        auto direct = [this, index] {
            for (int i = 0; i < perThread; ++i) {
                NVKeyValueMap request {{"COMMAND", "4"}};
                m_manager->request_command_to_socket(index, request, payloadOf(32, 'c'), nullptr);
            }
        };
        std::thread first(direct);
        std::thread second(direct);
        for (int i = 0; i < perThread; ++i)
            send("4", payloadOf(32, 'd'));
        first.join();
        second.join();
        QVERIFY(m_collector.waitForCount(size_t(2 * 3 * perThread), 60000));
        for (const Response &response : m_collector.snapshot())
            QCOMPARE(response.value("COMMAND"), std::string("2147483652"));
        QVERIFY(m_device.select(isIn).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_CmdConnection)
#include "tst_cmdconnection.moc"

// The base socket's identity texts, response maps, address conversion and callback handling,
// on a command socket that never connects.
#include "AsyncTcpCmdSocket.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {
struct Socket
{
    explicit Socket(int device = 1, unsigned long index = 0)
        : socket(std::make_shared<clsDorozeAsyncTcpCmdSocket>(device, SOCKET_TYPE_COMMAND, io, index))
    { }
    asio::io_service io;
    std::shared_ptr<clsDorozeAsyncTcpCmdSocket> socket;
};
} // namespace

class tst_BaseSocket : public QObject
{
    Q_OBJECT

private slots:
    void freshResponseMap()
    {
        Socket s;
        const NVKeyValueMap map = s.socket->create_res_kv_map(true, 0x80000004u);
        QCOMPARE(map.size(), size_t(9));
        QCOMPARE(map.at("SOCKET_CONNECT_TYPE"), std::string("2"));
        QCOMPARE(map.at("SOCKET_TYPE"), std::string("0"));
        QCOMPARE(map.at("PORT"), std::string());
        QCOMPARE(map.at("SESSION_ID"), std::string());
        QCOMPARE(map.at("COMMAND"), std::string("2147483652"));
        QCOMPARE(map.at("RESULT"), std::string("SUCCESSED"));
        s.socket->set_port(9000);
        s.socket->set_session_id("S-7");
        s.socket->set_address("camera.local");
        const NVKeyValueMap later = s.socket->create_res_kv_map(false, 2);
        QCOMPARE(later.at("PORT"), std::string("9000"));
        QCOMPARE(later.at("SESSION_ID"), std::string("S-7"));
        QCOMPARE(later.at("ADDRESS"), std::string("camera.local"));
        QCOMPARE(later.at("RESULT"), std::string("FAILED"));
    }

    void identityTexts()
    {
        Socket s(-1, (1ul << 32) + 5);
        const NVKeyValueMap map = s.socket->create_res_kv_map(true, 1);
        QCOMPARE(map.at("DEVICE_ID"), std::string("4294967295"));
        QCOMPARE(map.at("SOCKET_INDEX"), std::string("5"));
        QCOMPARE(s.socket->get_socket_index(), (1ul << 32) + 5);
        s.socket->set_device_id(12);
        s.socket->set_socket_index(3);
        const NVKeyValueMap again = s.socket->create_res_kv_map(true, 1);
        QCOMPARE(again.at("DEVICE_ID"), std::string("12"));
        QCOMPARE(again.at("SOCKET_INDEX"), std::string("3"));
    }

    // A failed write is reported with the plain code, the error's value and text, no data.
    void reportWithoutPacket()
    {
        Socket s;
        NVKeyValueMap seen;
        void *data = reinterpret_cast<void *>(1);
        s.socket->set_callback_func([&](int, NVKeyValueMap &map, void *d) {
            seen = map;
            data = d;
        });
        const std::error_code error = asio::error::connection_reset;
        s.socket->send_callback_ex_without_pkt(error, 13);
        QCOMPARE(seen.at("COMMAND"), std::string("13"));
        QCOMPARE(seen.at("RESULT"), std::string("FAILED"));
        QCOMPARE(seen.at("ERROR_CODE"), StdUtil::getStdString(unsigned(error.value())));
        QCOMPARE(seen.at("ERROR_STR"), error.message());
        QVERIFY(data == nullptr);
        QCOMPARE(s.socket->get_error_message(), error.message());
    }

    // A received keep-alive answer: "SUCCESSED", "0", the frame as data.
    void reportWithPacket()
    {
        Socket s;
        NVKeyValueMap seen;
        const void *data = nullptr;
        s.socket->set_callback_func([&](int, NVKeyValueMap &map, void *d) {
            seen = map;
            data = d;
        });
        char frame[36] = {};
        doroze::writeU32(reinterpret_cast<uint8_t *>(frame), 0x80000004u);
        s.socket->send_callback_ex(std::error_code(), frame);
        QCOMPARE(seen.at("COMMAND"), std::string("2147483652"));
        QCOMPARE(seen.at("RESULT"), std::string("SUCCESSED"));
        QCOMPARE(seen.at("ERROR_CODE"), std::string("0"));
        QVERIFY(data == frame);
    }

    // Received frames share one kept map: each delivery must still see exactly what a fresh map
    // holds, whatever the callback before it added, removed or changed, after identity changes,
    // and from a delivery made inside a callback (which gets a map of its own).
    void frameMapsMatchFreshOnes()
    {
        Socket s(4, 2);
        s.socket->set_address("127.0.0.1");
        s.socket->set_port(9000);
        const auto fresh = [&s](uint32_t command, const std::error_code &error) {
            NVKeyValueMap map = s.socket->create_res_kv_map(!error, command);
            map.emplace("ERROR_CODE", StdUtil::getStdString(unsigned(error.value())));
            map.emplace("ERROR_STR", error.message());
            return map;
        };
        struct Step
        {
            uint32_t command;
            std::error_code error;
            std::function<void()> before; // changes the socket before the frame arrives
            std::function<void(NVKeyValueMap &)> tamper; // what the callback does to the map
        };
        const std::vector<Step> steps = {
            {0x80001000u, {}, nullptr, [](NVKeyValueMap &map) { map.emplace("SDK_TYPE", "SDK_TYPE_PKT"); }},
            {0x80001000u,
             {},
             nullptr,
             [](NVKeyValueMap &map) {
                 map.erase("PORT");
                 map.erase("SOCKET_TYPE");
             }},
            {0x80001004u,
             {},
             [&s] { s.socket->set_session_id(std::string(71, 'q')); },
             [](NVKeyValueMap &map) {
                 map["ADDRESS"] = std::string(300, 'x');
                 map["AAA"] = "1";
                 map["ZZZ"] = "2";
             }},
            {0x80000004u, asio::error::connection_reset, [&s] { s.socket->set_session_id("S-2"); }, nullptr},
            {0x80001000u,
             {},
             [&s] {
                 s.socket->set_device_id(9);
                 s.socket->set_port(80);
             },
             nullptr},
            {0x80001000u, {}, nullptr, [](NVKeyValueMap &map) { map.clear(); }},
            {0x80001000u, {}, nullptr, nullptr},
            // A read that completed after a would-block: no error, in asio's own category.
            {0x80001000u, std::error_code(0, asio::system_category()), nullptr, nullptr},
            {0x80001000u, {}, nullptr, nullptr},
        };
        int deviceSeen = 0;
        NVKeyValueMap seen;
        std::function<void(NVKeyValueMap &)> tamper;
        s.socket->set_callback_func([&](int device, NVKeyValueMap &map, void *) {
            deviceSeen = device;
            seen = map;
            if (tamper)
                tamper(map);
        });
        char frame[36] = {};
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step &step = steps[i];
            if (step.before)
                step.before();
            doroze::writeU32(reinterpret_cast<uint8_t *>(frame), step.command);
            tamper = step.tamper;
            s.socket->send_callback_ex(step.error, frame);
            QVERIFY2(seen == fresh(step.command, step.error), qPrintable(QString::number(i)));
            QCOMPARE(deviceSeen, s.socket->get_device_id());
            QCOMPARE(s.socket->get_error_message(), step.error.message());
        }

        // A frame delivered from inside a callback, while the outer one holds the kept map.
        NVKeyValueMap inner;
        NVKeyValueMap outer;
        char second[36] = {};
        doroze::writeU32(reinterpret_cast<uint8_t *>(second), 0x80001004u);
        int depth = 0;
        s.socket->set_callback_func([&](int, NVKeyValueMap &map, void *) {
            if (++depth == 1) {
                map["SDK_TYPE"] = "changed";
                s.socket->send_callback_ex({}, second);
                outer = map;
            } else {
                inner = map;
            }
            --depth;
        });
        doroze::writeU32(reinterpret_cast<uint8_t *>(frame), 0x80001000u);
        s.socket->send_callback_ex({}, frame);
        QVERIFY(inner == fresh(0x80001004u, {}));
        NVKeyValueMap expectedOuter = fresh(0x80001000u, {});
        expectedOuter["SDK_TYPE"] = "changed";
        QVERIFY(outer == expectedOuter);
        // The kept map came back: the next delivery has it, fresh again.
        s.socket->set_callback_func([&](int, NVKeyValueMap &map, void *) { seen = map; });
        s.socket->send_callback_ex({}, frame);
        QVERIFY(seen == fresh(0x80001000u, {}));
        s.socket->set_callback_func(nullptr);
    }

    // The callback is called outside the callback mutex: it may replace itself.
    void callbackReplacesItself()
    {
        Socket s;
        int calls = 0;
        auto self = s.socket;
        s.socket->set_callback_func([&calls, self](int, NVKeyValueMap &, void *) {
            ++calls;
            self->set_callback_func(nullptr);
        });
        NVKeyValueMap map;
        s.socket->send_callback(map, nullptr);
        s.socket->send_callback(map, nullptr);
        QCOMPARE(calls, 1);
        s.socket->set_callback_func(nullptr);
    }

    // destroy() empties the callbacks first: its disconnect raises nothing.
    void destroyRaisesNothing()
    {
        Socket s;
        int notices = 0;
        s.socket->set_disconnect_notify([&](int, unsigned long, eSocketType, eSocketConnectType, const std::string &,
                                            const NVKeyValueMap &) { ++notices; });
        s.socket->disconnect();
        QCOMPARE(notices, 1);
        s.socket->destroy();
        QCOMPARE(notices, 1);
        QVERIFY(!s.socket->is_connected());
    }

    void addressConversion_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dotted IPv4") << QStringLiteral("127.0.0.1") << QStringLiteral("127.0.0.1");
        QTest::newRow("IPv6 loopback") << QStringLiteral("::1") << QStringLiteral("::1");
    }
    void addressConversion()
    {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        Socket s;
        QCOMPARE(QString::fromStdString(s.socket->cvtConnectableAddress(host.toStdString(), 80)), expected);
        QVERIFY(s.socket->cvtDomainToIP(host.toStdString()).empty());
    }

    // A request that finds no device is refused with its code and the answer flag; the payload
    // is freed (ASan) and the notice comes after the request mutex is released, so the callback
    // can issue the next request on the same socket.
    void refusalAllowsRequestFromCallback()
    {
        Socket s;
        s.socket->set_session_id(""); // refused before any connection attempt
        int calls = 0;
        std::string command;
        auto self = s.socket;
        s.socket->set_callback_func([&, self](int, NVKeyValueMap &map, void *) {
            command = map.at("COMMAND");
            if (++calls == 1) {
                NVKeyValueMap next {{"COMMAND", "3"}};
                self->request_command(next, new char[32](), nullptr);
            }
        });
        NVKeyValueMap request {{"COMMAND", "2"}};
        QVERIFY(!s.socket->request_command(request, new char[32](), nullptr));
        QCOMPARE(calls, 2);
        QCOMPARE(command, std::string("2147483651"));
        s.socket->set_callback_func(nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_BaseSocket)
#include "tst_basesocket.moc"

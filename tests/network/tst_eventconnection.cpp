// The event connection end to end against tests/peers/doroze_device.py on loopback: a keep-alive
// on demand, pushed live events delivered in order on a connection that stays open, the close
// after 30 s of silence and the reconnect, the refusals, and a live event as a converted record.
#include "AsyncTcpEventSocket.h"
#include "EmulatedConnection.h"
#include "TestRequire.h"

#include <QTest>

namespace {
constexpr uint32_t kLiveEventAnswer = 0x80005000u;

bool isKeepAliveIn(const QJsonObject &r)
{
    return isIn(r) && commandOf(r) == 4;
}
} // namespace

class tst_EventConnection : public QObject, protected EmulatedConnection
{
    Q_OBJECT

private:
    bool setUp(const std::string &session = "S-41", bool records = false)
    {
        if (!openConnection({QStringLiteral("--session"), QStringLiteral("S-41")}, SOCKET_TYPE_EVENT, records))
            return false;
        m_socket->set_session_id(session);
        return true;
    }

    bool request(const char *command, char *payload = nullptr)
    {
        NVKeyValueMap map;
        if (command)
            map["COMMAND"] = command;
        return m_manager->request_command_to_socket(m_socket->get_socket_index(), map, payload, nullptr);
    }

private slots:
    void cleanup() { closeConnection(); }

    // COMMAND "4" connects and sends a keep-alive with the connect header; three pushed live events
    // reach the callback in order while the connection stays open. A silent device is left 29 to
    // 33 s later with one disconnect notice carrying ERROR_STR, and the next request reconnects.
    void pushedEventsAndSilence()
    {
        QVERIFY(setUp());
        QVERIFY(request("4"));
        QVERIFY(m_device.waitFor(isKeepAliveIn));
        QVERIFY(m_device.select(isKeepAliveIn).first().contains("connect_header_hex"));
        QCOMPARE(m_collector.connects().size(), size_t(1));

        QVERIFY(m_device.command(QStringLiteral("PUSH 80005000 3")));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(kLiveEventAnswer).size() >= 3; }));
        const std::vector<SdkResponse> events = m_collector.withCommand(kLiveEventAnswer);
        QCOMPARE(events.size(), size_t(3));
        for (uint32_t i = 0; i < 3; ++i) {
            QCOMPARE(events[i].value("RESULT"), std::string("SUCCESSED"));
            QCOMPARE(doroze::readU32(reinterpret_cast<const uint8_t *>(events[i].data.constData()) + 36), i + 1);
        }
        QVERIFY(m_socket->is_connected());

        QVERIFY(m_device.command(QStringLiteral("SILENCE")));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.disconnects().empty(); }, 40000));
        // From the last packet the connection received.
        const auto last = m_collector.responses().back().when;
        const double after = std::chrono::duration<double>(m_collector.disconnects().front().when - last).count();
        QVERIFY2(after > 29.0 && after < 33.0, qPrintable(QString::number(after)));
        QVERIFY(m_collector.disconnects().front().has("ERROR_STR"));
        QTest::qWait(500);
        QCOMPARE(m_collector.disconnects().size(), size_t(1));
        QVERIFY(!m_socket->is_connected());

        QVERIFY(m_device.command(QStringLiteral("RESUME")));
        QVERIFY(request("20480", zeroPayload(12)));
        const auto liveEventIn = [](const QJsonObject &r) { return isIn(r) && commandOf(r) == 0x5000; };
        QVERIFY(m_device.waitFor(liveEventIn));
        const QJsonObject again = m_device.select(liveEventIn).first();
        QVERIFY(again.contains("connect_header_hex"));
        QCOMPARE(again.value("conn").toInt(), 2);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("connects");
        QTest::newRow("no COMMAND") << QString() << QStringLiteral("S-41") << QStringLiteral("2147483648") << false;
        QTest::newRow("no session id") << QStringLiteral("20480") << QString() << QStringLiteral("2147504128") << false;
        // A command-connection code is not routed here, though the connection opens and stays.
        QTest::newRow("device information")
            << QStringLiteral("2") << QStringLiteral("S-41") << QStringLiteral("2147483650") << true;
    }

    // Each refusal is one "FAILED" notice without data; a connection opens only with a session id
    // and a COMMAND.
    void refusals()
    {
        QFETCH(QString, command);
        QFETCH(QString, session);
        QFETCH(QString, reported);
        QFETCH(bool, connects);
        QVERIFY(setUp(session.toStdString()));
        const QByteArray text = command.toLatin1();
        QVERIFY(!request(command.isNull() ? nullptr : text.constData(), zeroPayload(12)));
        const std::vector<SdkResponse> responses = m_collector.responses();
        QCOMPARE(responses.size(), size_t(1));
        QCOMPARE(responses[0].value("RESULT"), std::string("FAILED"));
        QCOMPARE(responses[0].value("COMMAND"), reported.toStdString());
        QVERIFY(!responses[0].hasData);
        QVERIFY(!responses[0].has("ERROR_CODE"));
        if (connects) {
            QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }));
            QVERIFY(m_socket->is_connected());
        } else {
            QVERIFY(!m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }, 1, 500));
        }
    }

    // Delivery style 1: a live event arrives as its record, "SDK_TYPE_FUNC" with its PKT_SIZE.
    void convertedLiveEvent()
    {
        QVERIFY(setUp("S-41", true));
        QVERIFY(request("4"));
        QVERIFY(m_device.waitFor(isKeepAliveIn));
        QVERIFY(m_device.command(QStringLiteral("PUSH 80005000 1")));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(kLiveEventAnswer).empty(); }));
        const SdkResponse event = m_collector.withCommand(kLiveEventAnswer).front();
        QCOMPARE(event.value("SDK_TYPE"), std::string("SDK_TYPE_FUNC"));
        QCOMPARE(event.value("PKT_SIZE"), std::string("24"));
        QCOMPARE(event.data, QByteArray("\x01\x00\x00\x00", 4) + QByteArray(20, '\0'));
    }
};

QTEST_GUILESS_MAIN(tst_EventConnection)
#include "tst_eventconnection.moc"

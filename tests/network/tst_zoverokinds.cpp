// The relay connection kinds against their twins' behaviour: each reaches the device through a
// look-up at tests/peers/zovero_service.py and then behaves as the direct kind does with
// tests/peers/doroze_device.py.
#include "RelayConnection.h"
#include "ZoveroKinds.h"

#include <QTest>

namespace {

bool isKeepAliveIn(const QJsonObject &r)
{
    return isIn(r) && commandOf(r) == 4;
}

QStringList streaming(const char *framesAs)
{
    return {"--session", "S-41",          "--clip", DOROZE_CLIP,  "--frames-as",
            framesAs,    "--live-frames", "5",      "--live-fps", "0"};
}

} // namespace

class tst_ZoveroKinds : public QObject, protected RelayConnection
{
    Q_OBJECT

private slots:
    void cleanup() { closeRelay(); }

    // Keep-alive on demand, three pushed live events in order, the keep-alive about every 10 s,
    // the close after 30 s of silence; the next request makes a new look-up and starts with a
    // connect header.
    void eventConnection()
    {
        QVERIFY(openRelay(SOCKET_TYPE_EVENT, {"--session", "S-41"}));
        m_socket->set_session_id("S-41");
        QCOMPARE(m_socket->get_socket_connect_type(), SOCKET_CONNECT_ZOVERO);
        QVERIFY(request({{"COMMAND", "4"}}, nullptr));
        QVERIFY(m_device.waitFor(isKeepAliveIn));
        QVERIFY(m_device.select(isKeepAliveIn).first().contains("connect_header_hex"));
        QCOMPARE(m_collector.connects().size(), size_t(1));
        QVERIFY(m_device.command(QStringLiteral("PUSH 80005000 3")));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(0x80005000u).size() >= 3; }));
        const std::vector<SdkResponse> events = m_collector.withCommand(0x80005000u);
        for (uint32_t i = 0; i < 3; ++i)
            QCOMPARE(doroze::readU32(reinterpret_cast<const uint8_t *>(events[i].data.constData()) + 36), i + 1);
        QVERIFY(m_device.waitFor(isKeepAliveIn, 2, 13000));
        const QList<QJsonObject> keepAlives = m_device.select(isKeepAliveIn);
        const double gap = keepAlives[1].value("time").toDouble() - keepAlives[0].value("time").toDouble();
        QVERIFY2(gap > 9.0 && gap < 12.0, qPrintable(QString::number(gap)));
        QVERIFY(m_device.command(QStringLiteral("SILENCE")));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.disconnects().empty(); }, 40000));
        const auto last = m_collector.responses().back().when;
        const double after = std::chrono::duration<double>(m_collector.disconnects().front().when - last).count();
        QVERIFY2(after > 29.0 && after < 33.0, qPrintable(QString::number(after)));
        QVERIFY(m_device.command(QStringLiteral("RESUME")));
        QVERIFY(waitLookUps(1));
        QCOMPARE(lookUps(), 1);
        QVERIFY(request({{"COMMAND", "20480"}}, zeroPayload(12)));
        const auto liveEventIn = [](const QJsonObject &r) { return isIn(r) && commandOf(r) == 0x5000; };
        QVERIFY(m_device.waitFor(liveEventIn));
        QVERIFY(m_device.select(liveEventIn).first().contains("connect_header_hex"));
        QVERIFY(waitLookUps(2));
        QCOMPARE(deviceConnections(), 2);
    }

    // A backup size answer leaves the export connection open; the export's frames follow on it.
    void exportConnection()
    {
        QVERIFY(openRelay(SOCKET_TYPE_EXPORT, streaming("export")));
        m_socket->set_session_id("S-41");
        QVERIFY(request({{"COMMAND", "16384"}}, zeroPayload(64)));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(0x80004000u).empty(); }));
        QTest::qWait(300);
        QVERIFY(m_socket->is_connected());
        QVERIFY(request({{"COMMAND", "4096"}}, frameRequest(0, {2})));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(0x80001002u).size() >= 5; }));
        QCOMPARE(lookUps(), 1);
        QCOMPARE(m_socket->get_address(), std::string("127.0.0.1"));
        QCOMPARE(int(m_socket->get_port()), m_device.port());
    }

    // Play frames come back on the search connection; without a session id a frame request is
    // refused with the search stream's mark and nothing is looked up.
    void searchConnection()
    {
        QVERIFY(openRelay(SOCKET_TYPE_SEARCH, streaming("search")));
        QVERIFY(!request({{"COMMAND", "4096"}, {"SUB_COMMAND", "1"}}, frameRequest(0, {1})));
        QCOMPARE(m_collector.responses().front().value("COMMAND"), std::string("2147487745"));
        QTest::qWait(200);
        QCOMPARE(lookUps(), 0);
        m_socket->set_session_id("S-41");
        QVERIFY(request({{"COMMAND", "4096"}, {"SUB_COMMAND", "1"}}, frameRequest(0, {1})));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(0x80001001u).size() >= 5; }));
        QVERIFY(waitLookUps(1));
    }

    // A command connection closes after each answer: every request makes its own look-up and
    // device connection.
    void commandConnection()
    {
        QVERIFY(openRelay(SOCKET_TYPE_COMMAND, {"--session", "S-41"}));
        m_socket->set_session_id("S-41");
        QVERIFY(request({{"COMMAND", "2"}}, zeroPayload(32)));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(0x80000002u).empty(); }));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_socket->is_connected(); }));
        QVERIFY(!m_manager->get_socket(m_socket->get_socket_index()));
        QVERIFY(newRelay(SOCKET_TYPE_COMMAND));
        m_socket->set_session_id("S-41");
        QVERIFY(request({{"COMMAND", "2"}}, zeroPayload(32)));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(0x80000002u).size() >= 2; }));
        QVERIFY(waitLookUps(2));
        QVERIFY(waitDeviceConnections(2));
        QTest::qWait(200);
        QCOMPARE(deviceConnections(), 2);
        QCOMPARE(lookUps(), 2);
    }

    // Per channel: each channel connection makes its own look-up with the parent's settings and
    // its own device connection; the parent reports one connect upward.
    void livePerChannel()
    {
        QVERIFY(openRelay(SOCKET_TYPE_LIVE, streaming("live")));
        m_socket->set_session_id("S-41");
        QVERIFY(request({{"COMMAND", "4096"}, {"ENABLE_MULTI_LIVESOCKET", "TRUE"}}, frameRequest(0, {3, 1})));
        QVERIFY(waitLookUps(2));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }, 2));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(0x80001000u).size() >= 10; }));
        QTest::qWait(300);
        QCOMPARE(m_collector.connects().size(), size_t(1));
        QCOMPARE(deviceConnections(), 2);
        QCOMPARE(lookUps(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_ZoveroKinds)
#include "tst_zoverokinds.moc"

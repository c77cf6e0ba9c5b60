// Requests queued on one connection reach the device in the order each caller made them, with
// several sender threads in the manager: from one thread, and from two threads at once (each
// thread's own order kept). The device logs every request; the payload carries thread and number.
#include "AsyncTcpEventSocket.h"
#include "EmulatedConnection.h"

#include <QSet>
#include <QTest>

#include <cstring>
#include <map>
#include <thread>
#include <vector>

namespace {
constexpr uint32_t kPtzCode = 0x6000;
constexpr size_t kPtzLength = 88;

bool isPtzIn(const QJsonObject &r)
{
    return isIn(r) && commandOf(r) == kPtzCode;
}

char *numberedPayload(uint32_t thread, uint32_t number)
{
    char *payload = new char[kPtzLength]();
    std::memcpy(payload, &thread, 4);
    std::memcpy(payload + 4, &number, 4);
    return payload;
}
} // namespace

class tst_RequestOrder : public QObject, protected EmulatedConnection
{
    Q_OBJECT

private slots:
    void cleanup() { closeConnection(); }

    void orderPerThread_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("perThread");
        QTest::newRow("one thread") << 1 << 300;
        QTest::newRow("two threads") << 2 << 200;
    }

    void orderPerThread()
    {
        QFETCH(int, threads);
        QFETCH(int, perThread);
        QVERIFY(openConnection({QStringLiteral("--session"), QStringLiteral("S-41")}, SOCKET_TYPE_EVENT));
        m_socket->set_session_id("S-41");
        const int index = int(m_socket->get_socket_index());

        std::vector<std::thread> callers;
        for (int t = 0; t < threads; ++t) {
            callers.emplace_back([this, index, t, perThread] {
                for (int n = 0; n < perThread; ++n) {
                    NVKeyValueMap request {{"COMMAND", "24576"}};
                    m_manager->insert_send_item(index, request, numberedPayload(uint32_t(t), uint32_t(n)), nullptr);
                }
            });
        }
        for (std::thread &caller : callers)
            caller.join();

        const int total = threads * perThread;
        QVERIFY(m_device.waitFor(isPtzIn, total, 30000));
        const QList<QJsonObject> received = m_device.select(isPtzIn);
        QCOMPARE(received.size(), total);
        std::map<uint32_t, uint32_t> next;
        QSet<double> connections;
        for (const QJsonObject &r : received) {
            connections.insert(r.value(QStringLiteral("conn")).toDouble());
            const QByteArray payload = payloadHex(r);
            QCOMPARE(payload.size(), int(kPtzLength));
            uint32_t thread = 0;
            uint32_t number = 0;
            std::memcpy(&thread, payload.constData(), 4);
            std::memcpy(&number, payload.constData() + 4, 4);
            QVERIFY(thread < uint32_t(threads));
            QCOMPARE(number, next[thread]);
            ++next[thread];
        }
        QCOMPARE(connections.size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_RequestOrder)
#include "tst_requestorder.moc"

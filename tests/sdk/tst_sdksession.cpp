// A device over the device table and a real network manager, against tests/peers/doroze_device.py,
// where the sessions and the manager's socket table can be read.
//
// The session watchdog: the device falls silent (SILENCE covers every connection of a device). Two devices side by side
// over the device table and a network manager, so that the sessions can be read: one logged in before the silence,
// whose session must end 31-61 s after its last packet; one given its session afterwards, before any packet, which must
// survive the first check at 30 s (a session starts alive). Then a request of the first is refused at once ("FAILED",
// 2147483650) and the device sees no new connection.
#include "DeviceManager.h"
#include "DevicePeer.h"
#include "SdkCollector.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

char *loginPayload()
{
    char *payload = new char[96]();
    payload[0] = 1;
    memcpy(payload + 4, "admin", 5);
    memcpy(payload + 36, "secret", 6);
    return payload;
}

bool isOpen(const QJsonObject &r)
{
    return isEvent(r, "open");
}

} // namespace

class tst_SdkSession : public QObject
{
    Q_OBJECT

private slots:
    void silenceEndsTheSession()
    {
        DevicePeer peer;
        QString error;
        QVERIFY2(peer.start({"--session", "PRESET"}, &error), qPrintable(error));
        clsDorozeNetworkMgrIF *network = create_network_mgr(2);
        SdkCollector collector;
        {
            clsDeviceManager table(network);
            const std::map<std::string, std::string> settings {{"ADDRESS", "127.0.0.1"},
                                                               {"PORT", std::to_string(peer.port())}};
            const int first = table.createDevice(settings);
            const int second = table.createDevice(settings);
            collector.attach(network, first);
            const std::shared_ptr<clsDevice> a = table.getDevice(first);
            const std::shared_ptr<clsDevice> b = table.getDevice(second);

            QVERIFY(a->requestCommand({{"COMMAND", "1"}, {"USE_SSL", "FALSE"}}, loginPayload(), nullptr));
            QVERIFY(SdkCollector::waitUntil([&] { return a->getSessionId() == "S-2"; }));
            // The keep-alive of the session is answered: the last packet before the silence.
            QVERIFY(peer.waitFor([](const QJsonObject &r) { return !isIn(r) && commandOf(r) == 0x80000004u; }));
            QVERIFY(peer.command(QStringLiteral("SILENCE")));
            QElapsedTimer sinceSilence;
            sinceSilence.start();

            b->setSessionId("PRESET");
            QElapsedTimer sinceSecond;
            sinceSecond.start();

            qint64 firstEnded = -1;
            qint64 secondEnded = -1;
            bool secondAliveAfter35 = false;
            while (sinceSilence.elapsed() < 70000 && (firstEnded < 0 || secondEnded < 0)) {
                if (firstEnded < 0 && a->getSessionId().empty())
                    firstEnded = sinceSilence.elapsed();
                if (secondEnded < 0 && b->getSessionId().empty())
                    secondEnded = sinceSecond.elapsed();
                if (sinceSecond.elapsed() >= 35000 && secondEnded < 0)
                    secondAliveAfter35 = true;
                QTest::qWait(100);
            }
            QVERIFY2(firstEnded >= 29000 && firstEnded <= 62000, qPrintable(QString::number(firstEnded)));
            QVERIFY(secondAliveAfter35);
            QVERIFY2(secondEnded >= 59000 && secondEnded <= 62000, qPrintable(QString::number(secondEnded)));

            const int opened = peer.select(isOpen).size();
            QVERIFY(a->requestCommand({{"COMMAND", "2"}}, new char[32](), nullptr));
            QVERIFY(SdkCollector::waitUntil([&] { return !collector.withCommand(0x80000002u).empty(); }, 5000));
            const SdkResponse refused = collector.withCommand(0x80000002u).front();
            QCOMPARE(refused.value("RESULT"), std::string("FAILED"));
            QTest::qWait(1000);
            QCOMPARE(peer.select(isOpen).size(), opened);
        }
        delete_network_mgr(network);
    }

    // The device's end closes every connection it holds, the kept ones and the command
    // connections still waiting for their answer, and empties the manager's table of each.
    void deleteEmptiesTheSocketTable()
    {
        DevicePeer peer;
        QString error;
        QVERIFY2(peer.start({"--session", "S-0"}, &error), qPrintable(error));
        clsDorozeNetworkMgrIF *network = create_network_mgr(2);
        {
            clsDeviceManager table(network);
            const int id = table.createDevice({{"ADDRESS", "127.0.0.1"}, {"PORT", std::to_string(peer.port())}});
            std::shared_ptr<clsDevice> device = table.getDevice(id);
            QVERIFY(peer.command(QStringLiteral("SILENCE")));
            device->setSessionId("S-0");
            for (const char *command : {"2", "2", "8448", "8704", "12288"})
                QVERIFY(device->requestCommand({{"COMMAND", command}}, new char[452](), nullptr));
            QVERIFY(peer.waitFor(isOpen, 5));
            const std::vector<unsigned long> indexes = device->socketIndexes();
            QCOMPARE(indexes.size(), size_t(5));
            for (unsigned long index : indexes)
                QVERIFY(network->get_socket(index));
            device.reset();
            QVERIFY(table.deleteDevice(id));
            for (unsigned long index : indexes)
                QVERIFY(!network->get_socket(index));
            QVERIFY(peer.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }, 5));
            QTest::qWait(300);
            QCOMPARE(peer.select(isOpen).size(), 5);
        }
        delete_network_mgr(network);
    }
};

QTEST_GUILESS_MAIN(tst_SdkSession)
#include "tst_sdksession.moc"

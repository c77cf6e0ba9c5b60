// The typed discovery sweep of a relay device (connect type 8) between two network namespaces of
// the test's own (tests/peers/netns.sh): the sweep goes out through a discovery connection whatever
// the device's own connect type, and the device's answer reaches the response function as its
// record. The discovery library relies on this. Multicast and the sweep's fixed port never leave
// the namespaces.
#include "NVSDK.h"
#include "PeerProcess.h"
#include "SdkCollector.h"
#include "TestRequire.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace {

constexpr uint32_t kDiscoveryAnswer = 0x88000000u;

} // namespace

class tst_SdkDiscovery : public QObject
{
    Q_OBJECT

private:
    QProcess m_device;
    QByteArray m_log; // what the device printed so far

    bool logContains(const QByteArray &text)
    {
        QDeadlineTimer deadline(5000);
        do {
            m_log += m_device.readAllStandardOutput();
            if (m_log.contains(text))
                return true;
        } while (m_device.waitForReadyRead(100) || !deadline.hasExpired());
        return m_log.contains(text);
    }

    bool startDevice()
    {
        m_device.start(QStringLiteral("ip"),
                       {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                        QStringLiteral("/usr/bin/python3"), QStringLiteral(TEST_PEERS_DIR "/doroze_device.py"),
                        QStringLiteral("--discovery"), QStringLiteral("--address"),
                        qEnvironmentVariable("NETNS_DEVICE_ADDRESS"), QStringLiteral("--reply"),
                        QStringLiteral("sender")});
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && m_device.state() != QProcess::NotRunning) {
            m_device.waitForReadyRead(100);
            m_log += m_device.readAllStandardOutput();
            if (m_log.contains("LISTENING"))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("NETNS_DEVICE"))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("discovery runs only between the namespaces of tests/peers/netns.sh"));
    }

    void cleanupTestCase() { stopPeer(m_device); }

    void sweepOfARelayDevice()
    {
        QVERIFY(startDevice());
        SdkCollector collector;
        {
            clsNVSDK sdk(0);
            sdk.SetSDKType(SDK_TYPE_FUNC);
            const int id = sdk.CreateDevice({{"SOCKET_TYPE", "8"},
                                             {"ZOVERO_ADDRESS", "127.0.0.1"},
                                             {"ZOVERO_ID", "DEV-1"},
                                             {"ZOVERO_PORT", "9100"},
                                             {"LOGIN_ID", "admin"},
                                             {"LOGIN_PW", "pw-7"}});
            QVERIFY(id >= 0);
            sdk.SetResponseFunction(
                id, [&collector](_KeyToValues &list, void *data) { collector.add(list, data, true); }, nullptr);
            QVERIFY(sdk.req_discovery(id, 7, 65535));
            QVERIFY(SdkCollector::waitUntil([&] { return !collector.withCommand(kDiscoveryAnswer).empty(); }));
            const SdkResponse answer = collector.withCommand(kDiscoveryAnswer).front();
            QCOMPARE(answer.value("RESULT"), std::string("SUCCESSED"));
            QCOMPARE(answer.value("SDK_TYPE"), std::string("SDK_TYPE_FUNC"));
            QCOMPARE(answer.value("DEVICE_ID"), std::to_string(id));
            QVERIFY(answer.hasData);
        }
        // The sweep left the client's address from the discovery port.
        QVERIFY2(logContains("\"discovery-request\", \"from\": \"" + qgetenv("NETNS_CLIENT_ADDRESS") + ":40000\""),
                 m_log.constData());
    }
};

QTEST_GUILESS_MAIN(tst_SdkDiscovery)
#include "tst_sdkdiscovery.moc"

// The SDK searcher through the real device SDK (libNVSDK.so of this build) between the namespaces
// of tests/peers/netns.sh: its sweep leaves the client namespace as the SDK's multicast request,
// and the device emulator's answer reaches `onDiscovery` as a record.
#include "devfinder/DorozeSdkDevice.h"

#include "PeerProcess.h"
#include "TestRequire.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QtTest>

namespace {

constexpr unsigned int kOemCode = 0x0D5A5AA1;

class Collector : public IDeviceInfoCallback
{
public:
    void onDeviceInfo(unsigned char, QDeviceInfo *info) override { delete info; }
    void onDiscovery(_DEVICE_INFO_T *record) override
    {
        QMutexLocker locker(&lock);
        records << *record;
    }
    QList<_DEVICE_INFO_T> take()
    {
        QMutexLocker locker(&lock);
        QList<_DEVICE_INFO_T> taken = records;
        records.clear();
        return taken;
    }
    int count()
    {
        QMutexLocker locker(&lock);
        return records.size();
    }
    QMutex lock; // guards records: reports come on the SDK's network threads
    QList<_DEVICE_INFO_T> records;
};

} // namespace

class tst_SdkDiscoveryPeer : public QObject
{
    Q_OBJECT

private:
    QProcess m_device;
    QByteArray m_log; // what the emulator printed so far

    // The emulator's JSON lines of one event.
    QList<QJsonObject> events(const QString &name)
    {
        m_log += m_device.readAllStandardOutput();
        QList<QJsonObject> found;
        for (const QByteArray &line : m_log.split('\n')) {
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            if (object.value(QStringLiteral("event")).toString() == name)
                found << object;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("NETNS_DEVICE"))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("discovery runs only between the namespaces of tests/peers/netns.sh"));
        m_device.start(QStringLiteral("ip"),
                       {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                        QStringLiteral("/usr/bin/python3"), QStringLiteral(TEST_PEERS_DIR "/doroze_device.py"),
                        QStringLiteral("--discovery"), QStringLiteral("--address"),
                        qEnvironmentVariable("NETNS_DEVICE_ADDRESS"), QStringLiteral("--reply"),
                        QStringLiteral("sender")});
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && m_device.state() != QProcess::NotRunning && !m_log.contains("LISTENING")) {
            m_device.waitForReadyRead(100);
            m_log += m_device.readAllStandardOutput();
        }
        QVERIFY2(m_log.contains("LISTENING"), m_log.constData());
    }

    void cleanupTestCase() { stopPeer(m_device); }

    void discoveredDeviceIsReported()
    {
        Collector collector;
        QDorozeSdkDevice searcher(nullptr, QStringLiteral(NVSDK_LIBRARY));
        QVERIFY(searcher.isLoaded());
        searcher.SetCallback(&collector);
        QVERIFY(searcher.StartDiscovery(false, QString(), QString(), kOemCode));
        QTRY_COMPARE_WITH_TIMEOUT(collector.count(), 1, 10000);
        const _DEVICE_INFO_T record = collector.take().front();
        QCOMPARE(record.status, uint8_t(1));
        QCOMPARE(record.vendor, uint8_t(DEVICE_VENDOR_SDK));
        QCOMPARE(DevFinderRecords::FieldText(record.deviceName), QByteArray("DOROZE-NVR"));
        QCOMPARE(DevFinderRecords::FieldText(record.ipAddress), qgetenv("NETNS_DEVICE_ADDRESS"));
        QCOMPARE(DevFinderRecords::FieldText(record.macAddress), QByteArray("00:00:00:00:00:00"));

        // The request the SDK sent: from the client's discovery port, the device type and the
        // searcher's OEM code at 16 and 20.
        const QList<QJsonObject> requests = events(QStringLiteral("discovery-request"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.front().value(QStringLiteral("from")).toString(),
                 qEnvironmentVariable("NETNS_CLIENT_ADDRESS") + QStringLiteral(":40000"));
        const QString hex = requests.front().value(QStringLiteral("hex")).toString();
        QCOMPARE(hex.mid(32, 16), QStringLiteral("ffff0000a15a5a0d"));

        // A second sweep finds the same device again: known, so status 2.
        QVERIFY(searcher.StartDiscovery(false, QString(), QString(), kOemCode));
        QTRY_COMPARE_WITH_TIMEOUT(collector.count(), 1, 10000);
        QCOMPARE(collector.take().front().status, uint8_t(2));
        searcher.RemoveCallback(&collector);
    }
};

QTEST_GUILESS_MAIN(tst_SdkDiscoveryPeer)
#include "tst_sdkdiscoverypeer.moc"

// The ONVIF searcher between two network namespaces (tests/peers/netns.sh): the searcher in the
// client namespace, the tests' ONVIF device (onvif_device_runner, with its WS-Discovery
// responder) on 127.0.1.12:8080 in the device namespace.
#include "devfinder/OnvifDevice.h"

#include "PeerProcess.h"
#include "TestRequire.h"

#include <QMutex>
#include <QtTest>

#include <functional>

namespace {

// Checks QOnvifDevice against a single device process, which initTestCase() starts and
// cleanupTestCase() stops, so the tests share the device and its output. Most tests look at both
// sides: what the searcher returned or reported to a Collector, and which requests the device
// printed, read through waitLine(). Lines that waitLine() does not match stay queued in m_lines
// across tests. A test that must prove a request is new, or that none was sent, therefore clears
// the queue first.
class Collector : public IDeviceInfoCallback
{
public:
    void onDeviceInfo(unsigned char, QDeviceInfo *info) override { delete info; }
    void onDiscovery(_DEVICE_INFO_T *record) override
    {
        QMutexLocker locker(&lock);
        // Stores a copy of the whole record, so the pointer is not needed once the callback has
        // returned.
        records << *record;
    }
    int count()
    {
        QMutexLocker locker(&lock);
        return records.size();
    }
    QList<_DEVICE_INFO_T> take()
    {
        QMutexLocker locker(&lock);
        QList<_DEVICE_INFO_T> taken = records;
        records.clear();
        return taken;
    }
    QMutex lock; // guards records: reports come on the searcher's worker thread
    QList<_DEVICE_INFO_T> records;
};

// Used both to start the device and to check the results, so the two cannot drift apart.
constexpr char kDevice[] = "127.0.1.12";
constexpr quint16 kPort = 8080;

} // namespace

class tst_OnvifDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void discoveryReportsOnce();
    void otherAccountIsNeverReported();
    void deviceInfoWithStreams();
    void maintenance_data();
    void maintenance();
    void assignIp();

private:
    bool waitLine(const std::function<bool(const QString &)> &match, int ms);
    QProcess m_runner;
    // Output after the last newline, kept between calls until the rest of its line arrives.
    QByteArray m_buffer;
    // Complete lines that no waitLine() call has matched yet, oldest first.
    QStringList m_lines;
};

// Searches the queued lines first and only then reads more output, until a line matches, the time
// is up or the process has ended. The search comes before the deadline check, so lines from the
// last read are still looked at.
bool tst_OnvifDevice::waitLine(const std::function<bool(const QString &)> &match, int ms)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        for (int i = 0; i < m_lines.size(); ++i) {
            if (match(m_lines.at(i))) {
                // Only the matching line is used up, so a second wait for the same text needs a
                // second line. Lines skipped on the way remain for later calls.
                m_lines.removeAt(i);
                return true;
            }
        }
        if (deadline.hasExpired() || m_runner.state() == QProcess::NotRunning)
            return false;
        // Waits in slices of at most 50 ms, so the deadline is checked often even when the device
        // prints nothing.
        m_runner.waitForReadyRead(50);
        m_buffer += m_runner.readAllStandardOutput();
        int end;
        // One read may bring several lines or a part of one: from "LISTENING\nPRO" the first line
        // is queued and "PRO" stays in the buffer.
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            m_lines << QString::fromUtf8(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
        }
    }
}

void tst_OnvifDevice::initTestCase()
{
    RURIDURE_REQUIRE(!qEnvironmentVariable("NETNS_DEVICE").isEmpty(), "not run inside tests/peers/netns.sh");
    DevFinderRecords::SetDefaultAccount(QStringLiteral("admin"), QStringLiteral("secret"));
    // Standard output holds the lines that waitLine() compares, so it must not be mixed with
    // diagnostics; standard error is kept for the message of a failed start.
    m_runner.setProcessChannelMode(QProcess::SeparateChannels);
    m_runner.start(QStringLiteral("ip"),
                   {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                    QStringLiteral(TEST_BIN_DIR "/onvif_device_runner"), QStringLiteral("--address"),
                    QLatin1String(kDevice), QStringLiteral("--port"), QString::number(kPort), QStringLiteral("--mac"),
                    QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("--mac-scope"), QStringLiteral("001a2b3c4d5e"),
                    QStringLiteral("--stream-uri"), QStringLiteral("rtsp://127.0.1.12:8554/")});
    // No test may run before this line appears, since a request sent earlier could find no
    // listener and fail for the wrong reason.
    RURIDURE_REQUIRE(waitLine([](const QString &line) { return line == QLatin1String("LISTENING"); }, 10000),
                     QStringLiteral("onvif_device_runner did not start: ")
                         + QString::fromLocal8Bit(m_runner.readAllStandardError()));
}

void tst_OnvifDevice::cleanupTestCase()
{
    stopPeer(m_runner);
}

// Found by WS-Discovery, read with the default login and reported once, though every repeated
// probe matches it again.
void tst_OnvifDevice::discoveryReportsOnce()
{
    Collector collector;
    QOnvifDevice searcher;
    searcher.SetCallback(&collector);
    QVERIFY(searcher.StartDiscovery(false, QStringLiteral("admin"), QStringLiteral("secret"), 0));
    QTRY_COMPARE_WITH_TIMEOUT(collector.count(), 1, 10000);
    // Uses up one PROBE line, so the next wait has to find another. The address shows that the
    // probe left from the client's side.
    QVERIFY(waitLine([](const QString &line) { return line.startsWith(QLatin1String("PROBE 127.0.1.100:")); }, 1000));
    // The probe repeats every few seconds; the unchanged device stays reported once.
    QVERIFY(waitLine([](const QString &line) { return line.startsWith(QLatin1String("PROBE ")); }, 6000));
    // The device has just been probed again; a wrong second report gets half a second to arrive
    // before the records are counted.
    QTest::qWait(500);
    const QList<_DEVICE_INFO_T> records = collector.take();
    QCOMPARE(records.size(), 1);
    const _DEVICE_INFO_T &record = records.at(0);
    QCOMPARE(DevFinderRecords::FieldText(record.ipAddress), QByteArray(kDevice));
    QCOMPARE(record.webPort, kPort);
    // The device was started with its MAC in two spellings: reserved1 has the one given to
    // --mac-scope, macAddress the one given to --mac.
    QCOMPARE(DevFinderRecords::FieldText(record.reserved1), QByteArray("001a2b3c4d5e"));
    QCOMPARE(DevFinderRecords::FieldText(record.macAddress), QByteArray("00:1A:2B:3C:4D:5E"));
    QCOMPARE(DevFinderRecords::FieldText(record.deviceName), QByteArray("Ruridure Test"));
    QCOMPARE(DevFinderRecords::FieldText(record.modelName), QByteArray("TC-1"));
    QCOMPARE(DevFinderRecords::FieldText(record.firmwareVersion), QByteArray("V2.5.1 build 240101"));
    QCOMPARE(record.vendor, uint8_t(1));
    QCOMPARE(record.status, uint8_t(1));
    QCOMPARE(record.valid, uint8_t(1));
    QVERIFY(searcher.StopDiscovery());
    searcher.RemoveCallback(&collector);
}

void tst_OnvifDevice::otherAccountIsNeverReported()
{
    Collector collector;
    QOnvifDevice searcher;
    searcher.SetCallback(&collector);
    // The condition never matches, so this call only moves 100 ms of pending output into the queue
    // for the next line to discard. Otherwise a GetDeviceInformation request of an earlier test
    // could satisfy the wait below.
    waitLine([](const QString &) { return false; }, 100);
    m_lines.clear();
    // The default account set in initTestCase() would open the device, so the missing report also
    // shows that the searcher does not fall back to it.
    QVERIFY(searcher.StartDiscovery(true, QStringLiteral("admin"), QStringLiteral("not-the-password"), 0));
    QVERIFY(waitLine([](const QString &line) { return line.startsWith(QLatin1String("REQUEST GetDeviceInformation")); },
                     10000));
    // The request has been seen, so the searcher did reach the device. The pause leaves time for
    // the refusal, or for a wrong report.
    QTest::qWait(1000);
    QCOMPARE(collector.count(), 0);
    searcher.RemoveCallback(&collector);
    searcher.StopDiscovery();
}

void tst_OnvifDevice::deviceInfoWithStreams()
{
    QOnvifDevice searcher;
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.1.12:8080");
    conn.loginId = QStringLiteral("admin");
    conn.loginPassword = QStringLiteral("secret");
    _RT_DEVICEINFO result;
    QScopedPointer<QDeviceInfo> info(searcher.GetDeviceInfo(&conn, 3000, result));
    QCOMPARE(result.errorCode, 0);
    QVERIFY(info);
    // The address's port went into the caller's record.
    QCOMPARE(conn.address, QLatin1String(kDevice));
    QCOMPARE(conn.webPort, kPort);
    QCOMPARE(info->vendor, DEVICE_VENDOR_ONVIF);
    QCOMPARE(info->vendorText, QStringLiteral("Ruridure Test"));
    QCOMPARE(info->modelTypeText, QStringLiteral("ONVIF"));
    QCOMPARE(info->macAddress, QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(info->webPort, kPort);
    QCOMPARE(info->maxChannel, 1);
    // Both streams belong to the single channel: index 0 is the 1920 * 1080 one, index 1 the 640 *
    // 480 one.
    QCOMPARE(info->streams.size(), 2);
    _STREAMINFO stream;
    QVERIFY(info->getStreamInfo(0, stream));
    QCOMPARE(stream.resolution, QStringLiteral("1920 * 1080"));
    QCOMPARE(stream.uri, QStringLiteral("rtsp://127.0.1.12:8554/Profile_1"));
    QCOMPARE(stream.codec, QStringLiteral("H264"));
    QVERIFY(info->getStreamInfo(1, stream));
    QCOMPARE(stream.resolution, QStringLiteral("640 * 480"));
    QCOMPARE(stream.streamIndex, uint8_t(1));

    // Reuses the record that the first read changed, so this call starts from a bare address with
    // the port in webPort.
    conn.loginPassword = QStringLiteral("wrong");
    QVERIFY(!searcher.GetDeviceInfo(&conn, 3000, result));
    QCOMPARE(result.errorCode, 103);
    QVERIFY(!searcher.GetDeviceInfo(nullptr, 3000, result));
    QCOMPARE(result.errorCode, 100);
    _CONNECTION_INFO_T absent;
    absent.address = QStringLiteral("127.0.1.11:8080"); // no device listens there
    QVERIFY(!searcher.GetDeviceInfo(&absent, 1000, result));
    QCOMPARE(result.errorCode, 102);
}

// Kinds 2 and 3 lead to the same ONVIF request and differ only in its argument, Soft or Hard, so
// the whole printed line is compared.
void tst_OnvifDevice::maintenance_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("logged");
    QTest::newRow("reboot") << 1 << "REQUEST SystemReboot";
    QTest::newRow("reset") << 2 << "REQUEST SetSystemFactoryDefault Soft";
    QTest::newRow("factory default") << 3 << "REQUEST SetSystemFactoryDefault Hard";
}

void tst_OnvifDevice::maintenance()
{
    QFETCH(int, kind);
    QFETCH(QString, logged);
    QOnvifDevice searcher;
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.1.12:8080");
    conn.loginId = QStringLiteral("admin");
    conn.loginPassword = QStringLiteral("secret");
    QVERIFY(searcher.RequestMaintenance(ushort(kind), &conn));
    // The return value tells only the searcher's side; this line shows that the device received
    // the right request.
    QVERIFY(waitLine([&logged](const QString &line) { return line == logged; }, 5000));
}

void tst_OnvifDevice::assignIp()
{
    QOnvifDevice searcher;
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.1.12:8080");
    conn.loginId = QStringLiteral("admin");
    conn.loginPassword = QStringLiteral("secret");
    // Requests of earlier tests may still be queued, and any of them would break the check that
    // nothing is sent.
    m_lines.clear();
    // An empty address sends nothing.
    QVERIFY(!searcher.RequestAssignIp(&conn, QString(), QString(), QString()));
    // Here success means running out of time, so a passing test spends the full 500 ms.
    QVERIFY(!waitLine([](const QString &line) { return line.startsWith(QLatin1String("REQUEST ")); }, 500));
    QVERIFY(searcher.RequestAssignIp(&conn, QStringLiteral("127.0.1.60"), QStringLiteral("255.255.255.0"),
                                     QStringLiteral("127.0.1.254")));
    // One call must lead to two requests, this one and the gateway's. Their order is not checked,
    // because waitLine() searches the whole queue.
    QVERIFY(waitLine([](const QString &line) { return line == QLatin1String("REQUEST SetNetworkInterfaces"); }, 5000));
    QVERIFY(
        waitLine([](const QString &line) { return line == QLatin1String("REQUEST SetNetworkDefaultGateway"); }, 5000));
}

QTEST_GUILESS_MAIN(tst_OnvifDevice)
#include "tst_onvifdevice.moc"

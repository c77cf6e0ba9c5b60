// The broadcast searcher between two network namespaces (tests/peers/netns.sh): the searcher in
// the client namespace (127.0.1.100), the devices of tests/peers/broadcast_device.py and a
// device web server (lighttpd) in the device namespace (127.0.1.11 upward).
#include "devfinder/DevFinder.h"
#include "devfinder/DorozeDevice.h"

#include "BroadcastPeer.h"
#include "PeerProcess.h"
#include "TestRequire.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Checks QDorozeDevice against scripted devices: the datagrams it sends, compared byte for byte,
// and the reports and device information it gives back. A discovery test starts a BroadcastPeer
// with device() entries, registers a Collector and then reads both sides, peer.datagram() for what
// went out and collector.take() for what was reported. Reports come on another thread, so a test
// polls the count and, where surplus reports matter, waits a little longer before it takes the
// list. The device information tests use a web server process or a mute socket in place of the
// peer.
struct Seen
{
    QByteArray mac;
    QByteArray address;
    QByteArray name;
    int status = 0;
    QByteArray model;
    int webPort = 0;
    int sslPort = 0;
};

class Collector : public IDeviceInfoCallback
{
public:
    // Ownership of info passes to the callback, so it is deleted here although nothing reads it.
    void onDeviceInfo(unsigned char, QDeviceInfo *info) override { delete info; }
    void onDiscovery(_DEVICE_INFO_T *record) override
    {
        Seen seen;
        seen.mac = DevFinderRecords::FieldText(record->macAddress);
        seen.address = DevFinderRecords::FieldText(record->ipAddress);
        seen.name = DevFinderRecords::FieldText(record->deviceName);
        seen.model = DevFinderRecords::FieldText(record->modelName);
        seen.status = record->status;
        seen.webPort = record->webPort;
        seen.sslPort = record->sslPort;
        {
            // The lock covers the append alone. It is released before StopDiscovery() below, so
            // the test thread can still call count() and take() while the stop is running.
            QMutexLocker locker(&m_lock);
            m_seen << seen;
        }
        // Stops the searcher from inside its own report, on the reporting thread. A stop that
        // waited for this thread to finish would never return, and stopReturned would stay false.
        if (stopFrom) {
            stopFrom->StopDiscovery();
            stopReturned = true;
        }
    }
    // Copies and clears under one lock, so a report arriving meanwhile lands either in this batch
    // or in the next. The count is 0 afterwards, which lets the next wait start afresh.
    QList<Seen> take()
    {
        QMutexLocker locker(&m_lock);
        QList<Seen> seen = m_seen;
        m_seen.clear();
        return seen;
    }
    int count()
    {
        QMutexLocker locker(&m_lock);
        return m_seen.size();
    }
    // Read on the reporting thread without the lock, so it has to be set before discovery starts.
    // With null, reports are only collected.
    IDeviceInfo *stopFrom = nullptr;
    // Atomic because the reporting thread sets it while the test thread polls it.
    std::atomic<bool> stopReturned {false};

private:
    QMutex m_lock; // guards m_seen: reports come on the searcher's I/O thread
    QList<Seen> m_seen;
};

QJsonObject device(const char *source, const char *mac, const char *address, const char *send)
{
    return QJsonObject {{QStringLiteral("source"), QLatin1String(source)},
                        {QStringLiteral("mac"), QLatin1String(mac)},
                        {QStringLiteral("address"), QLatin1String(address)},
                        {QStringLiteral("name"), QStringLiteral("Camera ") + QLatin1String(address)},
                        {QStringLiteral("http_port"), QStringLiteral("80")},
                        {QStringLiteral("rtsp_port"), QStringLiteral("554")},
                        {QStringLiteral("firmware"), QStringLiteral("1.0.0")},
                        {QStringLiteral("send"), QLatin1String(send)}};
}

constexpr unsigned int kOemCode = 0x0D5A5AA1;

} // namespace

class tst_DorozeDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void discovery();
    void devicesWithoutMac();
    void stopFromCallback();
    void maintenance_data();
    void maintenance();
    void assignIp();
    void deviceInfo_data();
    void deviceInfo();
    void silentServerRespectsTimeout();

private:
    // Handed to each BroadcastPeer; deviceInfo() uses a directory of its own instead.
    QTemporaryDir m_dir;
};

void tst_DorozeDevice::initTestCase()
{
    // deviceInfo() also needs this variable's value, as the namespace in which it starts the web
    // server.
    RURIDURE_REQUIRE(!qEnvironmentVariable("NETNS_DEVICE").isEmpty(), "not run inside tests/peers/netns.sh");
    QVERIFY(m_dir.isValid());
}

void tst_DorozeDevice::discovery()
{
    BroadcastPeer peer;
    QString error;
    // One device answers by broadcast and unicast both: it is still one device.
    const QJsonArray devices {device("127.0.1.11", "00:1A:2B:00:00:03", "127.0.1.11", "both"),
                              device("127.0.1.12", "00:1A:2B:00:00:01", "127.0.1.12", "broadcast"),
                              device("127.0.1.13", "00:1A:2B:00:00:02", "127.0.1.13", "unicast")};
    RURIDURE_REQUIRE(peer.start(devices, m_dir.path(), &error), error);

    // Declared before the searcher and therefore destroyed after it. A failed check returns early
    // and skips RemoveCallback(), and the searcher must not be left with a pointer to a dead
    // collector.
    Collector collector;
    QDorozeDevice searcher;
    searcher.SetCallback(&collector);
    QVERIFY(searcher.StartDiscovery(false, QStringLiteral("user"), QStringLiteral("pass"), kOemCode));

    QByteArray request;
    QString source;
    QVERIFY(peer.datagram(&request, &source));
    QCOMPARE(source, QStringLiteral("127.0.1.100:20001"));
    QCOMPARE(request.size(), 480);
    // All bytes but the first and last four must be zero, so the login passed to StartDiscovery()
    // may not show up in the datagram. The leading code is little-endian: e8 03 00 00 is 1000.
    QByteArray expected(480, '\0');
    expected.replace(0, 4, QByteArray::fromHex("e8030000"));
    // The OEM code 0x0D5A5AA1 is not sent as it stands: of its four bytes only 0d and a1 appear in
    // this field, which ends the 480 bytes.
    expected.replace(476, 4, QByteArray::fromHex("000da100"));
    QCOMPARE(request, expected);
    // One request per local address, and the host name's 127.0.1.1 is none of them.
    QVERIFY(!peer.datagram(&request, &source, 500));

    QTRY_COMPARE(collector.count(), 3);
    // The wait above ends as soon as three reports are in. This pause gives the second answer of
    // the "both" device time to show up as a wrong fourth.
    QTest::qWait(300);
    QList<Seen> seen = collector.take();
    QCOMPARE(seen.size(), 3);
    // The order of arrival is not fixed, so the MACs are compared as a set: three reports with
    // three different MACs mean one report for each device.
    QSet<QByteArray> macs;
    for (const Seen &one : seen) {
        QCOMPARE(one.status, 1);
        macs << one.mac;
    }
    QCOMPARE(macs.size(), 3);

    // A new address is a change; a new name alone is not.
    peer.command(QStringLiteral("SET 1 address 127.0.1.21"));
    // The index counts from 0 in the devices array, so 1 is the device whose MAC ends in 01 and 2
    // the one ending in 02.
    peer.command(QStringLiteral("SET 2 name Renamed"));
    // Makes the devices answer again without a new request from the searcher.
    peer.command(QStringLiteral("ANNOUNCE"));
    QTRY_COMPARE(collector.count(), 1);
    // Leaves time for a wrong report of the renamed device, which the count of 1 alone would miss.
    QTest::qWait(300);
    seen = collector.take();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.at(0).mac, QByteArray("00:1A:2B:00:00:01"));
    QCOMPARE(seen.at(0).address, QByteArray("127.0.1.21"));
    QCOMPARE(seen.at(0).status, 2);

    // A second start while running sends nothing and replays what is known, in MAC order, on
    // this thread, with the old name of the renamed device.
    peer.dropOutput();
    QVERIFY(searcher.StartDiscovery(false, QString(), QString(), kOemCode));
    // Taken without waiting: the replay has to be complete when StartDiscovery() returns.
    seen = collector.take();
    QCOMPARE(seen.size(), 3);
    // The peer was given the devices as 03, 01, 02, so the order 01, 02, 03 cannot simply follow
    // that list.
    QCOMPARE(seen.at(0).mac, QByteArray("00:1A:2B:00:00:01"));
    QCOMPARE(seen.at(0).status, 2);
    QCOMPARE(seen.at(1).mac, QByteArray("00:1A:2B:00:00:02"));
    QCOMPARE(seen.at(1).name, QByteArray("Camera 127.0.1.13"));
    QCOMPARE(seen.at(2).mac, QByteArray("00:1A:2B:00:00:03"));
    QVERIFY(!peer.datagram(&request, &source, 300));

    // A reset forgets them: nothing is replayed, and the next answers are new again.
    QVERIFY(searcher.StartDiscovery(true, QString(), QString(), kOemCode));
    // Checked before the next ANNOUNCE, because from then on new reports are expected.
    QCOMPARE(collector.count(), 0);
    peer.command(QStringLiteral("ANNOUNCE"));
    QTRY_COMPARE(collector.count(), 3);
    for (const Seen &one : collector.take())
        QCOMPARE(one.status, 1);

    // Stopped and started again: a new request, and unchanged devices stay unreported.
    QVERIFY(searcher.StopDiscovery());
    QVERIFY(searcher.StartDiscovery(false, QString(), QString(), kOemCode));
    QVERIFY(peer.datagram(&request, &source));
    // The request has reached the peer, so the devices had their chance to answer. Only after this
    // pause does a count of 0 show that their answers were dropped as unchanged.
    QTest::qWait(500);
    QCOMPARE(collector.count(), 0);
    searcher.RemoveCallback(&collector);
}

void tst_DorozeDevice::devicesWithoutMac()
{
    BroadcastPeer peer;
    QString error;
    // This device has a MAC, an address and a name, but its answer is cut to 100 bytes, so the
    // report must come without all three.
    QJsonObject cut = device("127.0.1.13", "00:1A:2B:00:00:09", "127.0.1.13", "broadcast");
    cut.insert(QStringLiteral("cut"), 100);
    // Two devices with an empty MAC must stay two. If they were told apart by MAC alone, the
    // second would be taken for a repeat of the first and the count would stop at 2.
    const QJsonArray devices {device("127.0.1.11", "", "127.0.1.11", "broadcast"),
                              device("127.0.1.12", "", "127.0.1.12", "broadcast"), cut};
    RURIDURE_REQUIRE(peer.start(devices, m_dir.path(), &error), error);

    Collector collector;
    QDorozeDevice searcher;
    searcher.SetCallback(&collector);
    QVERIFY(searcher.StartDiscovery(false, QString(), QString(), kOemCode));
    QTRY_COMPARE(collector.count(), 3);
    QTest::qWait(300);
    const QList<Seen> seen = collector.take();
    QCOMPARE(seen.size(), 3);
    QSet<QByteArray> addresses;
    for (const Seen &one : seen) {
        addresses << one.address;
        if (one.address.isEmpty()) {
            // The 100-byte answer: nothing past its 100th byte.
            QCOMPARE(one.mac, QByteArray());
            QCOMPARE(one.name, QByteArray());
            QCOMPARE(one.webPort, 80);
            QCOMPARE(one.sslPort, 443);
        }
    }
    // The empty entry belongs to the cut answer; the other two show that each device without a MAC
    // was reported under its own address.
    QCOMPARE(addresses, (QSet<QByteArray> {"127.0.1.11", "127.0.1.12", ""}));
    searcher.RemoveCallback(&collector);
}

void tst_DorozeDevice::stopFromCallback()
{
    BroadcastPeer peer;
    QString error;
    RURIDURE_REQUIRE(
        peer.start({device("127.0.1.11", "00:1A:2B:00:00:01", "127.0.1.11", "broadcast")}, m_dir.path(), &error),
        error);
    Collector collector;
    QDorozeDevice searcher;
    collector.stopFrom = &searcher;
    searcher.SetCallback(&collector);
    QVERIFY(searcher.StartDiscovery(false, QString(), QString(), kOemCode));
    // Fails by timeout if StopDiscovery() blocks when it is called from the callback.
    QTRY_VERIFY(collector.stopReturned);
    // Stopped from inside its own report: a later answer is not read.
    peer.command(QStringLiteral("SET 0 firmware 2.0"));
    // The changed firmware makes this answer differ from the first, so a missing report cannot be
    // put down to an identical repeat.
    peer.command(QStringLiteral("ANNOUNCE"));
    QTest::qWait(300);
    // The one record is the report that triggered the stop.
    QCOMPARE(collector.take().size(), 1);
    searcher.RemoveCallback(&collector);
}

// Each row pairs a kind with the little-endian code expected at the start of the datagram: ee 03
// is 1006, f2 03 is 1010 and f4 03 is 1012. The reset row runs while discovery is active, to show
// that the request still leaves from port 20001 then.
void tst_DorozeDevice::maintenance_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("codeBytes");
    QTest::addColumn<bool>("discovering");
    QTest::newRow("reboot") << 1 << QByteArray::fromHex("ee030000") << false;
    QTest::newRow("reset") << 2 << QByteArray::fromHex("f2030000") << true;
    QTest::newRow("factory default") << 3 << QByteArray::fromHex("f4030000") << false;
}

void tst_DorozeDevice::maintenance()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, codeBytes);
    QFETCH(bool, discovering);
    BroadcastPeer peer;
    QString error;
    // With no devices the peer only records what it receives, so nothing answers the requests.
    RURIDURE_REQUIRE(peer.start({}, m_dir.path(), &error), error);
    QDorozeDevice searcher;
    QByteArray message;
    QString source;
    if (discovering) {
        QVERIFY(searcher.StartDiscovery(false, QString(), QString(), kOemCode));
        // Takes discovery's own request off first; otherwise the next datagram() would return it
        // in place of the maintenance request.
        QVERIFY(peer.datagram(&message, &source));
    }
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.1.11");
    conn.macAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
    QVERIFY(searcher.RequestMaintenance(ushort(kind), &conn));
    QVERIFY(peer.datagram(&message, &source));
    QCOMPARE(source, QStringLiteral("127.0.1.100:20001"));
    QCOMPARE(message.size(), 480);
    QCOMPARE(message.left(4), codeBytes);
    // The MAC text has 17 characters and the 18th byte is its terminating zero. The explicit
    // length is needed because a QByteArray built from the bare literal would end before that
    // zero.
    QCOMPARE(message.mid(132, 18), QByteArray("00:1A:2B:3C:4D:5E\0", 18));
    QCOMPARE(message.mid(152, 11), QByteArray("127.0.1.11\0", 11));
    // One call sends one datagram, not a series of repeats.
    QVERIFY(!peer.datagram(&message, &source, 300));
    // Kinds run from 1 to 3; the next number must be refused.
    QVERIFY(!searcher.RequestMaintenance(4, &conn));
}

void tst_DorozeDevice::assignIp()
{
    BroadcastPeer peer;
    QString error;
    RURIDURE_REQUIRE(peer.start({}, m_dir.path(), &error), error);
    QDorozeDevice searcher;
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.1.11");
    conn.macAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
    QVERIFY(searcher.RequestAssignIp(&conn, QStringLiteral("127.0.1.50"), QStringLiteral("255.255.255.0"),
                                     QStringLiteral("127.0.1.254")));
    QByteArray message;
    QString source;
    QVERIFY(peer.datagram(&message, &source));
    QCOMPARE(source, QStringLiteral("127.0.1.100:20001"));
    // Longer than the 480 bytes of the other requests, but the device's present MAC and address
    // sit at the same offsets, 132 and 152.
    QCOMPARE(message.size(), 740);
    QCOMPARE(message.left(4), QByteArray::fromHex("ec030000"));
    QCOMPARE(message.mid(132, 18), QByteArray("00:1A:2B:3C:4D:5E\0", 18));
    QCOMPARE(message.mid(152, 11), QByteArray("127.0.1.11\0", 11));
    QCOMPARE(message.mid(368, 11), QByteArray("127.0.1.50\0", 11));
    QCOMPARE(message.mid(676, 14), QByteArray("255.255.255.0\0", 14));
    QCOMPARE(message.mid(708, 12), QByteArray("127.0.1.254\0", 12));
    // No new address: nothing is sent.
    QVERIFY(!searcher.RequestAssignIp(&conn, QString(), QString(), QString()));
    // The return value alone would not show that the network stayed quiet, so the peer listens for
    // another 300 ms.
    QVERIFY(!peer.datagram(&message, &source, 300));
}

// The last three columns are compared only when information is returned, so the rows with an error
// code leave them empty.
void tst_DorozeDevice::deviceInfo_data()
{
    QTest::addColumn<QByteArray>("configTxt");
    QTest::addColumn<QByteArray>("configCgi");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("macAddress");

    const QString right = QStringLiteral("secret");
    // The MAC is written without separators here, while the first row expects it back as
    // 00:1A:2B:3C:4D:5E.
    const QByteArray camera = "model=KD-C100\nmodel_type=IPCAM\ndevice_name=Gate\nipv4=127.0.1.11\nmac=001A2B3C4D5E\n"
                              "total_ch=1\ntotal_strm=1\nch1_strm1_uri=rtsp://127.0.1.11/s?a=1&b=2\n";
    QTest::newRow("config.txt") << camera << QByteArray() << right << 8080 << 0 << "Gate"
                                << "127.0.1.11"
                                << "00:1A:2B:3C:4D:5E";
    // Both pages exist, and the name "New" shows that config.cgi was the one used. Its text has no
    // MAC, and the expected MAC is empty: the connection's own does not fill the gap.
    QTest::newRow("ver=2 reads config.cgi")
        << QByteArray("ver=2\ndevice_name=Old\n") << QByteArray("ver=2\ndevice_name=New\nipv4=127.0.1.11\n") << right
        << 8080 << 0 << "New"
        << "127.0.1.11"
        << "";
    // That recorder family reports another address and MAC in its text: the connection's win.
    QTest::newRow("KeNVR") << QByteArray("model_type=KeNVR\nipv4=10.9.9.9\nmac=FFFFFFFFFFFF\n") << QByteArray() << right
                           << 8080 << 0 << ""
                           << "127.0.1.11"
                           << "00:11:22:33:44:55";
    QTest::newRow("wrong password") << camera << QByteArray() << QStringLiteral("wrong") << 8080 << 103 << ""
                                    << ""
                                    << "";
    // An empty body makes put() write no file, so the server has no such page.
    QTest::newRow("missing page") << QByteArray() << QByteArray() << right << 8080 << 102 << ""
                                  << ""
                                  << "";
    // The server still listens on 8080; only the searcher is sent to 8081.
    QTest::newRow("no listener") << camera << QByteArray() << right << 8081 << 102 << ""
                                 << ""
                                 << "";
}

void tst_DorozeDevice::deviceInfo()
{
    QFETCH(QByteArray, configTxt);
    QFETCH(QByteArray, configCgi);
    QFETCH(QString, password);
    QFETCH(int, port);
    QFETCH(int, errorCode);

    // A fresh directory for each row, so that no page or access log of an earlier row is left to
    // affect the result.
    QTemporaryDir web;
    QVERIFY(web.isValid());
    QDir(web.path()).mkpath(QStringLiteral("docroot/cgi-bin"));
    const auto put = [&web](const QString &name, const QByteArray &body) {
        if (body.isEmpty())
            return;
        QFile file(web.path() + QStringLiteral("/docroot/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body);
    };
    put(QStringLiteral("config.txt"), configTxt);
    put(QStringLiteral("cgi-bin/config.cgi"), configCgi);

    RURIDURE_REQUIRE_TOOLS("ip");
    QProcess lighttpd;
    // Merged so that the message of a failed start also holds what was written to standard error.
    lighttpd.setProcessChannelMode(QProcess::MergedChannels);
    lighttpd.start(QStringLiteral("ip"),
                   {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                    QStringLiteral("/bin/bash"), QStringLiteral(TEST_PEERS_DIR "/lighttpd-device.sh"), web.path(),
                    QStringLiteral("8080"), QStringLiteral("127.0.1.11")});
    bool listening = false;
    // A refused connection returns at once, hence the pause between attempts. At most 100 rounds
    // of 100 ms and 50 ms give the server about 15 seconds.
    for (int attempt = 0; attempt < 100 && !listening; ++attempt) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.1.11"), 8080);
        listening = probe.waitForConnected(100);
        if (!listening)
            QTest::qWait(50);
    }
    RURIDURE_REQUIRE(listening,
                     QStringLiteral("lighttpd did not start: ") + QString::fromLocal8Bit(lighttpd.readAll()));

    QDorozeDevice searcher;
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.1.11");
    conn.webPort = quint16(port);
    conn.loginId = QStringLiteral("admin");
    conn.loginPassword = password;
    // Differs from the MAC in the camera text, so the result shows which of the two was used.
    conn.macAddress = QStringLiteral("00:11:22:33:44:55");
    _RT_DEVICEINFO result;
    // The caller owns the returned object; the scoped pointer frees it on an early return too.
    QScopedPointer<QDeviceInfo> info(searcher.GetDeviceInfo(&conn, 3000, result));
    // Stopped ahead of the checks, because a failed check returns from the function and would skip
    // a later call.
    stopPeer(lighttpd);
    QCOMPARE(result.errorCode, errorCode);
    QCOMPARE(info.isNull(), errorCode != 0);
    if (info) {
        QTEST(info->deviceName, "deviceName");
        QTEST(info->address, "address");
        QTEST(info->macAddress, "macAddress");
        QCOMPARE(info->loginId, QStringLiteral("admin"));
        QFile log(web.path() + QStringLiteral("/access.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Checks both directions: config.cgi is requested in the row that provides it and is left
        // alone in the others.
        QCOMPARE(log.readAll().contains("/cgi-bin/config.cgi"), !configCgi.isEmpty());
    }
}

// A server that takes the connection and never answers: the caller's 2000 ms bound each request.
void tst_DorozeDevice::silentServerRespectsTimeout()
{
    QTcpServer silent;
    // No port is given, so the system picks a free one, which serverPort() supplies below. A
    // listening socket completes connections without any code here accepting them, so only the
    // answer is missing.
    QVERIFY(silent.listen(QHostAddress(QStringLiteral("127.0.1.100"))));
    QDorozeDevice searcher;
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.1.100");
    conn.webPort = silent.serverPort();
    _RT_DEVICEINFO result;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!searcher.GetDeviceInfo(&conn, 2000, result));
    QCOMPARE(result.errorCode, 102);
    // The limit holds for each request, so the total may exceed 2000 ms. A bound of 8000 ms allows
    // fewer than four full waits.
    QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));

    QVERIFY(!searcher.GetDeviceInfo(nullptr, 2000, result));
    QCOMPARE(result.errorCode, 100);
}

QTEST_GUILESS_MAIN(tst_DorozeDevice)
#include "tst_dorozedevice.moc"

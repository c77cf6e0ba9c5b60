// The SDK searcher against the tests' fake device SDK (FakeDeviceSdk.cpp), which answers from a
// script; the configuration text comes from a small web server of the test's own on 127.0.0.1.
#include "devfinder/DorozeSdkDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

void put32(QByteArray &bytes, int offset, uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}
void put16(QByteArray &bytes, int offset, uint16_t value)
{
    std::memcpy(bytes.data() + offset, &value, 2);
}
void putText(QByteArray &bytes, int offset, const QByteArray &text)
{
    std::memcpy(bytes.data() + offset, text.constData(), size_t(text.size()));
}
void putBytes(QByteArray &bytes, int offset, std::initializer_list<int> values)
{
    for (int value : values)
        bytes[offset++] = char(value);
}

// The device of the test's own web server, with the fake SDK's account.
_CONNECTION_INFO_T loopbackDevice()
{
    _CONNECTION_INFO_T conn;
    conn.address = QStringLiteral("127.0.0.1");
    conn.webPort = 9000;
    conn.loginId = QStringLiteral("admin");
    conn.loginPassword = QStringLiteral("pass");
    return conn;
}

// A 580-byte discovery answer of a camera at 127.0.1.11.
QByteArray discoveryAnswer(int byte228 = 0, int https = 0)
{
    QByteArray answer(580, '\0');
    answer[16] = 1; // a recorder
    putText(answer, 20, "2.1.0");
    putText(answer, 120, "KD-N800");
    putText(answer, 152, "Yard");
    answer[228] = char(byte228);
    putBytes(answer, 230, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e});
    putBytes(answer, 236, {127, 0, 1, 11});
    putBytes(answer, 252, {255, 255, 255, 0});
    putBytes(answer, 548, {127, 0, 1, 254});
    answer[565] = char(https);
    answer[566] = 3;
    put16(answer, 572, 554);
    put16(answer, 576, 8080);
    put16(answer, 578, 8443);
    return answer;
}

QByteArray packet(int size)
{
    QByteArray bytes(size, '\0');
    put32(bytes, 4, uint32_t(size - 36));
    return bytes;
}

QByteArray loginAnswer(uint32_t result, const QByteArray &text = "OK")
{
    QByteArray bytes = packet(96);
    putText(bytes, 36, text);
    put32(bytes, 80, result);
    return bytes;
}

// A device information answer with one IPv4 interface at 127.0.0.1.
QByteArray deviceAnswer(uint32_t typeBits, uint32_t interfaces, int httpPort)
{
    QByteArray bytes = packet(840);
    put32(bytes, 36, 7);
    putText(bytes, 40, "3.0.1");
    putText(bytes, 104, "second");
    putText(bytes, 136, "KD-S16");
    put32(bytes, 200, typeBits);
    putText(bytes, 272, "Lobby");
    put32(bytes, 316, interfaces);
    putBytes(bytes, 320 + 2, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e});
    putBytes(bytes, 320 + 8, {127, 0, 0, 1});
    put16(bytes, 648, uint16_t(httpPort));
    put16(bytes, 650, 8443);
    putBytes(bytes, 668, {169, 254, 1, 2});
    put32(bytes, 816, 16);
    return bytes;
}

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
    QMutex lock; // guards records: reports come on the fake's thread
    QList<_DEVICE_INFO_T> records;
};

// Answers every request with 200 and `body`, on this thread's event loop; while `hold` is set it
// answers none and counts them.
class ConfigServer : public QTcpServer
{
public:
    QByteArray body;
    bool hold = false;
    int held = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            if (hold) {
                ++held;
                return;
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
};

} // namespace

class tst_SdkSearcher : public QObject
{
    Q_OBJECT
public:
    // Where a read is stopped.
    enum Wait { LoginAnswer, ReadLock, ConfigText };

private slots:
    void initTestCase();
    void init();
    void discovery();
    void deviceInfo_data();
    void deviceInfo();
    void stopEndsTheRead_data();
    void stopEndsTheRead();
    void withoutSdk();

private:
    void script(const QStringList &lines);
    QStringList log() const;
    QTemporaryDir m_dir;
    ConfigServer m_web;
};

void tst_SdkSearcher::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_web.listen(QHostAddress::LocalHost));
    qputenv("DEVFINDER_FAKE_SDK_SCRIPT", QFile::encodeName(m_dir.filePath(QStringLiteral("script"))));
    qputenv("DEVFINDER_FAKE_SDK_LOG", QFile::encodeName(m_dir.filePath(QStringLiteral("log"))));
}

void tst_SdkSearcher::init()
{
    QFile::remove(m_dir.filePath(QStringLiteral("log")));
    script({});
}

void tst_SdkSearcher::script(const QStringList &lines)
{
    QFile file(m_dir.filePath(QStringLiteral("script")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
}

QStringList tst_SdkSearcher::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every answer is reported, a repeated one with status 2; an answer whose byte 228 is negative
// as a signed byte is ignored.
void tst_SdkSearcher::discovery()
{
    const QString answer = QString::fromLatin1(discoveryAnswer().toHex());
    script({QStringLiteral("134217728 answer ") + answer,
            QStringLiteral("134217728 answer ") + QString::fromLatin1(discoveryAnswer(0x80).toHex()),
            QStringLiteral("134217728 answer ") + answer});
    Collector collector;
    QDorozeSdkDevice searcher(nullptr, QStringLiteral(FAKE_SDK_PATH));
    QVERIFY(searcher.isLoaded());
    searcher.SetCallback(&collector);
    QVERIFY(searcher.StartDiscovery(false, QString(), QString(), 0x0D5A5AA1));
    QTRY_COMPARE(collector.count(), 2);
    QTest::qWait(200);
    QList<_DEVICE_INFO_T> records = collector.take();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).status, uint8_t(1));
    QCOMPARE(records.at(1).status, uint8_t(2));
    const _DEVICE_INFO_T &record = records.at(0);
    QCOMPARE(DevFinderRecords::FieldText(record.macAddress), QByteArray("00:1A:2B:3C:4D:5E"));
    QCOMPARE(DevFinderRecords::FieldText(record.ipAddress), QByteArray("127.0.1.11"));
    QCOMPARE(DevFinderRecords::FieldText(record.zeroConfAddress), QByteArray("127.0.1.11"));
    QCOMPARE(DevFinderRecords::FieldText(record.netmask), QByteArray("255.255.255.0"));
    QCOMPARE(DevFinderRecords::FieldText(record.gateway), QByteArray("127.0.1.254"));
    QCOMPARE(DevFinderRecords::FieldText(record.deviceName), QByteArray("Yard"));
    QCOMPARE(DevFinderRecords::FieldText(record.modelName), QByteArray("KD-N800"));
    QCOMPARE(DevFinderRecords::FieldText(record.firmwareVersion), QByteArray("2.1.0"));
    QCOMPARE(record.rtspPort, uint16_t(554));
    QCOMPARE(record.webPort, uint16_t(8080));
    QCOMPARE(record.sslPort, uint16_t(8443));
    QCOMPARE(record.webMode, uint16_t(2));
    QCOMPARE(record.enableSsl, uint8_t(0));
    QCOMPARE(record.spare, uint8_t(1));
    QCOMPARE(record.vendor, uint8_t(2));
    QCOMPARE(record.deviceType, uint8_t(1));
    QVERIFY(log().join(QLatin1Char('\n')).contains(QStringLiteral("134217728  224025249")));

    // Forgotten by a reset: the same device is new again.
    script({QStringLiteral("134217728 answer ") + QString::fromLatin1(discoveryAnswer(0, 1).toHex())});
    QVERIFY(searcher.StartDiscovery(true, QString(), QString(), 0x0D5A5AA1));
    QTRY_COMPARE(collector.count(), 1);
    records = collector.take();
    QCOMPARE(records.at(0).status, uint8_t(1));
    QCOMPARE(records.at(0).enableSsl, uint8_t(1));
    QCOMPARE(records.at(0).webMode, uint16_t(1));
    searcher.RemoveCallback(&collector);
}

void tst_SdkSearcher::deviceInfo_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<bool>("satelliteAsked");

    const int port = m_web.serverPort();
    const auto line = [](int command, const QByteArray &bytes) {
        return QStringLiteral("%1 answer %2").arg(command).arg(QString::fromLatin1(bytes.toHex()));
    };
    const QString media = line(3, packet(36));
    const QString login = line(1, loginAnswer(0));
    QTest::newRow("read") << QStringList {login, line(2, deviceAnswer(0x1, 1, port)), media} << 3000 << 0 << false;
    QTest::newRow("satellite unit") << QStringList {
        login, line(2, deviceAnswer(0x80, 1, port)), media, line(5, [] {
            QByteArray state = packet(52);
            put32(state, 48, 4);
            return state;
        }())} << 3000 << 0 << true;
    QTest::newRow("login refused") << QStringList {line(1, loginAnswer(5))} << 3000 << 103 << false;
    QTest::newRow("login text empty") << QStringList {line(1, loginAnswer(0, ""))} << 3000 << 103 << false;
    // The caller's time limit bounds the wait for a login that never comes.
    QTest::newRow("no login answer") << QStringList {} << 300 << 102 << false;
    QTest::newRow("failed login answer") << QStringList {QStringLiteral("1 fail")} << 300 << 102 << false;
    QTest::newRow("nine interfaces") << QStringList {login, line(2, deviceAnswer(0x1, 9, port)), media} << 3000 << 109
                                     << false;
    // The header claims the whole body, but only 400 bytes arrive: the SDK waits for the rest and
    // hands on nothing, and the read ends on its time limit.
    QTest::newRow("length claims more") << QStringList {login, line(2, deviceAnswer(0x1, 1, port).left(400)), media}
                                        << 300 << 109 << false;
    // A whole packet whose body ends before the fields: nothing is read past its 400 bytes.
    QByteArray cut = deviceAnswer(0x1, 1, port).left(400);
    put32(cut, 4, 400 - 36);
    QTest::newRow("body cut short") << QStringList {login, line(2, cut), media} << 3000 << 109 << false;
    QTest::newRow("no media answer") << QStringList {login, line(2, deviceAnswer(0x1, 1, port))} << 300 << 109 << false;
}

void tst_SdkSearcher::deviceInfo()
{
    QFETCH(QStringList, lines);
    QFETCH(int, timeout);
    QFETCH(int, errorCode);
    QFETCH(bool, satelliteAsked);
    script(lines);
    m_web.body = "ver=1\nauth_web=1|auth_api=2\n";

    QDorozeSdkDevice searcher(nullptr, QStringLiteral(FAKE_SDK_PATH));
    QVERIFY(searcher.StartDiscovery(false, QString(), QString(), 0x0D5A5AA1));
    _CONNECTION_INFO_T conn = loopbackDevice();
    _RT_DEVICEINFO result;
    QScopedPointer<QDeviceInfo> info(searcher.GetDeviceInfo(&conn, ulong(timeout), result));
    QCOMPARE(result.errorCode, errorCode);
    QCOMPARE(info.isNull(), errorCode != 0);

    const QStringList calls = log();
    const int created = int(calls.filter(QRegularExpression(QStringLiteral("^CREATE "))).size());
    const int deleted = int(calls.filter(QRegularExpression(QStringLiteral("^DELETE "))).size());
    QCOMPARE(deleted, created - 1); // every device of a read; the discovery device stays
    QCOMPARE(calls.filter(QRegularExpression(QStringLiteral("^REQUEST \\d+ 5 "))).size(), satelliteAsked ? 1 : 0);
    const QStringList logins = calls.filter(QRegularExpression(QStringLiteral("^REQUEST \\d+ 1 ")));
    QCOMPARE(logins.size(), 1);
    // The login payload: 1, the login id at 4, the password at 36, the OEM code at 68.
    const QByteArray payload = QByteArray::fromHex(logins.at(0).section(QLatin1Char(' '), 3, 3).toLatin1());
    QCOMPARE(payload.size(), 96);
    QCOMPARE(payload.mid(0, 4), QByteArray::fromHex("01000000"));
    QCOMPARE(payload.mid(4, 6), QByteArray("admin\0", 6));
    QCOMPARE(payload.mid(36, 5), QByteArray("pass\0", 5));
    QCOMPARE(payload.mid(68, 4), QByteArray::fromHex("a15a5a0d"));

    if (!info)
        return;
    QCOMPARE(info->vendor, DEVICE_VENDOR_SDK);
    QCOMPARE(info->address, QStringLiteral("127.0.0.1"));
    QCOMPARE(info->macAddress, QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(info->macText, QStringLiteral("001A2B3C4D5E"));
    QCOMPARE(info->zeroConfAddress, QStringLiteral("169.254.1.2"));
    QCOMPARE(info->deviceName, QStringLiteral("Lobby"));
    QCOMPARE(info->modelName, QStringLiteral("KD-S16"));
    QCOMPARE(info->firmwareVersion, QStringLiteral("3.0.1"));
    QCOMPARE(info->version, 7);
    QCOMPARE(info->maxChannel, 16);
    QCOMPARE(info->streamPort, uint16_t(9000));
    QCOMPARE(info->webAuthMode, 1);
    QCOMPARE(info->apiAuthMode, 2);
    QCOMPARE(info->modelType, satelliteAsked ? DISCOVERY_DEV_SATELLITE : DISCOVERY_DEV_CAMERA);
    QCOMPARE(info->maxMonitor, satelliteAsked ? 4 : 0);
    // The caller's record takes the ports the device reported.
    QCOMPARE(conn.webPort, m_web.serverPort());
    QCOMPARE(conn.sslPort, uint16_t(8443));
}

void tst_SdkSearcher::stopEndsTheRead_data()
{
    QTest::addColumn<int>("wait");
    QTest::newRow("login answer") << int(LoginAnswer);
    QTest::newRow("read lock held by another read") << int(ReadLock);
    QTest::newRow("configuration text held") << int(ConfigText);
}

// A read whose caller must end (the Devices page's poller, when the page goes) is stopped at each
// of its waits: it ends at once as unanswered, where each wait ran out its own time, and a read
// stopped before its turn behind another never logs in.
void tst_SdkSearcher::stopEndsTheRead()
{
    QFETCH(int, wait);
    const auto line = [](int command, const QByteArray &bytes) {
        return QStringLiteral("%1 answer %2").arg(command).arg(QString::fromLatin1(bytes.toHex()));
    };
    if (wait == ConfigText)
        script({line(1, loginAnswer(0)), line(2, deviceAnswer(0x1, 1, m_web.serverPort())), line(3, packet(36))});
    m_web.body = "ver=1\nauth_web=1|auth_api=2\n";
    m_web.hold = wait == ConfigText;
    m_web.held = 0;
    const auto restore = qScopeGuard([this] { m_web.hold = false; });

    QDorozeSdkDevice searcher(nullptr, QStringLiteral(FAKE_SDK_PATH));
    QVERIFY(searcher.StartDiscovery(false, QString(), QString(), 0x0D5A5AA1));
    const auto logins = [this] { return log().filter(QRegularExpression(QStringLiteral("^REQUEST \\d+ 1 "))).size(); };

    // Another read, never stopped, whose login is not answered for 4 s: it holds the read lock.
    _CONNECTION_INFO_T otherConn = loopbackDevice();
    _RT_DEVICEINFO otherResult;
    std::unique_ptr<QThread> other;
    if (wait == ReadLock) {
        other.reset(QThread::create([&] { delete searcher.GetDeviceInfo(&otherConn, 4000, otherResult); }));
        other->start();
    }
    const auto joinOther = qScopeGuard([&] {
        if (other)
            other->wait();
    });
    if (wait == ReadLock)
        QTRY_COMPARE(logins(), 1);
    const auto created = [this] { return log().filter(QRegularExpression(QStringLiteral("^CREATE "))).size(); };
    const int before = created();

    _CONNECTION_INFO_T conn = loopbackDevice();
    _RT_DEVICEINFO result;
    std::atomic<bool> stop {false};
    std::unique_ptr<QThread> reader(
        QThread::create([&] { delete searcher.GetDeviceInfo(&conn, 10000, result, &stop); }));
    reader->start();
    // A failed step leaves no read running over this frame's records.
    const auto join = qScopeGuard([&] {
        stop = true;
        reader->wait();
        if (other)
            other->wait();
    });
    switch (wait) {
    case LoginAnswer:
        QTRY_COMPARE(logins(), 1);
        break;
    case ReadLock:
        QTRY_COMPARE(created(), before + 1);
        break;
    case ConfigText:
        QTRY_COMPARE(m_web.held, 1);
        break;
    }
    QElapsedTimer clock;
    clock.start();
    stop = true;
    if (wait == ReadLock) {
        // The stopped read ends while the other still holds the lock, and never logs in.
        QTRY_VERIFY_WITH_TIMEOUT(reader->isFinished() || other->isFinished(), 20000);
        QVERIFY2(!other->isFinished(), "the stopped read waited for the other to end");
        QCOMPARE(logins(), 1);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(reader->isFinished(), 20000);
        // The wait's own time is 10 s; a stop is looked at every few tens of ms.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }
    QVERIFY(reader->wait());
    QCOMPARE(result.errorCode, 102);
}

void tst_SdkSearcher::withoutSdk()
{
    QDorozeSdkDevice searcher(nullptr, m_dir.filePath(QStringLiteral("libnothing.so")));
    QVERIFY(!searcher.isLoaded());
    QVERIFY(!searcher.StartDiscovery(false, QString(), QString(), 0));
    _CONNECTION_INFO_T conn;
    _RT_DEVICEINFO result;
    QVERIFY(!searcher.GetDeviceInfo(&conn, 1000, result));
    QCOMPARE(result.errorCode, 109);
    QVERIFY(!searcher.RequestMaintenance(1, &conn));
    QVERIFY(!searcher.RequestAssignIp(&conn, QStringLiteral("1.2.3.4"), QString(), QString()));
}

QTEST_GUILESS_MAIN(tst_SdkSearcher)
#include "tst_sdksearcher.moc"

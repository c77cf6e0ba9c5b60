// The camera-assignment client against tests/peers/doroze_device.py in decoder mode, which reads
// the packets with its own copy of the wire tables and logs every one.
#include "NVCamAssign.h"

#include "DevicePeer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

#include <mutex>
#include <thread>

namespace {

// The codes a client reported, with the thread each came on.
struct Codes
{
    mutable std::mutex lock;
    std::vector<int> codes;
    std::vector<std::thread::id> threads;

    NVCamAssign::Callback callback()
    {
        return [this](CAM_ASSIGN_RESPONSE_CODE code, void *) {
            std::lock_guard<std::mutex> guard(lock);
            codes.push_back(code);
            threads.push_back(std::this_thread::get_id());
        };
    }
    std::vector<int> all() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return codes;
    }
    int last() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return codes.empty() ? -1 : codes.back();
    }
    std::thread::id threadOf(size_t i) const
    {
        std::lock_guard<std::mutex> guard(lock);
        return i < threads.size() ? threads[i] : std::thread::id();
    }
    void clear()
    {
        std::lock_guard<std::mutex> guard(lock);
        codes.clear();
        threads.clear();
    }
};

bool startDecoder(DevicePeer &device, const QStringList &extra = {})
{
    QString error;
    if (!device.start(QStringList {QStringLiteral("--decoder")} + extra, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

bool isRegistration(const QJsonObject &r)
{
    return r.value("dir").toString() == "in" && r.value("words").toArray().at(0).toInt() == 0x20001;
}
bool isLogin(const QJsonObject &r)
{
    return r.value("dir").toString() == "in" && r.value("words").toArray().at(0).toInt() == 1;
}
bool isOpen(const QJsonObject &r)
{
    return r.value("event").toString() == "open";
}

quint32 wordAt(const QByteArray &bytes, int offset)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + offset);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The packet as it went on the wire: connect header (when logged), header words, payload.
QByteArray wireBytes(const QJsonObject &r)
{
    QByteArray bytes = QByteArray::fromHex(r.value("connect_header_hex").toString().toLatin1());
    for (const QJsonValue &word : r.value("words").toArray()) {
        const quint32 w = quint32(word.toDouble());
        for (int i = 0; i < 4; ++i)
            bytes.append(char(w >> (8 * i)));
    }
    return bytes + QByteArray::fromHex(r.value("payload_hex").toString().toLatin1());
}

// Every byte zero but those listed (offset -> 32-bit word, or offset -> text).
void verifyOnlyListed(const QByteArray &bytes, const QMap<int, quint32> &words, const QMap<int, QByteArray> &texts)
{
    QByteArray expected(bytes.size(), '\0');
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        for (int i = 0; i < 4; ++i)
            expected[it.key() + i] = char(it.value() >> (8 * i));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        expected.replace(it.key(), it.value().size(), it.value());
    QCOMPARE(bytes.toHex(), expected.toHex());
}

const char *kLoopback = "127.0.0.1";
std::vector<apiCameraReg_> oneReset(uint32_t channel)
{
    return {apiCameraReg_::channelReset(channel)};
}

} // namespace

class tst_CamAssign : public QObject
{
    Q_OBJECT

private slots:
    // A whole exchange: the bytes of both packets, the codes in order and on which thread, the
    // decoder's close (3), and a second exchange on a new connection with the next sequence.
    void exchange()
    {
        DevicePeer device;
        QVERIFY(startDecoder(device));
        Codes codes;
        NVCamAssign client(codes.callback());
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(2));
        QCOMPARE(codes.all().at(0), 1);
        QCOMPARE(codes.threadOf(0), std::this_thread::get_id());
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 10, 15000);
        QCOMPARE(codes.all(), (std::vector<int> {1, 2, 5, 6, 9, 10}));
        QVERIFY(codes.threadOf(1) != std::this_thread::get_id());
        QCOMPARE(client.GetSequenceID(), 1u);
        QVERIFY(!client.GetSessionID().empty());

        // The device logs through a writer thread of its own: a record may come after its answer.
        QVERIFY(device.waitFor(isLogin));
        QVERIFY(device.waitFor(isRegistration));
        const QList<QJsonObject> logins = device.select(isLogin);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().value("bytes").toInt(), 208);
        verifyOnlyListed(wireBytes(logins.first()),
                         {{0, 0xA53F0000u}, {76, 1}, {80, 96}, {84, 0}, {88, 4}, {100, 96}, {112, 1}},
                         {{116, "admin"}, {148, "secret"}});
        const QList<QJsonObject> registrations = device.select(isRegistration);
        QCOMPARE(registrations.size(), 1);
        const QByteArray reg = wireBytes(registrations.first());
        QCOMPARE(reg.size(), 2812);
        verifyOnlyListed(
            reg, {{0, 0x00020001u}, {4, 2776}, {8, 0}, {12, 4}, {24, 2776}, {36, 1}, {40, 1}, {76, 2}, {84, 2}}, {});

        QVERIFY(device.command(QStringLiteral("CLOSE")));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 3, 15000);

        codes.clear();
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 10, 15000);
        QVERIFY(device.waitFor(isRegistration, 2));
        QCOMPARE(device.select(isOpen).size(), 2);
        const QList<QJsonObject> second = device.select(isRegistration);
        QCOMPARE(second.size(), 2);
        QCOMPARE(wordAt(wireBytes(second.last()), 36), 2u);
        QCOMPARE(second.last().value("conn").toInt(), 2);
    }

    // A decoder that does not answer the registration: a second request is refused at once on the
    // caller's thread, and the exchange under way still ends with its own code.
    void busy()
    {
        DevicePeer device;
        QVERIFY(startDecoder(device));
        Codes codes;
        NVCamAssign client(codes.callback());
        QVERIFY(device.command(QStringLiteral("SILENCE")));
        QVERIFY(device.command(QStringLiteral("LOGINANSWER 0 S-7")));
        QVERIFY(device.command(QStringLiteral("RESUME")));
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(1));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 10, 15000);
        QCOMPARE(client.GetSessionID(), std::string("S-7"));

        codes.clear();
        // The device answers the login but holds the registration's answer back.
        QVERIFY(device.command(QStringLiteral("HOLD")));
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(1));
        QVERIFY(device.waitFor(isRegistration, 2));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 9, 15000);
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(3));
        QCOMPARE(codes.last(), 13);
        QCOMPARE(codes.threadOf(codes.all().size() - 1), std::this_thread::get_id());
        QVERIFY(device.command(QStringLiteral("RESUME")));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 10, 15000);
        QCOMPARE(device.select(isRegistration).size(), 2);
    }

    // A refused login or one without a session id: 8, and no registration is sent.
    void loginRefused_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("result 1") << QStringLiteral("LOGINANSWER 1 S-1");
        QTest::newRow("empty session id") << QStringLiteral("LOGINANSWER 0 none");
    }
    void loginRefused()
    {
        QFETCH(QString, answer);
        DevicePeer device;
        QVERIFY(startDecoder(device));
        QVERIFY(device.command(answer));
        Codes codes;
        NVCamAssign client(codes.callback());
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 8, 15000);
        QCOMPARE(codes.all(), (std::vector<int> {1, 2, 5, 8}));
        // The connection stays open; the decoder's close ends it.
        QVERIFY(device.command(QStringLiteral("CLOSE")));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 3, 15000);
        QCOMPARE(device.select(isRegistration).size(), 0);
    }

    // How answers are framed: in pieces, several in one write, lengths other than 40.
    void framing_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<std::vector<int>>("tail");
        QTest::newRow("login answer in pieces") << QStringList {"SPLIT 7"} << std::vector<int> {6, 9, 10};
        QTest::newRow("foreign sequence, then ours")
            << QStringList {"REGANSWER 0:40:5,1:40:0"} << std::vector<int> {6, 9, 11};
        QTest::newRow("two answers in one write, in order")
            << QStringList {"REGANSWER 1:40:0,0:40:0"} << std::vector<int> {6, 9, 11, 10};
        QTest::newRow("an answer of 48 leaves the next readable")
            << QStringList {"REGANSWER 1:48:0,0:40:0"} << std::vector<int> {6, 9, 11, 10};
        QTest::newRow("an answer under 8 bytes gives no code")
            << QStringList {"REGANSWER 0:4:0,1:40:0"} << std::vector<int> {6, 9, 11};
    }
    void framing()
    {
        QFETCH(QStringList, commands);
        QFETCH(std::vector<int>, tail);
        DevicePeer device;
        QVERIFY(startDecoder(device));
        for (const QString &command : commands)
            QVERIFY(device.command(command));
        Codes codes;
        NVCamAssign client(codes.callback());
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.all().size(), size_t(3 + tail.size()), 15000);
        std::vector<int> expected {1, 2, 5};
        expected.insert(expected.end(), tail.begin(), tail.end());
        QTRY_COMPARE_WITH_TIMEOUT(codes.all(), expected, 15000);
    }

    // The registration's size without cameras, and credentials at and over their 32-byte fields.
    void payloads()
    {
        const QByteArray id32 = "abcdefghijklmnopqrstuvwxyz012345";
        const QByteArray pw32 = "pw-32-characters-long-0123456789";
        DevicePeer device;
        QVERIFY(startDecoder(device,
                             {"--login-id", QString::fromLatin1(id32), "--login-password", QString::fromLatin1(pw32)}));
        Codes codes;
        NVCamAssign client(codes.callback());
        client.reqAssignCam(kLoopback, device.port(), id32.constData(), pw32.constData(), {});
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 10, 15000);
        const auto isPlainVerdict = [](const QJsonObject &r) { return r.value("verdict").toString() == "plain"; };
        // The device logs through a writer thread of its own: its verdict may come after its answer.
        QVERIFY(device.waitFor(isPlainVerdict));
        QVERIFY(device.waitFor(isRegistration));
        const QList<QJsonObject> verdicts = device.select(isPlainVerdict);
        QCOMPARE(verdicts.size(), 1);
        QVERIFY(verdicts.first().value("ok").toBool());
        const QJsonObject reg = device.select(isRegistration).value(0);
        QCOMPARE(reg.value("words").toArray().at(1).toInt(), 40);
        QCOMPARE(wordAt(wireBytes(reg), 40), 0u);

        // One byte over the field: refused here, nothing connects.
        codes.clear();
        client.reqAssignCam(kLoopback, device.port(), (id32 + "x").constData(), "secret", oneReset(0));
        QCOMPARE(codes.all(), std::vector<int> {8});
        client.reqAssignCam(kLoopback, device.port(), "admin", (pw32 + "x").constData(), oneReset(0));
        QCOMPARE(codes.all(), (std::vector<int> {8, 8}));
        QTest::qWait(0);
        QCOMPARE(device.select(isOpen).size(), 1);
    }

    // Ports use their low 16 bits; a port nobody listens on fails the connect; a host name or other
    // text reports 4 at once and connects nowhere.
    void addresses()
    {
        DevicePeer device;
        QVERIFY(startDecoder(device));
        Codes codes;
        NVCamAssign client(codes.callback());
        client.reqAssignCam(kLoopback, 65536 + device.port(), "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 10, 15000);

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const int deadPort = closed.serverPort();
        closed.close();
        codes.clear();
        client.reqAssignCam(kLoopback, deadPort, "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.all(), (std::vector<int> {1, 4}), 15000);

        codes.clear();
        client.reqAssignCam("decoder.local", device.port(), "admin", "secret", oneReset(0));
        QCOMPARE(codes.all(), std::vector<int> {4});
        QCOMPARE(codes.threadOf(0), std::this_thread::get_id());
        client.reqAssignCam("::1", 0, "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.all(), (std::vector<int> {4, 1, 4}), 15000);
        QVERIFY(device.waitFor(isOpen));
        QCOMPARE(device.select(isOpen).size(), 1);
    }

    // A decoder that never answers: the awaited answer times out with 3 and the client takes the
    // next request.
    void timeouts()
    {
        DevicePeer device;
        QVERIFY(startDecoder(device));
        QVERIFY(device.command(QStringLiteral("SILENCE")));
        Codes codes;
        NVCamAssign client(codes.callback());
        client.SetTimeouts(std::chrono::milliseconds(5000), std::chrono::milliseconds(300));
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.all(), (std::vector<int> {1, 2, 5, 3}), 15000);
        QVERIFY(device.command(QStringLiteral("RESUME")));
        client.reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 10, 15000);
    }

    // Destroyed while the decoder holds its answer back: the destructor returns and nothing is
    // called after it.
    void destroyedMidExchange()
    {
        DevicePeer device;
        QVERIFY(startDecoder(device));
        auto codes = std::make_shared<Codes>();
        auto client = std::make_unique<NVCamAssign>(codes->callback());
        QVERIFY(device.command(QStringLiteral("SILENCE")));
        client->reqAssignCam(kLoopback, device.port(), "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes->last(), 5, 15000);
        client.reset();
        const size_t reported = codes->all().size();
        QVERIFY(device.command(QStringLiteral("RESUME")));
        QVERIFY(device.command(QStringLiteral("CLOSE")));
        QVERIFY(device.waitFor([](const QJsonObject &r) { return r.value("event").toString() == "close"; }));
        QCOMPARE(codes->all().size(), reported);
    }

    // Two threads asking at once: every request gets an answer code, each accepted exchange ends,
    // and the client stays usable.
    void twoThreads()
    {
        DevicePeer device;
        QVERIFY(startDecoder(device));
        Codes codes;
        NVCamAssign client(codes.callback());
        const int port = device.port();
        auto hammer = [&] {
            for (int i = 0; i < 50; ++i)
                client.reqAssignCam(kLoopback, port, "admin", "secret", oneReset(uint32_t(i)));
        };
        std::thread a(hammer);
        std::thread b(hammer);
        a.join();
        b.join();
        const auto settled = [&] {
            const int last = codes.last();
            return last == 10 || last == 3;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 15000);
        codes.clear();
        client.reqAssignCam(kLoopback, port, "admin", "secret", oneReset(0));
        QTRY_COMPARE_WITH_TIMEOUT(codes.last(), 10, 15000);
    }
};

QTEST_GUILESS_MAIN(tst_CamAssign)
#include "tst_camassign.moc"

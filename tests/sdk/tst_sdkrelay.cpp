// A relay device through the SDK handle: tests/peers/zovero_service.py answers each look-up with
// the loopback port of tests/peers/doroze_device.py. The device is created with the relay
// settings and no ADDRESS; the look-up request on the wire, the login and the session it brings,
// live frames that decode, export frames, one look-up per device connection, and a refused
// look-up that ends at once with no device connection.
#include "DevicePeer.h"
#include "NVSDK.h"
#include "SdkCollector.h"
#include "TestRequire.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An answer's command is the request's command with the top bit set: login request 1 comes back as
// 0x80000001, and request 4096 (0x1000) as 0x80001000.
constexpr uint32_t kLoginAnswer = 0x80000001u;
constexpr uint32_t kLiveFrame = 0x80001000u;

// The 96 bytes start zeroed, so both texts end in a null without writing one. The name and
// password must match the LOGIN_ID and LOGIN_PW given in start().
char *loginPayload()
{
    char *payload = new char[96]();
    payload[0] = 1;
    memcpy(payload + 4, "admin", 5);
    memcpy(payload + 36, "pw-7", 4);
    return payload;
}

bool isInWith(const QJsonObject &r, uint32_t command)
{
    return isIn(r) && commandOf(r) == command;
}
bool isRequest(const QJsonObject &r)
{
    return isEvent(r, "request");
}
bool isOpen(const QJsonObject &r)
{
    return isEvent(r, "open");
}
QString sessionOfHeader(const QJsonObject &r)
{
    const QByteArray header = QByteArray::fromHex(r.value("connect_header_hex").toString().toLatin1());
    // constData() is read as a C string from byte 4 on, so the text stops at the first null and
    // padding after the session id drops out.
    return QString::fromLatin1(header.mid(4).constData());
}
uint32_t channelOf(const SdkResponse &frame)
{
    // The first 36 skips to the payload and the second is the field's offset inside it. Nothing
    // checks the length, so the frame must hold at least 76 bytes.
    return doroze::readU32(reinterpret_cast<const uint8_t *>(frame.data.constData()) + 36 + 36);
}
QByteArray accessUnitOf(const SdkResponse &frame)
{
    const auto *payload = reinterpret_cast<const uint8_t *>(frame.data.constData()) + 36;
    // The video starts 124 bytes into the payload, at byte 160 of the frame, and its length is
    // read from payload offset 104. mid() stops at the end of the data if that length is larger.
    return frame.data.mid(36 + 124, int(doroze::readU32(payload + 104)));
}

} // namespace

// Each test calls start(), sends commands through the SDK handle and then compares two views: what
// the callbacks put in m_collector, and what the two peer scripts recorded on the wire.
class tst_SdkRelay : public QObject
{
    Q_OBJECT

private:
    DevicePeer m_device;
    DevicePeer m_service {QStringLiteral("zovero_service.py")};
    std::unique_ptr<clsNVSDK> m_sdk;
    SdkCollector m_collector;

    // Returns the SDK's device id, or -1 when a peer does not start or refuses the answer mode.
    // The device peer starts first because the service needs its port on the command line.
    int start(const QStringList &deviceOptions, const QString &answer = QStringLiteral("normal"))
    {
        QString error;
        if (!m_device.start(deviceOptions, &error)
            || !m_service.start({"--device-port", QString::number(m_device.port())}, &error)) {
            qWarning("%s", qPrintable(error));
            return -1;
        }
        // The answer mode is set before the SDK exists, so even the first look-up gets it.
        if (!m_service.command(QStringLiteral("ANSWER ") + answer))
            return -1;
        m_sdk.reset(new clsNVSDK(0));
        const int id = m_sdk->CreateDevice({{"SOCKET_TYPE", "8"},
                                            {"ZOVERO_ADDRESS", "127.0.0.1"},
                                            {"ZOVERO_PORT", std::to_string(m_service.port())},
                                            {"ZOVERO_ID", "dvr-0042"},
                                            {"LOGIN_ID", "admin"},
                                            {"LOGIN_PW", "pw-7"}});
        // The callbacks capture this and write to m_collector, so they are registered before a
        // test sends its first request.
        m_sdk->SetResponseFunction(
            id, [this](_KeyToValues &list, void *data) { m_collector.add(list, data); }, nullptr);
        m_sdk->SetConnectNotify(id, [this](_KeyToValues &list) { m_collector.connected(list); });
        m_sdk->SetDisconnectNotify(id, [this](_KeyToValues &list) { m_collector.disconnected(list); });
        return id;
    }

private slots:
    void initTestCase()
    {
        RURIDURE_REQUIRE_TOOLS(QStringLiteral("ffmpeg"));
        RURIDURE_REQUIRE(QFile::exists(QStringLiteral(DOROZE_CLIP)),
                         QStringLiteral("the test clip " DOROZE_CLIP " is missing (ffmpeg makes it)"));
    }

    void cleanup()
    {
        // Runs after each test, failed ones too. The SDK goes first because its callbacks use
        // m_collector, which is cleared last.
        m_sdk.reset();
        m_device.stop();
        m_service.stop();
        m_collector.clear();
    }

    // The look-up request as the service reads it, then the probe and the login at the answered
    // port; the session id reaches the event connection, whose keep-alive carries it. Live frames
    // decode, export frames arrive, and each device connection had its own look-up.
    void loginLiveAndExport()
    {
        const int id = start({"--session", "S-2", "--login-password", "pw-7", "--clip", DOROZE_CLIP, "--live-fps", "0",
                              "--live-frames", "30"});
        QVERIFY(id >= 0);
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "1"}, {"USE_SSL", "FALSE"}}, loginPayload(), nullptr));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(kLoginAnswer).empty(); }));
        QCOMPARE(m_collector.withCommand(kLoginAnswer).front().value("RESULT"), std::string("SUCCESSED"));
        QVERIFY(m_service.waitFor(isRequest));
        const QJsonObject lookUp = m_service.select(isRequest).front();
        QCOMPARE(lookUp.value("header").toString(), QStringLiteral("f16a04001100"));
        // The ID's 8 characters and 9 zero bytes make 17; with the 6 header bytes and the 4073
        // counted below, the request comes to 4096 bytes.
        QCOMPARE(QByteArray::fromHex(lookUp.value("payload").toString().toLatin1()),
                 QByteArray("dvr-0042", 8) + QByteArray(9, '\0'));
        QCOMPARE(lookUp.value("rest_length").toInt(), 4073);
        QCOMPARE(lookUp.value("rest").toString(), QString());
        // The probe and the login both travel as command 1, hence the count of 2; the size check
        // below looks at the first record.
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isInWith(r, 1); }, 2));
        QCOMPARE(m_device.select([](const QJsonObject &r) { return isInWith(r, 1); }).front().value("bytes").toInt(),
                 208);
        QVERIFY(m_device.waitFor([](const QJsonObject &r) {
            return isInWith(r, 4) && r.contains("connect_header_hex") && sessionOfHeader(r) == QLatin1String("S-2");
        }));

        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "4096"}}, frameRequest(0, {1}), nullptr));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(kLiveFrame).size() >= 30; }));
        QByteArray channel1;
        for (const SdkResponse &frame : m_collector.withCommand(kLiveFrame)) {
            // Only one channel of the live connection is joined, in the collector's order, since
            // access units of different streams mixed together would not decode.
            if (channelOf(frame) == 1 && frame.value("SOCKET_TYPE") == "1")
                channel1 += accessUnitOf(frame);
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("channel1.h264"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(channel1);
        // Closing flushes the buffered bytes, so ffmpeg reads the whole file.
        out.close();
        QProcess decode;
        decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "null", "-"});
        QVERIFY(decode.waitForFinished(60000));
        QCOMPARE(decode.exitCode(), 0);
        // ffmpeg can report damaged pictures and still exit with 0, so its error output must be
        // empty as well.
        QCOMPARE(decode.readAllStandardError(), QByteArray());

        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "4096"}, {"SUB_COMMAND", "2"}}, frameRequest(0, {2}), nullptr));
        QVERIFY(SdkCollector::waitUntil([&] {
            for (const SdkResponse &frame : m_collector.withCommand(kLiveFrame)) {
                // Export frames arrive under the same command as live ones; SOCKET_TYPE "4" tells
                // them from the live "1".
                if (frame.value("SOCKET_TYPE") == "4")
                    return true;
            }
            return false;
        }));
        // Login, event, live and export: one look-up each.
        QVERIFY(m_device.waitFor(isOpen, 4));
        QVERIFY(m_service.waitFor(isRequest, 4));
        // Leaves time for a surplus look-up or connection to appear before the two counts are
        // compared.
        QTest::qWait(300);
        QCOMPARE(m_service.select(isRequest).size(), m_device.select(isOpen).size());
    }

    // Error answer 5: the login is reported failed within a second and the device sees no
    // connection.
    void notRegistered()
    {
        const int id = start({"--session", "S-2"}, QStringLiteral("error 5"));
        QVERIFY(id >= 0);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "1"}, {"USE_SSL", "FALSE"}}, loginPayload(), nullptr));
        // The wait allows more than the one-second limit, so a slow refusal fails the next check
        // with its measured time.
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(kLoginAnswer).empty(); }, 5000));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(m_collector.withCommand(kLoginAnswer).front().value("RESULT"), std::string("FAILED"));
        QVERIFY(m_service.waitFor(isRequest));
        // An absence can only be checked after a pause in which a late connection would have shown
        // up.
        QTest::qWait(300);
        QVERIFY(m_device.select(isOpen).isEmpty());
    }
};

// The test needs an event loop but no display, so it runs on a QCoreApplication.
QTEST_GUILESS_MAIN(tst_SdkRelay)
#include "tst_sdkrelay.moc"

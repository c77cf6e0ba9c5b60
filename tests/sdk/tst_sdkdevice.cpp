// The SDK handle end to end against tests/peers/doroze_device.py on loopback, driven as the
// SDK-device plug-in drives it: login and the session it brings, routing of each request kind to
// its connection as the device logs them, the device's end, typed requests, and the handle's end
// with connections open. Run under AddressSanitizer too.
#include "DevicePeer.h"
#include "NVSDK.h"
#include "SdkCollector.h"
#include "SdkRecords.h"
#include "TestRequire.h"

#include <QTest>

#include <set>

namespace {

using Settings = std::map<std::string, std::string>;

constexpr uint32_t kLoginAnswer = 0x80000001u;
constexpr uint32_t kInfoAnswer = 0x80000002u;
constexpr uint32_t kLiveFrame = 0x80001000u;

char *loginPayload(const char *id, const char *password)
{
    char *payload = new char[96]();
    payload[0] = 1;
    memcpy(payload + 4, id, strnlen(id, 32));
    memcpy(payload + 36, password, strnlen(password, 32));
    return payload;
}

bool isInWith(const QJsonObject &r, uint32_t command)
{
    return isIn(r) && commandOf(r) == command;
}
int connOf(const QJsonObject &r)
{
    return r.value(QStringLiteral("conn")).toInt();
}
QString sessionOfHeader(const QJsonObject &r)
{
    const QByteArray header = QByteArray::fromHex(r.value("connect_header_hex").toString().toLatin1());
    return QString::fromLatin1(header.mid(4).constData());
}
std::vector<std::string> kindsOf(const std::vector<SdkNotice> &notices)
{
    std::vector<std::string> kinds;
    for (const SdkNotice &notice : notices) {
        for (const auto &pair : notice.pairs) {
            if (pair.first == "SOCKET_TYPE")
                kinds.push_back(pair.second);
        }
    }
    return kinds;
}
bool hasKind(const std::vector<SdkNotice> &notices, const char *kind)
{
    const std::vector<std::string> kinds = kindsOf(notices);
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

class tst_SdkDevice : public QObject
{
    Q_OBJECT

private:
    DevicePeer m_device;
    std::unique_ptr<clsNVSDK> m_sdk;
    SdkCollector m_first;
    SdkCollector m_second;

    bool start(const QStringList &options, _sdk_type style = SDK_TYPE_PKT)
    {
        QString error;
        if (!m_device.start(options, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        m_sdk.reset(new clsNVSDK(0));
        m_sdk->SetSDKType(style);
        return true;
    }

    // A device with two answer functions and the two notices, as the plug-in registers them.
    int createDevice(bool records = false)
    {
        const int id = m_sdk->CreateDevice({{"ADDRESS", "127.0.0.1"},
                                            {"PORT", std::to_string(m_device.port())},
                                            {"LOGIN_ID", "admin"},
                                            {"LOGIN_PW", "pw-7"}});
        m_sdk->SetResponseFunction(
            id, [this, records](_KeyToValues &list, void *data) { m_first.add(list, data, records); }, nullptr);
        m_sdk->SetResponseFunction(
            id, [this, records](_KeyToValues &list, void *data) { m_second.add(list, data, records); }, this);
        m_sdk->SetConnectNotify(id, [this](_KeyToValues &list) { m_first.connected(list); });
        m_sdk->SetDisconnectNotify(id, [this](_KeyToValues &list) { m_first.disconnected(list); });
        return id;
    }

    bool sessionOnEventConnection(const QString &session)
    {
        return m_device.waitFor([&](const QJsonObject &r) {
            return isInWith(r, 4) && r.contains("connect_header_hex") && sessionOfHeader(r) == session;
        });
    }

private slots:
    void cleanup()
    {
        m_sdk.reset();
        m_device.stop();
        m_first.clear();
        m_second.clear();
    }

    void loginBringsTheSession_data()
    {
        QTest::addColumn<QString>("answerDelay");
        QTest::newRow("prompt device") << QString();
        // The login's answer half a second after the probe's: the probe's id (given for blank
        // credentials) had long opened the event connection under its name.
        QTest::newRow("slow login answer") << QStringLiteral("0.5");
    }

    // The digest login: both answer functions get the one login answer (never the probe's), the
    // session id reaches the device, whose event connection then opens with it in its connect
    // header and sends a keep-alive; the connect function hears the login, then the event kind.
    // No connection opens under the probe's id.
    void loginBringsTheSession()
    {
        QFETCH(QString, answerDelay);
        QStringList options {"--login-form", "3", "--nonce", "nonceFromTheDevice20", "--login-password", "pw-7"};
        if (!answerDelay.isEmpty())
            options << "--login-delay" << answerDelay;
        QVERIFY(start(options));
        const int id = createDevice();
        QCOMPARE(id, 0);
        QVERIFY(
            m_sdk->RequestCmd(id, {{"COMMAND", "1"}, {"USE_SSL", "FALSE"}}, loginPayload("admin", "pw-7"), nullptr));
        QVERIFY(SdkCollector::waitUntil(
            [&] { return !m_first.withCommand(kLoginAnswer).empty() && !m_second.withCommand(kLoginAnswer).empty(); }));
        const auto isVerdict = [](const QJsonObject &r) { return r.contains("verdict"); };
        QVERIFY(m_device.waitFor(isVerdict, 2));
        const QList<QJsonObject> verdicts = m_device.select(isVerdict);
        QCOMPARE(verdicts.size(), 2);
        QCOMPARE(verdicts[1].value("verdict").toString(), QStringLiteral("digest"));
        QVERIFY(verdicts[1].value("ok").toBool());
        QVERIFY(sessionOnEventConnection(QStringLiteral("S-2")));
        QTest::qWait(300);
        for (SdkCollector *collector : {&m_first, &m_second}) {
            const std::vector<SdkResponse> answers = collector->withCommand(kLoginAnswer);
            QCOMPARE(answers.size(), size_t(1));
            QCOMPARE(answers[0].value("RESULT"), std::string("SUCCESSED"));
            QCOMPARE(answers[0].value("SDK_TYPE"), std::string("SDK_TYPE_PKT"));
        }
        QVERIFY(SdkCollector::waitUntil([&] { return kindsOf(m_first.connects()).size() >= 2; }));
        QCOMPARE(kindsOf(m_first.connects()), (std::vector<std::string> {"5", "2"}));
        const QList<QJsonObject> headers = m_device.select(
            [](const QJsonObject &r) { return isIn(r) && r.contains("connect_header_hex") && commandOf(r) != 1; });
        QCOMPARE(headers.size(), 1);
        QCOMPARE(sessionOfHeader(headers[0]), QStringLiteral("S-2"));
    }

    // Each request kind as the device logs it: command connections per request, one event
    // connection, live, search and export connections by sub-command, and a thumbnail connection
    // replaced at each request. Then the device's end: every connection closes, and no function
    // runs once the deliveries under way have finished (frames were flowing).
    void routingAndTheDevicesEnd()
    {
        QVERIFY(start({"--session", "S-0", "--live-fps", "30", "--live-frames", "100000"}));
        const int id = createDevice();
        m_sdk->SetDeviceSessionID(id, "S-0");
        QVERIFY(sessionOnEventConnection(QStringLiteral("S-0")));
        const int eventConn = connOf(m_device.select([](const QJsonObject &r) { return isInWith(r, 4); }).front());

        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "2"}}, zeroPayload(32), nullptr));
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "2"}}, zeroPayload(32), nullptr));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isInWith(r, 2); }, 2));
        const QList<QJsonObject> infos = m_device.select([](const QJsonObject &r) { return isInWith(r, 2); });
        QVERIFY(connOf(infos[0]) != connOf(infos[1]));
        for (const QJsonObject &info : infos)
            QCOMPARE(sessionOfHeader(info), QStringLiteral("S-0"));
        QVERIFY(SdkCollector::waitUntil([&] {
            return m_first.withCommand(kInfoAnswer).size() == 2 && m_second.withCommand(kInfoAnswer).size() == 2;
        }));

        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "8448"}}, zeroPayload(164), nullptr));
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "8448"}}, zeroPayload(164), nullptr));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isInWith(r, 0x2100); }, 2));
        for (const QJsonObject &r : m_device.select([](const QJsonObject &r) { return isInWith(r, 0x2100); }))
            QCOMPARE(connOf(r), eventConn);

        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "4096"}}, frameRequest(0, {1}), nullptr));
        QVERIFY(SdkCollector::waitUntil([&] { return m_first.withCommand(kLiveFrame).size() >= 5; }));
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "4096"}, {"SUB_COMMAND", "1"}}, frameRequest(0, {2}), nullptr));
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "4096"}, {"SUB_COMMAND", "2"}}, frameRequest(0, {3}), nullptr));
        const auto isFrameRequest = [](const QJsonObject &r) { return isEvent(r, "frame-request"); };
        QVERIFY(m_device.waitFor(isFrameRequest, 3));
        std::set<int> frameConns;
        for (const QJsonObject &r : m_device.select(isFrameRequest))
            frameConns.insert(connOf(r));
        QCOMPARE(frameConns.size(), size_t(3));
        QVERIFY(!frameConns.count(eventConn));
        QVERIFY(SdkCollector::waitUntil([&] {
            return hasKind(m_first.connects(), "1") && hasKind(m_first.connects(), "3")
                && hasKind(m_first.connects(), "4");
        }));

        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "8704"}}, zeroPayload(452), nullptr));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isInWith(r, 0x2200); }));
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "8704"}}, zeroPayload(452), nullptr));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isInWith(r, 0x2200); }, 2));
        const QList<QJsonObject> thumbs = m_device.select([](const QJsonObject &r) { return isInWith(r, 0x2200); });
        QVERIFY(connOf(thumbs[0]) != connOf(thumbs[1]));
        const int firstThumb = connOf(thumbs[0]);
        QVERIFY(m_device.waitFor([&](const QJsonObject &r) { return isEvent(r, "close") && connOf(r) == firstThumb; }));

        QVERIFY(m_sdk->DeleteDevice(id));
        QTest::qWait(200); // deliveries under way finish
        const size_t first = m_first.responses().size();
        const size_t second = m_second.responses().size();
        const size_t notices = m_first.connects().size() + m_first.disconnects().size();
        const auto opened = [this] { return m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }); };
        const auto closed
            = [this] { return m_device.select([](const QJsonObject &r) { return isEvent(r, "close"); }); };
        QVERIFY(m_device.waitFor([&](const QJsonObject &r) { return isEvent(r, "close"); }, opened().size()));
        QTest::qWait(1000);
        QCOMPARE(closed().size(), opened().size());
        QCOMPARE(m_first.responses().size(), first);
        QCOMPARE(m_second.responses().size(), second);
        QCOMPARE(m_first.connects().size() + m_first.disconnects().size(), notices);
        QVERIFY(!m_sdk->RequestCmd(id, {{"COMMAND", "2"}}, zeroPayload(32), nullptr));
    }

    // Typed requests on a device made after SetSDKType(1): the login with a 32-character id (it
    // fills the field) and a 40-character one (cut to 32), the device information (32 zero bytes),
    // a live start for channels 1 and 3, and a playback stop on the search connection. Answers
    // arrive as records, the login answer as its 48-byte record.
    void typedRequests()
    {
        const QByteArray id32(32, 'i');
        const QByteArray id40 = QByteArray(32, 'j') + QByteArray(8, 'k');
        QVERIFY(start({"--login-form", "0", "--login-id", QString::fromLatin1(id32), "--login-password", "pw-7"},
                      SDK_TYPE_FUNC));
        const int id = createDevice(true);
        QVERIFY(m_sdk->req_login(id, id32.toStdString(), "pw-7", LOGIN_TYPE_DEFAULT, 5, true));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_first.withCommand(kLoginAnswer).empty(); }));
        QVERIFY(m_sdk->req_login(id, id40.toStdString(), "pw-7", LOGIN_TYPE_DEFAULT, 5, false));
        QVERIFY(SdkCollector::waitUntil([&] { return m_first.withCommand(kLoginAnswer).size() >= 2; }));
        const SdkResponse login = m_first.withCommand(kLoginAnswer).front();
        QCOMPARE(login.value("SDK_TYPE"), std::string("SDK_TYPE_FUNC"));
        QCOMPARE(login.value("PKT_SIZE"), std::string("48"));
        QCOMPARE(login.data.size(), 48);
        const auto isPlainLogin = [](const QJsonObject &r) {
            return isInWith(r, 1) && payloadHex(r).size() >= 96 && payloadHex(r).at(73) == 0;
        };
        QVERIFY(m_device.waitFor(isPlainLogin, 2));
        const QList<QJsonObject> plain = m_device.select(isPlainLogin);
        QCOMPARE(plain.size(), 2);
        QCOMPARE(payloadHex(plain[0]).mid(4, 32), id32);
        QCOMPARE(payloadHex(plain[1]).mid(4, 32), id40.left(32));
        QCOMPARE(payloadHex(plain[0]).mid(68, 4), QByteArray::fromHex("05000000"));

        QVERIFY(m_sdk->req_device_info(id));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isInWith(r, 2); }));
        QCOMPARE(payloadHex(m_device.select([](const QJsonObject &r) { return isInWith(r, 2); }).front()),
                 QByteArray(32, '\0'));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_first.withCommand(kInfoAnswer).empty(); }));
        QCOMPARE(m_first.withCommand(kInfoAnswer).front().value("SDK_TYPE"), std::string("SDK_TYPE_FUNC"));

        std::vector<unsigned char> block(sizeof(_st_req_frame_list) + 2 * sizeof(_st_req_frame_entry));
        auto *list = reinterpret_cast<_st_req_frame_list *>(block.data());
        list->request_id = 7;
        list->count = 2;
        *list->entry(0) = {1, 0, 0};
        *list->entry(1) = {3, 0, 0};
        QVERIFY(m_sdk->req_start_live_stream(id, list));
        const auto isLiveStart
            = [](const QJsonObject &r) { return isInWith(r, 0x1000) && payloadHex(r).size() == 248; };
        QVERIFY(m_device.waitFor(isLiveStart));
        const QByteArray start = payloadHex(m_device.select(isLiveStart).front());
        QCOMPARE(start.mid(0, 4), QByteArray::fromHex("07000000"));
        QCOMPARE(start.mid(52, 4), QByteArray::fromHex("02000000"));
        QCOMPARE(start.mid(152, 4), QByteArray::fromHex("03000000"));

        QVERIFY(m_sdk->req_stop_play_stream(id));
        const auto isPlayStop = [](const QJsonObject &r) { return isInWith(r, 0x1000) && payloadHex(r).size() == 56; };
        QVERIFY(m_device.waitFor(isPlayStop));
        const QByteArray stop = payloadHex(m_device.select(isPlayStop).front());
        QCOMPARE(stop.mid(8, 8), QByteArray::fromHex("0100000001000000"));
        QVERIFY(SdkCollector::waitUntil([&] { return hasKind(m_first.connects(), "3"); }));
    }

    // The handle ends with its device still there, a live stream flowing and the event connection
    // open: its destructor returns, the device sees every connection close, and nothing is called.
    void endWithOpenConnections()
    {
        QVERIFY(start({"--session", "S-0", "--live-fps", "30", "--live-frames", "100000"}));
        const int id = createDevice();
        m_sdk->SetDeviceSessionID(id, "S-0");
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "4096"}}, frameRequest(0, {1, 2}), nullptr));
        QVERIFY(SdkCollector::waitUntil([&] { return m_first.withCommand(kLiveFrame).size() >= 10; }));
        QVERIFY(m_sdk->RequestCmd(id, {{"COMMAND", "2"}}, zeroPayload(32), nullptr));
        m_sdk.reset();
        const size_t calls = m_first.responses().size() + m_first.connects().size() + m_first.disconnects().size();
        const int opened = m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).size();
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }, opened));
        QTest::qWait(500);
        QCOMPARE(m_first.responses().size() + m_first.connects().size() + m_first.disconnects().size(), calls);
    }
};

QTEST_GUILESS_MAIN(tst_SdkDevice)
#include "tst_sdkdevice.moc"

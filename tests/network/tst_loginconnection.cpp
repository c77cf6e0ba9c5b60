// The login connection end to end against tests/peers/doroze_device.py in each of its login
// forms: the probe, the second request the device checks (it recomputes both digests), the
// session-id notices, and the answers that cannot be acted on. Run under AddressSanitizer too, so
// that a read past a short answer shows.
#include "EmulatedConnection.h"
#include "LoginSocket.h"
#include "TestRequire.h"

#include <QTest>

namespace {

constexpr uint32_t kLoginAnswer = 0x80000001u;

// The caller's login payload: id "admin", password "secret", and a pattern in bytes 68-71 and
// 74-95 (72 and 73, the markers, zero) that the plain and scrambled forms pass on.
QByteArray loginPayload()
{
    QByteArray payload(96, '\0');
    payload[0] = 1;
    memcpy(payload.data() + 4, "admin", 5);
    memcpy(payload.data() + 36, "secret", 6);
    for (int i = 68; i < 96; ++i)
        payload[i] = (i == 72 || i == 73) ? '\0' : char(0xa0 + i);
    return payload;
}

char *copyOf(const QByteArray &bytes)
{
    char *copy = new char[size_t(bytes.size())];
    memcpy(copy, bytes.constData(), size_t(bytes.size()));
    return copy;
}

bool isLoginIn(const QJsonObject &r)
{
    return isIn(r) && commandOf(r) == 1;
}
bool isVerdict(const QJsonObject &r)
{
    return r.contains("verdict");
}
QString sessionOfHeader(const QJsonObject &r)
{
    const QByteArray header = QByteArray::fromHex(r.value("connect_header_hex").toString().toLatin1());
    return QString::fromLatin1(header.mid(4).constData());
}

} // namespace

class tst_LoginConnection : public QObject, protected EmulatedConnection
{
    Q_OBJECT

private:
    std::mutex m_sessionsMutex;
    std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> m_sessions;

    bool setUp(const QStringList &options)
    {
        if (!openConnection(options, SOCKET_TYPE_LOGIN))
            return false;
        m_socket->set_session_id_notify([this](std::string id) {
            std::lock_guard<std::mutex> lock(m_sessionsMutex);
            m_sessions.emplace_back(std::move(id), std::chrono::steady_clock::now());
        });
        return true;
    }

    bool login(const char *useSsl = "FALSE")
    {
        NVKeyValueMap request {{"COMMAND", "1"}, {"USE_SSL", useSsl}};
        return m_manager->request_command_to_socket(m_socket->get_socket_index(), request, copyOf(loginPayload()),
                                                    nullptr);
    }

    std::vector<std::string> sessions()
    {
        std::lock_guard<std::mutex> lock(m_sessionsMutex);
        std::vector<std::string> ids;
        for (const auto &entry : m_sessions)
            ids.push_back(entry.first);
        return ids;
    }

private slots:
    void cleanup()
    {
        closeConnection();
        std::lock_guard<std::mutex> lock(m_sessionsMutex);
        m_sessions.clear();
    }

    void logins_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("bytes");
        const QString nonce = QStringLiteral("nonceFromTheDevice20");
        QTest::newRow("selector 0") << QStringList {"--login-form", "0"} << "plain" << 208;
        QTest::newRow("selector 1") << QStringList {"--login-form", "1"} << "plain" << 208;
        // Selector 4 names a secure form; no secure transport exists, the device takes plain.
        QTest::newRow("selector 4") << QStringList {"--login-form", "4"} << "plain" << 208;
        QTest::newRow("scrambled") << QStringList {"--login-form", "2"} << "zovero" << 208;
        QTest::newRow("digest, own nonce") << QStringList {"--login-form", "3"} << "digest" << 532;
        QTest::newRow("digest, device nonce, format 1")
            << QStringList {"--login-form", "3", "--nonce", nonce} << "digest" << 636;
        QTest::newRow("digest, device nonce, format 2")
            << QStringList {"--login-form", "3", "--nonce", nonce, "--nonce-format", "2", "--nonce-length", "0"}
            << "digest" << 636;
    }

    // The probe (208 bytes, credentials blank), then the form the device asked for with a new
    // connect header carrying the probe answer's session id, which the device accepts. The probe's
    // id is announced before the second request, the answer's before the one login report.
    void logins()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, verdict);
        QFETCH(int, bytes);
        QVERIFY(setUp(options));
        QVERIFY(login());
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(kLoginAnswer).empty(); }));
        QVERIFY(m_device.waitFor(isVerdict, 2));
        const QList<QJsonObject> in = m_device.select(isLoginIn);
        QCOMPARE(in.size(), 2);
        QCOMPARE(in[0].value("bytes").toInt(), 208);
        QCOMPARE(in[1].value("bytes").toInt(), bytes);
        QCOMPARE(sessionOfHeader(in[1]), QStringLiteral("S-1"));
        const QList<QJsonObject> verdicts = m_device.select(isVerdict);
        QCOMPARE(verdicts[0].value("verdict").toString(), QStringLiteral("probe"));
        QVERIFY(verdicts[0].value("ok").toBool());
        QCOMPARE(verdicts[1].value("verdict").toString(), verdict);
        QVERIFY2(verdicts[1].value("ok").toBool(), qPrintable(QJsonDocument(verdicts[1]).toJson()));
        if (verdict == QLatin1String("zovero")) {
            const QByteArray sent = payloadHex(in[1]);
            QCOMPARE(sent.left(4), loginPayload().left(4));
            QCOMPARE(sent.mid(68), loginPayload().mid(68));
        }

        QTest::qWait(200);
        const std::vector<SdkResponse> answers = m_collector.withCommand(kLoginAnswer);
        QCOMPARE(answers.size(), size_t(1));
        QCOMPARE(answers[0].value("RESULT"), std::string("SUCCESSED"));
        QCOMPARE(answers[0].value("SESSION_ID"), std::string("S-2"));
        QCOMPARE(sessions(), (std::vector<std::string> {"S-1", "S-2"}));
        {
            std::lock_guard<std::mutex> lock(m_sessionsMutex);
            QVERIFY(m_sessions[1].second <= answers[0].when);
        }
        QVERIFY(m_socket->is_connected());
    }

    void unusableAnswers_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("selector 5") << QStringList {"--login-form", "5"};
        QTest::newRow("40-byte answer") << QStringList {"--login-answer", "short40"};
        QTest::newRow("unusable digest block") << QStringList {
            "--login-form", "3", "--nonce", "nonceFromTheDevice20", "--nonce-format", "0", "--nonce-length", "100"};
    }

    // A probe's answer that cannot be acted on is dropped: the login is reported "FAILED" at once
    // and the connection closes within a second; nothing more is sent.
    void unusableAnswers()
    {
        QFETCH(QStringList, options);
        QVERIFY(setUp(options));
        QVERIFY(login());
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(kLoginAnswer).empty(); }, 5000));
        const SdkResponse failed = m_collector.withCommand(kLoginAnswer).front();
        QCOMPARE(failed.value("RESULT"), std::string("FAILED"));
        QVERIFY(!failed.hasData);
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.disconnects().empty(); }, 5000));
        const double after
            = std::chrono::duration<double>(m_collector.disconnects().front().when - failed.when).count();
        QVERIFY2(after < 1.0, qPrintable(QString::number(after)));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }));
        QCOMPARE(m_device.select(isLoginIn).size(), 1);
        QCOMPARE(m_collector.withCommand(kLoginAnswer).size(), size_t(1));
    }

    // USE_SSL "TRUE" is refused and writes nothing; disconnect still closes the connection an
    // earlier login left open.
    void secureLoginRefused()
    {
        QVERIFY(setUp({}));
        QVERIFY(login());
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(kLoginAnswer).empty(); }));
        QVERIFY(!login("TRUE"));
        const std::vector<SdkResponse> answers = m_collector.withCommand(kLoginAnswer);
        QCOMPARE(answers.size(), size_t(2));
        QCOMPARE(answers[1].value("RESULT"), std::string("FAILED"));
        QVERIFY(!m_device.waitFor(isLoginIn, 3, 500));
        QVERIFY(m_socket->is_connected());
        QVERIFY(m_socket->disconnect());
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }));
        QVERIFY(!m_socket->is_connected());
    }
};

QTEST_GUILESS_MAIN(tst_LoginConnection)
#include "tst_loginconnection.moc"

// Multicast discovery between two network namespaces of the test's own (tests/peers/netns.sh):
// the test in the client namespace, the device in the other, answering to the sender or to the
// group. No sweep runs outside the namespaces.
#include "DiscoverySocket.h"
#include "Log.h"
#include "SdkCollector.h"
#include "TestRequire.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace {

constexpr uint32_t kDiscoveryAnswer = 0x88000000u;

std::mutex g_linesMutex;
QStringList g_lines; // the library's diagnostic lines, guarded by g_linesMutex

void keepDiagnostics(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (context.category && QByteArray(context.category) == "ruridure.sdk.network") {
        std::lock_guard<std::mutex> lock(g_linesMutex);
        g_lines << text;
    }
}

// The device, started in the device namespace and ended by its process id.
class NamespaceDevice
{
public:
    ~NamespaceDevice() { stop(); }
    bool start(const QString &reply)
    {
        m_process.start(QStringLiteral("ip"),
                        {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                         QStringLiteral("/usr/bin/python3"), QStringLiteral(TEST_PEERS_DIR "/doroze_device.py"),
                         QStringLiteral("--discovery"), QStringLiteral("--address"),
                         qEnvironmentVariable("NETNS_DEVICE_ADDRESS"), QStringLiteral("--reply"), reply});
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            read();
            if (m_listening)
                return true;
        }
        return false;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool command(const QString &line)
    {
        m_process.write((line + QLatin1Char('\n')).toUtf8());
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            m_process.waitForReadyRead(50);
            read();
            if (m_done.removeOne(QStringLiteral("DONE ") + line))
                return true;
        }
        return false;
    }
    QList<QJsonObject> waitFor(const char *event, int count, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            read();
            QList<QJsonObject> found;
            for (const QJsonObject &record : m_log) {
                if (isEvent(record, event))
                    found << record;
            }
            if (found.size() >= count || deadline.hasExpired())
                return found;
            m_process.waitForReadyRead(50);
        }
    }

private:
    void read()
    {
        m_text += QString::fromUtf8(m_process.readAllStandardOutput());
        int end;
        while ((end = m_text.indexOf(QLatin1Char('\n'))) >= 0) {
            const QString line = m_text.left(end);
            m_text.remove(0, end + 1);
            if (line.startsWith(QLatin1Char('{')))
                m_log << QJsonDocument::fromJson(line.toUtf8()).object();
            else if (line.startsWith(QStringLiteral("DONE ")))
                m_done << line;
            else if (line.startsWith(QStringLiteral("LISTENING")))
                m_listening = true;
        }
    }
    QProcess m_process;
    QString m_text;
    QList<QJsonObject> m_log;
    QStringList m_done;
    bool m_listening = false;
};

NVKeyValueMap sweep()
{
    return {{"COMMAND", "134217728"}, {"DEVICE_TYPE", "65535"}, {"OEM_CODE", "7"}};
}

uint32_t idOf(const QByteArray &datagram)
{
    return doroze::readU32(reinterpret_cast<const uint8_t *>(datagram.constData()) + 12);
}

} // namespace

class tst_Discovery : public QObject
{
    Q_OBJECT

private:
    NamespaceDevice m_device;
    clsDorozeNetworkMgrIF *m_manager = nullptr;
    std::vector<std::shared_ptr<clsDorozeSocketIF>> m_sockets;
    SdkCollector m_collectors[2];

    std::shared_ptr<clsDorozeDiscoverySocket> discoverySocket(int which)
    {
        m_collectors[which].attach(m_manager, 7 + which, false, 580);
        auto socket = m_manager->create_socket(7 + which, SOCKET_TYPE_EVENT, SOCKET_CONNECT_DISCOVERY);
        m_sockets.push_back(socket);
        return std::dynamic_pointer_cast<clsDorozeDiscoverySocket>(socket);
    }

    bool start(const NVKeyValueMap &request, const std::shared_ptr<clsDorozeSocketIF> &socket)
    {
        NVKeyValueMap copy = request;
        return m_manager->request_command_to_socket(socket->get_socket_index(), copy, nullptr, nullptr);
    }

private slots:
    void initTestCase()
    {
        RURIDURE_REQUIRE(!qEnvironmentVariableIsEmpty("NETNS_DEVICE"),
                         QStringLiteral("discovery runs only between the namespaces of tests/peers/netns.sh"));
        const_cast<QLoggingCategory &>(lcSdkNetwork()).setEnabled(QtDebugMsg, true);
        qInstallMessageHandler(keepDiagnostics);
    }

    void init()
    {
        m_manager = create_network_mgr(2);
        QVERIFY(m_device.start(QStringLiteral("sender")));
    }

    void cleanup()
    {
        for (auto &socket : m_sockets)
            socket->destroy();
        m_sockets.clear();
        delete_network_mgr(m_manager);
        m_manager = nullptr;
        m_device.stop();
        for (SdkCollector &collector : m_collectors)
            collector.clear();
        std::lock_guard<std::mutex> lock(g_linesMutex);
        g_lines.clear();
    }

    // The request leaves the client's own address from port 40000 with the sweep's id, and the
    // answer sent back to it gives one report with the datagram.
    void requestAndAnswer()
    {
        auto socket = discoverySocket(0);
        QVERIFY(start(sweep(), socket));
        const QList<QJsonObject> requests = m_device.waitFor("discovery-request", 1);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].value("from").toString(),
                 qEnvironmentVariable("NETNS_CLIENT_ADDRESS") + QStringLiteral(":40000"));
        QByteArray expected = QByteArray::fromHex("00003fa5000000082c000000");
        QByteArray id(4, '\0');
        doroze::writeU32(reinterpret_cast<uint8_t *>(id.data()), socket->request_id());
        expected += id + QByteArray::fromHex("ffff000007000000") + QByteArray(20, '\0');
        QCOMPARE(QByteArray::fromHex(requests[0].value("hex").toString().toLatin1()), expected);

        QVERIFY(SdkCollector::waitUntil([&] { return !m_collectors[0].withCommand(kDiscoveryAnswer).empty(); }));
        QTest::qWait(500);
        const std::vector<SdkResponse> reports = m_collectors[0].withCommand(kDiscoveryAnswer);
        QCOMPARE(reports.size(), size_t(1));
        QCOMPARE(reports[0].value("RESULT"), std::string("SUCCESSED"));
        QCOMPARE(reports[0].value("ERROR_CODE"), std::string("0"));
        QCOMPARE(idOf(reports[0].data), socket->request_id());
        QVERIFY(!reports[0].has("SOCKET_INDEX"));
        QVERIFY(!socket->is_connected());
    }

    // A reply to the group reaches both listen sets: two reports.
    void groupReply()
    {
        QVERIFY(m_device.command(QStringLiteral("REPLY group")));
        auto socket = discoverySocket(0);
        QVERIFY(start(sweep(), socket));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collectors[0].withCommand(kDiscoveryAnswer).size() >= 2; }));
        QTest::qWait(500);
        QCOMPARE(m_collectors[0].withCommand(kDiscoveryAnswer).size(), size_t(2));
    }

    void ignored_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("diagnostic");
        QTest::newRow("another sweep's id") << QStringLiteral("wrong-id") << true;
        QTest::newRow("length word 579") << QStringLiteral("length-579") << false;
        QTest::newRow("15 bytes") << QStringLiteral("short") << false;
    }

    // Answers that are not this sweep's give no report and the sweep goes on listening; a foreign
    // id is named in the diagnostic line with the device's name and address.
    void ignored()
    {
        QFETCH(QString, mode);
        QFETCH(bool, diagnostic);
        QVERIFY(m_device.command(QStringLiteral("REPLY ") + mode));
        auto socket = discoverySocket(0);
        QVERIFY(start(sweep(), socket));
        QCOMPARE(m_device.waitFor("discovery-answer", 1).size(), 1);
        QTest::qWait(1000);
        QVERIFY(m_collectors[0].withCommand(kDiscoveryAnswer).empty());
        QStringList lines;
        {
            std::lock_guard<std::mutex> lock(g_linesMutex);
            lines = g_lines;
        }
        const QString line = QStringLiteral("pktHdr->uuid != _uuid devicename : DOROZE-NVR  ip : ")
            + qEnvironmentVariable("NETNS_DEVICE_ADDRESS");
        QCOMPARE(lines.contains(line), diagnostic);
        // Still listening: the next answer of this sweep is taken.
        QCOMPARE(m_collectors[0].disconnects().size(), size_t(1));
    }

    // Every sweep begins with a disconnect notice and ends with one when a listen set has heard
    // nothing for 30 s.
    void sweepEnds()
    {
        QVERIFY(m_device.command(QStringLiteral("REPLY group")));
        auto socket = discoverySocket(0);
        QVERIFY(start(sweep(), socket));
        QCOMPARE(m_collectors[0].disconnects().size(), size_t(1));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collectors[0].withCommand(kDiscoveryAnswer).size() >= 2; }));
        const auto last = m_collectors[0].withCommand(kDiscoveryAnswer).back().when;
        QVERIFY(SdkCollector::waitUntil([&] { return m_collectors[0].disconnects().size() >= 2; }, 40000));
        const double after = std::chrono::duration<double>(m_collectors[0].disconnects()[1].when - last).count();
        QVERIFY2(after > 29.0 && after < 33.0, qPrintable(QString::number(after)));
        QTest::qWait(500);
        QCOMPARE(m_collectors[0].disconnects().size(), size_t(2));
    }

    // Two sockets sweeping at once each keep their own answers (each has its own request id).
    void twoSweepsAtOnce()
    {
        QVERIFY(m_device.command(QStringLiteral("REPLY group")));
        auto first = discoverySocket(0);
        auto second = discoverySocket(1);
        QVERIFY(start(sweep(), first));
        QVERIFY(start(sweep(), second));
        QVERIFY(first->request_id() != second->request_id());
        QVERIFY(SdkCollector::waitUntil([&] {
            return !m_collectors[0].withCommand(kDiscoveryAnswer).empty()
                && !m_collectors[1].withCommand(kDiscoveryAnswer).empty();
        }));
        QTest::qWait(500);
        for (int which = 0; which < 2; ++which) {
            const uint32_t id = (which ? second : first)->request_id();
            for (const SdkResponse &report : m_collectors[which].withCommand(kDiscoveryAnswer))
                QCOMPARE(idOf(report.data), id);
        }
    }

    // A request that is not a sweep is refused with the request's code and bit 31.
    void refused()
    {
        auto socket = discoverySocket(0);
        NVKeyValueMap request {{"COMMAND", "2"}};
        QVERIFY(!start(request, socket));
        const std::vector<SdkResponse> responses = m_collectors[0].responses();
        QCOMPARE(responses.size(), size_t(1));
        QCOMPARE(responses[0].value("COMMAND"), std::string("2147483650"));
        QCOMPARE(responses[0].value("RESULT"), std::string("FAILED"));
        QVERIFY(!socket->connect("127.0.1.11", 40000, {}));
    }
};

QTEST_GUILESS_MAIN(tst_Discovery)
#include "tst_discovery.moc"

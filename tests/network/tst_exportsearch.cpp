// The export and search connections end to end against tests/peers/doroze_device.py on loopback:
// backup answers and export frames on a connection that stays open, playback control, recorded
// frames and a thumbnail (a JPEG made by ffmpeg), and the refusals without a session id.
#include "AsyncTcpExportSocket.h"
#include "EmulatedConnection.h"
#include "SearchSocket.h"
#include "TestRequire.h"

#include <QFile>
#include <QTest>

class tst_ExportSearch : public QObject, protected EmulatedConnection
{
    Q_OBJECT

private:
    bool setUp(eSocketType kind, const QString &framesAs, const std::string &session = "S-41")
    {
        if (!openConnection({QStringLiteral("--session"), QStringLiteral("S-41"), QStringLiteral("--clip"),
                             QStringLiteral(DOROZE_CLIP), QStringLiteral("--frames-as"), framesAs,
                             QStringLiteral("--live-frames"), QStringLiteral("5"), QStringLiteral("--live-fps"),
                             QStringLiteral("0"), QStringLiteral("--thumbnail"), QStringLiteral(DOROZE_THUMBNAIL)},
                            kind))
            return false;
        m_socket->set_session_id(session);
        return true;
    }

    bool request(const char *command, char *payload)
    {
        NVKeyValueMap map {{"COMMAND", command}};
        return m_manager->request_command_to_socket(m_socket->get_socket_index(), map, payload, nullptr);
    }

    int opens()
    {
        return m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).size();
    }

private slots:
    void initTestCase()
    {
        RURIDURE_REQUIRE(QFile::exists(QStringLiteral(DOROZE_CLIP)) && QFile::exists(QStringLiteral(DOROZE_THUMBNAIL)),
                         QStringLiteral("the test clip and thumbnail are missing (ffmpeg makes them)"));
    }

    void cleanup() { closeConnection(); }

    // A backup size answer leaves the connection open; the frame request that follows on it brings
    // the range's export frames.
    void exportBackupAndFrames()
    {
        QVERIFY(setUp(SOCKET_TYPE_EXPORT, QStringLiteral("export")));
        QVERIFY(request("16384", zeroPayload(64)));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(0x80004000u).empty(); }));
        QVERIFY(m_socket->is_connected());
        QVERIFY(request("4096", frameRequest(0, {2})));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(0x80001002u).size() >= 5; }));
        QVERIFY(m_socket->is_connected());
        const auto frameIn = [](const QJsonObject &r) { return isIn(r) && commandOf(r) == 0x1000; };
        QVERIFY(m_device.waitFor(frameIn));
        QCOMPARE(opens(), 1);
        QVERIFY(!m_device.select(frameIn).first().contains("connect_header_hex"));
    }

    void refusedWithoutSession_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reported");
        QTest::newRow("export frames") << int(SOCKET_TYPE_EXPORT) << QStringLiteral("2147487746");
        QTest::newRow("search frames") << int(SOCKET_TYPE_SEARCH) << QStringLiteral("2147487745");
    }

    // A frame request before any login is refused with the kind's frame code; nothing connects.
    void refusedWithoutSession()
    {
        QFETCH(int, kind);
        QFETCH(QString, reported);
        QVERIFY(setUp(eSocketType(kind), QStringLiteral("search"), ""));
        QVERIFY(!request("4096", frameRequest(0, {1})));
        const std::vector<SdkResponse> responses = m_collector.responses();
        QCOMPARE(responses.size(), size_t(1));
        QCOMPARE(responses[0].value("RESULT"), std::string("FAILED"));
        QCOMPARE(responses[0].value("COMMAND"), reported.toStdString());
        QVERIFY(!m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }, 1, 500));
    }

    // Playback control with three entries goes out as 36 + 12 bytes and is answered with the
    // playback status; recorded frames follow a frame request on the same connection.
    void searchPlayback()
    {
        QVERIFY(setUp(SOCKET_TYPE_SEARCH, QStringLiteral("search")));
        char *control = zeroPayload(48);
        doroze::writeU32(reinterpret_cast<uint8_t *>(control) + 32, 3);
        QVERIFY(request("12288", control));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(0x80003000u).empty(); }));
        const auto controlIn = [](const QJsonObject &r) { return isIn(r) && commandOf(r) == 0x3000; };
        QVERIFY(m_device.waitFor(controlIn));
        QCOMPARE(m_device.select(controlIn).first().value("words").toArray().at(1).toInt(), 48);
        QCOMPARE(m_collector.withCommand(0x80003000u).front().data.size(), 36 + 20 + 12);
        QVERIFY(request("4096", frameRequest(0, {1})));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(0x80001001u).size() >= 5; }));
        QVERIFY(m_socket->is_connected());
    }

    // A thumbnail request of 452 bytes on a kind-7 socket brings the device's JPEG; the socket
    // leaves the manager's table at its first disconnect.
    void thumbnail()
    {
        QVERIFY(setUp(SOCKET_TYPE_THUMBNAIL, QStringLiteral("search")));
        const unsigned long index = m_socket->get_socket_index();
        QVERIFY(request("8704", zeroPayload(452)));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_collector.withCommand(0x80002200u).empty(); }));
        const auto thumbnailIn = [](const QJsonObject &r) { return isIn(r) && commandOf(r) == 0x2200; };
        QVERIFY(m_device.waitFor(thumbnailIn));
        QCOMPARE(m_device.select(thumbnailIn).first().value("words").toArray().at(1).toInt(), 452);
        QFile jpeg(QStringLiteral(DOROZE_THUMBNAIL));
        QVERIFY(jpeg.open(QIODevice::ReadOnly));
        const QByteArray image = jpeg.readAll();
        const SdkResponse answer = m_collector.withCommand(0x80002200u).front();
        QCOMPARE(answer.data.mid(36 + 40), image);
        QVERIFY(image.startsWith("\xff\xd8"));
        QVERIFY(m_manager->get_socket(index));
        QVERIFY(m_device.command(QStringLiteral("CLOSE")));
        QVERIFY(SdkCollector::waitUntil([&] { return !m_manager->get_socket(index); }));
        // Kind 7 raises no notices upward.
        QVERIFY(m_collector.connects().empty());
        QVERIFY(m_collector.disconnects().empty());
    }
};

QTEST_GUILESS_MAIN(tst_ExportSearch)
#include "tst_exportsearch.moc"

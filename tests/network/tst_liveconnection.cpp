// The live connection end to end against tests/peers/doroze_device.py on loopback: one socket
// streaming two channels of the test clip, and the per-channel group with its children.
#include "AsyncTcpLiveSocket.h"
#include "EmulatedConnection.h"
#include "TestRequire.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr uint32_t kLiveFrame = 0x80001000u;

QByteArray clipFromFirstUnit()
{
    QFile file(QStringLiteral(DOROZE_CLIP));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray data = file.readAll();
    return data.mid(data.indexOf(QByteArray("\x00\x00\x00\x01\x09", 5)));
}

uint32_t channelOf(const SdkResponse &frame)
{
    return doroze::readU32(reinterpret_cast<const uint8_t *>(frame.data.constData()) + 36 + 36);
}

QByteArray accessUnitOf(const SdkResponse &frame)
{
    const auto *payload = reinterpret_cast<const uint8_t *>(frame.data.constData()) + 36;
    return frame.data.mid(36 + 124, int(doroze::readU32(payload + 104)));
}

} // namespace

class tst_LiveConnection : public QObject, protected EmulatedConnection
{
    Q_OBJECT

private:
    bool setUp(const QStringList &options)
    {
        if (!openConnection(QStringList {QStringLiteral("--session"), QStringLiteral("S-41"), QStringLiteral("--clip"),
                                         QStringLiteral(DOROZE_CLIP)}
                                + options,
                            SOCKET_TYPE_LIVE))
            return false;
        m_socket->set_session_id("S-41");
        return true;
    }

    std::vector<QJsonObject> frameRequests()
    {
        std::vector<QJsonObject> found;
        for (const QJsonObject &record : m_device.records()) {
            if (isIn(record) && commandOf(record) == 0x1000)
                found.push_back(record);
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        RURIDURE_REQUIRE_TOOLS(QStringLiteral("ffmpeg"), QStringLiteral("ffprobe"));
        RURIDURE_REQUIRE(QFile::exists(QStringLiteral(DOROZE_CLIP)),
                         QStringLiteral("the test clip " DOROZE_CLIP " is missing (ffmpeg makes it)"));
    }

    void cleanup() { closeConnection(); }

    void singleSocket_data()
    {
        QTest::addColumn<bool>("masked");
        QTest::newRow("plain frames") << false;
        // The manager unmasks each frame header before the callbacks see it; masked pictures
        // would not decode.
        QTest::newRow("masked frames") << true;
    }

    // A start for channels 1 and 3 built by hand (248 bytes): the device reads the connect
    // header, packet header and payload; every access unit comes back on both channels, and
    // channel 1's stream is the clip byte for byte, which ffprobe and a full decode accept.
    void singleSocket()
    {
        QFETCH(bool, masked);
        QStringList options;
        if (masked)
            options << QStringLiteral("--mask-frames");
        QVERIFY(setUp(options));
        NVKeyValueMap request {{"COMMAND", "4096"}, {"ENABLE_MULTI_LIVESOCKET", "FALSE"}};
        m_manager->insert_send_item(int(m_socket->get_socket_index()), request, frameRequest(0, {1, 3}), nullptr);

        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "stream-end"); }, 1, 20000));
        const QJsonObject start = frameRequests().at(0);
        QCOMPARE(start.value("bytes").toInt(), 76 + 36 + 248);
        QVERIFY(start.contains("connect_header_hex"));
        const QJsonObject end = m_device.select([](const QJsonObject &r) { return isEvent(r, "stream-end"); }).first();
        const int sent = end.value("frames").toObject().value("1").toInt();
        QCOMPARE(end.value("frames").toObject().value("3").toInt(), sent);
        QVERIFY(sent >= 30);
        QVERIFY(
            SdkCollector::waitUntil([&] { return m_collector.withCommand(kLiveFrame).size() >= size_t(2 * sent); }));

        QByteArray channel1;
        int channel3 = 0;
        for (const SdkResponse &frame : m_collector.withCommand(kLiveFrame)) {
            QCOMPARE(frame.value("RESULT"), std::string("SUCCESSED"));
            if (channelOf(frame) == 1)
                channel1 += accessUnitOf(frame);
            else if (channelOf(frame) == 3)
                ++channel3;
        }
        QCOMPARE(channel3, sent);
        QCOMPARE(channel1, clipFromFirstUnit());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("channel1.h264"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(channel1);
        out.close();
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
                    {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                     QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                     QStringLiteral("stream=codec_name,width,height,nb_read_frames"), QStringLiteral("-of"),
                     QStringLiteral("json"), path});
        QVERIFY(probe.waitForFinished(60000));
        const QJsonObject stream = QJsonDocument::fromJson(probe.readAllStandardOutput())
                                       .object()
                                       .value("streams")
                                       .toArray()
                                       .at(0)
                                       .toObject();
        QCOMPARE(stream.value("codec_name").toString(), QStringLiteral("h264"));
        QCOMPARE(stream.value("width").toInt(), 1920);
        QCOMPARE(stream.value("height").toInt(), 1080);
        QCOMPARE(stream.value("nb_read_frames").toString().toInt(), sent);
        QProcess decode;
        decode.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
                      QStringLiteral("null"), QStringLiteral("-")});
        QVERIFY(decode.waitForFinished(60000));
        QCOMPARE(decode.exitCode(), 0);
        QCOMPARE(decode.readAllStandardError(), QByteArray());
    }

    // After a stop the connection stays open and the keep-alive keeps going out about every 10 s.
    void stopKeepsConnectionOpen()
    {
        QVERIFY(setUp({QStringLiteral("--live-frames"), QStringLiteral("100000")}));
        NVKeyValueMap request {{"COMMAND", "4096"}, {"ENABLE_MULTI_LIVESOCKET", "FALSE"}};
        QVERIFY(
            m_manager->request_command_to_socket(m_socket->get_socket_index(), request, frameRequest(0, {1}), nullptr));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(kLiveFrame).size() >= 5; }));
        QVERIFY(
            m_manager->request_command_to_socket(m_socket->get_socket_index(), request, frameRequest(1, {1}), nullptr));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "stream-end"); }));
        const auto keepAlive = [](const QJsonObject &r) { return isIn(r) && commandOf(r) == 4; };
        QVERIFY(m_device.waitFor(keepAlive, 2, 25000));
        const QList<QJsonObject> alive = m_device.select(keepAlive);
        const double gap = alive.at(1).value("time").toDouble() - alive.at(0).value("time").toDouble();
        QVERIFY2(gap > 9.0 && gap < 11.5, qPrintable(QString::number(gap)));
        QVERIFY(!m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }, 1, 200));
        QVERIFY(m_socket->is_connected());
        QCOMPARE(m_device.select([](const QJsonObject &r) { return isEvent(r, "open"); }).size(), 1);
    }

    // A stream longer than the 30 s receive time-out keeps its connection; once the device falls
    // silent (no frames, no keep-alive answers) the connection closes about 30 s after the last
    // frame came.
    void receiveTimeOutCountsFromTheLastRead()
    {
        QVERIFY(setUp({QStringLiteral("--live-fps"), QStringLiteral("10"), QStringLiteral("--live-frames"),
                       QStringLiteral("330")}));
        QVERIFY(m_device.command(QStringLiteral("SILENCE")));
        NVKeyValueMap request {{"COMMAND", "4096"}, {"ENABLE_MULTI_LIVESOCKET", "FALSE"}};
        QVERIFY(
            m_manager->request_command_to_socket(m_socket->get_socket_index(), request, frameRequest(0, {1}), nullptr));
        const auto ended = [](const QJsonObject &r) { return isEvent(r, "stream-end"); };
        const auto closed = [](const QJsonObject &r) { return isEvent(r, "close"); };
        QVERIFY(m_device.waitFor(ended, 1, 90000));
        QVERIFY(m_device.select(closed).isEmpty());
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.withCommand(kLiveFrame).size() >= 330; }));
        QVERIFY(m_device.waitFor(closed, 1, 45000));
        const double quiet = m_device.select(closed).first().value("time").toDouble()
            - m_device.select(ended).first().value("time").toDouble();
        QVERIFY2(quiet > 28.5 && quiet < 34, qPrintable(QString::number(quiet)));
    }

    // Channels 3 and 4 while children for 4 and 6 exist (their connections closed by a
    // disconnect): a stop with the request's head goes to 6, then one-entry requests to 3 and 4,
    // each on a connection of its own that starts with the connect header. The group reports one
    // connect upward, two notices for a disconnect, and nothing after destroy.
    void perChannel()
    {
        QVERIFY(setUp({QStringLiteral("--live-frames"), QStringLiteral("2")}));
        NVKeyValueMap request {{"COMMAND", "4096"}, {"ENABLE_MULTI_LIVESOCKET", "TRUE"}};
        QVERIFY(m_manager->request_command_to_socket(m_socket->get_socket_index(), request, frameRequest(0, {4, 6}),
                                                     nullptr));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "open"); }, 2));
        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.connects().size() >= 1; }));
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "stream-end"); }, 2));
        QCOMPARE(m_collector.connects().size(), size_t(1));
        QVERIFY(m_socket->is_connected());

        QVERIFY(m_socket->disconnect());
        QCOMPARE(m_collector.disconnects().size(), size_t(2));
        QVERIFY(!m_socket->is_connected());
        QVERIFY(m_device.waitFor([](const QJsonObject &r) { return isEvent(r, "close"); }, 2));

        const size_t before = frameRequests().size();
        char *second = frameRequest(0, {3, 4});
        const QByteArray sentPayload(second, 56 + 2 * 96);
        QVERIFY(m_manager->request_command_to_socket(m_socket->get_socket_index(), request, second, nullptr));
        QVERIFY(
            m_device.waitFor([](const QJsonObject &r) { return isIn(r) && commandOf(r) == 0x1000; }, int(before) + 3));
        const std::vector<QJsonObject> all = frameRequests();
        const std::vector<QJsonObject> sent(all.begin() + long(before), all.end());
        QCOMPARE(sent.size(), size_t(3));

        QByteArray stop = sentPayload.left(56);
        doroze::writeU32(reinterpret_cast<uint8_t *>(stop.data()) + 8, 1);
        doroze::writeU32(reinterpret_cast<uint8_t *>(stop.data()) + 52, 0);
        QByteArray three = sentPayload.left(56) + sentPayload.mid(56, 96);
        doroze::writeU32(reinterpret_cast<uint8_t *>(three.data()) + 52, 1);
        QByteArray four = sentPayload.left(56) + sentPayload.mid(56 + 96, 96);
        doroze::writeU32(reinterpret_cast<uint8_t *>(four.data()) + 52, 1);
        // The stop and each channel's request travel on connections of their own: the device
        // may read the three in any order.
        QSet<QByteArray> payloads;
        QSet<int> connections;
        for (const QJsonObject &record : sent) {
            QVERIFY(record.contains("connect_header_hex"));
            connections.insert(record.value("conn").toInt());
            const QByteArray payload = payloadHex(record);
            payloads.insert(payload);
            QCOMPARE(record.value("bytes").toInt(), 76 + 36 + (payload == stop ? 56 : 152));
        }
        QCOMPARE(payloads, (QSet<QByteArray> {stop, three, four}));
        QCOMPARE(connections.size(), 3);

        QVERIFY(SdkCollector::waitUntil([&] { return m_collector.connects().size() >= 2; }));
        QTest::qWait(300);
        QCOMPARE(m_collector.connects().size(), size_t(2));
        m_socket->destroy();
        QTest::qWait(300);
        QCOMPARE(m_collector.disconnects().size(), size_t(2));
    }

    // Requests, disconnects and session changes of one per-channel group from three threads at
    // once (under AddressSanitizer this checks the children's table and their references to the
    // parent): nothing crashes or hangs, every channel keeps one child, and each child has the
    // group's session id.
    void concurrentGroupCalls()
    {
        QVERIFY(setUp({QStringLiteral("--live-frames"), QStringLiteral("1")}));
        const unsigned long index = m_socket->get_socket_index();
        std::atomic<bool> stop {false};
        auto requester = [&](uint32_t base) {
            for (uint32_t i = 0; i < 8; ++i) {
                NVKeyValueMap request {{"COMMAND", "4096"}, {"ENABLE_MULTI_LIVESOCKET", "TRUE"}};
                m_manager->request_command_to_socket(index, request, frameRequest(0, {base + i % 4, base + 4}),
                                                     nullptr);
            }
        };
        std::thread first(requester, 1);
        std::thread second(requester, 11);
        std::thread third([&] {
            while (!stop) {
                m_socket->disconnect();
                m_socket->set_session_id("S-41");
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        first.join();
        second.join();
        stop = true;
        third.join();
        auto live = std::dynamic_pointer_cast<clsDorozeAsyncTcpLiveSocket>(m_socket);
        QVERIFY(live);
        QCOMPARE(live->channel_children().size(), size_t(10));
        NVKeyValueMap request {{"COMMAND", "4096"}, {"ENABLE_MULTI_LIVESOCKET", "TRUE"}};
        QVERIFY(m_manager->request_command_to_socket(index, request, frameRequest(0, {21}), nullptr));
        QCOMPARE(live->channel_children().size(), size_t(11));
        for (const auto &child : live->channel_children())
            QCOMPARE(child.second->get_session_id(), std::string("S-41"));
    }
};

QTEST_GUILESS_MAIN(tst_LiveConnection)
#include "tst_liveconnection.moc"

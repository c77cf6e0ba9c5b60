// The live object end to end, as the program drives it through the plug-in's functions, against
// the protocol device tests/peers/doroze_device.py on loopback: a recorder of four cameras.
#include "DevicePeer.h"
#include "TestRequire.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"

#include <QJsonArray>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

struct Received
{
    QMutex lock;
    QList<int> messages;
    QMap<int, int> videoFrames; // channel -> count
};

void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *received = static_cast<Received *>(context);
    QMutexLocker lock(&received->lock);
    received->messages << int(message->type);
}

void onStream(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *received = static_cast<Received *>(context);
    QMutexLocker lock(&received->lock);
    if (data->dataType == 1 && data->length > 0)
        ++received->videoFrames[data->channel];
}

QString unitText(const unsigned int *text)
{
    QString result;
    for (; text && *text; ++text)
        result += QChar(char16_t(*text));
    return result;
}

QByteArray payloadOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("payload_hex")).toString().toLatin1());
}

uint32_t word(const QByteArray &bytes, int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(offset + i));
    return value;
}

uint32_t codeOf(const QJsonObject &record)
{
    return uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble());
}

bool isRequest(const QJsonObject &record, uint32_t code)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in") && codeOf(record) == code;
}

// A login the plug-in sent, not the network library's own probe before it (byte 73 set).
bool isLogin(const QJsonObject &record)
{
    const QByteArray payload = payloadOf(record);
    return isRequest(record, 1) && !(payload.size() > 73 && payload.at(73) == 1);
}

struct Plugin
{
    Plugin()
        : handle(dlopen(DEVPROTO6_PLUGIN, RTLD_NOW | RTLD_LOCAL))
    { }
    template<class F>
    F get(const char *name) const
    {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    void *handle; // never closed
};

const QStringList kNames
    = {QStringLiteral("GATE"), QStringLiteral("LOBBY"), QStringLiteral("YARD"), QStringLiteral("DOCK")};

} // namespace

class tst_SdkLive : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_clip;
    Plugin m_plugin;

    QString connection(int port) const
    {
        CXDILiveConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = port;
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        return CXmlSerializer::ToXml(&param);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_plugin.handle, dlerror());
        if (const QString missing = TestRequire::missingTool({QStringLiteral("ffmpeg")}); !missing.isEmpty())
            RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
        // One clip for the whole run: 640x360, a key frame every 30 frames.
        m_clip = m_folder.filePath(QStringLiteral("clip.h264"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"), QStringLiteral("testsrc=size=640x360:rate=30"), QStringLiteral("-t"),
                      QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"),
                      QStringLiteral("30"), QStringLiteral("-bsf:v"), QStringLiteral("h264_metadata=aud=insert"),
                      QStringLiteral("-f"), QStringLiteral("h264"), m_clip});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
    }

    void connectsAndStreamsFourChannels_data()
    {
        QTest::addColumn<int>("info200");
        QTest::newRow("first stream kinds") << 0;
        // Such a device takes live kind 4 and only the first stream index, and names its channels
        // in its satellite state.
        QTest::newRow("kind 4 device") << 1;
    }
    void connectsAndStreamsFourChannels()
    {
        QFETCH(int, info200);
        DevicePeer device;
        QString error;
        const QStringList options = {QStringLiteral("--plugin-layout"),
                                     QStringLiteral("--cameras"),
                                     QStringLiteral("4"),
                                     QStringLiteral("--names"),
                                     kNames.join(QLatin1Char(',')),
                                     QStringLiteral("--clip"),
                                     m_clip,
                                     QStringLiteral("--info-200"),
                                     QString::number(info200),
                                     QStringLiteral("--info-164"),
                                     QString::number(info200 ? 0x80 : 0)};
        if (!device.start(options, &error))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start: ") + error);

        Received received;
        unsigned long long live = m_plugin.get<XDICreate_t>("XDICreate")(0);
        QVERIFY(live);
        // Closed on every way out, before `received` goes: frames may still be arriving.
        const XDIClose_t close = m_plugin.get<XDIClose_t>("XDIClose");
        struct Closer
        {
            XDIClose_t close;
            unsigned long long &handle;
            ~Closer() { close(&handle); }
        } closer {close, live};
        m_plugin.get<XDILIVE_RegisterHandler_t>("XDILIVE_RegisterHandler")(
            live, 0, reinterpret_cast<void *>(&onMessage), &received);
        m_plugin.get<XDILIVE_RegisterHandler_t>("XDILIVE_RegisterHandler")(live, 1, reinterpret_cast<void *>(&onStream),
                                                                           &received);
        const auto setChannel = m_plugin.get<XDILIVE_SetChannel_t>("XDILIVE_SetChannel");
        for (int channel = 0; channel < 4; ++channel)
            QVERIFY(setChannel(live, channel, true, false, false));
        // A value the device would get cut fails the connect before anything is sent.
        CXDILiveConnParam tooLong;
        tooLong.Address = QStringLiteral("127.0.0.1");
        tooLong.Port = device.port();
        tooLong.User = QString(1024, QLatin1Char('u'));
        QTest::ignoreMessage(QtWarningMsg, "Connect refused: a connection value is over 1023 bytes");
        QCOMPARE(m_plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, CXmlSerializer::ToXml(&tooLong)), 0);
        QCOMPARE(m_plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, connection(device.port())), 1);
        QVERIFY(m_plugin.get<XDILIVE_IsConnected_t>("XDILIVE_IsConnected")(live));

        // Three logins: kind 1, the id at 4, the password at 36, 96 bytes.
        const QList<QJsonObject> logins = device.select(isLogin);
        QCOMPARE(logins.size(), 3);
        for (const QJsonObject &login : logins) {
            const QByteArray payload = payloadOf(login);
            QCOMPARE(payload.size(), 96);
            QCOMPARE(word(payload, 0), 1u);
            QCOMPARE(payload.mid(4, 6), QByteArray("admin\0", 6));
            QCOMPARE(payload.mid(36, 7), QByteArray("secret\0", 7));
        }
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 2); }, 3));
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 3); }, 3));
        for (uint32_t code : {2u, 3u})
            for (const QJsonObject &request :
                 device.select([code](const QJsonObject &r) { return isRequest(r, code); }))
                QCOMPARE(payloadOf(request), QByteArray(32, '\0'));
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5000); }));
        const QList<QJsonObject> events = device.select([](const QJsonObject &r) { return isRequest(r, 0x5000); });
        QCOMPARE(events.size(), 1);
        const QByteArray event = payloadOf(events.first());
        QCOMPARE(event.size(), 28);
        QCOMPARE(word(event, 0), 0xFFFFu);
        QCOMPARE(word(event, 4), 0xFFFFu);
        QCOMPARE(word(event, 8), 4u);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(word(event, 12 + 4 * c), uint32_t(c));
        const QList<QJsonObject> status = device.select([](const QJsonObject &r) { return isRequest(r, 0x5002); });
        QCOMPARE(status.size(), 1);
        QCOMPARE(payloadOf(status.first()), QByteArray(64, '\0'));

        // Both stream devices open; the first is told channels 0-3, stream index 0, mask 3.
        QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x1000); }, 3));
        QSet<int> opened;
        QByteArray lastChange;
        int firstConn = -1;
        for (const QJsonObject &request : device.select([](const QJsonObject &r) { return isRequest(r, 0x1000); })) {
            const QByteArray payload = payloadOf(request);
            QVERIFY(payload.size() >= 56);
            QCOMPARE(word(payload, 12), info200 == 1 ? 4u : 0u);
            if (word(payload, 8) == 0) {
                QCOMPARE(payload.size(), 56);
                opened << request.value(QStringLiteral("conn")).toInt();
            } else if (word(payload, 8) == 8 && (lastChange.isEmpty() || word(payload, 0) > word(lastChange, 0))) {
                // The highest sequence: the network library may send a connection's requests out
                // of order.
                lastChange = payload;
                firstConn = request.value(QStringLiteral("conn")).toInt();
            }
        }
        QCOMPARE(opened.size(), 2);
        QCOMPARE(int(word(lastChange, 52)), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(word(lastChange, 56 + 96 * i), uint32_t(i));
            QCOMPARE(int(lastChange.at(56 + 96 * i + 4)), 0);
            QCOMPARE(word(lastChange, 56 + 96 * i + 8), 3u);
        }

        // Video of every channel reaches the stream handler; names come from the device.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QMutexLocker lock(&received.lock);
                return received.videoFrames.size() == 4 && received.videoFrames.value(3) > 10;
            }(),
            15000);
        {
            QMutexLocker lock(&received.lock);
            // One "connected" for the three devices' logins.
            QCOMPARE(received.messages.count(1), 1);
            QCOMPARE(received.videoFrames.keys(), QList<int>({0, 1, 2, 3}));
        }
        const auto name = m_plugin.get<XDILIVE_GetStreamName_t>("XDILIVE_GetStreamName");
        // Such a device names its channels in its satellite state.
        const QString prefix = info200 ? QStringLiteral("SAT-") : QString();
        for (int c = 0; c < 4; ++c)
            QCOMPARE(unitText(name(live, unsigned(c))), prefix + kNames.at(c));

        // Many tiles: every channel moves to the second stream, the first stream stops; and back.
        opened.remove(firstConn);
        QCOMPARE(opened.size(), 1);
        const int secondConn = *opened.begin();
        const auto framesOf = [&device](int conn) {
            return device.select([conn](const QJsonObject &r) {
                return isRequest(r, 0x1000) && r.value(QStringLiteral("conn")).toInt() == conn;
            });
        };
        for (const bool second : {true, false}) {
            const int from = second ? firstConn : secondConn;
            const int to = second ? secondConn : firstConn;
            for (int channel = 0; channel < 4; ++channel)
                QVERIFY(setChannel(live, channel, true, second, false));
            // The requests reach the device in their own time, and the network library may send
            // two requests of one connection out of order: judge the one the plug-in sent last
            // (the highest sequence).
            const auto newest = [](const QList<QJsonObject> &requests) {
                QByteArray found;
                for (const QJsonObject &r : requests)
                    if (found.isEmpty() || word(payloadOf(r), 0) > word(found, 0))
                        found = payloadOf(r);
                return found;
            };
            const auto settled = [&] {
                const QByteArray stop = newest(framesOf(from));
                const QByteArray change = newest(framesOf(to));
                return !stop.isEmpty() && !change.isEmpty() && word(stop, 8) == 1 && word(change, 52) == 4;
            };
            QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
            const QByteArray change = newest(framesOf(to));
            QCOMPARE(word(change, 8), 8u);
            QCOMPARE(int(word(change, 52)), 4);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(word(change, 56 + 96 * i), uint32_t(i));
                QCOMPARE(int(change.at(56 + 96 * i + 4)), second && info200 != 1 ? 1 : 0);
            }
        }

        // A lost live connection: one disconnected message (however many devices report the loss),
        // and the live object sets itself up again without a Connect: three new logins, video again.
        const auto lossesTold = [&] {
            QMutexLocker lock(&received.lock);
            return received.messages.count(2);
        };
        const auto videoOnAllFour = [&] {
            QMutexLocker lock(&received.lock);
            return received.videoFrames.size() == 4;
        };
        const auto clearVideo = [&] {
            QMutexLocker lock(&received.lock);
            received.videoFrames.clear();
        };
        QVERIFY(device.command(QStringLiteral("DROP live")));
        QTRY_VERIFY_WITH_TIMEOUT(lossesTold() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(device.select(isLogin).size(), 6, 15000);
        clearVideo();
        QTRY_VERIFY_WITH_TIMEOUT(videoOnAllFour(), 15000);
        QVERIFY(m_plugin.get<XDILIVE_IsConnected_t>("XDILIVE_IsConnected")(live));
        QCOMPARE(lossesTold(), 1);
        // Replacing the devices while their frames arrive, then closing while they still do.
        clearVideo();
        QCOMPARE(m_plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, connection(device.port())), 1);
        QTRY_VERIFY_WITH_TIMEOUT(videoOnAllFour(), 15000);
        // The device goes away: the stream devices report it at once (the command device keeps its
        // session until its keep-alive watch gives it up), and the attempts made while it is away
        // fail.
        const int port = device.port();
        {
            QMutexLocker lock(&received.lock);
            received.messages.clear();
        }
        device.stop();
        QTRY_VERIFY_WITH_TIMEOUT(lossesTold() >= 1, 15000);
        QVERIFY(!m_plugin.get<XDILIVE_IsConnected_t>("XDILIVE_IsConnected")(live));
        // Back on the same port: the live object logs in again by itself, three logins, the
        // selection again, video again.
        clearVideo();
        QVERIFY2(device.start(options, &error, port), qPrintable(error));
        QVERIFY(device.waitFor([](const QJsonObject &r) {
            return isRequest(r, 0x1000) && word(payloadOf(r), 8) == 8 && word(payloadOf(r), 52) == 4;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(videoOnAllFour(), 15000);
        QCOMPARE(device.select(isLogin).size(), 3);
        QCOMPARE(lossesTold(), 1);
        QVERIFY(m_plugin.get<XDILIVE_IsConnected_t>("XDILIVE_IsConnected")(live));
        close(&live);
        QCOMPARE(live, 0ull);
    }

    // A recorder reached through the relay look-up or by P2P is not dialled at the connection
    // record's address: the live object takes the way its settings name, as the export object
    // does. (The look-up service answers at its fixed port, which a test cannot hold; no P2P
    // transport is built, so that way fails.)
    void relayAndP2PSettingsChooseTheirWay_data()
    {
        QTest::addColumn<bool>("relay");
        QTest::newRow("relay look-up") << true;
        QTest::newRow("P2P") << false;
    }
    void relayAndP2PSettingsChooseTheirWay()
    {
        QFETCH(bool, relay);
        DevicePeer device;
        QString error;
        if (!device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--clip"), m_clip}, &error))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start: ") + error);
        unsigned long long live = m_plugin.get<XDICreate_t>("XDICreate")(0);
        QVERIFY(live);
        const XDIClose_t close = m_plugin.get<XDIClose_t>("XDIClose");
        struct Closer
        {
            XDIClose_t close;
            unsigned long long &handle;
            ~Closer() { close(&handle); }
        } closer {close, live};
        if (relay)
            m_plugin.get<XDILIVE_SetSupportLocrly_t>("XDILIVE_SetSupportLocrly")(live, 1, QStringLiteral("127.0.0.1"),
                                                                                 QStringLiteral("dvr-0042"), QString());
        else
            m_plugin.get<XDILIVE_SetP2PInfo_t>("XDILIVE_SetP2PInfo")(live, true, QStringLiteral("peer-7"), QString(),
                                                                     QStringLiteral("127.0.0.1"));
        QCOMPARE(m_plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, connection(device.port())), 0);
        QTest::qWait(300);
        QVERIFY(device
                    .select([](const QJsonObject &r) {
                        return r.value(QStringLiteral("event")).toString() == QLatin1String("open");
                    })
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_SdkLive)
#include "tst_sdklive.moc"

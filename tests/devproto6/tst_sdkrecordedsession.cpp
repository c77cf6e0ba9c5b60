// Recorded playback of an SDK recorder end to end: a session for a stored recorder whose catalogue
// model names the SDK-device plug-in, a playback engine and an offscreen display panel, against
// the protocol device tests/peers/doroze_device.py with an hour recorded on channels 0 and 1.
#include "PBManage.h"
#include "XDIManage.h"

#include "DevicePeer.h"
#include "DispPanel.h"
#include "RecordedHub.h"
#include "SdkHub.h"
#include "TestRequire.h"
#include "vistaro/Vistaro.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

namespace {

// Two tests share one temporary folder. The first plays a recorded hour and checks both ends of
// the path: the requests the device logged as JSON records, and the pixels the panel shows. The
// second checks that a setup session that did not connect refuses a firmware upgrade. initTestCase
// encodes the clip the device streams, so playback depends on it. The free functions decode the
// device's log, and what happens asynchronously is polled with a timeout.
constexpr int kModel = kSdkModel;

// Samples five pixels on the horizontal line through the tile's centre, from 20 pixels left to 20
// right, and calls the tile lit when at least two have a component above 0x60. A pixel of (10,
// 200, 30) counts, because its largest component is 200. A tile without a rectangle reads as dark.
bool TileLit(REZEZIVED2::DispPanel &panel, int tile)
{
    QRect rect;
    if (!panel.m_pDisplay->GetRect(tile, rect))
        return false;
    const QImage shot = panel.grab().toImage();
    int lit = 0;
    for (int dx = -20; dx <= 20; dx += 10) {
        const QColor colour(shot.pixel(rect.center() + QPoint(dx, 0)));
        if (qMax(colour.red(), qMax(colour.green(), colour.blue())) > 0x60)
            ++lit;
    }
    return lit >= 2;
}

// A record without the key gives an empty array, so callers check the size before they read words
// from it.
QByteArray payloadOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("payload_hex")).toString().toLatin1());
}

// Reads four bytes, lowest first: 3C 00 00 00 gives 0x3C. The uchar cast keeps a byte such as 0xFF
// from being sign-extended over the bytes above it. The caller makes sure that offset + 4 lies
// within the array.
uint32_t word(const QByteArray &bytes, int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(offset + i));
    return value;
}

// The first entry of "words" is the command code. It is read as a double because JSON numbers are
// doubles, which hold every 32-bit value exactly, while toInt() would give 0 for a code with the
// top bit set.
bool isRequest(const QJsonObject &record, uint32_t code)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
        && uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble()) == code;
}

} // namespace

class tst_SdkRecordedSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const QString missing = TestRequire::missingTool({QStringLiteral("ffmpeg")}); !missing.isEmpty())
            RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
        m_clip = m_folder.filePath(QStringLiteral("clip.h264"));
        QProcess ffmpeg;
        // Two seconds at 30 frames a second make 60 frames, with a key frame at least every 30.
        // The raw h264 output has no container to mark where pictures begin, so the filter inserts
        // an access unit delimiter before each one.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"), QStringLiteral("testsrc=size=640x360:rate=30"), QStringLiteral("-t"),
                      QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"),
                      QStringLiteral("30"), QStringLiteral("-bsf:v"), QStringLiteral("h264_metadata=aud=insert"),
                      QStringLiteral("-f"), QStringLiteral("h264"), m_clip});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("catalogue")));
    }

    // Forward play from 10:10:00 on channels 0 and 1 lights both tiles; the device sees one
    // 44-byte control request with both channels, and a speed step its speed bytes.
    void forwardPlayShowsBothChannels()
    {
        // Locals go in reverse order, so the session goes before the hub and the engine it was
        // given, the engine before the panel, and the device last.
        DevicePeer device;
        QString error;
        QVERIFY2(device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("2"),
                               QStringLiteral("--clip"), m_clip, QStringLiteral("--recording"),
                               QStringLiteral("%1,%2").arg(kRecordStart).arg(kRecordEnd), QStringLiteral("--events"),
                               QStringLiteral("45"), QStringLiteral("--search-states"), QStringLiteral("1,1,4")},
                              &error),
                 qPrintable(error));
        CSdkHub hub(m_folder.filePath(QStringLiteral("catalogue")));
        TySpDeviceInfo recorder = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR, kModel, QStringLiteral("recorder"), 0,
                                                 device.port(), device.port());
        TySpDeviceInfo a = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR_CAM, kModel, QStringLiteral("cam 1"), 0,
                                          device.port(), device.port());
        TySpDeviceInfo b = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR_CAM, kModel, QStringLiteral("cam 2"), 1,
                                          device.port(), device.port());
        for (TySpDeviceInfo d : {recorder, a, b}) {
            d->SetDeviceMaxChannel(2);
            QVERIFY(hub.CreateDevice(d, false, false));
        }

        REZEZIVED2::DispPanel panel(nullptr, nullptr, nullptr, nullptr, 0);
        panel.resize(400, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Both tiles must start dark. Without this baseline a background brighter than the
        // threshold would satisfy the later waits with no video at all.
        QVERIFY(!TileLit(panel, 0));
        QVERIFY(!TileLit(panel, 1));

        CPBManage engine;
        engine.SetDisplayControl(&panel);
        engine.TimeJump(2026, 3, 2, 10, 10, 0);
        CXDIManage session(0, PX_DEVICE_VAROD_SDK_NVR, recorder->GetGuid(), kModel, &hub, false);
        engine.SetMainSession(&session);
        std::list<_PLAYBACKDEVICEINFO> devices {{0, a->GetGuid()}, {1, b->GetGuid()}};
        session.PresetPlaybackDevice(&engine, nullptr, &devices);
        // Preparation goes on after PresetPlaybackDevice returns. The wait runs the event loop
        // between its checks, and play is asked for only once the session reports itself ready.
        QTRY_VERIFY_WITH_TIMEOUT(session.IsPlaybackInitialized(), 20000);
        // Four tiles play from the first stream.
        session.SetViewLayout(4, REQ_PANEL_PLAYBACK);

        QVERIFY(engine.Forward(1));
        // The size test comes first because word() at offset 4 reads bytes 4 to 7.
        const auto play = [](const QJsonObject &r) {
            return isRequest(r, 0x3000) && payloadOf(r).size() >= 8 && word(payloadOf(r), 4) == 0x3C;
        };
        QVERIFY(device.waitFor(play));
        const QByteArray request = payloadOf(device.select(play).first());
        QCOMPARE(request.size(), 44);
        // 10:10:00 is 600 seconds into a recording that starts at 10:00:00.
        QCOMPARE(word(request, 8), uint32_t(kRecordStart + 600));
        QCOMPARE(int32_t(word(request, 16)), -1);
        QCOMPARE(int32_t(word(request, 20)), -1);
        QCOMPARE(int(request.at(28)), 0);
        QCOMPARE(int(request.at(29)), 1);
        QCOMPARE(int(request.at(30)), 1);
        // A count of 2 at offset 32 is followed by one word per channel, which gives the request
        // its length: 36 + 2 * 4 = 44. Each word holds the channel index in its low bits together
        // with 0x200000.
        QCOMPARE(word(request, 32), 2u);
        QCOMPARE(word(request, 36), 0x200000u);
        QCOMPARE(word(request, 40), 1u | 0x200000u);
        // Record information byte 14 is 0: the device keeps no overlapped sections to ask for.
        QVERIFY(device.select([](const QJsonObject &r) { return isRequest(r, 0x7000); }).isEmpty());

        const auto history = [&device] {
            QStringList lines;
            for (const QJsonObject &r : device.select(
                     [](const QJsonObject &r) { return r.contains(QStringLiteral("event")) || isRequest(r, 0x3000); }))
                lines << QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact));
            return lines.join(QLatin1Char('\n'));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(TileLit(panel, 0), qPrintable(history()), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(TileLit(panel, 1), qPrintable(history()), 30000);

        engine.Speed(3);
        // Speed(3) shows as 4 in byte 30, where the first request had 1; byte 29 stays 1. Testing
        // both bytes keeps the first play request from matching.
        const auto fast
            = [&](const QJsonObject &r) { return play(r) && payloadOf(r).at(29) == 1 && payloadOf(r).at(30) == 4; };
        QVERIFY2(device.waitFor(fast),
                 qPrintable(QString::number(device.select(play).size()) + QStringLiteral(" plays")));

        // The session's event search of the second camera: 45 items from a list over three
        // packets, from 10:20:00 on.
        std::vector<QString> keys {b->GetGuid()};
        std::vector<int> kinds {1};
        int count = 0;
        QVERIFY(session.GetEventCount(&keys, RecordedAt(10, 0), RecordedAt(11, 0), false, false, kinds, 0, &count));
        QCOMPARE(count, 45);
        std::vector<_EventItem> items;
        // The range 0 to 44 includes both ends, so it asks for all 45 items.
        QVERIFY(session.GetEvents(&keys, RecordedAt(10, 0), RecordedAt(11, 0), false, false, 0, 44, kinds, 0, &items));
        QCOMPARE(int(items.size()), 45);
        QCOMPARE(items.front().channel, 1);
        QCOMPARE(items.front().type, 1);
        QCOMPARE(items.front().time, RecordedAt(10, 20));

        // Playback is ended while the device still runs to answer it.
        engine.Disconnect();
        device.stop();
    }

    // A recorder whose setup this plug-in serves: its firmware upgrade fails at once and the
    // device record signals nothing.
    void firmwareUpgradeAnswersFalse()
    {
        constexpr int kSetupModel = 12;
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("setup-catalogue")));
        CSdkHub hub(m_folder.filePath(QStringLiteral("setup-catalogue")), kSetupModel);
        // Port 1 stands in the record and in the connect call below; this test starts no device,
        // so the setup session has no peer.
        TySpDeviceInfo recorder
            = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR, kSetupModel, QStringLiteral("recorder"), 0, 1, 1);
        QVERIFY(hub.CreateDevice(recorder, false, false));
        // A spy counts only what is emitted after it is built, so both come before the upgrade
        // calls.
        QSignalSpy progress(recorder.data(), &DEVICE_INFO::signalFWUpdateProgress);
        QSignalSpy status(recorder.data(), &DEVICE_INFO::signalFWUpdateStatus);
        CXDIManage session(0, PX_DEVICE_VAROD_SDK_NVR, recorder->GetGuid(), kSetupModel, &hub, false);
        QVERIFY(!session.ConnectSetupSession(QStringLiteral("127.0.0.1"), 1, 0, QStringLiteral("admin"),
                                             QStringLiteral("secret"), QString(), false, 0));
        QVERIFY(!session.IsConnectSetupSession());
        const QString image = m_folder.filePath(QStringLiteral("firmware.bin"));
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1024, 'f'));
        // Closing flushes the 1024 bytes, so the image exists in full and the refusal cannot come
        // from a missing file.
        file.close();
        QVERIFY(!session.UpgradeFirmware(nullptr, 1, image));
        QVERIFY(!session.UpgradeFirmware());
        // Runs events already posted to this thread, so that a signal emitted from one of them
        // would be counted too.
        QCoreApplication::processEvents();
        QCOMPARE(progress.count(), 0);
        QCOMPARE(status.count(), 0);
    }

private:
    QTemporaryDir m_folder;
    QString m_clip;
};

// The display panel is a widget and needs the application object that QTEST_MAIN creates.
QTEST_MAIN(tst_SdkRecordedSession)
#include "tst_sdkrecordedsession.moc"

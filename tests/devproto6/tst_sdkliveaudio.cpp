// Two-way audio from a device session to a recorder of the maker's protocol: the microphone is
// the null source of a PulseAudio server the test starts, the session binds the built plug-in
// (its encoder makes G.711), and the protocol device on loopback logs what arrives.
#include "DevicePeer.h"
#include "PulseAudioPeer.h"

#include "livestream/LiveStreamFixture.h"

#include "Session/AppServices.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kKey = QStringLiteral("{0b8f1f2e-0000-4000-8000-00000000d6a1}");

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

bool isAudio(const QJsonObject &record)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
        && uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble()) == 0x1100;
}

} // namespace

class tst_SdkLiveAudio : public QObject
{
    Q_OBJECT

private slots:
    void microphoneReachesTheRecorder()
    {
        QTemporaryDir folder;
        PulseAudioPeer server;
        QString error;
        if (!server.start(folder.path(), &error)) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        DevicePeer device;
        if (!device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("4"),
                           QStringLiteral("--live-frames"), QStringLiteral("1")},
                          &error)) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }

        CPluginHub hub(QStringLiteral("DevProto6"));
        {
            CXDIManage session(1, PX_DEVICE_DOROZE_CAMERA, kKey, int(CPluginHub::kModelId), &hub, false);
            CXDILiveAdapter *adapter = session.GetLiveAdapter();
            QVERIFY2(adapter->GetHandle() != 0, "the session did not bind the plug-in");
            QVERIFY(adapter->Connect(QStringLiteral("127.0.0.1"), device.port(), 0, false, 0, 2,
                                     QStringLiteral("admin"), QStringLiteral("secret"), QString(), 0, false, 10000,
                                     QString(), QString(), QString(), QStringLiteral("TCP")));
            REZEZIVED2::DispPanel panel(&hub, nullptr, nullptr, nullptr, 0);
            panel.resize(640, 480);
            panel.show();

            CXDILiveStream stream(&session, 2, kKey, CPluginHub::kProtocolId);
            stream.Start();
            stream.AddRenderChannel(&panel, 2);
            // The session switches the device's two-way audio on (the stream is the test's own, so
            // the session's map has none to start), then the stream captures.
            session.StartAudioCapture(kKey);
            QVERIFY(stream.StartAudioCapture());
            // The capture delivers through this thread's events.
            QTRY_VERIFY_WITH_TIMEOUT(device.select(isAudio).size() >= 6, 15000);
            stream.StopAudioCapture();
            QVERIFY(session.StopAudioCapture(kKey));
            QTRY_VERIFY_WITH_TIMEOUT(!device
                                          .select([](const QJsonObject &r) {
                                              return isAudio(r) && payloadOf(r).size() == 64
                                                  && payloadOf(r).at(21) == 2;
                                          })
                                          .isEmpty(),
                                     15000);

            QList<QByteArray> requests;
            for (const QJsonObject &r : device.select(isAudio))
                requests << payloadOf(r);
            std::sort(requests.begin(), requests.end(),
                      [](const QByteArray &a, const QByteArray &b) { return word(a, 0) < word(b, 0); });
            QCOMPARE(requests.first().size(), 64);
            QCOMPARE(int(requests.first().at(21)), 1);
            QCOMPARE(requests.last().size(), 64);
            QCOMPARE(int(requests.last().at(21)), 2);
            const QList<QByteArray> data = requests.mid(1, requests.size() - 2);
            QVERIFY(data.size() >= 5);
            for (const QByteArray &block : data) {
                // 20 ms of 8000 Hz audio: 160 G.711 bytes behind the 68-byte head.
                QCOMPARE(block.size(), 68 + 160);
                QCOMPARE(word(block, 8), 8000u);
                QCOMPARE(word(block, 12), 16u);
                QCOMPARE(word(block, 16), 1u);
                QCOMPARE(int(block.at(20)), 1);
                QCOMPARE(word(block, 24), 4u);
                QCOMPARE(word(block, 28), 164u);
                QCOMPARE(word(block, 64), 0x00500100u);
                // The null source is silent: mu-law silence throughout.
                QCOMPARE(block.mid(68), QByteArray(160, char(0xFF)));
            }
            adapter->Disconnect();
        }
        CAppServices::ReleaseInstance();
    }
};

QTEST_MAIN(tst_SdkLiveAudio)
#include "tst_sdkliveaudio.moc"

#include "livestream/LiveStreamFixture.h"

#include "Session/AppServices.h"

#include "PulseAudioPeer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QThread>

#include <QCoreApplication>
#include <QTest>

#include <atomic>

// Two-way audio of a live stream: the microphone is the null source of a PulseAudio server that
// the test starts; the encoder and the live object are the skeleton plug-in's, which encode
// G.711 through libVistaro and count what they were sent.

namespace {

const QString kKey = QStringLiteral("{0b8f1f2e-0000-4000-8000-00000000a002}");

// Counts what the capture hands the stream and what the stream got sent.
class CCountingStream : public CXDILiveStream
{
public:
    using CXDILiveStream::CXDILiveStream;

    bool GetCaptureAudio(char *pcm, unsigned long length, void *user) override
    {
        lengths << int(length);
        const bool sent = CXDILiveStream::GetCaptureAudio(pcm, length, user);
        if (sent)
            ++sentBlocks;
        return sent;
    }

    QList<int> lengths;
    int sentBlocks = 0;
};

} // namespace

class tst_LiveStreamAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void captureBufferFollowsTheCodec_data();
    void captureBufferFollowsTheCodec();
    void captureIsEncodedAndSentInTwentyMsBlocks();
    void askingForTheFormatEndsACapture();
    void stoppingTheStreamEndsTheCapture();
    void stopOnAnotherThreadWhileAudioIsEncoded();
    void twoStopsAtOnceEndTheCaptureOnce();
    void theMicrophoneIsOneStreamsOfTheSession();

private:
    int micBytes();

    QTemporaryDir m_dir;
    PulseAudioPeer m_server;
    bool m_haveServer = false;
    QString m_serverError;
    std::unique_ptr<CPluginHub> m_hub;
    std::unique_ptr<CXDIManage> m_session;
    std::unique_ptr<REZEZIVED2::DispPanel> m_panel;
    QLibrary m_plugin;
};

#define REQUIRE_SERVER() \
    do { \
        if (!m_haveServer) \
            QSKIP(qPrintable(m_serverError)); \
    } while (false)

void tst_LiveStreamAudio::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_haveServer = m_server.start(m_dir.path(), &m_serverError);
    if (!m_haveServer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_serverError));

    m_hub.reset(new CPluginHub(QStringLiteral("DevProtoTalkSkeleton")));
    m_session.reset(new CXDIManage(1, PX_DEVICE_DOROZE_CAMERA, kKey, int(CPluginHub::kModelId), m_hub.get(), false));
    QVERIFY2(m_session->GetLiveAdapter()->GetHandle() != 0, "the session did not bind the plug-in");
    m_plugin.setFileName(QStringLiteral(TEST_BIN_DIR "/libDevProtoTalkSkeleton.so"));
    QVERIFY2(m_plugin.load(), qPrintable(m_plugin.errorString()));
    QVERIFY(m_plugin.resolve("XDITALKTEST_GetMicBytes"));

    m_panel.reset(new REZEZIVED2::DispPanel(m_hub.get(), nullptr, nullptr, nullptr, 0));
    m_panel->resize(640, 480);
    m_panel->show();
}

void tst_LiveStreamAudio::cleanupTestCase()
{
    m_panel.reset();
    m_session.reset();
    CAppServices::ReleaseInstance();
    m_server.stop();
}

int tst_LiveStreamAudio::micBytes()
{
    using Fn = int (*)(unsigned long long);
    const auto fn = reinterpret_cast<Fn>(m_plugin.resolve("XDITALKTEST_GetMicBytes"));
    return fn ? fn(m_session->GetLiveAdapter()->GetHandle()) : -1;
}

void tst_LiveStreamAudio::captureBufferFollowsTheCodec_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<uint>("bytes");
    QTest::newRow("PCM") << int(AV_CODEC_PCM) << 1300u;
    QTest::newRow("G.711 mu-law") << int(AV_CODEC_G711U) << 320u;
    QTest::newRow("G.711 A-law") << int(AV_CODEC_G711A) << 320u;
    QTest::newRow("G.726") << int(AV_CODEC_G726) << 320u;
    QTest::newRow("AAC: no capture") << int(AV_CODEC_AAC) << 0u;
    QTest::newRow("none: no capture") << int(AV_CODEC_NONE) << 0u;
    QTest::newRow("H.264: the default") << int(AV_CODEC_H264) << 640u;
}

void tst_LiveStreamAudio::captureBufferFollowsTheCodec()
{
    QFETCH(int, codec);
    QFETCH(uint, bytes);
    QCOMPARE(CXDILiveStream::CaptureBufferSize(codec), bytes);
}

void tst_LiveStreamAudio::captureIsEncodedAndSentInTwentyMsBlocks()
{
    REQUIRE_SERVER();
    CCountingStream stream(m_session.get(), 0, kKey, CPluginHub::kProtocolId);
    stream.Start();
    stream.AddRenderChannel(m_panel.get(), 3);
    _AV_CODEC_TYPE codec = AV_CODEC_NONE;
    int bits = 0;
    int rate = 0;
    stream.GetAudioInfo(codec, bits, rate);
    QCOMPARE(codec, AV_CODEC_G711U);
    QCOMPARE(bits, 16);
    QCOMPARE(rate, 8000);

    m_session->GetLiveAdapter()->EnableAudioTwoWay(true); // the device expects audio
    const int before = micBytes();
    QVERIFY(before >= 0);
    QVERIFY(stream.StartAudioCapture());
    QVERIFY(m_panel->m_pDisplay->IsEnableMic(3));
    QTRY_VERIFY_WITH_TIMEOUT(stream.sentBlocks >= 10, 15000);
    stream.StopAudioCapture();
    QVERIFY(!m_panel->m_pDisplay->IsEnableMic(3));

    // 320 bytes of 16-bit PCM at 8000 Hz are 20 ms; G.711 makes one byte of each sample.
    QCOMPARE(QSet<int>(stream.lengths.begin(), stream.lengths.end()), QSet<int> {320});
    QCOMPARE(stream.sentBlocks, stream.lengths.size());
    QCOMPARE(micBytes() - before, stream.sentBlocks * 160);

    const int sent = stream.sentBlocks;
    QTest::qWait(300);
    QCOMPARE(stream.sentBlocks, sent);
}

void tst_LiveStreamAudio::askingForTheFormatEndsACapture()
{
    REQUIRE_SERVER();
    CCountingStream stream(m_session.get(), 0, kKey, CPluginHub::kProtocolId);
    stream.Start();
    stream.AddRenderChannel(m_panel.get(), 4);
    m_session->GetLiveAdapter()->EnableAudioTwoWay(true);
    QVERIFY(stream.StartAudioCapture());
    QTRY_VERIFY_WITH_TIMEOUT(stream.lengths.size() >= 3, 15000);

    _AV_CODEC_TYPE codec = AV_CODEC_NONE;
    int bits = 0;
    int rate = 0;
    stream.GetAudioInfo(codec, bits, rate);
    QVERIFY(!m_panel->m_pDisplay->IsEnableMic(4));
    const int delivered = stream.lengths.size();
    QTest::qWait(300);
    QCOMPARE(stream.lengths.size(), delivered);
    QCOMPARE(codec, AV_CODEC_G711U);
}

void tst_LiveStreamAudio::stoppingTheStreamEndsTheCapture()
{
    REQUIRE_SERVER();
    CCountingStream stream(m_session.get(), 0, kKey, CPluginHub::kProtocolId);
    stream.Start();
    stream.AddRenderChannel(m_panel.get(), 5);
    m_session->GetLiveAdapter()->EnableAudioTwoWay(true);
    QVERIFY(stream.StartAudioCapture());
    QTRY_VERIFY_WITH_TIMEOUT(stream.sentBlocks >= 3, 15000);

    stream.Stop();
    QVERIFY(!m_panel->m_pDisplay->IsEnableMic(5));
    // The device was told to stop expecting audio: it takes no more.
    char block[160] = {};
    QVERIFY(!m_session->SetMicData(block, int(sizeof(block))));
}

// The plug-in's stream-closed message stops the stream on the plug-in's thread, while this thread
// (which started the capture) goes on encoding the audio its input delivers.
void tst_LiveStreamAudio::stopOnAnotherThreadWhileAudioIsEncoded()
{
    REQUIRE_SERVER();
    constexpr int kRounds = 40;
    CCountingStream stream(m_session.get(), 0, kKey, CPluginHub::kProtocolId);
    stream.AddRenderChannel(m_panel.get(), 6);
    QByteArray pcm(320, '\x10');
    for (int round = 0; round < kRounds; ++round) {
        stream.Start();
        m_session->GetLiveAdapter()->EnableAudioTwoWay(true);
        QVERIFY(stream.StartAudioCapture());
        std::atomic<bool> stopped {false};
        QScopedPointer<QThread> plugin(QThread::create([&stream, &stopped, round] {
            // A little later in each round, so that the stop meets the encoder at many points.
            QThread::usleep(static_cast<unsigned long>(round % 8) * 250);
            stream.Stop();
            stopped = true;
        }));
        plugin->start();
        while (!stopped) {
            stream.GetCaptureAudio(pcm.data(), static_cast<unsigned long>(pcm.size()), nullptr);
            QCoreApplication::processEvents();
        }
        QVERIFY(plugin->wait(10000));
        QVERIFY(!stream.IsCapturing());
        QVERIFY(!m_panel->m_pDisplay->IsEnableMic(6));
        // The input's own thread ends it here.
        QCoreApplication::processEvents();
    }
    // Nothing of the stopped inputs reaches the stream any more.
    const int delivered = stream.lengths.size();
    QTest::qWait(300);
    QCOMPARE(stream.lengths.size(), delivered);
    char block[160] = {};
    QVERIFY(!m_session->SetMicData(block, int(sizeof(block))));
}

void tst_LiveStreamAudio::twoStopsAtOnceEndTheCaptureOnce()
{
    REQUIRE_SERVER();
    constexpr int kRounds = 40;
    CCountingStream stream(m_session.get(), 0, kKey, CPluginHub::kProtocolId);
    stream.AddRenderChannel(m_panel.get(), 7);
    for (int round = 0; round < kRounds; ++round) {
        stream.Start();
        m_session->GetLiveAdapter()->EnableAudioTwoWay(true);
        QVERIFY(stream.StartAudioCapture());
        QVERIFY(m_panel->m_pDisplay->IsEnableMic(7));
        std::atomic<int> ready {0};
        auto stop = [&stream, &ready] {
            ++ready;
            while (ready.load() < 2)
                QThread::yieldCurrentThread();
            stream.Stop();
        };
        QScopedPointer<QThread> first(QThread::create(stop));
        QScopedPointer<QThread> second(QThread::create(stop));
        first->start();
        second->start();
        QVERIFY(first->wait(10000));
        QVERIFY(second->wait(10000));
        QVERIFY(!stream.IsCapturing());
        QVERIFY(!m_panel->m_pDisplay->IsEnableMic(7));
        QCoreApplication::processEvents();
    }
    char block[160] = {};
    QVERIFY(!m_session->SetMicData(block, int(sizeof(block))));
}

// The fault: one microphone a session, but a stop from any tile ended two-way audio for the whole
// session, and a start left other tiles saying they talked: a pop-up's close, its mark still on,
// cut the talk-back a live tile had started on another stream of the same recorder. A live tile on
// channel 0 and a pop-up on channel 1 of one session here.
void tst_LiveStreamAudio::theMicrophoneIsOneStreamsOfTheSession()
{
    REQUIRE_SERVER();
    // A session meant to reach its device keeps the streams it could not open yet in its maps.
    m_session->SetConnectInfo(QStringLiteral("127.0.0.1"), 0, 0, QString(), QString());
    QList<QSharedPointer<CXDILiveStream>> streams;
    QStringList keys;
    for (int channel = 0; channel < 2; ++channel) {
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
        device->SetDeviceChannel(unsigned(channel));
        device->SetGuid(QStringLiteral("{0b8f1f2e-0000-4000-8000-00000000b00%1}").arg(channel));
        QVERIFY(m_hub->CreateDevice(device, false, false));
        keys << device->GetGuid();
        QSharedPointer<CXDILiveStream> stream(
            new CCountingStream(m_session.get(), unsigned(channel), device->GetGuid(), CPluginHub::kProtocolId));
        QVERIFY(m_session->ConnectRelayStream(device->GetGuid(), 7, nullptr, &stream));
        streams << stream;
    }
    REZEZIVED2::DispPanel popup(m_hub.get(), nullptr, nullptr, nullptr, 0);
    popup.resize(320, 240);
    popup.show();
    QVERIFY(m_session->SetDisplay(keys.at(0), m_panel.get(), 0, true));
    QVERIFY(m_session->SetDisplay(keys.at(1), &popup, 0, true));
    const auto restore = qScopeGuard([this, keys] {
        for (const QString &key : keys)
            m_session->DisconnectStream(key);
    });
    auto *live = static_cast<CCountingStream *>(streams.at(0).data());

    // The pop-up's tile says it talks (its menu marks it as asked); the live tile takes the
    // microphone: the pop-up's mark goes.
    popup.m_pDisplay->SetEnableMic(0, true);
    QVERIFY(m_session->StartAudioCapture(keys.at(0)));
    QVERIFY(m_panel->m_pDisplay->IsEnableMic(0));
    QVERIFY(!popup.m_pDisplay->IsEnableMic(0));
    QTRY_VERIFY_WITH_TIMEOUT(live->sentBlocks >= 3, 15000);

    // A stop for the pop-up's stream, which does not capture, leaves the live tile talking.
    QVERIFY(!m_session->StopAudioCapture(keys.at(1)));
    QVERIFY(streams.at(0)->IsCapturing());
    char block[160] = {};
    QVERIFY(m_session->SetMicData(block, int(sizeof(block))));
    const int sent = live->sentBlocks;
    QTRY_VERIFY_WITH_TIMEOUT(live->sentBlocks > sent, 15000);

    // The live tile's own stop ends it.
    m_session->StopAudioCapture(keys.at(0));
    QVERIFY(!streams.at(0)->IsCapturing());
    QVERIFY(!m_panel->m_pDisplay->IsEnableMic(0));
    QVERIFY(!m_session->SetMicData(block, int(sizeof(block))));
    QVERIFY(m_session->ClearDisplay(keys.at(1), &popup, 0, false, false, false) == false);
    QVERIFY(m_session->ClearDisplay(keys.at(0), m_panel.get(), 0, false, false, false) == false);
}

QTEST_MAIN(tst_LiveStreamAudio)
#include "tst_livestreamaudio.moc"

/*
 * Runs real capture and playback through Qt's audio classes against a private sound server.
 * initTestCase starts the server and records whether that worked, and each test begins with
 * REQUIRE_SERVER, which skips it if not. Sound arrives and drains over time, so the tests wait for
 * a count or an empty queue with a generous timeout, and use fixed waits only to show that nothing
 * more happens.
 */
#include "Basis/Common/AudioCapture.h"
#include "Basis/Common/WaveAudioSink.h"

#include "PulseAudioPeer.h"
#include <QAudioDeviceInfo>
#include <QtNetwork/QLocalSocket>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ChunkSink : _IAudioCapture
{
    QList<int> lengths;
    // A set, so a single entry at the end proves that each call passed the same pointer.
    QSet<void *> userData;
    bool GetCaptureAudio(char *, unsigned long length, void *user) override
    {
        lengths.append(int(length));
        userData.insert(user);
        return true;
    }
};

} // namespace

// Capture and playback against the default devices of a PulseAudio server that the test
// starts with a null source and a null sink.
class tst_AudioDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void unsignedSixteenBitIsNotOffered();
    void captureDeliversFixedChunks();
    void muteOnAnotherInstanceStopsDelivery();
    void initRefusesAFormatTheInputCannotTake();
    void sinkPlaysWhatIsQueued();
    void sinkFollowsANewFormat();

private:
    // Declared before the server, so it is destroyed after it and the server's files outlast the
    // server object.
    QTemporaryDir m_dir;
    PulseAudioPeer m_server;
    bool m_haveServer = false;
    QString m_serverError;
};

// A macro and not a function, because QSKIP returns from the function it stands in, and that has
// to be the test itself.
#define REQUIRE_SERVER() \
    do { \
        if (!m_haveServer) \
            QSKIP(qPrintable(m_serverError)); \
    } while (false)

void tst_AudioDevices::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Under CI a server that does not start fails the run here. Elsewhere the error text is kept
    // and becomes the skip message of each test.
    m_haveServer = m_server.start(m_dir.path(), &m_serverError);
    if (!m_haveServer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_serverError));
}

void tst_AudioDevices::cleanupTestCase()
{
    m_server.stop();
}

void tst_AudioDevices::unsignedSixteenBitIsNotOffered()
{
    REQUIRE_SERVER();
    const QAudioDeviceInfo input = QAudioDeviceInfo::defaultInputDevice();
    QVERIFY(!input.isNull());
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleType(QAudioFormat::UnSignedInt);
    QVERIFY(!input.isFormatSupported(format));
    // Only the sample type changes between the two checks, so the refusal above is due to it
    // alone.
    format.setSampleType(QAudioFormat::SignedInt);
    QVERIFY(input.isFormatSupported(format));
}

// 320 bytes are 160 samples of 16 bits, or 20 ms at 8000 Hz, so ten chunks need about 200 ms of
// sound.
void tst_AudioDevices::captureDeliversFixedChunks()
{
    REQUIRE_SERVER();
    ChunkSink sink;
    int tag = 0;
    CAudioCapture capture;
    QVERIFY(capture.Init(8000, 16, 1, 320, &sink, &tag));
    QVERIFY(capture.IsReady());
    QCOMPARE(capture.GetFormat().sampleType(), QAudioFormat::SignedInt);
    QVERIFY(capture.Start());
    QTRY_VERIFY_WITH_TIMEOUT(sink.lengths.size() >= 10, 10000);
    QCOMPARE(QSet<int>(sink.lengths.begin(), sink.lengths.end()), QSet<int> {320});
    QCOMPARE(sink.userData, QSet<void *> {&tag});

    capture.Stop();
    // Lets a delivery already under way finish before counting. A running input would add about 15
    // chunks in the 300 ms that follow.
    QTest::qWait(100);
    const int stopped = sink.lengths.size();
    QTest::qWait(300);
    QCOMPARE(sink.lengths.size(), stopped);

    // Started again after a stop, it captures again.
    QVERIFY(capture.Start());
    QTRY_VERIFY_WITH_TIMEOUT(sink.lengths.size() >= stopped + 5, 10000);
    // Destroy is called while capture runs, without a Stop before it; afterwards Start needs a new
    // Init.
    capture.Destroy();
    QVERIFY(!capture.IsReady());
    QVERIFY(!capture.Start());
}

void tst_AudioDevices::muteOnAnotherInstanceStopsDelivery()
{
    REQUIRE_SERVER();
    ChunkSink sink;
    CAudioCapture capture;
    CAudioCapture dialog; // has no input of its own
    QVERIFY(capture.Init(16000, 16, 1, 640, &sink, nullptr));
    QVERIFY(capture.Start());
    QTRY_VERIFY_WITH_TIMEOUT(sink.lengths.size() >= 3, 10000);

    dialog.SetMute(true);
    // At 20 ms a chunk, the 400 ms wait would bring about 20 more if the mute did not reach the
    // other instance.
    const int muted = sink.lengths.size();
    QTest::qWait(400);
    QCOMPARE(sink.lengths.size(), muted);

    dialog.SetMute(false);
    QTRY_VERIFY_WITH_TIMEOUT(sink.lengths.size() >= muted + 3, 10000);
}

void tst_AudioDevices::initRefusesAFormatTheInputCannotTake()
{
    REQUIRE_SERVER();
    ChunkSink sink;
    CAudioCapture capture;
    QVERIFY(capture.Init(8000, 16, 1, 320, &sink, nullptr));
    // A second Init replaces the input; a sample size no device takes leaves none.
    QVERIFY(!capture.Init(8000, 12, 1, 320, &sink, nullptr));
    QVERIFY(!capture.IsReady());
    QVERIFY(!capture.Start());
    // Has to come before the call that warns; the test also fails if the warning does not appear.
    // The format was accepted above, so the chunk size is what is refused.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("chunk size 5000"));
    QVERIFY(!capture.Init(8000, 16, 1, 5000, &sink, nullptr));
    QVERIFY(!capture.Start());
    QVERIFY(sink.lengths.isEmpty());
}

void tst_AudioDevices::sinkPlaysWhatIsQueued()
{
    REQUIRE_SERVER();
    CWaveAudioSink sink;
    QCOMPARE(sink.GetFormat().sampleRate(), 8000);
    QCOMPARE(sink.GetFormat().sampleType(), QAudioFormat::SignedInt);
    sink.SetVolume(30);
    sink.SetMute(true);
    QCOMPARE(sink.GetVolume(), 30);
    QVERIFY(sink.IsMuted());

    // 4000 bytes last 250 ms. The sink is muted by now, yet the queue must still drain.
    QByteArray tone(4000, '\0');
    for (int i = 0; i < tone.size(); ++i)
        tone[i] = char(i * 13);
    QVERIFY(sink.SetBuffer(tone.data(), unsigned(tone.size())));
    // The output pulls the queue dry, playing it at 16000 bytes a second.
    QTRY_COMPARE_WITH_TIMEOUT(sink.GetQueuedBytes(), 0, 10000);
    // Running dry must not stop the output, or later sound would not play.
    QVERIFY(sink.GetState() != QAudio::StoppedState);

    sink.EndAudioRender();
    QCOMPARE(sink.GetState(), QAudio::StoppedState);
    sink.SetBuffer(tone.data(), unsigned(tone.size()));
    QCOMPARE(sink.GetQueuedBytes(), tone.size()); // nothing plays without an output
    sink.ClearBuffer();
    QCOMPARE(sink.GetQueuedBytes(), 0);
}

void tst_AudioDevices::sinkFollowsANewFormat()
{
    REQUIRE_SERVER();
    CWaveAudioSink sink;
    QVERIFY(sink.ReCreateOutputDevice(16000, 1, 16));
    QCOMPARE(sink.GetFormat().sampleRate(), 8000); // the change runs from the event loop
    QTRY_COMPARE_WITH_TIMEOUT(sink.GetFormat().sampleRate(), 16000, 5000);
    QByteArray silence(6000, '\0');
    // 6000 bytes are under 200 ms at the new rate; the queue empties only if the new output is
    // pulling from it.
    sink.SetBuffer(silence.data(), unsigned(silence.size()));
    QTRY_COMPARE_WITH_TIMEOUT(sink.GetQueuedBytes(), 0, 10000);
    // The same rate again keeps the output that plays.
    sink.ReCreateOutputDevice(16000, 2, 16);
    // Gives a change put off to the event loop time to run; without the wait the check could pass
    // too early. Two channels were asked for, but the rate alone decides, so one remains.
    QTest::qWait(50);
    QCOMPARE(sink.GetFormat().channelCount(), 1);
}

QTEST_GUILESS_MAIN(tst_AudioDevices)
#include "tst_audiodevices.moc"

/*
 * Builds small wave files, plays them through the event player and judges the result from outside,
 * by what another process records. A server started for the test stands at the centre: the set-up
 * starts it, and the tests play into its default device. Players are made without a parent and
 * delete themselves after playing, so the tests hold them in guarded pointers and wait for those
 * to turn null.
 */
#include "PulseAudioPeer.h"
#include "WaveFiles.h"

#include "Shell/EventAudioOutput.h"
#include "TestRequire.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QTest>

using namespace WaveFiles;

// Event sounds played into a real PulseAudio server's null sink and recorded from its monitor:
// the samples come out at a fifth of their amplitude, the header never, and every player goes away
// when it has played.
class tst_EventSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void formatFollowsTheFile_data();
    void formatFollowsTheFile();
    void playsTheSamplesAtAFifth();
    void twoSoundsPlayTogetherAndGoAway();

private:
    // Peak of the recorded 16-bit stereo samples at 48 kHz while `play` runs.
    int recordPeak(const std::function<void()> &play, int ms);

    QTemporaryDir m_dir;
    // Started once for all tests and stopped in cleanupTestCase(), so no test may stop it.
    PulseAudioPeer m_pulse;
    QString m_error;
};

void tst_EventSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("pulse"))));
    // parec is looked for only when the server has started. An empty m_error inside the block
    // therefore means that the server is up and the recorder is what is lacking.
    if (!m_pulse.start(m_dir.filePath(QStringLiteral("pulse")), &m_error)
        || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("parec is not installed");
        RURIDURE_SKIP_OR_FAIL(m_error);
    }
    // Qt has to see the test's server as an output, or the players below would have nothing to
    // open.
    QVERIFY(!QAudioDeviceInfo::defaultOutputDevice().isNull());
}

void tst_EventSound::cleanupTestCase()
{
    m_pulse.stop();
}

void tst_EventSound::formatFollowsTheFile_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("sampleType");
    // The sample type follows from the width: wave files store 16-bit samples signed and 8-bit
    // samples unsigned.
    QTest::newRow("16-bit stereo 44100") << 2 << 44100 << 16 << int(QAudioFormat::SignedInt);
    QTest::newRow("8-bit mono 8000") << 1 << 8000 << 8 << int(QAudioFormat::UnSignedInt);
}

void tst_EventSound::formatFollowsTheFile()
{
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, sampleType);
    const QString path = m_dir.filePath(QStringLiteral("format.wav"));
    // The first argument, 1, is the wave format tag for plain PCM. The 256 data bytes are filler,
    // as only the header matters here.
    QVERIFY(write(path, riff(chunk("fmt ", fmtBody(1, channels, rate, bits)) + chunk("data", QByteArray(256, 0x40)))));
    // On the stack, and so never told to play: playing ends with the object deleting itself.
    QEventAudioOutput player(QAudioDeviceInfo::defaultOutputDevice(), path, nullptr);
    QVERIFY(player.HasOutput());
    const QAudioFormat format = player.GetFormat();
    QCOMPARE(format.channelCount(), channels);
    QCOMPARE(format.sampleRate(), rate);
    QCOMPARE(format.sampleSize(), bits);
    QCOMPARE(int(format.sampleType()), sampleType);
    QCOMPARE(format.byteOrder(), QAudioFormat::LittleEndian);
    QCOMPARE(format.codec(), QStringLiteral("audio/pcm"));
}

// Returns the largest absolute sample, 0 for pure silence, or -1 when the recorder did not start
// or delivered nothing at all.
int tst_EventSound::recordPeak(const std::function<void()> &play, int ms)
{
    QProcess parec;
    parec.start(QStringLiteral("parec"), {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                          QStringLiteral("--channels=2"), QStringLiteral("--rate=48000"),
                                          QStringLiteral("--latency-msec=20"), QStringLiteral("-d"),
                                          QStringLiteral("null.monitor")});
    if (!parec.waitForStarted(5000))
        return -1;
    // Gives the recorder time to attach to the monitor, otherwise the start of a short sound could
    // be lost.
    QTest::qWait(500);
    play();
    QByteArray recorded;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        // Waits inside the event loop, which the player needs to run on and to delete itself.
        QTest::qWait(50);
        recorded += parec.readAllStandardOutput();
    }
    parec.terminate();
    parec.waitForFinished(5000);
    // Picks up what was still in the pipe when the recorder ended.
    recorded += parec.readAllStandardOutput();
    int peak = 0;
    // Steps through both channels two bytes at a time, and an odd last byte is left out. Bytes B8
    // 0B read as 0x0BB8, which is 3000. Widening to int first keeps the absolute value of -32768
    // in range.
    for (int i = 0; i + 1 < recorded.size(); i += 2)
        peak = qMax(peak, qAbs(int(qFromLittleEndian<qint16>(reinterpret_cast<const uchar *>(recorded.constData() + i)))));
    return recorded.isEmpty() ? -1 : peak;
}

void tst_EventSound::playsTheSamplesAtAFifth()
{
    // A one-second sine at 15000; a header played as samples would reach 0x4952 ("RI") at a fifth.
    const QString path = m_dir.filePath(QStringLiteral("sine.wav"));
    QVERIFY(write(path, riff(chunk("fmt ", fmtBody(1, 2, 48000, 16)) + chunk("data", sine16(48000, 2, 1.0, 15000)))));
    QPointer<QEventAudioOutput> player;
    // Records for three seconds, so the one-second sine fits in with its start-up delay.
    const int peak = recordPeak(
        [&] {
            player = new QEventAudioOutput(QAudioDeviceInfo::defaultOutputDevice(), path, nullptr);
            QVERIFY(player->HasOutput());
            player->playAndDestory();
            QCOMPARE(player->GetOutput()->volume(), QEventAudioOutput::kVolume);
        },
        3000);
    QVERIFY2(peak > 0, "nothing recorded from the monitor");
    // A fifth of 15000 is 3000, and 2700 to 3300 passes. The header's 0x4952 is 18770, a fifth of
    // which is 3754, so a header played as sound would fail here.
    QVERIFY2(qAbs(peak - 3000) <= 300, qPrintable(QStringLiteral("peak %1, not a fifth of 15000").arg(peak)));
    // The test never deletes the player; the pointer turning null shows that it did so itself.
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 10000);
}

void tst_EventSound::twoSoundsPlayTogetherAndGoAway()
{
    const QString path = m_dir.filePath(QStringLiteral("short.wav"));
    QVERIFY(write(path, riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", sine16(44100, 2, 0.5, 10000)))));
    QPointer<QEventAudioOutput> first = new QEventAudioOutput(QAudioDeviceInfo::defaultOutputDevice(), path, nullptr);
    QPointer<QEventAudioOutput> second = new QEventAudioOutput(QAudioDeviceInfo::defaultOutputDevice(), path, nullptr);
    first->playAndDestory();
    second->playAndDestory();
    // Both must be active in the same poll, which rules out one sound waiting for the other. The
    // pointers are tested first because a half-second sound may already have deleted its player.
    QTRY_VERIFY(first && second && first->GetOutput()->state() == QAudio::ActiveState
                && second->GetOutput()->state() == QAudio::ActiveState);
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull() && second.isNull(), 10000);
}

// No widgets are involved, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(tst_EventSound)
#include "tst_eventsound.moc"

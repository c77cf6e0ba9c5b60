/*
 * Builds a fresh display for each test, feeds it one-second PCM records through MediaRender and
 * judges the result by a byte counter on the surface's audio object. The server is started once
 * and its outcome kept in a flag, which the two playback tests check before anything else. The
 * bounds test looks at return values and warnings, so it runs without a server.
 */
#include "vistaro/Vistaro.h"

#include "PulseAudioPeer.h"
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <QRect>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <thread>
#include <vector>

// The display's audio output against a PulseAudio server of the test's own with a null sink:
// decoded blocks of the tile whose audio is on reach the device; others do not.

namespace {

// A second of a 440 Hz tone, 8 kHz mono, as a decode describes it.
struct ToneBlock
{
    ToneBlock()
        : samples(8000)
    {
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * double(i) / 8000));
    }
    // The record points into samples without copying them, so this object must outlive each use of
    // it. For the 8000 samples stride0 is 16000 bytes and stride12 is 8000.
    _MEDIA_INFO_T media(int tile)
    {
        _MEDIA_INFO_T info {};
        info.tile = tile;
        info.mediaType = AV_CODEC_G711U;
        info.planes[0] = reinterpret_cast<uint8_t *>(samples.data());
        info.stride0 = static_cast<int32_t>(samples.size() * sizeof(int16_t));
        info.stride12 = static_cast<int32_t>(samples.size());
        info.width = 1;
        info.height = 8000;
        return info;
    }
    std::vector<int16_t> samples;
};

} // namespace

class tst_VistaroAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void audioOfTheHeardTileReachesTheDevice();
    void otherTilesAndSwitchedOffAudioAreNotPlayed();
    void refusesBlocksOutOfBounds();

private:
    qint64 playedBytes();
    bool render(int tile);

    QTemporaryDir m_dir;
    PulseAudioPeer m_server;
    bool m_haveServer = false;
    QString m_serverError;
    ToneBlock m_tone;
    QWidget *m_parent = nullptr;
    CVistaro *m_display = nullptr;
};

// A macro because QSKIP returns from the function it is expanded in; inside a helper it would
// leave the helper and the test would go on.
#define REQUIRE_SERVER() \
    do { \
        if (!m_haveServer) \
            QSKIP(qPrintable(m_serverError)); \
    } while (false)

void tst_VistaroAudio::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_haveServer = m_server.start(m_dir.path(), &m_serverError);
    // Where CI is "true" a server that does not start fails the run; elsewhere the playback tests
    // are skipped with the stored error.
    if (!m_haveServer && qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(m_serverError));
}

void tst_VistaroAudio::cleanupTestCase()
{
    m_server.stop();
}

void tst_VistaroAudio::init()
{
    m_parent = new QWidget;
    m_parent->resize(320, 240);
    m_display = CVistaro::CreateVistaro();
    QVERIFY(m_display->Create(16, QRect(0, 0, 320, 240), false, m_parent));
}

void tst_VistaroAudio::cleanup()
{
    CVistaro::DestroyVistaro(m_display);
    delete m_parent;
}

// Gives -1 when the surface has no such child, so a comparison with 0 also proves that the output
// object exists.
qint64 tst_VistaroAudio::playedBytes()
{
    QObject *output = m_display->GetSurface()->findChild<QObject *>(QStringLiteral("vistaroAudio"));
    return output ? output->property("playedBytes").toLongLong() : -1;
}

bool tst_VistaroAudio::render(int tile)
{
    _MEDIA_INFO_T media = m_tone.media(tile);
    bool accepted = false;
    std::thread worker([&] { accepted = m_display->MediaRender(&media, false); });
    // Joining keeps the local record alive for the whole call and makes the worker's write to
    // accepted visible here.
    worker.join();
    return accepted;
}

void tst_VistaroAudio::audioOfTheHeardTileReachesTheDevice()
{
    REQUIRE_SERVER();
    QCOMPARE(playedBytes(), qint64(0));
    m_display->SetEnableAudio(2, true);
    QVERIFY(render(2));
    QTRY_VERIFY_WITH_TIMEOUT(playedBytes() > 0, 5000);
    // The whole block must arrive: 8000 samples of 2 bytes, 16000 in all.
    QTRY_COMPARE_WITH_TIMEOUT(playedBytes(), qint64(m_tone.samples.size() * sizeof(int16_t)), 10000);
}

void tst_VistaroAudio::otherTilesAndSwitchedOffAudioAreNotPlayed()
{
    REQUIRE_SERVER();
    m_display->SetEnableAudio(1, true);
    m_display->SetEnableAudio(2, true); // the last one switched on is heard
    QVERIFY(render(1));
    QVERIFY(render(3));
    m_display->SetEnableAudio(2, false);
    QVERIFY(render(2));
    // Accepted blocks may reach the device later, so the zero is checked only after a pause.
    QTest::qWait(500);
    QCOMPARE(playedBytes(), qint64(0));
}

void tst_VistaroAudio::refusesBlocksOutOfBounds()
{
    m_display->SetEnableAudio(0, true);
    _MEDIA_INFO_T odd = m_tone.media(0);
    odd.stride0 = 3; // not a whole sample
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Vistaro: audio block for tile 0 refused")));
    QVERIFY(!m_display->MediaRender(&odd, false));
    _MEDIA_INFO_T noRate = m_tone.media(0);
    noRate.height = 0;
    noRate.audioSampleRate = 0;
    // Each expectation covers one message, so it is set again before the second call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Vistaro: audio block for tile 0 refused")));
    QVERIFY(!m_display->MediaRender(&noRate, false));
}

QTEST_MAIN(tst_VistaroAudio)
#include "tst_vistaroaudio.moc"

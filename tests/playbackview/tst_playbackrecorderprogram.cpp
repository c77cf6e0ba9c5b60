// The real program's playback tab with the emulated four-channel recorder of the SDK protocol
// (tests/peers/doroze_device.py with a recording that covers the last hours) under Xvfb and
// openbox. The recorder dragged from the side panel onto a tile of Playback1 gives 2 x 2 (grid
// lines counted in screenshots) with each channel's tint in its tile, the emulator asked for just
// those four channels; play changes the button's picture and the pictures move. The same recorder
// with sixteen channels fills 4 x 4 under the names it reports, its page navigator wraps round
// from the first page to the empty last and back, and every tile moves once played.
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QVector>

using namespace RecorderLog;

class TestPlaybackRecorderProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recorderDroppedOnPlaybackGivesTwoByTwo();
    void sixteenChannelRecorderFillsFourByFour();

private:
    // Clicks the play button of a paused panel; true once the panel plays at 1x and the button's
    // picture changed.
    bool clickPlay(const WindowGeometry &main);
    // Starts the program, logs in and makes Playback1 current; the Devices section's icon, or a
    // null point (the test has failed).
    QPoint startOnPlayback(WindowGeometry *main);
    // The current tab of the main window's bar in a new screenshot; null when none is seen.
    QRect currentTab(const QString &shotName);
    // The playback display's tiling in a new screenshot (the area above its control bar).
    ProgramScreen::Tiling playbackTiling(const QString &shotName);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_playbackrecorderprogram")};
    QRgb m_current = 0;
};

void TestPlaybackRecorderProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    m_current = header->colors->selected.rgb() | 0xff000000u;
}

void TestPlaybackRecorderProgram::init()
{
    QString error;
    m_fixture.recorder().setCameras(
        QTest::currentTestFunction() == QLatin1String("sixteenChannelRecorderFillsFourByFour") ? 16 : 4);
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    // The playback panel's captions, as the live panel's, in the program's log.
    m_fixture.driver().setLoggingRules(QStringLiteral(
        "ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug=true;ruridure.playbackview.devices.debug=true;"
        "ruridure.playbackview.commands.debug=true"));
    // Recorded from two hours ago until ten minutes from now on every channel.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(m_fixture.recorder().restartEmulator({QStringLiteral("--recording"),
                                                   QStringLiteral("%1,%2").arg(now - 7200).arg(now + 600),
                                                   QStringLiteral("--search-states"), QStringLiteral("1,1,4")},
                                                  &error),
             qPrintable(error));
}

void TestPlaybackRecorderProgram::cleanup()
{
    m_fixture.cleanup();
}

QRect TestPlaybackRecorderProgram::currentTab(const QString &shotName)
{
    return currentTabIn(m_fixture.driver().shot(shotName), m_fixture.mainWindow().rect(), m_current);
}

ProgramScreen::Tiling TestPlaybackRecorderProgram::playbackTiling(const QString &shotName)
{
    const WindowGeometry &main = m_fixture.mainWindow();
    m_fixture.screen().parkPointer(main);
    // The display from below the tab bar to well above the playback control bar and time line.
    const QRect area(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
    return m_fixture.screen().tiling(area, shotName);
}

void TestPlaybackRecorderProgram::recorderDroppedOnPlaybackGivesTwoByTwo()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no device section");
    QVERIFY2(m_fixture.recorder().waitForLoginAnswers(3, 30000), "the program's three logins were not answered");

    // Playback1, right of Live 1 among the administrator's default tabs, made current.
    const QRect live = currentTab(QStringLiteral("start"));
    QVERIFY2(!live.isNull(), "no tab in the main window");
    m_fixture.driver().click(live.right() + live.width() / 2, live.center().y());
    QRect now;
    QDeadlineTimer switching(10000);
    do {
        now = currentTab(QStringLiteral("playback-tab"));
        if (!now.isNull() && now.left() > live.right())
            break;
        QThread::msleep(300);
    } while (!switching.hasExpired());
    QVERIFY2(!now.isNull() && now.left() > live.right(), "Playback1 did not become the current tab");

    ProgramScreen::Tiling before = playbackTiling(QStringLiteral("4x4"));
    QCOMPARE(before.rows(), 4);
    QCOMPARE(before.columns(), 4);
    const QRect area(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
    const QPoint tile(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8);
    m_fixture.driver().drag(m_fixture.rowCentre(devices, 0), tile);

    ProgramScreen::Tiling after;
    QDeadlineTimer dropping(30000);
    do {
        after = playbackTiling(QStringLiteral("dropped"));
        if (after.rows() == 2 && after.columns() == 2)
            break;
        QThread::msleep(500);
    } while (!dropping.hasExpired());
    QCOMPARE(after.rows(), 2);
    QCOMPARE(after.columns(), 2);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("2x2"));
    QCOMPARE(tiles.size(), 4);

    // Tile i shows channel i (its clip's tint), below its caption strip.
    QList<int> tints;
    QDeadlineTimer showing(30000);
    do {
        const QImage shot = m_fixture.driver().shot(QStringLiteral("tints")).convertToFormat(QImage::Format_RGB32);
        tints.clear();
        for (const QRect &rect : tiles)
            tints << ProgramRecorder::tintIn(shot, rect.adjusted(0, 30, 0, 0));
        if (tints == QList<int>({0, 1, 2, 3}))
            break;
        QThread::msleep(500);
    } while (!showing.hasExpired());
    QCOMPARE(tints, QList<int>({0, 1, 2, 3}));

    // Every playback control request that names channels names the four shown, and only them.
    ProgramRecorder &recorder = m_fixture.recorder();
    recorder.refresh();
    int named = 0;
    for (const QJsonObject &record : recorder.device().records()) {
        if (!isRequest(record, 0x3000))
            continue;
        const QByteArray payload = payloadOf(record);
        const uint32_t count = word(payload, 32);
        if (count == 0)
            continue;
        QCOMPARE(count, 4u);
        QSet<uint32_t> channels;
        for (uint32_t i = 0; i < count; ++i)
            channels << (word(payload, 36 + 4 * int(i)) & 0xffffu);
        QCOMPARE(channels, QSet<uint32_t>({0, 1, 2, 3}));
        ++named;
    }
    QVERIFY2(named > 0, "the recorder was not asked to play back any channel");

    // Play: the panel plays at 1x, the button changes its picture and the pictures move.
    QVERIFY(clickPlay(main));
    for (int i = 0; i < tiles.size(); ++i)
        QVERIFY2(m_fixture.driver().videoMoves(tiles.at(i).adjusted(0, 30, 0, 0), QStringLiteral("tile%1").arg(i + 1)),
                 qPrintable(QStringLiteral("tile %1 does not move").arg(i + 1)));

    QString exitFailure;
    QVERIFY2(m_fixture.driver().exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

bool TestPlaybackRecorderProgram::clickPlay(const WindowGeometry &main)
{
    const QRect area(main.x + main.width / 5, main.y + main.height * 3 / 4, main.width * 4 / 5, main.height / 4);
    m_fixture.screen().parkPointer(main);
    const QImage paused = m_fixture.driver().shot(QStringLiteral("paused")).convertToFormat(QImage::Format_RGB32);
    const PlaybackBar bar = PlaybackBar::find(paused, m_fixture.skin(), area);
    if (!bar.isValid()) {
        QTest::qFail("no transport buttons in the control bar", __FILE__, __LINE__);
        return false;
    }
    // The play and pause pictures are drawn scaled to the button: its place changes.
    const QRect place(bar.play - QPoint(14, 14), QSize(28, 28));
    m_fixture.driver().click(bar.play.x(), bar.play.y());
    QDeadlineTimer starting(20000);
    while (!starting.hasExpired()) {
        const QString log = m_fixture.driver().programLog();
        m_fixture.screen().parkPointer(main);
        const QImage now = m_fixture.driver().shot(QStringLiteral("playing")).convertToFormat(QImage::Format_RGB32);
        if (log.contains(QStringLiteral("PLAYBACK_EM_PLAY")) && log.contains(QStringLiteral("speed label 1x"))
            && now.copy(place) != paused.copy(place))
            return true;
        QThread::msleep(500);
    }
    QTest::qFail("the panel did not start playing at 1x with the pause picture", __FILE__, __LINE__);
    return false;
}

QPoint TestPlaybackRecorderProgram::startOnPlayback(WindowGeometry *main)
{
    QString failure;
    *main = m_fixture.startAndLogIn(&failure);
    if (main->width <= 0) {
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
        return QPoint();
    }
    const QPoint devices = m_fixture.unfoldDevices();
    if (devices.isNull() || !m_fixture.recorder().waitForLoginAnswers(3, 30000)) {
        QTest::qFail("no device section, or the program's logins were not answered", __FILE__, __LINE__);
        return QPoint();
    }
    const QRect live = currentTab(QStringLiteral("start"));
    if (live.isNull()) {
        QTest::qFail("no tab in the main window", __FILE__, __LINE__);
        return QPoint();
    }
    m_fixture.driver().click(live.right() + live.width() / 2, live.center().y());
    QDeadlineTimer switching(10000);
    do {
        const QRect now = currentTab(QStringLiteral("playback-tab"));
        if (!now.isNull() && now.left() > live.right())
            return devices;
        QThread::msleep(300);
    } while (!switching.hasExpired());
    QTest::qFail("Playback1 did not become the current tab", __FILE__, __LINE__);
    return QPoint();
}

// The recorder of sixteen channels dropped on a tile of Playback1 (which opens in 4 x 4) fills
// tiles 0-15 in channel order under the names it reports, the recorder is asked for those
// sixteen channels only, and once playing every tile's picture moves.
void TestPlaybackRecorderProgram::sixteenChannelRecorderFillsFourByFour()
{
    WindowGeometry main;
    const QPoint devices = startOnPlayback(&main);
    if (devices.isNull())
        return;
    const QRect area(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
    m_fixture.driver().drag(m_fixture.rowCentre(devices, 0),
                            QPoint(area.left() + area.width() / 3, area.top() + area.height() / 3));

    const ProgramScreen::Tiling tiling = playbackTiling(QStringLiteral("dropped"));
    QCOMPARE(tiling.rows(), 4);
    QCOMPARE(tiling.columns(), 4);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("4x4"));
    QCOMPARE(tiles.size(), 16);
    QList<int> expected;
    for (int i = 0; i < 16; ++i)
        expected << i % ProgramRecorder::kChannels;
    // The tiles' tints once they are `want` (or the last seen after a while).
    const auto tintsOnceThey = [&](const QList<int> &want, const QString &shotName) {
        QList<int> tints;
        QDeadlineTimer showing(30000);
        do {
            const QImage shot = m_fixture.driver().shot(shotName).convertToFormat(QImage::Format_RGB32);
            tints.clear();
            for (const QRect &rect : tiles)
                tints << ProgramRecorder::tintIn(shot, rect.adjusted(0, 20, 0, 0));
            if (tints == want)
                break;
            QThread::msleep(500);
        } while (!showing.hasExpired());
        return tints;
    };
    QCOMPARE(tintsOnceThey(expected, QStringLiteral("tints")), expected);

    const QStringList names = m_fixture.recorder().cameraNames();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.captions().size() >= 16, 20000);
    const QMap<int, QString> captions = m_fixture.captions();
    for (int i = 0; i < 16; ++i)
        QCOMPARE(captions.value(i), names.at(i));

    // Every playback control request that names channels names the sixteen shown.
    ProgramRecorder &recorder = m_fixture.recorder();
    recorder.refresh();
    QSet<uint32_t> all;
    for (uint32_t c = 0; c < 16; ++c)
        all << c;
    int named = 0;
    for (const QJsonObject &record : recorder.device().records()) {
        if (!isRequest(record, 0x3000))
            continue;
        const QByteArray payload = payloadOf(record);
        const uint32_t count = word(payload, 32);
        if (count == 0)
            continue;
        QSet<uint32_t> channels;
        for (uint32_t i = 0; i < count; ++i)
            channels << (word(payload, 36 + 4 * int(i)) & 0xffffu);
        QCOMPARE(channels, all);
        ++named;
    }
    QVERIFY2(named > 0, "the recorder was not asked to play back any channel");

    // All sixteen channels fit on the first page. The previous page of the first is the last, an
    // empty one, and the next of the last the first again.
    // The navigator is the right group's; the step-change arrows left of it share its pictures.
    const QRect bar(main.x + main.width * 3 / 4, main.y + main.height / 2, main.width / 4, main.height / 2);
    m_fixture.screen().parkPointer(main);
    const QPoint previous
        = m_fixture.screen().findButton(ProgramScreen::kPreviousPageImage, bar, QStringLiteral("navigator"));
    const QPoint next = m_fixture.screen().findButton(ProgramScreen::kNextPageImage, bar, QStringLiteral("navigator"));
    QVERIFY2(!previous.isNull() && !next.isNull(), "no page navigator in the control bar");
    m_fixture.driver().click(previous.x(), previous.y());
    m_fixture.screen().parkPointer(main);
    const QList<int> none = QVector<int>(tiles.size(), -1).toList();
    QCOMPARE(tintsOnceThey(none, QStringLiteral("last-page")), none);
    m_fixture.driver().click(next.x(), next.y());
    m_fixture.screen().parkPointer(main);
    QCOMPARE(tintsOnceThey(expected, QStringLiteral("first-page")), expected);

    QVERIFY(clickPlay(main));
    m_fixture.screen().parkPointer(main);
    for (int i = 0; i < tiles.size(); ++i)
        QVERIFY2(m_fixture.driver().videoMoves(tiles.at(i).adjusted(0, 20, 0, 0), QStringLiteral("tile%1").arg(i + 1)),
                 qPrintable(QStringLiteral("tile %1 does not move").arg(i + 1)));

    QString exitFailure;
    QVERIFY2(m_fixture.driver().exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

QTEST_MAIN(TestPlaybackRecorderProgram)
#include "tst_playbackrecorderprogram.moc"

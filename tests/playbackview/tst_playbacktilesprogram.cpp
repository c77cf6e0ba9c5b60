// The real program's playback tiles with the emulated four-channel recorder of the SDK protocol
// (tests/peers/doroze_device.py, recording the last hours) under Xvfb and openbox, driven by
// xdotool and seen in screenshots. Playing in 2 x 2: a tile dragged onto another swaps the two
// pictures (each tile known by its channel's tint) and opens no connection to the recorder;
// minimising the main window pauses the playback at the recorder and restoring leaves it paused;
// the Fullscreen button fills the screen and Escape gives the window its place back; "Disconnect
// All" empties every tile and the recorder sees its playback stopped. A recorder that asks for a
// second user gets nothing on Cancel and the typed ID and password on OK, neither of them logged.
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>

using namespace RecorderLog;

namespace {

// The playback control request's action word (after its sequence).
uint32_t actionOf(const QJsonObject &record)
{
    return word(payloadOf(record), 4);
}

// Whether `picture` is `shot`'s pixels from `at` on (four corners and the centre first).
bool sameAt(const QImage &shot, const QImage &picture, QPoint at)
{
    if (!shot.rect().contains(QRect(at, picture.size())))
        return false;
    const int w = picture.width(), h = picture.height();
    for (const QPoint &p :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, h / 2)})
        if (shot.pixel(at + p) != picture.pixel(p))
            return false;
    for (int y = 0; y < h; ++y) {
        const QRgb *mine = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const QRgb *theirs = reinterpret_cast<const QRgb *>(shot.constScanLine(at.y() + y)) + at.x();
        if (!std::equal(mine, mine + w, theirs))
            return false;
    }
    return true;
}

constexpr uint32_t kStart = 0;
constexpr uint32_t kPause = 1;
constexpr uint32_t kStop = 0x8000;

} // namespace

class TestPlaybackTilesProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void swapMinimiseFullScreenAndDisconnectAll();
    void secondUserLogin_data();
    void secondUserLogin();
    void fastForwardThenStepForward();
    void snapshotButtonSavesTheDisplay();

private:
    // Starts the program, logs in, makes Playback1 current and drops the recorder on it; the
    // main window, its id and the program's windows before the drop. False with the reason.
    bool startAndDrop(WindowGeometry *main, QString *window, QStringList *before, QString *failure, bool drop = true);
    QRect currentTab(const QString &shotName);
    ProgramScreen::Tiling playbackTiling(const QString &shotName);
    QRect displayArea() const;
    QRect controlBar() const;
    // The tint of each tile's picture (below its caption strip) in a new screenshot.
    QList<int> tints(const QList<QRect> &tiles, const QString &shotName);
    // Waits (bounded) until the tiles' tints are `expected`; the last seen.
    QList<int> waitForTints(const QList<QRect> &tiles, const QList<int> &expected, const QString &shotName);
    // The emulator's records from index `from` on that `match`.
    QList<QJsonObject> recordsSince(int from, const std::function<bool(const QJsonObject &)> &match);
    // Waits (bounded) until a record from `from` on matches.
    bool waitForRecord(int from, const std::function<bool(const QJsonObject &)> &match, int timeoutMs = 20000);
    int recordCount();

    RecorderProgramFixture m_fixture {QStringLiteral("tst_playbacktilesprogram")};
    QRgb m_current = 0;
};

void TestPlaybackTilesProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    m_current = header->colors->selected.rgb() | 0xff000000u;
}

void TestPlaybackTilesProgram::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    // The speed label's texts in the program's log.
    m_fixture.driver().setLoggingRules(
        QStringLiteral("ruridure.live.panel.debug=true;ruridure.playbackview.commands.debug=true"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QStringList options {QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(now - 7200).arg(now + 600),
                         QStringLiteral("--search-states"), QStringLiteral("1,1,4")};
    // Every login answer then asks for a second user; the playback session is the one that asks.
    if (QTest::currentTestFunction() == QLatin1String("secondUserLogin"))
        options << QStringLiteral("--second-user");
    QVERIFY2(m_fixture.recorder().restartEmulator(options, &error), qPrintable(error));
}

void TestPlaybackTilesProgram::cleanup()
{
    m_fixture.cleanup();
}

QRect TestPlaybackTilesProgram::currentTab(const QString &shotName)
{
    return currentTabIn(m_fixture.driver().shot(shotName), m_fixture.mainWindow().rect(), m_current);
}

QRect TestPlaybackTilesProgram::displayArea() const
{
    // From below the tab bar to well above the playback control bar and time line.
    const WindowGeometry &main = m_fixture.mainWindow();
    return QRect(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
}

QRect TestPlaybackTilesProgram::controlBar() const
{
    const WindowGeometry &main = m_fixture.mainWindow();
    return QRect(main.x + main.width / 5, main.y + main.height * 3 / 4, main.width * 4 / 5, main.height / 4);
}

ProgramScreen::Tiling TestPlaybackTilesProgram::playbackTiling(const QString &shotName)
{
    m_fixture.screen().parkPointer(m_fixture.mainWindow());
    return m_fixture.screen().tiling(displayArea(), shotName);
}

QList<int> TestPlaybackTilesProgram::tints(const QList<QRect> &tiles, const QString &shotName)
{
    const QImage shot = m_fixture.driver().shot(shotName).convertToFormat(QImage::Format_RGB32);
    QList<int> found;
    for (const QRect &rect : tiles)
        found << ProgramRecorder::tintIn(shot, rect.adjusted(0, 30, 0, 0));
    return found;
}

QList<int> TestPlaybackTilesProgram::waitForTints(const QList<QRect> &tiles, const QList<int> &expected,
                                                  const QString &shotName)
{
    QList<int> seen;
    QDeadlineTimer deadline(30000);
    do {
        seen = tints(tiles, shotName);
        if (seen == expected)
            break;
        QThread::msleep(500);
    } while (!deadline.hasExpired());
    return seen;
}

int TestPlaybackTilesProgram::recordCount()
{
    m_fixture.recorder().refresh();
    return m_fixture.recorder().device().records().size();
}

QList<QJsonObject> TestPlaybackTilesProgram::recordsSince(int from,
                                                          const std::function<bool(const QJsonObject &)> &match)
{
    m_fixture.recorder().refresh();
    const QList<QJsonObject> all = m_fixture.recorder().device().records();
    QList<QJsonObject> found;
    for (int i = from; i < all.size(); ++i) {
        if (match(all.at(i)))
            found << all.at(i);
    }
    return found;
}

bool TestPlaybackTilesProgram::waitForRecord(int from, const std::function<bool(const QJsonObject &)> &match,
                                             int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        if (!recordsSince(from, match).isEmpty())
            return true;
        QThread::msleep(300);
    } while (!deadline.hasExpired());
    return false;
}

bool TestPlaybackTilesProgram::startAndDrop(WindowGeometry *main, QString *window, QStringList *before,
                                            QString *failure, bool drop)
{
    *main = m_fixture.startAndLogIn(failure);
    if (main->width <= 0)
        return false;
    ProgramDriver &driver = m_fixture.driver();
    *window = driver.widestWindow(QStringLiteral("^Ruridure$"));
    const QPoint devices = m_fixture.unfoldDevices();
    if (window->isEmpty() || devices.isNull()) {
        *failure = QStringLiteral("no main window or no device section");
        return false;
    }
    if (!m_fixture.recorder().waitForLoginAnswers(3, 30000)) {
        *failure = QStringLiteral("the program's three logins were not answered");
        return false;
    }
    // Playback1, right of Live 1 among the administrator's default tabs.
    const QRect live = currentTab(QStringLiteral("start"));
    if (live.isNull()) {
        *failure = QStringLiteral("no tab in the main window");
        return false;
    }
    driver.click(live.right() + live.width() / 2, live.center().y());
    QRect now;
    QDeadlineTimer switching(10000);
    do {
        now = currentTab(QStringLiteral("playback-tab"));
        if (!now.isNull() && now.left() > live.right())
            break;
        QThread::msleep(300);
    } while (!switching.hasExpired());
    if (now.isNull() || now.left() <= live.right()) {
        *failure = QStringLiteral("Playback1 did not become the current tab");
        return false;
    }
    *before = driver.windowsOf(m_fixture.program().processId());
    if (!drop)
        return true;
    const QRect area = displayArea();
    driver.drag(m_fixture.rowCentre(devices, 0),
                QPoint(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8));
    return true;
}

void TestPlaybackTilesProgram::swapMinimiseFullScreenAndDisconnectAll()
{
    WindowGeometry main;
    QString window;
    QStringList before;
    QString failure;
    QVERIFY2(startAndDrop(&main, &window, &before, &failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    ProgramScreen::Tiling tiling;
    QDeadlineTimer dropping(30000);
    do {
        tiling = playbackTiling(QStringLiteral("dropped"));
        if (tiling.rows() == 2 && tiling.columns() == 2)
            break;
        QThread::msleep(500);
    } while (!dropping.hasExpired());
    QCOMPARE(tiling.rows(), 2);
    QCOMPARE(tiling.columns(), 2);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("2x2"));
    QCOMPARE(tiles.size(), 4);
    QCOMPARE(waitForTints(tiles, {0, 1, 2, 3}, QStringLiteral("tints")), QList<int>({0, 1, 2, 3}));

    // Play.
    m_fixture.screen().parkPointer(main);
    const PlaybackBar bar = PlaybackBar::find(
        driver.shot(QStringLiteral("paused")).convertToFormat(QImage::Format_RGB32), m_fixture.skin(), controlBar());
    QVERIFY2(bar.isValid(), "no transport buttons in the control bar");
    driver.click(bar.play.x(), bar.play.y());
    QVERIFY2(driver.videoMoves(tiles.at(3).adjusted(0, 30, 0, 0), QStringLiteral("playing")),
             "the pictures do not move after Play");

    // Tile 0 dragged onto tile 1: the two pictures change places on the playback connection the
    // recorder already serves; no playback stream is started (action 0) on it or on another.
    const int beforeSwap = recordCount();
    const QList<QJsonObject> earlier = recordsSince(0, [](const QJsonObject &r) { return isRequest(r, 0x3000); });
    QVERIFY(!earlier.isEmpty());
    const int playbackConnection = connOf(earlier.last());
    driver.drag(tiles.at(0).center(), tiles.at(1).center());
    QCOMPARE(waitForTints(tiles, {1, 0, 2, 3}, QStringLiteral("swapped")), QList<int>({1, 0, 2, 3}));
    const QList<QJsonObject> swapped
        = recordsSince(beforeSwap, [](const QJsonObject &r) { return isRequest(r, 0x3000); });
    for (const QJsonObject &request : swapped) {
        QCOMPARE(connOf(request), playbackConnection);
        QVERIFY2(actionOf(request) != kStart, "the swap started a playback stream");
    }
    QVERIFY2(driver.videoMoves(tiles.at(0).adjusted(0, 30, 0, 0), QStringLiteral("swapped-playing")),
             "the swapped picture does not move");

    // Minimised, the playback pauses at the recorder; restored, it stays paused.
    const int beforeMinimise = recordCount();
    driver.xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window});
    QVERIFY2(waitForRecord(beforeMinimise,
                           [](const QJsonObject &r) { return isRequest(r, 0x3000) && actionOf(r) == kPause; }),
             "minimising sent the recorder no pause");
    driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    QVERIFY2(!driver.xwininfo(window).isNull(), "the main window was not restored");
    const int afterRestore = recordCount();
    m_fixture.screen().parkPointer(main);
    QVERIFY2(!driver.videoMoves(tiles.at(2).adjusted(0, 30, 0, 0), QStringLiteral("restored")),
             "the pictures move again after restoring");
    QVERIFY2(recordsSince(afterRestore,
                          [](const QJsonObject &r) {
                              return r.value(QStringLiteral("event")).toString() == QLatin1String("playback");
                          })
                 .isEmpty(),
             "restoring asked the recorder to play");

    // Fullscreen fills the screen; Escape gives the window its place back.
    const QRect placed = driver.xwininfo(window);
    const QRect screen
        = XWinInfo::parseWindowGeometry(driver.tool(QStringLiteral("xwininfo"), {QStringLiteral("-root")}));
    QVERIFY(!screen.isNull());
    m_fixture.screen().parkPointer(main);
    const QPoint fullscreen = m_fixture.screen().findButton(17, controlBar(), QStringLiteral("windowed"));
    QVERIFY2(!fullscreen.isNull(), "no Fullscreen button (image 17) in the control bar");
    driver.click(fullscreen.x(), fullscreen.y());
    QCOMPARE(driver.waitForGeometry(window, screen), screen);
    driver.key(QStringLiteral("Escape"));
    QCOMPARE(driver.waitForGeometry(window, placed), placed);

    // "Disconnect All" empties the tiles, and the recorder sees its playback stopped.
    const int beforeDisconnect = recordCount();
    m_fixture.screen().parkPointer(main);
    const QPoint disconnect = m_fixture.screen().findButton(18, controlBar(), QStringLiteral("connected"));
    QVERIFY2(!disconnect.isNull(), "no Disconnect All button (image 18) in the control bar");
    driver.click(disconnect.x(), disconnect.y());
    QCOMPARE(waitForTints(tiles, {-1, -1, -1, -1}, QStringLiteral("emptied")), QList<int>({-1, -1, -1, -1}));
    QVERIFY2(waitForRecord(beforeDisconnect,
                           [](const QJsonObject &r) {
                               return (isRequest(r, 0x3000) && actionOf(r) == kStop)
                                   || r.value(QStringLiteral("event")).toString() == QLatin1String("close");
                           }),
             "the recorder did not see its playback stopped");

    QString exitFailure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

void TestPlaybackTilesProgram::secondUserLogin_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// A recorder that asks for a second user before it plays back: the program asks in its dialog.
// Cancel sends the recorder nothing; OK sends it the ID and password typed (the second-user
// login request, 12), and neither reaches the program's log.
void TestPlaybackTilesProgram::secondUserLogin()
{
    QFETCH(bool, accept);
    const QString id = QStringLiteral("deputy");
    const QString password = QStringLiteral("Tw0-keys");
    WindowGeometry main;
    QString window;
    QStringList before;
    QString failure;
    QVERIFY2(startAndDrop(&main, &window, &before, &failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const int beforeDialog = recordCount();
    const QString dialog = driver.waitForNewWindowOf(m_fixture.program().processId(), before, 30000);
    QVERIFY2(!dialog.isEmpty(), "no second-user dialog");
    driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    QThread::msleep(300);
    const auto secondLogin = [](const QJsonObject &r) { return isRequest(r, 12); };
    if (accept) {
        driver.typeText(id);
        driver.key(QStringLiteral("Tab"));
        driver.typeText(password);
        driver.key(QStringLiteral("Return"));
        QVERIFY2(waitForRecord(beforeDialog, secondLogin), "the recorder got no second-user login");
        const QByteArray payload = payloadOf(recordsSince(beforeDialog, secondLogin).first());
        QVERIFY2(payload.contains(id.toUtf8()), "the second-user login does not carry the ID");
        QVERIFY2(payload.contains(password.toUtf8()), "the second-user login does not carry the password");
    } else {
        // The dialog's Cancel button: the right one of the two in its 50 px bottom strip (a
        // 20 px spacer left of them, 8 px between them, a 20 px margin right).
        const WindowGeometry box = driver.geometry(dialog);
        driver.clickInWindow(dialog, QPoint(box.width - 20 - (box.width - 48) / 4, box.height - 25));
        QDeadlineTimer closing(10000);
        while (driver.windowsOf(m_fixture.program().processId()).contains(dialog) && !closing.hasExpired())
            QThread::msleep(200);
        QVERIFY2(!driver.windowsOf(m_fixture.program().processId()).contains(dialog), "the dialog stayed open");
        // The recorder is told nothing; what it gets later is read once the program has ended.
    }
    QString exitFailure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
    QVERIFY(recordsSince(beforeDialog, secondLogin).isEmpty() != accept);
    QVERIFY2(!driver.programLog().contains(password), "the password reached the program's log");
    QVERIFY2(!driver.programLog().contains(id), "the ID reached the program's log");
}

// Fast forward twice gives the third speed, "3x" (the recorder is asked for rates 2 and 4);
// paused, with "10 Second" picked from the step menu, Step Forward asks the recorder for the
// picture at the time the panel jumps to (the 10 s arithmetic is the offscreen tests').
void TestPlaybackTilesProgram::fastForwardThenStepForward()
{
    WindowGeometry main;
    QString window;
    QStringList before;
    QString failure;
    QVERIFY2(startAndDrop(&main, &window, &before, &failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const auto playback
        = [](const QJsonObject &r) { return r.value(QStringLiteral("event")).toString() == QLatin1String("playback"); };
    const auto atRate = [playback](double rate) {
        return [playback, rate](const QJsonObject &r) {
            return playback(r) && qFuzzyCompare(r.value(QStringLiteral("rate")).toDouble(), rate);
        };
    };
    QVERIFY2(waitForRecord(0, playback), "the drop asked the recorder for no playback");

    m_fixture.screen().parkPointer(main);
    const PlaybackBar bar = PlaybackBar::find(driver.shot(QStringLiteral("bar")).convertToFormat(QImage::Format_RGB32),
                                              m_fixture.skin(), controlBar());
    QVERIFY2(bar.isValid(), "no transport and step buttons in the control bar");
    const QPoint play = bar.play;
    const QPoint fast = bar.fastForward;
    const QPoint step = bar.stepForward;
    const QPoint change = bar.stepChange;

    int mark = recordCount();
    driver.click(play.x(), play.y());
    QVERIFY2(waitForRecord(mark, atRate(1)), "Play did not play at 1x");
    // Each press steps from the speed the recorder was last asked for.
    mark = recordCount();
    driver.click(fast.x(), fast.y());
    QVERIFY2(waitForRecord(mark, atRate(2)), "the first fast forward did not play at 2x");
    mark = recordCount();
    driver.click(fast.x(), fast.y());
    // The third speed: "3x" on the label, twice the 2x rate at the recorder.
    QVERIFY2(waitForRecord(mark, atRate(4)), "the second fast forward did not double the rate");
    QTRY_VERIFY_WITH_TIMEOUT(driver.programLog().contains(QStringLiteral("speed label 3x")), 10000);

    // Pause (the play button's place), then "10 Second", the third entry of the step menu.
    mark = recordCount();
    driver.click(play.x(), play.y());
    QVERIFY2(waitForRecord(mark, [](const QJsonObject &r) { return isRequest(r, 0x3000) && actionOf(r) == kPause; }),
             "the recorder was not paused");
    const QStringList windows = driver.windowsOf(m_fixture.program().processId());
    driver.click(change.x(), change.y());
    const QString menu = driver.waitForNewWindowOf(m_fixture.program().processId(), windows);
    QVERIFY2(!menu.isEmpty(), "the step menu did not open");
    driver.key(QStringLiteral("Down"));
    driver.key(QStringLiteral("Down"));
    driver.key(QStringLiteral("Down"));
    driver.key(QStringLiteral("Return"));

    // The pick reached the panel as the 10 s step, and Step Forward asks the recorder for the
    // picture at the time the panel jumps to.
    QTRY_VERIFY_WITH_TIMEOUT(driver.programLog().contains(QStringLiteral("current playback step 2")), 10000);
    const auto seek
        = [playback](const QJsonObject &r) { return playback(r) && (r.value(QStringLiteral("action")).toInt() & 4); };
    mark = recordCount();
    driver.click(step.x(), step.y());
    QVERIFY2(waitForRecord(mark, seek), "Step Forward asked for no picture");
    const qint64 asked = qint64(recordsSince(mark, seek).first().value(QStringLiteral("position")).toDouble());
    static const QRegularExpression jump(QStringLiteral("step jumptime QDateTime\\((\\S+ \\S+) UTC"));
    QRegularExpressionMatch target;
    QTRY_VERIFY_WITH_TIMEOUT((target = jump.match(driver.programLog())).hasMatch(), 10000);
    const QDateTime jumped = QDateTime::fromString(target.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    QVERIFY2(jumped.isValid(), qPrintable(target.captured(1)));
    QCOMPARE(asked, QDateTime(jumped.date(), jumped.time(), Qt::UTC).toSecsSinceEpoch());

    QString exitFailure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

// The Snapshot button copies what the screen shows of the display: the BMP chosen in the save
// dialog is the display's own size and is found, pixel for pixel, on the screen (nothing moves:
// no recorder is shown).
void TestPlaybackTilesProgram::snapshotButtonSavesTheDisplay()
{
    WindowGeometry main;
    QString window;
    QStringList before;
    QString failure;
    QVERIFY2(startAndDrop(&main, &window, &before, &failure, false), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    // The skin draws the left group's pictures scaled to their 36 px buttons: Snapshot is the
    // second, its centre 12 + 36 + 12 + 18 px right of the panel's left edge (the display's), on
    // the row of the 42 px step buttons.
    m_fixture.screen().parkPointer(main);
    const PlaybackBar bar = PlaybackBar::find(driver.shot(QStringLiteral("bar")).convertToFormat(QImage::Format_RGB32),
                                              m_fixture.skin(), controlBar());
    QVERIFY2(bar.isValid(), "no transport and step buttons in the control bar");
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("grid"), 0);
    QVERIFY(!tiles.isEmpty());
    const QPoint snapshot(tiles.first().left() + 78, bar.stepChange.y());
    const QImage screen = driver.shot(QStringLiteral("screen")).convertToFormat(QImage::Format_RGB32);
    const QString file = driver.homePath(QStringLiteral("area.bmp"));
    driver.click(snapshot.x(), snapshot.y());
    const QString dialog = driver.waitForNewWindowOf(m_fixture.program().processId(), before, 20000);
    QVERIFY2(!dialog.isEmpty(), "no save dialog");
    driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    QThread::msleep(300);
    // The file name field has the focus and holds the proposed name.
    driver.key(QStringLiteral("ctrl+a"));
    driver.typeText(file);
    driver.key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, 20000);

    QImageReader reader(file);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!saved.isNull());
    const QRect area = displayArea();
    QVERIFY2(saved.width() >= area.width() && saved.height() >= area.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(saved.width()).arg(saved.height())));
    // The display lies left of the side panel's edge and below the tab bar: where the saved
    // picture is the screen's.
    bool found = false;
    QPoint at;
    for (int y = main.y; y <= area.top() && !found; ++y) {
        for (int x = main.x; x <= area.left() && !found; ++x) {
            at = QPoint(x, y);
            found = sameAt(screen, saved, at);
        }
    }
    QVERIFY2(found, "the saved picture is not the display on the screen");
    // Just the display: as wide as its 4 x 4 grid of tiles and four rows high, to within the
    // borders around it (the grid's rows are followed down past the display, so count only four).
    QVERIFY(tiles.size() >= 16);
    const int row = tiles.at(4).top() - tiles.at(0).top();
    const int width = tiles.at(3).right() - tiles.at(0).left() + 1;
    QVERIFY2(qAbs(at.x() - tiles.at(0).left()) <= 4 && qAbs(at.y() - tiles.at(0).top()) <= 4
                 && qAbs(saved.width() - width) <= 4 && qAbs(saved.height() - 4 * row) <= 8,
             qPrintable(QStringLiteral("saved at %1,%2 %3 x %4; tiles from %5,%6, %7 wide, rows %8 high")
                            .arg(at.x())
                            .arg(at.y())
                            .arg(saved.width())
                            .arg(saved.height())
                            .arg(tiles.at(0).left())
                            .arg(tiles.at(0).top())
                            .arg(width)
                            .arg(row)));

    QString exitFailure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

QTEST_MAIN(TestPlaybackTilesProgram)
#include "tst_playbacktilesprogram.moc"

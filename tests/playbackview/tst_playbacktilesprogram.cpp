// The real program's playback tiles with the emulated four-channel recorder of the SDK protocol
// (tests/peers/doroze_device.py, recording the last hours) under Xvfb and openbox, driven by
// xdotool and seen in screenshots. Playing in 2 x 2: a tile dragged onto another swaps the two
// pictures (each tile known by its channel's tint) and opens no connection to the recorder;
// minimising the main window pauses the playback at the recorder and restoring leaves it paused;
// the Fullscreen button fills the screen and Escape gives the window its place back; "Disconnect
// All" empties every tile and the recorder sees its playback stopped. A recorder that asks for a
// second user gets nothing on Escape (the dialog stays) or Cancel and the typed ID and password on
// OK, neither of them logged. The search calendar marks the recorded days and jumps to the day
// picked and the time typed; the speed slider held at -4 plays backward; a rotation is stored and
// shown again; a tile snapshot is a JPEG; an export of two channels gives two whole clips.
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"
#include "Settled.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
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
    void calendarTypedTimeAndReverseSlider();
    void rotationAspectRatioAndTileSnapshot();
    void exportOfTwoChannels();
    void muteReachesTheOtherPlaybackTab();

private:
    // Right-clicks the point and waits for the menu it opens; the menu's window, empty when none.
    QString openMenuAt(QPoint at, const QString &shotName);
    // The menu's rows of text, top to bottom (its entries; separators and empty rows left out), in
    // a new screenshot with the pointer off it.
    QList<QRect> menuRows(const QString &menu, const QString &shotName);
    // Clicks row `row` of the open menu `menu` (rows as menuRows gives them); false when it has none.
    bool clickMenuRow(const QString &menu, int row, const QString &shotName);
    // Starts the program, logs in, makes Playback1 current and drops the recorder on it; the
    // main window, its id and the program's windows before the drop. False with the reason.
    bool startAndDrop(WindowGeometry *main, QString *window, QStringList *before, QString *failure, bool drop = true);
    QRect currentTab(const QString &shotName);
    ProgramScreen::Tiling playbackTiling(const QString &shotName);
    // The display's tiling once it is `rows` x `columns`, or as it is after 30 s.
    ProgramScreen::Tiling waitForTiling(int rows, int columns);
    // The function bar's Export button (image 47) in a new screenshot: the lowest place of that
    // picture (the control bar's Snapshot button above it looks the same); null when not seen.
    QRect exportButtonIn(const WindowGeometry &main);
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
    QPoint m_devices; // the unfolded Devices section's icon, set by startAndDrop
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
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The calendar's test records from the start of the day before yesterday, so that earlier
    // days of the month are recorded too; the others the last two hours.
    const qint64 from = QTest::currentTestFunction() == QLatin1String("calendarTypedTimeAndReverseSlider")
        ? QDateTime(QDateTime::currentDateTimeUtc().date().addDays(-2), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()
        : now - 7200;
    QStringList options {QStringLiteral("--recording"), QStringLiteral("%1,%2").arg(from).arg(now + 600),
                         QStringLiteral("--search-states"), QStringLiteral("1,1,4")};
    // A paused playback's jump shows the picture there and holds it, as a recorder does: the
    // pictures of these functions stand still until played.
    if (QTest::currentTestFunction() == QLatin1String("calendarTypedTimeAndReverseSlider")
        || QTest::currentTestFunction() == QLatin1String("rotationAspectRatioAndTileSnapshot"))
        options << QStringLiteral("--paused-seeks") << QStringLiteral("hold");
    // The export's size estimate: the recorder answers in two parts (MB).
    if (QTest::currentTestFunction() == QLatin1String("exportOfTwoChannels"))
        options << QStringLiteral("--backup-sizes") << QStringLiteral("3,4");
    // Every login answer then asks for a second user; the playback session is the one that asks.
    if (QTest::currentTestFunction() == QLatin1String("secondUserLogin"))
        options << QStringLiteral("--second-user");
    QString error;
    QVERIFY2(m_fixture.prepare(&error, true, options), qPrintable(error));
    // The speed label's texts in the program's log.
    m_fixture.driver().setLoggingRules(QStringLiteral("ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug="
                                                      "true;ruridure.playbackview.commands.debug=true"));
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

ProgramScreen::Tiling TestPlaybackTilesProgram::waitForTiling(int rows, int columns)
{
    ProgramScreen::Tiling tiling;
    QDeadlineTimer dropping(30000);
    do {
        tiling = playbackTiling(QStringLiteral("dropped"));
        if (tiling.rows() == rows && tiling.columns() == columns)
            break;
        QThread::msleep(500);
    } while (!dropping.hasExpired());
    return tiling;
}

QRect TestPlaybackTilesProgram::exportButtonIn(const WindowGeometry &main)
{
    m_fixture.screen().parkPointer(main);
    const QRect lower(main.x, main.y + main.height * 3 / 4, main.width, main.height / 4);
    GUI_SKIN::ButtonImages *images = m_fixture.skin()->get_button_image(47);
    if (!images || !images->normal)
        return QRect();
    const QImage image = images->normal->toImage().convertToFormat(QImage::Format_ARGB32);
    const QList<QPoint> places = findImage(
        m_fixture.driver().shot(QStringLiteral("function-bar")).convertToFormat(QImage::Format_RGB32), image, lower);
    return places.isEmpty() ? QRect() : QRect(places.last(), image.size());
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
    m_devices = devices;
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
    const ProgramScreen::Tiling tiling = waitForTiling(2, 2);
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
    driver.activate(dialog);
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
        // Escape alone leaves the dialog open: the skinned dialogs close by their buttons only.
        driver.key(QStringLiteral("Escape"));
        QVERIFY2(driver.settledWindowsOf(m_fixture.program().processId()).contains(dialog), "Escape closed the dialog");
        // The dialog's Cancel button: the right one of the two in its 50 px bottom strip (a
        // 20 px spacer left of them, 8 px between them, a 20 px margin right).
        const WindowGeometry box = driver.geometry(dialog);
        driver.clickInWindow(dialog, QPoint(box.width - 20 - (box.width - 48) / 4, box.height - 25));
        QVERIFY2(driver.waitForWindowGone(m_fixture.program().processId(), dialog, 10000), "the dialog stayed open");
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
    driver.activate(dialog);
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
    // The picture is taken between the screenshot before the click and one after the save: the
    // display as either shows it.
    const auto findIn = [&](const QImage &shown, QPoint *place) {
        for (int y = main.y; y <= area.top(); ++y) {
            for (int x = main.x; x <= area.left(); ++x) {
                if (sameAt(shown, saved, QPoint(x, y))) {
                    *place = QPoint(x, y);
                    return true;
                }
            }
        }
        return false;
    };
    QPoint at;
    bool found = findIn(screen, &at);
    if (!found) {
        m_fixture.screen().parkPointer(main);
        found = findIn(driver.shot(QStringLiteral("after-save")).convertToFormat(QImage::Format_RGB32), &at);
    }
    if (!found)
        driver.keep(saved, QStringLiteral("saved"));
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

// The date label opens the search calendar, whose days are blue where the recorder has recordings
// and white elsewhere in the month; the day picked is shown from its start (the recorder asked for
// that day's 00:00) and 12:00:00 typed in the calendar's time field gives the recorder one jump to
// 12:00:00 of that day. Both jumps are made paused, and the recorder holds the picture there.
// The speed slider's thumb held at -4 plays backward at the fourth speed (8x at the recorder);
// released, the playback pauses, the thumb returns to 0 and the label reads "0x".
void TestPlaybackTilesProgram::calendarTypedTimeAndReverseSlider()
{
    WindowGeometry main;
    QString window;
    QStringList before;
    QString failure;
    QVERIFY2(startAndDrop(&main, &window, &before, &failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    const auto playback
        = [](const QJsonObject &r) { return r.value(QStringLiteral("event")).toString() == QLatin1String("playback"); };
    const auto seekTo = [playback](qint64 at) {
        return [playback, at](const QJsonObject &r) {
            return playback(r) && (r.value(QStringLiteral("action")).toInt() & 4)
                && qint64(r.value(QStringLiteral("position")).toDouble()) == at;
        };
    };
    QVERIFY2(waitForRecord(0, playback), "the drop asked the recorder for no playback");

    // The function bar's date label, above its Export button.
    const QRect exportArea = exportButtonIn(main);
    QVERIFY2(!exportArea.isNull(), "no Export button (image 47) in the playback controls");
    const QPoint dateLabel(exportArea.x() + exportArea.width() / 2, exportArea.y() - 7 - 14);
    const QStringList windows = driver.windowsOf(pid);
    driver.click(dateLabel.x(), dateLabel.y());
    const QString calendar = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!calendar.isEmpty(), "the date label opened no calendar");
    const WindowGeometry at = driver.geometry(calendar);
    QCOMPARE(at.width, 298);
    QCOMPARE(at.height, 338);

    // The day grid: 16 px in from each side, below the title, week header and separator; six rows
    // of 30 px from the Monday on or before the first of the month.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const QDate recordedFrom = today.addDays(-2);
    const QDate first(today.year(), today.month(), 1);
    const QDate gridStart = first.addDays(1 - first.dayOfWeek());
    const auto cell = [&](const QDate &day) {
        const int index = int(gridStart.daysTo(day));
        return QRect(at.x + 16 + 38 * (index % 7), at.y + 83 + 30 * (index / 7), 38, 30);
    };
    QImage shot;
    QStringList wrong;
    QDeadlineTimer marking(20000);
    do {
        shot = driver.shot(QStringLiteral("calendar")).convertToFormat(QImage::Format_RGB32);
        wrong.clear();
        for (QDate day = first; day.month() == first.month(); day = day.addDays(1)) {
            int blue = 0, white = 0;
            const QRect inside = cell(day).adjusted(4, 4, -4, -4);
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    const QRgb p = shot.pixel(x, y);
                    blue += qAbs(qRed(p) - 24) + qAbs(qGreen(p) - 114) + qAbs(qBlue(p) - 188) < 60 ? 1 : 0;
                    white += qMin(qRed(p), qMin(qGreen(p), qBlue(p))) > 160
                            && qMax(qRed(p), qMax(qGreen(p), qBlue(p))) - qMin(qRed(p), qMin(qGreen(p), qBlue(p))) < 30
                        ? 1
                        : 0;
                }
            }
            // Tomorrow may be recorded too in the last ten minutes of a day: not looked at.
            if (day == today.addDays(1))
                continue;
            const bool recorded = day >= recordedFrom && day <= today;
            if (recorded ? (blue < 2 || white > 0) : (white < 2 || blue > 0))
                wrong << QStringLiteral("%1 (%2 blue, %3 white)").arg(day.day()).arg(blue).arg(white);
        }
        if (wrong.isEmpty())
            break;
        QThread::msleep(500);
    } while (!marking.hasExpired());
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("wrongly marked days: ") + wrong.join(QStringLiteral(", "))));

    // The day before today (today on the first of a month) is shown from its 00:00.
    const QDate picked = today.day() > 1 ? today.addDays(-1) : today;
    const qint64 pickedStart = QDateTime(picked, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    int mark = recordCount();
    driver.click(cell(picked).center().x(), cell(picked).center().y());
    const bool pickedShown = waitForRecord(mark, seekTo(pickedStart));
    driver.shot(QStringLiteral("picked"));
    QVERIFY2(pickedShown, "the picked day's start was not asked for");
    QVERIFY2(recordsSince(mark, seekTo(pickedStart)).first().value(QStringLiteral("hold")).toBool(),
             "the paused playback's jump did not hold the picture");

    // An hour typed in the time field: one jump to it on that day, once the field rests. Noon, or
    // on the first of a month an hour already past: the play time stops at the recordings' end.
    const int hour = picked < today ? 12 : qMin(12, QDateTime::currentDateTimeUtc().time().hour() - 1);
    if (hour < 1)
        QSKIP("the first two hours of a month leave no past hour of the shown day to type");
    const qint64 typedAt = pickedStart + hour * 3600;
    mark = recordCount();
    driver.click(at.x + 96, at.y + 304);
    // The hours selected and typed over.
    driver.xdotool(
        {QStringLiteral("key"), QStringLiteral("Home"), QStringLiteral("shift+Right"), QStringLiteral("shift+Right")});
    driver.typeText(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    const bool typed = waitForRecord(mark, seekTo(typedAt));
    driver.shot(QStringLiteral("typed"));
    QVERIFY2(typed, "the typed time was not asked for");
    // Asked once: no second jump follows, however late it would come.
    const auto jumps = [&] {
        return recordsSince(mark,
                            [playback](const QJsonObject &r) {
                                return playback(r) && (r.value(QStringLiteral("action")).toInt() & 4);
                            })
            .size();
    };
    QCOMPARE(settledValue(jumps), 1);
    driver.key(QStringLiteral("Escape"));

    // The slider's thumb (image 62) under the play button, cut to the slider's 15 px: the pixels
    // of its face's colour in the row below the button.
    m_fixture.screen().parkPointer(main);
    GUI_SKIN::ButtonImages *thumbImages = m_fixture.skin()->get_button_image(62);
    QVERIFY(thumbImages && thumbImages->normal);
    const QImage thumbImage = thumbImages->normal->toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = thumbImage.pixel(thumbImage.width() / 2, thumbImage.height() / 2);
    const auto thumbIn = [&](const QImage &shot, const QRect &row) {
        QRect found;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                if (shot.rect().contains(x, y) && shot.pixel(x, y) == face)
                    found |= QRect(x, y, 1, 1);
        return found;
    };
    const QImage bar = driver.shot(QStringLiteral("slider")).convertToFormat(QImage::Format_RGB32);
    const PlaybackBar buttons = PlaybackBar::find(bar, m_fixture.skin(), controlBar());
    QVERIFY2(buttons.isValid(), "no transport buttons in the control bar");
    const QRect sliderRow(buttons.play.x() - 90, buttons.play.y() + 8, 180, 24);
    const QRect thumbPlace = thumbIn(bar, sliderRow);
    QVERIFY2(thumbPlace.width() >= 8 && qAbs(thumbPlace.center().x() - buttons.play.x()) < 8,
             "no speed slider thumb at 0 under the play button");
    const QPoint thumb = thumbPlace.center();
    mark = recordCount();
    const QString speedFour = QStringLiteral("speed -4 playback speed");
    // The slider is 148 px wide for -5..5: about 13 px a step, so 53 px left of 0 is -4. The
    // thumb is pressed and moved there in small steps, and held.
    QStringList press {QStringLiteral("mousemove"), QString::number(thumb.x()), QString::number(thumb.y()),
                       QStringLiteral("sleep"),     QStringLiteral("0.3"),      QStringLiteral("mousedown"),
                       QStringLiteral("1")};
    for (int dx = 3; dx <= 53; dx += 5)
        press << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mousemove")
              << QString::number(thumb.x() - qMin(dx, 53)) << QString::number(thumb.y());
    press << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mousemove")
          << QString::number(thumb.x() - 53) << QString::number(thumb.y());
    driver.xdotool(press);
    // As long as the recorder's records are waited for: on a loaded machine the program may take
    // seconds to handle the queued moves (a CI run saw the first step 3.5 s after the last move).
    QDeadlineTimer moving(20000);
    while (!driver.programLog().contains(speedFour) && !moving.hasExpired())
        QThread::msleep(200);
    const bool atFour = driver.programLog().contains(speedFour);
    const bool backward = waitForRecord(mark, [playback](const QJsonObject &r) {
        return playback(r) && r.value(QStringLiteral("backward")).toBool()
            && qFuzzyCompare(r.value(QStringLiteral("rate")).toDouble(), 8.0);
    });
    const bool labelled = driver.programLog().contains(QStringLiteral("speed label -4x"));
    mark = recordCount();
    const int logMark = driver.programLog().size();
    driver.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QVERIFY2(atFour, "the held thumb never reached -4");
    QVERIFY2(backward, "the recorder was not asked to play backward at 8x");
    QVERIFY(labelled);
    QVERIFY2(waitForRecord(mark, [](const QJsonObject &r) { return isRequest(r, 0x3000) && actionOf(r) == kPause; }),
             "releasing the thumb did not pause the recorder");
    QTRY_VERIFY_WITH_TIMEOUT(driver.programLog().mid(logMark).contains(QStringLiteral("speed label 0x")), 10000);
    m_fixture.screen().parkPointer(main);
    QCOMPARE(thumbIn(driver.shot(QStringLiteral("released")).convertToFormat(QImage::Format_RGB32), sliderRow),
             thumbPlace);

    QString exitFailure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

QString TestPlaybackTilesProgram::openMenuAt(QPoint at, const QString &shotName)
{
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    const QStringList windows = driver.windowsOf(pid);
    // One xdotool run: the X server keeps the move before the press.
    driver.xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = driver.waitForNewWindowOf(pid, windows);
    driver.shot(shotName);
    return menu;
}

QList<QRect> TestPlaybackTilesProgram::menuRows(const QString &menu, const QString &shotName)
{
    ProgramDriver &driver = m_fixture.driver();
    const WindowGeometry box = driver.geometry(menu);
    // The pointer left of the menu leaves no entry highlighted, once the menu has repainted.
    driver.xdotool(
        {QStringLiteral("mousemove"), QString::number(qMax(0, box.x - 40)), QString::number(box.y + box.height + 40)});
    const QImage shot
        = driver.stillShot(QRect(box.x, box.y, box.width, box.height), shotName).convertToFormat(QImage::Format_RGB32);
    const QRect area = QRect(box.x, box.y, box.width, box.height).intersected(shot.rect());
    const auto luminance = [](QRgb p) { return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000; };
    // The background: the commonest brightness of the menu's middle column.
    QMap<int, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        ++counts[luminance(shot.pixel(area.center().x(), y))];
    int background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    QList<QRect> rows;
    int top = -1;
    for (int y = area.top() + 2; y <= area.bottom() - 1; ++y) {
        int lit = 0;
        for (int x = area.left() + 4; x <= area.right() - 4; ++x)
            lit += luminance(shot.pixel(x, y)) > background + 50 ? 1 : 0;
        // Text lights a few pixels of a line; a separator nearly all of it.
        const bool text = lit > 0 && lit < area.width() / 2;
        if (text && top < 0)
            top = y;
        if (!text && top >= 0) {
            if (y - top >= 5)
                rows << QRect(area.left(), top, area.width(), y - top);
            top = -1;
        }
    }
    return rows;
}

bool TestPlaybackTilesProgram::clickMenuRow(const QString &menu, int row, const QString &shotName)
{
    const QList<QRect> rows = menuRows(menu, shotName);
    if (row < 0 || row >= rows.size())
        return false;
    const QRect place = rows.at(row);
    m_fixture.driver().click(place.left() + place.width() / 3, place.center().y());
    return true;
}

// A tile's rotation: "Image Rotation", "Clockwise 90 degrees" and "Close Image Rotaion" from the
// menus store 90 degrees in the channel's info XML; shown again after "Disconnect All" and a new
// drop, the tile's picture (the recorder's held picture) is turned a quarter clockwise and the
// tile is out of rotation mode: its menu is the tile menu, with "Aspect Ratio" greyed. Its
// "Snapshot" saved as shot.jpg is a JPEG of the stream's size; saved as "shot", nothing is written.
void TestPlaybackTilesProgram::rotationAspectRatioAndTileSnapshot()
{
    WindowGeometry main;
    QString window;
    QStringList before;
    QString failure;
    QVERIFY2(startAndDrop(&main, &window, &before, &failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const ProgramScreen::Tiling tiling = waitForTiling(2, 2);
    QCOMPARE(tiling.columns(), 2);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("2x2"));
    QCOMPARE(tiles.size(), 4);
    QCOMPARE(waitForTints(tiles, {0, 1, 2, 3}, QStringLiteral("tints")), QList<int>({0, 1, 2, 3}));
    // The picture of tile 0 (its caption strip over it): the recorder holds it (paused).
    const QRect picture = tiles.at(0);
    m_fixture.screen().parkPointer(main);
    const QImage upright = driver.shot(QStringLiteral("upright")).copy(picture);

    // The tile menu: [Audio,] Snapshot, Image Rotation, Digital Zoom, Aspect Ratio, Disconnect.
    driver.click(tiles.at(0).center().x(), tiles.at(0).center().y());
    QString menu = openMenuAt(tiles.at(0).center(), QStringLiteral("tile-menu"));
    QVERIFY2(!menu.isEmpty(), "no tile menu");
    QList<QRect> rows = menuRows(menu, QStringLiteral("tile-menu-rows"));
    QVERIFY2(rows.size() == 5 || rows.size() == 6, qPrintable(QString::number(rows.size())));
    const int entries = rows.size();
    QVERIFY(clickMenuRow(menu, entries - 4, QStringLiteral("image-rotation")));
    // In rotation mode the tile's menu is the rotation menu: five angles and the exit.
    menu = openMenuAt(tiles.at(0).center(), QStringLiteral("rotation-menu"));
    QVERIFY2(!menu.isEmpty(), "no rotation menu");
    QCOMPARE(menuRows(menu, QStringLiteral("rotation-rows")).size(), 6);
    QVERIFY(clickMenuRow(menu, 1, QStringLiteral("clockwise-90")));
    menu = openMenuAt(tiles.at(0).center(), QStringLiteral("rotation-menu-2"));
    QVERIFY2(!menu.isEmpty(), "no rotation menu");
    QVERIFY(clickMenuRow(menu, 5, QStringLiteral("close-rotation")));
    const QString angle
        = QStringLiteral("SELECT info_xml FROM tbl_devices WHERE parent_device_index != 0 AND device_channel = 0");
    QTRY_VERIFY_WITH_TIMEOUT(
        driver.sql(Database::QConfigDatabase::kFileName, angle).contains(QStringLiteral("angle=\"90\"")), 10000);

    // Shown again: turned a quarter clockwise, the tile's own menu back.
    m_fixture.screen().parkPointer(main);
    const QPoint disconnect = m_fixture.screen().findButton(18, controlBar(), QStringLiteral("connected"));
    QVERIFY2(!disconnect.isNull(), "no Disconnect All button (image 18) in the control bar");
    driver.click(disconnect.x(), disconnect.y());
    QCOMPARE(waitForTints(tiles, {-1, -1, -1, -1}, QStringLiteral("emptied")), QList<int>({-1, -1, -1, -1}));
    const QRect area = displayArea();
    driver.drag(m_fixture.rowCentre(m_devices, 0),
                QPoint(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8));
    QCOMPARE(waitForTints(tiles, {0, 1, 2, 3}, QStringLiteral("again")), QList<int>({0, 1, 2, 3}));
    const QImage turned = upright.transformed(QTransform().rotate(90)).scaled(upright.size());
    const auto distance = [](const QImage &a, const QImage &b) {
        const QImage x = a.scaled(16, 9).convertToFormat(QImage::Format_RGB32);
        const QImage y = b.scaled(16, 9).convertToFormat(QImage::Format_RGB32);
        qint64 sum = 0;
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 16; ++i) {
                const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
                sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
            }
        return sum;
    };
    m_fixture.screen().parkPointer(main);
    const QImage shown = driver.shot(QStringLiteral("turned")).copy(picture);
    QVERIFY2(distance(shown, turned) * 2 < distance(shown, upright),
             qPrintable(QStringLiteral("%1 from the turned picture, %2 from the upright one")
                            .arg(distance(shown, turned))
                            .arg(distance(shown, upright))));

    driver.click(tiles.at(0).center().x(), tiles.at(0).center().y());
    menu = openMenuAt(tiles.at(0).center(), QStringLiteral("turned-menu"));
    QVERIFY2(!menu.isEmpty(), "no tile menu on the turned tile");
    rows = menuRows(menu, QStringLiteral("turned-menu-rows"));
    QCOMPARE(rows.size(), entries);
    // "Aspect Ratio" disabled: a click on it leaves the menu open (an enabled entry would close
    // it); Escape then closes it.
    QVERIFY(clickMenuRow(menu, entries - 2, QStringLiteral("aspect-ratio")));
    QVERIFY2(driver.settledWindowsOf(m_fixture.program().processId()).contains(menu), "Aspect Ratio took the click");
    driver.key(QStringLiteral("Escape"));
    QDeadlineTimer closing(5000);
    while (driver.windowsOf(m_fixture.program().processId()).contains(menu) && !closing.hasExpired())
        QThread::msleep(200);

    // "Snapshot" saved as shot.jpg, then as "shot".
    const QString folder = driver.homePath(QStringLiteral("home"));
    for (const QString &name : {QStringLiteral("shot.jpg"), QStringLiteral("shot")}) {
        // On a loaded machine a click that reaches the menu before it takes the pointer is lost and
        // the menu stays open: it is closed and the entry chosen again.
        QString dialog;
        for (int attempt = 0; attempt < 3 && dialog.isEmpty(); ++attempt) {
            if (attempt > 0) {
                driver.key(QStringLiteral("Escape"));
                QDeadlineTimer gone(5000);
                while (driver.windowsOf(m_fixture.program().processId()).contains(menu) && !gone.hasExpired())
                    QThread::msleep(200);
            }
            driver.click(tiles.at(0).center().x(), tiles.at(0).center().y());
            menu = openMenuAt(tiles.at(0).center(), QStringLiteral("snapshot-menu"));
            QVERIFY2(!menu.isEmpty(), "no tile menu");
            const QStringList open = driver.windowsOf(m_fixture.program().processId());
            QVERIFY(clickMenuRow(menu, entries - 5, QStringLiteral("snapshot")));
            dialog = driver.waitForNewWindowOf(m_fixture.program().processId(), open, attempt < 2 ? 10000 : 20000);
        }
        QVERIFY2(!dialog.isEmpty(), "no save dialog");
        driver.activate(dialog);
        driver.key(QStringLiteral("ctrl+a"));
        driver.typeText(folder + QLatin1Char('/') + name);
        driver.key(QStringLiteral("Return"));
        QVERIFY(driver.waitForNoWindow(QStringLiteral("^Save As$"), 10000));
    }
    // A name without an extension is saved as a BMP, the first format the dialog offers.
    const struct
    {
        const char *file;
        const char *stream;
    } written[] = {{"/shot.jpg", "mjpeg,640,360"}, {"/shot.bmp", "bmp,640,360"}};
    for (const auto &picture : written) {
        const QString path = folder + QLatin1String(picture.file);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 10000);
        const QString probe = driver.tool(
            QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("stream=codec_name,width,height"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
        QCOMPARE(probe, QLatin1String(picture.stream));
    }
    // Nothing more is written, however late it would come.
    QCOMPARE(settledValue([&] { return QDir(folder).entryList(QDir::Files); }),
             QStringList({QStringLiteral("shot.bmp"), QStringLiteral("shot.jpg")}));

    QString exitFailure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

// The function bar's Export: the setup dialog's default range (60 s around the play time) of
// channels 2 and 3 (LOBBY and YARD, the recorder's channels 1 and 2 counted from 0) gives status
// rows that reach "Completed" (the completion picture) and the clips "..._[2].mp4" and
// "..._[3].mp4" in the home's video folder, each a single H.264 stream of 60 s to within one
// GOP (1 s) that decodes whole.
void TestPlaybackTilesProgram::exportOfTwoChannels()
{
    WindowGeometry main;
    QString window;
    QStringList before;
    QString failure;
    QVERIFY2(startAndDrop(&main, &window, &before, &failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    const ProgramScreen::Tiling tiling = waitForTiling(2, 2);
    QCOMPARE(tiling.columns(), 2);

    const QRect exportArea = exportButtonIn(main);
    QVERIFY2(!exportArea.isNull(), "no Export button (image 47) in the playback controls");
    const QPoint exportButton(exportArea.x() + exportArea.width() / 2, exportArea.y() + exportArea.height() / 2);
    QStringList windows = driver.windowsOf(pid);
    driver.click(exportButton.x(), exportButton.y());
    const QString setup = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!setup.isEmpty(), "Export opened no setup dialog");
    // Placed and painted before its check boxes are clicked.
    QTRY_VERIFY_WITH_TIMEOUT(driver.geometry(setup).width > 0, 20000);
    driver.stillShot(driver.geometry(setup).rect(), QStringLiteral("setup"));
    const WindowGeometry dialog = driver.geometry(setup);

    // The channel table, 41 px in and 261 px down: the recorder's row, then one row of 34 px per
    // tile; each row's check box 17 px into its cell.
    for (int row : {2, 3})
        driver.click(dialog.x + 41 + 17 + 12, dialog.y + 261 + 34 * row + 17);
    driver.shot(QStringLiteral("checked"));
    windows = driver.windowsOf(pid);
    // Export, left of Cancel (134 px each, 8 px apart) in the bottom row, centred.
    driver.click(dialog.x + dialog.width / 2 - 4 - 67, dialog.y + dialog.height - 8 - 17);
    const QString status = driver.waitForNewWindowOf(pid, windows, 20000);
    QVERIFY2(!status.isEmpty(), "no export status dialog");

    // The completion picture (skin picture 20) on the status rows.
    GUI_SKIN::PixmapImages *completed = m_fixture.skin()->get_pixmap_image(20);
    QVERIFY(completed && completed->image);
    const QImage done = completed->image->toImage().convertToFormat(QImage::Format_ARGB32);
    int rows = 0;
    QDeadlineTimer exporting(120000);
    do {
        const WindowGeometry box = driver.geometry(status);
        rows = findImage(driver.shot(QStringLiteral("status")).convertToFormat(QImage::Format_RGB32), done,
                         QRect(box.x, box.y, box.width, box.height))
                   .size();
        if (rows >= 1)
            break;
        QThread::msleep(1000);
    } while (!exporting.hasExpired());
    QVERIFY2(rows >= 1, "no status row reached \"Completed\"");
    // The status dialog closed, so that the main window takes the clicks again.
    driver.closeFromDesktop(status);
    QDeadlineTimer closing(10000);
    while (driver.windowsOf(pid).contains(status) && !closing.hasExpired())
        QThread::msleep(200);
    QVERIFY2(!driver.windowsOf(pid).contains(status), "the status dialog stays");

    QStringList clips;
    QDirIterator it(driver.homePath(QStringLiteral("home")), {QStringLiteral("*.mp4")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        clips << it.next();
    clips.sort();
    QCOMPARE(clips.size(), 2);
    QVERIFY2(clips.at(0).endsWith(QLatin1String("_[2].mp4")) && clips.at(1).endsWith(QLatin1String("_[3].mp4")),
             qPrintable(clips.join(QStringLiteral(", "))));
    for (const QString &clip : clips) {
        const QString probe
            = driver.tool(QStringLiteral("ffprobe"),
                          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                           QStringLiteral("format=duration:stream=codec_type,codec_name"), QStringLiteral("-of"),
                           QStringLiteral("csv=p=0"), clip});
        // One H.264 video stream, the recorded times' text track beside it, then the duration.
        const QStringList lines = probe.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() == 3 && lines.at(0) == QLatin1String("h264,video")
                     && lines.at(1) == QLatin1String("mov_text,subtitle"),
                 qPrintable(probe));
        const double duration = lines.at(2).toDouble();
        QVERIFY2(qAbs(duration - 60.0) <= 1.0, qPrintable(probe));
        QProcess decode;
        decode.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip, QStringLiteral("-f"),
                      QStringLiteral("null"), QStringLiteral("-")});
        QVERIFY(decode.waitForFinished(60000));
        QCOMPARE(decode.exitCode(), 0);
        QCOMPARE(decode.readAllStandardError(), QByteArray());
    }

    QString exitFailure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

// A mute in one playback panel's speaker pop-up turns the Sound button of that panel and of the
// other playback panel to the muted picture (image 12).
void TestPlaybackTilesProgram::muteReachesTheOtherPlaybackTab()
{
    WindowGeometry main;
    QString window;
    QStringList before;
    QString failure;
    QVERIFY2(startAndDrop(&main, &window, &before, &failure, false), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    // Live 1, Playback1 and Event: "Add Playback" from the bar's menu right of them makes Playback2.
    const QRect first = currentTab(QStringLiteral("playback1"));
    QVERIFY(!first.isNull());
    const QRect live(first.left() - first.width(), first.top(), first.width(), first.height());
    const QPoint menuAt(live.right() + 2 * live.width() + 200, live.center().y());
    QStringList windows = driver.windowsOf(pid);
    driver.xdotool({QStringLiteral("mousemove"), QString::number(menuAt.x()), QString::number(menuAt.y()),
                    QStringLiteral("click"), QStringLiteral("3")});
    QVERIFY2(!driver.waitForNewWindowOf(pid, windows).isEmpty(), "no menu on the tab bar");
    driver.key(QStringLiteral("Down"));
    driver.key(QStringLiteral("Down"));
    driver.key(QStringLiteral("Return"));
    QRect second;
    QDeadlineTimer adding(15000);
    do {
        second = currentTab(QStringLiteral("playback2"));
        if (!second.isNull() && second.left() > first.right())
            break;
        QThread::msleep(300);
    } while (!adding.hasExpired());
    QVERIFY2(!second.isNull() && second.left() > first.right(), "Playback2 did not become the current tab");

    // Playback2's Sound button (image 11), in the bar's left group, opens the speaker pop-up; its
    // mute button sits in the pop-up's bottom strip, left.
    const QRect leftGroup(main.x + main.width / 8, main.y + main.height * 3 / 4, main.width / 4, main.height / 4);
    m_fixture.screen().parkPointer(main);
    const QPoint sound = m_fixture.screen().findButton(11, leftGroup, QStringLiteral("sound"));
    QVERIFY2(!sound.isNull(), "no Sound button (image 11) in Playback2");
    windows = driver.windowsOf(pid);
    driver.click(sound.x(), sound.y());
    const QString speaker = driver.waitForNewWindowOf(pid, windows);
    QVERIFY2(!speaker.isEmpty(), "Sound opened no speaker pop-up");
    driver.clickInWindow(speaker, QPoint(17, 174));
    m_fixture.screen().parkPointer(main);
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.screen().findButton(12, leftGroup, QStringLiteral("muted-2")).isNull(), 10000);

    // Escape closes the pop-up (as the Sound button would); Playback1 follows the mute.
    driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), speaker});
    driver.key(QStringLiteral("Escape"));
    QDeadlineTimer closing(10000);
    while (driver.windowsOf(pid).contains(speaker) && !closing.hasExpired())
        QThread::msleep(200);
    QVERIFY2(!driver.windowsOf(pid).contains(speaker), "Escape left the speaker pop-up open");
    driver.click(first.center().x(), first.center().y());
    QTRY_VERIFY_WITH_TIMEOUT(currentTab(QStringLiteral("back-to-1")).left() == first.left(), 10000);
    m_fixture.screen().parkPointer(main);
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.screen().findButton(12, leftGroup, QStringLiteral("muted-1")).isNull(), 10000);
    QVERIFY(m_fixture.screen().findButton(11, leftGroup, QStringLiteral("not-sounding")).isNull());

    QString exitFailure;
    QVERIFY2(driver.exitFromTitleBar(m_fixture.program(), main, &exitFailure), qPrintable(exitFailure));
}

QTEST_MAIN(TestPlaybackTilesProgram)
#include "tst_playbacktilesprogram.moc"

// Tabs and detached windows of the real program under Xvfb and openbox: a camera stored in its
// configuration database and streaming from the tests' RTSP server, the administrator logged in.
// xdotool drives the tab menu, tab drags and title-bar drags; xwininfo reads the windows back,
// import the tab strips (found by the skin's tab colours) and the moving video, and the RTSP
// server's log tells whether a stream was asked for again.
#include "ProgramCamera.h"
#include "ProgramDriver.h"
#include "SkinLoader.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QThread>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QString kRefusal = QStringLiteral("panel refused -2 No More Live Display can be added");
// The side panel's device section: its header and, opened, the camera's row, below the panel's top.
constexpr int kDeviceHeaderY = 65;
constexpr int kCameraRowY = 94;

// The tabs of one bar as a screenshot shows them: equal widths side by side from `left`.
struct TabStrip
{
    int left = 0;
    int top = 0;
    int width = 0; // of one tab
    int height = 0;
    int count = 0;
    QPoint centre(int index) const { return QPoint(left + width * index + width / 2, top + height / 2); }
    // A point of the bar right of the last tab.
    QPoint emptyBar() const { return QPoint(left + width * count + 80, top + height / 2); }
};

} // namespace

class TestTabsProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addLiveUpToFourAndKeepTheLastTab();
    void liveTabDetachesDocksAndChangesModes();

private:
    // The tab strip inside `area` of a fresh screenshot; count 0 when none is seen.
    TabStrip tabsIn(const QRect &area, const QString &shotName);
    TabStrip mainTabs(const QString &shotName) { return tabsIn(m_main.rect().adjusted(0, 0, 0, -800), shotName); }
    // "Add Live" from the tab menu opened on the bar's empty part.
    void addLive(const TabStrip &strip);
    // Drags a tab of the main window out of the bar, over the live panel below it.
    void dragTabOut(const TabStrip &strip, int index);
    // Waits for the strip of the main window to show `count` tabs; the last strip seen.
    TabStrip waitForMainTabs(int count);
    // Closes every tab after Live 1 that the first login opened (each kind whose panel is built
    // adds one), always the one right of Live 1, through its menu's "Close Display"; the strip of
    // Live 1 alone.
    TabStrip onlyLiveOne();
    // The live panel's full-screen button in a window filling `area`.
    QPoint fullScreenButton(const QRect &area) const;

    ProgramDriver *m_driver = nullptr;
    ProgramCamera m_camera;
    QProcess m_program;
    WindowGeometry m_main;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QList<QRgb> m_tabColours;
    int m_barLeft = -1; // the main window's tab bar, where its first tab starts
};

void TestTabsProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    QVERIFY(header && header->colors);
    m_tabColours = {header->colors->normal.rgb(), header->colors->hover.rgb(), header->colors->selected.rgb()};
    if (!m_camera.startPeers(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestTabsProgram::init()
{
    delete m_driver;
    m_driver = new ProgramDriver(QStringLiteral("tst_tabsprogram"));
    QVERIFY(m_driver->prepareHome(kId, kPassword));
    // The tab widget's refusals are read from its log: the box has no title to find it by.
    m_driver->setLoggingRules(QStringLiteral("ruridure.mainframe.tabs.debug=true"));
    QString error;
    QVERIFY2(m_camera.store(*m_driver, &error), qPrintable(error));
    m_main = m_driver->startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(m_main.width > 0, qPrintable(error));
    // The login dialog goes before the first login opens its tabs, one after the other, the Log
    // tab the last: a loaded machine showed Live 1 alone before the others came.
    QTRY_VERIFY2_WITH_TIMEOUT(m_driver->programLog().contains(QLatin1String("panel added 8 ")),
                              qPrintable(m_driver->programLog().right(2000)), 60000);
    // Live 1 first, current, at the bar's left end (the first login may open more tabs).
    m_barLeft = -1;
    const TabStrip first = mainTabs(QStringLiteral("start"));
    QVERIFY2(first.width >= 40, "no tab in the main window");
    m_barLeft = first.left;
}

void TestTabsProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
}

QPoint TestTabsProgram::fullScreenButton(const QRect &area) const
{
    return QPoint(area.width() - 55, area.height() - 22);
}

TabStrip TestTabsProgram::tabsIn(const QRect &area, const QString &shotName)
{
    const QImage shot = m_driver->shot(shotName);
    const auto rgb = [&shot](int x, int y) { return shot.pixel(x, y) | 0xff000000u; };
    const QRgb current = m_tabColours.at(2);
    TabStrip strip;
    // The current tab: the first row with a run of the current colour at least 40 pixels long.
    for (int y = area.top(); y <= area.bottom() && strip.width == 0; ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (rgb(x, y) != current)
                continue;
            int end = x;
            while (end <= area.right() && rgb(end, y) == current)
                ++end;
            if (end - x >= 40) {
                int bottom = y;
                while (bottom < area.bottom() && rgb(x + 2, bottom + 1) == current)
                    ++bottom;
                strip.top = y;
                strip.height = bottom - y + 1;
                strip.width = end - x;
                strip.left = m_barLeft >= 0 ? m_barLeft : x;
                break;
            }
            x = end;
        }
    }
    if (strip.width == 0)
        return strip;
    // The other tabs are as wide ("Live n"); the ones not current are the bar's colour with their
    // text on it, the bar right of them is empty.
    const QRgb bar = rgb(area.right() - 3, strip.top + 2);
    const auto holdsTab = [&](int left) {
        for (int y = strip.top + 4; y < strip.top + strip.height - 4; ++y) {
            for (int x = left + 4; x < left + strip.width - 4; ++x) {
                if (rgb(x, y) != bar)
                    return true;
            }
        }
        return false;
    };
    while (strip.left + (strip.count + 1) * strip.width <= area.right()
           && holdsTab(strip.left + strip.count * strip.width))
        ++strip.count;
    return strip;
}

TabStrip TestTabsProgram::waitForMainTabs(int count)
{
    TabStrip strip;
    QDeadlineTimer deadline(10000);
    do {
        strip = mainTabs(QStringLiteral("tabs"));
        if (strip.count == count)
            break;
        QThread::msleep(300);
    } while (!deadline.hasExpired());
    return strip;
}

void TestTabsProgram::addLive(const TabStrip &strip)
{
    const QPoint at = strip.emptyBar();
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    QThread::msleep(200);
    const QStringList before = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("click"), QStringLiteral("3")});
    // The menu opened there has "Add Live" as its only entry.
    m_driver->waitForNewWindowOf(m_program.processId(), before);
    m_driver->key(QStringLiteral("Down"));
    m_driver->key(QStringLiteral("Return"));
}

TabStrip TestTabsProgram::onlyLiveOne()
{
    TabStrip strip = mainTabs(QStringLiteral("start"));
    // The tab menu is one window, made at its first showing: from the second close on no new
    // window appears, so the pointer rests on the tab and a close that did not happen is tried again.
    for (int tries = 0; strip.count > 1 && tries < 8; ++tries) {
        const QPoint at = strip.centre(1);
        const QStringList before = m_driver->windowsOf(m_program.processId());
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                           QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("3"),
                           QStringLiteral("sleep"), QStringLiteral("0.5")});
        m_driver->waitForNewWindowOf(m_program.processId(), before);
        m_driver->key(QStringLiteral("Down"));
        m_driver->key(QStringLiteral("Return"));
        strip = waitForMainTabs(strip.count - 1);
    }
    return strip;
}

void TestTabsProgram::dragTabOut(const TabStrip &strip, int index)
{
    const QPoint from = strip.centre(index);
    m_driver->drag(from, from + QPoint(150, 350));
}

void TestTabsProgram::addLiveUpToFourAndKeepTheLastTab()
{
    TabStrip strip = onlyLiveOne();
    QCOMPARE(strip.count, 1);
    const int windows = m_driver->windowsOf(m_program.processId()).size();

    // The embedded panel's last tab neither drags out nor closes (its menu's "Close Display").
    dragTabOut(strip, 0);
    QThread::msleep(1500);
    QVERIFY(m_driver->findWindows(QStringLiteral("^Live 1$")).isEmpty());
    const QStringList beforeMenu = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(strip.centre(0).x()),
                       QString::number(strip.centre(0).y()), QStringLiteral("click"), QStringLiteral("3")});
    m_driver->waitForNewWindowOf(m_program.processId(), beforeMenu);
    m_driver->key(QStringLiteral("Down"));
    m_driver->key(QStringLiteral("Return"));
    QThread::msleep(800);
    strip = mainTabs(QStringLiteral("last-tab"));
    QCOMPARE(strip.count, 1);
    QCOMPARE(m_driver->windowsOf(m_program.processId()).size(), windows);

    // Live 2 into a window of its own: it still counts; Live 3 and Live 4 follow it.
    addLive(strip);
    strip = waitForMainTabs(2);
    QCOMPARE(strip.count, 2);
    dragTabOut(strip, 1);
    QVERIFY2(!m_driver->waitForWindow(QStringLiteral("^Live 2$"), 10000).isEmpty(), "Live 2 got no window");
    strip = waitForMainTabs(1);
    addLive(strip);
    strip = waitForMainTabs(2);
    addLive(strip);
    strip = waitForMainTabs(3);
    QCOMPARE(strip.count, 3);
    for (const int tab : {2, 1}) {
        dragTabOut(strip, tab);
        const QString name = QStringLiteral("^Live %1$").arg(tab + 2);
        QVERIFY2(!m_driver->waitForWindow(name, 10000).isEmpty(), qPrintable(name + QStringLiteral(" got no window")));
        strip = waitForMainTabs(tab);
    }

    // The fifth is refused with the family's message and makes nothing.
    QStringList before = m_driver->windowsOf(m_program.processId());
    before.sort();
    addLive(strip);
    QString box;
    QDeadlineTimer deadline(10000);
    while (box.isEmpty() && !deadline.hasExpired()) {
        for (const QString &window : m_driver->windowsOf(m_program.processId())) {
            if (!before.contains(window))
                box = window;
        }
        QThread::msleep(200);
    }
    QVERIFY2(!box.isEmpty(), "no refusal box");
    m_driver->shot(QStringLiteral("refusal"));
    QVERIFY2(m_driver->programLog().contains(kRefusal), qPrintable(m_driver->programLog().right(2000)));
    const WindowGeometry bg = m_driver->geometry(box);
    m_driver->click(bg.x + bg.width * 3 / 4 - 10, bg.y + bg.height - 24); // "Done"
    const auto windowsNow = [this] {
        QStringList now = m_driver->windowsOf(m_program.processId());
        now.sort();
        return now;
    };
    QTRY_COMPARE_WITH_TIMEOUT(windowsNow(), before, 10000);
    QCOMPARE(mainTabs(QStringLiteral("refused")).count, 1);
    for (int live = 2; live <= 4; ++live)
        QCOMPARE(m_driver->findWindows(QStringLiteral("^Live %1$").arg(live)).size(), 1);
}

void TestTabsProgram::liveTabDetachesDocksAndChangesModes()
{
    TabStrip strip = onlyLiveOne();
    QCOMPARE(strip.count, 1);
    addLive(strip);
    strip = waitForMainTabs(2);
    QCOMPARE(strip.count, 2);
    // Back to Live 1, and the camera from the side panel's device list onto its wall.
    m_driver->click(strip.centre(0).x(), strip.centre(0).y());
    const int sideX = m_main.x + 130;
    const int sideTop = strip.top;
    m_driver->click(sideX, sideTop + kDeviceHeaderY);
    QThread::msleep(800);
    m_driver->shot(QStringLiteral("devices"));
    const QRect wall(strip.left, strip.top + strip.height, m_main.x + m_main.width - strip.left,
                     m_main.height - strip.top - strip.height - 120);
    int mark = m_camera.rtsp().mark();
    // Onto the first tile of the 4 x 4 wall.
    m_driver->drag(QPoint(m_main.x + 66, sideTop + kCameraRowY),
                   wall.topLeft() + QPoint(wall.width() / 8, wall.height() / 8));
    QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"),
                                         QLatin1String(ProgramCamera::kSecondPath), 30000),
             "the dropped camera was not played");
    // Many pixels change with the moving test picture; an on-screen clock alone changes few.
    QVERIFY2(m_driver->videoMoves(wall, QStringLiteral("wall"), 10000), "no moving video on the wall");

    // Live 1 with its video out of the bar: a frameless window of the metric size, centred.
    mark = m_camera.rtsp().mark();
    dragTabOut(strip, 0);
    const QString window = m_driver->waitForWindow(QStringLiteral("^Live 1$"), 10000);
    QVERIFY2(!window.isEmpty(), "Live 1 got no window");
    const QSize metric(int(m_skin->get_coordinate_size(0)), int(m_skin->get_coordinate_size(1)));
    const QSize size = metric.expandedTo(QSize(960, 600));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect normal(QPoint(screen.left() + (screen.width() - size.width()) / 2,
                              screen.top() + (screen.height() - size.height()) / 2),
                       size);
    QCOMPARE(m_driver->waitForGeometry(window, normal), normal);
    QCOMPARE(waitForMainTabs(1).count, 1);
    // No window-manager frame: the window's own title bar is at its top.
    QCOMPARE(m_driver->xwininfo(window).topLeft(), normal.topLeft());
    const int title = int(m_skin->get_coordinate_size(2));
    const QRect detachedWall = normal.adjusted(1, title + 2, -1, -120);
    QVERIFY2(m_driver->videoMoves(detachedWall, QStringLiteral("detached"), 10000),
             "the video stopped in the new window");
    QCOMPARE(m_camera.playsSince(mark), 0);

    // Its title bar onto the main window's tabs: the tab docks there and the window goes.
    strip = mainTabs(QStringLiteral("before-dock"));
    m_driver->drag(QPoint(normal.left() + normal.width() / 3, normal.top() + title / 2), strip.emptyBar());
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Live 1$"), 10000), "the docked window stays");
    strip = waitForMainTabs(2);
    QCOMPARE(strip.count, 2);
    QCOMPARE(m_camera.playsSince(mark), 0);

    // Out again; maximise, full screen and Escape, each read back with xwininfo.
    dragTabOut(strip, 1);
    const QString again = m_driver->waitForWindow(QStringLiteral("^Live 1$"), 10000);
    QVERIFY2(!again.isEmpty(), "Live 1 got no window the second time");
    QCOMPARE(m_driver->waitForGeometry(again, normal), normal);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint maximise(normal.width() - 63, 1 + title / 2);
    m_driver->clickInWindow(again, maximise);
    QCOMPARE(m_driver->waitForGeometry(again, available), available);
    m_driver->clickInWindow(again, fullScreenButton(available));
    QCOMPARE(m_driver->waitForGeometry(again, screen), screen);
    m_driver->xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), again});
    m_driver->key(QStringLiteral("Escape"));
    QCOMPARE(m_driver->waitForGeometry(again, available), available);
    // The restore button where the maximise button was: the normal size, centred again.
    m_driver->clickInWindow(again, QPoint(available.width() - 63, 1 + title / 2));
    const QRect centred(QPoint(available.left() + (available.width() - size.width()) / 2,
                               available.top() + (available.height() - size.height()) / 2),
                        size);
    QCOMPARE(m_driver->waitForGeometry(again, centred), centred);
    QCOMPARE(m_camera.playsSince(mark), 0);
}

QTEST_MAIN(TestTabsProgram)
#include "tst_tabsprogram.moc"

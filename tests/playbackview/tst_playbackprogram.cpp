// Playback tabs of the real program under Xvfb and openbox. The administrator's default tabs hold
// Live 1 and Playback1; with Playback1 closed, xdotool picks "Add Playback" from the main window's
// tab menu twice and a third time, import reads the tab strip back (found by the skin's colour of
// the current tab), and the tab widget's log names the panels made and the refusal. A user without
// the Playback right logging in after the administrator sees the open playback tab closed.
#include "ProgramDriver.h"
#include "ProgramTabs.h"
#include "SkinLoader.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QThread>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QString kConfig = QStringLiteral("configDatabase.db3");

} // namespace

class TestPlaybackProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addPlaybackTwiceThenRefused();
    void userWithoutPlaybackClosesThePlaybackTab();

private:
    // Waits (bounded) until the program's log holds `line` at least `count` times.
    bool waitForLog(const QString &line, int count = 1, int timeoutMs = 15000);
    // Closes the tab right of the current first one through its menu's first entry, "Close Display".
    void closeSecondTab(const QRect &first);
    void exitProgram();
    // The current tab of the main window's bar in a fresh screenshot: the first run of its colour
    // at least 40 pixels long; null when none is seen.
    QRect currentTab(const QString &shotName);

    ProgramDriver *m_driver = nullptr;
    QProcess m_program;
    WindowGeometry m_main;
    QRgb m_current = 0;
};

void TestPlaybackProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    GUI_SKIN::ButtonImages *header = skin->get_button_image(0);
    QVERIFY(header && header->colors);
    m_current = header->colors->selected.rgb() | 0xff000000u;
}

void TestPlaybackProgram::init()
{
    delete m_driver;
    m_driver = new ProgramDriver(QStringLiteral("tst_playbackprogram"));
    QVERIFY(m_driver->prepareHome(kId, kPassword));
    m_driver->setLoggingRules(
        QStringLiteral("ruridure.mainframe.tabs.debug=true;ruridure.playbackview.panel.debug=true"));
    QString error;
    m_main = m_driver->startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(m_main.width > 0, qPrintable(error));
}

void TestPlaybackProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
}

bool TestPlaybackProgram::waitForLog(const QString &line, int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_driver->programLog().count(line) < count && !deadline.hasExpired())
        QThread::msleep(200);
    return m_driver->programLog().count(line) >= count;
}

void TestPlaybackProgram::closeSecondTab(const QRect &first)
{
    const QPoint second(first.right() + first.width() / 2, first.center().y());
    const QStringList before = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(second.x()), QString::number(second.y()),
                       QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("3")});
    m_driver->waitForNewWindowOf(m_program.processId(), before);
    m_driver->key(QStringLiteral("Down"));
    m_driver->key(QStringLiteral("Return"));
}

void TestPlaybackProgram::exitProgram()
{
    QString failure;
    QVERIFY2(m_driver->exitFromTitleBar(m_program, m_main, &failure),
             qPrintable(failure + QLatin1Char('\n') + m_driver->programLog().right(2000)));
}

QRect TestPlaybackProgram::currentTab(const QString &shotName)
{
    return currentTabIn(m_driver->shot(shotName), m_main.rect(), m_current);
}

void TestPlaybackProgram::addPlaybackTwiceThenRefused()
{
    const QRect first = currentTab(QStringLiteral("start"));
    QVERIFY2(!first.isNull(), "no tab in the main window");
    QVERIFY2(waitForLog(QStringLiteral("panel added 5 Playback1")), qPrintable(m_driver->programLog().right(2000)));

    // The default Playback1 closed, its panel is deleted.
    closeSecondTab(first);
    QVERIFY2(waitForLog(QStringLiteral("destory pb panel")), qPrintable(m_driver->programLog().right(2000)));

    // The bar's menu right of the tabs (Live 1, the first login's Event, Map1, Status and Log, and the ones added
    // here) offers "Add Live", then "Add Playback".
    const auto addPlayback = [&](int tabs, const QString &shot) {
        const QPoint bar(first.right() + (tabs - 1) * first.width() + 200, first.center().y());
        const QStringList before = m_driver->windowsOf(m_program.processId());
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(bar.x()), QString::number(bar.y()),
                           QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"),
                           QStringLiteral("3")});
        m_driver->waitForNewWindowOf(m_program.processId(), before);
        m_driver->shot(shot);
        m_driver->key(QStringLiteral("Down"));
        m_driver->key(QStringLiteral("Down"));
        m_driver->key(QStringLiteral("Return"));
    };

    addPlayback(5, QStringLiteral("menu-1"));
    QVERIFY2(waitForLog(QStringLiteral("panel added 5 Playback1"), 2), qPrintable(m_driver->programLog().right(2000)));
    addPlayback(6, QStringLiteral("menu-2"));
    QVERIFY2(waitForLog(QStringLiteral("panel added 6 Playback2")), qPrintable(m_driver->programLog().right(2000)));
    // The new tab is the current one, right of the first ones.
    QRect now;
    QDeadlineTimer deadline(10000);
    do {
        now = currentTab(QStringLiteral("playback-tab"));
        if (!now.isNull() && now.left() >= first.right() + first.width() - 2)
            break;
        QThread::msleep(300);
    } while (!deadline.hasExpired());
    QVERIFY2(!now.isNull() && now.left() >= first.right() + first.width() - 2,
             qPrintable(QStringLiteral("current tab at %1, the first at %2").arg(now.left()).arg(first.left())));
    addPlayback(7, QStringLiteral("menu-3"));
    QVERIFY2(waitForLog(QStringLiteral("No More Playback Display can be added")),
             qPrintable(m_driver->programLog().right(2000)));
    m_driver->shot(QStringLiteral("refusal"));
    m_driver->key(QStringLiteral("Return")); // the refusal box's "Done"
    QCOMPARE(m_driver->programLog().count(QStringLiteral("panel added 5 Playback1")), 2);
    QCOMPARE(m_driver->programLog().count(QStringLiteral("panel added 6 Playback2")), 1);
    // Both playback panels go at the program's end without a fault.
    exitProgram();
}

void TestPlaybackProgram::userWithoutPlaybackClosesThePlaybackTab()
{
    // A live-only user, stored beside the administrator while the program is not running.
    exitProgram();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_driver->sql(kConfig,
                           QStringLiteral("INSERT INTO tbl_users (id, password, user_name, user_group_index, "
                                          "permission_level, authority, allow_device, allow_favorite, "
                                          "allow_device_group, unique_key) SELECT 'watcher', password, "
                                          "'watcher', 0, 2, 1, '', '', '', '' FROM tbl_users WHERE "
                                          "id='chief'")),
             QString());
    QString error;
    m_main = m_driver->startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(m_main.width > 0, qPrintable(error));
    QVERIFY2(waitForLog(QStringLiteral("panel added 5 Playback1"), 2), qPrintable(m_driver->programLog().right(2000)));
    const int closedBefore = m_driver->programLog().count(QStringLiteral("destory pb panel"));

    // Logout from the system menu's first entry, then the watcher logs in.
    QString failure;
    QVERIFY2(m_driver->logOutAndIn(m_main, kId, kPassword, QStringLiteral("watcher"), kPassword, &failure),
             qPrintable(failure));

    // The playback panel sees no Playback right and closes; the live tab stays, the only one.
    QVERIFY2(waitForLog(QStringLiteral("no playback right, the panel closes")),
             qPrintable(m_driver->programLog().right(2000)));
    QVERIFY2(waitForLog(QStringLiteral("destory pb panel"), closedBefore + 1),
             qPrintable(m_driver->programLog().right(2000)));
    const QRect first = currentTab(QStringLiteral("watcher"));
    QVERIFY2(!first.isNull(), "no tab in the main window");
    QCOMPARE(m_driver->programLog().count(QStringLiteral("panel added 5 Playback1")), 2);
    exitProgram();
}

QTEST_MAIN(TestPlaybackProgram)
#include "tst_playbackprogram.moc"

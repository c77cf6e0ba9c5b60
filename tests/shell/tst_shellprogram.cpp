// The program itself on an X server of its own with openbox: splash, login, main window, the
// single instance, and the ordered exit, driven with xdotool, seen with import, its databases read
// with sqlite3.
#include "Shell/AppCommon.h"

#include "ProgramDriver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QThread>

namespace {

constexpr int kStartTimeoutMs = ProgramDriver::kStartTimeoutMs;

} // namespace

class TestShellProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startLoginAndExit();
    void secondInstanceIsRefused();
    void killedInstanceDoesNotBlockTheNext();
    void closeFromTheDesktopNeedsNoQuestion();
    void loginClosedFromTheDesktopAsksTheExitQuestion();
    void titleBarDragTakesTheWindowOutOfTheWorkArea();
    void refusedConfigurationStopsTheStart();
    void missingSkinStopsTheStart();

private:
    // Waits for the start-up's error box, checks that it names `what`, answers it and checks exit 1.
    void expectStartRefused(QProcess &process, const QString &what);

    ProgramDriver m_driver {QStringLiteral("tst_shellprogram")};
};

void TestShellProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("wmctrl"), QStringLiteral("xprop"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
}

void TestShellProgram::init()
{
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestShellProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
    m_driver.setStartPause(ProgramDriver::kShortStartPauseMs);
}

void TestShellProgram::startLoginAndExit()
{
    // The splash as the operator sees it, with the start-up's own pauses.
    m_driver.setStartPause(-1);
    QProcess program;
    QVERIFY(m_driver.start(program));

    // The splash: 630 x 414, centred, animated.
    const QString splash = m_driver.waitForWindow(QStringLiteral("^Ruridure Splash$"), kStartTimeoutMs);
    QVERIFY2(!splash.isEmpty(), "no splash");
    const WindowGeometry g = m_driver.geometry(splash);
    QCOMPARE(g.width, 630);
    QCOMPARE(g.height, 414);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(qAbs(g.x + g.width / 2 - screen.center().x()) <= 2 && qAbs(g.y + g.height / 2 - screen.center().y()) <= 2,
             qPrintable(QStringLiteral("splash at %1,%2").arg(g.x).arg(g.y)));
    // A later shot differs from the first; the configuration's loading holds the GUI thread for
    // a moment (on a loaded machine for seconds), so shots are taken 300 ms apart for a while.
    const QRect area(g.x, g.y, g.width, g.height);
    const QImage first = m_driver.shot(QStringLiteral("splash-a")).copy(area);
    bool animated = false;
    for (int shot = 0; shot < 16 && !animated && !first.isNull(); ++shot) {
        QThread::msleep(300);
        const QImage later = m_driver.shot(QStringLiteral("splash-b")).copy(area);
        // Counted only while the splash still stands there: its closing changes the area too.
        animated = !later.isNull() && later != first
            && m_driver.findWindows(QStringLiteral("^Ruridure Splash$")).contains(splash);
    }
    QVERIFY2(animated, "the splash does not animate");

    // The login dialog follows; a wrong password first.
    QString login = m_driver.waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 10000));
    m_driver.typeLogin(login, QStringLiteral("chief"), QStringLiteral("gate-42"));
    QTRY_VERIFY_WITH_TIMEOUT(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                                          QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=0 AND log=5"))
                                 == QLatin1String("1"),
                             20000);
    QCOMPARE(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                          QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=2 AND user='chief'")),
             QStringLiteral("1"));
    QVERIFY(!m_driver.findWindows(QStringLiteral("^Login$")).isEmpty());

    // The administrator's own credentials: the main window over the work area.
    m_driver.typeLogin(login, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    QString main;
    WindowGeometry mg;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        for (const QString &window : m_driver.findWindows(QStringLiteral("^Ruridure$"))) {
            const WindowGeometry candidate = m_driver.geometry(window);
            if (candidate.width > mg.width) {
                mg = candidate;
                main = window;
            }
        }
        if (mg.width == screen.width() && mg.height == screen.height())
            break;
        QThread::msleep(200);
    }
    QCOMPARE(QRect(mg.x, mg.y, mg.width, mg.height), screen);

    // The title bar in the skin's title colours.
    GUI_SKIN::CSkinEntry *skin
        = GetSkinLibrary(QStringLiteral(TEST_BIN_DIR "/libRezeziveD2.so"), GUI_SKIN::CSkinEntry::THEME_COLOR_0,
                         GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    const QColor active = *skin->get_define_color(11);
    const QColor inactive = *skin->get_define_color(10);
    QVERIFY2(m_driver.waitForOpaque(main), "the main window does not fade in");
    const QColor sampled = m_driver.shot(QStringLiteral("main")).pixelColor(mg.x + mg.width / 2, mg.y + 20);
    QVERIFY2(
        sampled.rgb() == active.rgb() || sampled.rgb() == inactive.rgb(),
        qPrintable(
            QStringLiteral("title bar pixel %1, skin %2 / %3").arg(sampled.name(), active.name(), inactive.name())));

    // The log rows are written by the log's own worker: on a loaded machine they may land after the window.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                     QStringLiteral("SELECT group_concat(log) FROM (SELECT log FROM tlb_log WHERE category=0 AND log IN "
                                    "(0,4) ORDER BY seq)")),
        QStringLiteral("0,4"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                     QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=0 AND user='chief'")),
        QStringLiteral("1"), 20000);

    // Exit from the title bar: No keeps everything, Yes ends the program.
    m_driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    const QString question = ProgramDriver::exitQuestion();
    // The pointer leaves the close button and comes back before each click, so the button sees it
    // enter even when it was left under the pointer by the box before; a click lost on a loaded
    // machine is tried again.
    const auto askToExit = [&]() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_driver.xdotool({QStringLiteral("mousemove"), QString::number(mg.x + mg.width / 2),
                              QString::number(mg.y + mg.height / 2)});
            m_driver.xdotool({QStringLiteral("mousemove"), QString::number(mg.x + mg.width - 20),
                              QString::number(mg.y + 20), QStringLiteral("click"), QStringLiteral("1")});
            const QString found = m_driver.waitForWindow(question, 10000);
            if (!found.isEmpty())
                return found;
        }
        return QString();
    };
    QString box = askToExit();
    QVERIFY2(!box.isEmpty(), "no exit question");
    QVERIFY2(m_driver.answerBox(box, question, false), "No left the exit question open");
    QVERIFY(program.state() == QProcess::Running);
    QVERIFY(!m_driver.findWindows(QStringLiteral("^Ruridure$")).isEmpty());

    box = askToExit();
    QVERIFY2(!box.isEmpty(), "no exit question");
    m_driver.shot(QStringLiteral("question"));
    QVERIFY2(m_driver.answerBox(box, question, true), "Yes left the exit question open");
    // "Please wait." until the end; the end may come first, and a loaded machine takes its time.
    bool waitShown = false;
    bool ended = false;
    for (QDeadlineTimer end(60000); !end.hasExpired() && !waitShown && !ended;) {
        waitShown = !m_driver.findWindows(QStringLiteral("^Please wait\\.$")).isEmpty();
        ended = program.waitForFinished(300);
    }
    QVERIFY2(waitShown || ended, "neither \"Please wait.\" nor the end");
    QVERIFY2(ended || program.waitForFinished(60000), "the program did not end");
    m_driver.shot(QStringLiteral("after"));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(m_driver.findWindows(QStringLiteral("^Ruridure$")).isEmpty());
    QCOMPARE(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                          QStringLiteral("SELECT category || ':' || log FROM tlb_log ORDER BY seq DESC LIMIT 1")),
             QStringLiteral("0:1"));
    for (const char *database : {"configDatabase.db3", "activeLogDatabase.db3", "EventDatabase.db3"})
        QCOMPARE(m_driver.sql(QLatin1String(database), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

void TestShellProgram::secondInstanceIsRefused()
{
    QProcess first;
    QString failure;
    const WindowGeometry main
        = m_driver.startAndLogIn(first, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));

    // The user worked in the running instance last (a click on its live display), then starts the
    // program again. Its box must come up with the focus and stay above the running instance's
    // main window, which covers the screen: a box the window manager maps without the focus (the
    // user clicked the running window while the second process loaded) went under it, and the
    // second process seemed to do nothing while it waited on the box.
    m_driver.click(main.x + main.width * 2 / 3, main.y + main.height * 2 / 3);
    QProcess second;
    QVERIFY(m_driver.start(second));
    const QString warning = m_driver.waitForWindow(QStringLiteral("^warning$"), 30000);
    QVERIFY2(!warning.isEmpty(), "no refusal");
    // The box has the focus and is the top of the window manager's stacking order (bottom to
    // top; xprop gives hexadecimal ids, xdotool decimal ones), kept in the layer above the rest.
    // openbox keeps the running instance's main window (frameless, over the whole screen) in its
    // full-screen layer, above every other, while that window holds the focus: the box tops it
    // once openbox has handled the box's map and activation, late on a loaded machine. Waited
    // for (as long as a loaded two-core machine may keep openbox from it), and a window still
    // above it named.
    const auto rootWindows = [this](const char *name) {
        QStringList ids;
        for (const QString &id : m_driver.tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QLatin1String(name)})
                                     .section(QLatin1Char('#'), 1)
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << QString::number(id.trimmed().toULong(nullptr, 16));
        return ids;
    };
    QString top;
    QString active;
    for (QDeadlineTimer settled(30000); !settled.hasExpired(); QThread::msleep(100)) {
        const QStringList stacking = rootWindows("_NET_CLIENT_LIST_STACKING");
        top = stacking.isEmpty() ? QString() : stacking.last();
        active = rootWindows("_NET_ACTIVE_WINDOW").value(0);
        if (top == warning && active == warning)
            break;
    }
    const auto describe = [this](const QString &window) {
        const QStringList properties {QStringLiteral("-id"), window, QStringLiteral("WM_NAME"),
                                      QStringLiteral("_NET_WM_PID"), QStringLiteral("_NET_WM_STATE")};
        return window + QStringLiteral(": ")
            + m_driver.tool(QStringLiteral("xprop"), properties).replace(QLatin1Char('\n'), QLatin1String("; "));
    };
    if (top != warning || active != warning)
        m_driver.shot(QStringLiteral("unsettled"));
    QVERIFY2(top == warning, qPrintable(QStringLiteral("above the box: ") + describe(top)));
    QVERIFY2(active == warning, qPrintable(QStringLiteral("active instead of the box: ") + describe(active)));
    QVERIFY(m_driver.tool(QStringLiteral("xprop"), {QStringLiteral("-id"), warning, QStringLiteral("_NET_WM_STATE")})
                .contains(QLatin1String("_NET_WM_STATE_ABOVE")));
    // Seen in a screenshot: the plain box is light, the program under it dark. The box is painted
    // by the second process once it has handled its exposure, which may come after the window
    // manager has stacked and focused it: shots are taken until it shows, for a while.
    const QRect box = m_driver.xwininfo(warning);
    QVERIFY(box.isValid());
    const auto lightPixels = [&](const QImage &shot) {
        int light = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                light += qGray(shot.pixel(x, y)) > 200 ? 1 : 0;
        }
        return light;
    };
    QImage shot;
    for (QDeadlineTimer painted(20000);; QThread::msleep(200)) {
        shot = m_driver.shot(QStringLiteral("refusal")).convertToFormat(QImage::Format_RGB32).copy(box);
        if (lightPixels(shot) * 2 > shot.width() * shot.height() || painted.hasExpired())
            break;
    }
    QVERIFY2(lightPixels(shot) * 2 > shot.width() * shot.height(), "the box is not seen on the screen");
    m_driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), warning});
    m_driver.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(!m_driver.findWindows(QStringLiteral("^Ruridure$")).isEmpty());
    m_driver.stop(first);
}

// A killed instance leaves nothing that refuses the next one.
void TestShellProgram::killedInstanceDoesNotBlockTheNext()
{
    QProcess first;
    QVERIFY(m_driver.start(first));
    QVERIFY2(!m_driver.waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs).isEmpty(), "no login dialog");
    m_driver.stop(first); // SIGKILL
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 20000));

    QProcess next;
    QVERIFY(m_driver.start(next));
    QVERIFY2(!m_driver.waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs).isEmpty(),
             "the next start was refused");
    QVERIFY(m_driver.findWindows(QStringLiteral("^warning$")).isEmpty());
    m_driver.stop(next);
}

void TestShellProgram::closeFromTheDesktopNeedsNoQuestion()
{
    QProcess program;
    QVERIFY(m_driver.start(program));
    const QString login = m_driver.waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    // While the modal login runs the desktop's close request is not delivered: log in first.
    m_driver.typeLogin(login, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    m_driver.tool(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Ruridure")});
    QVERIFY(m_driver.findWindows(QStringLiteral("^Are you sure")).isEmpty());
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                          QStringLiteral("SELECT category || ':' || log FROM tlb_log ORDER BY seq DESC LIMIT 1")),
             QStringLiteral("0:1"));
}

// The login dialog cannot be dismissed while nobody is logged in: a desktop close (the window
// manager's close button, Alt+F4) asks the exit question like its own close button. It used to
// end the dialog's run and leave the main window up with nobody logged in.
void TestShellProgram::loginClosedFromTheDesktopAsksTheExitQuestion()
{
    QProcess program;
    QVERIFY(m_driver.start(program));
    const QString login = m_driver.waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000));
    const QString question = ProgramDriver::exitQuestion();

    // No: the dialog stays, nobody is logged in, the program runs.
    m_driver.closeFromDesktop(login);
    QString box = m_driver.waitForWindow(question, 20000);
    QVERIFY2(!box.isEmpty(), "no exit question");
    QCOMPARE(m_driver.findWindows(question).size(), 1);
    QVERIFY2(m_driver.answerBox(box, question, false), "No left the exit question open");
    QCOMPARE(m_driver.findWindows(QStringLiteral("^Login$")), QStringList {login});
    QCOMPARE(program.state(), QProcess::Running);

    // The dialog still takes a login after that (the activity log is the home's, kept from the
    // functions before: only this run's rows count).
    const QString mark = m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                                      QStringLiteral("SELECT coalesce(max(seq), 0) FROM tlb_log"));
    const auto since = [&](int log) {
        return m_driver.sql(
            QStringLiteral("activeLogDatabase.db3"),
            QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=0 AND log=%1 AND seq>%2").arg(log).arg(mark));
    };
    m_driver.typeLogin(login, QStringLiteral("chief"), QStringLiteral("nope-1"));
    QTRY_VERIFY_WITH_TIMEOUT(since(5) != QLatin1String("0"), 20000); // login failed
    QCOMPARE(since(4), QStringLiteral("0"));

    // Yes: the program ends as from the title bar.
    m_driver.closeFromDesktop(login);
    box = m_driver.waitForWindow(question, 20000);
    QVERIFY2(!box.isEmpty(), "no exit question the second time");
    QVERIFY2(m_driver.answerBox(box, question, true), "Yes left the exit question open");
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                          QStringLiteral("SELECT category || ':' || log FROM tlb_log ORDER BY seq DESC LIMIT 1")),
             QStringLiteral("0:1"));
}

// Dragging the title bar of the window that fills the work area gives it back its normal size
// under the cursor, which keeps its place along the bar; at its normal size a drag moves it by
// the drag's offset.
void TestShellProgram::titleBarDragTakesTheWindowOutOfTheWorkArea()
{
    QProcess program;
    QString failure;
    const WindowGeometry start
        = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(start.width > 0, qPrintable(failure));
    const QString window = m_driver.widestWindow(QStringLiteral("^Ruridure$"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(m_driver.xwininfo(window), screen);

    // Pressed a quarter along the bar, 20 pixels down; released 200 right and 300 lower.
    const QPoint press(screen.x() + screen.width() / 4, screen.y() + 20);
    const QPoint release = press + QPoint(200, 300);
    m_driver.drag(press, release);
    QRect normal;
    QDeadlineTimer deadline(10000);
    do {
        normal = m_driver.xwininfo(window);
        if (normal.isValid() && normal != screen)
            break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    m_driver.shot(QStringLiteral("normal"));
    QVERIFY2(
        normal.width() < screen.width() && normal.height() < screen.height(),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(normal.x()).arg(normal.y()).arg(normal.width()).arg(normal.height())));
    const QPoint inside = release - normal.topLeft();
    QVERIFY2(qAbs(inside.x() - normal.width() / 4) <= 2 && qAbs(inside.y() - 20) <= 2,
             qPrintable(QStringLiteral("the cursor at %1,%2 of the window").arg(inside.x()).arg(inside.y())));

    const QRect moved = normal.translated(-150, -100);
    m_driver.drag(release, release + QPoint(-150, -100));
    QCOMPARE(m_driver.waitForGeometry(window, moved), moved);

    WindowGeometry now;
    now.x = moved.x();
    now.y = moved.y();
    now.width = moved.width();
    now.height = moved.height();
    QVERIFY2(m_driver.exitFromTitleBar(program, now, &failure), qPrintable(failure));
}

void TestShellProgram::expectStartRefused(QProcess &process, const QString &what)
{
    const QString box = m_driver.waitForWindow(QStringLiteral("^Ruridure cannot start$"), kStartTimeoutMs);
    QVERIFY2(!box.isEmpty(), "no error box");
    m_driver.shot(QStringLiteral("refused"));
    QVERIFY(m_driver.findWindows(QStringLiteral("^Login$")).isEmpty());
    // The box's text is not readable from outside; the program logs the same text.
    m_driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    m_driver.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(process.waitForFinished(30000), "the program did not end");
    QCOMPARE(process.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(errors.contains(what), qPrintable(errors));
}

// A configuration database of a newer program: a box names the file and the reason, the program
// ends with status 1, and the file stays byte for byte as it was.
void TestShellProgram::refusedConfigurationStopsTheStart()
{
    const QString database = m_driver.dataDir() + QStringLiteral("/configDatabase.db3");
    QVERIFY(QFileInfo::exists(database));
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("UPDATE tbl_system_infos SET schema_ver='99'")),
             QString());
    QFile file(database);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QProcess program;
    program.setProcessEnvironment(m_driver.environment());
    program.start(QStringLiteral(TEST_BIN_DIR "/ruridure"), QStringList());
    QVERIFY(program.waitForStarted(20000));
    expectStartRefused(program, QDir::toNativeSeparators(database));

    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == before);
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("UPDATE tbl_system_infos SET schema_ver='14'")),
             QString());
}

// Without the skin the window would stay empty and frameless, with nothing to close it by.
void TestShellProgram::missingSkinStopsTheStart()
{
    // The program alone in a folder of its own: every library beside it but the skin.
    const QString folder = m_driver.homePath(QStringLiteral("noskin"));
    QVERIFY(QDir().mkpath(folder));
    const QDir bin(QStringLiteral(TEST_BIN_DIR));
    for (const QString &name : bin.entryList({QStringLiteral("lib*.so*"), QStringLiteral("*.xml")}, QDir::Files)) {
        if (name != QLatin1String("libRezeziveD2.so"))
            QVERIFY(QFile::link(bin.filePath(name), folder + QLatin1Char('/') + name));
    }
    QVERIFY(QFile::link(bin.filePath(QStringLiteral("logo")), folder + QStringLiteral("/logo")));
    QVERIFY(QFile::copy(bin.filePath(QStringLiteral("ruridure")), folder + QStringLiteral("/ruridure")));

    QProcess program;
    program.setProcessEnvironment(m_driver.environment());
    program.start(folder + QStringLiteral("/ruridure"), QStringList());
    QVERIFY(program.waitForStarted(20000));
    expectStartRefused(program, QStringLiteral("libRezeziveD2.so"));
}

QTEST_MAIN(TestShellProgram)
#include "tst_shellprogram.moc"

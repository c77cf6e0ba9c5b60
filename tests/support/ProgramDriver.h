#pragma once

// The real program on the test's X server: a home of its own (XDG folders, the administrator
// account in the settings), the program started and stopped, xdotool to drive it, import for
// screenshots (kept beside the build when a test function fails) and sqlite3/xmllint to read
// what it stored. A test names the tools it needs with RURIDURE_REQUIRE_TOOLS (TestRequire.h).
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>

#include "Settled.h"
#include "ShotWriter.h"
#include "TestRequire.h"
#include "XWinInfo.h"

struct WindowGeometry
{
    int x = 0, y = 0, width = 0, height = 0;
    QRect rect() const { return QRect(x, y, width, height); }
};

class ProgramDriver
{
public:
    // The start-up's pauses (1.5 s each unless shortened), the databases, a loaded machine.
    static constexpr int kStartTimeoutMs = 60000;
    // The start-up's pauses in the tests: two turns of the program's event loop each.
    static constexpr int kShortStartPauseMs = 20;
    // After a click, before the next step, when the program carries no widget probe to say that it
    // has handled the click: what the click starts (a menu, a dialog, a queued change) has no one
    // sign to wait for then; the steps after it wait for their own.
    static constexpr int kAfterClickMs = 300;
    // How long a click may take the program to handle, by its probe, before the next step goes on
    // anyway (a click on a window the program blocks behind a modal dialog is never handled).
    static constexpr int kHandledTimeoutMs = 3000;
    // How long a drag's release waits for the program's drag to begin (dragAndDrop).
    static constexpr int kDragStartTimeoutMs = 10000;
    // How long a closed window must stay out of the window list to count as gone.
    static constexpr int kGoneSettleMs = 500;

    // `testName` names the folder beside the build that keeps a failed function's screenshots.
    explicit ProgramDriver(QString testName)
        : m_testName(std::move(testName))
    { }

    // A fresh home: the XDG folders and the administrator's login in the program's settings.
    bool prepareHome(const QString &loginId, const QString &password)
    {
        if (!m_home.isValid())
            return false;
        for (const char *dir : {"home", "config/" RURIDURE_ORGANIZATION, "data", "cache", "runtime", "probe"}) {
            if (!QDir().mkpath(m_home.filePath(QLatin1String(dir))))
                return false;
        }
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSettings settings(m_home.filePath(QStringLiteral("config/" RURIDURE_ORGANIZATION "/Ruridure.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Accounts/AdministratorLoginID"), loginId);
        settings.setValue(QStringLiteral("Accounts/AdministratorInitialPassword"), password);
        settings.sync();
        m_dataDir = m_home.filePath(QStringLiteral("data/" RURIDURE_ORGANIZATION "/Ruridure"));
        return settings.status() == QSettings::NoError;
    }

    QString homePath(const QString &relative) const { return m_home.filePath(relative); }
    QString dataDir() const { return m_dataDir; }
    QString settingsFile() const
    {
        return m_home.filePath(QStringLiteral("config/" RURIDURE_ORGANIZATION "/Ruridure.conf"));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QString rules = QStringLiteral("*.debug=false");
        if (!m_loggingRules.isEmpty())
            rules += QLatin1Char(';') + m_loggingRules;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        if (m_idleCheckMs > 0)
            env.insert(QStringLiteral("RURIDURE_IDLE_CHECK_MS"), QString::number(m_idleCheckMs));
        if (m_startPauseMs >= 0)
            env.insert(QStringLiteral("RURIDURE_START_PAUSE_MS"), QString::number(m_startPauseMs));
        // The widget probe, which counts the clicks the program has handled (click()).
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TEST_BIN_DIR "/probe"));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("widgetprobe"));
        env.insert(QStringLiteral("RURIDURE_WIDGET_PROBE"), m_home.filePath(QStringLiteral("probe")));
        for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }

    // A variable of the program's environment (and of the tools run in it) from now on.
    void setEnvironment(const QString &name, const QString &value) { m_environment.insert(name, value); }

    // The program's idle checks `ms` apart instead of 5 s; each still counts five idle seconds, so
    // an idle minute passes in twelve of them.
    void setIdleCheckPeriod(int ms) { m_idleCheckMs = ms; }

    // The pause after each of the program's start-up phases (its splash texts): by default a few
    // event loop turns instead of 1.5 s, which a test looking at the splash itself restores with -1.
    void setStartPause(int ms) { m_startPauseMs = ms; }

    // Logging rules added to the program's (such as "ruridure.mainframe.tabs.debug=true"); what the
    // program writes on its standard error is read by programLog().
    void setLoggingRules(const QString &rules) { m_loggingRules = rules; }
    QString programLog() const
    {
        QFile file(m_home.filePath(QStringLiteral("program-stderr.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Runs a tool in the program's environment; its trimmed output, empty when it hangs.
    QString tool(const QString &program, const QStringList &arguments, int timeoutMs = 20000) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(5000);
            return QString();
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QString xdotool(const QStringList &arguments) const { return tool(QStringLiteral("xdotool"), arguments); }

    void key(const QString &keys) const { xdotool({QStringLiteral("key"), keys}); }

    void typeText(const QString &text, int delayMs = 20) const
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
    }

    // Clears the focused line edit.
    void clearField() const
    {
        xdotool(
            {QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("shift+Home"), QStringLiteral("BackSpace")});
    }

    // The move and the click in one xdotool run: the X server hands the program the pointer's
    // motion before the press, so it sees the press over its target with no pause between (and
    // xdotool's --sync is no help: it waits many seconds when the pointer stands there already).
    // Then the program acts on the click before the next step. (xdotool's click otherwise sleeps
    // its delay between repeated clicks, 100 ms, after a single one too.)
    void click(int x, int y) const
    {
        apartFromLastClick(QString(), QPoint(x, y));
        const int before = handledClicks();
        xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                 QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("1")});
        waitForHandled(before);
        markClick(QString(), QPoint(x, y));
    }

    // The mouse releases the programs of this home have handled, by their widget probes; -1 when
    // no program here carries one.
    int handledClicks() const { return probeCount(QStringLiteral("handled-*")); }

    // The drag moves the programs of this home have given their widgets; -1 without a probe.
    int dragMoves() const { return probeCount(QStringLiteral("dragged-*")); }

    // The sum of the widget probes' counts in the files named `pattern`; -1 when there are none.
    int probeCount(const QString &pattern) const
    {
        const QString folder = environment().value(QStringLiteral("RURIDURE_WIDGET_PROBE"));
        const QFileInfoList files = QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::NoDotAndDotDot);
        if (files.isEmpty())
            return -1;
        int count = 0;
        for (const QFileInfo &info : files) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                count += file.readAll().trimmed().toInt();
        }
        return count;
    }

    // Waits (bounded) until a program here has handled a click more than `before` (handledClicks()
    // before the click): its handler has run, and what it queued. Without a probe, a fixed pause.
    void waitForHandled(int before) const
    {
        if (before < 0) {
            QThread::msleep(kAfterClickMs);
            return;
        }
        QDeadlineTimer deadline(kHandledTimeoutMs);
        while (handledClicks() <= before && !deadline.hasExpired())
            QThread::msleep(10);
    }

    // An xdotool window search (its arguments after "search"); its trimmed output. A window that
    // goes while the search reads the windows' properties ends the run with an X error and no
    // output at all, as after a Save whose boxes close: such a run is made again, a few times.
    QString searchWindows(const QStringList &arguments) const
    {
        QString output;
        for (int attempt = 0; attempt < 5; ++attempt) {
            QProcess process;
            process.setProcessEnvironment(environment());
            process.start(QStringLiteral("xdotool"), QStringList {QStringLiteral("search")} + arguments);
            if (!process.waitForFinished(20000)) {
                process.kill();
                process.waitForFinished(5000);
                return QString();
            }
            output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
            if (!process.readAllStandardError().contains("X Error"))
                break;
        }
        return output;
    }

    QStringList findWindows(const QString &name) const
    {
        return searchWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The visible windows of a process, whatever their names.
    QStringList windowsOf(qint64 pid) const
    {
        return searchWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                              QStringLiteral(".*")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The visible windows of a process with their places and sizes (as xwininfo gives them), in one
    // xdotool run however many windows it has: with the program's ten windows, a look that ran
    // xwininfo for each took 0.5 to 0.7 s on two loaded cores, this one about 0.12 s.
    QHash<QString, QRect> windowRectsOf(qint64 pid) const
    {
        QHash<QString, QRect> rects;
        QString window;
        QRect rect;
        const QString text = searchWindows(
            {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid), QStringLiteral(".*"),
             QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QStringLiteral("%@")});
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList pair = line.split(QLatin1Char('='));
            if (pair.size() != 2)
                continue;
            const int value = pair.at(1).toInt();
            if (pair.at(0) == QLatin1String("WINDOW"))
                window = pair.at(1);
            else if (pair.at(0) == QLatin1String("X"))
                rect.moveLeft(value);
            else if (pair.at(0) == QLatin1String("Y"))
                rect.moveTop(value);
            else if (pair.at(0) == QLatin1String("WIDTH"))
                rect.setWidth(value);
            else if (pair.at(0) == QLatin1String("HEIGHT"))
                rect.setHeight(value);
            else if (pair.at(0) == QLatin1String("SCREEN") && !window.isEmpty())
                rects.insert(window, rect); // the last line of each window's block
        }
        return rects;
    }

    // Waits (bounded) for a visible window of the process that is not among `before` (a menu, a
    // dialog or a box it opened); the window, or empty when none came.
    QString waitForNewWindowOf(qint64 pid, const QStringList &before, int timeoutMs = 10000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        do {
            for (const QString &window : windowsOf(pid)) {
                if (!before.contains(window))
                    return window;
            }
            QThread::msleep(200);
        } while (!deadline.hasExpired());
        return QString();
    }

    // The process's visible windows once they have not changed for `quietMs` (a negative check:
    // a window that was to open or close has had its chance, counted from the last change).
    QStringList settledWindowsOf(qint64 pid, int quietMs = 1500) const
    {
        return settledValue([&] { return windowsOf(pid); }, quietMs);
    }

    // Raises `window` and waits (bounded) until the desktop has made it the active window, so that
    // keys typed next reach it.
    void activate(const QString &window) const
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    }

    // The widest visible window of that name (the main window is "Ruridure", as are its helpers).
    QString widestWindow(const QString &name) const
    {
        QString widest;
        int width = 0;
        for (const QString &window : findWindows(name)) {
            const int candidate = geometry(window).width;
            if (candidate > width) {
                width = candidate;
                widest = window;
            }
        }
        return widest;
    }

    QString waitForWindow(const QString &name, int timeoutMs) const
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            const QStringList windows = findWindows(name);
            if (!windows.isEmpty())
                return windows.last();
            QThread::msleep(100);
        }
        return QString();
    }

    bool waitForNoWindow(const QString &name, int timeoutMs) const
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (findWindows(name).isEmpty())
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    WindowGeometry geometry(const QString &window) const
    {
        WindowGeometry g;
        const QString text = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList pair = line.split(QLatin1Char('='));
            if (pair.size() != 2)
                continue;
            const int value = pair.at(1).toInt();
            if (pair.at(0) == QLatin1String("X"))
                g.x = value;
            else if (pair.at(0) == QLatin1String("Y"))
                g.y = value;
            else if (pair.at(0) == QLatin1String("WIDTH"))
                g.width = value;
            else if (pair.at(0) == QLatin1String("HEIGHT"))
                g.height = value;
        }
        return g;
    }

    // The window's place and size as the X server has it (xwininfo); null when it is not viewable.
    QRect xwininfo(const QString &window) const
    {
        return XWinInfo::parseWindowGeometry(tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}));
    }

    // Waits (bounded) until the window's xwininfo geometry is `expected`; the last one seen.
    QRect waitForGeometry(const QString &window, const QRect &expected, int timeoutMs = 10000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        QRect seen;
        do {
            seen = xwininfo(window);
            if (seen == expected)
                break;
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        return seen;
    }

    // Clicks `button` at a point given in the window's own coordinates.
    void clickInWindow(const QString &window, QPoint at, int button = 1) const
    {
        apartFromLastClick(window, at);
        const int before = handledClicks();
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--delay"), QStringLiteral("0"),
                 QString::number(button)});
        waitForHandled(before);
        markClick(window, at);
    }

    // xdotool's arguments for a press at `from` and moves to `to` in `steps` steps of 50 ms, the
    // first a few pixels only, so that a press on a small target starts its drag while still over
    // it; the button stays down.
    QStringList pressAndMove(QPoint from, QPoint to, int steps) const
    {
        // A press on the spot just clicked would be a double click (a tree row's folds it).
        apartFromLastClick(QString(), from);
        QStringList args {QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                          QStringLiteral("sleep"),     QStringLiteral("0.3"),     QStringLiteral("mousedown"),
                          QStringLiteral("1"),         QStringLiteral("sleep"),   QStringLiteral("0.2")};
        const QPoint nudge = from + QPoint(to.x() > from.x() ? 6 : -6, to.y() > from.y() ? 6 : -6);
        args << QStringLiteral("mousemove") << QString::number(nudge.x()) << QString::number(nudge.y());
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = nudge + (to - nudge) * i / steps;
            args << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mousemove")
                 << QString::number(p.x()) << QString::number(p.y());
        }
        return args;
    }

    // Presses the left button at the global point `from`, moves to `to` in `steps` steps of 50 ms
    // (the first a few pixels only, so that a press on a small target starts its drag while still
    // over it) and releases after a pause; one xdotool run.
    void drag(QPoint from, QPoint to, int steps = 15) const
    {
        QStringList args = pressAndMove(from, to, steps);
        args << QStringLiteral("sleep") << QStringLiteral("0.4") << QStringLiteral("mouseup") << QStringLiteral("1");
        tool(QStringLiteral("xdotool"), args, 60000);
        QThread::msleep(300);
    }

    // A drag and drop from `from` onto `to`, released once the program's drag has begun. A loaded
    // program may take the press and the moves only after all of them are queued; Qt then hands
    // it the queued moves as one, and starts its drag with the release already waiting, so that
    // the drag ends before it has seen a target. Here the pointer stays down and moves on the
    // target, as a hand would, until a drag move has reached the program's widgets (bounded), and
    // only then is released. Without a widget probe, as drag().
    void dragAndDrop(QPoint from, QPoint to, int steps = 15) const
    {
        const int before = dragMoves();
        if (before < 0) {
            drag(from, to, steps);
            return;
        }
        tool(QStringLiteral("xdotool"), pressAndMove(from, to, steps), 60000);
        QDeadlineTimer deadline(kDragStartTimeoutMs);
        for (int step = 0; dragMoves() <= before && !deadline.hasExpired(); ++step) {
            const QPoint p = to + QPoint(step % 2 ? 3 : -3, 0);
            xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
            QThread::msleep(100);
        }
        xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()), QStringLiteral("sleep"),
                 QStringLiteral("0.4"), QStringLiteral("mouseup"), QStringLiteral("1")});
        QThread::msleep(300);
    }

    // A screenshot of the whole screen, numbered in order of taking. On the test's own X server of
    // one screen the test process reads the root window itself (a few milliseconds, the same pixels
    // as import's) and a worker writes the file; elsewhere import takes it (about 0.4 s a shot).
    QImage shot(const QString &name)
    {
        const QString file
            = m_home.filePath(QStringLiteral("%1-%2.png").arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name));
        m_shots << file;
        // Tests see a repaint end when two shots in a row agree; import's shots came some 400 ms
        // apart, so shots taken in the process keep that pace.
        if (m_lastShot.isValid() && m_lastShot.elapsed() < kShotPaceMs)
            QThread::msleep(quint64(kShotPaceMs - m_lastShot.elapsed()));
        m_lastShot.start();
        const QImage grabbed = grabRoot();
        if (grabbed.isNull()) {
            tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
            return QImage(file);
        }
        m_shotWriter.write(grabbed, file);
        return grabbed;
    }

    // A screenshot once `area` looks the same in two in a row (a repaint or an animation done), or
    // the last one taken when it still changes after `timeoutMs`.
    QImage stillShot(const QRect &area, const QString &name, int timeoutMs = 20000)
    {
        QImage last = shot(name);
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            // Two shots at least as far apart as import's took: a repaint that comes a few hundred
            // milliseconds after the last one is still waited for.
            QThread::msleep(kStillGapMs);
            const QImage next = shot(name);
            if (!next.isNull() && next.copy(area) == last.copy(area))
                return next;
            last = next;
        }
        return last;
    }

    // A screenshot once `area` differs from `before` (of the same area) and then rests: what a
    // click brought in, its animation done. The last one taken when nothing changed in `timeoutMs`.
    QImage changedShot(const QRect &area, const QImage &before, const QString &name, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (shot(name).copy(area) == before && !deadline.hasExpired())
            QThread::msleep(100);
        return stillShot(area, name, timeoutMs);
    }

    // Keeps `picture` among the screenshots, so that a failed function leaves it beside the build.
    void keep(const QImage &picture, const QString &name)
    {
        const QString file
            = m_home.filePath(QStringLiteral("%1-%2.png").arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name));
        if (picture.save(file))
            m_shots << file;
    }

    // Whether the picture in `area` moves: of up to five pairs of screenshots 600 ms apart, one
    // differs in at least `minChanged` pixels (by default a twentieth of the area). Each pair's
    // second shot is the next pair's first.
    bool videoMoves(const QRect &area, const QString &name, int minChanged = -1)
    {
        const int enough = minChanged >= 0 ? minChanged : area.width() * area.height() / 20;
        QImage second = shot(name + QStringLiteral("-a")).copy(area);
        for (int pair = 0; pair < 5; ++pair) {
            const QImage first = second.isNull() ? shot(name + QStringLiteral("-a")).copy(area) : second;
            QThread::msleep(600);
            second = shot(name + QStringLiteral("-b")).copy(area);
            if (first.isNull() || first.size() != second.size())
                continue;
            int changed = 0;
            for (int y = 0; y < first.height(); ++y) {
                for (int x = 0; x < first.width(); ++x)
                    changed += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
            }
            if (changed >= enough)
                return true;
        }
        return false;
    }

    // Call from the test's cleanup(): a failed function's screenshots are kept beside the build.
    void keepShotsIfFailed()
    {
        m_shotWriter.waitForAll();
        if (QTest::currentTestFailed()) {
            const QString keep = QStringLiteral(TEST_BIN_DIR "/../") + m_testName + QStringLiteral("-shots/")
                + QTest::currentTestFunction();
            // QFile::copy never overwrites: an earlier failure's pictures would stand for this one's.
            QDir(keep).removeRecursively();
            QDir().mkpath(keep);
            for (const QString &file : qAsConst(m_shots))
                QFile::copy(file, keep + QLatin1Char('/') + QFileInfo(file).fileName());
            // What the program wrote on its standard error goes with them.
            QFile::copy(m_home.filePath(QStringLiteral("program-stderr.log")),
                        keep + QStringLiteral("/program-stderr.log"));
            qWarning("screenshots kept in %s", qPrintable(QDir::cleanPath(keep)));
        }
        m_shots.clear();
    }

    // A query on one of the program's databases in its data folder. The program may be writing
    // the database at that moment: sqlite3 waits for its lock instead of answering nothing.
    QString sql(const QString &database, const QString &query) const
    {
        return tool(
            QStringLiteral("sqlite3"),
            {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), m_dataDir + QLatin1Char('/') + database, query});
    }

    QString xpath(const QString &file, const QString &path) const
    {
        return tool(
            QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"), QStringLiteral("string(%1)").arg(path), m_dataDir + QLatin1Char('/') + file});
    }

    // The program's standard error goes into a file of the home (programLog()), so that a failed
    // exit can say what the program said last; a failed function keeps the file with its shots.
    bool start(QProcess &process, const QString &path = QStringLiteral(TEST_BIN_DIR "/ruridure")) const
    {
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(m_home.filePath(QStringLiteral("program-stderr.log")), QIODevice::Append);
        process.start(path, QStringList());
        return process.waitForStarted(20000);
    }

    void stop(QProcess &process) const
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(10000);
    }

    // Waits (bounded) for the end of the window's fade-in: Qt keeps the window's opacity in its
    // _NET_WM_WINDOW_OPACITY, which is 0xffffffff once the animation reached 1.
    bool waitForOpaque(const QString &window, int timeoutMs = 20000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        do {
            const QString opacity = tool(
                QStringLiteral("xprop"),
                {QStringLiteral("-id"), window, QStringLiteral("-notype"), QStringLiteral("_NET_WM_WINDOW_OPACITY")});
            if (opacity.endsWith(QLatin1String(" = 4294967295")))
                return true;
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        return false;
    }

    // Fills the login dialog's two fields by their places in it and presses Return (after a
    // refusal the focus stays on the password). The keys go to the field the program has made the
    // focus on the click before them.
    void typeLogin(const QString &window, const QString &id, const QString &password) const
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        const auto fill = [&](int y, const QString &text) {
            clickInWindow(window, QPoint(193, y));
            clearField();
            typeText(text);
        };
        fill(238, id);
        fill(277, password);
        key(QStringLiteral("Return"));
    }

    // Starts the program, logs in and waits for the main window to fill the screen's width and fade
    // in; its geometry, or a zero width when any step failed (the reason in `failure`).
    // `path`: the program to start (a copy of it, for an edition of its own).
    WindowGeometry startAndLogIn(QProcess &process, const QString &id, const QString &password, QString *failure,
                                 const QString &path = QStringLiteral(TEST_BIN_DIR "/ruridure"))
    {
        const auto fail = [failure](const char *text) {
            if (failure)
                *failure = QLatin1String(text);
            return WindowGeometry();
        };
        if (!start(process, path))
            return fail("the program did not start");
        const QString login = waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs);
        if (login.isEmpty())
            return fail("no login dialog");
        if (!waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000))
            return fail("the splash stays");
        typeLogin(login, id, password);
        if (!waitForNoWindow(QStringLiteral("^Login$"), 20000))
            return fail("the login dialog stays");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        WindowGeometry main;
        QString mainWindow;
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            for (const QString &window : findWindows(QStringLiteral("^Ruridure$"))) {
                const WindowGeometry candidate = geometry(window);
                if (candidate.width > main.width) {
                    main = candidate;
                    mainWindow = window;
                }
            }
            if (main.width == screen.width())
                break;
            QThread::msleep(200);
        }
        if (main.width != screen.width())
            return fail("the main window does not fill the screen");
        if (!waitForOpaque(mainWindow))
            return fail("the main window does not fade in");
        return main;
    }

    // The exit question's window name.
    static QString exitQuestion() { return QStringLiteral("^Are you sure you want to exit the program\\?$"); }

    // Answers the skinned Yes/No box `box` (named `name`) with a click on its first (Yes) or
    // second (No) button, again when a loaded machine lost the click; whether the box went away.
    bool answerBox(const QString &box, const QString &name, bool yes) const
    {
        const WindowGeometry bg = geometry(box);
        for (int attempt = 0; attempt < 3; ++attempt) {
            click(bg.x + bg.width * (yes ? 1 : 3) / 4, bg.y + bg.height - 25);
            if (waitForNoWindow(name, 8000))
                return true;
        }
        return false;
    }

    // Clicks the bottom row of the process's box `box` at `xFraction` of its width (a button of a
    // box without a name of its own), again when a loaded machine lost the click; whether it went.
    bool answerBoxOf(const QString &box, qint64 pid, double xFraction) const
    {
        const WindowGeometry at = geometry(box);
        for (int attempt = 0; attempt < 3 && !waitForWindowGone(pid, box, 0); ++attempt) {
            click(at.x + int(at.width * xFraction), at.y + at.height - 25);
            if (waitForWindowGone(pid, box, 3000))
                return true;
        }
        return waitForWindowGone(pid, box, 0);
    }

    // Waits (bounded) until the process's `window` has left the visible windows and stayed out for
    // kGoneSettleMs: while the program works on what closed it (a modal "Please wait." over it, its
    // own hide and show), a window can drop out of the list for a moment and come back.
    bool waitForWindowGone(qint64 pid, const QString &window, int timeoutMs) const
    {
        QDeadlineTimer deadline(timeoutMs);
        QElapsedTimer absent;
        for (;;) {
            if (windowsOf(pid).contains(window))
                absent.invalidate();
            else if (!absent.isValid())
                absent.start();
            if (absent.isValid() && absent.elapsed() >= kGoneSettleMs)
                return true;
            if (deadline.hasExpired() && !absent.isValid())
                return false;
            QThread::msleep(100);
        }
    }

    // The window that the title bar's system menu's `entry` (counted from 1: Logout or Login, Lock,
    // Setup, Preference, About) opens, named `window` (a pattern), made the active window; empty
    // when it did not come. Keys are typed only once the menu is up, as an operator reads it first:
    // a key that came before would reach the main window and move the choice to another entry
    // (the lock, the logout). Tried again when a loaded machine lost the click or the window.
    QString openFromSystemMenu(const WindowGeometry &main, int entry, const QString &window,
                               int timeoutMs = 15000) const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            // The system-menu button sits right of the 44-pixel flip button.
            click(main.x + kSysMenuX, main.y + kSysMenuY);
            if (waitForWindow(QStringLiteral("^System Menu$"), 5000).isEmpty())
                continue;
            for (int i = 0; i < entry; ++i)
                key(QStringLiteral("Down"));
            key(QStringLiteral("Return"));
            const QString opened = waitForWindow(window, timeoutMs);
            if (!opened.isEmpty()) {
                activate(opened);
                return opened;
            }
            key(QStringLiteral("Escape"));
        }
        return QString();
    }

    // The Setup window from the system menu's third entry.
    QString openSetup(const WindowGeometry &main) const
    {
        return openFromSystemMenu(main, 3, QStringLiteral("^Setup$"));
    }

    // Asks the desktop to close `window` as its close button or Alt+F4 would (the window manager
    // sends WM_DELETE_WINDOW).
    void closeFromDesktop(const QString &window) const
    {
        tool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
    }

    // The title bar's close button, the exit question answered Yes, and a clean end. `question`:
    // the question's window name in the program's language (English when empty).
    bool exitFromTitleBar(QProcess &process, const WindowGeometry &main, QString *failure,
                          const QString &question = exitQuestion())
    {
        QString box;
        for (int attempt = 0; attempt < 3 && box.isEmpty(); ++attempt) {
            xdotool({QStringLiteral("mousemove"), QString::number(main.x + main.width / 2),
                     QString::number(main.y + main.height / 2)});
            click(main.x + main.width - 20, main.y + 20);
            box = waitForWindow(question, 10000);
        }
        if (box.isEmpty()) {
            if (failure)
                *failure = QStringLiteral("no exit question");
            return false;
        }
        answerBox(box, question, true);
        const bool ended = process.waitForFinished(60000);
        if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            if (failure)
                *failure = QStringLiteral("the program did not end cleanly: ") + endOf(process, ended);
            return false;
        }
        return true;
    }

    // How `process` ended (or that it did not), and the last lines of its standard error.
    QString endOf(const QProcess &process, bool ended, int lines = 30) const
    {
        QString what;
        if (!ended)
            what = QStringLiteral("still running after the wait");
        else if (process.exitStatus() == QProcess::CrashExit)
            // Qt gives the terminating signal as the exit code of a crashed process.
            what = QStringLiteral("killed by signal %1 (%2)")
                       .arg(process.exitCode())
                       .arg(QString::fromLocal8Bit(strsignal(process.exitCode())));
        else
            what = QStringLiteral("exit code %1").arg(process.exitCode());
        QStringList tail = programLog().split(QLatin1Char('\n'));
        while (!tail.isEmpty() && tail.constLast().trimmed().isEmpty())
            tail.removeLast();
        if (tail.isEmpty())
            return what + QStringLiteral("; nothing on its standard error");
        if (tail.size() > lines)
            tail = tail.mid(tail.size() - lines);
        return what + QStringLiteral("; the last lines of its standard error:\n") + tail.join(QLatin1Char('\n'));
    }

    // Logs `id` out through the title bar's system menu (its first entry, "Logout", confirmed with
    // `password`) and `nextId` in at the login dialog that follows; false with the step that failed
    // in `failure`.
    bool logOutAndIn(const WindowGeometry &main, const QString &id, const QString &password, const QString &nextId,
                     const QString &nextPassword, QString *failure) const
    {
        const auto fail = [failure](const char *text) {
            if (failure)
                *failure = QLatin1String(text);
            return false;
        };
        const QString logout = openFromSystemMenu(main, 1, QStringLiteral("^Logout$"), 10000);
        if (logout.isEmpty())
            return fail("no logout dialog");
        typeLogin(logout, id, password);
        if (!waitForNoWindow(QStringLiteral("^Logout$"), 10000))
            return fail("the logout dialog stays");
        const QString login = waitForWindow(QStringLiteral("^Login$"), 20000);
        if (login.isEmpty())
            return fail("no login dialog after the logout");
        if (!waitForOpaque(login))
            return fail("the login dialog does not fade in");
        typeLogin(login, nextId, nextPassword);
        if (!waitForNoWindow(QStringLiteral("^Login$"), 20000))
            return fail("the login dialog stays");
        return true;
    }

private:
    // Two clicks on one spot within the double-click interval are a double click to the program:
    // a click that follows one there waits until the interval (and a margin for the X server's
    // time stamps) has passed, as the pause after each click once made sure.
    void apartFromLastClick(const QString &window, QPoint at) const
    {
        if (!m_lastClick.isValid() || window != m_lastClickWindow
            || (at - m_lastClickAt).manhattanLength() > 2 * QGuiApplication::styleHints()->mouseDoubleClickDistance())
            return;
        const qint64 apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150;
        if (m_lastClick.elapsed() < apart)
            QThread::msleep(quint64(apart - m_lastClick.elapsed()));
    }
    void markClick(const QString &window, QPoint at) const
    {
        m_lastClickWindow = window;
        m_lastClickAt = at;
        m_lastClick.start();
    }
    mutable QElapsedTimer m_lastClick;
    mutable QString m_lastClickWindow;
    mutable QPoint m_lastClickAt;

    // The least time between the two shots stillShot compares.
    static constexpr int kStillGapMs = 300;
    static constexpr int kShotPaceMs = 400;
    // A point on the title bar's system-menu button, in the main window.
    static constexpr int kSysMenuX = 69;
    static constexpr int kSysMenuY = 22;
    QElapsedTimer m_lastShot;

    // The root window of the X server the tools talk to, read by this process when that is its own
    // X server of one screen; a null image elsewhere (offscreen, several screens, another display).
    QImage grabRoot() const
    {
        if (environment().value(QStringLiteral("DISPLAY")) != QString::fromLocal8Bit(qgetenv("DISPLAY")))
            return QImage();
        return GrabOwnScreen();
    }

    QString m_testName;
    QString m_loggingRules;
    int m_idleCheckMs = 0;
    int m_startPauseMs = kShortStartPauseMs;
    QHash<QString, QString> m_environment;
    QTemporaryDir m_home;
    QString m_dataDir;
    QStringList m_shots;
    int m_shotCount = 0;
    // Last: it finishes writing into the home before the home goes.
    ShotWriter m_shotWriter;
};

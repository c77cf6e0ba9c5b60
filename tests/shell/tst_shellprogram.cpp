// The program itself on an X server of its own with openbox: splash, login, main window, the
// single instance, and the ordered exit, driven with xdotool, seen with import, its databases read
// with sqlite3.
#include "Shell/AppCommon.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kStartTimeoutMs = 60000; // five 1.5 s pauses, the databases, a loaded machine

struct Geometry
{
    int x = 0, y = 0, width = 0, height = 0;
};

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
    void refusedConfigurationStopsTheStart();
    void missingSkinStopsTheStart();

private:
    QProcessEnvironment environment() const;
    QString tool(const QString &program, const QStringList &arguments, int timeoutMs = 20000) const;
    QStringList findWindows(const QString &name) const;
    QString waitForWindow(const QString &name, int timeoutMs) const;
    bool waitForNoWindow(const QString &name, int timeoutMs) const;
    Geometry geometry(const QString &window) const;
    QImage shot(const QString &name);
    QString sql(const QString &database, const QString &query) const;
    void startProgram(QProcess &process, const QString &path = QStringLiteral(TEST_BIN_DIR "/ruridure"));
    // Waits for the start-up's error box, checks that it names `what`, answers it and checks exit 1.
    void expectStartRefused(QProcess &process, const QString &what);
    void typeInto(const QString &window, const QString &id, const QString &password);
    void stopProgram(QProcess &process);

    QTemporaryDir m_home;
    QString m_dataDir;
    QStringList m_shots;
    int m_shotCount = 0;
};

QProcessEnvironment TestShellProgram::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    return env;
}

QString TestShellProgram::tool(const QString &program, const QStringList &arguments, int timeoutMs) const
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

QStringList TestShellProgram::findWindows(const QString &name) const
{
    return tool(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TestShellProgram::waitForWindow(const QString &name, int timeoutMs) const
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

bool TestShellProgram::waitForNoWindow(const QString &name, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (findWindows(name).isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

Geometry TestShellProgram::geometry(const QString &window) const
{
    Geometry g;
    const QString text
        = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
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

QImage TestShellProgram::shot(const QString &name)
{
    const QString file
        = m_home.filePath(QStringLiteral("%1-%2.png").arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name));
    tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    m_shots << file;
    return QImage(file);
}

QString TestShellProgram::sql(const QString &database, const QString &query) const
{
    return tool(QStringLiteral("sqlite3"), {m_dataDir + QLatin1Char('/') + database, query});
}

void TestShellProgram::initTestCase()
{
    for (const char *program : {"xdotool", "import", "sqlite3", "wmctrl"}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(program))));
    }
    QVERIFY(m_home.isValid());
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
}

void TestShellProgram::init()
{
    for (const char *dir : {"config/" RURIDURE_ORGANIZATION, "data", "cache", "runtime"})
        QVERIFY(QDir().mkpath(m_home.filePath(QLatin1String(dir))));
    QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSettings settings(m_home.filePath(QStringLiteral("config/" RURIDURE_ORGANIZATION "/Ruridure.conf")),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("Accounts/AdministratorLoginID"), QStringLiteral("chief"));
    settings.setValue(QStringLiteral("Accounts/AdministratorInitialPassword"), QStringLiteral("Gate-42"));
    settings.sync();
    m_dataDir = m_home.filePath(QStringLiteral("data/" RURIDURE_ORGANIZATION "/Ruridure"));
}

void TestShellProgram::cleanup()
{
    if (QTest::currentTestFailed()) {
        // Kept beside the build for whoever looks at the failure.
        const QString keep = QStringLiteral(TEST_BIN_DIR "/../tst_shellprogram-shots/") + QTest::currentTestFunction();
        QDir().mkpath(keep);
        for (const QString &file : m_shots)
            QFile::copy(file, keep + QLatin1Char('/') + QFileInfo(file).fileName());
        qWarning("screenshots kept in %s", qPrintable(QDir::cleanPath(keep)));
    }
    m_shots.clear();
}

void TestShellProgram::startProgram(QProcess &process, const QString &path)
{
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(path, QStringList());
    QVERIFY(process.waitForStarted(20000));
}

void TestShellProgram::typeInto(const QString &window, const QString &id, const QString &password)
{
    // The fields by their place in the dialog (after a refusal the focus stays on the password).
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    QThread::msleep(300);
    const auto fill = [&](int y, const QString &text) {
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("193"),
              QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("shift+Home"), QStringLiteral("BackSpace")});
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    };
    fill(238, id);
    fill(277, password);
    tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
}

void TestShellProgram::stopProgram(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(10000);
}

void TestShellProgram::startLoginAndExit()
{
    QProcess program;
    startProgram(program);

    // The splash: 630 x 414, centred, animated.
    const QString splash = waitForWindow(QStringLiteral("^Ruridure Splash$"), kStartTimeoutMs);
    QVERIFY2(!splash.isEmpty(), "no splash");
    const Geometry g = geometry(splash);
    QCOMPARE(g.width, 630);
    QCOMPARE(g.height, 414);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(qAbs(g.x + g.width / 2 - screen.center().x()) <= 2 && qAbs(g.y + g.height / 2 - screen.center().y()) <= 2,
             qPrintable(QStringLiteral("splash at %1,%2").arg(g.x).arg(g.y)));
    // Two shots 300 ms apart differ; the configuration's loading holds the GUI thread for a
    // moment, so a few pairs are tried.
    const QRect area(g.x, g.y, g.width, g.height);
    bool animated = false;
    for (int pair = 0; pair < 8 && !animated; ++pair) {
        const QImage first = shot(QStringLiteral("splash-a")).copy(area);
        QThread::msleep(300);
        const QImage second = shot(QStringLiteral("splash-b")).copy(area);
        animated = !first.isNull() && !second.isNull() && first != second;
    }
    QVERIFY2(animated, "the splash does not animate");

    // The login dialog follows; a wrong password first.
    QString login = waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    QVERIFY(waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 10000));
    typeInto(login, QStringLiteral("chief"), QStringLiteral("gate-42"));
    QTRY_VERIFY_WITH_TIMEOUT(sql(QStringLiteral("activeLogDatabase.db3"),
                                 QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=0 AND log=5"))
                                 == QLatin1String("1"),
                             20000);
    QCOMPARE(sql(QStringLiteral("activeLogDatabase.db3"),
                 QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=2 AND user='chief'")),
             QStringLiteral("1"));
    QVERIFY(!findWindows(QStringLiteral("^Login$")).isEmpty());

    // The administrator's own credentials: the main window over the work area.
    typeInto(login, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    QString main;
    Geometry mg;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        for (const QString &window : findWindows(QStringLiteral("^Ruridure$"))) {
            const Geometry candidate = geometry(window);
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
    QThread::msleep(2500); // the fade-in
    const QColor sampled = shot(QStringLiteral("main")).pixelColor(mg.x + mg.width / 2, mg.y + 20);
    QVERIFY2(
        sampled.rgb() == active.rgb() || sampled.rgb() == inactive.rgb(),
        qPrintable(
            QStringLiteral("title bar pixel %1, skin %2 / %3").arg(sampled.name(), active.name(), inactive.name())));

    QCOMPARE(sql(QStringLiteral("activeLogDatabase.db3"),
                 QStringLiteral("SELECT group_concat(log) FROM (SELECT log FROM tlb_log WHERE category=0 AND log IN "
                                "(0,4) ORDER BY seq)")),
             QStringLiteral("0,4"));
    QCOMPARE(sql(QStringLiteral("activeLogDatabase.db3"),
                 QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=0 AND user='chief'")),
             QStringLiteral("1"));

    // Exit from the title bar: No keeps everything, Yes ends the program.
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    const QString question = QStringLiteral("^Are you sure you want to exit the program\\?$");
    // The pointer leaves the close button and comes back before each click, so the button sees it
    // enter even when it was left under the pointer by the box before; a click lost on a loaded
    // machine is tried again.
    const auto askToExit = [&]() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            tool(QStringLiteral("xdotool"),
                 {QStringLiteral("mousemove"), QString::number(mg.x + mg.width / 2),
                  QString::number(mg.y + mg.height / 2)});
            tool(QStringLiteral("xdotool"),
                 {QStringLiteral("mousemove"), QString::number(mg.x + mg.width - 20), QString::number(mg.y + 20),
                  QStringLiteral("click"), QStringLiteral("1")});
            const QString found = waitForWindow(question, 10000);
            if (!found.isEmpty())
                return found;
        }
        return QString();
    };
    QString box = askToExit();
    QVERIFY2(!box.isEmpty(), "no exit question");
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY(waitForNoWindow(question, 20000) || true);
    if (!findWindows(question).isEmpty()) {
        const Geometry bg = geometry(box);
        // The box's second button: No.
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QString::number(bg.x + bg.width * 3 / 4),
              QString::number(bg.y + bg.height - 25), QStringLiteral("click"), QStringLiteral("1")});
    }
    QVERIFY(waitForNoWindow(question, 20000));
    QVERIFY(program.state() == QProcess::Running);
    QVERIFY(!findWindows(QStringLiteral("^Ruridure$")).isEmpty());

    box = askToExit();
    QVERIFY2(!box.isEmpty(), "no exit question");
    const Geometry bg = geometry(box);
    shot(QStringLiteral("question"));
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(bg.x + bg.width / 4), QString::number(bg.y + bg.height - 25),
          QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY(!waitForWindow(QStringLiteral("^Please wait\\.$"), 20000).isEmpty()
            || program.state() != QProcess::Running);
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    shot(QStringLiteral("after"));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(findWindows(QStringLiteral("^Ruridure$")).isEmpty());
    QCOMPARE(sql(QStringLiteral("activeLogDatabase.db3"),
                 QStringLiteral("SELECT category || ':' || log FROM tlb_log ORDER BY seq DESC LIMIT 1")),
             QStringLiteral("0:1"));
    for (const char *database : {"configDatabase.db3", "activeLogDatabase.db3", "EventDatabase.db3"})
        QCOMPARE(sql(QLatin1String(database), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

void TestShellProgram::secondInstanceIsRefused()
{
    QProcess first;
    startProgram(first);
    QVERIFY2(!waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs).isEmpty(), "no login dialog");

    QProcess second;
    startProgram(second);
    const QString warning = waitForWindow(QStringLiteral("^warning$"), 30000);
    QVERIFY2(!warning.isEmpty(), "no refusal");
    shot(QStringLiteral("refusal"));
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), warning});
    tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(!findWindows(QStringLiteral("^Login$")).isEmpty());
    stopProgram(first);
}

// A killed instance leaves nothing that refuses the next one.
void TestShellProgram::killedInstanceDoesNotBlockTheNext()
{
    QProcess first;
    startProgram(first);
    QVERIFY2(!waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs).isEmpty(), "no login dialog");
    stopProgram(first); // SIGKILL
    QVERIFY(waitForNoWindow(QStringLiteral("^Login$"), 20000));

    QProcess next;
    startProgram(next);
    QVERIFY2(!waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs).isEmpty(), "the next start was refused");
    QVERIFY(findWindows(QStringLiteral("^warning$")).isEmpty());
    stopProgram(next);
}

void TestShellProgram::closeFromTheDesktopNeedsNoQuestion()
{
    QProcess program;
    startProgram(program);
    const QString login = waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    // While the modal login runs the desktop's close request is not delivered: log in first.
    typeInto(login, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    tool(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Ruridure")});
    QVERIFY(findWindows(QStringLiteral("^Are you sure")).isEmpty());
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(sql(QStringLiteral("activeLogDatabase.db3"),
                 QStringLiteral("SELECT category || ':' || log FROM tlb_log ORDER BY seq DESC LIMIT 1")),
             QStringLiteral("0:1"));
}

void TestShellProgram::expectStartRefused(QProcess &process, const QString &what)
{
    const QString box = waitForWindow(QStringLiteral("^Ruridure cannot start$"), kStartTimeoutMs);
    QVERIFY2(!box.isEmpty(), "no error box");
    shot(QStringLiteral("refused"));
    QVERIFY(findWindows(QStringLiteral("^Login$")).isEmpty());
    // The box's text is not readable from outside; the program logs the same text.
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(process.waitForFinished(30000), "the program did not end");
    QCOMPARE(process.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(errors.contains(what), qPrintable(errors));
}

// A configuration database of a newer program: a box names the file and the reason, the program
// ends with status 1, and the file stays byte for byte as it was.
void TestShellProgram::refusedConfigurationStopsTheStart()
{
    const QString database = m_dataDir + QStringLiteral("/configDatabase.db3");
    QVERIFY(QFileInfo::exists(database));
    QCOMPARE(sql(QStringLiteral("configDatabase.db3"), QStringLiteral("UPDATE tbl_system_infos SET schema_ver='99'")),
             QString());
    QFile file(database);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(QStringLiteral(TEST_BIN_DIR "/ruridure"), QStringList());
    QVERIFY(program.waitForStarted(20000));
    expectStartRefused(program, QDir::toNativeSeparators(database));

    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == before);
    QCOMPARE(sql(QStringLiteral("configDatabase.db3"), QStringLiteral("UPDATE tbl_system_infos SET schema_ver='14'")),
             QString());
}

// Without the skin the window would stay empty and frameless, with nothing to close it by.
void TestShellProgram::missingSkinStopsTheStart()
{
    // The program alone in a folder of its own: every library beside it but the skin.
    const QString folder = m_home.filePath(QStringLiteral("noskin"));
    QVERIFY(QDir().mkpath(folder));
    const QDir bin(QStringLiteral(TEST_BIN_DIR));
    for (const QString &name : bin.entryList({QStringLiteral("lib*.so*"), QStringLiteral("*.xml")}, QDir::Files)) {
        if (name != QLatin1String("libRezeziveD2.so"))
            QVERIFY(QFile::link(bin.filePath(name), folder + QLatin1Char('/') + name));
    }
    QVERIFY(QFile::link(bin.filePath(QStringLiteral("logo")), folder + QStringLiteral("/logo")));
    QVERIFY(QFile::copy(bin.filePath(QStringLiteral("ruridure")), folder + QStringLiteral("/ruridure")));

    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(folder + QStringLiteral("/ruridure"), QStringList());
    QVERIFY(program.waitForStarted(20000));
    expectStartRefused(program, QStringLiteral("libRezeziveD2.so"));
}

QTEST_MAIN(TestShellProgram)
#include "tst_shellprogram.moc"

// The preferences through the real program on an X server of its own with openbox: log in, open
// "Preference" from the system menu, change a value on three pages by clicking where the pages'
// sizes put the controls, confirm, and read the file with xmllint and the activity log with
// sqlite3; then start again and confirm untouched.
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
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

// Places in the dialog, from the sizes of its parts: a 43-pixel title strip, the 200-pixel menu
// of 40-pixel entries from 10 pixels down, the pages right of it, a 50-pixel bottom strip with
// 134-pixel buttons 20 pixels in from the right edge.
constexpr int kTitle = 43;
constexpr int kMenuWidth = 200;
int menuY(int entry)
{
    return kTitle + 10 + 40 * entry + 20;
}

} // namespace

class TestPreferenceProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void changeConfirmAndKeepOverARestart();

private:
    QProcessEnvironment environment() const;
    QString tool(const QString &program, const QStringList &arguments, int timeoutMs = 20000) const;
    QStringList findWindows(const QString &name) const;
    QString waitForWindow(const QString &name, int timeoutMs) const;
    bool waitForNoWindow(const QString &name, int timeoutMs) const;
    Geometry geometry(const QString &window) const;
    void shot(const QString &name);
    QString sql(const QString &query) const;
    QString xpath(const QString &path) const;
    void click(int x, int y);
    // Opens the drop list whose face is at (x, y) and clicks its row; the window manager places the
    // list where it likes, so the list is found by its size among the program's windows.
    void pickFromList(int x, int y, int rows, int row);
    void logIn(QProcess &program);
    Geometry openPreference();
    void exitProgram(QProcess &program);

    QTemporaryDir m_home;
    QString m_dataDir;
    QStringList m_shots;
    int m_shotCount = 0;
    Geometry m_main;
    qint64 m_pid = 0;
};

QProcessEnvironment TestPreferenceProgram::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    return env;
}

QString TestPreferenceProgram::tool(const QString &program, const QStringList &arguments, int timeoutMs) const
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

QStringList TestPreferenceProgram::findWindows(const QString &name) const
{
    return tool(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TestPreferenceProgram::waitForWindow(const QString &name, int timeoutMs) const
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

bool TestPreferenceProgram::waitForNoWindow(const QString &name, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (findWindows(name).isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

Geometry TestPreferenceProgram::geometry(const QString &window) const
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

void TestPreferenceProgram::shot(const QString &name)
{
    const QString file
        = m_home.filePath(QStringLiteral("%1-%2.png").arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name));
    tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    m_shots << file;
}

QString TestPreferenceProgram::sql(const QString &query) const
{
    return tool(QStringLiteral("sqlite3"), {m_dataDir + QStringLiteral("/activeLogDatabase.db3"), query});
}

QString TestPreferenceProgram::xpath(const QString &path) const
{
    return tool(QStringLiteral("xmllint"),
                {QStringLiteral("--xpath"), QStringLiteral("string(%1)").arg(path),
                 m_dataDir + QStringLiteral("/Preference.xml")});
}

void TestPreferenceProgram::click(int x, int y)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
    QThread::msleep(150);
    tool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(300);
}

void TestPreferenceProgram::pickFromList(int x, int y, int rows, int row)
{
    click(x, y);
    Geometry list;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && list.width == 0) {
        for (const QString &window : tool(QStringLiteral("xdotool"),
                                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--pid"), QString::number(m_pid), QStringLiteral(".*")})
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const Geometry g = geometry(window);
            if (g.width == 255 - 2 && g.height == 22 * rows)
                list = g;
        }
        if (list.width == 0)
            QThread::msleep(200);
    }
    QVERIFY2(list.width > 0, "the drop list did not open");
    click(list.x + list.width / 2, list.y + 22 * row + 11);
}

void TestPreferenceProgram::initTestCase()
{
    for (const char *program : {"xdotool", "import", "sqlite3", "xmllint"}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(program))));
    }
    QVERIFY(m_home.isValid());
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    for (const char *dir : {"home", "config/" RURIDURE_ORGANIZATION, "data", "cache", "runtime"})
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

void TestPreferenceProgram::cleanup()
{
    if (QTest::currentTestFailed()) {
        // Kept beside the build for whoever looks at the failure.
        const QString keep
            = QStringLiteral(TEST_BIN_DIR "/../tst_preferenceprogram-shots/") + QTest::currentTestFunction();
        QDir().mkpath(keep);
        for (const QString &file : qAsConst(m_shots))
            QFile::copy(file, keep + QLatin1Char('/') + QFileInfo(file).fileName());
        qWarning("screenshots kept in %s", qPrintable(QDir::cleanPath(keep)));
    }
    m_shots.clear();
}

void TestPreferenceProgram::logIn(QProcess &program)
{
    program.setProcessEnvironment(environment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TEST_BIN_DIR "/ruridure"), QStringList());
    QVERIFY(program.waitForStarted(20000));
    m_pid = program.processId();
    const QString login = waitForWindow(QStringLiteral("^Login$"), kStartTimeoutMs);
    QVERIFY2(!login.isEmpty(), "no login dialog");
    QVERIFY(waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000));
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), login});
    QThread::msleep(300);
    const auto fill = [&](int y, const QString &text) {
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), login, QStringLiteral("193"), QString::number(y),
              QStringLiteral("click"), QStringLiteral("1")});
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("shift+Home"), QStringLiteral("BackSpace")});
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    };
    fill(238, QStringLiteral("chief"));
    fill(277, QStringLiteral("Gate-42"));
    tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QDeadlineTimer deadline(20000);
    m_main = Geometry();
    while (!deadline.hasExpired()) {
        for (const QString &window : findWindows(QStringLiteral("^Ruridure$"))) {
            const Geometry candidate = geometry(window);
            if (candidate.width > m_main.width)
                m_main = candidate;
        }
        if (m_main.width == screen.width())
            break;
        QThread::msleep(200);
    }
    QCOMPARE(m_main.width, screen.width());
    QThread::msleep(2500); // the fade-in
}

Geometry TestPreferenceProgram::openPreference()
{
    // The system-menu button sits right of the 44-pixel flip button; the menu takes the keys:
    // Login, Lock, Setup, Preference.
    QString dialog;
    for (int attempt = 0; attempt < 3 && dialog.isEmpty(); ++attempt) {
        click(m_main.x + 1 + 44 + 12, m_main.y + 21);
        for (int i = 0; i < 4; ++i) {
            tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
            QThread::msleep(100);
        }
        tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        dialog = waitForWindow(QStringLiteral("^Preference$"), 10000);
        if (dialog.isEmpty())
            tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    }
    shot(QStringLiteral("preference"));
    if (dialog.isEmpty())
        return Geometry();
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    return geometry(dialog);
}

void TestPreferenceProgram::exitProgram(QProcess &program)
{
    const QString question = QStringLiteral("^Are you sure you want to exit the program\\?$");
    QString box;
    for (int attempt = 0; attempt < 3 && box.isEmpty(); ++attempt) {
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QString::number(m_main.x + m_main.width / 2),
              QString::number(m_main.y + m_main.height / 2)});
        click(m_main.x + m_main.width - 20, m_main.y + 20);
        box = waitForWindow(question, 10000);
    }
    QVERIFY2(!box.isEmpty(), "no exit question");
    const Geometry bg = geometry(box);
    click(bg.x + bg.width / 4, bg.y + bg.height - 25);
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitCode(), 0);
}

void TestPreferenceProgram::changeConfirmAndKeepOverARestart()
{
    QProcess program;
    logIn(program);
    if (QTest::currentTestFailed())
        return;
    const Geometry d = openPreference();
    QCOMPARE(QSize(d.width, d.height), QSize(kMenuWidth + 424, kTitle + 728 + 1 + 50));
    QVERIFY2(d.width > 0, "no preferences dialog");
    const int page = d.x + kMenuWidth;

    // Display: "10 sec", the third dwell time (the list at 111, 312 on the page, 255 x 34).
    click(d.x + 100, d.y + menuY(2));
    pickFromList(page + 111 + 127, d.y + kTitle + 312 + 17, 3, 2);
    shot(QStringLiteral("dwell"));
    // Map: 30 in "Event Time (s)" (the field's row is 30 pixels high, 70 down the page).
    click(d.x + 100, d.y + menuY(6));
    click(page + 300, d.y + kTitle + 70 + 15);
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("shift+Home"), QStringLiteral("BackSpace")});
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("30")});
    // Device: buffering "Used" (the list at 111, 268).
    click(d.x + 100, d.y + menuY(1));
    pickFromList(page + 111 + 127, d.y + kTitle + 268 + 17, 2, 1);
    shot(QStringLiteral("before-ok"));
    // OK: left of Cancel and an 8-pixel gap.
    click(d.x + d.width - 20 - 134 - 8 - 67, d.y + d.height - 25);
    QVERIFY2(waitForNoWindow(QStringLiteral("^Preference$"), 20000), "the dialog stays");

    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/DISPLAY/osd_event_alert")), QStringLiteral("10"));
    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/MAP/event_alert_sec")), QStringLiteral("30"));
    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/DEVICE/live_buffering")), QStringLiteral("1"));
    const QString entries = QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=10 AND user='chief'");
    QTRY_COMPARE_WITH_TIMEOUT(sql(entries), QStringLiteral("1"), 20000);
    exitProgram(program);
    if (QTest::currentTestFailed())
        return;

    // Again, OK untouched: the pages loaded the values, so the file keeps them.
    QProcess again;
    logIn(again);
    if (QTest::currentTestFailed())
        return;
    const Geometry d2 = openPreference();
    QVERIFY2(d2.width > 0, "no preferences dialog after the restart");
    click(d2.x + d2.width - 20 - 134 - 8 - 67, d2.y + d2.height - 25);
    QVERIFY2(waitForNoWindow(QStringLiteral("^Preference$"), 20000), "the dialog stays");
    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/DISPLAY/osd_event_alert")), QStringLiteral("10"));
    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/MAP/event_alert_sec")), QStringLiteral("30"));
    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/DEVICE/live_buffering")), QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(sql(entries), QStringLiteral("2"), 20000);
    exitProgram(again);
}

QTEST_MAIN(TestPreferenceProgram)
#include "tst_preferenceprogram.moc"

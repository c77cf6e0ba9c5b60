// The log tab of the real program under Xvfb and openbox. sqlite3 seeds the activity log before
// the start: system entries of every code within the last day, and older ones. The administrator's
// first login opens the tab, whose first search lists the day's offered codes newest first (its
// debug lines say which); its CSV button, found by the skin's picture, saves the rows through
// Qt's own save dialog, driven by xdotool. "Device" picked from the tab's kind list lists the day's
// device entries, and their CSV holds the five columns with a formula-like name made harmless.
// The preferences' output count keeps the newest entries; a user without the Log right who logs in
// after the administrator loses the tab. The idle logout with the CSV save dialog open closes the
// dialog before the login, whoever logs in next. A tab left open across a logout and a login lists
// both at once.
#include "Config/PreferenceFile.h"
#include "Database/ActiveLogStruct.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "ProgramTabs.h"
#include "SkinLoader.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QString kCreateLog = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS tlb_log ( seq INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, dt INT, category TEXT, "
    "user TEXT, device_idx INT, device_name TEXT,log INT, etc TEXT); DELETE FROM tlb_log;");

} // namespace

class TestLogProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void firstSearchAndCsvThroughTheDialog();
    void deviceKindFromTheListAndItsCsv();
    void fiveNewestThenAUserWithoutTheLogRight();
    void idleLogoutClosesTheSaveDialogFirst_data();
    void idleLogoutClosesTheSaveDialogFirst();
    void anOpenTabShowsTheLogoutAndTheLogin_data();
    void anOpenTabShowsTheLogoutAndTheLogin();

private:
    QStringList listedRows() const;
    // Starts the program and logs in; its window (zero wide when it failed).
    WindowGeometry start();
    // Clicks the Log tab, the sixth of the first login's tabs.
    bool openLogTab(const WindowGeometry &main);
    // The centre of the skin's button picture `image` within `area`, or a null point.
    QPoint button(unsigned int image, const QRect &area, const QString &shotName);
    // Picks "Device" from the log tab's kind list (the tab current).
    bool pickDeviceKind(const WindowGeometry &main);
    // Saves the table through the CSV button and Qt's save dialog into `path`; its bytes.
    QByteArray saveCsv(const WindowGeometry &main, const QString &path);
    // The seeding statements of one activity log row.
    static QString logRow(qint64 dt, int category, const QString &user, const QString &device, int code,
                          const QString &about);

    ProgramDriver m_driver {QStringLiteral("tst_logprogram")};
    QProcess m_program;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestLogProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
}

void TestLogProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
    m_driver.stop(m_program);
}

QStringList TestLogProgram::listedRows() const
{
    // "log row <n> <log text> <about>" per row of the last search.
    QStringList rows;
    static const QRegularExpression line(QStringLiteral("log row (\\d+) (.*)$"), QRegularExpression::MultilineOption);
    auto it = line.globalMatch(m_driver.programLog());
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1) == QLatin1String("0"))
            rows.clear();
        rows << match.captured(2);
    }
    return rows;
}

QString TestLogProgram::logRow(qint64 dt, int category, const QString &user, const QString &device, int code,
                               const QString &about)
{
    return QStringLiteral("INSERT INTO tlb_log (dt, category, user, device_idx, device_name, log, etc) VALUES "
                          "(%1, %2, '%3', %4, '%5', %6, '%7');")
        .arg(dt)
        .arg(category)
        .arg(user)
        .arg(device.isEmpty() ? -1 : 1)
        .arg(device)
        .arg(code)
        .arg(about);
}

WindowGeometry TestLogProgram::start()
{
    m_driver.setLoggingRules(QStringLiteral("ruridure.lists.log.debug=true"));
    QString error;
    const WindowGeometry main = m_driver.startAndLogIn(m_program, kId, kPassword, &error);
    if (main.width <= 0)
        qWarning("%s", qPrintable(error));
    return main;
}

bool TestLogProgram::openLogTab(const WindowGeometry &main)
{
    // The tabs of the first login: Live 1 (current), Playback1, Event, Map1, Status, Log, equally wide.
    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    if (!header || !header->colors)
        return false;
    const QRect live = currentTabIn(m_driver.shot(QStringLiteral("tabs")), main.rect(), header->colors->selected.rgb());
    if (live.width() < 40)
        return false;
    m_driver.click(live.left() + live.width() * 5 + live.width() / 2, live.center().y());
    return true;
}

QPoint TestLogProgram::button(unsigned int image, const QRect &area, const QString &shotName)
{
    GUI_SKIN::ButtonImages *images = m_skin->get_button_image(image);
    if (!images || !images->normal)
        return QPoint();
    const QImage needle = images->normal->toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QPoint> places;
    QDeadlineTimer deadline(10000);
    do {
        const QImage shot = m_driver.shot(shotName);
        places = findImage(shot, needle, area.intersected(shot.rect()));
    } while (places.isEmpty() && !deadline.hasExpired());
    return places.isEmpty() ? QPoint() : places.first() + QPoint(needle.width() / 2, needle.height() / 2);
}

QByteArray TestLogProgram::saveCsv(const WindowGeometry &main, const QString &path)
{
    // The CSV button at the left of the bottom bar, right of the side panel.
    const QPoint csv
        = button(127, QRect(main.x, main.y + main.height - 80, main.width / 2, 80), QStringLiteral("log tab"));
    if (csv.isNull()) {
        qWarning("no CSV button on the log tab");
        return QByteArray();
    }
    m_driver.click(csv.x(), csv.y());
    const QString dialog = m_driver.waitForWindow(QStringLiteral("^Save As$"), 20000);
    if (dialog.isEmpty()) {
        qWarning("no save dialog");
        return QByteArray();
    }
    QThread::msleep(500);
    m_driver.clearField();
    m_driver.typeText(path);
    m_driver.key(QStringLiteral("Return"));
    if (!m_driver.waitForNoWindow(QStringLiteral("^Save As$"), 20000))
        return QByteArray();
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(200);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestLogProgram::pickDeviceKind(const WindowGeometry &main)
{
    // The kind list left of the sub-kind list (240 px) and the search button (image 101), 8 px
    // apart; "Device" its second item.
    const QPoint search
        = button(101, QRect(main.x + main.width / 6, main.y + 60, main.width * 5 / 6, 140), QStringLiteral("log bar"));
    if (search.isNull()) {
        qWarning("no search button on the log tab");
        return false;
    }
    const QPoint kinds(search.x() - 14 - 8 - 240 - 8 - 94, search.y());
    m_driver.click(kinds.x(), kinds.y());
    QThread::msleep(600);
    m_driver.shot(QStringLiteral("kind list"));
    m_driver.click(kinds.x(), kinds.y() + 45);
    return true;
}

void TestLogProgram::firstSearchAndCsvThroughTheDialog()
{
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    QVERIFY(QDir().mkpath(m_driver.dataDir()));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QString seed = kCreateLog;
    // Codes 0 to 9, an hour apart within the day (code 0 the oldest); the same codes two days ago.
    for (int code = 0; code < 10; ++code) {
        seed += logRow(now - 3600 * (11 - code), 0, QString(), QString(), code, QStringLiteral("day %1").arg(code));
        seed += logRow(now - 86400 * 2, 0, QString(), QString(), code, QStringLiteral("old %1").arg(code));
    }
    m_driver.sql(QStringLiteral("activeLogDatabase.db3"), seed);
    QCOMPARE(m_driver.sql(QStringLiteral("activeLogDatabase.db3"), QStringLiteral("SELECT count(*) FROM tlb_log;")),
             QStringLiteral("20"));
    const WindowGeometry main = start();
    QVERIFY(main.width > 0);

    // The first search: the day's entries of the offered codes (not 2 or 3), newest first; the
    // program's own entries of this start come first.
    QStringList rows;
    QDeadlineTimer deadline(20000);
    do {
        rows = listedRows().filter(QStringLiteral(" day "));
        if (rows.size() == 8)
            break;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    QCOMPARE(
        rows,
        QStringList({"SYSTEM LOCK FAILED day 9", "SYSTEM UNLOCK day 8", "SYSTEM LOCK day 7", "SYSTEM LOGOUT day 6",
                     "SYSTEM LOGIN FAILED day 5", "SYSTEM LOGIN day 4", "SYSTEM CLOSE day 1", "SYSTEM START day 0"}));
    QVERIFY(listedRows().filter(QStringLiteral(" old ")).isEmpty());

    QVERIFY(openLogTab(main));
    const QByteArray bytes = saveCsv(main, m_driver.homePath(QStringLiteral("home/system.csv")));
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"
                              "DATE TIME,LOG,ABOUT,\n"),
             bytes.left(60).constData());
    QVERIFY(bytes.contains(",SYSTEM LOCK FAILED,day 9,\n"));
    QVERIFY(!bytes.contains("day 2") && !bytes.contains("old "));
}

// "Device" picked from the kind list searches the day's device entries at once, newest first;
// their CSV holds all five columns, and the device name that reads as a formula is quoted and
// starts with an apostrophe.
void TestLogProgram::deviceKindFromTheListAndItsCsv()
{
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    QVERIFY(QDir().mkpath(m_driver.dataDir()));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QString seed = kCreateLog;
    for (int i = 0; i < 10; ++i) {
        seed += logRow(now - 3600 * (11 - i), 0, QString(), QString(), 0, QStringLiteral("system %1").arg(i));
        seed += logRow(now - 3600 * (11 - i) + 60, 1, kId, QString(), 0, QStringLiteral("user %1").arg(i));
        seed += logRow(now - 3600 * (11 - i) + 120, 2, kId, QStringLiteral("cam %1").arg(i), i % 8,
                       QStringLiteral("dev %1").arg(i));
    }
    seed += logRow(now - 300, 2, kId, QStringLiteral("=2+3,x"), 0, QStringLiteral("formula"));
    m_driver.sql(QStringLiteral("activeLogDatabase.db3"), seed);
    const WindowGeometry main = start();
    QVERIFY(main.width > 0);
    QVERIFY(openLogTab(main));

    QVERIFY(pickDeviceKind(main));

    QStringList rows;
    QDeadlineTimer deadline(20000);
    do {
        rows = listedRows();
        if (rows.size() == 11 && rows.filter(QStringLiteral(" dev ")).size() == 10)
            break;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    m_driver.shot(QStringLiteral("device rows"));
    QCOMPARE(rows.size(), 11);
    QCOMPARE(rows.first(), QStringLiteral("DEVICE CONNECT formula"));
    QCOMPARE(rows.at(1), QStringLiteral("DEVICE CONNECT FAILED dev 9"));
    QCOMPARE(rows.last(), QStringLiteral("DEVICE CONNECT dev 0"));

    const QByteArray bytes = saveCsv(main, m_driver.homePath(QStringLiteral("home/device.csv")));
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"
                              "DATE TIME,NAME,USER,LOG,ABOUT,\n"),
             bytes.left(60).constData());
    QCOMPARE(bytes.count('\n'), 1 + 11); // the header and the rows
    QVERIFY2(bytes.contains(",\"'=2+3,x\",chief,DEVICE CONNECT,formula,\n"), bytes.constData());
    QVERIFY(bytes.contains(",cam 9,chief,DEVICE CONNECT FAILED,dev 9,\n"));
}

// With "log_output_count" 5 in the preferences, the device search of eight entries lists the five
// newest. Then a user without the Log right logs in after the administrator: the log tab closes,
// and the program goes on with the tabs that user may see.
void TestLogProgram::fiveNewestThenAUserWithoutTheLogRight()
{
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    WindowGeometry main = start();
    QVERIFY(main.width > 0);
    QString failure;
    QVERIFY2(m_driver.exitFromTitleBar(m_program, main, &failure), qPrintable(failure));

    // While the program is not running: the limit in the preferences it wrote, eight device
    // entries, and a live-only user beside the administrator.
    QFile preferences(m_driver.dataDir() + QStringLiteral("/Preference.xml"));
    QVERIFY(preferences.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(preferences.readAll());
    preferences.close();
    const QRegularExpression limit(QStringLiteral("<log_output_count>\\d+</log_output_count>"));
    QVERIFY2(text.contains(limit), qPrintable(text));
    text.replace(limit, QStringLiteral("<log_output_count>5</log_output_count>"));
    QVERIFY(preferences.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(preferences.write(text.toUtf8()) > 0);
    preferences.close();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QString seed = kCreateLog;
    for (int i = 0; i < 8; ++i)
        seed
            += logRow(now - 600 * (8 - i), 2, kId, QStringLiteral("cam %1").arg(i), 0, QStringLiteral("dev %1").arg(i));
    m_driver.sql(QStringLiteral("activeLogDatabase.db3"), seed);
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("INSERT INTO tbl_users (id, password, user_name, user_group_index, "
                                         "permission_level, authority, allow_device, allow_favorite, "
                                         "allow_device_group, unique_key) SELECT 'watcher', password, 'watcher', 0, "
                                         "2, 1, '', '', '', '' FROM tbl_users WHERE id='chief'")),
             QString());

    main = start();
    QVERIFY(main.width > 0);
    QVERIFY(openLogTab(main));
    QVERIFY(pickDeviceKind(main));
    QStringList rows;
    QDeadlineTimer deadline(20000);
    do {
        rows = listedRows();
        if (rows.size() == 5 && rows.filter(QStringLiteral(" dev ")).size() == 5)
            break;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    QCOMPARE(rows,
             QStringList({"DEVICE CONNECT dev 7", "DEVICE CONNECT dev 6", "DEVICE CONNECT dev 5",
                          "DEVICE CONNECT dev 4", "DEVICE CONNECT dev 3"}));

    QVERIFY(!m_driver.programLog().contains(QStringLiteral("no Log right")));
    QVERIFY2(m_driver.logOutAndIn(main, kId, kPassword, QStringLiteral("watcher"), kPassword, &failure),
             qPrintable(failure));
    deadline = QDeadlineTimer(15000);
    while (!m_driver.programLog().contains(QStringLiteral("no Log right: the log tab closes"))
           && !deadline.hasExpired())
        QThread::msleep(200);
    QVERIFY2(m_driver.programLog().contains(QStringLiteral("no Log right: the log tab closes")),
             qPrintable(m_driver.programLog().right(2000)));
    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    QVERIFY(header && header->colors);
    QVERIFY2(
        !currentTabIn(m_driver.shot(QStringLiteral("watcher")), main.rect(), header->colors->selected.rgb()).isNull(),
        "no current tab");
    QVERIFY2(m_driver.exitFromTitleBar(m_program, main, &failure), qPrintable(failure));
}

void TestLogProgram::idleLogoutClosesTheSaveDialogFirst_data()
{
    QTest::addColumn<QString>("next");
    QTest::newRow("the same user") << kId;
    QTest::newRow("a user without the Log right") << QStringLiteral("watcher");
}

// The CSV button's save dialog left open until the idle minute logs the administrator out: the
// dialog is gone before the login dialog comes, and whoever logs in next gets a program that goes
// on and ends cleanly. (The same user's login gives back his screen, which deletes the log tab that
// ran the dialog.)
void TestLogProgram::idleLogoutClosesTheSaveDialogFirst()
{
    QFETCH(QString, next);
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    QString failure;
    if (!QFileInfo::exists(m_driver.dataDir() + QStringLiteral("/configDatabase.db3"))) {
        const WindowGeometry first = start();
        QVERIFY(first.width > 0);
        QVERIFY2(m_driver.exitFromTitleBar(m_program, first, &failure), qPrintable(failure));
    }
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("DELETE FROM tbl_users WHERE id='watcher'; "
                                         "INSERT INTO tbl_users (id, password, user_name, user_group_index, "
                                         "permission_level, authority, allow_device, allow_favorite, "
                                         "allow_device_group, unique_key) SELECT 'watcher', password, 'watcher', 0, "
                                         "2, 1, '', '', '', '' FROM tbl_users WHERE id='chief'")),
             QString());
    _PREFERENCE_DATA preferences = CPreferenceFile::Defaults();
    preferences.auto_lockLogout_enable = true;
    preferences.auto_lockLogout = AUTO_LOGOUT;
    preferences.auto_lockLogout_time = 1;
    QVERIFY(CPreferenceFile::Write(m_driver.dataDir(), preferences));
    // An idle minute in twelve checks of 2.5 s: time enough to open the dialog on a loaded machine.
    m_driver.setIdleCheckPeriod(2500);

    const WindowGeometry main = start();
    QVERIFY(main.width > 0);
    QVERIFY(openLogTab(main));
    const QPoint csv
        = button(127, QRect(main.x, main.y + main.height - 80, main.width / 2, 80), QStringLiteral("log tab"));
    QVERIFY2(!csv.isNull(), "no CSV button on the log tab");
    m_driver.click(csv.x(), csv.y());
    QVERIFY2(!m_driver.waitForWindow(QStringLiteral("^Save As$"), 20000).isEmpty(), "no save dialog");

    // The pointer stays still from the click on.
    const QString login = m_driver.waitForWindow(QStringLiteral("^Login$"), 120000);
    QVERIFY2(!login.isEmpty(), "no login dialog after the idle minute");
    m_driver.shot(QStringLiteral("idle logout"));
    QVERIFY(m_driver.waitForOpaque(login));
    const QString logins = QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=0 AND log=%1 AND etc='%2'")
                               .arg(SYSTEM_LOG_LOGIN)
                               .arg(next);
    const int before = m_driver.sql(QStringLiteral("activeLogDatabase.db3"), logins).toInt();
    m_driver.typeLogin(login, next, kPassword);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    QTRY_VERIFY_WITH_TIMEOUT(m_driver.sql(QStringLiteral("activeLogDatabase.db3"), logins).toInt() > before
                                 || m_program.state() != QProcess::Running,
                             20000);
    m_driver.shot(QStringLiteral("logged in"));
    QVERIFY2(m_program.state() == QProcess::Running, qPrintable(m_driver.programLog().right(2000)));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Save As$"), 10000), "the save dialog stays open");
    QVERIFY2(m_driver.exitFromTitleBar(m_program, main, &failure), qPrintable(failure));
}

void TestLogProgram::anOpenTabShowsTheLogoutAndTheLogin_data()
{
    QTest::addColumn<QString>("next");
    QTest::newRow("the same user, whose screen comes back") << kId;
    QTest::newRow("another user with the Log right") << QStringLiteral("deputy");
}

// The log tab in front while the administrator logs out through the system menu and someone logs
// in: without a press of Search the tab lists that logout and that login at its top.
void TestLogProgram::anOpenTabShowsTheLogoutAndTheLogin()
{
    QFETCH(QString, next);
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    QString failure;
    if (!QFileInfo::exists(m_driver.dataDir() + QStringLiteral("/configDatabase.db3"))) {
        const WindowGeometry first = start();
        QVERIFY(first.width > 0);
        QVERIFY2(m_driver.exitFromTitleBar(m_program, first, &failure), qPrintable(failure));
    }
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("DELETE FROM tbl_users WHERE id='deputy'; "
                                         "INSERT INTO tbl_users (id, password, user_name, user_group_index, "
                                         "permission_level, authority, allow_device, allow_favorite, "
                                         "allow_device_group, unique_key) SELECT 'deputy', password, 'deputy', 0, "
                                         "permission_level, authority, allow_device, allow_favorite, "
                                         "allow_device_group, '' FROM tbl_users WHERE id='chief'")),
             QString());
    const WindowGeometry main = start();
    QVERIFY(main.width > 0);
    QVERIFY(openLogTab(main));
    const QString firstLogin = QStringLiteral("SYSTEM LOGIN %1").arg(kId);
    QTRY_VERIFY_WITH_TIMEOUT(listedRows().contains(firstLogin), 20000);
    m_driver.shot(QStringLiteral("log tab before"));

    QVERIFY2(m_driver.logOutAndIn(main, kId, kPassword, next, kPassword, &failure), qPrintable(failure));
    const QStringList expected
        = {QStringLiteral("SYSTEM LOGIN %1").arg(next), QStringLiteral("SYSTEM LOGOUT %1").arg(kId), firstLogin};
    QTRY_VERIFY_WITH_TIMEOUT(listedRows().mid(0, 3) == expected, 20000);
    m_driver.shot(QStringLiteral("log tab after"));
    QVERIFY2(m_driver.exitFromTitleBar(m_program, main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestLogProgram)
#include "tst_logprogram.moc"

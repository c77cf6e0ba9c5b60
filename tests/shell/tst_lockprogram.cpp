// The program lock in the real program on an X server of its own with openbox, driven with
// xdotool from the title bar's system menu: another user's ID with the right password locks
// nothing, the logged-in user's locks; the unlock dialog of security level 1 holds that user's ID
// fixed, so another user's password is refused and the own one unlocks. The activity log is
// read with sqlite3: lock failed (9), lock (7), unlock (8), each with the ID it was tried with.
// A minute without a pointer move locks the program, or logs the user out, as set.
#include "ProgramDriver.h"

#include "Config/PreferenceFile.h"
#include "Database/ActiveLogStruct.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
// Another user, stored with the administrator's password: only the ID tells them apart.
const QString kOther = QStringLiteral("viewer");
const QString kActivityLog = QStringLiteral("activeLogDatabase.db3");

} // namespace

class TestLockProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void lockAndUnlockFromTheTitleBar();
    void idleMinuteLocksOrLogsOut_data();
    void idleMinuteLocksOrLogsOut();

private:
    // A fresh home whose preferences set security level 1 and the automatic lock or logout.
    void prepareHome(bool autoLock, int autoAction);
    // The system menu's second entry, "Lock" or "UnLock"; the dialog's window.
    QString openLockDialog(const WindowGeometry &main, const QString &title);
    // Types into the focused field, then (when `password` is not null) Tab and into the next one,
    // and presses Return.
    void typeFields(const QString &window, const QString &first, const QString &password = QString());
    // The system log entries after `mark` (a log sequence number) as "kind|ID".
    QStringList systemLogSince(const QString &mark) const;
    bool waitForSystemLog(const QString &mark, const QStringList &expected) const;
    // The user's logins logged so far (none before the log exists).
    int loginRows() const;
    // The newest log sequence number once a login beyond `loginsBefore` has its row: the log's
    // writer thread stores it a moment after the main window shows, later still on a loaded machine.
    QString markAfterLogin(int loginsBefore) const;

    std::unique_ptr<ProgramDriver> m_driver;
    QProcess m_program;
};

void TestLockProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xprop"), QStringLiteral("wmctrl"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
}

void TestLockProgram::prepareHome(bool autoLock, int autoAction)
{
    m_driver.reset(new ProgramDriver(QStringLiteral("tst_lockprogram")));
    m_driver->setLoggingRules(QStringLiteral("ruridure.shell.debug=true"));
    // An idle minute in twelve checks of 2.5 s each: on a loaded machine the login's own steps
    // take longer than a shorter minute.
    m_driver->setIdleCheckPeriod(2500);
    QVERIFY(m_driver->prepareHome(kId, kPassword));
    _PREFERENCE_DATA preferences = CPreferenceFile::Defaults();
    preferences.auto_lockLogout_security_level = 1;
    preferences.auto_lockLogout_enable = autoLock;
    preferences.auto_lockLogout = static_cast<USER_AUTO_LOCK_N_LOGOUT>(autoAction);
    preferences.auto_lockLogout_time = 1;
    preferences.snapshot_path = m_driver->homePath(QStringLiteral("home/snapshots"));
    preferences.video_path = m_driver->homePath(QStringLiteral("home/videos"));
    QVERIFY(QDir().mkpath(m_driver->dataDir()));
    QVERIFY(CPreferenceFile::Write(m_driver->dataDir(), preferences));
}

void TestLockProgram::cleanup()
{
    if (!m_driver)
        return;
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
}

QString TestLockProgram::openLockDialog(const WindowGeometry &main, const QString &title)
{
    const QString dialog = m_driver->openFromSystemMenu(main, 2, QStringLiteral("^%1$").arg(title), 10000);
    if (dialog.isEmpty())
        m_driver->shot(QStringLiteral("no-") + title);
    return dialog;
}

void TestLockProgram::typeFields(const QString &window, const QString &first, const QString &password)
{
    m_driver->xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    QThread::msleep(300);
    m_driver->clearField();
    m_driver->typeText(first);
    if (!password.isNull()) {
        m_driver->key(QStringLiteral("Tab"));
        m_driver->clearField();
        m_driver->typeText(password);
    }
    m_driver->key(QStringLiteral("Return"));
}

QStringList TestLockProgram::systemLogSince(const QString &mark) const
{
    return m_driver
        ->sql(
            kActivityLog,
            QStringLiteral("SELECT log || '|' || etc FROM tlb_log WHERE category=0 AND seq>%1 ORDER BY seq").arg(mark))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool TestLockProgram::waitForSystemLog(const QString &mark, const QStringList &expected) const
{
    // The log has its own writer thread: the rows come a moment after the step.
    QDeadlineTimer deadline(20000);
    do {
        if (systemLogSince(mark) == expected)
            return true;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return false;
}

int TestLockProgram::loginRows() const
{
    return m_driver
        ->sql(kActivityLog, QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=0 AND log=%1 AND etc='%2'")
                                .arg(SYSTEM_LOG_LOGIN)
                                .arg(kId))
        .toInt();
}

QString TestLockProgram::markAfterLogin(int loginsBefore) const
{
    QDeadlineTimer deadline(30000);
    while (loginRows() <= loginsBefore && !deadline.hasExpired())
        QThread::msleep(200);
    if (loginRows() <= loginsBefore)
        return QString();
    return m_driver->sql(kActivityLog, QStringLiteral("SELECT coalesce(max(seq), 0) FROM tlb_log"));
}

void TestLockProgram::lockAndUnlockFromTheTitleBar()
{
    prepareHome(false, 0);
    // A first run makes the administrator; the other user is stored beside it with the same
    // enciphered password while the program is not running.
    QString failure;
    WindowGeometry main = m_driver->startAndLogIn(m_program, kId, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(m_driver->exitFromTitleBar(m_program, main, &failure), qPrintable(failure));
    QCOMPARE(m_driver->sql(QStringLiteral("configDatabase.db3"),
                           QStringLiteral("INSERT INTO tbl_users (id, password, user_name, user_group_index, "
                                          "permission_level, authority, allow_device, allow_favorite, "
                                          "allow_device_group, unique_key) SELECT '%1', password, '%1', 0, 2, 1, "
                                          "'', '', '', '' FROM tbl_users WHERE id='%2'")
                               .arg(kOther, kId)),
             QString());
    QCOMPARE(m_driver->sql(QStringLiteral("configDatabase.db3"), QStringLiteral("SELECT count(*) FROM tbl_users")),
             QStringLiteral("2"));

    const int logins = loginRows();
    main = m_driver->startAndLogIn(m_program, kId, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QString mark = markAfterLogin(logins);
    QVERIFY2(!mark.isEmpty(), "the login is not logged");

    // Lock: the other user's ID with the right password is refused and the dialog stays.
    QString dialog = openLockDialog(main, QStringLiteral("Program Lock"));
    QVERIFY2(!dialog.isEmpty(), "no lock dialog");
    typeFields(dialog, kOther, kPassword);
    QVERIFY2(waitForSystemLog(mark, {QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK_FAILED).arg(kOther)}),
             qPrintable(systemLogSince(mark).join(QLatin1Char(' '))));
    QVERIFY2(!m_driver->findWindows(QStringLiteral("^Program Lock$")).isEmpty(), "the refused lock dialog went");
    m_driver->shot(QStringLiteral("refused"));
    // Focus stays on the password after a refusal: back to the ID.
    m_driver->key(QStringLiteral("shift+Tab"));
    typeFields(dialog, kId, kPassword);
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Program Lock$"), 10000), "the lock dialog stays");
    QVERIFY2(waitForSystemLog(mark,
                              {QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK_FAILED).arg(kOther),
                               QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK).arg(kId)}),
             qPrintable(systemLogSince(mark).join(QLatin1Char(' '))));

    // Locked, the same entry offers the unlock; security level 1 has the ID filled in and fixed,
    // so the focus is on the password and a password alone is typed.
    dialog = openLockDialog(main, QStringLiteral("Program UnLock"));
    QVERIFY2(!dialog.isEmpty(), "no unlock dialog while locked");
    typeFields(dialog, QStringLiteral("Look-1"));
    QVERIFY2(waitForSystemLog(mark,
                              {QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK_FAILED).arg(kOther),
                               QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK).arg(kId),
                               QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK_FAILED).arg(kId)}),
             qPrintable(systemLogSince(mark).join(QLatin1Char(' '))));
    QVERIFY2(!m_driver->findWindows(QStringLiteral("^Program UnLock$")).isEmpty(), "the refused unlock dialog went");
    typeFields(dialog, kPassword);
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Program UnLock$"), 10000), "the unlock dialog stays");
    QVERIFY2(waitForSystemLog(mark,
                              {QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK_FAILED).arg(kOther),
                               QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK).arg(kId),
                               QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOCK_FAILED).arg(kId),
                               QStringLiteral("%1|%2").arg(SYSTEM_LOG_UNLOCK).arg(kId)}),
             qPrintable(systemLogSince(mark).join(QLatin1Char(' '))));

    // Unlocked: the entry locks again, and the program ends as usual.
    dialog = openLockDialog(main, QStringLiteral("Program Lock"));
    QVERIFY2(!dialog.isEmpty(), "no lock dialog after the unlock");
    m_driver->closeFromDesktop(dialog);
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Program Lock$"), 10000), "the lock dialog stays");
    QVERIFY2(m_driver->exitFromTitleBar(m_program, main, &failure), qPrintable(failure));
}

void TestLockProgram::idleMinuteLocksOrLogsOut_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("lock") << 0;
    QTest::newRow("logout") << 1;
}

// A minute set, the pointer left still: the idle check locks (the next dialog is the unlock, and
// only the unlock is logged) or logs out (logged; the login dialog comes up).
void TestLockProgram::idleMinuteLocksOrLogsOut()
{
    QFETCH(int, action);
    prepareHome(true, action);
    QString failure;
    const WindowGeometry main = m_driver->startAndLogIn(m_program, kId, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QString mark = markAfterLogin(0);
    QVERIFY2(!mark.isEmpty(), "the login is not logged");
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(main.x + main.width / 2),
                       QString::number(main.y + main.height / 2)});
    // Twelve checks after the last move, and the check's own phase. The lock writes no
    // activity-log entry of its own; the check's debug line tells when it acted.
    const QString acted = action == 0 ? QStringLiteral("Auto Lock") : QStringLiteral("Auto Logout");
    QDeadlineTimer deadline(120000);
    while (!m_driver->programLog().contains(acted) && !deadline.hasExpired())
        QThread::msleep(1000);
    QVERIFY2(m_driver->programLog().contains(acted), qPrintable(m_driver->programLog().right(1500)));
    const QString expected = QStringLiteral("%1|%2").arg(action == 0 ? SYSTEM_LOG_UNLOCK : SYSTEM_LOG_LOGOUT).arg(kId);
    if (action == 1)
        QVERIFY2(waitForSystemLog(mark, {expected}), qPrintable(systemLogSince(mark).join(QLatin1Char(' '))));
    else
        QVERIFY2(systemLogSince(mark).isEmpty(), qPrintable(systemLogSince(mark).join(QLatin1Char(' '))));
    if (action == 0) {
        const QString dialog = openLockDialog(main, QStringLiteral("Program UnLock"));
        QVERIFY2(!dialog.isEmpty(), "no unlock dialog after the idle lock");
        typeFields(dialog, kPassword);
        QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Program UnLock$"), 10000), "the unlock dialog stays");
        QVERIFY2(waitForSystemLog(mark, {expected}), qPrintable(systemLogSince(mark).join(QLatin1Char(' '))));
        return;
    }
    const QString login = m_driver->waitForWindow(QStringLiteral("^Login$"), 20000);
    QVERIFY2(!login.isEmpty(), "no login dialog after the idle logout");
    QVERIFY2(m_driver->waitForOpaque(login), "the login dialog does not fade in");
    m_driver->typeLogin(login, kId, kPassword);
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    QVERIFY2(waitForSystemLog(mark, {expected, QStringLiteral("%1|%2").arg(SYSTEM_LOG_LOGIN).arg(kId)}),
             qPrintable(systemLogSince(mark).join(QLatin1Char(' '))));
}

QTEST_MAIN(TestLockProgram)
#include "tst_lockprogram.moc"

// The Setup window's "User" tab through the real program on an X server of its own with openbox:
// the administrator adds a user group and a user in it through the tab's own dialogs, saves, sees
// the rows in the configuration database (the password as a salted verifier), and the new user
// logs in with that password after the administrator's logout; a wrong password is refused.
#include "ProgramDriver.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

namespace {
// Places in the Setup window: the page's left edge and its button row.
constexpr int kPageLeft = 21;
constexpr int kButtonRowY = 125;
// "Add User": the third button from the right (118 pixels each, 8 apart, 20 in from the edge).
constexpr int kAddUserFromRight = 20 + 2 * (118 + 8) + 59;
// Places in the add dialogs (their own coordinates): below a 40-pixel title and a 40-pixel tab strip,
// the "Name" page's fields 46 pixels apart; OK left of Cancel in the bottom bar.
const QPoint kNameField(1 + 20 + 102 + 16 + 152, 1 + 40 + 10 + 40 + 15 + 17);
const QPoint kUserNameField(1 + 20 + 94 + 16 + 152, 1 + 40 + 10 + 40 + 15 + 17 + 46);
const QPoint kLoginField(kUserNameField + QPoint(0, 46));
const QPoint kPasswordField(kUserNameField + QPoint(0, 2 * 46));
const QPoint kConfirmField(kUserNameField + QPoint(0, 3 * 46));
const QPoint kOkButton(644 - 1 - 20 - 134 - 8 - 67, 610 - 1 - 25);
const QPoint kCancelButton(644 - 1 - 20 - 67, 610 - 1 - 25);
// A message box's one button, right of its middle.
constexpr double kDoneButton = 0.72;
// The group dialog's third tab, "Authority".
const QPoint kAuthorityTab(227, 71);
} // namespace

class TestUserProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void groupAndUserAddedOnTheUserTabLogIn();

private:
    // Types `text` into the field at `at` of the window (its own coordinates), replacing what it held.
    void fill(const QString &window, QPoint at, const QString &text);
    // Presses OK in `dialog` and answers the message box that refuses it; false when none came or
    // it would not go.
    bool okIsRefused(const QString &dialog, qint64 pid, const QString &shot);
    QString sql(const QString &query) const { return m_driver.sql(QStringLiteral("configDatabase.db3"), query); }

    ProgramDriver m_driver {QStringLiteral("tst_userprogram")};
};

void TestUserProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xwininfo"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestUserProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
}

void TestUserProgram::fill(const QString &window, QPoint at, const QString &text)
{
    m_driver.clickInWindow(window, at);
    m_driver.key(QStringLiteral("ctrl+a"));
    m_driver.key(QStringLiteral("BackSpace"));
    m_driver.typeText(text);
}

bool TestUserProgram::okIsRefused(const QString &dialog, qint64 pid, const QString &shot)
{
    const QStringList before = m_driver.windowsOf(pid);
    m_driver.clickInWindow(dialog, kOkButton);
    const QString box = m_driver.waitForNewWindowOf(pid, before, 15000);
    m_driver.shot(shot);
    return !box.isEmpty() && m_driver.answerBoxOf(box, pid, kDoneButton);
}

void TestUserProgram::groupAndUserAddedOnTheUserTabLogIn()
{
    QProcess program;
    QString failure;
    const WindowGeometry main
        = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const qint64 pid = program.processId();

    const QString setup = m_driver.openSetup(main);
    QVERIFY2(!setup.isEmpty(), "no Setup window");
    m_driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), setup});
    const QRect frame = m_driver.xwininfo(setup);
    // "User", the second tab under the title.
    m_driver.click(frame.x() + 223, frame.y() + 81);
    m_driver.stillShot(frame, QStringLiteral("user-tab"));

    // The first button of the page's row adds a user group.
    m_driver.click(frame.x() + kPageLeft + 17, frame.y() + kButtonRowY);
    const QString groupDialog = m_driver.waitForWindow(QStringLiteral("^Add User Group$"), 15000);
    QVERIFY2(!groupDialog.isEmpty(), "no Add User Group dialog");
    const QRect groupFrame = m_driver.xwininfo(groupDialog);
    QCOMPARE(groupFrame.size(), QSize(644, 610));
    m_driver.stillShot(groupFrame, QStringLiteral("add-user-group"));
    fill(groupDialog, kNameField, QStringLiteral("Ops"));
    // Level "User", the entry after "Administrator": from the name field to the box, one down.
    m_driver.key(QStringLiteral("Tab"));
    m_driver.key(QStringLiteral("Down"));
    m_driver.stillShot(groupFrame, QStringLiteral("add-user-group-named"));
    m_driver.clickInWindow(groupDialog, kAuthorityTab);
    m_driver.stillShot(groupFrame, QStringLiteral("group-authority"));
    m_driver.clickInWindow(groupDialog, kOkButton);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Add User Group$"), 15000), "the group dialog stayed");

    // A second "Ops" is refused with a message; Cancel then leaves one "Ops".
    m_driver.click(frame.x() + kPageLeft + 17, frame.y() + kButtonRowY);
    const QString again = m_driver.waitForWindow(QStringLiteral("^Add User Group$"), 15000);
    QVERIFY2(!again.isEmpty(), "no second Add User Group dialog");
    fill(again, kNameField, QStringLiteral("Ops"));
    QVERIFY2(okIsRefused(again, pid, QStringLiteral("name-in-use")), "a second Ops was taken without a word");
    m_driver.clickInWindow(again, kCancelButton);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Add User Group$"), 15000), "the group dialog stayed");

    // "Add User" with Ops current: the group preselected on "Name".
    m_driver.click(frame.x() + frame.width() - 1 - kAddUserFromRight, frame.y() + kButtonRowY);
    const QString userDialog = m_driver.waitForWindow(QStringLiteral("^Add User$"), 15000);
    QVERIFY2(!userDialog.isEmpty(), "no Add User dialog");
    const QRect userFrame = m_driver.xwininfo(userDialog);
    m_driver.stillShot(userFrame, QStringLiteral("add-user"));
    fill(userDialog, kUserNameField, QStringLiteral("Op One"));
    fill(userDialog, kLoginField, QStringLiteral("op1"));
    fill(userDialog, kPasswordField, QStringLiteral("pw1"));
    fill(userDialog, kConfirmField, QStringLiteral("pw2"));
    QVERIFY2(okIsRefused(userDialog, pid, QStringLiteral("confirmation-differs")),
             "a differing confirmation was taken without a word");
    fill(userDialog, kConfirmField, QStringLiteral("pw1"));
    m_driver.stillShot(userFrame, QStringLiteral("add-user-filled"));
    m_driver.clickInWindow(userDialog, kOkButton);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Add User$"), 15000), "the user dialog stayed");
    m_driver.stillShot(frame, QStringLiteral("user-added"));

    // Save, then "Save Complete" answered.
    const QStringList before = m_driver.windowsOf(pid);
    m_driver.click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString box = m_driver.waitForNewWindowOf(pid, before, 15000);
    QVERIFY2(!box.isEmpty(), "no Save Complete");
    m_driver.shot(QStringLiteral("saved"));
    QVERIFY(m_driver.answerBoxOf(box, pid, kDoneButton));
    QTRY_COMPARE_WITH_TIMEOUT(sql(QStringLiteral("SELECT count(*) FROM tbl_users WHERE id = 'op1';")),
                              QStringLiteral("1"), 15000);
    QCOMPARE(sql(QStringLiteral("SELECT count(*), permission_level, authority FROM tbl_user_groups WHERE "
                                "user_group_name = 'Ops';")),
             QStringLiteral("1|1|1055"));
    QCOMPARE(sql(QStringLiteral("SELECT permission_level, authority & ~1055 FROM tbl_users WHERE id = 'op1';")),
             QStringLiteral("1|0"));
    QCOMPARE(sql(QStringLiteral("SELECT u.user_name, u.user_group_index = g.user_group_index FROM tbl_users u, "
                                "tbl_user_groups g WHERE u.id = 'op1' AND g.user_group_name = 'Ops';")),
             QStringLiteral("Op One|1"));
    const QString stored = sql(QStringLiteral("SELECT password FROM tbl_users WHERE id = 'op1';"));
    QVERIFY2(stored.startsWith(QStringLiteral("pbkdf2-sha256$100000$")), qPrintable(stored));
    QVERIFY(!stored.contains(QStringLiteral("pw1")));

    // Close logs the administrator out (the users changed): the login dialog comes.
    m_driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    const QString login = m_driver.waitForWindow(QStringLiteral("^Login$"), 15000);
    QVERIFY2(!login.isEmpty(), "no login dialog after the close");
    // The refusal is known once its row is in the activity log (category 0, code 5: login failed).
    const QString refusals = QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=0 AND log=5");
    const QString refusedBefore = m_driver.sql(QStringLiteral("activeLogDatabase.db3"), refusals);
    m_driver.typeLogin(login, QStringLiteral("op1"), QStringLiteral("pw2"));
    QTRY_VERIFY_WITH_TIMEOUT(m_driver.sql(QStringLiteral("activeLogDatabase.db3"), refusals).toInt()
                                 > refusedBefore.toInt(),
                             20000);
    m_driver.shot(QStringLiteral("wrong-password"));
    QVERIFY2(!m_driver.findWindows(QStringLiteral("^Login$")).isEmpty(), "a wrong password logged in");
    m_driver.typeLogin(login, QStringLiteral("op1"), QStringLiteral("pw1"));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Login$"), 15000), "op1 could not log in");
    m_driver.shot(QStringLiteral("op1-logged-in"));
    m_driver.stop(program);
}

QTEST_MAIN(TestUserProgram)
#include "tst_userprogram.moc"

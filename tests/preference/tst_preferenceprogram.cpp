// The preferences through the real program on an X server of its own with openbox: log in, open
// "Preference" from the system menu, change a value on three pages by clicking where the pages'
// sizes put the controls, confirm, and read the file with xmllint and the activity log with
// sqlite3; then start again and confirm untouched.
#include "ProgramDriver.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSize>
#include <QTest>
#include <QThread>

namespace {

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
    QString sql(const QString &query) const { return m_driver.sql(QStringLiteral("activeLogDatabase.db3"), query); }
    QString xpath(const QString &path) const { return m_driver.xpath(QStringLiteral("Preference.xml"), path); }
    // Opens the drop list whose face is at (x, y) and clicks its row; the window manager places the
    // list where it likes, so the list is found by its size among the program's windows.
    void pickFromList(int x, int y, int rows, int row);
    void logIn(QProcess &program);
    WindowGeometry openPreference();
    void exitProgram(QProcess &program);

    ProgramDriver m_driver {QStringLiteral("tst_preferenceprogram")};
    WindowGeometry m_main;
    qint64 m_pid = 0;
};

void TestPreferenceProgram::pickFromList(int x, int y, int rows, int row)
{
    m_driver.click(x, y);
    WindowGeometry list;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && list.width == 0) {
        for (const QString &window : m_driver.windowsOf(m_pid)) {
            const WindowGeometry g = m_driver.geometry(window);
            if (g.width == 255 - 2 && g.height == 22 * rows)
                list = g;
        }
        if (list.width == 0)
            QThread::msleep(200);
    }
    QVERIFY2(list.width > 0, "the drop list did not open");
    m_driver.click(list.x + list.width / 2, list.y + 22 * row + 11);
}

void TestPreferenceProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xmllint"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestPreferenceProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
}

void TestPreferenceProgram::logIn(QProcess &program)
{
    QString failure;
    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    m_pid = program.processId();
    QVERIFY2(m_main.width > 0, qPrintable(failure));
}

WindowGeometry TestPreferenceProgram::openPreference()
{
    // The system menu's fourth entry.
    const QString dialog = m_driver.openFromSystemMenu(m_main, 4, QStringLiteral("^Preference$"));
    m_driver.shot(QStringLiteral("preference"));
    if (dialog.isEmpty())
        return WindowGeometry();
    return m_driver.geometry(dialog);
}

void TestPreferenceProgram::exitProgram(QProcess &program)
{
    QString failure;
    QVERIFY2(m_driver.exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

void TestPreferenceProgram::changeConfirmAndKeepOverARestart()
{
    QProcess program;
    logIn(program);
    if (QTest::currentTestFailed())
        return;
    const WindowGeometry d = openPreference();
    QCOMPARE(QSize(d.width, d.height), QSize(kMenuWidth + 424, kTitle + 728 + 1 + 50));
    QVERIFY2(d.width > 0, "no preferences dialog");
    const int page = d.x + kMenuWidth;

    // Display: "10 sec", the third dwell time (the list at 111, 312 on the page, 255 x 34).
    m_driver.click(d.x + 100, d.y + menuY(2));
    pickFromList(page + 111 + 127, d.y + kTitle + 312 + 17, 3, 2);
    m_driver.shot(QStringLiteral("dwell"));
    // Map: 30 in "Event Time (s)" (the field's row is 30 pixels high, 70 down the page).
    m_driver.click(d.x + 100, d.y + menuY(6));
    m_driver.click(page + 300, d.y + kTitle + 70 + 15);
    m_driver.clearField();
    m_driver.typeText(QStringLiteral("30"), 30);
    // Device: buffering "Used" (the list at 111, 268).
    m_driver.click(d.x + 100, d.y + menuY(1));
    pickFromList(page + 111 + 127, d.y + kTitle + 268 + 17, 2, 1);
    m_driver.shot(QStringLiteral("before-ok"));
    // OK: left of Cancel and an 8-pixel gap.
    m_driver.click(d.x + d.width - 20 - 134 - 8 - 67, d.y + d.height - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Preference$"), 20000), "the dialog stays");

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
    const WindowGeometry d2 = openPreference();
    QVERIFY2(d2.width > 0, "no preferences dialog after the restart");
    m_driver.click(d2.x + d2.width - 20 - 134 - 8 - 67, d2.y + d2.height - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Preference$"), 20000), "the dialog stays");
    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/DISPLAY/osd_event_alert")), QStringLiteral("10"));
    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/MAP/event_alert_sec")), QStringLiteral("30"));
    QCOMPARE(xpath(QStringLiteral("/PREFERENCE/DEVICE/live_buffering")), QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(sql(entries), QStringLiteral("2"), 20000);
    exitProgram(again);
}

QTEST_MAIN(TestPreferenceProgram)
#include "tst_preferenceprogram.moc"

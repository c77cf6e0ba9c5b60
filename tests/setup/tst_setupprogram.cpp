// The Setup window through the real program on an X server of its own with openbox: log in, open
// "Setup" from the system menu, check its size and place with xwininfo, that the live database
// stays as it was while the window is open, that Escape and Return leave it open, and that Close
// without a change ends it without writing the activity log's setup entries; the Backup tab's
// export and import through their file dialogs; a camera added by hand on the Devices page and saved;
// an event policy added on the Event tab and saved.
#include "ProgramDriver.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QThread>

namespace {

QByteArray Hash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestSetupProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openAndCloseUnchanged();
    void exportThroughTheFileDialog();
    void importOfATextFileIsRefused();
    void addDeviceByHandIsSaved();
    void eventPolicyAddedOnTheEventTabIsSaved();
    void importOfTheExportRestarts();

private:
    QString openSetup();
    // The Backup tab's Export (or Import) button, its file dialog given `path`; false when the
    // dialog did not open or did not take the path.
    bool chooseBackupFile(const QRect &frame, bool import, const QString &path);
    QString userLogCount(int kind) const;

    ProgramDriver m_driver {QStringLiteral("tst_setupprogram")};
    WindowGeometry m_main;
};

void TestSetupProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xwininfo"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestSetupProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
}

QString TestSetupProgram::openSetup()
{
    const QString window = m_driver.openSetup(m_main);
    m_driver.shot(QStringLiteral("setup"));
    return window;
}

bool TestSetupProgram::chooseBackupFile(const QRect &frame, bool import, const QString &path)
{
    // The "Backup" tab, right of "Devices", "User" and "Event" in the tab bar under the title; then the left
    // panel's Export button or the right one's Import.
    m_driver.click(frame.x() + 476, frame.y() + 81);
    QThread::msleep(500);
    if (import)
        m_driver.click(frame.x() + 884, frame.y() + 477);
    else
        m_driver.click(frame.x() + 376, frame.y() + 489);
    const QString name
        = import ? QStringLiteral("^Import Setup Infomation$") : QStringLiteral("^Export Setup Infomation$");
    const QString dialog = m_driver.waitForWindow(name, 15000);
    m_driver.shot(import ? QStringLiteral("import-dialog") : QStringLiteral("export-dialog"));
    if (dialog.isEmpty())
        return false;
    m_driver.typeText(path);
    m_driver.key(QStringLiteral("Return"));
    return m_driver.waitForNoWindow(name, 15000);
}

QString TestSetupProgram::userLogCount(int kind) const
{
    return m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                        QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=%1;").arg(kind));
}

void TestSetupProgram::openAndCloseUnchanged()
{
    QProcess program;
    QString failure;
    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const QString database = m_driver.dataDir() + QStringLiteral("/configDatabase.db3");
    const QByteArray before = Hash(database);
    QVERIFY(!before.isEmpty());

    const QString window = openSetup();
    QVERIFY2(!window.isEmpty(), "no Setup window");
    m_driver.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    const QRect frame = m_driver.xwininfo(window);
    QCOMPARE(frame.size(), QSize(1260, 741));
    // Centred on the screen's available area.
    const QStringList display = m_driver.xdotool({QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    QCOMPARE(display.size(), 2);
    QVERIFY2(qAbs(frame.x() + frame.width() / 2 - display.at(0).toInt() / 2) <= 2,
             qPrintable(QString::number(frame.x())));
    QVERIFY2(qAbs(frame.y() + frame.height() / 2 - display.at(1).toInt() / 2) <= 2,
             qPrintable(QString::number(frame.y())));

    for (const QString &key : {QStringLiteral("Escape"), QStringLiteral("Return")}) {
        m_driver.key(key);
        QThread::msleep(500);
        QVERIFY2(!m_driver.findWindows(QStringLiteral("^Setup$")).isEmpty(), qPrintable(key));
    }
    QCOMPARE(Hash(database), before);

    // Close: 134-pixel buttons in a 50-pixel bottom strip, 20 pixels in from the right edge.
    m_driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QCOMPARE(Hash(database), before);
    QCOMPARE(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                          QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=3;")),
             QStringLiteral("0"));

    // The desktop's close (Alt+F4) closes it as Close does: it only hid the window, and Setup
    // never opened again.
    const QString again = openSetup();
    QVERIFY2(!again.isEmpty(), "no Setup window the second time");
    m_driver.closeFromDesktop(again);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the desktop's close left Setup open");
    const QString third = openSetup();
    QVERIFY2(!third.isEmpty(), "Setup did not open again after the desktop's close");
    const QRect thirdFrame = m_driver.xwininfo(third);
    m_driver.click(thirdFrame.x() + thirdFrame.width() - 1 - 20 - 67, thirdFrame.y() + thirdFrame.height() - 1 - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QCOMPARE(Hash(database), before);
    QVERIFY2(m_driver.exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

void TestSetupProgram::exportThroughTheFileDialog()
{
    QProcess program;
    QString failure;
    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const QString window = openSetup();
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver.xwininfo(window);
    QVERIFY(QDir().mkpath(m_driver.homePath(QStringLiteral("backup"))));
    // Without the suffix: the export adds it.
    const QString chosen = m_driver.homePath(QStringLiteral("backup/setup-export"));
    QVERIFY2(chooseBackupFile(frame, false, chosen), "the export's file dialog");

    const QString written = chosen + QStringLiteral(".db3");
    // The log entry follows the finished copy.
    QTRY_COMPARE_WITH_TIMEOUT(userLogCount(6), QStringLiteral("1"), 15000);
    QVERIFY(QFileInfo::exists(written));
    QCOMPARE(
        QFileInfo(written).permissions()
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    QCOMPARE(m_driver.tool(QStringLiteral("sqlite3"), {written, QStringLiteral("PRAGMA integrity_check;")}).trimmed(),
             QStringLiteral("ok"));
    const QString tables = QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE "
                                          "type='table' ORDER BY name);");
    const QString live = m_driver.dataDir() + QStringLiteral("/configDatabase.db3");
    QCOMPARE(m_driver.tool(QStringLiteral("sqlite3"), {written, tables}),
             m_driver.tool(QStringLiteral("sqlite3"), {live, tables}));
    const QString users = QStringLiteral("SELECT group_concat(id || ':' || unique_key) FROM tbl_users;");
    QCOMPARE(m_driver.tool(QStringLiteral("sqlite3"), {written, users}),
             m_driver.tool(QStringLiteral("sqlite3"), {live, users}));

    m_driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QVERIFY2(m_driver.exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

void TestSetupProgram::importOfATextFileIsRefused()
{
    QProcess program;
    QString failure;
    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const QString text = m_driver.homePath(QStringLiteral("notes.db3"));
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database\n");
    }
    const QString window = openSetup();
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver.xwininfo(window);
    const QStringList before = m_driver.windowsOf(program.processId());
    QVERIFY2(chooseBackupFile(frame, true, text), "the import's file dialog");
    // The refusal box ("Import failure.", one Done button right of its middle).
    const QString box = m_driver.waitForNewWindowOf(program.processId(), before, 15000);
    m_driver.shot(QStringLiteral("import-refused"));
    QVERIFY2(!box.isEmpty(), "no refusal");
    QVERIFY2(m_driver.answerBoxOf(box, program.processId(), 2.0 / 3), "the refusal stayed");
    QVERIFY(!QFileInfo::exists(m_driver.dataDir() + QStringLiteral("/configDatabase.db3.backup")));
    QTRY_COMPARE_WITH_TIMEOUT(userLogCount(9), QStringLiteral("1"), 15000);

    m_driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QVERIFY2(m_driver.exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

void TestSetupProgram::addDeviceByHandIsSaved()
{
    QProcess program;
    QString failure;
    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const QString window = openSetup();
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver.xwininfo(window);
    const qint64 pid = program.processId();

    // "Add Device": the second of the four device buttons at the right end of the button strip.
    QStringList before = m_driver.windowsOf(pid);
    m_driver.click(frame.x() + 927, frame.y() + 127);
    const QString dialog = m_driver.waitForNewWindowOf(pid, before, 15000);
    m_driver.shot(QStringLiteral("manual-window"));
    QVERIFY2(!dialog.isEmpty(), "no manual registration window");
    QRect at = m_driver.xwininfo(dialog);
    // The device type list, then its second entry, "IP Camera" (22-pixel rows from the list's top).
    // On a loaded machine a pick can be lost (the pop-up comes late, or takes the click while still
    // settling): the face's text tells whether it changed, and the pick is made again.
    const QRect face(at.x() + 140, at.y() + 55, 280, 20);
    QImage firstEntry;
    for (int i = 0; i < 10; ++i) {
        const QImage next = m_driver.shot(QStringLiteral("manual-window")).copy(face);
        if (!firstEntry.isNull() && next == firstEntry)
            break;
        firstEntry = next;
        QThread::msleep(300);
    }
    bool picked = false;
    for (int attempt = 0; attempt < 3 && !picked; ++attempt) {
        before = m_driver.windowsOf(pid);
        m_driver.click(at.x() + 326, at.y() + 65);
        const QString list = m_driver.waitForNewWindowOf(pid, before, 15000);
        if (list.isEmpty())
            continue;
        QThread::msleep(300);
        const WindowGeometry rows = m_driver.geometry(list);
        m_driver.click(rows.x + rows.width / 2, rows.y + 22 + 11);
        QTRY_VERIFY_WITH_TIMEOUT(!m_driver.windowsOf(pid).contains(list), 15000);
        // The face repaints a moment after its list closed, later on a loaded machine.
        QDeadlineTimer repainted(5000);
        do
            picked = m_driver.shot(QStringLiteral("manual-pick")).copy(face) != firstEntry;
        while (!picked && !repainted.hasExpired());
    }
    QVERIFY2(picked, "the device type stayed at its first entry");
    at = m_driver.xwininfo(dialog);
    m_driver.shot(QStringLiteral("manual-camera"));
    // Nothing listens on the discard port of another loopback address: the login check ends at once.
    const struct
    {
        int y;
        QString text;
    } fields[] = {{107, QStringLiteral("Gate")},
                  {149, QStringLiteral("127.0.0.2")},
                  {191, QStringLiteral("9")},
                  {371, QStringLiteral("admin")},
                  {413, QStringLiteral("secret")}};
    for (const auto &field : fields) {
        m_driver.click(at.x() + (field.y == 191 ? 182 : 326), at.y() + field.y);
        m_driver.clearField();
        m_driver.typeText(field.text);
    }
    m_driver.shot(QStringLiteral("manual-filled"));
    m_driver.click(at.x() + 307, at.y() + at.height() - 27);
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver.windowsOf(pid).contains(dialog), 20000);

    // Save: "Save Complete", one Done button.
    before = m_driver.windowsOf(pid);
    m_driver.click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString box = m_driver.waitForNewWindowOf(pid, before, 15000);
    m_driver.shot(QStringLiteral("manual-saved"));
    QVERIFY2(!box.isEmpty(), "no Save Complete");
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("SELECT device_type, model_type, address, webserver_port FROM tbl_devices "
                                         "WHERE device_name='Gate';")),
             QStringLiteral("DOROZE_CAMERA|KaModel3|127.0.0.2|9"));
    m_driver.answerBoxOf(box, pid, 2.0 / 3);
    m_driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QVERIFY2(m_driver.exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

// An export, marked, imported: the box asks for the restart with the copy waiting beside the
// database; its Done ends the program cleanly with the import logged (user kind 8), and the next
// start runs on the imported file.
void TestSetupProgram::eventPolicyAddedOnTheEventTabIsSaved()
{
    // The camera the test before stored is a device the administrator may use, so a policy can be
    // added.
    QProcess program;
    QString failure;
    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const QString window = openSetup();
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver.xwininfo(window);
    const qint64 pid = program.processId();
    const QString rows = QStringLiteral("SELECT count(*) FROM tbl_eventpolicy;");
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"), rows), QStringLiteral("0"));

    // "Event", right of "Devices" and "User"; then "Add Event", the first of the page's three buttons.
    m_driver.click(frame.x() + 346, frame.y() + 81);
    QThread::msleep(500);
    m_driver.click(frame.x() + 927, frame.y() + 125);
    QThread::msleep(500);
    m_driver.shot(QStringLiteral("event-added"));

    QStringList before = m_driver.windowsOf(pid);
    m_driver.click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString box = m_driver.waitForNewWindowOf(pid, before, 15000);
    m_driver.shot(QStringLiteral("event-saved"));
    QVERIFY2(!box.isEmpty(), "no Save Complete");
    QTRY_COMPARE_WITH_TIMEOUT(m_driver.sql(QStringLiteral("configDatabase.db3"), rows), QStringLiteral("1"), 10000);
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("SELECT eventin_type, eventin_device_list, eventout_type, "
                                         "eventout_device_list, unique_key LIKE '{%}' FROM tbl_eventpolicy;")),
             QStringLiteral("20||0||1"));
    // Every hour of the week is on: 7 days (Sunday first) of 24 flags 01.
    const QString schedule = QStringLiteral("SELECT hex(event_schedule) FROM tbl_eventpolicy;");
    const QString allOn = QStringLiteral("00000007") + [] {
        QString days;
        for (int day = 7; day >= 1; --day)
            days += QStringLiteral("%1").arg(day, 8, 10, QLatin1Char('0')) + QStringLiteral("00000018")
                + QStringLiteral("01").repeated(24);
        return days;
    }();
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"), schedule), allOn);
    m_driver.answerBoxOf(box, pid, 2.0 / 3);

    // The row, "Schedule", then "SUN" in the grid: Sunday off, saved.
    m_driver.click(frame.x() + 893, frame.y() + 211);
    m_driver.click(frame.x() + 1055, frame.y() + 125);
    QThread::msleep(500);
    m_driver.click(frame.x() + 40, frame.y() + 630);
    QThread::msleep(300);
    m_driver.shot(QStringLiteral("event-sunday-off"));
    before = m_driver.windowsOf(pid);
    m_driver.click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString second = m_driver.waitForNewWindowOf(pid, before, 15000);
    QVERIFY2(!second.isEmpty(), "no second Save Complete");
    QString sundayOff = allOn;
    sundayOff.replace(8 + 16, 48, QStringLiteral("00").repeated(24));
    QTRY_COMPARE_WITH_TIMEOUT(m_driver.sql(QStringLiteral("configDatabase.db3"), schedule), sundayOff, 10000);
    m_driver.answerBoxOf(second, pid, 2.0 / 3);

    m_driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QVERIFY2(m_driver.exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

void TestSetupProgram::importOfTheExportRestarts()
{
    QProcess program;
    QString failure;
    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const QString exported = userLogCount(6);
    QVERIFY(!exported.isEmpty());
    const QString window = openSetup();
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver.xwininfo(window);
    QVERIFY(QDir().mkpath(m_driver.homePath(QStringLiteral("restart"))));
    const QString file = m_driver.homePath(QStringLiteral("restart/marked.db3"));
    QVERIFY2(chooseBackupFile(frame, false, file), "the export's file dialog");
    QTRY_COMPARE_WITH_TIMEOUT(userLogCount(6), QString::number(exported.toInt() + 1), 15000);
    // A group only the imported file has.
    QCOMPARE(m_driver.tool(QStringLiteral("sqlite3"),
                           {file,
                            QStringLiteral("INSERT INTO tbl_device_groups (parent_device_group_index, "
                                           "device_group_name, device_list, unique_key, sequence) VALUES (0, "
                                           "'Imported', '', '{5f0c2a4e-import-marker}', 0);")}),
             QString());

    const qint64 pid = program.processId();
    const QStringList before = m_driver.windowsOf(pid);
    QVERIFY2(chooseBackupFile(frame, true, file), "the import's file dialog");
    // The question comes once the dialog has gone, so its completer's pop-up is gone too.
    const QString box = m_driver.waitForNewWindowOf(pid, before, 15000);
    m_driver.shot(QStringLiteral("restart-box"));
    QVERIFY2(!box.isEmpty(), "no restart box");
    const QString backup = m_driver.dataDir() + QStringLiteral("/configDatabase.db3.backup");
    QVERIFY(QFileInfo::exists(backup));
    QVERIFY2(m_driver.answerBoxOf(box, pid, 2.0 / 3), "the restart box stayed");
    QVERIFY2(program.waitForFinished(60000), "the program did not end after Done");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(userLogCount(8), QStringLiteral("1"));
    QVERIFY(QFileInfo::exists(backup));

    m_main = m_driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    QVERIFY(!QFileInfo::exists(backup));
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("SELECT device_group_name FROM tbl_device_groups WHERE "
                                         "unique_key='{5f0c2a4e-import-marker}';")),
             QStringLiteral("Imported"));
    QVERIFY2(m_driver.exitFromTitleBar(program, m_main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestSetupProgram)
#include "tst_setupprogram.moc"

// The Setup window through the real program on an X server of its own with openbox: log in, open
// "Setup" from the system menu, check its size and place with xwininfo, that the live database
// stays as it was while the window is open, that Escape and Return leave it open, and that Close
// without a change ends it without writing the activity log's setup entries; the Backup tab's
// export and import through their file dialogs; a camera added by hand on the Devices page and saved.
#include "ProgramDriver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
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

private:
    QString openSetup();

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
    // The "Backup" tab, right of "Devices" in the tab bar under the title; then its Export button.
    m_driver.click(frame.x() + 244, frame.y() + 81);
    QThread::msleep(500);
    m_driver.click(frame.x() + 376, frame.y() + 489);
    const QString dialog = m_driver.waitForWindow(QStringLiteral("^Export Setup Infomation$"), 15000);
    m_driver.shot(QStringLiteral("export-dialog"));
    QVERIFY2(!dialog.isEmpty(), "no file dialog");
    QVERIFY(QDir().mkpath(m_driver.homePath(QStringLiteral("backup"))));
    // Without the suffix: the export adds it.
    const QString chosen = m_driver.homePath(QStringLiteral("backup/setup-export"));
    m_driver.typeText(chosen);
    m_driver.key(QStringLiteral("Return"));
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Export Setup Infomation$"), 15000), "the file dialog stayed");

    const QString written = chosen + QStringLiteral(".db3");
    // The log entry follows the finished copy.
    QTRY_COMPARE_WITH_TIMEOUT(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                                           QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=6;")),
                              QStringLiteral("1"), 15000);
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
    m_driver.click(frame.x() + 244, frame.y() + 81);
    QThread::msleep(500);
    // The Import button of the right-hand panel.
    m_driver.click(frame.x() + 884, frame.y() + 477);
    const QString dialog = m_driver.waitForWindow(QStringLiteral("^Import Setup Infomation$"), 15000);
    m_driver.shot(QStringLiteral("import-dialog"));
    QVERIFY2(!dialog.isEmpty(), "no file dialog");
    m_driver.typeText(text);
    const QStringList before = m_driver.windowsOf(program.processId());
    m_driver.key(QStringLiteral("Return"));
    // The refusal box ("Import failure.", one Done button right of its middle).
    const QString box = m_driver.waitForNewWindowOf(program.processId(), before, 15000);
    m_driver.shot(QStringLiteral("import-refused"));
    QVERIFY2(!box.isEmpty(), "no refusal");
    QVERIFY2(m_driver.answerBoxOf(box, program.processId(), 2.0 / 3), "the refusal stayed");
    QVERIFY(!QFileInfo::exists(m_driver.dataDir() + QStringLiteral("/configDatabase.db3.backup")));
    QTRY_COMPARE_WITH_TIMEOUT(m_driver.sql(QStringLiteral("activeLogDatabase.db3"),
                                           QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=9;")),
                              QStringLiteral("1"), 15000);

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
    // The device type list, then its second entry, "IP Camera" (22-pixel rows under the face). On a
    // loaded machine the list's pop-up comes late: a click before it is there picks nothing.
    before = m_driver.windowsOf(pid);
    m_driver.click(at.x() + 326, at.y() + 65);
    const QString list = m_driver.waitForNewWindowOf(pid, before, 15000);
    QVERIFY2(!list.isEmpty(), "the device type list did not open");
    m_driver.click(at.x() + 326, at.y() + 82 + 22 + 11);
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver.windowsOf(pid).contains(list), 15000);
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

QTEST_MAIN(TestSetupProgram)
#include "tst_setupprogram.moc"

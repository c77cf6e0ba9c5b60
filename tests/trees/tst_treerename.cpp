// A recorder channel renamed from the device tree of the real program. The recorder is the SDK
// emulator (the program connects it after the login, which enables its channel rows); its web
// pages are a lighttpd device server behind a Digest login, whose access log shows what reached
// the device. The channels' records carry the recorder's web port and login, as the device
// registration gives them.
// - Channel 2 renamed "Lobby": one answered GET of its title, "Rename Success.", the stored name.
// - "Lobby" for channel 3: "Rename failed. already has same name", nothing sent, nothing stored.
// - lighttpd down, channel 4 renamed: "Rename failed.", the stored name unchanged.
#include "LighttpdPeer.h"
#include "RecorderProgramFixture.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>

class TestTreeRename : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void renameReachesTheDevice();

private:
    // Answered requests (status 200) for `target` in lighttpd's access log.
    int answered(const QString &target) const;
    // Opens the channel row's menu, takes "Rename", types `name` into the dialog and confirms it;
    // the operator's message the program logged, empty when none came.
    QString rename(QPoint row, const QString &name, int messagesBefore);
    QStringList messages();

    RecorderProgramFixture m_fixture {QStringLiteral("tst_treerename")};
    QTemporaryDir m_web;
    LighttpdPeer m_lighttpd;
};

void TestTreeRename::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    QVERIFY(m_web.isValid());
}

void TestTreeRename::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    m_fixture.driver().setLoggingRules(QStringLiteral(
        "ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug=true;ruridure.trees.info=true"));
    const QString cgi = m_web.filePath(QStringLiteral("docroot/cgi-bin"));
    QVERIFY(QDir().mkpath(cgi));
    QFile page(cgi + QStringLiteral("/av_camera_api.cgi"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("OK\n");
    page.close();
    if (!m_lighttpd.start(QStringLiteral("lighttpd-device.sh"), m_web.path(), 1, &error))
        RURIDURE_SKIP_OR_FAIL(error);
    const QString config = Database::QConfigDatabase::kFileName;
    QCOMPARE(m_fixture.driver().sql(config,
                                    QStringLiteral("UPDATE tbl_devices SET http_port=%1, id='admin', password=(SELECT "
                                                   "password FROM tbl_devices WHERE parent_device_index=0) WHERE "
                                                   "parent_device_index!=0")
                                        .arg(m_lighttpd.port())),
             QString());
}

void TestTreeRename::cleanup()
{
    m_fixture.cleanup();
    m_lighttpd.stop();
}

int TestTreeRename::answered(const QString &target) const
{
    QFile log(m_web.filePath(QStringLiteral("access.log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted = "\"GET " + target.toLatin1() + " HTTP/1.";
    int count = 0;
    for (const QByteArray &line : log.readAll().split('\n'))
        count += line.contains(wanted) && line.contains("\" 200 ") ? 1 : 0;
    return count;
}

QStringList TestTreeRename::messages()
{
    QStringList found;
    static const QRegularExpression shown(QStringLiteral("operator message: (.*)$"),
                                          QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator it = shown.globalMatch(m_fixture.driver().programLog());
    while (it.hasNext())
        found << it.next().captured(1).trimmed();
    return found;
}

QString TestTreeRename::rename(QPoint row, const QString &name, int messagesBefore)
{
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    // The channel's row is enabled (and has its menu) once a status pass found it connected.
    QDeadlineTimer menuDeadline(60000);
    while (!menuDeadline.hasExpired()) {
        // The channel's menu: connect, disconnect, web page, rename (arrow keys skip separators).
        const QStringList before = driver.windowsOf(pid);
        driver.xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                        QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = driver.waitForNewWindowOf(pid, before, 4000);
        if (menu.isEmpty()) {
            QThread::msleep(500);
            continue;
        }
        QThread::msleep(300);
        for (int i = 0; i < 4; ++i) {
            driver.key(QStringLiteral("Down"));
            QThread::msleep(120);
        }
        driver.key(QStringLiteral("Return"));
        const QString dialog = driver.waitForNewWindowOf(pid, QStringList(before) << menu, 6000);
        if (dialog.isEmpty())
            continue;
        QThread::msleep(400);
        // A click into the name field gives it the keyboard.
        const WindowGeometry box = driver.geometry(dialog);
        driver.click(box.x + box.width * 3 / 5, box.y + box.height * 46 / 100);
        driver.clearField();
        driver.typeText(name);
        driver.shot(QStringLiteral("typed ") + name);
        driver.key(QStringLiteral("Return"));
        QDeadlineTimer wait(15000);
        while (!wait.hasExpired()) {
            const QStringList now = messages();
            if (now.size() > messagesBefore) {
                QThread::msleep(500);
                driver.shot(QStringLiteral("told ") + name);
                // The box waits for its button: Return closes it.
                driver.key(QStringLiteral("Return"));
                return now.at(messagesBefore);
            }
            QThread::msleep(200);
        }
        return QString();
    }
    return QString();
}

void TestTreeRename::renameReachesTheDevice()
{
    ProgramDriver &driver = m_fixture.driver();
    const QString config = Database::QConfigDatabase::kFileName;
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no device section");
    QVERIFY2(m_fixture.recorder().waitForLoginAnswers(3, 30000), "the program's logins were not answered");
    QThread::msleep(1000);
    // A double click opens the recorder on its four channels.
    const QPoint recorder = m_fixture.rowCentre(devices, 0);
    driver.xdotool({QStringLiteral("mousemove"), QString::number(recorder.x()), QString::number(recorder.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                    QStringLiteral("80"), QStringLiteral("1")});
    QThread::msleep(800);
    driver.shot(QStringLiteral("opened"));
    // Dropped onto the display, the recorder plays its channels, which connects them.
    const QRect display = m_fixture.screen().displayArea(main);
    driver.drag(recorder, display.topLeft() + QPoint(60, 60));
    QTRY_VERIFY2_WITH_TIMEOUT((m_fixture.recorder().refresh(), !m_fixture.recorder().streamConnections().isEmpty()),
                              "the dropped recorder streams nothing", 30000);

    const QString lobby = QStringLiteral("/cgi-bin/av_camera_api.cgi?title2=Lobby");
    const QString names = QStringLiteral("SELECT device_channel, device_name FROM tbl_devices WHERE "
                                         "parent_device_index!=0 ORDER BY device_channel");
    const QString first = rename(m_fixture.rowCentre(devices, 2), QStringLiteral("Lobby"), 0);
    if (first != QLatin1String("Rename Success.")) {
        QFile log(m_web.filePath(QStringLiteral("access.log")));
        if (log.open(QIODevice::ReadOnly))
            qInfo("the device's access log:\n%s", log.readAll().constData());
    }
    QCOMPARE(first, QStringLiteral("Rename Success."));
    QTRY_COMPARE_WITH_TIMEOUT(answered(lobby), 1, 20000);
    QCOMPARE(driver.sql(config, names), QStringLiteral("0|\n1|Lobby\n2|\n3|"));

    // The same name for channel 3: refused before anything is sent.
    QCOMPARE(rename(m_fixture.rowCentre(devices, 3), QStringLiteral("Lobby"), 1),
             QStringLiteral("Rename failed. already has same name"));
    QCOMPARE(driver.sql(config, names), QStringLiteral("0|\n1|Lobby\n2|\n3|"));

    // The device's web server down: the name is not taken.
    m_lighttpd.stop();
    QCOMPARE(rename(m_fixture.rowCentre(devices, 4), QStringLiteral("Pier"), 2), QStringLiteral("Rename failed."));
    QCOMPARE(driver.sql(config, names), QStringLiteral("0|\n1|Lobby\n2|\n3|"));
    // lighttpd logged each request as it ended: one title request for channel 2, none for channel 3.
    QCOMPARE(answered(lobby), 1);
    QCOMPARE(answered(QStringLiteral("/cgi-bin/av_camera_api.cgi?title3=Lobby")), 0);
    driver.shot(QStringLiteral("renamed"));
}

QTEST_MAIN(TestTreeRename)
#include "tst_treerename.moc"

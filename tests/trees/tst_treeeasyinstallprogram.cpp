// "Smart Discovery" from the device tree of the real program, run in the client namespace of
// tests/peers/netns.sh on an X server of its own with openbox; no branding. In the device
// namespace the broadcast responder answers for three cameras, each with lighttpd on its own
// address: A (127.0.1.11) accepts admin / secret and streams from the tests' RTSP server there;
// C (127.0.1.12) accepts only admin / other; E (127.0.1.13) names another MAC address in its
// /config.txt than in its answer. The default device login in the settings is admin / secret.
// What the tree does is read from its debug lines; the header button's image from screenshots.
// - OK on the start dialog as it opened: the running button image, the progress row, found rows
//   for A, C and E; A registered with its streams; after the search time the retry dialog lists C
//   ("Invalid User ID or Password") and E ("Invalid Device Address"); admin / other for C
//   registers it; closing the dialog removes the progress row and E's row; the configuration
//   database holds A and C, the activity log the run's start and stop for the user.
// - A second run stopped with the header button during the search removes E's row (the one row
//   without device information) and the progress row, and logs the stop.
#include "BroadcastPeer.h"
#include "NamespaceWebDevice.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "RtspPeer.h"
#include "Settled.h"
#include "SkinLoader.h"

#include "Basis/Common/StoredPassword.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

struct Camera
{
    const char *model;
    const char *address;
    const char *mac; // in the answer
    const char *configMac; // in /config.txt
    QByteArray extra; // more of /config.txt
    QByteArray users; // another account, or empty
};

const int kRtspPort = 8554;

} // namespace

class TestTreeEasyInstallProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void smartDiscoveryRegistersRetriesAndStops();

private:
    // Lines of the program's log holding `text`.
    int logged(const QString &text) const { return m_driver.programLog().count(text); }
    // Waits (bounded) until the program logged `text` at least `count` times.
    bool waitLogged(const QString &text, int count, int timeoutMs) const;
    // The centre of the header button's image `id` in the side panel, waited for (bounded).
    QPoint waitForButton(unsigned int id, const QString &shotName, int timeoutMs = 15000);
    // Unfolds the Devices section with a click on its header; the corner of its icon (skin
    // button image 26), null when it is not seen.
    QPoint unfoldDevices();
    // The centre of the section's row (counted from 0), by the tree's metrics.
    QPoint rowCentre(QPoint section, int row) const
    {
        return QPoint(section.x() + 40, section.y() + m_header / 2 + m_rowHeight * (row + 1));
    }
    // Clicks the header button and answers the start dialog, opened with the default login, with
    // Return in its first field; `sinceOk` starts just before that Return.
    bool startRun(const QString &shotName, QElapsedTimer *sinceOk = nullptr);

    ProgramDriver m_driver {QStringLiteral("tst_treeeasyinstallprogram")};
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    int m_header = 0;
    int m_rowHeight = 0;
    QTemporaryDir m_dir;
    BroadcastPeer m_broadcast;
    std::vector<std::unique_ptr<NamespaceWebDevice>> m_devices;
    RtspPeer m_rtsp;
    QProcess m_program;
    WindowGeometry m_main;
};

void TestTreeEasyInstallProgram::initTestCase()
{
    RURIDURE_REQUIRE(!qEnvironmentVariable("NETNS_DEVICE").isEmpty(), "not run inside tests/peers/netns.sh");
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QVERIFY(m_dir.isValid());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_header = int(m_skin->get_coordinate_size(12));
    m_rowHeight = int(m_skin->get_coordinate_size(20));

    const QByteArray streams = "total_strm=2\nrtsp_port=8554\n"
                               "ch1_strm1_uri=rtsp://127.0.1.11:8554/h264inband\nch1_strm1_codec=H.264\n"
                               "ch1_strm1_res=640x360\nch1_strm1_fps=30\n"
                               "ch1_strm2_uri=rtsp://127.0.1.11:8554/jpeg\nch1_strm2_codec=MJPEG\n"
                               "ch1_strm2_res=640x480\nch1_strm2_fps=30\n";
    const QList<Camera> cameras {
        {"CAM-A", "127.0.1.11", "00:11:22:33:44:01", "001122334401", streams, {}},
        {"CAM-C", "127.0.1.12", "00:11:22:33:44:02", "001122334402", {}, "admin:other\n"},
        {"CAM-E", "127.0.1.13", "00:11:22:33:44:03", "0011223344EE", {}, {}},
    };
    QJsonArray answers;
    for (const Camera &camera : cameras) {
        auto device = std::make_unique<NamespaceWebDevice>();
        const QByteArray config = QByteArray("model=") + camera.model + "\ndevice_name=" + camera.model
            + "\ntotal_ch=1\nipv4=" + camera.address + "\nmac=" + camera.configMac + "\nhttp_port=8080\n"
            + camera.extra;
        RURIDURE_REQUIRE(device->start(m_dir.filePath(QLatin1String(camera.address)), QLatin1String(camera.address),
                                       8080, config, {QStringLiteral("system/network.php")}, camera.users, &error),
                         error);
        m_devices.push_back(std::move(device));
        answers.append(QJsonObject {{QStringLiteral("source"), QLatin1String(camera.address)},
                                    {QStringLiteral("mac"), QLatin1String(camera.mac)},
                                    {QStringLiteral("address"), QLatin1String(camera.address)},
                                    {QStringLiteral("name"), QLatin1String(camera.model)},
                                    {QStringLiteral("model"), QLatin1String(camera.model)},
                                    {QStringLiteral("http_port"), QStringLiteral("8080")},
                                    {QStringLiteral("rtsp_port"), QString::number(kRtspPort)},
                                    {QStringLiteral("firmware"), QStringLiteral("1.0.0")},
                                    {QStringLiteral("send"), QStringLiteral("unicast")}});
    }
    RURIDURE_REQUIRE(m_rtsp.start({QStringLiteral("--moving")}, &error, QStringLiteral("127.0.1.11"), kRtspPort,
                                  qEnvironmentVariable("NETNS_DEVICE")),
                     error);
    RURIDURE_REQUIRE(m_broadcast.start(answers, m_dir.path(), &error), error);

    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
    // The default device login, its password enciphered under the key of the program's home.
    CStoredPasswordSecret key;
    QVERIFY2(CStoredPasswordSecret::ForFolder(
                 m_driver.homePath(QStringLiteral("config/" RURIDURE_ORGANIZATION "/Ruridure")), &key, &error),
             qPrintable(error));
    const QString password = EncryptStrBySEED(QStringLiteral("secret"), key);
    QVERIFY(!password.isEmpty());
    QSettings settings(m_driver.settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Devices/DefaultLoginID"), QStringLiteral("admin"));
    settings.setValue(QStringLiteral("Devices/DefaultLoginPassword"), password);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    m_driver.setLoggingRules(QStringLiteral("ruridure.trees.debug=true;ruridure.install.easy.debug=true"));
}

void TestTreeEasyInstallProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
    if (QTest::currentTestFailed())
        qWarning("the program's log:\n%s", qPrintable(m_driver.programLog()));
    m_driver.stop(m_program);
}

bool TestTreeEasyInstallProgram::waitLogged(const QString &text, int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        if (logged(text) >= count)
            return true;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return false;
}

QPoint TestTreeEasyInstallProgram::waitForButton(unsigned int id, const QString &shotName, int timeoutMs)
{
    ProgramScreen screen(m_driver, m_skin);
    QDeadlineTimer deadline(timeoutMs);
    do {
        screen.parkPointer(m_main);
        const QPoint at = screen.findButton(id, QRect(m_main.x, m_main.y, m_main.width, m_main.height / 3), shotName);
        if (!at.isNull())
            return at;
        QThread::msleep(300);
    } while (!deadline.hasExpired());
    return QPoint();
}

QPoint TestTreeEasyInstallProgram::unfoldDevices()
{
    ProgramScreen(m_driver, m_skin).parkPointer(m_main);
    const QImage shot = m_driver.shot(QStringLiteral("sections")).convertToFormat(QImage::Format_RGB32);
    GUI_SKIN::ButtonImages *images = m_skin->get_button_image(26);
    if (!images || !images->normal)
        return QPoint();
    const QList<QPoint> found
        = findImage(shot, images->normal->toImage().convertToFormat(QImage::Format_ARGB32), shot.rect());
    if (found.isEmpty())
        return QPoint();
    // The section holds no device yet: unfolded, it shows nothing new, so only its repaint is
    // waited for.
    m_driver.click(found.first().x() + 60, found.first().y() + m_header / 2);
    m_driver.stillShot(QRect(m_main.x, found.first().y(), m_main.width / 5, m_header), QStringLiteral("unfolded"));
    return found.first();
}

bool TestTreeEasyInstallProgram::startRun(const QString &shotName, QElapsedTimer *sinceOk)
{
    const QPoint button = waitForButton(86, shotName + QStringLiteral("-idle"));
    if (button.isNull()) {
        qWarning("no idle Smart Discovery button");
        return false;
    }
    const qint64 pid = m_program.processId();
    QString dialog;
    for (int attempt = 0; attempt < 3 && dialog.isEmpty(); ++attempt) {
        const QStringList before = m_driver.windowsOf(pid);
        m_driver.click(button.x(), button.y());
        dialog = m_driver.waitForNewWindowOf(pid, before, 8000);
    }
    m_driver.shot(shotName + QStringLiteral("-dialog"));
    if (dialog.isEmpty()) {
        qWarning("no start dialog");
        return false;
    }
    // The login ID field has the focus; Return there is OK. Nothing is typed: the dialog starts
    // the run with what it was opened with.
    m_driver.activate(dialog);
    if (sinceOk)
        sinceOk->start();
    m_driver.key(QStringLiteral("Return"));
    return m_driver.waitForWindowGone(pid, dialog, 10000);
}

void TestTreeEasyInstallProgram::smartDiscoveryRegistersRetriesAndStops()
{
    QString failure;
    m_main = m_driver.startAndLogIn(m_program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    const qint64 pid = m_program.processId();
    const QPoint devices = unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section");

    // The first run, started with the start dialog's own fields.
    QElapsedTimer sinceStart;
    QVERIFY(startRun(QStringLiteral("first"), &sinceStart));
    QVERIFY2(!waitForButton(87, QStringLiteral("running")).isNull(), "no running Smart Discovery button");
    QVERIFY(waitLogged(QStringLiteral("smart discovery: progress row shown"), 1, 20000));
    for (const char *row : {"found row CAM-A 00:11:22:33:44:01", "found row CAM-C 00:11:22:33:44:02",
                            "found row CAM-E 00:11:22:33:44:03"})
        QVERIFY2(waitLogged(QLatin1String(row), 1, 20000), row);
    // A took the default login (one answered login POST) and is registered with the streams of
    // its configuration text.
    QVERIFY(waitLogged(QStringLiteral("smart discovery: registered CAM-A 00:11:22:33:44:01"), 1, 30000));
    QTRY_COMPARE_WITH_TIMEOUT(m_devices.at(0)->requests("POST", "/system/network.php", 200), 1, 10000);
    m_driver.shot(QStringLiteral("registered"));
    const QString streams
        = m_driver.sql(QStringLiteral("configDatabase.db3"),
                       QStringLiteral("SELECT stream_url_xml FROM tbl_devices WHERE device_name='CAM-A';"));
    QVERIFY2(streams.contains(QLatin1String("rtsp://127.0.1.11:8554/h264inband"))
                 && streams.contains(QLatin1String("rtsp://127.0.1.11:8554/jpeg")),
             qPrintable(streams));
    // The progress row's animation is started by name when the row is painted.
    QVERIFY(!m_driver.programLog().contains(QLatin1String("No such method UI::QAnimateImage")));

    // After the search time: the retry dialog with C and E.
    QVERIFY(waitLogged(QStringLiteral("smart discovery: retry for CAM-C 00:11:22:33:44:02 Invalid User ID or Password"),
                       1, 60000));
    qInfo("the retry dialog came %lld ms after the start", sinceStart.elapsed());
    // The run lasts its 30 s of search before anything ends it (the clock started before the OK).
    QVERIFY(sinceStart.elapsed() >= 29500);
    QVERIFY(waitLogged(QStringLiteral("smart discovery: retry for CAM-E 00:11:22:33:44:03 Invalid Device Address"), 1,
                       5000));
    QCOMPARE(logged(QStringLiteral("smart discovery: retry for")), 2);
    QCOMPARE(logged(QStringLiteral("smart discovery: registered")), 1);
    QString retry;
    QDeadlineTimer shown(15000);
    while (retry.isEmpty() && !shown.hasExpired()) {
        for (const QString &window : m_driver.windowsOf(pid)) {
            if (m_driver.geometry(window).width < m_main.width)
                retry = window;
        }
        QThread::msleep(200);
    }
    m_driver.shot(QStringLiteral("retry"));
    QVERIFY2(!retry.isEmpty(), "no retry dialog window");
    const QRect dialog = m_driver.xwininfo(retry);
    // The dialog shows the first failed device; C is the one retried.
    if (logged(QStringLiteral("retry dialog shows CAM-C - 127.0.1.12 | Invalid User ID or Password")) == 0) {
        QVERIFY(waitLogged(QStringLiteral("retry dialog shows CAM-E - 127.0.1.13 | Invalid Device Address"), 1, 20000));
        ProgramScreen screen(m_driver, m_skin);
        const QPoint next = screen.findButton(69, dialog, QStringLiteral("next"));
        QVERIFY2(!next.isNull(), "no Next button");
        m_driver.click(next.x(), next.y());
        QVERIFY(waitLogged(QStringLiteral("retry dialog shows CAM-C - 127.0.1.12 | Invalid User ID or Password"), 1,
                           20000));
    }
    // admin / other for C, Return in the password field.
    m_driver.activate(retry);
    m_driver.clearField();
    m_driver.typeText(QStringLiteral("admin"));
    m_driver.key(QStringLiteral("Tab"));
    m_driver.clearField();
    m_driver.typeText(QStringLiteral("other"));
    m_driver.key(QStringLiteral("Return"));
    QVERIFY(waitLogged(QStringLiteral("smart discovery: registered CAM-C 00:11:22:33:44:02"), 1, 30000));
    // C has left the list: E is shown.
    QVERIFY(waitLogged(QStringLiteral("retry dialog shows CAM-E - 127.0.1.13 | Invalid Device Address"), 1, 20000));
    m_driver.shot(QStringLiteral("retried"));
    QVERIFY(m_driver.windowsOf(pid).contains(retry));

    // Cancel, the right one of the bottom strip's buttons, ends the run.
    m_driver.click(dialog.x() + dialog.width() - 1 - 88, dialog.y() + dialog.height() - 1 - 24);
    QVERIFY(waitLogged(QStringLiteral("smart discovery: found row removed CAM-E 00:11:22:33:44:03"), 1, 20000));
    QVERIFY(waitLogged(QStringLiteral("smart discovery: progress row removed"), 1, 20000));
    QCOMPARE(logged(QStringLiteral("smart discovery: found row removed")), 1);
    QVERIFY(!m_driver.windowsOf(pid).contains(retry));
    QVERIFY2(!waitForButton(86, QStringLiteral("idle")).isNull(), "no idle Smart Discovery button");
    QCOMPARE(
        m_driver.sql(QStringLiteral("configDatabase.db3"),
                     QStringLiteral("SELECT device_name || '|' || address FROM tbl_devices ORDER BY device_name;")),
        QStringLiteral("CAM-A|127.0.1.11\nCAM-C|127.0.1.12"));
    // The user entries (category 1) of Smart Discovery's start (25) and stop (26).
    const QString runLog = QStringLiteral("SELECT group_concat(log) FROM (SELECT log FROM tlb_log WHERE category=1 "
                                          "AND user='chief' AND log IN (25, 26) ORDER BY seq);");
    QTRY_COMPARE_WITH_TIMEOUT(m_driver.sql(QStringLiteral("activeLogDatabase.db3"), runLog), QStringLiteral("25,26"),
                              15000);

    // The second run, stopped with the header button once E is found again (A and C are
    // registered where they are: no rows of their own).
    QVERIFY(startRun(QStringLiteral("second")));
    QVERIFY(waitLogged(QStringLiteral("smart discovery: progress row shown"), 2, 20000));
    QVERIFY(waitLogged(QStringLiteral("found row CAM-E 00:11:22:33:44:03"), 2, 20000));
    QCOMPARE(logged(QStringLiteral("smart discovery: found row CAM-")), 4);
    const QPoint running = waitForButton(87, QStringLiteral("second-running"));
    QVERIFY2(!running.isNull(), "no running Smart Discovery button");
    m_driver.click(running.x(), running.y());
    QVERIFY(waitLogged(QStringLiteral("smart discovery: found row removed CAM-E 00:11:22:33:44:03"), 2, 20000));
    QVERIFY(waitLogged(QStringLiteral("smart discovery: progress row removed"), 2, 20000));
    QVERIFY2(!waitForButton(86, QStringLiteral("second-idle")).isNull(), "no idle Smart Discovery button");
    QTRY_COMPARE_WITH_TIMEOUT(m_driver.sql(QStringLiteral("activeLogDatabase.db3"), runLog),
                              QStringLiteral("25,26,25,26"), 15000);
    // Stopped before its time: no retry dialog came, however late it would come.
    QCOMPARE(settledValue([&] { return logged(QStringLiteral("smart discovery: retry for")); }), 2);
    QCOMPARE(m_driver.sql(QStringLiteral("configDatabase.db3"), QStringLiteral("SELECT count(*) FROM tbl_devices;")),
             QStringLiteral("2"));
    QVERIFY2(m_driver.exitFromTitleBar(m_program, m_main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestTreeEasyInstallProgram)
#include "tst_treeeasyinstallprogram.moc"

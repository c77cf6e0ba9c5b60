// Device Search in the real program, under the test's namespaces and an X server of its own in the
// client namespace: the maker's devices answer the discovery broadcast (tests/peers/
// broadcast_device.py) and serve their configuration text and login page from lighttpd behind
// Digest in the device namespace: camera A (127.0.1.11), recorder B (127.0.1.13, "model_type=N2",
// 40 channels), camera C (127.0.1.14, another account). The default device login is admin / secret.
// In the Setup window's Devices page "Device Search" finds the three (counted in screenshots), two
// within the range 127.0.1.11 to 127.0.1.13; checked and added, A and B register at once, C through
// the add-device wizard after a wrong and then the right password; the "Onvif Device" search finds
// the ONVIF device D (127.0.1.12, tests/onvif), whose account prompt is cancelled once and then
// answered; Close and Save store the four.
// Before that, "Restart" and "Assign New IP" of the three reach the responder in table order, and
// an assignment that would run past .255 is refused with a message, nothing sent.
#include "BroadcastPeer.h"
#include "NamespaceWebDevice.h"
#include "ProgramDriver.h"
#include "Settled.h"
#include "SkinLoader.h"

#include "Basis/Common/StoredPassword.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Device
{
    const char *address;
    const char *mac;
    QByteArray config;
    const char *loginPage;
    const char *users;
};

} // namespace

class tst_SearchProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void searchRegisterAndSave();

private:
    bool startDevices(QString *error);
    bool storeDefaultLogin(QString *error);
    // The tests' ONVIF device D on 127.0.1.12:8080 in the device namespace.
    bool startOnvifDevice(QString *error);
    // Whether the table of the Device Search window's picture shows a device in row `row`.
    static bool rowShown(const QImage &window, int row);
    static bool hasRed(const QImage &area);
    // Fills the IP dialog for several devices (first address, mask, gateway) and presses OK.
    void assignFrom(qint64 pid, const QString &first);
    // Right-clicks the first row of the Device Search window at `window` and waits for the menu.
    void openRowMenu(qint64 pid, const QRect &window);
    // Datagrams of `code` that reached the responder, up to `count`, waited for at most `ms`.
    QList<QByteArray> datagrams(const QByteArray &code, int count, int ms);
    // The device rows the Device Search window at `window` shows, taken from screenshots until
    // they are `wanted` or 20 s passed.
    int shownRows(const QRect &window, int wanted);
    // A visible window of the process with that size, waited for.
    QString windowOfSize(qint64 pid, const QSize &size, int timeoutMs);

    QTemporaryDir m_dir;
    BroadcastPeer m_peer;
    std::vector<std::unique_ptr<NamespaceWebDevice>> m_servers;
    QProcess m_onvif;
    std::unique_ptr<ProgramDriver> m_driver;
};

void tst_SearchProgram::initTestCase()
{
    RURIDURE_REQUIRE(!qEnvironmentVariable("NETNS_DEVICE").isEmpty(), "not run inside tests/peers/netns.sh");
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xwininfo"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QVERIFY(m_dir.isValid());
    QString error;
    RURIDURE_REQUIRE(startDevices(&error), error);
    RURIDURE_REQUIRE(startOnvifDevice(&error), error);
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_searchprogram"));
    QVERIFY(m_driver->prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
    QVERIFY2(storeDefaultLogin(&error), qPrintable(error));
}

void tst_SearchProgram::cleanupTestCase()
{
    m_servers.clear();
    stopPeer(m_onvif);
}

void tst_SearchProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
}

bool tst_SearchProgram::startDevices(QString *error)
{
    const QList<Device> devices {
        {"127.0.1.11", "00:11:22:33:44:01", "model=KD-C100\ndevice_name=A\ntotal_ch=1\n", "system/network.php",
         nullptr},
        {"127.0.1.13", "00:11:22:33:44:03", "model=KD-N400\ndevice_name=B\nmodel_type=N2\ntotal_ch=40\n", "setup.php",
         nullptr},
        {"127.0.1.14", "00:11:22:33:44:04", "model=KD-C200\ndevice_name=C\ntotal_ch=1\n", "system/network.php",
         "admin:other\n"},
    };
    QJsonArray answers;
    for (const Device &device : devices) {
        const QByteArray config = device.config + "ipv4=" + device.address
            + "\nmac=" + QByteArray(device.mac).replace(":", "") + "\nhttp_port=8080\n";
        auto server = std::make_unique<NamespaceWebDevice>();
        if (!server->start(m_dir.filePath(QLatin1String(device.address)), QLatin1String(device.address), 8080, config,
                           {QLatin1String(device.loginPage)}, device.users, error))
            return false;
        m_servers.push_back(std::move(server));
        answers.append(QJsonObject {{QStringLiteral("source"), QLatin1String(device.address)},
                                    {QStringLiteral("mac"), QLatin1String(device.mac)},
                                    {QStringLiteral("address"), QLatin1String(device.address)},
                                    {QStringLiteral("name"), QStringLiteral("dev ") + QLatin1String(device.address)},
                                    {QStringLiteral("model"), QStringLiteral("KD")},
                                    {QStringLiteral("http_port"), QStringLiteral("8080")},
                                    {QStringLiteral("rtsp_port"), QStringLiteral("554")},
                                    {QStringLiteral("firmware"), QStringLiteral("1.0.0")},
                                    {QStringLiteral("send"), QStringLiteral("unicast")}});
    }
    return m_peer.start(answers, m_dir.path(), error);
}

bool tst_SearchProgram::startOnvifDevice(QString *error)
{
    m_onvif.setProcessChannelMode(QProcess::SeparateChannels);
    m_onvif.start(QStringLiteral("ip"),
                  {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("NETNS_DEVICE"),
                   QStringLiteral(TEST_BIN_DIR "/onvif_device_runner"), QStringLiteral("--address"),
                   QStringLiteral("127.0.1.12"), QStringLiteral("--port"), QStringLiteral("8080"),
                   QStringLiteral("--mac"), QStringLiteral("00:1A:2B:3C:4D:5E"), QStringLiteral("--mac-scope"),
                   QStringLiteral("001a2b3c4d5e"), QStringLiteral("--stream-uri"),
                   QStringLiteral("rtsp://127.0.1.12:8554/")});
    QByteArray out;
    QDeadlineTimer deadline(10000);
    while (!out.contains("LISTENING") && !deadline.hasExpired() && m_onvif.state() != QProcess::NotRunning) {
        m_onvif.waitForReadyRead(50);
        out += m_onvif.readAllStandardOutput();
    }
    if (!out.contains("LISTENING"))
        *error = QStringLiteral("onvif_device_runner did not start");
    return out.contains("LISTENING");
}

bool tst_SearchProgram::storeDefaultLogin(QString *error)
{
    // Enciphered under the stored-password key of the program's home, as the program keeps it.
    CStoredPasswordSecret key;
    if (!CStoredPasswordSecret::ForFolder(
            m_driver->homePath(QStringLiteral("config/" RURIDURE_ORGANIZATION "/Ruridure")), &key, error))
        return false;
    QSettings settings(m_driver->settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Devices/DefaultLoginID"), QStringLiteral("admin"));
    settings.setValue(QStringLiteral("Devices/DefaultLoginPassword"), EncryptStrBySEED(QStringLiteral("secret"), key));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void tst_SearchProgram::assignFrom(qint64 pid, const QString &first)
{
    const QString dialog = windowOfSize(pid, QSize(378, 375), 15000);
    QVERIFY2(!dialog.isEmpty(), "no IP dialog for several devices");
    const QRect at = m_driver->xwininfo(dialog);
    const auto fill = [&](int y, const QString &text) {
        m_driver->click(at.x() + 195, at.y() + y);
        m_driver->clearField();
        m_driver->typeText(text);
    };
    fill(204, first);
    fill(251, QStringLiteral("255.255.255.0"));
    fill(298, QStringLiteral("127.0.1.1"));
    m_driver->shot(QStringLiteral("assign"));
    m_driver->click(at.x() + 137, at.y() + 349);
}

void tst_SearchProgram::openRowMenu(qint64 pid, const QRect &window)
{
    // A press that came before the rows took the pointer opens nothing: it is pressed again.
    const QStringList before = m_driver->windowsOf(pid);
    QString menu;
    for (int attempt = 0; attempt < 4 && menu.isEmpty(); ++attempt) {
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(window.x() + 400),
                           QString::number(window.y() + 169), QStringLiteral("click"), QStringLiteral("3")});
        menu = m_driver->waitForNewWindowOf(pid, before, 5000);
    }
    QVERIFY2(!menu.isEmpty(), "no menu on the rows");
}

QList<QByteArray> tst_SearchProgram::datagrams(const QByteArray &code, int count, int ms)
{
    // Discovery requests keep arriving beside the ones looked for.
    QList<QByteArray> found;
    QByteArray message;
    QString source;
    QDeadlineTimer deadline(ms);
    while (found.size() < count && !deadline.hasExpired()
           && m_peer.datagram(&message, &source, int(qMax<qint64>(1, deadline.remainingTime())))) {
        if (message.left(4) == code)
            found << message;
    }
    return found;
}

int tst_SearchProgram::shownRows(const QRect &window, int wanted)
{
    int rows = -1;
    QDeadlineTimer deadline(20000);
    while (rows != wanted && !deadline.hasExpired()) {
        QThread::msleep(500);
        const QImage picture = m_driver->shot(QStringLiteral("search")).copy(window);
        rows = 0;
        while (rowShown(picture, rows))
            ++rows;
    }
    return rows;
}

bool tst_SearchProgram::hasRed(const QImage &area)
{
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QColor colour = area.pixelColor(x, y);
            if (colour.red() > 150 && colour.green() < 110 && colour.blue() < 110)
                return true;
        }
    }
    return false;
}

QString tst_SearchProgram::windowOfSize(qint64 pid, const QSize &size, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        for (const QString &window : m_driver->windowsOf(pid)) {
            if (m_driver->xwininfo(window).size() == size)
                return window;
        }
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return QString();
}

bool tst_SearchProgram::rowShown(const QImage &window, int row)
{
    // The first row's middle is 169 px below the window's top, the rows 34 px apart; empty rows
    // show only the grid lines between them.
    const int middle = 169 + 34 * row;
    if (middle + 4 >= window.height() - 60)
        return false;
    for (int y = middle - 4; y <= middle + 4; ++y) {
        for (int x = 16; x <= 36; ++x) {
            if (qGray(window.pixel(x, y)) > 150)
                return true;
        }
    }
    return false;
}

void tst_SearchProgram::searchRegisterAndSave()
{
    QProcess program;
    QString failure;
    const WindowGeometry main
        = m_driver->startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QString setup = m_driver->openSetup(main);
    QVERIFY2(!setup.isEmpty(), "no Setup window");
    const QRect frame = m_driver->xwininfo(setup);
    // "Device Search" heads the page's device buttons, right of the free space after the search
    // box: the first pixel there unlike the free space is its left edge (118 pixels wide).
    // The window is mapped before the page is painted: looked at again until the strip shows.
    int left = 0;
    int right = 0;
    for (int attempt = 0; attempt < 20 && left >= right; ++attempt) {
        if (attempt > 0)
            QThread::msleep(250);
        const QImage page = m_driver->shot(QStringLiteral("setup")).copy(frame);
        const QColor space = page.pixelColor(700, 128);
        right = page.width() - 20;
        for (left = 700; left < right; ++left) {
            const QColor seen = page.pixelColor(left, 128);
            if (qAbs(seen.red() - space.red()) + qAbs(seen.green() - space.green()) + qAbs(seen.blue() - space.blue())
                > 30)
                break;
        }
    }
    QVERIFY2(left < right, "no button strip");
    QStringList before = m_driver->windowsOf(program.processId());
    m_driver->click(frame.x() + left + 59, frame.y() + 128);
    const QString search = m_driver->waitForNewWindowOf(program.processId(), before, 15000);
    if (search.isEmpty())
        m_driver->shot(QStringLiteral("no search")); // kept with the failure: where the click went
    QVERIFY2(!search.isEmpty(), "no Device Search window");
    const QRect window = m_driver->xwininfo(search);
    QCOMPARE(window.size(), QSize(1258, 636));
    // The rows as the screen shows them: a row with a device has its check box in the first column.
    QCOMPARE(shownRows(window, 3), 3);

    // The range 127.0.1.11 to 127.0.1.13 searched: A and B only.
    m_driver->click(window.x() + 916, window.y() + 74);
    const auto type = [&](int x, const QString &text) {
        m_driver->click(window.x() + x, window.y() + 74);
        m_driver->clearField();
        if (!text.isEmpty())
            m_driver->typeText(text);
    };
    type(999, QStringLiteral("127.0.1.11"));
    type(1150, QStringLiteral("127.0.1.13"));
    m_peer.dropOutput();
    m_driver->click(window.x() + 1239, window.y() + 74);
    QCOMPARE(shownRows(window, 2), 2);
    // Answers keep coming for a while: every device answers each discovery request, C too, and C
    // stays out once its answer has had its time.
    QVERIFY2(!datagrams(QByteArray::fromHex("e8030000"), 1, 20000).isEmpty(), "the search sent no request");
    QCOMPARE(settledValue([&] {
                 const QImage picture = m_driver->shot(QStringLiteral("range")).copy(window);
                 int rows = 0;
                 while (rowShown(picture, rows))
                     ++rows;
                 return rows;
             }),
             2);
    // No range: the three again.
    type(999, QString());
    type(1150, QString());
    m_driver->click(window.x() + 916, window.y() + 74);
    m_driver->click(window.x() + 1239, window.y() + 74);
    QCOMPARE(shownRows(window, 3), 3);

    // Every row checked through the header's box. "Restart" in the rows' menu (Add Device, Assign
    // New IP, Maintenance: Reset, Restart) reaches all three.
    m_driver->click(window.x() + 26, window.y() + 130);
    m_driver->shot(QStringLiteral("checked"));
    m_peer.dropOutput();
    openRowMenu(program.processId(), window);
    // The open menu (and the submenu Right opens) takes the keys in their order.
    for (const char *step : {"Down", "Down", "Down", "Right", "Down", "Return"})
        m_driver->key(QLatin1String(step));
    QCOMPARE(datagrams(QByteArray::fromHex("ee030000"), 3, 15000).size(), 3);

    // "Assign New IP" from 127.0.1.50: one request each, in table order, for .50, .51, .52.
    m_peer.dropOutput();
    openRowMenu(program.processId(), window);
    for (const char *step : {"Down", "Down", "Return"})
        m_driver->key(QLatin1String(step));
    assignFrom(program.processId(), QStringLiteral("127.0.1.50"));
    const QList<QByteArray> requests = datagrams(QByteArray::fromHex("ec030000"), 3, 15000);
    QCOMPARE(requests.size(), 3);
    const char *const macs[] = {"00:11:22:33:44:01", "00:11:22:33:44:03", "00:11:22:33:44:04"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray address = "127.0.1.5" + QByteArray::number(i);
        QCOMPARE(requests.at(i).mid(368, address.size() + 1), address + '\0');
        QCOMPARE(requests.at(i).mid(132, 17), QByteArray(macs[i]));
    }
    // From 127.0.1.254 the three would run past .255: told, and nothing sent.
    m_peer.dropOutput();
    before = m_driver->windowsOf(program.processId());
    openRowMenu(program.processId(), window);
    for (const char *step : {"Down", "Down", "Return"})
        m_driver->key(QLatin1String(step));
    assignFrom(program.processId(), QStringLiteral("127.0.1.254"));
    const QString told = m_driver->waitForNewWindowOf(program.processId(), before, 10000);
    m_driver->shot(QStringLiteral("past 255"));
    QVERIFY2(!told.isEmpty(), "no message for addresses past .255");
    QVERIFY(datagrams(QByteArray::fromHex("ec030000"), 1, 1500).isEmpty());
    QVERIFY2(m_driver->answerBoxOf(told, program.processId(), 2.0 / 3), "the message stayed");
    m_driver->click(window.x() + 1047, window.y() + 618);
    // A and B register with the default login; C refuses it and is offered in the wizard.
    const QString wizard = windowOfSize(program.processId(), QSize(486, 266), 30000);
    QVERIFY2(!wizard.isEmpty(), "no add-device wizard for C");
    const QRect asked = m_driver->xwininfo(wizard);
    const QImage firstLook = m_driver->shot(QStringLiteral("wizard"));
    const auto fill = [&](int y, const QString &text) {
        m_driver->click(asked.x() + 280, asked.y() + y);
        m_driver->clearField();
        m_driver->typeText(text);
    };
    fill(107, QStringLiteral("admin"));
    fill(149, QStringLiteral("wrong"));
    m_driver->click(asked.x() + 245, asked.y() + 240);
    // "Invalid User ID or Password." in red below the fields, where nothing red was before.
    const QRect message(asked.x() + 90, asked.y() + 182, 200, 20);
    QVERIFY(!hasRed(firstLook.copy(message)));
    QTRY_VERIFY2_WITH_TIMEOUT(hasRed(m_driver->shot(QStringLiteral("refused")).copy(message)), "no refusal shown",
                              30000);
    QVERIFY2(m_driver->windowsOf(program.processId()).contains(wizard), "the wizard took a wrong password");
    fill(149, QStringLiteral("other"));
    m_driver->click(asked.x() + 245, asked.y() + 240);
    bool gone = false;
    QDeadlineTimer registering(30000);
    while (!gone && !registering.hasExpired()) {
        QThread::msleep(200);
        gone = !m_driver->windowsOf(program.processId()).contains(wizard);
    }
    m_driver->shot(QStringLiteral("registered"));
    QVERIFY2(gone, "the wizard stayed with the right password");

    // "Onvif Device": the search of that kind finds D; its account is asked for. Cancel registers
    // nothing: a registered row would be skipped, so the prompt coming again shows it. OK with D's
    // account registers it.
    // The kind's drop list is a window of its own, known by its size (three items): other windows may
    // come and go meanwhile. Seen in loaded runs: the first click after the wizard closed opened no
    // list (the box is pressed again then), and a list that opened at the screen's corner instead of
    // below its box and stayed there. An operator clicks the list where it is, so the test does too,
    // once it has stopped moving: "Onvif Device" is the middle of its three items.
    QString kinds;
    for (int attempt = 0; attempt < 3 && kinds.isEmpty(); ++attempt) {
        if (attempt > 0)
            m_driver->shot(QStringLiteral("no kind list"));
        m_driver->click(window.x() + 70, window.y() + 74);
        kinds = windowOfSize(program.processId(), QSize(138, 66), 10000);
    }
    QVERIFY2(!kinds.isEmpty(), "no kind list");
    QRect list = m_driver->xwininfo(kinds);
    QDeadlineTimer moving(10000);
    while (list.y() < window.y() + 74 && !moving.hasExpired()) {
        QThread::msleep(100);
        list = m_driver->xwininfo(kinds);
    }
    if (list.y() < window.y() + 74)
        m_driver->shot(QStringLiteral("kind list away from its box"));
    m_driver->click(list.x() + 40, list.y() + list.height() / 2);
    QCOMPARE(shownRows(window, 1), 1);
    m_driver->click(window.x() + 26, window.y() + 130);
    for (bool accept : {false, true}) {
        m_driver->click(window.x() + 1047, window.y() + 618);
        const QString prompt = windowOfSize(program.processId(), QSize(436, 223), 15000);
        m_driver->shot(accept ? QStringLiteral("prompt again") : QStringLiteral("prompt"));
        QVERIFY2(!prompt.isEmpty(), "no account prompt for the ONVIF device");
        const QRect at = m_driver->xwininfo(prompt);
        if (accept) {
            for (const auto &[y, text] : {std::pair<int, QString>(67, QStringLiteral("admin")),
                                          std::pair<int, QString>(109, QStringLiteral("secret"))}) {
                m_driver->click(at.x() + 254, at.y() + y);
                m_driver->clearField();
                m_driver->typeText(text);
            }
        }
        m_driver->click(at.x() + (accept ? 196 : 343), at.y() + 200);
        bool closed = false;
        QDeadlineTimer closing(30000);
        while (!closed && !closing.hasExpired()) {
            QThread::msleep(200);
            closed = !m_driver->windowsOf(program.processId()).contains(prompt);
        }
        QVERIFY2(closed, "the account prompt stayed");
    }
    m_driver->stillShot(window, QStringLiteral("onvif registered"));

    // Close the search, Save the page.
    m_driver->click(window.x() + 1189, window.y() + 618);
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Device Search$"), 15000)
                 || !m_driver->windowsOf(program.processId()).contains(search),
             "the Device Search window stayed");
    before = m_driver->windowsOf(program.processId());
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString box = m_driver->waitForNewWindowOf(program.processId(), before, 30000);
    m_driver->shot(QStringLiteral("saved"));
    QVERIFY2(!box.isEmpty(), "no Save Complete");
    const QString database = QStringLiteral("configDatabase.db3");
    QCOMPARE(m_driver->sql(database,
                           QStringLiteral("SELECT device_type, model_type FROM tbl_devices WHERE "
                                          "address = '127.0.1.11';")),
             QStringLiteral("DOROZE_CAMERA|KaModel3"));
    QCOMPARE(m_driver->sql(database,
                           QStringLiteral("SELECT device_type, model_type FROM tbl_devices WHERE "
                                          "address = '127.0.1.13' AND parent_device_index = 0;")),
             QStringLiteral("DOROZE_NVR|KdModel"));
    QCOMPARE(m_driver->sql(database,
                           QStringLiteral("SELECT count(*), min(device_name), max(device_name) FROM "
                                          "tbl_devices WHERE parent_device_index = (SELECT device_index FROM "
                                          "tbl_devices WHERE address = '127.0.1.13' AND "
                                          "parent_device_index = 0);")),
             QStringLiteral("32|Cam 01|Cam 32"));
    QCOMPARE(m_driver->sql(database,
                           QStringLiteral("SELECT count(*) FROM tbl_devices WHERE address = '127.0.1.14' "
                                          "AND id = 'admin';")),
             QStringLiteral("1"));
    QCOMPARE(m_driver->sql(database,
                           QStringLiteral("SELECT device_type, model_type, id FROM tbl_devices WHERE "
                                          "address = '127.0.1.12';")),
             QStringLiteral("ONVIF_CAMERA|ONVIF|admin"));
    // C keeps the account the wizard took, enciphered under the program's key.
    CStoredPasswordSecret key;
    QString keyError;
    QVERIFY2(CStoredPasswordSecret::ForFolder(
                 m_driver->homePath(QStringLiteral("config/" RURIDURE_ORGANIZATION "/Ruridure")), &key, &keyError),
             qPrintable(keyError));
    QCOMPARE(
        DecryptStrBySEED(
            m_driver->sql(database, QStringLiteral("SELECT password FROM tbl_devices WHERE address = '127.0.1.14';")),
            key),
        QStringLiteral("other"));
    QVERIFY2(m_driver->answerBoxOf(box, program.processId(), 2.0 / 3), "Save Complete stayed");
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QVERIFY2(m_driver->exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

QTEST_MAIN(tst_SearchProgram)
#include "tst_searchprogram.moc"

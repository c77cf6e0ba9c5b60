// The Decoder section of the real program under Xvfb and openbox. Decoders D1 (four channels, two
// monitor outputs) and D2 (two channels) are SDK devices played by the protocol device in decoder
// mode, D3 sits on a port nobody listens on; all are written with the program's own database
// library. "Channel Reset" on D1's third channel must reach the device as a login and a camera
// registration on a connection of its own; D1's web page opens through the BROWSER the program is
// given (a script that writes the address); D3's row, never connected, offers no menu; with two
// rows selected the menu has no Rename.
#include "RecorderProgramFixture.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTest>

namespace {

constexpr const char *kTestName = "tst_decodertreeprogram";

bool isRegistration(const QJsonObject &r)
{
    return RecorderLog::isRequest(r, 0x20001);
}

} // namespace

class TestDecoderTreeProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void channelResetReachesTheDecoder();
    void loadFileFromTheTileMenu();
    void orderByDragInEditMode();

private:
    bool storeDecoders(QString *error);
    // Right-clicks `row` until its menu opens (a row is enabled once its device connected); the
    // menu's window, or empty after `timeoutMs`.
    QString openMenu(QPoint row, int timeoutMs);
    // Starts the program, adds a decoder panel and unfolds its Decoder section; the section
    // icon's top-left corner, or a null point.
    QPoint startOnDecoderPanel();
    QPoint rowIn(QPoint header, int row) const;

    RecorderProgramFixture m_fixture {QLatin1String(kTestName)};
    int m_deadPort = 0;
    WindowGeometry m_main;
};

void TestDecoderTreeProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    m_deadPort = closed.serverPort();
}

void TestDecoderTreeProgram::cleanup()
{
    m_fixture.cleanup();
}

bool TestDecoderTreeProgram::storeDecoders(QString *error)
{
    ProgramDriver &driver = m_fixture.driver();
    const int port = m_fixture.recorder().port();
    useProgramSettings(driver);
    if (!QDir().mkpath(driver.dataDir())) {
        *error = QStringLiteral("no data folder");
        return false;
    }
    const auto record = [&](PX_DEVICE_TYPE kind, const QString &name, int devicePort) {
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetDeviceType(kind);
        device->SetXDIModelID(ProgramRecorder::kModel);
        device->SetXDIProtocolID(ProgramRecorder::kProtocol);
        device->SetDeviceName(name);
        device->SetAddress(QStringLiteral("127.0.0.1"));
        device->SetHTTPPort(unsigned(devicePort));
        device->SetStreamPort(unsigned(devicePort));
        device->SetSetupPort(unsigned(devicePort));
        device->SetEnableSSL(true);
        device->SetLoginID(QLatin1String(ProgramRecorder::kLoginId));
        device->SetLoginPassword(QLatin1String(ProgramRecorder::kPassword));
        device->SetProtocolType(2);
        device->SetConfigTxt(QStringLiteral("model=sdk\nhttps_mode=HTTP\n"));
        return device;
    };
    Database::QConfigDatabase db;
    if (!openProgramConfig(driver, db, error))
        return false;
    unsigned int sequence = 0;
    struct Decoder
    {
        const char *name;
        int channels;
        int monitors;
        int port;
    };
    for (const Decoder &d :
         {Decoder {"D1", 4, 2, port}, Decoder {"D2", 2, 0, port}, Decoder {"D3", 2, 0, m_deadPort}}) {
        TySpDeviceInfo decoder = record(PX_DEVICE_DOROZE_SDK_DECODER, QLatin1String(d.name), d.port);
        decoder->SetDeviceMaxChannel(unsigned(d.channels));
        decoder->SetSequence(++sequence);
        if (!db.insertTblDevices(decoder)) {
            *error = db.lastError();
            return false;
        }
        for (int i = 0; i < d.channels + d.monitors; ++i) {
            const bool monitor = i >= d.channels;
            TySpDeviceInfo child = record(monitor ? PX_DEVICE_DOROZE_SDK_MONITOR : PX_DEVICE_VAROD_SDK_NVR_CAM,
                                          QStringLiteral("%1-%2").arg(QLatin1String(d.name)).arg(i + 1), d.port);
            child->SetParentDeviceIndex(decoder->GetDeviceIndex());
            child->SetDeviceChannel(monitor ? i - d.channels : i);
            child->SetDeviceMaxChannel(unsigned(monitor ? 4 : d.channels));
            child->SetSequence(monitor ? 100 + unsigned(i) : ++sequence);
            if (!db.insertTblDevices(child)) {
                *error = db.lastError();
                return false;
            }
        }
    }
    TySpDeviceInfo camera = record(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("A"), m_deadPort);
    camera->SetSequence(++sequence);
    if (!db.insertTblDevices(camera)) {
        *error = db.lastError();
        return false;
    }
    return true;
}

QString TestDecoderTreeProgram::openMenu(QPoint row, int timeoutMs)
{
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QStringList before = driver.windowsOf(pid);
        driver.xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                        QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = driver.waitForNewWindowOf(pid, before, 3000);
        if (!menu.isEmpty())
            return menu;
        QThread::msleep(500);
    }
    return QString();
}

QPoint TestDecoderTreeProgram::rowIn(QPoint header, int row) const
{
    const int rowHeight = int(m_fixture.skin()->get_coordinate_size(20));
    const int headerHeight = int(m_fixture.skin()->get_coordinate_size(12));
    return QPoint(header.x() + 40, header.y() + headerHeight / 2 + rowHeight * (row + 1));
}

QPoint TestDecoderTreeProgram::startOnDecoderPanel()
{
    ProgramDriver &driver = m_fixture.driver();
    driver.setLoggingRules(QStringLiteral("ruridure.mainframe.tabs.debug=true"));
    QString failure;
    m_main = m_fixture.startAndLogIn(&failure);
    if (m_main.width <= 0) {
        qWarning("%s", qPrintable(failure));
        return {};
    }
    // The Decoder section shows on a decoder panel: "Add DEC", the tab bar's last entry.
    // Right after the login a loaded program may not have its tab bar under the pointer yet: a
    // right click that brought no menu did nothing, and is given again.
    const qint64 pid = m_fixture.program().processId();
    QString menu;
    for (QDeadlineTimer offered(60000); menu.isEmpty() && !offered.hasExpired();) {
        const QStringList before = driver.windowsOf(pid);
        driver.xdotool({QStringLiteral("mousemove"), QString::number(m_main.x + m_main.width / 2),
                        QString::number(m_main.y + 64), QStringLiteral("sleep"), QStringLiteral("0.2"),
                        QStringLiteral("click"), QStringLiteral("3")});
        menu = driver.waitForNewWindowOf(pid, before, 5000);
    }
    if (menu.isEmpty()) {
        qWarning("no menu on the tab bar");
        return {};
    }
    driver.key(QStringLiteral("Up"));
    driver.key(QStringLiteral("Return"));
    QDeadlineTimer added(15000);
    while (!driver.programLog().contains(QStringLiteral("panel added 17 DEC")) && !added.hasExpired())
        QThread::msleep(200);
    if (!driver.programLog().contains(QStringLiteral("panel added 17 DEC"))) {
        qWarning("no decoder panel added");
        return {};
    }
    // The new panel's side panel is painted after the log line, late on a loaded machine, and
    // its sections move up while it settles: the header is taken where two screenshots in a row
    // show it, not where the first one caught it on its way.
    QList<QPoint> sections;
    for (QDeadlineTimer painted(30000); !painted.hasExpired(); QThread::msleep(300)) {
        const QList<QPoint> seen = m_fixture.screen().sectionIcons(QStringLiteral("sections"), {28u});
        if (!seen.isEmpty() && seen == sections)
            break;
        sections = seen;
    }
    if (sections.isEmpty()) {
        qWarning("no Decoder section header");
        return {};
    }
    // Unfolded once the side panel has changed and rests, not after a fixed pause: the rows are
    // dragged next.
    const QPoint header = sections.first();
    const bool unfolded = m_fixture.screen().toggleSectionAt(
        QPoint(header.x() + 60, header.y() + int(m_fixture.skin()->get_coordinate_size(12)) / 2), m_main);
    driver.shot(QStringLiteral("decoders"));
    if (!unfolded) {
        qWarning("the Decoder section never unfolded");
        return {};
    }
    return header;
}

void TestDecoderTreeProgram::channelResetReachesTheDecoder()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error, false), qPrintable(error));
    QVERIFY2(m_fixture.recorder().restartEmulator({QStringLiteral("--decoder")}, &error), qPrintable(error));
    QVERIFY2(storeDecoders(&error), qPrintable(error));
    ProgramDriver &driver = m_fixture.driver();
    // The desktop browser: a script that writes the address it is given.
    const QString browserLog = driver.homePath(QStringLiteral("browser.log"));
    const QString browser = driver.homePath(QStringLiteral("browser.sh"));
    {
        QFile script(browser);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(browserLog).toUtf8());
    }
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    driver.setEnvironment(QStringLiteral("BROWSER"), browser);
    const QPoint header = startOnDecoderPanel();
    QVERIFY(!header.isNull());
    const auto rowAt = [&](int row) { return rowIn(header, row); };

    // D1's menu, once it connected: Device Connect, Device Disconnect, Channel Reset, Open device
    // web page (plain HTTP on the setup port, though the record asks for SSL), Rename.
    const QString first = openMenu(rowAt(0), 60000);
    QVERIFY2(!first.isEmpty(), "D1 never offered its menu");
    const int oneRowMenu = driver.geometry(first).height;
    QThread::msleep(300);
    for (int i = 0; i < 4; ++i) {
        driver.key(QStringLiteral("Down"));
        QThread::msleep(120);
    }
    driver.key(QStringLiteral("Return"));
    const QString page = QStringLiteral("http://127.0.0.1:%1").arg(m_fixture.recorder().port());
    QDeadlineTimer opened(15000);
    QString pages;
    do {
        QFile log(browserLog);
        if (log.open(QIODevice::ReadOnly))
            pages = QString::fromUtf8(log.readAll()).trimmed();
        if (!pages.isEmpty())
            break;
        QThread::msleep(200);
    } while (!opened.hasExpired());
    QCOMPARE(pages, page);
    driver.xdotool({QStringLiteral("mousemove"), QString::number(rowAt(0).x()), QString::number(rowAt(0).y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    QThread::msleep(600);
    driver.shot(QStringLiteral("d1-open"));

    for (int reset = 1; reset <= 2; ++reset) {
        const QString menu = openMenu(rowAt(3), 30000);
        QVERIFY2(!menu.isEmpty(), "the channel row offered no menu");
        QThread::msleep(300);
        driver.shot(QStringLiteral("menu-%1").arg(reset));
        // Device Connect, Device Disconnect, Channel Reset.
        for (int i = 0; i < 3; ++i) {
            driver.key(QStringLiteral("Down"));
            QThread::msleep(120);
        }
        driver.key(QStringLiteral("Return"));
        DevicePeer &device = m_fixture.recorder().device();
        QVERIFY2(device.waitFor(isRegistration, reset, 20000), "no camera registration reached the decoder");
        const QJsonObject reg = device.select(isRegistration).at(reset - 1);
        const QByteArray payload = RecorderLog::payloadOf(reg);
        QCOMPARE(reg.value("bytes").toInt(), 2812);
        QCOMPARE(RecorderLog::word(payload, 0), uint32_t(reset));
        QCOMPARE(RecorderLog::word(payload, 4), 1u);
        QCOMPARE(RecorderLog::word(payload, 40), 2u);
        QCOMPARE(RecorderLog::word(payload, 48), 2u);
        // On a connection of its own, which opened with the login.
        const int conn = RecorderLog::connOf(reg);
        const QList<QJsonObject> logins = device.select(
            [conn](const QJsonObject &r) { return RecorderLog::connOf(r) == conn && RecorderLog::isRequest(r, 1); });
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().value("bytes").toInt(), 208);
        QCOMPARE(logins.first().value("connect_header_hex").toString(),
                 QStringLiteral("00003fa5") + QString(144, QLatin1Char('0')));
        const QByteArray login = RecorderLog::payloadOf(logins.first());
        QCOMPARE(login.mid(4, 6), QByteArray("admin\0", 6));
        QCOMPARE(login.mid(36, 7), QByteArray("secret\0", 7));
        QVERIFY(device.select(isRegistration).size() == reset);
    }

    // D3 never connects: no menu.
    const int d3Row = 1 + 4 + 1;
    QVERIFY(openMenu(rowAt(d3Row), 4000).isEmpty());

    // Two rows selected: no Rename, a lower menu.
    driver.xdotool({QStringLiteral("mousemove"), QString::number(rowAt(1).x()), QString::number(rowAt(1).y()),
                    QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"),
                    QStringLiteral("keyup"), QStringLiteral("ctrl")});
    QThread::msleep(300);
    const QString twoRows = openMenu(rowAt(1), 10000);
    QVERIFY(!twoRows.isEmpty());
    QVERIFY2(driver.geometry(twoRows).height < oneRowMenu,
             qPrintable(QStringLiteral("%1 against %2").arg(driver.geometry(twoRows).height).arg(oneRowMenu)));
    driver.key(QStringLiteral("Escape"));
    driver.shot(QStringLiteral("end"));
}

// D1 dragged from the section onto the first tile shows its monitors; the tile's "Load File"
// opens the dialog (586 x 560, the SD card listed and marked), USB and two double clicks list
// /usb/, /usb/a/ and /usb/a/b/, and OK on c sends "/usb/a/b/c" in the channel configuration.
void TestDecoderTreeProgram::loadFileFromTheTileMenu()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error, false), qPrintable(error));
    QTemporaryDir storage;
    QVERIFY(QDir(storage.path()).mkpath(QStringLiteral("mmc")));
    QVERIFY(QDir(storage.path()).mkpath(QStringLiteral("usb/a/b")));
    QFile file(storage.filePath(QStringLiteral("usb/a/b/c")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY2(m_fixture.recorder().restartEmulator(
                 {QStringLiteral("--decoder"), QStringLiteral("--storage"), storage.path()}, &error),
             qPrintable(error));
    QVERIFY2(storeDecoders(&error), qPrintable(error));
    ProgramDriver &driver = m_fixture.driver();
    const QPoint header = startOnDecoderPanel();
    QVERIFY(!header.isNull());
    DevicePeer &device = m_fixture.recorder().device();
    const qint64 pid = m_fixture.program().processId();

    // D1 connected (its row has a menu), then dragged onto the first tile.
    const QString menu = openMenu(rowIn(header, 0), 60000);
    QVERIFY2(!menu.isEmpty(), "D1 never offered its menu");
    driver.key(QStringLiteral("Escape"));
    QThread::msleep(300);
    const QRect display = m_fixture.screen().displayArea(m_main);
    const QPoint tile = display.topLeft() + QPoint(80, 80);
    driver.dragAndDrop(rowIn(header, 0), tile);
    QVERIFY2(device.waitFor([](const QJsonObject &r) { return RecorderLog::isRequest(r, 0x1000); }, 1, 30000),
             "no monitor stream was asked for");
    driver.shot(QStringLiteral("monitors"));

    // The tile's menu: Layout Setting, Audio Output, Alarm Output, Load File; its first entry.
    QString dialog;
    QDeadlineTimer shown(30000);
    while (dialog.isEmpty() && !shown.hasExpired()) {
        const QStringList before = driver.windowsOf(pid);
        driver.xdotool({QStringLiteral("mousemove"), QString::number(tile.x()), QString::number(tile.y()),
                        QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("click"), QStringLiteral("3")});
        const QString tileMenu = driver.waitForNewWindowOf(pid, before, 4000);
        if (tileMenu.isEmpty())
            continue;
        QThread::msleep(300);
        for (int i = 0; i < 4; ++i) {
            driver.key(QStringLiteral("Down"));
            QThread::msleep(120);
        }
        driver.key(QStringLiteral("Right"));
        QThread::msleep(300);
        driver.key(QStringLiteral("Return"));
        dialog = driver.waitForNewWindowOf(pid, QStringList(before) << tileMenu, 8000);
        if (dialog.isEmpty())
            driver.key(QStringLiteral("Escape"));
    }
    QVERIFY2(!dialog.isEmpty(), "no Load File dialog");
    QThread::msleep(600);
    const WindowGeometry box = driver.geometry(dialog);
    QCOMPARE(QSize(box.width, box.height), QSize(586, 560));
    const auto listed = [&device](const QString &command) {
        return device.waitFor(
            [command](const QJsonObject &r) {
                return r.value("event").toString() == QLatin1String("listing")
                    && r.value("command").toString() == command;
            },
            1, 15000);
    };
    QVERIFY(listed(QStringLiteral("ls\t/mmc/")));
    const QImage first = driver.shot(QStringLiteral("dialog")).convertToFormat(QImage::Format_RGB32);
    const QRgb marked = first.pixel(box.x + 190, box.y + 43 + 10 + 20);
    QVERIFY2(qAbs(qRed(marked) - 6) <= 8 && qAbs(qGreen(marked) - 65) <= 8 && qAbs(qBlue(marked) - 114) <= 8,
             qPrintable(QColor(marked).name()));

    // USB, then a and b opened by double clicks, c chosen, OK.
    driver.clickInWindow(dialog, QPoint(100, 43 + 10 + 40 + 20));
    QVERIFY(listed(QStringLiteral("ls\t/usb/")));
    const int rowHeight = int(m_fixture.skin()->get_coordinate_size(20));
    const auto treeRow
        = [&](int row) { return QPoint(box.x + 200 + 80, box.y + 43 + 10 + rowHeight * row + rowHeight / 2); };
    const auto doubleClick = [&](QPoint at) {
        driver.xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                        QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    };
    // A row is clicked once the listing has drawn it: under load the answer to a listing comes
    // well after its request, and a click before it meets an empty line. A drawn row has text
    // pixels on the pane's colour (read at the line's far end, past every short name).
    const auto rowDrawn = [&](int row) {
        for (QDeadlineTimer drawn(20000); !drawn.hasExpired(); QThread::msleep(300)) {
            const QImage shot = driver.shot(QStringLiteral("rows")).convertToFormat(QImage::Format_RGB32);
            const int y = treeRow(row).y();
            const QRgb pane = shot.pixel(box.x + 560, y);
            int text = 0;
            for (int dy = -rowHeight / 4; dy <= rowHeight / 4; ++dy) {
                for (int x = box.x + 205; x < box.x + 400; ++x) {
                    const QRgb pixel = shot.pixel(x, y + dy);
                    text += qAbs(qRed(pixel) - qRed(pane)) + qAbs(qGreen(pixel) - qGreen(pane))
                            + qAbs(qBlue(pixel) - qBlue(pane)) > 120;
                }
            }
            if (text >= 6)
                return true;
        }
        return false;
    };
    QVERIFY2(rowDrawn(0), "the USB listing never showed a");
    doubleClick(treeRow(0));
    QVERIFY(listed(QStringLiteral("ls\t/usb/a/")));
    QVERIFY2(rowDrawn(1), "a never showed b");
    doubleClick(treeRow(1));
    QVERIFY(listed(QStringLiteral("ls\t/usb/a/b/")));
    QVERIFY2(rowDrawn(2), "b never showed c");
    driver.click(treeRow(2).x(), treeRow(2).y());
    QThread::msleep(300);
    driver.shot(QStringLiteral("chosen"));
    driver.clickInWindow(dialog, QPoint(586 - 20 - 134 - 8 - 67, 560 - 25));
    const QByteArray path = QByteArray("/usb/a/b/c").toHex();
    QVERIFY2(device.waitFor(
                 [path](const QJsonObject &r) {
                     return r.value("dir").toString() == QLatin1String("in")
                         && r.value("payload_hex").toString().toLatin1().contains(path);
                 },
                 1, 15000),
             "the chosen path never reached the decoder");
}

// In edit mode D1 dropped onto D2 (so D2 comes first): the decoders and their channels are numbered in tree order and
// stored; the monitors, which the tree does not show, keep their numbers.
void TestDecoderTreeProgram::orderByDragInEditMode()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error, false), qPrintable(error));
    QVERIFY2(m_fixture.recorder().restartEmulator({QStringLiteral("--decoder")}, &error), qPrintable(error));
    QVERIFY2(storeDecoders(&error), qPrintable(error));
    ProgramDriver &driver = m_fixture.driver();
    const QPoint header = startOnDecoderPanel();
    QVERIFY(!header.isNull());
    const QPoint edit
        = m_fixture.screen().findButton(126, QRect(m_main.x, m_main.y, m_main.width / 4, 120), QStringLiteral("edit"));
    QVERIFY2(!edit.isNull(), "no edit button");
    driver.click(edit.x(), edit.y());
    // The decoders and their channels (D1-1 .. D3-2), each channel named by its decoder and number: once connected,
    // the program renames the channels after the decoder's own camera titles. D1-5 and D1-6 are D1's monitors.
    const QString order = QStringLiteral(
        "SELECT COALESCE(p.device_name || '-' || (d.device_channel + 1), d.device_name), d.sequence "
        "FROM tbl_devices d LEFT JOIN tbl_devices p ON p.device_index = d.parent_device_index "
        "WHERE d.device_type IN ('PX_DEVICE_DOROZE_SDK_DECODER', 'PX_DEVICE_VAROD_SDK_NVR_CAM') ORDER BY d.sequence");
    const QString monitors = QStringLiteral("SELECT device_name, sequence FROM tbl_devices "
                                            "WHERE device_type = 'PX_DEVICE_DOROZE_SDK_MONITOR' ORDER BY sequence");
    const QString monitorsBefore = driver.sql(Database::QConfigDatabase::kFileName, monitors);
    QCOMPARE(monitorsBefore, QStringLiteral("D1-5|6\nD1-6|7"));
    const QString want = QStringLiteral("D2|1\nD2-1|2\nD2-2|3\nD1|4\nD1-1|5\nD1-2|6\nD1-3|7\nD1-4|8\nD3|9\n"
                                        "D3-1|10\nD3-2|11");
    // D1 dropped onto D2 lands just below it: D2 comes first. Dragged again only while D1 still leads the stored
    // order: another drag of the top row would move D2 back below D1.
    QString now = driver.sql(Database::QConfigDatabase::kFileName, order);
    QVERIFY2(now.startsWith(QLatin1String("D1|1\n")), qPrintable(now));
    // Released only once the program's drag has begun: a loaded program that takes the press and
    // the moves as one would otherwise begin its drag with the release already waiting, and drop
    // on nothing, at every attempt alike.
    for (int attempt = 0; attempt < 4 && now.startsWith(QLatin1String("D1|")); ++attempt) {
        driver.dragAndDrop(rowIn(header, 0), rowIn(header, 1));
        QDeadlineTimer wait(15000);
        while ((now = driver.sql(Database::QConfigDatabase::kFileName, order)).startsWith(QLatin1String("D1|"))
               && !wait.hasExpired())
            QThread::msleep(200);
    }
    driver.shot(QStringLiteral("ordered"));
    QCOMPARE(now, want);
    QCOMPARE(driver.sql(Database::QConfigDatabase::kFileName, monitors), monitorsBefore);
}

QTEST_MAIN(TestDecoderTreeProgram)
#include "tst_decodertreeprogram.moc"

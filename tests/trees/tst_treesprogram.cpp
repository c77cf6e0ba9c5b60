// The device tree in the real program on an X server of its own with openbox. Stored: the gate
// camera (the tests' RTSP server), a camera on a dead port and a recorder with four channels,
// in that display order. After the login the Devices section is unfolded by a click on its
// header; its rows are placed by the tree's metrics (header height, row height). The camera's
// row, dragged onto the display, plays; after a status pass its row shows the camera icon in the
// enabled colour, the dead camera's the disabled one; once connected, its menu opens the
// camera's web page through the BROWSER the program is given, a script that writes the address
// it gets to a file, and its quick view, a window with the moving picture.
// While it plays, a double click plays it again in the first free tile. "Device Disconnect"
// closes its stream and tiles; the camera, still reachable, keeps its enabled row through the
// status passes, and a double click on the disabled camera takes no tile. A
// drag of the recorder onto the camera stores the new order only in edit mode, a restart shows
// it, and a user of permission level 1 cannot drag. Of two whole-screen favourites, one brings
// back its panel window on a double click; they are made the startup one and back, and deleted,
// from their menu. In edit mode a camera dragged onto a group joins it, and a group dragged to
// the Group section's empty area becomes a top-level one, both stored. The group and favourite
// functions share one program, started with the groups and the favourites stored: the second,
// after the first passed, starts with the side panel folded again.
#include "KeptProgram.h"
#include "ProgramCamera.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "Settled.h"
#include "SkinLoader.h"

#include "Database/ConfigDatabase.h"
#include "Device/DeviceGroupInfo.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <memory>

class TestTreesProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void dropPlaysAndMenuOpensTheWebPage();
    void doubleClickPlaysAndDisconnectCloses();
    void deviceOrderDragNeedsEditMode();
    void groupDragsStoreInEditMode();
    void favouriteDefaultAndDelete();

private:
    bool storeOthers(QString *error);
    // The top-left corners of the side panel's tree section icons, top to bottom.
    QList<QPoint> sections(const QString &shotName);
    // Starts the program, logs in and unfolds the Devices section; its icon's corner.
    QPoint startWithDevices(WindowGeometry *main);
    // Unfolds the Devices section of the program's main window; its icon's corner.
    QPoint unfoldDevices(const WindowGeometry &main);
    // The program a function shares with the next one of the same set-up when it passes (empty:
    // a program of its own).
    static QString setUpOf(const QString &function);
    // The groups G1 (holding G2, which holds the gate camera) and two whole-screen favourites
    // stored, the program started and logged in (m_main); or that program kept from the function
    // before. False with the reason.
    bool groupsAndFavouritesProgram(QString *failure);
    // The row (counted from 0) of the one collapsed arrow below the section's header; negative when
    // there is none or more than one.
    int arrowRow(const QPoint &section, const QString &shotName);
    // The screen area of a row of the section (its first 220 px, inside the side panel).
    QRect rowRect(const QPoint &section, int row) const
    {
        return QRect(section.x(), rowCentre(section, row).y() - m_rowHeight / 2, 220, m_rowHeight);
    }
    // Whether the row shows the skin's icon of that id as it is (not greyed, not tinted), or its
    // picture of that mode.
    bool showsIcon(const QImage &shot, const QPoint &section, int row, unsigned short iconId,
                   QIcon::Mode mode = QIcon::Normal) const;
    // The pixels of the row in the skin's define colour of that id (text in that colour).
    int colourPixels(const QImage &shot, const QPoint &section, int row, int colourId) const;
    // Whether a pixel of the row's text is brighter than the skin's define colour of that id on
    // the row's background.
    bool brighterThan(const QImage &shot, const QPoint &section, int row, int colourId) const;
    // Opens the row's menu and takes the entry `downs` arrow presses down; false when no menu came
    // or it did not close on the entry.
    bool menuEntry(QPoint row, int downs);
    // Waits (bounded) until a right click on the row opens its menu, which closes again; whether
    // it did.
    bool waitForMenu(QPoint row, int timeoutMs);
    QPoint rowCentre(const QPoint &section, int row) const
    {
        return QPoint(section.x() + 40, section.y() + m_header / 2 + m_rowHeight * (row + 1));
    }

    ProgramCamera m_camera;
    QString m_cameraProblem;
    std::unique_ptr<ProgramDriver> m_driver;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    int m_header = 0;
    int m_rowHeight = 0;
    QProcess m_program;
    // The set-up of the program a passed function left running for the next (setUpOf), and its
    // main window.
    KeptProgram m_kept;
    WindowGeometry m_main;
};

namespace {

const char *const kGroupsAndFavourites = "groups and favourites";
const char *const kGroupRows = "SELECT device_group_name, parent_device_group_index, sequence, device_list FROM "
                               "tbl_device_groups ORDER BY sequence";
// Where the second favourite's own main panel is captured.
const QRect kDetachedAt(240, 160, 1100, 680);

} // namespace

void TestTreesProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_header = int(m_skin->get_coordinate_size(12));
    m_rowHeight = int(m_skin->get_coordinate_size(20));
    if (!m_camera.startPeers(&m_cameraProblem))
        RURIDURE_SKIP_OR_FAIL(m_cameraProblem);
}

void TestTreesProgram::init()
{
    // The program a passed function of the same set-up left running serves this one too.
    if (m_kept.serves(setUpOf(QLatin1String(QTest::currentTestFunction())), m_program))
        return;
    if (m_driver)
        m_driver->stop(m_program);
    m_kept.forget();
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_treesprogram"));
    // The favourite run's steps with their times, kept with a failed function's screenshots; each
    // line with the clock time, as the test's own account of its waits has it.
    m_driver->setLoggingRules(QStringLiteral("ruridure.config.favorite.debug=true"));
    m_driver->setEnvironment(QStringLiteral("QT_MESSAGE_PATTERN"),
                             QStringLiteral("%{time hh:mm:ss.zzz} %{category}: %{message}"));
    QVERIFY(m_driver->prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
    QString error;
    QVERIFY2(m_camera.store(*m_driver, &error), qPrintable(error));
    QVERIFY2(storeOthers(&error), qPrintable(error));
}

void TestTreesProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    if (!m_kept.staysAfter(setUpOf(QLatin1String(QTest::currentTestFunction()))))
        m_driver->stop(m_program);
}

void TestTreesProgram::cleanupTestCase()
{
    if (m_driver)
        m_driver->stop(m_program);
}

QString TestTreesProgram::setUpOf(const QString &function)
{
    if (function == QLatin1String("groupDragsStoreInEditMode")
        || function == QLatin1String("favouriteDefaultAndDelete"))
        return QLatin1String(kGroupsAndFavourites);
    return QString();
}

bool TestTreesProgram::storeOthers(QString *error)
{
    Database::QConfigDatabase db;
    const QString file = m_driver->dataDir() + QLatin1Char('/') + Database::QConfigDatabase::kFileName;
    if (!db.initLedgerix(file, QStringLiteral("QSQLITE"), {}, {}, {}, {})) {
        *error = db.lastError();
        return false;
    }
    auto device = [](PX_DEVICE_TYPE type, const QString &name, unsigned int sequence) {
        TySpDeviceInfo record(new DEVICE_INFO);
        record->SetDeviceType(type);
        record->SetDeviceName(name);
        record->SetAddress(QStringLiteral("127.0.0.1"));
        record->SetHTTPPort(9); // discard: nothing answers
        record->SetStreamPort(9);
        record->SetSequence(sequence);
        return record;
    };
    TySpDeviceInfo dead = device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("dead camera"), 1);
    TySpDeviceInfo recorder = device(PX_DEVICE_DOROZE_NVR, QStringLiteral("recorder"), 2);
    recorder->SetDeviceMaxChannel(4);
    if (!db.insertTblDevices(dead) || !db.insertTblDevices(recorder)) {
        *error = QStringLiteral("not stored: ") + db.lastError();
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        TySpDeviceInfo channel = device(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("recorder ch%1").arg(i + 1), 3 + i);
        channel->SetParentDeviceIndex(recorder->GetDeviceIndex());
        channel->SetDeviceChannel(i);
        if (!db.insertTblDevices(channel)) {
            *error = QStringLiteral("channel not stored: ") + db.lastError();
            return false;
        }
    }
    return true;
}

QList<QPoint> TestTreesProgram::sections(const QString &shotName)
{
    return ProgramScreen(*m_driver, m_skin).sectionIcons(shotName);
}

void TestTreesProgram::dropPlaysAndMenuOpensTheWebPage()
{
    const QString browserLog = m_driver->homePath(QStringLiteral("browser.txt"));
    const QString browser = m_driver->homePath(QStringLiteral("browser.sh"));
    {
        QFile script(browser);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(browserLog).toUtf8());
    }
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("BROWSER", QFile::encodeName(browser));

    WindowGeometry main;
    const QPoint devices = startWithDevices(&main);
    QVERIFY2(!devices.isNull(), "no device section");

    // The camera is the first row. Dragged onto the display it plays (the tile connects it).
    const QPoint camera = rowCentre(devices, 0);
    ProgramScreen screen(*m_driver, m_skin);
    const QRect display = screen.displayArea(main);
    const int mark = m_camera.rtsp().mark();
    m_driver->drag(camera, display.topLeft() + QPoint(60, 60));
    QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"), QString(), 30000),
             qPrintable(QStringLiteral("no PLAY after the drop:\n")
                        + m_camera.rtsp().requestsSince(mark).join(QLatin1Char('\n'))));
    m_driver->shot(QStringLiteral("played"));

    // A row already enabled when the drag pressed it (on a loaded machine a status pass may come
    // first) is selected by the press, and a selected row shows its icon's selected picture and
    // the selection's text colour. A click on the tree's empty area, three quarters down to the
    // next section's header, clears the selection: the row shows its own look.
    const QList<QPoint> at = sections(QStringLiteral("played sections"));
    QVERIFY2(at.size() >= 2, "no section below Devices");
    const QPoint empty(devices.x() + 40, devices.y() + (at.at(1).y() - devices.y()) * 3 / 4);
    m_driver->click(empty.x(), empty.y());

    // After a status pass the connected camera's row is enabled: its icon cell shows skin icon 6
    // as it is and its text has the enabled colour; the camera on the dead port keeps the
    // disabled colour.
    screen.parkPointer(main);
    QImage shot;
    QDeadlineTimer pass(30000);
    do {
        shot = m_driver->shot(QStringLiteral("status pass")).convertToFormat(QImage::Format_RGB32);
        if (showsIcon(shot, devices, 0, 6) && colourPixels(shot, devices, 0, 8) > 0)
            break;
        QThread::msleep(500);
    } while (!pass.hasExpired());
    QVERIFY2(!showsIcon(shot, devices, 0, 6, QIcon::Selected), "the connected camera's row is still selected");
    QVERIFY2(showsIcon(shot, devices, 0, 6), "the connected camera's row does not show icon 6");
    QVERIFY2(colourPixels(shot, devices, 0, 8) > 0, "the connected camera's row is not in the enabled colour");
    // The dead camera's text is dimmer than a connected one's but readable (define colour 7): no
    // brighter than that colour, and nowhere in the enabled colour.
    QVERIFY2(colourPixels(shot, devices, 1, 8) == 0 && !brighterThan(shot, devices, 1, 7),
             "the camera on the dead port is not in the disabled colour");

    // Connected, the row is enabled after the status poller's pass and has its menu: connect,
    // disconnect, web page (arrow keys skip the separator).
    bool opened = false;
    for (int attempt = 0; attempt < 8 && !opened; ++attempt) {
        if (menuEntry(camera, 3)) {
            QDeadlineTimer wait(4000);
            while (!wait.hasExpired() && !QFileInfo::exists(browserLog))
                QThread::msleep(100);
        }
        opened = QFileInfo::exists(browserLog);
        if (!opened)
            m_driver->key(QStringLiteral("Escape"));
    }
    m_driver->shot(QStringLiteral("web page"));
    QVERIFY2(opened, "the web page was not opened");
    QFile log(browserLog);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()).trimmed(),
             QStringLiteral("http://127.0.0.1:%1").arg(m_camera.httpPort()));

    // "QuickView", the last entry, opens a window of its own with the moving picture.
    QString quick;
    for (int attempt = 0; attempt < 5 && quick.isEmpty(); ++attempt) {
        const QStringList before = m_driver->windowsOf(m_program.processId());
        if (menuEntry(camera, 5))
            quick = m_driver->waitForNewWindowOf(m_program.processId(), before, 6000);
        if (quick.isEmpty())
            m_driver->key(QStringLiteral("Escape"));
    }
    QVERIFY2(!quick.isEmpty(), "no quick view window");
    const WindowGeometry view = m_driver->geometry(quick);
    QVERIFY2(view.width > 100 && view.height > 100, "the quick view window has no size");
    ProgramScreen(*m_driver, m_skin).parkPointer(main);
    QVERIFY2(m_driver->videoMoves(view.rect().adjusted(10, 40, -10, -40), QStringLiteral("quick view")),
             "the quick view does not move");
    QVERIFY2(m_driver->windowsOf(m_program.processId()).contains(quick), "the quick view window went away");
}

QPoint TestTreesProgram::startWithDevices(WindowGeometry *main)
{
    QString failure;
    *main = m_driver->startAndLogIn(m_program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    if (main->width <= 0) {
        qWarning("%s", qPrintable(failure));
        return QPoint();
    }
    return unfoldDevices(*main);
}

QPoint TestTreesProgram::unfoldDevices(const WindowGeometry &main)
{
    const QList<QPoint> at = sections(QStringLiteral("start"));
    if (at.isEmpty())
        return QPoint();
    ProgramScreen(*m_driver, m_skin).toggleSection(at.first(), m_header, main);
    return at.first();
}

bool TestTreesProgram::menuEntry(QPoint row, int downs)
{
    const QStringList before = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                       QStringLiteral("click"), QStringLiteral("3")});
    // A disabled row has no menu: the caller tries again.
    const QString menu = m_driver->waitForNewWindowOf(m_program.processId(), before, 5000);
    if (menu.isEmpty())
        return false;
    // The open menu takes the keys in their order, and closes on the entry taken.
    for (int i = 0; i < downs; ++i)
        m_driver->key(QStringLiteral("Down"));
    m_driver->key(QStringLiteral("Return"));
    QDeadlineTimer closing(10000);
    while (m_driver->windowsOf(m_program.processId()).contains(menu)) {
        if (closing.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

bool TestTreesProgram::waitForMenu(QPoint row, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    int refused = 0;
    do {
        const QStringList before = m_driver->windowsOf(m_program.processId());
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                           QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = m_driver->waitForNewWindowOf(m_program.processId(), before, 2500);
        if (!menu.isEmpty()) {
            QDeadlineTimer closing(10000);
            do {
                m_driver->key(QStringLiteral("Escape"));
                QThread::msleep(300);
            } while (m_driver->windowsOf(m_program.processId()).contains(menu) && !closing.hasExpired());
            qInfo("the row's menu came after %d right clicks without one", refused);
            return true;
        }
        ++refused;
        QThread::msleep(500);
    } while (!deadline.hasExpired());
    return false;
}

// The camera's row is enabled once its session is connected (a status pass finds it so); a
// tile's drop connects it. A double click then plays it again in the first free tile. "Device
// Disconnect" closes the stream and the tiles; the session is down, and the next status pass
// disables the row: a double click on it, as on the camera on the dead port, takes no tile.
void TestTreesProgram::doubleClickPlaysAndDisconnectCloses()
{
    WindowGeometry main;
    const QPoint devices = startWithDevices(&main);
    QVERIFY2(!devices.isNull(), "no device section");
    const QPoint camera = rowCentre(devices, 0);
    const QPoint dead = rowCentre(devices, 1);
    ProgramScreen screen(*m_driver, m_skin);
    const QRect display = screen.displayArea(main);
    const ProgramScreen::GridLines lines = screen.gridLines(main, QStringLiteral("grid"));
    QVERIFY2(!lines.vertical.isEmpty(), "a layout of one column");
    const int right = lines.vertical.first();
    const int bottom = lines.horizontal.isEmpty() ? display.height() : lines.horizontal.first();
    const QRect first(display.left() + 8, display.top() + 8, right - 16, bottom - 16);
    const int next = lines.vertical.size() > 1 ? lines.vertical.at(1) : display.width();
    const QRect second(display.left() + right + 8, display.top() + 8, next - right - 16, bottom - 16);
    const auto requests
        = [this](int mark) { return m_camera.rtsp().linesSince(mark, QString()).join(QLatin1Char('\n')); };
    const auto doubleClick = [this](QPoint at) {
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                           QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    };

    int mark = m_camera.rtsp().mark();
    m_driver->drag(camera, first.center());
    QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"), QString(), 30000),
             qPrintable(QStringLiteral("no PLAY after the drop:\n") + requests(mark)));
    screen.parkPointer(main);
    QVERIFY2(m_driver->videoMoves(first, QStringLiteral("dropped")), "the dropped camera does not move");

    // Only an enabled row has a menu: once it has, the row is enabled and stays so while the
    // camera plays.
    QVERIFY2(waitForMenu(camera, 60000), "the playing camera's row is not enabled");
    doubleClick(camera);
    screen.parkPointer(main);
    QVERIFY2(m_driver->videoMoves(second, QStringLiteral("second tile")), "the double click played no tile");

    // "Device Disconnect", the second entry, closes the stream (the camera plug-in closes the
    // connection, it sends no TEARDOWN) and the tiles.
    mark = m_camera.rtsp().mark();
    bool closed = false;
    for (int attempt = 0; attempt < 8 && !closed; ++attempt) {
        closed = menuEntry(camera, 2) && m_camera.rtsp().waitForLine(mark, QStringLiteral("CLOSED"), QString(), 4000);
        if (!closed)
            m_driver->key(QStringLiteral("Escape"));
    }
    m_driver->shot(QStringLiteral("disconnected"));
    QVERIFY2(closed, qPrintable(QStringLiteral("the stream stays after Device Disconnect:\n") + requests(mark)));
    screen.parkPointer(main);
    QVERIFY2(!m_driver->videoMoves(first, QStringLiteral("closed")), "the first tile still plays");
    QVERIFY2(!m_driver->videoMoves(second, QStringLiteral("closed second")), "the second tile still plays");

    // Off every tile the camera is still there (its RTSP server answers): the status passes that
    // follow keep its row enabled, with its menu.
    QDeadlineTimer passes(15000);
    while (!passes.hasExpired()) {
        QVERIFY2(waitForMenu(camera, 10000), "the camera off its tiles lost its enabled row");
        QThread::msleep(1000);
    }

    // The camera on the dead port, disabled, takes no tile.
    for (const QPoint &row : {dead}) {
        screen.parkPointer(main);
        const QImage before = m_driver->shot(QStringLiteral("before")).copy(first);
        mark = m_camera.rtsp().mark();
        doubleClick(row);
        // A taken tile shows its caption at once and its connecting state within a few seconds.
        QDeadlineTimer quiet(4000);
        while (!quiet.hasExpired()) {
            screen.parkPointer(main);
            QVERIFY2(m_driver->shot(QStringLiteral("after")).copy(first) == before, "a disabled row took a tile");
            QThread::msleep(400);
        }
        // Nothing but the checker's OPTIONS of the reachable camera.
        QCOMPARE(m_camera.rtsp()
                     .linesSince(mark, QStringLiteral("REQUEST"))
                     .filter(QRegularExpression(QStringLiteral("^REQUEST (?!OPTIONS)"))),
                 QStringList());
    }
}

// The recorder's row dragged onto the camera's: outside edit mode the configuration database
// stays byte for byte as it was; with the side panel's edit button down the order is stored.
void TestTreesProgram::deviceOrderDragNeedsEditMode()
{
    WindowGeometry main;
    const QPoint devices = startWithDevices(&main);
    QVERIFY2(!devices.isNull(), "no device section");
    const QPoint camera = rowCentre(devices, 0);
    const QPoint recorder = rowCentre(devices, 2);
    const QString file = m_driver->dataDir() + QLatin1Char('/') + Database::QConfigDatabase::kFileName;
    const auto bytes = [&file]() {
        QFile db(file);
        return db.open(QIODevice::ReadOnly) ? db.readAll() : QByteArray();
    };
    const QString order = QStringLiteral("SELECT device_name, sequence FROM tbl_devices ORDER BY sequence");
    const QString stored = m_driver->sql(Database::QConfigDatabase::kFileName, order);
    const QByteArray before = bytes();
    QVERIFY(!before.isEmpty());

    QCOMPARE(arrowRow(devices, QStringLiteral("stored order")), 2);
    m_driver->drag(recorder, camera);
    QDeadlineTimer quiet(3000);
    while (!quiet.hasExpired()) {
        QVERIFY2(bytes() == before, "a drag outside edit mode wrote the database");
        QThread::msleep(300);
    }

    ProgramScreen screen(*m_driver, m_skin);
    const QPoint edit = screen.findButton(126, QRect(main.x, main.y, main.width / 4, 120), QStringLiteral("edit"));
    QVERIFY2(!edit.isNull(), "no edit button");
    m_driver->click(edit.x(), edit.y());
    const QString want = QStringLiteral("gate camera|1\nrecorder|2\nrecorder ch1|3\nrecorder ch2|4\n"
                                        "recorder ch3|5\nrecorder ch4|6\ndead camera|7");
    QString now;
    for (int attempt = 0; attempt < 4 && now != want; ++attempt) {
        m_driver->drag(recorder, camera);
        QDeadlineTimer wait(5000);
        while (!wait.hasExpired() && (now = m_driver->sql(Database::QConfigDatabase::kFileName, order)) != want)
            QThread::msleep(200);
    }
    m_driver->shot(QStringLiteral("ordered"));
    QVERIFY2(now == want,
             qPrintable(QStringLiteral("stored before:\n%1\nafter the edit-mode drag:\n%2").arg(stored, now)));

    // The order survives a restart: the recorder, the only row with an arrow, is the second row.
    m_driver->stop(m_program);
    const QPoint again = startWithDevices(&main);
    QVERIFY2(!again.isNull(), "no device section after the restart");
    QCOMPARE(arrowRow(again, QStringLiteral("restarted")), 1);
    m_driver->stop(m_program);

    // A user of permission level 1 who may use every device: even in edit mode the drag changes
    // nothing.
    QCOMPARE(m_driver->sql(Database::QConfigDatabase::kFileName,
                           QStringLiteral("INSERT INTO tbl_users (id, password, user_name, user_group_index, "
                                          "permission_level, authority, allow_device, allow_favorite, "
                                          "allow_device_group, unique_key) SELECT 'keeper', password, 'keeper', 0, "
                                          "1, authority, (SELECT group_concat(device_index) FROM tbl_devices), '', "
                                          "'', 'keeper-key' FROM tbl_users WHERE id='chief'")),
             QString());
    QString failure;
    main = m_driver->startAndLogIn(m_program, QStringLiteral("keeper"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QList<QPoint> at = sections(QStringLiteral("keeper"));
    QVERIFY2(!at.isEmpty(), "no device section for the level-1 user");
    ProgramScreen(*m_driver, m_skin).toggleSection(at.first(), m_header, main);
    QCOMPARE(arrowRow(at.first(), QStringLiteral("keeper rows")), 1);
    const QPoint keeperEdit
        = screen.findButton(126, QRect(main.x, main.y, main.width / 4, 120), QStringLiteral("keeper edit"));
    QVERIFY2(!keeperEdit.isNull(), "no edit button");
    m_driver->click(keeperEdit.x(), keeperEdit.y());
    const QByteArray stored2 = bytes();
    m_driver->drag(rowCentre(at.first(), 1), rowCentre(at.first(), 2) + QPoint(0, m_rowHeight / 2 - 2));
    m_driver->drag(rowCentre(at.first(), 2), rowCentre(at.first(), 0));
    QDeadlineTimer still(4000);
    while (!still.hasExpired()) {
        QVERIFY2(bytes() == stored2, "a level-1 user's drag wrote the database");
        QThread::msleep(300);
    }
    QCOMPARE(m_driver->sql(Database::QConfigDatabase::kFileName, order), want);
}

// G1 holds G2, G2 the gate camera. In edit mode the dead camera dragged from the Devices section
// onto G1 joins it at its end; G2 dragged to the Group section's empty area becomes a top-level
// group, the groups numbered in pre-order. Outside edit mode the same drag stores nothing.
void TestTreesProgram::groupDragsStoreInEditMode()
{
    const QString config = Database::QConfigDatabase::kFileName;
    QString failure;
    QVERIFY2(groupsAndFavouritesProgram(&failure), qPrintable(failure));
    const QString gate = m_driver->sql(config,
                                       QStringLiteral("SELECT device_index FROM tbl_devices WHERE "
                                                      "device_name='gate camera'"));
    const QString dead = m_driver->sql(config,
                                       QStringLiteral("SELECT device_index FROM tbl_devices WHERE "
                                                      "device_name='dead camera'"));
    QVERIFY(!gate.isEmpty() && !dead.isEmpty());
    const QString groups = QString::fromLatin1(kGroupRows);
    const QString g1Index = m_driver->sql(config,
                                          QStringLiteral("SELECT device_group_index FROM tbl_device_groups WHERE "
                                                         "device_group_name='G1'"));

    const WindowGeometry main = m_main;
    const QPoint devices = unfoldDevices(main);
    QVERIFY2(!devices.isNull(), "no device section");
    QList<QPoint> at = sections(QStringLiteral("devices open"));
    QVERIFY2(at.size() >= 2, "no group section");
    ProgramScreen(*m_driver, m_skin).toggleSection(at.at(1), m_header, main);
    at = sections(QStringLiteral("groups open"));
    QVERIFY2(at.size() >= 2, "no group section");
    const QPoint groupSection = at.at(1);
    // G1 selected, "*" opens it and every group below it: G1, G2, the gate camera.
    const QPoint g1Row = rowCentre(groupSection, 0);
    m_driver->click(g1Row.x(), g1Row.y());
    const QRect panel(main.x, groupSection.y(), main.width / 5, main.y + main.height - groupSection.y());
    const QImage selected = m_driver->stillShot(panel, QStringLiteral("g1 selected")).copy(panel);
    m_driver->key(QStringLiteral("asterisk"));
    m_driver->changedShot(panel, selected, QStringLiteral("groups unfolded"));
    const QPoint deadRow = rowCentre(at.at(0), 1);

    // Outside edit mode the drag changes nothing.
    m_driver->drag(deadRow, g1Row);
    QCOMPARE(settledValue([&] { return m_driver->sql(config, groups); }),
             QStringLiteral("G1|0|1|\nG2|%1|2|%2").arg(g1Index, gate));

    ProgramScreen screen(*m_driver, m_skin);
    const QPoint edit = screen.findButton(126, QRect(main.x, main.y, main.width / 4, 120), QStringLiteral("edit"));
    QVERIFY2(!edit.isNull(), "no edit button");
    m_driver->click(edit.x(), edit.y());
    const QString joined = QStringLiteral("G1|0|1|%1\nG2|%2|2|%3").arg(dead, g1Index, gate);
    QString now;
    for (int attempt = 0; attempt < 4 && now != joined; ++attempt) {
        m_driver->drag(deadRow, g1Row);
        QDeadlineTimer wait(5000);
        while (!wait.hasExpired() && (now = m_driver->sql(config, groups)) != joined)
            QThread::msleep(200);
    }
    m_driver->shot(QStringLiteral("joined"));
    QCOMPARE(now, joined);

    // G2 (the second row) to the empty area below the rows: a top-level group after G1.
    const QString apart = QStringLiteral("G1|0|1|%1\nG2|0|2|%2").arg(dead, gate);
    // Three quarters down to the next section's header: the tree's empty area.
    QVERIFY(at.size() >= 3);
    const QPoint empty(groupSection.x() + 40, groupSection.y() + (at.at(2).y() - groupSection.y()) * 3 / 4);
    // On its name: the indented row's arrow lies where the first level's icon is.
    const QPoint g2Row = rowCentre(groupSection, 1) + QPoint(50, 0);
    for (int attempt = 0; attempt < 4 && now != apart; ++attempt) {
        // Selected alone first: a drag takes the selected rows.
        m_driver->click(g2Row.x(), g2Row.y());
        m_driver->drag(g2Row, empty);
        QDeadlineTimer wait(5000);
        while (!wait.hasExpired() && (now = m_driver->sql(config, groups)) != apart)
            QThread::msleep(200);
    }
    m_driver->shot(QStringLiteral("apart"));
    QCOMPARE(now, apart);

    // The side panel folded again (Group, then Devices) for the next function of this program.
    ProgramScreen(*m_driver, m_skin).toggleSection(groupSection, m_header, main);
    ProgramScreen(*m_driver, m_skin).toggleSection(at.at(0), m_header, main);
}

bool TestTreesProgram::groupsAndFavouritesProgram(QString *failure)
{
    if (m_kept.holds(QLatin1String(kGroupsAndFavourites)))
        return true;
    const QString config = Database::QConfigDatabase::kFileName;
    const QString gate = m_driver->sql(config,
                                       QStringLiteral("SELECT device_index FROM tbl_devices WHERE "
                                                      "device_name='gate camera'"));
    if (gate.isEmpty()) {
        *failure = QStringLiteral("no gate camera stored");
        return false;
    }
    {
        Database::QConfigDatabase db;
        if (!db.initLedgerix(m_driver->dataDir() + QLatin1Char('/') + config, QStringLiteral("QSQLITE"), {}, {}, {},
                             {})) {
            *failure = db.lastError();
            return false;
        }
        TySpDeviceGroupInfo g1(new _DEVICE_GROUP_INFO);
        g1->strName = QStringLiteral("G1");
        g1->nSequence = 1;
        TySpDeviceGroupInfo g2(new _DEVICE_GROUP_INFO);
        g2->strName = QStringLiteral("G2");
        g2->nSequence = 2;
        if (!db.insertTblDeviceGroups(g1)) {
            *failure = QStringLiteral("G1 not stored: ") + db.lastError();
            return false;
        }
        g2->nParentIndex = g1->nIndex;
        g2->strDeviceList = gate;
        if (!db.insertTblDeviceGroups(g2)) {
            *failure = QStringLiteral("G2 not stored: ") + db.lastError();
            return false;
        }
    }
    const QString g1Index = m_driver->sql(config,
                                          QStringLiteral("SELECT device_group_index FROM tbl_device_groups WHERE "
                                                         "device_group_name='G1'"));
    const QString stored = m_driver->sql(config, QString::fromLatin1(kGroupRows));
    if (stored != QStringLiteral("G1|0|1|\nG2|%1|2|%2").arg(g1Index, gate)) {
        *failure = QStringLiteral("the groups read back as \"%1\"").arg(stored);
        return false;
    }

    // Two whole-screen favourites; the second also has a main panel of its own, a window at
    // kDetachedAt.
    const QString detachedPanel
        = QStringLiteral("  <Panel index=\"1\" SelectTabId=\"1\" Rect=\"%1,%2,%3,%4\" IsFullScreen=\"0\" "
                         "IsMaximized=\"0\" IsMinimized=\"0\" IsShowSideMenu=\"1\" IsOpenDevice=\"0\" "
                         "IsOpenGroup=\"0\" IsOpenFavorite=\"0\" IsOpenEvent=\"0\" IsOpenMap=\"0\">\n"
                         "   <Tab id=\"1\" ViewLayout=\"10001\" page=\"0\" EventSpotChannels=\"\" "
                         "nSelectChannel=\"0\" oldViewLayout=\"10001\" bDblClicked=\"0\">\n   </Tab>\n  </Panel>\n")
              .arg(kDetachedAt.x())
              .arg(kDetachedAt.y())
              .arg(kDetachedAt.width())
              .arg(kDetachedAt.height());
    for (int i = 1; i <= 2; ++i) {
        const QString file = m_driver->homePath(QStringLiteral("favourite%1.xml").arg(i));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *failure = QStringLiteral("cannot write ") + file;
            return false;
        }
        out.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<PXFavorite>\n"
                                 " <Favorite loginID=\"chief\" loginPW=\"\" name=\"screen%1\" default=\"0\" "
                                 "type=\"All\">\n  <Panel index=\"0\" SelectTabId=\"0\" Rect=\"0,0,1920,1080\" "
                                 "IsFullScreen=\"0\" IsMaximized=\"1\" IsMinimized=\"0\" IsShowSideMenu=\"1\" "
                                 "IsOpenDevice=\"0\" IsOpenGroup=\"0\" IsOpenFavorite=\"1\" IsOpenEvent=\"0\" "
                                 "IsOpenMap=\"0\">\n   <Tab id=\"0\" ViewLayout=\"4\" page=\"0\" "
                                 "EventSpotChannels=\"\" nSelectChannel=\"0\" oldViewLayout=\"4\" "
                                 "bDblClicked=\"0\">\n   </Tab>\n  </Panel>\n%2 </Favorite>\n</PXFavorite>\n")
                      .arg(i)
                      .arg(i == 2 ? detachedPanel : QString())
                      .toUtf8());
        out.close();
        const QString answer = m_driver->sql(config,
                                             QStringLiteral("INSERT INTO tbl_favorites (favorite_name, favorite_xml, "
                                                            "unique_key, sequence) VALUES ('screen%1', "
                                                            "CAST(readfile('%2') AS TEXT), 'screen-key-%1', %1)")
                                                 .arg(i)
                                                 .arg(file));
        if (!answer.isEmpty()) {
            *failure = QStringLiteral("favourite %1 not stored: %2").arg(i).arg(answer);
            return false;
        }
    }
    m_main = m_driver->startAndLogIn(m_program, QStringLiteral("chief"), QStringLiteral("Gate-42"), failure);
    if (m_main.width <= 0)
        return false;
    m_kept.keep(QLatin1String(kGroupsAndFavourites));
    return true;
}

bool TestTreesProgram::showsIcon(const QImage &shot, const QPoint &section, int row, unsigned short iconId,
                                 QIcon::Mode mode) const
{
    const GUI_SKIN::IconImages *images = m_skin->get_icon_image(iconId);
    if (!images || !images->icon || images->icon->availableSizes().isEmpty())
        return false;
    const QImage icon = images->icon->pixmap(images->icon->availableSizes().first(), mode)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    // A few pixels of slack around the row: the icon is centred in a cell as high as itself.
    return !findImage(shot, icon, rowRect(section, row).adjusted(0, -4, 0, 4)).isEmpty();
}

bool TestTreesProgram::brighterThan(const QImage &shot, const QPoint &section, int row, int colourId) const
{
    const QColor *defined = m_skin->get_define_color(colourId);
    const QRect area = rowRect(section, row).intersected(shot.rect());
    if (!defined || area.isEmpty())
        return true;
    const QColor back(shot.pixel(area.right() - 2, area.center().y()));
    const qreal alpha = defined->alphaF();
    const int limit = qRound(qGray(defined->rgb()) * alpha + qGray(back.rgb()) * (1 - alpha)) + 6;
    // The text, right of the icon cell.
    const QRect text(area.left() + 60, area.top(), area.width() - 60, area.height());
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            if (qGray(shot.pixel(x, y)) > limit)
                return true;
        }
    }
    return false;
}

int TestTreesProgram::colourPixels(const QImage &shot, const QPoint &section, int row, int colourId) const
{
    const QColor *defined = m_skin->get_define_color(colourId);
    if (!defined)
        return 0;
    const QRect area = rowRect(section, row).intersected(shot.rect());
    // A translucent colour (the disabled text's) lies on the row's background, taken at its end.
    const QColor back(shot.pixel(area.right() - 2, area.center().y()));
    const qreal alpha = defined->alphaF();
    const QColor colour(qRound(defined->red() * alpha + back.red() * (1 - alpha)),
                        qRound(defined->green() * alpha + back.green() * (1 - alpha)),
                        qRound(defined->blue() * alpha + back.blue() * (1 - alpha)));
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb got = shot.pixel(x, y);
            count += qAbs(qRed(got) - colour.red()) <= 6 && qAbs(qGreen(got) - colour.green()) <= 6
                    && qAbs(qBlue(got) - colour.blue()) <= 6
                ? 1
                : 0;
        }
    }
    return count;
}

int TestTreesProgram::arrowRow(const QPoint &section, const QString &shotName)
{
    const QImage shot = m_driver->shot(shotName).convertToFormat(QImage::Format_RGB32);
    const QRect rows(section.x(), section.y() + m_header / 2 + m_rowHeight / 2, 300, m_rowHeight * 8);
    GUI_SKIN::ButtonImages *images = m_skin->get_button_image(37);
    QList<int> found;
    for (QPixmap *pixmap : {images ? images->normal : nullptr, images ? images->selected : nullptr}) {
        if (!pixmap)
            continue;
        for (const QPoint &place : findImage(shot, pixmap->toImage().convertToFormat(QImage::Format_ARGB32), rows)) {
            const int centre = place.y() + pixmap->height() / 2;
            const int row = (centre - section.y() - m_header / 2 + m_rowHeight / 2) / m_rowHeight - 1;
            if (!found.contains(row))
                found << row;
        }
    }
    return found.size() == 1 ? found.first() : -1 - found.size();
}

// Two whole-screen favourites in the Favorite section: "Default Execution Setting" marks only
// the chosen one's stored text default, a second time none; "Delete" removes it.
void TestTreesProgram::favouriteDefaultAndDelete()
{
    const QString config = Database::QConfigDatabase::kFileName;
    const QRect detachedAt = kDetachedAt;
    QString failure;
    QVERIFY2(groupsAndFavouritesProgram(&failure), qPrintable(failure));
    const WindowGeometry main = m_main;
    QList<QPoint> at = sections(QStringLiteral("start"));
    QVERIFY2(at.size() >= 4, "no favourite section");
    ProgramScreen(*m_driver, m_skin).toggleSection(at.at(3), m_header, main);
    at = sections(QStringLiteral("unfolded"));
    QVERIFY2(at.size() >= 4, "no favourite section");
    const QPoint first = rowCentre(at.at(3), 0);

    // A double click on the second, a whole-screen favourite, brings back its panel window where it
    // was captured (as the X server has it) and logs the favourite's run (activity kind 24).
    // One tool run a look, however many windows the program has.
    const auto detached = [&]() {
        QList<QRect> windows;
        for (const QRect &rect : m_driver->windowRectsOf(m_program.processId())) {
            if (rect != main.rect() && rect.width() >= 600 && rect.height() >= 400 && !windows.contains(rect))
                windows << rect;
        }
        return windows;
    };
    const QString runs = QStringLiteral("SELECT count(*) FROM tlb_log WHERE category=1 AND log=24 AND "
                                        "user='chief' AND etc='screen2'");
    QCOMPARE(detached(), QList<QRect>());
    const QPoint second = rowCentre(at.at(3), 1);
    const QString clicked = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(second.x()), QString::number(second.y()),
                       QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    // The run builds a main panel window of its own, a start-up of sorts: on a cold two-core
    // machine still building the rest it took longer than 30 s. Waited for as long as a start-up,
    // by the clock: QTRY counts only its pauses, so looks that cost much stretched its wait far
    // past its bound. (Not for the double click's releases: the run hides the main window, and
    // the second release may then reach no window of the program.) A failure says where the time
    // went: the looks' own cost, and the program's steps from its log, kept with the screenshots.
    QElapsedTimer waited;
    waited.start();
    qint64 looking = 0;
    int looks = 0;
    QList<QRect> seen;
    while (seen != QList<QRect> {detachedAt} && waited.elapsed() < ProgramDriver::kStartTimeoutMs) {
        if (looks > 0)
            QThread::msleep(100);
        QElapsedTimer look;
        look.start();
        seen = detached();
        looking += look.elapsed();
        ++looks;
    }
    const QString came = QStringLiteral("%1 s after the double click at %2 (%3 looks took %4 s)")
                             .arg(waited.elapsed() / 1000.0)
                             .arg(clicked)
                             .arg(looks)
                             .arg(looking / 1000.0);
    if (seen != QList<QRect> {detachedAt}) {
        QStringList windows;
        for (const QRect &rect : qAsConst(seen))
            windows << QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        const QStringList steps
            = m_driver->programLog().split(QLatin1Char('\n')).filter(QStringLiteral("favorite run"));
        const QString message = QStringLiteral("no panel window at the captured place %1; its large windows besides "
                                               "the main one: %2; the run's steps:\n%3")
                                    .arg(came, windows.join(QStringLiteral("; ")), steps.join(QLatin1Char('\n')));
        QFAIL(qPrintable(message));
    }
    qInfo("the panel window came %s", qPrintable(came));
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->sql(QStringLiteral("activeLogDatabase.db3"), runs), QStringLiteral("1"), 20000);
    m_driver->shot(QStringLiteral("favourite run"));

    const QString marked
        = QStringLiteral("SELECT favorite_name FROM tbl_favorites WHERE favorite_xml LIKE '%default=\"1\"%'");
    // The row's menu: Execution, Rename, Save, the startup setting, Delete. Each pass of a menu
    // entry toggles, so one that was taken must not be taken again: the menu is tried again only
    // while it did not take the entry, and a taken entry's row is waited for, however late a
    // loaded machine stores it.
    const auto chooseUntil = [&](int downs, const QString &query, const QString &want) {
        bool taken = false;
        for (int attempt = 0; attempt < 5 && !taken; ++attempt) {
            taken = menuEntry(first, downs);
            if (!taken)
                m_driver->key(QStringLiteral("Escape"));
        }
        QString now;
        QDeadlineTimer wait(20000);
        while (taken && (now = m_driver->sql(config, query)) != want && !wait.hasExpired())
            QThread::msleep(200);
        return now;
    };
    QCOMPARE(chooseUntil(4, marked, QStringLiteral("screen1")), QStringLiteral("screen1"));
    QVERIFY2(menuEntry(first, 4), "the favourite's menu did not take the entry");
    QDeadlineTimer wait(20000);
    QString now;
    while (!wait.hasExpired() && !(now = m_driver->sql(config, marked)).isEmpty())
        QThread::msleep(200);
    QCOMPARE(now, QString());

    const QString names = QStringLiteral("SELECT favorite_name FROM tbl_favorites ORDER BY sequence");
    QCOMPARE(chooseUntil(5, names, QStringLiteral("screen2")), QStringLiteral("screen2"));
    m_driver->shot(QStringLiteral("deleted"));
}

QTEST_MAIN(TestTreesProgram)
#include "tst_treesprogram.moc"

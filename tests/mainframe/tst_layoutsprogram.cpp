// The side panel, the layout picker, pages and custom layouts in the program itself, on an X server
// of its own with openbox: driven with xdotool, seen with import (the skin's own images found in the
// screenshots), the stored layouts read with sqlite3 and xmllint, a stored camera served by the
// tests' RTSP server, whose log shows what the program asks of it; and the wall an idle logout
// leaves behind the login dialog.
#include "Config/PreferenceFile.h"
#include "Shell/AppCommon.h"
#include "skin/SkinEntry.h"

#include "KeptProgram.h"
#include "ProgramCamera.h"
#include "ProgramScreen.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The program with its standard error appended to a file, to read what it logged.
class LoggedProgram : public QProcess
{
public:
    explicit LoggedProgram(const QString &logFile)
        : m_logFile(QFile::encodeName(logFile))
    { }

protected:
    void setupChildProcess() override
    {
        const int fd = ::open(m_logFile.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
    }

private:
    QByteArray m_logFile;
};


const char *const kSections[] = {"Devices", "Group", "Map", "Favorite", "Event"};

// The picker's grid buttons in its bottom row, from its left: 2x2, 3x3, 4x4.
constexpr int kPicker2x2X = 54;
constexpr int kPicker3x3X = 90;
constexpr int kPicker4x4X = 126;

// What a tile shows of the camera. Its two streams carry one test picture of colour bars: the
// main one (H.264) is drawn at video levels, its bars reaching full brightness (255 in a colour);
// the second (JPEG) with its levels as they are, no colour above about 240.
const QString kMainStream = QStringLiteral("main stream");
const QString kSecondStream = QStringLiteral("second stream");
const QString kNoPicture = QStringLiteral("no picture");

} // namespace

class TestLayoutsProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void sidePanelSectionsFoldAndMove();
    void unreadableStoredLayoutIsSkipped();
    void pickerShowsNineTiles();
    void pickedLayoutChoosesTheStream();
    void pagesCountWrapAndShowTheCameraAgain();
    void idleLogoutClosesTheWall();

private:
    // The top-left corners of the side panel's section icons found in a new screenshot, by section
    // (a null point for a section not shown).
    QVector<QPoint> sections(const QString &shotName);
    // Logs out from the title bar's system menu and in again.
    void logOutAndIn(const WindowGeometry &main);
    void verifyFolded(const QVector<QPoint> &at, const QRect &side);
    void exitProgram(QProcess &program, const WindowGeometry &main);
    // A first start that makes the databases, ended at the login dialog.
    void makeDatabases();
    void parkPointer(const WindowGeometry &main) { m_screen->parkPointer(main); }
    // The camera stored, the program started and logged in, the camera dragged from the side
    // panel's device list onto tile 1 of the 4x4 display and played. With `idleLogoutMinutes`
    // the user's preferences log out after that many minutes without a pointer move.
    // The program with the camera playing on tile 1; with no idle logout, the running one that a
    // passed function of that set-up left (kCameraOnTileOne), as it left it.
    void startWithCameraOnTileOne(int idleLogoutMinutes = 0);
    // The set-up a function shares its program with (empty: a program of its own).
    static QString setUpOf(const QString &function);
    // The CLOSED lines of the RTSP server's log since `mark`.
    int closedSince(int mark) { return m_camera.rtsp().linesSince(mark, QStringLiteral("CLOSED")).size(); }
    // Picks a layout with the picker's button at `x` of its bottom row; the tiles then seen.
    int pickLayout(int x, const QString &shotName);
    // The top of tile 1 in a new screenshot, clear of its caption and of the display's edges.
    QRect firstTile(const QString &shotName);
    QString pictureIn(const QRect &area, const QString &shotName);
    // Waits (bounded) for tile 1 to show `what`; what it showed last.
    QString waitForPicture(const QString &what, const QString &shotName);
    // The requests since `mark` that open, play, pause or close a stream (not the keep-alives).
    QStringList streamRequestsSince(int mark);
    // The drawn text of the navigator's current page (`count` false) or page count, cut to its
    // pixels, from a new screenshot.
    QImage pageField(bool count, const QString &shotName);
    // Presses the navigator's next (or previous) button and waits (bounded) until the current
    // page shown is no longer `before`; the one then shown.
    QImage stepPage(bool next, const QImage &before, const QString &shotName);

    // A new one, with a home of its own, for each test function.
    std::unique_ptr<ProgramDriver> m_driver;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    std::unique_ptr<ProgramScreen> m_screen;
    ProgramCamera m_camera;
    QString m_cameraProblem; // why its servers did not start
    QProcess m_program;
    WindowGeometry m_main;
    QRect m_navigator;
    int m_played = 0; // the server log's mark once the camera plays
    KeptProgram m_kept;
};

void TestLayoutsProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xmllint"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    m_skin = GetSkinLibrary(QStringLiteral(TEST_BIN_DIR "/libRezeziveD2.so"), GUI_SKIN::CSkinEntry::THEME_COLOR_0,
                            GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(m_skin);
    if (!m_camera.startPeers(&m_cameraProblem) && TestRequire::underCi())
        QFAIL(qPrintable(m_cameraProblem));
}

void TestLayoutsProgram::init()
{
    // The program a passed function of the same set-up left running serves this one too.
    if (m_kept.serves(setUpOf(QLatin1String(QTest::currentTestFunction())), m_program))
        return;
    if (m_driver)
        m_driver->stop(m_program);
    m_kept.forget();
    m_screen.reset();
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_layoutsprogram"));
    m_screen = std::make_unique<ProgramScreen>(*m_driver, m_skin);
    QVERIFY(m_driver->prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
}

void TestLayoutsProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    if (!m_kept.staysAfter(setUpOf(QLatin1String(QTest::currentTestFunction()))))
        m_driver->stop(m_program);
}

void TestLayoutsProgram::cleanupTestCase()
{
    if (m_driver)
        m_driver->stop(m_program);
}

QString TestLayoutsProgram::setUpOf(const QString &function)
{
    // Each starts where the one before left the wall (3x3 after the stream choice, page 1): what
    // they check is the wall, not a start or an exit of their own; the last one exits.
    if (function == QLatin1String("pickedLayoutChoosesTheStream")
        || function == QLatin1String("pagesCountWrapAndShowTheCameraAgain"))
        return QStringLiteral("camera on tile 1");
    return QString();
}

QVector<QPoint> TestLayoutsProgram::sections(const QString &shotName)
{
    const QImage shot = m_driver->shot(shotName).convertToFormat(QImage::Format_RGB32);
    // The trees' sections (devices, groups, maps, favourites) and the event list, each by its icon.
    QList<QPoint> trees, events;
    for (unsigned int icon : {26u, 25u, 27u, 24u, 23u}) {
        GUI_SKIN::ButtonImages *images = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(icon));
        // The normal image, or the selected one under the pointer.
        for (QPixmap *pixmap : {images ? images->normal : nullptr, images ? images->selected : nullptr}) {
            QList<QPoint> &list = icon != 23 ? trees : events;
            const QList<QPoint> places = pixmap
                ? findImage(shot, pixmap->toImage().convertToFormat(QImage::Format_ARGB32), shot.rect())
                : QList<QPoint>();
            for (const QPoint &place : places) {
                if (!list.contains(place))
                    list.append(place);
            }
        }
    }
    std::sort(trees.begin(), trees.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    QVector<QPoint> found(trees.begin(), trees.end());
    // The live panel's bar has a button with the event list's icon.
    for (const QPoint &event : qAsConst(events)) {
        if (!found.isEmpty() && event.x() == found.first().x() && event.y() > found.last().y())
            found.append(event);
    }
    return found;
}

// Four tree sections (devices, groups, maps, favourites) and the event list below them, each header
// right below the one before at one x: none is unfolded. The live panel has no decoder section.
void TestLayoutsProgram::verifyFolded(const QVector<QPoint> &at, const QRect &side)
{
    QString places;
    for (const QPoint &point : at)
        places += QStringLiteral(" %1,%2").arg(point.x()).arg(point.y());
    QVERIFY2(at.size() == 5, qPrintable(QStringLiteral("section icons at") + places));
    const int header = int(m_skin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(12)));
    for (int i = 0; i < at.size(); ++i) {
        QVERIFY2(side.contains(at.at(i)), kSections[i]);
        if (i > 0) {
            QCOMPARE(at.at(i).x(), at.at(0).x());
            const int step = at.at(i).y() - at.at(i - 1).y();
            QVERIFY2(step >= header && step <= header + 2,
                     qPrintable(QStringLiteral("%1 %2 px below %3").arg(kSections[i]).arg(step).arg(kSections[i - 1])));
        }
    }
}

void TestLayoutsProgram::sidePanelSectionsFoldAndMove()
{
    QProcess program;
    QString failure;
    WindowGeometry main
        = m_driver->startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QRect left(main.x, main.y, main.width / 4, main.height);
    const QRect right(main.x + main.width * 3 / 4, main.y, main.width / 4, main.height);

    // Devices, Group, Map, Favorite, Event in this order on the left, all folded; the live panel
    // has no use for the decoder section.
    parkPointer(main);
    QVector<QPoint> at = sections(QStringLiteral("start"));
    verifyFolded(at, left);
    if (QTest::currentTestFailed())
        return;

    // Devices and Map unfolded by clicks on their headers.
    const int header = int(m_skin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(12)));
    m_driver->click(at.at(0).x() + 60, at.at(0).y() + header / 2);
    parkPointer(main);
    at = sections(QStringLiteral("devices-open"));
    QVERIFY(at.size() == 5 && at.at(1).y() - at.at(0).y() > 2 * header);
    m_driver->click(at.at(2).x() + 60, at.at(2).y() + header / 2);
    parkPointer(main);
    at = sections(QStringLiteral("map-open"));
    QVERIFY(at.size() == 5 && at.at(3).y() - at.at(2).y() > 2 * header);

    // A logout folds them; they stay folded for the next login.
    logOutAndIn(main);
    if (QTest::currentTestFailed())
        return;
    parkPointer(main);
    verifyFolded(sections(QStringLiteral("logged-in-again")), left);
    exitProgram(program, main);

    // The preference in the user's preferences file puts the side panel on the right.
    const QString preference = m_driver->dataDir() + QStringLiteral("/Preference.xml");
    QCOMPARE(m_driver->xpath(QStringLiteral("Preference.xml"), QStringLiteral("/PREFERENCE/USER/side_panel_pos")),
             QStringLiteral("0"));
    QFile file(preference);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    text.replace("<side_panel_pos>0</side_panel_pos>", "<side_panel_pos>1</side_panel_pos>");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    file.close();
    QCOMPARE(m_driver->xpath(QStringLiteral("Preference.xml"), QStringLiteral("/PREFERENCE/USER/side_panel_pos")),
             QStringLiteral("1"));

    QProcess again;
    main = m_driver->startAndLogIn(again, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    parkPointer(main);
    verifyFolded(sections(QStringLiteral("right")), right);
    exitProgram(again, main);
}

void TestLayoutsProgram::logOutAndIn(const WindowGeometry &main)
{
    QString failure;
    QVERIFY2(m_driver->logOutAndIn(main, QStringLiteral("chief"), QStringLiteral("Gate-42"), QStringLiteral("chief"),
                                   QStringLiteral("Gate-42"), &failure),
             qPrintable(failure));
}

void TestLayoutsProgram::makeDatabases()
{
    QProcess first;
    QVERIFY(m_driver->start(first));
    QVERIFY2(!m_driver->waitForWindow(QStringLiteral("^Login$"), ProgramDriver::kStartTimeoutMs).isEmpty(),
             "no login dialog");
    m_driver->stop(first);
    QVERIFY(m_driver->waitForNoWindow(QStringLiteral("^Login$"), 20000));
    QCOMPARE(m_driver->sql(QStringLiteral("configDatabase.db3"),
                           QStringLiteral("SELECT count(*) FROM tbl_layouts WHERE view_layout < 10000")),
             QStringLiteral("0"));
}

void TestLayoutsProgram::exitProgram(QProcess &program, const WindowGeometry &main)
{
    QString failure;
    QVERIFY2(m_driver->exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

// A stored layout whose XML does not read is left out and logged at start; the program starts and
// ends as usual, and the row, like the readable one beside it, stays as it was.
void TestLayoutsProgram::unreadableStoredLayoutIsSkipped()
{
    makeDatabases();
    const QString database = QStringLiteral("configDatabase.db3");
    const QString readable = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Layout Name = \"Kept\" ViewLayout = \"1\" NumberOfView = \"2\" "
        "RowCount = \"1\" ColCount = \"2\"><View Index = \"0\" Rect = \"0, 0, 1, 1\"/><View Index = \"1\" Rect = "
        "\"1, 0, 1, 1\"/></Layout>");
    const QString unreadable = QStringLiteral("<Layout Name = \"Broken\" ViewLayout = \"2\" NumberOfView");
    QCOMPARE(m_driver->sql(database,
                           QStringLiteral("INSERT INTO tbl_layouts (view_layout, layout_name, layout_xml, unique_key) "
                                          "VALUES (1, 'Kept', '%1', 'kept-key'), (2, 'Broken', '%2', 'broken-key')")
                               .arg(readable, unreadable)),
             QString());
    const QString rows = QStringLiteral("SELECT layout_index || '|' || view_layout || '|' || layout_name || '|' || "
                                        "unique_key || '|' || layout_xml FROM tbl_layouts ORDER BY layout_index");
    const QString before = m_driver->sql(database, rows);
    const QString brokenIndex
        = m_driver->sql(database, QStringLiteral("SELECT layout_index FROM tbl_layouts WHERE layout_name='Broken'"));
    QVERIFY(!brokenIndex.isEmpty());

    const QString log = m_driver->homePath(QStringLiteral("stderr.log"));
    LoggedProgram program(log);
    QString failure;
    const WindowGeometry main
        = m_driver->startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(file.readAll());
    QVERIFY2(logged.contains(QStringLiteral("stored layout %1 is skipped").arg(brokenIndex)), qPrintable(logged));
    // The readable row beside it is not.
    QCOMPARE(logged.count(QStringLiteral("is skipped: its layout XML does not read")), 1);
    exitProgram(program, main);
    QCOMPARE(m_driver->sql(database, rows), before);
}

// The picker opened from the bottom bar over the 4x4 display and 3x3 chosen in it: nine tiles.
void TestLayoutsProgram::pickerShowsNineTiles()
{
    QProcess program;
    QString failure;
    const WindowGeometry main
        = m_driver->startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QCOMPARE(m_screen->tiles(main, QStringLiteral("start")), 16);
    const QString picker = m_screen->openPicker(program, main);
    QVERIFY2(!picker.isEmpty(), "no layout picker seen");
    const WindowGeometry at = m_driver->geometry(picker);
    // All of it on the screen, over the display's bottom-right corner.
    const QRect placed = m_driver->xwininfo(picker);
    QVERIFY2(main.rect().contains(placed),
             qPrintable(QStringLiteral("the picker at %1,%2 %3x%4")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height())));
    // 3x3 is the second button of its bottom row.
    m_driver->clickInWindow(picker, QPoint(90, at.height - 22));
    QCOMPARE(m_screen->tiles(main, QStringLiteral("3x3")), 9);
    exitProgram(program, main);
}

void TestLayoutsProgram::startWithCameraOnTileOne(int idleLogoutMinutes)
{
    const QString setUp = setUpOf(QLatin1String(QTest::currentTestFunction()));
    if (idleLogoutMinutes == 0 && m_kept.holds(setUp))
        return;
    QString failure;
    QVERIFY2(m_camera.store(*m_driver, &failure), qPrintable(failure));
    if (idleLogoutMinutes > 0) {
        _PREFERENCE_DATA preferences = CPreferenceFile::Defaults();
        // Inside the test's home, not the test process's own folders.
        preferences.snapshot_path = preferences.video_path = preferences.record_path
            = m_driver->homePath(QStringLiteral("home"));
        preferences.auto_lockLogout_enable = true;
        preferences.auto_lockLogout = AUTO_LOGOUT;
        preferences.auto_lockLogout_time = idleLogoutMinutes;
        QVERIFY(CPreferenceFile::Write(m_driver->dataDir(), preferences));
        // An idle minute in twelve checks of 2.5 s each: longer than the steps before the pointer
        // rests take on a loaded machine, which move it only now and then.
        m_driver->setIdleCheckPeriod(2500);
    }
    m_main = m_driver->startAndLogIn(m_program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(m_main.width > 0, qPrintable(failure));
    parkPointer(m_main);
    const QVector<QPoint> at = sections(QStringLiteral("start"));
    QVERIFY2(!at.isEmpty(), "no device section");
    // The device section unfolded: the camera is its first row, right below its header.
    const int header = int(m_skin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(12)));
    m_driver->click(at.at(0).x() + 60, at.at(0).y() + header / 2);
    parkPointer(m_main);
    const ProgramScreen::GridLines lines = m_screen->gridLines(m_main, QStringLiteral("4x4"));
    QCOMPARE(lines.tiles(), 16);
    const QRect display = m_screen->displayArea(m_main);
    const int mark = m_camera.rtsp().mark();
    m_driver->drag(QPoint(at.at(0).x() + 40, at.at(0).y() + header / 2 + 22),
                   display.topLeft() + QPoint(lines.vertical.first() / 2, lines.horizontal.first() / 2));
    // The camera plug-in plays both of the camera's streams from the start and passes on the
    // frames of the one asked for.
    for (const char *path : {ProgramCamera::kSecondPath, ProgramCamera::kMainPath}) {
        QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"), QLatin1String(path), 30000),
                 qPrintable(QStringLiteral("the dropped camera's %1 was not played").arg(QLatin1String(path))));
    }
    m_played = m_camera.rtsp().mark();
    if (idleLogoutMinutes == 0)
        m_kept.keep(setUp);
}

int TestLayoutsProgram::pickLayout(int x, const QString &shotName)
{
    const QString picker = m_screen->openPicker(m_program, m_main);
    if (picker.isEmpty())
        return 0;
    m_driver->clickInWindow(picker, QPoint(x, m_driver->geometry(picker).height - 22));
    return m_screen->tiles(m_main, shotName);
}

QRect TestLayoutsProgram::firstTile(const QString &shotName)
{
    const ProgramScreen::GridLines lines = m_screen->gridLines(m_main, shotName);
    if (lines.vertical.isEmpty() || lines.horizontal.isEmpty())
        return QRect();
    // The upper half: the test picture's colour bars, above its time stamp.
    const QRect display = m_screen->displayArea(m_main);
    return QRect(display.left(), display.top() + 15, lines.vertical.first() - 10, lines.horizontal.first() / 2 - 15);
}

QString TestLayoutsProgram::pictureIn(const QRect &area, const QString &shotName)
{
    const QImage shot = m_driver->shot(shotName).convertToFormat(QImage::Format_RGB32);
    int full = 0, bright = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            const int top = qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
            full += top >= 250 ? 1 : 0;
            bright += top >= 215 && top <= 245 ? 1 : 0;
        }
    }
    const int pixels = area.width() * area.height();
    if (pixels > 0 && full > pixels / 2)
        return kMainStream;
    if (pixels > 0 && bright > pixels / 2 && full < pixels / 20)
        return kSecondStream;
    return kNoPicture;
}

QString TestLayoutsProgram::waitForPicture(const QString &what, const QString &shotName)
{
    const QRect tile = firstTile(shotName + QStringLiteral("-grid"));
    QString seen;
    // A new stream is passed on from its next key frame.
    QDeadlineTimer deadline(10000);
    do {
        seen = pictureIn(tile, shotName);
        if (seen == what)
            break;
        QThread::msleep(300);
    } while (!deadline.hasExpired());
    return seen;
}

QStringList TestLayoutsProgram::streamRequestsSince(int mark)
{
    QStringList requests = m_camera.rtsp().requestsSince(mark);
    requests.erase(
        std::remove_if(requests.begin(), requests.end(),
                       [](const QString &line) { return line.startsWith(QLatin1String("REQUEST OPTIONS ")); }),
        requests.end());
    return requests;
}

QImage TestLayoutsProgram::pageField(bool count, const QString &shotName)
{
    const QImage shot = m_driver->shot(shotName).convertToFormat(QImage::Format_RGB32);
    // Between the buttons: the current page, the "/" in the middle, the page count.
    const QRect frame = m_navigator.adjusted(28, 0, -28, 0);
    const int middle = frame.center().x();
    const QRect field = count ? QRect(QPoint(middle + 6, frame.top()), frame.bottomRight())
                              : QRect(frame.topLeft(), QPoint(middle - 6, frame.bottom()));
    const QRgb ground = shot.pixel(frame.left() + 2, frame.top() + 2);
    QRect ink;
    for (int y = field.top(); y <= field.bottom(); ++y) {
        for (int x = field.left(); x <= field.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                    + qAbs(qBlue(pixel) - qBlue(ground))
                > 30)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.isEmpty() ? QImage() : shot.copy(ink);
}

QImage TestLayoutsProgram::stepPage(bool next, const QImage &before, const QString &shotName)
{
    const QPoint button = next ? QPoint(m_navigator.right() - 13, m_navigator.center().y())
                               : QPoint(m_navigator.left() + 14, m_navigator.center().y());
    m_driver->click(button.x(), button.y());
    parkPointer(m_main);
    QImage shown;
    QDeadlineTimer deadline(5000);
    do {
        shown = pageField(false, shotName);
        if (shown != before)
            break;
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return shown;
}

// The tile count picked reaches the camera's session: one camera on tile 1 gets its second stream
// on 16 and 9 tiles and its main stream on 4. Its two RTSP sessions play from the drop on; a
// layout changes which one the program shows, with no new request to the camera.
void TestLayoutsProgram::pickedLayoutChoosesTheStream()
{
    if (!m_cameraProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_cameraProblem);
    startWithCameraOnTileOne();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(waitForPicture(kSecondStream, QStringLiteral("4x4-picture")), kSecondStream);
    struct Case
    {
        const char *name;
        int pickerX;
        int tiles;
        QString stream;
    };
    const Case cases[] = {{"2x2", kPicker2x2X, 4, kMainStream}, {"3x3", kPicker3x3X, 9, kSecondStream}};
    for (const Case &layout : cases) {
        const QString name = QLatin1String(layout.name);
        QVERIFY2(pickLayout(layout.pickerX, name) == layout.tiles, qPrintable(name));
        QVERIFY2(waitForPicture(layout.stream, name + QStringLiteral("-picture")) == layout.stream,
                 qPrintable(QStringLiteral("%1: tile 1 does not show the %2").arg(name, layout.stream)));
    }
    QVERIFY2(m_driver->videoMoves(firstTile(QStringLiteral("grid")), QStringLiteral("moving")),
             "no moving video on tile 1");
    QCOMPARE(streamRequestsSince(m_played), QStringList());
    // The program stays for the paging at 3x3 (the set-up's next function), which exits it.
}

// The navigator at 3x3 counts the 64 tiles' 8 pages; Next steps through them and wraps to the
// first; the camera's tile leaves with page 1 and comes back with it, its stream kept running.
void TestLayoutsProgram::pagesCountWrapAndShowTheCameraAgain()
{
    if (!m_cameraProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_cameraProblem);
    startWithCameraOnTileOne();
    if (QTest::currentTestFailed())
        return;
    m_navigator = m_screen->pageNavigator(m_main);
    QVERIFY2(!m_navigator.isEmpty(), "no page navigator in the bottom bar");
    QCOMPARE(pickLayout(kPicker3x3X, QStringLiteral("3x3")), 9);
    const QRect tile = firstTile(QStringLiteral("3x3-grid"));
    QCOMPARE(waitForPicture(kSecondStream, QStringLiteral("page-1")), kSecondStream);

    // Page 2 shows tiles 10 to 18: no camera there; back on page 1 it plays on tile 1 again.
    const QImage first = pageField(false, QStringLiteral("page-1"));
    QVERIFY(!first.isNull());
    const QImage second = stepPage(true, first, QStringLiteral("page-2"));
    QVERIFY2(second != first, "Next did not step the page");
    QCOMPARE(waitForPicture(kNoPicture, QStringLiteral("page-2")), kNoPicture);
    QCOMPARE(stepPage(false, second, QStringLiteral("page-1-again")), first);
    QCOMPARE(waitForPicture(kSecondStream, QStringLiteral("page-1-again")), kSecondStream);
    QVERIFY2(m_driver->videoMoves(tile, QStringLiteral("page-1-moving")),
             "no moving video on tile 1 after paging back");
    QCOMPARE(streamRequestsSince(m_played), QStringList());

    // Each layout's page count read as the user reads it: the count shows what the current page
    // shows on the last page, every Next up to it shows a new page, the one after it page 1.
    struct Case
    {
        const char *name;
        int pickerX;
        int pages;
    };
    const Case cases[] = {{"3x3", kPicker3x3X, 8}, {"2x2", kPicker2x2X, 16}, {"4x4", kPicker4x4X, 4}};
    QList<QImage> counts;
    for (const Case &layout : cases) {
        const QString name = QLatin1String(layout.name);
        if (name != QLatin1String("3x3"))
            QVERIFY2(pickLayout(layout.pickerX, name) == 64 / layout.pages, qPrintable(name));
        const QImage count = pageField(true, name + QStringLiteral("-count"));
        QVERIFY2(!count.isNull() && !counts.contains(count),
                 qPrintable(name + QStringLiteral(": no count of its own")));
        counts << count;
        QList<QImage> pages {pageField(false, name + QStringLiteral("-page-1"))};
        QVERIFY2(pages.first() == first, qPrintable(name + QStringLiteral(" does not start on page 1")));
        for (int press = 1; press <= layout.pages; ++press) {
            const QImage shown = stepPage(true, pages.last(), QStringLiteral("%1-next-%2").arg(name).arg(press));
            if (press < layout.pages) {
                QVERIFY2(!pages.contains(shown),
                         qPrintable(QStringLiteral("%1: Next %2 shows no new page").arg(name).arg(press)));
                pages << shown;
            } else {
                QVERIFY2(shown == first,
                         qPrintable(QStringLiteral("%1: Next on the last page does not wrap").arg(name)));
            }
        }
        QVERIFY2(pages.last() == count, qPrintable(name + QStringLiteral(": the last page is not the count")));
        QVERIFY2(pageField(true, name + QStringLiteral("-count-after")) == count, qPrintable(name));
    }
    QString failure;
    QVERIFY2(m_driver->exitFromTitleBar(m_program, m_main, &failure), qPrintable(failure));
}

// The user's preferences log out after a minute without a pointer move. With the camera playing
// on tile 1 the pointer rests: the idle logout closes every stream of the wall, so the RTSP
// server sees both of the camera's connections end and no tile draws a picture behind the login
// dialog.
void TestLayoutsProgram::idleLogoutClosesTheWall()
{
    if (!m_cameraProblem.isEmpty())
        QSKIP(qPrintable(m_cameraProblem));
    startWithCameraOnTileOne(1);
    if (QTest::currentTestFailed())
        return;
    const QRect tile = firstTile(QStringLiteral("playing-grid"));
    QCOMPARE(waitForPicture(kSecondStream, QStringLiteral("playing")), kSecondStream);
    const int mark = m_camera.rtsp().mark();
    parkPointer(m_main);
    // Counted in steps of 5 s from the last pointer move, a check every 2.5 s.
    QVERIFY2(!m_driver->waitForWindow(QStringLiteral("^Login$"), 150000).isEmpty(), "no idle logout");
    QDeadlineTimer deadline(30000);
    while (closedSince(mark) < 2 && !deadline.hasExpired())
        m_camera.rtsp().waitForLine(mark, QStringLiteral("CLOSED"), QString(), 500);
    QVERIFY2(closedSince(mark) >= 2,
             qPrintable(QStringLiteral("the camera's connections still open: %1 closed, requests %2")
                            .arg(closedSince(mark))
                            .arg(streamRequestsSince(mark).join(QLatin1Char(' ')))));
    QString seen;
    QDeadlineTimer cleared(10000);
    do {
        seen = pictureIn(tile, QStringLiteral("logged-out"));
        if (seen == kNoPicture)
            break;
        QThread::msleep(300);
    } while (!cleared.hasExpired());
    QCOMPARE(seen, kNoPicture);
    QVERIFY2(!m_driver->videoMoves(tile, QStringLiteral("logged-out-still")), "a tile still draws video");
    m_driver->stop(m_program);
}

QTEST_MAIN(TestLayoutsProgram)
#include "tst_layoutsprogram.moc"

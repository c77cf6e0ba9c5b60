// The live event list in the real program, on an X server of its own with openbox. Stored: one
// ONVIF camera made of the tests' RTSP server and the tests' ONVIF device (run in this process on
// loopback). After the login the program connects the camera without any tile (its ONVIF event
// subscription is pulled, no RTSP stream is asked for); three motions become three rows of the
// side panel's "Event" section, newest first, with the camera's name, "Motion" and the skin's
// icon 41, and the TIME text of the stored preferences (date and time formats 0 and 0). The rows
// are found on the screen by that icon; the newest one, dragged onto a tile with xdotool, plays
// the camera there, and its "Live" entry opens the quick view with moving pictures. A stored
// "Popup" policy shows in EVENTOUT; a logout empties the list for the next session. The event tab
// shows the same rows, with its snap copy and its full screen. A pop-up's own session of the camera
// takes none of the camera's events: every motion while it is up is listed once.
//
// The model's debug lines ("ruridure.lists.events") give the texts of every row it places. The three
// functions of the minute-long pop-up policy share one program: each after the first, when the one
// before passed, starts with that one's pop-up closed and counts its rows and requests from its own
// start. So do the two of the event tab: the second starts with Live 1 current again.
#include "KeptProgram.h"
#include "OnvifProgramCamera.h"
#include "ProgramConfigFile.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "ProgramTabs.h"
#include "RtspPeer.h"
#include "Settled.h"
#include "SkinLoader.h"
#include "TestRequire.h"
#include "WaitFor.h"
#include "XWinInfo.h"

#include "../onvif/OnvifTestDevice.h"

#include "Basis/Common/StoredPassword.h"
#include "Config/PreferenceFile.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"
#include "Policy/EventInType.h"
#include "Policy/EventOutType.h"
#include "Policy/EventPolicyStruct.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const char *const kLoginId = "chief";
const char *const kLoginPassword = "Gate-42";
const char *const kCameraUser = "admin";
const char *const kCameraPassword = "secret";
const char *const kCameraName = "lobby";
// The side panel's "Event" header shows the skin's button image 23; a motion row's EVENT cell its
// icon image 41; the list's rows are 33 px high.
constexpr unsigned int kEventHeaderImage = 23;
constexpr unsigned short kMotionIcon = 41;
constexpr int kRowHeight = 33;
// The full-screen button of the event tab's menu bar shows the skin's button image 17.
constexpr unsigned int kFullScreenImage = 17;

// A row the model placed, as its debug line gives it.
struct ShownRow
{
    QString device, event, eventOut, time;
};

} // namespace

class tst_EventListProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void motionsWithoutATileBecomeRows();
    void popupPolicyAndANewSession();
    void popupShowsTheCameraForItsTime();
    void popupPlaysTheMainPathToo();
    void popupVideoDraggedOntoATile();
    void popupLeavesTheEventsToTheCamerasSession();
    // The snap list's function first: the other moves the Event tab to the end of the bar.
    void eventTabSnapListAndFullScreen();
    void eventTabOnceAtATime();

private:
    bool storeCamera(QString *error);
    bool storePopupPolicy(QString *error, int dwellSeconds = 3);
    // The first motion's row dragged onto the first tile: the camera plays there, through the RTSP
    // session `tileSession`; no pop-up is left. The RTSP log's mark before the drop, or -1.
    int cameraOnFirstTile(const WindowGeometry &main, const QPoint &header, QString *tileSession);
    // Closes the pop-up (by its close button once it has stayed `graceMs`); whether it went.
    bool closePopup(int graceMs);
    // The program a function shares with the next one of the same set-up when it passes (empty:
    // a program of its own).
    static QString setUpOf(const QString &function);
    // The long pop-up policy (a minute) stored, the program started and logged in, the Event
    // section open and the first motion's row playing the camera on the first tile (m_main,
    // m_tileSession, m_dropMark); or that program kept from the function before, its pop-up
    // closed. False with the reason.
    bool longPopupProgram(QString *failure);
    // The program started and logged in, its Event tab added and Live 1, the first tab, current
    // (m_main, m_liveTab); or that program kept from the function before, Live 1 made current
    // again. False with the reason.
    bool eventTabProgram(QString *failure);
    // The pop-up's rectangle: the skin's 527 x 484 on the screen's centre.
    static QRect popupRect()
    {
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        return QRect(area.left() + (area.width() - 527) / 2, area.top() + (area.height() - 484) / 2, 527, 484);
    }
    static QString popupTitle() { return QStringLiteral("^%1 - 127\\.0\\.0\\.1$").arg(QLatin1String(kCameraName)); }
    // Logs out from the title bar's system menu and in again.
    void logOutAndIn(const WindowGeometry &main);
    // The area under the Event header where its rows are drawn.
    static QRect listArea(const WindowGeometry &main, const QPoint &header)
    {
        return QRect(main.x, header.y(), main.width / 4, main.height - (header.y() - main.y));
    }
    int pulls() const;
    // One motion of the camera: its idle state first, so that the alarm is a change again.
    void motion();
    // Every row the program placed so far, in the order it placed them (each batch newest first).
    QList<ShownRow> placedRows() const;
    // The places of the motion icon in `area` of a new screenshot, top to bottom.
    QList<QPoint> motionIcons(const QRect &area, const QString &shotName);
    // Opens the side panel's "Event" section; its header's icon, or a null point.
    QPoint openEventSection(const WindowGeometry &main);
    void waitForRows(int count);
    // The motion rows of the event tab in a new screenshot, as runs of rows 33 px apart, top to
    // bottom: the snap list's first when it is shown, then the live list's.
    QList<int> eventTabLists(const QRect &page, const QString &shotName);

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    RtspPeer m_rtsp;
    COnvifTestDevice m_onvif;
    QString m_peerProblem;
    std::unique_ptr<ProgramDriver> m_driver;
    QProcess m_program;
    TySpDeviceInfo m_camera;
    // The set-up of the program a passed function left running for the next (setUpOf), and what
    // that set-up found.
    KeptProgram m_kept;
    WindowGeometry m_main;
    QString m_tileSession;
    int m_dropMark = -1;
    QRect m_liveTab;
};

void tst_EventListProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    if (!m_rtsp.start({QStringLiteral("--moving")}, &m_peerProblem))
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    m_onvif.setCredentials(QLatin1String(kCameraUser), QLatin1String(kCameraPassword));
    QVERIFY(m_onvif.start());
}

void tst_EventListProgram::cleanupTestCase()
{
    if (m_driver)
        m_driver->stop(m_program);
    m_onvif.stop();
    m_rtsp.stop();
}

void tst_EventListProgram::init()
{
    // The program a passed function of the same set-up left running serves this one too.
    if (m_kept.serves(setUpOf(QLatin1String(QTest::currentTestFunction())), m_program))
        return;
    if (m_driver)
        m_driver->stop(m_program);
    m_kept.forget();
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_eventlistprogram"));
    m_driver->setLoggingRules(QStringLiteral("ruridure.lists.events.debug=true;ruridure.mainframe.tabs.debug=true"));
    QVERIFY(m_driver->prepareHome(QLatin1String(kLoginId), QLatin1String(kLoginPassword)));
    QString error;
    QVERIFY2(storeCamera(&error), qPrintable(error));
    // The date and time formats 0 and 0; the folders inside the home.
    _PREFERENCE_DATA preferences = CPreferenceFile::Defaults();
    preferences.date_format = SYSTEM_DATE_FORMAT(0);
    preferences.time_format = SYSTEM_TIME_FORMAT(0);
    preferences.snapshot_path = m_driver->homePath(QStringLiteral("home/snapshots"));
    preferences.video_path = m_driver->homePath(QStringLiteral("home/videos"));
    QVERIFY(CPreferenceFile::Write(m_driver->dataDir(), preferences));
}

void tst_EventListProgram::cleanup()
{
    if (QTest::currentTestFailed()) {
        const QString keep
            = QStringLiteral(TEST_BIN_DIR "/../tst_eventlistprogram-shots/") + QTest::currentTestFunction();
        QDir().mkpath(keep);
        QFile log(keep + QStringLiteral("/program.log"));
        if (log.open(QIODevice::WriteOnly))
            log.write(m_driver->programLog().toUtf8());
    }
    m_driver->keepShotsIfFailed();
    if (!m_kept.staysAfter(setUpOf(QLatin1String(QTest::currentTestFunction()))))
        m_driver->stop(m_program);
}

bool tst_EventListProgram::storeCamera(QString *error)
{
    // The password is enciphered under the key of the program's home.
    if (!useProgramPasswordKey(*m_driver, error))
        return false;
    const TySpDeviceInfo camera = OnvifProgramCamera(QLatin1String(kCameraName), m_onvif.port(), quint16(m_rtsp.port()),
                                                     QLatin1String(kCameraUser), QLatin1String(kCameraPassword));

    {
        // Closed before the program opens the file.
        Database::QConfigDatabase db;
        if (!openProgramConfig(*m_driver, db, error))
            return false;
        if (!db.insertTblDevices(camera)) {
            *error = QStringLiteral("the camera was not stored: ") + db.lastError();
            return false;
        }
    }
    m_camera = camera;
    const QString stored
        = m_driver->sql(Database::QConfigDatabase::kFileName,
                        QStringLiteral("SELECT device_type, event_enable FROM tbl_devices WHERE device_name = '%1'")
                            .arg(QLatin1String(kCameraName)));
    if (stored != QLatin1String("ONVIF_CAMERA|1")) {
        *error = QStringLiteral("the stored camera reads back as \"%1\"").arg(stored);
        return false;
    }
    return true;
}

bool tst_EventListProgram::storePopupPolicy(QString *error, int dwellSeconds)
{
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->unique_key = QStringLiteral("lobby-motion-popup");
    policy->eventin_type = EVENTIN_MOTION;
    policy->eventout_type = EVENTOUT_POPUP;
    policy->eventout_values = {{QStringLiteral("MONITOR"), QStringLiteral("0")},
                               {QStringLiteral("DWELL_TIME"), QString::number(dwellSeconds)}};
    policy->eventin_devices << m_camera;
    policy->eventout_devices << m_camera;
    Database::QConfigDatabase db;
    const QString file = m_driver->dataDir() + QLatin1Char('/') + Database::QConfigDatabase::kFileName;
    if (!db.initLedgerix(file, QStringLiteral("QSQLITE"), {}, {}, {}, {}) || !db.insertTblEventPolicy(policy)) {
        *error = QStringLiteral("the policy was not stored: ") + db.lastError();
        return false;
    }
    return true;
}

int tst_EventListProgram::cameraOnFirstTile(const WindowGeometry &main, const QPoint &header, QString *tileSession)
{
    waitForRows(1);
    if (QTest::currentTestFailed())
        return -1;
    ProgramScreen screen(*m_driver, m_skin);
    screen.parkPointer(main);
    const QList<QPoint> icons = motionIcons(listArea(main, header), QStringLiteral("rows"));
    if (icons.isEmpty()) {
        qWarning("no motion row on the screen");
        return -1;
    }
    const int dropMark = m_rtsp.mark();
    m_driver->drag(QPoint(main.x + 40, icons.first().y() + 8), screen.displayArea(main).topLeft() + QPoint(60, 60));
    if (!m_rtsp.waitForLine(dropMark, QStringLiteral("REQUEST PLAY"), QString(), 30000)) {
        qWarning("no PLAY after the drop:\n%s", qPrintable(m_rtsp.requestsSince(dropMark).join(QLatin1Char('\n'))));
        return -1;
    }
    static const QRegularExpression sessionOf(QStringLiteral("session=(\\S+)"));
    *tileSession = sessionOf.match(m_rtsp.linesSince(dropMark, QStringLiteral("REQUEST PLAY")).value(0)).captured(1);
    if (tileSession->isEmpty())
        return -1;
    // The first motion's pop-up, if one came while the camera was not yet connected, goes: by its
    // time, or by its close button.
    if (!closePopup(2000)) {
        qWarning("a pop-up stays");
        return -1;
    }
    return dropMark;
}

bool tst_EventListProgram::closePopup(int graceMs)
{
    // The close button, right in its title bar.
    if (!m_driver->waitForNoWindow(popupTitle(), graceMs)) {
        const QRect popup = popupRect();
        m_driver->click(popup.right() - 13, popup.top() + 13);
    }
    return m_driver->waitForNoWindow(popupTitle(), 15000);
}

QString tst_EventListProgram::setUpOf(const QString &function)
{
    if (function == QLatin1String("eventTabSnapListAndFullScreen") || function == QLatin1String("eventTabOnceAtATime"))
        return QStringLiteral("event tab");
    if (function == QLatin1String("popupPlaysTheMainPathToo") || function == QLatin1String("popupVideoDraggedOntoATile")
        || function == QLatin1String("popupLeavesTheEventsToTheCamerasSession"))
        return QStringLiteral("long pop-up");
    return QString();
}

bool tst_EventListProgram::eventTabProgram(QString *failure)
{
    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    if (!header || !header->colors) {
        *failure = QStringLiteral("no tab colours in the skin");
        return false;
    }
    const QRgb current = header->colors->selected.rgb() | 0xff000000u;
    if (m_kept.holds(QStringLiteral("event tab"))) {
        // The function before left another tab current.
        m_driver->click(m_liveTab.center().x(), m_liveTab.center().y());
        QRect now;
        QDeadlineTimer switching(10000);
        do {
            now = currentTabIn(m_driver->shot(QStringLiteral("live tab again")), m_main.rect(), current);
            if (!now.isNull() && now.left() == m_liveTab.left())
                return true;
            QThread::msleep(300);
        } while (!switching.hasExpired());
        *failure = QStringLiteral("Live 1 did not become the current tab again");
        return false;
    }
    m_main = m_driver->startAndLogIn(m_program, QLatin1String(kLoginId), QLatin1String(kLoginPassword), failure);
    if (m_main.width <= 0)
        return false;
    if (!WaitFor([&] { return m_driver->programLog().contains(QStringLiteral("panel added 15 Event")); }, 20000)) {
        *failure = QStringLiteral("no event tab");
        return false;
    }
    m_liveTab = currentTabIn(m_driver->shot(QStringLiteral("tabs")), m_main.rect(), current);
    if (m_liveTab.isNull()) {
        *failure = QStringLiteral("no current tab in the main window");
        return false;
    }
    m_kept.keep(QStringLiteral("event tab"));
    return true;
}

bool tst_EventListProgram::longPopupProgram(QString *failure)
{
    if (m_kept.holds(QStringLiteral("long pop-up"))) {
        // The function before left its pop-up up (its policy time is a minute).
        if (!closePopup(200)) {
            *failure = QStringLiteral("the pop-up the last function left does not close");
            return false;
        }
        return true;
    }
    if (!storePopupPolicy(failure, 60))
        return false;
    m_main = m_driver->startAndLogIn(m_program, QLatin1String(kLoginId), QLatin1String(kLoginPassword), failure);
    if (m_main.width <= 0)
        return false;
    const QPoint header = openEventSection(m_main);
    if (header.isNull()) {
        *failure = QStringLiteral("no Event section in the side panel");
        return false;
    }
    m_dropMark = cameraOnFirstTile(m_main, header, &m_tileSession);
    if (m_dropMark < 0) {
        *failure = QStringLiteral("the first motion's row did not play the camera on the first tile");
        return false;
    }
    m_kept.keep(QStringLiteral("long pop-up"));
    return true;
}

void tst_EventListProgram::logOutAndIn(const WindowGeometry &main)
{
    QString failure;
    QVERIFY2(m_driver->logOutAndIn(main, QLatin1String(kLoginId), QLatin1String(kLoginPassword),
                                   QLatin1String(kLoginId), QLatin1String(kLoginPassword), &failure),
             qPrintable(failure));
}

int tst_EventListProgram::pulls() const
{
    return m_onvif.count(QStringLiteral("PullMessages"));
}

void tst_EventListProgram::motion()
{
    COnvifTestDevice::Event idle = COnvifTestDevice::MotionEvent();
    idle.data = {{QStringLiteral("State"), QStringLiteral("false")}};
    idle.utcTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    m_onvif.queueEvent(idle);
    // Two more pulls: the second began after the idle state was queued, so it carried it.
    const int before = pulls();
    WaitFor([&] { return pulls() >= before + 2; }, 15000);
    // Closer than about two seconds after the idle state, the plug-in lets an alarm pass unsent.
    QThread::msleep(2200);
    COnvifTestDevice::Event alarm = COnvifTestDevice::MotionEvent();
    alarm.utcTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    m_onvif.queueEvent(alarm);
}

QList<ShownRow> tst_EventListProgram::placedRows() const
{
    static const QRegularExpression line(
        QStringLiteral("event row \\d+ device \"([^\"]*)\" event \"([^\"]*)\" out \"([^\"]*)\" time \"([^\"]*)\""));
    QList<ShownRow> rows;
    QRegularExpressionMatchIterator it = line.globalMatch(m_driver->programLog());
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        rows << ShownRow {match.captured(1), match.captured(2), match.captured(3), match.captured(4)};
    }
    return rows;
}

void tst_EventListProgram::waitForRows(int count)
{
    // A loaded camera was seen to let a change pass unreported: the motion again, once or twice.
    bool arrived = false;
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
        motion();
        arrived = WaitFor([this, count] { return placedRows().size() >= count; }, 15000);
    }
    QVERIFY2(arrived, qPrintable(QStringLiteral("%1 rows, not %2").arg(placedRows().size()).arg(count)));
}

QList<QPoint> tst_EventListProgram::motionIcons(const QRect &area, const QString &shotName)
{
    return ProgramScreen(*m_driver, m_skin).iconRows(kMotionIcon, area, kRowHeight, shotName);
}

QPoint tst_EventListProgram::openEventSection(const WindowGeometry &main)
{
    ProgramScreen screen(*m_driver, m_skin);
    const QRect side(main.x, main.y, main.width / 4, main.height);
    const QPoint header = screen.findButton(kEventHeaderImage, side, QStringLiteral("event header"));
    if (header.isNull())
        return QPoint();
    screen.toggleSectionAt(QPoint(header.x() + 60, header.y()), main);
    return header;
}

void tst_EventListProgram::motionsWithoutATileBecomeRows()
{
    if (!m_peerProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    const int rtspMark = m_rtsp.mark();
    const int pullsBefore = pulls();
    QString failure;
    const WindowGeometry main
        = m_driver->startAndLogIn(m_program, QLatin1String(kLoginId), QLatin1String(kLoginPassword), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));

    // The login connects the camera, no tile asked for: its event subscription is pulled.
    QVERIFY2(WaitFor([&] { return pulls() >= pullsBefore + 2; }, 60000),
             "the program does not pull the camera's events without a tile");
    QCOMPARE(m_rtsp.linesSince(rtspMark, QStringLiteral("REQUEST PLAY")), QStringList());

    const QPoint header = openEventSection(main);
    QVERIFY2(!header.isNull(), "no Event section in the side panel");

    for (int count = 1; count <= 3; ++count)
        waitForRows(count);
    const QList<ShownRow> rows = placedRows();
    QCOMPARE(rows.size(), 3);
    static const QRegularExpression timeText(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} (AM|PM) \\d{2}:\\d{2}:\\d{2}$"));
    for (const ShownRow &row : rows) {
        QCOMPARE(row.device, QLatin1String(kCameraName));
        QCOMPARE(row.event, QStringLiteral("Motion"));
        QCOMPARE(row.eventOut, QString());
        QVERIFY2(timeText.match(row.time).hasMatch(), qPrintable(row.time));
    }
    // Placed one after the other, each new one on top: the newest, placed last, is not older.
    const auto seconds
        = [](const QString &text) { return QLocale::c().toDateTime(text, QStringLiteral("yyyy/MM/dd AP hh:mm:ss")); };
    QVERIFY(seconds(rows.at(2).time) >= seconds(rows.at(0).time));

    // On the screen: three rows under the Event header, each with the motion icon, 33 px apart.
    ProgramScreen screen(*m_driver, m_skin);
    screen.parkPointer(main);
    const QList<QPoint> icons = motionIcons(listArea(main, header), QStringLiteral("rows"));
    QCOMPARE(icons.size(), 3);
    QCOMPARE(icons.at(1).y() - icons.at(0).y(), kRowHeight);
    QCOMPARE(icons.at(2).y() - icons.at(1).y(), kRowHeight);

    // The newest row, dragged by its DEVICE cell onto the first tile, plays the camera there.
    const QRect display = screen.displayArea(main);
    const QPoint row0(main.x + 40, icons.first().y() + 8);
    int mark = m_rtsp.mark();
    m_driver->drag(row0, display.topLeft() + QPoint(60, 60));
    QVERIFY2(
        m_rtsp.waitForLine(mark, QStringLiteral("REQUEST PLAY"), QString(), 30000),
        qPrintable(QStringLiteral("no PLAY after the drop:\n") + m_rtsp.requestsSince(mark).join(QLatin1Char('\n'))));
    screen.parkPointer(main);
    const ProgramScreen::GridLines lines = screen.gridLines(main, QStringLiteral("grid"));
    const int right = lines.vertical.isEmpty() ? display.width() : lines.vertical.first();
    const int bottom = lines.horizontal.isEmpty() ? display.height() : lines.horizontal.first();
    const QRect tile(display.left() + 8, display.top() + 8, right - 16, bottom - 16);
    QVERIFY2(m_driver->videoMoves(tile, QStringLiteral("dropped")), "the tile does not play the dropped camera");

    // "Live", the row's only menu entry, opens the quick view with the camera's moving pictures.
    QString quick;
    for (int attempt = 0; attempt < 5 && quick.isEmpty(); ++attempt) {
        const QStringList before = m_driver->windowsOf(m_program.processId());
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(row0.x()), QString::number(row0.y()),
                           QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = m_driver->waitForNewWindowOf(m_program.processId(), before, 6000);
        if (!menu.isEmpty()) {
            // The open menu takes the keys in their order.
            m_driver->key(QStringLiteral("Down"));
            m_driver->key(QStringLiteral("Return"));
            quick = m_driver->waitForNewWindowOf(m_program.processId(), QStringList(before) << menu, 6000);
        }
        if (quick.isEmpty())
            m_driver->key(QStringLiteral("Escape"));
    }
    QVERIFY2(!quick.isEmpty(), "no quick view window");
    const WindowGeometry view = m_driver->geometry(quick);
    QVERIFY2(view.width > 100 && view.height > 100, "the quick view window has no size");
    screen.parkPointer(main);
    QVERIFY2(m_driver->videoMoves(view.rect().adjusted(10, 40, -10, -40), QStringLiteral("quick view")),
             "the quick view does not move");
}

// A stored "Popup" policy on the camera's motion names itself in the row's EVENTOUT. A logout
// empties the list: after the next login it shows no row, also a while later, until the camera's
// next motion, which makes one.
void tst_EventListProgram::popupPolicyAndANewSession()
{
    if (!m_peerProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    QString error;
    QVERIFY2(storePopupPolicy(&error), qPrintable(error));
    QString failure;
    const WindowGeometry main
        = m_driver->startAndLogIn(m_program, QLatin1String(kLoginId), QLatin1String(kLoginPassword), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QPoint header = openEventSection(main);
    QVERIFY2(!header.isNull(), "no Event section in the side panel");
    waitForRows(1);
    QCOMPARE(placedRows().last().eventOut, QStringLiteral("Popup"));
    QCOMPARE(placedRows().last().device, QLatin1String(kCameraName));

    // One more motion of this session, pulled by the program just before the logout.
    const int placed = placedRows().size();
    motion();
    const int pulled = pulls();
    WaitFor([&] { return pulls() > pulled; }, 10000);
    logOutAndIn(main);
    if (QTest::currentTestFailed())
        return;
    ProgramScreen screen(*m_driver, m_skin);
    // The logout folded the sections.
    header = openEventSection(main);
    QVERIFY2(!header.isNull(), "no Event section after the new login");
    screen.parkPointer(main);
    QCOMPARE(motionIcons(listArea(main, header), QStringLiteral("new session")).size(), 0);
    // Two pulls of the new session, either of which could bring the old motion back, and the list
    // at rest after them.
    const int newSession = pulls();
    WaitFor([&] { return pulls() >= newSession + 2; }, 20000);
    QCOMPARE(
        settledValue([&] { return motionIcons(listArea(main, header), QStringLiteral("new session later")).size(); }),
        0);

    // The list works on: the camera's next motion is its one row.
    const int before = placedRows().size();
    QVERIFY(before >= placed);
    waitForRows(before + 1);
    screen.parkPointer(main);
    QCOMPARE(motionIcons(listArea(main, header), QStringLiteral("next motion")).size(), 1);
}

// The "Popup" policy's pop-up, with the camera playing on a tile (the pop-up is for a camera whose
// session is connected): the skin's 527 x 484 on the screen's centre, titled with the camera's
// name and address, moving pictures of an RTSP session of its own on the second-stream path while
// the tile's goes on; a few seconds after it showed (the policy's three seconds and the last
// tick) it goes and its connection ends; the next motion shows it again.
void tst_EventListProgram::popupShowsTheCameraForItsTime()
{
    if (!m_peerProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    QString error;
    QVERIFY2(storePopupPolicy(&error), qPrintable(error));
    QString failure;
    const WindowGeometry main
        = m_driver->startAndLogIn(m_program, QLatin1String(kLoginId), QLatin1String(kLoginPassword), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QPoint header = openEventSection(main);
    QVERIFY2(!header.isNull(), "no Event section in the side panel");

    QString tileSession;
    const int dropMark = cameraOnFirstTile(main, header, &tileSession);
    QVERIFY(dropMark >= 0);
    ProgramScreen screen(*m_driver, m_skin);
    const QRect display = screen.displayArea(main);
    const QRect firstTile(display.left() + 8, display.top() + 24, display.width() / 4 - 16, display.height() / 4 - 48);
    static const QRegularExpression sessionOf(QStringLiteral("session=(\\S+)"));
    const QString title = popupTitle();
    const QRect centred = popupRect();
    for (int shown = 1; shown <= 2; ++shown) {
        const int mark = m_rtsp.mark();
        waitForRows(placedRows().size() + 1);
        const QString popup = m_driver->waitForWindow(title, 20000);
        QVERIFY2(!popup.isEmpty(), qPrintable(QStringLiteral("no pop-up for motion %1").arg(shown)));
        QCOMPARE(m_driver->waitForGeometry(popup, centred), centred);
        // A session of its own: set up and played on the second-stream path.
        QVERIFY2(m_rtsp.waitForLine(mark, QStringLiteral("REQUEST PLAY"), QStringLiteral("/jpeg"), 20000),
                 qPrintable(m_rtsp.requestsSince(mark).join(QLatin1Char('\n'))));
        const QStringList setups
            = m_rtsp.linesSince(mark, QStringLiteral("REQUEST SETUP")).filter(QStringLiteral("/jpeg"));
        QVERIFY2(!setups.isEmpty(), qPrintable(m_rtsp.requestsSince(mark).join(QLatin1Char('\n'))));
        const QString popupSession
            = sessionOf
                  .match(
                      m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).filter(QStringLiteral("/jpeg")).value(0))
                  .captured(1);
        QVERIFY(!popupSession.isEmpty());
        QVERIFY(popupSession != tileSession);
        screen.parkPointer(main);
        QVERIFY2(m_driver->videoMoves(centred.adjusted(10, 60, -10, -60), QStringLiteral("popup")),
                 "the pop-up's pictures do not move");
        // Gone after its time, and its connection with it (the camera plug-in closes it without a
        // TEARDOWN); the tile's goes on.
        QVERIFY2(m_driver->waitForNoWindow(title, 15000), "the pop-up stays");
        QVERIFY2(m_rtsp.waitForLine(mark, QStringLiteral("CLOSED"), QString(), 20000),
                 qPrintable(m_rtsp.linesSince(mark, QString()).join(QLatin1Char('\n')).right(1500)));
        QCOMPARE(m_rtsp.linesSince(dropMark, QStringLiteral("REQUEST TEARDOWN")).filter(tileSession), QStringList());
        QVERIFY2(m_driver->videoMoves(firstTile, QStringLiteral("tile")), "the tile stopped with the pop-up");
    }
}

// The pop-up's own session plays the main path beside the second one from the start (the camera
// plug-in opens both and delivers the chosen one), in a session that is not the tile's; "High
// Stream" from the selector under the picture keeps both sessions and the pictures moving. A long
// policy time keeps the pop-up up meanwhile.
void tst_EventListProgram::popupPlaysTheMainPathToo()
{
    if (!m_peerProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    QString failure;
    QVERIFY2(longPopupProgram(&failure), qPrintable(failure));
    const WindowGeometry main = m_main;
    const QString tileSession = m_tileSession;
    const int dropMark = m_dropMark;

    const int mark = m_rtsp.mark();
    waitForRows(placedRows().size() + 1);
    const QString popup = m_driver->waitForWindow(popupTitle(), 20000);
    QVERIFY2(!popup.isEmpty(), "no pop-up for the motion");
    const QRect centred = m_driver->waitForGeometry(popup, popupRect());
    QCOMPARE(centred, popupRect());
    QVERIFY2(m_rtsp.waitForLine(mark, QStringLiteral("REQUEST PLAY"), QStringLiteral("/jpeg"), 20000),
             qPrintable(m_rtsp.requestsSince(mark).join(QLatin1Char('\n'))));

    // The selector's drop list is a window of its own, two rows of 22 px, mapped first elsewhere and
    // then moved below its box; "High Stream" is its first row.
    const auto dropList = [&] {
        for (const QString &window : m_driver->windowsOf(m_program.processId())) {
            const QRect at = m_driver->xwininfo(window);
            if (at.height() == 44 && at.top() > centred.center().y())
                return at;
        }
        return QRect();
    };
    QRect items;
    for (int attempt = 0; attempt < 3 && items.isNull(); ++attempt) {
        m_driver->click(centred.center().x(), centred.bottom() - 21);
        WaitFor([&] { return !(items = dropList()).isNull(); }, 10000);
    }
    QVERIFY2(!items.isNull(), "the stream selector opens no list");
    m_driver->shot(QStringLiteral("stream list"));
    m_driver->click(items.center().x(), items.top() + 11);
    m_driver->shot(QStringLiteral("high stream chosen"));

    static const QRegularExpression sessionOf(QStringLiteral("session=(\\S+)"));
    QStringList popupSessions;
    // The pop-up's new session answers in its own time: wait for its PLAY.
    WaitFor(
        [&] {
            popupSessions.clear();
            const QStringList mainPlays
                = m_rtsp.linesSince(mark, QStringLiteral("REQUEST PLAY")).filter(QStringLiteral("/h264inband"));
            for (const QString &play : mainPlays) {
                const QString session = sessionOf.match(play).captured(1);
                if (session != tileSession)
                    popupSessions << session;
            }
            return !popupSessions.isEmpty();
        },
        20000);
    QVERIFY2(!popupSessions.isEmpty(), qPrintable(m_rtsp.requestsSince(mark).join(QLatin1Char('\n'))));
    // No teardown follows, however late it would come.
    settledValue([&] { return m_rtsp.linesSince(mark, QStringLiteral("REQUEST TEARDOWN")).size(); });
    for (const QString &session : qAsConst(popupSessions))
        QCOMPARE(m_rtsp.linesSince(mark, QStringLiteral("REQUEST TEARDOWN")).filter(session), QStringList());
    QVERIFY(m_driver->windowsOf(m_program.processId()).contains(popup));
    ProgramScreen screen(*m_driver, m_skin);
    screen.parkPointer(main);
    QVERIFY2(m_driver->videoMoves(centred.adjusted(10, 60, -10, -60), QStringLiteral("high stream")),
             "the pop-up's pictures do not move on the main stream");
    QCOMPARE(m_rtsp.linesSince(dropMark, QStringLiteral("REQUEST TEARDOWN")).filter(tileSession), QStringList());
}

// The pop-up's video dragged onto an empty tile of the main window: it plays there and the pop-up
// closes long before its policy time; the next motion shows the pop-up again.
void tst_EventListProgram::popupVideoDraggedOntoATile()
{
    if (!m_peerProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    QString failure;
    QVERIFY2(longPopupProgram(&failure), qPrintable(failure));
    const WindowGeometry main = m_main;

    waitForRows(placedRows().size() + 1);
    const QString popup = m_driver->waitForWindow(popupTitle(), 20000);
    QVERIFY2(!popup.isEmpty(), "no pop-up for the motion");
    const QRect centred = m_driver->waitForGeometry(popup, popupRect());
    QCOMPARE(centred, popupRect());
    ProgramScreen screen(*m_driver, m_skin);
    screen.parkPointer(main);
    QVERIFY2(m_driver->videoMoves(centred.adjusted(10, 60, -10, -60), QStringLiteral("popup")),
             "the pop-up's pictures do not move");

    // The last tile of the top row (4 x 4), clear of the pop-up.
    const QRect display = screen.displayArea(main);
    const QRect lastTile(display.left() + 3 * display.width() / 4 + 8, display.top() + 24, display.width() / 4 - 16,
                         display.height() / 4 - 48);
    m_driver->drag(centred.center(), lastTile.center(), 25);
    QVERIFY2(m_driver->waitForNoWindow(popupTitle(), 15000), "the pop-up stays after its video was dropped");
    screen.parkPointer(main);
    QVERIFY2(m_driver->videoMoves(lastTile, QStringLiteral("dropped")), "the tile does not play the dropped video");

    // The main window takes the next event's pop-up.
    waitForRows(placedRows().size() + 1);
    QVERIFY2(!m_driver->waitForWindow(popupTitle(), 20000).isEmpty(), "no pop-up for the next motion");
}

// The fault: the pop-up's own session of the camera opened the camera's event stream as the
// camera's session does and dropped what it took, and the tests' ONVIF device, like many cameras,
// hands each event to whichever subscription pulls first: motions that came while the pop-up was
// up were never listed. Now the pop-up subscribes to nothing, and each of three motions while it
// is up becomes one row.
void tst_EventListProgram::popupLeavesTheEventsToTheCamerasSession()
{
    if (!m_peerProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    QString failure;
    QVERIFY2(longPopupProgram(&failure), qPrintable(failure));
    const QString subscribe = QStringLiteral("CreatePullPointSubscription");
    const int subscriptions = m_onvif.count(subscribe);

    const int mark = m_rtsp.mark();
    waitForRows(placedRows().size() + 1);
    // Counted from the listing of the last motion, which the plug-in passed before it was listed.
    QElapsedTimer sinceListed;
    sinceListed.start();
    const QString popup = m_driver->waitForWindow(popupTitle(), 20000);
    QVERIFY2(!popup.isEmpty(), "no pop-up for the motion");
    // The pop-up's own session plays: it connected the camera, event stream and all, before it.
    QVERIFY2(m_rtsp.waitForLine(mark, QStringLiteral("REQUEST PLAY"), QStringLiteral("/jpeg"), 20000),
             qPrintable(m_rtsp.requestsSince(mark).join(QLatin1Char('\n'))));
    const int pulled = pulls();
    QVERIFY(WaitFor([&] { return pulls() >= pulled + 4; }, 20000));

    // Three motions, one at a time, none sent again: each is listed once.
    const int before = placedRows().size();
    for (int count = 1; count <= 3; ++count) {
        // The plug-in passes a camera's motion at most once in 3 s from the last it passed: the next
        // is sent once that hold-off has run out since the last one was listed (later on a loaded
        // machine, never sooner).
        WaitFor([&] { return sinceListed.hasExpired(3000 + 200); }, 10000);
        motion();
        QVERIFY2(WaitFor([&] { return placedRows().size() >= before + count; }, 15000),
                 qPrintable(QStringLiteral("motion %1 of the pop-up's time is not listed: %2 rows, not %3")
                                .arg(count)
                                .arg(placedRows().size() - before)
                                .arg(count)));
        sinceListed.restart();
        QVERIFY(m_driver->windowsOf(m_program.processId()).contains(popup));
    }
    QCOMPARE(settledValue([&] { return placedRows().size(); }), before + 3);
    for (const ShownRow &row : placedRows().mid(before)) {
        QCOMPARE(row.device, QLatin1String(kCameraName));
        QCOMPARE(row.event, QStringLiteral("Motion"));
    }
    // The camera's own session subscribed at the start; the pop-up's sessions asked for nothing.
    QCOMPARE(m_onvif.count(subscribe), subscriptions);
}

// The event tab: the first login opens one; "Add Event" from the tab bar's menu is refused while
// it is open (the refusal box answered), and after the tab is closed it opens a new "Event" tab.
// The tab bar's own log lines tell what it added and refused.
void tst_EventListProgram::eventTabOnceAtATime()
{
    QString failure;
    QVERIFY2(eventTabProgram(&failure), qPrintable(failure));
    const WindowGeometry main = m_main;
    const auto logged = [this](const QString &line) { return m_driver->programLog().count(line); };
    const QString added = QStringLiteral("panel added 15 Event");
    const QString refused = QStringLiteral("panel refused 15 No More Event Display can be added");
    QVERIFY2(WaitFor([&] { return logged(added) == 1; }, 20000), qPrintable(m_driver->programLog().right(1500)));
    // Moved to the end of the bar below, the Event tab is no longer where the next function of
    // this program would look for it.
    m_kept.keep(QStringLiteral("event tab moved"));
    const QRect first = m_liveTab;
    // Live 1, Playback1, Event, Map1, Status, Log: the bar's menu right of them offers "Add Live",
    // "Add Playback", "Add Status", "Add Log", "Add Map", "Add Event".
    const auto menuAt = [&](const QPoint &at, int downs) {
        const QStringList before = m_driver->windowsOf(m_program.processId());
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                           QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = m_driver->waitForNewWindowOf(m_program.processId(), before);
        for (int i = 0; i < downs; ++i)
            m_driver->key(QStringLiteral("Down"));
        m_driver->key(QStringLiteral("Return"));
        // The entry is taken once the menu is gone.
        WaitFor([&] { return !m_driver->windowsOf(m_program.processId()).contains(menu); }, 20000);
    };
    const QPoint bar(first.left() + 6 * first.width() + 200, first.center().y());
    const QStringList beforeRefusal = m_driver->windowsOf(m_program.processId());
    menuAt(bar, 6);
    QVERIFY2(WaitFor([&] { return logged(refused) == 1; }, 10000), qPrintable(m_driver->programLog().right(1500)));
    // The refusal box, a window of its own (the menu has gone), takes the keys.
    const QString box = m_driver->waitForNewWindowOf(m_program.processId(), beforeRefusal, 20000);
    QVERIFY2(!box.isEmpty(), "no refusal box");
    m_driver->activate(box);
    m_driver->key(QStringLiteral("Return")); // the refusal box's "Done"
    QCOMPARE(logged(added), 1);

    // Closed from its own menu ("Close Display"), then added again.
    const QRect tabBar(main.x, first.top(), main.width, first.height());
    const QImage tabsBefore = m_driver->stillShot(tabBar, QStringLiteral("tabs before")).copy(tabBar);
    menuAt(QPoint(first.center().x() + 2 * first.width(), first.center().y()), 1);
    m_driver->changedShot(tabBar, tabsBefore, QStringLiteral("closed"));
    menuAt(bar, 6);
    QVERIFY2(WaitFor([&] { return logged(added) == 2; }, 10000), qPrintable(m_driver->programLog().right(1500)));
    QCOMPARE(logged(refused), 1);
}

QList<int> tst_EventListProgram::eventTabLists(const QRect &page, const QString &shotName)
{
    ProgramScreen screen(*m_driver, m_skin);
    QList<int> runs;
    int last = -1000;
    for (const QPoint &icon : screen.iconRows(kMotionIcon, page, kRowHeight, shotName)) {
        if (runs.isEmpty() || icon.y() - last != kRowHeight)
            runs << 0;
        ++runs.last();
        last = icon.y();
    }
    return runs;
}

// The event tab in the real program: its list shows the camera's motions (the shared list's
// rows); "Snap List" shows a copy of them at once above it, later motions reach only the live
// list, the refresh button copies them too. The menu bar's full-screen button fills the screen
// with the tab and goes; each list's row menu then offers "Close Fullscreen" after "Live" and
// "Playback", which brings the window and the button back.
void tst_EventListProgram::eventTabSnapListAndFullScreen()
{
    if (!m_peerProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    QString failure;
    QVERIFY2(eventTabProgram(&failure), qPrintable(failure));
    const WindowGeometry main = m_main;
    QVERIFY2(WaitFor([&] { return m_driver->programLog().contains(QStringLiteral("panel added 15 Event")); }, 20000),
             "no event tab");
    const QRect first = m_liveTab;
    // Live 1, Playback1, Event.
    m_driver->click(first.center().x() + 2 * first.width(), first.center().y());
    ProgramScreen screen(*m_driver, m_skin);
    const QRect page(main.x + main.width / 6, first.bottom(), main.width - main.width / 6,
                     main.height - first.bottom());

    waitForRows(2);
    QVERIFY(!QTest::currentTestFailed());
    screen.parkPointer(main);
    QCOMPARE(eventTabLists(page, QStringLiteral("live list")), QList<int> {2});

    // The check box heads the tab, inside its margins of 16 px; the tab page starts below the
    // tab bar, at the left of its first tab.
    const QPoint snap(first.left() + 16 + 10, first.bottom() + 16 + 14);
    m_driver->click(snap.x(), snap.y());
    screen.parkPointer(main);
    QCOMPARE(eventTabLists(page, QStringLiteral("snap shown")), (QList<int> {2, 2}));
    waitForRows(3);
    QVERIFY(!QTest::currentTestFailed());
    screen.parkPointer(main);
    QCOMPARE(eventTabLists(page, QStringLiteral("later motion")), (QList<int> {2, 3}));
    // The refresh button (22 x 22) ends the check box's row, inside the right margin.
    const QPoint refresh(main.x + main.width - 16 - 11, snap.y());
    m_driver->click(refresh.x(), refresh.y());
    screen.parkPointer(main);
    QCOMPARE(eventTabLists(page, QStringLiteral("refreshed")), (QList<int> {3, 3}));

    // Full screen, left from a row of the snap list, then from one of the live list: Live,
    // Playback, Close Fullscreen (the arrow keys skip the separators).
    const QRect screenRect = QGuiApplication::primaryScreen()->geometry();
    const QList<QPoint> framed = screen.iconRows(kMotionIcon, page, kRowHeight, QStringLiteral("framed"));
    QCOMPARE(framed.size(), 6);
    for (int list = 0; list < 2; ++list) {
        const QPoint button = screen.findButton(kFullScreenImage, page, QStringLiteral("full screen button"));
        QVERIFY2(!button.isNull(), "no full-screen button");
        m_driver->click(button.x(), button.y());
        screen.parkPointer(main);
        // The tab fills the screen, the side panel gone: its rows start further left; the button
        // is gone.
        QList<QPoint> icons;
        QVERIFY2(WaitFor(
                     [&] {
                         icons = screen.iconRows(kMotionIcon, screenRect, kRowHeight, QStringLiteral("full screen"));
                         return icons.size() >= 5 && icons.first().x() < framed.first().x() - 100;
                     },
                     10000),
                 "the event tab does not fill the screen");
        QVERIFY(screen.findButton(kFullScreenImage, screenRect, QStringLiteral("no button")).isNull());
        // A chosen row shows its icon on the selection's colour: found no more, but the snap list's
        // first row still heads the icons and the live list's last one ends them.
        const QPoint row = (list == 0 ? icons.first() : icons.last()) + QPoint(8, 8);
        const QStringList before = m_driver->windowsOf(m_program.processId());
        m_driver->xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                           QStringLiteral("click"), QStringLiteral("3")});
        QVERIFY2(!m_driver->waitForNewWindowOf(m_program.processId(), before, 5000).isEmpty(), "no row menu");
        m_driver->xdotool(
            {QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")});
        QThread::msleep(200);
        m_driver->shot(QStringLiteral("row menu"));
        m_driver->key(QStringLiteral("Return"));
        screen.parkPointer(main);
        QVERIFY2(
            WaitFor([&] { return !screen.findButton(kFullScreenImage, page, QStringLiteral("button back")).isNull(); },
                    10000),
            "the full-screen button does not come back");
        // Framed again: the rows are back right of the side panel.
        const QList<QPoint> back = screen.iconRows(kMotionIcon, screenRect, kRowHeight, QStringLiteral("back"));
        QVERIFY(!back.isEmpty());
        QCOMPARE(back.first().x(), framed.first().x());
    }
}

QTEST_MAIN(tst_EventListProgram)
#include "tst_eventlistprogram.moc"

// A camera in the Setup window of the real program (X server of its own, openbox), stored with the
// program's database library and streamed by the tests' RTSP server. First its row's "Quick View"
// plays it in a pop-up above the modal Setup window, which goes when the window closes. In a home
// of its own beside a second row whose password the camera refuses, "Check Device" on both rows
// shows the good one connected and the refused one logged out (the skin's state pictures 6 and
// 14, found in a screenshot). Then, playing on a tile, its row is deleted, Save stores the removal
// at once, and the camera's stream ends: the camera plug-in sends no TEARDOWN, it closes the
// connection, which the server sees. Last, in a home of its own set to log out after an idle
// minute, the row is deleted and not saved: the logout takes the Setup window away with the
// change, the login dialog comes up and the configuration database is as it was; again with the
// close question left open over the window.
#include "ProgramCamera.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "SkinLoader.h"

#include "Config/PreferenceFile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

class TestSetupProgramLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void quickViewPlaysAboveSetup();
    void checkDeviceShowsLoginStates();
    void deletedCameraStopsPlaying();
    void idleLogoutDropsTheOpenSetup();

private:
    // A fresh home of its own (kept in m_ownDriver) with the camera stored.
    ProgramDriver &ownHome(const QString &name, QString *error);
    // Selects the Setup window's first device row and deletes it, the question answered Yes.
    bool deleteFirstRow(ProgramDriver &driver, qint64 pid, const QRect &frame);

    ProgramCamera m_camera;
    QString m_cameraProblem;
    std::unique_ptr<ProgramDriver> m_driver;
    // The home of a test that needs one of its own.
    std::unique_ptr<ProgramDriver> m_ownDriver;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    int m_header = 0;
    int m_rowHeight = 0;
};

void TestSetupProgramLive::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xwininfo"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_header = int(m_skin->get_coordinate_size(12));
    m_rowHeight = int(m_skin->get_coordinate_size(20));
    if (!m_camera.startPeers(&m_cameraProblem))
        RURIDURE_SKIP_OR_FAIL(m_cameraProblem);
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_setupprogramlive"));
    QVERIFY(m_driver->prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
    QVERIFY2(m_camera.store(*m_driver, &error), qPrintable(error));
}

void TestSetupProgramLive::cleanup()
{
    m_driver->keepShotsIfFailed();
    if (m_ownDriver)
        m_ownDriver->keepShotsIfFailed();
}

void TestSetupProgramLive::quickViewPlaysAboveSetup()
{
    QProcess program;
    QString failure;
    const WindowGeometry main
        = m_driver->startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QString window = m_driver->openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver->xwininfo(window);

    // The camera's row, its menu by keyboard: Modify Device, Delete Device, Check Device,
    // Maintenance, Change Account, Quick View.
    const QStringList before = m_driver->windowsOf(program.processId());
    m_driver->click(frame.x() + 600, frame.y() + 214);
    m_driver->xdotool({QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = m_driver->waitForNewWindowOf(program.processId(), before, 10000);
    m_driver->shot(QStringLiteral("device menu"));
    QVERIFY2(!menu.isEmpty(), "no context menu");
    const int mark = m_camera.rtsp().mark();
    for (int i = 0; i < 6; ++i) {
        m_driver->key(QStringLiteral("Down"));
        QThread::msleep(100);
    }
    m_driver->key(QStringLiteral("Return"));
    QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"), QString(), 30000),
             qPrintable(QStringLiteral("no PLAY for the quick view:\n")
                        + m_camera.rtsp().requestsSince(mark).join(QLatin1Char('\n'))));
    QString view;
    QDeadlineTimer deadline(10000);
    while (view.isEmpty() && !deadline.hasExpired()) {
        for (const QString &candidate : m_driver->windowsOf(program.processId())) {
            if (!before.contains(candidate) && candidate != menu && m_driver->geometry(candidate).width > 300)
                view = candidate;
        }
        QThread::msleep(200);
    }
    QVERIFY2(!view.isEmpty(), "no quick view window");
    // Its video, below the 28-pixel title bar and above the stream selector.
    const WindowGeometry at = m_driver->geometry(view);
    const QRect video(at.x + 20, at.y + 60, at.width - 40, at.height - 120);
    QVERIFY2(m_driver->videoMoves(video, QStringLiteral("quick view")), "the quick view's picture stands still");

    // Close: nothing changed, no question; the pop-up and its stream go with the window.
    const int closing = m_camera.rtsp().mark();
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver->windowsOf(program.processId()).contains(view), 10000);
    QVERIFY2(m_camera.rtsp().waitForLine(closing, QStringLiteral("CLOSED"), QString(), 20000),
             qPrintable(m_camera.rtsp().linesSince(closing, QString()).join(QLatin1Char('\n'))));
    QVERIFY2(m_driver->exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

void TestSetupProgramLive::deletedCameraStopsPlaying()
{
    QProcess program;
    QString failure;
    const WindowGeometry main
        = m_driver->startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));

    // The side panel's "Devices" section heads the panel; unfolded, the camera is its first row.
    const QPoint section(main.x + 1 + 26, main.y + 1 + 107 - m_header / 2);
    m_driver->click(section.x() + 60, section.y() + m_header / 2);
    QThread::msleep(500);
    const QPoint row(section.x() + 40, section.y() + m_header / 2 + m_rowHeight);
    ProgramScreen screen(*m_driver, m_skin);
    const QRect display = screen.displayArea(main);
    int mark = m_camera.rtsp().mark();
    m_driver->drag(row, display.topLeft() + QPoint(60, 60));
    QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("REQUEST PLAY"), QString(), 30000),
             qPrintable(QStringLiteral("no PLAY after the drop:\n")
                        + m_camera.rtsp().requestsSince(mark).join(QLatin1Char('\n'))));
    m_driver->shot(QStringLiteral("playing"));

    const QString window = m_driver->openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver->xwininfo(window);
    QVERIFY2(deleteFirstRow(*m_driver, program.processId(), frame), "the camera's row was not deleted");

    // Save: applied at once, "Save Complete" told.
    mark = m_camera.rtsp().mark();
    const QStringList before = m_driver->windowsOf(program.processId());
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString box = m_driver->waitForNewWindowOf(program.processId(), before, 15000);
    m_driver->shot(QStringLiteral("saved"));
    QVERIFY2(!box.isEmpty(), "no Save Complete");
    QCOMPARE(m_driver->sql(
                 QStringLiteral("configDatabase.db3"),
                 QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='%1';").arg(ProgramCamera::name())),
             QStringLiteral("0"));
    QVERIFY2(m_driver->answerBoxOf(box, program.processId(), 2.0 / 3), "Save Complete stayed");
    // The camera's tile lets its stream go: the connection closes.
    QVERIFY2(m_camera.rtsp().waitForLine(mark, QStringLiteral("CLOSED"), QString(), 30000),
             qPrintable(QStringLiteral("the stream stays after the removal:\n")
                        + m_camera.rtsp().linesSince(mark, QString()).join(QLatin1Char('\n'))));

    m_driver->click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QVERIFY2(m_driver->waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QVERIFY2(m_driver->exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

ProgramDriver &TestSetupProgramLive::ownHome(const QString &name, QString *error)
{
    m_ownDriver = std::make_unique<ProgramDriver>(name);
    if (!m_ownDriver->prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")))
        *error = QStringLiteral("no home for ") + name;
    else
        m_camera.store(*m_ownDriver, error);
    return *m_ownDriver;
}

namespace {

// The top-left corners of the places in `area` of `screen` that show `icon` pixel for pixel.
QList<QPoint> Find(const QImage &screen, const QRect &area, const QImage &icon)
{
    QList<QPoint> found;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y + icon.height() <= inside.bottom() + 1; ++y) {
        for (int x = inside.left(); x + icon.width() <= inside.right() + 1; ++x) {
            bool same = true;
            for (int iy = 0; iy < icon.height() && same; ++iy) {
                for (int ix = 0; ix < icon.width() && same; ++ix)
                    same = screen.pixel(x + ix, y + iy) == icon.pixel(ix, iy);
            }
            if (same)
                found << QPoint(x, y);
        }
    }
    return found;
}

} // namespace

void TestSetupProgramLive::checkDeviceShowsLoginStates()
{
    // A model whose login check posts to the camera's network page.
    QVERIFY(m_camera.addPage(QStringLiteral("/system/network.php"), "ok\n"));
    m_camera.setModelType(QStringLiteral("KaModel"));
    QString error;
    ProgramDriver &driver = ownHome(QStringLiteral("tst_setupprogramlive-check"), &error);
    const bool refusedStored = error.isEmpty()
        && m_camera.storeRow(driver, QStringLiteral("refused camera"), QStringLiteral("wrong"), 1, &error);
    m_camera.setModelType(QString());
    QVERIFY2(refusedStored, qPrintable(error));
    QImage states[3];
    for (int id : {6, 14}) {
        GUI_SKIN::IconImages *image = m_skin->get_icon_image(GUI_SKIN::CSkinEntry::ICON_IMAGE_ID(id));
        QVERIFY(image && image->icon);
        states[id == 6 ? 0 : 2] = image->icon->pixmap(image->size).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QVERIFY2(states[0] != states[2], "the skin draws a logged-out camera as a connected one");

    QProcess program;
    QString failure;
    const WindowGeometry main
        = driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QString window = driver.openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = driver.xwininfo(window);
    // Every row selected from the first one, then the device menu.
    driver.click(frame.x() + 600, frame.y() + 214);
    driver.key(QStringLiteral("ctrl+a"));
    QThread::msleep(300);
    const qint64 pid = program.processId();
    const QStringList before = driver.windowsOf(pid);
    driver.xdotool({QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = driver.waitForNewWindowOf(pid, before, 10000);
    driver.shot(QStringLiteral("device menu"));
    QVERIFY2(!menu.isEmpty(), "no context menu");
    // "Check Device", the third entry: over several rows the keyboard's count does not start at
    // the first one, so the entry is clicked (28-pixel entries below a 5-pixel margin).
    const QRect entries = driver.xwininfo(menu);
    driver.click(entries.x() + 60, entries.y() + 5 + 2 * 28 + 14);
    driver.shot(QStringLiteral("checking"));
    // The menu, then the check's progress window, come and go.
    const auto onlyEarlier = [&] {
        const QStringList now = driver.windowsOf(pid);
        return std::all_of(now.cbegin(), now.cend(), [&](const QString &w) { return before.contains(w); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(onlyEarlier(), 20000);

    // The device tree right of the 304-pixel group tree, below its header: the camera's own row
    // first, the refused one under it (and under the camera's stream rows when they are shown).
    const int firstRow = frame.y() + 214;
    const QRect tree(frame.x() + 310, firstRow - 20, frame.width() - 330, frame.height() - 214 - 60);
    QList<QPoint> connected;
    QList<QPoint> loggedOut;
    QDeadlineTimer deadline(20000);
    do {
        const QImage screen = driver.shot(QStringLiteral("checked")).convertToFormat(QImage::Format_RGB32);
        connected = Find(screen, tree, states[0]);
        loggedOut = Find(screen, tree, states[2]);
        if (loggedOut.size() == 1)
            break;
        QThread::msleep(500);
    } while (!deadline.hasExpired());
    QCOMPARE(loggedOut.size(), 1);
    const auto onFirstRow = [firstRow](const QPoint &at) { return qAbs(at.y() + 8 - firstRow) <= 12; };
    QVERIFY2(std::any_of(connected.cbegin(), connected.cend(), onFirstRow), "the good camera is not shown connected");
    QVERIFY2(!onFirstRow(loggedOut.first()) && loggedOut.first().y() > firstRow,
             qPrintable(QStringLiteral("the logged-out picture at %1").arg(loggedOut.first().y() - frame.y())));

    // The check read the good camera's configuration text into its row: Close may ask to save
    // that, and is answered No.
    const QStringList open = driver.windowsOf(pid);
    driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    QDeadlineTimer closing(15000);
    while (!driver.findWindows(QStringLiteral("^Setup$")).isEmpty() && !closing.hasExpired()) {
        const QString question = driver.waitForNewWindowOf(pid, open, 1000);
        if (!question.isEmpty())
            driver.answerBoxOf(question, pid, 0.75);
    }
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^Setup$"), 15000), "the Setup window stayed");
    QVERIFY2(driver.exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

bool TestSetupProgramLive::deleteFirstRow(ProgramDriver &driver, qint64 pid, const QRect &frame)
{
    // The first row of the device tree, right of the 304-pixel group tree; then "Delete" at the
    // right end of the button strip.
    driver.click(frame.x() + 600, frame.y() + 214);
    QThread::msleep(300);
    driver.shot(QStringLiteral("selected"));
    const QStringList before = driver.windowsOf(pid);
    driver.click(frame.x() + 1180, frame.y() + 128);
    const QString box = driver.waitForNewWindowOf(pid, before, 15000);
    driver.shot(QStringLiteral("delete question"));
    return !box.isEmpty() && driver.answerBoxOf(box, pid, 0.25);
}

void TestSetupProgramLive::idleLogoutDropsTheOpenSetup()
{
    QString error;
    ProgramDriver &driver = ownHome(QStringLiteral("tst_setupprogramlive-idle"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An idle minute in twelve checks of 2.5 s each: longer than the steps before the pointer
    // rests take on a loaded machine, which move it only now and then.
    driver.setIdleCheckPeriod(2500);
    _PREFERENCE_DATA preferences = CPreferenceFile::Defaults();
    preferences.auto_lockLogout_enable = true;
    preferences.auto_lockLogout = static_cast<USER_AUTO_LOCK_N_LOGOUT>(1);
    preferences.auto_lockLogout_time = 1;
    preferences.snapshot_path = driver.homePath(QStringLiteral("home/snapshots"));
    preferences.video_path = driver.homePath(QStringLiteral("home/videos"));
    QVERIFY(CPreferenceFile::Write(driver.dataDir(), preferences));

    QProcess program;
    QString failure;
    const WindowGeometry main
        = driver.startAndLogIn(program, QStringLiteral("chief"), QStringLiteral("Gate-42"), &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QString window = driver.openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QString database = driver.dataDir() + QStringLiteral("/configDatabase.db3");
    const auto hash = [&database] {
        QFile file(database);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    };
    const QByteArray before = hash();
    QVERIFY(!before.isEmpty());
    QVERIFY2(deleteFirstRow(driver, program.processId(), driver.xwininfo(window)), "the camera's row was not deleted");
    driver.shot(QStringLiteral("unsaved"));

    // The pointer rests from here: twelve idle checks, and the check's own phase.
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^Setup$"), 120000), "the Setup window stayed");
    const QString login = driver.waitForWindow(QStringLiteral("^Login$"), 20000);
    driver.shot(QStringLiteral("logged out"));
    QVERIFY2(!login.isEmpty(), "no login dialog after the idle logout");
    QCOMPARE(hash(), before);
    QCOMPARE(driver.sql(
                 QStringLiteral("configDatabase.db3"),
                 QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='%1';").arg(ProgramCamera::name())),
             QStringLiteral("1"));

    // Back in, the same with the close question waiting for an answer: the logout closes it
    // unanswered and takes the window at its next check.
    QVERIFY2(driver.waitForOpaque(login), "the login dialog does not fade in");
    driver.typeLogin(login, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    const QString again = driver.openSetup(main);
    QVERIFY2(!again.isEmpty(), "no Setup window after the new login");
    const QRect frame = driver.xwininfo(again);
    QVERIFY2(deleteFirstRow(driver, program.processId(), frame), "the camera's row was not deleted again");
    const QStringList open = driver.windowsOf(program.processId());
    driver.click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    const QString question = driver.waitForNewWindowOf(program.processId(), open, 15000);
    driver.shot(QStringLiteral("close question"));
    QVERIFY2(!question.isEmpty(), "no close question");
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^Setup$"), 120000), "the Setup window stayed under its question");
    const QString second = driver.waitForWindow(QStringLiteral("^Login$"), 20000);
    driver.shot(QStringLiteral("logged out again"));
    QVERIFY2(!second.isEmpty(), "no login dialog after the second idle logout");
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(hash(), before);

    // Back in once more, the program goes on as usual and ends cleanly.
    QVERIFY2(driver.waitForOpaque(second), "the login dialog does not fade in");
    driver.typeLogin(second, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    QVERIFY2(driver.waitForNoWindow(QStringLiteral("^Login$"), 20000), "the login dialog stays");
    QVERIFY2(driver.exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestSetupProgramLive)
#include "tst_setupprogramlive.moc"

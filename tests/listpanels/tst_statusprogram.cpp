// The status tab of the real program under Xvfb and openbox. Three cameras stored with the
// database library before the start: A on the tests' RTSP and web servers, B on a port nobody
// answers, C named "=1+1" on A's servers with a wrong password. The first login opens the tab;
// with A dropped on a tile, a poller pass counts one connected, one disconnected (B) and one
// logged out (C; the panel's debug line), A's row shows the skin's device icon, and the CSV button
// saves the list through Qt's own save dialog, C's name defused. The administrator logging in again
// keeps the tab and refills its list; a live-only user logging in closes it, and the program runs on.
#include "OperatorPath.h"
#include "ProgramCamera.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "ProgramTabs.h"
#include "SkinLoader.h"
#include "WaitFor.h"

#include "Basis/Common/PasswordVerifier.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");

// Runs a step that may fail, and returns from the test when it did.
#define STEP(call) \
    do { \
        call; \
        if (QTest::currentTestFailed()) \
            return; \
    } while (false)

} // namespace

class TestStatusProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void statusTabCountsTheCamerasAndSavesItsList();

private:
    // Logs out through the system menu and logs `id` in.
    void logOutAndIn(const WindowGeometry &main, const QString &id);

    ProgramDriver m_driver {QStringLiteral("tst_statusprogram")};
    QProcess m_program;
    ProgramCamera m_camera;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestStatusProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    if (!m_camera.startPeers(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestStatusProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
    m_driver.stop(m_program);
}

void TestStatusProgram::statusTabCountsTheCamerasAndSavesItsList()
{
    QVERIFY(m_driver.prepareHome(kId, kPassword));
    QString error;
    QVERIFY2(m_camera.storeRow(m_driver, QStringLiteral("A"), QLatin1String(ProgramCamera::kPassword), 0, &error),
             qPrintable(error));
    QVERIFY2(m_camera.storeRow(m_driver, QStringLiteral("B"), QLatin1String(ProgramCamera::kPassword), 1, &error),
             qPrintable(error));
    QVERIFY2(m_camera.storeRow(m_driver, QStringLiteral("=1+1"), QStringLiteral("wrong"), 2, &error),
             qPrintable(error));
    // A live-only user beside the administrator, with the same password; the administrator's row
    // (index 1, which the program would make at its start) stored with it.
    for (const QString &row :
         {QStringLiteral("1, '%1', '%2', '%1', 0, 0, 8191").arg(kId, PasswordVerifier::Make(kPassword)),
          QStringLiteral("2, 'watcher', '%1', 'watcher', 0, 2, 1").arg(PasswordVerifier::Make(kPassword))})
        QCOMPARE(m_driver.sql(Database::QConfigDatabase::kFileName,
                              QStringLiteral("INSERT INTO tbl_users (user_index, id, password, user_name, "
                                             "user_group_index, permission_level, authority, allow_device, "
                                             "allow_favorite, allow_device_group, unique_key) VALUES (%1, '', '', "
                                             "'', '');")
                                  .arg(row)),
                 QString());
    QCOMPARE(m_driver.sql(Database::QConfigDatabase::kFileName, QStringLiteral("SELECT count(*) FROM tbl_users;")),
             QStringLiteral("2"));
    // B on the discard port, which nothing on loopback answers.
    m_driver.sql(Database::QConfigDatabase::kFileName,
                 QStringLiteral("UPDATE tbl_devices SET http_port = 9, stream_port = 9 WHERE device_name = 'B';"));
    QCOMPARE(m_driver.sql(Database::QConfigDatabase::kFileName,
                          QStringLiteral("SELECT http_port FROM tbl_devices WHERE device_name = 'B';")),
             QStringLiteral("9"));
    m_driver.setLoggingRules(QStringLiteral("ruridure.lists.status.debug=true;ruridure.mainframe.tabs.debug=true"));
    const WindowGeometry main = m_driver.startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(main.width > 0, qPrintable(error));
    const auto logged = [this](const QString &line) { return m_driver.programLog().count(line); };
    // The first login opens Live 1, Playback1, Event, Status and Log.
    QVERIFY2(WaitFor([&] { return logged(QStringLiteral("panel added 8 Log")) > 0; }, 20000),
             qPrintable(m_driver.programLog().right(1500)));
    QCOMPARE(logged(QStringLiteral("panel added 7 Status")), 1);

    // A onto the first tile: its session connects and logs in; B's and C's sessions stay down.
    LiveWall wall(m_driver, m_skin, main);
    wall.unfoldDevices();
    wall.dropRow(0, 0);
    QVERIFY(
        m_camera.rtsp().waitForLine(0, QStringLiteral("REQUEST PLAY"), QLatin1String(ProgramCamera::kMainPath), 30000));

    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRect first = currentTabIn(m_driver.shot(QStringLiteral("tabs")), main.rect(),
                                     header->colors->selected.rgb() | 0xff000000u);
    QVERIFY2(!first.isNull(), "no current tab in the main window");
    // Live 1, Playback1, Event, Map1, Status, Log: the fifth.
    m_driver.click(first.center().x() + 4 * first.width(), first.center().y());

    // A poller pass: A connected and logged in; B, whose ports nobody answers, disconnected; C,
    // whose web server refuses its password, logged out. Each session tried from the login on.
    const QString counted
        = QStringLiteral("status counters all 3 disconnect 1 connecting 1 logout 1 recording 0 rows 3");
    QVERIFY2(WaitFor([&] { return logged(counted) > 0; }, 120000), qPrintable(m_driver.programLog().right(1500)));

    // A's row shows the device icon as the skin draws it, B's the same icon greyed, C's the logout
    // icon.
    ProgramScreen screen(m_driver, m_skin);
    const QRect page(main.x + 240, first.bottom(), 200, main.height - (first.bottom() - main.y) - 100);
    QList<QPoint> connected;
    WaitFor(
        [&] {
            connected = screen.iconRows(6, page, 33, QStringLiteral("status rows"));
            return connected.size() == 1;
        },
        20000);
    QCOMPARE(connected.size(), 1);

    // The CSV button at the left of the bottom bar, right of the side panel.
    GUI_SKIN::ButtonImages *csv = m_skin->get_button_image(127);
    QVERIFY(csv && csv->normal);
    const QImage needle = csv->normal->toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QPoint> places;
    WaitFor(
        [&] {
            const QImage shot = m_driver.shot(QStringLiteral("status tab"));
            places = findImage(shot, needle,
                               QRect(main.x, main.y + main.height - 80, main.width / 2, 80).intersected(shot.rect()));
            return !places.isEmpty();
        },
        10000);
    QVERIFY2(!places.isEmpty(), "no CSV button on the status tab");
    // Typed without a suffix, as a newcomer does: the file gets the filter's ".csv".
    const QString path = m_driver.homePath(QStringLiteral("home/status.csv"));
    m_driver.click(places.first().x() + needle.width() / 2, places.first().y() + needle.height() / 2);
    const QString dialog = m_driver.waitForWindow(QStringLiteral("^Save As$"), 20000);
    QVERIFY2(!dialog.isEmpty(), "no save dialog");
    QThread::msleep(500);
    m_driver.clearField();
    m_driver.typeText(path.chopped(4));
    m_driver.key(QStringLiteral("Return"));
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Save As$"), 20000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 10000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"
                              "Model,Name,Address,Mac,Bps,Fps,Resolution,Codec,Record,Ver,\n"),
             bytes.left(80).constData());
    QVERIFY(!QFileInfo::exists(path.chopped(4)));
    const QList<QByteArray> lines = bytes.mid(3).split('\n');
    QCOMPARE(lines.size(), 5); // the captions, three devices, and the empty rest after the last line feed
    QVERIFY2(lines.at(1).contains(",A,127.0.0.1,"), lines.at(1).constData());
    QVERIFY2(lines.at(2).contains(",B,127.0.0.1,"), lines.at(2).constData());
    QVERIFY2(lines.at(3).contains(",'=1+1,127.0.0.1,"), lines.at(3).constData());
    QVERIFY(lines.at(4).isEmpty());

    // The administrator logs out and in again: the tab stays and its list is filled anew.
    const int refills = logged(QStringLiteral("status counters all 3 "));
    STEP(logOutAndIn(main, kId));
    QVERIFY2(WaitFor([&] { return logged(QStringLiteral("status counters all 3 ")) > refills; }, 30000),
             qPrintable(m_driver.programLog().right(1500)));
    QCOMPARE(logged(QStringLiteral("the status tab closes")), 0);

    // A user without the Status right: the tab goes, another tab is current, the program runs on.
    STEP(logOutAndIn(main, QStringLiteral("watcher")));
    QVERIFY2(WaitFor([&] { return logged(QStringLiteral("no Status right: the status tab closes")) == 1; }, 30000),
             qPrintable(m_driver.programLog().right(1500)));
    QRect current;
    QVERIFY(WaitFor(
        [&] {
            current = currentTabIn(m_driver.shot(QStringLiteral("watcher")), main.rect(),
                                   header->colors->selected.rgb() | 0xff000000u);
            return !current.isNull();
        },
        20000));
    QCOMPARE(m_program.state(), QProcess::Running);
}

void TestStatusProgram::logOutAndIn(const WindowGeometry &main, const QString &id)
{
    // Logout confirmed with the current password (both users have it).
    QString failure;
    const bool gone = m_driver.logOutAndIn(main, kId, kPassword, id, kPassword, &failure);
    m_driver.shot(QStringLiteral("logged in ") + id);
    QVERIFY2(gone, qPrintable(failure));
}

QTEST_MAIN(TestStatusProgram)
#include "tst_statusprogram.moc"

// A camera in the Setup window of the real program (X server of its own, openbox), stored with the
// program's database library and streamed by the tests' RTSP server. First its row's "Quick View"
// plays it in a pop-up above the modal Setup window, which goes when the window closes. Then,
// playing on a tile, its row is deleted, Save stores the removal at once, and the camera's stream
// ends: the camera plug-in sends no TEARDOWN, it closes the connection, which the server sees.
#include "ProgramCamera.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "SkinLoader.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <memory>

class TestSetupProgramLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void quickViewPlaysAboveSetup();
    void deletedCameraStopsPlaying();

private:
    ProgramCamera m_camera;
    QString m_cameraProblem;
    std::unique_ptr<ProgramDriver> m_driver;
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
    // The first row of the device tree, right of the 304-pixel group tree; then "Delete" at the
    // right end of the button strip.
    m_driver->click(frame.x() + 600, frame.y() + 214);
    QThread::msleep(300);
    m_driver->shot(QStringLiteral("selected"));
    QStringList before = m_driver->windowsOf(program.processId());
    m_driver->click(frame.x() + 1180, frame.y() + 128);
    QString box = m_driver->waitForNewWindowOf(program.processId(), before, 15000);
    m_driver->shot(QStringLiteral("delete question"));
    QVERIFY2(!box.isEmpty(), "no delete question");
    QVERIFY2(m_driver->answerBoxOf(box, program.processId(), 0.25), "the delete question stayed");

    // Save: applied at once, "Save Complete" told.
    mark = m_camera.rtsp().mark();
    before = m_driver->windowsOf(program.processId());
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    box = m_driver->waitForNewWindowOf(program.processId(), before, 15000);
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

QTEST_MAIN(TestSetupProgramLive)
#include "tst_setupprogramlive.moc"

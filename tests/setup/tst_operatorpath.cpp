// The operator's path through the real program (X server of its own, openbox), from a fresh home
// and with nothing stored beforehand: Setup, "Add Device", an "RTSP" camera on the tests' RTSP
// server and an "Onvif Camera" read with "Load" from the tests' ONVIF device, whose streams are on
// an RTSP port other than 554, both streamed over RTSP's own TCP connection; Save, Close. Each camera of the side
// panel's device list dropped on a tile of Live 1 plays there. After a restart both are still listed and play again. On
// the way the refusals: a second camera on the first one's address and port is refused and the window stays with what
// was typed, and a wrong password at "Load" gives the device's refusal. Last, in a home of its own, an "Onvif Camera"
// typed by hand and saved without "Load" plays.
#include "ManualRegisterDriver.h"
#include "OperatorPath.h"
#include "ProgramDriver.h"
#include "RtspPeer.h"
#include "SkinLoader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

const QString kLogin = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QString kRtspName = QStringLiteral("lane camera");
const QString kOnvifName = QStringLiteral("porch onvif");
const QString kSpareName = QStringLiteral("yard spare");
const QString kGroupName = QStringLiteral("east gate");
const QString kTypedName = QStringLiteral("dock onvif");

} // namespace

class TestOperatorPath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void registerCamerasInSetup();
    void camerasStayAfterRestart();
    void typedOnvifCameraPlays();

private:
    // Drops the two cameras of the device list onto tiles `first` and `first` + 1 of Live 1 and
    // checks that each tile plays and that each camera's server has played since `rtspMark` and
    // `onvifMark`.
    void dropAndWatch(const WindowGeometry &main, int first, int rtspMark, int onvifMark);
    bool saveAndClose(qint64 pid, const QRect &frame);
    // Setup opened over the two playing cameras, a third camera added, Save, Close: tiles `first`
    // and `first` + 1 go on playing and neither camera's server is asked for its stream again.
    void unrelatedSaveKeepsPlaying(qint64 pid, const WindowGeometry &main, int first);
    // Setup opened over the two playing cameras, a group added with the device page's "Add Group",
    // Save, Close: the group is stored, and the tiles play on as after any unrelated Save.
    void groupSaveKeepsPlaying(qint64 pid, const WindowGeometry &main, int first);
    // Tiles `first` and `first` + 1 move, and neither server saw a DESCRIBE, SETUP or PLAY since
    // its mark: nothing was set up again after `what`.
    void keptPlaying(const WindowGeometry &main, int first, int rtspMark, int onvifMark, const QString &what);
    // The RTSP camera goes away until the program notes the loss, then comes back: it is asked for
    // its stream again and both tiles play.
    void lossAndReturn(const WindowGeometry &main, int first);

    std::unique_ptr<ProgramDriver> m_driver;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    RtspPeer m_rtsp; // the "RTSP" camera
    RtspPeer m_onvifStreams; // the ONVIF camera's streams, under its profile tokens
    OnvifRunnerPeer m_onvif;
    QStringList m_onvifOptions;
    bool m_registered = false;
};

void TestOperatorPath::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xwininfo"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    if (!m_rtsp.start({QStringLiteral("--moving")}, &error))
        RURIDURE_SKIP_OR_FAIL(error);
    if (!m_onvifStreams.start({QStringLiteral("--moving"), QStringLiteral("--alias"),
                               QStringLiteral("/Profile_1=/h264inband"), QStringLiteral("--alias"),
                               QStringLiteral("/Profile_2=/jpeg")},
                              &error))
        RURIDURE_SKIP_OR_FAIL(error);
    QVERIFY(m_onvifStreams.port() != 554);
    m_onvifOptions = QStringList {
        QStringLiteral("--user"),       QStringLiteral("admin"),
        QStringLiteral("--password"),   QStringLiteral("secret"),
        QStringLiteral("--stream-uri"), QStringLiteral("rtsp://127.0.0.1:%1/").arg(m_onvifStreams.port())};
    QVERIFY2(m_onvif.start(m_onvifOptions, &error), qPrintable(error));
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_operatorpath"));
    QVERIFY(m_driver->prepareHome(kLogin, kPassword));
    m_driver->setLoggingRules(QStringLiteral("ruridure.shell.debug=true;ruridure.live.panel.debug=true;ruridure.frame."
                                             "streampanel.debug=true;ruridure.session.debug=true"));
}

void TestOperatorPath::cleanup()
{
    m_driver->keepShotsIfFailed();
}

bool TestOperatorPath::saveAndClose(qint64 pid, const QRect &frame)
{
    // Save: "Save Complete" with one button; then Close, 20 pixels in from the right edge.
    const QStringList before = m_driver->windowsOf(pid);
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString box = m_driver->waitForNewWindowOf(pid, before, 20000);
    m_driver->shot(QStringLiteral("saved"));
    if (box.isEmpty() || !m_driver->answerBoxOf(box, pid, 2.0 / 3))
        return false;
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    return m_driver->waitForNoWindow(QStringLiteral("^Setup$"), 15000);
}

void TestOperatorPath::registerCamerasInSetup()
{
    QProcess program;
    QString failure;
    const WindowGeometry main = m_driver->startAndLogIn(program, kLogin, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const qint64 pid = program.processId();
    const QString window = m_driver->openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver->xwininfo(window);
    const QString address = QStringLiteral("127.0.0.1");
    const QString rtspUri = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtsp.port());
    const int rtspMark = m_rtsp.mark();
    const int onvifMark = m_onvifStreams.mark();

    // The "RTSP" camera: no login, its stream address typed.
    {
        ManualRegisterDriver add(*m_driver, pid, frame);
        QVERIFY2(add.open(), "no Add device window");
        QVERIFY2(add.chooseType(ManualRegisterDriver::Rtsp), "the RTSP type was not picked");
        add.fill(ManualRegisterDriver::Name, kRtspName);
        add.fill(ManualRegisterDriver::Address, address);
        add.fill(ManualRegisterDriver::VideoPort, QString::number(m_rtsp.port()));
        add.fill(ManualRegisterDriver::HighUri, rtspUri);
        QVERIFY2(add.chooseProtocol(ManualRegisterDriver::Tcp), "TCP was not picked");
        m_driver->shot(QStringLiteral("rtsp-filled"));
        add.press(ManualRegisterDriver::Ok);
        QVERIFY2(add.waitClosed(), "the RTSP camera's window stayed");
    }

    // A second camera on the same address and ports is refused: the window stays with what was
    // typed, and no "Please wait." is left over it.
    {
        ManualRegisterDriver add(*m_driver, pid, frame);
        QVERIFY2(add.open(), "no second Add device window");
        QVERIFY2(add.chooseType(ManualRegisterDriver::Rtsp), "the RTSP type was not picked again");
        add.fill(ManualRegisterDriver::Name, QStringLiteral("lane twin"));
        add.fill(ManualRegisterDriver::Address, address);
        add.fill(ManualRegisterDriver::VideoPort, QString::number(m_rtsp.port()));
        add.fill(ManualRegisterDriver::HighUri, rtspUri);
        m_driver->xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
        const QRect nameArea = add.fieldArea(ManualRegisterDriver::Name, 200);
        const QImage typed = m_driver->shot(QStringLiteral("twin-typed")).copy(nameArea);
        const QStringList open = m_driver->windowsOf(pid);
        add.press(ManualRegisterDriver::Ok);
        const QString refusal
            = add.waitForBox(QStringLiteral("The same stream (address, port and path) is already registered."));
        m_driver->shot(QStringLiteral("twin-refused"));
        QVERIFY2(!refusal.isEmpty(), "no refusal of the second camera on one address");
        QVERIFY2(add.answerDone(refusal), "the refusal stayed");
        QThread::msleep(500);
        QVERIFY2(add.isOpen(), "the refused camera's window closed");
        QCOMPARE(m_driver->windowsOf(pid), open);
        m_driver->xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
        QVERIFY2(m_driver->shot(QStringLiteral("twin-kept")).copy(nameArea) == typed, "the typed name is gone");
        add.press(ManualRegisterDriver::Cancel);
        QVERIFY2(add.waitClosed(), "Cancel left the window");
    }

    // The ONVIF camera, read with Load: first with a wrong password, refused as the device says.
    {
        ManualRegisterDriver add(*m_driver, pid, frame);
        QVERIFY2(add.open(), "no Add device window for the ONVIF camera");
        QVERIFY2(add.chooseType(ManualRegisterDriver::OnvifCamera), "the Onvif Camera type was not picked");
        add.fill(ManualRegisterDriver::Name, kOnvifName);
        add.fill(ManualRegisterDriver::Address, address);
        add.fill(ManualRegisterDriver::HttpPort, QString::number(m_onvif.port()));
        add.fill(ManualRegisterDriver::LoginId, QStringLiteral("admin"));
        add.fill(ManualRegisterDriver::Password, QStringLiteral("wrong"));
        m_driver->shot(QStringLiteral("onvif-filled"));
        add.press(ManualRegisterDriver::Load);
        const QString refused = add.waitForBox(QStringLiteral("Invalid User ID or Password."));
        m_driver->shot(QStringLiteral("onvif-refused"));
        QVERIFY2(!refused.isEmpty(), "no refusal of the wrong password");
        QVERIFY2(add.answerDone(refused), "the refusal stayed");

        add.fill(ManualRegisterDriver::Password, QStringLiteral("secret"));
        add.press(ManualRegisterDriver::Load);
        // The device's RTSP port differs from the 554 the window starts with: taken.
        const QString ports = add.waitForBox(
            QStringLiteral("Different input port and the device port. Do you want to change?(Video Port %1)")
                .arg(m_onvifStreams.port()));
        m_driver->shot(QStringLiteral("onvif-ports"));
        QVERIFY2(!ports.isEmpty(), "no question about the device's ports");
        QVERIFY2(add.answerYes(ports), "the port question stayed");
        const QString loaded = add.waitForBox(QStringLiteral("Successfully Loaded"));
        m_driver->shot(QStringLiteral("onvif-loaded"));
        QVERIFY2(!loaded.isEmpty(), "no Successfully Loaded");
        QVERIFY2(add.answerDone(loaded), "Successfully Loaded stayed");
        // The streams straight from the device's RTSP port: the HTTP port is its ONVIF service.
        QVERIFY2(add.chooseProtocol(ManualRegisterDriver::Tcp), "TCP was not picked for the ONVIF camera");
        m_driver->shot(QStringLiteral("onvif-ready"));
        add.press(ManualRegisterDriver::Ok);
        QVERIFY2(add.waitClosed(), "the ONVIF camera's window stayed");
    }

    QVERIFY2(saveAndClose(pid, frame), "Save and Close");
    QCOMPARE(m_driver->sql(QStringLiteral("configDatabase.db3"),
                           QStringLiteral("SELECT device_name, device_type, address FROM tbl_devices "
                                          "ORDER BY device_name;")),
             QStringLiteral("%1|RTSP_CAMERA|127.0.0.1\n%2|ONVIF_CAMERA|127.0.0.1").arg(kRtspName, kOnvifName));
    m_registered = true;

    // Both in the side panel's list, each playing on a tile of its own.
    dropAndWatch(main, 0, rtspMark, onvifMark);
    if (QTest::currentTestFailed())
        return;
    unrelatedSaveKeepsPlaying(pid, main, 0);
    if (QTest::currentTestFailed())
        return;
    groupSaveKeepsPlaying(pid, main, 0);
    if (QTest::currentTestFailed())
        return;
    lossAndReturn(main, 0);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_driver->exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

void TestOperatorPath::dropAndWatch(const WindowGeometry &main, int first, int rtspMark, int onvifMark)
{
    LiveWall wall(*m_driver, m_skin, main);
    wall.unfoldDevices();
    m_driver->shot(QStringLiteral("device-list"));
    for (int row = 0; row < 2; ++row) {
        const int rtspPlays = m_rtsp.mark();
        const int onvifPlays = m_onvifStreams.mark();
        wall.dropRow(row, first + row);
        // The tile's stream starts: one of the two servers sees its PLAY.
        QDeadlineTimer deadline(30000);
        bool playing = false;
        while (!playing && !deadline.hasExpired()) {
            playing = m_rtsp.waitForLine(rtspPlays, QStringLiteral("REQUEST PLAY"), QString(), 500)
                || m_onvifStreams.waitForLine(onvifPlays, QStringLiteral("REQUEST PLAY"), QString(), 500);
        }
        m_driver->shot(QStringLiteral("dropped-%1").arg(row));
        QVERIFY2(playing,
                 qPrintable(QStringLiteral("no PLAY after dropping device row %1:\n%2\n%3")
                                .arg(row)
                                .arg(m_rtsp.linesSince(rtspPlays, QString()).join(QLatin1Char('\n')),
                                     m_onvifStreams.linesSince(onvifPlays, QString()).join(QLatin1Char('\n')))));
        wall.parkPointer();
        QVERIFY2(m_driver->videoMoves(wall.tile(first + row), QStringLiteral("tile-%1").arg(first + row)),
                 qPrintable(
                     QStringLiteral("the picture of tile %1 (device row %2) stands still").arg(first + row).arg(row)));
    }
    QVERIFY2(m_rtsp.waitForLine(rtspMark, QStringLiteral("REQUEST PLAY"), QString(), 20000),
             qPrintable(QStringLiteral("the RTSP camera never played:\n")
                        + m_rtsp.requestsSince(rtspMark).join(QLatin1Char('\n'))));
    QVERIFY2(m_onvifStreams.waitForLine(onvifMark, QStringLiteral("REQUEST PLAY"), QStringLiteral("/Profile_"), 20000),
             qPrintable(QStringLiteral("the ONVIF camera never played:\n")
                        + m_onvifStreams.requestsSince(onvifMark).join(QLatin1Char('\n'))));
}

void TestOperatorPath::unrelatedSaveKeepsPlaying(qint64 pid, const WindowGeometry &main, int first)
{
    const int rtspMark = m_rtsp.mark();
    const int onvifMark = m_onvifStreams.mark();
    const QString window = m_driver->openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window over the playing cameras");
    const QRect frame = m_driver->xwininfo(window);
    {
        // A camera nobody watches, on a port where nothing answers.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString port = QString::number(probe.serverPort());
        probe.close();
        ManualRegisterDriver add(*m_driver, pid, frame);
        QVERIFY2(add.open(), "no Add device window for the spare camera");
        QVERIFY2(add.chooseType(ManualRegisterDriver::Rtsp), "the RTSP type was not picked for the spare camera");
        add.fill(ManualRegisterDriver::Name, kSpareName);
        add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
        // Its own ports: a second device on one address and port is refused.
        add.fill(ManualRegisterDriver::HttpPort, port);
        add.fill(ManualRegisterDriver::VideoPort, port);
        add.fill(ManualRegisterDriver::HighUri, QStringLiteral("rtsp://127.0.0.1:%1/spare").arg(port));
        m_driver->shot(QStringLiteral("spare-filled"));
        add.press(ManualRegisterDriver::Ok);
        QVERIFY2(add.waitClosed(), "the spare camera's window stayed");
    }
    QVERIFY2(saveAndClose(pid, frame), "Save and Close with the spare camera");
    QCOMPARE(
        m_driver->sql(QStringLiteral("configDatabase.db3"),
                      QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name = '%1';").arg(kSpareName)),
        QStringLiteral("1"));
    keptPlaying(main, first, rtspMark, onvifMark, QStringLiteral("an unrelated Save"));
}

void TestOperatorPath::groupSaveKeepsPlaying(qint64 pid, const WindowGeometry &main, int first)
{
    const int rtspMark = m_rtsp.mark();
    const int onvifMark = m_onvifStreams.mark();
    const QString window = m_driver->openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window for the group");
    const QRect frame = m_driver->xwininfo(window);
    {
        // "Add Group", the first of the three group buttons at the left end of the device page's
        // button strip (34 wide, the page 20 in from the window's border), on the row of "Add Device".
        const QStringList before = m_driver->windowsOf(pid);
        QString dialog;
        for (int attempt = 0; attempt < 3 && dialog.isEmpty(); ++attempt) {
            m_driver->click(frame.x() + 1 + 20 + 17, frame.y() + 127);
            dialog = m_driver->waitForNewWindowOf(pid, before, 15000);
        }
        m_driver->shot(QStringLiteral("group-window"));
        QVERIFY2(!dialog.isEmpty(), "no Add Group window");
        const QRect at = m_driver->xwininfo(dialog);
        // The name, the second row under the title bar: label 45 and 16 before the 305-wide field.
        const int title = int(m_skin->get_coordinate_size(51));
        m_driver->click(at.x() + 1 + 20 + 45 + 16 + 152, at.y() + 1 + title + 8 + 34 + 8 + 17);
        m_driver->clearField();
        m_driver->typeText(kGroupName);
        m_driver->shot(QStringLiteral("group-named"));
        // OK, left of Cancel in the bottom bar.
        m_driver->click(at.x() + at.width() - 1 - 20 - 134 - 8 - 67, at.y() + at.height() - 1 - 25);
        QDeadlineTimer closed(30000);
        while (m_driver->windowsOf(pid).contains(dialog) && !closed.hasExpired())
            QThread::msleep(200);
        m_driver->shot(QStringLiteral("group-added"));
        QVERIFY2(!m_driver->windowsOf(pid).contains(dialog), "the Add Group window stayed");
    }
    QVERIFY2(saveAndClose(pid, frame), "Save and Close with the new group");
    QCOMPARE(
        m_driver->sql(
            QStringLiteral("configDatabase.db3"),
            QStringLiteral("SELECT count(*) FROM tbl_device_groups WHERE device_group_name = '%1';").arg(kGroupName)),
        QStringLiteral("1"));
    keptPlaying(main, first, rtspMark, onvifMark, QStringLiteral("a Save that added a group"));
}

void TestOperatorPath::keptPlaying(const WindowGeometry &main, int first, int rtspMark, int onvifMark,
                                   const QString &what)
{
    LiveWall wall(*m_driver, m_skin, main);
    wall.parkPointer();
    for (int tile = first; tile < first + 2; ++tile)
        QVERIFY2(m_driver->videoMoves(wall.tile(tile), QStringLiteral("saved-tile-%1").arg(tile)),
                 qPrintable(QStringLiteral("tile %1 stands still after %2").arg(tile).arg(what)));
    // Neither stream was set up again: the servers saw no new DESCRIBE, SETUP or PLAY.
    const auto asked = [](RtspPeer &peer, int from) {
        QStringList again;
        for (const QString &line : peer.requestsSince(from)) {
            if (line.startsWith(QLatin1String("REQUEST DESCRIBE")) || line.startsWith(QLatin1String("REQUEST SETUP"))
                || line.startsWith(QLatin1String("REQUEST PLAY")))
                again << line;
        }
        return again;
    };
    const QStringList rtspAgain = asked(m_rtsp, rtspMark);
    QVERIFY2(rtspAgain.isEmpty(),
             qPrintable(QStringLiteral("the RTSP camera was asked again after %1:\n").arg(what)
                        + rtspAgain.join(QLatin1Char('\n'))));
    const QStringList onvifAgain = asked(m_onvifStreams, onvifMark);
    QVERIFY2(onvifAgain.isEmpty(),
             qPrintable(QStringLiteral("the ONVIF camera was asked again after %1:\n").arg(what)
                        + onvifAgain.join(QLatin1Char('\n'))));
}

void TestOperatorPath::lossAndReturn(const WindowGeometry &main, int first)
{
    const QString disconnects
        = QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = 2 AND device_name = '%1';").arg(kRtspName);
    QCOMPARE(m_driver->sql(QStringLiteral("activeLogDatabase.db3"), disconnects), QStringLiteral("0"));
    QVERIFY(m_rtsp.suspend());
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->sql(QStringLiteral("activeLogDatabase.db3"), disconnects), QStringLiteral("1"),
                              60000);
    LiveWall wall(*m_driver, m_skin, main);
    wall.parkPointer();
    m_driver->shot(QStringLiteral("camera-lost"));
    const int back = m_rtsp.mark();
    QVERIFY(m_rtsp.resume());
    QVERIFY2(m_rtsp.waitForLine(back, QStringLiteral("REQUEST PLAY"), QString(), 90000),
             qPrintable(QStringLiteral("the returned camera was not asked for its stream:\n")
                        + m_rtsp.requestsSince(back).join(QLatin1Char('\n'))));
    for (int tile = first; tile < first + 2; ++tile) {
        bool moves = false;
        QDeadlineTimer playing(30000);
        do {
            moves = m_driver->videoMoves(wall.tile(tile), QStringLiteral("back-tile-%1").arg(tile));
        } while (!moves && !playing.hasExpired());
        QVERIFY2(moves, qPrintable(QStringLiteral("tile %1 stands still after the camera came back").arg(tile)));
    }

    // The ONVIF camera goes away whole, its service and its streams, and comes back on its ports.
    const QString onvifLost
        = QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = 2 AND device_name = '%1';").arg(kOnvifName);
    QCOMPARE(m_driver->sql(QStringLiteral("activeLogDatabase.db3"), onvifLost), QStringLiteral("0"));
    m_onvif.stop();
    QVERIFY(m_onvifStreams.suspend());
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->sql(QStringLiteral("activeLogDatabase.db3"), onvifLost), QStringLiteral("1"),
                              60000);
    m_driver->shot(QStringLiteral("onvif-lost"));
    const int onvifBack = m_onvifStreams.mark();
    QString error;
    QVERIFY2(m_onvif.start(m_onvifOptions, &error, true), qPrintable(error));
    QVERIFY(m_onvifStreams.resume());
    QVERIFY2(m_onvifStreams.waitForLine(onvifBack, QStringLiteral("REQUEST PLAY"), QString(), 90000),
             qPrintable(QStringLiteral("the returned ONVIF camera was not asked for its stream:\n")
                        + m_onvifStreams.requestsSince(onvifBack).join(QLatin1Char('\n'))));
    for (int tile = first; tile < first + 2; ++tile) {
        bool moves = false;
        QDeadlineTimer playing(30000);
        do {
            moves = m_driver->videoMoves(wall.tile(tile), QStringLiteral("onvif-back-tile-%1").arg(tile));
        } while (!moves && !playing.hasExpired());
        QVERIFY2(moves, qPrintable(QStringLiteral("tile %1 stands still after the ONVIF camera came back").arg(tile)));
    }
}

void TestOperatorPath::camerasStayAfterRestart()
{
    if (!m_registered)
        QSKIP("the cameras were not registered");
    // A second start of the same home: what the program stored, read back by itself.
    const int rtspMark = m_rtsp.mark();
    const int onvifMark = m_onvifStreams.mark();
    QProcess program;
    QString failure;
    const WindowGeometry main = m_driver->startAndLogIn(program, kLogin, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    dropAndWatch(main, 2, rtspMark, onvifMark);
    QVERIFY2(m_driver->exitFromTitleBar(program, main, &failure), qPrintable(failure));
    // Only the ONVIF camera has an event service: its stream alone was opened, on its service's
    // own port (its failures while it was stopped are its own); the RTSP camera's session opened
    // one on the web port its record carries, which nothing serves, and logged it failing.
    const QString service
        = QStringLiteral("event stream of http://127.0.0.1:%1/onvif/device_service ").arg(m_onvif.port());
    const QStringList log = m_driver->programLog().split(QLatin1Char('\n'));
    for (const QString &line : log) {
        QVERIFY2(!line.contains(QLatin1String("not an http or https device URL")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("event stream of")) || line.contains(service), qPrintable(line));
    }
}

// An "Onvif Camera" typed by hand and saved with OK, no Load, in a home of its own: it is stored
// with the ONVIF protocol's ids and, dropped on a tile, plays through its web port (the window's
// "HTTP"). Without those ids the camera was bound to no protocol and never connected.
void TestOperatorPath::typedOnvifCameraPlays()
{
    QVERIFY(QDir(m_driver->dataDir()).removeRecursively());
    QVERIFY(m_driver->prepareHome(kLogin, kPassword));
    QProcess program;
    QString failure;
    const WindowGeometry main = m_driver->startAndLogIn(program, kLogin, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const qint64 pid = program.processId();
    const QString window = m_driver->openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window");
    const QRect frame = m_driver->xwininfo(window);
    {
        ManualRegisterDriver add(*m_driver, pid, frame);
        QVERIFY2(add.open(), "no Add device window for the typed ONVIF camera");
        QVERIFY2(add.chooseType(ManualRegisterDriver::OnvifCamera), "the Onvif Camera type was not picked");
        add.fill(ManualRegisterDriver::Name, kTypedName);
        add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
        add.fill(ManualRegisterDriver::HttpPort, QString::number(m_onvif.port()));
        add.fill(ManualRegisterDriver::LoginId, QStringLiteral("admin"));
        add.fill(ManualRegisterDriver::Password, QStringLiteral("secret"));
        m_driver->shot(QStringLiteral("typed-filled"));
        add.press(ManualRegisterDriver::Ok);
        QVERIFY2(add.waitClosed(60000), "the typed ONVIF camera's window stayed");
    }
    QVERIFY2(saveAndClose(pid, frame), "Save and Close with the typed ONVIF camera");
    QCOMPARE(m_driver->sql(QStringLiteral("configDatabase.db3"),
                           QStringLiteral("SELECT device_name, device_type, xdi_model_id, xdi_protocol_id "
                                          "FROM tbl_devices;")),
             QStringLiteral("%1|ONVIF_CAMERA|9|4").arg(kTypedName));

    const int from = m_onvif.log().size();
    LiveWall wall(*m_driver, m_skin, main);
    wall.unfoldDevices();
    wall.dropRow(0, 0);
    QTRY_VERIFY2_WITH_TIMEOUT(m_onvif.log().mid(from).contains(QLatin1String("REQUEST TunnelGET"))
                                  && m_onvif.log().mid(from).contains(QLatin1String("REQUEST TunnelPOST")),
                              qPrintable(m_onvif.log().mid(from).right(1500)), 30000);
    wall.parkPointer();
    bool moves = false;
    QDeadlineTimer playing(30000);
    do {
        moves = m_driver->videoMoves(wall.tile(0), QStringLiteral("typed-tile"));
    } while (!moves && !playing.hasExpired());
    QVERIFY2(moves, "the typed ONVIF camera's tile stands still");
    QVERIFY2(m_driver->exitFromTitleBar(program, main, &failure), qPrintable(failure));
}

QTEST_MAIN(TestOperatorPath)
#include "tst_operatorpath.moc"

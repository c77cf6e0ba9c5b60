// An operator's day across features, through the real program's windows only (X server of its own,
// openbox, xdotool), from a fresh home with nothing stored: the four kinds of device registered in
// Setup (an "RTSP" camera on the tests' RTSP server, an "Onvif Camera" read with Load from the
// tests' ONVIF device, a "Recorder Type B" read with Load from tests/peers/doroze_device.py and an
// RZT "Recorder" on tests/peers/rzt_recorder.py), Save, Close; the two cameras and the two
// recorders dropped on Live 1 and playing. Then what an operator does next with them: two event
// policies saved in Setup's "Event" tab (motion on a channel of each recorder, its popup), which
// must leave every device row as it was and every tile playing on its sessions; a motion of each
// recorder in the event list, the policy's popup opened on the recorder's own session, no further
// login to either recorder; five minutes in which neither recorder's sessions
// close and the Status tab counts four connected; the Type B recorder, the RTSP camera and the
// ONVIF camera's stream server each lost and back, every loss and return once in the Device log
// and followed by the Status tab within seconds; the screen's restore asked for in Preference, an
// exit and a new start, after which every device plays again on the tiles left at exit.
#include "ManualRegisterDriver.h"
#include "OperatorPath.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"
#include "RtspPeer.h"
#include "WidgetLayout.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

const QString kRtspName = QStringLiteral("lane camera");
const QString kOnvifName = QStringLiteral("porch onvif");
const QString kRztName = QStringLiteral("vault");
// The Type B recorder's channel names (ProgramRecorder::channelNames(), "GATE" first).
const QString kTypeBChannel = QStringLiteral("GATE");
// The night operator the administrator adds in Setup.
const char kNightUser[] = "night1";
const char kNightPassword[] = "Night-Shift-7";

// The columns of every device row a Save that did not touch the devices must leave as they were.
const QString kDeviceColumns = QStringLiteral(
    "SELECT device_index, device_name, device_type, xdi_protocol_id, xdi_model_id, parent_device_index, "
    "device_channel, address, http_port, stream_port FROM tbl_devices ORDER BY device_index;");

// The connections a recorder's peer holds open that opened at least 5 s before its newest record:
// the program's sessions, not the short look-ups (Setup's reads, the status poller's) that open,
// ask and close at once. Both peers log "open" (or "connect") and "close" records with a time.
QSet<int> sessionConnections(DevicePeer &peer)
{
    const QList<QJsonObject> records = peer.records();
    const double newest = records.isEmpty() ? 0 : records.last().value(QStringLiteral("time")).toDouble();
    QHash<int, double> open;
    for (const QJsonObject &record : records) {
        const QString event = record.value(QStringLiteral("event")).toString();
        const int conn = record.value(QStringLiteral("conn")).toInt();
        if (event == QLatin1String("open") || event == QLatin1String("connect"))
            open.insert(conn, record.value(QStringLiteral("time")).toDouble());
        else if (event == QLatin1String("close"))
            open.remove(conn);
    }
    QSet<int> sessions;
    for (auto it = open.cbegin(); it != open.cend(); ++it) {
        if (it.value() <= newest - 5)
            sessions.insert(it.key());
    }
    return sessions;
}

// Those of `sessions` that `peer` has closed since.
QString closedSince(DevicePeer &peer, const QSet<int> &sessions)
{
    const QSet<int> open = sessionConnections(peer);
    QStringList closed;
    for (int conn : sessions) {
        if (!open.contains(conn))
            closed << QString::number(conn);
    }
    return closed.join(QLatin1Char(','));
}

// The highest connection number `peer` has logged.
int lastConnection(DevicePeer &peer)
{
    int last = -1;
    for (const QJsonObject &record : peer.records())
        last = qMax(last, record.value(QStringLiteral("conn")).toInt(-1));
    return last;
}

// The connections `peer` opened after connection `after` that it still holds open.
QStringList openAfter(DevicePeer &peer, int after)
{
    QSet<int> open;
    for (const QJsonObject &record : peer.records()) {
        const QString event = record.value(QStringLiteral("event")).toString();
        const int conn = record.value(QStringLiteral("conn")).toInt(-1);
        if (conn <= after)
            continue;
        if (event == QLatin1String("open") || event == QLatin1String("connect"))
            open.insert(conn);
        else if (event == QLatin1String("close"))
            open.remove(conn);
    }
    QStringList held;
    for (int conn : open)
        held << QString::number(conn);
    return held;
}

// The logins `peer` took on connections after connection `after`: the Type B recorder's
// credential checks (not the probes before them), the RZT recorder's login records.
int loginsAfter(DevicePeer &peer, int after)
{
    int logins = 0;
    for (const QJsonObject &record : peer.records()) {
        if (record.value(QStringLiteral("conn")).toInt(-1) <= after)
            continue;
        const QString verdict = record.value(QStringLiteral("verdict")).toString();
        if (record.value(QStringLiteral("event")).toString() == QLatin1String("login")
            || (!verdict.isEmpty() && verdict != QLatin1String("probe")))
            ++logins;
    }
    return logins;
}

} // namespace

class TestOperatorDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void registerTheFourDevicesInSetup();
    void policySaveKeepsDevicesAndTiles();
    void motionsReachTheEventTab();
    void motionPopupsUseTheRecordersSessions();
    void recordersStayConnected();
    void eachKindLostAndBack();
    void everyDevicePlaysAfterRestart();
    void anotherUserInAndOut();

private:
    ProgramDriver &driver() { return m_fixture.driver(); }
    qint64 pid() { return m_fixture.program().processId(); }
    bool addRtspCamera(const QRect &frame, QString *failure);
    bool addOnvifCamera(const QRect &frame, QString *failure);
    bool addRztRecorder(const QRect &frame, QString *failure);
    bool addTypeBRecorder(const QRect &frame, QString *failure);
    // The name of a box the program showed ("none" for no box), and whether it is Load's port question.
    QString boxName(const QString &box)
    {
        return box.isEmpty() ? QStringLiteral("none") : driver().xdotool({QStringLiteral("getwindowname"), box});
    }
    bool isPortQuestion(const QString &box)
    {
        return !box.isEmpty() && boxName(box).startsWith(QLatin1String("Different input port"));
    }
    // The four devices dropped on Live 1: the cameras on tiles 0 and 1, the RZT recorder's four
    // channels from tile 4, the Type B recorder's from tile 8; whether each tile plays.
    bool dropAndWatch(QString *failure);
    // Every tile of the day moves between two screenshots.
    bool everyTileMoves(const QString &what, QString *failure);
    QString deviceRows() { return m_fixture.driver().sql(QStringLiteral("configDatabase.db3"), kDeviceColumns); }
    // The rows the live event list placed for the motions of a channel named one of `names` (its
    // debug lines; a channel shows as "name (recorder)").
    int motionRows(const QStringList &names)
    {
        QStringList escaped;
        for (const QString &name : names)
            escaped << QRegularExpression::escape(name);
        const QRegularExpression row(
            QStringLiteral("event row \\d+ device \"(?:%1)(?: \\([^\"]*\\))?\" event \"Motion\"")
                .arg(escaped.join(QLatin1Char('|'))));
        return int(driver().programLog().count(row));
    }
    DevicePeer &typeB() { return m_fixture.recorder().device(); }
    // The Device log's rows of `kind` (0 connect, 2 disconnect) for the device named `name`.
    int deviceLogRows(const QString &name, int kind)
    {
        return driver()
            .sql(QStringLiteral("activeLogDatabase.db3"),
                 QStringLiteral("SELECT count(*) FROM tlb_log WHERE category = 2 AND log = %1 AND device_name = '%2';")
                     .arg(kind)
                     .arg(name))
            .toInt();
    }
    // The Status tab's last refresh as its debug lines give it: the counters "all disconnect
    // connecting logout", and the row of `name`, "state figures" (state 0 the greyed picture of a
    // device out of reach; the Bps, Fps, Resolution and Codec cells).
    QString statusCounters()
    {
        static const QRegularExpression line(
            QStringLiteral("status counters all (\\d+) disconnect (\\d+) connecting (\\d+) logout (\\d+) "));
        QString last;
        for (auto it = line.globalMatch(driver().programLog()); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            last = QStringList {match.captured(1), match.captured(2), match.captured(3), match.captured(4)}.join(
                QLatin1Char(' '));
        }
        return last;
    }
    QString statusRow(const QString &name)
    {
        const QRegularExpression line(
            QStringLiteral("status row \"%1\" state (\\d+) figures (\\S*)").arg(QRegularExpression::escape(name)));
        QString last;
        for (auto it = line.globalMatch(driver().programLog()); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            last = match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
        return last;
    }
    // Polls `condition` every half second until it holds or `timeoutMs` has passed: each look
    // reads the program's whole log.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(500);
        }
        return true;
    }
    // The main window's tabs in their order, the current one marked with a star.
    QString mainTabs()
    {
        QStringList tabs;
        const QJsonObject main = m_probe->window(QStringLiteral("^Ruridure$"));
        for (const QJsonValue &widget : main.value(QStringLiteral("widgets")).toArray()) {
            for (const QJsonValue &value : widget.toObject().value(QStringLiteral("tabs")).toArray()) {
                const QJsonObject tab = value.toObject();
                tabs << tab.value(QStringLiteral("text")).toString()
                        + QLatin1String(tab.value(QStringLiteral("current")).toBool() ? "*" : "");
            }
        }
        return tabs.join(QLatin1Char('|'));
    }

    RecorderProgramFixture m_fixture {QStringLiteral("tst_operatorday")};
    RtspPeer m_rtsp; // the "RTSP" camera
    RtspPeer m_onvifStreams; // the ONVIF camera's streams, under its profile tokens
    OnvifRunnerPeer m_onvif;
    DevicePeer m_rzt {QStringLiteral("rzt_recorder.py")};
    // What the program's windows hold (made once the fixture's driver is).
    std::unique_ptr<WidgetProbe> m_probe;
    // The tiles the day's devices were dropped on, row by row of the 4 x 4 display.
    QList<int> m_tiles;
    // Every device row as registered.
    QString m_rows;
    // The function that failed, after which the day is skipped.
    QString m_failed;
    // Each recorder's last connection when the policies were saved: none after it logs in.
    int m_rztSaved = -1;
    int m_typeBSaved = -1;
};

void TestOperatorDay::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
    // No device in the home: all four are registered through Setup.
    QVERIFY2(m_fixture.prepare(&error, false), qPrintable(error));
    m_probe = std::make_unique<WidgetProbe>(driver());
    driver().setLoggingRules(QStringLiteral("ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug=true;"
                                            "ruridure.session.debug=true;ruridure.config.hub.debug=true;"
                                            "ruridure.lists.events.debug=true;ruridure.lists.status.debug=true;"
                                            "ruridure.live.quickview.widget.debug=true"));
    if (!m_rtsp.start({QStringLiteral("--moving")}, &error))
        RURIDURE_SKIP_OR_FAIL(error);
    if (!m_onvifStreams.start({QStringLiteral("--moving"), QStringLiteral("--alias"),
                               QStringLiteral("/Profile_1=/h264inband"), QStringLiteral("--alias"),
                               QStringLiteral("/Profile_2=/jpeg")},
                              &error))
        RURIDURE_SKIP_OR_FAIL(error);
    QVERIFY2(m_onvif.start({QStringLiteral("--user"), QStringLiteral("admin"), QStringLiteral("--password"),
                            QStringLiteral("secret"), QStringLiteral("--stream-uri"),
                            QStringLiteral("rtsp://127.0.0.1:%1/").arg(m_onvifStreams.port())},
                           &error),
             qPrintable(error));
    QVERIFY2(m_rzt.start({QStringLiteral("--channel-clips"), m_fixture.recorder().clips().join(QLatin1Char(',')),
                          QStringLiteral("--width"), QStringLiteral("640"), QStringLiteral("--height"),
                          QStringLiteral("360")},
                         &error),
             qPrintable(error));
}

void TestOperatorDay::cleanup()
{
    // The day is one program run through its functions: a failed one keeps its shots and the
    // program's log, ends the day, and the functions after it are skipped.
    if (QTest::currentTestFailed()) {
        m_failed = QLatin1String(QTest::currentTestFunction());
        m_fixture.cleanup();
        // The RZT recorder's log beside the Type B recorder's, which the fixture keeps.
        QFile rzt(QStringLiteral(TEST_BIN_DIR "/../tst_operatorday-shots/") + m_failed + QStringLiteral("/rzt.log"));
        if (rzt.open(QIODevice::WriteOnly)) {
            for (const QJsonObject &record : m_rzt.records())
                rzt.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
        }
    }
}

bool TestOperatorDay::addRtspCamera(const QRect &frame, QString *failure)
{
    ManualRegisterDriver add(driver(), pid(), frame);
    if (!add.open() || !add.chooseType(ManualRegisterDriver::Rtsp)) {
        *failure = QStringLiteral("no Add Device window with the RTSP type");
        return false;
    }
    add.fill(ManualRegisterDriver::Name, kRtspName);
    add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
    add.fill(ManualRegisterDriver::VideoPort, QString::number(m_rtsp.port()));
    add.fill(ManualRegisterDriver::HighUri, QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtsp.port()));
    if (!add.chooseProtocol(ManualRegisterDriver::Tcp)) {
        *failure = QStringLiteral("TCP was not picked for the RTSP camera");
        return false;
    }
    driver().shot(QStringLiteral("rtsp-filled"));
    add.press(ManualRegisterDriver::Ok);
    if (!add.waitClosed()) {
        *failure = QStringLiteral("the RTSP camera's window stayed");
        return false;
    }
    return true;
}

bool TestOperatorDay::addOnvifCamera(const QRect &frame, QString *failure)
{
    ManualRegisterDriver add(driver(), pid(), frame);
    if (!add.open() || !add.chooseType(ManualRegisterDriver::OnvifCamera)) {
        *failure = QStringLiteral("no Add Device window with the Onvif Camera type");
        return false;
    }
    add.fill(ManualRegisterDriver::Name, kOnvifName);
    add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
    add.fill(ManualRegisterDriver::HttpPort, QString::number(m_onvif.port()));
    add.fill(ManualRegisterDriver::LoginId, QStringLiteral("admin"));
    add.fill(ManualRegisterDriver::Password, QStringLiteral("secret"));
    // The device's RTSP port differs from the 554 the window starts with: taken.
    add.press(ManualRegisterDriver::Load);
    const QString ports = add.waitForLoadBox();
    driver().shot(QStringLiteral("onvif-ports"));
    if (!isPortQuestion(ports) || !add.answerYes(ports)) {
        *failure = QStringLiteral("no question about the ONVIF camera's ports: ") + boxName(ports);
        return false;
    }
    const QString loaded = add.waitForBox(QStringLiteral("Successfully Loaded"));
    if (loaded.isEmpty() || !add.answerDone(loaded)) {
        *failure = QStringLiteral("the ONVIF camera was not loaded");
        return false;
    }
    // The protocol left at its default, "HTTP": RTSP tunnelled through the camera's web port.
    add.press(ManualRegisterDriver::Ok);
    if (!add.waitClosed()) {
        *failure = QStringLiteral("the ONVIF camera's window stayed");
        return false;
    }
    return true;
}

bool TestOperatorDay::addRztRecorder(const QRect &frame, QString *failure)
{
    // "Recorder" is the list's first type and the window's own: four channels.
    ManualRegisterDriver add(driver(), pid(), frame);
    if (!add.open()) {
        *failure = QStringLiteral("no Add Device window for the RZT recorder");
        return false;
    }
    add.fill(ManualRegisterDriver::Name, kRztName);
    add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
    add.fill(ManualRegisterDriver::HttpPort, QString::number(m_rzt.webPort()));
    add.fill(ManualRegisterDriver::VideoPort, QString::number(m_rzt.port()));
    add.fill(ManualRegisterDriver::LoginId, QStringLiteral("admin"));
    add.fill(ManualRegisterDriver::Password, QStringLiteral("secret"));
    driver().shot(QStringLiteral("rzt-filled"));
    add.press(ManualRegisterDriver::Ok);
    if (!add.waitClosed(60000)) {
        *failure = QStringLiteral("the RZT recorder's window stayed");
        return false;
    }
    return true;
}

bool TestOperatorDay::addTypeBRecorder(const QRect &frame, QString *failure)
{
    ManualRegisterDriver add(driver(), pid(), frame);
    if (!add.open() || !add.chooseType(ManualRegisterDriver::RecorderTypeB)) {
        *failure = QStringLiteral("no Add Device window with the Recorder Type B type");
        return false;
    }
    add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
    add.fill(ManualRegisterDriver::VideoPort, QString::number(m_fixture.recorder().port()));
    add.fill(ManualRegisterDriver::LoginId, QLatin1String(ProgramRecorder::kLoginId));
    add.fill(ManualRegisterDriver::Password, QLatin1String(ProgramRecorder::kPassword));
    driver().shot(QStringLiteral("typeb-filled"));
    // Load: the recorder's web port differs from the HTTP port typed, and the window asks whether to
    // take the recorder's (Yes), then "Successfully Loaded".
    add.press(ManualRegisterDriver::Load);
    const QString ports = add.waitForLoadBox();
    driver().shot(QStringLiteral("typeb-ports"));
    if (!isPortQuestion(ports) || !add.answerYes(ports)) {
        *failure = QStringLiteral("Load of the Type B recorder asked nothing about its ports: ") + boxName(ports);
        return false;
    }
    const QString loaded = add.waitForBox(QStringLiteral("Successfully Loaded"));
    if (loaded.isEmpty() || !add.answerDone(loaded)) {
        *failure = QStringLiteral("the Type B recorder was not loaded");
        return false;
    }
    driver().shot(QStringLiteral("typeb-loaded"));
    add.press(ManualRegisterDriver::Ok);
    if (!add.waitClosed(60000)) {
        *failure = QStringLiteral("the Type B recorder's window stayed");
        return false;
    }
    return true;
}

void TestOperatorDay::registerTheFourDevicesInSetup()
{
    QString failure;
    QVERIFY2(m_fixture.startAndLogIn(&failure).width > 0, qPrintable(failure));
    const QRect frame = m_fixture.openSetup(&failure);
    QVERIFY2(!frame.isEmpty(), qPrintable(failure));
    QVERIFY2(addRtspCamera(frame, &failure), qPrintable(failure));
    QVERIFY2(addOnvifCamera(frame, &failure), qPrintable(failure));
    QVERIFY2(addRztRecorder(frame, &failure), qPrintable(failure));
    QVERIFY2(addTypeBRecorder(frame, &failure), qPrintable(failure));
    QVERIFY2(m_fixture.saveAndCloseSetup(frame, &failure), qPrintable(failure));
    // Four devices and the recorders' four channels each, every one with its plug-in's protocol
    // and model.
    QCOMPARE(driver().sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("SELECT count(*) FROM tbl_devices WHERE parent_device_index = 0;")),
             QStringLiteral("4"));
    QCOMPARE(driver().sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("SELECT count(*) FROM tbl_devices WHERE parent_device_index != 0;")),
             QStringLiteral("8"));
    QCOMPARE(driver().sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("SELECT count(*) FROM tbl_devices WHERE xdi_protocol_id = 0 OR "
                                         "xdi_model_id = 0;")),
             QStringLiteral("0"));
    // The ONVIF camera kept the protocol it starts with, "HTTP" (3).
    const QString protocol = QStringLiteral("SELECT protocol_type FROM tbl_devices WHERE device_name = '%1';");
    QCOMPARE(driver().sql(QStringLiteral("configDatabase.db3"), protocol.arg(kOnvifName)), QStringLiteral("3"));
    QVERIFY2(dropAndWatch(&failure), qPrintable(failure));
    // The ONVIF camera plays through its web port: both halves of the tunnel reached the device.
    // The device's lines are read as the event loop runs.
    QTRY_VERIFY2_WITH_TIMEOUT(m_onvif.log().contains(QLatin1String("REQUEST TunnelGET"))
                                  && m_onvif.log().contains(QLatin1String("REQUEST TunnelPOST")),
                              qPrintable(m_onvif.log().right(1500)), 30000);
}

bool TestOperatorDay::dropAndWatch(QString *failure)
{
    LiveWall wall(driver(), m_fixture.skin(), m_fixture.mainWindow());
    wall.unfoldDevices();
    driver().shot(QStringLiteral("device-list"));
    // The list in the order of registration: the two cameras, then the two recorders.
    const struct
    {
        int row;
        int tile;
        int tiles;
    } drops[] = {{0, 0, 1}, {1, 1, 1}, {2, 4, 4}, {3, 8, 4}};
    m_tiles.clear();
    for (const auto &drop : drops) {
        // The tile's caption is given once the drop has reached the live panel; a drag a loaded
        // machine lost is made again.
        bool dropped = false;
        for (int attempt = 0; attempt < 3 && !dropped; ++attempt) {
            wall.dropRow(drop.row, drop.tile);
            QDeadlineTimer captioned(15000);
            while (!(dropped = m_fixture.captions().contains(drop.tile)) && !captioned.hasExpired())
                QThread::msleep(200);
        }
        if (!dropped) {
            *failure
                = QStringLiteral("device row %1 dropped on tile %2 gave it no caption").arg(drop.row).arg(drop.tile);
            return false;
        }
        for (int tile = drop.tile; tile < drop.tile + drop.tiles; ++tile)
            m_tiles << tile;
    }
    return everyTileMoves(QStringLiteral("the drop"), failure);
}

bool TestOperatorDay::everyTileMoves(const QString &what, QString *failure)
{
    LiveWall wall(driver(), m_fixture.skin(), m_fixture.mainWindow());
    wall.parkPointer();
    QStringList still;
    for (int tile : qAsConst(m_tiles)) {
        bool moves = false;
        QDeadlineTimer playing(still.isEmpty() ? 60000 : 5000);
        do {
            moves = driver().videoMoves(wall.tile(tile), QStringLiteral("tile-%1").arg(tile));
        } while (!moves && !playing.hasExpired());
        if (!moves)
            still << QString::number(tile);
    }
    if (!still.isEmpty())
        *failure = QStringLiteral("tiles %1 stand still after %2").arg(still.join(QLatin1Char(','))).arg(what);
    return still.isEmpty();
}

void TestOperatorDay::policySaveKeepsDevicesAndTiles()
{
    if (!m_failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the day ended at ") + m_failed));
    const QString rows = deviceRows();
    const int rtspMark = m_rtsp.mark();
    const int onvifMark = m_onvifStreams.mark();
    const QSet<int> rzt = sessionConnections(m_rzt);
    const QSet<int> typeBSessions = sessionConnections(typeB());
    QVERIFY(!rzt.isEmpty() && !typeBSessions.isEmpty());
    QString failure;
    const QString window = driver().openSetup(m_fixture.mainWindow());
    QVERIFY2(!window.isEmpty(), "no Setup window");
    driver().xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    const QRect frame = driver().xwininfo(window);
    // "Event", right of "Devices" and "User" in the tab bar under the title; "Add Event", the first
    // of the page's three buttons.
    driver().click(frame.x() + 346, frame.y() + 81);
    driver().stillShot(frame, QStringLiteral("event-tab"));
    driver().click(frame.x() + 927, frame.y() + 125);
    driver().stillShot(frame, QStringLiteral("event-added"));
    // EVENT IN: its list in value order 20, 0, 1, 18, 19, 2: "Motion" five below the first.
    driver().click(frame.x() + 184, frame.y() + 211);
    QThread::msleep(600);
    for (int i = 0; i < 5; ++i)
        driver().key(QStringLiteral("Down"));
    driver().key(QStringLiteral("Return"));
    driver().stillShot(frame, QStringLiteral("event-motion"));
    // DEVICE's add-more button: the device list of the policy, the Type B recorder's first channel.
    QStringList before = driver().windowsOf(pid());
    driver().click(frame.x() + 651, frame.y() + 211);
    const QString devices = driver().waitForNewWindowOf(pid(), before, 15000);
    QVERIFY2(!devices.isEmpty(), "no Device List");
    const WindowGeometry list = driver().geometry(devices);
    driver().stillShot(list.rect(), QStringLiteral("event-devices"));
    // The list's rows, 33 pixels apart from the first under the header: the two cameras, the RZT
    // recorder and its four channels, the Type B recorder and its channels, GATE the first; then OK.
    driver().click(list.x + 47, list.y + 119 + 8 * 33);
    driver().stillShot(list.rect(), QStringLiteral("event-gate"));
    driver().click(list.x + 86, list.y + 625);
    QVERIFY2(driver().waitForWindowGone(pid(), devices, 15000), "the Device List stays");
    // EVENT OUT: "Popup", one below "PTZ"; TARGET's add-more button.
    driver().click(frame.x() + 765, frame.y() + 211);
    QThread::msleep(600);
    driver().key(QStringLiteral("Down"));
    driver().key(QStringLiteral("Return"));
    driver().stillShot(frame, QStringLiteral("event-popup"));
    before = driver().windowsOf(pid());
    driver().click(frame.x() + 1225, frame.y() + 211);
    const QString target = driver().waitForNewWindowOf(pid(), before, 15000);
    QVERIFY2(!target.isEmpty(), "no popup target window");
    const WindowGeometry targetAt = driver().geometry(target);
    driver().stillShot(targetAt.rect(), QStringLiteral("event-target"));
    // The popup shows GATE itself: its row in the same place as in the Device List; then OK.
    driver().click(targetAt.x + 100, targetAt.y + 119 + 8 * 33);
    driver().stillShot(targetAt.rect(), QStringLiteral("event-target-gate"));
    driver().click(targetAt.x + 86, targetAt.y + 615);
    QVERIFY2(driver().waitForWindowGone(pid(), target, 15000), "the popup target window stays");
    driver().stillShot(frame, QStringLiteral("event-edited"));

    // The second policy, on the row under the first (34 pixels): Motion of the RZT recorder's first
    // channel, the fourth row of both lists, pops that channel up.
    constexpr int kSecondRow = 211 + 34;
    driver().click(frame.x() + 927, frame.y() + 125);
    driver().stillShot(frame, QStringLiteral("event-added-2"));
    driver().click(frame.x() + 184, frame.y() + kSecondRow);
    QThread::msleep(600);
    for (int i = 0; i < 5; ++i)
        driver().key(QStringLiteral("Down"));
    driver().key(QStringLiteral("Return"));
    driver().stillShot(frame, QStringLiteral("event-motion-2"));
    before = driver().windowsOf(pid());
    driver().click(frame.x() + 651, frame.y() + kSecondRow);
    const QString devices2 = driver().waitForNewWindowOf(pid(), before, 15000);
    QVERIFY2(!devices2.isEmpty(), "no Device List for the second policy");
    const WindowGeometry list2 = driver().geometry(devices2);
    driver().click(list2.x + 47, list2.y + 119 + 3 * 33);
    driver().stillShot(list2.rect(), QStringLiteral("event-cam01"));
    driver().click(list2.x + 86, list2.y + 625);
    QVERIFY2(driver().waitForWindowGone(pid(), devices2, 15000), "the second Device List stays");
    driver().click(frame.x() + 765, frame.y() + kSecondRow);
    QThread::msleep(600);
    driver().key(QStringLiteral("Down"));
    driver().key(QStringLiteral("Return"));
    driver().stillShot(frame, QStringLiteral("event-popup-2"));
    before = driver().windowsOf(pid());
    driver().click(frame.x() + 1225, frame.y() + kSecondRow);
    const QString target2 = driver().waitForNewWindowOf(pid(), before, 15000);
    QVERIFY2(!target2.isEmpty(), "no popup target window for the second policy");
    const WindowGeometry targetAt2 = driver().geometry(target2);
    driver().click(targetAt2.x + 100, targetAt2.y + 119 + 3 * 33);
    driver().stillShot(targetAt2.rect(), QStringLiteral("event-target-cam01"));
    driver().click(targetAt2.x + 86, targetAt2.y + 615);
    QVERIFY2(driver().waitForWindowGone(pid(), target2, 15000), "the second popup target window stays");
    driver().stillShot(frame, QStringLiteral("event-edited-2"));
    QVERIFY2(m_fixture.saveAndCloseSetup(frame, &failure), qPrintable(failure));
    m_rztSaved = lastConnection(m_rzt);
    m_typeBSaved = lastConnection(typeB());

    // The policies stored: Motion (2) of GATE, a popup (1); Motion of the RZT recorder's first
    // channel, a popup.
    const QString gate = driver().sql(
        QStringLiteral("configDatabase.db3"),
        QStringLiteral("SELECT device_index FROM tbl_devices WHERE device_name = '%1';").arg(kTypeBChannel));
    QVERIFY(!gate.isEmpty());
    const QString cam = driver().sql(
        QStringLiteral("configDatabase.db3"),
        QStringLiteral("SELECT device_index FROM tbl_devices WHERE device_name IN ('Cam 01', 'CAM01');"));
    QVERIFY(!cam.isEmpty());
    QStringList policies = driver()
                               .sql(QStringLiteral("configDatabase.db3"),
                                    QStringLiteral("SELECT eventin_type, eventin_device_list, eventout_type "
                                                   "FROM tbl_eventpolicy;"))
                               .split(QLatin1Char('\n'));
    QStringList expected {QStringLiteral("2|%1|1").arg(gate), QStringLiteral("2|%1|1").arg(cam)};
    policies.sort();
    expected.sort();
    QCOMPARE(policies, expected);
    // A Save that did not touch the devices leaves their rows as they were, and their tiles playing
    // on the sessions they had: no camera asked for its stream again, no recorder logged in again.
    QCOMPARE(deviceRows(), rows);
    m_rows = rows;
    QString playing;
    QVERIFY2(everyTileMoves(QStringLiteral("the policy Save"), &playing), qPrintable(playing));
    const auto setUpAgain = [](RtspPeer &peer, int from) {
        QStringList again;
        for (const QString &line : peer.requestsSince(from)) {
            if (line.startsWith(QLatin1String("REQUEST DESCRIBE")) || line.startsWith(QLatin1String("REQUEST PLAY")))
                again << line;
        }
        return again.join(QLatin1Char('\n'));
    };
    QCOMPARE(setUpAgain(m_rtsp, rtspMark), QString());
    QCOMPARE(setUpAgain(m_onvifStreams, onvifMark), QString());
    QCOMPARE(closedSince(m_rzt, rzt), QString());
    QCOMPARE(closedSince(typeB(), typeBSessions), QString());
}

void TestOperatorDay::motionsReachTheEventTab()
{
    if (!m_failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the day ended at ") + m_failed));
    // A motion of GATE from the Type B recorder: its row in the event list, and the saved policy's
    // popup opens.
    const QStringList gate {kTypeBChannel};
    const int gateRows = motionRows(gate);
    const QStringList before = driver().windowsOf(pid());
    QVERIFY(typeB().command(QStringLiteral("EVENT 1 0 0 0")));
    QTRY_VERIFY_WITH_TIMEOUT(motionRows(gate) > gateRows, 30000);
    const QString popup = driver().waitForNewWindowOf(pid(), before, 30000);
    driver().shot(QStringLiteral("gate-popup"));
    QVERIFY2(!popup.isEmpty(), "the motion policy opened no popup");
    driver().closeFromDesktop(popup);
    QVERIFY2(driver().waitForWindowGone(pid(), popup, 15000), "the popup stays");
    // A motion of the RZT recorder's first channel (mask bit 0), under the name it was stored with or
    // the title the recorder gives it.
    const QStringList first {QStringLiteral("Cam 01"), QStringLiteral("CAM01")};
    const int camRows = motionRows(first);
    const QStringList beforeCam = driver().windowsOf(pid());
    QVERIFY(m_rzt.command(QStringLiteral("EVENT 1 0 0")));
    QTRY_VERIFY_WITH_TIMEOUT(motionRows(first) > camRows, 30000);
    // The motion over: the recorder's event state, which it pushes again and again, idle.
    QVERIFY(m_rzt.command(QStringLiteral("EVENT 0 0 0")));
    // Its policy's popup, closed after its dwell.
    const QString camPopup = driver().waitForNewWindowOf(pid(), beforeCam, 30000);
    QVERIFY2(!camPopup.isEmpty(), "the RZT recorder's motion policy opened no popup");
    QVERIFY2(driver().waitForWindowGone(pid(), camPopup, 30000), "the RZT recorder's popup stays past its dwell");
}

// The fault: each popup logged in to its recorder again (the Type B recorder's about fourteen
// sockets) though the recorder's session was logged in, one login for every motion; left open,
// such a connection listed every event of the recorder twice.
void TestOperatorDay::motionPopupsUseTheRecordersSessions()
{
    if (!m_failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the day ended at ") + m_failed));
    QVERIFY(m_rztSaved >= 0 && m_typeBSaved >= 0);
    const QSet<int> rzt = sessionConnections(m_rzt);
    const QSet<int> typeBSessions = sessionConnections(typeB());
    QVERIFY(!rzt.isEmpty() && !typeBSessions.isEmpty());
    const QString connects = QStringLiteral("SELECT count(*) FROM tlb_log WHERE category = 2 AND log = 0;");
    const QString connectRows = driver().sql(QStringLiteral("activeLogDatabase.db3"), connects);
    const QRegularExpression onDevice(QStringLiteral("the quick view's stream of .* opened on the device's session"));
    const QRegularExpression onOwn(QStringLiteral("the quick view's stream of .* opened on a session of its own"));
    const auto opened = [this](const QRegularExpression &line) { return int(driver().programLog().count(line)); };
    const int deviceOpens = opened(onDevice);
    const int ownOpens = opened(onOwn);

    struct Recorder
    {
        const char *name;
        DevicePeer *peer;
        QString motion;
        QString idle; // the event state the recorder pushes again and again, idle; none: no state
        QStringList channel;
        int rows;
    };
    Recorder recorders[] = {
        {"RZT",
         &m_rzt,
         QStringLiteral("EVENT 1 0 0"),
         QStringLiteral("EVENT 0 0 0"),
         {QStringLiteral("Cam 01"), QStringLiteral("CAM01")},
         0},
        {"Type B", &typeB(), QStringLiteral("EVENT 1 0 0 0"), QString(), {kTypeBChannel}, 0},
    };
    for (Recorder &recorder : recorders)
        recorder.rows = motionRows(recorder.channel);
    // The RZT plug-in takes a channel's motion that starts 3 s or more after its last one; the
    // last was listed before this function began.
    QElapsedTimer sinceCamMotion;
    sinceCamMotion.start();
    int popups = 0;
    for (int round = 1; round <= 3; ++round) {
        for (const Recorder &recorder : recorders) {
            const QString what = QStringLiteral("round %1, %2: ").arg(round).arg(QLatin1String(recorder.name));
            if (recorder.peer == &m_rzt)
                QTRY_VERIFY_WITH_TIMEOUT(sinceCamMotion.elapsed() > 3500, 10000);
            const QStringList before = driver().windowsOf(pid());
            QVERIFY(recorder.peer->command(recorder.motion));
            QTRY_VERIFY_WITH_TIMEOUT(motionRows(recorder.channel) >= recorder.rows + round, 30000);
            if (recorder.peer == &m_rzt)
                sinceCamMotion.restart();
            if (!recorder.idle.isEmpty())
                QVERIFY(recorder.peer->command(recorder.idle));
            // The popup opens its stream on the recorder's session and closes after its dwell.
            const QString popup = driver().waitForNewWindowOf(pid(), before, 30000);
            QVERIFY2(!popup.isEmpty(), qPrintable(what + QStringLiteral("the motion policy opened no popup")));
            ++popups;
            QTRY_COMPARE_WITH_TIMEOUT(opened(onDevice), deviceOpens + popups, 30000);
            QVERIFY2(driver().waitForWindowGone(pid(), popup, 30000),
                     qPrintable(what + QStringLiteral("the popup stays past its dwell")));
        }
        // Each motion once.
        for (const Recorder &recorder : recorders)
            QCOMPARE(motionRows(recorder.channel), recorder.rows + round);
    }
    // The recorders' sessions stay as they were, and neither recorder saw a login since the Save:
    // no popup made a session of its own, and none counts as a recorder's connection.
    QCOMPARE(closedSince(m_rzt, rzt), QString());
    QCOMPARE(closedSince(typeB(), typeBSessions), QString());
    QCOMPARE(loginsAfter(m_rzt, m_rztSaved), 0);
    QCOMPARE(loginsAfter(typeB(), m_typeBSaved), 0);
    QTRY_COMPARE_WITH_TIMEOUT(openAfter(m_rzt, m_rztSaved).join(QLatin1Char(',')), QString(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(openAfter(typeB(), m_typeBSaved).join(QLatin1Char(',')), QString(), 30000);
    QCOMPARE(opened(onOwn), ownOpens);
    QCOMPARE(driver().sql(QStringLiteral("activeLogDatabase.db3"), connects), connectRows);
}

void TestOperatorDay::recordersStayConnected()
{
    if (!m_failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the day ended at ") + m_failed));
    // Five minutes of all four playing: no device loss logged, neither recorder's sessions closed.
    const QString losses = QStringLiteral("SELECT count(*) FROM tlb_log WHERE category = 2 AND log = 2;");
    const QString before = driver().sql(QStringLiteral("activeLogDatabase.db3"), losses);
    const QSet<int> rzt = sessionConnections(m_rzt);
    const QSet<int> typeBSessions = sessionConnections(typeB());
    QVERIFY(!rzt.isEmpty() && !typeBSessions.isEmpty());
    QDeadlineTimer watching(5 * 60 * 1000);
    while (!watching.hasExpired()) {
        QCOMPARE(closedSince(m_rzt, rzt), QString());
        QCOMPARE(closedSince(typeB(), typeBSessions), QString());
        QCOMPARE(driver().sql(QStringLiteral("activeLogDatabase.db3"), losses), before);
        QThread::msleep(2000);
    }
    // The Status tab (Live 1, Playback1, Event, Map1, Status, Log: the fifth) counts the four
    // devices connected, none recording (the test recorders record nothing), then Live 1 again.
    const WindowGeometry &main = m_fixture.mainWindow();
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRect live = currentTabIn(driver().shot(QStringLiteral("tabs")), main.rect(),
                                    header->colors->selected.rgb() | 0xff000000u);
    QVERIFY2(!live.isNull(), "no current tab in the main window");
    driver().click(live.center().x() + 4 * live.width(), live.center().y());
    const QString counted = QStringLiteral("status counters all 4 disconnect 0 connecting 4 logout 0 ");
    QTRY_VERIFY2_WITH_TIMEOUT(driver().programLog().contains(counted), qPrintable(driver().programLog().right(1500)),
                              60000);
    driver().shot(QStringLiteral("status-tab"));
    driver().click(live.center().x(), live.center().y());
    QString playing;
    QVERIFY2(everyTileMoves(QStringLiteral("five minutes"), &playing), qPrintable(playing));
}

// The fault: the Status tab counted "Disconnect 0 / Connecting 4" through every loss, its rows
// neither greyed nor without figures, while the tree and the tiles showed the device gone; the
// Type B recorder's row showed "-" for its figures while its channels streamed; the ONVIF camera's
// stream outage, its ONVIF service answering all along, had no Device log row; the connected
// count read "Connecting" in English. Each kind's peer stops and starts again: within 15 s the tab
// counts the device under Disconnect and greys its row without figures, the Device log has one
// loss, and after the return one connect row, the counts back and every tile playing.
void TestOperatorDay::eachKindLostAndBack()
{
    if (!m_failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the day ended at ") + m_failed));
    const QString recorder = driver().sql(
        QStringLiteral("configDatabase.db3"),
        QStringLiteral("SELECT device_name FROM tbl_devices WHERE device_index = (SELECT parent_device_index FROM "
                       "tbl_devices WHERE device_name = '%1');")
            .arg(kTypeBChannel));
    QVERIFY(!recorder.isEmpty());

    // The Status tab (the fifth) in English: the count of connected devices reads "Connected".
    const WindowGeometry &main = m_fixture.mainWindow();
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRect live = currentTabIn(driver().shot(QStringLiteral("tabs-before-losses")), main.rect(),
                                    header->colors->selected.rgb() | 0xff000000u);
    QVERIFY2(!live.isNull(), "no current tab in the main window");
    driver().click(live.center().x() + 4 * live.width(), live.center().y());
    QVERIFY2(waitFor(
                 [&] {
                     return !WidgetProbe::widget(m_probe->window(QStringLiteral("^Ruridure$")),
                                                 QStringLiteral("Connected"))
                                 .isEmpty();
                 },
                 20000),
             "no \"Connected\" count on the Status tab");
    driver().shot(QStringLiteral("status-connected"));
    driver().click(live.center().x(), live.center().y());

    // The Type B recorder's row shows the sum of its channels' figures while they stream.
    const auto streaming = [](const QString &row) {
        const QStringList figures = row.section(QLatin1Char(' '), 1).split(QLatin1Char('|'));
        return figures.size() == 4 && figures.at(0) != QLatin1String("-") && figures.at(1) != QLatin1String("-");
    };
    QVERIFY2(waitFor([&] { return streaming(statusRow(recorder)); }, 60000), qPrintable(statusRow(recorder)));

    const QString allConnected = QStringLiteral("4 0 4 0");
    const QString oneLost = QStringLiteral("4 1 3 0");
    const auto lost = [](const QString &row) { return row == QLatin1String("0 -|-|-|-"); };
    struct Kind
    {
        QString name;
        std::function<void()> stop;
        std::function<bool(QString *)> start;
    };
    const QList<Kind> kinds {
        {recorder, [this] { m_fixture.recorder().stopEmulator(); },
         [this](QString *error) { return m_fixture.recorder().startEmulator(error, true); }},
        {kRtspName, [this] { QVERIFY(m_rtsp.suspend()); }, [this](QString *) { return m_rtsp.resume(); }},
        {kOnvifName, [this] { QVERIFY(m_onvifStreams.suspend()); },
         [this](QString *) { return m_onvifStreams.resume(); }},
    };
    for (const Kind &kind : kinds) {
        const QString what = kind.name + QStringLiteral(": ");
        QVERIFY2(waitFor([&] { return statusCounters() == allConnected; }, 60000), qPrintable(what + statusCounters()));
        const int losses = deviceLogRows(kind.name, 2);
        const int returns = deviceLogRows(kind.name, 0);
        kind.stop();
        QElapsedTimer away;
        away.start();
        QVERIFY2(waitFor(
                     [&] {
                         return statusCounters() == oneLost && lost(statusRow(kind.name))
                             && deviceLogRows(kind.name, 2) == losses + 1;
                     },
                     15000),
                 qPrintable(what + statusCounters() + QStringLiteral(", row ") + statusRow(kind.name)
                            + QStringLiteral(", losses ") + QString::number(deviceLogRows(kind.name, 2) - losses)));
        driver().shot(QStringLiteral("lost-") + kind.name);
        QVERIFY(waitFor([&] { return away.elapsed() >= 20000; }, 30000));
        QString error;
        QVERIFY2(kind.start(&error), qPrintable(what + error));
        QVERIFY2(waitFor(
                     [&] {
                         return statusCounters() == allConnected && !statusRow(kind.name).startsWith(QLatin1Char('0'))
                             && deviceLogRows(kind.name, 0) == returns + 1;
                     },
                     120000),
                 qPrintable(what + statusCounters() + QStringLiteral(", row ") + statusRow(kind.name)
                            + QStringLiteral(", returns ") + QString::number(deviceLogRows(kind.name, 0) - returns)));
        QCOMPARE(deviceLogRows(kind.name, 2), losses + 1);
        QString playing;
        QVERIFY2(everyTileMoves(what + QStringLiteral("the return"), &playing), qPrintable(playing));
        QCOMPARE(deviceLogRows(kind.name, 0), returns + 1);
    }
}

void TestOperatorDay::everyDevicePlaysAfterRestart()
{
    if (!m_failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the day ended at ") + m_failed));
    // The screen left at exit comes back at the next start where the operator asked for it: the
    // Preference window's "User" page, "Automatic Restore" enabled, OK.
    const WindowGeometry &main = m_fixture.mainWindow();
    const QString preference = driver().openFromSystemMenu(main, 4, QStringLiteral("^Preference$"));
    QVERIFY2(!preference.isEmpty(), "no Preference window");
    const WindowGeometry dialog = driver().geometry(preference);
    // The page menu left of the pages: 40-pixel entries from 10 pixels below the 43-pixel title;
    // "User" the fourth.
    driver().click(dialog.x + 100, dialog.y + 43 + 10 + 40 * 3 + 20);
    QRect enable;
    QDeadlineTimer finding(20000);
    while (enable.isNull() && !finding.hasExpired()) {
        const QJsonObject window = m_probe->window(QStringLiteral("^Preference$"));
        for (const QJsonValue &value : window.value(QStringLiteral("widgets")).toArray()) {
            if (value.toObject().value(QStringLiteral("name")).toString() == QLatin1String("restoreEnable")
                && value.toObject().value(QStringLiteral("visible")).toBool(true))
                enable = WidgetProbe::globalRect(window, value.toObject());
        }
        if (enable.isNull())
            QThread::msleep(300);
    }
    QVERIFY2(!enable.isNull(), "no Automatic Restore check box on the User page");
    driver().click(enable.left() + 10, enable.center().y());
    driver().stillShot(dialog.rect(), QStringLiteral("restore-enabled"));
    driver().click(dialog.x + dialog.width - 20 - 134 - 8 - 67, dialog.y + dialog.height - 25);
    QVERIFY2(driver().waitForNoWindow(QStringLiteral("^Preference$"), 20000), "the Preference window stays");
    QCOMPARE(driver().xpath(QStringLiteral("Preference.xml"), QStringLiteral("/PREFERENCE/USER/auto_restore_enable")),
             QStringLiteral("1"));

    // Exit and start: the restore question answered Yes, every device reconnects and plays on the
    // tiles it had, with nothing dropped again.
    QString failure;
    QVERIFY2(driver().exitFromTitleBar(m_fixture.program(), main, &failure), qPrintable(failure));
    QVERIFY2(m_fixture.startAndLogIn(&failure).width > 0, qPrintable(failure));
    const QString question = QStringLiteral("^Do you want to restore the last session\\?$");
    const QString box = driver().waitForWindow(question, 30000);
    QVERIFY2(!box.isEmpty(), "no restore question");
    QVERIFY2(driver().answerBox(box, question, true), "the restore question stays");
    QCOMPARE(deviceRows(), m_rows);
    QVERIFY2(everyTileMoves(QStringLiteral("a restart"), &failure), qPrintable(failure));
}

void TestOperatorDay::anotherUserInAndOut()
{
    if (!m_failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the day ended at ") + m_failed));
    const WindowGeometry &main = m_fixture.mainWindow();
    const QString tabsBefore = mainTabs();
    QVERIFY2(tabsBefore.contains(QLatin1String("Live 1*")), qPrintable(tabsBefore));

    // Setup → User: a group of level User with the two cameras, a user in it; Save, Close.
    const QString window = driver().openSetup(main);
    QVERIFY2(!window.isEmpty(), "no Setup window");
    driver().xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    const QRect frame = driver().xwininfo(window);
    driver().click(frame.x() + 223, frame.y() + 81);
    driver().stillShot(frame, QStringLiteral("user-tab"));
    // The group tree's first button adds a group.
    driver().click(frame.x() + 21 + 17, frame.y() + 125);
    const QString groupDialog = driver().waitForWindow(QStringLiteral("^Add User Group$"), 15000);
    QVERIFY2(!groupDialog.isEmpty(), "no Add User Group window");
    const WindowGeometry group = driver().geometry(groupDialog);
    driver().click(group.x + 1 + 20 + 102 + 16 + 152, group.y + 1 + 40 + 10 + 40 + 15 + 17);
    driver().clearField();
    driver().typeText(QStringLiteral("Night"));
    // The level below the name: "User", the second of its list.
    driver().key(QStringLiteral("Tab"));
    driver().key(QStringLiteral("Down"));
    driver().stillShot(group.rect(), QStringLiteral("group-typed"));
    // The Device page: the two cameras ticked (the first two rows, 34 pixels apart) and moved to
    // the selected list by the arrow between the lists.
    driver().click(group.x + 134, group.y + 70);
    driver().stillShot(group.rect(), QStringLiteral("group-devices"));
    for (int row = 0; row < 2; ++row)
        driver().click(group.x + 51, group.y + 164 + 34 * row);
    driver().click(group.x + 320, group.y + 289);
    driver().stillShot(group.rect(), QStringLiteral("group-cameras"));
    driver().click(group.x + group.width - 1 - 20 - 134 - 8 - 67, group.y + group.height - 1 - 25);
    QVERIFY2(driver().waitForNoWindow(QStringLiteral("^Add User Group$"), 15000), "the Add User Group window stays");
    driver().stillShot(frame, QStringLiteral("group-added"));
    // "Add User", the first of the user table's three buttons, with the new group chosen.
    driver().click(frame.x() + frame.width() - 1 - (20 + 2 * (118 + 8) + 59), frame.y() + 125);
    const QString userDialog = driver().waitForWindow(QStringLiteral("^Add User$"), 15000);
    QVERIFY2(!userDialog.isEmpty(), "no Add User window");
    const WindowGeometry user = driver().geometry(userDialog);
    // Name, login ID, password and its confirmation, one under the other below the group.
    const QStringList typed {QStringLiteral("Night one"), QString::fromLatin1(kNightUser),
                             QString::fromLatin1(kNightPassword), QString::fromLatin1(kNightPassword)};
    for (int row = 0; row < typed.size(); ++row) {
        driver().click(user.x + 1 + 20 + 94 + 16 + 152, user.y + 1 + 40 + 10 + 40 + 15 + 17 + 46 * (row + 1));
        driver().clearField();
        driver().typeText(typed.at(row));
    }
    driver().stillShot(user.rect(), QStringLiteral("user-typed"));
    driver().click(user.x + user.width - 1 - 20 - 134 - 8 - 67, user.y + user.height - 1 - 25);
    QVERIFY2(driver().waitForNoWindow(QStringLiteral("^Add User$"), 15000), "the Add User window stays");
    driver().stillShot(frame, QStringLiteral("user-added"));
    QString failure;
    QVERIFY2(m_fixture.saveAndCloseSetup(frame, &failure), qPrintable(failure));
    QCOMPARE(driver().sql(QStringLiteral("configDatabase.db3"),
                          QStringLiteral("SELECT g.user_group_name, g.permission_level FROM tbl_users u JOIN "
                                         "tbl_user_groups g ON g.user_group_index = u.user_group_index "
                                         "WHERE u.id = '%1';")
                              .arg(QLatin1String(kNightUser))),
             QStringLiteral("Night|1"));
    QStringList allowed = driver()
                              .sql(QStringLiteral("configDatabase.db3"),
                                   QStringLiteral("SELECT allow_device FROM tbl_user_groups WHERE user_group_name = "
                                                  "'Night';"))
                              .split(QLatin1Char(','));
    allowed.sort();
    QCOMPARE(allowed.join(QLatin1Char(',')),
             driver()
                 .sql(QStringLiteral("configDatabase.db3"),
                      QStringLiteral("SELECT device_index FROM tbl_devices WHERE device_name IN ('%1', '%2') "
                                     "ORDER BY CAST(device_index AS TEXT);")
                          .arg(kRtspName, kOnvifName))
                 .split(QLatin1Char('\n'))
                 .join(QLatin1Char(',')));
    QCOMPARE(deviceRows(), m_rows);

    // The change of users logs the administrator out and says why; the new user logs in, then out,
    // and the administrator finds his tabs and tiles as he left them.
    const QString login = driver().waitForWindow(QStringLiteral("^Login$"), 30000);
    QVERIFY2(!login.isEmpty(), "no Login window after the change of users");
    QVERIFY(driver().waitForOpaque(login));
    QVERIFY(!WidgetProbe::widget(m_probe->window(QStringLiteral("^Login$")),
                                 QStringLiteral("Users were changed: please log in again."))
                 .isEmpty());
    driver().typeLogin(login, QString::fromLatin1(kNightUser), QString::fromLatin1(kNightPassword));
    QVERIFY2(driver().waitForNoWindow(QStringLiteral("^Login$"), 20000), "the new user was not let in");
    driver().shot(QStringLiteral("night-in"));
    QVERIFY2(driver().logOutAndIn(main, QString::fromLatin1(kNightUser), QString::fromLatin1(kNightPassword),
                                  QLatin1String(RecorderProgramFixture::kUser),
                                  QLatin1String(RecorderProgramFixture::kUserPassword), &failure),
             qPrintable(failure));
    QCOMPARE(mainTabs(), tabsBefore);
    QVERIFY2(everyTileMoves(QStringLiteral("the administrator's return"), &failure), qPrintable(failure));
    QVERIFY2(driver().exitFromTitleBar(m_fixture.program(), m_fixture.mainWindow(), &failure), qPrintable(failure));
}

QTEST_MAIN(TestOperatorDay)
#include "tst_operatorday.moc"

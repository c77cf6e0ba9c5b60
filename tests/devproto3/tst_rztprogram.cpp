// The operator's path with an RZT recorder (tests/peers/rzt_recorder.py as a recorder of sixteen
// channels, four tinted clips among them) through the real program's windows only, under Xvfb and
// openbox with xdotool, from a fresh home with no device stored: Setup, Add Device, "Recorder",
// the recorder's web and video ports and its account, OK, Save, Close; the recorder dropped on a
// 2 x 2 layout shows channels 1-4 in their tints and moving; the recorder saw the scrambled
// logins of its two live connections and its event connection, the main stream's mask and the
// event subscription;
// 3 x 3 moves the four channels to the second stream and 2 x 2 back; stopped, the program logs
// the loss; started again, the pictures come back.
// Played back: the recorder (a recording around now, its clock 9 h ahead) dropped on Playback1
// fills 2 x 2; its search connection logs in, asks the recorder's information and the
// second-user check; Play asks a playback from the play time and the four tiles move in their
// channels' tints.
#include "ManualRegisterDriver.h"
#include "PlaybackBar.h"
#include "ProgramTabs.h"
#include "RecorderProgramFixture.h"
#include "RztRecords.h"

#include <QTest>

using namespace RztRecords;

namespace {

constexpr const char *kName = "Vault";

} // namespace

class TestRztProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registerAndWatchLive();
    void registerAndPlayBack();

private:
    bool startRecorder(QString *error, int port = 0, int webPort = 0);
    bool addRecorderInSetup(QString *failure);
    // Each of the first four tiles shows its channel's tint.
    bool tilesShowTheirChannels(const QList<QRect> &tiles, const QString &shotName);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_rztprogram")};
    DevicePeer m_recorder {QStringLiteral("rzt_recorder.py")};
};

void TestRztProgram::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestRztProgram::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error, false), qPrintable(error));
    m_fixture.driver().setLoggingRules(QStringLiteral(
        "ruridure.live.panel.debug=true;ruridure.frame.streampanel.debug=true;ruridure.devproto3.*.debug=true"));
    QVERIFY2(startRecorder(&error), qPrintable(error));
}

void TestRztProgram::cleanup()
{
    if (QTest::currentTestFailed()) {
        for (const QJsonObject &record : m_recorder.records())
            qInfo().noquote() << QJsonDocument(record).toJson(QJsonDocument::Compact);
    }
    m_fixture.cleanup();
    m_recorder.stop();
}

bool TestRztProgram::startRecorder(QString *error, int port, int webPort)
{
    // The recording: from an hour before now (UTC, the program's zone) to ten minutes after, on
    // the recorder's clock 9 h ahead.
    QStringList options {QStringLiteral("--channel-clips"),
                         m_fixture.recorder().clips().join(QLatin1Char(',')),
                         QStringLiteral("--width"),
                         QStringLiteral("640"),
                         QStringLiteral("--height"),
                         QStringLiteral("360"),
                         QStringLiteral("--record-span=-36000/+600")};
    if (webPort)
        options << QStringLiteral("--web-port") << QString::number(webPort);
    return m_recorder.start(options, error, port);
}

bool TestRztProgram::addRecorderInSetup(QString *failure)
{
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    const QRect frame = m_fixture.openSetup(failure);
    if (frame.isEmpty())
        return false;
    ManualRegisterDriver add(driver, pid, frame);
    if (!add.open()) {
        *failure = QStringLiteral("no manual registration window");
        return false;
    }
    // "Recorder" is the list's first type and the window's own: four channels by default.
    add.fill(ManualRegisterDriver::Name, QLatin1String(kName));
    add.fill(ManualRegisterDriver::Address, QStringLiteral("127.0.0.1"));
    add.fill(ManualRegisterDriver::HttpPort, QString::number(m_recorder.webPort()));
    add.fill(ManualRegisterDriver::VideoPort, QString::number(m_recorder.port()));
    add.fill(ManualRegisterDriver::LoginId, QStringLiteral("admin"));
    add.fill(ManualRegisterDriver::Password, QStringLiteral("secret"));
    driver.shot(QStringLiteral("filled"));
    add.press(ManualRegisterDriver::Ok);
    if (!add.waitClosed(60000)) {
        driver.shot(QStringLiteral("ok-left-open"));
        *failure = QStringLiteral("OK left the manual window open");
        return false;
    }
    return m_fixture.saveAndCloseSetup(frame, failure);
}

bool TestRztProgram::tilesShowTheirChannels(const QList<QRect> &tiles, const QString &shotName)
{
    const QImage shot = m_fixture.driver().shot(shotName).convertToFormat(QImage::Format_RGB32);
    for (int channel = 0; channel < 4; ++channel) {
        if (ProgramRecorder::tintIn(shot, tiles.at(channel)) != channel)
            return false;
    }
    return true;
}

void TestRztProgram::registerAndWatchLive()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    QCOMPARE(
        driver.sql(Database::QConfigDatabase::kFileName,
                   QStringLiteral("SELECT device_type, device_name FROM tbl_devices WHERE parent_device_index = 0")),
        QStringLiteral("NVR|%1").arg(QLatin1String(kName)));

    // The three logins: scrambled, the user unmasked by the recorder, main 100, second 127, event
    // 127 with 0 at 44; the version asked on each live one.
    QVERIFY(m_recorder.waitFor(isEvent("login"), 3, 60000));
    for (const QJsonObject &login : m_recorder.select(isEvent("login"))) {
        QCOMPARE(login.value(QStringLiteral("form")).toInt(), 11);
        QCOMPARE(login.value(QStringLiteral("user")).toString(), QStringLiteral("admin"));
        const QString kind = login.value(QStringLiteral("kind")).toString();
        QCOMPARE(login.value(QStringLiteral("purpose")).toInt(), kind == QLatin1String("stream1") ? 100 : 127);
        QCOMPARE(login.value(QStringLiteral("word44")).toInt(), kind == QLatin1String("event") ? 0 : 1);
    }
    QVERIFY(m_recorder.waitFor(control("stream1", 72), 1, 30000));
    QVERIFY(m_recorder.waitFor(control("stream2", 72), 1, 30000));

    // The recorder dropped on 2 x 2: its channels 1-4 fill the tiles.
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2")), 4);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("live"));
    QCOMPARE(tiles.size(), 4);
    driver.drag(m_fixture.rowCentre(devices, 0), tiles.first().center());
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirChannels(tiles, QStringLiteral("tints")), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream1"), 0x000Fll, 30000);
    // Moving pictures: a later shot differs from the first one in every tile.
    const QImage first = driver.shot(QStringLiteral("moving-1"));
    const auto allMoved = [&]() {
        const QImage later = driver.shot(QStringLiteral("moving-2"));
        for (const QRect &tile : tiles)
            if (first.copy(tile) == later.copy(tile))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allMoved(), 30000);

    // The event connection subscribes channels with 2 at 20, then the VCA stream with -1.
    QVERIFY(m_recorder.waitFor(
        [](const QJsonObject &r) { return control("event", 35)(r) && param(r, 0) != 0 && param(r, 1) == 2; }, 1,
        30000));
    QVERIFY(m_recorder.waitFor(
        [](const QJsonObject &r) { return control("event", 81)(r) && param(r, 0) == 0xFFFFFFFFu; }, 1, 30000));

    // 2 x 2 to 3 x 3: the four channels move to the second stream; back on 2 x 2, the reverse.
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker3x3X, QStringLiteral("3x3")), 9);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream2"), 0x000Fll, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream1"), 0ll, 30000);
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2-again")), 4);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream1"), 0x000Fll, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(m_recorder, "stream2"), 0ll, 30000);

    // The recorder stops: the program logs the loss; back on its ports, the pictures return.
    const int port = m_recorder.port();
    const int webPort = m_recorder.webPort();
    m_recorder.stop();
    const QString losses
        = QStringLiteral("SELECT count(*) FROM tlb_log WHERE log = 2 AND device_name = '%1'").arg(QLatin1String(kName));
    QTRY_VERIFY_WITH_TIMEOUT(driver.sql(QStringLiteral("activeLogDatabase.db3"), losses).toInt() >= 1, 90000);
    QString error;
    QVERIFY2(startRecorder(&error, port, webPort), qPrintable(error));
    QVERIFY(m_recorder.waitFor(isEvent("login"), 3, 120000));
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirChannels(tiles, QStringLiteral("back")), 120000);
}

void TestRztProgram::registerAndPlayBack()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    QVERIFY2(addRecorderInSetup(&failure), qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");

    // Playback1, right of Live 1.
    GUI_SKIN::ButtonImages *header = m_fixture.skin()->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRgb current = header->colors->selected.rgb() | 0xff000000u;
    const QRect live = currentTabIn(driver.shot(QStringLiteral("live-tab")), main.rect(), current);
    QVERIFY2(!live.isNull(), "no tab in the main window");
    driver.click(live.right() + live.width() / 2, live.center().y());
    QRect now;
    QDeadlineTimer switching(10000);
    do {
        now = currentTabIn(driver.shot(QStringLiteral("playback-tab")), main.rect(), current);
        if (!now.isNull() && now.left() > live.right())
            break;
        QTest::qWait(300);
    } while (!switching.hasExpired());
    QVERIFY2(!now.isNull() && now.left() > live.right(), "Playback1 did not become the current tab");
    const QRect area(main.x + main.width / 5, main.y + 100, main.width * 4 / 5 - 16, main.height * 3 / 4 - 100);
    driver.drag(m_fixture.rowCentre(devices, 0),
                QPoint(area.left() + area.width() * 5 / 8, area.top() + area.height() * 3 / 8));

    // The search connection: purpose 127, the information request with 2 at 16, the second-user check.
    QVERIFY(m_recorder.waitFor([](const QJsonObject &r) { return control("search", 72)(r) && param(r, 0) == 2; }, 1,
                               60000));
    QVERIFY(m_recorder.waitFor(control("search", 107), 1, 30000));
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("playback-2x2"));
    QCOMPARE(tiles.size(), 4);

    // Play: a playback from the play time, and the four channels move in their tints.
    const QRect controls(main.x + main.width / 5, main.y + main.height * 3 / 4, main.width * 4 / 5, main.height / 4);
    m_fixture.screen().parkPointer(main);
    const PlaybackBar bar = PlaybackBar::find(
        driver.shot(QStringLiteral("paused")).convertToFormat(QImage::Format_RGB32), m_fixture.skin(), controls);
    QVERIFY2(bar.isValid(), "no transport buttons in the control bar");
    driver.click(bar.play.x(), bar.play.y());
    QVERIFY(m_recorder.waitFor(control("search", 14), 1, 30000));
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirChannels(tiles, QStringLiteral("played")), 60000);
    const QImage first = driver.shot(QStringLiteral("playing-1"));
    const auto allMoved = [&]() {
        const QImage later = driver.shot(QStringLiteral("playing-2"));
        for (const QRect &tile : tiles)
            if (first.copy(tile) == later.copy(tile))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allMoved(), 30000);
}

QTEST_MAIN(TestRztProgram)
#include "tst_rztprogram.moc"

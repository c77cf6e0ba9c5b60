// The real program under Xvfb and openbox with the recorder emulator: device events of the
// recorder run the program's event policies, and a tile in PTZ mode steers the recorder's camera.
// Motion on the recorder's channel 2 (a "Message Popup" and a PTZ policy with preset "4" on the
// recorder) moves each of its four channels to preset 5 on the wire; the program opens message
// boxes for losses, not for motion, so a video loss on that channel (a "Message Popup" policy)
// opens the box. A drag to the right on channel 3's tile pans right; the release stops.
#include "RecorderProgramFixture.h"

#include "Policy/EventInType.h"
#include "Policy/EventOutType.h"
#include "Policy/EventPolicyStruct.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

using namespace RecorderLog;

namespace {

// The event-in kind the program's post-processor gives video losses.
constexpr int kVideoLossIn = 5;

} // namespace

class TestRecorderEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eventsRunThePolicies();
    void tileDragSteersThePtz();

private:
    // The recorder's and its channel 2's device indexes; policies for them in the program's
    // database, events on for the channels (the program not running yet).
    bool storePolicies(QString *error);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_recorderevents")};
};

void TestRecorderEvents::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestRecorderEvents::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error), qPrintable(error));
    QVERIFY2(storePolicies(&error), qPrintable(error));
}

void TestRecorderEvents::cleanup()
{
    m_fixture.cleanup();
}

bool TestRecorderEvents::storePolicies(QString *error)
{
    ProgramDriver &driver = m_fixture.driver();
    const QString db = Database::QConfigDatabase::kFileName;
    driver.sql(db, QStringLiteral("UPDATE tbl_devices SET event_enable = 1, ptz_enable = 1"));
    const QString recorder = driver.sql(db,
                                        QStringLiteral("SELECT device_index FROM tbl_devices WHERE "
                                                       "parent_device_index = 0 OR parent_device_index IS NULL"));
    const QString channel2 = driver.sql(db,
                                        QStringLiteral("SELECT device_index FROM tbl_devices WHERE "
                                                       "parent_device_index != 0 AND device_channel = 1"));
    if (recorder.isEmpty() || channel2.isEmpty() || recorder.contains(QLatin1Char('\n'))) {
        *error = QStringLiteral("the recorder's rows are not found (%1, %2)").arg(recorder, channel2);
        return false;
    }
    const QString file = driver.dataDir() + QLatin1Char('/') + db;
    Database::QConfigDatabase config;
    if (!config.initLedgerix(file, QStringLiteral("QSQLITE"), {}, {}, {}, {})) {
        *error = QStringLiteral("cannot open %1: %2").arg(file, config.lastError());
        return false;
    }
    const auto policy = [&](int in, int out, const QMap<QString, QString> &values) {
        TySpEventPolicy p(new tagEventPolicyStruct);
        p->eventin_type = eEventInType(in);
        p->eventout_type = eEventOutType(out);
        p->eventout_values = values;
        p->eventin_device_list = channel2;
        p->eventout_device_list = recorder;
        return config.insertTblEventPolicy(p);
    };
    if (!policy(EVENTIN_MOTION, EVENTOUT_MESSAGE_POPUP, {})
        || !policy(EVENTIN_MOTION, EVENTOUT_PTZ, {{QStringLiteral("PTZ_PRESET"), QStringLiteral("4")}})
        || !policy(kVideoLossIn, EVENTOUT_MESSAGE_POPUP, {})) {
        *error = QStringLiteral("the policies were not stored: ") + config.lastError();
        return false;
    }
    const QString rows = driver.sql(db, QStringLiteral("SELECT count(*) FROM tbl_eventpolicy"));
    if (rows != QStringLiteral("3")) {
        *error = QStringLiteral("tbl_eventpolicy holds %1 rows").arg(rows);
        return false;
    }
    return true;
}

void TestRecorderEvents::eventsRunThePolicies()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no device section");
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2")), 4);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("2x2-grid"));
    m_fixture.driver().drag(m_fixture.rowCentre(devices, 0), tiles.first().center());
    DevicePeer &device = m_fixture.recorder().device();
    // Logged in with its live events asked for.
    QVERIFY(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5000); }, 1, 60000));

    // Motion on channel 2 (channel 1 on the wire): preset 4 of the policy is preset 5 of the
    // device, for each of the recorder's channels.
    const QStringList before = m_fixture.driver().windowsOf(m_fixture.program().processId());
    QVERIFY(device.command(QStringLiteral("EVENT 1 0 0 1")));
    QVERIFY2(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x6000); }, 4, 30000),
             "no PTZ request for each channel");
    QList<int> channels;
    for (const QJsonObject &request : device.select([](const QJsonObject &r) { return isRequest(r, 0x6000); })) {
        const QByteArray payload = payloadOf(request);
        QCOMPARE(payload.size(), 88);
        channels << int(word(payload, 0));
        QCOMPARE(word(payload, 4), 15u);
        QCOMPARE(int(payload.at(8)), 5);
        QCOMPARE(payload.mid(9), QByteArray(79, '\0'));
    }
    std::sort(channels.begin(), channels.end());
    QCOMPARE(channels, QList<int>({0, 1, 2, 3}));

    // A video loss on channel 2: the program's message box opens (found by xwininfo among the
    // program's windows); the screenshot is kept.
    QVERIFY(device.command(QStringLiteral("EVENT 8 0 0 1")));
    const QString box = m_fixture.driver().waitForNewWindowOf(m_fixture.program().processId(), before, 30000);
    QVERIFY2(!box.isEmpty(), "no message box");
    QVERIFY(m_fixture.driver().xwininfo(box).width() > 0);
    const QString kept = QStringLiteral(TEST_BIN_DIR "/../tst_recorderevents-shots");
    QDir().mkpath(kept);
    QVERIFY(m_fixture.driver().shot(QStringLiteral("message-box")).save(kept + QStringLiteral("/message-box.png")));
}

// PTZ control on the tile of channel 3 (the tile menu's "PTZ Control", the fourth entry after
// microphone, audio and snapshot), then a drag to the right past the tile's edge: pan right at the
// live wall's full speed on channel 2 of the wire; the release stops.
void TestRecorderEvents::tileDragSteersThePtz()
{
    QByteArray entries;
    for (int c = 0; c < ProgramRecorder::kChannels; ++c) {
        QByteArray entry(228, '\0');
        entry[0] = char(c);
        entry[200] = 1; // PTZ available
        entry[213] = char(0x80); // flag bit 15: connected
        entries += entry;
    }
    QVERIFY(m_fixture.recorder().device().command(QStringLiteral("STATUS 4 ") + QString::fromLatin1(entries.toHex())));
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no device section");
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2")), 4);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("2x2-grid"));
    ProgramDriver &driver = m_fixture.driver();
    driver.drag(m_fixture.rowCentre(devices, 0), tiles.first().center());
    // The tile's picture first: the menu offers PTZ only on a tile that shows video.
    const QRect tile = tiles.at(2);
    const QRect picture = tile.adjusted(0, 30, 0, 0);
    QDeadlineTimer deadline(60000);
    while (
        ProgramRecorder::tintIn(driver.shot(QStringLiteral("picture")).convertToFormat(QImage::Format_RGB32), picture)
            != 2
        && !deadline.hasExpired())
        QThread::msleep(500);
    QVERIFY2(!deadline.hasExpired(), "tile 3 shows no picture");

    // The program offers PTZ on a channel whose camera status says PTZ is available: its status
    // poll, answered by the recorder, gives each channel PTZ bytes and a connected state.
    DevicePeer &device = m_fixture.recorder().device();
    // The poll runs one query at a time: its second request comes after the first answer was
    // applied.
    QVERIFY2(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x9000); }, 2, 120000),
             "the program polled the camera status less than twice");

    const qint64 pid = m_fixture.program().processId();
    // The picture's centre (below the caption strip): the steering measures from there, and a
    // drag along its middle stays inside the 20-pixel dead zone of the tilt.
    const QPoint centre = picture.center();
    driver.click(centre.x(), centre.y());
    const QStringList before = driver.windowsOf(pid);
    driver.xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                    QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = driver.waitForNewWindowOf(pid, before, 10000);
    QVERIFY2(!menu.isEmpty(), "no tile menu");
    driver.shot(QStringLiteral("tile-menu"));
    // Microphone, Audio, Snapshot, Instant Playback, then PTZ Control.
    driver.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                    QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    QVERIFY2(driver.waitForWindowGone(pid, menu, 10000), "the tile menu stays open");

    const int sent = device.select([](const QJsonObject &r) { return isRequest(r, 0x6000); }).size();
    driver.drag(centre, QPoint(tile.right() + 60, centre.y()));
    const auto ptz = [&device, sent] {
        return device.select([](const QJsonObject &r) { return isRequest(r, 0x6000); }).mid(sent);
    };
    // The release's stop ends what the drag sent (the emulator's log is read as it waits).
    QVERIFY2(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x6000) && word(payloadOf(r), 4) == 0; }, 1,
                            20000),
             "no stop after the release");
    QList<QByteArray> moves;
    QByteArray stop;
    for (const QJsonObject &request : ptz()) {
        const QByteArray payload = payloadOf(request);
        QCOMPARE(payload.size(), 88);
        QCOMPARE(word(payload, 0), 2u);
        if (word(payload, 4) == 0)
            stop = payload;
        else
            moves << payload;
    }
    QVERIFY2(!moves.isEmpty(), "no pan request");
    for (const QByteArray &move : moves) {
        QCOMPARE(word(move, 4), 1u);
        QCOMPARE(int(move.at(8)), 1);
        QVERIFY(move.at(9) >= 1 && move.at(9) <= 8);
        QCOMPARE(move.mid(10), QByteArray(78, '\0'));
    }
    // Past the tile's edge the live wall pans at its full speed.
    QCOMPARE(int(moves.last().at(9)), 8);
    QCOMPARE(stop.size(), 88);
    QCOMPARE(stop.mid(8), QByteArray(80, '\0'));
}

QTEST_MAIN(TestRecorderEvents)
#include "tst_recorderevents.moc"

// The real program under Xvfb and openbox with the recorder emulator recording 08:00 to 11:00: a
// video loss of the recorder's second channel becomes a row of the side panel's "Event" section,
// and the row's "Playback" opens the quick view in instant playback at the event's time. A time
// inside the recording, over an hour before its end, is played from (the first jump goes there)
// with the time bar starting 30 minutes earlier; a time after the recording plays from its end
// minus 10 s, the bar from the end's minute minus an hour. "High Stream" then moves only the
// playback to the first stream. A quick view of a channel from the device tree plays on after a
// Setup Save that changed the recorder.
//
// The event's time is the recorder's clock, which the program shows without converting; the
// emulator's clock is UTC, and so is the program's zone here. The quick view's debug lines give
// the bar's start it placed.
#include "RecorderProgramFixture.h"
#include "Settled.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

using namespace RecorderLog;

namespace {

const QDateTime kStart(QDate(2016, 5, 2), QTime(8, 0), Qt::UTC);
const QDateTime kEnd(QDate(2016, 5, 2), QTime(11, 0), Qt::UTC);
// The side panel's "Event" header shows the skin's button image 23; a video loss row the icon
// image 45; the list's rows are 33 px high.
constexpr unsigned int kEventHeaderImage = 23;
constexpr unsigned short kVideoLossIcon = 45;
constexpr int kRowHeight = 33;
// The plug-in's quiet time for video loss after its live object is made, and a little more.
constexpr qint64 kLossQuietMs = 4000 + 200;

bool isPlayback(const QJsonObject &r)
{
    return r.value(QStringLiteral("event")).toString() == QLatin1String("playback");
}

bool isJump(const QJsonObject &r)
{
    return isPlayback(r) && (r.value(QStringLiteral("action")).toInt() & 4);
}

// The tile's area shows video (no tint left) within `ms` of real time: each look is a whole
// screenshot, so the wait counts time, not looks.
bool tileShowsVideo(ProgramDriver &driver, const QRect &area, const QString &name, int ms)
{
    const QDeadlineTimer deadline(ms);
    do {
        if (ProgramRecorder::tintIn(driver.shot(name), area) == 0)
            return true;
    } while (!deadline.hasExpired());
    return false;
}

// Whether a device tree row is drawn at `row` (its name's light text on the panel's dark ground).
bool rowDrawn(ProgramDriver &driver, const QPoint &row, const QString &name)
{
    const QImage shot = driver.shot(name).convertToFormat(QImage::Format_RGB32);
    int light = 0;
    for (int y = row.y() - 6; y <= row.y() + 6; ++y) {
        for (int x = row.x() - 20; x <= row.x() + 100; ++x)
            light += shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) > 120;
    }
    return light > 10;
}

} // namespace

class TestRecorderQuickView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void playbackOfAnEventRow_data();
    void playbackOfAnEventRow();
    void setupSaveOfTheRecorderKeepsItsQuickViewPlaying();

private:
    // The tree's menu of the row at `row`, then `downs` entries down and Return; the new window
    // that opened, or empty.
    QString treeMenuEntry(const QPoint &row, int downs);

    RecorderProgramFixture m_fixture {QStringLiteral("tst_recorderquickview")};
};

void TestRecorderQuickView::initTestCase()
{
    qputenv("TZ", "UTC");
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestRecorderQuickView::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error, true,
                               {QStringLiteral("--recording"),
                                QStringLiteral("%1,%2").arg(kStart.toSecsSinceEpoch()).arg(kEnd.toSecsSinceEpoch())}),
             qPrintable(error));
    ProgramDriver &driver = m_fixture.driver();
    driver.setLoggingRules(
        QStringLiteral("ruridure.lists.events.debug=true;ruridure.live.quickview.widget.debug=true"));
    driver.sql(Database::QConfigDatabase::kFileName, QStringLiteral("UPDATE tbl_devices SET event_enable = 1"));
}

void TestRecorderQuickView::cleanup()
{
    m_fixture.cleanup();
}

void TestRecorderQuickView::playbackOfAnEventRow_data()
{
    QTest::addColumn<QDateTime>("event");
    QTest::addColumn<QDateTime>("playsFrom");
    QTest::addColumn<QDateTime>("barStart");
    const QDateTime inside(QDate(2016, 5, 2), QTime(9, 0, 0), Qt::UTC);
    QTest::newRow("inside") << inside << inside << inside.addSecs(-1800);
    QTest::newRow("after the recording") << kEnd.addSecs(3600) << kEnd.addSecs(-10) << kEnd.addSecs(-3600);
}

void TestRecorderQuickView::playbackOfAnEventRow()
{
    QFETCH(QDateTime, event);
    QFETCH(QDateTime, playsFrom);
    QFETCH(QDateTime, barStart);
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    DevicePeer &device = m_fixture.recorder().device();
    // The login connects the recorder, its live events asked for.
    QVERIFY2(device.waitFor([](const QJsonObject &r) { return isRequest(r, 0x5000); }, 1, 60000),
             "the program does not ask for the recorder's events");
    // The plug-in's live object was made before it asked, and lets no video loss through in its
    // first four seconds: they are counted from here.
    QElapsedTimer subscribed;
    subscribed.start();

    ProgramScreen &screen = m_fixture.screen();
    const QRect side(main.x, main.y, main.width / 4, main.height);
    const QPoint header = screen.findButton(kEventHeaderImage, side, QStringLiteral("event header"));
    QVERIFY2(!header.isNull(), "no Event section in the side panel");
    driver.click(header.x() + 60, header.y());

    const qint64 lossWindowLeft = kLossQuietMs - subscribed.elapsed();
    if (lossWindowLeft > 0)
        QThread::msleep(quint64(lossWindowLeft));
    const auto rows = [&] { return driver.programLog().count(QStringLiteral("event \"Video Loss\"")); };
    QVERIFY(device.command(QStringLiteral("EVENT 8 0 %1 1").arg(event.toSecsSinceEpoch())));
    QDeadlineTimer placed(30000);
    while (rows() < 1 && !placed.hasExpired())
        QThread::msleep(200);
    QVERIFY2(rows() == 1, qPrintable(driver.programLog().right(2000)));
    screen.parkPointer(main);
    const QRect list(main.x, header.y(), main.width / 4, main.height - (header.y() - main.y));
    // The section unfolds and shows the row.
    QList<QPoint> icons;
    QDeadlineTimer shown(10000);
    while ((icons = screen.iconRows(kVideoLossIcon, list, kRowHeight, QStringLiteral("row"))).isEmpty()
           && !shown.hasExpired())
        QThread::msleep(200);
    QCOMPARE(icons.size(), 1);

    // The row's menu: Live, then Playback (the arrow keys skip the separator).
    const qint64 pid = m_fixture.program().processId();
    const QPoint row(main.x + 40, icons.first().y() + 8);
    QString quick;
    for (int attempt = 0; attempt < 3 && quick.isEmpty(); ++attempt) {
        const QStringList before = driver.windowsOf(pid);
        driver.xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                        QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = driver.waitForNewWindowOf(pid, before, 5000);
        if (menu.isEmpty())
            continue;
        driver.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down")});
        QThread::msleep(200);
        driver.shot(QStringLiteral("row menu"));
        driver.key(QStringLiteral("Return"));
        QDeadlineTimer opened(10000);
        while (quick.isEmpty() && !opened.hasExpired()) {
            for (const QString &window : driver.windowsOf(pid))
                if (!before.contains(window) && window != menu)
                    quick = window;
            QThread::msleep(200);
        }
    }
    QVERIFY2(!quick.isEmpty(), "no quick view");
    driver.shot(QStringLiteral("quick view"));

    // The engine's first request may still play from the clock's time; the range's answers then
    // move it to the start time, and there it stays.
    const auto position = [](const QJsonObject &r) {
        return QDateTime::fromSecsSinceEpoch(qint64(r.value(QStringLiteral("position")).toDouble()), Qt::UTC);
    };
    const bool jumped
        = device.waitFor([&](const QJsonObject &r) { return isJump(r) && position(r) == playsFrom; }, 1, 60000);
    QStringList seen;
    for (const QJsonObject &r : device.select(isPlayback))
        seen << QStringLiteral("action %1 at %2")
                    .arg(r.value(QStringLiteral("action")).toInt())
                    .arg(position(r).toString(Qt::ISODate));
    QVERIFY2(jumped, qPrintable(QStringLiteral("playback requests: ") + seen.join(QStringLiteral(", "))));
    // No later jump takes it elsewhere: the jumps once they have rested.
    const QList<QJsonObject> jumps = settledValue(
        [&] {
            m_fixture.recorder().refresh();
            return device.select(isJump);
        },
        2000);
    QCOMPARE(position(jumps.last()), playsFrom);
    // "High Stream" from the selector under the picture: the playback goes on from the first
    // stream (the stream above the channel in the request's channel word); no live stream opens.
    const auto channelWords = [&] {
        m_fixture.recorder().refresh();
        QList<uint32_t> words;
        for (const QJsonObject &r :
             device.select([](const QJsonObject &r) { return isRequest(r, 0x3000) && word(payloadOf(r), 32) > 0; }))
            words << (word(payloadOf(r), 36) & 0xFFFFF); // the channel and the stream above it
        return words;
    };
    QCOMPARE(channelWords().last(), 0x10001u);
    const int liveStreams = m_fixture.recorder().streamConnections().size();
    const QRect view = driver.xwininfo(quick);
    // The selector's drop list is a window of its own, two rows of 22 px, placed below its box once
    // shown; "High Stream" the first.
    const auto dropList = [&] {
        QRect found;
        for (const QString &window : driver.windowsOf(pid)) {
            const QRect at = driver.xwininfo(window);
            if (at.height() == 44 && (found.isNull() || at.top() > view.center().y()))
                found = at;
        }
        return found;
    };
    QRect items;
    for (int attempt = 0; attempt < 3 && items.isNull(); ++attempt) {
        driver.click(view.center().x(), view.bottom() - 21);
        QDeadlineTimer listed(10000);
        while ((items = dropList()).isNull() && !listed.hasExpired())
            QThread::msleep(200);
    }
    QVERIFY2(!items.isNull(), "the stream selector opens no list");
    // Where it rests once placed below its box.
    items = settledValue(dropList, 300);
    driver.shot(QStringLiteral("stream list"));
    driver.click(items.center().x(), items.top() + 11);
    QDeadlineTimer switched(20000);
    while (channelWords().last() != 0x1u && !switched.hasExpired())
        QThread::msleep(300);
    QCOMPARE(channelWords().last(), 0x1u);
    QCOMPARE(m_fixture.recorder().streamConnections().size(), liveStreams);

    static const QRegularExpression barLine(QStringLiteral("Instant StartTime (\\S+)"));
    const QRegularExpressionMatch bar = barLine.match(driver.programLog());
    QVERIFY2(bar.hasMatch(), "the quick view placed no time bar");
    QCOMPARE(QDateTime::fromString(bar.captured(1), Qt::ISODate), barStart);
}

QString TestRecorderQuickView::treeMenuEntry(const QPoint &row, int downs)
{
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QStringList before = driver.windowsOf(pid);
        driver.xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y()),
                        QStringLiteral("click"), QStringLiteral("3")});
        const QString menu = driver.waitForNewWindowOf(pid, before, 5000);
        if (menu.isEmpty())
            continue;
        for (int i = 0; i < downs; ++i)
            driver.key(QStringLiteral("Down"));
        driver.key(QStringLiteral("Return"));
        const QString opened = driver.waitForNewWindowOf(pid, QStringList(before) << menu, 10000);
        if (!opened.isEmpty())
            return opened;
        driver.key(QStringLiteral("Escape"));
    }
    return QString();
}

// The fault: the quick view of a recorder's channel held the recorder's session by the pointer it
// had borrowed. A Setup Save that changed the recorder (its name here) replaced that session, and
// the pop-up kept its last picture for good; when the new session came at the old one's address it
// took that one for its own, and its close ended the channel under a live tile. Now the pop-up
// opens the channel again as the recorder now reads and plays on, and a tile of the channel plays
// on after the pop-up's close.
void TestRecorderQuickView::setupSaveOfTheRecorderKeepsItsQuickViewPlaying()
{
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramDriver &driver = m_fixture.driver();
    const qint64 pid = m_fixture.program().processId();

    // The recorder's row and, unfolded by its arrow, its channels: the first (GATE) on the first
    // tile of 2 x 2.
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no Devices section in the side panel");
    QCOMPARE(m_fixture.pickLayout(RecorderProgramFixture::kPicker2x2X, QStringLiteral("2x2")), 4);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("grid"));
    QVERIFY(!tiles.isEmpty());
    const QPoint recorderRow = m_fixture.rowCentre(devices, 0);
    driver.click(devices.x() + 18, recorderRow.y());
    const QPoint gateRow = m_fixture.rowCentre(devices, 1);
    driver.drag(gateRow, tiles.first().center());
    // The tile's top-left part, clear of the pop-up on the screen's centre.
    const QRect tile = tiles.first();
    const QRect tileArea(tile.left(), tile.top() + 16, tile.width() / 3, tile.height() / 3);
    QVERIFY2(tileShowsVideo(driver, tileArea, QStringLiteral("tile"), 30000), "the dropped channel does not play");

    // The channel's quick view from the tree's menu (connect, disconnect, web page, rename, quick
    // view; the arrow keys skip the separators): it plays.
    const QString quick = treeMenuEntry(gateRow, 5);
    QVERIFY2(!quick.isEmpty(), "no quick view window");
    const QRect view = driver.xwininfo(quick);
    const QRect video = view.adjusted(20, 60, -20, -60);
    QVERIFY2(!video.intersects(tileArea), "the quick view covers the tile's part the test reads");
    m_fixture.screen().parkPointer(main);
    QVERIFY2(driver.videoMoves(video, QStringLiteral("quick view")), "the quick view does not play");

    // Setup: the recorder's row (the first), Modify Device (its menu's first entry), a new name, OK,
    // Save.
    const QRect frame = m_fixture.openSetup(&failure);
    QVERIFY2(!frame.isEmpty(), qPrintable(failure));
    driver.click(frame.x() + 600, frame.y() + 214);
    const QString editor = treeMenuEntry(QPoint(frame.x() + 600, frame.y() + 214), 1);
    QVERIFY2(!editor.isEmpty(), "no Modify Device window");
    const QRect at = driver.xwininfo(editor);
    driver.click(at.x() + 262, at.y() + 107);
    driver.clearField();
    driver.typeText(QStringLiteral("vault two"));
    driver.shot(QStringLiteral("renamed"));
    driver.click(at.x() + at.width() - 20 - 134 - 8 - 67, at.y() + at.height() - 27);
    QVERIFY2(driver.waitForWindowGone(pid, editor, 30000), "the Modify Device window stayed");
    QVERIFY2(m_fixture.saveAndCloseSetup(frame, &failure), qPrintable(failure));
    QCOMPARE(driver.sql(Database::QConfigDatabase::kFileName,
                        QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name = 'vault two';")),
             QStringLiteral("1"));

    // The pop-up is still there (under the main window, which took the focus back) and plays again.
    QVERIFY(driver.windowsOf(pid).contains(quick));
    driver.activate(quick);
    m_fixture.screen().parkPointer(main);
    bool plays = false;
    QDeadlineTimer replaying(60000);
    while (!plays && !replaying.hasExpired())
        plays = driver.videoMoves(video, QStringLiteral("quick view after save"));
    QVERIFY2(plays, "the quick view stands still after the Save");

    // The Save closed the recorder's tiles; the channel dropped again plays there, and the
    // pop-up's close leaves it on. The Save rebuilt the device tree: once it has rested, the
    // recorder's arrow unfolds its channels again where they are not drawn.
    const QRect treeArea(devices.x(), devices.y(), 240, kRowHeight * 4);
    settledValue([&] { return driver.shot(QStringLiteral("tree after save")).copy(treeArea); });
    if (!rowDrawn(driver, gateRow, QStringLiteral("channel row"))) {
        driver.click(devices.x() + 18, recorderRow.y());
        const QDeadlineTimer unfolded(15000);
        bool drawn = false;
        while (!drawn && !unfolded.hasExpired())
            drawn = rowDrawn(driver, gateRow, QStringLiteral("channel row unfolded"));
        QVERIFY2(drawn, "the recorder's channels do not unfold after the Save");
    }
    driver.drag(gateRow, tiles.first().center());
    QVERIFY2(tileShowsVideo(driver, tileArea, QStringLiteral("tile again"), 30000),
             "the channel dropped again after the Save does not play");
    driver.activate(quick);
    driver.click(view.right() - 13, view.top() + 13);
    QVERIFY2(driver.waitForWindowGone(pid, quick, 15000), "the quick view stayed");
    m_fixture.screen().parkPointer(main);
    plays = false;
    QDeadlineTimer tilePlays(30000);
    while (!plays && !tilePlays.hasExpired())
        plays = driver.videoMoves(tileArea, QStringLiteral("tile after close"));
    QVERIFY2(plays, "the tile stands still after the quick view's close");
}

QTEST_MAIN(TestRecorderQuickView)
#include "tst_recorderquickview.moc"

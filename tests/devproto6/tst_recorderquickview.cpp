// The real program under Xvfb and openbox with the recorder emulator recording 08:00 to 11:00: a
// video loss of the recorder's second channel becomes a row of the side panel's "Event" section,
// and the row's "Playback" opens the quick view in instant playback at the event's time. A time
// inside the recording, over an hour before its end, is played from (the first jump goes there)
// with the time bar starting 30 minutes earlier; a time after the recording plays from its end
// minus 10 s, the bar from the end's minute minus an hour. "High Stream" then moves only the
// playback to the first stream.
//
// The event's time is the recorder's clock, which the program shows without converting; the
// emulator's clock is UTC, and so is the program's zone here. The quick view's debug lines give
// the bar's start it placed.
#include "RecorderProgramFixture.h"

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

private:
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

QTEST_MAIN(TestRecorderQuickView)
#include "tst_recorderquickview.moc"

// The real program under Xvfb and openbox with the recorder emulator recording 10:00 to 11:00:
// a tile of the recorder's first channel asked for "5 Minutes" of instant playback (the tile
// menu's "Instant Playback" sub-menu) plays the recording from five minutes before its end. With
// the automatic stream choice (the program's default) a layout of four tiles replays the first
// stream, one of nine the second.
#include "RecorderProgramFixture.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

using namespace RecorderLog;

namespace {

const QDateTime kStart(QDate(2016, 5, 2), QTime(10, 0), Qt::UTC);
const QDateTime kEnd(QDate(2016, 5, 2), QTime(11, 0), Qt::UTC);

bool isPlayback(const QJsonObject &r)
{
    return r.value(QStringLiteral("event")).toString() == QLatin1String("playback");
}

} // namespace

class TestRecorderInstPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fiveMinutesPlaysFromTheRecordingsEnd_data();
    void fiveMinutesPlaysFromTheRecordingsEnd();

private:
    RecorderProgramFixture m_fixture {QStringLiteral("tst_recorderinstplay")};
};

void TestRecorderInstPlay::initTestCase()
{
    QString error;
    if (!m_fixture.initOnce(&error))
        RURIDURE_SKIP_OR_FAIL(error);
}

void TestRecorderInstPlay::init()
{
    QString error;
    QVERIFY2(m_fixture.prepare(&error, true,
                               {QStringLiteral("--recording"),
                                QStringLiteral("%1,%2").arg(kStart.toSecsSinceEpoch()).arg(kEnd.toSecsSinceEpoch())}),
             qPrintable(error));
}

void TestRecorderInstPlay::cleanup()
{
    m_fixture.cleanup();
}

void TestRecorderInstPlay::fiveMinutesPlaysFromTheRecordingsEnd_data()
{
    QTest::addColumn<int>("pickerX");
    QTest::addColumn<int>("tileCount");
    QTest::addColumn<int>("stream"); // of the replayed channel: 0 first, 1 second
    QTest::newRow("2x2") << RecorderProgramFixture::kPicker2x2X << 4 << 0;
    QTest::newRow("3x3") << RecorderProgramFixture::kPicker3x3X << 9 << 1;
}

void TestRecorderInstPlay::fiveMinutesPlaysFromTheRecordingsEnd()
{
    QFETCH(int, pickerX);
    QFETCH(int, tileCount);
    QFETCH(int, stream);
    QString failure;
    const WindowGeometry main = m_fixture.startAndLogIn(&failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    const QPoint devices = m_fixture.unfoldDevices();
    QVERIFY2(!devices.isNull(), "no device section");
    QCOMPARE(m_fixture.pickLayout(pickerX, QStringLiteral("layout")), tileCount);
    const QList<QRect> tiles = m_fixture.tileRects(QStringLiteral("grid"));
    ProgramDriver &driver = m_fixture.driver();
    driver.drag(m_fixture.rowCentre(devices, 0), tiles.first().center());
    // Below the caption strip and above the instant-playback face.
    const QRect picture = tiles.first().adjusted(0, 30, 0, -60);
    QDeadlineTimer deadline(60000);
    while (ProgramRecorder::tintIn(driver.shot(QStringLiteral("live")).convertToFormat(QImage::Format_RGB32), picture)
               != 0
           && !deadline.hasExpired())
        QThread::msleep(500);
    QVERIFY2(!deadline.hasExpired(), "tile 1 shows no picture");

    DevicePeer &device = m_fixture.recorder().device();
    const qint64 pid = m_fixture.program().processId();
    const QPoint centre = picture.center();
    driver.click(centre.x(), centre.y());
    const QStringList before = driver.windowsOf(pid);
    driver.xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                    QStringLiteral("click"), QStringLiteral("3")});
    const QString menu = driver.waitForNewWindowOf(pid, before, 10000);
    QVERIFY2(!menu.isEmpty(), "no tile menu");
    // Microphone, Audio, Snapshot, then Instant Playback; its sub-menu: 1, 2, 3, then 5 Minutes.
    driver.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                    QStringLiteral("Down"), QStringLiteral("Right")});
    QThread::msleep(300);
    driver.shot(QStringLiteral("instant-playback-menu"));
    driver.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                    QStringLiteral("Return")});

    // The replay jumps (action bit 4) to five minutes before the recording's end once the
    // recorder told its range. A seek to the playback's starting time may come before it when the
    // layout's stream choice reaches the recorder first; none lands before the epoch (the range
    // the recorder holds before its answer is all zero).
    const auto jumpTime = [](const QJsonObject &r) {
        return QDateTime::fromSecsSinceEpoch(qint64(r.value(QStringLiteral("position")).toDouble()), Qt::UTC);
    };
    const bool jumped = device.waitFor(
        [&](const QJsonObject &r) {
            return isPlayback(r) && (r.value(QStringLiteral("action")).toInt() & 4)
                && jumpTime(r) == kEnd.addSecs(-300);
        },
        1, 60000);
    QList<QJsonObject> playbacks = device.select(isPlayback);
    QStringList seen;
    for (const QJsonObject &r : playbacks)
        seen << QStringLiteral("action %1 at %2")
                    .arg(r.value(QStringLiteral("action")).toInt())
                    .arg(jumpTime(r).toString(Qt::ISODate));
    QVERIFY2(jumped,
             qPrintable(QStringLiteral("no jump to 10:55; playback requests: ") + seen.join(QStringLiteral(", "))));
    // The starting time is the wall clock read as UTC: within a day's zone offsets of now.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QJsonObject &r : playbacks) {
        if (!(r.value(QStringLiteral("action")).toInt() & 4))
            continue;
        const QDateTime t = jumpTime(r);
        QVERIFY2(t == kEnd.addSecs(-300) || qAbs(t.secsTo(now)) <= 15 * 3600,
                 qPrintable(QStringLiteral("a jump to ") + t.toString(Qt::ISODate) + QStringLiteral("; all: ")
                            + seen.join(QStringLiteral(", "))));
    }
    // The last jump is the one that stays.
    const auto last = std::find_if(playbacks.crbegin(), playbacks.crend(),
                                   [](const QJsonObject &r) { return r.value(QStringLiteral("action")).toInt() & 4; });
    QCOMPARE(jumpTime(*last), kEnd.addSecs(-300));
    // The request's channel word: the channel in the low half, the stream above it.
    QList<QJsonObject> requests = device.select([](const QJsonObject &r) {
        return isRequest(r, 0x3000) && (word(payloadOf(r), 4) & 4) && word(payloadOf(r), 32) > 0;
    });
    QVERIFY2(!requests.isEmpty(), "no jump request with channels");
    const uint32_t channelWord = word(payloadOf(requests.last()), 36);
    QCOMPARE(int(channelWord & 0xFFFF), 0);
    QCOMPARE(int((channelWord >> 16) & 0xF), stream);
    // The replay's pictures reach the tile: the shots a second apart differ.
    QThread::msleep(1500);
    const QImage first = driver.shot(QStringLiteral("replay-1")).copy(picture);
    QThread::msleep(1000);
    const QImage second = driver.shot(QStringLiteral("replay-2")).copy(picture);
    QVERIFY2(first != second, "the replay does not move");
}

QTEST_MAIN(TestRecorderInstPlay)
#include "tst_recorderinstplay.moc"

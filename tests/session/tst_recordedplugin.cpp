// The recorded test plug-in loaded through the session's search and export adapters: a
// record-status search reaches lighttpd's search CGI and its slots come back to the caller,
// playback commands against the RTSP server's replay mount deliver frames, and an export
// start becomes the client's export play.
#include "RecordedCommands.h"
#include "XDIExportAdapter.h"
#include "XDISearchAdapter.h"

#include "Framework/XDISearchRecords.h"

#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QTemporaryDir>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>
#include <QTime>

#include <atomic>

namespace {

// Most tests here load the plug-in into an adapter, connect it to the peers that initTestCase
// started, and compare two independent records: what the handlers stored in a Delivered object and
// what the servers wrote to their own logs. The two mapping tests need no server. The logs are
// shared by the whole run, so a test notes a position or a count before it acts and judges only
// what follows. Since handlers and servers work alongside the test, results are polled with a
// deadline.
const QString kPlugin = QStringLiteral("DevProtoRecorded");

// Times are built in UTC whatever the machine's zone, so 12:19:54 here is literally the 121954 in
// a "clock=20160502T121954.000Z" header. Leaving out the time of day gives midnight.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// What the plug-in delivered to the session's handlers.
struct Delivered
{
    // Guards messages, lists and handles. The frame counter is atomic and is used without it.
    QMutex mutex;
    QList<unsigned> messages;
    // Keyed by message type; a later list of the same type replaces the earlier one.
    QMap<unsigned, QVector<int>> lists;
    QList<unsigned long long> handles;
    std::atomic<int> frames {0};

    // Registered as a bare pointer, so the signature must match what the plug-in calls; context is
    // the Delivered given to RegisterHandler.
    static void OnMessage(unsigned long long handle, _XDINOTIFYMSG *message, void *context)
    {
        auto *self = static_cast<Delivered *>(context);
        QMutexLocker locker(&self->mutex);
        self->messages << message->type;
        self->handles << handle;
        // For types 57 to 59, param1 carries the address of a range structure. With a null param1
        // the message is still noted, but no list is stored.
        if (message->type >= 57 && message->type <= 59 && message->param1) {
            const auto *ex = reinterpret_cast<const COMMONDEFINE::REC_RANGE_INFO_EX *>(message->param1);
            // Copies the first channel's slots during the call, so the test never reads the
            // plug-in's memory later. A structure without channels stores an empty list.
            self->lists[message->type] = ex->channels
                ? QVector<int>(ex->channels[0].status, ex->channels[0].status + ex->SlotCount())
                : QVector<int>();
        }
    }
    // Counts only packets that carry bytes, so an empty one cannot pass for a delivered frame.
    static void OnStream(unsigned long long, _XDISTREAMDATA *data, void *context)
    {
        if (data && data->length > 0)
            ++static_cast<Delivered *>(context)->frames;
    }
    // Returns a copy made under the lock. A type that has not arrived yet yields an empty vector,
    // so callers can poll its size.
    QVector<int> slotsOf(unsigned type)
    {
        QMutexLocker locker(&mutex);
        return lists.value(type);
    }
};

} // namespace

class tst_RecordedPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playbackKindsBecomeClientCalls_data();
    void playbackKindsBecomeClientCalls();
    void recordStatusUnitsBecomeLists();
    void recordStatusSearchReachesTheCgi_data();
    void recordStatusSearchReachesTheCgi();
    void playbackOfTheReplayMountDeliversFrames();
    void exportStartPlaysTheRange();

private:
    bool connectSearch(CXDISearchAdapter &adapter, int streamPort);
    bool waitOpened(const std::function<bool()> &opened);
    int countMethod(const QString &method);

    // Declared before m_peers and therefore destroyed after it, so the directory outlasts the
    // peers that were prepared in it.
    QTemporaryDir m_dir;
    RecordedPeers m_peers;
};

void tst_RecordedPlugin::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QStringList minutes;
    // Sixty flags with only index 30 set. With the fixture's hour 10 that is minute slot 10 * 60 +
    // 30 = 630 of the day, the one slot the one-minute search must report.
    for (int m = 0; m < 60; ++m)
        minutes << QString::number(m == 30 ? 1 : 0);
    QVERIFY(
        m_peers.write(QStringLiteral("fixtures/get_hour"),
                      "res=0&year=2021&month=5&day=6&hour=10&minute=0&minute_list=" + minutes.join(',').toLatin1()));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2021&month=1&day=2&hour=3&minute=4&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2021&month=5&day=6&hour=7&minute=8&time_index=1"));
    m_peers.start();
}

void tst_RecordedPlugin::cleanupTestCase()
{
    m_peers.stop();
}

void tst_RecordedPlugin::playbackKindsBecomeClientCalls_data()
{
    QTest::addColumn<int>("kind");
    // Both columns are plain int, so the table can also hold kinds outside the valid range.
    QTest::addColumn<int>("call");
    QTest::newRow("stop") << 0 << int(RecordedCall::Pause);
    QTest::newRow("forward") << 1 << int(RecordedCall::ForwardPlay);
    QTest::newRow("backward") << 2 << int(RecordedCall::BackwardPlay);
    QTest::newRow("previous step") << 3 << int(RecordedCall::StepBackward);
    QTest::newRow("next step") << 4 << int(RecordedCall::StepForward);
    QTest::newRow("seek first") << 5 << int(RecordedCall::GotoFirst);
    QTest::newRow("seek last") << 6 << int(RecordedCall::GotoLast);
    QTest::newRow("seek") << 7 << int(RecordedCall::TimeJump);
    // The two values next to the valid range 0 to 7 must give no call at all.
    QTest::newRow("below") << -1 << int(RecordedCall::None);
    QTest::newRow("above") << 8 << int(RecordedCall::None);
}

void tst_RecordedPlugin::playbackKindsBecomeClientCalls()
{
    QFETCH(int, kind);
    QFETCH(int, call);
    QCOMPARE(int(RecordedCallFor(kind)), call);
}

void tst_RecordedPlugin::recordStatusUnitsBecomeLists()
{
    QCOMPARE(RecordedListFor(XDI_RECORD_STATUS_UNIT_V9_1MIN), 1);
    QCOMPARE(RecordedListFor(XDI_RECORD_STATUS_UNIT_V9_30MIN), 2);
    QCOMPARE(RecordedListFor(XDI_RECORD_STATUS_UNIT_V9_1DAY), 3);
    // Zero stands for "no list". The start-end unit gives it too, although GetRecordStatus accepts
    // that unit: its answer is message 56, not a slot list.
    QCOMPARE(RecordedListFor(XDI_RECORD_STATUS_UNIT_START_END_RANGE), 0);
    QCOMPARE(RecordedListFor(XDI_RECORD_STATUS_UNIT_MINUTE), 0);
}

// A streamPort of 0 is passed by the status search, which needs the CGI alone.
bool tst_RecordedPlugin::connectSearch(CXDISearchAdapter &adapter, int streamPort)
{
    return adapter.Connect(QStringLiteral("127.0.0.1"), m_peers.cgi.port(), streamPort, 0, false, 0, 2,
                           QStringLiteral("admin"), QStringLiteral("secret"), QString(), 0, false, 5000)
        != 0;
}

// Sleeps without running an event loop, so the opening has to progress on other threads. The last
// call of opened() catches a success that came during the final sleep.
bool tst_RecordedPlugin::waitOpened(const std::function<bool()> &opened)
{
    QDeadlineTimer deadline(20000);
    while (!opened() && !deadline.hasExpired())
        QThread::msleep(20);
    return opened();
}

// Counts the CGI's logged queries for one method. The leading space and trailing '&' make the
// whole name match, not a part of a longer one. A log that cannot be opened counts as 0.
int tst_RecordedPlugin::countMethod(const QString &method)
{
    QFile file(m_dir.filePath(QStringLiteral("queries.log")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        n += line.contains(" method=" + method.toLatin1() + '&') ? 1 : 0;
    return n;
}

void tst_RecordedPlugin::recordStatusSearchReachesTheCgi_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<unsigned>("message");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<int>("hours");
    // The fixture's hour is 10:00 with minute 30 recorded. The thirty-minute walk ends with a
    // slot of the closing minute alone (midnight of the next day), whose hour it asks too.
    QTest::newRow("one minute") << int(XDI_RECORD_STATUS_UNIT_V9_1MIN) << 57u << 1440 << 630 << 24;
    // 24 hours give 48 half-hour slots, and the closing slot makes 49. 10:30 lies in slot 10 * 2 +
    // 1 = 21.
    QTest::newRow("thirty minutes") << int(XDI_RECORD_STATUS_UNIT_V9_30MIN) << 58u << 49 << 21 << 25;
}

void tst_RecordedPlugin::recordStatusSearchReachesTheCgi()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    QFETCH(int, unit);
    QFETCH(unsigned, message);
    QFETCH(int, slotCount);
    QFETCH(int, recorded);
    QFETCH(int, hours);

    // Declared before the adapter, so it is destroyed after it and the handler's context stays
    // valid for the adapter's whole life.
    Delivered delivered;
    CXDISearchAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    adapter.RegisterHandler(XDI_SEARCH_HANDLER_MESSAGE, reinterpret_cast<void *>(&Delivered::OnMessage), &delivered);
    QVERIFY(connectSearch(adapter, 0));
    QVERIFY(adapter.IsConnected());
    // The query log keeps growing over both data rows, so only the difference belongs to this
    // search.
    const int before = countMethod(QStringLiteral("get_hour"));
    QVERIFY(adapter.GetRecordStatus(XDI_RECORD_STATUS_UNIT_TYPE(unit), utc(2021, 5, 6), 24));

    QTRY_COMPARE_WITH_TIMEOUT(delivered.slotsOf(message).size(), slotCount, 30000);
    const QVector<int> flags = delivered.slotsOf(message);
    // Exactly one slot may be set; a shifted or repeated hour shows up as a wrong index.
    for (int i = 0; i < flags.size(); ++i)
        QCOMPARE(flags.at(i), i == recorded ? 1 : 0);
    QCOMPARE(countMethod(QStringLiteral("get_hour")) - before, hours);
    {
        // The braces end this lock before the poll for message 56 below, which takes the same
        // non-recursive mutex and would otherwise deadlock.
        QMutexLocker locker(&delivered.mutex);
        for (unsigned long long handle : delivered.handles)
            QCOMPARE(handle, adapter.GetHandle());
    }
    // A unit the client has no list for is refused at once.
    QVERIFY(!adapter.GetRecordStatus(XDI_RECORD_STATUS_UNIT_MINUTE, utc(2021, 5, 6), 1));
    // The first and last recordings come back as message 56.
    QVERIFY(adapter.GetRecordStatus(XDI_RECORD_STATUS_UNIT_START_END_RANGE, QDateTime(), 0));
    // The macro evaluates the lambda anew on each poll, so the mutex is free between polls and
    // OnMessage can get in.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QMutexLocker locker(&delivered.mutex);
            return delivered.messages.contains(56u);
        }(),
        30000);
    adapter.Disconnect();
    adapter.Unload();
}

void tst_RecordedPlugin::playbackOfTheReplayMountDeliversFrames()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    Delivered delivered;
    CXDISearchAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    adapter.RegisterHandler(XDI_SEARCH_HANDLER_STREAM, reinterpret_cast<void *>(&Delivered::OnStream), &delivered);
    QVERIFY(connectSearch(adapter, m_peers.rtsp.port()));

    // Taken before OpenStream, so the PLAY that the opening sends cannot slip past the search.
    const int startMark = m_peers.rtsp.mark();
    QVERIFY(adapter.OpenStream(XDI_STREAM_DATA_VIDEO, 0, utc(2016, 5, 2, 12, 19, 54), QStringLiteral("TCP")));
    QVERIFY(waitOpened([&] { return adapter.IsStreamOpened(XDI_STREAM_DATA_VIDEO, 0) != 0; }));
    QVERIFY(
        m_peers.rtsp.waitForLine(startMark, QStringLiteral("HEADERS PLAY"), QStringLiteral("Require=onvif-replay")));
    QTRY_VERIFY_WITH_TIMEOUT(delivered.frames > 0, 20000);

    struct Step
    {
        XDI_PLAYBACK_TYPE kind;
        float speed;
        QString method;
        QString headers;
    };
    const QVector<Step> steps = {
        {XDI_PLAYBACK_FORWARD_PLAY, 2, "PLAY", "Range=clock=20160502T121954.000Z-"},
        {XDI_PLAYBACK_STOP, 0, "PAUSE", "Require=onvif-replay"},
        {XDI_PLAYBACK_NEXT_STEP, 0, "PLAY", "Require=onvif-replay"},
        {XDI_PLAYBACK_FORWARD_PLAY, 1, "PLAY", "Require=onvif-replay"},
        {XDI_PLAYBACK_SEEK, 0, "PLAY", "Range=clock=20160502T122500.000Z-"},
    };
    // Every step receives this time, but only the seek may use it: the first forward play must
    // still start at the opening time, 12:19:54.
    QDateTime at = utc(2016, 5, 2, 12, 25, 0);
    for (const Step &step : steps) {
        // A fresh mark for each step keeps an earlier PLAY from satisfying a later one. Waiting
        // for the line before the next command also keeps the steps in order.
        const int mark = m_peers.rtsp.mark();
        adapter.DoPlayback(step.kind, step.speed, &at, false);
        QVERIFY2(m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS ") + step.method, step.headers),
                 qPrintable(QStringLiteral("kind %1: ").arg(int(step.kind))
                            + m_peers.rtsp.linesSince(mark, QStringLiteral("HEADERS")).join(QLatin1Char('\n'))));
    }
    // Read after the seek has reached the server, so the growth awaited next shows that pictures
    // still flow once all steps are done.
    const int before = delivered.frames;
    QTRY_VERIFY_WITH_TIMEOUT(delivered.frames > before, 20000);
    adapter.CloseStream(XDI_STREAM_DATA_VIDEO, 0);
    adapter.Unload();
}

void tst_RecordedPlugin::exportStartPlaysTheRange()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    CXDIExportAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    QVERIFY(adapter.Connect(QStringLiteral("127.0.0.1"), m_peers.cgi.port(), m_peers.rtsp.port(), false, 0, 2,
                            QStringLiteral("admin"), QStringLiteral("secret"), QString(), 0, false, 5000));
    QVERIFY(adapter.OpenStream(XDI_STREAM_DATA_VIDEO, 0, utc(2016, 5, 2, 12, 20, 5)));
    QVERIFY(waitOpened([&] { return adapter.IsStreamOpened(XDI_STREAM_DATA_VIDEO, 0) != 0; }));
    // Opening the stream alone must not count as a started export.
    QCOMPARE(adapter.IsStarted(), 0);

    int mark = m_peers.rtsp.mark();
    // Nine minutes of the recording: the server is still sending them when the export stops.
    QCOMPARE(adapter.Start(QString(), utc(2016, 5, 2, 12, 20, 5), utc(2016, 5, 2, 12, 29, 6), false, false, 0,
                           QString(), false, nullptr),
             1);
    // Unlike the playback ranges, which are open at the end, this one must carry both limits of
    // the export.
    QVERIFY(m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PLAY"),
                                     QStringLiteral("Range=clock=20160502T122005.000Z-20160502T122906.000Z")));
    QCOMPARE(adapter.IsStarted(), 1);

    // Moved forward so that only a PAUSE sent by Stop counts.
    mark = m_peers.rtsp.mark();
    adapter.Stop();
    QVERIFY(m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PAUSE"), QStringLiteral("Rate-Control=no")));
    QCOMPARE(adapter.IsStarted(), 0);
    adapter.CloseStream(XDI_STREAM_DATA_VIDEO, 0);
    adapter.Unload();
}

QTEST_GUILESS_MAIN(tst_RecordedPlugin)
#include "tst_recordedplugin.moc"

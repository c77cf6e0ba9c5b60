// A recorder's searches and search notices end to end: a session for a stored recorder whose
// catalogue model names the recorded test plug-in, connected for playback against lighttpd's
// search CGI and the RTSP server's replay mount, with a real activity log. What the CGI's
// fixtures say must reach the test's search callback, and the event pages, through the session.
#include "PBManage.h"
#include "XDIManage.h"
#include "XDISearchMessageCallback.h"
#include "XDISearchStream.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Session/AppServices.h"

#include "ActivityLogFile.h"
#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QMutexLocker>
#include <QTest>
#include <QTime>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <atomic>

namespace {

// Each test builds its own engine and session around the recorder and camera that initTestCase
// stored in the hub, and connectPlayback joins them. Answers arrive on other threads:
// CRecordingCallback copies them under a lock, and the tests poll those copies through read().
// Expected values follow from fixture files written before the request that reads them. Servers,
// hub and activity log are shared by the whole run, so the order of the tests matters and log
// entries are counted from a starting point.
constexpr int kModel = 300;
const RecordedModel kRecorder {kModel, QStringLiteral("recorder"), 70, 2, QString()};

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// One presence list as the callback saw it; its slots are copied during the call.
struct CRangeList
{
    // One flag per slot, taken from the first channel only.
    QVector<int> flags;
    // Seconds since the epoch, in UTC.
    quint64 start = 0;
    // The number of hours or days asked for, not of slots: one hour in minutes has count 1 and 60
    // flags.
    qint64 count = 0;
};

// Everything the session told the callback, copied on the plug-in's threads.
class CRecordingCallback : public XDISearchMessageCallback
{
public:
    void OnXDIThumbnailDataCallback(CXDIManage *session, unsigned long long time, unsigned char *data, int length,
                                    int codec) override
    {
        QMutexLocker locker(&m_lock);
        // Each handler notes which session called it, so that onlyFrom can check them all at the
        // end.
        m_sessions << session;
        thumbnailTime = time;
        // Built with an explicit length, because the picture contains zero bytes that would cut a
        // C string short.
        thumbnail = QByteArray(reinterpret_cast<const char *>(data), length);
        thumbnailCodec = codec;
    }
    void OnConnect(CXDIManage *session) override
    {
        QMutexLocker locker(&m_lock);
        m_sessions << session;
        ++connects;
    }
    void OnDisconnect(CXDIManage *session) override
    {
        QMutexLocker locker(&m_lock);
        m_sessions << session;
        ++disconnects;
    }
    void OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &from, const QDateTime &to,
                                   const QDateTime &overlapFrom, const QDateTime &overlapTo) override
    {
        QMutexLocker locker(&m_lock);
        m_sessions << session;
        first = from;
        last = to;
        overlapStart = overlapFrom;
        overlapEnd = overlapTo;
        // Raised under the same lock as the four dates, so a reader who sees the new count also
        // sees the dates that belong to it.
        ++ranges;
    }
    void OnDeviceRec1MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *info) override
    {
        // The three list handlers differ only in the number they file the list under, which is the
        // plug-in's own message type for it.
        keep(session, 57, info);
    }
    void OnDeviceRec30MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *info) override
    {
        keep(session, 58, info);
    }
    void OnDeviceRec1DayInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *info) override
    {
        keep(session, 59, info);
    }

    // Reads under the callback's lock.
    template<class F>
    auto read(F f)
    {
        // The function runs with the mutex held and its result is returned by value, so a copied
        // list or date is consistent. It must not call read() or onlyFrom() itself: the mutex is
        // not recursive and would deadlock.
        QMutexLocker locker(&m_lock);
        return f(*this);
    }
    bool onlyFrom(CXDIManage *session)
    {
        QMutexLocker locker(&m_lock);
        // True as well when no handler has run, so it proves something only after a test has seen
        // a notice arrive.
        return std::all_of(m_sessions.cbegin(), m_sessions.cend(), [session](CXDIManage *s) { return s == session; });
    }

    int connects = 0;
    int disconnects = 0;
    int ranges = 0;
    QDateTime first;
    QDateTime last;
    QDateTime overlapStart;
    QDateTime overlapEnd;
    // Keyed by message number. A repeated list replaces the earlier one, so the size tells how
    // many kinds have arrived, not how many calls were made.
    QMap<int, CRangeList> lists;
    QByteArray thumbnail;
    unsigned long long thumbnailTime = 0;
    // -1 until a thumbnail arrives; it is not a codec id, since AV_CODEC_ID_NONE is 0.
    int thumbnailCodec = -1;

private:
    void keep(CXDIManage *session, int message, const COMMONDEFINE::REC_RANGE_INFO_EX *info)
    {
        QMutexLocker locker(&m_lock);
        m_sessions << session;
        CRangeList list;
        // A null info is stored as an empty list, so the arrival still shows in the map and the
        // comparison of its flags then fails.
        if (info) {
            // channels is touched only when there are slots to copy.
            if (info->SlotCount() > 0)
                list.flags = QVector<int>(info->channels[0].status, info->channels[0].status + info->SlotCount());
            list.start = info->start_time;
            list.count = info->count;
        }
        lists[message] = list;
    }

    QMutex m_lock;
    QList<CXDIManage *> m_sessions;
};

// Runs a program to its end and returns its standard output. A program that cannot start or takes
// over a minute gives exit code -1 and an empty string.
QString run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        *exitCode = -1;
        return QString();
    }
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A picture with a zero byte and the CGI's own separators in it: it must arrive whole.
const QByteArray kPicture("\x00\x00\x00\x01\x67\x42&stream=x\x00\xff", 17);

} // namespace

class tst_RecordedSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void recordedRangesAndThumbnailsReachTheCallback();
    void eventPagesComeFromTheRecorder();
    // Must stay last: it stops the CGI for good, and Qt Test runs the slots in the order of their
    // declaration.
    void lostSearchConnectionEndsThePlayback();

private:
    void writeFixture(const QString &name, const QByteArray &body);
    TySpDeviceInfo addDevice(PX_DEVICE_TYPE kind, int channel, const QString &name);
    // Presets the camera on tile 0 of a new session of the recorder, which connects.
    bool connectPlayback(CXDIManage &session, CPBManage &engine, CRecordingCallback *callback);
    // The texts of the recorder's playback entries in the activity log, oldest first.
    QStringList playbackLogTexts();

    QTemporaryDir m_dir;
    // Created in initTestCase, because its path lies in m_dir. Sessions receive it as a plain
    // pointer, so it has to outlive them; they are locals of the tests.
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    QString m_logFile;
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_camera;
};

void tst_RecordedSearch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    // The catalogue directory has to exist before the hub is given its path.
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorder));
    m_logFile = m_dir.filePath(QStringLiteral("activeLog.db3"));
    QVERIFY(OpenActivityLog(m_logFile));
    m_peers.start();
    // The devices take their port numbers from the running servers, so they are created after the
    // start. If a server is missing they stay null, and each test checks the same two flags before
    // it uses them.
    if (m_peers.haveCgi && m_peers.haveRtsp) {
        m_recorder = addDevice(PX_DEVICE_DOROZE_NVR, 0, QStringLiteral("recorder"));
        m_camera = addDevice(PX_DEVICE_DOROZE_NVR_CAM, 0, QStringLiteral("camera 1"));
        QVERIFY(m_recorder && m_camera);
    }
}

void tst_RecordedSearch::cleanupTestCase()
{
    m_peers.stop();
    Database::QActiveLogDatabase::ReleaseInstance();
    CAppServices::ReleaseInstance();
}

// Qt Test calls this before every test function, so each connection finds this pair of answers
// whatever the previous test wrote.
void tst_RecordedSearch::init()
{
    // The first and last recordings, which the client also asks for to keep its connection.
    writeFixture(QStringLiteral("gotofirst"), "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0");
    writeFixture(QStringLiteral("gotolast"), "res=0&year=2016&month=5&day=3&hour=8&minute=30&time_index=1");
}

// Has to return void, since QVERIFY leaves with a plain return. That ends only this helper: the
// test is marked as failed, but its caller carries on.
void tst_RecordedSearch::writeFixture(const QString &name, const QByteArray &body)
{
    QVERIFY(m_peers.write(QStringLiteral("fixtures/") + name, body));
}

TySpDeviceInfo tst_RecordedSearch::addDevice(PX_DEVICE_TYPE kind, int channel, const QString &name)
{
    TySpDeviceInfo device = RecordedDevice(kind, kModel, name, channel, m_peers.cgi.port(), m_peers.rtsp.port());
    device->SetDeviceMaxChannel(2);
    device->SetProtocolType(2);
    // A refusal by the hub becomes a null device, which initTestCase checks for.
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

bool tst_RecordedSearch::connectPlayback(CXDIManage &session, CPBManage &engine, CRecordingCallback *callback)
{
    // The position is set before the session is attached and the camera preset, so the replay
    // opens at 12:19:54 and not at some default time.
    engine.TimeJump(2016, 5, 2, 12, 19, 54);
    engine.SetMainSession(&session);
    std::list<_PLAYBACKDEVICEINFO> devices {{0, m_camera->GetGuid()}};
    // The callback may be null, as in the event test, which asks for its results directly.
    session.PresetPlaybackDevice(&engine, callback, &devices);
    // Checked at once without polling: the preset has to have both connections up by the time it
    // returns.
    return session.IsPlaybackInitialized() && session.GetSearchAdapter()->IsConnected();
}

QStringList tst_RecordedSearch::playbackLogTexts()
{
    // Entries are written in the background. The query below runs in another process and sees only
    // what has reached the file.
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(-1);
    int code = 0;
    const QString out = run(QStringLiteral("sqlite3"),
                            {QStringLiteral("-batch"), m_logFile,
                             QStringLiteral("SELECT etc FROM tlb_log WHERE log = %1 AND category = '%2' AND "
                                            "device_name = 'recorder' ORDER BY seq;")
                                 .arg(int(DEVICE_LOG_PLAYBACK_CONTROL))
                                 .arg(int(Database::QActiveLogDatabase::CATEGORY_DEVICE))},
                            &code);
    // The marker is a single entry, so a broken query cannot pass. If both calls fail, the earlier
    // size is 1, mid(1) is empty and the comparison with two entries fails.
    if (code != 0)
        return {QStringLiteral("sqlite3 failed")};
    // Output ends with a newline; skipping empty parts keeps that from adding a blank entry.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_RecordedSearch::recordedRangesAndThumbnailsReachTheCallback()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    QStringList minutes;
    // One recorded minute in each half of the hour: 20 falls in the first, 45 in the second, so
    // both half-hour slots must be set.
    for (int m = 0; m < 60; ++m)
        minutes << QString::number(m == 20 || m == 45 ? 1 : 0);
    writeFixture(QStringLiteral("get_hour"),
                 "res=0&year=2016&month=5&day=2&hour=12&minute=0&minute_list=" + minutes.join(',').toLatin1());
    // The list starts at day 1, so days 2, 3 and 5 are recorded. The test asks for four days from
    // 1 May and must get 0, 1, 1, 0; day 5 lies outside.
    writeFixture(QStringLiteral("get_month"), "res=0&year=2016&month=5&day_list=0,1,1,0,1,0,0");
    // The picture itself contains "&stream=", so its end can only be found from stream_len, here
    // 17 bytes.
    writeFixture(QStringLiteral("thumbnail"),
                 "res=0&year=2016&month=5&day=2&hour=12&minute=20&stream_len=" + QByteArray::number(kPicture.size())
                     + "&stream=" + kPicture);

    // Declared before the session, so it is destroyed after the session that calls it.
    CRecordingCallback callback;
    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    QVERIFY(connectPlayback(session, engine, &callback));

    // The connect notice asks for the first and last recordings.
    QTRY_COMPARE_WITH_TIMEOUT(callback.read([](CRecordingCallback &c) { return c.ranges; }), 1, 20000);
    QCOMPARE(callback.read([](CRecordingCallback &c) { return c.connects; }), 1);
    QCOMPARE(callback.read([](CRecordingCallback &c) { return c.first; }), utc(2016, 5, 2, 12, 19));
    QCOMPARE(callback.read([](CRecordingCallback &c) { return c.last; }), utc(2016, 5, 3, 8, 30));
    // The fixtures describe no overlapping recordings, so both overlap dates must arrive as null.
    QVERIFY(callback.read([](CRecordingCallback &c) { return c.overlapStart.isNull() && c.overlapEnd.isNull(); }));
    // An explicit request must be answered as well, raising the count from 1 to 2.
    QVERIFY(session.requestRecStartEndInfo());
    QTRY_COMPARE_WITH_TIMEOUT(callback.read([](CRecordingCallback &c) { return c.ranges; }), 2, 20000);

    // One hour in minutes, the same hour in halves (and the closing minute), four days.
    QVERIFY(session.requestRangeRec1MinInfo(utc(2016, 5, 2, 12), 1));
    QVERIFY(session.requestRangeRec30MinInfo(utc(2016, 5, 2, 12), 1));
    QVERIFY(session.requestRangeRec1DayInfo(utc(2016, 5, 1), 4));
    // Waits for three different kinds of list; their order of arrival does not matter.
    QTRY_COMPARE_WITH_TIMEOUT(callback.read([](CRecordingCallback &c) { return c.lists.size(); }), 3, 30000);
    // One snapshot taken under the lock serves all the comparisons below.
    const QMap<int, CRangeList> lists = callback.read([](CRecordingCallback &c) { return c.lists; });
    QVector<int> minuteSlots(60, 0);
    minuteSlots[20] = minuteSlots[45] = 1;
    QCOMPARE(lists.value(57).flags, minuteSlots);
    QCOMPARE(lists.value(57).start, quint64(utc(2016, 5, 2, 12).toSecsSinceEpoch()));
    QCOMPARE(lists.value(57).count, 1LL);
    // Minute 20 sets the first half, minute 45 the second; the closing slot at 13:00 stays empty.
    QCOMPARE(lists.value(58).flags, QVector<int>({1, 1, 0}));
    QCOMPARE(lists.value(59).flags, QVector<int>({0, 1, 1, 0}));
    QCOMPARE(lists.value(59).count, 4LL);

    QVERIFY(session.RequestThumbnail(0, utc(2016, 5, 2, 12, 20, 0), 77, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!callback.read([](CRecordingCallback &c) { return c.thumbnail; }).isEmpty(), 20000);
    QCOMPARE(callback.read([](CRecordingCallback &c) { return c.thumbnail; }), kPicture);
    QCOMPARE(callback.read([](CRecordingCallback &c) { return c.thumbnailCodec; }), int(AV_CODEC_ID_H264));
    // The time is that of the fixture's answer, 12:20, in seconds since the epoch.
    QCOMPARE(callback.read([](CRecordingCallback &c) { return c.thumbnailTime; }),
             (unsigned long long)utc(2016, 5, 2, 12, 20).toSecsSinceEpoch());
    QVERIFY(callback.onlyFrom(&session));
    // Checked before the engine disconnects, so a notice caused by the test's own shutdown cannot
    // disturb it.
    QCOMPARE(callback.read([](CRecordingCallback &c) { return c.disconnects; }), 0);
    engine.Disconnect();
}

void tst_RecordedSearch::eventPagesComeFromTheRecorder()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    // Camera codes 1 (motion), 3 and 2; the search asks for the kinds of the first two only.
    writeFixture(QStringLiteral("get_event"),
                 "res=0&event_list=1|2016-05-02|12:20:05,2|2016-05-02|12:21:00,"
                 "3|2016-05-02|12:22:30,1|2016-05-04|09:00:00");
    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    // Without a playback the searches do not reach the recorder.
    std::vector<int> kinds {8, 7};
    int count = -1;
    // Without a playback the call returns 0 and must leave count untouched, which the starting
    // value of -1 makes visible.
    QCOMPARE(session.GetEventCount(nullptr, utc(2016, 5, 2), utc(2016, 5, 3), false, false, kinds, 0, &count), 0);
    QCOMPARE(count, -1);
    QVERIFY(connectPlayback(session, engine, nullptr));

    QVERIFY(session.GetEventCount(nullptr, utc(2016, 5, 2), utc(2016, 5, 3), false, false, kinds, 0, &count) != 0);
    // Of the four records, code 2 is not among the kinds asked for and the one of 4 May lies after
    // the range. The records of 12:20:05 and 12:22:30 remain.
    QCOMPARE(count, 2);
    std::vector<_EventItem> items;
    QVERIFY(session.GetEvents(nullptr, utc(2016, 5, 2), utc(2016, 5, 3), false, false, 0, 8, kinds, 0, &items));
    QCOMPARE(int(items.size()), 2);
    QCOMPARE(items.at(0).number, 0);
    // Types are translated on the way: camera code 1 arrives as 32 and code 3 as 128.
    QCOMPARE(items.at(0).type, 32);
    QCOMPARE(items.at(0).time, utc(2016, 5, 2, 12, 20, 5));
    QCOMPARE(items.at(0).channel, 0);
    // The fixture names no device; guid and name come from the stored camera whose channel is 0.
    QCOMPARE(items.at(0).guid, m_camera->GetGuid());
    QCOMPARE(items.at(0).deviceName, QStringLiteral("camera 1"));
    QCOMPARE(items.at(1).number, 1);
    QCOMPARE(items.at(1).type, 128);
    QCOMPARE(items.at(1).time, utc(2016, 5, 2, 12, 22, 30));
    // The second page of one-record pages holds the second record alone.
    QVERIFY(session.GetEvents(nullptr, utc(2016, 5, 2), utc(2016, 5, 3), false, false, 1, 1, kinds, 0, &items));
    // The vector still held two items from the previous call, so a size of 1 also shows that a
    // page replaces its contents.
    QCOMPARE(int(items.size()), 1);
    QCOMPARE(items.at(0).time, utc(2016, 5, 2, 12, 22, 30));
    // A page past the end is empty.
    QVERIFY(session.GetEvents(nullptr, utc(2016, 5, 2), utc(2016, 5, 3), false, false, 9, 17, kinds, 0, &items));
    // An empty page is a success, not an error, and must clear the item left by the page before.
    QVERIFY(items.empty());
    engine.Disconnect();
}

void tst_RecordedSearch::lostSearchConnectionEndsThePlayback()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    // Earlier tests logged connections of the same recorder, so only entries after this many
    // belong to this test.
    const int before = playbackLogTexts().size();
    CRecordingCallback callback;
    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    QVERIFY(connectPlayback(session, engine, &callback));
    QVERIFY(engine.Forward(1));
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetPBState(), CPBManage::kStateForward, 10000);
    // The test holds its own reference, so the stream can still be asked for its state after the
    // playback has ended.
    const QSharedPointer<CXDISearchStream> stream = session.GetPlaybackStream();
    QVERIFY(stream->IsInitialized());

    // A request the recorder refuses (no thumbnail there) fails alone: the playback goes on.
    const auto thumbnailQueries = [this] {
        // The log is reread on each call; if it cannot be opened, the count is 0.
        QFile log(m_dir.filePath(QStringLiteral("queries.log")));
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("method=thumbnail")) : 0;
    };
    const int asked = thumbnailQueries();
    // The result is ignored on purpose of order: the file exists only if the thumbnail test ran
    // first, and its absence is all that matters here.
    QFile::remove(m_dir.filePath(QStringLiteral("fixtures/thumbnail")));
    // The request is accepted although it will be refused: true means it was sent on its way, not
    // that a picture will come.
    QVERIFY(session.RequestThumbnail(0, utc(2016, 5, 2, 12, 20, 0), 1, 0));
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailQueries(), asked + 1, 20000);
    // A refusal that changes nothing gives no event to wait for, so the answer gets half a second
    // to do its damage before the checks.
    QTest::qWait(500);
    QCOMPARE(callback.read([](CRecordingCallback &c) { return c.disconnects; }), 0);
    QVERIFY(stream->IsInitialized());
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward);

    // The recorder goes away: its client cannot reach it again and says so.
    m_peers.cgi.stop();
    // Still accepted, since the loss is only discovered when this request tries to reach the
    // recorder.
    QVERIFY(session.RequestThumbnail(0, utc(2016, 5, 2, 12, 20, 0), 1, 0));
    QTRY_COMPARE_WITH_TIMEOUT(callback.read([](CRecordingCallback &c) { return c.disconnects; }), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!stream->IsInitialized(), 20000);
    // No polling needed: by the time the stream has ended, the adapter must already report the
    // loss.
    QVERIFY(!session.GetSearchAdapter()->IsConnected());
    // The engine hears of the end (message 1) and stops playing.
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetPBState(), CPBManage::kStateForward | CPBManage::kPaused, 20000);
    // The direction bit stays set next to the pause bit, but the session must refuse to play on
    // without its connection.
    QVERIFY(!session.ForwardPlay(1));
    QVERIFY(callback.onlyFrom(&session));

    // Exactly one entry for each change, in this order. Every poll runs the query again, because
    // the entries are written in the background.
    QTRY_COMPARE_WITH_TIMEOUT(playbackLogTexts().mid(before),
                              QStringList({QStringLiteral("Connect"), QStringLiteral("Disconnect")}), 10000);
    engine.Disconnect();
}

QTEST_MAIN(tst_RecordedSearch)
#include "tst_recordedsearch.moc"

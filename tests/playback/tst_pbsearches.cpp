// The engine's searches, ranges and thumbnails end to end: an engine whose main session belongs to
// a stored recorder whose catalogue model names the recorded test plug-in, connected for playback
// against lighttpd's search CGI and the RTSP server's replay mount. What the CGI's fixtures hold
// must come back through the engine's lists, counts and callback.
#include "PBManage.h"
#include "XDIManage.h"
#include "XDISearchMessageCallback.h"

#include "Framework/XDIInterfaceTypes.h"
#include "Session/AppServices.h"

#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

constexpr int kModel = 301;
// The same model number goes into the catalogue, the stored devices and every session; they have
// to agree for the session to find the recorded plug-in.
const RecordedModel kRecorder {kModel, QStringLiteral("recorder"), 70, 2, QString()};

// The time defaults to midnight, so utc(2016, 5, 2) to utc(2016, 5, 3) spans one whole day.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// What the session told the callback, copied on the plug-in's threads.
class CCallback : public XDISearchMessageCallback
{
public:
    // The bytes are copied with their explicit length: the buffer need not live past the call, and
    // a zero byte does not cut the picture short.
    void OnXDIThumbnailDataCallback(CXDIManage *, unsigned long long, unsigned char *data, int length,
                                    int codec) override
    {
        QMutexLocker locker(&lock);
        thumbnail = QByteArray(reinterpret_cast<const char *>(data), length);
        thumbnailCodec = codec;
    }
    // Keeps the slots of the first channel only. A call without a list is not counted, so
    // minuteLists tells how many real lists came.
    void OnDeviceRec1MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *info) override
    {
        QMutexLocker locker(&lock);
        if (info) {
            minutes = QVector<int>(info->channels[0].status, info->channels[0].status + info->SlotCount());
            minuteCount = info->count;
            ++minuteLists;
        }
    }

    // Guards all the fields below; the test thread takes it too whenever it reads them.
    QMutex lock;
    QByteArray thumbnail;
    int thumbnailCodec = -1;
    QVector<int> minutes;
    qint64 minuteCount = 0;
    int minuteLists = 0;
};

// What the recorded test plug-in logged, on whichever thread it ran.
QMutex gLogLock;
// Lines are only added, never cleared, so a search here covers everything logged since the start
// of the run.
QStringList gPluginLines;
QtMessageHandler gPrevious = nullptr;

// Plug-in lines are kept and not passed on; everything else goes to the handler that was installed
// before. A message may come without a category, hence the null check before the comparison.
void Capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && qstrcmp(context.category, "ruridure.tests.recorded") == 0) {
        QMutexLocker locker(&gLogLock);
        gPluginLines << text;
        return;
    }
    if (gPrevious)
        gPrevious(type, context, text);
}

QLoggingCategory::CategoryFilter gPreviousFilter = nullptr;

// The earlier filter runs first, so its rules still hold for other categories, and the plug-in's
// debug level is switched on last, where nothing overrides it. Qt already calls this for existing
// categories inside installFilter, before gPreviousFilter is assigned, so the null check is
// needed.
void EnablePlugin(QLoggingCategory *category)
{
    if (gPreviousFilter)
        gPreviousFilter(category);
    if (qstrcmp(category->categoryName(), "ruridure.tests.recorded") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Matches a whole line exactly, not a part of one.
bool pluginSaid(const QString &line)
{
    QMutexLocker locker(&gLogLock);
    return gPluginLines.contains(line);
}

QString pluginLines()
{
    QMutexLocker locker(&gLogLock);
    return gPluginLines.join(QLatin1Char('\n'));
}

// A picture with a zero byte and the CGI's own separators in it: it must arrive whole.
const QByteArray kPicture("\x00\x00\x00\x01\x67\x42&stream=x\x00\xff", 17);

} // namespace

class tst_PBSearches : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutASessionNothingIsAsked();
    void eventListRangesThroughTheEngine();
    void textInRecordsAreNumberedAcrossPages();
    void minuteListAndThumbnailReachTheCallback();

private:
    // A session of the recorder, the camera preset on tile 0, which connects.
    bool connectPlayback(CXDIManage &session, CPBManage &engine, CCallback *callback);
    // How often the CGI was asked for `method` during the whole run; a test that wants its own
    // share takes the difference of two calls.
    int queries(const QString &method);

    // Declared first and so removed last, after the hub and the peers that keep their files in it.
    QTemporaryDir m_dir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_camera;
};

void tst_PBSearches::initTestCase()
{
    // The plug-in's debug lines, whatever the environment's rules say of debug output.
    gPreviousFilter = QLoggingCategory::installFilter(EnablePlugin);
    // Installed before the hub exists, so that nothing the plug-in logs is missed.
    gPrevious = qInstallMessageHandler(Capture);
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorder));
    // The first and last recordings, which the client also asks for to keep its connection.
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=3&hour=8&minute=30&time_index=1"));
    m_peers.start();
    // Without both servers no device is stored and m_recorder and m_camera stay unset. Tests that
    // use them must therefore check the two flags first; the test without a session does not need
    // them.
    if (m_peers.haveCgi && m_peers.haveRtsp) {
        for (auto kind : {PX_DEVICE_DOROZE_NVR, PX_DEVICE_DOROZE_NVR_CAM}) {
            // Recorder and camera share the servers' ports. The recorder's GUID opens the
            // sessions, the camera's is what gets preset for playback.
            TySpDeviceInfo device = RecordedDevice(kind, kModel, kind == PX_DEVICE_DOROZE_NVR ? "recorder" : "camera 1",
                                                   0, m_peers.cgi.port(), m_peers.rtsp.port());
            device->SetDeviceMaxChannel(2);
            device->SetProtocolType(2);
            QVERIFY(m_hub->CreateDevice(device, false, false));
            (kind == PX_DEVICE_DOROZE_NVR ? m_recorder : m_camera) = device;
        }
    }
}

// The message handler and the filter go back last, so that lines logged while the peers and
// services shut down still reach Capture.
void tst_PBSearches::cleanupTestCase()
{
    m_peers.stop();
    CAppServices::ReleaseInstance();
    qInstallMessageHandler(gPrevious);
    QLoggingCategory::installFilter(gPreviousFilter);
}

// The jump comes before the session is set, when it merely stores the time, so the playback opens
// at 12:19:54, inside the minute the gotofirst fixture names. The callback may be null for tests
// that read the engine's lists instead. True needs both an initialised playback and a connected
// search adapter.
bool tst_PBSearches::connectPlayback(CXDIManage &session, CPBManage &engine, CCallback *callback)
{
    engine.SetPBCallbackInterface(callback);
    engine.TimeJump(2016, 5, 2, 12, 19, 54);
    engine.SetMainSession(&session);
    std::list<_PLAYBACKDEVICEINFO> devices {{0, m_camera->GetGuid()}};
    session.PresetPlaybackDevice(&engine, callback, &devices);
    return session.IsPlaybackInitialized() && session.GetSearchAdapter()->IsConnected();
}

int tst_PBSearches::queries(const QString &method)
{
    QFile log(m_dir.filePath(QStringLiteral("queries.log")));
    // A log that cannot be opened counts as no queries.
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count(("method=" + method).toLatin1())) : 0;
}

void tst_PBSearches::withoutASessionNothingIsAsked()
{
    CPBManage engine;
    std::vector<int> kinds {8};
    QCOMPARE(engine.GetReqEventCnt(utc(2016, 5, 2), utc(2016, 5, 3), kinds, 0, false, false), 0);
    QVERIFY(!engine.GetReqEventSearch(utc(2016, 5, 2), utc(2016, 5, 3), 0, 8, kinds, 0, false, false));
    QVERIFY(!engine.GetReqVAEventSearch(nullptr, utc(2016, 5, 2), utc(2016, 5, 3), 0, 8, kinds, 0, false, false));
    // Without a session the text-in count is -1, while the event count above is 0; a caller has to
    // tell the two apart.
    QCOMPARE(engine.GetReqTextInCnt(utc(2016, 5, 2), utc(2016, 5, 3), false, false, nullptr, 9), -1);
    std::vector<_EventItem> out;
    QVERIFY(!engine.GetReqTextInSearch(0, utc(2016, 5, 2), utc(2016, 5, 3), false, false, nullptr, &out, 9));
    QVERIFY(!engine.UpdateRecRange());
    QVERIFY(!engine.UpdateRangeRec1Min(utc(2016, 5, 2), 26));
    QVERIFY(!engine.requestThumbnail(0, utc(2016, 5, 2), 1, 1));
    std::vector<int> ids {5};
    QVERIFY(!engine.GetOverlapIDs(utc(2016, 5, 2), &ids));
    std::list<int> channels {0};
    QCOMPARE(engine.GetExportEstimate(channels, utc(2016, 5, 2), utc(2016, 5, 3), false, false, 0, false), 0ULL);
    // Starts at -1 so that the 0 below is known to have been written by the engine.
    int count = -1;
    engine.GetResEventCnt(count);
    QCOMPARE(count, 0);
    engine.GetEventList(out);
    QVERIFY(out.empty());
}

void tst_PBSearches::eventListRangesThroughTheEngine()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    QByteArray list = "res=0&event_list=";
    // Eight entries a minute apart, from 12:20:00 for i = 0 to 12:27:00 for i = 7. The minute is
    // built from one digit, so the loop cannot go past ten entries.
    for (int i = 0; i < 8; ++i)
        list += (i ? "," : "") + QByteArray("1|2016-05-02|12:2") + QByteArray::number(i) + ":00";
    QVERIFY(m_peers.write(QStringLiteral("fixtures/get_event"), list));

    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    QVERIFY(connectPlayback(session, engine, nullptr));
    std::vector<int> kinds {8, 7};
    // The return value is only checked for being non-zero; the number of events is read with
    // GetResEventCnt.
    QVERIFY(engine.GetReqEventCnt(utc(2016, 5, 2), utc(2016, 5, 3), kinds, 0, false, false) != 0);
    int count = 0;
    engine.GetResEventCnt(count);
    QCOMPARE(count, 8);
    QVERIFY(engine.GetReqEventSearch(utc(2016, 5, 2), utc(2016, 5, 3), 0, 7, kinds, 0, false, false));
    std::vector<_EventItem> all;
    engine.GetEventList(all);
    QCOMPARE(int(all.size()), 8);

    std::vector<_EventItem> tail;
    // The end is cut to what is there: of events 0 to 7, a range from 5 to 100 leaves 5, 6 and 7.
    engine.GetEventList(tail, 5, 100);
    QCOMPARE(int(tail.size()), 3);
    for (int i = 0; i < 3; ++i) {
        // Events are numbered from 0, so event 5 is the one at 12:25.
        QCOMPARE(tail.at(size_t(i)).number, 5 + i);
        QCOMPARE(tail.at(size_t(i)).time, utc(2016, 5, 2, 12, 25 + i));
        QCOMPARE(tail.at(size_t(i)).guid, m_camera->GetGuid());
    }
    std::vector<_EventItem> none;
    // A start beyond the last event gives an empty list, not the last event.
    engine.GetEventList(none, 9, 12);
    QVERIFY(none.empty());
    // The results outlive the playback.
    engine.Disconnect();
    // Both ends of the range count, so 0 to 0 is one event.
    engine.GetEventList(none, 0, 0);
    QCOMPARE(int(none.size()), 1);
}

void tst_PBSearches::textInRecordsAreNumberedAcrossPages()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    QByteArray lines;
    // Record 11's text holds the field separator.
    for (int i = 0; i < 12; ++i)
        lines += "0;sale " + QByteArray::number(i + 1) + (i == 10 ? ";tip" : "") + ";2016-05-02 13:0"
            + QByteArray::number(i % 10) + ":00\n";
    QVERIFY(m_peers.write(QStringLiteral("fixtures/get_pos"), lines));

    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    QVERIFY(connectPlayback(session, engine, nullptr));
    std::vector<_TEXTIN_FILTER_ITEM> filters(1);
    filters[0].keyword = QStringLiteral("sale");
    // The count covers all pages: 12 records, although the page size is 9.
    QCOMPARE(engine.GetReqTextInCnt(utc(2016, 5, 2), utc(2016, 5, 3), false, false, &filters, 9), 12);

    // The second page of nine: records 10 to 12.
    std::vector<_EventItem> page;
    QVERIFY(engine.GetReqTextInSearch(1, utc(2016, 5, 2), utc(2016, 5, 3), false, false, &filters, &page, 9));
    QCOMPARE(int(page.size()), 3);
    for (int i = 0; i < 3; ++i) {
        // Text-in records are numbered from 1 and across pages, so the first one on page index 1
        // is 10.
        QCOMPARE(page.at(size_t(i)).number, 10 + i);
        // i = 1 is record 11, whose text must come back as "sale 11;tip", with the separator kept
        // and not taken for the end of the field.
        QCOMPARE(page.at(size_t(i)).text, QStringLiteral("sale %1%2").arg(10 + i).arg(i == 1 ? ";tip" : ""));
        // The fixture's minute is a single digit and wraps after ten records: record 10 is at
        // 13:09, record 11 at 600 % 600 = 0 seconds, so 13:00 again, and record 12 at 13:01.
        QCOMPARE(page.at(size_t(i)).time,
                 QDateTime(QDate(2016, 5, 2), QTime(13, 0), Qt::UTC).addSecs(60 * (9 + i) % 600));
        QCOMPARE(page.at(size_t(i)).deviceName, QStringLiteral("camera 1"));
    }
    std::vector<_EventItem> copy;
    // Returns the size of the stored page, 3, while the range 0 to 0 copies one record. The list
    // holds only the page fetched last, so its first entry is number 10.
    QCOMPARE(engine.GetPosList(copy, 0, 0), 3);
    QCOMPARE(int(copy.size()), 1);
    QCOMPARE(copy.at(0).number, 10);
    std::vector<QString> detail;
    QVERIFY(engine.GetReqTextInDetail(page.at(0), &detail));
    QCOMPARE(detail, std::vector<QString>({QStringLiteral("sale 10")}));
    engine.Disconnect();
}

void tst_PBSearches::minuteListAndThumbnailReachTheCallback()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    QStringList minutes;
    // Two recorded minutes, 20 and 45, among empty ones, so that a list shifted by even one slot
    // fails the checks.
    for (int m = 0; m < 60; ++m)
        minutes << QString::number(m == 20 || m == 45 ? 1 : 0);
    QVERIFY(
        m_peers.write(QStringLiteral("fixtures/get_hour"),
                      "res=0&year=2016&month=5&day=2&hour=12&minute=0&minute_list=" + minutes.join(',').toLatin1()));
    // The picture contains "&stream=" itself, so it can only arrive whole if the reader goes by
    // stream_len and not by the separators.
    QVERIFY(m_peers.write(QStringLiteral("fixtures/thumbnail"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=20&stream_len="
                              + QByteArray::number(kPicture.size()) + "&stream=" + kPicture));

    // Declared before the engine and the session, so it is still there while they are torn down.
    CCallback callback;
    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    QVERIFY(connectPlayback(session, engine, &callback));

    // What the time line asks for a day's span, its hours and two more, reaches the plug-in as
    // the one-minute status request for 26 hours. The camera's client lists at most a day of
    // minutes and asks its CGI nothing for it.
    const int before = queries(QStringLiteral("get_hour"));
    const QString asked = QStringLiteral("record status unit %1 from 2016-05-02T12:00:00Z range %2");
    QVERIFY(engine.UpdateRangeRec1Min(utc(2016, 5, 2, 12), 26));
    QTRY_VERIFY2_WITH_TIMEOUT(pluginSaid(asked.arg(int(XDI_RECORD_STATUS_UNIT_V9_1MIN)).arg(26)),
                              qPrintable(pluginLines()), 20000);

    // A day of minutes reaches the CGI, one query an hour, and the fixture's slots the callback.
    QVERIFY(engine.UpdateRangeRec1Min(utc(2016, 5, 2, 12), 24));
    QTRY_COMPARE_WITH_TIMEOUT(queries(QStringLiteral("get_hour")) - before, 24, 30000);
    // Locks for each poll only, so the plug-in's threads can deliver between two looks.
    const auto lists = [&callback] {
        QMutexLocker locker(&callback.lock);
        return callback.minuteLists;
    };
    // Two requests but one list: only the 24-hour one is answered through the callback.
    QTRY_COMPARE_WITH_TIMEOUT(lists(), 1, 30000);
    {
        QMutexLocker locker(&callback.lock);
        QCOMPARE(callback.minuteCount, qint64(24));
        // One slot a minute, 24 * 60 = 1440, counted from the 12:00 that was asked for.
        QCOMPARE(callback.minutes.size(), 24 * 60);
        // The fixture's hour is 12 o'clock: its minutes fill the first hour's slots.
        QCOMPARE(callback.minutes.value(20), 1);
        QCOMPARE(callback.minutes.value(45), 1);
        QCOMPARE(callback.minutes.value(21), 0);
        // Slot 80 stands for 13:20. The fixture names hour 12 whichever hour is asked for, so its
        // minutes must not be repeated in the later hours.
        QCOMPARE(callback.minutes.value(60 + 20), 0);
    }

    QVERIFY(engine.requestThumbnail(0, utc(2016, 5, 2, 12, 20, 0), 77, 0));
    const auto thumbnail = [&callback] {
        QMutexLocker locker(&callback.lock);
        return callback.thumbnail;
    };
    // The codec is stored under the same lock as the bytes, so it is in place once the picture is
    // seen. This lambda takes the lock itself, so the test must not hold it while waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!thumbnail().isEmpty(), 20000);
    QMutexLocker locker(&callback.lock);
    QCOMPARE(callback.thumbnail, kPicture);
    QCOMPARE(callback.thumbnailCodec, int(AV_CODEC_ID_H264));
    // Released before Disconnect, since a callback still running on a plug-in thread would need
    // it.
    locker.unlock();
    engine.Disconnect();
}

QTEST_MAIN(tst_PBSearches)
#include "tst_pbsearches.moc"

// A device session's export and its search notifications end to end: a camera stored in the
// configuration hub whose catalogue model names the recorded test plug-in, lighttpd's search CGI,
// the RTSP server's replay mount (a finite recording with ONVIF times) and a real activity log.
// The MP4 clip is checked with ffprobe and decoded with ffmpeg; an export that cannot write its
// clip must end failed, with no file and no "success" in the log.
#include "ClipTestSupport.h"
#include "NVRExport.h"
#include "XDIClipStream.h"
#include "XDIManage.h"
#include "XDISearchMessageCallback.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"
#include "Session/AppServices.h"

#include "ActivityLogFile.h"
#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTime>

#include <atomic>

namespace {

// The hub's catalogue holds this one model. estimateWithoutAnAnswerIsUnknown() relies on the next
// number, 301, being absent.
constexpr int kRecordedModel = 300;
// A camera model with recorded-data search.
const RecordedModel kRecorded {kRecordedModel, QStringLiteral("recorded"), 60, 1, QStringLiteral("model-param")};

// Times are built in UTC, so that the clock range the RTSP server logs, for instance
// 20160502T122000.000Z, does not depend on the time zone of the machine.
QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// What the session told the export's owner on its message channel.
struct ExportMessages
{
    // Guards the two lists, which the callback fills while the test thread reads them. Entry i of
    // one belongs to entry i of the other.
    QMutex mutex;
    QList<unsigned> ids;
    QList<unsigned long long> values;
    // Atomic so that the waiting loops can poll it without the lock. -1 means that no progress has
    // come yet, as opposed to 0 percent.
    std::atomic<int> lastProgress {-1};

    // A plain function pointer is registered, so the receiving object travels as the number in the
    // last argument. The object must outlive the session that calls back; the tests declare it
    // before the session, which makes it the later one to be destroyed.
    static void OnMessage(unsigned int id, unsigned long long, unsigned long long second, unsigned long long user)
    {
        auto *self = reinterpret_cast<ExportMessages *>(quintptr(user));
        QMutexLocker locker(&self->mutex);
        self->ids << id;
        self->values << second;
        // Message 6 carries the percentage in its second value. Of the others the tests use 3 for
        // a finished export, 4 for a lost connection and 5 as a further way for it to end without
        // success.
        if (id == 6)
            self->lastProgress = int(second);
    }
    bool has(unsigned id)
    {
        QMutexLocker locker(&mutex);
        return ids.contains(id);
    }
    // Returns a copy made under the lock, so the caller can look at it while more messages arrive.
    QList<unsigned> taken()
    {
        QMutexLocker locker(&mutex);
        return ids;
    }
};

// Keeps the last export size a session reported and which session it was. The other notifications
// have empty bodies because these tests do not look at them.
class CSizeCallback : public XDISearchMessageCallback
{
public:
    void OnXDIThumbnailDataCallback(CXDIManage *, unsigned long long, unsigned char *, int, int) override { }
    void OnConnect(CXDIManage *) override { }
    void OnDisconnect(CXDIManage *) override { }
    void OnRecStartEndInfoCallback(CXDIManage *, const QDateTime &, const QDateTime &, const QDateTime &,
                                   const QDateTime &) override
    { }
    void OnDeviceRec1MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *) override { }
    void OnDeviceRec30MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *) override { }
    void OnDeviceRec1DayInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *) override { }
    void OnExportSize(CXDIManage *session, unsigned long long size) override
    {
        // The session is stored before the size. A test that waits until the size has the expected
        // value can then read sizeSession at once and find it set.
        sizeSession = session;
        exportSize = size;
    }
    void On4EyeLogin(CXDIManage *) override { }
    bool IsInstPlayMode() override { return false; }
    int GetInstPlayThreadCount() override { return 0; }

    std::atomic<CXDIManage *> sizeSession {nullptr};
    std::atomic<unsigned long long> exportSize {0};
};

} // namespace

class tst_XDIManageExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void exportSizeReachesTheSearchCallback();
    void estimateWithoutAnAnswerIsUnknown();
    void mp4ExportWritesTheRangeAsAClip();
    void serverGoneMidwayLeavesNoClip();
    void ownFormatExportNeedsItsPlayer_data();
    void ownFormatExportNeedsItsPlayer();
    void formatWithoutWriterStartsNothing();
    void exportWithoutAPlaceForItsClipFails_data();
    void exportWithoutAPlaceForItsClipFails();

private:
    TySpDeviceInfo addCamera();
    bool connectExport(CXDIManage &session, const TySpDeviceInfo &device, ExportMessages *messages);
    int deviceLogRows(int kind);
    QStringList clipFiles();

    // Declared ahead of the hub and the servers that use it, so the folder is removed only after
    // they are destroyed.
    QTemporaryDir m_dir;
    // A folder of its own below m_dir, so that listing it shows clips and nothing of the
    // catalogue, the fixtures or the log.
    QString m_clipDir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    QString m_logFile;
};

void tst_XDIManageExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("clips")));
    m_clipDir = m_dir.filePath(QStringLiteral("clips"));
    // This is the search CGI's answer to the size request; exportSizeReachesTheSearchCallback()
    // expects the same number, 987654321.
    QVERIFY(m_peers.write(QStringLiteral("fixtures/get_clipcopy"), "res=0&clipcopy_size=987654321"));
    // The search connection's keep-alive asks for the first and last recordings.
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=29&time_index=1"));
    // The hub comes after mkpath() above because its catalogue folder must exist, and the servers
    // start last, when their fixtures are in place.
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorded));
    m_logFile = m_dir.filePath(QStringLiteral("activeLog.db3"));
    QVERIFY(OpenActivityLog(m_logFile));
    m_peers.start();
}

void tst_XDIManageExport::cleanupTestCase()
{
    // The servers stop first, then the log database and the shared services are released, while
    // the folder holding their files still exists.
    m_peers.stop();
    Database::QActiveLogDatabase::ReleaseInstance();
    CAppServices::ReleaseInstance();
}

void tst_XDIManageExport::init()
{
    // The tests compare the complete list of clip files, so what an earlier row wrote has to go.
    for (const QString &name : QDir(m_clipDir).entryList(QDir::Files))
        QFile::remove(QDir(m_clipDir).filePath(name));
    // A replay server that has ended is started again for the next test. The result goes back into
    // haveRtsp, which the tests check before they use the server.
    if (m_peers.haveRtsp && !m_peers.rtsp.running())
        m_peers.haveRtsp = m_peers.startReplay();
}

TySpDeviceInfo tst_XDIManageExport::addCamera()
{
    // Both ports come from the running servers, so the record reaches the CGI for searching and
    // the RTSP server for the pictures.
    TySpDeviceInfo device = RecordedDevice(PX_DEVICE_ONVIF_CAMERA, kRecordedModel, QStringLiteral("recorded camera"), 0,
                                           m_peers.cgi.port(), m_peers.rtsp.port());
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

// Brings a session to the point where Export() can be called: handler registered, export
// connection made, video stream of channel 0 open. False means that the connection failed or the
// stream did not open within 20 seconds.
bool tst_XDIManageExport::connectExport(CXDIManage &session, const TySpDeviceInfo &device, ExportMessages *messages)
{
    // Registered before connecting, so that messages sent while the connection is being made are
    // kept too.
    session.RegisterHandler(&ExportMessages::OnMessage, reinterpret_cast<quintptr>(messages));
    if (!session.ConnectExportSession(false))
        return false;
    session.OpenExportStream(device->GetGuid(), utc(2016, 5, 2, 12, 20, 0), 1);
    // The stream opens in the background, so its state is polled every 20 ms. msleep() does not
    // run the event loop, so the opening must not depend on events of this thread. The state is
    // read once more after the loop, which lets a stream count that opened just at the deadline.
    QDeadlineTimer deadline(20000);
    while (!session.GetExportAdapter()->IsStreamOpened(XDI_STREAM_DATA_VIDEO, 0) && !deadline.hasExpired())
        QThread::msleep(20);
    return session.GetExportAdapter()->IsStreamOpened(XDI_STREAM_DATA_VIDEO, 0) != 0;
}

int tst_XDIManageExport::deviceLogRows(int kind)
{
    // Log rows are written in the background. Without this wait the count could miss the row of an
    // export that has just ended.
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(-1);
    return DeviceLogRows(m_logFile, kind, int(Database::QActiveLogDatabase::CATEGORY_DEVICE));
}

QStringList tst_XDIManageExport::clipFiles()
{
    return QDir(m_clipDir).entryList(QDir::Files, QDir::Name);
}

void tst_XDIManageExport::exportSizeReachesTheSearchCallback()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    CSizeCallback callback;
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), kRecordedModel, m_hub.data(), false);
    session.SetSearchCallback(&callback);
    CXDISearchAdapter *search = session.GetSearchAdapter();
    // The search adapter is connected directly, without the session's Connect(), as only the CGI
    // side is needed to ask for a size.
    QVERIFY(search->Connect(QStringLiteral("127.0.0.1"), m_peers.cgi.port(), 0, 0, false, 0, 2, QStringLiteral("admin"),
                            QStringLiteral("secret"), QString(), 0, false, 5000));
    std::list<int> channels {0};
    const unsigned long long answered = search->CalcExportDataSize(
        &channels, utc(2016, 5, 2, 12, 20, 0), utc(2016, 5, 2, 12, 20, 10), false, false, -1, false, false, false);
    QCOMPARE(answered, 987654321ULL);
    // The size arrives twice: as the return value above and through the callback. The callback is
    // given up to 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(callback.exportSize.load(), 987654321ULL, 10000);
    QCOMPARE(callback.sizeSession.load(), &session);
    // Through the session's estimate: the device's answer, and nothing after it.
    callback.exportSize = 0;
    QDateTime start = utc(2016, 5, 2, 12, 20, 0), end = utc(2016, 5, 2, 12, 20, 10);
    session.GetExportEstimate(&channels, start, end, false, false, -1, false, 7, true);
    QCOMPARE(callback.exportSize.load(), 987654321ULL);
    search->Disconnect();
}

// A plug-in that ends the estimate without an answer (here: no search plug-in for the model; the
// camera plug-in and a silent recorder do the same) used to leave the export dialog at
// "Requesting..." for ever: the session says the size is unknown before it returns.
void tst_XDIManageExport::estimateWithoutAnAnswerIsUnknown()
{
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    CSizeCallback callback;
    // The record in the hub names model 300, but the session is built for 301, which the catalogue
    // lacks. That leaves it without a search adapter to ask.
    CXDIManage session(-1, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), kRecordedModel + 1, m_hub.data(), false);
    QVERIFY(!session.GetSearchAdapter()->IsReady());
    session.SetSearchCallback(&callback);
    std::list<int> channels {0};
    QDateTime start = utc(2016, 5, 2, 12, 20, 0), end = utc(2016, 5, 2, 12, 20, 10);
    session.GetExportEstimate(&channels, start, end, false, false, -1, false, 7, true);
    QCOMPARE(callback.exportSize.load(), CXDIManage::kUnknownExportSize);
    // sizeSession is null until the callback runs, so this also proves that the answer was really
    // delivered.
    QCOMPARE(callback.sizeSession.load(), &session);
}

void tst_XDIManageExport::mp4ExportWritesTheRangeAsAClip()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    // The log lives on across the tests of this run, so they count rows before and after and
    // compare the difference.
    const int successes = deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS);
    ExportMessages messages;
    CXDIManage session(7, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), kRecordedModel, m_hub.data(), false);
    QVERIFY(connectExport(session, device, &messages));
    QVERIFY(session.IsExportInitialized());

    // The marker [CH] is replaced by the channel number counted from 1, so channel 0 gives
    // "clip[1]". The expected name further down shows that the text after the marker is dropped
    // and the extension added.
    session.SetExportFilePath(QDir(m_clipDir).filePath(QStringLiteral("clip[CH] of the range")));
    session.SetExportFormat(4);
    // Taken before Export(), so that waitForLine() looks only at requests from here on and not at
    // those made while the stream was opened.
    const int mark = m_peers.rtsp.mark();
    std::list<int> channels {0};
    QVERIFY(session.Export(utc(2016, 5, 2, 12, 20, 0), utc(2016, 5, 2, 12, 20, 10), false, false, 10, -1, false,
                           &channels));
    QVERIFY(m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PLAY"),
                                     QStringLiteral("Range=clock=20160502T122000.000Z-20160502T122010.000Z")));
    QTRY_VERIFY_WITH_TIMEOUT(messages.has(3), 60000);
    // Neither a lost connection nor the other failure may have been reported along with the
    // finish.
    QVERIFY2(!messages.has(4) && !messages.has(5), qPrintable(QString::number(messages.taken().size())));
    // Progress travels on the clip stream's queue, the finish directly: the last percentage may
    // land just after it.
    QTRY_COMPARE_WITH_TIMEOUT(messages.lastProgress.load(), 100, 10000);
    // The export session is closed before the clip is examined, so nothing of it is still at work
    // on the file.
    session.DisconnectExportSession();

    QCOMPARE(clipFiles(), QStringList {QStringLiteral("clip[1].mp4")});
    const QString clip = QDir(m_clipDir).filePath(QStringLiteral("clip[1].mp4"));
    int code = 0;
    // The option -count_frames makes ffprobe read through the streams and count; without it
    // nb_read_frames would not be available.
    const QString probe
        = RunTool(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                   QStringLiteral("json"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_name,duration,nb_read_frames"), clip},
                  &code);
    QCOMPARE(code, 0);
    const QJsonObject json = QJsonDocument::fromJson(probe.toUtf8()).object();
    const QJsonArray streams = json.value(QStringLiteral("streams")).toArray();
    // The pictures and the time text; the recording has no sound, and MP4 keeps no empty track.
    QStringList codecs;
    for (const QJsonValue &stream : streams)
        codecs << stream.toObject().value(QStringLiteral("codec_name")).toString();
    // The order matters too: the checks below take stream 0 to be the video.
    QCOMPARE(codecs, QStringList({QStringLiteral("h264"), QStringLiteral("mov_text")}));
    // One GOP of the recording is 25 frames, one second.
    const double duration = streams.at(0).toObject().value(QStringLiteral("duration")).toString().toDouble();
    // Ten seconds were asked for, and one GOP either way is allowed: 9 to 11 seconds, and below
    // that 225 to 275 frames.
    QVERIFY2(qAbs(duration - 10.0) <= 1.0, qPrintable(probe));
    const int frames = streams.at(0).toObject().value(QStringLiteral("nb_read_frames")).toString().toInt();
    QVERIFY2(qAbs(frames - 250) <= 25, qPrintable(probe));
    QString errors;
    QVERIFY2(DecodesCleanly(clip, &errors), qPrintable(errors));
    QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS), successes + 1);
}

void tst_XDIManageExport::serverGoneMidwayLeavesNoClip()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    const int failures = deviceLogRows(DEVICE_LOG_EXPORT_FAILED);
    const int successes = deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS);
    ExportMessages messages;
    CXDIManage session(8, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), kRecordedModel, m_hub.data(), false);
    QVERIFY(connectExport(session, device, &messages));
    session.SetExportFilePath(QDir(m_clipDir).filePath(QStringLiteral("gone[CH]")));
    session.SetExportFormat(4);
    // Nine minutes of the recording take the server several seconds to send.
    std::list<int> channels {0};
    // From 12:20 to 12:29 is 540 seconds, the length passed along with the range. The end agrees
    // with the last recording that the fixture reports.
    QVERIFY(session.Export(utc(2016, 5, 2, 12, 20, 0), utc(2016, 5, 2, 12, 29, 0), false, false, 540, -1, false,
                           &channels));
    // Waiting for at least one percent makes sure that part of the clip has been written, and the
    // check after it that the export has not finished yet. Only then is "midway" true.
    QTRY_VERIFY_WITH_TIMEOUT(messages.lastProgress.load() >= 1, 60000);
    QVERIFY(!messages.has(3));
    // The server is halted and not ended, so no more data comes. The session has to notice this by
    // itself and report message 4, here within 30 seconds.
    QVERIFY(m_peers.rtsp.suspend());
    QTRY_VERIFY_WITH_TIMEOUT(messages.has(4), 30000);
    QVERIFY(!messages.has(3));
    // The export's owner ends the export when it is told the connection was lost.
    session.DisconnectExportSession();
    // The server goes on only after the export session is closed, so late data cannot complete the
    // export. It is needed again by the tests that follow.
    QVERIFY(m_peers.rtsp.resume());
    QCOMPARE(clipFiles(), QStringList());
    QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_FAILED), failures + 1);
    QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS), successes);
}

void tst_XDIManageExport::ownFormatExportNeedsItsPlayer_data()
{
    QTest::addColumn<bool>("player");
    QTest::newRow("player in the program's folder") << true;
    QTest::newRow("no player") << false;
}

void tst_XDIManageExport::ownFormatExportNeedsItsPlayer()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    QFETCH(bool, player);
    // The player is taken from the program's folder: a placeholder of the test's own goes there.
    const QByteArray placeholder = QByteArrayLiteral("PLAYER-16-BYTES!");
    const QString playerName = QStringLiteral("tst_xdimanageexport-player.exe");
    const QString playerPath = QDir(QCoreApplication::applicationDirPath()).filePath(playerName);
    if (player) {
        QFile file(playerPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(placeholder), qint64(placeholder.size()));
    }
    QVERIFY(CNVRExport::SetDefaultPlayerName(playerName));
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    ExportMessages messages;
    CXDIManage session(9, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), kRecordedModel, m_hub.data(), false);
    QVERIFY(connectExport(session, device, &messages));
    const QString clip = QDir(m_clipDir).filePath(QStringLiteral("own.exe"));
    session.SetExportFilePath(clip);
    session.SetExportFormat(1);
    const int mark = m_peers.rtsp.mark();
    std::list<int> channels {0};
    // The result is kept and not checked yet, because the player name and the file in the
    // program's folder have to be put back first. A failing check returns from the function at
    // once.
    const bool started = session.Export(utc(2016, 5, 2, 12, 20, 0), utc(2016, 5, 2, 12, 20, 10), false, false, 10, -1,
                                        false, &channels);
    CNVRExport::SetDefaultPlayerName(QStringLiteral("Framecast.exe"));
    // The player is deleted as soon as Export() has returned, though the clip is still being
    // written. Export() must therefore have opened it by then.
    QFile::remove(playerPath);
    QCOMPARE(started, player);
    if (!player) {
        session.DisconnectExportSession();
        // No export play went out: the range was never asked for.
        QVERIFY(
            !m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PLAY"), QStringLiteral("20160502T122010"), 1000));
        QCOMPARE(clipFiles(), QStringList());
        return;
    }
    // Waiting for either end lets a failed export stop the wait at once and not after the full
    // minute. The next line then demands the success.
    QTRY_VERIFY_WITH_TIMEOUT(messages.has(3) || messages.has(5), 60000);
    QVERIFY(messages.has(3));
    session.DisconnectExportSession();
    QCOMPARE(clipFiles(), QStringList {QStringLiteral("own.exe")});
    int code = 0;
    // The own format is no file ffprobe is asked to read here, so a script takes it apart and
    // prints a JSON summary with the channels and frames it found.
    const QString summary = RunTool(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral(TEST_SOURCE_DIR "/../playback/clip_validator.py"), clip,
                                     QStringLiteral("--player-size"), QString::number(placeholder.size()),
                                     QStringLiteral("--names"), device->GetDeviceName(true)},
                                    &code);
    QVERIFY2(code == 0, qPrintable(summary));
    const QJsonObject json = QJsonDocument::fromJson(summary.toUtf8()).object();
    QCOMPARE(json.value(QStringLiteral("channels")).toInt(), 1);
    // Ten seconds of 25 pictures a second.
    const int frames = json.value(QStringLiteral("frames")).toArray().size();
    QVERIFY2(qAbs(frames - 250) <= 25, qPrintable(QString::number(frames)));
}

void tst_XDIManageExport::formatWithoutWriterStartsNothing()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    ExportMessages messages;
    CXDIManage session(10, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), kRecordedModel, m_hub.data(), false);
    QVERIFY(connectExport(session, device, &messages));
    session.SetExportFilePath(QDir(m_clipDir).filePath(QStringLiteral("none")));
    // No writer exists for format 8. Export() has to refuse it before the adapter starts, although
    // the stream is already open and the target folder is writable.
    session.SetExportFormat(8);
    std::list<int> channels {0};
    QVERIFY(!session.Export(utc(2016, 5, 2, 12, 20, 0), utc(2016, 5, 2, 12, 20, 10), false, false, 10, -1, false,
                            &channels));
    QCOMPARE(session.GetExportAdapter()->IsStarted(), 0);
    session.DisconnectExportSession();
    QCOMPARE(clipFiles(), QStringList());
}

void tst_XDIManageExport::exportWithoutAPlaceForItsClipFails_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("knownKey");
    // Both used to run the whole range and log "success" with no file written.
    QTest::newRow("unwritable folder") << "no such folder/below" << true;
    QTest::newRow("unknown device key") << "" << false;
}

void tst_XDIManageExport::exportWithoutAPlaceForItsClipFails()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    QFETCH(QString, folder);
    QFETCH(bool, knownKey);
    const TySpDeviceInfo device = addCamera();
    QVERIFY(device);
    const int failures = deviceLogRows(DEVICE_LOG_EXPORT_FAILED);
    const int successes = deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS);
    ExportMessages messages;
    CXDIManage session(11, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), kRecordedModel, m_hub.data(), false);
    if (knownKey) {
        QVERIFY(connectExport(session, device, &messages));
    } else {
        // connectExport() would open the stream under the camera's own GUID, so this row takes the
        // same steps by hand with a key that belongs to no device in the hub, and does not wait
        // for the stream.
        session.RegisterHandler(&ExportMessages::OnMessage, reinterpret_cast<quintptr>(&messages));
        QVERIFY(session.ConnectExportSession(false));
        session.OpenExportStream(QStringLiteral("{00000000-0000-0000-0000-0000000000ff}"), utc(2016, 5, 2, 12, 20, 0),
                                 1);
    }
    session.SetExportFilePath(QDir(QDir(m_clipDir).filePath(folder)).filePath(QStringLiteral("clip[CH]")));
    session.SetExportFormat(4);
    const int mark = m_peers.rtsp.mark();
    std::list<int> channels {0};
    QVERIFY(!session.Export(utc(2016, 5, 2, 12, 20, 0), utc(2016, 5, 2, 12, 20, 10), false, false, 10, -1, false,
                            &channels));
    // The range was never asked for, so no end of it can come to be called finished.
    QVERIFY(!m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PLAY"), QStringLiteral("20160502T122010"), 3000));
    QVERIFY(!messages.has(3));
    session.DisconnectExportSession();
    // An export refused at its start still has to leave one "failed" row in the log.
    QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_FAILED), failures + 1);
    QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS), successes);
    // Lists folders as well, unlike clipFiles(), so it also fails if Export() creates the missing
    // folder.
    QCOMPARE(QDir(m_clipDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(tst_XDIManageExport)
#include "tst_xdimanageexport.moc"

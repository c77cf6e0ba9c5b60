// Exports through the executor end to end: a camera of the recorded test plug-in, lighttpd's
// search CGI and the RTSP server's replay mount playing a premade clip (one channel). The clips
// are read back with ffprobe and decoded with ffmpeg.
#include "ExportExecuter.h"

#include "ClipTestSupport.h"

#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"
#include "Session/AppServices.h"

#include "ActivityLogFile.h"
#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <signal.h>

namespace {

constexpr int kRecordedModel = 300;
const RecordedModel kRecorded {kRecordedModel, QStringLiteral("recorded"), 60, 1, QStringLiteral("model-param")};

QDateTime utc(int h, int mi, int s)
{
    return QDateTime(QDate(2016, 5, 2), QTime(h, mi, s), Qt::UTC);
}

QMutex g_lock;
QVector<QPair<unsigned int, unsigned long long>> g_messages; // guarded by g_lock

void Record(unsigned int message, unsigned long long task, unsigned long long)
{
    QMutexLocker lock(&g_lock);
    g_messages.append({message, task});
}

QList<unsigned int> MessagesOf(unsigned long long task)
{
    QMutexLocker lock(&g_lock);
    QList<unsigned int> ids;
    for (const auto &message : qAsConst(g_messages)) {
        if (message.second == task)
            ids << message.first;
    }
    return ids;
}

} // namespace

class tst_ExportRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void mp4ExportEndsWithItsClip();
    void serverSuspendedMidwayFailsWithoutAClip();
    void silentServerEndsTheExportWithAnError_data();
    void silentServerEndsTheExportWithAnError();
    void refusedChannelFailsTheTask();
    void refusedConnectionFailsTheTask();

private:
    _EXPORTTASK task(const QDateTime &end, const std::vector<QString> &devices);
    QStringList clipFiles() const;
    bool restartRtsp();
    // Lets a stopped server run on, stops the task if it still holds the running slot, and starts
    // the server afresh.
    void releaseHeldServer(qint64 server, const _EXPORTTASK &job);
    // What the task and the server had done since the server's line `served`: said by a failure.
    QString storySince(const _EXPORTTASK &job, int served);

    QTemporaryDir m_dir;
    QString m_clipDir;
    QString m_recording;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    TySpDeviceInfo m_camera;
    QScopedPointer<CExportExecuter> m_executer;
};

void tst_ExportRun::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("clips")));
    m_clipDir = m_dir.filePath(QStringLiteral("clips"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/get_clipcopy"), "res=0&clipcopy_size=987654321"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=29&time_index=1"));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorded));
    QVERIFY(OpenActivityLog(m_dir.filePath(QStringLiteral("activeLog.db3"))));
    // Ten minutes of moving pictures, 25 a second, a key frame every second.
    const QString clip = m_dir.filePath(QStringLiteral("recording.mp4"));
    QString errors;
    QVERIFY2(RecordedPeers::makeRecording(clip, 600, &errors), qPrintable(errors));
    m_recording = clip;
    m_peers.startWithClip(clip);
    m_camera = RecordedDevice(PX_DEVICE_ONVIF_CAMERA, kRecordedModel, QStringLiteral("recorded camera"), 0,
                              m_peers.cgi.port(), m_peers.rtsp.port());
    QVERIFY(m_hub->CreateDevice(m_camera, false, false));
    m_executer.reset(new CExportExecuter);
    m_executer->SetGlobalConfig(m_hub.data());
    m_executer->RegisterHandler(&Record, 0);
    m_executer->Start();
}

void tst_ExportRun::cleanupTestCase()
{
    m_executer.reset();
    m_peers.stop();
    Database::QActiveLogDatabase::ReleaseInstance();
    CAppServices::ReleaseInstance();
}

void tst_ExportRun::init()
{
    for (const QString &name : QDir(m_clipDir).entryList(QDir::Files))
        QFile::remove(QDir(m_clipDir).filePath(name));
    if (m_peers.haveRtsp && !m_peers.rtsp.running())
        m_peers.haveRtsp = m_peers.startReplay();
}

QStringList tst_ExportRun::clipFiles() const
{
    return QDir(m_clipDir).entryList(QDir::Files, QDir::Name);
}

// A fresh replay server on the premade clip, for the tests after one that silenced it.
void tst_ExportRun::releaseHeldServer(qint64 server, const _EXPORTTASK &job)
{
    ::kill(pid_t(server), SIGCONT);
    if (m_executer->GetRunningCount() != 0)
        m_executer->StopTask(job.ullTaskID);
    restartRtsp();
}

QString tst_ExportRun::storySince(const _EXPORTTASK &job, int served)
{
    QStringList messages;
    for (const unsigned int message : MessagesOf(job.ullTaskID))
        messages << QString::number(message);
    return QStringLiteral("task messages [%1]; server since the task: %2")
        .arg(messages.join(QLatin1Char(' ')),
             m_peers.rtsp.linesSince(served, QString()).join(QLatin1String(" | ")).right(1500));
}

bool tst_ExportRun::restartRtsp()
{
    // On its port: the camera's record names it.
    const int port = m_peers.rtsp.port();
    m_peers.rtsp.stop();
    m_peers.haveRtsp = m_peers.rtsp.start({QStringLiteral("--replay"), QStringLiteral("--replay-clip"), m_recording},
                                          &m_peers.rtspError, QStringLiteral("127.0.0.1"), port);
    return m_peers.haveRtsp;
}

// The task the export dialog makes for the camera, from 12:20:00 to `end`, MP4 per channel.
_EXPORTTASK tst_ExportRun::task(const QDateTime &end, const std::vector<QString> &devices)
{
    _EXPORTTASK task;
    task.ullTaskID = _EXPORTTASK::ullNextTaskID++;
    task.strDeviceID = m_camera->GetGuid();
    task.nDeviceType = m_camera->GetDeviceType();
    task.vecExportDevices = devices;
    task.nExportFormat = 4;
    task.dtStart = utc(12, 20, 0);
    task.dtEnd = end;
    task.nOverlappedID = -1;
    task.strFilePath = QDir(m_clipDir).filePath(QStringLiteral("clip[CH]"));
    for (int n = 0; n < int(devices.size()); ++n) {
        task.listFileNames << QDir(m_clipDir).filePath(QStringLiteral("clip[%1].mp4").arg(n + 1));
        task.listChannels.push_back(n);
    }
    task.bIncludeViewer = true;
    task.nStreamMask = 1;
    task.ullProgressMax = 100;
    task.ullTotalSec = (unsigned long long)task.dtStart.secsTo(end);
    return task;
}

void tst_ExportRun::mp4ExportEndsWithItsClip()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    const _EXPORTTASK job = task(utc(12, 21, 0), {m_camera->GetGuid()});
    m_executer->AddTask(job);
    QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_ENDED), 120000);
    QTest::qWait(200);
    const QList<unsigned int> messages = MessagesOf(job.ullTaskID);
    QCOMPARE(messages.first(), unsigned(EXPORT_MSG_TASK_ADDED));
    QCOMPARE(messages.at(1), unsigned(EXPORT_MSG_TASK_STARTED));
    QCOMPARE(messages.last(), unsigned(EXPORT_MSG_TASK_ENDED));
    QCOMPARE(messages.count(EXPORT_MSG_TASK_ENDED), 1);
    QVERIFY(messages.contains(EXPORT_MSG_TASK_PROGRESS));
    QVERIFY(messages.contains(EXPORT_MSG_TASK_SIZE));
    QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_SUCCESS);
    QCOMPARE(m_executer->GetTaskProgress(job.ullTaskID), 100ULL);
    m_executer->TaskEndProc(job.ullTaskID);
    QVERIFY(!m_executer->FindTaskBy(job.ullTaskID).pManage);

    QCOMPARE(clipFiles(), QStringList {QStringLiteral("clip[1].mp4")});
    const QString clip = QDir(m_clipDir).filePath(QStringLiteral("clip[1].mp4"));
    int code = 0;
    const QString probe
        = RunTool(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                   QStringLiteral("json"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_name,duration,nb_read_frames"), clip},
                  &code);
    QCOMPARE(code, 0);
    const QJsonArray streams
        = QJsonDocument::fromJson(probe.toUtf8()).object().value(QStringLiteral("streams")).toArray();
    QVERIFY(!streams.isEmpty());
    const QJsonObject video = streams.at(0).toObject();
    QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
    // Sixty seconds within one GOP (a second, 25 frames).
    const double duration = video.value(QStringLiteral("duration")).toString().toDouble();
    QVERIFY2(qAbs(duration - 60.0) <= 1.0, qPrintable(probe));
    const int frames = video.value(QStringLiteral("nb_read_frames")).toString().toInt();
    QVERIFY2(qAbs(frames - 1500) <= 25, qPrintable(probe));
    QString errors;
    QVERIFY2(DecodesCleanly(clip, &errors), qPrintable(errors));
}

void tst_ExportRun::serverSuspendedMidwayFailsWithoutAClip()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    const _EXPORTTASK job = task(utc(12, 29, 0), {m_camera->GetGuid()});
    const qint64 server = m_peers.rtsp.processId();
    const int served = m_peers.rtsp.mark();
    m_executer->AddTask(job);
    // However the test ends, from here on: the server runs again on a fresh start and no task
    // holds the executer's one running slot for the tests after this one.
    const auto restore = qScopeGuard([&] { releaseHeldServer(server, job); });
    QTRY_VERIFY2_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_PROGRESS),
                              qPrintable(storySince(job, served)), 60000);
    QVERIFY(m_peers.rtsp.suspend());
    QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_ENDED), 60000);
    QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_FAILED);
    m_executer->TaskEndProc(job.ullTaskID);
    QVERIFY(m_peers.rtsp.resume());
    QCOMPARE(clipFiles(), QStringList());
    QCOMPARE(m_executer->GetRunningCount(), 0);
}

void tst_ExportRun::silentServerEndsTheExportWithAnError_data()
{
    QTest::addColumn<bool>("operatorStops");
    // The server process stops (a hung recorder): it neither sends nor reads, nor closes anything.
    QTest::newRow("export runs on") << false;
    // The operator stops the export the silent server holds: the stop must not wait for it.
    QTest::newRow("stopped by the operator") << true;
}

void tst_ExportRun::silentServerEndsTheExportWithAnError()
{
    // An export whose server went silent mid-range used to run for ever: the export connection
    // had no read time-out, and nothing ended the task or freed the one running slot.
    QFETCH(bool, operatorStops);
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    const _EXPORTTASK job = task(utc(12, 29, 0), {m_camera->GetGuid()});
    const qint64 server = m_peers.rtsp.processId();
    const int served = m_peers.rtsp.mark();
    m_executer->AddTask(job);
    // However the test ends, from here on: the server runs again on a fresh start and no task
    // holds the executer's one running slot for the tests after this one.
    const auto restore = qScopeGuard([&] { releaseHeldServer(server, job); });
    QTRY_VERIFY2_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_PROGRESS),
                              qPrintable(storySince(job, served)), 60000);

    // The GUI thread's beat: the longest gap between two turns of its event loop.
    QElapsedTimer sinceBeat;
    qint64 longestGap = 0;
    QTimer beat;
    beat.setInterval(20);
    connect(&beat, &QTimer::timeout, this, [&] { longestGap = qMax(longestGap, sinceBeat.restart()); });
    sinceBeat.start();
    beat.start();

    QCOMPARE(::kill(pid_t(server), SIGSTOP), 0);
    QElapsedTimer silent;
    silent.start();
    if (operatorStops) {
        QTest::qWait(500);
        m_executer->StopTask(job.ullTaskID);
        QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_STOPPED);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_ENDED), 60000);
        QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_FAILED);
        m_executer->TaskEndProc(job.ullTaskID);
    }
    QVERIFY(!m_executer->FindTaskBy(job.ullTaskID).pManage);
    QTRY_COMPARE_WITH_TIMEOUT(m_executer->GetRunningCount(), 0, 10000);
    // A turn of the loop after the end, then the beat is read: the GUI thread never stood still
    // for the silent server, not even while the task's session went.
    QTest::qWait(100);
    beat.stop();
    QVERIFY2(longestGap < 5000, qPrintable(QStringLiteral("the GUI thread stood still for %1 ms").arg(longestGap)));
    qInfo() << "ended" << silent.elapsed() << "ms after the server went silent; longest GUI gap" << longestGap << "ms";

    // What the export left is readable: an interrupted clip does not stay behind half written.
    for (const QString &name : clipFiles()) {
        QString errors;
        QVERIFY2(DecodesCleanly(QDir(m_clipDir).filePath(name), &errors), qPrintable(name + QLatin1Char(' ') + errors));
    }
}

void tst_ExportRun::refusedChannelFailsTheTask()
{
    // The second channel's stream is never opened: the export used to end Success with one
    // channel's clip.
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    const _EXPORTTASK job
        = task(utc(12, 20, 10), {m_camera->GetGuid(), QStringLiteral("{00000000-0000-0000-0000-0000000000ff}")});
    m_executer->AddTask(job);
    QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_ENDED), 120000);
    QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_FAILED);
    m_executer->TaskEndProc(job.ullTaskID);
    QVERIFY(!clipFiles().contains(QStringLiteral("clip[2].mp4")));
}

void tst_ExportRun::refusedConnectionFailsTheTask()
{
    // The recorder's RTSP port refuses the export's connection: the task used to stay started for
    // ever, holding the executer's one running slot, as the connection never came up to be lost.
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    m_peers.rtsp.stop();
    const _EXPORTTASK job = task(utc(12, 29, 0), {m_camera->GetGuid()});
    m_executer->AddTask(job);
    QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_ENDED), 60000);
    QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_FAILED);
    m_executer->TaskEndProc(job.ullTaskID);
    QCOMPARE(clipFiles(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(m_executer->GetRunningCount(), 0, 10000);
}

QTEST_GUILESS_MAIN(tst_ExportRun)
#include "tst_exportrun.moc"

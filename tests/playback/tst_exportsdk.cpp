// Exports through the executor from the emulated two-channel SDK recorder
// (tests/peers/doroze_device.py): one MP4 per channel, the own clip format read back byte by byte
// by clip_validator.py, and the tasks the recorder or a refused channel breaks off.
#include "ExportExecuter.h"

#include "ClipTestSupport.h"
#include "Export/NVRExport.h"

#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"
#include "Session/AppServices.h"

#include "ActivityLogFile.h"
#include "DevicePeer.h"
#include "RecordedHub.h"
#include "SdkHub.h"
#include "TestRequire.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Held for every touch of g_messages, so a test can poll the list while the executer is still
// reporting through Record.
QMutex g_lock;
// Message and task id in order of arrival. The list is not cleared between tests; the task id
// alone keeps one export's messages apart from another's.
QVector<QPair<unsigned int, unsigned long long>> g_messages; // guarded by g_lock

// The handler that initTestCase registers with the executer. The third value is dropped, since the
// tests look only at which messages came and in what order.
void Record(unsigned int message, unsigned long long task, unsigned long long)
{
    QMutexLocker lock(&g_lock);
    g_messages.append({message, task});
}

// Copies the ids of one task out under the lock, in order of arrival, so the caller can go through
// them while more are appended. The list is empty as long as nothing came for the task, so wait
// for a message before calling first() or last() on it.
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

const QByteArray kPlayer("player program!!"); // 16 bytes, copied unchanged to the clip's start

} // namespace

class tst_ExportSdk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void twoChannelsEachEndWithTheirClip();
    void ownClipReadsBackByteByByte();
    void brokenOffTaskFailsWithoutAClip_data();
    void brokenOffTaskFailsWithoutAClip();

private:
    // `more` goes behind the fixed arguments of the emulated recorder. Wrap the call in QVERIFY:
    // when the recorder does not start, m_recorder and m_second stay null, and task() reads
    // m_recorder.
    bool startDevice(const QStringList &more);
    // Needs a successful startDevice() first, as the task carries the recorder's id and type.
    // `devices` are hub ids, one per channel in channel order.
    _EXPORTTASK task(const QDateTime &end, const QStringList &devices, int format);
    QStringList clipFiles() const;
    // A failed check inside returns from this function only. The test is marked as failed, but its
    // loop goes on to the next clip.
    void checkMp4(const QString &clip, double seconds);

    QTemporaryDir m_dir;
    QString m_clip;
    QString m_clipDir;
    QString m_playerPath;
    // The executer gets this as a bare pointer. The hub is declared before m_executer and so
    // destroyed after it; keep that order.
    QScopedPointer<CSdkHub> m_hub;
    QScopedPointer<DevicePeer> m_device;
    // Null outside a running test; cleanup() relies on that to know whether there is something to
    // take out of the hub.
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_second;
    QScopedPointer<CExportExecuter> m_executer;
};

void tst_ExportSdk::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (const QString missing
        = TestRequire::missingTool({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe"), QStringLiteral("python3")});
        !missing.isEmpty())
        RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
    // The recorder's stream: no B-frames, 30 frames a second, a key frame every second.
    m_clip = m_dir.filePath(QStringLiteral("clip.h264"));
    // Two seconds at 30 frames make 60 frames, with key frames at 0 and 30. The bitstream filter
    // puts an access unit delimiter before each picture, so the raw stream shows where one picture
    // ends and the next begins.
    int code = 0;
    QString errors;
    RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-f",   "lavfi",   "-i",      "testsrc=size=320x240:rate=30",
                                       "-t", "2",     "-c:v", "libx264", "-preset", "ultrafast",
                                       "-g", "30",    "-bf",  "0",       "-bsf:v",  "h264_metadata=aud=insert",
                                       "-f", "h264",  m_clip},
            &code, &errors);
    QVERIFY2(code == 0, qPrintable(errors));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("clips")));
    m_clipDir = m_dir.filePath(QStringLiteral("clips"));
    m_hub.reset(new CSdkHub(m_dir.filePath(QStringLiteral("catalogue"))));
    QVERIFY(OpenActivityLog(m_dir.filePath(QStringLiteral("activeLog.db3"))));
    // The player is taken only from the program's folder, under its configured name.
    const QString playerName = QStringLiteral("tst_exportsdk_player.bin");
    m_playerPath = QDir(QCoreApplication::applicationDirPath()).filePath(playerName);
    // This folder is not the temporary one, so a player left by a broken-off run can still be
    // there. Truncate makes sure the file holds just the 16 bytes that ownClipReadsBackByteByByte
    // compares.
    QFile player(m_playerPath);
    QVERIFY(player.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(player.write(kPlayer), qint64(kPlayer.size()));
    player.close();
    QVERIFY(CNVRExport::SetDefaultPlayerName(playerName));
    // The hub and the handler are set before Start, so no task runs without them and the first
    // message of a task is already recorded.
    m_executer.reset(new CExportExecuter);
    m_executer->SetGlobalConfig(m_hub.data());
    m_executer->RegisterHandler(&Record, 0);
    m_executer->Start();
}

void tst_ExportSdk::cleanupTestCase()
{
    // The executer goes first, while the hub, the recorder, the player file and the log database
    // it may still use are there.
    m_executer.reset();
    m_device.reset();
    // The player lies beside the test program, where the removal of m_dir does not reach it.
    QFile::remove(m_playerPath);
    Database::QActiveLogDatabase::ReleaseInstance();
    CAppServices::ReleaseInstance();
}

void tst_ExportSdk::init()
{
    // All tests write to the same folder and compare its whole listing, so a clip left by the test
    // before would fail the next one.
    for (const QString &name : QDir(m_clipDir).entryList(QDir::Files))
        QFile::remove(QDir(m_clipDir).filePath(name));
}

void tst_ExportSdk::cleanup()
{
    // Runs after failed tests too, also when startDevice() gave up early; hence the null checks
    // before the devices leave the hub.
    m_device.reset();
    if (m_recorder)
        m_hub->DeleteDevice(m_recorder, false);
    if (m_second)
        m_hub->DeleteDevice(m_second, false);
    m_recorder.reset();
    m_second.reset();
}

// The recorder with two cameras, and its two channels as the hub holds them.
bool tst_ExportSdk::startDevice(const QStringList &more)
{
    m_device.reset(new DevicePeer);
    QString error;
    if (!m_device->start(QStringList {QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"),
                                      QStringLiteral("2"), QStringLiteral("--clip"), m_clip,
                                      QStringLiteral("--recording"),
                                      QStringLiteral("%1,%2").arg(kRecordStart).arg(kRecordEnd),
                                      QStringLiteral("--backup-sizes"), QStringLiteral("3,4")}
                             + more,
                         &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    const int port = m_device->port();
    // Both entries lead to the same emulated recorder on one port: the first stands for the
    // recorder with channel 0, the second is its camera with channel 1.
    m_recorder = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR, kSdkModel, QStringLiteral("recorder one"), 0, port, port);
    m_recorder->SetDeviceMaxChannel(2);
    m_second = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR_CAM, kSdkModel, QStringLiteral("recorder two"), 1, port, port);
    // The second channel is added only once the recorder itself is in the hub.
    return m_hub->CreateDevice(m_recorder, false, false) && m_hub->CreateDevice(m_second, false, false);
}

_EXPORTTASK tst_ExportSdk::task(const QDateTime &end, const QStringList &devices, int format)
{
    _EXPORTTASK task;
    // A fresh id per task, from the counter the type shares. MessagesOf() depends on no two tasks
    // having the same one.
    task.ullTaskID = _EXPORTTASK::ullNextTaskID++;
    task.strDeviceID = m_recorder->GetGuid();
    task.nDeviceType = m_recorder->GetDeviceType();
    task.nExportFormat = format;
    task.dtStart = RecordedAt(10, 10);
    task.dtEnd = end;
    task.nOverlappedID = -1;
    // The position in `devices` is the channel number, so two ids give the channels 0 and 1.
    for (int n = 0; n < devices.size(); ++n) {
        task.vecExportDevices.push_back(devices.at(n));
        task.listChannels.push_back(n);
    }
    // Format 1 puts all channels into one file with a password and the player in front. Otherwise
    // there is one MP4 per channel: the path keeps [CH] as it is, while the listed names count
    // from 1, so channel 0 belongs to clip[1].mp4.
    if (format == 1) {
        task.strFilePath = QDir(m_clipDir).filePath(QStringLiteral("clip.exe"));
        task.listFileNames << task.strFilePath;
        task.strPassword = QStringLiteral("abc");
    } else {
        task.strFilePath = QDir(m_clipDir).filePath(QStringLiteral("clip[CH]"));
        for (int n = 0; n < devices.size(); ++n)
            task.listFileNames << QDir(m_clipDir).filePath(QStringLiteral("clip[%1].mp4").arg(n + 1));
    }
    task.bIncludeViewer = format == 1;
    task.nStreamMask = 1;
    task.ullProgressMax = 100;
    // From 10:10 to 10:11 this is 60. `end` must not lie before the start, as a negative
    // difference would turn into a huge unsigned number.
    task.ullTotalSec = (unsigned long long)task.dtStart.secsTo(end);
    return task;
}

QStringList tst_ExportSdk::clipFiles() const
{
    // Sorted by name, so that the result can be compared with a fixed list.
    return QDir(m_clipDir).entryList(QDir::Files, QDir::Name);
}

void tst_ExportSdk::checkMp4(const QString &clip, double seconds)
{
    int code = 0;
    // With -count_frames ffprobe reads the whole stream and counts the frames it really gets,
    // instead of trusting a number in the file's header.
    const QString probe
        = RunTool(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                   QStringLiteral("json"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_name,duration,nb_read_frames"), clip},
                  &code);
    QCOMPARE(code, 0);
    const QJsonArray streams
        = QJsonDocument::fromJson(probe.toUtf8()).object().value(QStringLiteral("streams")).toArray();
    QVERIFY2(!streams.isEmpty(), qPrintable(probe));
    const QJsonObject video = streams.at(0).toObject();
    QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
    // Within one GOP (a second, 30 frames) of the window.
    const double duration = video.value(QStringLiteral("duration")).toString().toDouble();
    // For a window of 60 seconds anything from 59 to 61 passes. A missing duration reads as 0 and
    // fails.
    QVERIFY2(qAbs(duration - seconds) <= 1.0, qPrintable(probe));
    // ffprobe writes this number and the duration as JSON strings, so they go through toString();
    // toInt() on the value itself would give 0. For 60 seconds 1800 frames are expected, and 1770
    // to 1830 pass.
    const int frames = video.value(QStringLiteral("nb_read_frames")).toString().toInt();
    QVERIFY2(qAbs(frames - int(seconds * 30)) <= 30, qPrintable(probe));
    QString errors;
    QVERIFY2(DecodesCleanly(clip, &errors), qPrintable(errors));
}

void tst_ExportSdk::twoChannelsEachEndWithTheirClip()
{
    QVERIFY(startDevice({}));
    const _EXPORTTASK job = task(RecordedAt(10, 11), {m_recorder->GetGuid(), m_second->GetGuid()}, 4);
    m_executer->AddTask(job);
    // The messages are polled until the end is reported; only then are the order and the files
    // looked at.
    QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_ENDED), 120000);
    // Nothing comes after the end; what came before is in order.
    const QList<unsigned int> messages = MessagesOf(job.ullTaskID);
    QCOMPARE(messages.first(), unsigned(EXPORT_MSG_TASK_ADDED));
    QCOMPARE(messages.at(1), unsigned(EXPORT_MSG_TASK_STARTED));
    QCOMPARE(messages.last(), unsigned(EXPORT_MSG_TASK_ENDED));
    QCOMPARE(messages.count(EXPORT_MSG_TASK_ENDED), 1);
    // Progress and size may come any number of times between start and end, so only their presence
    // is checked.
    QVERIFY(messages.contains(EXPORT_MSG_TASK_PROGRESS));
    QVERIFY(messages.contains(EXPORT_MSG_TASK_SIZE));
    // Result and progress are read before TaskEndProc, the folder after it; the other tests keep
    // the same order.
    QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_SUCCESS);
    QCOMPARE(m_executer->GetTaskProgress(job.ullTaskID), 100ULL);
    m_executer->TaskEndProc(job.ullTaskID);
    // The whole listing is compared, so a leftover working file would fail here as well as a
    // missing clip.
    QCOMPARE(clipFiles(), (QStringList {QStringLiteral("clip[1].mp4"), QStringLiteral("clip[2].mp4")}));
    for (const QString &name : clipFiles())
        checkMp4(QDir(m_clipDir).filePath(name), 60.0);
}

void tst_ExportSdk::ownClipReadsBackByteByByte()
{
    QVERIFY(startDevice({}));
    // A longer old file at the path is cut to the new clip.
    const QString path = QDir(m_clipDir).filePath(QStringLiteral("clip.exe"));
    {
        // The inner block closes the file before the export starts, so all 8 MiB (8,388,608 bytes)
        // are written by then. The size check after the export shows that none of the old tail is
        // left.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QVERIFY(old.write(QByteArray(8 << 20, 'o')) == (8 << 20));
    }
    const _EXPORTTASK job = task(RecordedAt(10, 10, 20), {m_recorder->GetGuid(), m_second->GetGuid()}, 1);
    m_executer->AddTask(job);
    QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_ENDED), 120000);
    QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_SUCCESS);
    m_executer->TaskEndProc(job.ullTaskID);
    QCOMPARE(clipFiles(), QStringList {QStringLiteral("clip.exe")});
    QVERIFY(QFileInfo(path).size() < (8 << 20));

    QProcess validator;
    // The validator needs the player's size to find where the clip's own data starts, and the
    // task's password to read it. It prints the layout as JSON and reports a bad clip by its exit
    // code.
    validator.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(TEST_SOURCE_DIR "/clip_validator.py"), path, QStringLiteral("--player-size"),
                     QString::number(kPlayer.size()), QStringLiteral("--password"), QStringLiteral("abc")});
    QVERIFY(validator.waitForFinished(60000));
    const QByteArray out = validator.readAllStandardOutput();
    QVERIFY2(validator.exitCode() == 0, (out + validator.readAllStandardError()).constData());
    const QJsonObject layout = QJsonDocument::fromJson(out).object();
    QFile clip(path);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    QCOMPARE(clip.read(kPlayer.size()), kPlayer);
    // Both channels' frames of the twenty seconds, in the clip's blocks: none left in the queue.
    QCOMPARE(layout.value(QStringLiteral("channels")).toInt(), 2);
    const QJsonArray frames = layout.value(QStringLiteral("frames")).toArray();
    int perChannel[2] = {0, 0};
    for (const QJsonValue &frame : frames) {
        // The first element of each frame entry is its channel. It is checked before it serves as
        // an index, since perChannel has just two places.
        const int channel = frame.toArray().at(0).toInt();
        QVERIFY2(channel == 0 || channel == 1, qPrintable(QString::number(channel)));
        ++perChannel[channel];
    }
    // Twenty seconds at 30 frames are 600 per channel; 570 to 630 pass, which is one key frame
    // interval either way.
    for (const int count : perChannel)
        QVERIFY2(qAbs(count - 600) <= 30, qPrintable(QStringLiteral("%1 %2").arg(perChannel[0]).arg(perChannel[1])));
    QVERIFY(layout.value(QStringLiteral("blocks")).toInt() >= 19);
}

void tst_ExportSdk::brokenOffTaskFailsWithoutAClip_data()
{
    // The flag picks the failure: the recorder stops during the export, or it runs on and one of
    // the two channels cannot be opened.
    QTest::addColumn<bool>("recorderGone");
    QTest::addColumn<int>("format");
    QTest::newRow("recorder gone midway, mp4") << true << 4;
    QTest::newRow("recorder gone midway, own clip") << true << 1;
    QTest::newRow("refused channel, mp4") << false << 4;
}

void tst_ExportSdk::brokenOffTaskFailsWithoutAClip()
{
    QFETCH(bool, recorderGone);
    QFETCH(int, format);
    QVERIFY(startDevice({QStringLiteral("--backup-pace"), QStringLiteral("0.01")}));
    // A channel the recorder's session cannot open: the export of the other alone is no success.
    const QString other = recorderGone ? m_second->GetGuid() : QStringLiteral("{00000000-0000-0000-0000-0000000000ff}");
    // Ten minutes of recording leave time to stop the recorder midway. The refused channel needs
    // no such time, so ten seconds do.
    const _EXPORTTASK job
        = task(recorderGone ? RecordedAt(10, 20) : RecordedAt(10, 10, 10), {m_recorder->GetGuid(), other}, format);
    m_executer->AddTask(job);
    // Waiting for progress makes sure that the recorder goes away from an export under way and not
    // from one that has yet to begin.
    if (recorderGone) {
        QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_PROGRESS), 60000);
        m_device->stop();
    }
    // The task has to end by itself after the loss, and as failed; nobody cancels it here.
    QTRY_VERIFY_WITH_TIMEOUT(MessagesOf(job.ullTaskID).contains(EXPORT_MSG_TASK_ENDED), 120000);
    QCOMPARE(MessagesOf(job.ullTaskID).last(), unsigned(EXPORT_MSG_TASK_ENDED));
    QCOMPARE(m_executer->GetTaskResult(job.ullTaskID), TASK_RESULT_FAILED);
    m_executer->TaskEndProc(job.ullTaskID);
    QCOMPARE(m_executer->GetRunningCount(), 0);
    for (const QString &name : clipFiles())
        QVERIFY2(!name.endsWith(QLatin1String(".part")), qPrintable(name));
    // With the recorder gone no file may stay, and the folder gets up to 30 seconds to become
    // empty. With a refused channel only that channel's clip must be missing; whether clip[1].mp4
    // stays is left open.
    if (recorderGone)
        QTRY_VERIFY2_WITH_TIMEOUT(clipFiles().isEmpty(), qPrintable(clipFiles().join(QLatin1Char(' '))), 30000);
    else
        QVERIFY(!clipFiles().contains(QStringLiteral("clip[2].mp4")));
}

// A QCoreApplication is enough: it gives the program's folder for the player and the event loop
// that the QTRY macros keep running.
QTEST_GUILESS_MAIN(tst_ExportSdk)
#include "tst_exportsdk.moc"

// Export from an SDK recorder end to end: a session for a stored recorder whose catalogue model
// names the SDK-device plug-in, the session's export into an MP4 clip and a real activity log,
// against the protocol device tests/peers/doroze_device.py. The clip is checked with ffprobe and
// decoded with ffmpeg; an export the device breaks off, or the caller cancels, leaves no clip.
#include "ClipTestSupport.h"
#include "XDIManage.h"

#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceInfo.h"
#include "Session/AppServices.h"

#include "ActivityLogFile.h"
#include "DevicePeer.h"
#include "RecordedHub.h"
#include "SdkHub.h"
#include "TestRequire.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// Gathers what the session reports through its message handler. The mutex guards ids and
// lastProgress is atomic, so the test can poll both while the handler is still adding to them.
struct ExportMessages
{
    QMutex mutex;
    QList<unsigned> ids;
    // Stays -1 until the first message 6, and then holds the latest value reported, not the
    // highest.
    std::atomic<int> lastProgress {-1};

    // Static, so that it can be registered as a plain function. The object comes back through the
    // user value, which connectExport fills with its address, so the ExportMessages must outlive
    // the registration.
    static void OnMessage(unsigned int id, unsigned long long, unsigned long long second, unsigned long long user)
    {
        auto *self = reinterpret_cast<ExportMessages *>(quintptr(user));
        QMutexLocker locker(&self->mutex);
        // Ids are kept in order of arrival, repeats included; has() tells only whether one came at
        // least once.
        self->ids << id;
        if (id == 6)
            self->lastProgress = int(second);
    }
    bool has(unsigned id)
    {
        QMutexLocker locker(&mutex);
        return ids.contains(id);
    }
};

// True for a message the device received whose first word is the given code. JSON numbers are
// doubles, which hold any 32-bit value exactly, so the cast back loses nothing. A record without
// words yields 0 here, not an error.
bool isRequest(const QJsonObject &record, uint32_t code)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
        && uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble()) == code;
}

} // namespace

// The tests share one hub, one source clip and one activity log, while each starts its own device,
// recorder entry and session.
class tst_SdkExportSession : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. If a check here fails, Qt Test runs none of them, so they can
    // rely on the clip, the folders, the hub and the log.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (const QString missing = TestRequire::missingTool(
                {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe"), QStringLiteral("sqlite3")});
            !missing.isEmpty())
            RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
        // A recorder's stream: no B-frames, a key frame every second.
        m_clip = m_dir.filePath(QStringLiteral("clip.h264"));
        // Two seconds at 30 frames a second give 60 frames, with key frames at most 30 apart.
        // Without B-frames the decoding order is also the display order.
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"), QStringLiteral("testsrc=size=640x360:rate=30"), QStringLiteral("-t"),
                      QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"),
                      QStringLiteral("30"), QStringLiteral("-bf"), QStringLiteral("0"), QStringLiteral("-bsf:v"),
                      QStringLiteral("h264_metadata=aud=insert"), QStringLiteral("-f"), QStringLiteral("h264"),
                      m_clip});
        QVERIFY(ffmpeg.waitForFinished(60000));
        // An encoder that fails still counts as finished, so the exit code needs its own check.
        QCOMPARE(ffmpeg.exitCode(), 0);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("clips")));
        m_clipDir = m_dir.filePath(QStringLiteral("clips"));
        m_hub.reset(new CSdkHub(m_dir.filePath(QStringLiteral("catalogue"))));
        m_logFile = m_dir.filePath(QStringLiteral("activeLog.db3"));
        QVERIFY(OpenActivityLog(m_logFile));
    }

    // The hub is a member and still exists here; it goes only with the test object, after these
    // two instances.
    void cleanupTestCase()
    {
        Database::QActiveLogDatabase::ReleaseInstance();
        CAppServices::ReleaseInstance();
    }

    // Runs before each test. The tests count the files in the clip folder, so a clip left by an
    // earlier one would spoil the result.
    void init()
    {
        for (const QString &name : QDir(m_clipDir).entryList(QDir::Files))
            QFile::remove(QDir(m_clipDir).filePath(name));
    }

    // A minute of channel 0 as MP4: H.264 of that length that decodes clean, and the success in
    // the activity log.
    void exportWritesTheWindowAsAClip()
    {
        DevicePeer device;
        QVERIFY(startDevice(device, {}));
        const TySpDeviceInfo recorder = addRecorder(device.port());
        // The log is not emptied between tests, so each test compares with the count taken before
        // its own export.
        const int successes = deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS);
        // Declared before the session and so destroyed after it: the session's handler holds this
        // object's bare address.
        ExportMessages messages;
        CXDIManage session(7, PX_DEVICE_VAROD_SDK_NVR, recorder->GetGuid(), kSdkModel, m_hub.data(), false);
        QVERIFY(connectExport(session, recorder, &messages));
        session.SetExportFilePath(QDir(m_clipDir).filePath(QStringLiteral("clip[CH]")));
        session.SetExportFormat(4);
        std::list<int> channels {0};
        // The fifth argument follows the length of the window in seconds: 60 for this one minute,
        // 600 for the ten minutes of the other tests.
        QVERIFY(session.Export(RecordedAt(10, 10), RecordedAt(10, 11), false, false, 60, -1, false, &channels));
        QTRY_VERIFY_WITH_TIMEOUT(messages.has(3), 90000);
        QVERIFY(!messages.has(4));
        // Polled rather than compared at once, so it does not matter whether the last progress
        // arrives before or after message 3.
        QTRY_COMPARE_WITH_TIMEOUT(messages.lastProgress.load(), 100, 10000);
        session.DisconnectExportSession();
        // The device's end of the backup brought the one stop (the emulator logs it a moment later).
        const auto stops = [&device] {
            // The hex text spends two characters on a byte, so 408 characters mean a payload of
            // 204 bytes. Requests 0x4001 of another length are not counted.
            return device
                .select([](const QJsonObject &r) {
                    return isRequest(r, 0x4001) && r.value(QStringLiteral("payload_hex")).toString().size() == 2 * 204;
                })
                .size();
        };
        QTRY_COMPARE_WITH_TIMEOUT(stops(), 1, 10000);

        const QStringList files = QDir(m_clipDir).entryList(QDir::Files);
        // Exactly one file also rules out a part file left beside the clip; the next check rules
        // out that the one file is itself a part file.
        QCOMPARE(files.size(), 1);
        QVERIFY(!files.first().endsWith(QLatin1String(".part")));
        const QString clip = QDir(m_clipDir).filePath(files.first());
        int code = 0;
        const QString probe = RunTool(QStringLiteral("ffprobe"),
                                      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                                       QStringLiteral("json"), QStringLiteral("-show_entries"),
                                       QStringLiteral("stream=codec_name,duration"), clip},
                                      &code);
        QCOMPARE(code, 0);
        const QJsonArray streams
            = QJsonDocument::fromJson(probe.toUtf8()).object().value(QStringLiteral("streams")).toArray();
        QVERIFY2(!streams.isEmpty(), qPrintable(probe));
        QCOMPARE(streams.at(0).toObject().value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
        // ffprobe writes the duration as a JSON string. A missing one becomes 0, which is 60 away
        // from the expected length and fails the check below.
        const double duration = streams.at(0).toObject().value(QStringLiteral("duration")).toString().toDouble();
        // One GOP of the recording is 30 frames, one second.
        QVERIFY2(qAbs(duration - 60.0) <= 1.0, qPrintable(probe));
        QString errors;
        QVERIFY2(DecodesCleanly(clip, &errors), qPrintable(errors));
        QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS), successes + 1);
    }

    // The device gone midway: the session is told (message 2 of the plug-in), no clip, no part
    // file, the failure in the log.
    void deviceGoneMidwayLeavesNoClip()
    {
        DevicePeer device;
        QVERIFY(startDevice(device, {QStringLiteral("--backup-pace"), QStringLiteral("0.01")}));
        const TySpDeviceInfo recorder = addRecorder(device.port());
        const int failures = deviceLogRows(DEVICE_LOG_EXPORT_FAILED);
        const int successes = deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS);
        ExportMessages messages;
        CXDIManage session(8, PX_DEVICE_VAROD_SDK_NVR, recorder->GetGuid(), kSdkModel, m_hub.data(), false);
        QVERIFY(connectExport(session, recorder, &messages));
        session.SetExportFilePath(QDir(m_clipDir).filePath(QStringLiteral("gone[CH]")));
        session.SetExportFormat(4);
        std::list<int> channels {0};
        QVERIFY(session.Export(RecordedAt(10, 10), RecordedAt(10, 20), false, false, 600, -1, false, &channels));
        // Progress of at least 1 shows that the export is under way; the initial -1 and a first
        // report of 0 are not enough. The device must be stopped before the export completes, or
        // message 3 would come instead of 4.
        QTRY_VERIFY_WITH_TIMEOUT(messages.lastProgress.load() >= 1, 60000);
        device.stop();
        QTRY_VERIFY_WITH_TIMEOUT(messages.has(4), 30000);
        QVERIFY(!messages.has(3));
        session.DisconnectExportSession();
        // Read only after the session is disconnected. The listing takes in every regular file, so
        // a part file would fail it too.
        QCOMPARE(QDir(m_clipDir).entryList(QDir::Files), QStringList());
        // Exactly one more row: the disconnect after the failure must not log it a second time.
        QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_FAILED), failures + 1);
        QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS), successes);
    }

    // Cancelled by the caller midway: no clip is reported finished.
    void cancelledExportReportsNoClip()
    {
        DevicePeer device;
        QVERIFY(startDevice(device, {QStringLiteral("--backup-pace"), QStringLiteral("0.01")}));
        const TySpDeviceInfo recorder = addRecorder(device.port());
        const int successes = deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS);
        ExportMessages messages;
        CXDIManage session(9, PX_DEVICE_VAROD_SDK_NVR, recorder->GetGuid(), kSdkModel, m_hub.data(), false);
        QVERIFY(connectExport(session, recorder, &messages));
        session.SetExportFilePath(QDir(m_clipDir).filePath(QStringLiteral("cancel[CH]")));
        session.SetExportFormat(4);
        std::list<int> channels {0};
        QVERIFY(session.Export(RecordedAt(10, 10), RecordedAt(10, 20), false, false, 600, -1, false, &channels));
        QTRY_VERIFY_WITH_TIMEOUT(messages.lastProgress.load() >= 1, 60000);
        // The disconnect is itself the cancel; no other call tells the session to stop.
        session.DisconnectExportSession();
        // Waiting for the device to note the stop puts the checks below after the cancel has taken
        // effect there, not just after the call returned.
        QVERIFY(device.waitFor([](const QJsonObject &r) {
            return r.value(QStringLiteral("event")).toString() == QLatin1String("backup-stopped");
        }));
        QVERIFY(!messages.has(3));
        QCOMPARE(deviceLogRows(DEVICE_LOG_EXPORT_SUCCESS), successes);
    }

private:
    // The options in more follow the common ones. A failed start prints the reason as a warning,
    // since the caller's QVERIFY shows only that it was false.
    bool startDevice(DevicePeer &device, const QStringList &more)
    {
        QString error;
        const bool started = device.start(QStringList {QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"),
                                                       QStringLiteral("2"), QStringLiteral("--clip"), m_clip,
                                                       QStringLiteral("--recording"),
                                                       QStringLiteral("%1,%2").arg(kRecordStart).arg(kRecordEnd),
                                                       QStringLiteral("--backup-sizes"), QStringLiteral("3,4")}
                                              + more,
                                          &error);
        if (!started)
            qWarning("%s", qPrintable(error));
        return started;
    }

    // Needs the port of a device already running, so startDevice comes first. The hub keeps the
    // recorders of earlier tests; each new entry has its own device's port.
    TySpDeviceInfo addRecorder(int port)
    {
        TySpDeviceInfo device
            = RecordedDevice(PX_DEVICE_VAROD_SDK_NVR, kSdkModel, QStringLiteral("sdk recorder"), 0, port, port);
        // Matches the two cameras startDevice gives the device.
        device->SetDeviceMaxChannel(2);
        if (!m_hub->CreateDevice(device, false, false))
            return {};
        return device;
    }

    // The handler is registered before connecting, so that messages sent during the connect are
    // not lost. The result tells of the connect alone.
    bool connectExport(CXDIManage &session, const TySpDeviceInfo &device, ExportMessages *messages)
    {
        session.RegisterHandler(&ExportMessages::OnMessage, reinterpret_cast<quintptr>(messages));
        if (!session.ConnectExportSession(false))
            return false;
        // 10:10 is also where the window of each test's Export begins.
        session.OpenExportStream(device->GetGuid(), RecordedAt(10, 10), 1);
        return true;
    }

    // Waits for pending log writes before reading the file; a row still queued would otherwise be
    // missed and the count come out too low.
    int deviceLogRows(int kind)
    {
        Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(-1);
        return DeviceLogRows(m_logFile, kind, int(Database::QActiveLogDatabase::CATEGORY_DEVICE));
    }

    // Declared first and so destroyed last: the hub is gone before its catalogue folder is
    // removed.
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_clipDir;
    // Sessions get only the bare pointer; they are locals of the tests, so the hub outlives them.
    QScopedPointer<CSdkHub> m_hub;
    QString m_logFile;
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below, or the
// meta-object code would be missing at link time.
QTEST_MAIN(tst_SdkExportSession)
#include "tst_sdkexportsession.moc"

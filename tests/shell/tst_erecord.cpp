// Emergency recording without a camera: the registry over recording sessions bound to the
// skeleton plug-in, the recording stream's period and stall clock fed with frames by the test,
// the start's refusals (limit, free space) and the reactions to a recording's end, read back from
// a real activity-log file with sqlite3.
#include "ActivityLogFile.h"
#include "ClipTestSupport.h"
#include "SessionTestSupport.h"
#include "Sqlite3Query.h"

#include "Container/XDIEventType.h"
#include "Events/DeviceEventManager.h"
#include "Events/MetaInfo.h"
#include "Playback/XDIRecManage.h"
#include "Playback/XDIRecordStream.h"
#include "Shell/ERecordControl.h"
#include "Shell/ERecordManager.h"
#include "Shell/EventPostProcessor.h"

#include "Database/ActiveLogDatabase.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTime>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

std::atomic<qint64> g_nowMs {0};
qint64 FakeNow()
{
    return g_nowMs.load();
}

std::atomic<qint64> g_freeBytes {0};
qint64 FakeFree(const QString &)
{
    return g_freeBytes.load();
}

struct Ending
{
    int code;
    QString key;
    QString text;
};

class CRecordingSink : public IERecordErrorSink
{
public:
    void ERecordError(int code, const QString &key, const QString &text) override
    {
        QMutexLocker locker(&mutex);
        endings.push_back({code, key, text});
    }
    QList<Ending> take()
    {
        QMutexLocker locker(&mutex);
        QList<Ending> all = endings;
        endings.clear();
        return all;
    }
    int count()
    {
        QMutexLocker locker(&mutex);
        return endings.size();
    }
    QMutex mutex;
    QList<Ending> endings;
};

// A frame as a plug-in hands it over, at a camera media time.
struct Frame
{
    explicit Frame(qint64 mediaMs, int channel = 0)
    {
        header.codec = XDI_VIDEO_CODEC_H264;
        header.frameType = XDI_FRAME_I;
        record.dataType = XDI_STREAM_DATA_VIDEO;
        record.channel = channel;
        record.data = payload;
        record.length = sizeof(payload);
        record.header = &header;
        record.mediaSec = mediaMs / 1000;
        record.mediaMsec = mediaMs % 1000;
    }
    uint8_t payload[16] = {0, 0, 0, 1, 0x65, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    _XDIDATAVIDEO header;
    _XDISTREAMDATA record;
};

// The "Emergency Record" action over the real registry and the real start, as the main window
// gives it to the event worker; the tile marks are left out.
class CRegistryActions : public IEventERecordActions
{
public:
    explicit CRegistryActions(IERecordErrorSink *sink)
        : m_sink(sink)
    { }
    bool IsEnableERecord(QString const &guid) override { return GetERecordManager()->IsEnableERecord(guid); }
    qint64 GetRecordRemainTime(int managerId) override
    {
        const QSharedPointer<CXDIRecManage> recording = GetERecordManager()->Find(managerId);
        return recording ? recording->GetRecordRemainTime() : -1;
    }
    void AppendRecordPeriod(int managerId, int minutes) override
    {
        if (const QSharedPointer<CXDIRecManage> recording = GetERecordManager()->Find(managerId))
            recording->AppendRecordPeriod(minutes);
    }
    bool AddERecord(TySpDeviceInfo device, bool notify) override
    {
        const bool started = ERecordControl::AddERecord(device, notify, m_sink, GetXDIManager());
        if (started)
            ++starts;
        return started;
    }
    void SetEnableERecord(QString const &, bool) override { }

    std::atomic<int> starts {0};

private:
    IERecordErrorSink *m_sink;
};

// One "Emergency Record" policy on motion, whose target is the device; nothing is published.
class CPolicyHub : public IEventPolicyHub
{
public:
    explicit CPolicyHub(const TySpDeviceInfo &target)
        : m_policy(new tagEventPolicyStruct)
    {
        m_policy->guid = QStringLiteral("{record-on-motion}");
        m_policy->eventin_type = EVENTIN_MOTION;
        m_policy->eventout_type = EVENTOUT_EMERGENCY_RECORD;
        m_policy->eventout_devices << target;
    }
    QList<TySpEventPolicy> GetApplyEventPolicy(TySpDeviceInfo, eEventInType kind, int) override
    {
        return kind == EVENTIN_MOTION ? QList<TySpEventPolicy> {m_policy} : QList<TySpEventPolicy>();
    }
    VxContainer *GetVxContainer() override { return nullptr; }
    void ReceivedDeviceEvent(_PXDEVICE_EVENT_INFO_T) override { }

private:
    TySpEventPolicy m_policy;
};

QSharedPointer<KRS::_META_INFO_T> Motion(const TySpDeviceInfo &device)
{
    QSharedPointer<KRS::_META_INFO_T> event(new KRS::_META_INFO_T);
    event->nType = XDI_EVENT_MOTION;
    event->strGuid = device->GetGuid();
    event->time.time = 1700000000;
    return event;
}

// The event worker of the races below: `events` motions of `device` post-processed on a thread of
// its own under an "Emergency Record" policy, each followed by the end of the recording it started
// (the stream reports code 3 when its session goes).
class CMotionWorker
{
public:
    CMotionWorker(const TySpDeviceInfo &device, IERecordErrorSink *sink, int events)
        : policies(device)
        , actions(sink)
        , processor(QDeviceEventManager::GetInstance())
    {
        processor.SetHub(&policies);
        processor.SetERecordActions(&actions);
        m_thread = std::thread([this, device, events] {
            for (int i = 0; i < events; ++i) {
                processor.postProcess(device, Motion(device));
                GetERecordManager()->Remove(device->GetGuid());
            }
            done = true;
        });
    }
    ~CMotionWorker() { join(); }

    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    CPolicyHub policies;
    CRegistryActions actions;
    CDeviceEventPostProcessor processor;
    std::atomic_bool done {false};

private:
    std::thread m_thread;
};

} // namespace

class tst_ERecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void addKeepsTheFirstRecording();
    void findByIdTakesTheFirstGuid();
    void removeStopsAndForgets();
    void removingTheLastStreamDisconnects();
    void stallCheckWithoutRecordings();
    void stallAfterThirtySecondsWithoutFrames();
    void firstFrameNamesTheRecording();
    void recorderChannelTagAndPeriodOperations();
    void periodEndReportsCodeSix();
    void appendMovesTheStopPoint();
    void finalizeEmptiesTheRegistry();
    void recordingWritesItsFileInsideTheFolder();
    void unwritableFolderEndsWithCodeOne();
    void harmlessRefusedFrameKeepsRecording();
    void fileThatCannotBeClosedEndsWithCodeOne();

    void limitRefusesWithCodeFour_data();
    void limitRefusesWithCodeFour();
    void freeSpaceBoundary_data();
    void freeSpaceBoundary();
    void missingRecordFolderIsCreatedNotFull();
    void reactionsLogOrShowBoxes_data();
    void reactionsLogOrShowBoxes();

    void policyStartRacesALogout();
    void lastPlaceGoesToOneOfTwoStarts();
    void preferencesStoredWhileAPolicyStarts();

private:
    TySpDeviceInfo camera(PX_DEVICE_TYPE kind = PX_DEVICE_DOROZE_CAMERA, const QString &name = QStringLiteral("Cam 1"));
    QSharedPointer<CXDIRecManage> session(const TySpDeviceInfo &device, int id = 0);
    CXDIRecordStream *open(const QSharedPointer<CXDIRecManage> &rec, const TySpDeviceInfo &device);
    void feed(const QSharedPointer<CXDIRecManage> &rec, CXDIRecordStream *stream, qint64 mediaMs);
    void fill(int count);
    // A live session for the device, as a login makes one.
    void logIn(const TySpDeviceInfo &device);
    int logRows(int kind, const QString &text);

    QTemporaryDir m_dir;
    QTemporaryFile m_media;
    std::unique_ptr<CCatalogueHub> m_hub;
    CRecordingSink m_sink;
    QString m_logFile;
};

void tst_ERecord::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_media.open()); // the skeleton's "device" connects when its address is a file
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 command is not installed");
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    m_hub->m_PreferenceData.record_path = m_dir.filePath(QStringLiteral("records"));
    m_hub->m_PreferenceData.record_period = 5;
    m_logFile = m_dir.filePath(QStringLiteral("activeLogDatabase.db3"));
    QVERIFY(OpenActivityLog(m_logFile));
    GetXDIManager()->SetGlobalConfig(m_hub.get());
    CXDIRecordStream::SetErrorSink(&m_sink);
}

void tst_ERecord::cleanupTestCase()
{
    GetERecordManager()->Finalize();
    GetXDIManager()->DeleteAll();
    CXDIRecordStream::SetErrorSink(nullptr);
    CXDIRecordStream::SetWallClock(nullptr);
    ERecordControl::SetFreeSpaceProbe(nullptr);
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    Database::QActiveLogDatabase::ReleaseInstance();
    QDeviceEventManager::DestroyInstance();
}

void tst_ERecord::init()
{
    GetERecordManager()->Initialize();
    g_nowMs = QDateTime::currentMSecsSinceEpoch();
    CXDIRecordStream::SetWallClock(&FakeNow);
    m_sink.take();
}

void tst_ERecord::cleanup()
{
    GetERecordManager()->Finalize();
    GetXDIManager()->DeleteAll();
    ERecordControl::SetFreeSpaceProbe(nullptr);
}

TySpDeviceInfo tst_ERecord::camera(PX_DEVICE_TYPE kind, const QString &name)
{
    TySpDeviceInfo device = MakeDevice(kind, 100, m_media.fileName());
    device->SetDeviceName(name);
    device->SetConfigTxt(QStringLiteral("model=test\n")); // known: no configuration probe
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

QSharedPointer<CXDIRecManage> tst_ERecord::session(const TySpDeviceInfo &device, int id)
{
    QSharedPointer<CXDIRecManage> rec(
        new CXDIRecManage(id, device->GetDeviceType(), device->GetGuid(), 100, m_hub.get()));
    rec->Connect(device->GetAddress(), 1, 2, device->GetLoginID(), device->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT,
                 true);
    return rec;
}

CXDIRecordStream *tst_ERecord::open(const QSharedPointer<CXDIRecManage> &rec, const TySpDeviceInfo &device)
{
    auto *stream = new CXDIRecordStream(rec.data(), device->GetDeviceChannel(), device->GetGuid(), 50);
    QSharedPointer<CXDILiveStream> held(stream);
    if (!rec->ConnectRelayStream(device->GetGuid(), 7, nullptr, &held))
        return nullptr;
    // The skeleton cannot play the empty file and closes the stream at once, which stops the
    // recording stream (it stays in the session). The test then plays the device itself.
    QDeadlineTimer deadline(10000);
    while (stream->IsStarted() && !deadline.hasExpired())
        QTest::qWait(10);
    if (stream->IsStarted())
        return nullptr;
    stream->Start();
    return stream;
}

// Hands a frame to the stream as the plug-in would and waits until its job has run.
void tst_ERecord::feed(const QSharedPointer<CXDIRecManage> &rec, CXDIRecordStream *stream, qint64 mediaMs)
{
    const qint64 before = stream->GetLastUpdateTime();
    Frame frame(mediaMs, int(stream->GetChannel()));
    g_nowMs += 1;
    stream->OnXDIStream(rec->GetLiveAdapter()->GetHandle(), &frame.record);
    QTRY_VERIFY_WITH_TIMEOUT(stream->GetLastUpdateTime() != before || !stream->IsStarted(), 10000);
}

// Registers `count` recordings of recording sessions that stream nothing.
void tst_ERecord::fill(int count)
{
    for (int i = 0; i < count; ++i) {
        QSharedPointer<CXDIRecManage> rec(
            new CXDIRecManage(100 + i, PX_DEVICE_DOROZE_CAMERA, QGlobalConfig::CreateGUID(), 100, m_hub.get()));
        GetERecordManager()->Add(rec->GetDeviceKey(), rec);
    }
}

void tst_ERecord::logIn(const TySpDeviceInfo &device)
{
    CXDIManage *live = GetXDIManager()->Add(device->GetDeviceType(), device->GetGuid(), 100, false);
    device->SetManagerID(unsigned(live->GetManagerID()));
}

int tst_ERecord::logRows(int kind, const QString &text)
{
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(10000);
    return Sqlite3Query(m_logFile,
                        QStringLiteral("SELECT count(*) FROM tlb_log WHERE category = '2' AND log = %1 AND etc = '%2';")
                            .arg(kind)
                            .arg(QString(text).replace(QLatin1Char('\''), QLatin1String("''"))))
        .toInt();
}

void tst_ERecord::addKeepsTheFirstRecording()
{
    const TySpDeviceInfo device = camera();
    QSharedPointer<CXDIRecManage> first = session(device);
    QSharedPointer<CXDIRecManage> second = session(device);
    QCOMPARE(GetERecordManager()->Add(device->GetGuid(), first), 1);
    QCOMPARE(GetERecordManager()->Add(device->GetGuid(), second), 1);
    QCOMPARE(GetERecordManager()->Find(device->GetGuid()), first);
    QVERIFY(GetERecordManager()->IsEnableERecord(device->GetGuid()));
}

void tst_ERecord::findByIdTakesTheFirstGuid()
{
    const TySpDeviceInfo a = camera();
    const TySpDeviceInfo b = camera();
    QSharedPointer<CXDIRecManage> ra = session(a, 7);
    QSharedPointer<CXDIRecManage> rb = session(b, 7);
    GetERecordManager()->Add(a->GetGuid(), ra);
    GetERecordManager()->Add(b->GetGuid(), rb);
    const QSharedPointer<CXDIRecManage> expected = a->GetGuid() < b->GetGuid() ? ra : rb;
    QCOMPARE(GetERecordManager()->Find(7), expected);
    QVERIFY(GetERecordManager()->Find(8).isNull());
}

void tst_ERecord::removeStopsAndForgets()
{
    const TySpDeviceInfo device = camera();
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    QVERIFY(stream);
    feed(rec, stream, 1700000000000);
    GetERecordManager()->Add(device->GetGuid(), rec);
    QVERIFY(!GetERecordManager()->GetRecordFileName(device->GetGuid()).isEmpty());
    GetERecordManager()->Remove(device->GetGuid());
    QVERIFY(!GetERecordManager()->IsEnableERecord(device->GetGuid()));
    QVERIFY(GetERecordManager()->GetRecordFileName(device->GetGuid()).isEmpty());
    QCOMPARE(rec->GetStreamCount(), 0);
    // Removing what is not registered changes nothing.
    GetERecordManager()->Remove(device->GetGuid());
}

void tst_ERecord::removingTheLastStreamDisconnects()
{
    // A recorder's two channels share one recording session, each under its own GUID.
    TySpDeviceInfo recorder = camera(PX_DEVICE_DOROZE_NVR, QStringLiteral("NVR A"));
    TySpDeviceInfo one = camera(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("One"));
    TySpDeviceInfo two = camera(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("Two"));
    two->SetDeviceChannel(1);
    QSharedPointer<CXDIRecManage> rec = session(recorder);
    QVERIFY(rec->IsConnected());
    QVERIFY(open(rec, one));
    QVERIFY(open(rec, two));
    GetERecordManager()->Add(one->GetGuid(), rec);
    GetERecordManager()->Add(two->GetGuid(), rec);
    QCOMPARE(GetERecordManager()->GetRecordCount(), 2);

    GetERecordManager()->Remove(one->GetGuid());
    QCOMPARE(rec->GetStreamCount(), 1);
    QVERIFY(rec->IsConnected());
    GetERecordManager()->Remove(two->GetGuid());
    QCOMPARE(rec->GetStreamCount(), 0);
    QVERIFY(!rec->IsConnected());
}

void tst_ERecord::stallCheckWithoutRecordings()
{
    QString guid = QStringLiteral("unchanged");
    QVERIFY(!GetERecordManager()->CheckOperationERecord(guid));
    QCOMPARE(guid, QStringLiteral("unchanged"));
}

void tst_ERecord::stallAfterThirtySecondsWithoutFrames()
{
    const TySpDeviceInfo device = camera();
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    QVERIFY(stream);
    GetERecordManager()->Add(device->GetGuid(), rec);
    feed(rec, stream, 1700000000000);
    const qint64 last = stream->GetLastUpdateTime();
    QString guid;
    g_nowMs = last + CXDIRecordStream::kStallMs;
    QVERIFY(!GetERecordManager()->CheckOperationERecord(guid));
    g_nowMs = last + CXDIRecordStream::kStallMs + 1;
    QVERIFY(GetERecordManager()->CheckOperationERecord(guid));
    QCOMPARE(guid, device->GetGuid());
    // A frame makes it live again.
    feed(rec, stream, 1700000001000);
    QVERIFY(!GetERecordManager()->CheckOperationERecord(guid));
}

void tst_ERecord::firstFrameNamesTheRecording()
{
    const TySpDeviceInfo device = camera(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Cam 1"));
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    QVERIFY(stream);
    QVERIFY(QDir(m_hub->m_PreferenceData.record_path + QStringLiteral("/EmergencyRecording")).exists());
    QCOMPARE(stream->GetRecordRemainTime(), -1LL);
    QVERIFY(stream->GetRecordFileName().isEmpty());
    // The camera's clock, not the computer's, names the file.
    const QDateTime start(QDate(2024, 3, 5), QTime(14, 7, 9));
    feed(rec, stream, start.toMSecsSinceEpoch() + 400);
    QCOMPARE(stream->GetRecordFileName(), QStringLiteral("20240305_140709To20240305_141209_Cam 1"));
    QCOMPARE(stream->GetDeviceName(), QStringLiteral("_Cam 1"));
    QCOMPARE(stream->GetRecordFilePath(),
             m_hub->m_PreferenceData.record_path + QStringLiteral("/EmergencyRecording/")
                 + stream->GetRecordFileName());
    // The camera's clock, as the start is: the computer's clock runs years ahead of this camera,
    // which used to leave no time at all. The period runs down with the wall time since the
    // last frame arrived.
    QCOMPARE(stream->GetRecordRemainTime(), 300000LL);
    g_nowMs += 60000;
    QCOMPARE(stream->GetRecordRemainTime(), 240000LL);
    QCOMPARE(logRows(DEVICE_LOG_EMERGENCY_RECORD_START, stream->GetRecordFileName()), 1);
}

void tst_ERecord::recorderChannelTagAndPeriodOperations()
{
    TySpDeviceInfo recorder = camera(PX_DEVICE_DOROZE_NVR, QStringLiteral("NVR A"));
    TySpDeviceInfo channel = camera(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("Cam 1"));
    channel->SetParentGuid(recorder->GetGuid());
    QSharedPointer<CXDIRecManage> rec = session(recorder);
    CXDIRecordStream *stream = open(rec, channel);
    QVERIFY(stream);
    QCOMPARE(stream->GetDeviceName(), QStringLiteral("_NVR A_Cam 1"));
    // The period operations act on the session's own key only, which a channel is not.
    feed(rec, stream, QDateTime::currentMSecsSinceEpoch());
    QCOMPARE(rec->GetRecordRemainTime(), -1LL);
    QCOMPARE(rec->GetRecordPeriod(), -1);
    rec->AppendRecordPeriod(1);
    QCOMPARE(stream->GetRecordPeriod(), 5);
}

void tst_ERecord::periodEndReportsCodeSix()
{
    const TySpDeviceInfo device = camera();
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    QVERIFY(stream);
    const qint64 start = 1700000000000;
    feed(rec, stream, start);
    feed(rec, stream, start + 300000); // exactly the period: still written
    QVERIFY(stream->IsStarted());
    QVERIFY(m_sink.take().isEmpty());
    // Half a second past the period ends it (the clip lasts its period, not a second more).
    feed(rec, stream, start + 300500);
    QTRY_VERIFY_WITH_TIMEOUT(!stream->IsStarted(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_sink.count() > 0, 10000);
    const QList<Ending> endings = m_sink.take();
    QCOMPARE(endings.size(), 1);
    QCOMPARE(endings.first().code, 6);
    QCOMPARE(endings.first().key, device->GetGuid());
    QCOMPARE(endings.first().text, stream->GetRecordFileName());
}

void tst_ERecord::appendMovesTheStopPoint()
{
    const TySpDeviceInfo device = camera();
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    QVERIFY(stream);
    const qint64 start = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    feed(rec, stream, start);
    g_nowMs += 1000;
    QCOMPARE(rec->GetRecordRemainTime(), 299000LL);
    rec->AppendRecordPeriod(1);
    QCOMPARE(rec->GetRecordPeriod(), 6);
    QCOMPARE(rec->GetRecordRemainTime(), 359000LL);
    feed(rec, stream, start + 301000);
    QVERIFY(stream->IsStarted());
    feed(rec, stream, start + 361000);
    QTRY_VERIFY_WITH_TIMEOUT(!stream->IsStarted(), 10000);
}

void tst_ERecord::recordingWritesItsFileInsideTheFolder()
{
    // A camera whose name climbs out of the folder: the name is cleaned, the file stays inside.
    const TySpDeviceInfo device = camera(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("A/../B"));
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    QVERIFY(stream);
    QList<QPair<QByteArray, bool>> units;
    QString errors;
    QVERIFY2(MakeTestPictures(m_dir.filePath(QStringLiteral("erecord.h264")), false, 2, &units, &errors),
             qPrintable(errors));
    const QDateTime start(QDate(2024, 3, 5), QTime(14, 7, 9));
    _XDIDATAVIDEO header;
    header.codec = XDI_VIDEO_CODEC_H264;
    header.width = 160;
    header.height = 120;
    for (int i = 0; i < units.size(); ++i) {
        header.frameType = units.at(i).second ? XDI_FRAME_I : XDI_FRAME_P;
        const qint64 ms = start.toMSecsSinceEpoch() + qint64(i) * 40;
        _XDISTREAMDATA frame;
        frame.dataType = XDI_STREAM_DATA_VIDEO;
        frame.channel = int(stream->GetChannel());
        frame.data = reinterpret_cast<const uint8_t *>(units.at(i).first.constData());
        frame.length = uint32_t(units.at(i).first.size());
        frame.header = &header;
        frame.mediaSec = ms / 1000;
        frame.mediaMsec = ms % 1000;
        const qint64 before = stream->GetLastUpdateTime();
        g_nowMs += 1;
        stream->OnXDIStream(rec->GetLiveAdapter()->GetHandle(), &frame);
        QTRY_VERIFY_WITH_TIMEOUT(stream->GetLastUpdateTime() != before, 10000);
    }
    const QString folder = m_hub->m_PreferenceData.record_path + QStringLiteral("/EmergencyRecording");
    const QString first = stream->GetRecordFileName();
    QCOMPARE(first, QStringLiteral("20240305_140709To20240305_141209_A..B"));
    // While it records, the file is the ".part" of its name.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {first + QStringLiteral(".mp4.part")});
    rec->AppendRecordPeriod(1);
    rec->RecordStop(device->GetGuid());
    // Closed, then named after the extended end.
    QCOMPARE(stream->GetRecordFileName(), QStringLiteral("20240305_140709To20240305_141309_A..B"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {stream->GetRecordFileName() + QStringLiteral(".mp4")});
    QCOMPARE(QDir(m_hub->m_PreferenceData.record_path).entryList(QDir::Files), QStringList());
    QVERIFY2(DecodesCleanly(stream->GetRecordFilePath() + QStringLiteral(".mp4"), &errors), qPrintable(errors));
}

void tst_ERecord::unwritableFolderEndsWithCodeOne()
{
    // The writer's refusal used to be ignored: the recording ran on and wrote nothing.
    const QString saved = m_hub->m_PreferenceData.record_path;
    const QString blocked = m_dir.filePath(QStringLiteral("a file, not a folder"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    m_hub->m_PreferenceData.record_path = blocked;
    const TySpDeviceInfo device = camera();
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    m_hub->m_PreferenceData.record_path = saved;
    QVERIFY(stream);
    feed(rec, stream, 1700000000000);
    QTRY_VERIFY_WITH_TIMEOUT(m_sink.count() > 0, 10000);
    const QList<Ending> endings = m_sink.take();
    QCOMPARE(endings.size(), 1);
    QCOMPARE(endings.first().code, 1);
    QCOMPARE(endings.first().key, device->GetGuid());
    QCOMPARE(endings.first().text, stream->GetRecordFileName());
    QVERIFY(!stream->IsStarted());
}

namespace {

// The pictures of MakeTestPictures from `start`, 40 ms apart, each waited for; `late` stamps one
// more picture, after the third, a second before the first (a device's clock jitter).
void FeedPictures(const QSharedPointer<CXDIRecManage> &rec, CXDIRecordStream *stream,
                  const QList<QPair<QByteArray, bool>> &units, const QDateTime &start, bool late)
{
    _XDIDATAVIDEO header;
    header.codec = XDI_VIDEO_CODEC_H264;
    header.width = 160;
    header.height = 120;
    bool jittered = false;
    for (int i = 0; i < units.size() && stream->IsStarted(); ++i) {
        const bool jitter = late && i == 3 && !jittered;
        jittered = jittered || jitter;
        header.frameType = units.at(i).second ? XDI_FRAME_I : XDI_FRAME_P;
        const qint64 ms = start.toMSecsSinceEpoch() + (jitter ? -1000 : qint64(i) * 40);
        _XDISTREAMDATA frame;
        frame.dataType = XDI_STREAM_DATA_VIDEO;
        frame.channel = int(stream->GetChannel());
        frame.data = reinterpret_cast<const uint8_t *>(units.at(i).first.constData());
        frame.length = uint32_t(units.at(i).first.size());
        frame.header = &header;
        frame.mediaSec = ms / 1000;
        frame.mediaMsec = ms % 1000;
        const qint64 before = stream->GetLastUpdateTime();
        g_nowMs += 1;
        stream->OnXDIStream(rec->GetLiveAdapter()->GetHandle(), &frame);
        QTRY_VERIFY_WITH_TIMEOUT(stream->GetLastUpdateTime() != before || !stream->IsStarted(), 10000);
        if (jitter)
            --i; // the picture itself follows in its place
    }
}

} // namespace

// The writer refuses a frame stamped before the recording's first one; that used to end the
// recording with code 1. Only a writer that has failed ends it now.
void tst_ERecord::harmlessRefusedFrameKeepsRecording()
{
    const TySpDeviceInfo device = camera(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("jitter"));
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    QVERIFY(stream);
    QList<QPair<QByteArray, bool>> units;
    QString errors;
    QVERIFY2(MakeTestPictures(m_dir.filePath(QStringLiteral("jitter.h264")), false, 2, &units, &errors),
             qPrintable(errors));
    FeedPictures(rec, stream, units, QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0)), true);
    QVERIFY(stream->IsStarted());
    rec->RecordStop(device->GetGuid());
    QVERIFY(m_sink.take().isEmpty());
    QVERIFY2(DecodesCleanly(stream->GetRecordFilePath() + QStringLiteral(".mp4"), &errors), qPrintable(errors));
}

// The recording's file cannot take its final name when it is closed (a folder holds the name):
// that used to pass for a saved recording. It now ends with code 1 and the file's name.
void tst_ERecord::fileThatCannotBeClosedEndsWithCodeOne()
{
    const TySpDeviceInfo device = camera(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("full"));
    QSharedPointer<CXDIRecManage> rec = session(device);
    CXDIRecordStream *stream = open(rec, device);
    QVERIFY(stream);
    const QString folder = m_hub->m_PreferenceData.record_path + QStringLiteral("/EmergencyRecording");
    QVERIFY(QDir().mkpath(folder));
    const QString name = QStringLiteral("20240306_100000To20240306_100500_full");
    const QString taken = folder + QLatin1Char('/') + name + QStringLiteral(".mp4");
    QVERIFY(QDir().mkpath(taken));
    QFile inside(taken + QStringLiteral("/kept"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();
    QList<QPair<QByteArray, bool>> units;
    QString errors;
    QVERIFY2(MakeTestPictures(m_dir.filePath(QStringLiteral("full.h264")), false, 1, &units, &errors),
             qPrintable(errors));
    FeedPictures(rec, stream, units, QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0)), false);
    QCOMPARE(stream->GetRecordFileName(), name);
    if (stream->IsStarted())
        rec->RecordStop(device->GetGuid());
    QTRY_VERIFY_WITH_TIMEOUT(m_sink.count() > 0, 10000);
    const QList<Ending> endings = m_sink.take();
    QCOMPARE(endings.size(), 1);
    QCOMPARE(endings.first().code, 1);
    QCOMPARE(endings.first().key, device->GetGuid());
    QCOMPARE(endings.first().text, name);
    QVERIFY(!QFileInfo(taken).isFile());
}

void tst_ERecord::finalizeEmptiesTheRegistry()
{
    const TySpDeviceInfo device = camera();
    QSharedPointer<CXDIRecManage> rec = session(device);
    QVERIFY(open(rec, device));
    GetERecordManager()->Add(device->GetGuid(), rec);
    GetERecordManager()->Finalize();
    QCOMPARE(GetERecordManager()->GetRecordCount(), 0);
    QVERIFY(!rec->IsConnected());
}

void tst_ERecord::limitRefusesWithCodeFour_data()
{
    QTest::addColumn<int>("registered");
    QTest::newRow("sixteen running") << 16;
    // Nothing else keeps the registry at 16: a 17th that got in another way still refuses.
    QTest::newRow("seventeen running") << 17;
}

void tst_ERecord::limitRefusesWithCodeFour()
{
    QFETCH(int, registered);
    fill(registered);
    g_freeBytes = ERecordControl::kMinFreeBytes * 10;
    ERecordControl::SetFreeSpaceProbe(&FakeFree);
    const TySpDeviceInfo device = camera();
    QVERIFY(!ERecordControl::AddERecord(device, true, &m_sink, GetXDIManager()));
    const QList<Ending> endings = m_sink.take();
    QCOMPARE(endings.size(), 1);
    QCOMPARE(endings.first().code, 4);
    QCOMPARE(endings.first().key, device->GetGuid());
    // Without notify nothing is reported.
    QVERIFY(!ERecordControl::AddERecord(device, false, &m_sink, GetXDIManager()));
    QVERIFY(m_sink.take().isEmpty());
    QCOMPARE(GetERecordManager()->GetRecordCount(), registered);
}

void tst_ERecord::freeSpaceBoundary_data()
{
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("refused");
    QTest::newRow("exactly 100 MiB") << qint64(104857600) << true;
    QTest::newRow("one byte more") << qint64(104857601) << false;
    QTest::newRow("unknown volume") << qint64(-1) << true;
}

void tst_ERecord::freeSpaceBoundary()
{
    QFETCH(qint64, free);
    QFETCH(bool, refused);
    g_freeBytes = free;
    ERecordControl::SetFreeSpaceProbe(&FakeFree);
    const TySpDeviceInfo device = camera();
    // No live session for the device: past the space check the start ends without a report.
    QVERIFY(!ERecordControl::AddERecord(device, true, &m_sink, GetXDIManager()));
    const QList<Ending> endings = m_sink.take();
    QCOMPARE(endings.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(endings.first().code, 2);
        QCOMPARE(endings.first().text, m_hub->m_PreferenceData.record_path);
    }
}

void tst_ERecord::missingRecordFolderIsCreatedNotFull()
{
    // A folder that is not there yet has no volume to ask; it is made first, then asked.
    const QString saved = m_hub->m_PreferenceData.record_path;
    m_hub->m_PreferenceData.record_path = m_dir.filePath(QStringLiteral("not/yet/there"));
    const TySpDeviceInfo device = camera();
    QVERIFY(!ERecordControl::AddERecord(device, true, &m_sink, GetXDIManager()));
    const QList<Ending> endings = m_sink.take();
    m_hub->m_PreferenceData.record_path = saved;
    QVERIFY(QDir(m_dir.filePath(QStringLiteral("not/yet/there"))).exists());
    if (ERecordControl::FreeSpace(m_dir.path()) <= ERecordControl::kMinFreeBytes)
        QSKIP("the test folder's own volume has too little space");
    QVERIFY2(endings.isEmpty(), "refused as if the disk were full");
}

void tst_ERecord::reactionsLogOrShowBoxes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("box");
    // The boxes' reports are logged as well: the box may go unread.
    QTest::newRow("1 file") << 1 << "f.mp4"
                            << "Failed to create recording file.[f.mp4]"
                            << "Failed to create recording file.[f.mp4]";
    QTest::newRow("2 space") << 2 << "/rec"
                             << "Not enough space to record. You need free space of minimum 100Mbytes.[/rec]"
                             << "Not enough space to record. You need free space of minimum 100Mbytes.[/rec]";
    QTest::newRow("3 disconnected") << 3 << "x.mp4"
                                    << "Abnormally device is disconnected.[x.mp4]" << QString();
    QTest::newRow("4 limit") << 4 << ""
                             << "Emergency record is supported up to 16 channels."
                             << "Emergency record is supported up to 16 channels.";
    QTest::newRow("5 timeout") << 5 << ""
                               << "The device is exited due to timeout." << QString();
    QTest::newRow("6 period end") << 6 << "20240305_140709To20240305_141209_Cam 1"
                                  << "20240305_140709To20240305_141209_Cam 1" << QString();
    QTest::newRow("other") << 9 << "" << QString() << QString();
}

void tst_ERecord::reactionsLogOrShowBoxes()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QFETCH(QString, box);
    const TySpDeviceInfo device = camera(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Cam %1").arg(code));
    QSharedPointer<CXDIRecManage> rec = session(device);
    QVERIFY(open(rec, device));
    GetERecordManager()->Add(device->GetGuid(), rec);

    QStringList boxes;
    ERecordControl::ReactToError(code, device->GetGuid(), text, QStringLiteral("admin"),
                                 [&boxes](const QString &shown) { boxes << shown; });
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList {box});
    if (!logged.isEmpty()) {
        QCOMPARE(logRows(DEVICE_LOG_EMERGENCY_RECORD_STOP, logged), 1);
        QCOMPARE(Sqlite3Query(m_logFile,
                              QStringLiteral("SELECT device_name || '|' || user FROM tlb_log WHERE log = %1 AND "
                                             "etc = '%2';")
                                  .arg(int(DEVICE_LOG_EMERGENCY_RECORD_STOP))
                                  .arg(logged)),
                 QStringLiteral("_Cam %1|admin").arg(code));
    }
    // Every code ends the recording.
    QVERIFY(!GetERecordManager()->IsEnableERecord(device->GetGuid()));
}

void tst_ERecord::policyStartRacesALogout()
{
    // The event worker runs an "Emergency Record" policy while the operator logs out and in again
    // on the GUI thread: the logout (QGlobalConfig::DisconnectDevices) deletes every live session
    // while the start waits in its recording's connect. Under AddressSanitizer a start that only
    // borrowed the live session read it after it was freed.
    g_freeBytes = ERecordControl::kMinFreeBytes * 10;
    ERecordControl::SetFreeSpaceProbe(&FakeFree);
    m_hub->SetXDIManager(GetXDIManager()->GetHubInterface());
    const TySpDeviceInfo device = camera();
    CMotionWorker worker(device, &m_sink, 400);
    int logouts = 0;
    while (!worker.done) {
        logIn(device);
        // Logged in for a while of varying length, so that logouts fall on every step of a start.
        std::this_thread::sleep_for(std::chrono::microseconds((logouts * 37) % 900));
        m_hub->DisconnectDevices();
        ++logouts;
    }
    worker.join();
    m_hub->SetXDIManager(nullptr);
    QCoreApplication::processEvents(); // the queued tile marks
    QVERIFY2(worker.actions.starts > 0, "no start met a logged-in device");
    QVERIFY(logouts > 0);
    QCOMPARE(device->GetManagerID(), unsigned(IXDIManager::kNoSession));
    QCOMPARE(GetXDIManager()->GetCount(), 0);
    QCOMPARE(GetERecordManager()->GetRecordCount(), 0);
}

void tst_ERecord::lastPlaceGoesToOneOfTwoStarts()
{
    // Fifteen recordings run; the event worker and the operator start one more each at the same
    // moment. The place is taken in the same step as the limit is checked, so exactly one start
    // gets it and the other is refused with code 4, even though both passed the first look while
    // the other was connecting.
    g_freeBytes = ERecordControl::kMinFreeBytes * 10;
    ERecordControl::SetFreeSpaceProbe(&FakeFree);
    for (int round = 0; round < 20; ++round) {
        fill(ERecordControl::kMaxRecordCount - 1);
        const TySpDeviceInfo devices[2] = {camera(), camera()};
        for (const TySpDeviceInfo &device : devices)
            logIn(device);
        bool started[2] = {false, false};
        std::atomic<int> ready {0};
        auto start = [&](int which) {
            ++ready;
            while (ready < 2)
                std::this_thread::yield();
            started[which] = ERecordControl::AddERecord(devices[which], true, &m_sink, GetXDIManager());
        };
        std::thread first(start, 0);
        std::thread second(start, 1);
        first.join();
        second.join();
        QCOMPARE(GetERecordManager()->GetRecordCount(), ERecordControl::kMaxRecordCount);
        QCOMPARE(int(started[0]) + int(started[1]), 1);
        const TySpDeviceInfo &refused = started[0] ? devices[1] : devices[0];
        QVERIFY(!GetERecordManager()->IsEnableERecord(refused->GetGuid()));
        QStringList limitEndings;
        for (const Ending &ending : m_sink.take()) {
            if (ending.code == 4)
                limitEndings << ending.key;
        }
        QCOMPARE(limitEndings, QStringList {refused->GetGuid()});
        GetERecordManager()->Finalize();
        GetERecordManager()->Initialize();
        GetXDIManager()->DeleteAll();
    }
}

void tst_ERecord::preferencesStoredWhileAPolicyStarts()
{
    // The preferences dialog's OK stores a whole new record on the GUI thread while the event
    // worker starts recordings, which read the folder, the stream and the period. Under
    // AddressSanitizer a start that read the record in place met a folder text the store had
    // just freed.
    g_freeBytes = ERecordControl::kMinFreeBytes * 10;
    ERecordControl::SetFreeSpaceProbe(&FakeFree);
    const _PREFERENCE_DATA saved = m_hub->GetPreferenceData();
    const TySpDeviceInfo device = camera();
    logIn(device);
    constexpr int kEvents = 300;
    CMotionWorker worker(device, &m_sink, kEvents);
    for (int i = 0; !worker.done; ++i) {
        _PREFERENCE_DATA data = m_hub->GetPreferenceData();
        data.record_path = m_dir.filePath(QStringLiteral("records-%1").arg(i % 2));
        data.record_stream = 1 + i % 2;
        data.record_period = i % 2 ? 3 : 10;
        m_hub->StorePreferenceData(data);
    }
    worker.join();
    m_hub->StorePreferenceData(saved);
    QCoreApplication::processEvents(); // the queued tile marks
    QCOMPARE(worker.actions.starts.load(), kEvents);
    for (const QString &folder : {QStringLiteral("records-0"), QStringLiteral("records-1")})
        QVERIFY(QDir(m_dir.filePath(folder)).exists());
}

QTEST_MAIN(tst_ERecord)
#include "tst_erecord.moc"

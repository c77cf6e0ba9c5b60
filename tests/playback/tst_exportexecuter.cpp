// The export task executor's table: its limits, its messages, its worker's start and stop, and
// session messages that meet a busy task lock. Tasks name devices the hub does not hold, so a
// started task ends at once without a device.

#include "ExportExecuter.h"
#include "Lists/CommonTblListModel.h"
#include "SessionTestSupport.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {

QMutex g_lock;
QVector<QPair<unsigned int, unsigned long long>> g_messages; // guarded by g_lock

void Record(unsigned int message, unsigned long long task, unsigned long long)
{
    QMutexLocker lock(&g_lock);
    g_messages.append({message, task});
}

QVector<QPair<unsigned int, unsigned long long>> Messages()
{
    QMutexLocker lock(&g_lock);
    return g_messages;
}

void Forget()
{
    QMutexLocker lock(&g_lock);
    g_messages.clear();
}

bool Saw(unsigned int message, unsigned long long task)
{
    return Messages().contains({message, task});
}

_EXPORTTASK Task(unsigned long long id)
{
    _EXPORTTASK task;
    task.ullTaskID = id;
    task.strDeviceID = QStringLiteral("no such device");
    task.nExportFormat = 4;
    task.ullProgressMax = 100;
    return task;
}

// The executor with its task lock in reach, as a session thread would meet it.
class Executer : public CExportExecuter
{
public:
    QReadWriteLock &TaskLock() { return m_taskLock; }
};

CXDIManage *const kSession = reinterpret_cast<CXDIManage *>(quintptr(0x5e55));

// How the GUI lets go of a running task.
enum LetGo { ByStop, ByRemoval, ByEndShown };

// The skeleton recorded `line` (its log is only read, never emptied, here).
bool SkeletonSaid(const QString &line)
{
    QFile log(qEnvironmentVariable("SKELETON_CALL_LOG"));
    if (!log.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &entry : log.readAll().split('\n')) {
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(entry)) == line)
            return true;
    }
    return false;
}

} // namespace

class tst_ExportExecuter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void overflowRemovesTheOldestFirst_data();
    void overflowRemovesTheOldestFirst();
    void stopTaskAnnouncesOnlyUnfinished_data();
    void stopTaskAnnouncesOnlyUnfinished();
    void readyTasksRunAfterStopThenStart();
    void progressNeverExceedsOneHundred_data();
    void progressNeverExceedsOneHundred();
    void sessionMessagesMeetABusyLock_data();
    void sessionMessagesMeetABusyLock();
    void stopClearsTheStatusTable();
    void taskLetGoWhileItsExportStarts_data();
    void taskLetGoWhileItsExportStarts();

private:
    QTemporaryDir m_dir;
    QScopedPointer<CCatalogueHub> m_hub;
};

void tst_ExportExecuter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The skeleton's export refuses to start after 1.5 s: long enough to act while the worker is
    // inside the call.
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton.log")));
    qputenv("SKELETON_EXPORT_START_MS", "1500");
    m_hub.reset(new CCatalogueHub(m_dir.path()));
}

void tst_ExportExecuter::init()
{
    Forget();
}

void tst_ExportExecuter::overflowRemovesTheOldestFirst_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("ready") << false;
    QTest::newRow("running") << true;
}

void tst_ExportExecuter::overflowRemovesTheOldestFirst()
{
    QFETCH(bool, running);
    Executer executer;
    executer.SetGlobalConfig(m_hub.data());
    executer.RegisterHandler(&Record, 0);
    for (unsigned long long id = 1; id <= 100; ++id)
        executer.AddTask(Task(id));
    if (running)
        QVERIFY(executer.SetTaskStatus(1, TASK_STATUS_RUNNING));
    Forget();
    executer.AddTask(Task(101));
    const QVector<QPair<unsigned int, unsigned long long>> expected {
        {EXPORT_MSG_TASK_STOPPED, 1}, {EXPORT_MSG_TASK_REMOVED, 1}, {EXPORT_MSG_TASK_ADDED, 101}};
    QCOMPARE(Messages(), expected);
    QCOMPARE(executer.FindTaskBy(1).ullTaskID, 0ULL);
    QCOMPARE(executer.GetReadyCount(), 100);
    QCOMPARE(executer.GetRunningCount(), 0);
    executer.UnregisterHandler(&Record, 0);
}

void tst_ExportExecuter::stopTaskAnnouncesOnlyUnfinished_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("announced");
    QTest::newRow("ready") << int(TASK_STATUS_READY) << true;
    QTest::newRow("running") << int(TASK_STATUS_RUNNING) << true;
    QTest::newRow("finished") << int(TASK_STATUS_FINISHED) << false;
}

void tst_ExportExecuter::stopTaskAnnouncesOnlyUnfinished()
{
    QFETCH(int, status);
    QFETCH(bool, announced);
    Executer executer;
    executer.SetGlobalConfig(m_hub.data());
    executer.AddTask(Task(7));
    QVERIFY(executer.SetTaskStatus(7, EXPORT_TASK_STATUS(status)));
    QVERIFY(executer.SetTaskResult(7, TASK_RESULT_FAILED));
    executer.RegisterHandler(&Record, 0);
    executer.StopTask(7);
    QCOMPARE(Saw(EXPORT_MSG_TASK_STOPPED, 7), announced);
    QCOMPARE(executer.GetTaskResult(7), announced ? TASK_RESULT_STOPPED : TASK_RESULT_FAILED);
    QCOMPARE(executer.GetReadyCount() + executer.GetRunningCount(), 0);
    executer.StopTask(12345);
    QCOMPARE(Messages().size(), announced ? 1 : 0);
    executer.UnregisterHandler(&Record, 0);
}

void tst_ExportExecuter::readyTasksRunAfterStopThenStart()
{
    Executer executer;
    executer.SetGlobalConfig(m_hub.data());
    executer.RegisterHandler(&Record, 0);
    executer.Start();
    QVERIFY(executer.IsRunning());
    executer.Stop();
    QVERIFY(!executer.IsRunning());
    executer.AddTask(Task(1));
    QTest::qWait(2 * CExportExecuter::kPollMs);
    QVERIFY(!Saw(EXPORT_MSG_TASK_STARTED, 1));
    executer.Start();
    // The device is missing: the task starts and ends Failed, and the slot is free again.
    QTRY_VERIFY(Saw(EXPORT_MSG_TASK_ENDED, 1));
    const QVector<QPair<unsigned int, unsigned long long>> messages = Messages();
    QVERIFY(messages.indexOf({EXPORT_MSG_TASK_STARTED, 1}) < messages.indexOf({EXPORT_MSG_TASK_ENDED, 1}));
    QCOMPARE(executer.GetTaskResult(1), TASK_RESULT_FAILED);
    QCOMPARE(executer.GetRunningCount(), 0);
    executer.AddTask(Task(2));
    QTRY_VERIFY(Saw(EXPORT_MSG_TASK_ENDED, 2));
    executer.Stop();
    executer.UnregisterHandler(&Record, 0);
}

void tst_ExportExecuter::progressNeverExceedsOneHundred_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<qulonglong>("maximum");
    QTest::addColumn<qulonglong>("shown");
    QTest::newRow("nothing yet") << 0 << 100ULL << 0ULL;
    QTest::newRow("half") << 50 << 100ULL << 50ULL;
    QTest::newRow("99") << 99 << 100ULL << 99ULL;
    QTest::newRow("past the end") << 150 << 100ULL << 100ULL;
    QTest::newRow("no maximum") << 50 << 0ULL << 0ULL;
    QTest::newRow("scaled") << 30 << 50ULL << 60ULL;
    QTest::newRow("scaled past the end") << 60 << 50ULL << 100ULL;
}

void tst_ExportExecuter::progressNeverExceedsOneHundred()
{
    QFETCH(int, progress);
    QFETCH(qulonglong, maximum);
    QFETCH(qulonglong, shown);
    Executer executer;
    _EXPORTTASK task = Task(3);
    task.nProgress = progress;
    task.ullProgressMax = maximum;
    executer.AddTask(task);
    QCOMPARE(executer.GetTaskProgress(3), shown);
    QCOMPARE(executer.GetTaskProgress(4), 0ULL);
}

void tst_ExportExecuter::sessionMessagesMeetABusyLock_data()
{
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<bool>("fileMade");
    QTest::addColumn<int>("result");
    QTest::addColumn<unsigned int>("announced");
    QTest::newRow("finished with its file") << 3u << true << int(TASK_RESULT_SUCCESS) << 5u;
    // The device refused a channel's stream: the session finished, but without that file.
    QTest::newRow("finished without its file") << 3u << false << int(TASK_RESULT_FAILED) << 5u;
    QTest::newRow("connection lost") << 4u << true << int(TASK_RESULT_FAILED) << 5u;
    QTest::newRow("failed") << 5u << true << int(TASK_RESULT_FAILED) << 5u;
    // Progress may be dropped after 100 ms: the running slot does not depend on it.
    QTest::newRow("progress") << 6u << true << int(TASK_RESULT_NONE) << 99u;
}

void tst_ExportExecuter::sessionMessagesMeetABusyLock()
{
    // An end that met the task lock held for more than 100 ms used to be dropped, and the task
    // held the running slot for ever.
    QFETCH(unsigned int, type);
    QFETCH(bool, fileMade);
    QFETCH(int, result);
    QFETCH(unsigned int, announced);
    const QString clip = m_dir.filePath(QStringLiteral("clip-%1[1].mp4").arg(QTest::currentDataTag()));
    if (fileMade) {
        QFile file(clip);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("clip") == 4);
    }
    Executer executer;
    executer.SetGlobalConfig(m_hub.data());
    executer.Start();
    _EXPORTTASK task = Task(9);
    task.listFileNames << clip;
    task.eStatus = TASK_STATUS_RUNNING;
    task.pManage = kSession;
    executer.AddTask(task);
    executer.RegisterHandler(&Record, 0);

    std::atomic<bool> held {false};
    std::thread holder([&] {
        QWriteLocker lock(&executer.TaskLock());
        held = true;
        QThread::msleep(200);
    });
    while (!held)
        QThread::yieldCurrentThread();
    executer.OnXDIManageMessageCore(type, reinterpret_cast<quintptr>(kSession), 42);
    holder.join();

    QCOMPARE(int(executer.GetTaskResult(9)), result);
    QCOMPARE(Saw(announced, 9), announced != 99u);
    QCOMPARE(executer.GetRunningCount(), announced == 5u ? 0 : 1);
    // Not a session of its own: it must not be deleted.
    QVERIFY(executer.SetTaskManager(9, nullptr));
    executer.Stop();
    executer.UnregisterHandler(&Record, 0);
}

void tst_ExportExecuter::stopClearsTheStatusTable()
{
    Executer executer;
    QCommonTblListModel model(nullptr, 1, 0, nullptr);
    model.appendRow(new QStandardItem(QStringLiteral("task")));
    executer.SetTableModel(&model);
    executer.SetGlobalConfig(m_hub.data());
    executer.Start();
    _EXPORTTASK task = Task(5);
    task.eStatus = TASK_STATUS_RUNNING;
    task.pManage = kSession;
    executer.AddTask(task);
    executer.RegisterHandler(&Record, 0);
    // The session reports its size as a byte count.
    executer.OnXDIManageMessageCore(7, reinterpret_cast<quintptr>(kSession), 123456);
    QCOMPARE(executer.FindTaskBy(5).ullFileSize, 123456ULL);
    QVERIFY(Saw(EXPORT_MSG_TASK_SIZE, 5));
    QVERIFY(executer.SetTaskManager(5, nullptr));
    executer.Stop();
    QCOMPARE(model.rowCount(), 0);
    executer.UnregisterHandler(&Record, 0);
}

void tst_ExportExecuter::taskLetGoWhileItsExportStarts_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("stopped") << int(ByStop) << int(TASK_RESULT_STOPPED);
    QTest::newRow("removed") << int(ByRemoval) << int(TASK_RESULT_NONE);
    QTest::newRow("end shown") << int(ByEndShown) << int(TASK_RESULT_FAILED);
}

// The GUI lets go of a task while the worker is inside its session's Export. The session used to
// be deleted under the worker's call, and a stopped task then ended Failed. The worker now
// deletes the session once its call has returned, and a stopped task stays stopped.
void tst_ExportExecuter::taskLetGoWhileItsExportStarts()
{
    QFETCH(int, how);
    QFETCH(int, result);
    TySpDeviceInfo camera = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, 100);
    QVERIFY(m_hub->CreateDevice(camera, false, false));
    TakeSkeletonCalls();
    Executer executer;
    executer.SetGlobalConfig(m_hub.data());
    executer.RegisterHandler(&Record, 0);
    const unsigned long long id = 700 + unsigned(how);
    _EXPORTTASK task = Task(id);
    task.strDeviceID = camera->GetGuid();
    task.vecExportDevices = {camera->GetGuid()};
    task.listChannels = {0};
    task.strFilePath = m_dir.filePath(QStringLiteral("clip%1.mp4").arg(id));
    task.dtStart = QDateTime(QDate(2016, 5, 2), QTime(12, 20), Qt::UTC);
    task.dtEnd = task.dtStart.addSecs(60);
    executer.AddTask(task);
    executer.Start();
    QTRY_VERIFY_WITH_TIMEOUT(SkeletonSaid(QStringLiteral("export start")), 20000);
    if (how == ByStop)
        executer.StopTask(id);
    else if (how == ByRemoval)
        executer.RemoveTask(id);
    else
        executer.TaskEndProc(id);
    // Stopping the executor waits for its worker to leave the task.
    executer.Stop();
    QCOMPARE(int(executer.GetTaskResult(id)), result);
    QCOMPARE(executer.GetRunningCount(), 0);
    executer.UnregisterHandler(&Record, 0);
    m_hub->DeleteDevice(camera, false);
}

QTEST_GUILESS_MAIN(tst_ExportExecuter)
#include "tst_exportexecuter.moc"

/*
 * Runs queued exports from a worker thread and keeps a record of each in m_tasks, where its status
 * goes from ready through running to finished. The worker claims a ready task, opens a session for
 * it, waits for its streams, stores the session in the record and starts the export. Progress and
 * the end come back later as session messages and are matched to a record by the session's
 * address. m_taskLock guards the records, the two counts and the marks on the worker's session.
 * Sessions are closed and handlers called after that lock is released.
 */
#include "ExportExecuter.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "Framework/XDIRecords.h"
#include "Mp4Export.h"
#include "Session/XDIExportAdapter.h"
#include "Session/XDIManage.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <exception>

namespace {

Q_LOGGING_CATEGORY(lcExecuter, "ruridure.playback.exportexecuter", QtWarningMsg)

// What a task session says, first value the session.
enum : unsigned int {
    // OnXDIManageMessageCore() tests for the range from SessionFinished to SessionSize, so these
    // values must stay contiguous. Its last branch takes whatever is neither an end nor progress
    // as a size.
    SessionFinished = 3,
    SessionLost = 4,
    SessionFailed = 5,
    SessionProgress = 6,
    SessionSize = 7,
};

// Applies to progress and size messages only; an end waits for the lock as long as it takes.
constexpr int kMessageLockMs = 100;

// These kinds get all their streams in one OpenExportStreamEx() request; the others get one
// request per device key.
bool OpensStreamsTogether(PX_DEVICE_TYPE kind)
{
    return kind == PX_DEVICE_IDIS || kind == PX_DEVICE_IDIS_NVR_CAM || kind == PX_DEVICE_3R_RECODER
        || kind == PX_DEVICE_3R_RECODER_CAM;
}

} // namespace

// Counting starts at 1 because 0 stands for no task, as in m_lastStartedId and the message that
// all tasks were cleared.
std::atomic<unsigned long long> _EXPORTTASK::ullNextTaskID {1};

_EXPORTTASK::_EXPORTTASK()
    : dtCreate(QDateTime::currentDateTime())
{ }

CExportExecuter::CExportExecuter() = default;

// The order matters: the worker has to be out of its loop before the records go, and a QThread
// must not be deleted while it runs.
CExportExecuter::~CExportExecuter()
{
    Stop();
    ClearTasks();
    delete m_thread;
}

QGlobalConfig *CExportExecuter::GetGlobalConfig() const
{
    return m_config ? m_config : QGlobalConfig::GetInstance();
}

// Registering the same handler and user twice keeps one entry, so that user is still called once
// per message.
bool CExportExecuter::RegisterHandler(PEXPORT_MESSAGE_HANDLER handler, unsigned long long user)
{
    QMutexLocker lock(&m_handlerLock);
    std::vector<unsigned long long> &users = m_handlers[handler];
    if (std::find(users.begin(), users.end(), user) == users.end())
        users.push_back(user);
    return true;
}

// NotifyOwnMessage() works on a copy of the table, so a round already under way may still call
// this user after the function returns.
void CExportExecuter::UnregisterHandler(PEXPORT_MESSAGE_HANDLER handler, unsigned long long user)
{
    QMutexLocker lock(&m_handlerLock);
    const auto found = m_handlers.find(handler);
    if (found == m_handlers.end())
        return;
    std::vector<unsigned long long> &users = found->second;
    users.erase(std::remove(users.begin(), users.end(), user), users.end());
    if (users.empty())
        m_handlers.erase(found);
}

// The table is copied under its lock and the handlers are called without it, so a handler may
// register or unregister from inside its call.
void CExportExecuter::NotifyOwnMessage(unsigned int id, unsigned long long taskId)
{
    std::map<PEXPORT_MESSAGE_HANDLER, std::vector<unsigned long long>> handlers;
    {
        QMutexLocker lock(&m_handlerLock);
        handlers = m_handlers;
    }
    for (const auto &entry : handlers) {
        for (unsigned long long user : entry.second) {
            // One handler's exception must neither keep the others from being told nor unwind into
            // the worker loop or a session's callback.
            try {
                entry.first(id, taskId, user);
            } catch (const std::exception &error) {
                qCWarning(lcExecuter) << "an export handler failed on message" << id << ":" << error.what();
            } catch (...) {
                qCWarning(lcExecuter) << "an export handler failed on message" << id;
            }
        }
    }
}

// Callers hold m_taskLock for writing. Finished tasks are not counted, so moving a running task to
// finished takes just the -1 call.
void CExportExecuter::CountStatus(EXPORT_TASK_STATUS status, int delta)
{
    if (status == TASK_STATUS_READY)
        m_readyCount += delta;
    else if (status == TASK_STATUS_RUNNING)
        m_runningCount += delta;
}

void CExportExecuter::AddTask(_EXPORTTASK task)
{
    bool overflow = false;
    unsigned long long oldest = 0;
    {
        QWriteLocker lock(&m_taskLock);
        const auto found = m_tasks.find(task.ullTaskID);
        // A task with a known id replaces the old record, whose status must leave the counts first
        // or it would be counted twice.
        if (found != m_tasks.end())
            CountStatus(found->second.eStatus, -1);
        CountStatus(task.eStatus, +1);
        m_tasks[task.ullTaskID] = task;
        overflow = int(m_tasks.size()) > kMaxTasks;
        // The map is sorted by id, so its first entry has the lowest id. The removal waits until
        // the block ends because RemoveTask() takes the lock itself.
        if (overflow)
            oldest = m_tasks.begin()->first;
    }
    // The oldest goes before the new one is announced, stopped first when it runs.
    if (overflow)
        RemoveTask(oldest);
    NotifyOwnMessage(EXPORT_MSG_TASK_ADDED, task.ullTaskID);
}

// An unknown id returns before any message is sent. A task that was not finished is announced as
// stopped first and then as removed.
void CExportExecuter::RemoveTask(unsigned long long id)
{
    {
        QReadLocker lock(&m_taskLock);
        if (m_tasks.find(id) == m_tasks.end())
            return;
    }
    StopTask(id);
    CXDIManage *session = nullptr;
    {
        QWriteLocker lock(&m_taskLock);
        // The lock was free during StopTask(), so the earlier lookup proves nothing and the task
        // is looked up again.
        const auto found = m_tasks.find(id);
        if (found == m_tasks.end())
            return;
        CountStatus(found->second.eStatus, -1);
        // StopTask() leaves finished tasks alone, so such a task may still hold a session that has
        // to be closed here.
        session = DropSession(found->second.pManage);
        m_tasks.erase(found);
        if (m_lastStartedId == id)
            m_lastStartedId = 0;
    }
    CloseSession(session);
    NotifyOwnMessage(EXPORT_MSG_TASK_REMOVED, id);
}

// The ids are gathered first, because RemoveTask() needs the write lock and erases from the map
// being walked.
void CExportExecuter::RemoveTask(EXPORT_TASK_STATUS status)
{
    std::vector<unsigned long long> ids;
    {
        QReadLocker lock(&m_taskLock);
        for (const auto &entry : m_tasks) {
            if (entry.second.eStatus == status)
                ids.push_back(entry.first);
        }
    }
    for (unsigned long long id : ids)
        RemoveTask(id);
}

// Ends a ready or running task. A task that has already finished keeps its result and sends no
// message.
void CExportExecuter::StopTask(unsigned long long id)
{
    CXDIManage *session = nullptr;
    {
        QWriteLocker lock(&m_taskLock);
        const auto found = m_tasks.find(id);
        if (found == m_tasks.end() || found->second.eStatus == TASK_STATUS_FINISHED)
            return;
        CountStatus(found->second.eStatus, -1);
        found->second.eStatus = TASK_STATUS_FINISHED;
        found->second.eResult = TASK_RESULT_STOPPED;
        session = DropSession(found->second.pManage);
        found->second.pManage = nullptr;
    }
    CloseSession(session);
    if (id != 0)
        NotifyOwnMessage(EXPORT_MSG_TASK_STOPPED, id);
}

// Keeps the counts right but neither notifies anyone nor touches the session. A task set back to
// ready is picked up by the worker again.
bool CExportExecuter::SetTaskStatus(unsigned long long id, EXPORT_TASK_STATUS status)
{
    QWriteLocker lock(&m_taskLock);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return false;
    CountStatus(found->second.eStatus, -1);
    CountStatus(status, +1);
    found->second.eStatus = status;
    return true;
}

bool CExportExecuter::SetTaskResult(unsigned long long id, EXPORT_TASK_RESULT result)
{
    QWriteLocker lock(&m_taskLock);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return false;
    found->second.eResult = result;
    return true;
}

EXPORT_TASK_RESULT CExportExecuter::GetTaskResult(unsigned long long id, bool lock)
{
    // The unlocked read is for callers that hold the task lock already.
    if (lock)
        m_taskLock.lockForRead();
    const auto found = m_tasks.find(id);
    const EXPORT_TASK_RESULT result = found == m_tasks.end() ? TASK_RESULT_NONE : found->second.eResult;
    if (lock)
        m_taskLock.unlock();
    return result;
}

unsigned long long CExportExecuter::GetTaskProgress(unsigned long long id)
{
    QReadLocker lock(&m_taskLock);
    const auto found = m_tasks.find(id);
    // A negative progress would turn into a huge number in the cast below, and a zero maximum
    // would divide by zero.
    if (found == m_tasks.end() || found->second.nProgress <= 0 || found->second.ullProgressMax == 0)
        return 0;
    const unsigned long long progress
        = (unsigned long long)(found->second.nProgress) * 100ULL / found->second.ullProgressMax;
    // Caps the percentage: progress 45 of 200 gives 22, while 250 of 200 gives 125 and is returned
    // as 100.
    return progress > 99 ? 100 : progress;
}

// Returns copies in ascending id order. They may be out of date once the lock is released, which
// is why the worker claims each task before running it.
int CExportExecuter::FilterTaskBy(EXPORT_TASK_STATUS status, std::vector<_EXPORTTASK> &tasks)
{
    tasks.clear();
    QReadLocker lock(&m_taskLock);
    for (const auto &entry : m_tasks) {
        if (entry.second.eStatus == status)
            tasks.push_back(entry.second);
    }
    return int(tasks.size());
}

// An unknown id gives a default-constructed record and no error.
_EXPORTTASK CExportExecuter::FindTaskBy(unsigned long long id)
{
    QReadLocker lock(&m_taskLock);
    const auto found = m_tasks.find(id);
    return found == m_tasks.end() ? _EXPORTTASK() : found->second;
}

// The previous pointer is overwritten without being closed, so a caller must have taken out any
// session the record still owns.
bool CExportExecuter::SetTaskManager(unsigned long long id, CXDIManage *session)
{
    QWriteLocker lock(&m_taskLock);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return false;
    found->second.pManage = session;
    return true;
}

int CExportExecuter::GetReadyCount()
{
    QReadLocker lock(&m_taskLock);
    return m_readyCount;
}

int CExportExecuter::GetRunningCount()
{
    QReadLocker lock(&m_taskLock);
    return m_runningCount;
}

void CExportExecuter::FreeKRSManage(CXDIManage **session)
{
    if (!session)
        return;
    // Every session here was made by the executor, whatever its device kind: it is deleted.
    delete *session;
    *session = nullptr;
}

// Disconnects before deleting. Callers take the session out of its record under m_taskLock and
// call this after releasing it.
void CExportExecuter::CloseSession(CXDIManage *session)
{
    if (!session)
        return;
    session->DisconnectExportSession();
    FreeKRSManage(&session);
}

// Hands the session over to the caller, who must close it. Null means that there is none or that
// the worker will close it.
CXDIManage *CExportExecuter::TakeSession(unsigned long long id)
{
    QWriteLocker lock(&m_taskLock);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return nullptr;
    CXDIManage *session = DropSession(found->second.pManage);
    found->second.pManage = nullptr;
    return session;
}

// Call with m_taskLock held for writing. The caller closes what is returned; on null for the
// worker's session, LeaveSession() finds the mark set here and closes it.
CXDIManage *CExportExecuter::DropSession(CXDIManage *session)
{
    if (!session || session != m_workerSession)
        return session;
    // The worker is inside the session's export calls: it deletes the session when they return.
    m_workerSessionDropped = true;
    return nullptr;
}

// The check and the change share one write lock, so a stop or removal comes either wholly before
// the claim, which then fails, or after it.
bool CExportExecuter::ClaimTask(unsigned long long id)
{
    QWriteLocker lock(&m_taskLock);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end() || found->second.eStatus != TASK_STATUS_READY)
        return false;
    CountStatus(TASK_STATUS_READY, -1);
    CountStatus(TASK_STATUS_RUNNING, +1);
    found->second.eStatus = TASK_STATUS_RUNNING;
    return true;
}

// A removed task counts as not running, so a wait on this also ends when the record disappears.
bool CExportExecuter::TaskRunning(unsigned long long id)
{
    QReadLocker lock(&m_taskLock);
    const auto found = m_tasks.find(id);
    return found != m_tasks.end() && found->second.eStatus == TASK_STATUS_RUNNING;
}

// Only a running task can fail. If a stop or a session message ended it first, that result stands
// and no second message is sent.
void CExportExecuter::FailTask(unsigned long long id)
{
    {
        QWriteLocker lock(&m_taskLock);
        const auto found = m_tasks.find(id);
        if (found == m_tasks.end() || found->second.eStatus != TASK_STATUS_RUNNING)
            return;
        CountStatus(TASK_STATUS_RUNNING, -1);
        found->second.eStatus = TASK_STATUS_FINISHED;
        found->second.eResult = TASK_RESULT_FAILED;
    }
    NotifyOwnMessage(EXPORT_MSG_TASK_ENDED, id);
}

bool CExportExecuter::WorkerSessionEnded()
{
    QReadLocker lock(&m_taskLock);
    return m_workerSessionEnded;
}

// The checks and the store share one lock, so no end or stop can slip between them. Once this
// succeeds, session messages find the task through its record. The ended flag lets the caller tell
// a session that ended, which fails the task, from a stop or removal.
bool CExportExecuter::PublishSession(unsigned long long id, CXDIManage *session, bool *ended)
{
    QWriteLocker lock(&m_taskLock);
    *ended = m_workerSessionEnded;
    if (m_workerSessionEnded)
        return false;
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end() || found->second.eStatus != TASK_STATUS_RUNNING || m_workerSessionDropped)
        return false;
    found->second.pManage = session;
    m_lastStartedId = id;
    return true;
}

// With close set the worker gives the session up and deletes it; otherwise the record keeps it. A
// drop marked in the meantime forces the close either way. The marks are reset here for the next
// task's session.
void CExportExecuter::LeaveSession(unsigned long long id, CXDIManage *session, bool close)
{
    bool dropped = false;
    {
        QWriteLocker lock(&m_taskLock);
        dropped = m_workerSessionDropped;
        m_workerSession = nullptr;
        m_workerSessionDropped = false;
        m_workerSessionEnded = false;
        if (close && !dropped) {
            // The record is cleared only if it still points to this session, since the pointer
            // would dangle after the close below.
            const auto found = m_tasks.find(id);
            if (found != m_tasks.end() && found->second.pManage == session)
                found->second.pManage = nullptr;
        }
    }
    if (close || dropped)
        CloseSession(session);
}

// An end message leaves the session in the record. It stays there until this call, the removal of
// the task or Stop().
void CExportExecuter::TaskEndProc(qulonglong ullTaskID)
{
    CXDIManage *session = TakeSession(ullTaskID);
    if (session)
        qCDebug(lcExecuter) << "export task" << ullTaskID << "releases its session";
    CloseSession(session);
}

unsigned long long CExportExecuter::FilesSize(const _EXPORTTASK &task)
{
    unsigned long long total = 0;
    for (const QString &file : TaskFiles(task))
        total += (unsigned long long)qMax<qint64>(0, QFileInfo(file).size());
    return total;
}

// An explicit list wins. Without one, format 4 means one clip per channel, so two channels give
// two names, and other formats give the single path if it is set.
QStringList CExportExecuter::TaskFiles(const _EXPORTTASK &task)
{
    QStringList files = task.listFileNames;
    if (files.isEmpty() && task.nExportFormat == 4) {
        for (int channel : task.listChannels)
            files << Mp4Export::ClipName(task.strFilePath, channel, true);
    } else if (files.isEmpty() && !task.strFilePath.isEmpty()) {
        files << task.strFilePath;
    }
    return files;
}

// A file fails the check when it is missing, empty, or still has a .part file beside it. One
// failure is enough, and a task that names no files passes.
bool CExportExecuter::FilesComplete(const _EXPORTTASK &task)
{
    const QStringList files = TaskFiles(task);
    for (const QString &file : qAsConst(files)) {
        const QFileInfo info(file);
        if (!info.isFile() || info.size() == 0 || QFileInfo::exists(file + QStringLiteral(".part"))) {
            qCWarning(lcExecuter) << "export task" << task.ullTaskID << "lacks its file" << file;
            return false;
        }
    }
    return true;
}

void CExportExecuter::Start()
{
    if (m_thread && m_thread->isRunning())
        return;
    {
        QMutexLocker lock(&m_loopLock);
        // Reset before the thread starts, because Stop() waits for this flag and a value left from
        // an earlier run would let it go on too soon.
        m_loopEnded = false;
    }
    // Must be cleared before the thread starts, or the loop would end at once.
    m_stop = false;
    // The thread object is reused after a stop. Connecting a second time would run the loop twice
    // per start.
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("ExportExecuter"));
        // The loop runs on the worker; the executor itself stays with the GUI thread, whose
        // callers use its slots.
        connect(m_thread, &QThread::started, this, &CExportExecuter::ExportThreadProcCore, Qt::DirectConnection);
    }
    m_thread->start(QThread::InheritPriority);
}

void CExportExecuter::Stop()
{
    // The exchange sets the flag and tests it in one step, so a second Stop() returns here and the
    // shutdown runs once.
    if (m_stop.exchange(true))
        return;
    if (m_thread) {
        {
            // The worker may have left its loop already: the flag, not the signal, tells.
            QMutexLocker lock(&m_loopLock);
            m_loopCondition.wakeAll();
            // The wait releases m_loopLock, which the worker needs to set the flag. Looping on the
            // flag also covers spurious wake-ups.
            while (!m_loopEnded)
                m_loopCondition.wait(&m_loopLock);
        }
        // The loop runs inside the started() signal, and the thread then enters its own event
        // loop, which quit() ends.
        m_thread->quit();
        m_thread->wait();
    }
    // Logging out ends the export that runs: it is stopped and removed.
    unsigned long long running = 0;
    std::vector<CXDIManage *> sessions;
    {
        QWriteLocker lock(&m_taskLock);
        const auto found = m_tasks.find(m_lastStartedId);
        if (found != m_tasks.end() && found->second.eStatus == TASK_STATUS_RUNNING)
            running = m_lastStartedId;
        m_lastStartedId = 0;
        for (auto &entry : m_tasks) {
            // The running task keeps its session here, because RemoveTask() below closes it along
            // with the record. The worker has left its loop by now, so no session is in its hands.
            if (entry.first != running && entry.second.pManage) {
                sessions.push_back(entry.second.pManage);
                entry.second.pManage = nullptr;
            }
        }
    }
    for (CXDIManage *session : sessions)
        CloseSession(session);
    if (running != 0)
        RemoveTask(running);
    if (m_tableModel)
        QMetaObject::invokeMethod(m_tableModel, "Clear");
}

bool CExportExecuter::IsRunning() const
{
    return !m_stop && m_thread && m_thread->isRunning();
}

// Tasks are removed one by one so that each session is closed and each removal announced. The
// final message carries 0 because it concerns no single task.
void CExportExecuter::ClearTasks()
{
    std::vector<unsigned long long> ids;
    {
        QReadLocker lock(&m_taskLock);
        for (const auto &entry : m_tasks)
            ids.push_back(entry.first);
    }
    for (unsigned long long id : ids)
        RemoveTask(id);
    NotifyOwnMessage(EXPORT_MSG_TASKS_CLEARED, 0);
}

// Adding a task does not wake this loop; the wait times out after kPollMs and the counts are read
// again. While a task is ready and a slot is free, it goes round without waiting.
void CExportExecuter::ExportThreadProcCore()
{
    while (!m_stop) {
        int ready = 0;
        int running = 0;
        {
            QReadLocker lock(&m_taskLock);
            ready = m_readyCount;
            running = m_runningCount;
        }
        if (ready > 0 && running < kMaxRunning) {
            ExecuteNextTask();
            continue;
        }
        QMutexLocker lock(&m_loopLock);
        // The flag is tested again under m_loopLock. Stop() sets it before taking that lock to
        // wake the loop, so the wake-up cannot fall between the test and the wait.
        if (!m_stop)
            m_loopCondition.wait(&m_loopLock, kPollMs);
    }
    {
        QMutexLocker lock(&m_loopLock);
        m_loopEnded = true;
        m_loopCondition.wakeAll();
    }
    qCDebug(lcExecuter) << "------------------------CExportExecuter EndTask----------------------------";
}

void CExportExecuter::ExecuteNextTask()
{
    std::vector<_EXPORTTASK> ready;
    if (FilterTaskBy(TASK_STATUS_READY, ready) == 0) {
        qCDebug(lcExecuter) << "[CExportExecuter::ExecuteNextTask] INFO - Have not tasks for execution.";
        return;
    }
    for (_EXPORTTASK &task : ready) {
        if (m_stop)
            return;
        // Checked before each task, since every export started in this pass takes up a slot.
        if (GetRunningCount() >= kMaxRunning)
            return;
        const unsigned long long id = task.ullTaskID;
        // A task stopped or removed since the list was taken is not run.
        if (!ClaimTask(id))
            continue;
        // Sent before the device is looked up, so a task whose device is unknown is still
        // announced as started and then as ended.
        NotifyOwnMessage(EXPORT_MSG_TASK_STARTED, id);
        QGlobalConfig *config = GetGlobalConfig();
        const QSharedPointer<DEVICE_INFO> device = config ? config->GetDevice(task.strDeviceID) : nullptr;
        if (!device) {
            qCWarning(lcExecuter) << "export task" << id
                                  << "names a device that is not configured:" << task.strDeviceID;
            FailTask(id);
            continue;
        }
        // Every task gets a session of its own, whatever its device kind. The worker holds it
        // until it leaves this pass: a stop, a removal or the end shown meanwhile only marks it,
        // and the worker deletes it once its own calls into it have returned.
        auto *session = new CXDIManage(int(uint32_t(id)), device->GetDeviceType(), device->GetGuid(),
                                       int(device->GetXDIModelID()), config, false);
        {
            // The session is recorded before its handler is registered, so an end that arrives
            // during the setup is recognised as the worker's.
            QWriteLocker lock(&m_taskLock);
            m_workerSession = session;
            m_workerSessionDropped = false;
            m_workerSessionEnded = false;
        }
        session->setExportDXAULoginInfo(task.strDXAUID, task.strDXAUPassword);
        session->RegisterHandler(&CExportExecuter::OnXDIManageMessage, reinterpret_cast<quintptr>(this));
        session->SetExportStreamType(task.bStream1);
        if (!session->ConnectExportSession(task.bUseHash)) {
            qCWarning(lcExecuter) << "export task" << id << "cannot connect to the device's export service";
            // The session is closed before the task fails, so it is already gone when handlers
            // hear of the end.
            LeaveSession(id, session, true);
            FailTask(id);
            continue;
        }
        // For the kinds opened together, all keys go out in a single request.
        if (OpensStreamsTogether(device->GetDeviceType())) {
            QStringList keys;
            for (const QString &key : task.vecExportDevices)
                keys << key;
            session->OpenExportStreamEx(keys, task.dtStart, task.nStreamMask);
        } else {
            for (const QString &key : task.vecExportDevices)
                session->OpenExportStream(key, task.dtStart, task.nStreamMask);
        }
        WaitForStreams(id, session, task.vecExportDevices, config);
        session->SetExportFilePath(task.strFilePath);
        session->SetExportPassword(task.strPassword);
        session->SetExportFormat(unsigned(task.nExportFormat));
        bool ended = false;
        // The session goes into the record before Export() is called, so the first progress
        // messages already find their task.
        if (!PublishSession(id, session, &ended)) {
            // Stopped or removed while it was being set up: it exports nothing. Ended meanwhile
            // (the device refused its stream): it fails.
            LeaveSession(id, session, true);
            if (ended)
                FailTask(id);
            continue;
        }
        if (!session->Export(task.dtStart, task.dtEnd, task.bUseStartDst, task.bUseEndDst, task.ullTotalSec,
                             task.nOverlappedID, task.bIncludeViewer, &task.listChannels)) {
            qCWarning(lcExecuter) << "export task" << id << "could not start its export";
            LeaveSession(id, session, true);
            FailTask(id);
            continue;
        }
        // A size is estimated only when the task came without one and is still running.
        if (task.ullFileSize == 0 && TaskRunning(id)) {
            qCDebug(lcExecuter) << task.dtStart << task.dtEnd << "export s e time";
            QDateTime start = task.dtStart;
            QDateTime end = task.dtEnd;
            const unsigned long long size = session->GetExportSize(&task.listChannels, start, end, task.bUseStartDst,
                                                                   task.bUseEndDst, -1, false, 3);
            bool stored = false;
            {
                QWriteLocker lock(&m_taskLock);
                const auto found = m_tasks.find(id);
                // The size is checked again under the lock, because the export may have finished
                // during the query and stored the size actually written.
                if (size != 0 && found != m_tasks.end() && found->second.ullFileSize == 0) {
                    found->second.ullFileSize = size;
                    stored = true;
                }
            }
            if (stored)
                NotifyOwnMessage(EXPORT_MSG_TASK_SIZE, id);
        }
        // From here the task's record holds the session, unless it let go of it meanwhile.
        LeaveSession(id, session, false);
    }
}

// Returns no result. PublishSession() and Export() tell the caller afterwards whether the session
// can be used.
void CExportExecuter::WaitForStreams(unsigned long long id, CXDIManage *session, const std::vector<QString> &devices,
                                     QGlobalConfig *config)
{
    // The plug-in opens a stream after the request returns, and an export started before its
    // streams are open delivers nothing. A stream the device refuses is waited for no longer than
    // the deadline; the task then fails on its missing file.
    QDeadlineTimer deadline(kStreamOpenMs);
    // All devices share the one deadline, so three slow streams do not wait three times as long.
    // Devices that are not configured are skipped.
    for (const QString &key : devices) {
        const QSharedPointer<DEVICE_INFO> device = config ? config->GetDevice(key) : nullptr;
        if (!device)
            continue;
        // Polls every 20 ms and gives up early when the executor stops, the task is no longer
        // running or the session reports an end.
        while (!m_stop && !deadline.hasExpired() && TaskRunning(id) && !WorkerSessionEnded()
               && !session->GetExportAdapter()->IsStreamOpened(XDI_STREAM_DATA_VIDEO, device->GetDeviceChannel()))
            QThread::msleep(20);
    }
}

// The user value is the executor's own address, passed as an integer when the handler was
// registered.
void CExportExecuter::OnXDIManageMessage(unsigned int type, unsigned long long value1, unsigned long long value2,
                                         unsigned long long user)
{
    if (user)
        reinterpret_cast<CExportExecuter *>(quintptr(user))->OnXDIManageMessageCore(type, value1, value2);
}

// value1 is the session's address and value2 the progress or byte count. The lock is taken by hand
// because progress may give up on it, so each return after that point must unlock.
void CExportExecuter::OnXDIManageMessageCore(unsigned int type, unsigned long long value1, unsigned long long value2)
{
    if (m_stop)
        return;
    if (type < SessionFinished || type > SessionSize)
        return;
    const bool ends = type == SessionFinished || type == SessionLost || type == SessionFailed;
    // An end must not be dropped: it frees the running slot. Progress and size may wait no longer.
    if (ends)
        m_taskLock.lockForWrite();
    else if (!m_taskLock.tryLockForWrite(kMessageLockMs)) {
        qCWarning(lcExecuter) << "export message" << type << "dropped: the task table is busy";
        return;
    }
    // Matched by the session the task owns, so that no pointer out of a message is followed.
    auto found = m_tasks.begin();
    for (; found != m_tasks.end(); ++found) {
        // Records without a session are skipped, so a zero address matches none of them.
        if (found->second.pManage && reinterpret_cast<quintptr>(found->second.pManage) == value1)
            break;
    }
    if (found == m_tasks.end() || found->first == 0) {
        // The worker's session, not yet published: its end must not be lost.
        const bool workers = ends && m_workerSession && reinterpret_cast<quintptr>(m_workerSession) == value1;
        // WaitForStreams() and PublishSession() read this mark, and the worker then fails the task
        // itself.
        if (workers)
            m_workerSessionEnded = true;
        m_taskLock.unlock();
        if (!workers)
            qCDebug(lcExecuter) << "export message" << type << "for a task that is not found";
        return;
    }
    _EXPORTTASK &task = found->second;
    const unsigned long long id = task.ullTaskID;
    unsigned int announce = 0;
    bool sized = false;
    if (ends) {
        // A further end message for a finished task leaves its count and result alone but is still
        // announced.
        if (task.eStatus == TASK_STATUS_RUNNING) {
            CountStatus(task.eStatus, -1);
            task.eStatus = TASK_STATUS_FINISHED;
            // Finished counts only with every file the task must leave.
            task.eResult = type == SessionFinished && FilesComplete(task) ? TASK_RESULT_SUCCESS : TASK_RESULT_FAILED;
            if (task.eResult == TASK_RESULT_SUCCESS) {
                task.nProgress = 100;
                // What was written is the size of the export from now on.
                const unsigned long long written = FilesSize(task);
                // The size is announced only when it changes: an estimate of 5000000 with 4800000
                // bytes written is replaced, while an equal or zero size is not.
                sized = written != 0 && written != task.ullFileSize;
                if (sized)
                    task.ullFileSize = written;
            }
        }
        announce = EXPORT_MSG_TASK_ENDED;
    } else if (task.eStatus != TASK_STATUS_RUNNING) {
        // Progress travels on the session's queue and may land after the end: the end is last.
        m_taskLock.unlock();
        return;
    } else if (type == SessionProgress) {
        // GetTaskProgress() reads this as a share of ullProgressMax and treats zero or less as no
        // progress.
        task.nProgress = int32_t(value2);
        announce = EXPORT_MSG_TASK_PROGRESS;
    } else {
        // The session passes the byte count itself.
        task.ullFileSize = value2;
        announce = EXPORT_MSG_TASK_SIZE;
    }
    // Unlocked before notifying, so handlers can query the task. The size goes out before the end,
    // so a listener has the final size when the end arrives.
    m_taskLock.unlock();
    if (sized)
        NotifyOwnMessage(EXPORT_MSG_TASK_SIZE, id);
    NotifyOwnMessage(announce, id);
}

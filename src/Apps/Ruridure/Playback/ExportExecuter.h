#pragma once

#include "Device/DeviceType.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <list>
#include <map>
#include <vector>

class CXDIManage;
class QGlobalConfig;
class QThread;

enum EXPORT_TASK_STATUS : int32_t {
    TASK_STATUS_READY = 0,
    TASK_STATUS_RUNNING = 1,
    TASK_STATUS_FINISHED = 2,
};

enum EXPORT_TASK_RESULT : int32_t {
    TASK_RESULT_NONE = 0,
    TASK_RESULT_SUCCESS = 1,
    TASK_RESULT_FAILED = 2,
    TASK_RESULT_STOPPED = 3,
};

// The executor's messages to its handlers, called as fn(message, task id, user value).
enum EXPORT_MSG : unsigned int {
    EXPORT_MSG_TASK_ADDED = 0,
    EXPORT_MSG_TASK_REMOVED = 1,
    EXPORT_MSG_TASKS_CLEARED = 2,
    EXPORT_MSG_TASK_STOPPED = 3,
    EXPORT_MSG_TASK_STARTED = 4,
    EXPORT_MSG_TASK_ENDED = 5,
    EXPORT_MSG_TASK_PROGRESS = 6,
    EXPORT_MSG_TASK_SIZE = 7,
};

// One export job, copied by value into and out of the executor.
struct _EXPORTTASK
{
    _EXPORTTASK();

    static std::atomic<unsigned long long> ullNextTaskID; // the creator's source of ids, from 1

    unsigned long long ullTaskID = 0;
    QDateTime dtCreate;
    QString strDeviceID; // the device whose session the export is made from
    PX_DEVICE_TYPE nDeviceType = PX_DEVICE_TYPE(0);
    std::vector<QString> vecExportDevices; // the exported devices (a camera or a recorder's channels)
    int32_t nExportFormat = 0; // 1 own clip, 4 one MP4 file per channel
    QDateTime dtStart;
    QDateTime dtEnd;
    int32_t nOverlappedID = 0;
    QString strPassword;
    QString strFilePath;
    QStringList listFileNames; // the files the export must leave, complete, for it to succeed
    bool bIncludeViewer = false;
    uint32_t nStreamMask = 0;
    unsigned long long ullFileSize = 0;
    unsigned long long ullProgressMax = 0;
    bool bExtFlag = false;
    int32_t nExtValue = -1;
    std::list<int> listChannels;
    bool bStream1 = false;
    bool bUseHash = false;
    bool bUseStartDst = false;
    bool bUseEndDst = false;
    unsigned long long ullTotalSec = 0;
    QString strDXAUID;
    QString strDXAUPassword;
    CXDIManage *pManage = nullptr; // owned by the executor while the task runs
    EXPORT_TASK_STATUS eStatus = TASK_STATUS_READY;
    EXPORT_TASK_RESULT eResult = TASK_RESULT_NONE;
    int32_t nProgress = 0;
};

namespace XDICOMMON {

// The one instance of T, made on first use. Not locked: every caller runs on the GUI thread.
template<class T>
class singleton
{
public:
    static T *instance()
    {
        if (!m_single)
            m_single.reset(new T);
        return m_single.data();
    }
    static void release() { m_single.reset(); }

protected:
    static QSharedPointer<T> m_single;
};

template<class T>
QSharedPointer<T> singleton<T>::m_single;

} // namespace XDICOMMON

typedef void (*PEXPORT_MESSAGE_HANDLER)(unsigned int message, unsigned long long taskId, unsigned long long user);

// The process-wide queue of export jobs. Tasks run one at a time on the thread "ExportExecuter",
// each on a private device session that the executor makes, owns and deletes; the session writes
// the clips, the executor keeps each task's status, result, progress and size and tells its
// handlers about every change (EXPORT_MSG).
//
// A task succeeds only when its session says the export finished and every file of its
// listFileNames stands complete under its name: a channel whose stream the device refused fails
// the task. End messages (3, 4, 5) of a session are never dropped, whoever holds the task lock;
// progress and size may be, after 100 ms.
//
// Threads: the GUI thread adds, removes, stops, starts and stops the executor; the worker runs
// the passes; sessions deliver their messages on their own threads. The task lock (recursive)
// guards the task table, the two counts and the last started id; the handler mutex guards the
// handler table. Handlers are called with no executor lock held, on any of these threads.
// Sessions are deleted with no executor lock held, since their threads may be delivering a
// message that waits for the task lock.
class CExportExecuter : public QObject, public XDICOMMON::singleton<CExportExecuter>
{
    Q_OBJECT

public:
    CExportExecuter();
    ~CExportExecuter() override;

    static constexpr int kMaxTasks = 100;
    static constexpr int kMaxRunning = 1;
    static constexpr int kPollMs = 500;
    // How long a pass waits for a task's export streams to open before it starts the export.
    static constexpr int kStreamOpenMs = 10000;

    virtual bool RegisterHandler(PEXPORT_MESSAGE_HANDLER handler, unsigned long long user);
    virtual void UnregisterHandler(PEXPORT_MESSAGE_HANDLER handler, unsigned long long user);

    void SetGlobalConfig(QGlobalConfig *config) { m_config = config; }
    QGlobalConfig *GetGlobalConfig() const;
    // The export status table (a QCommonTblListModel, which lives in a layer above this one):
    // Stop clears it through its Clear() slot.
    void SetTableModel(QObject *model) { m_tableModel = model; }

    void AddTask(_EXPORTTASK task);
    void RemoveTask(unsigned long long id);
    void RemoveTask(EXPORT_TASK_STATUS status);
    void StopTask(unsigned long long id);
    bool SetTaskStatus(unsigned long long id, EXPORT_TASK_STATUS status);
    bool SetTaskResult(unsigned long long id, EXPORT_TASK_RESULT result);
    EXPORT_TASK_RESULT GetTaskResult(unsigned long long id, bool lock = true);
    unsigned long long GetTaskProgress(unsigned long long id);
    int FilterTaskBy(EXPORT_TASK_STATUS status, std::vector<_EXPORTTASK> &tasks);
    _EXPORTTASK FindTaskBy(unsigned long long id);
    bool SetTaskManager(unsigned long long id, CXDIManage *session);
    int GetReadyCount();
    int GetRunningCount();

    void Start();
    void Stop();
    void ClearTasks();
    bool IsRunning() const;

    static void OnXDIManageMessage(unsigned int type, unsigned long long value1, unsigned long long value2,
                                   unsigned long long user);
    void OnXDIManageMessageCore(unsigned int type, unsigned long long value1, unsigned long long value2);
    // Deletes a session the executor made and clears the pointer.
    static void FreeKRSManage(CXDIManage **session);

public slots:
    // The function bar has shown the end of a task: its session goes.
    void TaskEndProc(qulonglong ullTaskID);

protected:
    void ExecuteNextTask();
    void WaitForStreams(unsigned long long id, CXDIManage *session, const std::vector<QString> &devices,
                        QGlobalConfig *config);
    void NotifyOwnMessage(unsigned int id, unsigned long long taskId);
    // The task's session, taken out of its record under the task lock; null when the worker
    // still holds it (it then deletes the session itself).
    CXDIManage *TakeSession(unsigned long long id);
    // Under the task lock: the session taken from a task record, or null when it is the worker's.
    CXDIManage *DropSession(CXDIManage *session);
    // READY to RUNNING, only while the task is still ready.
    bool ClaimTask(unsigned long long id);
    // A running task ends failed; a task stopped or removed meanwhile keeps its result.
    void FailTask(unsigned long long id);
    // Publishes the worker's session in a task that still runs; false, with `ended` set, when the
    // session reported its end while it was set up.
    bool PublishSession(unsigned long long id, CXDIManage *session, bool *ended);
    // The worker's session reported its end before it was published.
    bool WorkerSessionEnded();
    // The worker is done with its session: deletes it when the task let go of it, or `close`.
    void LeaveSession(unsigned long long id, CXDIManage *session, bool close);
    bool TaskRunning(unsigned long long id);
    // Disconnects the export and deletes the session; no executor lock may be held.
    static void CloseSession(CXDIManage *session);
    // Every file the task must leave stands complete.
    static bool FilesComplete(const _EXPORTTASK &task);
    // The files a task must leave: its listFileNames, or the names its path and format give.
    static QStringList TaskFiles(const _EXPORTTASK &task);
    static unsigned long long FilesSize(const _EXPORTTASK &task);

    QReadWriteLock m_taskLock {QReadWriteLock::Recursive};
    std::map<unsigned long long, _EXPORTTASK> m_tasks; // guarded by m_taskLock
    int m_readyCount = 0; // guarded by m_taskLock
    int m_runningCount = 0; // guarded by m_taskLock
    unsigned long long m_lastStartedId = 0; // guarded by m_taskLock
    // The session the worker is setting up or starting; the worker alone deletes it, and
    // m_workerSessionDropped says that the task let go of it meanwhile (a stop, a removal, its
    // end shown). Both guarded by m_taskLock.
    CXDIManage *m_workerSession = nullptr;
    bool m_workerSessionDropped = false;
    // The worker's session ended (its connection refused or lost) before the task held it: no
    // task is found for its message then, and the task fails when the worker publishes it.
    bool m_workerSessionEnded = false;

private slots:
    void ExportThreadProcCore();

private:
    void CountStatus(EXPORT_TASK_STATUS status, int delta);

    QMutex m_handlerLock; // m_handlers
    std::map<PEXPORT_MESSAGE_HANDLER, std::vector<unsigned long long>> m_handlers;

    QThread *m_thread = nullptr; // made on the first start, kept afterwards
    std::atomic<bool> m_stop {true};
    QMutex m_loopLock; // m_loopEnded, and the worker's sleep
    QWaitCondition m_loopCondition;
    bool m_loopEnded = true;

    QGlobalConfig *m_config = nullptr;
    QPointer<QObject> m_tableModel;
};

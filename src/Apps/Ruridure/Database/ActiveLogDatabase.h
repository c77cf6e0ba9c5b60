#pragma once

#include "ActiveLogStruct.h"
#include "LedgerixBinding.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <list>

namespace Database {

// The activity log ("activeLogDatabase.db3", connection "activeLogDatabase"). Any thread queues
// entries, which costs one list append under a mutex and never touches the disk; the object's own
// thread writes everything queued since its last pass in one transaction, in queue order, and once
// per calendar day deletes entries older than the retention period.
//
// Entries stay queued while the database is not open and are written once it is; a batch that
// cannot be written is put back at the head of the queue and tried again, and only dropped (with a
// warning) after it failed kMaxBatchAttempts passes in a row. The queue holds at most kMaxPending
// entries, a batch put back included; beyond that the oldest are dropped, so a log that can never be
// written cannot fill memory.
class QActiveLogDatabase : public QThread
{
    Q_OBJECT

public:
    enum ActiveLogCategory {
        CATEGORY_SYSTEM = 0,
        CATEGORY_USER = 1,
        CATEGORY_DEVICE = 2,
    };

    static const QString kConnectionName; // "activeLogDatabase"
    static const QString kFileName; // "activeLogDatabase.db3"
    static constexpr int kMaxPending = 100000;
    static constexpr int kMaxBatchAttempts = 3;
    // Room for a batch's tries and the pauses between them; the GUI thread waits this long at most.
    static constexpr int kMaxFlushWaitMs = 5000;

    // The process-wide instance, created on first use with its writer thread running.
    static QActiveLogDatabase *GetInstance();
    static void ReleaseInstance();

    // Does not start the writer: call start() (GetInstance does).
    explicit QActiveLogDatabase(QObject *parent = nullptr,
                                const QString &libraryFileName = CLedgerixBinding::kDefaultLibraryFileName);
    // Stops the writer (what is still queued is not written: call waitForAllLogWrite(-1) first),
    // then closes the connection.
    ~QActiveLogDatabase() override;

    bool initLedgerix(const QString &dbName, const QString &driverName, const QString &hostName,
                      const QString &hostPort, const QString &accountName, const QString &accountPass);
    void createTable();
    QStringList selectAllTableName();

    void addSystemLog(_SystemLogType kind, QString etc);
    void addUserLog(_UserLogType kind, QString user, QString target, QString etc);
    void addDeviceLog(_DeviceLogType kind, QString deviceName, QString user, QString etc);
    // Stamps the caller's entry with the current time and queues a copy of it.
    void addLog(tagActiveLogStruct &entry);

    // Writes one entry at once, in a transaction of its own; true when it was committed.
    bool insertActiveLog(const tagActiveLogStruct &entry);

    // Entries of a category between two moments (both included), at most limit (-1: all), in the
    // order the database returns them. The second form keeps only the given kinds (all when empty)
    // and gives the newest first, so that a limit keeps the newest.
    bool selectLog(QDateTime start, QDateTime end, ActiveLogCategory category, int limit,
                   std::list<tagActiveLogStruct> &out);
    bool selectLog(QDateTime start, QDateTime end, ActiveLogCategory category, std::list<int> kinds, int limit,
                   std::list<tagActiveLogStruct> &out);

    // Deletes the entries older than the moment; true when it was committed.
    bool DeleteLogPeriod(QDateTime before);
    // The retention period in months (-1: keep everything); the writer's next pass applies it.
    void SetDeletePeriod(int months);
    int GetDeletePeriod();

    // ms < 0: wakes an idle writer once and returns when every entry queued before the call is
    // written (or dropped), after kMaxFlushWaitMs at the latest, or at once when nothing can write
    // them (writer not running, database not open). The writer keeps its pause between the tries
    // of a failing batch. ms >= 0: one sleep of ms milliseconds when something is pending.
    void waitForAllLogWrite(int ms);
    // Ends the writer within one pass; an idle writer at once.
    void stop();
    int pendingCount() const;
    // Whether the writer holds a batch it took and has not yet committed (or put back).
    bool isWriting() const { return m_writing; }
    // How many batches the writer has committed: a search that saw this many saw every entry they held.
    quint64 writtenBatches() const { return m_writtenBatches; }

    static QString GetTranslate(int unused, const char *text);
    // The untranslated text of a kind and its translation context; null for an unknown kind.
    static const char *LogKindText(ActiveLogCategory category, int kind);
    static const char *LogKindContext(ActiveLogCategory category);

protected:
    void run() override;

private:
    void enqueue(tagActiveLogStruct entry);
    // Drops the oldest entries beyond kMaxPending; mutexLogList must be held.
    void dropBeyondCap();
    bool writeBatch(const std::list<tagActiveLogStruct> &batch);
    // The batch taken last is written or dropped: wakes the waiters.
    void settleBatch();
    bool searchLog(const QString &sql, const CLedgerixBinding::Binder &bind, std::list<tagActiveLogStruct> &out);
    // Between passes: ends at once on stop() or a waiter's wake.
    void idleSleep();
    // After a failed write: ends at once only on stop(), so that a batch's tries stay apart.
    void retryPause();

    std::list<tagActiveLogStruct> m_logList; // guarded by mutexLogList
    int m_logCount = 0; // guarded by mutexLogList
    std::atomic_bool m_writing {false}; // from taking a batch until the next pass begins
    std::atomic<quint64> m_writtenBatches {0};
    int m_failedAttempts = 0; // writer thread only
    bool m_overflowReported = false; // guarded by mutexLogList
    // The writer numbers the batches it takes. A batch put back goes whole into the next one taken
    // (less what the cap drops), so once batch n is written or dropped, every entry of the batches
    // up to n is. The three guarded by mutexLogList; m_batchSettled tells when m_settledBatch moves.
    quint64 m_takenBatches = 0;
    quint64 m_settledBatch = 0;
    bool m_holdingBatch = false;
    QWaitCondition m_batchSettled;

    CLedgerixBinding m_binding;
    std::atomic_bool m_stop {false};
    static constexpr unsigned long kIdlePassMs = 510;
    QMutex m_stopMutex; // with m_stopWake, lets stop() and a waiter end an idle wait
    QWaitCondition m_stopWake;
    bool m_wakeAsked = false; // guarded by m_stopMutex

    QMutex m_mutex; // guards the two below
    int m_deletePeriod = -1;
    QDateTime m_lastDateCheck;

    static std::atomic<QActiveLogDatabase *> pActiveLogDatabase;
    static QMutex initActiveLogDatabaseMutex;
    static QMutex mutexLogList;
};

} // namespace Database

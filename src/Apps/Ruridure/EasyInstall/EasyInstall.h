#pragma once

// Easy install ("Smart Discovery"): a timed discovery run that logs in to every found device with
// one account and reports the devices that answered. QEasyInstall owns the run; what becomes of a
// found device is its subclass's (QEasyInstallEx).
//
// Threads: the engine lives on the GUI thread (construction, start, stop, the timer). Reports come
// in on the discovery library's threads; device logins run as tasks of a bounded pool of the
// engine; the polling workers that end a run run on a second pool. Every result leaves by a signal
// that its receivers connect queued.
//
// Lifetime of a login task: it checks the run it belongs to before each login attempt and before it
// emits, under m_emitLock; stop() and the destructor end the run under the same lock, so once they
// return no task of that run emits again. The destructor waits for the pools (each task is bounded
// by its attempts' limits, about 16 s each).
#include "Device/DeviceInfo.h"
#include "devfinder/DevFinder.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QReadWriteLock>
#include <QRunnable>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <functional>

class QThreadPool;
class QEasyInstall;

// A polling worker of a run: ends the run once the search time is over.
class QDeviceCheckWorker : public QRunnable
{
public:
    explicit QDeviceCheckWorker(QObject *engine);
    ~QDeviceCheckWorker() override;

    void run() override;
    void stop() { m_bStop.store(true); }

private:
    std::atomic<bool> m_bStop {false};
    QEasyInstall *m_pEngine;
};

// Receives the searchers' reports for the engine.
class QEasyInstallSearchCallBack : public IDeviceInfoCallback
{
public:
    explicit QEasyInstallSearchCallBack(QEasyInstall *owner) : m_pOwner(owner) {}
    virtual ~QEasyInstallSearchCallBack() = default;

    void onDeviceInfo(unsigned char kind, QDeviceInfo *info) override;
    void onDiscovery(_DEVICE_INFO_T *record) override;

private:
    QEasyInstall *m_pOwner;
};

class QEasyInstall : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxWorkers = 64;
    static constexpr int MaxLogins = 16;
    static constexpr unsigned long long DefaultSearchTime = 30000;

    explicit QEasyInstall(QObject *parent);
    ~QEasyInstall() override;

    void init();
    void setSearchTime(unsigned long long ms) { m_ullSearchTime = ms; }
    unsigned long long searchTime() const { return m_ullSearchTime; }
    void setAccount(const QString &id, const QString &password);
    QPair<QString, QString> getAccount() const;
    void setOemCode(quint32 code) { m_nOemCode = code; }
    quint32 oemCode() const { return m_nOemCode; }
    DevFinder *getDevFinderPtr() const { return m_pDevFinder; }
    bool isTimeOver() const { return m_bTimeOver.load(); }
    bool isRunning() const { return m_bRunning.load(); }

    void start(bool reset);
    void stop();
    void emitFinishDiscovery();

    QSharedPointer<_DEVICE_INFO_T> popDiscoveryItem();
    bool isEmptyDiscoveryItem();
    void removeWorker(QDeviceCheckWorker *worker);

    // Logs in to one device with the account in `conn`, on the caller's thread (blocks for up
    // to about 16 s). On success `info` is the device's parameter record, which the caller owns.
    bool TryDeviceLogin(_CONNECTION_INFO_T *conn, unsigned char kind, QDeviceInfo *&info, _RT_DEVICEINFO &result,
                        QString modelType);

    virtual void insertDiscoveryItem(QSharedPointer<_DEVICE_INFO_T> record) = 0;
    virtual void insertDeviceInfoItem(QSharedPointer<QDeviceInfo> info) = 0;

signals:
    void signalFinishDiscovery();
    void signalDiscoveryDevice(TySpDeviceInfo spDeviceInfo);
    void signalGetDeviceInfo(TySpDeviceInfo spDeviceInfo);
    void signalDiscoveryDeviceFailedReason(QString sMac, QString sIP, int nRet);
    void signalEasyInstallStart();
    void signalEasyInstallStop();

protected:
    void timerEvent(QTimerEvent *event) override;

    // Takes (MAC, kind) into the seen list; false when the run has it already.
    bool markSeen(const QString &mac, uchar kind);
    // Runs the device check step of `record` as a login task of the current run. False when the
    // task could not be queued (the engine is going).
    bool startLoginTask(QSharedPointer<_DEVICE_INFO_T> record);
    // The device check step: two login attempts (zero-configuration address, then the address),
    // then the result. `runId` is the run the step belongs to.
    bool checkDevice(const QSharedPointer<_DEVICE_INFO_T> &record, quint64 runId);
    // Emits through `emitter` only while run `runId` is still current; true when it emitted.
    bool emitForRun(quint64 runId, const std::function<void()> &emitter);
    bool isRunCurrent(quint64 runId) const { return m_nRunId.load() == runId && !m_bGoing.load(); }
    quint64 currentRun() const { return m_nRunId.load(); }

private:
    // Ends the current run for its tasks: no task of it starts an attempt or emits after this.
    void endRunForTasks();

    std::atomic<bool> m_bTimeOver {false};
    // Guards m_discoveryQueue, m_seen and m_bFinishSignalled.
    QReadWriteLock m_lock;
    QList<QSharedPointer<_DEVICE_INFO_T>> m_discoveryQueue;
    QList<QPair<QString, uchar>> m_seen;
    QThreadPool *m_pWorkerPool = nullptr;
    QThreadPool *m_pLoginPool = nullptr;
    // Guards m_workers.
    QMutex m_workerMutex;
    QList<QDeviceCheckWorker *> m_workers;
    QEasyInstallSearchCallBack *m_pCallback = nullptr;
    DevFinder *m_pDevFinder = nullptr;
    unsigned long long m_ullSearchTime = DefaultSearchTime;
    QDateTime m_startTime;
    int m_nTimerId = -1;
    // Whether the timer of m_nTimerId still runs (the time over kills it and keeps the id).
    bool m_bTimerActive = false;
    // The account; written on the GUI thread before start, read by tasks: under m_accountLock.
    mutable QMutex m_accountLock;
    QString m_strLoginId;
    QString m_strPassword;
    bool m_bFinishSignalled = false;
    quint32 m_nOemCode = 0;
    std::atomic<bool> m_bRunning {false};
    // The run the tasks belong to: raised by stop() and by the destructor, under m_emitLock
    // (write); tasks read it under m_emitLock (read) to emit.
    QReadWriteLock m_emitLock;
    std::atomic<quint64> m_nRunId {1};
    std::atomic<bool> m_bGoing {false};
};

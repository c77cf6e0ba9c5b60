#pragma once

#include "devfinder/DevFinderExport.h"
#include "devfinder/DevFinderTypes.h"
#include "devfinder/DeviceInfo.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

// The program's side of discovery: what searchers report. Called on the searchers' own threads;
// an implementation copies what it keeps and hands it to its own thread.
class IDeviceInfoCallback
{
public:
    // A device's parameters were read in the background; the callee owns `info`. No searcher of
    // this library calls it.
    virtual void onDeviceInfo(unsigned char kind, QDeviceInfo *info) = 0;
    // A device answered for the first time (status 1) or with changed data (status 2). The record
    // belongs to the searcher and lives only during the call.
    virtual void onDiscovery(_DEVICE_INFO_T *record) = 0;

protected:
    ~IDeviceInfoCallback() = default;
};

// One discovery method: 0 the maker's broadcast, 1 ONVIF, 2 the device SDK.
class DEVFINDER_EXPORT IDeviceInfo : public QObject
{
    Q_OBJECT
public:
    explicit IDeviceInfo(QObject *parent = nullptr);
    // Sets the stop flag and joins the worker thread when one runs.
    ~IDeviceInfo() override;

    // Reads one device's parameters: a new record the caller owns, or null with `result` set.
    // `timeout` (ms) bounds each network wait of the read.
    virtual QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout, _RT_DEVICEINFO &result)
        = 0;
    // Starts or repeats discovery; false when nothing could be started or sent.
    virtual bool StartDiscovery(bool reset, QString user, QString password, unsigned int oemCode) = 0;
    virtual bool StopDiscovery() = 0;
    // 1 reboot, 2 reset, 3 factory default; false when nothing was sent.
    virtual bool RequestMaintenance(unsigned short kind, _CONNECTION_INFO_T *conn) = 0;
    // False when nothing was sent.
    virtual bool RequestAssignIp(_CONNECTION_INFO_T *conn, QString ip, QString netmask, QString gateway) = 0;
    // Body of the worker loop, for a searcher that has one.
    virtual void run() = 0;
    virtual unsigned short GetSearchKind();

    void SetSearchKind(unsigned short kind);
    // The object that receives this searcher's reports from now on; null drops them. Returns when
    // no report to the callback it replaces runs any more, except one this very thread is making.
    void SetCallback(IDeviceInfoCallback *callback);
    // Withdraws `callback` (any callback when null) and returns when no report to it runs any
    // more, current or replaced, except one that this very thread is making (a callback may
    // withdraw itself).
    void RemoveCallback(IDeviceInfoCallback *callback);
    IDeviceInfoCallback *Callback() const;

protected:
    // Hands `record` to the callback, if there is one. Call it with no searcher lock held: the
    // callback may stop discovery or withdraw itself.
    void Report(_DEVICE_INFO_T *record);

    unsigned short m_kind = 0;
    // Written by the control thread, read by worker loops.
    std::atomic<bool> m_stop {true};
    QMutex m_mutex;
    std::thread m_worker;

private:
    // Reports to `callback` (all when null) running now on other threads than this one. Call it
    // with m_reportLock held.
    int ReportsRunningTo(const IDeviceInfoCallback *callback) const;
    // Waits, with m_reportLock held by the caller, until ReportsRunningTo(callback) is 0.
    void WaitForReportsTo(const IDeviceInfoCallback *callback);

    // m_reportLock guards m_callback's replacement against reports starting, and m_reportsRunning.
    mutable QMutex m_reportLock;
    QWaitCondition m_reportsIdle;
    std::atomic<IDeviceInfoCallback *> m_callback {nullptr};
    // Running reports per callback: a replaced callback may still be inside one.
    std::vector<std::pair<const IDeviceInfoCallback *, int>> m_reportsRunning;
};

// The process-wide holder of the one facade. m_single is defined and exported by the library
// alone: with hidden visibility, a definition on each side would give each its own facade.
template<class T>
class DevFindersingleton : public QObject
{
public:
    // Creates the facade on first use, without a callback. GUI thread only: it takes no lock.
    static T *instance()
    {
        if (m_single.isNull())
            m_single = QSharedPointer<T>(new T(nullptr, nullptr));
        return m_single.data();
    }

    static QSharedPointer<T> m_single;

protected:
    DevFindersingleton() = default;
};

class DevFinder;
template<>
DEVFINDER_EXPORT QSharedPointer<DevFinder> DevFindersingleton<DevFinder>::m_single;

// The discovery facade: three searchers addressed by kind. Every operation runs on the GUI
// thread, but GetDeviceInfo, which any thread may call; called on the GUI thread it reads on a
// thread of its own and runs the GUI thread's events meanwhile, as a web request's wait does.
class DEVFINDER_EXPORT DevFinder : public DevFindersingleton<DevFinder>
{
    Q_OBJECT
public:
    DevFinder(QObject *parent, IDeviceInfoCallback *callback);
    ~DevFinder() override;

    static DevFinder *createNew(QObject *parent, IDeviceInfoCallback *callback);
    // The searcher of `kind`, the facade its parent; null for a kind this library does not have.
    IDeviceInfo *CreateDevice(unsigned short kind);
    IDeviceInfo *Searcher(unsigned short kind) const;
    // Whether a search of `kind` can run at all: the SDK searcher only with its library loaded.
    bool CanSearch(unsigned short kind) const;

    // False when `kind` names no searcher or its discovery did not start.
    bool StartSearch(unsigned short kind, unsigned long long searchTime, unsigned int, bool reset, QString user,
                     QString password, unsigned int oemCode);
    bool IsStartSearch();
    void StopSearch(unsigned short kind);
    void StopSearch();
    QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned short kind, unsigned long long timeout,
                               _RT_DEVICEINFO &result);
    // The same, given up once the caller sets `stop` (which must outlive the call): the SDK
    // searcher's read looks at it during each of its waits and then fails as unanswered, so that
    // a thread that must end is not held for the device's time-outs. The other searchers read
    // on regardless.
    QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned short kind, unsigned long long timeout,
                               _RT_DEVICEINFO &result, const std::atomic<bool> *stop);
    bool RequestAssignIp(_CONNECTION_INFO_T conn, QString ip, QString netmask, QString gateway, unsigned short kind);
    bool RequestReboot(_CONNECTION_INFO_T conn, unsigned short kind);
    bool RequestReset(_CONNECTION_INFO_T conn, unsigned short kind);
    bool RequestFactoryDefault(_CONNECTION_INFO_T conn, unsigned short kind);
    void DestroyDevices();

    // Stops every search, then makes `callback` the receiver of every searcher's reports.
    void SetCallback(IDeviceInfoCallback *callback);
    // Stops every search and withdraws `callback` from the searchers that have it; returns when
    // no report to it runs any more.
    void RemoveCallback(IDeviceInfoCallback *callback);

    // The default device login of new discovery and parameter records.
    static void SetDefaultAccount(const QString &loginId, const QString &password);

private:
    bool maintenance(_CONNECTION_INFO_T &conn, unsigned short kind, unsigned short maintenanceKind);

    IDeviceInfo *searchers[3] = {nullptr, nullptr, nullptr};
    IDeviceInfoCallback *callback = nullptr;
    bool m_started = false;
};

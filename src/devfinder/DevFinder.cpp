#include "devfinder/DevFinder.h"

#include "devfinder/DevFinderLog.h"
#include "devfinder/DorozeDevice.h"
#include "devfinder/DorozeSdkDevice.h"
#include "devfinder/OnvifDevice.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

template<>
DEVFINDER_EXPORT QSharedPointer<DevFinder> DevFindersingleton<DevFinder>::m_single {};

namespace {

struct ReportOnThread
{
    const IDeviceInfo *searcher;
    const IDeviceInfoCallback *callback;
};

// The reports this thread is making right now, innermost last: a callback that withdraws itself
// (or is replaced) from inside its own report must not wait for that report to end.
thread_local std::vector<ReportOnThread> t_reporting;

} // namespace

IDeviceInfo::IDeviceInfo(QObject *parent)
    : QObject(parent)
{ }

IDeviceInfo::~IDeviceInfo()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

unsigned short IDeviceInfo::GetSearchKind()
{
    return m_kind;
}

void IDeviceInfo::SetSearchKind(unsigned short kind)
{
    m_kind = kind;
}

int IDeviceInfo::ReportsRunningTo(const IDeviceInfoCallback *callback) const
{
    int running = 0;
    for (const auto &entry : m_reportsRunning) {
        if (!callback || entry.first == callback)
            running += entry.second;
    }
    const int own = int(std::count_if(t_reporting.begin(), t_reporting.end(), [&](const ReportOnThread &report) {
        return report.searcher == this && (!callback || report.callback == callback);
    }));
    return running - own;
}

void IDeviceInfo::WaitForReportsTo(const IDeviceInfoCallback *callback)
{
    while (ReportsRunningTo(callback) > 0)
        m_reportsIdle.wait(&m_reportLock);
}

void IDeviceInfo::SetCallback(IDeviceInfoCallback *callback)
{
    QMutexLocker locker(&m_reportLock);
    IDeviceInfoCallback *old = m_callback.exchange(callback);
    // The caller may free the old callback as soon as this returns.
    if (old && old != callback)
        WaitForReportsTo(old);
}

void IDeviceInfo::RemoveCallback(IDeviceInfoCallback *callback)
{
    QMutexLocker locker(&m_reportLock);
    if (!callback || m_callback.load() == callback)
        m_callback = nullptr;
    // A callback replaced earlier may still be inside a report that began before the swap.
    WaitForReportsTo(callback);
}

IDeviceInfoCallback *IDeviceInfo::Callback() const
{
    return m_callback.load();
}

void IDeviceInfo::Report(_DEVICE_INFO_T *record)
{
    IDeviceInfoCallback *callback = nullptr;
    {
        QMutexLocker locker(&m_reportLock);
        callback = m_callback.load();
        if (!callback)
            return;
        auto entry = std::find_if(m_reportsRunning.begin(), m_reportsRunning.end(),
                                  [&](const auto &running) { return running.first == callback; });
        if (entry == m_reportsRunning.end())
            m_reportsRunning.emplace_back(callback, 1);
        else
            ++entry->second;
    }
    t_reporting.push_back({this, callback});
    callback->onDiscovery(record);
    t_reporting.pop_back();
    QMutexLocker locker(&m_reportLock);
    auto entry = std::find_if(m_reportsRunning.begin(), m_reportsRunning.end(),
                              [&](const auto &running) { return running.first == callback; });
    if (--entry->second == 0)
        m_reportsRunning.erase(entry);
    m_reportsIdle.wakeAll();
}

DevFinder::DevFinder(QObject *, IDeviceInfoCallback *callback_)
    : callback(callback_)
{
    for (unsigned short kind = 0; kind < 3; ++kind)
        searchers[kind] = CreateDevice(kind);
}

DevFinder::~DevFinder()
{
    DestroyDevices();
}

DevFinder *DevFinder::createNew(QObject *parent, IDeviceInfoCallback *callback)
{
    return new DevFinder(parent, callback);
}

IDeviceInfo *DevFinder::CreateDevice(unsigned short kind)
{
    IDeviceInfo *searcher = nullptr;
    switch (kind) {
    case DEVICE_VENDOR_DOROZE:
        searcher = new QDorozeDevice(this);
        break;
    case DEVICE_VENDOR_ONVIF:
        searcher = new QOnvifDevice(this);
        break;
    case DEVICE_VENDOR_SDK:
        searcher = new QDorozeSdkDevice(this, QStringLiteral("NVSDK"));
        break;
    default:
        return nullptr;
    }
    searcher->SetSearchKind(kind);
    searcher->SetCallback(callback);
    return searcher;
}

IDeviceInfo *DevFinder::Searcher(unsigned short kind) const
{
    return kind < 3 ? searchers[kind] : nullptr;
}

bool DevFinder::CanSearch(unsigned short kind) const
{
    IDeviceInfo *searcher = Searcher(kind);
    if (!searcher)
        return false;
    if (kind == DEVICE_VENDOR_SDK)
        return static_cast<QDorozeSdkDevice *>(searcher)->isLoaded();
    return true;
}

bool DevFinder::StartSearch(unsigned short kind, unsigned long long, unsigned int, bool reset, QString user,
                            QString password, unsigned int oemCode)
{
    IDeviceInfo *searcher = Searcher(kind);
    if (!searcher) {
        qCWarning(lcDevFinder) << "no searcher of kind" << kind;
        return false;
    }
    const bool started = searcher->StartDiscovery(reset, user, password, oemCode);
    m_started = true;
    return started;
}

bool DevFinder::IsStartSearch()
{
    return m_started;
}

void DevFinder::StopSearch(unsigned short kind)
{
    if (IDeviceInfo *searcher = Searcher(kind))
        searcher->StopDiscovery();
    m_started = false;
}

void DevFinder::StopSearch()
{
    for (IDeviceInfo *searcher : searchers) {
        if (searcher)
            searcher->StopDiscovery();
    }
    m_started = false;
}

QDeviceInfo *DevFinder::GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned short kind, unsigned long long timeout,
                                      _RT_DEVICEINFO &result)
{
    return GetDeviceInfo(conn, kind, timeout, result, nullptr);
}

QDeviceInfo *DevFinder::GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned short kind, unsigned long long timeout,
                                      _RT_DEVICEINFO &result, const std::atomic<bool> *stop)
{
    IDeviceInfo *searcher = Searcher(kind);
    if (!searcher) {
        result.errorCode = DEVFINDER_FAILED;
        return nullptr;
    }
    const auto read = [searcher, kind, conn, timeout, &result, stop] {
        if (kind == DEVICE_VENDOR_SDK)
            return static_cast<QDorozeSdkDevice *>(searcher)->GetDeviceInfo(conn, timeout, result, stop);
        return searcher->GetDeviceInfo(conn, timeout, result);
    };
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return read();
    // On the thread of the windows the read runs on a thread of its own, waited for in an event
    // loop: an SDK login or an ONVIF request waits for the device its whole time-out, and every
    // window would stand frozen meanwhile. The connection record and the result are the caller's,
    // touched by the read alone until it ends; the facade stays while the read runs.
    const QSharedPointer<DevFinder> keep = m_single.data() == this ? m_single : QSharedPointer<DevFinder>();
    QDeviceInfo *info = nullptr;
    std::unique_ptr<QThread> reader(QThread::create([&read, &info] { info = read(); }));
    reader->setObjectName(QStringLiteral("devfinder-read"));
    QEventLoop waiting;
    connect(reader.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    reader->start();
    if (reader->isRunning() || reader->isFinished())
        waiting.exec();
    else
        info = read(); // no thread to be had
    reader->wait();
    return info;
}

bool DevFinder::RequestAssignIp(_CONNECTION_INFO_T conn, QString ip, QString netmask, QString gateway,
                                unsigned short kind)
{
    IDeviceInfo *searcher = Searcher(kind);
    return searcher && searcher->RequestAssignIp(&conn, ip, netmask, gateway);
}

bool DevFinder::maintenance(_CONNECTION_INFO_T &conn, unsigned short kind, unsigned short maintenanceKind)
{
    IDeviceInfo *searcher = Searcher(kind);
    return searcher && searcher->RequestMaintenance(maintenanceKind, &conn);
}

bool DevFinder::RequestReboot(_CONNECTION_INFO_T conn, unsigned short kind)
{
    return maintenance(conn, kind, 1);
}

bool DevFinder::RequestReset(_CONNECTION_INFO_T conn, unsigned short kind)
{
    return maintenance(conn, kind, 2);
}

bool DevFinder::RequestFactoryDefault(_CONNECTION_INFO_T conn, unsigned short kind)
{
    return maintenance(conn, kind, 3);
}

void DevFinder::DestroyDevices()
{
    for (IDeviceInfo *&searcher : searchers) {
        delete searcher;
        searcher = nullptr;
    }
    m_started = false;
}

void DevFinder::SetCallback(IDeviceInfoCallback *callback_)
{
    StopSearch();
    for (IDeviceInfo *searcher : searchers) {
        if (searcher)
            searcher->SetCallback(callback_);
    }
}

void DevFinder::RemoveCallback(IDeviceInfoCallback *callback_)
{
    StopSearch();
    for (IDeviceInfo *searcher : searchers) {
        if (searcher)
            searcher->RemoveCallback(callback_);
    }
}

void DevFinder::SetDefaultAccount(const QString &loginId, const QString &password)
{
    DevFinderRecords::SetDefaultAccount(loginId, password);
}

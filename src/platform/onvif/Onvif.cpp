#include "onvif/Onvif.h"

#include "OnvifLog.h"
#include "OnvifSoapClient.h"
#include "OnvifWorker.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cstring>
#include <exception>
#include <future>

OnvifCallback::~OnvifCallback() = default;

namespace {

// How long a waiting caller gives the library's thread beyond the operation's own time limit
// before it stops waiting; the requests are bounded, so this only covers a callback that holds
// the thread.
constexpr int kWaitGraceMs = 2000;
// How long closing the stream waits for a callback in progress.
constexpr int kCallbackWaitMs = 2000;

} // namespace

// The library's thread of one client object: it makes the worker, runs its event loop, and
// destroys the worker when the loop ends, so the worker only ever lives on this thread.
class COnvifThread : public QThread
{
public:
    explicit COnvifThread(OnvifPrivate *d)
        : m_d(d)
    { }

    COnvifWorker *worker() const { return m_worker; }
    void waitReady() { m_ready.acquire(); }

protected:
    void run() override;

private:
    OnvifPrivate *m_d;
    COnvifWorker *m_worker = nullptr;
    QSemaphore m_ready;
};

class OnvifPrivate
{
public:
    OnvifPrivate(Onvif *q, OnvifCallback *callback, int option)
        : q(q)
        , callback(callback)
        , option(option)
        , logPrefix(QStringLiteral("[Onvif 0x%1]").arg(quintptr(q), 0, 16))
        , thread(this)
    { }

    bool onOwnThread() const { return QThread::currentThread() == &thread; }

    // Moves the stream generation on, so that no onMetaData call of an earlier one begins after
    // this returns: off the library's thread it waits for a callback in progress. The wait is
    // bounded, because a callback may itself be waiting for the thread that calls this; then
    // the callback in progress may still finish after we return, but no later one starts. On the
    // library's thread (from inside a callback) nothing runs concurrently to wait for.
    quint64 nextGeneration()
    {
        if (onOwnThread())
            return ++generation;
        const bool locked = deliverMutex.tryLock(kCallbackWaitMs);
        const quint64 next = ++generation;
        if (locked)
            deliverMutex.unlock();
        else
            qCWarning(lcOnvif).noquote() << logPrefix << "a callback is still running after" << kCallbackWaitMs << "ms";
        return next;
    }

    void deliver(quint64 of, const _MetaDataParam &param)
    {
        QMutexLocker lock(&deliverMutex);
        if (of != generation.load() || !callback)
            return;
        try {
            callback->onMetaData(param);
        } catch (const std::exception &e) {
            qCWarning(lcOnvif).noquote() << logPrefix << "onMetaData threw:" << e.what();
        } catch (...) {
            qCWarning(lcOnvif).noquote() << logPrefix << "onMetaData threw an unknown exception";
        }
    }

    void stateChanged(int state, int result)
    {
        streamState = state;
        streamResult = result;
        emit q->sigEventStreamState(state, result);
    }

    template<typename F>
    void post(F &&function)
    {
        QMetaObject::invokeMethod(thread.worker(), std::forward<F>(function), Qt::QueuedConnection);
    }

    Onvif *q;
    OnvifCallback *callback;
    const int option;
    const QString logPrefix;
    std::atomic<int> timeoutMs {10000};
    std::atomic<quint64> generation {0};
    std::atomic<int> streamState {Onvif::EventStreamClosed};
    std::atomic<int> streamResult {0};
    QMutex deliverMutex; // held while onMetaData runs
    COnvifThread thread;
};

void COnvifThread::run()
{
    COnvifWorker worker(
        m_d->logPrefix, &m_d->timeoutMs,
        [d = m_d](quint64 generation, const _MetaDataParam &param) { d->deliver(generation, param); },
        [d = m_d](int state, int result) { d->stateChanged(state, result); });
    m_worker = &worker;
    m_ready.release();
    exec();
    m_worker = nullptr;
}

Onvif *Onvif::createNew(QObject *parent, OnvifCallback *callback, int option)
{
    if ((option & ONVIF_OPTION_ALL) == 0) {
        qCWarning(lcOnvif) << "Onvif::createNew: option" << option << "names no service";
        return nullptr;
    }
    return new Onvif(parent, callback, option);
}

Onvif::Onvif(QObject *parent, OnvifCallback *callback, int option)
    : QObject(parent)
    , d(std::make_unique<OnvifPrivate>(this, callback, option))
{
    d->thread.setObjectName(QStringLiteral("OnvifClient"));
    d->thread.start();
    d->thread.waitReady();
}

Onvif::~Onvif()
{
    if (d->onOwnThread()) {
        // Joining our own thread cannot work; the owner broke the rule in the class comment.
        qCCritical(lcOnvif).noquote() << d->logPrefix << "deleted from inside its own callback";
    }
    d->nextGeneration();
    QThread *thread = &d->thread;
    d->post([worker = d->thread.worker(), thread]() { worker->shutdown([thread]() { thread->quit(); }); });
    d->thread.wait();
}

int Onvif::OpenEventStream(const _ONVIF_CONNECT_T &connect)
{
    if (!(d->option & ONVIF_OPTION_EVENTS) || !d->callback) {
        qCWarning(lcOnvif).noquote() << d->logPrefix << "OpenEventStream: not made for events, or no callback";
        return ONVIF_ERROR_STATE;
    }
    if (!COnvifSoapClient::DeviceUrl(connect).isValid()) {
        qCWarning(lcOnvif).noquote() << d->logPrefix << "OpenEventStream: not an http or https device URL";
        return ONVIF_ERROR_PARAMETER;
    }
    const quint64 generation = d->nextGeneration();
    d->streamState = EventStreamOpening;
    d->streamResult = 0;
    d->post([worker = d->thread.worker(), connect, generation]() { worker->openStream(connect, generation); });
    return ONVIF_OK;
}

void Onvif::CloseEventStream()
{
    d->nextGeneration();
    d->post([worker = d->thread.worker()]() { worker->closeStream(); });
}

Onvif::EventStreamState Onvif::GetEventStreamState() const
{
    return EventStreamState(d->streamState.load());
}

int Onvif::GetEventStreamResult() const
{
    return d->streamResult.load();
}

int Onvif::GetDeviceStatusInfo(const _ONVIF_CONNECT_T &connect, _ONVIF_DEVICE_STATUS_INFO *status)
{
    if (!status)
        return ONVIF_ERROR_PARAMETER;
    std::memset(status, 0, sizeof *status);
    if (!(d->option & ONVIF_OPTION_DEVICE)) {
        qCWarning(lcOnvif).noquote() << d->logPrefix << "GetDeviceStatusInfo: not made for requests";
        return ONVIF_ERROR_STATE;
    }
    if (d->onOwnThread()) {
        qCWarning(lcOnvif).noquote() << d->logPrefix << "GetDeviceStatusInfo called from inside a callback";
        return ONVIF_ERROR_STATE;
    }
    const int timeout = d->timeoutMs.load();
    const QDeadlineTimer deadline(timeout);
    using Answer = std::pair<int, _ONVIF_DEVICE_STATUS_INFO>;
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> future = promise->get_future();
    d->post([worker = d->thread.worker(), connect, deadline, promise]() {
        worker->deviceStatus(connect, deadline, [promise](int code, const _ONVIF_DEVICE_STATUS_INFO &info) {
            promise->set_value(Answer(code, info));
        });
    });
    if (future.wait_for(std::chrono::milliseconds(timeout + kWaitGraceMs)) != std::future_status::ready) {
        qCWarning(lcOnvif).noquote() << d->logPrefix << "GetDeviceStatusInfo: no result within" << timeout << "ms";
        return ONVIF_ERROR_NETWORK;
    }
    const Answer answer = future.get();
    *status = answer.second;
    if (answer.first != ONVIF_OK)
        qCDebug(lcOnvif).noquote() << d->logPrefix << "GetDeviceStatusInfo of"
                                   << COnvifSoapClient::DeviceUrl(connect).toDisplayString()
                                   << "failed:" << answer.first;
    return answer.first;
}

void Onvif::SetTimeout(int msec)
{
    d->timeoutMs = qBound(100, msec, 600000);
}

int Onvif::GetTimeout() const
{
    return d->timeoutMs.load();
}

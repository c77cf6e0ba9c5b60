#include "onvif/Onvif.h"

#include "OnvifDeviceStatus.h"
#include "OnvifLog.h"
#include "OnvifReplies.h"
#include "OnvifSoapClient.h"
#include "OnvifWorker.h"

#include <QDeadlineTimer>
#include <QHostAddress>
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

    // One SOAP operation of the device (or of its media (1) or PTZ (2) service), run on the
    // library's thread after the device's clock is known. `read` runs there on the answer and
    // keeps what it needs in state of its own (the caller may have stopped waiting). 0 or a
    // result code.
    using Reader = std::function<int(const OnvifXml::Element &answer)>;
    int exchange(const char *what, const _ONVIF_CONNECT_T &connect, int service, const QString &action,
                 const QString &body, const QString &expected, Reader read)
    {
        if (!(option & ONVIF_OPTION_DEVICE)) {
            qCWarning(lcOnvif).noquote() << logPrefix << what << ": not made for requests";
            return ONVIF_ERROR_STATE;
        }
        if (onOwnThread()) {
            qCWarning(lcOnvif).noquote() << logPrefix << what << "called from inside a callback";
            return ONVIF_ERROR_STATE;
        }
        const QUrl device = COnvifSoapClient::DeviceUrl(connect);
        if (!device.isValid())
            return ONVIF_ERROR_PARAMETER;
        const int timeout = timeoutMs.load();
        const QDeadlineTimer deadline(timeout);
        auto promise = std::make_shared<std::promise<int>>();
        std::future<int> future = promise->get_future();
        post([worker = thread.worker(), connect, device, service, action, body, expected, read, deadline, promise]() {
            COnvifSoapClient *client = &worker->client();
            const auto left = [deadline]() { return int(qMin<qint64>(deadline.remainingTime(), 24 * 3600 * 1000)); };
            const auto send = [=](const QUrl &url) {
                COnvifCall call;
                call.url = url;
                call.action = action;
                call.body = body;
                call.expectedName = expected;
                call.timeoutMs = left();
                if (call.timeoutMs <= 0) {
                    promise->set_value(ONVIF_ERROR_NETWORK);
                    return;
                }
                client->call(connect, call, [=](const OnvifSoap::Reply &reply) {
                    if (reply.code == ONVIF_ERROR_AUTH)
                        client->forgetClock(device); // a wrong clock reads as a wrong password
                    promise->set_value(reply.code != ONVIF_OK ? reply.code : read(*reply.body));
                });
            };
            client->syncClock(device, left(), [=](int code) {
                if (code != ONVIF_OK) {
                    promise->set_value(code);
                    return;
                }
                if (service == 0) {
                    send(device);
                    return;
                }
                client->resolveServices(
                    connect, device, left(), [=](int found, const OnvifReplies::ServiceAddresses &services) {
                        const QUrl url = OnvifReplies::RebaseOnto(device, service == 2 ? services.ptz : services.media);
                        if (found != ONVIF_OK || !url.isValid()) {
                            promise->set_value(found != ONVIF_OK ? found : ONVIF_ERROR_UNSUPPORTED);
                            return;
                        }
                        send(url);
                    });
            });
        });
        if (future.wait_for(std::chrono::milliseconds(timeout + kWaitGraceMs)) != std::future_status::ready) {
            qCWarning(lcOnvif).noquote() << logPrefix << what << ": no result within" << timeout << "ms";
            return ONVIF_ERROR_NETWORK;
        }
        const int code = future.get();
        if (code != ONVIF_OK)
            qCDebug(lcOnvif).noquote() << logPrefix << what << "of" << device.toDisplayString() << "failed:" << code;
        return code;
    }

    Onvif *q;
    OnvifCallback *callback;
    const int option;
    const QString logPrefix;
    std::atomic<int> timeoutMs {10000};
    std::atomic<quint64> generation {0};
    // Moved on by every DiscoveryStart and DiscoveryStop: a match of an earlier run is dropped.
    std::atomic<quint64> discoveryGeneration {0};
    std::atomic<int> streamState {Onvif::EventStreamClosed};
    std::atomic<int> streamResult {0};
    QMutex deliverMutex; // held while onMetaData runs
    // The device that Open found offering PTZ, for PTZMove and PTZStop.
    QMutex ptzMutex; // guards ptzOpen and ptzConnect
    bool ptzOpen = false;
    _ONVIF_CONNECT_T ptzConnect;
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

namespace {

const QString kDeviceWsdl = QStringLiteral("http://www.onvif.org/ver10/device/wsdl/");
const QString kMediaWsdl = QStringLiteral("http://www.onvif.org/ver10/media/wsdl/");
const QString kPtzWsdl = QStringLiteral("http://www.onvif.org/ver20/ptz/wsdl/");

int readInto(const OnvifXml::Element &, int code = ONVIF_OK)
{
    return code;
}

// The prefix length of a dotted IPv4 mask; -1 when it is not one.
int prefixOf(const QString &netmask)
{
    bool ok = false;
    const quint32 mask = QHostAddress(netmask).toIPv4Address(&ok);
    if (!ok)
        return -1;
    int length = 0;
    while (length < 32 && (mask & (0x80000000u >> length)))
        ++length;
    return (length == 32 || (mask << length) == 0) ? length : -1;
}

} // namespace

int Onvif::DiscoveryStart()
{
    if (!(d->option & ONVIF_OPTION_DISCOVERY) || !d->callback) {
        qCWarning(lcOnvif).noquote() << d->logPrefix << "DiscoveryStart: not made for discovery, or no callback";
        return ONVIF_ERROR_STATE;
    }
    const quint64 generation = ++d->discoveryGeneration;
    OnvifPrivate *d_ = d.get();
    auto start = [d_, generation]() {
        return d_->thread.worker()->startDiscovery([d_, generation](const ParamScanMatch &match) {
            if (generation == d_->discoveryGeneration.load())
                d_->callback->onScanMatch(match);
        });
    };
    if (d->onOwnThread())
        return start();
    auto promise = std::make_shared<std::promise<int>>();
    std::future<int> future = promise->get_future();
    d->post([start, promise]() { promise->set_value(start()); });
    if (future.wait_for(std::chrono::milliseconds(kWaitGraceMs * 5)) != std::future_status::ready)
        return ONVIF_ERROR_NETWORK;
    return future.get();
}

int Onvif::DiscoveryStop()
{
    ++d->discoveryGeneration;
    if (d->onOwnThread()) {
        d->thread.worker()->stopDiscovery();
        return ONVIF_OK;
    }
    d->post([worker = d->thread.worker()]() { worker->stopDiscovery(); });
    return ONVIF_OK;
}

bool Onvif::IsCompatibleDevice(const QString &manufacturer) const
{
    return !manufacturer.trimmed().isEmpty();
}

int Onvif::GetDeviceInfo(const _ONVIF_CONNECT_T &connect, _ONVIF_INFO_T *info)
{
    if (!info)
        return ONVIF_ERROR_PARAMETER;
    std::memset(info, 0, sizeof *info);
    auto device = std::make_shared<OnvifReplies::DeviceInformation>();
    int code = d->exchange("GetDeviceInfo", connect, false, kDeviceWsdl + QStringLiteral("GetDeviceInformation"),
                           QStringLiteral("<tds:GetDeviceInformation/>"),
                           QStringLiteral("GetDeviceInformationResponse"), [device](const OnvifXml::Element &answer) {
                               QString error;
                               return OnvifReplies::ReadDeviceInformation(answer, device.get(), &error)
                                   ? int(ONVIF_OK)
                                   : int(ONVIF_ERROR_REPLY);
                           });
    if (code != ONVIF_OK)
        return code;
    auto interfaces = std::make_shared<QVector<OnvifReplies::NetworkInterface>>();
    const int network
        = d->exchange("GetDeviceInfo", connect, false, kDeviceWsdl + QStringLiteral("GetNetworkInterfaces"),
                      QStringLiteral("<tds:GetNetworkInterfaces/>"), QStringLiteral("GetNetworkInterfacesResponse"),
                      [interfaces](const OnvifXml::Element &answer) {
                          QString error;
                          return OnvifReplies::ReadNetworkInterfaces(answer, interfaces.get(), &error)
                              ? int(ONVIF_OK)
                              : int(ONVIF_ERROR_REPLY);
                      });
    // The RTSP port the device serves its streams on; a device that does not tell keeps the
    // standard one.
    auto rtspPort = std::make_shared<quint16>(0);
    d->exchange("GetDeviceInfo", connect, false, kDeviceWsdl + QStringLiteral("GetNetworkProtocols"),
                QStringLiteral("<tds:GetNetworkProtocols/>"), QStringLiteral("GetNetworkProtocolsResponse"),
                [rtspPort](const OnvifXml::Element &answer) {
                    *rtspPort = OnvifReplies::ReadProtocolPort(answer, QStringLiteral("RTSP"));
                    return int(ONVIF_OK);
                });
    const QUrl url = COnvifSoapClient::DeviceUrl(connect);
    QString mac;
    if (network == ONVIF_OK && !interfaces->isEmpty()) {
        mac = interfaces->first().hwAddress;
        for (const OnvifReplies::NetworkInterface &entry : qAsConst(*interfaces)) {
            if (entry.address == url.host()) {
                mac = entry.hwAddress;
                break;
            }
        }
    }
    using OnvifDeviceStatus::CopyText;
    CopyText(info->szModel, sizeof info->szModel, device->model);
    CopyText(info->szManufacturer, sizeof info->szManufacturer, device->manufacturer);
    CopyText(info->szMacAddress, sizeof info->szMacAddress, mac);
    CopyText(info->szAddress, sizeof info->szAddress, url.host());
    CopyText(info->szFirmware, sizeof info->szFirmware, device->firmwareVersion);
    CopyText(info->szLoginId, sizeof info->szLoginId, connect.strUser);
    CopyText(info->szPassword, sizeof info->szPassword, connect.strPassword);
    const bool https = url.scheme() == QLatin1String("https");
    info->nRtspPort = *rtspPort != 0 ? *rtspPort : 554;
    info->nHttpPort = https ? 80 : quint16(url.port(80));
    info->nHttpsPort = https ? quint16(url.port(443)) : 443;
    info->bHttps = https ? 1 : 0;
    return ONVIF_OK;
}

int Onvif::RequestProfile(const _ONVIF_CONNECT_T &connect, QMap<int, _ONVIF_STREAMINFO> &profiles)
{
    auto read = std::make_shared<QVector<OnvifReplies::VideoProfile>>();
    int code = d->exchange("RequestProfile", connect, true, kMediaWsdl + QStringLiteral("GetProfiles"),
                           QStringLiteral("<trt:GetProfiles/>"), QStringLiteral("GetProfilesResponse"),
                           [read](const OnvifXml::Element &answer) {
                               QString error;
                               return OnvifReplies::ReadProfiles(answer, read.get(), &error) ? int(ONVIF_OK)
                                                                                             : int(ONVIF_ERROR_REPLY);
                           });
    if (code != ONVIF_OK)
        return code;
    QMap<int, _ONVIF_STREAMINFO> found;
    for (int i = 0; i < read->size(); ++i) {
        const OnvifReplies::VideoProfile &profile = read->at(i);
        auto uri = std::make_shared<QString>();
        code = d->exchange("RequestProfile", connect, true, kMediaWsdl + QStringLiteral("GetStreamUri"),
                           QStringLiteral("<trt:GetStreamUri><trt:StreamSetup><tt:Stream>RTP-Unicast</tt:Stream>"
                                          "<tt:Transport><tt:Protocol>RTSP</tt:Protocol></tt:Transport>"
                                          "</trt:StreamSetup><trt:ProfileToken>%1</trt:ProfileToken>"
                                          "</trt:GetStreamUri>")
                               .arg(OnvifSoap::Escape(profile.token)),
                           QStringLiteral("GetStreamUriResponse"), [uri](const OnvifXml::Element &answer) {
                               QString error;
                               return OnvifReplies::ReadStreamUri(answer, uri.get(), &error) ? int(ONVIF_OK)
                                                                                             : int(ONVIF_ERROR_REPLY);
                           });
        if (code != ONVIF_OK)
            return code;
        _ONVIF_STREAMINFO stream;
        stream.strToken = profile.token;
        stream.strUri = *uri;
        stream.strCodec = profile.encoding;
        stream.nWidth = profile.width;
        stream.nHeight = profile.height;
        stream.nFrameRate = uint8_t(qMin(profile.frameRate, 255));
        stream.nBitRate = profile.bitRate;
        stream.nGop = uint8_t(qMin(profile.govLength, 255));
        found.insert(i, stream);
    }
    profiles = found;
    return ONVIF_OK;
}

int Onvif::Open(const _ONVIF_CONNECT_T &connect)
{
    // Open only when the device answers and offers PTZ: its capabilities name the PTZ service.
    auto ptz = std::make_shared<QString>();
    const int code
        = d->exchange("Open", connect, 0, kDeviceWsdl + QStringLiteral("GetCapabilities"),
                      QStringLiteral("<tds:GetCapabilities><tds:Category>All</tds:Category></tds:GetCapabilities>"),
                      QStringLiteral("GetCapabilitiesResponse"), [ptz](const OnvifXml::Element &answer) {
                          OnvifReplies::ServiceAddresses services;
                          QString error;
                          if (!OnvifReplies::ReadCapabilities(answer, &services, &error))
                              return int(ONVIF_ERROR_REPLY);
                          *ptz = services.ptz;
                          return int(ONVIF_OK);
                      });
    QMutexLocker lock(&d->ptzMutex);
    d->ptzOpen = code == ONVIF_OK && !ptz->isEmpty();
    d->ptzConnect = connect;
    return d->ptzOpen ? 1 : 0;
}

void Onvif::Close()
{
    QMutexLocker lock(&d->ptzMutex);
    d->ptzOpen = false;
}

int Onvif::PTZMove(const QString &token, float pan, float tilt, float zoom)
{
    _ONVIF_CONNECT_T connect;
    {
        QMutexLocker lock(&d->ptzMutex);
        if (!d->ptzOpen)
            return ONVIF_ERROR_STATE;
        connect = d->ptzConnect;
    }
    const QString body = QStringLiteral("<tptz:ContinuousMove xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\">"
                                        "<tptz:ProfileToken>%1</tptz:ProfileToken><tptz:Velocity>"
                                        "<tt:PanTilt x=\"%2\" y=\"%3\"/><tt:Zoom x=\"%4\"/></tptz:Velocity>"
                                        "</tptz:ContinuousMove>")
                             .arg(OnvifSoap::Escape(token), QString::number(double(pan), 'g', 3),
                                  QString::number(double(tilt), 'g', 3), QString::number(double(zoom), 'g', 3));
    return d->exchange("PTZMove", connect, 2, kPtzWsdl + QStringLiteral("ContinuousMove"), body,
                       QStringLiteral("ContinuousMoveResponse"),
                       [](const OnvifXml::Element &answer) { return readInto(answer); });
}

int Onvif::PTZStop(const QString &token)
{
    _ONVIF_CONNECT_T connect;
    {
        QMutexLocker lock(&d->ptzMutex);
        if (!d->ptzOpen)
            return ONVIF_ERROR_STATE;
        connect = d->ptzConnect;
    }
    const QString body = QStringLiteral("<tptz:Stop xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\">"
                                        "<tptz:ProfileToken>%1</tptz:ProfileToken><tptz:PanTilt>true</tptz:PanTilt>"
                                        "<tptz:Zoom>true</tptz:Zoom></tptz:Stop>")
                             .arg(OnvifSoap::Escape(token));
    return d->exchange("PTZStop", connect, 2, kPtzWsdl + QStringLiteral("Stop"), body, QStringLiteral("StopResponse"),
                       [](const OnvifXml::Element &answer) { return readInto(answer); });
}

int Onvif::RequestRebootDevice(const _ONVIF_CONNECT_T &connect)
{
    return d->exchange("RequestRebootDevice", connect, false, kDeviceWsdl + QStringLiteral("SystemReboot"),
                       QStringLiteral("<tds:SystemReboot/>"), QStringLiteral("SystemRebootResponse"),
                       [](const OnvifXml::Element &answer) { return readInto(answer); });
}

int Onvif::RequestUserReset(const _ONVIF_CONNECT_T &connect)
{
    return d->exchange("RequestUserReset", connect, false, kDeviceWsdl + QStringLiteral("SetSystemFactoryDefault"),
                       QStringLiteral("<tds:SetSystemFactoryDefault><tds:FactoryDefault>Soft</tds:FactoryDefault>"
                                      "</tds:SetSystemFactoryDefault>"),
                       QStringLiteral("SetSystemFactoryDefaultResponse"),
                       [](const OnvifXml::Element &answer) { return readInto(answer); });
}

int Onvif::RequestFactoryDevice(const _ONVIF_CONNECT_T &connect)
{
    return d->exchange("RequestFactoryDevice", connect, false, kDeviceWsdl + QStringLiteral("SetSystemFactoryDefault"),
                       QStringLiteral("<tds:SetSystemFactoryDefault><tds:FactoryDefault>Hard</tds:FactoryDefault>"
                                      "</tds:SetSystemFactoryDefault>"),
                       QStringLiteral("SetSystemFactoryDefaultResponse"),
                       [](const OnvifXml::Element &answer) { return readInto(answer); });
}

bool Onvif::RequestAssignIp(const _ONVIF_CONNECT_T &connect, const QString &current, const QString &ip,
                            const QString &netmask, const QString &gateway)
{
    if (QHostAddress(ip).protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    auto interfaces = std::make_shared<QVector<OnvifReplies::NetworkInterface>>();
    int code
        = d->exchange("RequestAssignIp", connect, false, kDeviceWsdl + QStringLiteral("GetNetworkInterfaces"),
                      QStringLiteral("<tds:GetNetworkInterfaces/>"), QStringLiteral("GetNetworkInterfacesResponse"),
                      [interfaces](const OnvifXml::Element &answer) {
                          QString error;
                          return OnvifReplies::ReadNetworkInterfaces(answer, interfaces.get(), &error)
                              ? int(ONVIF_OK)
                              : int(ONVIF_ERROR_REPLY);
                      });
    if (code != ONVIF_OK || interfaces->isEmpty())
        return false;
    QString token = interfaces->first().token;
    for (const OnvifReplies::NetworkInterface &entry : qAsConst(*interfaces)) {
        if (entry.address == current) {
            token = entry.token;
            break;
        }
    }
    const int prefix = prefixOf(netmask);
    code = d->exchange(
        "RequestAssignIp", connect, false, kDeviceWsdl + QStringLiteral("SetNetworkInterfaces"),
        QStringLiteral("<tds:SetNetworkInterfaces><tds:InterfaceToken>%1</tds:InterfaceToken>"
                       "<tds:NetworkInterface><tt:Enabled>true</tt:Enabled><tt:IPv4><tt:Enabled>true</tt:Enabled>"
                       "<tt:Manual><tt:Address>%2</tt:Address><tt:PrefixLength>%3</tt:PrefixLength></tt:Manual>"
                       "<tt:DHCP>false</tt:DHCP></tt:IPv4></tds:NetworkInterface></tds:SetNetworkInterfaces>")
            .arg(OnvifSoap::Escape(token), OnvifSoap::Escape(ip))
            .arg(prefix < 0 ? 24 : prefix),
        QStringLiteral("SetNetworkInterfacesResponse"),
        [](const OnvifXml::Element &answer) { return readInto(answer); });
    if (code != ONVIF_OK)
        return false;
    if (QHostAddress(gateway).protocol() == QAbstractSocket::IPv4Protocol) {
        code = d->exchange("RequestAssignIp", connect, false, kDeviceWsdl + QStringLiteral("SetNetworkDefaultGateway"),
                           QStringLiteral("<tds:SetNetworkDefaultGateway><tds:IPv4Address>%1</tds:IPv4Address>"
                                          "</tds:SetNetworkDefaultGateway>")
                               .arg(OnvifSoap::Escape(gateway)),
                           QStringLiteral("SetNetworkDefaultGatewayResponse"),
                           [](const OnvifXml::Element &answer) { return readInto(answer); });
    }
    return code == ONVIF_OK;
}

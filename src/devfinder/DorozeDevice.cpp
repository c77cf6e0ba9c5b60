#include "devfinder/DorozeDevice.h"

#include "devfinder/DevFinderLog.h"
#include "devfinder/DeviceWeb.h"
#include "devfinder/DorozeMessage.h"

#include <QMutexLocker>

#include <asio.hpp>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <future>
#include <vector>

namespace {

struct DiscoverySocket
{
    explicit DiscoverySocket(asio::io_context &context)
        : socket(context)
    { }
    asio::ip::udp::socket socket;
    QString local; // the address it is bound to, for log lines
    bool sender = false; // interface sockets send the request; the wildcard one only listens
};
using SocketPtr = std::shared_ptr<DiscoverySocket>;

const asio::ip::udp::endpoint kBroadcast(asio::ip::address_v4::broadcast(), DorozeMessage::kDevicePort);

// Opens an IPv4 UDP socket for port 20001 on `address` with address reuse and broadcast on. A
// failed bind is logged and the socket kept: it can still send, and the wildcard socket hears
// the broadcast answers.
bool openSocket(asio::ip::udp::socket &socket, const asio::ip::address_v4 &address, bool multicastLoop)
{
    std::error_code error;
    socket.open(asio::ip::udp::v4(), error);
    if (!error)
        socket.set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        socket.set_option(asio::socket_base::broadcast(true), error);
    if (error) {
        qCWarning(lcDevFinder).noquote() << "cannot open a discovery socket on"
                                         << QString::fromStdString(address.to_string()) << ":"
                                         << QString::fromStdString(error.message());
        return false;
    }
    if (multicastLoop) {
        std::error_code ignored;
        socket.set_option(asio::ip::multicast::enable_loopback(true), ignored);
    }
    socket.bind(asio::ip::udp::endpoint(address, DorozeMessage::kClientPort), error);
    if (error)
        qCDebug(lcDevFinder).noquote() << "cannot bind" << QString::fromStdString(address.to_string()) << "port"
                                       << DorozeMessage::kClientPort << ":" << QString::fromStdString(error.message());
    return true;
}

} // namespace

struct QDorozeDevice::Io
{
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work {context.get_executor()};
    asio::strand<asio::io_context::executor_type> strand {context.get_executor()};
    std::thread thread;
    // Guards `sockets` and the processing of each received datagram.
    QMutex socketLock;
    std::vector<SocketPtr> sockets;
    // Only the I/O thread receives, one datagram at a time (the strand).
    std::array<char, 65536> buffer {};

    // Runs `task` on the strand and waits for its result; inline when already there.
    template<class Task>
    auto onStrand(Task task) -> decltype(task())
    {
        if (strand.running_in_this_thread())
            return task();
        std::packaged_task<decltype(task())()> packaged(std::move(task));
        auto result = packaged.get_future();
        asio::post(strand, [&packaged] { packaged(); });
        return result.get();
    }
};

QDorozeDevice::QDorozeDevice(QObject *parent)
    : IDeviceInfo(parent)
    , m_io(new Io)
{
    m_io->thread = std::thread([io = m_io.get()] {
        for (;;) {
            try {
                io->context.run();
                return;
            } catch (const std::exception &error) {
                qCWarning(lcDevFinder) << "discovery I/O thread:" << error.what();
                io->context.restart();
            }
        }
    });
}

QDorozeDevice::~QDorozeDevice()
{
    StopDiscovery();
    m_io->work.reset();
    m_io->context.stop();
    if (m_io->thread.joinable())
        m_io->thread.join();
}

QStringList QDorozeDevice::get_interface_addrs()
{
    QStringList addresses;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0) {
        qCWarning(lcDevFinder) << "cannot read the interface list";
        return addresses;
    }
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_netmask
            || entry->ifa_netmask->sa_family != AF_INET)
            continue;
        // By flag, not by address: test namespaces put 127.0.1.x on a real link.
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto *in = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        const asio::ip::address_v4 address(ntohl(in->sin_addr.s_addr));
        addresses << QString::fromStdString(address.to_string());
    }
    freeifaddrs(list);
    return addresses;
}

bool QDorozeDevice::init()
{
    // Called with the socket lock held and the list empty; no I/O runs on these sockets yet.
    std::error_code error;
    for (const QString &text : get_interface_addrs()) {
        const asio::ip::address_v4 address = asio::ip::make_address_v4(text.toStdString(), error);
        if (error)
            continue;
        auto socket = std::make_shared<DiscoverySocket>(m_io->context);
        if (!openSocket(socket->socket, address, true))
            continue;
        socket->local = text;
        socket->sender = true;
        m_io->sockets.push_back(socket);
    }
    auto wildcard = std::make_shared<DiscoverySocket>(m_io->context);
    if (openSocket(wildcard->socket, asio::ip::address_v4::any(), true)) {
        wildcard->local = QStringLiteral("0.0.0.0");
        m_io->sockets.push_back(wildcard);
    }
    return !m_io->sockets.empty();
}

bool QDorozeDevice::StartDiscovery(bool reset, QString, QString, unsigned int oemCode)
{
    m_stop = false;
    if (reset) {
        QMutexLocker table(&m_tableLock);
        m_known.clear();
    }

    QMutexLocker sockets(&m_io->socketLock);
    if (m_io->sockets.empty()) {
        if (!init()) {
            sockets.unlock();
            StopDiscovery();
            return false;
        }
        const std::vector<SocketPtr> list = m_io->sockets;
        sockets.unlock();
        const QByteArray request = DorozeMessage::DiscoveryRequest(oemCode);
        const int sent = m_io->onStrand([this, list, request] {
            int count = 0;
            for (const SocketPtr &socket : list) {
                socket->socket.async_wait(asio::socket_base::wait_read,
                                          asio::bind_executor(m_io->strand, [this, socket](std::error_code error) {
                                              onReadable(socket, error);
                                          }));
            }
            for (const SocketPtr &socket : list) {
                if (!socket->sender)
                    continue;
                std::error_code error;
                socket->socket.send_to(asio::buffer(request.constData(), size_t(request.size())), kBroadcast, 0, error);
                if (error)
                    qCDebug(lcDevFinder).noquote() << "discovery request from" << socket->local
                                                   << "not sent:" << QString::fromStdString(error.message());
                else
                    ++count;
            }
            return count;
        });
        if (sent == 0) {
            qCWarning(lcDevFinder) << "the discovery request left no local address";
            StopDiscovery();
            return false;
        }
        return true;
    }
    sockets.unlock();

    // Discovery already runs: report what is known again, in key order, with no lock held.
    QMap<QString, Known> known;
    {
        QMutexLocker table(&m_tableLock);
        known = m_known;
    }
    for (const Known &entry : qAsConst(known)) {
        _DEVICE_INFO_T record = DorozeMessage::Record(entry.answer);
        record.status = entry.status;
        Report(&record);
    }
    return true;
}

void QDorozeDevice::onReadable(const std::shared_ptr<void> &handle, std::error_code error)
{
    const SocketPtr socket = std::static_pointer_cast<DiscoverySocket>(handle);
    if (error) {
        qCDebug(lcDevFinder).noquote() << "discovery socket" << socket->local
                                       << "waits no more:" << QString::fromStdString(error.message());
        return;
    }
    _DEVICE_INFO_T record;
    bool report = false;
    {
        QMutexLocker sockets(&m_io->socketLock);
        if (std::find(m_io->sockets.begin(), m_io->sockets.end(), socket) == m_io->sockets.end())
            return; // stopped meanwhile
        asio::ip::udp::endpoint from;
        const size_t size = socket->socket.receive_from(asio::buffer(m_io->buffer), from, 0, error);
        if (error) {
            qCDebug(lcDevFinder).noquote()
                << "discovery socket" << socket->local << "cannot receive:" << QString::fromStdString(error.message());
            return;
        }
        qCDebug(lcDevFinder).noquote() << "answer of" << size << "bytes from"
                                       << QString::fromStdString(from.address().to_string()) << "on" << socket->local;
        report = SendCallbackData(DorozeMessage::Answer(m_io->buffer.data(), size), record);
        socket->socket.async_wait(
            asio::socket_base::wait_read,
            asio::bind_executor(m_io->strand, [this, socket](std::error_code next) { onReadable(socket, next); }));
    }
    if (report)
        Report(&record);
}

QString QDorozeDevice::tableKey(const _DEVICE_INFO_T &record)
{
    const QByteArray mac = DevFinderRecords::FieldText(record.macAddress);
    // Devices without a MAC text are told apart by address rather than lumped into one entry.
    if (mac.isEmpty())
        return QStringLiteral("address:") + QString::fromLatin1(DevFinderRecords::FieldText(record.ipAddress));
    return QString::fromLatin1(mac);
}

bool QDorozeDevice::SendCallbackData(const QByteArray &answer, _DEVICE_INFO_T &record)
{
    using namespace DorozeMessage;
    record = Record(answer);
    const QString key = tableKey(record);
    QMutexLocker table(&m_tableLock);
    uint8_t status = 1;
    const auto it = m_known.constFind(key);
    if (it != m_known.constEnd()) {
        const QByteArray &old = it->answer;
        const bool changed = Text(old, kAddress) != Text(answer, kAddress)
            || Text(old, kFirmware) != Text(answer, kFirmware) || Text(old, kHttpPort) != Text(answer, kHttpPort)
            || Text(old, kRtspPort) != Text(answer, kRtspPort);
        if (!changed)
            return false;
        status = 2;
    }
    m_known.insert(key, Known {answer, status});
    record.status = status;
    return true;
}

bool QDorozeDevice::StopDiscovery()
{
    std::vector<SocketPtr> closing;
    {
        QMutexLocker sockets(&m_io->socketLock);
        closing.swap(m_io->sockets);
        m_stop = true;
    }
    // Closed on the I/O thread, where their waits run; those waits then end with an error.
    if (!closing.empty()) {
        asio::post(m_io->strand, [closing] {
            for (const SocketPtr &socket : closing) {
                std::error_code ignored;
                socket->socket.close(ignored);
            }
        });
    }
    return true;
}

bool QDorozeDevice::sendFromEveryAddress(const QByteArray &message)
{
    // The interface list, not the host name: that resolves to 127.0.1.1 on Debian, which is no
    // interface of the network the devices are on.
    asio::io_context context;
    int sent = 0;
    std::error_code error;
    for (const QString &text : get_interface_addrs()) {
        const asio::ip::address_v4 address = asio::ip::make_address_v4(text.toStdString(), error);
        if (error)
            continue;
        asio::ip::udp::socket socket(context);
        if (!openSocket(socket, address, false))
            continue;
        socket.send_to(asio::buffer(message.constData(), size_t(message.size())), kBroadcast, 0, error);
        if (error)
            qCDebug(lcDevFinder).noquote()
                << "request from" << text << "not sent:" << QString::fromStdString(error.message());
        else
            ++sent;
        socket.close(error);
    }
    return sent > 0;
}

bool QDorozeDevice::RequestMaintenance(unsigned short kind, _CONNECTION_INFO_T *conn)
{
    if (!conn)
        return false;
    DorozeMessage::Code code;
    switch (kind) {
    case 1:
        code = DorozeMessage::Reboot;
        break;
    case 2:
        code = DorozeMessage::Reset;
        break;
    case 3:
        code = DorozeMessage::FactoryDefault;
        break;
    default:
        qCWarning(lcDevFinder) << "no maintenance request of kind" << kind;
        return false;
    }
    return sendFromEveryAddress(DorozeMessage::MaintenanceRequest(code, conn->macAddress, conn->address));
}

bool QDorozeDevice::RequestAssignIp(_CONNECTION_INFO_T *conn, QString ip, QString netmask, QString gateway)
{
    if (!conn || ip.isEmpty())
        return false;
    return sendFromEveryAddress(DorozeMessage::AssignIpRequest(conn->macAddress, conn->address, ip, netmask, gateway));
}

void QDorozeDevice::run()
{
    // This searcher's work runs on its I/O thread; it has no worker loop.
}

QDeviceInfo *QDorozeDevice::GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout, _RT_DEVICEINFO &result)
{
    if (!conn) {
        result.errorCode = DEVFINDER_NO_CONNECTION;
        return nullptr;
    }
    // Each request waits at most what the caller allows, and never longer than a device needs.
    QByteArray body;
    const int code = DeviceWeb::ReadConfigText(conn, DeviceWeb::Bounded(timeout, 10000), Qt::CaseSensitive, body);
    if (code != DEVFINDER_OK) {
        result.errorCode = code;
        return nullptr;
    }

    auto *info = new QDeviceInfo(nullptr);
    {
        QMutexLocker table(&m_tableLock);
        const auto it = m_known.constFind(conn->macAddress);
        if (it != m_known.constEnd())
            info->zeroConfAddress = QString::fromLatin1(DorozeMessage::Text(it->answer, DorozeMessage::kZeroConf));
    }
    info->setUserAuthentication(conn->loginId, conn->loginPassword);
    info->readDeviceInfo(body);
    // A recorder of that family reports its own address and MAC wrongly in its text.
    if (info->getParamValueToString(QStringLiteral("model_type"), QString()) == QLatin1String("KeNVR")) {
        info->address = conn->address;
        info->macAddress = conn->macAddress;
    }
    result.errorCode = DEVFINDER_OK;
    return info;
}

#include "Device.h"

#include "DeviceManager.h"
#include "Payloads.h"

#include <chrono>
#include <cstring>

namespace {

constexpr unsigned int kDiscoveryCommand = 0x8000000;
constexpr unsigned int kFrameCommand = 0x1000;
constexpr uint64_t kWatchdogPeriodMs = 30000;
// 30 whole seconds of silence keep the session, 31 end it.
constexpr uint64_t kSilenceLimitSeconds = 30;
// Settings texts live in fixed fields of 256 characters with their terminating zero.
constexpr size_t kMaxSettingText = 255;

// The pairs a relay connection reads; the rest of the settings (the password above all) stay here.
const char *const kRelayKeys[] = {"ZOVERO_ID", "ZOVERO_ADDRESS", "ZOVERO_PORT"};

} // namespace

clsDevice::clsDevice(Settings settings, clsDeviceManager *owner)
    : m_lastAlive(std::make_shared<std::atomic<uint64_t>>(0))
    , m_aliveTimer(owner->get_io_service())
    , m_strand(owner->get_io_service())
    , m_network(owner->getNetworkManager())
{
    setConnectInfo(std::move(settings));
}

clsDevice::~clsDevice()
{
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        m_aliveTimer.cancel();
    }
    decltype(m_connections) kept;
    decltype(m_transient) transient;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        kept.swap(m_connections);
        transient.swap(m_transient);
    }
    // Closed and taken out of the manager's table: no sender thread finds them afterwards, and
    // nothing of a deleted device stays behind there.
    for (auto &entry : kept) {
        entry.second->destroy();
        m_network->delete_socket(entry.first);
    }
    for (auto &entry : transient) {
        if (const std::shared_ptr<clsDorozeSocketIF> socket = entry.second.lock())
            socket->destroy();
        m_network->delete_socket(entry.first);
    }
}

void clsDevice::setConnectInfo(Settings settings)
{
    m_settings = std::move(settings);
    const auto text = [this](const char *key, char(&field)[256]) {
        const auto found = m_settings.find(key);
        if (found == m_settings.end())
            return;
        // A cut address or password would silently reach the wrong place: refuse instead.
        if (found->second.size() > kMaxSettingText) {
            m_infoTooLong = true;
            return;
        }
        memcpy(field, found->second.c_str(), found->second.size() + 1);
    };
    const auto number = [this](const char *key, unsigned int absent) {
        const auto found = m_settings.find(key);
        return found == m_settings.end() ? absent : StdUtil::getStdUint(found->second);
    };
    m_info.connect_type = int32_t(number("SOCKET_TYPE", SOCKET_CONNECT_DIRECT));
    text("ADDRESS", m_info.address);
    m_info.port = uint16_t(number("PORT", 0));
    text("LOGIN_ID", m_info.login_id);
    text("LOGIN_PW", m_info.login_pw);
    text("P2P_PEER_ID", m_info.p2p_peer_id);
    text("P2P_SUFFIX", m_info.p2p_suffix);
    text("P2P_LOGIN_ID", m_info.p2p_login_id);
    text("P2P_LOGIN_PW", m_info.p2p_login_pw);
    text("ZOVERO_ADDRESS", m_info.zovero_address);
    text("ZOVERO_ID", m_info.zovero_id);
    m_info.zovero_port = uint16_t(number("ZOVERO_PORT", 0));
}

clsConnectInfo clsDevice::getConnectInfo() const
{
    return m_info;
}

bool clsDevice::isValidConnInfo() const
{
    if (m_infoTooLong)
        return false;
    const auto filled = [](const char *field) { return field[0] != '\0'; };
    switch (m_info.connect_type) {
    case 7:
        return filled(m_info.address) && filled(m_info.p2p_login_id) && filled(m_info.p2p_login_pw)
            && filled(m_info.p2p_peer_id);
    case SOCKET_CONNECT_ZOVERO:
        return filled(m_info.zovero_address) && filled(m_info.zovero_id) && filled(m_info.login_id)
            && filled(m_info.login_pw);
    default:
        return filled(m_info.address);
    }
}

std::string clsDevice::getSessionId() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_sessionId;
}

uint64_t clsDevice::cvtPayloadToSocketType(unsigned int connect_type, unsigned int command, unsigned int subcommand)
{
    const auto route = [](uint64_t connectType, uint64_t kind) { return (connectType << 32) | kind; };
    switch (command) {
    case 1:
        return route(connect_type, SOCKET_TYPE_LOGIN);
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 9:
    case 0xa:
    case 0xb:
    case 0xc:
    case 0xd:
    case 0xe:
        return route(connect_type, SOCKET_TYPE_COMMAND);
    case 4:
        return route(connect_type, SOCKET_TYPE_EVENT);
    case kFrameCommand:
        switch (subcommand) {
        case 0:
        case 4:
            return route(connect_type, SOCKET_TYPE_LIVE);
        case 1:
            return route(connect_type, SOCKET_TYPE_SEARCH);
        case 2:
            return route(connect_type, SOCKET_TYPE_EXPORT);
        default:
            return route(connect_type, SOCKET_TYPE_COMMAND);
        }
    case 0x1100:
        return route(connect_type, SOCKET_TYPE_EVENT);
    case 0x2000:
        return route(connect_type, SOCKET_TYPE_COMMAND);
    case 0x2100:
    case 0x2101:
    case 0x2102:
        return route(connect_type, SOCKET_TYPE_EVENT);
    case 0x2200:
        return route(connect_type, SOCKET_TYPE_THUMBNAIL);
    case 0x2300:
    case 0x2400:
        return route(connect_type, SOCKET_TYPE_EVENT);
    case 0x3000:
        return route(connect_type, SOCKET_TYPE_SEARCH);
    case 0x4000:
    case 0x4001:
    case 0x4002:
        return route(connect_type, SOCKET_TYPE_EXPORT);
    case 0x4100:
    case 0x4101:
        return route(connect_type, SOCKET_TYPE_COMMAND);
    case 0x5000:
    case 0x5001:
    case 0x5002:
    case 0x5003:
    case 0x5200:
    case 0x5201:
        return route(connect_type, SOCKET_TYPE_EVENT);
    case 0x5800:
        return route(connect_type, SOCKET_TYPE_COMMAND);
    case 0x6000:
        return route(connect_type, SOCKET_TYPE_EVENT);
    case 0x7000:
    case 0x8000:
    case 0x9000:
    case 0x9001:
    case 0x10000:
    case 0x10001:
    case 0x20000:
    case 0x20001:
    case 0x30000:
        return route(connect_type, SOCKET_TYPE_COMMAND);
    case kDiscoveryCommand:
        return route(SOCKET_CONNECT_DISCOVERY, SOCKET_TYPE_COMMAND);
    default:
        // Not a code of the table (0 and 6 among them): a direct command connection.
        return route(SOCKET_CONNECT_DIRECT, SOCKET_TYPE_COMMAND);
    }
}

bool clsDevice::requestCommand(Settings request, void *payload, void *extra)
{
    const auto sdkType = request.find("SDK_TYPE");
    const _sdk_type style
        = sdkType != request.end() && sdkType->second == "SDK_TYPE_FUNC" ? SDK_TYPE_FUNC : SDK_TYPE_PKT;
    const auto commandText = request.find("COMMAND");
    if (style != m_sdkType.load() || commandText == request.end()) {
        cvt::delete_nv_pkt(payload);
        return false;
    }
    const unsigned int command = StdUtil::getStdUint(commandText->second);
    const auto subText = request.find("SUB_COMMAND");
    const unsigned int sub = subText == request.end() ? 0u : StdUtil::getStdUint(subText->second);

    const uint64_t routed = cvtPayloadToSocketType(unsigned(m_info.connect_type), command, sub);
    const auto connectType = eSocketConnectType(routed >> 32);
    auto kind = eSocketType(routed & 0xFFFFFFFFu);
    if (m_info.connect_type == 7 && command != kDiscoveryCommand)
        kind = SOCKET_TYPE_NONE;

    std::shared_ptr<clsDorozeSocketIF> socket;
    std::shared_ptr<clsDorozeSocketIF> replaced;
    {
        // Found or created under the lock, so two requests of one kind at once share one connection.
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (kind != SOCKET_TYPE_COMMAND) {
            for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
                if (it->second->get_socket_connect_type() == connectType && it->second->get_socket_type() == kind) {
                    if (kind == SOCKET_TYPE_THUMBNAIL) {
                        replaced = std::move(it->second);
                        m_connections.erase(it);
                    } else {
                        socket = it->second;
                    }
                    break;
                }
            }
        }
        if (!socket)
            socket = createConnection(kind, connectType);
    }
    if (replaced) {
        replaced->destroy();
        m_network->delete_socket(replaced->get_socket_index());
    }
    // No transport for the pair (a peer-to-peer device, kind 6): nothing to queue on.
    if (!socket) {
        cvt::delete_nv_pkt(payload);
        return false;
    }
    // Set before the request can reach the device, so that its probe's answer finds it.
    if (kind == SOCKET_TYPE_LOGIN && command == 1) {
        std::lock_guard<std::mutex> lock(m_sessionSlot->lock);
        m_sessionSlot->probeAwaited = true;
    }
    m_network->insert_send_item(int(socket->get_socket_index()), request, payload, extra);
    return true;
}

// Called with m_lock held.
std::shared_ptr<clsDorozeSocketIF> clsDevice::createConnection(eSocketType kind, eSocketConnectType connectType)
{
    std::shared_ptr<clsDorozeSocketIF> socket = m_network->create_socket(m_deviceId.load(), kind, connectType);
    if (!socket)
        return {};
    socket->set_session_id(currentSessionId());
    socket->set_address(m_info.address);
    socket->set_port(m_info.port);
    const std::shared_ptr<std::atomic<uint64_t>> lastAlive = m_lastAlive;
    socket->set_alive_session_norify([lastAlive] { lastAlive->store(steadyMilliseconds()); });
    // The connection calls this under its own callback lock, before the answer's callbacks. The
    // id goes into the slot at once (the probe's is passed over: a session started on it would
    // open the event connection under the id of a handshake made with blank credentials, a
    // moment before the login's own answer replaces it). The rest is taken to the device on its
    // strand, so that the device (should this be its last holder) never ends inside the lock, and
    // so that ids announced one after the other are applied in that order (the table runs two
    // threads).
    const std::weak_ptr<clsDevice> weak = weak_from_this();
    asio::io_service::strand strand = m_strand;
    const std::shared_ptr<SessionSlot> slot = m_sessionSlot;
    socket->set_session_id_notify([weak, strand, slot](std::string id) mutable {
        {
            std::lock_guard<std::mutex> lock(slot->lock);
            if (slot->probeAwaited) {
                slot->probeAwaited = false;
                return;
            }
            slot->id = id;
        }
        asio::post(strand, [weak, id = std::move(id)]() mutable {
            if (const std::shared_ptr<clsDevice> device = weak.lock())
                device->applySessionId(std::move(id), true);
        });
    });
    if (m_info.connect_type == SOCKET_CONNECT_ZOVERO) {
        NVKeyValueMap relay;
        for (const char *key : kRelayKeys) {
            const auto found = m_settings.find(key);
            if (found != m_settings.end())
                relay.emplace(found->first, found->second);
        }
        socket->set_extra_data(std::move(relay));
    }
    const unsigned long index = socket->get_socket_index();
    if (kind != SOCKET_TYPE_COMMAND) {
        m_connections.emplace(index, socket);
    } else {
        // Forget the connections the manager has already let go of, so the list stays short.
        for (auto it = m_transient.begin(); it != m_transient.end();) {
            if (it->second.expired())
                it = m_transient.erase(it);
            else
                ++it;
        }
        m_transient.emplace(index, socket);
    }
    return socket;
}

std::vector<unsigned long> clsDevice::socketIndexes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<unsigned long> indexes;
    for (const auto &entry : m_connections)
        indexes.push_back(entry.first);
    for (const auto &entry : m_transient) {
        if (!entry.second.expired())
            indexes.push_back(entry.first);
    }
    return indexes;
}

std::string clsDevice::currentSessionId() const
{
    std::lock_guard<std::mutex> lock(m_sessionSlot->lock);
    return m_sessionSlot->id;
}

void clsDevice::setSessionId(std::string id)
{
    applySessionId(std::move(id), false);
}

void clsDevice::applySessionId(std::string id, bool announced)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!announced) {
            std::lock_guard<std::mutex> slotLock(m_sessionSlot->lock);
            m_sessionSlot->id = id;
        }
        m_sessionId = id;
        for (auto &entry : m_connections)
            entry.second->set_session_id(id);
    }
    if (id.empty()) {
        std::lock_guard<std::mutex> lock(m_timerLock);
        m_aliveTimer.cancel();
        return;
    }
    // A session starts alive: measured from 0, a first unanswered keep-alive would end it at once.
    m_lastAlive->store(steadyMilliseconds());
    req_keep_alive();
    reset_alive_session_id_timer();
}

void clsDevice::req_keep_alive()
{
    requestCommand({{"USE_SSL", "FALSE"}, {"COMMAND", "4"}}, nullptr, nullptr);
}

void clsDevice::reset_alive_session_id_timer()
{
    const std::weak_ptr<clsDevice> weak = weak_from_this();
    std::lock_guard<std::mutex> lock(m_timerLock);
    m_aliveTimer.expires_after(std::chrono::milliseconds(kWatchdogPeriodMs));
    m_aliveTimer.async_wait(m_strand.wrap([weak](const std::error_code &error) {
        if (const std::shared_ptr<clsDevice> device = weak.lock())
            device->process_alive_session_id_timer(error);
    }));
}

void clsDevice::process_alive_session_id_timer(const std::error_code &error)
{
    if (error || getSessionId().empty())
        return;
    const uint64_t elapsedSeconds = (steadyMilliseconds() - m_lastAlive->load()) / 1000;
    if (elapsedSeconds <= kSilenceLimitSeconds)
        reset_alive_session_id_timer();
    else
        setSessionId(std::string());
}

void clsDevice::process_alive_session_id()
{
    m_lastAlive->store(steadyMilliseconds());
}

void clsDevice::process_session_id(std::string id)
{
    setSessionId(std::move(id));
}

uint64_t clsDevice::steadyMilliseconds()
{
    return uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

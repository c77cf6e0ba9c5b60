#pragma once

// One device: its connection settings, the routing of each request to the connection that carries
// it, and its login session with the watchdog.
//
// Connections: a command connection (kind 0) is made per request and closes after its answer; a
// thumbnail connection (kind 7) is replaced at each thumbnail request; every other kind is kept per
// (connect type, kind) for the device's life. The device remembers all of them, so that its end
// closes each and takes it out of the network manager's socket table.
#include "NVNetwork.h"
#include "NVSDK.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class clsDeviceManager;

// The device type the device reports; kept for the callers that set it.
enum API_DEVICE_TYPES_ : uint32_t {
    API_DEVICE_TYPE_UNKNOWN = 0,
};

// The connection settings as the device reads them; texts are at most 255 characters.
struct clsConnectInfo
{
    int32_t connect_type = SOCKET_CONNECT_DIRECT;
    char address[256] = {};
    uint16_t port = 0;
    char login_id[256] = {};
    char login_pw[256] = {};
    char p2p_peer_id[256] = {};
    char p2p_suffix[256] = {};
    char p2p_login_id[256] = {};
    char p2p_login_pw[256] = {};
    char zovero_address[256] = {};
    char zovero_id[256] = {};
    uint16_t zovero_port = 0;
};

// Derives from enable_shared_from_this so that the notifications handed to its connections and
// the watchdog's handler hold only a weak reference: none of them keeps a deleted device alive or
// reaches a destroyed one.
class clsDevice : public std::enable_shared_from_this<clsDevice>
{
public:
    using Settings = std::map<std::string, std::string>;

    clsDevice(Settings settings, clsDeviceManager *owner);
    ~clsDevice();
    clsDevice(const clsDevice &) = delete;
    clsDevice &operator=(const clsDevice &) = delete;

    clsConnectInfo getConnectInfo() const;
    bool isValidConnInfo() const;

    void setDeviceId(int id) { m_deviceId.store(id); }
    int getDeviceId() const { return m_deviceId.load(); }
    void setDeviceType(API_DEVICE_TYPES_ type) { m_deviceType.store(type); }
    API_DEVICE_TYPES_ getDeviceType() const { return m_deviceType.load(); }
    void setSDKType(_sdk_type type) { m_sdkType.store(type); }
    std::string getSessionId() const;

    // Spreads the id to every kept connection; a non-empty id sends a keep-alive and arms the
    // watchdog, an empty one ends the session.
    void setSessionId(std::string id);
    // True when queued; a refused request has its payload freed here.
    bool requestCommand(Settings request, void *payload, void *extra);

    // The connect type in the high 32 bits, the kind in the low 32.
    static uint64_t cvtPayloadToSocketType(unsigned int connect_type, unsigned int command, unsigned int subcommand);

    void req_keep_alive();
    void reset_alive_session_id_timer();
    void process_alive_session_id_timer(const std::error_code &error);
    void process_alive_session_id();
    void process_session_id(std::string id);

    // The socket indexes of the connections the device holds or still waits on.
    std::vector<unsigned long> socketIndexes() const;

private:
    void setConnectInfo(Settings settings);
    std::shared_ptr<clsDorozeSocketIF> createConnection(eSocketType kind, eSocketConnectType connectType);
    static uint64_t steadyMilliseconds();

    std::atomic<API_DEVICE_TYPES_> m_deviceType {API_DEVICE_TYPE_UNKNOWN};
    std::atomic<int> m_deviceId {-1};
    // Milliseconds on the steady clock when a connection last received a packet or the session
    // began (a wall-clock step would drop or prolong sessions). Shared with the connections'
    // alive notifications, which thus never touch the device itself.
    std::shared_ptr<std::atomic<uint64_t>> m_lastAlive;
    std::mutex m_timerLock; // guards m_aliveTimer: armed, re-armed and cancelled from several threads
    asio::steady_timer m_aliveTimer;
    asio::io_service::strand m_strand;
    // Written by the constructor only, then read from any thread.
    clsConnectInfo m_info;
    bool m_infoTooLong = false; // a settings text did not fit its 255 characters
    Settings m_settings; // whole, as given; never logged (it holds the password)
    std::atomic<_sdk_type> m_sdkType {SDK_TYPE_PKT};
    // The newest session id, as a login connection announced it or setSessionId set it. An
    // announcement is taken here at once, on the connection's thread, before the answer's
    // callbacks run: a request queued by a waiter that the login's answer wakes opens its
    // connection with it, though the strand applies the id to the device a moment later. Its
    // lock is taken inside the device's and the connection's locks and takes no other.
    struct SessionSlot
    {
        std::mutex lock;
        std::string id;
        // Set when a login is queued, cleared by the next id a login connection announces: its
        // probe's, which is passed over. A probe never answered leaves it set until the next login.
        bool probeAwaited = false;
    };
    const std::shared_ptr<SessionSlot> m_sessionSlot = std::make_shared<SessionSlot>();
    std::string currentSessionId() const;
    // setSessionId's work on the strand, for an id the slot already holds.
    void applySessionId(std::string id, bool announced);
    clsDorozeNetworkMgrIF *m_network; // the owner's, which outlives every device

    mutable std::recursive_mutex m_lock; // guards m_sessionId, m_connections and m_transient
    std::string m_sessionId;
    std::unordered_map<unsigned long, std::shared_ptr<clsDorozeSocketIF>> m_connections; // kept kinds
    // Command and discovery connections: the network manager forgets them after their answer;
    // weakly held here only so that the device's end can close those still waiting.
    std::unordered_map<unsigned long, std::weak_ptr<clsDorozeSocketIF>> m_transient;
};

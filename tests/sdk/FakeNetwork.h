#pragma once

// A network manager of the test's own behind the library's interface: it builds connections that
// record what the device SDK does to them, and keeps the requests queued on it, so that routing,
// find-or-create, session spreading and the device's end can be checked without a device.
#include "NVNetwork.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class FakeSocket final : public clsDorozeSocketIF
{
public:
    FakeSocket(int device, eSocketType kind, eSocketConnectType type, unsigned long index)
        : m_device(device)
        , m_kind(kind)
        , m_type(type)
        , m_index(index)
    { }
    ~FakeSocket() = default;

    void destroy() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_destroyed = true;
        m_alive = nullptr;
        m_sessionNotify = nullptr;
    }
    void set_address(std::string address) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_address = std::move(address);
    }
    std::string get_address() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_address;
    }
    void set_port(unsigned short port) override { m_port = port; }
    unsigned short get_port() const override { return m_port; }
    eSocketConnectType get_socket_connect_type() override { return m_type; }
    eSocketType get_socket_type() override { return m_kind; }
    unsigned long get_socket_index() const override { return m_index; }
    void set_socket_index(unsigned long index) override { m_index = index; }
    std::string get_session_id() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_session;
    }
    void set_session_id(std::string id) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_session = std::move(id);
    }
    int get_device_id() const override { return m_device; }
    void set_device_id(int id) override { m_device = id; }
    unsigned int get_channel() const override { return 0; }
    void set_channel(unsigned int) override { }
    void set_callback_func(ResponseCallback) override { }
    void set_connect_notify(ConnectNotify) override { }
    void set_disconnect_notify(DisconnectNotify) override { }
    void set_session_id_notify(SessionIdNotify notify) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sessionNotify = std::move(notify);
    }
    void set_alive_session_norify(AliveSessionNotify notify) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_alive = std::move(notify);
    }
    bool connect(const std::string &, unsigned short, NVKeyValueMap) override
    {
        ++m_connects;
        return false;
    }
    bool disconnect() override { return true; }
    bool is_connected() override { return false; }
    void set_extra_data(NVKeyValueMap extra) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_extra = std::move(extra);
    }
    bool request_command(const NVKeyValueMap &, void *payload, void *) override
    {
        delete[] static_cast<char *>(payload);
        return true;
    }

    // As the login connection does with a login answer: under its own lock, as the real one.
    void announceSession(const std::string &id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_sessionNotify)
            m_sessionNotify(id);
    }
    bool destroyed() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_destroyed;
    }
    NVKeyValueMap extra() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_extra;
    }
    int connects() const { return m_connects; }

private:
    mutable std::mutex m_mutex; // guards the texts, maps and notifications
    int m_device;
    eSocketType m_kind;
    eSocketConnectType m_type;
    unsigned long m_index;
    std::string m_address;
    unsigned short m_port = 0;
    std::string m_session;
    NVKeyValueMap m_extra;
    SessionIdNotify m_sessionNotify;
    AliveSessionNotify m_alive;
    bool m_destroyed = false;
    std::atomic<int> m_connects {0};
};

struct FakeSend
{
    int index;
    NVKeyValueMap request;
};

class FakeNetwork final : public clsDorozeNetworkMgrIF
{
public:
    ~FakeNetwork()
    {
        for (char *payload : m_payloads)
            delete[] payload;
    }

    std::shared_ptr<clsDorozeSocketIF> create_socket(int device, eSocketType kind, eSocketConnectType type) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // As the library: no transport for a peer-to-peer pair.
        if (kind == SOCKET_TYPE_NONE || int(type) == 7)
            return {};
        auto socket = std::make_shared<FakeSocket>(device, kind, type, m_next);
        m_sockets.emplace(m_next, socket);
        m_made.push_back(socket);
        ++m_next;
        return socket;
    }
    std::shared_ptr<clsDorozeSocketIF> get_socket(unsigned long index) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_sockets.find(index);
        return found == m_sockets.end() ? nullptr : found->second;
    }
    void delete_socket(unsigned long index) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sockets.erase(index);
        m_deleted.insert(index);
    }
    void set_response_notify(int, ResponseFunction, void *) override { }
    void remove_response_notify(int device) override { removed(device); }
    void set_connect_notify(int, NoticeFunction) override { }
    void remove_connect_notify(int device) override { removed(device); }
    void set_disconnect_notify(int, NoticeFunction) override { }
    void remove_disconnect_notify(int device) override { removed(device); }
    bool request_command_to_socket(unsigned long, NVKeyValueMap &, void *, void *) override { return false; }
    void insert_send_item(int index, NVKeyValueMap &request, void *payload, void *) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sends.push_back({index, request});
        m_payloads.push_back(static_cast<char *>(payload));
    }
    bool init_p2p(const std::string &, const std::string &) override { return false; }
    void set_process_type(eProcessType) override { }
    const char *get_version() override { return "fake"; }

    // As the manager does when a command connection closes after its answer.
    void forget(unsigned long index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sockets.erase(index);
    }

    std::vector<std::shared_ptr<FakeSocket>> made()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_made;
    }
    std::vector<std::shared_ptr<FakeSocket>> made(eSocketType kind)
    {
        std::vector<std::shared_ptr<FakeSocket>> found;
        for (const auto &socket : made()) {
            if (socket->get_socket_type() == kind)
                found.push_back(socket);
        }
        return found;
    }
    std::vector<FakeSend> sends()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sends;
    }
    std::set<unsigned long> deleted()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_deleted;
    }
    std::multiset<int> removals()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_removals;
    }

private:
    void removed(int device)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_removals.insert(device);
    }

    std::mutex m_mutex; // guards everything below
    unsigned long m_next = 0;
    std::map<unsigned long, std::shared_ptr<clsDorozeSocketIF>> m_sockets;
    std::vector<std::shared_ptr<FakeSocket>> m_made;
    std::vector<FakeSend> m_sends;
    std::vector<char *> m_payloads; // queued payloads, which the fake owns as the real manager does
    std::set<unsigned long> m_deleted;
    std::multiset<int> m_removals;
};

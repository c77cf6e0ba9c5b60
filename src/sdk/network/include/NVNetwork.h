#pragma once

// The whole contract of libNVNetwork: the entry functions, the manager and socket interfaces,
// their enumerations and the key/value list. The device SDK binds only create_network_mgr and
// delete_network_mgr and reaches the rest through the handle's virtual operations.
//
// The slot order of both interfaces is part of the binary contract: do not reorder, insert or
// remove a virtual operation.
#include "KeyToValues.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#define NVNETWORK_EXPORT __attribute__((visibility("default")))

enum eSocketType {
    SOCKET_TYPE_COMMAND = 0,
    SOCKET_TYPE_LIVE = 1,
    SOCKET_TYPE_EVENT = 2,
    SOCKET_TYPE_SEARCH = 3,
    SOCKET_TYPE_EXPORT = 4,
    SOCKET_TYPE_LOGIN = 5,
    SOCKET_TYPE_NONE = 6,
    SOCKET_TYPE_THUMBNAIL = 7,
};

enum eSocketConnectType {
    SOCKET_CONNECT_DISCOVERY = 1,
    SOCKET_CONNECT_DIRECT = 2,
    SOCKET_CONNECT_ZOVERO = 8,
};

// 1 delivers converted records; every other value raw packets.
enum eProcessType {
    PROCESS_TYPE_PKT = 0,
    PROCESS_TYPE_FUNC = 1,
};

using NVKeyValueMap = std::map<std::string, std::string>;

class clsDorozeSocketIF : public std::enable_shared_from_this<clsDorozeSocketIF>
{
public:
    using ResponseCallback = std::function<void(int, NVKeyValueMap &, void *)>;
    using ConnectNotify
        = std::function<void(int, unsigned long, eSocketType, eSocketConnectType, const NVKeyValueMap &)>;
    using DisconnectNotify = std::function<void(int, unsigned long, eSocketType, eSocketConnectType,
                                                const std::string &, const NVKeyValueMap &)>;
    using SessionIdNotify = std::function<void(std::string)>;
    using AliveSessionNotify = std::function<void()>;

    virtual void destroy() = 0;
    virtual void set_address(std::string address) = 0;
    virtual std::string get_address() const = 0;
    virtual void set_port(unsigned short port) = 0;
    virtual unsigned short get_port() const = 0;
    virtual eSocketConnectType get_socket_connect_type() = 0;
    virtual eSocketType get_socket_type() = 0;
    virtual unsigned long get_socket_index() const = 0;
    virtual void set_socket_index(unsigned long index) = 0;
    virtual std::string get_session_id() const = 0;
    virtual void set_session_id(std::string session_id) = 0;
    virtual int get_device_id() const = 0;
    virtual void set_device_id(int device_id) = 0;
    virtual unsigned int get_channel() const = 0;
    virtual void set_channel(unsigned int channel) = 0;
    virtual void set_callback_func(ResponseCallback callback) = 0;
    virtual void set_connect_notify(ConnectNotify notify) = 0;
    virtual void set_disconnect_notify(DisconnectNotify notify) = 0;
    virtual void set_session_id_notify(SessionIdNotify notify) = 0;
    virtual void set_alive_session_norify(AliveSessionNotify notify) = 0;
    virtual bool connect(const std::string &address, unsigned short port, NVKeyValueMap extra) = 0;
    virtual bool disconnect() = 0;
    virtual bool is_connected() = 0;
    virtual void set_extra_data(NVKeyValueMap extra) = 0;
    // The socket owns `payload` from the call on and frees it (array delete) on every path.
    virtual bool request_command(const NVKeyValueMap &request, void *payload, void *extra) = 0;

protected:
    // Owned through std::shared_ptr made from the concrete class; never deleted through this type.
    ~clsDorozeSocketIF() = default;
};

class clsDorozeNetworkMgrIF
{
public:
    using ResponseFunction = std::function<void(_KeyToValues &, void *)>;
    using NoticeFunction = std::function<void(_KeyToValues &)>;

    virtual std::shared_ptr<clsDorozeSocketIF> create_socket(int device_id, eSocketType kind,
                                                             eSocketConnectType connect_type)
        = 0;
    virtual std::shared_ptr<clsDorozeSocketIF> get_socket(unsigned long index) = 0;
    virtual void delete_socket(unsigned long index) = 0;
    virtual void set_response_notify(int device_id, ResponseFunction callback, void *user) = 0;
    virtual void remove_response_notify(int device_id) = 0;
    virtual void set_connect_notify(int device_id, NoticeFunction callback) = 0;
    virtual void remove_connect_notify(int device_id) = 0;
    virtual void set_disconnect_notify(int device_id, NoticeFunction callback) = 0;
    virtual void remove_disconnect_notify(int device_id) = 0;
    virtual bool request_command_to_socket(unsigned long index, NVKeyValueMap &request, void *data, void *second) = 0;
    virtual void insert_send_item(int index, NVKeyValueMap &request, void *data, void *second) = 0;
    virtual bool init_p2p(const std::string &first, const std::string &second) = 0;
    virtual void set_process_type(eProcessType type) = 0;
    virtual const char *get_version() = 0;

protected:
    // No virtual destructor by contract: delete_network_mgr deletes the concrete manager.
    ~clsDorozeNetworkMgrIF() = default;
};

extern "C" {
NVNETWORK_EXPORT clsDorozeNetworkMgrIF *create_network_mgr(int thread_count);
NVNETWORK_EXPORT void delete_network_mgr(clsDorozeNetworkMgrIF *handle);
NVNETWORK_EXPORT bool request_command_to_socket(clsDorozeNetworkMgrIF *handle, unsigned long index,
                                                NVKeyValueMap &request, void *data, void *second);
NVNETWORK_EXPORT void insert_send_item(clsDorozeNetworkMgrIF *handle, int index, NVKeyValueMap &request, void *data,
                                       void *second);
NVNETWORK_EXPORT void delete_socket(clsDorozeNetworkMgrIF *handle, unsigned long index);
NVNETWORK_EXPORT bool init_p2p(clsDorozeNetworkMgrIF *handle, const std::string &first, const std::string &second);
NVNETWORK_EXPORT void set_process_type(clsDorozeNetworkMgrIF *handle, eProcessType type);
NVNETWORK_EXPORT const char *get_version(clsDorozeNetworkMgrIF *handle);
}

// Type-encoded names: they return a shared pointer. The handle is declared as it is in the
// device SDK's binding, a pointer to an unsigned 32-bit integer.
NVNETWORK_EXPORT std::shared_ptr<clsDorozeSocketIF> create_sp_socket(unsigned int *handle, int device_id,
                                                                     eSocketType kind, eSocketConnectType type);
NVNETWORK_EXPORT std::shared_ptr<clsDorozeSocketIF> get_sp_socket(unsigned int *handle, unsigned long index);

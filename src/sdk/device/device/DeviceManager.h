#pragma once

// The device table of one SDK handle: ids from 0 upward, never reused; the devices shared with
// whoever took one; an I/O service on two threads of its own that runs only the session watchdogs.
#include "Device.h"

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class clsDeviceManager
{
public:
    // The network manager is the SDK handle's and outlives the table.
    explicit clsDeviceManager(clsDorozeNetworkMgrIF *network_manager);
    ~clsDeviceManager();
    clsDeviceManager(const clsDeviceManager &) = delete;
    clsDeviceManager &operator=(const clsDeviceManager &) = delete;

    int createDevice(std::map<std::string, std::string> settings);
    std::shared_ptr<clsDevice> getDevice(int id);
    bool deleteDevice(int id);
    void setDeviceSessionId(int id, std::string session_id);
    void setSDKType(_sdk_type type);

    asio::io_service &get_io_service() { return m_io; }
    clsDorozeNetworkMgrIF *getNetworkManager() { return m_networkManager; }

private:
    std::recursive_mutex m_lock; // guards m_nextId and m_devices; never held while a device ends
    int m_nextId = 0;
    std::unordered_map<int, std::shared_ptr<clsDevice>> m_devices;
    clsDorozeNetworkMgrIF *m_networkManager;
    std::atomic<_sdk_type> m_sdkType {SDK_TYPE_PKT};
    asio::io_service m_io;
    asio::executor_work_guard<asio::io_service::executor_type> m_work;
    std::vector<std::thread> m_threads;
};

#include "DeviceManager.h"

clsDeviceManager::clsDeviceManager(clsDorozeNetworkMgrIF *network_manager)
    : m_networkManager(network_manager)
    , m_work(asio::make_work_guard(m_io))
{
    for (int i = 0; i < 2; ++i)
        m_threads.emplace_back([this] { m_io.run(); });
}

clsDeviceManager::~clsDeviceManager()
{
    decltype(m_devices) devices;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        devices.swap(m_devices);
    }
    // Their receivers go first, so that nothing reaches the user while the devices close.
    for (const auto &entry : devices) {
        m_networkManager->remove_response_notify(entry.first);
        m_networkManager->remove_connect_notify(entry.first);
        m_networkManager->remove_disconnect_notify(entry.first);
    }
    devices.clear();
    // A watchdog or session hand-over still queued holds only a weak reference to its device.
    m_work.reset();
    m_io.stop();
    for (std::thread &thread : m_threads)
        thread.join();
    m_threads.clear();
}

int clsDeviceManager::createDevice(std::map<std::string, std::string> settings)
{
    auto device = std::make_shared<clsDevice>(std::move(settings), this);
    device->setSDKType(m_sdkType.load());
    if (!device->isValidConnInfo())
        return -1;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const int id = m_nextId++;
    device->setDeviceId(id);
    m_devices.emplace(id, std::move(device));
    return id;
}

std::shared_ptr<clsDevice> clsDeviceManager::getDevice(int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const auto found = m_devices.find(id);
    return found == m_devices.end() ? std::shared_ptr<clsDevice>() : found->second;
}

bool clsDeviceManager::deleteDevice(int id)
{
    m_networkManager->remove_response_notify(id);
    m_networkManager->remove_connect_notify(id);
    m_networkManager->remove_disconnect_notify(id);
    std::shared_ptr<clsDevice> device;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        const auto found = m_devices.find(id);
        if (found == m_devices.end())
            return false;
        device = std::move(found->second);
        m_devices.erase(found);
    }
    // The device ends here unless a request in flight still holds it; then it ends with that.
    device.reset();
    return true;
}

void clsDeviceManager::setDeviceSessionId(int id, std::string session_id)
{
    if (const std::shared_ptr<clsDevice> device = getDevice(id))
        device->setSessionId(std::move(session_id));
}

void clsDeviceManager::setSDKType(_sdk_type type)
{
    m_sdkType.store(type);
}

#include "SdkDeviceMgr.h"

#include "SdkBinding.h"

#include <cstring>

std::atomic<SdkDeviceMgr *> SdkDeviceMgr::pSDKDeviceMgr {nullptr};
std::mutex SdkDeviceMgr::initSDKDeviceMgrMutex;

SdkDeviceMgr::SdkDeviceMgr()
{
    // Without the SDK the plug-in still makes objects; their devices get no id.
    InitDorozeSDK();
}

SdkDeviceMgr *SdkDeviceMgr::getInstance()
{
    if (SdkDeviceMgr *manager = pSDKDeviceMgr.load())
        return manager;
    std::lock_guard<std::mutex> lock(initSDKDeviceMgrMutex);
    if (!pSDKDeviceMgr.load())
        pSDKDeviceMgr.exchange(new SdkDeviceMgr);
    return pSDKDeviceMgr.load();
}

namespace {

const char *find(_KeyToValues &keys, const char *key)
{
    for (int i = 0; i < keys.useCount(); ++i)
        if (const char *k = keys.key(i); k && strcmp(k, key) == 0)
            return keys.value(i);
    return "";
}

} // namespace

std::shared_ptr<SdkDevice> SdkDeviceMgr::CreateDevice(eOPMode mode, _KeyToValues &keys, eSocketConnectType kind)
{
    _KeyToValues list(20, 1024);
    auto copy = [&](std::initializer_list<const char *> names) {
        for (const char *name : names)
            list.insert(name, find(keys, name));
    };
    switch (kind) {
    case SOCKET_CONNECT_ZOVERO:
        list.insert("SOCKET_TYPE", "8");
        copy({"ZOVERO_ADDRESS", "ZOVERO_PORT", "ZOVERO_ID", "LOGIN_ID", "LOGIN_PW"});
        break;
    case SOCKET_CONNECT_P2P:
        list.insert("SOCKET_TYPE", "7");
        copy({"P2P_PEER_ID", "P2P_SUFFIX", "ADDRESS", "P2P_LOGIN_ID", "P2P_LOGIN_PW"});
        break;
    case SOCKET_CONNECT_DIRECT:
        list.insert("SOCKET_TYPE", "2");
        copy({"ADDRESS", "PORT", "LOGIN_ID", "LOGIN_PW"});
        break;
    default:
        break;
    }
    auto device = std::make_shared<SdkDevice>(mode);
    const int id = device->create(list);
    if (id >= 0) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_devices.emplace(id, device);
    }
    return device;
}

std::shared_ptr<SdkDevice> SdkDeviceMgr::GetDevice(int id)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_devices.find(id);
    return it == m_devices.end() ? nullptr : it->second;
}

bool SdkDeviceMgr::DeleteDevice(int id)
{
    std::shared_ptr<SdkDevice> device;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto it = m_devices.find(id);
        if (it == m_devices.end())
            return false;
        device = it->second;
        m_devices.erase(it);
    }
    // Outside the table lock: destory waits for callbacks that may look devices up.
    device->destory();
    return true;
}

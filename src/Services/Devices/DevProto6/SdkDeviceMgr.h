#pragma once

// The plug-in's one table of SDK devices by their SDK id. Owners keep only ids and look their
// devices up for each operation, holding them for that operation, so a device replaced by a
// concurrent Connect lives until the operation ends. Created by the first XDICreate (which
// binds the device SDK) and never destroyed.
#include "SDKDevice.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

class SdkDeviceMgr
{
public:
    static SdkDeviceMgr *getInstance();
    // Whether the instance exists (the tests ask without creating it).
    static bool exists() { return pSDKDeviceMgr.load() != nullptr; }

    // Never empty; a device the SDK refused has id -1 and is not in the table.
    std::shared_ptr<SdkDevice> CreateDevice(eOPMode mode, _KeyToValues &keys, eSocketConnectType kind);
    std::shared_ptr<SdkDevice> GetDevice(int id);
    bool DeleteDevice(int id);

private:
    SdkDeviceMgr();

    static std::atomic<SdkDeviceMgr *> pSDKDeviceMgr;
    static std::mutex initSDKDeviceMgrMutex;

    std::mutex m_lock; // guards m_devices
    std::map<int, std::shared_ptr<SdkDevice>> m_devices;
};

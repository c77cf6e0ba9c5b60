// A stand-in for the device SDK: the six entry points the SDK searcher resolves, declared by the
// SDK's own export header and keeping its contract, answering every request from a script. Loaded
// by file name, so it never shadows the real library.
//
// The script (a file named by DEVFINDER_FAKE_SDK_SCRIPT, read at every request) holds lines
//   <request command> answer <hex>   deliver these bytes as the answer (RESULT SUCCESSED)
//   <request command> fail           deliver an answer with RESULT FAILED
//   <request command> refuse         RequestCmd returns false
// A command without a line gets no answer. Every answer is delivered on the fake's own thread with
// "COMMAND", "DEVICE_ID", "RESULT" and "SDK_TYPE" (no "PKT_SIZE"), as the SDK answers raw packets.
// As there, a packet is delivered whole or not at all: one whose header claims more than the
// scripted bytes never arrives, one that claims fewer is cut to its header and claimed body, and
// a discovery datagram under 580 bytes is dropped. The data is a heap copy of exactly those
// bytes (a read past them is an AddressSanitizer error); a failed answer has none. The payload
// of every request is freed (array delete), refused or not. Calls are logged one a line to
// the file named by DEVFINDER_FAKE_SDK_LOG: "CREATE <id> <address> <port>", "DELETE <id>",
// "REQUEST <id> <command> <payload hex>".
#include "sdk/device/include/NVSDKExports.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ResponseFunction = NVSDKResponseFunction;
constexpr unsigned int kDiscovery = 134217728u;
constexpr size_t kDiscoverySize = 580;
constexpr size_t kHeaderSize = 36;

struct Answer
{
    int id;
    unsigned int command;
    bool success;
    std::vector<unsigned char> bytes;
};

} // namespace

// The fake's handle, behind the SDK's opaque handle type.
class clsNVSDK
{
public:
    std::mutex mutex; // guards everything below
    std::condition_variable wake;
    int next = 0;
    std::map<int, ResponseFunction> devices;
    std::deque<Answer> queue;
    bool stop = false;
    std::thread worker;
};

namespace {

void writeLog(const std::string &line)
{
    const char *path = std::getenv("DEVFINDER_FAKE_SDK_LOG");
    if (!path)
        return;
    std::ofstream log(path, std::ios::app);
    log << line << '\n';
}

std::string keyValue(const _KeyToValues *keys, const char *key)
{
    for (int i = 0; keys && i < keys->useCount(); ++i) {
        if (std::string(keys->key(i)) == key)
            return keys->value(i);
    }
    return std::string();
}

std::string hex(const unsigned char *bytes, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xf];
    }
    return text;
}

std::vector<unsigned char> unhex(const std::string &text)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The bytes the SDK would hand on for a scripted answer; false when it would hand on nothing.
bool deliverable(unsigned int command, std::vector<unsigned char> &bytes)
{
    if (command == kDiscovery)
        return bytes.size() >= kDiscoverySize;
    if (bytes.size() < kHeaderSize)
        return false;
    const uint64_t body
        = uint64_t(bytes[4]) | uint64_t(bytes[5]) << 8 | uint64_t(bytes[6]) << 16 | uint64_t(bytes[7]) << 24;
    if (kHeaderSize + body > bytes.size())
        return false;
    bytes.resize(size_t(kHeaderSize + body));
    return true;
}

void serve(clsNVSDK *sdk)
{
    std::unique_lock<std::mutex> locker(sdk->mutex);
    for (;;) {
        sdk->wake.wait(locker, [sdk] { return sdk->stop || !sdk->queue.empty(); });
        if (sdk->stop)
            return;
        Answer answer = std::move(sdk->queue.front());
        sdk->queue.pop_front();
        const auto device = sdk->devices.find(answer.id);
        if (device == sdk->devices.end() || !device->second)
            continue;
        ResponseFunction function = device->second;
        locker.unlock();
        _KeyToValues keys(20, 1024);
        const unsigned int code = answer.command == kDiscovery ? 2281701376u : (answer.command | 0x80000000u);
        keys.insert("COMMAND", StdUtil::getStdString(code).c_str());
        keys.insert("DEVICE_ID", std::to_string(answer.id).c_str());
        keys.insert("RESULT", answer.success ? "SUCCESSED" : "FAILED");
        keys.insert("SDK_TYPE", "SDK_TYPE_PKT");
        if (!answer.success) {
            function(keys, nullptr);
        } else {
            // Exactly the delivered bytes on the heap: a read past them is caught.
            unsigned char *packet = new unsigned char[answer.bytes.size()];
            std::copy(answer.bytes.begin(), answer.bytes.end(), packet);
            function(keys, packet);
            delete[] packet;
        }
        locker.lock();
    }
}

} // namespace

extern "C" {

NVSDK_EXPORT clsNVSDK *CreateSDKEx(int)
{
    clsNVSDK *sdk = new clsNVSDK;
    sdk->worker = std::thread(serve, sdk);
    return sdk;
}

NVSDK_EXPORT bool DeleteSDK(clsNVSDK *sdk)
{
    if (!sdk)
        return true;
    {
        std::lock_guard<std::mutex> locker(sdk->mutex);
        sdk->stop = true;
    }
    sdk->wake.notify_all();
    sdk->worker.join();
    delete sdk;
    return true;
}

NVSDK_EXPORT int CreateDevice(clsNVSDK *sdk, _KeyToValues *connect)
{
    if (!sdk || !connect)
        return -1;
    std::lock_guard<std::mutex> locker(sdk->mutex);
    const int id = sdk->next++;
    sdk->devices[id] = ResponseFunction();
    writeLog("CREATE " + std::to_string(id) + ' ' + keyValue(connect, "ADDRESS") + ' ' + keyValue(connect, "PORT"));
    return id;
}

NVSDK_EXPORT bool DeleteDevice(clsNVSDK *sdk, int id)
{
    if (!sdk)
        return false;
    std::lock_guard<std::mutex> locker(sdk->mutex);
    writeLog("DELETE " + std::to_string(id));
    return sdk->devices.erase(id) > 0;
}

NVSDK_EXPORT void SetResponseFunction(clsNVSDK *sdk, int id, const NVSDKResponseFunction &function, void *)
{
    if (!sdk || !function)
        return;
    std::lock_guard<std::mutex> locker(sdk->mutex);
    if (sdk->devices.count(id))
        sdk->devices[id] = function;
}

NVSDK_EXPORT bool RequestCmd(clsNVSDK *sdk, int id, _KeyToValues *request, void *payload, void *)
{
    const std::string commandText = keyValue(request, "COMMAND");
    const unsigned int command = StdUtil::getStdUint(commandText);
    const size_t payloadSize = !payload ? 0 : command == 1 ? 96 : 32;
    const std::string payloadHex = hex(static_cast<unsigned char *>(payload), payloadSize);
    delete[] static_cast<char *>(payload);
    if (!sdk || commandText.empty())
        return false;
    std::lock_guard<std::mutex> locker(sdk->mutex);
    if (!sdk->devices.count(id))
        return false;
    writeLog("REQUEST " + std::to_string(id) + ' ' + std::to_string(command) + ' ' + payloadHex + ' '
             + keyValue(request, "OEM_CODE"));
    const char *path = std::getenv("DEVFINDER_FAKE_SDK_SCRIPT");
    std::ifstream script(path ? path : "");
    std::string line;
    bool refused = false;
    while (std::getline(script, line)) {
        std::istringstream words(line);
        unsigned int scripted = 0;
        std::string action;
        std::string bytes;
        words >> scripted >> action >> bytes;
        if (scripted != command)
            continue;
        if (action == "refuse") {
            refused = true;
            continue;
        }
        Answer answer {id, command, action == "answer", unhex(bytes)};
        if (!answer.success || deliverable(command, answer.bytes))
            sdk->queue.push_back(std::move(answer));
    }
    sdk->wake.notify_all();
    return !refused;
}

} // extern "C"

// A stand-in for the device SDK: its six entry points, answering every request from a script,
// for the SDK searcher's tests. Loaded by file name, so it never shadows the real library.
//
// The script (a file named by DEVFINDER_FAKE_SDK_SCRIPT, read at every request) holds lines
//   <request command> answer <hex>   deliver these bytes as the answer (RESULT SUCCESSED)
//   <request command> fail           deliver an answer with RESULT FAILED
//   <request command> refuse         RequestCmd returns false
// A command without a line gets no answer. Every answer is delivered on the fake's own thread,
// from a heap copy of exactly the scripted bytes (so a read past them is an AddressSanitizer
// error), with "COMMAND", "DEVICE_ID", "RESULT" and "PKT_SIZE". Calls are logged one a line to
// the file named by DEVFINDER_FAKE_SDK_LOG: "CREATE <id> <address> <port>", "DELETE <id>",
// "REQUEST <id> <command> <payload hex>".
#include "sdk/network/include/KeyToValues.h"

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

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ResponseFunction = std::function<void(_KeyToValues &, void *)>;

struct Answer
{
    int id;
    unsigned int command;
    bool success;
    std::vector<unsigned char> bytes;
};

struct Sdk
{
    std::mutex mutex; // guards everything below
    std::condition_variable wake;
    int next = 0;
    std::map<int, ResponseFunction> devices;
    std::deque<Answer> queue;
    bool stop = false;
    std::thread worker;
};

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

void serve(Sdk *sdk)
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
        const unsigned int code = answer.command == 134217728u ? 2281701376u : (answer.command | 0x80000000u);
        keys.insert("COMMAND", StdUtil::getStdString(code).c_str());
        keys.insert("DEVICE_ID", std::to_string(answer.id).c_str());
        keys.insert("RESULT", answer.success ? "SUCCESSED" : "FAILED");
        keys.insert("PKT_SIZE", StdUtil::getStdString(unsigned(answer.bytes.size())).c_str());
        // Exactly the scripted bytes on the heap: a read past them is caught.
        unsigned char *packet = new unsigned char[answer.bytes.size() + 1];
        std::copy(answer.bytes.begin(), answer.bytes.end(), packet);
        function(keys, packet);
        delete[] packet;
        locker.lock();
    }
}

} // namespace

FAKE_EXPORT void *CreateSDKEx(uint32_t)
{
    Sdk *sdk = new Sdk;
    sdk->worker = std::thread(serve, sdk);
    return sdk;
}

FAKE_EXPORT int DeleteSDK(void *handle)
{
    Sdk *sdk = static_cast<Sdk *>(handle);
    if (!sdk)
        return 1;
    {
        std::lock_guard<std::mutex> locker(sdk->mutex);
        sdk->stop = true;
    }
    sdk->wake.notify_all();
    sdk->worker.join();
    delete sdk;
    return 1;
}

FAKE_EXPORT int CreateDevice(void *handle, _KeyToValues *connect)
{
    Sdk *sdk = static_cast<Sdk *>(handle);
    if (!sdk)
        return -1;
    std::lock_guard<std::mutex> locker(sdk->mutex);
    const int id = sdk->next++;
    sdk->devices[id] = ResponseFunction();
    writeLog("CREATE " + std::to_string(id) + ' ' + keyValue(connect, "ADDRESS") + ' ' + keyValue(connect, "PORT"));
    return id;
}

FAKE_EXPORT bool DeleteDevice(void *handle, int id)
{
    Sdk *sdk = static_cast<Sdk *>(handle);
    if (!sdk)
        return false;
    std::lock_guard<std::mutex> locker(sdk->mutex);
    writeLog("DELETE " + std::to_string(id));
    return sdk->devices.erase(id) > 0;
}

FAKE_EXPORT void SetResponseFunction(void *handle, int id, ResponseFunction function, void *)
{
    Sdk *sdk = static_cast<Sdk *>(handle);
    if (!sdk)
        return;
    std::lock_guard<std::mutex> locker(sdk->mutex);
    if (sdk->devices.count(id))
        sdk->devices[id] = function;
}

FAKE_EXPORT bool RequestCmd(void *handle, int id, _KeyToValues *request, char *payload, void *)
{
    Sdk *sdk = static_cast<Sdk *>(handle);
    const unsigned int command = StdUtil::getStdUint(keyValue(request, "COMMAND"));
    const size_t payloadSize = !payload ? 0 : command == 1 ? 96 : 32;
    const std::string payloadHex = hex(reinterpret_cast<unsigned char *>(payload), payloadSize);
    delete[] payload;
    if (!sdk)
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
        if (action == "refuse")
            refused = true;
        else
            sdk->queue.push_back(Answer {id, command, action == "answer", unhex(bytes)});
    }
    sdk->wake.notify_all();
    return !refused;
}

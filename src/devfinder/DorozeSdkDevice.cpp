#include "devfinder/DorozeSdkDevice.h"

#include "devfinder/DevFinderLog.h"
#include "devfinder/DeviceWeb.h"
#include "devfinder/DorozeSdkAnswers.h"

#include <QStringList>

#include <chrono>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned int kDiscoveryCommand = 134217728;
constexpr unsigned int kDiscoveryAnswer = 2281701376u;
constexpr unsigned int kAnswerBit = 0x80000000u;
constexpr unsigned int kLogin = 1;
constexpr unsigned int kDeviceInfo = 2;
constexpr unsigned int kMediaInfo = 3;
constexpr unsigned int kSatellite = 5;
constexpr uint32_t kPacketHeader = 36;
constexpr uint32_t kBodyMax = 10u << 20;

std::unique_ptr<_KeyToValues> newList()
{
    return std::make_unique<_KeyToValues>(20, 1024);
}

bool stopped(const std::atomic<bool> *stop)
{
    return stop && stop->load();
}

const char *keyValue(const _KeyToValues &keys, const char *key)
{
    for (int i = 0; i < keys.useCount(); ++i) {
        if (std::strcmp(keys.key(i), key) == 0)
            return keys.value(i);
    }
    return nullptr;
}

} // namespace

QDorozeSdkDevice::device_info_st::~device_info_st()
{
    cv.notify_all();
}

QDorozeSdkDevice::QDorozeSdkDevice(QObject *parent, const QString &libraryName)
    : IDeviceInfo(parent)
    , m_libraryName(libraryName)
{
    init();
}

QDorozeSdkDevice::~QDorozeSdkDevice()
{
    StopDiscovery();
    if (m_deleteSdk && m_sdk)
        m_deleteSdk(m_sdk); // ends the SDK's threads: no answer arrives after this
    m_sdk = nullptr;
    // Never unloaded: code of the SDK may still be on a stack in a report that began before.
    std::lock_guard<std::mutex> locker(m_waitLock);
    m_waits.clear();
}

bool QDorozeSdkDevice::init()
{
    if (m_library.isLoaded())
        return true;
    m_library.setFileName(m_libraryName);
    if (!m_library.load()) {
        qCInfo(lcDevFinder).noquote() << "device SDK" << m_libraryName << "not loaded:" << m_library.errorString();
        return false;
    }
    m_createSdk = reinterpret_cast<DeviceSdk::CreateSDKEx>(m_library.resolve("CreateSDKEx"));
    m_deleteSdk = reinterpret_cast<DeviceSdk::DeleteSDK>(m_library.resolve("DeleteSDK"));
    m_createDevice = reinterpret_cast<DeviceSdk::CreateDevice>(m_library.resolve("CreateDevice"));
    m_deleteDevice = reinterpret_cast<DeviceSdk::DeleteDevice>(m_library.resolve("DeleteDevice"));
    m_setResponse = reinterpret_cast<DeviceSdk::SetResponseFunction>(m_library.resolve("SetResponseFunction"));
    m_requestCmd = reinterpret_cast<DeviceSdk::RequestCmd>(m_library.resolve("RequestCmd"));
    if (!m_createSdk || !m_deleteSdk || !m_createDevice || !m_deleteDevice || !m_setResponse || !m_requestCmd) {
        qCWarning(lcDevFinder).noquote() << "device SDK" << m_library.fileName() << "lacks an entry point";
        return false;
    }
    m_sdk = m_createSdk(2);
    if (!m_sdk)
        return false;

    auto connect = newList();
    connect->insert("ADDRESS", "127.0.0.1");
    connect->insert("PORT", "9350");
    connect->insert("LOGIN_ID", DevFinderRecords::DefaultLoginId().toUtf8().constData());
    connect->insert("LOGIN_PW", DevFinderRecords::DefaultPassword().toUtf8().constData());
    m_discoveryId = m_createDevice(m_sdk, connect.get());
    if (m_discoveryId >= 0)
        m_setResponse(
            m_sdk, m_discoveryId, [this](_KeyToValues &keys, void *answer) { process_response(keys, answer); },
            nullptr);
    return true;
}

bool QDorozeSdkDevice::StartDiscovery(bool reset, QString, QString, unsigned int oemCode)
{
    m_stop = false;
    if (reset) {
        QMutexLocker locker(&m_responseLock);
        m_discovered.clear();
    }
    m_oemCode = oemCode;
    if (!m_sdk || m_discoveryId < 0)
        return false;
    auto list = newList();
    list->insert("COMMAND", StdUtil::getStdString(kDiscoveryCommand).c_str());
    list->insert("OEM_CODE", StdUtil::getStdString(oemCode).c_str());
    list->insert("DEVICE_TYPE", "65535");
    return m_requestCmd(m_sdk, m_discoveryId, list.get(), nullptr, nullptr);
}

bool QDorozeSdkDevice::StopDiscovery()
{
    m_stop = true;
    return true;
}

bool QDorozeSdkDevice::RequestMaintenance(unsigned short, _CONNECTION_INFO_T *)
{
    return false;
}

bool QDorozeSdkDevice::RequestAssignIp(_CONNECTION_INFO_T *, QString, QString, QString)
{
    return false;
}

void QDorozeSdkDevice::run()
{
    m_stop = false;
}

std::string QDorozeSdkDevice::cvtUcharToDecString(const unsigned char *bytes, int count, const std::string &separator)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += separator;
        text += std::to_string(unsigned(bytes[i]));
    }
    return text;
}

std::string QDorozeSdkDevice::cvtUcharToHexString(const unsigned char *bytes, int count, const std::string &separator)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += separator;
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xf];
    }
    return text;
}

void QDorozeSdkDevice::process_response(_KeyToValues &keys, void *answer)
{
    const char *command = keyValue(keys, "COMMAND");
    const char *device = keyValue(keys, "DEVICE_ID");
    const char *result = keyValue(keys, "RESULT");
    if (!command || !answer)
        return;
    const unsigned int code = StdUtil::getStdUint(command);
    if (code == kDiscoveryAnswer) {
        // The SDK hands on only datagrams of at least 580 bytes, its sweep's own.
        reportDiscovery(static_cast<const unsigned char *>(answer), SdkAnswers::kDiscoverySize);
        return;
    }
    Slot slot;
    switch (code & ~kAnswerBit) {
    case kLogin:
        slot = LoginSlot;
        break;
    case kDeviceInfo:
        slot = DeviceInfoSlot;
        break;
    case kMediaInfo:
        slot = MediaInfoSlot;
        break;
    case kSatellite:
        slot = SatelliteSlot;
        break;
    default:
        return;
    }
    if (!(code & kAnswerBit) || !device || !result || std::strcmp(result, "SUCCESSED") != 0)
        return; // a failed answer stores nothing: its waiter ends on its time limit
    WaitPtr wait;
    {
        std::lock_guard<std::mutex> locker(m_waitLock);
        wait = m_waits.value(int(StdUtil::getStdUint(device)));
    }
    if (!wait)
        return; // its call has given up
    // A raw answer is the whole packet: its header and the body length the header gives (the
    // network library never hands on more than 10 MiB).
    const auto *packet = static_cast<const unsigned char *>(answer);
    const uint32_t body
        = uint32_t(packet[4]) | uint32_t(packet[5]) << 8 | uint32_t(packet[6]) << 16 | uint32_t(packet[7]) << 24;
    const QByteArray copy(static_cast<const char *>(answer), int(kPacketHeader + std::min(body, kBodyMax)));
    {
        std::lock_guard<std::mutex> locker(wait->mutex);
        wait->answers[slot] = copy;
        wait->arrived[slot] = true;
    }
    wait->cv.notify_all();
}

void QDorozeSdkDevice::reportDiscovery(const unsigned char *answer, size_t size)
{
    _DEVICE_INFO_T record;
    if (!SdkAnswers::DiscoveryRecord(answer, size, record))
        return;
    {
        QMutexLocker locker(&m_responseLock);
        const QString key = QString::fromLatin1(DevFinderRecords::FieldText(record.macAddress));
        record.status = m_discovered.contains(key) ? 2 : 1;
        m_discovered.insert(key, record);
    }
    // Reported with no lock held, so that the callback may stop discovery or withdraw itself.
    Report(&record);
}

bool QDorozeSdkDevice::request(int deviceId, unsigned int command, char *payload, const char *firstKey,
                               const char *firstValue)
{
    auto list = newList();
    if (firstKey)
        list->insert(firstKey, firstValue);
    list->insert("COMMAND", StdUtil::getStdString(command).c_str());
    return m_requestCmd(m_sdk, deviceId, list.get(), payload, nullptr);
}

bool QDorozeSdkDevice::login(int deviceId, const std::string &loginId, const std::string &password,
                             unsigned int oemCode)
{
    char *payload = new char[96]();
    const uint32_t one = 1;
    std::memcpy(payload, &one, 4);
    std::memcpy(payload + 4, loginId.data(), std::min<size_t>(loginId.size(), 32));
    std::memcpy(payload + 36, password.data(), std::min<size_t>(password.size(), 32));
    std::memcpy(payload + 68, &oemCode, 4);
    return request(deviceId, kLogin, payload, "USE_SSL", "FALSE");
}

bool QDorozeSdkDevice::reqDeviceInfo(int deviceId)
{
    return request(deviceId, kDeviceInfo, new char[32]());
}

bool QDorozeSdkDevice::reqMediaInfo(int deviceId)
{
    return request(deviceId, kMediaInfo, new char[32]());
}

bool QDorozeSdkDevice::reqSateliteState(int deviceId)
{
    return request(deviceId, kSatellite, new char[32]());
}

bool QDorozeSdkDevice::waitFor(device_info_st &wait, Slot slot, unsigned long long ms, const std::atomic<bool> *stop,
                               QByteArray &answer)
{
    // Nothing wakes this wait when the caller's stop is set: it looks at it in steps.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> locker(wait.mutex);
    while (!wait.arrived[slot]) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || stopped(stop))
            return false;
        wait.cv.wait_until(locker, std::min(deadline, now + std::chrono::milliseconds(DeviceWeb::kStopLookMs)));
    }
    answer = wait.answers[slot];
    return true;
}

QDeviceInfo *QDorozeSdkDevice::GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout,
                                             _RT_DEVICEINFO &result)
{
    return GetDeviceInfo(conn, timeout, result, nullptr);
}

QDeviceInfo *QDorozeSdkDevice::GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout,
                                             _RT_DEVICEINFO &result, const std::atomic<bool> *stop)
{
    if (!conn) {
        result.errorCode = DEVFINDER_NO_CONNECTION;
        return nullptr;
    }
    if (!m_sdk) {
        result.errorCode = DEVFINDER_FAILED;
        return nullptr;
    }
    auto connect = newList();
    connect->insert("SOCKET_TYPE", "2");
    connect->insert("ADDRESS", conn->address.toUtf8().constData());
    connect->insert("PORT", StdUtil::getStdString(conn->webPort).c_str());
    connect->insert("LOGIN_ID", conn->loginId.toUtf8().constData());
    connect->insert("LOGIN_PW", conn->loginPassword.toUtf8().constData());
    WaitPtr wait(new device_info_st);
    wait->id = m_createDevice(m_sdk, connect.get());
    if (wait->id < 0)
        return nullptr;
    m_setResponse(
        m_sdk, wait->id, [this](_KeyToValues &keys, void *answer) { process_response(keys, answer); }, nullptr);
    {
        std::lock_guard<std::mutex> locker(m_waitLock);
        m_waits.insert(wait->id, wait);
    }

    auto *info = new QDeviceInfo(nullptr);
    int code;
    {
        std::unique_lock<std::timed_mutex> reading(m_readLock, std::defer_lock);
        while (!reading.try_lock_for(std::chrono::milliseconds(DeviceWeb::kStopLookMs)) && !stopped(stop)) { }
        code = reading.owns_lock() ? readDevice(conn, timeout, wait, info, stop) : DEVFINDER_NO_ANSWER;
        if (code != DEVFINDER_OK && stopped(stop))
            code = DEVFINDER_NO_ANSWER;
    }

    // Every SDK device made for a call ends with it.
    {
        std::lock_guard<std::mutex> locker(m_waitLock);
        qCDebug(lcDevFinder) << "Delete SDK Device =>" << wait->id;
        m_deleteDevice(m_sdk, wait->id);
        m_waits.remove(wait->id);
    }
    if (code != DEVFINDER_OK) {
        delete info;
        if (code >= 0)
            result.errorCode = code;
        return nullptr;
    }
    result.errorCode = DEVFINDER_OK;
    return info;
}

// The exchange of one read, under the read lock: 0 and `info` filled, a result code, or -1 when
// the SDK refused to queue a request (the caller's code is then left as it was).
int QDorozeSdkDevice::readDevice(_CONNECTION_INFO_T *conn, unsigned long long timeout, const WaitPtr &wait,
                                 QDeviceInfo *info, const std::atomic<bool> *stop)
{
    const int id = wait->id;
    QByteArray answer;
    const auto logWait = [conn, id](const char *what, bool arrived) {
        qCDebug(lcDevFinder).noquote() << what << "wait_for :" << (arrived ? "no_timeout" : "timeout") << id
                                       << conn->address << conn->webPort;
    };

    if (!login(id, conn->loginId.toStdString(), conn->loginPassword.toStdString(), m_oemCode))
        return -1;
    bool arrived = waitFor(*wait, LoginSlot, DeviceWeb::Bounded(timeout, 10000), stop, answer);
    logWait("[login]", arrived);
    if (!arrived)
        return DEVFINDER_NO_ANSWER;
    const int login = SdkAnswers::LoginResult(answer);
    if (login != DEVFINDER_OK)
        return login;

    if (!reqDeviceInfo(id))
        return -1;
    QByteArray deviceAnswer;
    arrived = waitFor(*wait, DeviceInfoSlot, DeviceWeb::Bounded(timeout, 20000), stop, deviceAnswer);
    logWait("[reqDeviceInfo]", arrived);
    if (!arrived)
        return DEVFINDER_FAILED;
    uint32_t typeBits = 0;
    if (!SdkAnswers::TypeBits(deviceAnswer, &typeBits))
        return DEVFINDER_FAILED;
    const bool satellite = typeBits & 0x80;

    if (!reqMediaInfo(id))
        return -1;
    arrived = waitFor(*wait, MediaInfoSlot, DeviceWeb::Bounded(timeout, 5000), stop, answer);
    logWait("[reqMediaInfo]", arrived);
    if (!arrived)
        return DEVFINDER_FAILED;

    QByteArray satelliteAnswer;
    if (satellite) {
        if (!reqSateliteState(id))
            return -1;
        arrived = waitFor(*wait, SatelliteSlot, DeviceWeb::Bounded(timeout, 5000), stop, satelliteAnswer);
        logWait("[reqSateliteState]", arrived);
        if (!arrived)
            return DEVFINDER_FAILED;
    }

    const int filled = SdkAnswers::FillDeviceInfo(deviceAnswer, satelliteAnswer, conn->address, info);
    if (filled != DEVFINDER_OK)
        return filled;
    info->setUserAuthentication(conn->loginId, conn->loginPassword);
    info->streamPort = conn->webPort;
    conn->webPort = info->webPort;
    conn->sslPort = info->sslPort;

    QByteArray text;
    if (DeviceWeb::ReadConfigText(conn, DeviceWeb::Bounded(timeout, 10000), Qt::CaseInsensitive, text, stop)
        != DEVFINDER_OK)
        return DEVFINDER_NO_ANSWER;
    SdkAnswers::ReadAuthModes(text, info);
    return DEVFINDER_OK;
}

#include "devfinder/DorozeSdkDevice.h"

#include "devfinder/DevFinderLog.h"
#include "devfinder/DeviceWeb.h"

#include <QRegularExpression>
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
constexpr size_t kDiscoverySize = 580;
constexpr int kHeaderSize = 36;

std::unique_ptr<_KeyToValues> newList()
{
    return std::make_unique<_KeyToValues>(20, 1024);
}

const char *keyValue(const _KeyToValues &keys, const char *key)
{
    for (int i = 0; i < keys.useCount(); ++i) {
        if (std::strcmp(keys.key(i), key) == 0)
            return keys.value(i);
    }
    return nullptr;
}

// A request answer as it arrived: the header's body length must fit what arrived, and every
// read stays inside header and body.
class Packet
{
public:
    explicit Packet(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        if (bytes.size() < kHeaderSize)
            return;
        uint32_t body = 0;
        std::memcpy(&body, bytes.constData() + 4, 4);
        if (uint64_t(body) + kHeaderSize > uint64_t(bytes.size()))
            return;
        m_size = kHeaderSize + int(body);
    }
    bool valid() const { return m_size > 0; }
    bool has(int offset, int size) const { return offset >= 0 && size >= 0 && offset + size <= m_size; }
    uint32_t u32(int offset) const
    {
        uint32_t value = 0;
        std::memcpy(&value, m_bytes.constData() + offset, 4);
        return value;
    }
    uint16_t u16(int offset) const
    {
        uint16_t value = 0;
        std::memcpy(&value, m_bytes.constData() + offset, 2);
        return value;
    }
    uint8_t u8(int offset) const { return uint8_t(m_bytes.at(offset)); }
    const unsigned char *bytes(int offset) const
    {
        return reinterpret_cast<const unsigned char *>(m_bytes.constData()) + offset;
    }
    // Text up to its zero, at most `span` bytes.
    QByteArray text(int offset, int span) const
    {
        const char *start = m_bytes.constData() + offset;
        const void *zero = std::memchr(start, 0, size_t(span));
        return QByteArray(start, zero ? int(static_cast<const char *>(zero) - start) : span);
    }

private:
    QByteArray m_bytes;
    int m_size = 0;
};

QString dotted(const unsigned char *bytes, int count)
{
    return QString::fromStdString(QDorozeSdkDevice::cvtUcharToDecString(bytes, count, "."));
}

QByteArray boundedText(const unsigned char *start, size_t span)
{
    const void *zero = std::memchr(start, 0, span);
    return QByteArray(reinterpret_cast<const char *>(start),
                      int(zero ? static_cast<const unsigned char *>(zero) - start : ptrdiff_t(span)));
}

uint16_t le16(const unsigned char *at)
{
    return uint16_t(at[0] | (at[1] << 8));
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
    const char *size = keyValue(keys, "PKT_SIZE");
    if (!command || !answer)
        return;
    const unsigned int code = StdUtil::getStdUint(command);
    if (code == kDiscoveryAnswer) {
        // A discovery datagram is 580 bytes; one that says it holds fewer is not read.
        if (size && StdUtil::getStdUint(size) < kDiscoverySize)
            return;
        reportDiscovery(static_cast<const unsigned char *>(answer), kDiscoverySize);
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
    if (!size) {
        qCWarning(lcDevFinder) << "device SDK answer" << code << "without its size: not read";
        return;
    }
    WaitPtr wait;
    {
        std::lock_guard<std::mutex> locker(m_waitLock);
        wait = m_waits.value(int(StdUtil::getStdUint(device)));
    }
    if (!wait)
        return; // its call has given up
    const QByteArray copy(static_cast<const char *>(answer),
                          int(std::min<unsigned>(StdUtil::getStdUint(size), 1u << 24)));
    {
        std::lock_guard<std::mutex> locker(wait->mutex);
        wait->answers[slot] = copy;
        wait->arrived[slot] = true;
    }
    wait->cv.notify_all();
}

void QDorozeSdkDevice::reportDiscovery(const unsigned char *answer, size_t)
{
    // A negative byte 228 marks an answer the device did not mean for discovery.
    if (int8_t(answer[228]) < 0)
        return;
    using DevFinderRecords::CopyText;
    _DEVICE_INFO_T record;
    std::memset(record.reserved2, 0, sizeof record.reserved2);
    std::memset(record.reserved3, 0, sizeof record.reserved3);
    CopyText(record.deviceName, boundedText(answer + 152, 32));
    CopyText(record.modelName, boundedText(answer + 120, 32));
    const QByteArray mac = QByteArray::fromStdString(cvtUcharToHexString(answer + 230, 6, ":"));
    CopyText(record.macAddress, mac);
    const QString ip = dotted(answer + 236, 4);
    CopyText(record.ipAddress, ip.toLatin1());
    CopyText(record.zeroConfAddress, (answer[564] == 1 ? dotted(answer + 568, 4) : ip).toLatin1());
    CopyText(record.netmask, dotted(answer + 252, 4).toLatin1());
    CopyText(record.gateway, dotted(answer + 548, 4).toLatin1());
    CopyText(record.firmwareVersion, boundedText(answer + 20, 64));
    record.rtspPort = le16(answer + 572);
    record.webPort = le16(answer + 576);
    record.sslPort = le16(answer + 578);
    record.webMode = answer[565] == 1 ? 1 : 2;
    record.enableSsl = answer[565] == 1 ? 1 : 0;
    record.valid = 1;
    record.spare = answer[566] != 0 ? 1 : 0;
    record.vendor = DEVICE_VENDOR_SDK;
    record.deviceType = answer[16];
    {
        QMutexLocker locker(&m_responseLock);
        const QString key = QString::fromLatin1(mac);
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

bool QDorozeSdkDevice::waitFor(device_info_st &wait, Slot slot, unsigned long long ms, QByteArray &answer)
{
    std::unique_lock<std::mutex> locker(wait.mutex);
    const bool arrived
        = wait.cv.wait_for(locker, std::chrono::milliseconds(ms), [&wait, slot] { return wait.arrived[slot]; });
    if (arrived)
        answer = wait.answers[slot];
    return arrived;
}

QDeviceInfo *QDorozeSdkDevice::GetDeviceInfo(_CONNECTION_INFO_T *conn, unsigned long long timeout,
                                             _RT_DEVICEINFO &result)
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
        std::lock_guard<std::mutex> reading(m_readLock);
        code = readDevice(conn, timeout, wait, info);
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
                                 QDeviceInfo *info)
{
    const int id = wait->id;
    QByteArray answer;
    const auto logWait = [conn, id](const char *what, bool arrived) {
        qCDebug(lcDevFinder).noquote() << what << "wait_for :" << (arrived ? "no_timeout" : "timeout") << id
                                       << conn->address << conn->webPort;
    };

    if (!login(id, conn->loginId.toStdString(), conn->loginPassword.toStdString(), m_oemCode))
        return -1;
    bool arrived = waitFor(*wait, LoginSlot, DeviceWeb::Bounded(timeout, 10000), answer);
    logWait("[login]", arrived);
    if (!arrived)
        return DEVFINDER_NO_ANSWER;
    {
        const Packet login(answer);
        if (!login.valid() || !login.has(80, 4))
            return DEVFINDER_FAILED;
        if (login.u8(kHeaderSize) == 0 || login.u32(80) != 0)
            return DEVFINDER_LOGIN_REFUSED;
    }

    if (!reqDeviceInfo(id))
        return -1;
    QByteArray deviceAnswer;
    arrived = waitFor(*wait, DeviceInfoSlot, DeviceWeb::Bounded(timeout, 20000), deviceAnswer);
    logWait("[reqDeviceInfo]", arrived);
    if (!arrived)
        return DEVFINDER_FAILED;
    const Packet device(deviceAnswer);
    if (!device.valid() || !device.has(200, 4))
        return DEVFINDER_FAILED;
    const uint32_t typeBits = device.u32(200);
    const bool satellite = typeBits & 0x80;

    if (!reqMediaInfo(id))
        return -1;
    arrived = waitFor(*wait, MediaInfoSlot, DeviceWeb::Bounded(timeout, 5000), answer);
    logWait("[reqMediaInfo]", arrived);
    if (!arrived)
        return DEVFINDER_FAILED;

    QByteArray satelliteAnswer;
    if (satellite) {
        if (!reqSateliteState(id))
            return -1;
        arrived = waitFor(*wait, SatelliteSlot, DeviceWeb::Bounded(timeout, 5000), satelliteAnswer);
        logWait("[reqSateliteState]", arrived);
        if (!arrived)
            return DEVFINDER_FAILED;
    }

    if (!device.has(316, 4))
        return DEVFINDER_FAILED;
    const uint32_t interfaces = device.u32(316);
    if (interfaces == 0 || interfaces > 8) {
        qCDebug(lcDevFinder) << "pktResDeviceInfo->network.interfaceCount :" << interfaces;
        return DEVFINDER_FAILED;
    }
    // Every field read below must have arrived.
    if (!device.has(316, 4 + 40 * int(interfaces)) || !device.has(648, 4) || !device.has(668, 4) || !device.has(816, 4)
        || !device.has(236, 1) || !device.has(272, 44) || !device.has(36, 164))
        return DEVFINDER_FAILED;

    info->vendor = DEVICE_VENDOR_SDK;
    info->setUserAuthentication(conn->loginId, conn->loginPassword);
    info->zeroConfAddress = dotted(device.bytes(668), 4);
    static const _DISCOVERY_DEV_TYPE types[8]
        = {DISCOVERY_DEV_CAMERA, DISCOVERY_DEV_DVR,    DISCOVERY_DEV_NVR,     DISCOVERY_DEV_HYBRID,
           DISCOVERY_DEV_NAS,    DISCOVERY_DEV_MATRIX, DISCOVERY_DEV_ENCODER, DISCOVERY_DEV_SATELLITE};
    for (int bit = 0; bit < 8; ++bit) {
        if (typeBits & (1u << bit)) {
            _DISCOVERY_DEV_TYPE type = types[bit];
            if (bit == 7 && device.u8(236) == 1)
                type = DISCOVERY_DEV_DECODER;
            info->setModelType(type);
            break;
        }
    }
    for (uint32_t i = 0; i < interfaces; ++i) {
        const int entry = 320 + 40 * int(i);
        const bool ipv6 = device.u8(entry + 1) & 0x2;
        const QString address = dotted(device.bytes(entry + 8), ipv6 ? 16 : 4);
        if (address == conn->address) {
            info->address = address;
            info->macAddress = QString::fromStdString(cvtUcharToHexString(device.bytes(entry + 2), 6, ":"));
            info->macText = QString::fromStdString(cvtUcharToHexString(device.bytes(entry + 2), 6, ""));
            break;
        }
    }
    info->webPort = device.u16(648);
    info->sslPort = device.u16(650);
    info->streamPort = conn->webPort;
    info->deviceName = QString::fromLatin1(device.text(272, 44));
    info->modelName = QString::fromLatin1(device.text(136, 64));
    if (info->modelName.isEmpty())
        info->modelName = QString::fromLatin1(device.text(104, 32));
    info->setVersion(int(device.u32(36)));
    info->firmwareVersion = QString::fromLatin1(device.text(40, 64));
    info->maxChannel = int(device.u32(816));
    if (satellite) {
        const Packet state(satelliteAnswer);
        if (!state.valid() || !state.has(48, 4))
            return DEVFINDER_FAILED;
        info->maxMonitor = int(state.u32(48));
    }
    conn->webPort = info->webPort;
    conn->sslPort = info->sslPort;

    QByteArray text;
    if (DeviceWeb::ReadConfigText(conn, DeviceWeb::Bounded(timeout, 10000), Qt::CaseInsensitive, text) != DEVFINDER_OK)
        return DEVFINDER_NO_ANSWER;
    static const QRegularExpression separators(QStringLiteral("[\\n\\r|]"));
    for (const QString &line : QString::fromUtf8(text).split(separators, Qt::SkipEmptyParts)) {
        if (line == QLatin1String("="))
            continue;
        const QStringList pieces = line.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pieces.size() < 2)
            continue;
        if (pieces.at(0) == QLatin1String("auth_web"))
            info->webAuthMode = pieces.at(1).toInt();
        else if (pieces.at(0) == QLatin1String("auth_api"))
            info->apiAuthMode = pieces.at(1).toInt();
    }
    return DEVFINDER_OK;
}

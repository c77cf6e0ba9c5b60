#include "SDKDevice.h"

#include "DevProto6Log.h"
#include "SdkBinding.h"
#include "SdkWire.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cstring>
#include <thread>

using namespace SdkWire;

namespace {

constexpr int kListCapacity = 20;
constexpr int kListText = 1024;

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void pause10ms()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (onMainThread())
        QCoreApplication::processEvents();
}

// Requests that travel over a connection made for that one request (command and thumbnail
// kinds): a failure there says nothing about the device's other connections.
bool perRequestConnection(uint32_t code)
{
    switch (code) {
    case 1: // login
    case 4: // keep-alive
    case 0x1000: // frames
    case 0x1100:
    case 0x2100:
    case 0x2101:
    case 0x2102:
    case 0x2300:
    case 0x2400:
    case 0x3000:
    case 0x4000:
    case 0x4001:
    case 0x4002:
    case 0x5000:
    case 0x5001:
    case 0x5002:
    case 0x5003:
    case 0x5200:
    case 0x5201:
    case 0x6000:
    case 0x8000000:
        return false;
    default:
        return true;
    }
}

const char *valueOf(_KeyToValues &list, const char *key)
{
    for (int i = 0; i < list.useCount(); ++i)
        if (const char *k = list.key(i); k && strcmp(k, key) == 0)
            return list.value(i) ? list.value(i) : "";
    return "";
}

char *newPayload(size_t size)
{
    return new char[size]();
}

} // namespace

#define SDK_LOG \
    qCDebug(lcDevProto6).nospace() << "====[ SDK_LOG ][ src/Services/Devices/DevProto6/SDKDevice " << __LINE__ \
                                   << " ][ ] [ IP : " << m_address.c_str() << ", PORT : " << m_port << " ] "

SdkDevice::SdkDevice(eOPMode mode)
    : m_mode(mode)
    , m_deviceInfo(kDeviceInfoBlock, 0)
    , m_satellite(kSatelliteState, 0)
{ }

SdkDevice::~SdkDevice()
{
    destory();
}

int SdkDevice::create(_KeyToValues &connect)
{
    QWriteLocker lock(&m_stateLock);
    if (!g_handleSDK || !g_pfnCreateDevice)
        return -1;
    const int id = g_pfnCreateDevice(g_handleSDK, &connect);
    if (id < 0)
        return id;
    m_id.store(id);
    m_address = valueOf(connect, "ADDRESS");
    m_port = StdUtil::getStdUint(valueOf(connect, "PORT"));
    const std::shared_ptr<SdkDevice> self = shared_from_this();
    if (g_pfnSetResponseFunction)
        g_pfnSetResponseFunction(
            g_handleSDK, id, [self](_KeyToValues &result, void *packet) { self->process_response(result, packet); },
            nullptr);
    if (g_pfnSetConnectNotify)
        g_pfnSetConnectNotify(g_handleSDK, id, [self](_KeyToValues &keys) { self->connect_notify(keys); });
    if (g_pfnSetDisconnectNotify)
        g_pfnSetDisconnectNotify(g_handleSDK, id, [self](_KeyToValues &keys) { self->disconnect_notify(keys); });
    return id;
}

void SdkDevice::destory()
{
    m_destroying.store(true);
    for (Slot *slot : {&m_live, &m_search, &m_export})
        registerCallback(*slot, nullptr, nullptr, nullptr, 0);
    {
        QWriteLocker lock(&m_workLock);
        m_works.clear();
    }
    m_connected.store(false);
    const int id = m_id.exchange(-1);
    // Drops the SDK's callbacks, and with them its references to this device.
    if (id >= 0 && g_handleSDK && g_pfnDeleteDevice)
        g_pfnDeleteDevice(g_handleSDK, id);
    m_destroying.store(false);
}

void SdkDevice::registerCallback(Slot &slot, FrameCallback frame, EventCallback event, CCameraHandlerManager *handlers,
                                 unsigned long long owner)
{
    QWriteLocker lock(&slot.lock);
    slot.frame = frame;
    slot.event = event;
    slot.handlers = handlers;
    slot.owner = owner;
}

void SdkDevice::registerLiveCallback(FrameCallback frame, EventCallback event, CCameraHandlerManager *handlers,
                                     unsigned long long owner)
{
    registerCallback(m_live, frame, event, handlers, owner);
}

void SdkDevice::registerSearchCallback(FrameCallback frame, EventCallback event, CCameraHandlerManager *handlers,
                                       unsigned long long owner)
{
    registerCallback(m_search, frame, event, handlers, owner);
}

void SdkDevice::registerExportCallback(FrameCallback frame, EventCallback event, CCameraHandlerManager *handlers,
                                       unsigned long long owner)
{
    registerCallback(m_export, frame, event, handlers, owner);
}

bool SdkDevice::isSetDST() const
{
    QReadLocker lock(&m_stateLock);
    return m_dst;
}

uint32_t SdkDevice::dstEndTime() const
{
    QReadLocker lock(&m_stateLock);
    return u32(m_deviceInfo.data() + 208);
}

uint32_t SdkDevice::dstStartTime() const
{
    const uint32_t end = dstEndTime();
    return end ? end - 3600 : 0;
}

int SdkDevice::getDeviceMaxChannel() const
{
    QReadLocker lock(&m_stateLock);
    return int(m_media.size());
}

int SdkDevice::cameraCount() const
{
    QReadLocker lock(&m_stateLock);
    return int(m_cameras.size());
}

void SdkDevice::doArrayDeleteSyncWork(char *packet)
{
    delete[] packet;
}

// ---- the request procedure ----

bool SdkDevice::sendRequest(uint32_t code, int subCommand, char *payload, int waitKey, bool login)
{
    _KeyToValues list(kListCapacity, kListText);
    if (login)
        list.insert("USE_SSL", "FALSE");
    list.insert("COMMAND", StdUtil::getStdString(code).c_str());
    if (subCommand >= 0)
        list.insert("SUB_COMMAND", StdUtil::getStdString(unsigned(subCommand)).c_str());
    const bool wait = waitKey != kNoWait;
    if (wait)
        enterSyncWork(waitKey, code);
    bool queued = false;
    if (g_handleSDK && g_pfnRequestCmd)
        queued = g_pfnRequestCmd(g_handleSDK, id(), &list, payload, nullptr); // the payload is the SDK's now
    else
        delete[] payload;
    if (!queued && wait)
        removeSyncWork(waitKey);
    return queued;
}

int SdkDevice::liveFrameKind() const
{
    QReadLocker lock(&m_stateLock);
    return m_deviceInfo[200] == 1 ? 4 : 0;
}

bool SdkDevice::loginRequest(uint32_t code, const std::string &user, const std::string &password, unsigned int oemCode)
{
    {
        QWriteLocker lock(&m_stateLock);
        m_session.clear();
    }
    m_loginFailed.store(false);
    // The password travels as the protocol needs it and is never logged.
    char *payload = newPayload(96);
    putU32(reinterpret_cast<uint8_t *>(payload), 1);
    memcpy(payload + 4, user.data(), std::min<size_t>(user.size(), 32));
    memcpy(payload + 36, password.data(), std::min<size_t>(password.size(), 32));
    putU32(reinterpret_cast<uint8_t *>(payload + 68), oemCode);
    return sendRequest(code, -1, payload, kNoWait, true);
}

bool SdkDevice::login(const std::string &user, const std::string &password, unsigned int oemCode)
{
    if (isConnected())
        return true;
    return loginRequest(1, user, password, oemCode);
}

bool SdkDevice::dxaulogin(const std::string &user, const std::string &password, unsigned int oemCode)
{
    return loginRequest(12, user, password, oemCode);
}

std::string SdkDevice::sessionId() const
{
    QReadLocker lock(&m_stateLock);
    return m_session;
}

void SdkDevice::setSessionId(const std::string &id)
{
    QWriteLocker lock(&m_stateLock);
    m_session = id;
    if (g_handleSDK && g_pfnSetDeviceSessionID && this->id() >= 0)
        g_pfnSetDeviceSessionID(g_handleSDK, this->id(), id.c_str());
}

void SdkDevice::disconnect()
{
    resetLiveChannel();
}

// ---- channel sets ----

bool SdkDevice::validChannel(int channel, const char *what)
{
    if (channel >= 0 && channel < kChannels)
        return true;
    qCWarning(lcDevProto6, "%s: channel %d is outside 0-511, refused", what, channel);
    return false;
}

bool SdkDevice::isExistLiveChannel(int channel) const
{
    if (!validChannel(channel, "isExistLiveChannel"))
        return false;
    QReadLocker lock(&m_stateLock);
    return m_liveChannels.test(size_t(channel));
}

bool SdkDevice::setLiveChannel(int channel)
{
    if (!validChannel(channel, "setLiveChannel"))
        return false;
    QWriteLocker lock(&m_stateLock);
    m_liveChannels.set(size_t(channel));
    return true;
}

bool SdkDevice::resetLiveChannel(int channel)
{
    if (!validChannel(channel, "resetLiveChannel"))
        return false;
    QWriteLocker lock(&m_stateLock);
    m_liveChannels.reset(size_t(channel));
    return true;
}

void SdkDevice::resetLiveChannel()
{
    QWriteLocker lock(&m_stateLock);
    m_liveChannels.reset();
}

bool SdkDevice::isAnyLiveChannel() const
{
    QReadLocker lock(&m_stateLock);
    return m_liveChannels.any();
}

int SdkDevice::getLiveChannelCount() const
{
    QReadLocker lock(&m_stateLock);
    return int(m_liveChannels.count());
}

SdkDevice::ChannelSet SdkDevice::getLiveChannelMask() const
{
    QReadLocker lock(&m_stateLock);
    return m_liveChannels;
}

void SdkDevice::setLiveChannelMask(const ChannelSet &mask)
{
    QWriteLocker lock(&m_stateLock);
    m_liveChannels = mask;
}

QList<int> SdkDevice::getCurLiveChannel() const
{
    QReadLocker lock(&m_stateLock);
    QList<int> channels;
    const size_t count = std::min<size_t>(m_cameras.size(), kChannels);
    for (size_t c = 0; c < count; ++c)
        if (m_liveChannels.test(c))
            channels.append(int(c));
    return channels;
}

SdkDevice::ChannelSet SdkDevice::getEventChannelMask() const
{
    QReadLocker lock(&m_stateLock);
    return m_eventChannels;
}

void SdkDevice::setEventChannelMask(const ChannelSet &mask)
{
    {
        QWriteLocker lock(&m_stateLock);
        if (m_eventChannels == mask)
            return;
        m_eventChannels = mask;
    }
    startLiveEvent(0xFFFF, 0xFFFF);
}

// ---- stream and event requests ----

namespace {

char *framePayload(uint32_t sequence, uint32_t action, uint32_t kind, uint32_t entries)
{
    char *payload = newPayload(56 + 96 * size_t(entries));
    auto *bytes = reinterpret_cast<uint8_t *>(payload);
    putU32(bytes, sequence);
    putU32(bytes + 8, action);
    putU32(bytes + 12, kind);
    putU32(bytes + 52, entries);
    return payload;
}

} // namespace

bool SdkDevice::openLiveStream(unsigned int)
{
    const int kind = liveFrameKind();
    if (!sendRequest(0x1000, kind, framePayload(nextSequence(), 0, uint32_t(kind), 0)))
        return false;
    m_liveStreamOpen.store(true);
    return true;
}

bool SdkDevice::changeLiveStream(unsigned int kindMask)
{
    if (!m_liveStreamOpen.load())
        return false;
    const int kind = liveFrameKind();
    const QList<int> channels = getCurLiveChannel();
    if (channels.isEmpty()) {
        stopLiveStream();
        return true;
    }
    const uint32_t n = uint32_t(channels.size());
    qCDebug(lcDevProto6) << "pkt size :" << 56 + 96 * n << "apiMediaFrame_t cnt :" << n;
    char *payload = framePayload(nextSequence(), 8, uint32_t(kind), n);
    const int type = streamType();
    uint8_t index = type == 0 ? 0 : type == 1 ? 1 : (n > 4 ? 1 : 0);
    if (kind == 4)
        index = 0;
    auto *entry = reinterpret_cast<uint8_t *>(payload + 56);
    for (int channel : channels) {
        putU32(entry, uint32_t(channel));
        entry[4] = index;
        putU32(entry + 8, kindMask);
        entry += 96;
    }
    return sendRequest(0x1000, kind, payload);
}

bool SdkDevice::stopLiveStream()
{
    const int kind = liveFrameKind();
    return sendRequest(0x1000, kind, framePayload(nextSequence(), 1, uint32_t(kind), 0));
}

bool SdkDevice::startLiveEvent(unsigned int first, unsigned int second)
{
    const uint32_t n = uint32_t(cameraCount());
    char *payload = newPayload(12 + 4 * size_t(n));
    auto *bytes = reinterpret_cast<uint8_t *>(payload);
    putU32(bytes, first);
    putU32(bytes + 4, second);
    putU32(bytes + 8, n);
    for (uint32_t c = 0; c < n; ++c)
        putU32(bytes + 12 + 4 * c, c);
    return sendRequest(0x5000, -1, payload);
}

bool SdkDevice::stopLiveEvent()
{
    return startLiveEvent(0, 0);
}

bool SdkDevice::reqDeviceInfo()
{
    return sendRequest(2, -1, newPayload(32));
}

bool SdkDevice::reqMediaInfo()
{
    return sendRequest(3, -1, newPayload(32));
}

bool SdkDevice::reqRecordStatus()
{
    return sendRequest(0x5002, -1, newPayload(64));
}

bool SdkDevice::reqSateliteState()
{
    return sendRequest(5, -1, newPayload(32));
}

// ---- synchronous works ----

void SdkDevice::enterSyncWork(int key, uint32_t request)
{
    SyncWork work;
    work.request = request;
    QWriteLocker lock(&m_workLock);
    m_works.insert(key, work);
}

bool SdkDevice::isSyncWork(int key) const
{
    QReadLocker lock(&m_workLock);
    return m_works.contains(key);
}

bool SdkDevice::isDoneSyncWork(int key) const
{
    QReadLocker lock(&m_workLock);
    const auto it = m_works.constFind(key);
    return it != m_works.cend() && it->state == 2;
}

int SdkDevice::syncWorkState(int key) const
{
    QReadLocker lock(&m_workLock);
    const auto it = m_works.constFind(key);
    return it == m_works.cend() ? -2 : it->state;
}

bool SdkDevice::isDoneSyncWorkWait(int key, unsigned int timeoutMs) const
{
    if (timeoutMs < 10)
        return false;
    const unsigned int rounds = timeoutMs / 10;
    for (unsigned int i = 1;; ++i) {
        pause10ms();
        const int state = syncWorkState(key);
        if (state == 2)
            return true;
        // Failed by the device, or gone with the device: nothing more will come.
        if (state == -1 || state == -2 || i >= rounds)
            return false;
    }
}

void SdkDevice::removeSyncWork(int key)
{
    QWriteLocker lock(&m_workLock);
    m_works.remove(key);
}

QList<QSharedPointer<char>> SdkDevice::getSyncWorkValue(int key)
{
    QWriteLocker lock(&m_workLock);
    return m_works.take(key).packets;
}

void SdkDevice::storeWork(int key, const uint8_t *packet, size_t size, int32_t searchState, bool bySearchState)
{
    if (!isSyncWork(key))
        return;
    QWriteLocker lock(&m_workLock);
    const auto it = m_works.find(key);
    if (it == m_works.end())
        return;
    QSharedPointer<char> copy(new char[size], &SdkDevice::doArrayDeleteSyncWork);
    memcpy(copy.data(), packet, size);
    it->state = bySearchState ? workStateOf(searchState, it->state) : 2;
    it->packets.append(copy);
}

void SdkDevice::failWork(int key)
{
    QWriteLocker lock(&m_workLock);
    const auto it = m_works.find(key);
    if (it != m_works.end())
        it->state = -1;
}

void SdkDevice::failWorksOf(uint32_t request)
{
    QWriteLocker lock(&m_workLock);
    for (SyncWork &work : m_works) {
        if (work.request == request && work.state != 2)
            work.state = -1;
    }
}

void SdkDevice::failAllWorks()
{
    QWriteLocker lock(&m_workLock);
    for (SyncWork &work : m_works) {
        // A work already answered in full is still taken by its waiter.
        if (work.state != 2)
            work.state = -1;
    }
}

// ---- stored records ----

std::vector<uint8_t> SdkDevice::getDeviceInfo() const
{
    QReadLocker lock(&m_stateLock);
    return std::vector<uint8_t>(m_deviceInfo.begin(), m_deviceInfo.begin() + kDeviceInfoRecord);
}

std::vector<uint8_t> SdkDevice::getEquipInfo() const
{
    QReadLocker lock(&m_stateLock);
    return std::vector<uint8_t>(m_deviceInfo.begin() + 780, m_deviceInfo.end());
}

QList<int> SdkDevice::getRecordStatus() const
{
    QReadLocker lock(&m_stateLock);
    return m_recordStatus;
}

std::vector<uint8_t> SdkDevice::getSatelliteState()
{
    for (int i = 0; i < 150 && !m_satelliteReceived.load(); ++i)
        pause10ms();
    std::vector<uint8_t> copy;
    {
        QReadLocker lock(&m_stateLock);
        copy = m_satellite;
    }
    reqSateliteState();
    return copy;
}

std::string SdkDevice::getStreamName(int channel, int stream) const
{
    if (channel < 0 || stream < 0 || stream > 7)
        return {};
    QReadLocker lock(&m_stateLock);
    if (size_t(channel) >= m_media.size())
        return {};
    const std::vector<uint8_t> &entry = m_media[size_t(channel)];
    return textAt(entry.data(), entry.size(), 104 + kStreamNameEntry * size_t(stream), kStreamNameEntry);
}

// ---- notices ----

SdkDevice::Slot &SdkDevice::ownerSlot()
{
    switch (m_mode) {
    case OPMODE_SEARCH:
        return m_search;
    case OPMODE_EXPORT:
        return m_export;
    default:
        return m_live;
    }
}

void SdkDevice::send_notify_message(_XDINOTIFYMSG *message)
{
    Slot &slot = ownerSlot();
    QReadLocker lock(&slot.lock);
    if (slot.handlers)
        slot.handlers->NotifyMessage(slot.owner, message);
}

void SdkDevice::notify(uint32_t type)
{
    _XDINOTIFYMSG message;
    message.type = type;
    send_notify_message(&message);
}

void SdkDevice::send_disconnect_notify()
{
    // The answers the waiters expect went with the connection, whichever loss is noticed first.
    failAllWorks();
    // Test and clear in one step: two threads noticing the same loss send one message.
    if (!m_connected.exchange(false))
        return;
    {
        QWriteLocker lock(&m_stateLock);
        m_dst = false;
    }
    m_liveStreamOpen.store(false);
    m_playbackStreamOpen.store(false);
    setSessionId("");
    notify(2);
}

void SdkDevice::connect_notify(_KeyToValues &)
{
    // Connected means logged in: the login answer says so, not the socket.
}

void SdkDevice::disconnect_notify(_KeyToValues &keys)
{
    switch (StdUtil::getStdUint(valueOf(keys, "SOCKET_TYPE"))) {
    case 1: // live
    case 3: // search
    case 4: // export
        send_disconnect_notify();
        break;
    case 2: // event
    case 5: // login
        if (sessionId().empty())
            send_disconnect_notify();
        break;
    default: // command and thumbnail connections are made per request
        break;
    }
}

// ---- answer dispatch ----

void SdkDevice::process_response(_KeyToValues &result, void *packetAddress)
{
    if (m_destroying.load())
        return;
    const uint32_t code = StdUtil::getStdUint(valueOf(result, "COMMAND"));
    const auto *packet = static_cast<const uint8_t *>(packetAddress);
    if (strcmp(valueOf(result, "RESULT"), "SUCCESSED") != 0) {
        const uint32_t request = code & 0x7FFFFFFFu;
        // A login whose connection was refused or failed: its waiter need not wait any longer.
        if (request == 1 || request == 12)
            m_loginFailed.store(true);
        if (!perRequestConnection(request)) {
            send_disconnect_notify();
            return;
        }
        // One refused request on its own connection fails that request only. The SDK reports it
        // by its code with no packet, so every work waiting on that code ends; a packet that names
        // its work ends that one.
        Packet failed;
        if (packet && readPacket(packet, framedLength(packet), failed) && failed.length >= 4)
            failWork(int32_t(u32(failed.payload)));
        else
            failWorksOf(request);
        SDK_LOG << "request " << request << " failed";
        return;
    }
    if (!packet)
        return;
    Packet answer;
    // The network library framed the packet by its header, so the header's length is its size.
    readPacket(packet, framedLength(packet), answer);
    const uint8_t *p = answer.payload;
    const uint32_t n = answer.length;
    const size_t whole = kPacketHeader + n;
    switch (answer.code) {
    case 0x80000001:
    case 0x8000000C:
        onLoginAnswer(p, n, answer.code == 0x8000000C);
        break;
    case 0x80000002:
        onDeviceInfo(p, n);
        break;
    case 0x80000003:
        onMediaInfo(p, n);
        break;
    case 0x80000005:
        if (!readSatelliteState(p, n)) {
            SDK_LOG << "short satellite state answer dropped: " << n << " bytes";
            break;
        }
        {
            QWriteLocker lock(&m_stateLock);
            memcpy(m_satellite.data(), p, kSatelliteState);
        }
        m_satelliteReceived.store(true);
        break;
    case 0x80001000:
    case 0x80001004:
        deliverFrame(m_live, packet);
        break;
    case 0x80001001:
        if (n >= 4 && u32(p) == uint32_t(m_lastPlaybackSeq.load()))
            deliverFrame(m_search, packet);
        break;
    case 0x80001002:
        deliverFrame(m_export, packet);
        break;
    case 0x80002000:
        deliverEvent(m_search, packet);
        break;
    case 0x80002100:
        if (n >= 16) {
            SDK_LOG << "========= RESPONSE EVENT LIST ========== seqID : " << u32(p)
                    << " searchState : " << int32_t(u32(p + 4)) << " isAreaResult : " << u32(p + 8)
                    << " eventCount : " << u32(p + 12);
            storeWork(int32_t(u32(p)), packet, whole, int32_t(u32(p + 4)), true);
        }
        break;
    case 0x80002102:
    case 0x80002300:
        if (n >= 12)
            storeWork(int32_t(u32(p)), packet, whole, int32_t(u32(p + 8)), true);
        break;
    case 0x80002101:
    case 0x80004000:
    case 0x80007000:
    case 0x80030000:
        if (n >= 4)
            storeWork(int32_t(u32(p)), packet, whole, 0, false);
        break;
    case 0x80009000:
        resCamStatus(result, static_cast<char *>(packetAddress));
        break;
    case 0x80002200:
        deliverFrame(m_search, packet);
        break;
    case 0x80003000:
        if (n >= 8)
            m_playbackStatus.store(int32_t(u32(p + 4)));
        break;
    case 0x80004001:
        if (n >= 8)
            m_backupStatus.store(int32_t(u32(p + 4)));
        // The export owner reads the state and its progress and ends the backup itself.
        deliverEvent(m_export, packet);
        break;
    case 0x80004100: {
        const int disks = diskCount(p, n);
        for (int i = 0; i < disks; ++i) {
            std::string name;
            if (!readDiskName(p, n, i, name)) {
                SDK_LOG << "disk information cut at disk " << i;
                break;
            }
            SDK_LOG << "Disk Name " << name.c_str();
        }
        break;
    }
    case 0x80005000:
        deliverEvent(m_live, packet);
        break;
    case 0x80005002: {
        RecordStatusAnswer status;
        if (!readRecordStatus(p, n, status)) {
            SDK_LOG << "short record status answer dropped: " << n << " bytes";
            break;
        }
        QWriteLocker lock(&m_stateLock);
        m_recordStatus.clear();
        for (int i = 0; i < status.count; ++i)
            m_recordStatus.append(int32_t(u32(status.values + 4 * i)));
        break;
    }
    default:
        break;
    }
}

void SdkDevice::deliverFrame(Slot &slot, const uint8_t *packet)
{
    QReadLocker lock(&slot.lock);
    if (slot.frame)
        slot.frame(reinterpret_cast<long long>(packet), static_cast<long long>(slot.owner));
}

void SdkDevice::deliverEvent(Slot &slot, const uint8_t *packet)
{
    QReadLocker lock(&slot.lock);
    if (slot.event)
        slot.event(reinterpret_cast<long long>(packet), 0, static_cast<long long>(slot.owner));
}

void SdkDevice::onLoginAccepted(const std::string &session)
{
    setSessionId(session);
    reqDeviceInfo();
    reqMediaInfo();
    if (m_mode == OPMODE_LIVE)
        reqRecordStatus();
    m_connected.store(true);
    if (m_mode != OPMODE_SEARCH)
        notify(1);
}

void SdkDevice::onLoginAnswer(const uint8_t *payload, uint32_t length, bool second)
{
    LoginAnswer answer;
    if (!readLoginAnswer(payload, length, answer)) {
        SDK_LOG << "short login answer dropped: " << length << " bytes";
        return;
    }
    if (answer.result != 0 || answer.session.empty()) {
        m_loginFailed.store(true);
        notify(10);
        return;
    }
    if (!second && (m_mode == OPMODE_SEARCH || m_mode == OPMODE_EXPORT) && answer.secondUser) {
        m_connected.store(true);
        notify(9);
        return;
    }
    onLoginAccepted(answer.session);
}

void SdkDevice::onDeviceInfo(const uint8_t *payload, uint32_t length)
{
    DeviceInfoAnswer info;
    if (!readDeviceInfo(payload, length, info)) {
        SDK_LOG << "short device information answer dropped: " << length << " bytes";
        return;
    }
    bool satellite = false;
    {
        QWriteLocker lock(&m_stateLock);
        memcpy(m_deviceInfo.data(), info.block, kDeviceInfoBlock);
        m_cameras.clear();
        for (int i = 0; i < info.cameras; ++i) {
            const uint8_t *entry = info.cameraEntries + kCameraEntry * size_t(i);
            m_cameras.emplace_back(entry, entry + kCameraEntry);
        }
        m_dst = info.dstEnd != 0;
        satellite = info.block[164] & 0x80;
    }
    m_deviceInfoReceived.store(true);
    if (satellite)
        reqSateliteState();
    if (m_mode == OPMODE_LIVE_STREAM && isAnyLiveChannel())
        changeLiveStream(3);
    if (m_mode == OPMODE_LIVE)
        startLiveEvent(0xFFFF, 0xFFFF);
    if (m_mode == OPMODE_SEARCH)
        deliverEvent(m_search, payload - kPacketHeader);
}

void SdkDevice::onMediaInfo(const uint8_t *payload, uint32_t length)
{
    MediaInfoAnswer media;
    if (!readMediaInfo(payload, length, media)) {
        SDK_LOG << "short media information answer dropped: " << length << " bytes";
        return;
    }
    QWriteLocker lock(&m_stateLock);
    m_media.clear();
    for (int i = 0; i < media.count; ++i) {
        const uint8_t *entry = media.entries + kMediaEntry * size_t(i);
        m_media.emplace_back(entry, entry + kMediaEntry);
    }
    lock.unlock();
    // A search device is usable once playback is started on the device side.
    if (m_mode == OPMODE_SEARCH) {
        reqPBStart(1, 2, 0, 0, 0, 0, 0, 0, false);
        notify(1);
    }
}

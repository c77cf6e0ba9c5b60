#include "XDILive.h"

#include "DevProto6Log.h"
#include "SdkDeviceMgr.h"
#include "SdkFrameRecord.h"
#include "SdkRoute.h"
#include "SdkWire.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <chrono>
#include <thread>
#include <utility>

using namespace SdkWire;

namespace {

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Whether the text is a StreamInfo record; fills it when it is.
bool readStreamInfo(const QString &xml, CXDILiveStreamParam &param)
{
    return CXmlSerializer::FromXml(xml, &param) == 1;
}

bool hasVideo(int kinds)
{
    return (kinds & 1) != 0;
}

} // namespace

CXDILive::CXDILive()
    : m_reconnector(
        [this] {
            QString record;
            {
                std::lock_guard<std::mutex> lock(m_recordLock);
                record = m_connectionRecord;
            }
            return connect(record, true) == 1;
        },
        [this] { return IsConnected(); })
{
    qCDebug(lcDevProto6, "Create CXDILive - DevProto6");
    setClock(nullptr);
}

CXDILive::~CXDILive()
{
    // Its attempts use the devices: it ends before they go.
    m_reconnector.stop();
    // The end tells nothing: the caller is closing the object, and the handlers' owners may be
    // going with it.
    tearDown(false);
}

std::shared_ptr<SdkDevice> CXDILive::device(int id) const
{
    return id < 0 ? nullptr : SdkDeviceMgr::getInstance()->GetDevice(id);
}

std::shared_ptr<SdkDevice> CXDILive::streamDevice(int index) const
{
    return device(index == 0 ? m_nStream1DeviceId.load() : m_nStream2DeviceId.load());
}

// Clearing a device's callbacks waits out a frame, event or message that is being delivered to
// this object, so nothing reaches it once this returns.
void CXDILive::tearDown(bool tell)
{
    for (std::atomic<int> *id : {&m_nStream2DeviceId, &m_nStream1DeviceId, &m_nCmdDeviceId}) {
        const int old = id->exchange(-1);
        if (const auto found = device(old)) {
            found->registerLiveCallback(nullptr, nullptr, nullptr, 0);
            SdkDeviceMgr::getInstance()->DeleteDevice(old);
        }
    }
    // The devices went without a word, their callbacks cleared first: a "connected" they gave
    // would stand for good.
    std::lock_guard<std::recursive_mutex> lock(m_noticeLock);
    if (!std::exchange(m_bToldConnected, false) || !tell)
        return;
    _XDINOTIFYMSG message;
    message.type = 2;
    CCameraHandlerManager::NotifyMessage(reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)), &message);
}

int CXDILive::ConnectResult(const QString &xml)
{
    return connect(xml, false);
}

bool CXDILive::waitForLogin(const SdkDevice &each) const
{
    for (int round = 0; round < 3001 && !each.isConnected(); ++round) {
        if (each.isLoginFailed() || m_reconnector.stopping())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (onMainThread())
            QCoreApplication::processEvents();
    }
    return each.isConnected();
}

int CXDILive::connect(const QString &xml, bool reconnect)
{
    if (m_bConnecting.exchange(true))
        return -1;
    struct Clear
    {
        std::atomic<bool> &flag;
        ~Clear() { flag.store(false); }
    } clear {m_bConnecting};

    CXDILiveConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return -1;
    const QByteArray address = param.Address.toUtf8();
    const QByteArray port = QByteArray::number(param.Port);
    const QByteArray user = param.User.toUtf8();
    const QByteArray password = param.Password.toUtf8();
    // The lists hold 1023 bytes a value: a longer one would reach the device cut.
    for (const QByteArray *value : {&address, &user, &password})
        if (value->size() > 1023) {
            qCWarning(lcDevProto6, "Connect refused: a connection value is over 1023 bytes");
            return 0;
        }

    const SdkRoute route {m_bSupportLocrly, m_strLocrlyAddress, m_strLocrlyId,  m_bEnableP2P,
                          m_strP2PPeerId,   m_strP2PSuffix,     m_strP2PAddress};
    QList<QPair<const char *, QByteArray>> values;
    const eSocketConnectType kind = route.Values(address, port, user, password, &values);
    for (const auto &value : values)
        if (value.second.size() > 1023) {
            qCWarning(lcDevProto6, "Connect refused: a connection value is over 1023 bytes");
            return 0;
        }

    if (!reconnect) {
        std::lock_guard<std::mutex> lock(m_recordLock);
        m_connectionRecord = xml;
    }
    tearDown(true);

    _KeyToValues keys(20, 1024);
    for (const auto &value : values)
        keys.insert(value.first, value.second.constData());
    SdkDeviceMgr *manager = SdkDeviceMgr::getInstance();
    const auto command = manager->CreateDevice(OPMODE_LIVE, keys, kind);
    const auto first = manager->CreateDevice(OPMODE_LIVE_STREAM, keys, kind);
    const auto second = manager->CreateDevice(OPMODE_LIVE_STREAM, keys, kind);
    first->setStreamType(0);
    second->setStreamType(1);
    const unsigned long long self = reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this));
    command->registerLiveCallback(nullptr, &CXDILive::OnLiveEvent, this, self);
    first->registerLiveCallback(&CXDILive::OnLiveStream, nullptr, this, self);
    second->registerLiveCallback(&CXDILive::OnLiveStream, nullptr, this, self);
    m_nCmdDeviceId.store(command->id());
    m_nStream1DeviceId.store(first->id());
    m_nStream2DeviceId.store(second->id());
    qCDebug(lcDevProto6) << "CreateDevice!!!!!! CXDILive :" << command->id();
    {
        std::lock_guard<std::mutex> lock(m_channelLock);
        if (m_bsLiveChannel1.any())
            first->setLiveChannelMask(m_bsLiveChannel1);
        if (m_bsLiveChannel2.any())
            second->setLiveChannelMask(m_bsLiveChannel2);
    }

    // The first device that is refused or not reached ends the connect: the result is 0 either
    // way, and waiting out the others' logins would only delay the next attempt.
    for (const auto &each : {command, first, second}) {
        if (each->isConnected())
            continue;
        const bool sent
            = each->id() >= 0 && each->login(user.toStdString(), password.toStdString(), unsigned(param.OemCode));
        if (!sent || !waitForLogin(*each))
            return 0;
    }
    // Re-send each selection once its stream is open: the device-information answer that would
    // have carried it may have come before the stream was opened. The open waits (bounded) for
    // that answer, which decides the live frame kind the open must carry.
    for (const auto &each : {first, second}) {
        for (int round = 0; round < 3001 && !each->hasDeviceInfo(); ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (onMainThread())
                QCoreApplication::processEvents();
        }
        each->openLiveStream(3);
        if (each->isAnyLiveChannel())
            each->changeLiveStream(3);
    }
    // Only the caller's own Connect arms: an attempt that ends after the caller's Disconnect must
    // not undo it.
    if (!reconnect)
        m_reconnector.arm();
    return 1;
}

void CXDILive::Disconnect()
{
    m_reconnector.disarm();
    for (int id : {m_nStream2DeviceId.load(), m_nStream1DeviceId.load(), m_nCmdDeviceId.load()})
        if (const auto found = device(id))
            found->disconnect();
    std::lock_guard<std::mutex> gauges(m_gaugeLock);
    m_gauges.clear();
}

bool CXDILive::IsConnected()
{
    for (int id : {m_nCmdDeviceId.load(), m_nStream1DeviceId.load(), m_nStream2DeviceId.load()}) {
        const auto found = device(id);
        if (!found || !found->isConnected())
            return false;
    }
    return true;
}

bool CXDILive::OpenStream(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!readStreamInfo(xml, param) || !hasVideo(param.StreamDataType))
        return false;
    // True once both streams are open: the session hands out a live stream only on a true
    // answer, so a constant 0 would keep every tile of such a device dark.
    bool open = true;
    for (int index : {1, 0}) {
        const auto found = streamDevice(index);
        if (found && !found->isOpenLiveStream())
            found->openLiveStream(3);
        open = open && found && found->isOpenLiveStream();
    }
    return open;
}

void CXDILive::NotifyMessage(unsigned long long handle, _XDINOTIFYMSG *message)
{
    if (message && message->type == 2)
        m_reconnector.lost();
    if (message && (message->type == 1 || message->type == 2))
        tellConnection(handle, message);
    else
        CCameraHandlerManager::NotifyMessage(handle, message);
}

// Each device tells its own login and its own loss, but the session is the three together: one
// device's login is no connection (IsConnected stays false, the program's tree and Status say
// disconnected), and the second device to report a loss adds nothing.
void CXDILive::tellConnection(unsigned long long handle, _XDINOTIFYMSG *message)
{
    std::lock_guard<std::recursive_mutex> lock(m_noticeLock);
    const bool connected = message->type == 1;
    if (connected == m_bToldConnected || (connected && !IsConnected()))
        return;
    m_bToldConnected = connected;
    CCameraHandlerManager::NotifyMessage(handle, message);
}

void CXDILive::notifyClosed(int channel)
{
    _XDIMSGSTREAMPARAM closed;
    closed.channel = channel;
    closed.dataTypeMask = -1;
    _XDINOTIFYMSG message;
    message.type = 4;
    message.param1 = reinterpret_cast<unsigned long long>(&closed);
    NotifyMessage(reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)), &message);
}

void CXDILive::CloseStream(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!readStreamInfo(xml, param) || param.StreamDataType != -1)
        return;
    if (param.Channel < 0 || param.Channel >= SdkDevice::kChannels) {
        qCWarning(lcDevProto6, "CloseStream: channel %d is outside 0-511, refused", param.Channel);
        return;
    }
    for (int index : {0, 1})
        if (const auto found = streamDevice(index)) {
            if (found->isExistLiveChannel(param.Channel))
                resetLiveChannel(index, param.Channel);
            found->changeLiveStream(3);
        }
    notifyClosed(param.Channel);
}

void CXDILive::CloseStreamAll(const QString &xml)
{
    qCDebug(lcDevProto6) << "CloseStreamAll =" << xml;
    CXDILiveStreamParam param;
    if (!readStreamInfo(xml, param) || param.StreamDataType != -1)
        return;
    for (int index : {0, 1})
        if (const auto found = streamDevice(index)) {
            const QList<int> closed = found->getCurLiveChannel();
            resetLiveChannel(index);
            found->stopLiveStream();
            for (int channel : closed)
                notifyClosed(channel);
        }
}

bool CXDILive::IsStreamOpened(const QString &xml)
{
    CXDILiveStreamParam param;
    if (!readStreamInfo(xml, param) || !hasVideo(param.StreamDataType))
        return false;
    for (int index : {0, 1})
        if (const auto found = streamDevice(index); found && found->isExistLiveChannel(param.Channel))
            return true;
    return false;
}

bool CXDILive::setLiveChannel(int index, int channel)
{
    if (channel < 0 || channel >= SdkDevice::kChannels) {
        qCWarning(lcDevProto6, "setLiveChannel: channel %d is outside 0-511, refused", channel);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_channelLock);
        channels(index).set(size_t(channel));
    }
    if (const auto found = streamDevice(index))
        found->setLiveChannel(channel);
    return true;
}

bool CXDILive::resetLiveChannel(int index, int channel)
{
    if (channel < 0 || channel >= SdkDevice::kChannels) {
        qCWarning(lcDevProto6, "resetLiveChannel: channel %d is outside 0-511, refused", channel);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_channelLock);
        channels(index).reset(size_t(channel));
    }
    if (const auto found = streamDevice(index))
        found->resetLiveChannel(channel);
    return true;
}

void CXDILive::resetLiveChannel(int index)
{
    {
        std::lock_guard<std::mutex> lock(m_channelLock);
        channels(index).reset();
    }
    if (const auto found = streamDevice(index))
        found->resetLiveChannel();
}

void CXDILive::DoChangeStream()
{
    for (int index : {0, 1})
        if (const auto found = streamDevice(index))
            found->changeLiveStream(3);
}

bool CXDILive::SetChannel(int channel, bool show, bool second)
{
    if (channel < 0 || channel >= SdkDevice::kChannels) {
        qCWarning(lcDevProto6, "SetChannel: channel %d is outside 0-511, refused", channel);
        return false;
    }
    const int type = m_eStreamType.load();
    const int target = (type == 1 || (type != 0 && second)) ? 1 : 0;
    const int other = 1 - target;
    bool inTarget = false;
    bool inOther = false;
    {
        std::lock_guard<std::mutex> lock(m_channelLock);
        inTarget = channels(target).test(size_t(channel));
        inOther = channels(other).test(size_t(channel));
    }
    if (show) {
        setLiveChannel(target, channel);
        resetLiveChannel(other, channel);
    } else {
        resetLiveChannel(target, channel);
        resetLiveChannel(other, channel);
    }
    if ((show && !inTarget) || (!show && inTarget) || inOther)
        DoChangeStream();
    return true;
}

void CXDILive::RemoveChannel(int channel)
{
    const auto first = streamDevice(0);
    const auto second = streamDevice(1);
    if (!first || !second)
        return;
    if (second->isExistLiveChannel(channel))
        resetLiveChannel(1, channel);
    if (first->isExistLiveChannel(channel))
        resetLiveChannel(0, channel);
    DoChangeStream();
}

void CXDILive::RemoveAllChannel()
{
    resetLiveChannel(0);
    resetLiveChannel(1);
    DoChangeStream();
}

void CXDILive::SetStreamType(int type)
{
    if (m_eStreamType.exchange(type) == type)
        return;
    const auto first = streamDevice(0);
    const auto second = streamDevice(1);
    if (!first || !second)
        return;
    const bool toSecond = type == 1 || (type != 0 && m_bSecondStream);
    const int from = toSecond ? 0 : 1;
    for (int channel : (toSecond ? first : second)->getCurLiveChannel())
        setLiveChannel(1 - from, channel);
    resetLiveChannel(from);
    DoChangeStream();
}

int CXDILive::GetCurrentStreamNumber() const
{
    const int type = m_eStreamType.load();
    if (type == 0 || type == 1)
        return type;
    return m_bSecondStream ? 1 : 0;
}

unsigned int *CXDILive::GetStreamName(unsigned long long channel)
{
    std::string name;
    const int id = m_nCmdDeviceId.load();
    if (id < 0) {
        name = "Video Stream " + std::to_string(channel + 1);
    } else if (const auto command = device(id)) {
        const std::vector<uint8_t> info = command->getDeviceInfo();
        const bool satellite = (info[164] & 0x80) && info[200] == 1;
        if (satellite && channel < unsigned(_XDI_SATELLITE_STATE::MaxChannels)) {
            const std::vector<uint8_t> state = command->getSatelliteState();
            name = textAt(state.data(), state.size(),
                          _XDI_SATELLITE_STATE::TitleOffset + _XDI_SATELLITE_STATE::TitleSize * size_t(channel),
                          _XDI_SATELLITE_STATE::TitleSize);
        } else if (channel < unsigned(SdkDevice::kChannels)) {
            name = command->getStreamName(int(channel), GetCurrentStreamNumber());
        }
    }
    const size_t length = std::min<size_t>(name.size(), 259);
    for (size_t i = 0; i < length; ++i)
        m_streamName[i] = static_cast<unsigned char>(name[i]);
    m_streamName[length] = 0;
    return m_streamName;
}

bool CXDILive::GetSatelliteState(_XDI_SATELLITE_STATE &state)
{
    const auto command = device(m_nCmdDeviceId.load());
    if (!command)
        return false;
    const std::vector<uint8_t> copy = command->getSatelliteState();
    memcpy(&state, copy.data(), std::min(copy.size(), sizeof state));
    return true;
}

CStreamGauge::Reading CXDILive::measured(uint32_t channel) const
{
    std::lock_guard<std::mutex> gauges(m_gaugeLock);
    const auto found = m_gauges.find(channel);
    return found == m_gauges.end() ? CStreamGauge::Reading() : found->second->Read(now());
}

void CXDILive::OnLiveStream(long long packet, long long context)
{
    auto *self = dynamic_cast<CXDILive *>(reinterpret_cast<CXDIBase *>(context));
    const auto *bytes = reinterpret_cast<const uint8_t *>(packet);
    if (!self || !bytes)
        return;
    self->LiveStream(bytes, framedLength(bytes));
}

void CXDILive::LiveStream(const uint8_t *packet, size_t length)
{
    Packet answer;
    Frame frame;
    if (!readPacket(packet, length, answer) || !readFrame(answer.payload, answer.length, frame))
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (frame.channel < uint32_t(SdkDevice::kChannels)) {
        std::lock_guard<std::mutex> gauges(m_gaugeLock);
        std::unique_ptr<CStreamGauge> &gauge = m_gauges[frame.channel];
        if (!gauge)
            gauge = std::make_unique<CStreamGauge>();
        if (frame.kind == 1)
            gauge->AddVideo(this->now(), frame.dataLength, frame.format1, frame.format2, videoCodec(frame.codec));
        else
            gauge->AddAudio(this->now(), frame.dataLength);
    }
    SdkFrameRecord record(frame, 1); // live
    record.data.arrivalSec = now / 1000;
    record.data.arrivalMsec = now % 1000;
    record.data.reserved0 = 0; // sequence
    NotifyStream(reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)), &record.data);
}

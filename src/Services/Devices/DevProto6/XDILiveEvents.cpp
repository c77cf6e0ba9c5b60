// The live object's device events (motion, alarm input, video loss) and two-way audio.
#include "XDILive.h"

#include "DevProto6Log.h"
#include "SdkDeviceMgr.h"
#include "SdkLiveWire.h"
#include "SdkWire.h"

#include <QDateTime>

using namespace SdkWire;

namespace {

constexpr uint32_t kEventMotion = 2;
constexpr uint32_t kEventAlarmInput = 6;
constexpr uint32_t kEventVideoLoss = 3;
constexpr int32_t kEventValue = 2000;
// A video loss is reported at most once in this window per channel.
constexpr qint64 kVideoLossWindowMs = 4000;

} // namespace

void CXDILive::setClock(Clock clock)
{
    m_clock.store(clock);
    const qint64 start = now();
    m_tmLastStatus.store(start);
    for (int c = 0; c < SdkDevice::kChannels; ++c) {
        m_tmLastEvent[c].store(start);
        m_nEventState[c].store(0);
    }
}

qint64 CXDILive::now() const
{
    const Clock clock = m_clock.load();
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

std::shared_ptr<SdkDevice> CXDILive::commandDevice() const
{
    return device(m_nCmdDeviceId.load());
}

void CXDILive::OnLiveEvent(long long packet, long long, long long context)
{
    auto *self = dynamic_cast<CXDILive *>(reinterpret_cast<CXDIBase *>(context));
    if (self)
        self->EventData(reinterpret_cast<void *>(packet), self);
}

void CXDILive::notifyEvent(uint32_t type, int32_t subIndex, uint32_t channel, int64_t time)
{
    _XDIEVENTDATA event;
    event.eventType = type;
    event.value = kEventValue;
    event.value2 = subIndex;
    event.channel = int32_t(channel);
    event.eventTime = time;
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_EVENT;
    message.param1 = reinterpret_cast<unsigned long long>(&event);
    NotifyMessage(reinterpret_cast<unsigned long long>(static_cast<CXDIBase *>(this)), &message);
}

void CXDILive::EventData(void *packetAddress, CXDILive *)
{
    const auto *packet = static_cast<const uint8_t *>(packetAddress);
    Packet answer;
    if (!packet || !readPacket(packet, framedLength(packet), answer) || answer.code != 0x80005000)
        return;
    LiveEvent frame;
    // The device answers the subscription itself with a short frame of this code.
    if (!readLiveEvent(answer.payload, answer.length, frame)) {
        qCDebug(lcDevProto6, "live event of %u bytes dropped", answer.length);
        return;
    }
    if (frame.word4 != 0 || frame.bits == 0)
        return;
    if (frame.channel >= uint32_t(SdkDevice::kChannels)) {
        qCWarning(lcDevProto6, "live event for channel %u dropped: outside 0-511", frame.channel);
        return;
    }
    const uint32_t channel = frame.channel;
    if (frame.bits & 0x1)
        notifyEvent(kEventMotion, -1, channel, 0);
    if (frame.bits & 0x2)
        notifyEvent(kEventAlarmInput, 0, channel, 0);
    if (frame.bits & 0x8) {
        // Reported once until a status answer re-arms the channel, never twice within the window.
        if (m_nEventState[channel].exchange(1) == 0) {
            const qint64 at = now();
            if (at - m_tmLastEvent[channel].load() >= kVideoLossWindowMs) {
                m_tmLastEvent[channel].store(at);
                notifyEvent(kEventVideoLoss, -1, channel, int64_t(frame.time));
            }
        }
    }
}

void CXDILive::SetEventChannel(unsigned long long channels)
{
    // Kept only: the device sends every channel's events and the session filters them.
    if (m_nCmdDeviceId.load() >= 0)
        m_uEventChannel.store(channels);
}

int CXDILive::SetMicData(char *data, int length)
{
    const auto command = commandDevice();
    return command && command->req2wayAudio(data, length) ? 1 : 0;
}

int CXDILive::EnableAudioTwoWay(int enable)
{
    const auto command = commandDevice();
    return command && command->req2wayAudio(enable != 0) ? 1 : 0;
}

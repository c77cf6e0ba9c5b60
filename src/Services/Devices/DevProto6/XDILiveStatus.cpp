// The live object's channel-status query: one camera-status request, every camera's items.
#include "XDILive.h"

#include "DevProto6Log.h"
#include "SdkLiveWire.h"
#include "SdkWire.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

using namespace SdkWire;

namespace {

constexpr qint64 kStatusIntervalMs = 10000;
constexpr unsigned int kStatusWaitMs = 3000;

void addItem(CXDIChannelStatusParam &param, int position, int type, const QString &value)
{
    CXDIChannelStatus item;
    item.Channel = position;
    item.StatusType = type;
    item.Value = value;
    param.StatusItems.push_back(item);
}

// The live figures are those the channel's frames measured, none while no frame arrives: the
// device's own are its recording's (it reports them as 0 for a channel it does not record).
void addItems(CXDIChannelStatusParam &param, int position, const CameraStatus &e, const CStreamGauge::Reading &live)
{
    const auto number = [](qint64 value) { return QString::number(value); };
    addItem(param, position, 1, number(connectionState(e.flags)));
    addItem(param, position, 2, number(e.item2));
    addItem(param, position, 0x10000, number(e.recording != 0 ? 1 : 0));
    addItem(param, position, 0x80000, number(e.frameRate));
    addItem(param, position, 0x100000, number(e.bitRate));
    addItem(param, position, 0x200000, number(live.valid ? live.framesPerSecond : 0));
    addItem(param, position, 0x400000, number(live.valid ? live.kilobitsPerSecond : 0));
    addItem(param, position, 0x800000,
            live.valid && !live.codec.isEmpty() ? live.codec : QString::fromLatin1(codecName(e.codec)));
    addItem(param, position, 0x1000000,
            live.valid && !live.resolution.isEmpty() ? live.resolution
                                                     : QStringLiteral("%1x%2").arg(e.width).arg(e.height));
    // Device texts are UTF-8 whatever the locale.
    addItem(param, position, 0x4000000, QString::fromStdString(e.text));
    addItem(param, position, 0x8000000, QString::fromStdString(e.firmware));
    addItem(param, position, 0x40000, number(e.ptz ? 1 : 0));
    addItem(param, position, 0x10, number(e.item10));
    addItem(param, position, 0x20, number(e.item20));
}

} // namespace

int CXDILive::ChannelStatus(const QString &xml, QString *result)
{
    const qint64 at = now();
    if (at - m_tmLastStatus.load() < kStatusIntervalMs)
        return 0;
    m_tmLastStatus.store(at);

    CXDIChannelStatusParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return 0;
    const auto command = commandDevice();
    if (!command || !result)
        return 0;
    // Not sent or not answered is no answer: nothing is written.
    const auto answers
        = command->collectSyncWork(kStatusWaitMs, [&](int &seq) { return command->reqCamStatus(0, seq, true); });
    if (answers.isEmpty())
        return 0;
    for (const QSharedPointer<char> &copy : answers) {
        const auto *packet = reinterpret_cast<const uint8_t *>(copy.data());
        Packet answer;
        std::vector<CameraStatus> entries;
        if (!readPacket(packet, framedLength(packet), answer)
            || !readCameraStatus(answer.payload, answer.length, entries)) {
            qCWarning(lcDevProto6, "short camera status answer dropped");
            continue;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const CameraStatus &entry = entries[i];
            if (entry.flags & ((1u << 14) | (1u << 15))) {
                if (entry.channel < uint32_t(SdkDevice::kChannels))
                    m_nEventState[entry.channel].store(0);
                else
                    qCWarning(lcDevProto6, "camera status for channel %u: outside 0-511, not re-armed", entry.channel);
            }
            addItems(param, int(i), entry, measured(entry.channel));
        }
    }
    *result = CXmlSerializer::ToXml(&param);
    return result->size();
}

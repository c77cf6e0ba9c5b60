// The recorder's pushed events as device-event notices: each event once when it starts and at
// most once per 3 seconds per kind and channel; VA text gathered into blocks.
#include "XDILive.h"

#include "DevProto3Log.h"

using namespace rzt;

namespace {

constexpr int kMotion = 2;
constexpr int kVideoLoss = 3;
constexpr int kAlarmInput = 6;
constexpr int kDiskError = 11;
constexpr qint64 kRepeatMs = 3000;
constexpr int kVaPieceLimit = 2048;
// A recorder that never closes a block must not grow its channel's text without end.
constexpr int kVaTextLimit = 64 * 1024;

} // namespace

void CXDILive::OnEventData(void *record, void *context)
{
    if (!record || !context)
        return;
    auto *live = static_cast<CXDILive *>(static_cast<ILiveContext *>(context));
    live->EventData(record, live);
}

void CXDILive::EventData(void *record, CXDILive *)
{
    const auto *event = static_cast<const CRztEventCmdManager::EventRecord *>(record);
    switch (ReadU32(event->header + 12)) {
    case 35:
        EventRecord(event->header);
        break;
    case 82:
        VaText(event->header, event->payload);
        break;
    default:
        break;
    }
}

void CXDILive::Report(int type, int subValue, int channel, qint64 time)
{
    _XDIEVENTDATA data;
    data.eventType = uint32_t(type);
    data.value = 2000;
    data.value2 = subValue;
    data.channel = channel;
    data.eventTime = time;
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_EVENT;
    message.param1 = reinterpret_cast<uint64_t>(&data);
    NotifyLiveMessage(message);
}

// True when an event that was not active starts and its last notice lies over 3 s back.
bool CXDILive::Starts(bool set, bool &active, QDateTime &last, const QDateTime &now)
{
    if (!set) {
        active = false;
        return false;
    }
    bool report = false;
    if (!active) {
        if (!last.isValid())
            last = now.addSecs(-5);
        if (last.msecsTo(now) > kRepeatMs) {
            last = now;
            report = true;
        }
    }
    active = true;
    return report;
}

void CXDILive::EventRecord(const uint8_t *header)
{
    const uint32_t masks[3] = {ReadU32(header + 20), ReadU32(header + 24), ReadU32(header + 28)};
    const uint32_t diskError = ReadU32(header + 32);
    // The recorder's local wall-clock time of the record.
    const QDateTime stamp(QDate(2000 + header[36], header[37], header[38]), QTime(header[39], header[40], header[41]),
                          Qt::LocalTime);
    const qint64 time = stamp.isValid() ? stamp.toSecsSinceEpoch() : 0;
    const QDateTime now = Now();
    for (int channel = 0; channel < 32; ++channel) {
        const uint32_t bit = 1u << channel;
        const int kinds[2] = {kMotion, kAlarmInput};
        const uint32_t kindMasks[2] = {masks[0], masks[1]};
        for (int k = 0; k < 2; ++k) {
            bool &active = m_eventActive[kinds[k]][channel];
            QDateTime &last = m_eventTimes[kinds[k]][channel];
            if (Starts(kindMasks[k] & bit, active, last, now))
                Report(kinds[k], kinds[k] == kAlarmInput ? 0 : -1, channel, time);
        }
        bool lossActive = m_videoLossActive[size_t(channel)] != 0;
        if (Starts(masks[2] & bit, lossActive, m_videoLossTimes[size_t(channel)], now))
            Report(kVideoLoss, -1, channel, time);
        m_videoLossActive[size_t(channel)] = lossActive ? 1 : 0;
    }
    bool diskActive = m_diskErrorActive != 0;
    if (Starts(diskError == 1, diskActive, m_diskErrorTime, now))
        Report(kDiskError, -1, 0, 0);
    m_diskErrorActive = diskActive ? 1 : 0;
}

void CXDILive::VaText(const uint8_t *header, const uint8_t *payload)
{
    if (!payload)
        return;
    // The recorder's channels are those of the 32-bit channel masks: VA state of any other
    // number would be kept for good (up to 64 KiB of text each, and the channel's rules).
    const uint32_t wire = ReadU32(header + 20);
    if (wire >= 32) {
        qCDebug(lcDp3Live) << "VA text of channel" << wire << "outside the recorder's channels; dropped";
        return;
    }
    const int channel = int(wire);
    const int length = int(std::min<uint32_t>(ReadU32(header + 24), kVaPieceLimit));
    const char *text = reinterpret_cast<const char *>(payload);
    QString &buffer = m_vaText[channel];
    buffer += QString::fromUtf8(text, int(strnlen(text, size_t(length))));
    if (buffer.size() > kVaTextLimit) {
        qCWarning(lcDp3Live) << "VA text of channel" << channel << "never closes a block; dropped";
        buffer.clear();
        return;
    }
    for (;;) {
        const int end = buffer.indexOf(QStringLiteral("\r\n\r\n"));
        if (end < 0)
            break;
        QString block = buffer.left(end + 4);
        buffer.remove(0, end + 4);
        if (block.contains(QStringLiteral("event_time")))
            procVCAEvent(header + 12, block);
        else if (block.contains(QStringLiteral("vca_rule")))
            procVCAMeta(header + 12, block);
    }
}

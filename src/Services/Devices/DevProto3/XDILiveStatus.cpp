// The recorder's camera status as a channel-status document, and the watch on stale sessions.
#include "XDILive.h"

#include "DevProto3Log.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"

#include <cstring>

using namespace rzt;

namespace {

// ChannelStatus answers at most once per this interval; a call that comes sooner gets 0 and leaves
// the result untouched.
constexpr qint64 kQueryIntervalMs = 10000;
constexpr qint64 kStaleSeconds = 60;
// Ver1StatusProc finds record i at 8 + 144 * i, so record 2 starts at byte 296 of the block.
constexpr size_t kExtendedRecordSize = 144;
constexpr int kExtendedRecords = 32;

QString codecName(uint32_t codec)
{
    switch (codec) {
    case 1:
        return QStringLiteral("MJPEG");
    case 2:
        return QStringLiteral("MPEG4");
    case 3:
        return QStringLiteral("H264");
    case 4:
        return QStringLiteral("H265");
    default:
        return QStringLiteral("Unknown");
    }
}

QString fieldText(const uint8_t *record, size_t offset, size_t length)
{
    // The field has a fixed width and may fill it without a terminating zero. strnlen stops at the
    // first zero or at the width, so the text never runs on into the next field.
    const char *start = reinterpret_cast<const char *>(record + offset);
    return QString::fromUtf8(start, int(strnlen(start, length)));
}

void add(CXDIChannelStatusParam &param, int channel, int type, const QString &value)
{
    CXDIChannelStatus item;
    item.Channel = channel;
    item.StatusType = type;
    item.Value = value;
    param.StatusItems.push_back(item);
}

// The unsigned type argument picks this overload for numbers, while the int one takes text. The
// cast back to int turns 0x80000000 into a negative StatusType, so a reader has to compare bit
// patterns.
void add(CXDIChannelStatusParam &param, int channel, uint32_t type, long long value)
{
    add(param, channel, int(type), QString::number(value));
}

// The items both record sizes carry in their first 88 bytes: state, frame rate, sizes, codec,
// resolution text and name; with the recorder's firmware.
void addRecordFields(CXDIChannelStatusParam &param, int channel, uint32_t state, const uint8_t *r,
                     const QString &firmware)
{
    // The values at offsets 60 and 64 go out twice, each under two status types. Both callers
    // guarantee that the record has at least the 88 bytes read here.
    add(param, channel, 1u, state);
    add(param, channel, 0x10000u, ReadU32(r + 84));
    add(param, channel, 0x80000u, ReadU32(r + 60));
    add(param, channel, 0x100000u, ReadU32(r + 64));
    add(param, channel, 0x200000u, ReadU32(r + 60));
    add(param, channel, 0x400000u, ReadU32(r + 64));
    add(param, channel, 0x800000, codecName(ReadU32(r + 80)));
    add(param, channel, 0x1000000, fieldText(r, 68, 12));
    add(param, channel, 0x4000000, fieldText(r, 8, 32));
    add(param, channel, 0x8000000, firmware);
}

int finish(CXDIChannelStatusParam &param, QString *result)
{
    param.ChannelType = 0;
    param.MaxChannel = 1;
    param.StatusType = 0;
    *result = CXmlSerializer::ToXml(&param);
    // The length of the text doubles as the success value: ChannelStatus returns 0 wherever it has
    // no document to give.
    return result->size();
}

} // namespace

// Checks first that the two connections still deliver, then asks for the camera status and turns a
// private copy of the record into XML. A return of 0 means that result was not written: too early,
// stale session, unreadable request or no cameras.
int CXDILive::ChannelStatus(const QString &xml, QString *result)
{
    if (!result)
        return 0;
    const QDateTime now = Now();
    // msecsTo gives 0 when either time is invalid, which counts as too early here.
    // m_lastStatusQuery therefore has to hold a valid time before the first call can get through.
    if (m_lastStatusQuery.msecsTo(now) < kQueryIntervalMs)
        return 0;
    // Stamped before the remaining checks, so a call that fails further down also uses up the
    // interval.
    m_lastStatusQuery = now;
    const QDateTime live = m_session->StatusUpdateTime();
    // Exactly 60 seconds of silence still passes; 61 ends the session. An invalid update time
    // gives 0 seconds and so never counts as stale.
    if (live.secsTo(now) > kStaleSeconds && m_session->IsConnected()) {
        EndStaleSession("live", live, now);
        return 0;
    }
    // Silence means a dead event connection only where events were asked for: a recorder asked
    // for none owes no push. The mask is read first: a new one is published after the time it
    // counts from, so the time read after it is never older than the ask.
    const auto eventManager = m_session->EventManager();
    const bool eventsAsked = eventManager && eventManager->GetEventChannel() != 0;
    const QDateTime events = m_session->EventStreamUpdateTime();
    if (events.secsTo(now) > kStaleSeconds && eventsAsked && m_session->IsEventStreamConnected()) {
        EndStaleSession("event", events, now);
        return 0;
    }
    CXDIChannelStatusParam request;
    if (!CXmlSerializer::FromXml(xml, &request))
        return 0;
    m_session->GetCameraStatus(5);
    RztStatusRecord copy;
    {
        // Held just long enough to copy the record, so the document is built without blocking
        // whoever else takes this lock. The extended block is taken at its exact size because
        // Ver1StatusProc indexes into it without a length check of its own. When neither layout
        // fits, the copy keeps its default camera count.
        std::lock_guard<std::mutex> lock(m_statusLock);
        const RztStatusRecord &status = m_session->GetStatusInfo();
        if (status.format == 1 && status.extended.size() == kStatusExBlockSize) {
            copy.cameraCount = status.cameraCount;
            copy.format = 1;
            copy.extended = status.extended;
        } else if (status.format == 0 && status.cameraCount > 0 && !status.entries.empty()) {
            copy.cameraCount = status.cameraCount;
            copy.entries = status.entries;
        }
    }
    copy.firmware = m_session->GetLiveCmdManager()->FirmwareVersion();
    if (copy.cameraCount < 1)
        return 0;
    return copy.format == 1 ? Ver1StatusProc(copy, result) : defaultStatusProc(copy, result);
}

// Both staleness checks end here. The connection is closed before the notice goes out, so a
// handler of XDI_MSG_DISCONNECTED finds it already down. Clearing the disk flag lets EventRecord
// treat a disk error that still stands after a reconnect as a new start.
void CXDILive::EndStaleSession(const char *what, const QDateTime &last, const QDateTime &now)
{
    qCDebug(lcDp3Live).noquote() << "need reconnect" << what << last.toString(Qt::ISODate) << now.toString(Qt::ISODate);
    Disconnect();
    m_diskErrorActive = 0;
    _XDINOTIFYMSG message;
    message.type = XDI_MSG_DISCONNECTED;
    NotifyLiveMessage(message);
}

int CXDILive::Ver1StatusProc(const RztStatusRecord &status, QString *result)
{
    CXDIChannelStatusParam param;
    // The block has room for 32 records, so a larger camera count is cut to that.
    const int count = std::min(status.cameraCount, kExtendedRecords);
    for (int i = 0; i < count; ++i) {
        const uint8_t *r = status.extended.data() + 8 + kExtendedRecordSize * size_t(i);
        const uint32_t state = ReadU32(r);
        // Records number their channels from 1, the document from 0.
        const int channel = int(ReadU32(r + 4)) - 1;
        if (state == 0) {
            const QString address = fieldText(r, 40, 20);
            add(param, channel, 1u, address != QLatin1String("0.0.0.0") ? 2 : 3);
            for (const uint32_t type : {0x10000u, 0x80000u, 0x100000u, 0x200000u, 0x400000u})
                add(param, channel, type, 0);
            add(param, channel, 0x800000, QStringLiteral("Unknown"));
            add(param, channel, 0x1000000, QStringLiteral("Unknown"));
            add(param, channel, 0x8000000, status.firmware);
            // Together with the items above, this covers the same types as a record with a state,
            // except 0x4000000, the name.
            for (const uint32_t type : {16u, 32u, 0x10000000u, 0x40000u, 0x40000000u, 0x80000000u})
                add(param, channel, type, 0);
            continue;
        }
        addRecordFields(param, channel, state, r, status.firmware);
        add(param, channel, 16u, r[91] != 0 ? 1 : 0);
        add(param, channel, 32u, ReadU32(r + 92));
        add(param, channel, 0x10000000u, r[96] != 0 ? 1 : 0);
        // The three bytes are merged bit by bit, not reduced to 0 or 1: 1, 0 and 4 give 5.
        add(param, channel, 0x40000u, r[88] | r[89] | r[90]);
        // Bytes 137 and 138 are signed: 0xFF is reported as -1, not 255.
        add(param, channel, 0x40000000u, int8_t(r[137]));
        add(param, channel, 0x80000000u, int8_t(r[138]));
    }
    return finish(param, result);
}

int CXDILive::defaultStatusProc(const RztStatusRecord &status, QString *result)
{
    CXDIChannelStatusParam param;
    const size_t held = status.entries.size() / kStatusEntrySize;
    // The reported count is not trusted beyond the bytes held: 16 cameras with data for 8 entries
    // give 8 rounds.
    const int count = int(std::min<size_t>(size_t(status.cameraCount), held));
    for (int i = 0; i < count; ++i) {
        const uint8_t *r = status.entries.data() + kStatusEntrySize * size_t(i);
        const uint32_t state = ReadU32(r);
        // Unlike Ver1StatusProc, this layout leaves a camera without a state out of the document
        // altogether. If that applies to all entries, finish still returns a document, just one
        // without items.
        if (state == 0)
            continue;
        const int channel = int(ReadU32(r + 4)) - 1;
        addRecordFields(param, channel, state, r, status.firmware);
        // A picture again: the next video loss of this channel is reported anew.
        if (i < 32)
            m_videoLossActive[size_t(i)] = 0;
    }
    return finish(param, result);
}

// Feeds arbitrary bytes, in pieces of the sizes the input's first bytes pick, through the receive
// steps of the recorder plug-in's search connection (the real manager, never connected): the
// information text with its DST end, second-user answers, calendar, day, 24-hour, overlapped
// sections, the V9 range and tables, the export size, event, VA-event and POS hits, stops, video,
// audio and thumbnails. Before the bytes, the third byte arms the searches' count modes. Checks:
// the loop never consumes more than is buffered, every frame lies inside the buffer with its
// payload, every record answer handed on is read whole within what arrived, and the kept hits
// fit their records and become texts after each search answer and at the end. The rest of the
// input is also read as a POS filter.
#include "RztSearchCmdManager.h"

#include <cstdlib>
#include <cstring>

using namespace rzt;

namespace {

struct Context : ISearchContext
{
    void NotifySearchMessage(_XDINOTIFYMSG &message) override
    {
        if (message.type == 73 && *reinterpret_cast<const uint64_t *>(message.param1) == 1)
            sink ^= 1;
    }
    void SetSyncPlayback(bool) override { }
    void SetDstWindow(bool, int64_t, int64_t) override { }
    bool MarkStopped() override { return true; }
    void ForgetCalendarRequest() override { }
    bool SubStreamChosen() const override { return false; }
    volatile int sink = 0;
};

struct Probe : CRztSearchCmdManager
{
    const uint8_t *begin = nullptr;
    const uint8_t *end = nullptr;
    // A search answer was read whole since the hits were last checked: checked after every piece,
    // an input cut into single bytes copied and formatted its kept hits once a byte (a timeout
    // of the check's own, not of the manager's).
    bool hitsChanged = false;

    void Arm(uint8_t modes)
    {
        m_state = kLoggedIn; // the searches arm their count modes; nothing is sent without a socket
        const _DATETIME_PARAM time;
        if (modes & 1)
            GetEventCount(~0u, ~0u, &time, &time, false, false, -1);
        if (modes & 2)
            GetVAEventCount(~0u, {0, 1}, &time, &time, false, false, -1);
        if (modes & 4)
            GetPosEventCount(~0u, &time, &time, false, false, -1, QStringLiteral("Keyword=A"), 30);
    }
    ScanResult Feed(CReceiveBuffer &buffer)
    {
        begin = buffer.Data();
        end = begin + buffer.Available();
        return ScanPackets(buffer, *this);
    }

protected:
    void OnMedia(RECEIVE_BUF &frame) override
    {
        if (frame.payload < begin + kHeaderSize || frame.payload + frame.payloadLength() > end)
            abort();
        CRztSearchCmdManager::OnMedia(frame);
    }
    size_t OnControl(const uint8_t *packet, size_t available) override
    {
        if (packet < begin || packet + available > end)
            abort();
        const size_t used = CRztSearchCmdManager::OnControl(packet, available);
        if (used != kTooLarge && used > available)
            abort();
        const uint32_t code = ReadU32(packet + 12);
        if (used > 0 && used != kTooLarge
            && (code == kEventSearchCount || code == kEventSearchData || code == kVaEventSearchData
                || code == kPosSearch))
            hitsChanged = true;
        return used;
    }
};

volatile uint32_t g_touched = 0;

void touch(const uint8_t *bytes, size_t count)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];
    g_touched = sum;
}

void onStream(unsigned long long record, unsigned long long)
{
    const auto *frame = reinterpret_cast<const RECEIVE_BUF *>(record);
    touch(frame->payload, frame->payloadLength());
}

void onRecStatus(unsigned long long data, unsigned long long code, void *)
{
    if (code >= kV9OneMinute && code <= kV9OneDay) {
        const auto *entry = reinterpret_cast<const CRztSearchCmdManager::RangeRequest *>(data);
        touch(entry->answer, RecordAnswerSize(uint32_t(code)) - kHeaderSize);
    } else {
        touch(reinterpret_cast<const uint8_t *>(data), RecordAnswerSize(uint32_t(code)) - kHeaderSize);
    }
}

void checkHits(const Probe &probe)
{
    using Search = CRztSearchCmdManager::Search;
    for (const Search search : {Search::Event, Search::VaEvent, Search::Pos}) {
        const HitList hits = probe.Hits(search);
        const size_t size = search == Search::Pos ? kPosHitSize : kEventHitSize;
        if (hits.records.size() < size_t(hits.count) * size)
            abort();
        const QString text = search == Search::Event ? EventHitsText(hits)
            : search == Search::VaEvent              ? VaEventHitsText(hits)
                                                     : PosHitsText(hits);
        g_touched = uint32_t(text.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3 || size > (1u << 20))
        return 0;
    PosFilter filter;
    (void)ParsePosFilter(
        QString::fromUtf8(reinterpret_cast<const char *>(data + 3), int(std::min<size_t>(size - 3, 600))), filter);
    const size_t piece = 1 + (size_t(data[0]) << 8 | data[1]);
    Context context;
    Probe probe;
    probe.SetContext(&context);
    probe.RegisterSearchCallback(&onStream, nullptr);
    probe.RegisterRecStatusCallback(&onRecStatus, nullptr);
    probe.SetMaskChannel(-1);
    probe.Arm(data[2]);
    CReceiveBuffer buffer;
    for (size_t at = 3; at < size; at += piece) {
        const size_t count = std::min(piece, size - at);
        std::memcpy(buffer.Reserve(count), data + at, count);
        buffer.Wrote(count);
        const size_t before = buffer.Available();
        if (probe.Feed(buffer) == ScanResult::Failed)
            break;
        if (buffer.Available() > before)
            abort();
        if (probe.hitsChanged) {
            checkHits(probe);
            probe.hitsChanged = false;
        }
    }
    checkHits(probe);
    probe.SetContext(nullptr);
    return 0;
}

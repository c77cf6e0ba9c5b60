// Feeds arbitrary bytes, in pieces of the sizes the input's second and third bytes pick, into the
// recorder plug-in's live object (the real object, never connected): with the first byte's low
// bit through its event connection's receive steps (pushed event records, VA metadata and their
// VCA text blocks: events, rules, objects, line counters), else through its main live
// connection's (camera status in both forms, version, logs, configuration, frames). After each
// piece the channel-status document is built from whatever status arrived. Checks: the loop
// never consumes more than is buffered, every answer handed on lies within what arrived, and
// every VCA record the object hands its handlers is read whole.
#include "XDILive.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"
#include "Framework/XDIVcaMeta.h"

#include <cstdlib>
#include <cstring>

using namespace rzt;

namespace {

// The connections' own receive steps, reached as the receive loop reaches them.
struct LiveSteps : CRztLiveCmdManager
{
    static auto Control() { return &LiveSteps::OnControl; }
    static auto Media() { return &LiveSteps::OnMedia; }
    static auto Takes() { return &LiveSteps::TakesMedia; }
};
struct EventSteps : CRztEventCmdManager
{
    static auto Control() { return &EventSteps::OnControl; }
};

struct Forward : IPacketSink
{
    CRztLiveCmdManager *live = nullptr;
    CRztEventCmdManager *event = nullptr;
    CReceiveBuffer *buffer = nullptr;

    void Check(const uint8_t *start, size_t count) const
    {
        if (start < buffer->Data() || start + count > buffer->Data() + buffer->Available())
            abort();
    }
    bool TakesMedia(uint32_t type) const override { return live && (live->*LiveSteps::Takes())(type); }
    void OnMedia(RECEIVE_BUF &frame) override
    {
        Check(frame.payload, frame.payloadLength());
        (live->*LiveSteps::Media())(frame);
    }
    size_t OnControl(const uint8_t *packet, size_t available) override
    {
        Check(packet, available);
        const size_t used = live ? (live->*LiveSteps::Control())(packet, available)
                                 : (event->*EventSteps::Control())(packet, available);
        if (used != kTooLarge && used > available)
            abort();
        return used;
    }
};

qint64 g_clock = 0;
qint64 clock()
{
    return g_clock;
}

volatile int g_touched = 0;

// Each VCA record handed on is read whole, as a handler would.
void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *)
{
    if (message->type != XDI_MSG_EVENT || !message->param1)
        return;
    const auto *event = reinterpret_cast<const _XDIEVENTDATA *>(message->param1);
    if (event->eventType != 14 || !event->reserved1)
        return;
    const auto *meta = reinterpret_cast<const _XDIVCAMETA *>(event->reserved1);
    int sum = 0;
    for (const _XDI_VCA_RULE &rule : meta->list1)
        for (const auto &point : rule.points)
            sum += point.first ^ point.second;
    for (const auto *objects : {&meta->list2, &meta->list3})
        for (const _XDI_VCA_OBJECT &object : *objects)
            for (const auto &point : object.points)
                sum += point.first ^ point.second;
    g_touched = g_touched + sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3 || size > (1u << 18))
        return 0;
    static CXDILive *live = [] {
        auto *object = new CXDILive; // kept: its connections stay on the shared service
        object->setClock(&clock);
        object->RegisterMessageHandler(&onMessage, nullptr);
        return object;
    }();
    static const QString request = [] {
        CXDIChannelStatusParam param;
        return CXmlSerializer::ToXml(&param);
    }();
    const bool eventSide = data[0] & 1;
    CReceiveBuffer buffer;
    Forward forward;
    forward.buffer = &buffer;
    if (eventSide)
        forward.event = live->Session()->EventManager().get();
    else
        forward.live = live->Session()->MainStream().get();
    live->SetEventChannel(0xFFFFu);
    const size_t piece = 1 + (size_t(data[1]) << 8 | data[2]);
    for (size_t at = 3; at < size; at += piece) {
        const size_t count = std::min(piece, size - at);
        std::memcpy(buffer.Reserve(count), data + at, count);
        buffer.Wrote(count);
        const size_t before = buffer.Available();
        if (ScanPackets(buffer, forward) == ScanResult::Failed)
            break;
        if (buffer.Available() > before)
            abort();
        g_clock += 20000; // past the status document's 10-second throttle
        QString document;
        if (live->ChannelStatus(request, &document) > 0 && document.isEmpty())
            abort();
    }
    return 0;
}

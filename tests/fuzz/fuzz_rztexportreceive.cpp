// Feeds arbitrary bytes, in pieces of the sizes the input's first bytes pick, through the receive
// steps of the recorder plug-in's export connection (the real manager, never connected): the
// login answer from the first 76 bytes, then the information text, second-user answers, the
// overlap table, the size, video and audio. Checks: the loop never consumes more than is
// buffered, every frame handed on lies inside the buffer with its payload, and every frame
// becomes a stream record whose payload lies inside the frame.
#include "RztExportCmdManager.h"
#include "RztStreamRecord.h"

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace rzt;

namespace {

volatile uint32_t g_touched = 0;

void touch(const uint8_t *bytes, size_t count)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];
    g_touched = sum;
}

struct Context : IExportContext
{
    const uint8_t *begin = nullptr;
    const uint8_t *end = nullptr;

    void NotifyExport(uint32_t type, uint64_t first) override
    {
        if (type == 73)
            g_touched = uint32_t(*reinterpret_cast<const uint64_t *>(first));
    }
    void ExportFrame(const RECEIVE_BUF &frame) override
    {
        if (frame.payload < begin + kHeaderSize || frame.payload + frame.payloadLength() > end)
            abort();
        RztStreamRecord record;
        if (!FillStreamRecord(frame, record))
            return;
        if (record.data.data < frame.payload || record.data.data + record.data.length > frame.payload + frame.payloadLength())
            abort();
        touch(record.data.data, record.data.length);
    }
    void SetOverlapTable(const uint8_t *table) override { touch(table, kOverlapTableSize); }
    void ExportEnded(bool) override { }
};

struct Probe : CRztExportCmdManager
{
    using CRztExportCmdManager::OnLoginAnswer;
    ScanResult Feed(CReceiveBuffer &buffer, Context &context)
    {
        context.begin = buffer.Data();
        context.end = context.begin + buffer.Available();
        return ScanPackets(buffer, *this);
    }

protected:
    size_t OnControl(const uint8_t *packet, size_t available) override
    {
        const size_t used = CRztExportCmdManager::OnControl(packet, available);
        if (used != kTooLarge && used > available)
            abort();
        return used;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 + kHeaderSize || size > (1u << 20))
        return 0;
    const size_t piece = 1 + (size_t(data[0]) << 8 | data[1]);
    Context context;
    auto probe = std::make_shared<Probe>();
    probe->SetContext(&context);
    probe->SetStreamChannelMask(~0u);
    if (!probe->OnLoginAnswer(data + 2)) {
        probe->SetContext(nullptr);
        return 0;
    }
    CReceiveBuffer buffer;
    for (size_t at = 2 + kHeaderSize; at < size; at += piece) {
        const size_t count = std::min(piece, size - at);
        std::memcpy(buffer.Reserve(count), data + at, count);
        buffer.Wrote(count);
        const size_t before = buffer.Available();
        if (probe->Feed(buffer, context) == ScanResult::Failed)
            break;
        if (buffer.Available() > before)
            abort();
    }
    probe->SetContext(nullptr);
    return 0;
}

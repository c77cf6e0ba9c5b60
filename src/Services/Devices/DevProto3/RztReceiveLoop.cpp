#include "RztReceiveLoop.h"

#include <algorithm>
#include <cstring>

namespace rzt {

uint8_t *CReceiveBuffer::Reserve(size_t count)
{
    if (m_read > 0 && m_bytes.size() - m_write < count) {
        // Move the unread bytes to the front before growing.
        std::memmove(m_bytes.data(), m_bytes.data() + m_read, m_write - m_read);
        m_write -= m_read;
        m_read = 0;
    }
    if (m_bytes.size() - m_write < count)
        m_bytes.resize(std::max(m_bytes.size() * 2, m_write + count));
    return m_bytes.data() + m_write;
}

void CReceiveBuffer::Consume(size_t count)
{
    m_read += std::min(count, Available());
    if (m_read == m_write)
        m_read = m_write = 0;
}

size_t ControlLength(size_t length, size_t available)
{
    if (length > kMaxControlAnswer)
        return IPacketSink::kTooLarge;
    return length <= available ? length : 0;
}

ScanResult ScanPackets(CReceiveBuffer &buffer, IPacketSink &sink)
{
    RECEIVE_BUF frame;
    while (buffer.Available() >= kHeaderSize) {
        uint8_t *packet = buffer.Data();
        if (!HasMagic(packet)) {
            buffer.Consume(1);
            continue;
        }
        const uint32_t type = ReadU32(packet + 8);
        if (IsMediaType(type)) {
            const uint32_t length = ReadU32(packet + 12);
            if (length > kMaxMediaPayload)
                return ScanResult::Failed;
            const size_t whole = kHeaderSize + length;
            if (buffer.Available() < whole)
                return ScanResult::NeedMore;
            if (sink.TakesMedia(type)) {
                std::memcpy(frame.header, packet, kHeaderSize);
                frame.payload = packet + kHeaderSize;
                sink.OnMedia(frame);
                frame.clear();
            }
            buffer.Consume(whole);
        } else if (type == kDvrControl) {
            const size_t used = sink.OnControl(packet, buffer.Available());
            if (used == IPacketSink::kTooLarge)
                return ScanResult::Failed;
            if (used == 0)
                return ScanResult::NeedMore;
            buffer.Consume(used);
        } else {
            sink.OnHeaderOnly(packet);
            buffer.Consume(kHeaderSize);
        }
    }
    return ScanResult::NeedMore;
}

} // namespace rzt
